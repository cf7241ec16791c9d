/*
 * Builds the main window around an MDI area with a tab strip, fills its menus and toolbars from
 * two text tables, and carries it through start, running and closing. Menus and bars hold the
 * shared actions of TMainCommands, whose states a timer refreshes, so a command looks the same
 * wherever it stands. The constructor creates the parts and reads the settings,
 * FinalizeInitialization then starts the periodic work, and closeEvent leads through CloseQuery
 * and doFormClose to the end of the program. User input that no single widget handles passes
 * through eventFilter, which is installed on the whole application, while the program's own events
 * arrive in OnAppEvent. Static handlers registered with other classes refer to this window, so
 * CleanUp and the destructor must take them back.
 */
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/FullScreenHost.h"

#include "platform/com/RemoteObjectServer.h"
#include "veltrix/ui/main/MainFormParts.h"

#include "common/BusyCursor.h"
#include "common/automation/ThemeHelper.h"
#include "common/Debug.h"
#include "common/vtcore/ToolClient.h"
#include "common/IniFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppHelp.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/ProjectSettingsDialog.h"
#include "veltrix/app/PropertiesWindowHost.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/app/Window.h"
#include "common/WindowContentIntf.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/app/WindowUpdater.h"
#include "veltrix/ui/main/AddInMenus.h"
#include "veltrix/ui/main/AutoMainForm.h"
#include "veltrix/ui/main/CommandTargets.h"
#include "veltrix/ui/main/DockFrame.h"
#include "veltrix/ui/main/DockTreeManager.h"
#include "veltrix/ui/main/MacroList.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainServices.h"
#include "veltrix/ui/main/MainTexts.h"
#include "veltrix/ui/main/MDIClientFrame.h"
#include "veltrix/ui/main/MDITabSet.h"
#include "veltrix/ui/main/VTOleControl.h"
#include "veltrix/ui/views/StartPage.h"

#include <QPointer>
#include <QSet>
#include <QMimeData>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QStatusBar>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QStatusTipEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QUrl>
#include "veltrix/app/TransparentDragDockObject.h"
#include "packages/dialogs/DlgCustomize.h"
#include "packages/dialogs/ToolbarCustomizer.h"
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Set at the start of the constructor and cleared by the destructor, so Instance() answers null
// before and after the window's life.
TMainForm *g_mainForm = nullptr;
// readSettings and writeSettings must use the same key, or the window forgets its place and
// options between runs.
const QString kGeneralKey = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\General");

// The factory sits in a function-local static, which is built on first use. It can therefore be
// set at any point of start-up, whatever the order in which other statics are made. It is empty
// until set, and FinalizeInitialization then passes a null runner.
std::function<std::shared_ptr<IUpdaterRunner>()> &runnerFactory()
{
    static std::function<std::shared_ptr<IUpdaterRunner>()> factory;
    return factory;
}

// Kept like the runner factory. While it is empty, ShowNewEvents uses the ordinary application
// beep.
std::function<void(int)> &beeper()
{
    static std::function<void(int)> beep;
    return beep;
}

// Menus as their items stand, "|" a separator, "@name" a submenu made by the form.
struct TMenuDef {
    // Becomes the menu's object name. createMenus also compares it to pick out the menus it keeps
    // a pointer to.
    const char *object;
    // Only the address of the title is kept, so TranslationChanged can resolve it again after each
    // change of language.
    const TResStringRec *title;
    // Words parted by spaces. A word is a command name unless it is a marker, and a name that the
    // command table does not know adds no item and gives no message.
    const char *items;
};
// The rows stand in the order of the menu bar. A new "@" word needs a branch of its own in
// createMenus, as it would otherwise be looked up as a command and dropped.
const TMenuDef kMenus[] = {
    {"MenuFile", &Main_MenuFile,
     "FileNew ProjectNew | FileOpen FileClose | ProjectOpen ProjectClose | FileSave FileSaveAs ProjectSaveAs FileSaveAll "
     "| CreatePackage FileExport FileImport FileApply | FilePrint | @MenuFileReopen @MenuProjectReopen | ApplicationExit"},
    {"MenuConnections", &Main_MenuConnections, "AddConnection AddMessageFilter ResetHardware"},
    {"MenuEdit", &Main_MenuEdit,
     "Undo Redo | Cut Copy Paste Delete SelectAll ClearAll | Find FindNext FindPrevious | @EditAdvanced "
     "| EditWithSymbolEditor"},
    {"MenuXmt", &Main_MenuXmt,
     "NewMessage EditMessage EditVariables Send ImportTransmitList XmtLoadSendSymbols | ToggleMessagePaused "
     "PauseAllMessages ResumeAllMessages | ResetCounter ResetAllCounters"},
    {"MenuView", &Main_MenuView,
     "ActivateProjectManager ActivateLibraryBrowser ActivateOutputWindow ActivateWatchWindow ActivateConnectionsWindow "
     "ActivateTimingWindow ActivateMacroStatusWindow ShowStartPage ShowReceiveTransmit | InspectVariables ShowHexData "
     "| @ViewToolbars ToggleFullScreen | ShowProperties"},
    {"MenuProject", &Main_MenuProject, "AddNewItem AddExistingItem | ProjectSettings"},
    {"MenuMacro", &Main_MenuMacro, "MacroEdit | MacroRun MacroStop | Macro VBSMacroManager"},
    {"MenuTrace", &Main_MenuTrace,
     "TraceStartNew TraceStart TracePause TraceStop TracePlay | TraceStartAll TracePauseAll TraceStopAll"},
    {"MenuTools", &Main_MenuTools, "ExternalTools | AddInManager | ToolsCustomize ToolsOptions"},
    {"MenuWindow", &Main_MenuWindow,
     "WindowClose WindowCloseAllDocuments WindowHide | WindowNext WindowPrevious | WindowMaximize WindowRestore "
     "| WindowFloating WindowDockable WindowTabbed @WindowList"},
    {"MenuHelp", &Main_MenuHelp, "HelpContents HelpIndex HelpSearch | HelpKeyboard InternetUpdate NewsWindow | HelpAbout"},
};

// The same scheme as for the menus: object name, title record and a list of words.
struct TBarDef {
    const char *object;
    const TResStringRec *title;
    const char *items;
};
// The object names identify the bars: createToolbars picks those shown by default by them.
const TBarDef kBars[] = {
    {"StandardBar", &Main_BarStandard, "ProjectNew AddNewItem FileOpen FileSave FileSaveAll FilePrint | ToolsOptions"},
    {"ViewBar", &Main_BarView,
     "ToggleProjectManager ToggleLibraryBrowser ToggleConnectionsWindow ToggleOutputWindow ToggleWatchWindow "
     "ToggleTimingWindow ToggleMacroStatusWindow TogglePropertiesWindow ShowReceiveTransmit"},
    {"MacroBar", &Main_BarMacro, "@MacroBox | MacroEdit MacroRun MacroStop"},
    {"HelpBar", &Main_BarHelp, "HelpContents HelpIndex HelpSearch HelpAbout"},
    {"ConnectionsBar", &Main_BarConnections, "AddConnection ResetHardware LogTimingErrors"},
    {"EditBar", &Main_BarEdit, "FileApply | Cut Copy Paste Delete ClearAll | Undo Redo | Find"},
    {"TransmitBar", &Main_BarTransmit, "NewMessage EditMessage EditVariables | ToggleMessagePaused"},
    {"TraceBar", &Main_BarTrace, "TraceStartNew TraceStartAll TracePauseAll TraceStopAll TracePlayAll"},
};

// Splits an item list at its spaces: "Undo Redo | Find" gives "Undo", "Redo", "|" and "Find".
// Empty parts are skipped, so the pieces of a long list may be joined with extra spaces.
QStringList words(const char *items)
{
    return QString::fromLatin1(items).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

namespace MainFormParts {

// Maps Qt's dock areas to the form's panels.
TDockPanel panelOf(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea: return dpLeft;
    case Qt::RightDockWidgetArea: return dpRight;
    case Qt::TopDockWidgetArea: return dpTop;
    case Qt::BottomDockWidgetArea: return dpBottom;
    // dpPanelCount stands for "no panel", for instance for a floating window. It lies past the
    // last panel, so callers must test for it before using the result as an index.
    default: return dpPanelCount;
    }
}

// The macro tray icon's animation: a dot that walks round the square.
QIcon trayFrame(int frame)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 120, 215));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    static const QPoint dots[4] = {{5, 5}, {11, 5}, {11, 11}, {5, 11}};
    p.setBrush(Qt::white);
    // The mask keeps the index between 0 and 3 while the caller's counter goes on growing: frame 5
    // gives 5 & 3 = 1, the dot at (11, 5).
    p.drawEllipse(dots[frame & 3], 2, 2);
    return QIcon(pixmap);
}

} // namespace MainFormParts

using namespace MainFormParts;

// ------------------------------------------------------------------------------------
// creation

TMainForm *TMainForm::Instance() { return g_mainForm; }

// Takes effect only when set before FinalizeInitialization, which asks for the runner once.
void TMainForm::SetUpdaterRunnerFactory(std::function<std::shared_ptr<IUpdaterRunner>()> factory)
{
    runnerFactory() = std::move(factory);
}

void TMainForm::SetBeeper(std::function<void(int)> beep) { beeper() = std::move(beep); }

// The order of the steps matters: the commands come before the menus and bars that look them up,
// the widgets before the settings that change them, and the texts and style last, when there is
// something to apply them to.
TMainForm::TMainForm(TApplication *app) : m_app(app), m_layout(this)
{
    // Set before anything else is built, so that code called from this constructor already finds
    // the form through Instance().
    g_mainForm = this;
    TzentThemeManager::setMainForm(this);
    setObjectName(QStringLiteral("MainForm"));
    setDockNestingEnabled(true);
    setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks);
    MainTexts::ApplyLanguage(app->Settings().m_strLocale);

    // The form is the owner, and the actions in turn are children of this object, so they live as
    // long as the window.
    m_commands = new TMainCommands(this);
    // A shortcut works only while its action is attached to a widget. This keeps the keys of
    // commands alive that stand in no menu or toolbar.
    addActions(m_commands->Actions());

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("MDIClient"));
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabs = new TMDITabSet(client);
    // The client frame and the full-screen host below both get a stretch of 1, so whichever is
    // visible can fill the space under the tab strip.
    m_clientFrame = new TMDIClientFrame(m_tabs, client);
    m_mdi = new QMdiArea(m_clientFrame);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    // Paint, drop and context menu events go to the viewport and not to the QMdiArea, so the
    // filter must sit there.
    m_mdi->viewport()->installEventFilter(this);
    // Shows eventFilter the events of other widgets too, which the key routing and the dock drag
    // need. The viewport has a filter of its own as well, so an event for it that the first call
    // lets through comes to eventFilter a second time.
    qApp->installEventFilter(this);
    m_mdi->viewport()->setAcceptDrops(true);
    // The window never shrinks below what keeps its menus and panels usable.
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    column->addWidget(m_tabs);
    m_clientFrame->SetClient(m_mdi);
    column->addWidget(m_clientFrame, 1);
    m_fullScreenHost = new TFullScreenHost(client);
    column->addWidget(m_fullScreenHost, 1);
    setCentralWidget(client);
    connect(m_tabs, &TMDITabSet::TabSelected, this, &TMainForm::tabSelected);
    // The strip's close button and a middle click close as Window > Close does.
    connect(m_tabs, &TMDITabSet::CloseTab, this, [this](int index) {
        // The data of a tab is a plain pointer that this file reads back as a TWindow in several
        // places, so nothing else may be stored there.
        UserCloseWindow(static_cast<TWindow *>(m_tabs->Model().Tab(index).data));
    });
    connect(m_tabs, &TMDITabSet::MouseOverTab, this, [this](int index) {
        // A negative index means that the mouse is over no tab. The empty tip then replaces the
        // last one, which would otherwise stay on the strip. The tip is also empty for a window
        // without a document.
        auto *w = index >= 0 ? static_cast<TWindow *>(m_tabs->Model().Tab(index).data) : nullptr;
        m_tabs->setToolTip(w && w->Document() ? w->Document()->FullName() : QString());
    });
    connect(m_tabs, &TMDITabSet::ContextPopup, this, [this](int, const QPoint &pos) { m_windowPopup->popup(pos); });
    // Keeps the tab strip in step when a window is activated by a click or by code and not through
    // its tab.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        mdiActivated(sub);
        if (!sub || AppStateHas(asProjectLoading))
            return;
        const int index = m_tabs->Model().FindData(sub->widget());
        if (index >= 0) {
            // The tab is set through the call without an event, as tabSelected would otherwise
            // answer a change that the MDI area has already made. The strip therefore has to be
            // repainted by hand.
            m_tabs->Model().SetTabIndexNoEvent(index);
            m_tabs->update();
        }
    });

    // Names of the four panels, found by layout sections that dock into them.
    for (int i = 0; i < dpPanelCount; ++i) {
        // The marker is never shown. It only has to exist as a child of the form, so that a search
        // by object name finds the panel.
        auto *marker = new QWidget(this);
        marker->setObjectName(DockZones::PanelName(TDockPanel(i)));
        marker->hide();
    }

    m_windowPopup = new QMenu(this);
    m_windowPopup->setObjectName(QStringLiteral("tbxWindowPopupMenu"));
    m_fullScreenPopup = new QMenu(this);
    // The client area's own menu, offered while a background picture is set.
    m_backgroundPopup = new QMenu(this);
    m_backgroundPopup->setObjectName(QStringLiteral("tbxMainFormPopupMenu"));
    // Created without a text; TranslationChanged gives it its caption in the current language.
    QAction *removePicture = m_backgroundPopup->addAction(QString());
    removePicture->setObjectName(QStringLiteral("tbxRemoveBackgroundImage"));
    connect(removePicture, &QAction::triggered, this, [this] { RemoveBackgroundImage(); });

    // These four need m_commands. createToolbars also makes m_macroList, which is used further
    // down in this constructor.
    createStatusBar();
    createMenus();
    createToolbars();
    bindCommands();

    // Only prepared here. FinalizeInitialization starts it, so no update handler runs from the
    // timer before start-up is complete.
    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(100);
    connect(m_idleTimer, &QTimer::timeout, m_commands, &TMainCommands::UpdateAll);
    // The add-ins' commands take their state from the add-in on the same pass.
    connect(m_idleTimer, &QTimer::timeout, this, [] { TAddInCommands::UpdateStatus(); });
    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setInterval(500);
    // Each tick moves the indicator on by one step, and the label looks greyed while the image is
    // 0. ShowNewEvents starts this timer and HideNewEvents stops it.
    connect(m_blinkTimer, &QTimer::timeout, this, [this] {
        m_newEvents.Tick();
        m_newEventsLabel->setEnabled(m_newEvents.Image() != 0);
    });

    // Looked up once, so a symbol editor added while the program runs is noticed at the next
    // start. The name is appended directly, so the program directory has to end with a separator.
    m_fSymbolEditorAvailable = QFileInfo::exists(TApplication::GetProgramDir() + QStringLiteral("SymEdit"));
    m_trayTimer = new QTimer(this);
    m_trayTimer->setInterval(500);
    // One frame lasts 500 ms, so the dot needs two seconds for its four corners.
    connect(m_trayTimer, &QTimer::timeout, this, [this] {
        if (m_trayIcon)
            m_trayIcon->setIcon(trayFrame(++m_trayFrame));
    });
    // The callback captures this. The list belongs to the form, so it cannot outlive what it
    // calls.
    m_macroList->SetRunningChanged([this](bool running) { macroRunningChanged(running); });
    // The hub's events reach the window through its automation object.
    TAppEvents::RegisterInternalEvents(GetAutoObject());
    // Add-in windows sit in a host that routes their keys, help and focus.
    TWindow::SetControlFactory(TVTOleControl::CreateHosted);
    TVTOleControl::SetMainWindow(this);
    TVTOleControl::SetFocusHandler([](TVTOleControl *control, bool gotFocus) {
        if (TAppWindows *windows = TAppWindows::Instance())
            windows->OnFocusOleControl(control, gotFocus);
    });
    // Goes through g_mainForm and not a captured pointer, as the handler is static and could be
    // called while no form exists. The destructor takes it back as well.
    TWindow::SetStyleHandler([](TWindow *window, int oldStyle) {
        if (g_mainForm)
            g_mainForm->PlaceWindow(window, oldStyle);
    });
    // Comes after the MDI area exists, because a stored background picture is set on its viewport
    // at once.
    readSettings();
    TranslationChanged();
    // The windows are drawn in the style the settings name from the start.
    if (TAppWindows *windows = TAppWindows::Instance())
        windows->ApplyStyle();
    // Uses the tab strip and the client frame, and recolours the dock frames that exist by now.
    StyleChanged();
}

TMainForm::~TMainForm()
{
    // The MDI area, the tab set and the windows go after this part of the
    // form (as its children): what they signal on their way out (a window
    // activated, a window destroyed) must not reach a form that is no
    // longer one.
    disconnect(m_mdi, nullptr, this, nullptr);
    disconnect(m_tabs, nullptr, this, nullptr);
    // findChildren reaches windows at any depth, so those in dock frames are cut off as well as
    // those in the MDI area.
    for (TWindow *window : findChildren<TWindow *>())
        disconnect(window, nullptr, this, nullptr);
    // Handlers held by other classes would outlive the form, so they are replaced by empty ones.
    TWindow::SetStyleHandler({});
    TVTOleControl::SetFocusHandler({});
    // A drag may still be going on when the window is destroyed; it is ended while the form's
    // members are still valid.
    endDockDrag();
    // The dialog works on the customizer: it goes first.
    delete m_customizeDialog;
    // Taken off the event hub first, so no event reaches the object while it is being detached.
    if (m_AutoObject)
        TAppEvents::UnregisterInternalEvents(m_AutoObject);
    if (m_AutoObject) {
        TAutoMainForm *object = m_AutoObject;
        // Cleared before the release, so that a call of AutoObjectGone during it finds nothing
        // left to clear. Detach comes before ObjRelease because the reference given up may be the
        // last one.
        m_AutoObject = nullptr;
        object->Detach();
        object->ObjRelease();
    }
    // Clears the pointer only if it still names this form; a form made later keeps its place.
    if (g_mainForm == this)
        g_mainForm = nullptr;
}

// Made on the first request and then shared by later callers. The constructor already asks for it
// when it registers for events, so it normally exists from the start. If the object has gone in
// between, the next call makes a new one.
TAutoMainForm *TMainForm::GetAutoObject()
{
    if (!m_AutoObject)
        m_AutoObject = TAutoMainForm::create(this);
    return m_AutoObject;
}

void TMainForm::AutoObjectGone(TAutoMainForm *object)
{
    // The comparison keeps a late notice from an earlier object from clearing the pointer to a
    // newer one.
    if (m_AutoObject == object)
        m_AutoObject = nullptr;
}

// Creates the labels of the status bar. Two of them act as buttons and stay hidden until there is
// something to report.
void TMainForm::createStatusBar()
{
    m_newEventsLabel = new QLabel(this);
    m_newEventsLabel->setObjectName(QStringLiteral("tbxNewEventsLabel"));
    m_newEventsLabel->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release on it. The
    // update label works the same way.
    m_newEventsLabel->installEventFilter(this);
    m_newEventsLabel->hide();
    m_hintLabel = new QLabel(this);
    m_hintLabel->setObjectName(QStringLiteral("tbxHintLabel"));
    m_updateLabel = new QLabel(this);
    m_updateLabel->setObjectName(QStringLiteral("UpdateLabel"));
    m_updateLabel->setCursor(Qt::PointingHandCursor);
    m_updateLabel->installEventFilter(this);
    m_updateLabel->hide();
    statusBar()->addWidget(m_newEventsLabel);
    // The stretch of 1 lets the hint take the free width, while the permanent update label keeps
    // to the right edge.
    statusBar()->addWidget(m_hintLabel, 1);
    statusBar()->addPermanentWidget(m_updateLabel);
}

// Turns the words of kMenus into items. Titles stay empty here and are filled by
// TranslationChanged, which works from the pointers stored along the way.
void TMainForm::createMenus()
{
    for (const TMenuDef &def : kMenus) {
        QMenu *menu = menuBar()->addMenu(QString());
        menu->setObjectName(QLatin1String(def.object));
        // Stored as const void * and read back with exactly this type. With another type on either
        // side the value comes back as null, and TranslationChanged would dereference it.
        menu->setProperty("titleText", QVariant::fromValue(static_cast<const void *>(def.title)));
        m_menus << menu;
        for (const QString &item : words(def.items)) {
            if (item == QLatin1String("|")) {
                menu->addSeparator();
            } else if (item == QLatin1String("@MenuFileReopen")) {
                m_recentFilesMenu = menu->addMenu(QString());
                // mid(1) drops the marker sign, so "@MenuFileReopen" gives the object name
                // "MenuFileReopen".
                m_recentFilesMenu->setObjectName(item.mid(1));
            } else if (item == QLatin1String("@MenuProjectReopen")) {
                m_recentProjectsMenu = menu->addMenu(QString());
                m_recentProjectsMenu->setObjectName(item.mid(1));
            } else if (item == QLatin1String("@ViewToolbars")) {
                QMenu *bars = menu->addMenu(QString());
                // TranslationChanged finds this submenu, like EditAdvanced, by its object name, so
                // a renamed word in kMenus must be changed there too.
                bars->setObjectName(item.mid(1));
                // Filled anew each time it opens, because bars can be shown, hidden, added or
                // removed between two openings.
                connect(bars, &QMenu::aboutToShow, this, [this, bars] {
                    bars->clear();
                    fillToolbarsMenu(bars);
                });
            } else if (item == QLatin1String("@EditAdvanced")) {
                QMenu *advanced = menu->addMenu(QString());
                advanced->setObjectName(item.mid(1));
                for (const char *name : {"MakeUppercase", "MakeLowercase", "Comment", "Uncomment", "Indent", "Unindent"})
                    if (QAction *a = m_commands->Action(QLatin1String(name)))
                        advanced->addAction(a);
                connect(advanced, &QMenu::aboutToShow, m_commands, &TMainCommands::UpdateAll);
            } else if (item == QLatin1String("@WindowList")) {
                // Adds no item of its own. The entries for the open windows are refreshed on the
                // whole Window menu just before it appears.
                connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateWindowList(menu); });
            } else if (item == QLatin1String("ResetHardware")) {
                // The submenu of the connections has an item of its own: the
                // command's key would stand beside the submenu's arrow.
                m_resetHardwareItem = menu->addAction(QString());
                m_resetHardwareItem->setObjectName(QStringLiteral("MenuResetHardwareItem"));
            } else if (QAction *a = m_commands->Action(item)) {
                menu->addAction(a);
            }
        }
        // Refreshes the states at the moment of opening, so the menu does not show what the last
        // timer pass left. Qt runs connected slots in order, so for the Window menu this follows
        // the update of the window list.
        connect(menu, &QMenu::aboutToShow, m_commands, &TMainCommands::UpdateAll);
        // The string_view makes this compare the characters. Two char pointers would be compared
        // by address only.
        if (def.object == std::string_view("MenuProject")) {
            m_projectMenu = menu;
            // Shown only while a project is set.
            menu->menuAction()->setVisible(false);
        }
        if (def.object == std::string_view("MenuTools"))
            m_toolsMenu = menu;
    }
    // The "|" is no command name, so the lookup answers null and a separator is added. A misspelt
    // command name would end as a separator too.
    for (const char *name : {"WindowClose", "FileCloseAllButThis", "WindowHide", "|", "WindowMaximize", "WindowRestore",
                             "|", "WindowFloating", "WindowDockable", "WindowTabbed"}) {
        if (QAction *a = m_commands->Action(QLatin1String(name)))
            m_windowPopup->addAction(a);
        else
            m_windowPopup->addSeparator();
    }
    // Used without a test for null, so CancelFullScreen has to stay in the command table.
    m_fullScreenPopup->addAction(m_commands->Action(QStringLiteral("CancelFullScreen")));
}

// Builds the bars from kBars in the same way as the menus, with the same action objects, so a
// state set once shows in both places.
void TMainForm::createToolbars()
{
    for (const TBarDef &def : kBars) {
        QToolBar *bar = addToolBar(QString());
        bar->setObjectName(QLatin1String(def.object));
        // The same type as for the menus, because TranslationChanged reads this back as const void
        // * too.
        bar->setProperty("titleText", QVariant::fromValue(static_cast<const void *>(def.title)));
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_toolbars << bar;
        for (const QString &item : words(def.items)) {
            if (item == QLatin1String("|")) {
                bar->addSeparator();
            } else if (item == QLatin1String("@MacroBox")) {
                auto *label = new QLabel(bar);
                label->setObjectName(QStringLiteral("MacroLabel"));
                bar->addWidget(label);
                m_macroBox = new QComboBox(bar);
                m_macroBox->setObjectName(QStringLiteral("MacroComboBox"));
                m_macroBox->setMinimumContentsLength(16);
                // Needed for the search by typing and for ending that search when the box loses
                // the focus.
                m_macroBox->installEventFilter(this);
                bar->addWidget(m_macroBox);
                // Keeps the name and not the index, since the index changes when macros are added.
                // An index of -1 clears the name, so code that empties the box has to put the name
                // aside or block the signal first.
                connect(m_macroBox, &QComboBox::currentIndexChanged, this, [this](int index) {
                    m_strSelectedMacro = index >= 0 ? m_macroBox->itemText(index) : QString();
                });
            } else if (QAction *a = m_commands->Action(item)) {
                bar->addAction(a);
            }
        }
    }
    // Only a few bars are shown by default; the others are in View > Toolbars.
    for (QToolBar *bar : std::as_const(m_toolbars)) {
        const QString n = bar->objectName();
        // Only the starting state: restoreToolbars runs later, in FinalizeInitialization.
        bar->setVisible(n == QLatin1String("StandardBar") || n == QLatin1String("MacroBar") || n == QLatin1String("TraceBar"));
    }
    m_macroList = std::make_unique<TMacroList>();
}

// ------------------------------------------------------------------------------------
// start, settings, title, texts, style

void TMainForm::readSettings()
{
    // Gathers the bounds and options, with a default for each missing value, and only then places
    // the window.
    TRegistry reg;
    // Without a screen an assumed area of 1280 by 1024 is used, so the rules below always get a
    // real rectangle.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
    QRect bounds = MainFormRules::DefaultBounds(screen);
    bool maximized = false;
    // Opened without creating it. On a first run the key is missing and the default bounds and the
    // members' initial values stay.
    if (reg.OpenKey(kGeneralKey, false)) {
        // A value is read only when it exists, so a key with some values missing still gives a
        // usable result.
        auto readInt = [&](const QString &name, int def) { return reg.ValueExists(name) ? reg.ReadInteger(name) : def; };
        auto readBool = [&](const QString &name, bool def) { return reg.ValueExists(name) ? reg.ReadBool(name) : def; };
        maximized = readBool(QStringLiteral("Maximized"), false);
        // The four numbers fall back one by one. A mixture of stored and default values is
        // possible, and the clamping further down has to cope with it.
        bounds = QRect(readInt(QStringLiteral("Left"), bounds.left()), readInt(QStringLiteral("Top"), bounds.top()),
                       readInt(QStringLiteral("Width"), bounds.width()), readInt(QStringLiteral("Height"), bounds.height()));
        if (reg.ValueExists(QStringLiteral("SelectedMacro")))
            m_strSelectedMacro = reg.ReadString(QStringLiteral("SelectedMacro"));
        m_bShowStatusBar = readBool(QStringLiteral("ShowStatusBar"), true);
        m_fAutoSaveProjectDesktop = readBool(QStringLiteral("AutoSaveProjectDesktop"), true);
        m_fPlaySoundOnEvent = readBool(QStringLiteral("PlaySoundOnEvent"), true);
        if (reg.ValueExists(QStringLiteral("BackgroundImage")))
            SetBackgroundImage(reg.ReadString(QStringLiteral("BackgroundImage")));
        reg.CloseKey();
    }
    // The centre decides which monitor the window belongs to. With a left edge of 1900 and a width
    // of 800 the centre is at 2299, on a second screen to the right of one 1920 wide. If that
    // screen is gone, the primary one is used.
    QScreen *monitor = QGuiApplication::screenAt(bounds.center());
    if (!monitor)
        monitor = QGuiApplication::primaryScreen();
    SetApplicationWindowSizeAndPosition(bounds, maximized, monitor ? monitor->availableGeometry() : screen);
    m_layout.ResetPanelSizes();
}

// Brings the bounds onto the given monitor area before they are applied, as stored bounds may come
// from another set of screens.
void TMainForm::SetApplicationWindowSizeAndPosition(QRect bounds, bool maximized, const QRect &monitor)
{
    const QRect fixed = MainFormRules::ClampToMonitor(bounds, monitor);
    if (fixed != bounds && m_app->DebugLogEnabled())
        DebugOut(QStringLiteral("MainForm"), QStringLiteral("SetApplicationWindowSizeAndPosition"),
                 QStringLiteral("Correcting window location (%1, %2) and size (%3, %4)")
                     .arg(bounds.left()).arg(bounds.top()).arg(bounds.width()).arg(bounds.height()));
    // The normal geometry is set before the maximised state, so the window has a sensible size to
    // return to when it is restored.
    setGeometry(fixed);
    // Adds the flag to the current state and leaves the others as they are.
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::writeSettings()
{
    TRegistry reg;
    if (!reg.OpenKey(kGeneralKey, true))
        return;
    // A maximised or full-screen window stores the bounds it would return to. Storing its present
    // size would lose them for the next start.
    const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    reg.WriteBool(QStringLiteral("Maximized"), isMaximized());
    reg.WriteInteger(QStringLiteral("Left"), normal.left());
    reg.WriteInteger(QStringLiteral("Top"), normal.top());
    reg.WriteInteger(QStringLiteral("Width"), normal.width());
    reg.WriteInteger(QStringLiteral("Height"), normal.height());
    reg.WriteString(QStringLiteral("SelectedMacro"), m_strSelectedMacro);
    reg.WriteBool(QStringLiteral("ShowStatusBar"), m_bShowStatusBar);
    reg.WriteBool(QStringLiteral("AutoSaveProjectDesktop"), m_fAutoSaveProjectDesktop);
    reg.WriteBool(QStringLiteral("PlaySoundOnEvent"), m_fPlaySoundOnEvent);
    // The value is deleted when no picture is set. Left in place, it would bring back at the next
    // start a picture that the user has removed.
    if (!m_strBackImage.isEmpty())
        reg.WriteString(QStringLiteral("BackgroundImage"), m_strBackImage);
    else
        reg.DeleteValue(QStringLiteral("BackgroundImage"));
    reg.CloseKey();
}

// The second half of the start, after the constructor. The saved bars, macros and keys are applied
// first, then the update check and the timer begin.
void TMainForm::FinalizeInitialization()
{
    m_newEventsLabel->hide();
    restoreToolbars();
    UpdateMacroList();
    // Handed over after the actions have their default shortcuts, which TMainCommands sets when it
    // creates them.
    MainServices::AttachKeyboardMap(m_app, m_commands->Actions());
    m_commands->UpdateAll();
    UpdateUserToolActions();
    UpdateAddInToolMenu();
    rebuildRecentFiles();
    // Documents printed by automation (PrintOut) whose content prints
    // nothing itself take the same print as the Print command.
    TDocument::SetPrintFallback([this](TDocument *doc) { return printText(qobject_cast<TTextDocument *>(doc)); });
    // The update check starts with the window, as it shows its answer here.
    m_updater = MakeWindowUpdater(m_app->Settings(), m_updateLabel, statusBar(), runnerFactory() ? runnerFactory()() : nullptr);
    // Started near the end, so the regular passes meet a window that is set up. CleanUp stops it.
    m_idleTimer->start();
    m_fInitializing = false;
}

// Turns Qt's activation signal into the program's own window events, sent only when the active
// window really changes.
void TMainForm::mdiActivated(QMdiSubWindow *sub)
{
    // A sub-window with any other kind of content counts as no window here.
    auto *window = sub ? qobject_cast<TWindow *>(sub->widget()) : nullptr;
    // A window on its way out is none any more: it is not deactivated.
    TWindow *active = qobject_cast<TWindow *>(m_mdiActiveWindow.data());
    // Qt also reports a null sub-window when the whole program loses the focus. If the last active
    // window still has its sub-window, nothing has changed and no event is sent.
    if (!sub && active && SubWindowOf(active))
        return;
    if (window == active)
        return;
    // Sent before m_mdiActiveWindow changes, so a listener to the deactivation still finds the old
    // window there, and a listener to the activation finds the new one.
    if (active)
        TAppEvents::FireOnWindowDeactivate(active->AutoObject());
    m_mdiActiveWindow = window;
    if (window)
        TAppEvents::FireOnWindowActivate(window->AutoObject());
    if (TAppWindows *windows = TAppWindows::Instance())
        windows->MdiWindowActivated();
}

void TMainForm::CleanUp()
{
    // m_AutoObject itself stays; the destructor releases it later.
    if (m_AutoObject)
        TAppEvents::UnregisterInternalEvents(m_AutoObject);
    m_idleTimer->stop();
    // The fallback captures this form, so it must not stay set once the form goes.
    TDocument::SetPrintFallback(nullptr);
    // A running check is waited for here, while the window it reports to exists.
    m_updater.reset();
}

void TMainForm::UpdateTitle()
{
    // While a project loads, the title would change with half-read data; evOnProjectOpened brings
    // it up to date afterwards. During closing no one sees it any more.
    if (AppStateHas(asProjectLoading) || AppStateHas(asMainWindowClosing))
        return;
    TProject *p = m_app->ActiveProject();
    setWindowTitle(MainFormRules::Title(p, p ? p->name() : QString(), p && p->isSaved()));
}

void TMainForm::OnSetActiveProject(TProject *project)
{
    if (m_projectMenu)
        m_projectMenu->menuAction()->setVisible(project != nullptr);
}

// Sets the texts again in the language of the settings. The constructor calls it for the first
// texts too, so members that are created later are tested before use.
void TMainForm::TranslationChanged()
{
    // Comes first, because the texts below are looked up in the language applied here.
    MainTexts::ApplyLanguage(m_app->Settings().m_strLocale);
    m_commands->ApplyTexts();
    // Relies on each menu in m_menus carrying its title pointer; one without the property would
    // give null here.
    for (QMenu *m : std::as_const(m_menus))
        m->setTitle(ZentGetResourceString(*static_cast<const TResStringRec *>(m->property("titleText").value<const void *>())));
    for (QToolBar *b : std::as_const(m_toolbars))
        b->setWindowTitle(ZentGetResourceString(*static_cast<const TResStringRec *>(b->property("titleText").value<const void *>())));
    if (m_recentFilesMenu)
        m_recentFilesMenu->setTitle(ZentGetResourceString(Main_FileReopen));
    if (m_recentProjectsMenu)
        m_recentProjectsMenu->setTitle(ZentGetResourceString(Main_ProjectReopen));
    if (auto *bars = findChild<QMenu *>(QStringLiteral("ViewToolbars")))
        bars->setTitle(ZentGetResourceString(Main_ViewToolbars));
    if (auto *advanced = findChild<QMenu *>(QStringLiteral("EditAdvanced")))
        advanced->setTitle(ZentGetResourceString(Main_EditAdvanced));
    if (auto *label = findChild<QLabel *>(QStringLiteral("MacroLabel")))
        label->setText(ZentGetResourceString(Main_MacroComboBox));
    // Apply takes the saving caption while applying saves too.
    const bool autoSave = m_app->Settings().m_fAutoSaveOnApply;
    // Must follow ApplyTexts, which gives this action its plain caption again.
    m_commands->Action(QStringLiteral("FileApply"))->setText(ZentGetResourceString(autoSave ? Main_FileApplyAutoSave : Main_FileApply));
    m_newEventsLabel->setText(ZentGetResourceString(Main_NewEventsLabel));
    // Gives each action of this menu the same text, which fits only as long as it holds the one
    // item.
    for (QAction *a : m_backgroundPopup->actions())
        a->setText(ZentGetResourceString(Main_RemoveBackgroundImage));
    if (m_trayIcon)
        m_trayIcon->setToolTip(ZentGetResourceString(Main_MacroTrayIconHint));
    m_tabs->SetButtonHints(ZentGetResourceString(Main_ActiveFilesButtonHint), ZentGetResourceString(Main_CloseButtonHint));
    // The label also carries other states of the updater, so its text is replaced only when it
    // shows that an update is available.
    if (m_updater && m_updater->State() == usUpdateAvailable && m_updateLabel->isVisible())
        m_updateLabel->setText(ZentGetResourceString(Updater_UpdateAvailable));
    UpdateTitle();
}

bool TMainForm::DarkStyle() const { return m_app->Settings().m_bDarkStyle; }

// Passes the style on from the tab strip outwards. It can be called again at any time, which
// OnAppEvent does when the style changes.
void TMainForm::StyleChanged()
{
    const bool dark = DarkStyle();
    m_tabs->SetStyle(dark ? stVS2012 : stVS2008);
    m_clientFrame->SetStyle(m_tabs->Style());
    TzentDockTreeManager &manager = TzentDockTreeManager::Instance();
    // Set before Color is asked below, so the palette gets the colour of the new style.
    manager.SetDarkStyle(dark);
    // The style sheet first: a new one polishes the window again, which
    // would drop a palette set before it.
    setStyleSheet(QStringLiteral("QMainWindow::separator { width: %1px; height: %1px; }").arg(dark ? 5 : 4));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, manager.Color(dpPanelBackground));
    setPalette(pal);
    // Reaches the frames that exist now, since they do not follow the palette of the window by
    // themselves.
    for (TDockFrame *f : findChildren<TDockFrame *>()) {
        f->ApplyFace();
        f->Caption()->update();
    }
    update();
}

// ------------------------------------------------------------------------------------
// output, events, background

IOutputTool *TMainForm::outputTool()
{
    // Creates the output window on demand. The tool may still be missing afterwards, when no
    // windows object exists, so callers must test the answer.
    if (!OutputTool::Current())
        if (TAppWindows *windows = TAppWindows::Instance())
            windows->FindOrCreateOutputWindow();
    return OutputTool::Current();
}

void TMainForm::recordOutput(const QString &line)
{
    // The window's own record of what it reported, also without an output window.
    m_outputLines << line;
    // Lines are added one at a time, so removing one is enough to hold the limit: the 1001st line
    // pushes out the oldest.
    if (m_outputLines.size() > 1000)
        m_outputLines.removeFirst();
}

// Sends one line to the window's record, to the output pane and, for warnings and errors, to
// standard error and the new-events label.
void TMainForm::PrintOutput(const QString &text, int type)
{
    static const char *const kPrefix[] = {"", "", "Warning: ", "Error: "};
    // Types outside 1 to 3 use entry 1, which has no prefix, so the array is never read out of
    // range. Type 3 turns "Disk full" into "Error: Disk full".
    recordOutput(QString::fromLatin1(kPrefix[type >= 1 && type <= 3 ? type : 1]) + text);
    if (IOutputTool *tool = outputTool())
        tool->PrintToMessagesPane(text, type);
    // A script that started the program with "-ex" sees warnings and errors
    // on standard error.
    if (type == 2 || type == 3)
        std::fprintf(stderr, "Veltrix: %s: %s\n", type == 3 ? "error" : "warning", qPrintable(text));
    // Plain messages of type 1 do not call for attention; warnings and anything above do.
    if (type >= 2)
        ShowNewEvents(type);
}

// Macro output goes to the record and its own pane only. It raises no new-events label and is not
// written to standard error.
void TMainForm::PrintMacroOutput(const QString &text)
{
    recordOutput(text);
    if (IOutputTool *tool = outputTool())
        tool->PrintToMacroPane(text);
}

QString TMainForm::OutputText() const { return m_outputLines.join(u'\n'); }

void TMainForm::NewEventArrived(int type) { ShowNewEvents(type); }

void TMainForm::ShowStartPage()
{
    if (TAppWindows *windows = TAppWindows::Instance()) {
        windows->ShowStartPage();
        showDocumentAreaWindow(windows->StartPage());
    }
}

void TMainForm::CloseStartPage()
{
    if (TAppWindows *windows = TAppWindows::Instance())
        windows->CloseStartPage();
}

void TMainForm::RedrawStartPage()
{
    // Also a page a layout brought, which the application has not met yet.
    TWindow *page = TWindows::WindowsExist() ? TWindows::Find(WindowKind::StartPageWindow) : nullptr;
    // The cast leaves the page alone if its window holds other content. No page is created here.
    if (auto *content = page ? qobject_cast<TStartPageWindow *>(page->Content()) : nullptr)
        content->UpdatePage();
}

void TMainForm::CloseAboutWindow()
{
    if (TAppWindows *windows = TAppWindows::Instance())
        windows->CloseAboutWindow();
}

void TMainForm::ClearProperties()
{
    if (IPropertiesWindowOps *properties = PropertiesWindowHost::Get())
        properties->Clear();
}

void TMainForm::showDocumentAreaWindow(TWindow *window)
{
    // While tabbed windows are kept maximised, the start page and the about
    // window open maximised too.
    QMdiSubWindow *sub = SubWindowOf(window);
    // A window without a sub-window, for instance one that is docked or floating, is left as it is
    // and not activated either.
    if (!sub)
        return;
    if (m_layout.MaximizedWindows())
        sub->showMaximized();
    ActivateWindow(window);
}

QWidget *TMainForm::outputWidget() const
{
    TWindow *w = TWindows::WindowsExist() ? TWindows::Find(WindowKind::OutputWindow) : nullptr;
    // Answers the frame, not the window inside it, because the visibility test in ShowNewEvents
    // concerns the frame. Null when there is no output window.
    return w ? static_cast<QWidget *>(FrameOf(w)) : nullptr;
}

void TMainForm::ShowNewEvents(int type)
{
    // The output pane shows the events already.
    QWidget *output = outputWidget();
    // isVisible alone is also true for a pane covered by something else, so the visible region is
    // tested too. The label is skipped only when the program is in front and the events pane is
    // the active one.
    if (output && output->isVisible() && !output->visibleRegion().isEmpty() && isActiveWindow() &&
        OutputTool::Current() && OutputTool::Current()->GetActivePaneIndex() == opEvents)
        return;
    // The indicator decides whether this event sounds, from its type and the user's setting.
    const TNewEventsIndicator::TBeep beep = m_newEvents.Show(type, m_fPlaySoundOnEvent);
    if (beep != TNewEventsIndicator::bNone) {
        if (beeper())
            beeper()(beep);
        else
            QApplication::beep();
    }
    if (m_newEvents.Visible()) {
        m_newEventsLabel->show();
        m_blinkTimer->start();
    }
}

void TMainForm::HideNewEvents()
{
    m_blinkTimer->stop();
    m_newEventsLabel->hide();
    // Resets the indicator itself, so the next event is shown as new again.
    m_newEvents.Hide();
}

bool TMainForm::SetBackgroundImage(const QString &fileName)
{
    // The old picture goes first, so a call that fails leaves no picture, not the previous one.
    RemoveBackgroundImage();
    if (!QFileInfo::exists(fileName) || !MainFormRules::IsPictureFile(fileName))
        return false;
    QPixmap picture(fileName);
    // A file with a picture's extension may still not be readable as one.
    if (picture.isNull())
        return false;
    // Picture and name are set together and cleared together; writeSettings stores the name,
    // paintBackground draws the picture.
    m_BackImage = picture;
    m_strBackImage = fileName;
    m_mdi->viewport()->update();
    return true;
}

void TMainForm::RemoveBackgroundImage()
{
    m_BackImage = QPixmap();
    m_strBackImage.clear();
    m_mdi->viewport()->update();
}

void TMainForm::SetShowStatusBar(bool value)
{
    m_bShowStatusBar = value;
    statusBar()->setVisible(value);
}

// Paints the client area in place of Qt, since eventFilter consumes the viewport's paint event
// while a picture is set.
void TMainForm::paintBackground(QWidget *viewport)
{
    QPainter p(viewport);
    // Filled first, so that transparent parts of the picture show the area's normal background.
    p.fillRect(viewport->rect(), m_mdi->background());
    // Needed for the loops below too: an empty picture has width and height 0, and the steps would
    // never get on.
    if (m_BackImage.isNull())
        return;
    // Tiles from the top-left corner. A viewport 500 wide and a picture 200 wide give columns at
    // 0, 200 and 400, and the last one is cut off at the edge.
    for (int y = 0; y < viewport->height(); y += m_BackImage.height())
        for (int x = 0; x < viewport->width(); x += m_BackImage.width())
            p.drawPixmap(x, y, m_BackImage);
}

// ------------------------------------------------------------------------------------
// close

bool TMainForm::CloseQuery()
{
    // Remembers while the windows still exist whether the selected one was maximised, as nothing
    // can be asked once they are closed.
    if (const TMDITab *tab = m_tabs->Model().SelectedTab())
        if (QMdiSubWindow *sub = SubWindowOf(static_cast<TWindow *>(tab->data)))
            m_layout.SetMaximizedWindows(sub->isMaximized());
    // Stopped before the user is asked to save, so that a running macro does not go on changing
    // documents meanwhile.
    m_macroList->Stop();
    bool answer = true;
    // A forced end asks nothing and counts as a yes.
    if (!AppStateHas(asForcedTermination))
        answer = m_app->SaveModified();
    // Done for either answer, because after a no the window stays open and has to show the present
    // state.
    UpdateMacroList();
    UpdateTitle();
    return answer;
}

// Runs once the close is agreed. Documents and project go first, then the windows, and the
// settings are written last.
void TMainForm::doFormClose()
{
    if (TProject *p = m_app->ActiveProject()) {
        // Taken before CloseProject, after which the name could no longer be asked for.
        m_app->Settings().m_strLastProject = p->fullName();
        // Set before the project closes, so UpdateTitle and the handling of closing documents in
        // OnAppEvent leave the window alone.
        AppStateSet(asMainWindowClosing);
        m_app->CloseProject(2);
    } else {
        m_app->Settings().m_strLastProject.clear();
        if (TDocuments *d = TDocuments::Instance())
            d->CloseAll(2);
        // Without a project the layout is saved here, before the windows are closed below and
        // there is nothing left to record.
        SaveLayout();
    }
    AppStateSet(asMainWindowClosing);
    TAppEvents::FireOn(evOnApplicationShutDown);
    if (TWindows::WindowsExist()) {
        // Tells the windows that the program is ending before they are forced to close.
        TWindows::Instance()->SetShuttingDown(true);
        TWindows::Instance()->CloseAll(caaForceCloseAll, nullptr);
    }
    // Leaves full screen before writeSettings reads the window's state and bounds.
    CancelFullScreenWindow();
    // The window's own settings: one write of the registry file.
    TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
    MainServices::SaveKeyboardMap();
    writeSettings();
    saveToolbars();
}

void TMainForm::closeEvent(QCloseEvent *e)
{
    // Automation clients still hold objects of the program: the window goes,
    // the program stays for them and closes once they let go.
    if (!m_app->ClosingByQuit() && !AppStateHas(asForcedTermination) && RemoteObjectServer::HeldObjects() > 0) {
        e->ignore();
        hide();
        RemoteObjectServer::SetAllReleasedHandler([form = QPointer<TMainForm>(this)] {
            // The handler removes itself first, so it asks for the close only once.
            RemoteObjectServer::SetAllReleasedHandler({});
            // Queued, so the close does not run inside the release that led here. The QPointer
            // covers a form destroyed in the meantime.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [form] { if (form) form->close(); }, Qt::QueuedConnection);
        });
        return;
    }
    // A real close is under way, so a handler left from an earlier hidden close must not start
    // another.
    RemoteObjectServer::SetAllReleasedHandler({});
    if (!CloseQuery()) {
        e->ignore();
        return;
    }
    // Carries out the close while the form is whole; the quit below is queued and comes only after
    // this event has returned.
    doFormClose();
    e->accept();
    // Closing the main window ends the program, as with every other road out.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

// ------------------------------------------------------------------------------------
// events

void TMainForm::OnAppEvent(TEventKind kind, QObject *subject)
{
    // Kinds without a case are ignored, so new events do no harm here until they get one.
    switch (kind) {
    case evOnProjectNew:
        // A new project shows the project manager, when that tool exists,
        // and the receive/transmit window at the client's top-left corner.
        if (m_app->ActiveProject() && !AppStateHas(asProjectLoading) && isVisible()
            && m_app->StartMode() != TStartMode::Automation) {
            TWindow *manager = FindOrCreateToolWindow(WindowKind::ProjectManager, dpLeft, false);
            TDockFrame *frame = FrameOf(manager);
            // The command toggles, so it runs only when the project manager is missing or hidden.
            // Run on a visible one, it would hide it.
            if (!manager || (frame && frame->isHidden()))
                m_commands->Execute(QStringLiteral("ToggleProjectManager"));
            // Each BeginClientUpdate needs its EndClientUpdate, so nothing between the two may
            // leave the case early.
            BeginClientUpdate();
            if (TWindow *rcvXmt = ShowReceiveTransmitWindow())
                if (QMdiSubWindow *sub = SubWindowOf(rcvXmt))
                    sub->move(0, 0);
            EndClientUpdate();
        }
        break;
    case evOnProjectOpened:
        UpdateTitle();
        // The project's connections are loaded by now: the reset menu lists them.
        updateResetHardwarePopupMenu();
        if (TProject *project = m_app->ActiveProject())
            if (auto *item = dynamic_cast<ISelectableItem *>(project->automationObject()))
                item->Select();
        break;
    case evOnConnectionAdd:
        // While a project loads, each of its connections would rebuild the menu. It is built once
        // in evOnProjectOpened instead.
        if (!AppStateHas(asProjectLoading))
            updateResetHardwarePopupMenu();
        break;
    case evOnProjectOpen:
    case evOnConnectionRemove:
    case evOnConnectionChanged:
        updateResetHardwarePopupMenu();
        break;
    case evOnProjectClose:
        if (m_resetHardwareMenu)
            m_resetHardwareMenu->clear();
        // Done at once and not at the next timer pass, so commands that need a project are greyed
        // without delay.
        m_commands->UpdateAll();
        break;
    case evOnDocumentClose:
        // The full-screen window's document goes: full screen ends with it.
        if (!AppStateHas(asProjectClosing) && !AppStateHas(asMainWindowClosing) && m_wndFullScreen && subject
            && m_wndFullScreen->Document() == subject)
            CancelFullScreenWindow();
        break;
    case evOnSymbolsActivate:
    case evOnSymbolsDeactivate:
        if (m_macroBox)
            m_macroBox->update();
        break;
    case evOnStyleChanged:
        StyleChanged();
        break;
    case evOnAddInEnabled:
        UpdateAddInToolMenu();
        // The library browser lists what the add-ins bring.
        UpdateLibraryBrowser();
        break;
    case evOnAddInDisabled: {
        // The toolbar of an add-in that is no longer connected goes.
        QStringList captions;
        // Collects the captions of the add-ins still listed, in lower case, so that the comparison
        // below ignores case.
        for (const TAddInMenuEntry &a : AddInMenus::Entries())
            captions << a.ToolbarCaption().toLower();
        // Goes over add-in bars only: the program's own bars are recognised by name and kept.
        for (QToolBar *b : findChildren<QToolBar *>())
            if (!AddInMenus::IsToolbarPredefined(b->objectName()) && !captions.contains(b->windowTitle().toLower())) {
                removeToolBar(b);
                // Deleted later and not here, as the event may have come from an action on that
                // very bar.
                b->deleteLater();
            }
        UpdateAddInToolMenu();
        UpdateLibraryBrowser();
        break;
    }
    default:
        break;
    }
}

void TMainForm::DropFiles(const QStringList &files)
{
    TDocuments *docs = TDocuments::Instance();
    for (const QString &file : files) {
        const QString ext = QFileInfo(file).suffix();
        // suffix() leaves out the dot, while the templates are searched with it: "gateway.CFG" is
        // looked up as ".CFG". A file without an extension counts as not typed.
        const bool typed = docs && !ext.isEmpty() && docs->FindDocTemplateByFileExt(u'.' + ext);
        switch (MainFormRules::DropUse(file, typed)) {
        case MainFormRules::duOpen: {
            QString error;
            // The small function limits the busy cursor to the opening itself, so it is gone
            // before an error is reported.
            const bool opened = [&] {
                TBusyCursor busy;
                return m_app->OpenDocumentFile(file, &error);
            }();
            // A failure without a text stays silent, for instance when there is nothing to tell
            // the user.
            if (!opened && !error.isEmpty())
                PrintOutput(ZentFormat(Main_DropOpenFailedFmt, {file, error}), 3);
            break;
        }
        case MainFormRules::duBackground:
            // With several pictures in one drop the last one that loads stays, or none if the last
            // one fails.
            SetBackgroundImage(file);
            break;
        case MainFormRules::duNothing:
            break;
        }
    }
}

bool TMainForm::event(QEvent *e)
{
    // The program's own messages are posted to this window, which gives them their turn in the
    // event loop. They are fully handled here.
    if (e->type() == TAppMessageEvent::eventType()) {
        m_app->HandleAppMessage(*static_cast<TAppMessageEvent *>(e));
        return true;
    }
    if (e->type() == QEvent::WindowActivate && !AppStateHas(asFileDateCheckPending)) {
        // One check of the files' dates per activation, however many
        // activations arrive before it runs.
        AppStateSet(asFileDateCheckPending);
        // The event loop takes ownership of the posted event and deletes it.
        QCoreApplication::postEvent(this, new TAppMessageEvent(amFileDateCheck));
    }
    // Spontaneous shows come from the window system, for instance after minimising, and need no
    // new mapping.
    if (e->type() == QEvent::Show && !e->spontaneous())
        remapEarlyFloats();
    if (e->type() == QEvent::Show && !m_toolbarRowsArranged) {
        // Set before the timer fires, so a second show in between does not queue another
        // arrangement.
        m_toolbarRowsArranged = true;
        // Once the window has its width and the add-ins their bars; a saved
        // arrangement stays while it fits the window.
        QTimer::singleShot(0, this, [this] {
            if (!m_toolbarsRestored || toolbarSqueezed())
                arrangeToolbarRows();
        });
    }
    if (e->type() == QEvent::StatusTip && m_bShowStatusBar) {
        const QString tip = static_cast<QStatusTipEvent *>(e)->tip();
        // Tips that contain "=" are not shown as hints and leave the last hint standing. The event
        // is consumed in both cases, so QMainWindow does not lay its own message over the labels.
        if (!tip.contains(u'='))
            m_hintLabel->setText(tip);
        return true;
    }
    return QMainWindow::event(e);
}

// Sees the events of other objects as well, so each block first tests who is being watched.
// Returning true stops the event; blocks that only observe fall through, and their order decides
// who gets an event first.
bool TMainForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == this && e->type() == QEvent::Paint && !m_firstPaintMarked) {
        // The start-up benchmark waits for this line: the window is on screen.
        m_firstPaintMarked = true;
        if (qEnvironmentVariableIsSet("VELTRIX_STARTUP_MARK"))
            std::fputs("VELTRIX_STARTUP window painted\n", stderr), std::fflush(stderr);
    }
    // m_updater is null before FinalizeInitialization and after CleanUp, and a click then does
    // nothing here.
    if (watched == m_updateLabel && e->type() == QEvent::MouseButtonRelease && m_updater) {
        m_updater->OnStatusBarLabelClick();
        return true;
    }
    if (watched == m_newEventsLabel && e->type() == QEvent::MouseButtonRelease) {
        if (IOutputTool *tool = outputTool()) {
            tool->ShowTool();
            tool->SetActivePaneIndex(opEvents);
        }
        // The label goes even if no output tool could be made, since the click has acknowledged
        // the events.
        HideNewEvents();
        return true;
    }
    // Only observes: the event goes on to the viewport, which has to handle its new size itself.
    if (watched == m_mdi->viewport() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        placeWaitingWindows();
    // Returning true keeps the area's own painting from covering the picture. Without a picture Qt
    // paints as usual.
    if (watched == m_mdi->viewport() && e->type() == QEvent::Paint && !m_BackImage.isNull()) {
        paintBackground(m_mdi->viewport());
        return true;
    }
    if ((watched == m_mdi || watched == m_mdi->viewport()) && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F1) {
        // F1 on the bare client area: the main window's own help page.
        AppHelp::ShowContext(kHelpContext);
        return true;
    }
    // The menu's one item removes the picture, so it is offered only while there is one.
    if (watched == m_mdi->viewport() && e->type() == QEvent::ContextMenu && !m_BackImage.isNull()) {
        m_backgroundPopup->popup(static_cast<QContextMenuEvent *>(e)->globalPos());
        return true;
    }
    if (watched == m_macroBox && e->type() == QEvent::KeyPress) {
        // Typing into the box searches its entries.
        const QString text = static_cast<QKeyEvent *>(e)->text();
        // Keys such as the arrows or Shift carry no text and go on to the box unchanged.
        if (!text.isEmpty()) {
            const int index = m_macroList->SearchKey(text.at(0));
            // A key that finds an entry is used up. One that finds none goes on to the box's own
            // handling.
            if (index >= 0) {
                m_macroBox->setCurrentIndex(index);
                return true;
            }
        }
    }
    // Qt sends this event before it looks for a matching shortcut. Accepting it stops the
    // shortcut, but the same key then arrives as an ordinary press.
    if (e->type() == QEvent::ShortcutOverride && watched->isWidgetType() && isAncestorOf(static_cast<QWidget *>(watched))) {
        // The tools, the symbol files' function keys and the other command
        // lists come before the menus' shortcuts.
        auto *key = static_cast<QKeyEvent *>(e);
        if (RouteKey(key->key(), key->modifiers())) {
            // Kept so that the press that follows can be stopped, or the focused widget would act
            // on a key already used.
            m_swallowKey = key->key();
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && m_swallowKey != 0) {
        // The press of a key taken at its shortcut check goes no further.
        const bool same = static_cast<QKeyEvent *>(e)->key() == m_swallowKey;
        // Cleared at the next press whichever key it is, so an old entry cannot swallow the same
        // key much later.
        m_swallowKey = 0;
        if (same)
            return true;
    }
    if (watched == m_mdi->viewport())
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Only files, and only onto the bare client, not onto a document.
            auto *drag = static_cast<QDropEvent *>(e);
            const bool bare = !m_mdi->viewport()->childAt(drag->position().toPoint());
            // Entering is accepted for files even over a document, as a refused entry would bring
            // no further moves. Each move then decides by position whether a drop is possible
            // there.
            if (drag->mimeData()->hasUrls() && (e->type() == QEvent::DragEnter || bare))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(e);
            // A drop onto a document does nothing here, but it is consumed.
            if (m_mdi->viewport()->childAt(drop->position().toPoint()))
                return true;
            QStringList files;
            // Web addresses and other urls that are no local files are left out.
            for (const QUrl &url : drop->mimeData()->urls())
                if (url.isLocalFile())
                    files << url.toLocalFile();
            drop->acceptProposedAction();
            DropFiles(files);
            return true;
        }
        default:
            break;
        }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(watched); sub && sub->parentWidget() == m_mdi->viewport()) {
        // The frame's own close button and its Ctrl+F4 go the road of
        // Window > Close; the frame would only hide itself and keep its tab.
        if (auto *window = qobject_cast<TWindow *>(sub->widget()); window && e->type() == QEvent::Close) {
            // The event is refused and stopped, so the frame stays until UserCloseWindow has
            // decided. That may also end with the window kept open.
            e->ignore();
            UserCloseWindow(window);
            return true;
        }
        // A move changes only the position, so the old rectangle is the old position with the
        // present size. For a resize it is the other way round. A frame of 300 by 200 moved from
        // (10, 10) passes the rectangle (10, 10, 300, 200).
        if (e->type() == QEvent::Move)
            snapSubWindow(sub, QRect(static_cast<QMoveEvent *>(e)->oldPos(), sub->size()));
        else if (e->type() == QEvent::Resize)
            snapSubWindow(sub, QRect(sub->pos(), static_cast<QResizeEvent *>(e)->oldSize()));
    }
    // Only frames that are direct children of the main window count; frames nested elsewhere do
    // not set a panel's size.
    if (auto *frame = qobject_cast<TDockFrame *>(watched); frame && frame->parentWidget() == this) {
        if (e->type() == QEvent::Resize)
            rememberPanelSize(frame);
        else if (e->type() == QEvent::Move && frame->isFloating())
            trackDockDrag(frame);
    }
    // The release may reach any widget under the mouse, so it ends the drag whoever receives it.
    if (e->type() == QEvent::MouseButtonRelease && m_dragDock)
        endDockDrag();
    if (watched == m_macroBox && e->type() == QEvent::FocusOut)
        m_macroList->ClearSearch();
    // Reached by events that were only observed or not meant for this form.
    return QMainWindow::eventFilter(watched, e);
}

// ------------------------------------------------------------------------------------
// toolbar customizing

void TMainForm::fillToolbarsMenu(QMenu *menu)
{
    // The program's own toolbars, then those the add-ins brought.
    QList<QToolBar *> bars = m_toolbars;
    // Direct children only, so a toolbar inside some window's content is not offered here.
    for (QToolBar *bar : findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
        if (!bars.contains(bar) && !AddInMenus::IsToolbarPredefined(bar->objectName()))
            bars << bar;
    for (QToolBar *bar : std::as_const(bars)) {
        QAction *a = menu->addAction(bar->windowTitle());
        a->setCheckable(true);
        // Set before the signal is connected, so filling the menu does not itself show or hide a
        // bar.
        a->setChecked(bar->isVisible());
        connect(a, &QAction::toggled, bar, &QToolBar::setVisible);
    }
    menu->addSeparator();
    QAction *customize = menu->addAction(ZentGetResourceString(Main_ToolsCustomize));
    customize->setObjectName(QStringLiteral("ViewToolbarsCustomize"));
    connect(customize, &QAction::triggered, this, &TMainForm::ShowCustomizeDialog);
}

// QMainWindow calls this for a right click on its bars. The caller takes over the menu, so a new
// one is made each time and none is kept.
QMenu *TMainForm::createPopupMenu()
{
    // The toolbar area's menu: the toolbars, then Customize.
    auto *menu = new QMenu(this);
    fillToolbarsMenu(menu);
    return menu;
}

// Opens the dialog without blocking the window, or brings an open one to the front.
void TMainForm::ShowCustomizeDialog()
{
    if (!m_customizer) {
        m_customizer = new TToolbarCustomizer(this);
        // Collects the actions that stand on a bar, so the loop below offers each command once and
        // leaves out those already placed.
        QSet<QAction *> placed;
        for (QToolBar *bar : std::as_const(m_toolbars)) {
            m_customizer->AddToolbar(bar);
            for (QAction *a : bar->actions())
                placed.insert(a);
        }
        // Actions without an object name are left out, as a customized bar could not be traced
        // back to them by name.
        for (QAction *a : CommandActions())
            if (!placed.contains(a) && !a->objectName().isEmpty())
                m_customizer->AddCommand(a);
    }
    if (!m_customizeDialog) {
        m_customizeDialog = new TCustomizeDialog(m_customizer, this);
        // The dialog is deleted when it closes, while the customizer stays with its collected bars
        // and commands. The test above relies on the pointer being null again by the next call.
        m_customizeDialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_customizeDialog->show();
    m_customizeDialog->raise();
    m_customizeDialog->activateWindow();
}
