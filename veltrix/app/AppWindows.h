// TAppWindows: the application's side of its windows. It knows at every
// moment which window is active and which command interfaces its content
// offers (so that File, Edit and trace commands, ActiveDocument and
// ActiveWindow act on the right thing), keeps the standard tool windows
// across layouts, names the layout files, opens the start page and the
// about window, and switches between the standard and the dark style.
//
// The main window is reached through IMainWindow; its MDI area (the tabbed
// windows) is the QMdiArea inside its widget.
#pragma once

#include "common/controls/ZentColors.h"
#include "platform/com/ComPtr.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QMdiArea;
class QWidget;
class TDocument;
class TTextWindow;
class TWindow;
struct IEditCommands;
struct IEditCommands2;
struct IFileCommands;
struct IRcvList;
struct IToolClient;
struct IWatchTool;
struct ITraceCommands;
struct IVTTextSelection;
struct IXmtList;

class TAppWindows : public QObject
{
    Q_OBJECT

public:
    static void Initialize();
    static void Cleanup();
    static TAppWindows *Instance();

    // --- the active window ---------------------------------------------------------
    TWindow *ActiveWindow() const;
    IFileCommands *FileCommands() const { return m_iFileCommands.get(); }
    IEditCommands *EditCommands() const { return m_iEditCommands.get(); }
    IEditCommands2 *EditCommands2() const { return m_iEditCommands2.get(); }
    ITraceCommands *TraceCommands() const { return m_iTraceCommands.get(); }
    IRcvList *RcvList() const { return m_iRcvList.get(); }
    IXmtList *XmtList() const { return m_iXmtList.get(); }
    IToolClient *ActiveTool() const { return m_iActiveTool.get(); }
    TTextWindow *ActiveTextWindow() const;
    IVTTextSelection *ActiveTextSelection() const { return m_iActiveTextSelection.get(); }

    void ClearActiveWindow();
    void ClearInterfaceReferences();
    // The focus moved to control (null: to no control of the program).
    void ActiveControlChanged(QWidget *control);
    // The main window's front document window changed.
    void MdiWindowActivated();
    // An add-in control gained or lost the focus.
    void OnFocusOleControl(QWidget *control, bool focused);
    void OnDestroyWindow(TWindow *window);
    void OnCloseAllWindows();
    // The active window's document; for a tool window without one, the
    // document of the main window's selected tabbed window.
    TDocument *GetActiveDocument() const;

    // --- standard tool windows -------------------------------------------------
    TWindow *OutputWindow() const;
    TWindow *WatchWindow() const;
    TWindow *ConnectionsWindow() const;
    // The window of the kind from the window list, else a new one when its
    // kind is entered in the kind table (its subsystem is built).
    TWindow *FindOrCreateOutputWindow();
    TWindow *FindOrCreateWatchWindow();
    TWindow *FindOrCreateConnectionsWindow();
    // The watch window's tool (the window made when missing); null while no
    // watch window kind is entered or its content offers none.
    ComPtr<IWatchTool> WatchTool();

    // --- layouts --------------------------------------------------------------------
    // The open project's file with the extension ".dsk", else the default one.
    // The watch list lives beside the windows in the layout file: read before
    // a layout is loaded, written right after one is saved (before the
    // windows' own settings, which share its section).
    using TLayoutHook = std::function<void(const QString &layoutFile)>;
    static void SetLayoutHooks(TLayoutHook beforeLoad, TLayoutHook afterSave);
    static QString GetLayoutFileName();
    // The per-user data folder's "Veltrix.dsk".
    static QString GetDefaultLayoutFileName();
    void BeforeLoadLayout(const QString &layoutFile);
    void AfterLoadLayout(const QString &layoutFile);
    void AfterSaveLayout(const QString &layoutFile);

    // --- start page and about window -----------------------------------------------
    TWindow *StartPage() const;
    TWindow *AboutWindow() const;
    void ShowStartPage();
    void CloseStartPage();
    // Builds the about page in the per-user data folder from the program's
    // "Data/About/" files; false (logged) when a part is missing.
    bool CreateAboutHtml();
    QString AboutHtmlFileName() const;
    void ShowAboutWindow();
    void UpdateAboutWindow();
    void CloseAboutWindow();

    // --- style ------------------------------------------------------------------------
    bool DarkStyle() const;
    void SetDarkStyle(bool value);
    // Draws the style the settings name when the drawn one differs (at the
    // main window's creation, after the options dialog): what the settings
    // show is what the windows look like.
    void ApplyStyle();
    TColor GetStyleColor(int index) const;

signals:
    void activeWindowChanged();

private:
    // Takes a start page that came by another road (a layout) as the one.
    void adoptStartPage();
    TAppWindows();
    ~TAppWindows() override;
    void takeInterfacesOf(QWidget *form, bool all);
    // The receive and transmit lists of the floating windows in front, where
    // the active window gave none.
    void takeListsOfFloatingWindows();
    bool holdsCurrentLists(TWindow *window) const;
    // A window made after a layout was read stays hidden until asked for.
    TWindow *findOrCreate(const QString &kind, QPointer<TWindow> *slot, bool show = true);
    void closeAndForget(QPointer<TWindow> *slot);
    void placeWindow(TWindow *window, bool show = true);
    void reloadAboutWindow();
    static QMdiArea *mdiArea();
    static TWindow *activeMdiWindow();

    QPointer<TWindow> m_ActiveWindow;
    ComPtr<IFileCommands> m_iFileCommands;
    ComPtr<IEditCommands> m_iEditCommands;
    ComPtr<IEditCommands2> m_iEditCommands2;
    ComPtr<ITraceCommands> m_iTraceCommands;
    ComPtr<IRcvList> m_iRcvList;
    ComPtr<IXmtList> m_iXmtList;
    ComPtr<IToolClient> m_iActiveTool;
    QPointer<TTextWindow> m_wndActiveText;
    ComPtr<IVTTextSelection> m_iActiveTextSelection;
    QPointer<TWindow> m_wndOutput;
    QPointer<TWindow> m_wndWatch;
    QPointer<TWindow> m_wndConnections;
    QPointer<TWindow> m_wndStartPage;
    // The style the windows are drawn in; the toolkit's light one at start.
    bool m_fDrawnDark = false;
    QPointer<TWindow> m_wndAbout;
};
