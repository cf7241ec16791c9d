/*
 * Finds the help page for a context number or file and opens it through one of three roads. An
 * installed opener takes every address; otherwise the desktop browser is tried, then the installed
 * viewer. ShowContext gets its address from ContextUrl and leaves the index page to ShowFile,
 * which checks that the file exists.
 */
#include "veltrix/app/AppHelp.h"

#include "common/AfxMessageBox.h"
#include "common/ZentResourceStrings.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppTexts.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

AppHelp::TOpener &opener()
{
    static AppHelp::TOpener current;
    return current;
}

AppHelp::TOpener &viewer()
{
    static AppHelp::TOpener current;
    return current;
}

QString helpDir() { return TApplication::GetProgramDir() + QStringLiteral("Help/"); }

bool open(const QUrl &url)
{
    // An installed opener has the final word: its false is returned without trying the browser or
    // viewer.
    if (opener())
        return opener()(url);
    if (AppHelp::DesktopBrowserAvailable() && QDesktopServices::openUrl(url))
        return true;
    // Reached also when a browser seemed available but openUrl failed. Without a viewer the result
    // is false.
    return viewer() && viewer()(url);
}

} // namespace

QString AppHelp::HelpFilePath() { return helpDir() + ZentGetResourceString(App_HelpFileName); }

QUrl AppHelp::ContextUrl(int context)
{
    if (context > 0) {
        // For 10600 in English this looks for Help/Topics/10600_enu.html. If it is absent, the
        // result is the index page with the fragment "10600".
        const QFileInfo own(helpDir() + ZentFormat(App_HelpTopicFileFmt, {context}));
        if (own.isFile())
            return QUrl::fromLocalFile(own.absoluteFilePath());
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(HelpFilePath()).absoluteFilePath());
    if (context > 0)
        url.setFragment(QString::number(context));
    return url;
}

bool AppHelp::ShowContext(int context)
{
    const QUrl url = ContextUrl(context);
    // A positive context without a fragment means ContextUrl found a page of its own, already
    // known to exist. Context 0 has no fragment either, hence the second test.
    if (!url.hasFragment() && context > 0)
        return open(url);
    return ShowFile(HelpFilePath(), context);
}

bool AppHelp::ShowFile(const QString &path, int context)
{
    if (!QFileInfo(path).isFile()) {
        AfxMessageBox(ZentFormat(App_HelpFileMissingFmt, {path}), mtWarning, MsgButtons({mbOK}));
        return false;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (context > 0)
        url.setFragment(QString::number(context));
    return open(url);
}

bool AppHelp::DesktopBrowserAvailable()
{
    return DesktopAvailable() && !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

AppHelp::TOpener AppHelp::SetOpener(TOpener o)
{
    // The old function is moved out before the new one is stored, so a caller can put it back
    // later; an empty opener restores the normal roads.
    TOpener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}

AppHelp::TOpener AppHelp::SetViewer(TOpener v)
{
    TOpener previous = std::move(viewer());
    viewer() = std::move(v);
    return previous;
}
