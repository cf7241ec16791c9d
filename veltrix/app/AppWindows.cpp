/*
 * Follows the keyboard focus and turns it into the current window, its document and its command
 * interfaces. Focus changes and tab changes lead to ActiveControlChanged, which hands add-in
 * controls on to OnFocusOleControl; both clear the old state first, then fill it from the focused
 * content and emit activeWindowChanged. The tool windows, the start page and the about window sit
 * in QPointer slots, which turn null when a window is deleted elsewhere. Initialize has to run
 * after the QApplication exists, because the constructor connects to its focus signal.
 */
#include "veltrix/app/AppWindows.h"

#include "common/Debug.h"
#include "common/vtcore/ToolClient.h"
#include "common/vtcore/WatchTool.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/VTCommands.h"
#include "typelibs/Veltrix6/TextEditing.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AutoTextSelection.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/HtmlDocument.h"
#include "veltrix/app/MainImages.h"
#include "veltrix/app/StyleColors.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/TextSelection.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/WindowTexts.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/editor/TextWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStringConverter>
#include <QStyle>
#include <QStyleFactory>
#include <QTextStream>

namespace {

TAppWindows *g_instance = nullptr;

// The about page's designed size at 96 dots per inch.
constexpr int AboutWidth = 960;
constexpr int AboutHeight = 600;

// Copied byte for byte by CreateAboutHtml. The HTML page is not in this list because its variables
// are filled in on the way.
const char *const kAboutFiles[] = {"About_Style.css", "About_Icon-Animation.gif", "About_Background.jpg",
                                   "About_Logo_Zent.png"};

// Null until both the application object and its main window exist, so callers test the result
// before use.
IMainWindow *mainWindow()
{
    TApplication *app = TApplication::Instance();
    return app ? app->GetMainWnd() : nullptr;
}

// Writes when the debug log is switched on, and also while there is no application object that
// could be asked.
void logLine(const QString &operation, const QString &text)
{
    TApplication *app = TApplication::Instance();
    if (!app || app->DebugLogEnabled())
        DebugOut(QStringLiteral("Application"), operation, text);
}

TWindow *enclosingWindow(QWidget *widget, bool toolOnly)
{
    // The search starts at the widget itself and goes outwards, so the nearest window wins. With
    // toolOnly a document window on the way is passed over and the search goes on to a tool window
    // around it.
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *window = qobject_cast<TWindow *>(w); window && (!toolOnly || window->IsToolWindow()))
            return window;
    return nullptr;
}

// The add-in control that holds widget (the content of its window).
QWidget *enclosingAddInControl(QWidget *widget)
{
    // The first widget on the way out that is the content of a TWindow decides. If it is no add-in
    // object the answer is null, even if another window further out holds one.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        auto *window = qobject_cast<TWindow *>(w->parentWidget());
        if (window && window->Content() == w)
            return AddInControlHost::ObjectOf(w) ? w : nullptr;
    }
    return nullptr;
}

template <class I>
ComPtr<I> interfaceOf(QWidget *form)
{
    return ComPtr<I>(AddInControlHost::Query<I>(form));
}

ComPtr<IToolClient> toolClientOf(QWidget *form)
{
    // The program's own tools derive from TToolClient and give their interface directly; other
    // content is asked through the add-in host.
    if (auto *tool = qobject_cast<TToolClient *>(form))
        return ComPtr<IToolClient>(tool->toolClient());
    return interfaceOf<IToolClient>(form);
}

// The program-description variables of the about page and their values.
QList<QPair<QString, QString>> aboutVariables()
{
    return {{QStringLiteral("$(ProgramDir)"), TApplication::GetProgramDir()},
            {QStringLiteral("$(Version)"), TApplication::GetExeVersion()},
            {QStringLiteral("$(Platform)"), TApplication::GetPlatform()},
            {QStringLiteral("$(AppDataDir)"), TApplication::GetUserDataDir()},
            {QStringLiteral("$(DebugLogFile)"), DebugLogFile()},
            {QStringLiteral("$(LegalCopyright)"), QStringLiteral("Copyright © Zent GmbH")}};
}

} // namespace

void TAppWindows::Initialize()
{
    if (!g_instance)
        g_instance = new TAppWindows;
}

void TAppWindows::Cleanup()
{
    // Deleting the object also ends the focus connection, since the object is the connection's
    // context. From then on Instance() returns null.
    delete g_instance;
    g_instance = nullptr;
}

TAppWindows *TAppWindows::Instance() { return g_instance; }

TAppWindows::TAppWindows()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { ActiveControlChanged(now); });
}

TAppWindows::~TAppWindows() { ClearInterfaceReferences(); }

TWindow *TAppWindows::ActiveWindow() const { return m_ActiveWindow; }
TTextWindow *TAppWindows::ActiveTextWindow() const { return m_wndActiveText; }
TWindow *TAppWindows::OutputWindow() const { return m_wndOutput; }
TWindow *TAppWindows::WatchWindow() const { return m_wndWatch; }
TWindow *TAppWindows::ConnectionsWindow() const { return m_wndConnections; }
TWindow *TAppWindows::StartPage() const { return m_wndStartPage; }
TWindow *TAppWindows::AboutWindow() const { return m_wndAbout; }

// ---------------------------------------------------------------------------------
// the active window

void TAppWindows::ClearInterfaceReferences()
{
    // The interfaces are dropped as a set, without a signal and without touching m_ActiveWindow or
    // m_wndActiveText. An interface member added to the class belongs here too, or it would
    // outlast the window it came from.
    m_iFileCommands = nullptr;
    m_iEditCommands = nullptr;
    m_iEditCommands2 = nullptr;
    m_iTraceCommands = nullptr;
    m_iRcvList = nullptr;
    m_iXmtList = nullptr;
    m_iActiveTool = nullptr;
    m_iActiveTextSelection = nullptr;
}

void TAppWindows::ClearActiveWindow()
{
    // The interfaces go first, so code that runs inside DoDeactivate finds no commands of the
    // window being left. m_ActiveWindow is still set during that call and becomes null just before
    // the signal.
    ClearInterfaceReferences();
    m_wndActiveText = nullptr;
    // A tool window that was active lets go of its active state.
    if (m_ActiveWindow && m_ActiveWindow->IsToolWindow())
        m_ActiveWindow->DoDeactivate();
    m_ActiveWindow = nullptr;
    emit activeWindowChanged();
}

void TAppWindows::takeInterfacesOf(QWidget *form, bool all)
{
    // A null answer replaces the old value as well, so nothing of an earlier window stays behind.
    m_iFileCommands = interfaceOf<IFileCommands>(form);
    m_iEditCommands = interfaceOf<IEditCommands>(form);
    m_iActiveTool = toolClientOf(form);
    if (!all)
        return;
    m_iEditCommands2 = interfaceOf<IEditCommands2>(form);
    m_iTraceCommands = interfaceOf<ITraceCommands>(form);
    m_iRcvList = interfaceOf<IRcvList>(form);
    m_iXmtList = interfaceOf<IXmtList>(form);
}

void TAppWindows::ActiveControlChanged(QWidget *control)
{
    // Clearing first means that the early returns below leave nothing active. An ordinary focus
    // change therefore emits activeWindowChanged twice, once with nothing active and once with the
    // new state, and listeners must cope with the empty step.
    ClearActiveWindow();
    if (!control)
        return;
    IMainWindow *main = mainWindow();
    TWindow *window = enclosingWindow(control, false);
    const bool inMainWindow = main && main->Widget() && control->window() == main->Widget()->window();
    // Focus in another top-level window, such as a dialog, that lies in no TWindow ends here with
    // nothing active.
    if (!window && !inMainWindow)
        return;
    // The toolbar's macro box, the menu or the tab strip took the focus: the
    // commands still act on the window in front, as they did before.
    if (!window)
        window = activeMdiWindow();
    if (window)
        m_ActiveWindow = window;
    // OnFocusOleControl clears the state again, fills it by its own narrower rule and emits the
    // signal, so the rest of this method must not run for an add-in.
    if (QWidget *addIn = enclosingAddInControl(control)) {
        OnFocusOleControl(addIn, true);
        return;
    }
    // For a document window nested in a tool window the tool becomes the active window, while the
    // interfaces below still come from the content of the nearest window.
    if (TWindow *tool = enclosingWindow(control, true)) {
        m_ActiveWindow = tool;
        tool->DoActivate();
    }
    QWidget *form = window ? window->Content() : nullptr;
    if (form) {
        takeInterfacesOf(form, true);
        if (auto *text = qobject_cast<TTextWindow *>(form)) {
            m_wndActiveText = text;
            // The selection belongs to the document, not to the editor. A text window without a
            // text document still becomes the active text window, but the selection stays null.
            if (auto *doc = qobject_cast<TTextDocument *>(window->Document()); doc && doc->Selection())
                m_iActiveTextSelection = ComPtr<IVTTextSelection>(doc->Selection()->AutoObject());
        }
    }
    // A tool window falls back to the commands of the document window under it.
    if (m_iActiveTool) {
        // The window in front is left out when it is the focused one, whose content has been asked
        // already. Gaps are filled one at a time: a tool that has edit commands but no file
        // commands keeps its own edit commands and borrows the file commands. Trace commands are
        // not borrowed.
        TWindow *mdi = activeMdiWindow();
        QWidget *under = mdi && mdi != window ? mdi->Content() : nullptr;
        if (under) {
            if (!m_iFileCommands)
                m_iFileCommands = interfaceOf<IFileCommands>(under);
            if (!m_iEditCommands)
                m_iEditCommands = interfaceOf<IEditCommands>(under);
            if (!m_iEditCommands2)
                m_iEditCommands2 = interfaceOf<IEditCommands2>(under);
            // The Transmit menu follows the list in front, not the focus.
            if (!m_iXmtList)
                m_iXmtList = interfaceOf<IXmtList>(under);
            if (!m_iRcvList)
                m_iRcvList = interfaceOf<IRcvList>(under);
        }
    }
    // This runs after the focused window and the one under it have been asked, so lists found
    // there take precedence over those of floating windows.
    takeListsOfFloatingWindows();
    emit activeWindowChanged();
}

void TAppWindows::takeListsOfFloatingWindows()
{
    // A floating window stays in front of the main window, so its lists are
    // the lists in front wherever the focus has none: opening the main
    // window's menus takes the activation, and the focus, to the main window.
    if ((m_iXmtList && m_iRcvList) || !TWindows::WindowsExist())
        return;
    IMainWindow *main = mainWindow();
    const QWidget *mainWidget = main ? main->Widget() : nullptr;
    for (TWindow *w : TWindows::Instance()->Windows()) {
        const QWidget *top = w->window();
        // Skips what is not really floating in front: document windows, docked, hidden or empty
        // windows, those whose top-level window is hidden or minimized, and those that share the
        // main window's top-level window.
        if (!w->IsToolWindow() || w->IsDocked() || !w->IsVisible() || !w->Content() || !top->isVisible()
            || top->isMinimized() || (mainWidget && top == mainWidget->window()))
            continue;
        // The first window in list order that offers a list supplies it. The two lists are filled
        // independently and may come from different windows.
        if (!m_iXmtList)
            m_iXmtList = interfaceOf<IXmtList>(w->Content());
        if (!m_iRcvList)
            m_iRcvList = interfaceOf<IRcvList>(w->Content());
    }
}

void TAppWindows::MdiWindowActivated()
{
    // A window brought to the front without taking the focus (a click on its
    // tab, a window shown by a command) is the active one all the same.
    // With the focus in a document window that window is the active one; with
    // the focus in a tool window the window in front beneath it counts again.
    QWidget *focus = QApplication::focusWidget();
    // Focus inside a document window has already been handled through focusChanged, so a second
    // pass would just clear and refill the same state.
    if (focus && enclosingWindow(focus, false) && !enclosingWindow(focus, true))
        return;
    IMainWindow *main = mainWindow();
    // Without a focus widget the main window's widget stands in for it. It lies in no TWindow but
    // does belong to the main window, so ActiveControlChanged goes on to the window in front.
    // Without a main window the call gets null and clears the state.
    ActiveControlChanged(focus ? focus : main ? main->Widget() : nullptr);
}

void TAppWindows::OnFocusOleControl(QWidget *control, bool focused)
{
    ClearActiveWindow();
    if (!focused) {
        // On loss of focus the state is rebuilt from the widget that has the focus now. If that is
        // still this control, or there is none, nothing stays active. The call back into
        // ActiveControlChanged cannot loop, as it comes here again only with focused true.
        if (QWidget *now = QApplication::focusWidget(); now && now != control)
            ActiveControlChanged(now);
        return;
    }
    if (control && AddInControlHost::ObjectOf(control)) {
        // Only what the add-in's object answers: file, edit and the tool.
        m_iFileCommands = interfaceOf<IFileCommands>(control);
        m_iEditCommands = interfaceOf<IEditCommands>(control);
        m_iActiveTool = toolClientOf(control);
    }
    // The host has to be the control's direct parent, which is what enclosingAddInControl looks
    // for.
    if (auto *window = control ? qobject_cast<TWindow *>(control->parentWidget()) : nullptr) {
        m_ActiveWindow = window;
        // A docked or floating host shows its caption active as the control takes the focus.
        if (window->IsToolWindow())
            window->DoActivate();
    }
    emit activeWindowChanged();
}

void TAppWindows::OnDestroyWindow(TWindow *window)
{
    // Compares addresses only, so it also works for a window that is already partly torn down.
    for (QPointer<TWindow> *slot : {&m_wndOutput, &m_wndWatch, &m_wndConnections})
        if (*slot == window)
            *slot = nullptr;
    if (window == m_ActiveWindow || window == m_wndAbout || window == m_wndStartPage) {
        if (window == m_wndAbout)
            m_wndAbout = nullptr;
        if (window == m_wndStartPage)
            m_wndStartPage = nullptr;
    }
    // When the last tab goes, or there is no tab area any more, the active state is cleared even
    // if another window was the active one, since its commands may have been borrowed from that
    // tab.
    if (window && window->WindowStyle() == wsTabbed) {
        QMdiArea *area = mdiArea();
        if (!area || area->subWindowList().size() <= 1)
            ClearActiveWindow();
    }
    // After a clear just above, both tests normally fail, because the active window and the lists
    // are null by then.
    if (window == m_ActiveWindow || holdsCurrentLists(window))
        ClearActiveWindow();
}

bool TAppWindows::holdsCurrentLists(TWindow *window) const
{
    // Lists taken from a window in front that is not the active one (a
    // floating window) go with it.
    QWidget *content = window ? window->Content() : nullptr;
    // Asks the content again and compares interface pointers; a match means that the current list
    // came from this window. The null tests matter: without them a content that offers no list
    // would match an empty member.
    return content
           && ((m_iXmtList && m_iXmtList.get() == AddInControlHost::Query<IXmtList>(content))
               || (m_iRcvList && m_iRcvList.get() == AddInControlHost::Query<IRcvList>(content)));
}

void TAppWindows::OnCloseAllWindows()
{
    // The windows are forgotten here, not deleted. The next FindOrCreate call searches the window
    // list again and sets the slot anew.
    m_wndOutput = nullptr;
    m_wndWatch = nullptr;
    m_wndConnections = nullptr;
}

TDocument *TAppWindows::GetActiveDocument() const
{
    if (!m_ActiveWindow)
        return nullptr;
    if (TDocument *doc = m_ActiveWindow->Document())
        return doc;
    // A document window without a document gives null; it does not fall back to the tab in front
    // as a tool window does.
    if (!m_ActiveWindow->IsToolWindow())
        return nullptr;
    TWindow *tabbed = activeMdiWindow();
    return tabbed ? tabbed->Document() : nullptr;
}

QMdiArea *TAppWindows::mdiArea()
{
    IMainWindow *main = mainWindow();
    QWidget *widget = main ? main->Widget() : nullptr;
    return widget ? widget->findChild<QMdiArea *>() : nullptr;
}

TWindow *TAppWindows::activeMdiWindow()
{
    QMdiArea *area = mdiArea();
    // currentSubWindow still answers while the program is in the background, where activeSubWindow
    // would give null.
    QMdiSubWindow *sub = area ? area->currentSubWindow() : nullptr;
    if (!sub)
        return nullptr;
    // The TWindow is either the sub-window's widget itself or lies deeper inside it.
    if (auto *window = qobject_cast<TWindow *>(sub->widget()))
        return window;
    return sub->findChild<TWindow *>();
}

// ---------------------------------------------------------------------------------
// standard tool windows

TWindow *TAppWindows::findOrCreate(const QString &kind, QPointer<TWindow> *slot, bool show)
{
    // Without a window list the slot keeps its old value. On the other paths it is set to the
    // result, which may be null.
    if (!TWindows::WindowsExist())
        return nullptr;
    TWindow *window = nullptr;
    for (TWindow *w : TWindows::Instance()->Windows())
        if (w->ObjectKind().compare(kind, Qt::CaseInsensitive) == 0) {
            // A window that exists already is returned as it is: show has no effect on it, and it
            // is not placed again.
            window = w;
            break;
        }
    if (!window && TWindowKinds::FindWindowKindClass(kind)) {
        window = new TWindow(mainWindow() ? mainWindow()->Widget() : nullptr);
        window->SetInitiallyVisible(show);
        window->SetWindowStyle(wsDockable);
        window->SetObjectKind(kind);
        // The watch and connections windows open centred when they float.
        if (kind == WindowKind::WatchWindow || kind == WindowKind::ConnectionsWindow)
            window->SetCenterOverMainWindow(true);
        // An empty kind after SetObjectKind means that the window did not take the kind. The
        // window is deleted before it is placed, so no empty frame appears.
        if (window->ObjectKind().isEmpty()) {
            delete window;
            window = nullptr;
        } else {
            placeWindow(window, show);
        }
    }
    *slot = window;
    return window;
}

TWindow *TAppWindows::FindOrCreateOutputWindow() { return findOrCreate(WindowKind::OutputWindow, &m_wndOutput); }
TWindow *TAppWindows::FindOrCreateWatchWindow() { return findOrCreate(WindowKind::WatchWindow, &m_wndWatch); }
ComPtr<IWatchTool> TAppWindows::WatchTool()
{
    TWindow *window = FindOrCreateWatchWindow();
    // Null comes back when the window, its content or the tool is missing, so callers need a
    // single test.
    ComPtr<IToolClient> tool = window && window->Content() ? toolClientOf(window->Content()) : nullptr;
    return tool ? tool.as<IWatchTool>() : nullptr;
}

TWindow *TAppWindows::FindOrCreateConnectionsWindow()
{
    return findOrCreate(WindowKind::ConnectionsWindow, &m_wndConnections);
}

// The main window places a new window by its style (dock area, tab, floating).
void TAppWindows::placeWindow(TWindow *window, bool show)
{
    // The main window learns the style before show() is called, so that the window has its place
    // when it appears. The window is passed as a number and not as a pointer.
    if (IMainWindow *main = mainWindow())
        main->SetWindowStyle(window->WindowStyle(), qintptr(window));
    if (show)
        window->show();
}

// ---------------------------------------------------------------------------------
// layouts

QString TAppWindows::GetLayoutFileName()
{
    TApplication *app = TApplication::Instance();
    TProject *project = app ? app->ActiveProject() : nullptr;
    const QString fullName = project ? project->fullName() : QString();
    // A missing project and one without a file name both use the default layout.
    if (fullName.isEmpty())
        return GetDefaultLayoutFileName();
    // Only the last suffix is replaced: a project file "Plant.v2.abc" gives "Plant.v2.dsk" in the
    // same folder.
    const QFileInfo info(fullName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".dsk"));
}

QString TAppWindows::GetDefaultLayoutFileName()
{
    // The name follows the program file, so a renamed program uses a default layout of its own.
    // The folder must already end in a separator, because none is added here.
    return TApplication::GetUserDataDir() + QFileInfo(TApplication::GetExeLongName()).completeBaseName() +
           QStringLiteral(".dsk");
}

namespace {
TAppWindows::TLayoutHook g_beforeLoadLayout;
TAppWindows::TLayoutHook g_afterSaveLayout;
} // namespace

void TAppWindows::SetLayoutHooks(TLayoutHook beforeLoad, TLayoutHook afterSave)
{
    // Both hooks are replaced together. They are static, so they can be set before Initialize and
    // outlast Cleanup.
    g_beforeLoadLayout = std::move(beforeLoad);
    g_afterSaveLayout = std::move(afterSave);
}

void TAppWindows::BeforeLoadLayout(const QString &layoutFile)
{
    // The test is needed because calling an empty std::function throws.
    if (g_beforeLoadLayout)
        g_beforeLoadLayout(layoutFile);
}

void TAppWindows::AfterLoadLayout(const QString &layoutFile)
{
    (void)layoutFile;
    FindOrCreateOutputWindow();
    // Pending output is handed over after the output window has been looked up or made, and only
    // while the main window is visible. Otherwise it stays pending.
    if (TApplication *app = TApplication::Instance(); app && mainWindow() && mainWindow()->Widget() &&
                                                      mainWindow()->Widget()->isVisible()) {
        app->CheckPendingOutputMessages();
        app->CheckPendingPrintToOutputWindowStrings();
    }
    // A layout without them still has them, hidden until a command shows them.
    findOrCreate(WindowKind::WatchWindow, &m_wndWatch, false);
    findOrCreate(WindowKind::ConnectionsWindow, &m_wndConnections, false);
}

void TAppWindows::AfterSaveLayout(const QString &layoutFile)
{
    if (g_afterSaveLayout)
        g_afterSaveLayout(layoutFile);
    if (TWindows::WindowsExist())
        TWindows::Instance()->SaveAllWindowsSettings();
}

// ---------------------------------------------------------------------------------
// start page and about window

void TAppWindows::adoptStartPage()
{
    // A start page the layout brought back is the start page too.
    if (!m_wndStartPage && TWindows::WindowsExist())
        m_wndStartPage = TWindows::Find(WindowKind::StartPageWindow);
}

void TAppWindows::ShowStartPage()
{
    adoptStartPage();
    // The lookup above keeps a start page from a layout from getting a second one beside it. If
    // the kind is not entered, no window is made that would stay empty.
    if (m_wndStartPage || !TWindowKinds::FindWindowKindClass(WindowKind::StartPageWindow))
        return;
    auto *window = new TWindow(mainWindow() ? mainWindow()->Widget() : nullptr);
    window->SetWindowStyle(wsTabbed);
    window->SetObjectKind(WindowKind::StartPageWindow);
    if (window->ObjectKind().isEmpty()) {
        delete window;
        return;
    }
    m_wndStartPage = window;
    placeWindow(window);
}

void TAppWindows::closeAndForget(QPointer<TWindow> *slot)
{
    // A guarded copy is kept because the slot is emptied before the window closes.
    QPointer<TWindow> window = *slot;
    if (!window)
        return;
    // Has to come before the close, so that no command interface of the window is held once its
    // content is gone.
    if (window == m_ActiveWindow)
        ClearActiveWindow();
    *slot = nullptr;
    // CloseWindow may already delete the window. The QPointer is then null and the delete below
    // does nothing; otherwise the delete removes what is left.
    window->CloseWindow(2);
    // A document window goes with its document.
    delete window.data();
    // Lets events still queued by the close run before the caller goes on. Other handlers may run
    // here, so state read before this call can be out of date after it.
    QCoreApplication::processEvents();
}

void TAppWindows::CloseStartPage()
{
    adoptStartPage();
    closeAndForget(&m_wndStartPage);
}
void TAppWindows::CloseAboutWindow() { closeAndForget(&m_wndAbout); }

QString TAppWindows::AboutHtmlFileName() const
{
    return TApplication::GetUserDataDir() + QStringLiteral("About/") + ZentGetResourceString(App_AboutHtml);
}

bool TAppWindows::CreateAboutHtml()
{
    const QString operation = QStringLiteral("CreateAboutHtml");
    // Both folder names are joined without a separator, so the application's paths must end in
    // one.
    const QString source = TApplication::GetProgramDir() + QStringLiteral("Data/About/");
    const QString target = TApplication::GetUserDataDir() + QStringLiteral("About/");
    if (!QDir().mkpath(target)) {
        logLine(operation, QStringLiteral("Cannot create directory ") + source);
        return false;
    }
    // The first missing or failed file ends the whole build. Files copied before it stay in the
    // target folder, but the page itself is not written.
    for (const char *name : kAboutFiles) {
        const QString from = source + QLatin1String(name);
        const QString to = target + QLatin1String(name);
        if (!QFileInfo::exists(from)) {
            logLine(operation, QStringLiteral("File not found: ") + from);
            return false;
        }
        // QFile::copy does not overwrite, so a copy from an earlier run has to go first or the
        // build would fail from the second time on.
        QFile::remove(to);
        if (!QFile::copy(from, to)) {
            logLine(operation, QStringLiteral("Error while copying file %1 to %2").arg(from, to));
            return false;
        }
    }
    const QString page = ZentGetResourceString(App_AboutHtml);
    QFile in(source + page);
    if (!in.open(QIODevice::ReadOnly)) {
        logLine(operation, QStringLiteral("File not found: ") + in.fileName());
        return false;
    }
    // Splitting and joining at the line feed alone keeps carriage returns at the line ends, so the
    // page's line endings stay as they are.
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    const auto variables = aboutVariables();
    for (QString &line : lines)
        if (line.contains(QLatin1String("$(")))
            for (const auto &[name, value] : variables)
                line.replace(name, value);
    QFile out(target + page);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        logLine(operation, QStringLiteral("Error while copying file %1 to %2").arg(in.fileName(), out.fileName()));
        return false;
    }
    out.write(lines.join(u'\n').toUtf8());
    return true;
}

void TAppWindows::ShowAboutWindow()
{
    if (!CreateAboutHtml())
        return;
    // The page has just been rebuilt, so a window that is already open needs to load it again and
    // nothing more.
    if (m_wndAbout) {
        reloadAboutWindow();
        return;
    }
    // The page is a document of the document list like any other HTML file,
    // shown in a window of the about kind, so that the list and the active
    // document follow it; without that kind no document is left open.
    TDocuments *docs = TDocuments::Instance();
    if (!docs || !TWindowKinds::FindWindowKindClass(WindowKind::AboutWindow))
        return;
    TDocument *doc = docs->DoFileOpen(AboutHtmlFileName(), true);
    if (!doc)
        return;
    if (auto *html = qobject_cast<THtmlDocument *>(doc))
        html->SetFixedWindowCaption(ZentGetResourceString(Main_AboutWindowCaption));
    // The document list can return a page that already has a window; a second window is not made
    // for it.
    if (doc->ActiveWindow())
        return;
    QWidget *main = mainWindow() ? mainWindow()->Widget() : nullptr;
    auto *window = new TWindow(main);
    // The about window shows the main window's information picture, not
    // the HTML page's type icon, in its title and its tab.
    window->SetOwnIcon(MainImages::InformationImage());
    window->SetIsSavedInLayout(false);
    window->SetPersistSizeAndPosition(false);
    // At 144 dots per inch the scale is 1.5 and the page wants 1440 by 900. In a main window of
    // 1280 by 800 the intersection cuts that to 1280 by 800. Without a screen the scale is 1.
    const qreal scale = (main && main->screen() ? main->screen()->logicalDotsPerInch() : 96.0) / 96.0;
    QRect rect(0, 0, qRound(AboutWidth * scale), qRound(AboutHeight * scale));
    if (main)
        rect = rect.intersected(main->rect());
    window->OverrideInitRect(rect);
    window->SetWindowStyle(wsTabbed);
    window->SetDocument(doc);
    window->SetObjectKind(WindowKind::AboutWindow);
    if (window->ObjectKind().isEmpty()) {
        // The window lets go of the document before it is deleted. The document opened above is
        // then closed, so that none stays in the list without a window.
        window->SetDocument(nullptr);
        delete window;
        doc->Close(scNo);
        return;
    }
    m_wndAbout = window;
    placeWindow(window);
}

void TAppWindows::reloadAboutWindow()
{
    // Reloading goes through the document when there is one. Callers have made sure that
    // m_wndAbout is not null.
    if (TDocument *doc = m_wndAbout->Document())
        doc->Reload();
    else
        m_wndAbout->OnReload();
}

void TAppWindows::UpdateAboutWindow()
{
    // The page is built only while the window is open; if the build fails, the window keeps what
    // it shows.
    if (m_wndAbout && CreateAboutHtml())
        reloadAboutWindow();
}

// ---------------------------------------------------------------------------------
// style

bool TAppWindows::DarkStyle() const
{
    TApplication *app = TApplication::Instance();
    return app && app->Settings().m_bDarkStyle;
}

void TAppWindows::SetDarkStyle(bool value)
{
    TApplication *app = TApplication::Instance();
    // An unchanged value returns early. Code that writes the setting directly has to call
    // ApplyStyle itself.
    if (!app || app->Settings().m_bDarkStyle == value)
        return;
    app->Settings().m_bDarkStyle = value;
    ApplyStyle();
}

void TAppWindows::ApplyStyle()
{
    TApplication *app = TApplication::Instance();
    // Compares with what is drawn, not with an earlier setting, so repeated calls cost nothing. At
    // the start m_fDrawnDark is false, and light settings leave the toolkit's style alone.
    if (!app || app->Settings().m_bDarkStyle == m_fDrawnDark)
        return;
    const bool value = app->Settings().m_bDarkStyle;
    m_fDrawnDark = value;
    if (auto *gui = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        if (value) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(StyleColors::DarkPalette());
        } else {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            // The palette is asked for after setStyle, so it comes from the new style. Setting it
            // explicitly is needed to replace the dark palette.
            QApplication::setPalette(QApplication::style()->standardPalette());
        }
        (void)gui;
    }
    logLine(QStringLiteral("SetDarkStyle"), QStringLiteral("CurrentSkin=") + (value ? QStringLiteral("Dark") : QStringLiteral("Default")));
    // Tools are told once style and palette are in place, so they can read the new colours while
    // they redraw.
    if (TWindows::WindowsExist())
        for (TWindow *window : TWindows::Instance()->Windows())
            if (ComPtr<IToolClient> tool = toolClientOf(window->Content()))
                tool->StyleChanged();
    // Comes last, so handlers of the event find the program's own tools already notified.
    TAppEvents::FireOnStyleChanged();
}

// The colours follow the setting, not m_fDrawnDark, so they can differ from the drawn style
// between a change of the setting and ApplyStyle.
TColor TAppWindows::GetStyleColor(int index) const { return StyleColors::GetStyleColor(index, DarkStyle()); }
