/*
 * Fills a line edit with a folder, either from a list of path variables or from a folder dialog.
 * Both ways of browsing, the menu's own and the static call for other widgets, go through
 * BrowseFolder, which expands the current text, asks, and collapses the answer. Without a
 * TPathVariables instance, paths pass through unexpanded and uncollapsed.
 */
#include "veltrix/ui/services/FolderMenu.h"

#include "common/ZentResourceStrings.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

namespace {

// A function's static is built at its first use, so the browser can be set at any time.
TFolderMenu::TBrowser &browser()
{
    static TFolderMenu::TBrowser current;
    return current;
}

QString askForFolder(QWidget *parent, const QString &start)
{
    if (browser())
        return browser()(parent, start);
    return QFileDialog::getExistingDirectory(parent, QString(), start);
}

} // namespace

TFolderMenu::TFolderMenu(QLineEdit *edit, std::initializer_list<TFolderMenuDefault> defaults,
                         TPathVariables::TSet collapseExcluded, QWidget *parent)
    : QMenu(parent), m_edit(edit), m_excluded(collapseExcluded)
{
    addAction(ZentGetResourceString(DlgOptions_Browse), this, &TFolderMenu::Browse)->setObjectName(QStringLiteral("BrowseAction"));
    QMenu *folders = addMenu(ZentGetResourceString(DlgOptions_DefaultDirectories));
    for (const TFolderMenuDefault &d : defaults) {
        const QString form = TPathVariables::Form(d.variable);
        // The form is captured by value because the defaults list is gone once the constructor
        // returns. The edit is not owned and must outlive the menu's actions.
        QAction *a = folders->addAction(ZentGetResourceString(*d.caption), this, [this, form] { m_edit->setText(form); });
        a->setData(form);
    }
}

void TFolderMenu::SetBrowser(TBrowser b) { browser() = std::move(b); }

QString TFolderMenu::BrowseFolder(QWidget *parent, const QString &current, const TPathVariables::TSet &collapseExcluded)
{
    const TPathVariables *variables = TPathVariables::Instance();
    QString start = variables ? variables->ExpandPath(current) : current;
    if (start.trimmed().isEmpty())
        start = QDir::currentPath();
    const QString chosen = askForFolder(parent, start);
    if (chosen.isEmpty())
        return {};
    const QString native = QDir::cleanPath(chosen);
    return variables ? variables->CollapseToArgumentVariable(native, collapseExcluded) : native;
}

void TFolderMenu::Browse()
{
    const QString folder = BrowseFolder(m_edit, m_edit->text(), m_excluded);
    // An empty answer means Cancel, so the edit keeps its text.
    if (!folder.isEmpty())
        m_edit->setText(folder);
}
