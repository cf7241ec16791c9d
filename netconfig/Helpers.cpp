/*
 * Pairs grid labels with the fields they name, and finds and opens the help file. ShowHelp
 * resolves the path through HelpFilePath and hands it to ShowHelpFile, which adds the translated
 * message for a missing file.
 */
#include "netconfig/Helpers.h"

#include "common/ZentResourceStrings.h"
#include "netconfig/NetConfigTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace NetConfig {

void LinkBuddies(QWidget *root)
{
    for (QGridLayout *g : root->findChildren<QGridLayout *>()) {
        for (int i = 0; i < g->count(); ++i) {
            int r, c, rs, cs;
            g->getItemPosition(i, &r, &c, &rs, &cs);
            auto *label = qobject_cast<QLabel *>(g->itemAt(i)->widget());
            // The field is looked up just past the label's span: a label at column 0 spanning 2
            // columns leads to column 2. Outside the grid itemAtPosition gives null and the label
            // is left as it was.
            QLayoutItem *next = g->itemAtPosition(r, c + cs);
            if (label && label->text().contains(QLatin1Char('&')) && next && next->widget())
                label->setBuddy(next->widget());
        }
    }
}

QString HelpFilePath()
{
    const QString name = ZentGetResourceString(Main_HelpFile);
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString &path : {folder + QLatin1Char('/') + name, folder + QStringLiteral("/Help/") + name})
        if (QFileInfo::exists(path))
            return path;
    return name;
}

void ShowHelp(const QString &topic) { ShowHelpFile(HelpFilePath(), topic); }

void ShowHelpFile(const QString &path, const QString &topic)
{
    ZentShowHelpFile(path, topic, ZentGetResourceString(Main_HelpFileMissingFmt));
}

} // namespace NetConfig
