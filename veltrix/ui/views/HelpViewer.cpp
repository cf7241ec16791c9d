/*
 * Shows help pages in the program's own HTML window and routes help requests there. Show first
 * looks for a window that already has the file, then lets the application open it, and last
 * creates a separate window. Install registers Show with AppHelp and connects the dialogs'
 * requests; Uninstall undoes both.
 */
#include "veltrix/ui/views/HelpViewer.h"

#include "packages/dialogs/DialogFrame.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppHelp.h"
#include "veltrix/ui/views/HtmlWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace {

QMetaObject::Connection g_help;

// The HTML window that shows this file, when one is open.
THtmlWindow *windowOf(const QString &file)
{
    // THtmlWindow keeps its file name as an absolute path, so the wanted name must have the same
    // form to match.
    const QString wanted = QFileInfo(file).absoluteFilePath();
    for (QWidget *w : QApplication::allWidgets())
        if (auto *html = qobject_cast<THtmlWindow *>(w); html && html->FileName() == wanted)
            return html;
    return nullptr;
}

} // namespace

THtmlWindow *HelpViewer::Show(const QUrl &page)
{
    const QString file = page.toLocalFile();
    if (!QFileInfo(file).isFile())
        return nullptr;
    THtmlWindow *window = windowOf(file);
    TApplication *app = TApplication::Instance();
    if (!window && app && app->GetMainWnd()) {
        QString error;
        // OpenDocumentFile reports success but not the window, hence the second search. If that
        // finds none, the separate window below is used.
        if (app->OpenDocumentFile(file, &error))
            window = windowOf(file);
    }
    if (!window) {
        // Without a main window (or where it cannot take the page) the page
        // gets a window of its own.
        window = new THtmlWindow;
        // This window has no parent to delete it, so closing it must.
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (!window->OpenFile(file)) {
            delete window;
            return nullptr;
        }
        window->setWindowTitle(window->Browser()->documentTitle());
        window->resize(720, 560);
        window->show();
    }
    if (page.hasFragment())
        window->Browser()->scrollToAnchor(page.fragment());
    window->raise();
    window->activateWindow();
    return window;
}

void HelpViewer::Install()
{
    AppHelp::SetViewer([](const QUrl &page) { return Show(page) != nullptr; });
    // Dropping the former connection first keeps a repeated Install from handling each help
    // request twice.
    QObject::disconnect(g_help);
    g_help = QObject::connect(&DialogHelp(), &TDialogHelp::HelpRequested, [](int context) {
        AppHelp::ShowContext(context);
    });
}

void HelpViewer::Uninstall()
{
    AppHelp::SetViewer(nullptr);
    QObject::disconnect(g_help);
}
