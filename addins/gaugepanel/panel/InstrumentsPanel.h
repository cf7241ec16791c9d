#pragma once

#include "addins/gaugepanel/controls/GaugeTypes.h"
#include "addins/gaugepanel/controls/PanelHost.h"
#include "addins/gaugepanel/panel/FormData.h"
#include "common/AutomationSlot.h"
#include "common/WindowContentIntf.h"
#include "common/controls/ZentColors.h"
#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Connections.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <QByteArray>
#include <QList>
#include <QTimer>
#include <QIcon>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QStatusBar;
class QStackedWidget;
class TControlData;
class TPanelActions;
class TPanelEditor;
class TScene;
class TSceneData;
class TRunModeMouse;
class TStructureData;
class QToolButton;

// The user settings of panel windows (the add-in's registry key).
struct TPanelSettings
{
    bool SnapToGrid = true;
    int GridX = 8;
    int GridY = 8;
    bool GridVisible = true;
    TColor GridColor = 0xA4A0A0;
    QString Style = QStringLiteral("Default");
    // The opacity (0..255) of what a move or resize drags; read, not written.
    int DragWindowAlpha = 150;
    // Reads the values; one out of range keeps its default.
    static TPanelSettings Read();
    // Writes all six (the key is made when missing); false when the key
    // cannot be opened.
    bool Write() const;
};

// The panel document window's content: scenes in a stack above a status
// bar, the header, the signal bindings, design and run mode and the frame
// limiter. Plain widget, testable without a host; the COM face is
// TPanelWindow.
class TInstrumentsPanel : public QWidget, public TPanelHost, public IToolWindow, public IPersistentWindow
{
    Q_OBJECT
public:
    explicit TInstrumentsPanel(QWidget *parent = nullptr);
    ~TInstrumentsPanel() override;

    // The host's signals the instruments bind to (none in tests without one).
    void SetSignals(IVTSignals *signalList) { m_pSignals = ComPtr<IVTSignals>(signalList); }
    IVTSignals *Signals() const { return m_pSignals.get(); }
    // The host's signal of that full name; nothing for an empty or unknown
    // name or without the host's signals.
    ComPtr<IVTSignal> FindSignal(const QString &name) const;
    // The host's connections, whose transmit list holds the actors' messages.
    void SetConnections(IVTConnections *connections) { m_pConnections = ComPtr<IVTConnections>(connections); }
    IVTConnections *Connections() const { return m_pConnections.get(); }
    // Told of every change (the host document's modified mark) and of output
    // warnings.
    void SetModifiedHook(std::function<void()> hook) { m_modifiedHook = std::move(hook); }
    void SetOutputHook(std::function<void(const QString &)> hook) { m_outputHook = std::move(hook); }
    // Told first thing when the panel goes (its children, the host's holder
    // of the window object among them, go after it).
    void SetDestroyHook(std::function<void()> hook) { m_destroyHook = std::move(hook); }
    // The host's application object the automation members hand out.
    void SetApplication(IVTApplication *app) { m_pApp = ComPtr<IVTApplication>(app); }
    IVTApplication *Application() const { return m_pApp.get(); }
    // The host window that shows the panel (nothing when not hosted).
    void SetHostWindow(IVTWindow *window) { m_pWindow = ComPtr<IVTWindow>(window); }
    IVTWindow *HostWindow() const { return m_pWindow.get(); }
    // Runs a command of the host by its name (TPanelHost): false when not
    // hosted or the host refuses it; the host's reason goes to *error.
    bool ExecuteCommand(const QString &command) override { return RunHostCommand(command, nullptr); }
    bool RunHostCommand(const QString &command, QString *error);
    // The face of the scenes' collection, disconnected when the panel goes.
    TAutomationSlot &ScenesFace() { return m_scenesFace; }
    // The panel window's face (IInstrumentsPanel), not held.
    void SetWindowFace(IDispatch *face) { m_windowFace = face; }
    IDispatch *WindowFace() const { return m_windowFace; }
    void SetModified();
    void Output(const QString &text);
    void SetDocumentName(const QString &name) { m_documentName = name; }

    TFormData &Data() { return m_data; }
    const TPanelSettings &Settings() const { return m_settings; }
    void SetSettings(const TPanelSettings &s) { m_settings = s; }
    QStatusBar *StatusBar() const { return m_statusBar; }

    // --- scenes ---
    const QList<TScene *> &Scenes() const { return m_scenes; }
    TScene *ActiveScene() const { return m_activeScene; }
    int ActiveSceneIndex() const;
    TScene *AddScene(const QString &name = {});
    // Adopts a scene read from a file.
    void InsertScene(TScene *scene);
    void ActivateScene(int index);
    void ActivateScene(TScene *scene, bool force);
    // Unbinds and frees every instrument of the scene, then the scene.
    void RemoveScene(TScene *scene);
    void ClearScenes();
    // The collection in this order (the same scenes).
    void ReorderScenes(const QList<TScene *> &order) { m_scenes = order; }
    void NextScene(bool wrap);
    void PreviousScene(bool wrap);
    QString UniqueSceneName() const;
    TScene *FindScene(const QString &name) const;
    bool IsLoading() const { return m_fLoading; }

    // --- instruments ---
    // A new instrument as the user or a script inserts it: of the kind on
    // the scene (the active one by default) at the next insert position,
    // set up from the panel's style. A style file that is missing, has no
    // block for the class or whose block cannot be read refuses it: the
    // message in a box (and in *error), nothing inserted, nullptr.
    QWidget *NewControl(GaugeTypes::TControlType kind, TScene *scene = nullptr, QString *error = nullptr);
    // The same without a style store to insist on (benchmarks, tests, a
    // program folder without styles): the style's block when there is one,
    // else the built-in values. nullptr only for a kind the table lacks.
    QWidget *AddInstrument(GaugeTypes::TControlType kind, TScene *scene = nullptr);
    // The one way an instrument leaves: unbound, then freed.
    void RemoveInstrument(QWidget *instrument);
    // The name "<TypeName><n>" that no instrument of any scene has.
    QString UniqueName(const QString &typeName) const;
    QList<QWidget *> AllInstruments() const;

    // --- binding ---
    TControlData *FindControlData(const QWidget *instrument) const;
    // Binds (or with nullptr unbinds) an instrument.
    // selecting: a signal chosen for the instrument, whose range it adopts.
    void SetControlSignal(QWidget *instrument, IVTSignal *signal, bool selecting = false);
    void RemoveControlData(QWidget *instrument);
    // After loading: every instrument to its signal, the scene signal.
    void BindAllSignals();
    // The instrument to the signal its name names (written by the properties
    // window or a script, which only store the name); an empty name unbinds
    // it, a name no signal has is reported.
    void BindSignalByName(QWidget *instrument);
    // The name an instrument is bound by: its SignalName; in files below
    // format 3 the analog instruments and the trend kept it in their signal
    // settings' second name.
    QString BindingName(const QWidget *instrument) const;
    int BindingCount() const { return int(m_bindings.size()); }
    // The send parameters of the first other actor on the multiplexer.
    bool GetControlSendParameter(const TControlData *exclude, IVTMultiplexer *mux, int &cycleTime, bool &isPaused,
                                 bool &useSignalCycleTime) const;
    // Re-checks every actor's periodic message, the host list updated once.
    void UpdatePeriodicSending();

    // --- the host's events ---
    // New symbols: every instrument and the scene signal bound again by name.
    void OnSymbolsActivate();
    // Symbols left: every binding looks its signal up again by name and is
    // unbound when the host no longer has it.
    void OnSymbolsDeactivated();

    // --- the program's style ---
    // What the panel takes of the host's style: dark or not, and the theme
    // colours 6 (the structure pane's background), 10 and 11 (its header's
    // gradient) and 14 (the header's text). The defaults are the light
    // style's.
    struct TLook {
        bool Dark = false;
        TColor Background = 0xFCF7F4;
        TColor HeaderColor = 0xE0CAB7;
        TColor HeaderGradient = 0xFFF0E8;
        TColor HeaderText = ZentColors::clBlack;
    };
    // The host's style changed (and once on connecting): the status bar's
    // pictures and the structure pane follow.
    void ApplyLook(const TLook &look);
    const TLook &Look() const { return m_look; }
    bool DarkStyle() const { return m_look.Dark; }
    TColor BackgroundColor() const { return m_look.Background; }
    // On connecting, for a panel not being loaded: the active scene takes
    // the style's background and the panel the frame rate of the style's
    // header block, where the style file has them.
    void ApplyStyleDefaults();
    // <program folder>/PanelStyles/<Style>.ipstyle, the program folder being
    // the host's (this program's without a host).
    QString StyleFile() const;

    // --- run mode ---
    bool Locked() const { return m_data.Locked(); }
    void SetLocked(bool locked);
    void RunModeAction();
    void DesignModeAction();
    void ResetAllMinMax();
    // The run-mode selection of a left press and its read-only properties.
    TRunModeMouse &RunMouse() { return *m_runMouse; }

    // --- frame rate (TPanelHost) ---
    bool AutoFrameRate() const override { return m_bAutoFrameRate; }
    void SetAutoFrameRate(bool on) { m_bAutoFrameRate = on; }
    int UpdateFrameRate() const { return m_nUpdateFrameRate; }
    // Rates below 1 become 1.
    void SetUpdateFrameRate(int fps) { m_nUpdateFrameRate = fps < 1 ? 1 : fps; }
    void DoFrameRate() override;
    void ThreadSafeCall(std::function<void()> proc) override;
    void RefreshPropertyValues() override {}
    bool UpdatingPeriodicSending() const override { return m_fUpdatingPeriodicSending; }
    // Copies the changed send setting to the other actors of the same
    // message, then lets the actor's binding check its periodic message.
    void ActorSendingChanged(QWidget *actor, int what) override;
    int ActorSignalCycleTime(const QWidget *actor) const override;
    // The 100 ms timer's work.
    void Timer1Tick() { DoFrameRate(); }
    // Milliseconds on a monotonic clock (tests give their own).
    using TClock = std::function<qint64()>;
    void SetClock(TClock clock) { m_clock = std::move(clock); }
    int FramePasses() const { return m_framePasses; }

    // --- scene switching by a signal ---
    void SetSceneSignal(const QString &name);
    IVTSignal *SceneSignal() const;
    // The scene whose trigger value is the greatest one not above value.
    void SwitchScene(double value);

    // --- commands (numbers 1 to 27) ---
    void ExecuteCommand(int id);
    int QueryCommandStatus(int id) const;
    static GaugeTypes::TControlType KindOfCommand(int id);

    // --- file ---
    QByteArray Save();
    // False on failure (after the message box); the scenes read so far stay.
    // A failed read is told in a message box, or, given error, through it
    // (the host then tells it once, with the file's name).
    bool Load(const QByteArray &bytes, QString *error = nullptr);

    // Mode, scene and the selection's items: position and size of the
    // selection's frame (where a drag would land it while one runs), the
    // name (or how many are selected) and, for one, its signal; empty
    // without a selection.
    void UpdateStatusBar();

    // The host shows the window full screen or leaves it (IToolWindow).
    void FullScreenChanged(bool fullScreen) override;
    bool FullScreen() const { return m_fFullScreen; }
    // The host shows a tabbed document window full screen, no other kind.
    bool CanShowFullScreen() const;
    // The host's "ToggleFullScreen" and "CancelFullScreen"; a refusal is
    // shown with the host's reason.
    void ShowFullScreenAction();
    void CancelFullScreenAction();

    // The actions and popups of the window.
    TPanelActions &Actions() { return *m_actions; }
    // Design-mode editing: selection, keys, undo, clipboard.
    TPanelEditor &Editor() { return *m_editor; }
    // A right click on the active scene, on an instrument or an empty spot.
    void ContextMenu(QWidget *instrument, const QPoint &globalPos);

    // --- structure pane ---
    TStructureData &Structure() { return *m_structure; }
    // After a change of scenes, instruments, names or the selection: the
    // tree and the selection's items of the status bar follow.
    void RefreshStructure();
    // The status bar's structure item shows whether the pane is shown.
    void UpdateStructureIndicator();
    // The Structure command: shows or hides the pane; nothing in run mode.
    void ShowStructure();
    // One place towards the front (-1) or the back (+1) of the scene list.
    bool MoveScene(TScene *scene, int delta);

    // --- the host's properties window ---
    enum TPropertiesRequest { prPanel, prScene, prControl };
    TPropertiesRequest PropertiesRequest() const { return m_PropertiesRequest; }
    void SetPropertiesRequest(TPropertiesRequest r) { m_PropertiesRequest = r; }
    // The active scene's properties in the host's window (read-only in run
    // mode), the instruments' lists taken away.
    void SelectScene(bool readOnly);
    // The cookie of the scene's list in the host's window; 0 for none.
    int SceneCookie() const { return m_sceneCookie; }
    // Takes the scene's list out of the host's window (instruments are
    // selected now); false when none was there.
    bool RemoveSceneProperties();
    // The host's private application interface; nullptr without a host.
    ComPtr<IApplication> HostApplication() const;
    // The add-in's help at a topic (the file beside the host program).
    void ShowHelp(int context) const;
    // The add-in's own icon, for its dialogs.
    static QIcon AddInIcon();
    // The Edit Bitmap Items dialog for one bitmap list; true after OK.
    bool EditBitmaps(class TBitmapList &list);
    // The host's setting of decimal places for signal values (1 without one).
    int DecimalPlaces() const;
    // An instrument with signal settings takes the panel's decimal places
    // into its value format.
    void UpdateDecimalPlaces(QWidget *instrument) const;
    // Tests give a properties window of their own in place of the host's.
    void SetPropertiesHost(ComPtr<IApplication> host) { m_propertiesHost = std::move(host); }
    // The text for an instrument's signal by the host's display mode
    // (0 short, 1 full, 2 long or else short name); "No signal" without one.
    QString GetControlSignalName(const QWidget *instrument) const;
    void SetSignalNameDisplayMode(int mode) { m_SignalNameDisplayMode = mode; }
    // Resizes the host window so that the panel's client area gets the
    // size (not hosted: nothing); with unlessMaximized a maximized host
    // window stays as it is.
    using TFitClientHook = std::function<void(QSize size, bool unlessMaximized)>;
    void SetFitClientHook(TFitClientHook hook) { m_fitClientHook = std::move(hook); }
    // The client area to the right-most and lowest instrument edge of the
    // active scene (plus the status bar in design mode); nothing when
    // either edge is below 1.
    void FitToContents();
    // The active scene's background picture gives the client area's size.
    bool CanFitToBackground() const;
    void FitToBackground();

    // --- IPersistentWindow: the structure pane's keys ---
    void OnLoadLayout(IStorageFile *storage) override;
    void OnSaveLayout(IStorageFile *storage) override;
    QString GetSettingsCategory() override { return QStringLiteral("InstrumentsPanel"); }
    void OnLoadSettings(IStorageFile *storage) override;
    void OnSaveSettings(IStorageFile *storage) override;

private:
    friend class TPanelFile;
    void ClearBindings();
    // Names in the output every instrument whose stored picture did not decode.
    void ReportBrokenPictures();
    void PauseIfLastOfMux(const TControlData &cd);
    void PausePanelMessages(const TControlData &cd);
    void FreeInstrument(QWidget *instrument);
    // Creates and sets up an instrument; with strict, a style that cannot
    // give the class's block refuses it (*result tells why).
    QWidget *CreateInstrument(GaugeTypes::TControlType kind, TScene *scene, bool strict, int *result);
    void UpdateStatusPictures();
    qint64 Now() const;

    TFormData m_data;
    TPanelSettings m_settings;
    QWidget *m_body;
    QStackedWidget *m_stack;
    QStatusBar *m_statusBar;
    QToolButton *m_structureItem;
    QLabel *m_modeLabel;
    QLabel *m_sceneLabel;
    QLabel *m_coordLabel;
    QLabel *m_sizeLabel;
    QLabel *m_nameLabel;
    QLabel *m_signalLabel;
    // The pictures beside the coordinate, size and signal items.
    QLabel *m_coordPicture;
    QLabel *m_sizePicture;
    QLabel *m_signalPicture;
    TLook m_look;
    TStructureData *m_structure = nullptr;
    TPropertiesRequest m_PropertiesRequest = prPanel;
    int m_SignalNameDisplayMode = 0;
    TFitClientHook m_fitClientHook;
    ComPtr<IApplication> m_propertiesHost;
    int m_sceneCookie = 0;
    QList<TScene *> m_scenes;
    TScene *m_activeScene = nullptr;
    std::vector<TControlData *> m_bindings;
    TSceneData *m_sceneData;
    TPanelActions *m_actions;
    TRunModeMouse *m_runMouse;
    TPanelEditor *m_editor;
    ComPtr<IVTSignals> m_pSignals;
    ComPtr<IVTConnections> m_pConnections;
    ComPtr<IVTApplication> m_pApp;
    ComPtr<IVTWindow> m_pWindow;
    IDispatch *m_windowFace = nullptr;
    std::function<void()> m_modifiedHook;
    std::function<void(const QString &)> m_outputHook;
    std::function<void()> m_destroyHook;
    QString m_documentName;
    QTimer m_timer1;
    TClock m_clock;
    qint64 m_LastUpdate = -1000000;
    bool m_bAutoFrameRate = true;
    int m_nUpdateFrameRate = 20;
    int m_framePasses = 0;
    bool m_fLoading = false;
    bool m_fFullScreen = false;
    bool m_fUpdatingPeriodicSending = false;
    // After a failed load the stream's bytes stand until the panel changes,
    // so saving does not replace the file with the part that was read.
    QByteArray m_failedLoadBytes;
    TAutomationSlot m_scenesFace;
};
