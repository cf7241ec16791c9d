/*
 * Shows HTML files in a text browser and carries out clicks on their links. OpenFile loads a page
 * and records its path, which FollowLink then uses as the base for judging the next link, so a
 * local link leads back into OpenFile. Questions, commands and web addresses go through
 * replaceable hooks that all windows share. The view factory at the end connects this window to
 * documents of the application.
 */
#include "veltrix/ui/views/HtmlWindow.h"

#include "veltrix/ui/views/BrowserHelp.h"

#include "common/AfxMessageBox.h"

#include "veltrix/app/HtmlDocument.h"

#include "veltrix/app/App.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/ui/views/ViewsTexts.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace {

// An empty hook means the default behaviour in FollowLink. The hooks are global, so setting one
// affects windows that are already open.
THtmlWindow::TAsk g_ask;
std::function<void(const QString &)> g_execute;
std::function<void(const QUrl &)> g_openExternal;

// A browser that loads local resources only: images and style sheets of the
// page's own folder, never from the network.
class TLocalBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    // A relative name such as "img/a.png" is resolved against the base address that OpenFile set.
    // Anything that is not a local file then gets an empty result and never reaches the base
    // class.
    QVariant loadResource(int type, const QUrl &name) override
    {
        const QUrl url = name.isRelative() ? document()->baseUrl().resolved(name) : name;
        if (!url.isLocalFile())
            return QVariant();
        return QTextBrowser::loadResource(type, url);
    }
};

} // namespace

void THtmlWindow::SetAsk(TAsk ask) { g_ask = std::move(ask); }
void THtmlWindow::SetExecute(std::function<void(const QString &)> execute) { g_execute = std::move(execute); }
void THtmlWindow::SetOpenExternal(std::function<void(const QUrl &)> open) { g_openExternal = std::move(open); }

THtmlWindow::THtmlWindow(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_browser = new TLocalBrowser(this);
    BrowserHelp::Install(m_browser);
    m_browser->setObjectName(QStringLiteral("WebBrowser"));
    // With link opening off, the browser only emits anchorClicked and does not navigate, which
    // leaves the decision to FollowLink.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->setFrameShape(QFrame::NoFrame);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setWordWrap(true);
    m_status->hide();
    layout->addWidget(m_browser, 1);
    layout->addWidget(m_status);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &THtmlWindow::FollowLink);
    resize(640, 420);
}

bool THtmlWindow::OpenFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_status->setText(ZentFormat(HtmlWnd_CannotOpenFmt, {fileName}));
        m_status->show();
        return false;
    }
    const QByteArray bytes = file.readAll();
    const QString html = THtmlDocument::Decode(bytes);
    // The path changes only after the file has been opened, so a failed attempt leaves page and
    // path matching each other.
    m_fileName = QFileInfo(fileName).absoluteFilePath();
    m_browser->setSearchPaths({QFileInfo(fileName).absolutePath()});
    // The base address must be set before setHtml, since loading the page already asks for its
    // style sheets.
    m_browser->document()->setBaseUrl(QUrl::fromLocalFile(m_fileName));
    m_browser->setHtml(html);
    m_status->hide();
    return true;
}

bool THtmlWindow::ShowDocument(const QString &fileName, const QString &fixedCaption)
{
    // Kept apart from m_fileName, which changes with each local page that opens. It is stored
    // before OpenFile, so Reload can try again after a failure.
    m_documentFile = fileName;
    m_caption = fixedCaption;
    if (!fixedCaption.isEmpty())
        setWindowTitle(fixedCaption);
    setWindowIcon(QFileIconProvider().icon(QFileInfo(fileName)));
    return OpenFile(fileName);
}

void THtmlWindow::Reload()
{
    if (!m_documentFile.isEmpty())
        OpenFile(m_documentFile);
}

// isHidden() asks about the label itself; isVisible() would also be false while the surrounding
// window is not yet shown.
QString THtmlWindow::StatusText() const { return m_status->isHidden() ? QString() : m_status->text(); }

void THtmlWindow::FollowLink(const QUrl &link)
{
    // The base is the page shown now, which may differ from the document's file after a link was
    // followed.
    const THtmlLinks::TDecision d = THtmlLinks::Decide(link, QUrl::fromLocalFile(m_fileName));
    switch (d.action) {
    case THtmlLinks::laExecute: {
        const bool yes = g_ask ? g_ask(m_fileName, d.command)
                               : AfxMessageBox(ZentGetResourceString(HtmlWnd_ExecuteCaption),
                                               ZentFormat(HtmlWnd_ExecuteQuestionFmt, {m_fileName, d.command}),
                                               mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes;
        // Nothing runs without a clear yes; closing the message box any other way ends here too.
        if (!yes)
            return;
        if (g_execute)
            g_execute(d.command);
        else if (TApplication *app = TApplication::Instance())
            app->AsyncExecuteCommand(d.command);
        return;
    }
    case THtmlLinks::laOpenExternal:
        if (g_openExternal)
            g_openExternal(d.url);
        else
            QDesktopServices::openUrl(d.url);
        return;
    case THtmlLinks::laShowLocal:
        OpenFile(d.url.toLocalFile());
        return;
    case THtmlLinks::laRefuse:
        m_status->setText(ZentFormat(HtmlWnd_LinkRefusedFmt, {link.toString()}));
        m_status->show();
        return;
    }
}

namespace {

QWidget *makeDocumentView(TWindow *owner)
{
    // Thrown before the window is created, so there is nothing to clean up.
    if (!owner->Document())
        throw ENoDocument("no document for the HTML window");
    auto *window = new THtmlWindow(owner);
    // Both registered kinds use this factory. A document of another class has no fixed caption,
    // and the empty text then leaves the window title alone.
    auto *doc = qobject_cast<THtmlDocument *>(owner->Document());
    window->ShowDocument(owner->Document()->FullName(), doc ? doc->FixedWindowCaption() : QString());
    // ShowDocument has set the icon by now. The view is returned even if the file could not be
    // read, with the status label showing the message.
    owner->setWindowIcon(window->windowIcon());
    return window;
}

} // namespace

void THtmlWindow::RegisterKinds()
{
    TWindowKinds::Register({WindowKind::HtmlWindow, QStringLiteral("THtmlWindow"), makeDocumentView, {}, true});
    TWindowKinds::Register({WindowKind::AboutWindow, QStringLiteral("TAboutWindow"), makeDocumentView, {}, false});
}
