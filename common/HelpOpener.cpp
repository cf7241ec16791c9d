#include "common/HelpOpener.h"

#include "common/AfxMessageBox.h"
#include "common/Format.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
TZentHelpOpener &opener()
{
    static TZentHelpOpener current;
    return current;
}
} // namespace

void ZentShowHelpFile(const QString &path, const QString &topic, const QString &missingFormat)
{
    if (!QFileInfo(path).isFile()) {
        AfxMessageBox(Format(missingFormat, {path}), mtWarning, MsgButtons({mbOK}));
        return;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!topic.isEmpty())
        url.setFragment(topic);
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

TZentHelpOpener ZentSetHelpOpener(TZentHelpOpener newOpener)
{
    TZentHelpOpener previous = std::move(opener());
    opener() = std::move(newOpener);
    return previous;
}
