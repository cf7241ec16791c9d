#include "veltrix/ui/views/ViewsRegistration.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

#include "packages/dialogs/DlgProxyAuth.h"
#include "veltrix/app/App.h"
#include "veltrix/app/OutputTool.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/app/Document.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/ui/editor/TextWindow.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Documents.h"
#include "veltrix/ui/views/HtmlWindow.h"
#include "veltrix/ui/views/NewsManager.h"
#include "veltrix/ui/views/NewsWindow.h"
#include "veltrix/ui/views/StartPage.h"
#include "veltrix/ui/views/OutputWindow.h"
#include "veltrix/ui/views/TextEditorSettings.h"
#include "veltrix/ui/views/TimingErrors.h"
#include "veltrix/ui/views/TimingWindow.h"
#include "veltrix/ui/views/ViewsTexts.h"

namespace {

void registerOutputWindow()
{
    TManagerSlot slot;
    slot.initialize = [] {
        if (TApplication *app = TApplication::Instance())
            ViewsTexts::ApplyLanguage(app->Settings().m_strLocale);
        TWindowKinds::Register({WindowKind::OutputWindow, QStringLiteral("TOutputWindow"),
                                [](TWindow *owner) -> QWidget * { return new TOutputWindow(owner); },
                                QStringLiteral("Output"), false});
    };
    slot.cleanup = [] { TWindowKinds::Unregister(WindowKind::OutputWindow); };
    slot.idle = [] {
        if (IOutputTool *tool = OutputTool::Current())
            tool->ProcessEvents();
    };
    TApplication::SetManager(mkOutputWindow, std::move(slot));
}

// A dockable window of a tool kind.
void createToolWindow(const QString &kind)
{
    TApplication *app = TApplication::Instance();
    IMainWindow *main = app ? app->GetMainWnd() : nullptr;
    auto *window = new TWindow(main ? main->Widget() : nullptr);
    window->SetWindowStyle(wsDockable);
    window->SetObjectKind(kind);
    if (window->ObjectKind().isEmpty()) {
        delete window;
        return;
    }
    if (main)
        main->SetWindowStyle(window->WindowStyle(), qintptr(window));
    window->show();
}

void registerTimingErrors()
{
    TManagerSlot slot;
    slot.initialize = [] {
        TTimingErrorsHost host = TTimingErrorsHost::Default();
        // The window's content attaches itself to the monitor.
        host.createWindow = [] { createToolWindow(WindowKind::TimingWindow); };
        ReceiveSeams().timingErrors = TTimingErrors::Initialize(std::move(host));
        TWindowKinds::Register({WindowKind::TimingWindow, QStringLiteral("TTimingWindow"),
                                [](TWindow *owner) -> QWidget * { return new TTimingWindow(owner); },
                                QStringLiteral("Timing"), false});
    };
    slot.cleanup = [] {
        TWindowKinds::Unregister(WindowKind::TimingWindow);
        ReceiveSeams().timingErrors = nullptr;
        TTimingErrors::Cleanup();
    };
    TApplication::SetManager(mkTimingErrors, std::move(slot));
}

// Every open text window follows the editor settings.
void applyEditorSettings()
{
    TTextEditor *editor = TTextEditor::Instance();
    if (!editor)
        return;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *window = qobject_cast<TTextWindow *>(w))
            window->Memo()->setOverwriteMode(editor->Overtype());
}

void registerTextEditor()
{
    TManagerSlot slot;
    slot.initialize = [] { TTextEditor::Initialize()->SetChangedHandler(applyEditorSettings); };
    slot.cleanup = [] { TTextEditor::Cleanup(); };
    TApplication::SetManager(mkTextEditor, std::move(slot));
}

// HTML documents open in the checked browser window; the kind stands beside
// the window list's own kinds.
void registerHtmlWindow()
{
    TWindowKinds::Register({WindowKind::HtmlWindow, QStringLiteral("THtmlWindow"),
                            [](TWindow *owner) -> QWidget * {
                                if (!owner->Document())
                                    throw ENoDocument("no document for the HTML window");
                                auto *window = new THtmlWindow(owner);
                                window->OpenFile(owner->Document()->FullName());
                                return window;
                            },
                            {}, true});
}

TNewsManager *g_news = nullptr;

QString newsBaseAddress()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(QLatin1String(kRegistryRoot) + QStringLiteral("\\News")))
        return QString();
    return reg.ValueExists(QStringLiteral("BaseAddress")) ? reg.ReadString(QStringLiteral("BaseAddress")) : QString();
}

void registerNews()
{
    TManagerSlot slot;
    slot.initialize = [] {
        TApplication *app = TApplication::Instance();
        TNewsHost host;
        host.dataDir = TApplication::GetUserDataDir();
        host.templateFile = TApplication::GetProgramDir() + QStringLiteral("Data/newstemplate.html");
        host.baseAddress = newsBaseAddress();
        host.german = app && app->Settings().m_strLocale.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0;
        host.ctrlHeld = [] { return bool(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier); };
        host.proxyCredentials = [](QString *user, QString *password, bool *enabled) {
            if (TApplication *a = TApplication::Instance()) {
                *user = a->Settings().m_strProxyUserName;
                *password = a->Settings().m_strProxyPassword;
                *enabled = a->Settings().m_bProxyAuthentication;
            }
        };
        // The login is asked for when the proxy refuses; the dialog keeps nothing.
        host.askProxyCredentials = [](QString *user, QString *password) {
            TApplication *a = TApplication::Instance();
            return a && ProxyAuthDialog(a->AutomationObject(), *user, *password);
        };
        host.storeProxyCredentials = [](const QString &user, const QString &password) {
            if (TApplication *a = TApplication::Instance()) {
                a->Settings().m_strProxyUserName = user;
                a->Settings().SetProxyPassword(password); // kept protected by the settings
                a->Settings().m_bProxyAuthentication = true;
            }
        };
        host.newsChanged = [] {
            for (QWidget *w : QApplication::allWidgets())
                if (auto *page = qobject_cast<TStartPageWindow *>(w))
                    page->CheckUnreadNews();
        };
        g_news = new TNewsManager(std::move(host));
        g_news->Start();
        TWindowKinds::Register({WindowKind::NewsWindow, QStringLiteral("TNewsWindow"),
                                [](TWindow *owner) -> QWidget * { return new TNewsWindow(g_news, owner); },
                                QStringLiteral("News"), false});
    };
    slot.cleanup = [] {
        TWindowKinds::Unregister(WindowKind::NewsWindow);
        if (g_news)
            g_news->WriteSettings();
        delete g_news;
        g_news = nullptr;
    };
    TApplication::SetManager(mkNewsManager, std::move(slot));
}

QStringList menuCaptions(const char *name)
{
    QStringList captions;
    TApplication *app = TApplication::Instance();
    QWidget *main = app && app->GetMainWnd() ? app->GetMainWnd()->Widget() : nullptr;
    if (QMenu *menu = main ? main->findChild<QMenu *>(QLatin1String(name)) : nullptr)
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                captions << a->text();
    return captions;
}

TRecentListRef recentListOf(TDocTemplate *type)
{
    TRecentFileList *list = type ? type->RecentFileList() : nullptr;
    if (!list)
        return {};
    return {type, [list](const QString &file) { list->Remove(file); }, [list] { list->Clear(); }};
}

TStartPageSource startPageSource()
{
    TStartPageSource s;
    s.reopenProjectCaptions = [] { return menuCaptions("MenuProjectReopen"); };
    s.reopenFileCaptions = [] { return menuCaptions("MenuFileReopen"); };
    s.recentListOf = [](const QString &file) {
        TDocuments *docs = TDocuments::Instance();
        const QString ext = QFileInfo(file).suffix();
        if (docs)
            for (const auto &t : docs->Templates())
                if (t->MatchOpenFilterExt(ext))
                    return recentListOf(t.get());
        return TRecentListRef();
    };
    s.projectRecentList = [] {
        TDocuments *docs = TDocuments::Instance();
        if (docs)
            for (const auto &t : docs->Templates())
                if (t->MatchOpenFilterExt(QStringLiteral("vtproj")))
                    return recentListOf(t.get());
        return TRecentListRef();
    };
    s.unreadNews = [] { return g_news ? g_news->UnreadNews : -1; };
    s.newProject = [] {
        if (TApplication *a = TApplication::Instance())
            a->AsyncNewProject();
    };
    s.openProject = [](const QString &path) {
        if (TApplication *a = TApplication::Instance())
            a->AsyncOpenProject(path);
    };
    s.openProjectDialog = [] {
        if (TApplication *a = TApplication::Instance())
            a->AsyncOpenProjectDialog();
    };
    s.openFile = [](const QString &path) {
        QString error;
        if (TApplication *a = TApplication::Instance(); a && !a->OpenDocumentFile(path, &error) && !error.isEmpty())
            a->OutputMessageSafe(error, 3);
    };
    s.openFileDialog = [] {
        if (TApplication *a = TApplication::Instance(); a && a->GetMainWnd())
            a->GetMainWnd()->FileOpenExecute();
    };
    s.askRemoveMissing = [](const QString &path) {
        return QMessageBox::warning(nullptr, ZentGetResourceString(StartPage_FileNotFound),
                                    ZentFormat(StartPage_RemoveRecentFileFmt, {path}),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    s.followLink = [](const QString &link) {
        if (link == QLatin1String("newsfeed"))
            createToolWindow(WindowKind::NewsWindow);
    };
    s.rebuildMenus = [] {
        if (TApplication *a = TApplication::Instance(); a && a->GetMainWnd())
            a->GetMainWnd()->UpdateRecentProjects();
    };
    return s;
}

void registerStartPage()
{
    TWindowKinds::Register({WindowKind::StartPageWindow, QStringLiteral("TStartPageWindow"),
                            [](TWindow *owner) -> QWidget * { return new TStartPageWindow(startPageSource(), owner); },
                            QStringLiteral("StartPage"), false});
}

} // namespace

void RegisterViews()
{
    registerNews();
    registerStartPage();
    registerTextEditor();
    registerHtmlWindow();
    registerOutputWindow();
    registerTimingErrors();
}
