#include "veltrix/app/AppHelp.h"

#include "common/AfxMessageBox.h"
#include "common/ZentResourceStrings.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppTexts.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

AppHelp::TOpener &opener()
{
    static AppHelp::TOpener current;
    return current;
}

} // namespace

QString AppHelp::HelpFilePath()
{
    return TApplication::GetProgramDir() + QStringLiteral("Help/") + ZentGetResourceString(App_HelpFileName);
}

bool AppHelp::ShowContext(int context) { return ShowFile(HelpFilePath(), context); }

bool AppHelp::ShowFile(const QString &path, int context)
{
    if (!QFileInfo(path).isFile()) {
        AfxMessageBox(ZentFormat(App_HelpFileMissingFmt, {path}), mtWarning, MsgButtons({mbOK}));
        return false;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (context > 0)
        url.setFragment(QString::number(context));
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

AppHelp::TOpener AppHelp::SetOpener(TOpener o)
{
    TOpener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}
