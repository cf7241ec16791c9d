/*
 * Connects the views to the application. Output, timing, text editor and news each fill a
 * TManagerSlot whose initialize callback sets up the service and registers its window kind or
 * automation object, and whose cleanup callback takes these back; start page and HTML windows
 * register at once. A window kind pairs an identifier with a factory, which createToolWindow()
 * relies on to fill a new dockable window. The views reach the application through callbacks in
 * host and source structures, and those that need the application object look it up when called.
 * g_news is shared between the news slot, the start page and NewsManager().
 */
#include "veltrix/ui/views/ViewsRegistration.h"

#include "common/AfxMessageBox.h"
#include "common/LiveWidgets.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "packages/dialogs/DlgProxyAuth.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppHelp.h"
#include "veltrix/app/OutputTool.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/app/Document.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/ui/editor/TextWindow.h"
#include "platform/registry/Registry.h"
#include "platform/win/KeyState.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/ProjectSettingsDialog.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/ui/views/AutoOutputWindow.h"
#include "veltrix/ui/views/AutoTextEditor.h"
#include "packages/dialogs/DialogStructs.h"
#include "packages/dialogs/DlgFind.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/TextWindowWiring.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/ui/views/TextWindowController.h"
#include "veltrix/app/HtmlDocument.h"
#include "veltrix/ui/views/HelpViewer.h"
#include "veltrix/ui/views/HtmlWindow.h"
#include "veltrix/ui/views/NewsManager.h"
#include "veltrix/ui/views/NewsWindow.h"
#include "veltrix/ui/views/StartPage.h"
#include "veltrix/ui/views/OutputWindow.h"
#include "veltrix/ui/views/TextEditorSettings.h"
#include "veltrix/ui/views/TimingErrors.h"
#include "veltrix/ui/views/TimingWindow.h"
#include "veltrix/ui/views/TextWindowRules.h"
#include "veltrix/ui/views/ViewsTexts.h"

namespace {

void createToolWindow(const QString &kind);

void registerOutputWindow()
{
    TManagerSlot slot;
    slot.initialize = [] {
        if (TApplication *app = TApplication::Instance())
            ViewsTexts::ApplyLanguage(app->Settings().m_strLocale);
        TWindowKinds::Register({WindowKind::OutputWindow, QStringLiteral("TOutputWindow"),
                                [](TWindow *owner) -> QWidget * { return new TOutputWindow(owner); },
                                QStringLiteral("Output"), false});
        // There is one output window: found, else made.
        TAppObjects::Register(TAppObjectKind::OutputWindow, []() -> ComPtr<IUnknown> {
            // Creating the window by kind relies on the factory registered above, and Instance()
            // is asked again afterwards, since createToolWindow() returns nothing and may give up.
            if (!TOutputWindow::Instance())
                createToolWindow(WindowKind::OutputWindow);
            TAutoOutputWindow *window = TAutoOutputWindow::Of(TOutputWindow::Instance());
            return window ? ComPtr<IUnknown>(static_cast<IVTOutputWindow *>(window)) : nullptr;
        });
    };
    slot.cleanup = [] {
        TAppObjects::Unregister(TAppObjectKind::OutputWindow);
        TWindowKinds::Unregister(WindowKind::OutputWindow);
    };
    // The current tool is looked up on each idle call, because it may come and go while the slot
    // stays registered.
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
    // Without a main window the tool window has no parent and stands alone as a top-level window.
    auto *window = new TWindow(main ? main->Widget() : nullptr);
    window->SetWindowStyle(wsDockable);
    window->SetObjectKind(kind);
    // A kind that did not take leaves ObjectKind() empty; the window is then deleted before it is
    // shown or announced to the main window.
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
        // The window's Settings entry opens the project settings on their
        // timing page.
        TTimingWindow::SetSettingsDialog([] {
            TApplication *app = TApplication::Instance();
            IMainWindow *main = app ? app->GetMainWnd() : nullptr;
            TProjectSettingsDialog::ShowProjectSettingsDialog(TProjectSettingsSources::FromApplication(), pspTiming,
                                                             main ? main->Widget() : nullptr);
        });
        TWindowKinds::Register({WindowKind::TimingWindow, QStringLiteral("TTimingWindow"),
                                [](TWindow *owner) -> QWidget * { return new TTimingWindow(owner); },
                                QStringLiteral("Timing"), false});
    };
    // The kind goes first so that no new timing window can be made by it, and the seam is cleared
    // before Cleanup() so that it does not point at a monitor that has been taken down. The empty
    // function puts the window's default settings dialog back.
    slot.cleanup = [] {
        TWindowKinds::Unregister(WindowKind::TimingWindow);
        TTimingWindow::SetSettingsDialog({});
        ReceiveSeams().timingErrors = nullptr;
        TTimingErrors::Cleanup();
    };
    TApplication::SetManager(mkTimingErrors, std::move(slot));
}

// Every open text window with its controller.
template <class F> void forEachTextWindow(F &&f)
{
    // Windows without a controller are passed over. f is captured by reference, so the walk has to
    // finish before this function returns.
    ForEachLiveWidget<TTextWindow>([&f](TTextWindow *window) {
        if (TTextWindowController *c = TTextWindowController::Of(window))
            f(c);
    });
}

// Every open text window follows the editor settings.
void applyEditorSettings()
{
    TTextEditor *editor = TTextEditor::Instance();
    if (!editor)
        return;
    // The documents take the tab size; their windows' editors with it.
    TTextDocument::SetDefaultTabSize(editor->TabSize);
    // Told after the default tab size is set, so documents that read it in response get the new
    // value.
    if (TDocuments *docs = TDocuments::Instance())
        docs->SettingsChanged();
    ForEachLiveWidget<TTextWindow>([editor](TTextWindow *window) {
        window->Memo()->setOverwriteMode(editor->Overtype());
        if (TTextWindowController *c = TTextWindowController::Of(window))
            c->UpdateStatusBar();
    });
}

bool sameFile(const QString &a, const QString &b)
{
    // Paths are made absolute and compared without regard to case, so C:/Plant/Motor.sym equals
    // c:/plant/motor.SYM; relative names are resolved against the current directory. An empty
    // first name matches nothing, which keeps connections without a symbols file out of
    // symbolsUsers().
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

// The connections whose symbols file is that file.
QList<TConnection *> symbolsUsers(const QString &fullName)
{
    // The connections are collected into a list of their own, so a caller such as
    // deactivateSymbols can change their symbols files while it walks the result. The pointers are
    // borrowed, not owned by the caller.
    QList<TConnection *> users;
    if (TConnections *list = TConnections::Instance())
        for (int i = 0; i < list->Count(); ++i)
            if (TConnection *c = list->GetItem(i); c && sameFile(c->SymbolsFullName(), fullName))
                users << c;
    return users;
}

// Null as long as there is no application or no main window; callers test it or pass it on as a
// dialog's parent.
QWidget *mainWidget()
{
    TApplication *app = TApplication::Instance();
    return app && app->GetMainWnd() ? app->GetMainWnd()->Widget() : nullptr;
}

void installTextWindowHost()
{
    // The reference fills the one shared host in place, so no further call is needed to install
    // the callbacks; the text editor's cleanup puts a default host back.
    TTextWindowHost &host = TTextWindowHost::Current();
    host.mainAction = [](const QString &name) -> QAction * {
        QWidget *main = mainWidget();
        // Actions are found by object name anywhere below the main window, so renaming one there
        // breaks the link without an error.
        return main ? main->findChild<QAction *>(name) : nullptr;
    };
    host.confirm = [](const QString &instruction, const QString &text) {
        return AfxMessageBox(instruction, text, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes;
    };
    host.showError = [](const QString &text) { AfxMessageBox(text, mtError, MsgButtons({mbOK})); };
    host.findDialog = [](TFindStruct &find) {
        TApplication *app = TApplication::Instance();
        return app && FindDialog(app->AutomationObject(), find);
    };
    host.exportFile = [](const QString &proposed, const QString &filters, int *filter) {
        const QStringList names = TextWindowRules::DialogFilters(filters).split(QStringLiteral(";;"));
        // The first filter is preselected. The caller gets the choice counted from 1: with three
        // filters the second is at index 1 and gives 2, and a filter not in the list gives 0.
        QString chosen = names.value(0);
        const QString file = QFileDialog::getSaveFileName(mainWidget(), ZentGetResourceString(TextWnd_ExportCaption),
                                                          proposed, names.join(QStringLiteral(";;")), &chosen);
        *filter = int(names.indexOf(chosen)) + 1;
        return file;
    };
    host.symbolsUsers = [](const QString &fullName) {
        QStringList names;
        for (TConnection *c : symbolsUsers(fullName))
            names << c->Name();
        return names;
    };
    host.deactivateSymbols = [](const QString &fullName) {
        for (TConnection *c : symbolsUsers(fullName))
            c->SetSymbolsFileName(QString());
    };
    host.saveOnApply = [] {
        TApplication *app = TApplication::Instance();
        return app && app->Settings().m_fAutoSaveOnApply;
    };
    host.beep = [] { QApplication::beep(); };
    host.capsLock = [] { return platform::IsLockOn(platform::LockKey::CapsLock); };
    host.numLock = [] { return platform::IsLockOn(platform::LockKey::NumLock); };
    TextWindowWiring::Set([](TTextDocument *doc, TTextWindow *window) { TTextWindowController::Attach(doc, window); });
    TextWindowWiring::SetShowError([](TTextWindow *window, const TParseErrorInfo &error, bool beep) {
        TTextWindowController *c = TTextWindowController::Of(window);
        return c && c->ShowError(error, beep);
    });
}

void registerTextEditor()
{
    TManagerSlot slot;
    slot.initialize = [] {
        TTextEditor::Initialize()->SetChangedHandler(applyEditorSettings);
        // The change handler is there for later changes; the starting value is handed to the
        // documents here.
        TTextDocument::SetDefaultTabSize(TTextEditor::Instance()->TabSize);
        installTextWindowHost();
        // Open text windows follow the element's font.
        if (TUIElement *element = TFontsAndColors::Instance() ? TFontsAndColors::Find(QLatin1String(StandardElements::kTextEditor)) : nullptr)
            element->SetOnChanged([](TUIElement *) { forEachTextWindow([](TTextWindowController *c) { c->UIElementChanged(); }); });
        // Unlike the output window, no editor is created on demand; without an automation object
        // the request yields null.
        TAppObjects::Register(TAppObjectKind::TextEditor, []() -> ComPtr<IUnknown> {
            TAutoTextEditor *editor = TAutoTextEditor::Of(TTextEditor::Instance());
            return editor ? ComPtr<IUnknown>(static_cast<IVTTextEditor *>(editor)) : nullptr;
        });
    };
    // The callbacks are withdrawn before TTextEditor::Cleanup(), so text windows no longer reach
    // the editor through them once it is taken down.
    slot.cleanup = [] {
        TAppObjects::Unregister(TAppObjectKind::TextEditor);
        TextWindowWiring::Set(nullptr);
        TextWindowWiring::SetShowError(nullptr);
        if (TUIElement *element = TFontsAndColors::Instance() ? TFontsAndColors::Find(QLatin1String(StandardElements::kTextEditor)) : nullptr)
            element->SetOnChanged(nullptr);
        TTextWindowHost::Current() = TTextWindowHost();
        TTextEditor::Cleanup();
    };
    TApplication::SetManager(mkTextEditor, std::move(slot));
}

// HTML documents, the about page among them, open in the checked browser
// window; the kinds stand beside the window list's own kinds.
void registerHtmlWindow()
{
    THtmlDocument::Register();
    THtmlWindow::RegisterKinds();
}

// Owned by the news slot: made in its initialize, deleted in its cleanup, null before and after.
TNewsManager *g_news = nullptr;

QString newsBaseAddress()
{
    // Opened for reading only, so missing write rights do not matter. An absent key or value gives
    // an empty address.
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
        // The path is joined without a separator, so GetProgramDir() has to end in one.
        host.templateFile = TApplication::GetProgramDir() + QStringLiteral("Data/newstemplate.html");
        host.baseAddress = newsBaseAddress();
        host.german = app && app->Settings().m_strLocale.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0;
        // Asks for the keys' state at this moment, not the state at the last event handled.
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
            ForEachLiveWidget<TStartPageWindow>([](TStartPageWindow *page) { page->CheckUnreadNews(); });
        };
        // The pointer is set before Start(), so a newsChanged call during the start already finds
        // the manager through g_news.
        g_news = new TNewsManager(std::move(host));
        g_news->Start();
        // Registered after the manager exists, because the factory hands g_news to each window it
        // makes.
        TWindowKinds::Register({WindowKind::NewsWindow, QStringLiteral("TNewsWindow"),
                                [](TWindow *owner) -> QWidget * { return new TNewsWindow(g_news, owner); },
                                QStringLiteral("News"), false});
    };
    // The kind goes first so that the factory cannot make a window with a deleted manager;
    // settings are written while the manager still exists, and the null afterwards lets
    // NewsManager() and the start page see that there is none.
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
    // The captions are the actions' raw texts, mnemonic ampersands included, without separators. A
    // missing main window or menu gives an empty list.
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
    // Both callbacks keep the bare list pointer, so the returned reference must not be used after
    // the type's list is gone. No type or no list gives an empty reference.
    TRecentFileList *list = type ? type->RecentFileList() : nullptr;
    if (!list)
        return {};
    return {type, [list](const QString &file) { list->Remove(file); }, [list] { list->Clear(); }};
}

// The types the page offers for a new file, in registration order: those a
// user can make from nothing (a window, an icon, a new-file name, a
// description and a filter to save under), never the project.
std::vector<TDocTemplate *> newFileTypes()
{
    std::vector<TDocTemplate *> types;
    // Icon number 0 is valid, as the test is for at least 0. The pointers stay owned by the
    // template list, and the order here is what newFile's index refers to.
    if (TDocuments *docs = TDocuments::Instance())
        for (const auto &t : docs->Templates())
            if (t->HasWindow() && !t->IsProjectType() && t->IconNo() >= 0 && !t->FileNewName().isEmpty()
                && !t->CreationDescription().isEmpty() && t->OpenFilterCount() > 0)
                types.push_back(t.get());
    return types;
}

TStartPageSource startPageSource()
{
    TStartPageSource s;
    s.newFileTypes = [] {
        QStringList names;
        for (const TDocTemplate *t : newFileTypes())
            names << t->FileNewName();
        return names;
    };
    s.newFile = [](int index) {
        // The list is built afresh, so the index fits the names given earlier only while the
        // templates stay the same. With four types 0 to 3 are accepted; a valid index also proves
        // that TDocuments exists, because without it the list is empty.
        const std::vector<TDocTemplate *> types = newFileTypes();
        if (index < 0 || index >= int(types.size()))
            return;
        // As File > New: text, symbol and macro files share one kind, told apart by the language.
        if (TDocument *doc = TDocuments::Instance()->Add(types[size_t(index)]->Kind(), types[size_t(index)]->Reserved()))
            doc->CreateNewWindow();
    };
    s.reopenProjectCaptions = [] { return menuCaptions("MenuProjectReopen"); };
    s.reopenFileCaptions = [] { return menuCaptions("MenuFileReopen"); };
    // The types know their extensions with the dot (".sym"), as a file's
    // suffix is looked up everywhere else.
    s.recentListOf = [](const QString &file) {
        // Only the part after the last dot counts: plant.v2.sym is looked up as .sym.
        TDocuments *docs = TDocuments::Instance();
        return recentListOf(docs ? docs->FindDocTemplateByFileExt(u'.' + QFileInfo(file).suffix()) : nullptr);
    };
    s.projectRecentList = [] {
        if (TDocuments *docs = TDocuments::Instance())
            for (const auto &t : docs->Templates())
                if (t->IsProjectType())
                    return recentListOf(t.get());
        return TRecentListRef();
    };
    // -1 stands for no news manager, which the page can tell from 0 unread items.
    s.unreadNews = [] { return g_news ? g_news->UnreadNews : -1; };
    s.showHelpTopic = [](int topic) { AppHelp::ShowContext(topic); };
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
        // The error is passed on only when opening failed and left a text; a failure without one
        // stays silent.
        QString error;
        if (TApplication *a = TApplication::Instance(); a && !a->OpenDocumentFile(path, &error) && !error.isEmpty())
            a->OutputMessageSafe(error, 3);
    };
    s.openFileDialog = [] {
        if (TApplication *a = TApplication::Instance(); a && a->GetMainWnd())
            a->GetMainWnd()->FileOpenExecute();
    };
    s.askRemoveMissing = [](const QString &path) {
        return AfxMessageBox(ZentGetResourceString(StartPage_FileNotFound), ZentFormat(StartPage_RemoveRecentFileFmt, {path}),
                             mtWarning, MsgButtons({mbYes, mbNo})) == mrYes;
    };
    // The main window's news action, so the window is made as the menu makes it.
    s.showNews = [] {
        // Triggering the action ends the search and the call; the window is made directly only
        // without a main window or without such an action.
        if (TApplication *a = TApplication::Instance(); a && a->GetMainWnd())
            for (QAction *action : a->GetMainWnd()->CommandActions())
                if (action->objectName() == QLatin1String("NewsWindow")) {
                    action->trigger();
                    return;
                }
        createToolWindow(WindowKind::NewsWindow);
    };
    // Only web addresses go to the desktop's browser.
    s.openAddress = [](const QString &address) {
        const QUrl url(address);
        // QUrl lower-cases the scheme while parsing, so HTTPS passes as well; an address without a
        // scheme is ignored.
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    };
    s.openFolder = [](const QString &folder) {
        // The result is 3 when the folder does not exist or is no directory, 0 when the desktop
        // accepted the request and 1 when it did not.
        if (!QFileInfo(folder).isDir())
            return 3;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) ? 0 : 1;
    };
    s.showError = [](const QString &instruction, const QString &text) {
        AfxMessageBox(instruction, text, mtError, MsgButtons({mbOK}));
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
    // The news manager is not made here but in its slot, and the start page asks for it only when
    // it needs the count, so these two calls do not depend on their order.
    registerNews();
    registerStartPage();
    registerTextEditor();
    registerHtmlWindow();
    HelpViewer::Install();
    registerOutputWindow();
    registerTimingErrors();
}

// Null outside the time between the news slot's initialize and cleanup; the caller must not delete
// it or keep it beyond cleanup.
TNewsManager *NewsManager() { return g_news; }
