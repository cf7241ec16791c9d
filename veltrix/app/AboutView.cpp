/*
 * Loads the about page from a local file into a text browser, once on construction and again on
 * each Reload. Without a windows object or an existing page file the view keeps what it shows.
 */
#include "veltrix/app/AboutView.h"

#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/WindowTexts.h"

#include <QFileInfo>
#include <QUrl>

TAboutView::TAboutView(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("AboutView"));
    setOpenExternalLinks(true);
    Reload();
}

QString TAboutView::GetCaption() { return ZentGetResourceString(Main_AboutWindowCaption); }

void TAboutView::Reload()
{
    TAppWindows *windows = TAppWindows::Instance();
    const QString page = windows ? windows->AboutHtmlFileName() : QString();
    if (!page.isEmpty() && QFileInfo::exists(page)) {
        clearHistory();
        setSource(QUrl::fromLocalFile(page));
        // setSource does not load a URL again that is already the current one, so changes to the
        // file need this call.
        reload();
    }
}

void TAboutView::RegisterKind()
{
    TWindowKinds::Register({WindowKind::AboutWindow, QStringLiteral("TAboutWindow"),
                            [](TWindow *owner) { return new TAboutView(owner); }, {}, false});
}
