// TMainForm: the main window of the program. Menus and toolbars bound to
// the command table's actions, four dock panels for tool windows, the MDI
// area under our own tab strip, an output dock, a status bar, the macro bar,
// full screen, layout files and printing's status. It is thin: the rules
// live in TMainCommands, TMainLayout, TMDITabsModel and MainFormRules, and
// the form wires them to the application core.
#pragma once

#include "veltrix/app/AppEvents.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/OutputTool.h"
#include "veltrix/app/Updater.h"
#include "veltrix/ui/main/MainFormRules.h"
#include "veltrix/ui/main/MainLayout.h"
#include "veltrix/app/Window.h"

#include <QMainWindow>
#include <QPixmap>
#include "packages/dialogs/DlgCustomize.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class QComboBox;
class TProject;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class TTransparentDragDockObject;

class TToolbarCustomizer;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class TApplication;
class TAutoMainForm;
class TDockFrame;
class TFullScreenHost;
class TMacroList;
class TMainCommands;
class TMDIClientFrame;
class TMDITabSet;
class TWindow;
class TDocument;
class TProjectItem;
struct IFileCommands;
struct TMacroEntry;

class TMainForm : public QMainWindow, public IMainWindow, private ILayoutHost
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSaveProjectDesktop READ AutoSaveProjectDesktop WRITE SetAutoSaveProjectDesktop)
    Q_PROPERTY(bool PlaySoundOnEvent READ PlaySoundOnEvent WRITE SetPlaySoundOnEvent)
    Q_PROPERTY(bool ShowStatusBar READ ShowStatusBar WRITE SetShowStatusBar)

public:
    // The main window's help page and the least size it may be made.
    static constexpr int kHelpContext = 1000;
    static constexpr int kMinimumWidth = 240, kMinimumHeight = 180;

    static constexpr const char *Kind = "{7BF0CC9B-1632-4935-AD9A-ACE17D48E2C9}";

    explicit TMainForm(TApplication *app);
    ~TMainForm() override;
    // The one main window, null before creation and after destruction.
    static TMainForm *Instance();

    // How the update check runs its service program (tests hand in a fake).
    static void SetUpdaterRunnerFactory(std::function<std::shared_ptr<IUpdaterRunner>()> factory);
    // Answers the open dialogs; an empty answer is a cancel.
    using TFileChooser = std::function<QString(const QString &filter)>;
    static void SetFileChooser(TFileChooser chooser);
    // Beeps of the new-events indicator (tests count them).
    static void SetBeeper(std::function<void(int kind)> beeper);
    // The symbol files' bindings of F2..F12 (transmit messages, macros):
    // true when the key was taken. The symbols subsystem sets it.
    using TFunctionKeyHandler = std::function<bool(int functionKey)>;
    static void SetFunctionKeyHandler(TFunctionKeyHandler handler);
    // Offers a key to the bindings; never for a text window.
    bool HandleFunctionKey(int qtKey, Qt::KeyboardModifiers modifiers);
    // The whole road of a key before the menus see it: the active tool
    // window, the symbol files' function keys, then the shortcuts of the
    // external tools, the add-ins and the VBS macros. True when taken.
    bool RouteKey(int qtKey, Qt::KeyboardModifiers modifiers);
    // Starts a program without a shell (the symbol editor); tests record it.
    using TProcessStarter = std::function<bool(const QString &program, const QStringList &arguments, const QString &folder)>;
    static void SetProcessStarter(TProcessStarter starter);
    // Picks the printer of a text print; false cancels (tests print to PDF).
    using TPrinterChooser = std::function<bool(QPrinter &printer)>;
    static void SetPrinterChooser(TPrinterChooser chooser);
    // Answers the text print dialog in place of the user (tests).
    using TTextPrintChooser = std::function<bool(struct TPrintStruct &print)>;
    static void SetTextPrintChooser(TTextPrintChooser chooser);

    // --- IMainWindow ---------------------------------------------------------
    QWidget *Widget() override { return this; }
    QList<QAction *> CommandActions() const override;
    void LoadLayout() override;
    void FinalizeInitialization() override;
    void UpdateTitle() override;
    bool CloseQuery() override;
    void CleanUp() override;
    bool HasOutput() const override { return true; }
    void PrintOutput(const QString &text, int type) override;
    void PrintMacroOutput(const QString &text) override;
    void NewEventArrived(int type) override;
    void ShowStartPage() override;
    void CloseStartPage() override;
    // The start page's lists read the reopen menus: after UpdateRecentProjects.
    void RedrawStartPage() override;
    void CloseAboutWindow() override;
    void ClearProperties() override;
    // Both reopen menus: the start page's lists (projects and files) ask
    // for this one after either changed.
    void UpdateRecentProjects() override;
    void ResetAllActionShortcuts() override;
    void ProjectOpenExecute() override;
    void FileOpenExecute() override;
    void ProjectNewExecute() override;
    void ProjectNewAssistantExecute() override;
    void SetWindowStyle(qintptr style, qintptr window) override;
    bool ShowToolWindow(QWidget *window, bool visible) override;
    bool ActivateListedWindow(QWidget *window) override;
    void UpdateMacroList() override;
    bool StartStandardMacro(const QString &name) override;
    void StopStandardMacro() override;
    // The external tools' first 16 actions at the top of the Tools menu.
    void UpdateUserToolActions();
    QList<QAction *> UserToolItems() const { return m_userToolItems; }
    // The add-ins' entries of the Tools menu and their toolbars.
    void UpdateAddInToolMenu();
    QList<QAction *> AddInMenuItems() const { return m_addInMenuItems; }
    QToolBar *FindAddInToolbar(const QString &caption) const;
    void HideNewEvents() override;
    void OnSetActiveProject(TProject *project) override;
    // A window got its content: a tool window framed before it had its
    // kind takes the kind's panel now.
    void OnInitializeWindow(QWidget *window) override;
    // Called by a window's destructor: the full-screen window going ends
    // full screen, and with the last tab the tab icons go.
    void OnDestroyWindow(QWidget *window) override;
    void AutoSaveLayout() override;
    void TranslationChanged() override;

    // The application event hub's events (through the automation object).
    void OnAppEvent(TEventKind kind, QObject *subject);

    // --- macros ------------------------------------------------------------------
    // Starts a macro of the box; nothing while one runs.
    bool StartMacro(const TMacroEntry &entry, const QString &parameter);
    bool MacroTrayIconShown() const { return m_trayShown; }
    // What follows an accepted options dialog that was shown on `page`,
    // with the language that was set before it.
    void AfterOptions(int page, const QString &previousLocale);
    int OptionsPage() const { return m_nOptionsPage; }
    // Whether the symbol editor sits next to the program (found at start).
    void SetSymbolEditorAvailable(bool available) { m_fSymbolEditorAvailable = available; }

    // --- the window's parts ----------------------------------------------------
    TMainCommands *Commands() const { return m_commands; }
    TMDITabSet *TabSet() const { return m_tabs; }
    QMdiArea *MdiArea() const { return m_mdi; }
    TMainLayout &Layout() { return m_layout; }
    TMacroList *Macros() const { return m_macroList.get(); }
    QComboBox *MacroBox() const { return m_macroBox; }
    QString OutputText() const;
    QLabel *NewEventsLabel() const { return m_newEventsLabel; }
    const TNewEventsIndicator &NewEvents() const { return m_newEvents; }
    TUpdater *Updater() const { return m_updater.get(); }

    // The layout file of the context: the project's ".dsk", else the user's.
    QString LayoutFileName() const;
    bool SaveLayout();

    // --- windows, docking, full screen ---------------------------------------
    // Puts a window into the container of its style (dock frame or MDI child).
    void PlaceWindow(TWindow *window, int oldStyle);
    // Docks a dockable window into a panel; false for other styles.
    bool DockWindow(TWindow *window, TDockPanel panel);
    void UndockWindow(TWindow *window);
    TDockPanel DockedPanel(const TWindow *window) const;
    bool PanelVisible(TDockPanel panel) const;
    TDockFrame *FrameOf(const TWindow *window) const;
    QMdiSubWindow *SubWindowOf(const TWindow *window) const;
    TWindow *ActiveWindow() const;
    // The window of the front document: the active window when it shows a
    // document, else the tabbed window in front (the focus may be in a dock).
    TWindow *FrontDocumentWindow() const;
    // The one road by which a user closes a window (Window > Close, File >
    // Close, the frame's own close button): a document closes after its
    // question and takes its window along; a tabbed window without one is
    // freed, a tool window hidden. True when the window went.
    bool UserCloseWindow(TWindow *window);
    void ActivateWindow(TWindow *window);
    void AddMDITab(TWindow *window, bool first);
    // Full screen of a window of any style: a tabbed one as its maximised
    // MDI child without frame, a floating or docked one in the full-screen
    // host over the document area (its frame keeps its place for it).
    TWindow *FullScreenWindow() const override { return m_wndFullScreen; }
    void SetFullScreenWindow(TWindow *window) override;
    void CancelFullScreenWindow() override;
    void ReplaceFullScreenWindow(TWindow *window) override;
    // The panel a tool window of the kind docks into when it is first shown.
    static TDockPanel DefaultPanel(const QString &kind);
    // The finder of a tool window by kind: the open one, else a new dockable
    // one when the kind is known; null when neither.
    TWindow *FindOrCreateToolWindow(const QString &kind, TDockPanel panel, bool create = true);
    // Shows and activates the receive/transmit window, made tabbed when
    // missing; null when the connections are not there.
    TWindow *ShowReceiveTransmitWindow();

    // --- services of the main window to the rest of the program ---------------
    // Restores the window from its minimised state and brings it before the others.
    void BringWindowToFront();
    // The document of the window on the selected tab; null when none.
    TDocument *GetActiveTabbedDocument() const;
    // The rectangle of the document area, in its own coordinates.
    QRect GetClientAreaRect() const;
    // The project manager and the library browser redraw their trees.
    void UpdateProjectManager();
    void UpdateLibraryBrowser();
    // Set around a command that adds to the project (the new item is then
    // selected in the project manager); shows an item there.
    void ProjectManagerUserAction(bool userAction);
    bool ShowFileInProjectManager(const TProjectItem *item);
    // Nested: the document area is drawn again once the last one ends.
    void BeginClientUpdate();
    void EndClientUpdate();
    bool ClientUpdating() const { return m_clientUpdates > 0; }

    // --- status ----------------------------------------------------------------
    void ShowNewEvents(int type);
    // The output window's tool, made when its kind is entered; null without.
    static IOutputTool *outputTool();
    void recordOutput(const QString &line);
    QWidget *outputWidget() const;
    bool SetBackgroundImage(const QString &fileName);
    void RemoveBackgroundImage();
    QString BackgroundImage() const { return m_strBackImage; }
    void SetShowStatusBar(bool value);
    bool ShowStatusBar() const { return m_bShowStatusBar; }
    bool AutoSaveProjectDesktop() const { return m_fAutoSaveProjectDesktop; }
    void SetAutoSaveProjectDesktop(bool v) { m_fAutoSaveProjectDesktop = v; }
    bool PlaySoundOnEvent() const { return m_fPlaySoundOnEvent; }
    void SetPlaySoundOnEvent(bool v) { m_fPlaySoundOnEvent = v; }
    void StyleChanged();
    bool DarkStyle() const;
    // Opens a file, makes its window and runs the content's Apply.
    int OpenAndApplyDocument(const QString &fileName);
    // Files dropped onto the bare MDI client: those of a document type open,
    // the others are offered as background picture.
    void DropFiles(const QStringList &files);
    // The rectangle a dragged window would take when dropped at the global
    // point: beside a docked window of the panel under the point, or the
    // area an empty panel would open with. Null when nothing accepts it.
    // The toolbar customize dialog (View > Toolbars > Customize..., and the
    // toolbar area's menu); one at a time, over the window.
    void ShowCustomizeDialog();
    TCustomizeDialog *CustomizeDialog() const { return m_customizeDialog; }
    QMenu *createPopupMenu() override;
    // One step of a floating frame's drag: the translucent rectangle shows
    // where the window would dock at globalPos; a released button ends it.
    void TrackDockDrag(TDockFrame *frame, const QPoint &globalPos, bool buttonDown);
    QRect DockDropRect(const TWindow *window, const QPoint &globalPos) const;
    TMDIClientFrame *ClientFrame() const { return m_clientFrame; }
    // Reads the placement; tests give the monitor.
    void SetApplicationWindowSizeAndPosition(QRect bounds, bool maximized, const QRect &monitor);
    QMenu *WindowPopupMenu() const { return m_windowPopup; }
    QMenu *BackgroundPopupMenu() const { return m_backgroundPopup; }

    TAutoMainForm *GetAutoObject();
    void AutoObjectGone(TAutoMainForm *object);

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // Shows and activates a window of the document area (start page, about
    // window), maximised while tabbed windows are kept maximised.
    void showDocumentAreaWindow(TWindow *window);

    // --- ILayoutHost -----------------------------------------------------------
    QSize ClientSize() const override;
    QList<TWindow *> WindowsInSaveOrder() const override;
    int WindowListCount() const override;
    int SelectedTabIndex() const override;
    int TabCount() const override;
    void SelectTab(int index) override;
    bool SelectedTabMaximized() const override;
    QList<TDockZoneEntry> DockedWindows(TDockPanel panel) const override;
    void ArrangeDocked(TDockPanel panel, const QList<TDockZoneEntry> &zones) override;
    TWindow *RestoreWindow(TMemIniFile &ini, const QString &section) override;
    void ReadClosedWindows(const TMemIniFile &ini) override;
    void WriteClosedWindows(TMemIniFile &ini) override;
    void Output(const QString &text, int type) override { PrintOutput(text, type); }
    void ApplyPanelSizes(const int sizes[dpPanelCount]) override;
    void MaximizeActive(bool maximize) override;

    void bindMacroCommands();
    void bindEditorCommands();
    void bindConnectionsCommands();
    void macroRunningChanged(bool running);
    bool printActiveText();
    // Fires the deactivation of the tabbed window active before and the
    // activation of the new one; null (the program lost the focus) changes
    // nothing while the old window is still tabbed.
    void mdiActivated(QMdiSubWindow *sub);
    // A text document through the text print view, after the printer choice.
    bool printText(class TTextDocument *doc);
    bool routeSourceShortcut(const QKeySequence &key);
    void snapSubWindow(QMdiSubWindow *sub, const QRect &before);
    void rememberPanelSize(TDockFrame *frame);
    // The panel of a window's first placement by its kind; none for others.
    TDockPanel firstPanelOf(const TWindow *window) const;
    void trackDockDrag(TDockFrame *frame);
    void fillToolbarsMenu(QMenu *menu);
    void registerOwnedToolCommands(const QString &activate, const QString &toggle, const QString &kind);
    void endDockDrag();
    void createMenus();
    void createToolbars();
    void createStatusBar();
    void bindCommands();
    void bindFileCommands();
    void bindViewCommands();
    void bindWindowCommands();
    // Window > Tile: side by side (vertical) or one above the other.
    void cascadeWindows();
    void tileWindows(bool vertical);
    // F2..F12 of a symbol file: the standard macro of that name, else the VBS procedure.
    bool startMacroByName(const QString &name);
    void bindTargetCommands();
    void readSettings();
    void writeSettings();
    void restoreToolbars();
    // Without a saved arrangement the toolbars take as many rows as the
    // window's width needs, so that none hides commands behind its overflow.
    void arrangeToolbarRows();
    void remapEarlyFloats();
    // A shown toolbar narrower than its commands need (some sit in its overflow).
    bool toolbarSqueezed() const;
    void saveToolbars();
    void windowGone(TWindow *window);
    // Full screen's place of one window: its MDI child maximised without
    // frame, or the host; leaving puts it back (a tabbed window maximised
    // when it moves on, else in its state from before), unless it is going.
    bool canShowFullScreen(const TWindow *window) const;
    void showInFullScreenPlace(TWindow *window);
    void leaveFullScreenPlace(TWindow *window, bool keepMaximized, bool going);
    void leaveFullScreen(bool windowGoing);
    // The frame of a tool window, back from full screen first: what is then
    // done to the frame is done to the window the user sees.
    TDockFrame *frameOutOfFullScreen(TWindow *window);
    void sizePanel(QDockWidget *frame, TDockPanel panel);
    // The windows side by side with frame in its panel share the panel's
    // length so that each gets what its content reads at, where the others
    // have room to spare.
    void shareAlongPanel(TDockFrame *frame);
    // Places the tabbed windows that opened before the client area had its
    // real size (at start-up) by that size.
    void placeWaitingWindows();
    // A window's frame as it begins to float: at place (its corner on the
    // screen; the size when valid and the window has no undock size), at
    // least as large as the frame's content asks, off the bars.
    void placeFloat(TWindow *window, TDockFrame *frame, const QRect &place);
    // The main window's title, menu bar and top tool bars on the screen;
    // empty while the window is not shown.
    QRect barsBand() const;
    // A tabbed window as it opens: at least its content's minimum size,
    // within the client area (MainFormRules::AtLeastContentRect).
    void growToContent(QMdiSubWindow *sub);
    void tabSelected(int index, bool byUser);
    void updateTabTexts();
    // The Window menu ends with one item per tabbed window, in tab order,
    // the active one ticked; a click activates that window.
    void updateWindowList(QMenu *menu);
    void paintBackground(QWidget *viewport);
    void doFormClose();
    void rebuildRecentFiles();
    // The reset menu's items, one per connection with its include-in-reset
    // mark; empty without connections (then ResetHardware is disabled).
    void updateResetHardwarePopupMenu();
    void resetConnectionsAndLists();
    // The open dialog (the test chooser when one is set); empty when cancelled.
    QString chooseFile(const QString &filter, const QString &initialDir = QString(), const QString &title = QString());
    // The save dialog of Project > Save As; empty when cancelled.
    QString chooseProjectSaveName(const TProject *project);
    template <class I> I *activeTarget() const;
    // The file commands of the active window, else of the front document's.
    IFileCommands *fileTarget() const;

    TApplication *m_app;
    TMainCommands *m_commands;
    QMdiArea *m_mdi;
    TMDITabSet *m_tabs;
    TMDIClientFrame *m_clientFrame;
    TFullScreenHost *m_fullScreenHost;
    QStringList m_outputLines;
    QLabel *m_hintLabel;
    QLabel *m_newEventsLabel;
    QLabel *m_updateLabel;
    QComboBox *m_macroBox = nullptr;
    QMenu *m_windowPopup = nullptr;
    QMenu *m_backgroundPopup = nullptr;
    bool m_firstPaintMarked = false;
    QMenu *m_fullScreenPopup = nullptr;
    QMenu *m_recentFilesMenu = nullptr;
    QMenu *m_recentProjectsMenu = nullptr;
    QMenu *m_projectMenu = nullptr;
    QMenu *m_toolsMenu = nullptr;
    QMenu *m_resetHardwareMenu = nullptr;
    // The Connections menu's item of that submenu (it carries no key).
    QAction *m_resetHardwareItem = nullptr;
    // The Window menu's items of the open tabbed windows, after its commands.
    QList<QAction *> m_windowListItems;
    QList<QMenu *> m_menus;
    QList<QAction *> m_userToolItems;
    QList<QAction *> m_addInMenuItems;
    QList<QToolBar *> m_toolbars;
    QTimer *m_idleTimer;
    QTimer *m_blinkTimer;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QTimer *m_trayTimer = nullptr;
    int m_trayFrame = 0;
    bool m_trayShown = false;
    // The drag of a dockable window now under way; it shows the shared
    // translucent rectangle where the window would dock.
    std::unique_ptr<TTransparentDragDockObject> m_dragDock;
    TToolbarCustomizer *m_customizer = nullptr;
    QPointer<TCustomizeDialog> m_customizeDialog;
    // A key the active tool took at its shortcut check: its press goes no further.
    int m_swallowKey = 0;
    bool m_snapping = false;
    int m_snapSuspended = 0;
    int m_clientUpdates = 0;
    bool m_toolbarsRestored = false;
    bool m_toolbarRowsArranged = false;
    std::unique_ptr<TUpdater> m_updater;
    std::unique_ptr<TMacroList> m_macroList;
    TMainLayout m_layout;
    TNewEventsIndicator m_newEvents;
    TAutoMainForm *m_AutoObject = nullptr;

    bool m_fInitializing = true;
    bool m_bShowStatusBar = true;
    bool m_fAutoSaveProjectDesktop = true;
    bool m_fPlaySoundOnEvent = true;
    bool m_fSymbolEditorAvailable = false;
    int m_nOptionsPage = 0;
    bool m_projectOpened = false;
    QString m_strSelectedMacro;
    QPixmap m_BackImage;
    QString m_strBackImage;

    QPointer<TWindow> m_wndFullScreen;
    // The tabbed window activated last, for its deactivation event.
    // Held as a widget: a window's tab goes while the window is destroyed,
    // and the activation of the next one must not take it for a TWindow.
    QPointer<QWidget> m_mdiActiveWindow;
    Qt::WindowStates m_BeforeFullScreenWindowState;
    bool m_BeforeFullScreenChildMaximized = false;
    QRect m_rcBeforeFullScreenBounds;
    QByteArray m_beforeFullScreenDocks;
};
