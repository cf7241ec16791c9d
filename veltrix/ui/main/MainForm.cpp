#include "veltrix/ui/main/MainForm.h"

#include "common/Debug.h"
#include "common/vtcore/ComputeDockingRect.h"
#include "common/vtcore/ToolClient.h"
#include "platform/win/ChildProcess.h"
#include "common/IniFile.h"
#include "platform/registry/Registry.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/ProjectSettingsDialog.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowContentIntf.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/AddInMenus.h"
#include "veltrix/ui/main/AutoMainForm.h"
#include "veltrix/ui/main/BorderSnap.h"
#include "veltrix/ui/main/CommandTargets.h"
#include "veltrix/ui/main/DockFrame.h"
#include "veltrix/ui/main/DockTreeManager.h"
#include "veltrix/ui/main/MacroList.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainServices.h"
#include "veltrix/ui/main/MainTexts.h"
#include "veltrix/ui/main/MDIClientFrame.h"
#include "veltrix/ui/main/MDITabSet.h"
#include "veltrix/ui/main/TextPrintView.h"
#include "veltrix/ui/main/VTOleControl.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QStatusTipEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QCursor>
#include <QUrl>
#include <QPrintDialog>
#include <QPrinter>
#include <QRubberBand>
#include <QSystemTrayIcon>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>

namespace {

TMainForm *g_mainForm = nullptr;
const QString kGeneralKey = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\General");

std::function<std::shared_ptr<IUpdaterRunner>()> &runnerFactory()
{
    static std::function<std::shared_ptr<IUpdaterRunner>()> factory;
    return factory;
}

TMainForm::TFileChooser &fileChooser()
{
    static TMainForm::TFileChooser chooser;
    return chooser;
}

std::function<void(int)> &beeper()
{
    static std::function<void(int)> beep;
    return beep;
}

Qt::DockWidgetArea areaOf(TDockPanel panel)
{
    switch (panel) {
    case dpLeft: return Qt::LeftDockWidgetArea;
    case dpRight: return Qt::RightDockWidgetArea;
    case dpTop: return Qt::TopDockWidgetArea;
    default: return Qt::BottomDockWidgetArea;
    }
}

TDockPanel panelOf(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea: return dpLeft;
    case Qt::RightDockWidgetArea: return dpRight;
    case Qt::TopDockWidgetArea: return dpTop;
    case Qt::BottomDockWidgetArea: return dpBottom;
    default: return dpPanelCount;
    }
}

// Menus as their items stand, "|" a separator, "@name" a submenu made by the form.
struct TMenuDef {
    const char *object;
    const TResStringRec *title;
    const char *items;
};
const TMenuDef kMenus[] = {
    {"MenuFile", &Main_MenuFile,
     "FileNew ProjectNew | FileOpen FileClose | ProjectOpen ProjectClose | FileSave FileSaveAs ProjectSaveAs FileSaveAll "
     "| CreatePackage FileExport FileImport FileApply | FilePrint | @MenuFileReopen @MenuProjectReopen | ApplicationExit"},
    {"MenuConnections", &Main_MenuConnections, "AddConnection AddMessageFilter ResetHardware"},
    {"MenuEdit", &Main_MenuEdit,
     "Undo Redo | Cut Copy Paste Delete SelectAll ClearAll | Find FindNext FindPrevious | MakeUppercase MakeLowercase "
     "Comment Uncomment Indent Unindent | EditWithSymbolEditor"},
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
     "| WindowFloating WindowDockable WindowTabbed"},
    {"MenuHelp", &Main_MenuHelp, "HelpContents HelpIndex HelpSearch | HelpKeyboard InternetUpdate NewsWindow | HelpAbout"},
};

struct TBarDef {
    const char *object;
    const TResStringRec *title;
    const char *items;
};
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

QStringList words(const char *items)
{
    return QString::fromLatin1(items).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

// ------------------------------------------------------------------------------------
// creation

TMainForm *TMainForm::Instance() { return g_mainForm; }

void TMainForm::SetUpdaterRunnerFactory(std::function<std::shared_ptr<IUpdaterRunner>()> factory)
{
    runnerFactory() = std::move(factory);
}

void TMainForm::SetFileChooser(TFileChooser chooser) { fileChooser() = std::move(chooser); }

void TMainForm::SetBeeper(std::function<void(int)> beep) { beeper() = std::move(beep); }

namespace {
TMainForm::TFunctionKeyHandler &functionKeyHandler()
{
    static TMainForm::TFunctionKeyHandler handler;
    return handler;
}
} // namespace

void TMainForm::SetFunctionKeyHandler(TFunctionKeyHandler handler) { functionKeyHandler() = std::move(handler); }

namespace {
TMainForm::TProcessStarter &processStarter()
{
    static TMainForm::TProcessStarter starter;
    return starter;
}
TMainForm::TPrinterChooser &printerChooser()
{
    static TMainForm::TPrinterChooser chooser;
    return chooser;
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
    p.drawEllipse(dots[frame & 3], 2, 2);
    return QIcon(pixmap);
}
} // namespace

void TMainForm::SetProcessStarter(TProcessStarter starter) { processStarter() = std::move(starter); }
void TMainForm::SetPrinterChooser(TPrinterChooser chooser) { printerChooser() = std::move(chooser); }

bool TMainForm::RouteKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The active tool window sees every key first.
    TAppWindows *windows = TAppWindows::Instance();
    if (IToolClient *tool = windows ? windows->ActiveTool() : nullptr; tool && tool->IsVisible())
        if (tool->TranslateAccelerator(QKeyCombination(modifiers, Qt::Key(qtKey)).toCombined()))
            return true;
    if (HandleFunctionKey(qtKey, modifiers))
        return true;
    return routeSourceShortcut(QKeySequence(QKeyCombination(modifiers, Qt::Key(qtKey))));
}

bool TMainForm::routeSourceShortcut(const QKeySequence &key)
{
    // The external tools, then the add-ins, then the VBS macros: the first
    // enabled command with that shortcut runs.
    for (TCommandSourceKind kind : {csExternalTools, csAddIns, csVBSMacros}) {
        const ICommandSource *source = m_app->CommandSource(kind);
        if (!source)
            continue;
        for (QAction *a : source->CommandActions())
            if (a && a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == key) {
                a->trigger();
                return true;
            }
    }
    return false;
}

bool TMainForm::HandleFunctionKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    TWindow *active = ActiveWindow();
    const int fkey = MainFormRules::SymbolFunctionKey(qtKey, modifiers, active, active ? active->ObjectKind() : QString());
    return fkey != 0 && functionKeyHandler() && functionKeyHandler()(fkey);
}

TMainForm::TMainForm(TApplication *app) : m_app(app), m_layout(this)
{
    g_mainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setDockNestingEnabled(true);
    setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks);
    MainTexts::ApplyLanguage(app->Settings().m_strLocale);

    m_commands = new TMainCommands(this);
    addActions(m_commands->Actions());

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("MDIClient"));
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabs = new TMDITabSet(client);
    m_clientFrame = new TMDIClientFrame(m_tabs, client);
    m_mdi = new QMdiArea(m_clientFrame);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    m_mdi->viewport()->installEventFilter(this);
    qApp->installEventFilter(this);
    m_mdi->viewport()->setAcceptDrops(true);
    column->addWidget(m_tabs);
    m_clientFrame->SetClient(m_mdi);
    column->addWidget(m_clientFrame, 1);
    setCentralWidget(client);
    connect(m_tabs, &TMDITabSet::TabSelected, this, &TMainForm::tabSelected);
    connect(m_tabs, &TMDITabSet::CloseTab, this, [this](int index) {
        if (auto *w = static_cast<TWindow *>(m_tabs->Model().Tab(index).data))
            w->CloseWindow(3) == 1 ? void(w->deleteLater()) : void();
    });
    connect(m_tabs, &TMDITabSet::MouseOverTab, this, [this](int index) {
        auto *w = index >= 0 ? static_cast<TWindow *>(m_tabs->Model().Tab(index).data) : nullptr;
        m_tabs->setToolTip(w && w->Document() ? w->Document()->FullName() : QString());
    });
    connect(m_tabs, &TMDITabSet::ContextPopup, this, [this](int, const QPoint &pos) { m_windowPopup->popup(pos); });
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (!sub || AppStateHas(asProjectLoading))
            return;
        const int index = m_tabs->Model().FindData(sub->widget());
        if (index >= 0) {
            m_tabs->Model().SetTabIndexNoEvent(index);
            m_tabs->update();
        }
    });

    // Names of the four panels, found by layout sections that dock into them.
    for (int i = 0; i < dpPanelCount; ++i) {
        auto *marker = new QWidget(this);
        marker->setObjectName(DockZones::PanelName(TDockPanel(i)));
        marker->hide();
    }

    m_windowPopup = new QMenu(this);
    m_windowPopup->setObjectName(QStringLiteral("tbxWindowPopupMenu"));
    m_fullScreenPopup = new QMenu(this);

    createStatusBar();
    createMenus();
    createToolbars();
    bindCommands();

    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(100);
    connect(m_idleTimer, &QTimer::timeout, m_commands, &TMainCommands::UpdateAll);
    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setInterval(500);
    connect(m_blinkTimer, &QTimer::timeout, this, [this] {
        m_newEvents.Tick();
        m_newEventsLabel->setEnabled(m_newEvents.Image() != 0);
    });

    m_fSymbolEditorAvailable = QFileInfo::exists(TApplication::GetProgramDir() + QStringLiteral("SymEdit"));
    m_dropBand = new QRubberBand(QRubberBand::Rectangle);
    m_trayTimer = new QTimer(this);
    m_trayTimer->setInterval(500);
    connect(m_trayTimer, &QTimer::timeout, this, [this] {
        if (m_trayIcon)
            m_trayIcon->setIcon(trayFrame(++m_trayFrame));
    });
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
    TWindow::SetStyleHandler([](TWindow *window, int oldStyle) {
        if (g_mainForm)
            g_mainForm->PlaceWindow(window, oldStyle);
    });
    readSettings();
    TranslationChanged();
    StyleChanged();
}

TMainForm::~TMainForm()
{
    TWindow::SetStyleHandler({});
    TVTOleControl::SetFocusHandler({});
    delete m_dropBand;
    if (m_AutoObject)
        TAppEvents::UnregisterInternalEvents(m_AutoObject);
    if (m_AutoObject) {
        TAutoMainForm *object = m_AutoObject;
        m_AutoObject = nullptr;
        object->Detach();
        object->ObjRelease();
    }
    if (g_mainForm == this)
        g_mainForm = nullptr;
}

TAutoMainForm *TMainForm::GetAutoObject()
{
    if (!m_AutoObject)
        m_AutoObject = TAutoMainForm::create(this);
    return m_AutoObject;
}

void TMainForm::AutoObjectGone(TAutoMainForm *object)
{
    if (m_AutoObject == object)
        m_AutoObject = nullptr;
}

void TMainForm::createStatusBar()
{
    m_newEventsLabel = new QLabel(this);
    m_newEventsLabel->setObjectName(QStringLiteral("tbxNewEventsLabel"));
    m_newEventsLabel->setCursor(Qt::PointingHandCursor);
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
    statusBar()->addWidget(m_hintLabel, 1);
    statusBar()->addPermanentWidget(m_updateLabel);
}

void TMainForm::createMenus()
{
    for (const TMenuDef &def : kMenus) {
        QMenu *menu = menuBar()->addMenu(QString());
        menu->setObjectName(QLatin1String(def.object));
        menu->setProperty("titleText", QVariant::fromValue(static_cast<const void *>(def.title)));
        m_menus << menu;
        for (const QString &item : words(def.items)) {
            if (item == QLatin1String("|")) {
                menu->addSeparator();
            } else if (item == QLatin1String("@MenuFileReopen")) {
                m_recentFilesMenu = menu->addMenu(QString());
                m_recentFilesMenu->setObjectName(item.mid(1));
            } else if (item == QLatin1String("@MenuProjectReopen")) {
                m_recentProjectsMenu = menu->addMenu(QString());
                m_recentProjectsMenu->setObjectName(item.mid(1));
            } else if (item == QLatin1String("@ViewToolbars")) {
                QMenu *bars = menu->addMenu(QString());
                bars->setObjectName(item.mid(1));
                connect(bars, &QMenu::aboutToShow, this, [this, bars] {
                    bars->clear();
                    for (QToolBar *bar : std::as_const(m_toolbars)) {
                        QAction *a = bars->addAction(bar->windowTitle());
                        a->setCheckable(true);
                        a->setChecked(bar->isVisible());
                        connect(a, &QAction::toggled, bar, &QToolBar::setVisible);
                    }
                });
            } else if (QAction *a = m_commands->Action(item)) {
                menu->addAction(a);
            }
        }
        connect(menu, &QMenu::aboutToShow, m_commands, &TMainCommands::UpdateAll);
        if (def.object == std::string_view("MenuProject"))
            m_projectMenu = menu;
        if (def.object == std::string_view("MenuTools"))
            m_toolsMenu = menu;
    }
    for (const char *name : {"WindowClose", "FileCloseAllButThis", "WindowHide", "|", "WindowMaximize", "WindowRestore",
                             "|", "WindowFloating", "WindowDockable", "WindowTabbed"}) {
        if (QAction *a = m_commands->Action(QLatin1String(name)))
            m_windowPopup->addAction(a);
        else
            m_windowPopup->addSeparator();
    }
    m_fullScreenPopup->addAction(m_commands->Action(QStringLiteral("CancelFullScreen")));
}

void TMainForm::createToolbars()
{
    for (const TBarDef &def : kBars) {
        QToolBar *bar = addToolBar(QString());
        bar->setObjectName(QLatin1String(def.object));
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
                m_macroBox->installEventFilter(this);
                bar->addWidget(m_macroBox);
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
        bar->setVisible(n == QLatin1String("StandardBar") || n == QLatin1String("MacroBar") || n == QLatin1String("TraceBar"));
    }
    m_macroList = std::make_unique<TMacroList>();
}

// ------------------------------------------------------------------------------------
// commands

template <class I> I *TMainForm::activeTarget() const
{
    TWindow *w = ActiveWindow();
    return w ? CommandTargets::Of<I>(w->Content()) : nullptr;
}

void TMainForm::bindCommands()
{
    bindFileCommands();
    bindViewCommands();
    bindWindowCommands();
    bindTargetCommands();

    bindMacroCommands();
    bindEditorCommands();

    // Commands whose part of the program is not there have no execute
    // handler and show disabled (TMainCommands); these rules decide only
    // whether they are shown.
    m_commands->SetExecute(QStringLiteral("ShowStartPage"), [this] { ShowStartPage(); });
    m_commands->SetUpdate(QStringLiteral("ShowStartPage"), [](QAction *a) {
        a->setEnabled(TWindowKinds::FindWindowKindClass(WindowKind::StartPageWindow));
    });
    m_commands->SetUpdate(QStringLiteral("ToolsCustomize"), [](QAction *a) { a->setVisible(false); });
    m_commands->SetUpdate(QStringLiteral("ExternalTools"), [this](QAction *a) { a->setVisible(m_app->UserTools()); });
    m_commands->SetUpdate(QStringLiteral("AddInManager"), [](QAction *a) { a->setVisible(TAddIns::Instance()); });
    m_commands->SetExecute(QStringLiteral("ToolsOptions"), [this] { MainServices::ShowOptions(this, m_app); });
    m_commands->SetUpdate(QStringLiteral("ProjectSettings"), [this](QAction *a) { a->setEnabled(m_app->IsProjectOpen()); });
    m_commands->SetExecute(QStringLiteral("ProjectSettings"), [this] {
        TProjectSettingsDialog::ShowProjectSettingsDialog(TProjectSettingsSources::FromApplication(), -1, this);
    });
    m_commands->SetExecute(QStringLiteral("InternetUpdate"), [this] {
        if (m_updater)
            m_updater->UserCheckNow();
    });
}

void TMainForm::bindMacroCommands()
{
    auto selected = [this]() -> const TMacroEntry * {
        const int i = m_macroBox ? m_macroBox->currentIndex() : -1;
        return i >= 0 && i < m_macroList->Entries().size() ? &m_macroList->Entries()[i] : nullptr;
    };
    m_commands->SetExecute(QStringLiteral("MacroRun"), [this, selected] {
        if (const TMacroEntry *e = selected())
            StartMacro(*e, QString());
    });
    m_commands->SetUpdate(QStringLiteral("MacroRun"),
                          [this, selected](QAction *a) { a->setEnabled(selected() && !m_macroList->Running()); });
    // Without a macro status window the selected macro is the one it runs.
    m_commands->SetExecute(QStringLiteral("MacroStatusMacroRun"), [this, selected] {
        if (const TMacroEntry *e = selected(); e && !m_macroList->Running())
            StartMacro(*e, QString());
    });
    m_commands->SetUpdate(QStringLiteral("MacroStatusMacroRun"),
                          [this, selected](QAction *a) { a->setEnabled(selected() && !m_macroList->Running()); });
    m_commands->SetExecute(QStringLiteral("MacroStop"), [this] { m_macroList->Stop(); });
    m_commands->SetUpdate(QStringLiteral("MacroStop"), [this](QAction *a) { a->setEnabled(m_macroList->Running()); });
    m_commands->SetExecute(QStringLiteral("MacroEdit"), [this, selected] {
        const TMacroEntry *e = selected();
        const TMacroList::TFileCommands &c = e ? TMacroList::FileCommands(e->kind) : TMacroList::TFileCommands();
        if (c.edit && c.edit(*e))
            if (TWindow *w = ActiveWindow())
                w->setFocus();
    });
    m_commands->SetUpdate(QStringLiteral("MacroEdit"), [selected](QAction *a) { a->setEnabled(selected() != nullptr); });
    // The macro document of the active window, of a macro kind's language.
    auto macroDocument = [this](bool vbsOnly, TMacroEntry::TKind *kind) -> TTextDocument * {
        TWindow *w = ActiveWindow();
        auto *doc = w ? qobject_cast<TTextDocument *>(w->Document()) : nullptr;
        const QString language = doc ? doc->GetLanguage() : QString();
        const TMacroEntry::TKind k = language.compare(QLatin1String("VBS Macro"), Qt::CaseInsensitive) == 0
                                         ? TMacroEntry::mkVBS
                                         : TMacroEntry::mkStandard;
        if (kind)
            *kind = k;
        if (!doc || (k == TMacroEntry::mkStandard && (vbsOnly || language.compare(QLatin1String("Macro"), Qt::CaseInsensitive) != 0)))
            return nullptr;
        return doc;
    };
    m_commands->SetExecute(QStringLiteral("MacroReloadFile"), [this, macroDocument] {
        TMacroEntry::TKind kind = TMacroEntry::mkVBS;
        TTextDocument *doc = macroDocument(false, &kind);
        const TMacroList::TFileCommands &c = TMacroList::FileCommands(kind);
        if (doc && c.reload)
            c.reload(doc->FullName());
        UpdateMacroList();
    });
    m_commands->SetUpdate(QStringLiteral("MacroReloadFile"),
                          [macroDocument](QAction *a) { a->setEnabled(macroDocument(false, nullptr) != nullptr); });
    m_commands->SetExecute(QStringLiteral("MacroAdd"), [macroDocument] {
        const TMacroList::TFileCommands &c = TMacroList::FileCommands(TMacroEntry::mkVBS);
        if (TTextDocument *doc = macroDocument(true, nullptr); doc && c.add)
            c.add(doc);
    });
    m_commands->SetUpdate(QStringLiteral("MacroAdd"),
                          [macroDocument](QAction *a) { a->setEnabled(macroDocument(true, nullptr) != nullptr); });
}

void TMainForm::bindEditorCommands()
{
    // The symbol editor takes the active symbol file; the program and its
    // one argument go to it as they are, without a shell.
    auto symbolFile = [this]() -> TTextDocument * {
        TWindow *w = ActiveWindow();
        auto *doc = w ? qobject_cast<TTextDocument *>(w->Document()) : nullptr;
        return doc && doc->GetLanguage().compare(QLatin1String("CAN Symbols"), Qt::CaseInsensitive) == 0 ? doc : nullptr;
    };
    m_commands->SetExecute(QStringLiteral("EditWithSymbolEditor"), [this, symbolFile] {
        TTextDocument *doc = symbolFile();
        if (!doc || doc->FullName().isEmpty())
            return;
        const QString folder = TApplication::GetProgramDirNoDelimiter();
        const QString program = TApplication::GetProgramDir() + QStringLiteral("SymEdit");
        const QStringList arguments{QStringLiteral("/f:") + doc->FullName()};
        QString error;
        const bool started = processStarter() ? processStarter()(program, arguments, folder)
                                              : platform::ChildProcess::startDetached(program, arguments, folder, &error);
        if (!started)
            PrintOutput(ZentFormat(Main_SymbolEditorFailedFmt, {program, error}), 3);
    });
    m_commands->SetUpdate(QStringLiteral("EditWithSymbolEditor"), [this, symbolFile](QAction *a) {
        TTextDocument *doc = symbolFile();
        a->setVisible(m_fSymbolEditorAvailable && doc);
        a->setEnabled(doc && !doc->FullName().isEmpty());
    });
}

void TMainForm::bindFileCommands()
{
    auto project = [this] { return m_app->ActiveProject(); };
    m_commands->SetExecute(QStringLiteral("ApplicationExit"), [this] {
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    });
    m_commands->SetExecute(QStringLiteral("FileOpen"), [this] { FileOpenExecute(); });
    m_commands->SetExecute(QStringLiteral("ProjectOpen"), [this] { ProjectOpenExecute(); });
    m_commands->SetExecute(QStringLiteral("ProjectNew"), [this] { ProjectNewExecute(); });
    m_commands->SetExecute(QStringLiteral("ProjectNewAssistant"), [this] { ProjectNewAssistantExecute(); });
    m_commands->SetExecute(QStringLiteral("ProjectClose"), [this] {
        if (m_app->SaveModified())
            m_app->CloseProject(2);
    });
    m_commands->SetExecute(QStringLiteral("ProjectSave"), [project] {
        if (TProject *p = project())
            p->save();
    });
    m_commands->SetExecute(QStringLiteral("ProjectSaveAs"), [this, project] {
        if (TProject *p = project()) {
            const QString file = chooseFile(ZentGetResourceString(Main_ProjectFilter));
            if (!file.isEmpty())
                p->saveAs(file);
        }
    });
    m_commands->SetUpdate(QStringList{"ProjectClose", "ProjectSaveAs"}, [project](QAction *a) { a->setEnabled(project()); });
    m_commands->SetUpdate(QStringLiteral("ProjectSave"), [project](QAction *a) { a->setEnabled(project() && !project()->isSaved()); });

    auto activeDoc = [this]() -> TDocument * {
        TWindow *w = ActiveWindow();
        return w ? w->Document() : nullptr;
    };
    m_commands->SetExecute(QStringLiteral("FileSave"), [this, activeDoc] {
        if (TDocument *d = activeDoc())
            d->SaveDocument();
        else if (auto *t = activeTarget<IFileCommands>())
            CommandTargets::Run(t, CommandTargets::fcSave);
        rebuildRecentFiles();
    });
    m_commands->SetUpdate(QStringLiteral("FileSave"), [this, activeDoc](QAction *a) {
        if (TDocument *d = activeDoc())
            a->setEnabled(!d->IsSaved());
        else
            a->setEnabled(CommandTargets::Enabled(activeTarget<IFileCommands>(), CommandTargets::fcSave));
    });
    m_commands->SetExecute(QStringLiteral("FileSaveAs"), [this, activeDoc] {
        if (TDocument *d = activeDoc()) {
            const QString file = chooseFile(QString());
            if (!file.isEmpty())
                d->SaveDocumentAs(file);
        }
        rebuildRecentFiles();
    });
    m_commands->SetUpdate(QStringLiteral("FileSaveAs"), [activeDoc](QAction *a) { a->setEnabled(activeDoc()); });
    m_commands->SetExecute(QStringLiteral("FileClose"), [activeDoc] {
        if (TDocument *d = activeDoc())
            d->Close(3);
    });
    m_commands->SetUpdate(QStringLiteral("FileClose"), [activeDoc](QAction *a) { a->setEnabled(activeDoc()); });
    m_commands->SetExecute(QStringLiteral("FileSaveAll"), [this, project] {
        SaveLayout();
        bool ok = true;
        if (TProject *p = project())
            ok = p->save();
        if (ok && m_app->DocumentTypes())
            m_app->DocumentTypes()->SaveAllDocuments(nullptr);
        rebuildRecentFiles();
    });
    m_commands->SetExecute(QStringLiteral("FileCloseAllButThis"), [this] {
        TWindow *keep = ActiveWindow();
        if (keep && m_app->SaveModified(keep->Document()) && TWindows::WindowsExist())
            TWindows::Instance()->CloseAll(caaKeepToolWindows, keep);
    });
    m_commands->SetUpdate(QStringLiteral("FileCloseAllButThis"), [this](QAction *a) {
        TWindow *w = ActiveWindow();
        a->setEnabled(m_mdi->subWindowList().size() >= 2 && w && w->WindowStyle() == wsTabbed);
    });
}

void TMainForm::bindTargetCommands()
{
    struct TVia {
        const char *name;
        int id;
    };
    const TVia file[] = {{"FileApply", CommandTargets::fcApply}, {"FilePrint", CommandTargets::fcPrint},
                         {"FileExport", CommandTargets::fcExport}, {"FileImport", CommandTargets::fcImport}};
    const TVia edit[] = {{"ClearAll", 1}, {"Cut", 2}, {"Copy", 3}, {"Paste", 4}, {"Delete", 5}, {"Undo", 6},
                         {"Redo", 7}, {"Find", 8}, {"FindNext", 9}, {"FindPrevious", 10}, {"SelectAll", 12}};
    const TVia edit2[] = {{"Comment", 1}, {"Uncomment", 2}, {"Indent", 3}, {"Unindent", 4}, {"MakeUppercase", 5},
                          {"MakeLowercase", 6}};
    const TVia trace[] = {{"TraceStart", 0}, {"TracePause", 1}, {"TraceStop", 2}, {"TracePlay", 3}};
    auto bind = [this](const auto &rows, auto target) {
        for (const TVia &v : rows) {
            const int id = v.id;
            m_commands->SetExecute(QLatin1String(v.name), [target, id] {
                if (auto *t = target(); CommandTargets::Enabled(t, id))
                    CommandTargets::Run(t, id);
            });
            m_commands->SetUpdate(QLatin1String(v.name),
                                  [target, id](QAction *a) { a->setEnabled(CommandTargets::Enabled(target(), id)); });
        }
    };
    bind(file, [this] { return activeTarget<IFileCommands>(); });
    bind(edit, [this] { return activeTarget<IEditCommands>(); });
    bind(edit2, [this] { return activeTarget<IEditCommands2>(); });
    bind(trace, [this] { return activeTarget<ITraceCommands>(); });
    // A text document without a print of its own prints through the text
    // print view.
    m_commands->SetExecute(QStringLiteral("FilePrint"), [this] {
        if (auto *t = activeTarget<IFileCommands>(); CommandTargets::Enabled(t, CommandTargets::fcPrint))
            CommandTargets::Run(t, CommandTargets::fcPrint);
        else
            printActiveText();
    });
    m_commands->SetUpdate(QStringLiteral("FilePrint"), [this](QAction *a) {
        TWindow *w = ActiveWindow();
        a->setEnabled(CommandTargets::Enabled(activeTarget<IFileCommands>(), CommandTargets::fcPrint)
                      || (w && qobject_cast<TTextDocument *>(w->Document())));
    });
    for (const auto &[name, id] : {std::pair{"Home", 13}, std::pair{"HomeExtend", 14}}) {
        const int cmd = id;
        m_commands->SetExecute(QLatin1String(name), [this, cmd] {
            CommandTargets::Run(activeTarget<IEditCommands>(), cmd);
        });
        m_commands->SetUpdate(QLatin1String(name), [this](QAction *a) { a->setEnabled(activeTarget<IEditCommands>()); });
    }
    m_commands->SetExecute(QStringLiteral("ShowProperties"), [this] {
        if (auto *t = activeTarget<IEditCommands>(); CommandTargets::Enabled(t, CommandTargets::ecProperties)) {
            CommandTargets::Run(t, CommandTargets::ecProperties);
            return;
        }
        if (TWindow *w = FindOrCreateToolWindow(WindowKind::PropertiesWindow, dpRight)) {
            if (m_wndFullScreen && DockedPanel(w) != dpPanelCount)
                CancelFullScreenWindow();
            ActivateWindow(w);
        }
    });
}

void TMainForm::bindViewCommands()
{
    struct TTool {
        const char *activate;
        const char *toggle;
        const QString *kind;
        TDockPanel panel;
    };
    static const TTool tools[] = {
        {"ActivateProjectManager", "ToggleProjectManager", &WindowKind::ProjectManager, dpLeft},
        {"ActivateLibraryBrowser", "ToggleLibraryBrowser", &WindowKind::LibraryBrowser, dpLeft},
        {"ActivateWatchWindow", "ToggleWatchWindow", &WindowKind::WatchWindow, dpBottom},
        {"ActivateConnectionsWindow", "ToggleConnectionsWindow", &WindowKind::ConnectionsWindow, dpLeft},
        {"ActivateTimingWindow", "ToggleTimingWindow", &WindowKind::TimingWindow, dpBottom},
        {"ActivateOutputWindow", "ToggleOutputWindow", &WindowKind::OutputWindow, dpBottom},
        {"ActivateMacroStatusWindow", "ToggleMacroStatusWindow", &WindowKind::MacroStatusWindow, dpBottom},
        {"ActivateToolsWindow", "ToggleToolsWindow", &WindowKind::ToolsWindow, dpRight},
        {nullptr, "TogglePropertiesWindow", &WindowKind::PropertiesWindow, dpRight},
    };
    for (const TTool &t : tools) {
        const QString kind = *t.kind;
        const TDockPanel panel = t.panel;
        if (t.activate) {
            m_commands->SetExecute(QLatin1String(t.activate), [this, kind, panel] {
                if (TWindow *w = FindOrCreateToolWindow(kind, panel))
                    ActivateWindow(w);
            });
            m_commands->SetUpdate(QLatin1String(t.activate), [kind](QAction *a) {
                a->setEnabled(TWindowKinds::FindWindowKindClass(kind) || TWindows::Find(kind));
            });
        }
        m_commands->SetExecute(QLatin1String(t.toggle), [this, kind, panel] {
            TWindow *w = FindOrCreateToolWindow(kind, panel, false);
            if (!w) {
                if ((w = FindOrCreateToolWindow(kind, panel)))
                    ActivateWindow(w);
                return;
            }
            if (TDockFrame *f = FrameOf(w))
                f->setVisible(!f->isVisible());
        });
        m_commands->SetUpdate(QLatin1String(t.toggle), [this, kind](QAction *a) {
            a->setCheckable(true);
            TWindow *w = TWindows::WindowsExist() ? TWindows::Find(kind) : nullptr;
            TDockFrame *f = w ? FrameOf(w) : nullptr;
            a->setChecked(f && f->isVisible());
            a->setEnabled(w || TWindowKinds::FindWindowKindClass(kind));
        });
    }
    m_commands->SetExecute(QStringLiteral("ToggleFullScreen"), [this] {
        TWindow *w = ActiveWindow();
        if (m_wndFullScreen)
            CancelFullScreenWindow();
        else if (w && !w->IsToolWindow())
            SetFullScreenWindow(w);
    });
    m_commands->SetExecute(QStringLiteral("CancelFullScreen"), [this] { CancelFullScreenWindow(); });
    m_commands->SetUpdate(QStringLiteral("CancelFullScreen"), [this](QAction *a) { a->setVisible(m_wndFullScreen); });
}

void TMainForm::bindWindowCommands()
{
    // Arranging moves every window at once: no window snaps meanwhile.
    auto arranged = [this](void (QMdiArea::*arrange)()) {
        return [this, arrange] {
            ++m_snapSuspended;
            (m_mdi->*arrange)();
            --m_snapSuspended;
        };
    };
    m_commands->SetExecute(QStringLiteral("WindowCascade"), arranged(&QMdiArea::cascadeSubWindows));
    m_commands->SetExecute(QStringLiteral("WindowTileHorizontal"), arranged(&QMdiArea::tileSubWindows));
    m_commands->SetExecute(QStringLiteral("WindowTileVertical"), arranged(&QMdiArea::tileSubWindows));
    m_commands->SetExecute(QStringLiteral("WindowClose"), [this] {
        TWindow *w = ActiveWindow();
        if (w && (w->Document() || w->WindowStyle() == wsTabbed) && w->CloseWindow(3) == 1)
            w->deleteLater();
    });
    m_commands->SetUpdate(QStringLiteral("WindowClose"), [this](QAction *a) {
        TWindow *w = ActiveWindow();
        a->setEnabled(w && (w->Document() || w->WindowStyle() == wsTabbed));
    });
    m_commands->SetExecute(QStringLiteral("WindowCloseAllDocuments"), [] {
        if (TDocuments *d = TDocuments::Instance())
            d->CloseAll(3);
    });
    m_commands->SetExecute(QStringLiteral("WindowNext"), [this] { m_tabs->Model().SelectNext(); m_tabs->update(); });
    m_commands->SetExecute(QStringLiteral("WindowPrevious"), [this] { m_tabs->Model().SelectPrevious(); m_tabs->update(); });
    m_commands->SetUpdate(QStringList{"WindowNext", "WindowPrevious"},
                          [this](QAction *a) { a->setEnabled(ActiveWindow() && !m_wndFullScreen); });
    m_commands->SetUpdate(QStringLiteral("WindowCloseAllDocuments"), [this](QAction *a) { a->setEnabled(ActiveWindow()); });
    m_commands->SetExecute(QStringLiteral("WindowHide"), [this] {
        TWindow *w = ActiveWindow();
        if (TDockFrame *f = w && !w->Document() ? FrameOf(w) : nullptr)
            f->hide();
    });
    m_commands->SetUpdate(QStringLiteral("WindowHide"), [this](QAction *a) {
        TWindow *w = ActiveWindow();
        a->setEnabled(w && w->IsToolWindow() && !w->Document());
    });
    const std::pair<const char *, int> styles[] = {{"WindowFloating", wsFloating}, {"WindowDockable", wsDockable}, {"WindowTabbed", wsTabbed}};
    for (const auto &[name, style] : styles) {
        const int s = style;
        m_commands->SetExecute(QLatin1String(name), [this, s] {
            if (TWindow *w = ActiveWindow())
                QCoreApplication::postEvent(this, new TAppMessageEvent(amWindowStyleChange, s, qintptr(w)));
        });
        m_commands->SetUpdate(QLatin1String(name), [this, s](QAction *a) {
            TWindow *w = ActiveWindow();
            a->setCheckable(true);
            a->setEnabled(w);
            a->setChecked(w && w->WindowStyle() == s);
        });
    }
    m_commands->SetExecute(QStringLiteral("WindowMaximize"), [this] {
        if (QMdiSubWindow *s = SubWindowOf(ActiveWindow())) {
            s->showMaximized();
            m_layout.SetMaximizedWindows(true);
        }
    });
    m_commands->SetExecute(QStringLiteral("WindowRestore"), [this] {
        if (QMdiSubWindow *s = SubWindowOf(ActiveWindow())) {
            s->showNormal();
            m_layout.SetMaximizedWindows(false);
        }
    });
    m_commands->SetUpdate(QStringLiteral("WindowMaximize"), [this](QAction *a) {
        QMdiSubWindow *s = SubWindowOf(ActiveWindow());
        a->setEnabled(s && !s->isMaximized());
    });
    m_commands->SetUpdate(QStringLiteral("WindowRestore"), [this](QAction *a) {
        QMdiSubWindow *s = SubWindowOf(ActiveWindow());
        a->setEnabled(s && s->isMaximized());
    });
}

QList<QAction *> TMainForm::CommandActions() const { return m_commands->Actions(); }

void TMainForm::ResetAllActionShortcuts() { m_commands->ResetAllActionShortcuts(); }

QString TMainForm::chooseFile(const QString &filter)
{
    if (fileChooser())
        return fileChooser()(filter);
    return QFileDialog::getOpenFileName(this, QString(), QString(), filter);
}

void TMainForm::ProjectOpenExecute()
{
    const QString file = chooseFile(ZentGetResourceString(Main_ProjectFilter));
    if (file.isEmpty())
        return;
    m_projectOpened = true;
    m_app->OpenProject(file);
}

void TMainForm::FileOpenExecute()
{
    const QString file = chooseFile(TDocuments::Instance() ? TDocuments::Instance()->GetOpenFilter(true) : QString());
    if (file.isEmpty())
        return;
    QString error;
    if (!m_app->OpenDocumentFile(file, &error) && !error.isEmpty())
        PrintOutput(error, 3);
    rebuildRecentFiles();
}

void TMainForm::ProjectNewExecute()
{
    if (m_app->SaveModified())
        m_app->NewProject(QString(), QString());
}

void TMainForm::ProjectNewAssistantExecute()
{
    // No assistant is built: only the save question runs.
    m_app->SaveModified();
}

int TMainForm::OpenAndApplyDocument(const QString &fileName)
{
    TDocuments *docs = TDocuments::Instance();
    TDocument *doc = docs ? docs->DoFileOpen(fileName, true) : nullptr;
    if (!doc)
        return 0;
    auto *w = qobject_cast<TWindow *>(doc->ActiveWindow());
    auto *t = w ? CommandTargets::Of<IFileCommands>(w->Content()) : nullptr;
    if (!t)
        return 0;
    CommandTargets::Run(t, CommandTargets::fcApply);
    return 1;
}

bool TMainForm::printActiveText()
{
    TWindow *w = ActiveWindow();
    auto *doc = w ? qobject_cast<TTextDocument *>(w->Document()) : nullptr;
    if (!doc)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc->Name());
    if (printerChooser()) {
        if (!printerChooser()(printer))
            return false;
    } else {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    TTextPrintView view(doc->Name(), doc->Lines());
    return view.FilePrint(printer);
}

void TMainForm::UpdateUserToolActions()
{
    // Sixteen places for external tools at the top of the Tools menu.
    for (QAction *old : std::as_const(m_userToolItems))
        m_toolsMenu->removeAction(old);
    m_userToolItems.clear();
    TUserTools *tools = m_app->UserTools();
    if (!tools || !m_toolsMenu)
        return;
    const QList<QAction *> actions = tools->CommandActions();
    QAction *before = m_toolsMenu->actions().value(0);
    for (int i = 0; i < actions.size() && i < tools->GetCount(); ++i) {
        actions[i]->setProperty("menuItem", QStringLiteral("MenuToolsUserTool%1").arg(i + 1));
        actions[i]->setProperty("category", ZentGetResourceString(Main_CategoryTools));
        m_toolsMenu->insertAction(before, actions[i]);
        m_userToolItems << actions[i];
    }
}

void TMainForm::UpdateAddInToolMenu()
{
    if (!m_toolsMenu)
        return;
    for (QAction *old : std::as_const(m_addInMenuItems)) {
        m_toolsMenu->removeAction(old);
        if (old->menu() || old->isSeparator())
            delete old;
    }
    m_addInMenuItems.clear();
    const QList<TAddInMenuEntry> addIns = AddInMenus::Entries();
    // The add-in entries follow the external tools, else stand at the top.
    QAction *before = m_toolsMenu->actions().value(int(m_userToolItems.size()));
    if (!m_userToolItems.isEmpty()) {
        QAction *separator = new QAction(m_toolsMenu);
        separator->setSeparator(true);
        separator->setObjectName(QStringLiteral("ToolsSeparatorItem"));
        m_toolsMenu->insertAction(before, separator);
        m_addInMenuItems << separator;
    }
    for (const TAddInMenuItem &item : AddInMenus::ToolsMenuItems(addIns)) {
        if (item.submenu.isEmpty()) {
            m_toolsMenu->insertAction(before, item.items.first());
            m_addInMenuItems << item.items.first();
            continue;
        }
        auto *sub = new QMenu(item.submenu, m_toolsMenu);
        for (QAction *a : item.items) {
            if (a)
                sub->addAction(a);
            else
                sub->addSeparator();
        }
        QAction *holder = sub->menuAction();
        m_toolsMenu->insertAction(before, holder);
        m_addInMenuItems << holder;
    }
    for (const TAddInMenuEntry &a : addIns)
        if (!a.toolbarActions.isEmpty() && !FindAddInToolbar(a.ToolbarCaption())) {
            QStringList taken;
            for (QToolBar *b : findChildren<QToolBar *>())
                taken << b->objectName();
            QToolBar *bar = addToolBar(a.ToolbarCaption());
            bar->setObjectName(AddInMenus::ToolbarComponentName(a.displayName, taken));
            bar->addActions(a.toolbarActions);
        }
}

QToolBar *TMainForm::FindAddInToolbar(const QString &caption) const
{
    for (QToolBar *b : findChildren<QToolBar *>())
        if (!AddInMenus::IsToolbarPredefined(b->objectName()) && b->windowTitle().compare(caption, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

void TMainForm::rebuildRecentFiles()
{
    TDocuments *docs = TDocuments::Instance();
    if (!m_recentFilesMenu || !m_recentProjectsMenu)
        return;
    m_recentFilesMenu->clear();
    m_recentProjectsMenu->clear();
    if (!docs)
        return;
    static const QString kProject = QStringLiteral("{396418BD-5B27-43D6-B07C-266FBCDD8376}");
    int n = 0;
    int projects = 0;
    for (const auto &t : docs->Templates()) {
        TRecentFileList *list = t->RecentFileList();
        if (!list || list->Files().isEmpty())
            continue;
        const bool project = t->Kind().compare(kProject, Qt::CaseInsensitive) == 0;
        QMenu *menu = project ? m_recentProjectsMenu : m_recentFilesMenu;
        if (!menu->isEmpty())
            menu->addSeparator();
        int &counter = project ? projects : n;
        for (const QString &listed : list->Files()) {
            QAction *a = menu->addAction(MainFormRules::RecentCaption(counter++, listed));
            const QString file = MainFormRules::RecentFileFromCaption(a->text());
            connect(a, &QAction::triggered, this, [this, file, project] {
                QString error;
                if (project)
                    m_app->OpenProject(file);
                else if (!m_app->OpenDocumentFile(file, &error) && !error.isEmpty())
                    PrintOutput(error, 3);
            });
        }
    }
    m_recentFilesMenu->setEnabled(!m_recentFilesMenu->isEmpty());
    m_recentProjectsMenu->setEnabled(!m_recentProjectsMenu->isEmpty());
}

// ------------------------------------------------------------------------------------
// start, settings, title, texts, style

void TMainForm::readSettings()
{
    TRegistry reg;
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
    QRect bounds = MainFormRules::DefaultBounds(screen);
    bool maximized = false;
    if (reg.OpenKey(kGeneralKey, false)) {
        auto readInt = [&](const QString &name, int def) { return reg.ValueExists(name) ? reg.ReadInteger(name) : def; };
        auto readBool = [&](const QString &name, bool def) { return reg.ValueExists(name) ? reg.ReadBool(name) : def; };
        maximized = readBool(QStringLiteral("Maximized"), false);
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
    QScreen *monitor = QGuiApplication::screenAt(bounds.center());
    if (!monitor)
        monitor = QGuiApplication::primaryScreen();
    SetApplicationWindowSizeAndPosition(bounds, maximized, monitor ? monitor->availableGeometry() : screen);
    m_layout.ResetPanelSizes();
}

void TMainForm::SetApplicationWindowSizeAndPosition(QRect bounds, bool maximized, const QRect &monitor)
{
    const QRect fixed = MainFormRules::ClampToMonitor(bounds, monitor);
    if (fixed != bounds && m_app->DebugLogEnabled())
        DebugOut(QStringLiteral("MainForm"), QStringLiteral("SetApplicationWindowSizeAndPosition"),
                 QStringLiteral("Correcting window location (%1, %2) and size (%3, %4)")
                     .arg(bounds.left()).arg(bounds.top()).arg(bounds.width()).arg(bounds.height()));
    setGeometry(fixed);
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::writeSettings()
{
    TRegistry reg;
    if (!reg.OpenKey(kGeneralKey, true))
        return;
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
    if (!m_strBackImage.isEmpty())
        reg.WriteString(QStringLiteral("BackgroundImage"), m_strBackImage);
    else
        reg.DeleteValue(QStringLiteral("BackgroundImage"));
    reg.CloseKey();
}

void TMainForm::FinalizeInitialization()
{
    m_newEventsLabel->hide();
    restoreToolbars();
    UpdateMacroList();
    MainServices::AttachKeyboardMap(m_app, m_commands->Actions());
    m_commands->UpdateAll();
    UpdateUserToolActions();
    UpdateAddInToolMenu();
    rebuildRecentFiles();
    // The update check starts with the window, as it shows its answer here.
    const TAppSettings &s = m_app->Settings();
    TUpdater::TOptions options;
    options.programFolder = TApplication::GetProgramDirNoDelimiter();
    options.interval = s.m_nUpdateCheckInterval;
    options.updateCheck = s.m_bUpdateCheck;
    options.debugLog = s.m_fDebugLog;
    TUpdaterUi ui;
    ui.showLabel = [this](const QString &caption, bool visible) {
        m_updateLabel->setText(caption);
        m_updateLabel->setVisible(visible);
    };
    ui.showError = [](const QString &text) { TApplication::ShowMessage(TMsgKind::Error, QString(), text); };
    ui.showProgress = [this](bool checking) {
        if (checking)
            statusBar()->showMessage(ZentGetResourceString(Updater_Checking));
        else
            statusBar()->clearMessage();
    };
    std::shared_ptr<IUpdaterRunner> runner =
        runnerFactory() ? runnerFactory()() : std::make_shared<TUpdaterProcessRunner>();
    m_updater = std::make_unique<TUpdater>(options, std::move(runner), std::move(ui), false);
    m_idleTimer->start();
    m_fInitializing = false;
}

void TMainForm::CleanUp()
{
    if (m_AutoObject)
        TAppEvents::UnregisterInternalEvents(m_AutoObject);
    m_idleTimer->stop();
    // A running check is waited for here, while the window it reports to exists.
    m_updater.reset();
}

void TMainForm::UpdateTitle()
{
    if (AppStateHas(asProjectLoading) || AppStateHas(asMainWindowClosing))
        return;
    TProject *p = m_app->ActiveProject();
    setWindowTitle(MainFormRules::Title(p, p ? p->name() : QString(), p && p->isSaved()));
}

void TMainForm::TranslationChanged()
{
    MainTexts::ApplyLanguage(m_app->Settings().m_strLocale);
    m_commands->ApplyTexts();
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
    if (auto *label = findChild<QLabel *>(QStringLiteral("MacroLabel")))
        label->setText(ZentGetResourceString(Main_MacroComboBox));
    // Apply takes the saving caption while applying saves too.
    const bool autoSave = m_app->Settings().m_fAutoSaveOnApply;
    m_commands->Action(QStringLiteral("FileApply"))->setText(ZentGetResourceString(autoSave ? Main_FileApplyAutoSave : Main_FileApply));
    m_newEventsLabel->setText(ZentGetResourceString(Main_NewEventsLabel));
    m_tabs->SetButtonHints(ZentGetResourceString(Main_ActiveFilesButtonHint), ZentGetResourceString(Main_CloseButtonHint));
    if (m_updater && m_updater->State() == usUpdateAvailable && m_updateLabel->isVisible())
        m_updateLabel->setText(ZentGetResourceString(Updater_UpdateAvailable));
    UpdateTitle();
}

bool TMainForm::DarkStyle() const { return m_app->Settings().m_bDarkStyle; }

void TMainForm::StyleChanged()
{
    const bool dark = DarkStyle();
    m_tabs->SetStyle(dark ? stVS2012 : stVS2008);
    m_clientFrame->SetStyle(m_tabs->Style());
    TzentDockTreeManager &manager = TzentDockTreeManager::Instance();
    manager.SetDarkStyle(dark);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, manager.Color(dpPanelBackground));
    setPalette(pal);
    setStyleSheet(QStringLiteral("QMainWindow::separator { width: %1px; height: %1px; }").arg(dark ? 5 : 4));
    for (TDockFrame *f : findChildren<TDockFrame *>())
        f->Caption()->update();
    update();
}

// ------------------------------------------------------------------------------------
// output, events, background

IOutputTool *TMainForm::outputTool()
{
    if (!OutputTool::Current())
        if (TAppWindows *windows = TAppWindows::Instance())
            windows->FindOrCreateOutputWindow();
    return OutputTool::Current();
}

void TMainForm::recordOutput(const QString &line)
{
    // The window's own record of what it reported, also without an output window.
    m_outputLines << line;
    if (m_outputLines.size() > 1000)
        m_outputLines.removeFirst();
}

void TMainForm::PrintOutput(const QString &text, int type)
{
    static const char *const kPrefix[] = {"", "", "Warning: ", "Error: "};
    recordOutput(QString::fromLatin1(kPrefix[type >= 1 && type <= 3 ? type : 1]) + text);
    if (IOutputTool *tool = outputTool())
        tool->PrintToMessagesPane(text, type);
    // A script that started the program with "-ex" sees warnings and errors
    // on standard error.
    if (type == 2 || type == 3)
        std::fprintf(stderr, "Veltrix: %s: %s\n", type == 3 ? "error" : "warning", qPrintable(text));
    if (type >= 2)
        ShowNewEvents(type);
}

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
    if (TAppWindows *windows = TAppWindows::Instance())
        windows->ShowStartPage();
}

QWidget *TMainForm::outputWidget() const
{
    TWindow *w = TWindows::WindowsExist() ? TWindows::Find(WindowKind::OutputWindow) : nullptr;
    return w ? static_cast<QWidget *>(FrameOf(w)) : nullptr;
}

void TMainForm::ShowNewEvents(int type)
{
    // The output pane shows the events already.
    QWidget *output = outputWidget();
    if (output && output->isVisible() && !output->visibleRegion().isEmpty() && isActiveWindow() &&
        OutputTool::Current() && OutputTool::Current()->GetActivePaneIndex() == opEvents)
        return;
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
    m_newEvents.Hide();
}

bool TMainForm::SetBackgroundImage(const QString &fileName)
{
    RemoveBackgroundImage();
    if (!QFileInfo::exists(fileName) || !MainFormRules::IsPictureFile(fileName))
        return false;
    QPixmap picture(fileName);
    if (picture.isNull())
        return false;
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

void TMainForm::paintBackground(QWidget *viewport)
{
    QPainter p(viewport);
    p.fillRect(viewport->rect(), m_mdi->background());
    if (m_BackImage.isNull())
        return;
    for (int y = 0; y < viewport->height(); y += m_BackImage.height())
        for (int x = 0; x < viewport->width(); x += m_BackImage.width())
            p.drawPixmap(x, y, m_BackImage);
}

// ------------------------------------------------------------------------------------
// windows: containers, tabs, docking

void TMainForm::PlaceWindow(TWindow *window, int oldStyle)
{
    (void)oldStyle;
    const int style = window->WindowStyle();
    window->hide();
    const QSize size = window->UndockSize().isValid() ? window->UndockSize() : window->size();
    if (TDockFrame *frame = FrameOf(window)) {
        if (style != wsTabbed) {
            frame->ApplyStyle(style);
            window->show();
            return;
        }
        frame->TakeWindow();
        removeDockWidget(frame);
        frame->deleteLater();
    }
    if (QMdiSubWindow *sub = SubWindowOf(window)) {
        sub->setWidget(nullptr);
        window->setParent(nullptr);
        m_mdi->removeSubWindow(sub);
        sub->deleteLater();
        const int tab = m_tabs->Model().FindData(window);
        if (tab >= 0) {
            m_tabs->Model().Remove(tab);
            m_tabs->TabsChanged();
        }
    }
    if (!window->property("veltrixPlaced").toBool()) {
        window->setProperty("veltrixPlaced", true);
        connect(window, &QObject::destroyed, this, [this, window] { windowGone(window); });
        connect(window, &QWidget::windowTitleChanged, this, [this, window](const QString &t) {
            const int i = m_tabs->Model().FindData(window);
            if (i >= 0) {
                m_tabs->Model().SetText(i, t);
                m_tabs->TabsChanged();
            }
        });
    }
    if (style == wsTabbed) {
        QMdiSubWindow *sub = m_mdi->addSubWindow(window);
        sub->setProperty("veltrixWindowFrame", true);
        sub->setWindowTitle(window->Caption());
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        if (window->InitRect().isValid() && window->InitRect().right() > 0 && window->InitRect().bottom() > 0)
            sub->setGeometry(window->InitRect());
        // While a layout is read the tabs keep their saved order.
        AddMDITab(window, !m_layout.Loading());
        window->show();
        sub->show();
        return;
    }
    auto *frame = new TDockFrame(window, this);
    frame->setProperty("veltrixWindowFrame", true);
    frame->SetWindowMenu(m_windowPopup);
    frame->ApplyStyle(style);
    addDockWidget(Qt::LeftDockWidgetArea, frame);
    const TDockPanel panel = DockZones::PanelOf(window->DockedTo());
    if (style == wsDockable && panel != dpPanelCount) {
        addDockWidget(areaOf(panel), frame);
        frame->setFloating(false);
        sizePanel(frame, panel);
    } else {
        frame->setFloating(true);
        frame->setGeometry(QRect(window->FloatPosition(), size));
    }
    connect(frame, &QDockWidget::dockLocationChanged, this, [window](Qt::DockWidgetArea area) {
        const TDockPanel p = panelOf(area);
        if (window->WindowStyle() == wsDockable)
            window->SetDockedTo(p == dpPanelCount ? QString() : DockZones::PanelName(p));
    });
    connect(frame, &QDockWidget::topLevelChanged, this, [window, frame](bool floating) {
        if (floating)
            window->SetDockedTo(QString());
        else if (window->WindowStyle() == wsDockable)
            window->SetDockedTo(DockZones::PanelName(panelOf(static_cast<QMainWindow *>(frame->parentWidget())->dockWidgetArea(frame))));
    });
    if (window->InitiallyVisible())
        frame->show();
    else
        frame->hide();
}

void TMainForm::windowGone(TWindow *window)
{
    const int tab = m_tabs->Model().FindData(window);
    if (tab >= 0) {
        m_tabs->Model().Remove(tab);
        m_tabs->TabsChanged();
    }
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (!sub->widget()) {
            m_mdi->removeSubWindow(sub);
            sub->deleteLater();
        }
    for (TDockFrame *f : findChildren<TDockFrame *>())
        if (!f->Window()) {
            removeDockWidget(f);
            f->deleteLater();
        }
    if (m_wndFullScreen == window || !m_wndFullScreen)
        m_wndFullScreen.clear();
}

bool TMainForm::DockWindow(TWindow *window, TDockPanel panel)
{
    // Only dockable windows dock; a floating one is refused by every panel.
    TDockFrame *frame = FrameOf(window);
    if (!frame || window->WindowStyle() != wsDockable || panel == dpPanelCount)
        return false;
    addDockWidget(areaOf(panel), frame);
    frame->setFloating(false);
    sizePanel(frame, panel);
    window->SetDockedTo(DockZones::PanelName(panel));
    if (window->InitiallyVisible() || frame->isVisible())
        frame->show();
    return true;
}

void TMainForm::sizePanel(QDockWidget *frame, TDockPanel panel)
{
    // A panel opens at its remembered size.
    const bool sideways = panel == dpLeft || panel == dpRight;
    resizeDocks({frame}, {std::max(m_layout.PanelSize(panel), TMainLayout::MinPanelSize)}, sideways ? Qt::Horizontal : Qt::Vertical);
}

void TMainForm::UndockWindow(TWindow *window)
{
    if (TDockFrame *frame = FrameOf(window)) {
        frame->setFloating(true);
        window->SetDockedTo(QString());
    }
}

TDockPanel TMainForm::DockedPanel(const TWindow *window) const
{
    TDockFrame *frame = FrameOf(window);
    if (!frame || frame->isFloating())
        return dpPanelCount;
    return panelOf(dockWidgetArea(frame));
}

bool TMainForm::PanelVisible(TDockPanel panel) const
{
    for (TDockFrame *f : findChildren<TDockFrame *>())
        if (!f->isFloating() && !f->isHidden() && panelOf(dockWidgetArea(f)) == panel)
            return true;
    return false;
}

TDockFrame *TMainForm::FrameOf(const TWindow *window) const
{
    if (!window)
        return nullptr;
    for (QWidget *p = window->parentWidget(); p; p = p->parentWidget())
        if (auto *f = qobject_cast<TDockFrame *>(p))
            return f->Window() == window ? f : nullptr;
    return nullptr;
}

QMdiSubWindow *TMainForm::SubWindowOf(const TWindow *window) const
{
    if (!window)
        return nullptr;
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (sub->widget() == window)
            return sub;
    return nullptr;
}

TWindow *TMainForm::ActiveWindow() const
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto *tw = qobject_cast<TWindow *>(w))
            return tw;
    if (QMdiSubWindow *sub = m_mdi->activeSubWindow())
        return qobject_cast<TWindow *>(sub->widget());
    if (const TMDITab *tab = m_tabs->Model().SelectedTab())
        return static_cast<TWindow *>(tab->data);
    return nullptr;
}

void TMainForm::ActivateWindow(TWindow *window)
{
    if (!window)
        return;
    if (QMdiSubWindow *sub = SubWindowOf(window)) {
        if (sub->isMinimized())
            sub->showNormal();
        m_mdi->setActiveSubWindow(sub);
        const int tab = m_tabs->Model().FindData(window);
        if (tab >= 0) {
            m_tabs->Model().SetTabIndexNoEvent(tab);
            m_tabs->update();
        }
    } else if (TDockFrame *f = FrameOf(window)) {
        f->show();
        f->raise();
        f->Caption()->SetActive(true);
    }
    window->setFocus();
    window->UserActivate();
}

void TMainForm::AddMDITab(TWindow *window, bool first)
{
    TMDITabsModel &model = m_tabs->Model();
    const int existing = model.FindData(window);
    if (existing >= 0) {
        model.SetText(existing, window->Caption());
    } else {
        int image = window->WindowImageIndex();
        if (image < 0 && !window->windowIcon().isNull()) {
            image = m_tabs->AddImage(window->windowIcon());
            window->SetWindowImageIndex(image);
        }
        const int index = first ? model.AddFirst(window->Caption(), window, image) : model.Add(window->Caption(), window, image);
        model.SetTabIndexNoEvent(index);
    }
    m_tabs->TabsChanged();
}

void TMainForm::tabSelected(int index, bool byUser)
{
    (void)byUser;
    auto *window = static_cast<TWindow *>(m_tabs->Model().Tab(index).data);
    QMdiSubWindow *sub = SubWindowOf(window);
    if (!sub)
        return;
    if (sub->isMinimized())
        sub->showNormal();
    // A window left beyond the client's edge comes back into sight.
    const QRect client = m_mdi->viewport()->rect();
    QPoint pos = sub->pos();
    if (pos.x() > client.right())
        pos.setX(client.right() - 50);
    if (pos.y() > client.bottom())
        pos.setY(client.bottom() - 50);
    sub->move(pos);
    m_mdi->setActiveSubWindow(sub);
    window->UserActivate();
}

TWindow *TMainForm::FindOrCreateToolWindow(const QString &kind, TDockPanel panel, bool create)
{
    if (!TWindows::WindowsExist())
        return nullptr;
    if (TWindow *w = TWindows::Find(kind))
        return w;
    if (!create || !TWindowKinds::FindWindowKindClass(kind))
        return nullptr;
    auto *w = new TWindow(this);
    TWindows::Instance()->Add(w);
    try {
        w->SetObjectKind(kind);
    } catch (const std::exception &e) {
        if (m_app->DebugLogEnabled())
            DebugOut(QStringLiteral("MainForm"), QStringLiteral("FindOrCreateToolWindow"), QString::fromUtf8(e.what()));
    }
    if (w->ObjectKind().isEmpty()) {
        delete w;
        return nullptr;
    }
    w->SetDockedTo(DockZones::PanelName(panel));
    w->SetWindowStyle(wsDockable);
    DockWindow(w, panel);
    return w;
}

void TMainForm::SetWindowStyle(qintptr style, qintptr window)
{
    auto *w = reinterpret_cast<TWindow *>(window);
    if (TWindows::WindowsExist() && TWindows::Instance()->HasWindow(w))
        w->SetWindowStyle(int(style));
}

// ------------------------------------------------------------------------------------
// full screen

void TMainForm::SetFullScreenWindow(TWindow *window)
{
    if (!window)
        return;
    if (m_wndFullScreen) {
        ReplaceFullScreenWindow(window);
        return;
    }
    setUpdatesEnabled(false);
    m_beforeFullScreenDocks = saveState();
    m_BeforeFullScreenWindowState = windowState();
    m_rcBeforeFullScreenBounds = isMaximized() ? normalGeometry() : geometry();
    m_tabs->hide();
    m_clientFrame->SetBorderShown(false);
    for (QToolBar *b : std::as_const(m_toolbars))
        b->setProperty("visibleBeforeFullScreen", b->isVisible()), b->hide();
    menuBar()->hide();
    for (QDockWidget *d : findChildren<QDockWidget *>())
        d->setProperty("visibleBeforeFullScreen", d->isVisible()), d->hide();
    statusBar()->hide();
    m_wndFullScreen = window;
    if (QMdiSubWindow *sub = SubWindowOf(window)) {
        m_BeforeFullScreenChildMaximized = sub->isMaximized();
        sub->setWindowFlag(Qt::FramelessWindowHint, true);
        sub->showMaximized();
    }
    showFullScreen();
    setUpdatesEnabled(true);
    if (auto *tool = window->ToolInterface<IToolWindow>())
        tool->FullScreenChanged(true);
}

void TMainForm::ReplaceFullScreenWindow(TWindow *window)
{
    if (!m_wndFullScreen) {
        SetFullScreenWindow(window);
        return;
    }
    TWindow *old = m_wndFullScreen;
    if (old == window)
        return;
    if (QMdiSubWindow *sub = SubWindowOf(old))
        sub->setWindowFlag(Qt::FramelessWindowHint, false), sub->showMaximized();
    if (auto *tool = old->ToolInterface<IToolWindow>())
        tool->FullScreenChanged(false);
    m_wndFullScreen = window;
    if (QMdiSubWindow *sub = SubWindowOf(window)) {
        sub->setWindowFlag(Qt::FramelessWindowHint, true);
        sub->showMaximized();
        m_mdi->setActiveSubWindow(sub);
    }
    if (auto *tool = window->ToolInterface<IToolWindow>())
        tool->FullScreenChanged(true);
}

void TMainForm::CancelFullScreenWindow()
{
    if (!m_wndFullScreen)
        return;
    TWindow *window = m_wndFullScreen;
    m_wndFullScreen.clear();
    setUpdatesEnabled(false);
    m_tabs->show();
    m_clientFrame->SetBorderShown(true);
    menuBar()->show();
    for (QToolBar *b : std::as_const(m_toolbars))
        b->setVisible(b->property("visibleBeforeFullScreen").toBool());
    for (QDockWidget *d : findChildren<QDockWidget *>())
        d->setVisible(d->property("visibleBeforeFullScreen").toBool());
    statusBar()->setVisible(m_bShowStatusBar);
    if (m_BeforeFullScreenWindowState & Qt::WindowMaximized) {
        showNormal();
        setGeometry(m_rcBeforeFullScreenBounds);
        showMaximized();
    } else {
        showNormal();
        setGeometry(m_rcBeforeFullScreenBounds);
    }
    if (QMdiSubWindow *sub = SubWindowOf(window)) {
        sub->setWindowFlag(Qt::FramelessWindowHint, false);
        if (m_BeforeFullScreenChildMaximized)
            sub->showMaximized();
        else
            sub->showNormal();
    }
    setUpdatesEnabled(true);
    if (auto *tool = window->ToolInterface<IToolWindow>())
        tool->FullScreenChanged(false);
}

// ------------------------------------------------------------------------------------
// layouts and toolbars

QString TMainForm::LayoutFileName() const
{
    if (TProject *p = m_app->ActiveProject(); p && !p->fullName().isEmpty()) {
        const QFileInfo f(p->fullName());
        return f.absolutePath() + u'/' + f.completeBaseName() + QStringLiteral(".dsk");
    }
    return TApplication::GetUserDataDir() + QStringLiteral("Veltrix.dsk");
}

void TMainForm::LoadLayout()
{
    if (TWindows::WindowsExist())
        TWindows::Instance()->CloseAll(caaForceCloseAll, nullptr);
    QString file = LayoutFileName();
    if (!QFileInfo::exists(file))
        file = TApplication::GetProgramDir() + QStringLiteral("Data/Veltrix.default.dsk");
    if (QFileInfo::exists(file)) {
        if (TWindows::WindowsExist())
            TWindows::Instance()->SetLoadingLayout(true);
        m_layout.ReadLayoutFile(file);
        if (TWindows::WindowsExist())
            TWindows::Instance()->SetLoadingLayout(false);
    }
    if (const TMDITab *tab = m_tabs->Model().SelectedTab())
        ActivateWindow(static_cast<TWindow *>(tab->data));
}

bool TMainForm::SaveLayout()
{
    QString error;
    if (m_layout.SaveLayout(LayoutFileName(), &error))
        return true;
    if (m_app->DebugLogEnabled())
        DebugOut(QStringLiteral("MainForm"), QStringLiteral("SaveLayout"), error);
    TApplication::ShowMessage(TMsgKind::Error, QString(), ZentFormat(Main_LayoutSaveFailedFmt, {LayoutFileName(), error}));
    return false;
}

void TMainForm::AutoSaveLayout()
{
    if (m_fAutoSaveProjectDesktop && isVisible())
        SaveLayout();
}

QSize TMainForm::ClientSize() const
{
    return size();
}

QList<TWindow *> TMainForm::WindowsInSaveOrder() const
{
    QList<TWindow *> order;
    for (int i = 0; i < m_tabs->Model().Count(); ++i)
        order << static_cast<TWindow *>(m_tabs->Model().Tab(i).data);
    if (TWindows::WindowsExist())
        for (TWindow *w : TWindows::Instance()->Windows())
            if (!order.contains(w))
                order << w;
    return order;
}

int TMainForm::WindowListCount() const
{
    return TWindows::WindowsExist() ? TWindows::Instance()->Count() : 0;
}

int TMainForm::SelectedTabIndex() const { return m_tabs->Model().TabIndex(); }
int TMainForm::TabCount() const { return m_tabs->Model().Count(); }

void TMainForm::SelectTab(int index)
{
    m_tabs->Model().SetTabIndex(index);
    m_tabs->update();
}

bool TMainForm::SelectedTabMaximized() const
{
    if (m_wndFullScreen)
        return m_BeforeFullScreenChildMaximized;
    const TMDITab *tab = m_tabs->Model().SelectedTab();
    QMdiSubWindow *sub = tab ? SubWindowOf(static_cast<TWindow *>(tab->data)) : nullptr;
    return sub && sub->isMaximized();
}

QList<TDockZoneEntry> TMainForm::DockedWindows(TDockPanel panel) const
{
    QList<TDockZoneEntry> entries;
    QList<TDockFrame *> seen;
    int group = 0;
    for (TDockFrame *f : findChildren<TDockFrame *>()) {
        if (!f->Window() || f->isFloating() || panelOf(dockWidgetArea(f)) != panel || seen.contains(f))
            continue;
        // Frames tabbed together share one group.
        QList<TDockFrame *> members{f};
        for (QDockWidget *t : tabifiedDockWidgets(f))
            if (auto *tf = qobject_cast<TDockFrame *>(t); tf && tf->Window())
                members << tf;
        for (TDockFrame *m : members) {
            seen << m;
            const int extent = panel == dpLeft || panel == dpRight ? m->height() : m->width();
            entries << TDockZoneEntry{m->Window()->objectName(), group, extent};
        }
        ++group;
    }
    return entries;
}

void TMainForm::ArrangeDocked(TDockPanel panel, const QList<TDockZoneEntry> &zones)
{
    QHash<int, TDockFrame *> groupHead;
    QList<QDockWidget *> heads;
    QList<int> extents;
    for (const TDockZoneEntry &e : zones) {
        TWindow *w = TWindows::WindowsExist() ? TWindows::Instance()->FindName(e.name) : nullptr;
        TDockFrame *f = FrameOf(w);
        if (!f || DockedPanel(w) != panel)
            continue;
        if (TDockFrame *head = groupHead.value(e.group)) {
            tabifyDockWidget(head, f);
        } else {
            groupHead.insert(e.group, f);
            heads << f;
            extents << std::max(e.extent, 20);
        }
    }
    if (!heads.isEmpty())
        resizeDocks(heads, extents, panel == dpLeft || panel == dpRight ? Qt::Vertical : Qt::Horizontal);
}

TWindow *TMainForm::RestoreWindow(TMemIniFile &ini, const QString &section)
{
    auto *w = new TWindow(this);
    if (TWindows::WindowsExist())
        TWindows::Instance()->Add(w);
    bool ok = false;
    try {
        ok = w->LoadLayoutFromCustomIni(ini, this, section);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ok) {
        delete w;
        return nullptr;
    }
    if (w->width() <= 0 || w->height() <= 0)
        w->resize(300, 200);
    return w;
}

void TMainForm::ReadClosedWindows(const TMemIniFile &ini)
{
    if (TWindows::WindowsExist())
        TWindows::Instance()->OnLoadLayout(ini);
}

void TMainForm::WriteClosedWindows(TMemIniFile &ini)
{
    if (TWindows::WindowsExist())
        TWindows::Instance()->OnSaveLayout(ini);
}

void TMainForm::ApplyPanelSizes(const int sizes[dpPanelCount])
{
    QList<QDockWidget *> docks;
    QList<int> horizontal, vertical;
    QList<QDockWidget *> hDocks, vDocks;
    for (TDockFrame *f : findChildren<TDockFrame *>()) {
        const TDockPanel p = DockedPanel(f->Window());
        if (p == dpLeft || p == dpRight)
            hDocks << f, horizontal << sizes[p];
        else if (p == dpTop || p == dpBottom)
            vDocks << f, vertical << sizes[p];
    }
    if (!hDocks.isEmpty())
        resizeDocks(hDocks, horizontal, Qt::Horizontal);
    if (!vDocks.isEmpty())
        resizeDocks(vDocks, vertical, Qt::Vertical);
}

void TMainForm::MaximizeActive(bool maximize)
{
    // Tabbed windows whose left or top came out negative move back to 0.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        QPoint p = sub->pos();
        if (p.x() < 0 || p.y() < 0)
            sub->move(std::max(p.x(), 0), std::max(p.y(), 0));
    }
    const TMDITab *tab = m_tabs->Model().SelectedTab();
    if (QMdiSubWindow *sub = tab ? SubWindowOf(static_cast<TWindow *>(tab->data)) : nullptr; sub && maximize)
        sub->showMaximized();
}

void TMainForm::restoreToolbars()
{
    const QString file = TApplication::GetUserDataDir() + QStringLiteral("Toolbars.ini");
    if (!QFileInfo::exists(file))
        return;
    TMemIniFile ini(file);
    const QByteArray state = QByteArray::fromHex(ini.ReadString(QStringLiteral("Toolbars"), QStringLiteral("State"), QString()).toLatin1());
    // A damaged file leaves the default toolbars.
    if (state.isEmpty() || !restoreState(state, 1))
        PrintOutput(ZentFormat(Main_ToolbarsDamagedFmt, {file}), 2);
    menuBar()->show();
}

void TMainForm::saveToolbars()
{
    TMemIniFile ini(TApplication::GetUserDataDir() + QStringLiteral("Toolbars.ini"));
    ini.WriteString(QStringLiteral("Toolbars"), QStringLiteral("State"), QString::fromLatin1(saveState(1).toHex().toUpper()));
    ini.UpdateFile();
}

// ------------------------------------------------------------------------------------
// macros

void TMainForm::UpdateMacroList()
{
    if (!m_macroBox)
        return;
    const QSignalBlocker block(m_macroBox);
    const int selected = m_macroList->Rebuild(m_strSelectedMacro);
    m_macroBox->clear();
    for (const TMacroEntry &e : m_macroList->Entries())
        m_macroBox->addItem(e.name);
    m_macroBox->setCurrentIndex(selected);
}

bool TMainForm::StartMacro(const TMacroEntry &entry, const QString &parameter)
{
    return m_macroList->Start(entry, parameter);
}

bool TMainForm::StartStandardMacro(const QString &name)
{
    m_macroList->Rebuild(QString());
    for (const TMacroEntry &e : m_macroList->Entries())
        if (e.kind != TMacroEntry::mkVBS && e.name.compare(name, Qt::CaseInsensitive) == 0) {
            const bool started = StartMacro(e, QString());
            UpdateMacroList();
            return started;
        }
    UpdateMacroList();
    return false;
}

void TMainForm::StopStandardMacro()
{
    if (m_macroList->StandardRunning())
        m_macroList->Stop();
}

void TMainForm::macroRunningChanged(bool running)
{
    // While a macro runs the box is locked and the tray icon turns.
    if (m_macroBox)
        m_macroBox->setEnabled(!running);
    if (running) {
        if (!m_trayIcon) {
            m_trayIcon = new QSystemTrayIcon(this);
            connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::DoubleClick)
                    m_macroList->Stop();
            });
        }
        m_trayIcon->setToolTip(ZentGetResourceString(Main_MacroTrayIconHint));
        m_trayIcon->setIcon(trayFrame(m_trayFrame = 0));
        if (QSystemTrayIcon::isSystemTrayAvailable())
            m_trayIcon->show();
        m_trayTimer->start();
    } else {
        m_trayTimer->stop();
        if (m_trayIcon)
            m_trayIcon->hide();
    }
    m_trayShown = running;
    m_commands->UpdateAll();
    // A program started just for one VBS macro ends with it.
    if (!running && m_macroList->LastRunKind() == TMacroEntry::mkVBS)
        m_app->OnVBSMacroFinished();
}

// ------------------------------------------------------------------------------------
// close

bool TMainForm::CloseQuery()
{
    if (const TMDITab *tab = m_tabs->Model().SelectedTab())
        if (QMdiSubWindow *sub = SubWindowOf(static_cast<TWindow *>(tab->data)))
            m_layout.SetMaximizedWindows(sub->isMaximized());
    m_macroList->Stop();
    bool answer = true;
    if (!AppStateHas(asForcedTermination))
        answer = m_app->SaveModified();
    UpdateMacroList();
    UpdateTitle();
    return answer;
}

void TMainForm::doFormClose()
{
    if (TProject *p = m_app->ActiveProject()) {
        m_app->Settings().m_strLastProject = p->fullName();
        AppStateSet(asMainWindowClosing);
        m_app->CloseProject(2);
    } else {
        m_app->Settings().m_strLastProject.clear();
        if (TDocuments *d = TDocuments::Instance())
            d->CloseAll(2);
        SaveLayout();
    }
    AppStateSet(asMainWindowClosing);
    TAppEvents::FireOn(evOnApplicationShutDown);
    if (TWindows::WindowsExist()) {
        TWindows::Instance()->SetShuttingDown(true);
        TWindows::Instance()->CloseAll(caaForceCloseAll, nullptr);
    }
    CancelFullScreenWindow();
    MainServices::SaveKeyboardMap();
    writeSettings();
    saveToolbars();
}

void TMainForm::closeEvent(QCloseEvent *e)
{
    if (!CloseQuery()) {
        e->ignore();
        return;
    }
    doFormClose();
    e->accept();
    // Closing the main window ends the program, as with every other road out.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

// ------------------------------------------------------------------------------------
// events

void TMainForm::OnAppEvent(TEventKind kind, QObject *subject)
{
    switch (kind) {
    case evOnProjectNew:
        // A new project shows the project manager, when that tool exists.
        if (m_app->ActiveProject() && !AppStateHas(asProjectLoading) && isVisible()) {
            TWindow *manager = FindOrCreateToolWindow(WindowKind::ProjectManager, dpLeft, false);
            TDockFrame *frame = FrameOf(manager);
            if (!manager || (frame && frame->isHidden()))
                m_commands->Execute(QStringLiteral("ToggleProjectManager"));
        }
        break;
    case evOnProjectOpened:
        UpdateTitle();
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
        break;
    case evOnAddInDisabled: {
        // The toolbar of an add-in that is no longer connected goes.
        QStringList captions;
        for (const TAddInMenuEntry &a : AddInMenus::Entries())
            captions << a.ToolbarCaption().toLower();
        for (QToolBar *b : findChildren<QToolBar *>())
            if (!AddInMenus::IsToolbarPredefined(b->objectName()) && !captions.contains(b->windowTitle().toLower())) {
                removeToolBar(b);
                b->deleteLater();
            }
        UpdateAddInToolMenu();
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
        const bool typed = docs && !ext.isEmpty() && docs->FindDocTemplateByFileExt(u'.' + ext);
        switch (MainFormRules::DropUse(file, typed)) {
        case MainFormRules::duOpen: {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            QString error;
            const bool opened = m_app->OpenDocumentFile(file, &error);
            QApplication::restoreOverrideCursor();
            if (!opened && !error.isEmpty())
                PrintOutput(ZentFormat(Main_DropOpenFailedFmt, {file, error}), 3);
            break;
        }
        case MainFormRules::duBackground:
            SetBackgroundImage(file);
            break;
        case MainFormRules::duNothing:
            break;
        }
    }
}

void TMainForm::snapSubWindow(QMdiSubWindow *sub, const QRect &before)
{
    if (m_snapping || m_snapSuspended || m_layout.Loading() || m_wndFullScreen || !m_app->Settings().m_bWindowBorderSnap
        || sub->isMaximized() || sub->isMinimized() || !sub->isVisible())
        return;
    QList<QRect> others;
    for (QMdiSubWindow *o : m_mdi->subWindowList())
        if (o != sub && o->isVisible() && !o->isMinimized())
            others << o->geometry();
    const BorderSnap::TEdges edges = BorderSnap::CollectSnapEdges(m_mdi->viewport()->size(), others);
    const QRect snapped = BorderSnap::Snap(before, sub->geometry(), edges, m_app->Settings().m_nWindowBorderSnapDistance);
    if (snapped == sub->geometry())
        return;
    m_snapping = true;
    sub->setGeometry(snapped);
    m_snapping = false;
}

void TMainForm::rememberPanelSize(TDockFrame *frame)
{
    // Sizing a docked window sizes its panel, which keeps that size for the
    // next time it opens and in the layout file.
    if (m_fInitializing || m_layout.Loading() || m_wndFullScreen || frame->isFloating() || frame->isHidden())
        return;
    const TDockPanel panel = DockedPanel(frame->Window());
    if (panel == dpPanelCount)
        return;
    const int size = panel == dpLeft || panel == dpRight ? frame->width() : frame->height();
    if (size >= TMainLayout::MinPanelSize)
        m_layout.SetPanelSize(panel, size);
}

void TMainForm::trackDockDrag(TDockFrame *frame)
{
    // While a dockable window is dragged its drop rectangle shows.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        m_dropBand->hide();
        return;
    }
    const QRect rect = DockDropRect(frame->Window(), QCursor::pos());
    if (rect.isNull()) {
        m_dropBand->hide();
        return;
    }
    m_dropBand->setGeometry(rect);
    m_dropBand->show();
}

QRect TMainForm::DockDropRect(const TWindow *window, const QPoint &globalPos) const
{
    // Only dockable windows dock.
    if (!window || window->WindowStyle() != wsDockable)
        return QRect();
    const QWidget *client = centralWidget();
    const QRect inner(client->mapToGlobal(QPoint(0, 0)), client->size());
    const QRect outer(mapToGlobal(QPoint(0, 0)), size());
    // Beside a docked window under the point.
    for (TDockFrame *f : findChildren<TDockFrame *>()) {
        if (f->Window() == window || f->isFloating() || f->isHidden())
            continue;
        QRect rect;
        if (QRect(f->mapToGlobal(QPoint(0, 0)), f->size()).contains(globalPos)
            && ComputeDockingRect(f, rect, globalPos) != dsNone)
            return rect;
    }
    // An empty panel, when the point is near its edge of the client area
    // (within 20 pixels inside, or between the client and the window edge):
    // the area the panel would open with.
    constexpr int Reach = 20;
    const int distance[dpPanelCount] = {globalPos.x() - inner.left(), inner.right() - globalPos.x(),
                                        globalPos.y() - inner.top(), inner.bottom() - globalPos.y()};
    if (!outer.contains(globalPos))
        return QRect();
    for (int p = 0; p < dpPanelCount; ++p) {
        const auto panel = TDockPanel(p);
        if (distance[p] >= Reach || PanelVisible(panel))
            continue;
        return MainFormRules::EmptyPanelDropRect(panel, inner, m_layout.PanelSize(panel), ClientSize());
    }
    return QRect();
}

bool TMainForm::event(QEvent *e)
{
    if (e->type() == TAppMessageEvent::eventType()) {
        m_app->HandleAppMessage(*static_cast<TAppMessageEvent *>(e));
        return true;
    }
    if (e->type() == QEvent::WindowActivate && !AppStateHas(asFileDateCheckPending)) {
        // One check of the files' dates per activation, however many
        // activations arrive before it runs.
        AppStateSet(asFileDateCheckPending);
        QCoreApplication::postEvent(this, new TAppMessageEvent(amFileDateCheck));
    }
    if (e->type() == QEvent::StatusTip && m_bShowStatusBar) {
        const QString tip = static_cast<QStatusTipEvent *>(e)->tip();
        if (!tip.contains(u'='))
            m_hintLabel->setText(tip);
        return true;
    }
    return QMainWindow::event(e);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_updateLabel && e->type() == QEvent::MouseButtonRelease && m_updater) {
        m_updater->OnStatusBarLabelClick();
        return true;
    }
    if (watched == m_newEventsLabel && e->type() == QEvent::MouseButtonRelease) {
        if (IOutputTool *tool = outputTool()) {
            tool->ShowTool();
            tool->SetActivePaneIndex(opEvents);
        }
        HideNewEvents();
        return true;
    }
    if (watched == m_mdi->viewport() && e->type() == QEvent::Paint && !m_BackImage.isNull()) {
        paintBackground(m_mdi->viewport());
        return true;
    }
    if (watched == m_macroBox && e->type() == QEvent::KeyPress) {
        // Typing into the box searches its entries.
        const QString text = static_cast<QKeyEvent *>(e)->text();
        if (!text.isEmpty()) {
            const int index = m_macroList->SearchKey(text.at(0));
            if (index >= 0) {
                m_macroBox->setCurrentIndex(index);
                return true;
            }
        }
    }
    if (e->type() == QEvent::ShortcutOverride && watched->isWidgetType() && isAncestorOf(static_cast<QWidget *>(watched))) {
        // The tools, the symbol files' function keys and the other command
        // lists come before the menus' shortcuts.
        auto *key = static_cast<QKeyEvent *>(e);
        if (RouteKey(key->key(), key->modifiers())) {
            m_swallowKey = key->key();
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && m_swallowKey != 0) {
        // The press of a key taken at its shortcut check goes no further.
        const bool same = static_cast<QKeyEvent *>(e)->key() == m_swallowKey;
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
            if (drag->mimeData()->hasUrls() && (e->type() == QEvent::DragEnter || bare))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(e);
            if (m_mdi->viewport()->childAt(drop->position().toPoint()))
                return true;
            QStringList files;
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
        if (e->type() == QEvent::Move)
            snapSubWindow(sub, QRect(static_cast<QMoveEvent *>(e)->oldPos(), sub->size()));
        else if (e->type() == QEvent::Resize)
            snapSubWindow(sub, QRect(sub->pos(), static_cast<QResizeEvent *>(e)->oldSize()));
    }
    if (auto *frame = qobject_cast<TDockFrame *>(watched); frame && frame->parentWidget() == this) {
        if (e->type() == QEvent::Resize)
            rememberPanelSize(frame);
        else if (e->type() == QEvent::Move && frame->isFloating())
            trackDockDrag(frame);
    }
    if (e->type() == QEvent::MouseButtonRelease && m_dropBand->isVisible())
        m_dropBand->hide();
    if (watched == m_macroBox && e->type() == QEvent::FocusOut)
        m_macroList->ClearSearch();
    return QMainWindow::eventFilter(watched, e);
}
