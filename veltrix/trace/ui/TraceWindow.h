#pragma once
// TTraceWindow: the view of one tracer. A tool bar with the trace commands and the filter
// choice, the description and file-overwrite warning panels, the column header, the line
// area, the hex view of the selected message and the status bar. The lines come from the
// tracer's buffer on demand (TTraceLineModel); the window polls the tracer on its timers
// (110 ms, 50 ms while playing) and never gets pushed a line.

#include "veltrix/trace/ui/TraceFinder.h"
#include "veltrix/trace/ui/TraceHint.h"
#include "veltrix/trace/ui/TraceLineModel.h"
#include "veltrix/trace/ui/TraceLineView.h"

#include "veltrix/trace/TraceManager.h"

#include "typelibs/VTCommands.h"
#include "common/StorageFileIntf.h"
#include "common/WindowContentIntf.h"
#include "typelibs/Veltrix6Constants.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;
class QMenu;
class QMimeData;
class THexView;
class TzentCaptionStrip;
class TConnection;
class TTracer;
class TTraceWindow;
struct IVTProperties;

// An open plotter window that holds a point in time: its caption and how to show it there.
struct TTracePlotterTarget {
    QString caption;                  // the plotter document's name, else the window's caption
    std::function<void()> showTime;   // shows the time and activates the window
};

// What the window needs of the program (each optional).
// A trace window's own interface: the given line becomes the view's top line (negative
// values count as 0) and the gutter moves along.
struct ITraceWindow : IUnknown
{
    virtual void SetTopLine(int32_t line) = 0;
};
VELTRIX_DECLARE_INTERFACE(ITraceWindow, IUnknown, "{6E1F3B2A-84C5-4D2E-9A71-3C5B0E8D4F12}")

struct TTraceWindowHost {
    std::function<QStringList()> filterNames;                  // the project's message filters
    std::function<void(TTracer *, const QString &)> setFilter; // "" = none
    std::function<bool(const TLogEntry &, QString &, int &)> symbol;
    // The longest symbol field the loaded symbols can give (the symbol column's width).
    std::function<int()> longestSymbolText;
    std::function<QString(int, uint32_t)> canErrorText;
    std::function<bool(int)> busRunsJ1939;
    std::function<void(TTracer *)> exportTrace;                // the export command
    // A date-time in the program's time format (the absolute time column); null: the
    // column stays empty.
    std::function<QString(double dateTime)> formatTime;
    std::function<void(const QString &)> information;          // a message box
    std::function<void(const QString &)> showError;            // an error box
    // The find dialog over the window (Edit > Find); without it Find is not offered.
    std::function<void(TTraceWindow *)> findDialog;
    std::function<void(const QString &)> clipboardText;        // where Copy puts its text; null: the clipboard
    // The open plotter windows holding a date-time (the plotter add-in's look-up); none: the
    // popup's plotter submenu stays hidden.
    std::function<std::vector<TTracePlotterTarget>(double dateTime)> plotterTargets;
    // The properties window: shows a line's list and answers its cookie; null: the window
    // is emptied. Without it lines show no properties.
    std::function<int32_t(IVTProperties *)> showProperties;
    std::function<void(int32_t cookie)> removeProperties;
    // The trace document's own list (no line is selected).
    std::function<void()> showDocumentProperties;
    // The connection of a bus, for the variables dialog (Inspect Variables).
    std::function<TConnection *(int bus)> connection;
    // The data hint of a message: its variables' aligned values and the title; false: none.
    std::function<bool(const TLogEntry &entry, QString &title, QString &text)> dataHint;
    // Whether hints show now (the window and the program are active, or the settings allow
    // hints in inactive windows); null: always.
    std::function<bool(const TTraceWindow *)> hintsAllowed;
    // The filter buttons: a filtered copy into a new trace (empty name: the tracer's own
    // filter), the tracer's filter's dialog, and the new-filter dialog (the new filter's name,
    // empty when none was made). Null: the button is not offered.
    std::function<void(TTracer *, const QString &filterName)> applyFilter;
    std::function<void(TTracer *)> editFilter;
    std::function<QString()> addFilter;
    // The main window's full screen: whether it is on, and leaving it; null: not offered.
    std::function<bool()> fullScreen;
    std::function<void()> cancelFullScreen;
    // Save As of the trace document, through the save dialog; null: not offered.
    std::function<void()> saveAs;
    // Runs the drag of a message (null: a drag with the mouse that copies); owns the data.
    std::function<void(QMimeData *data)> startDrag;
    bool projectOpen = true;
};

// The window is also the target of the host's trace, edit and file commands for as long as
// it is the active window, and of the trace manager's commands for all windows.
class TTraceWindow : public QWidget,
                     public ITraceCommands,
                     public ITraceWindow,
                     public IEditCommands,
                     public IFileCommands,
                     public ITraceWindowCommands,
                     public IRcvList,
                     public IToolWindow,
                     public IPersistentWindow
{
    Q_OBJECT

public:
    static constexpr const char *MessageMimeType = "application/x-veltrix-message";

    explicit TTraceWindow(TTracer *tracer, TTraceWindowHost host = {}, QWidget *parent = nullptr);
    ~TTraceWindow() override;

    TTracer *Tracer() const { return m_tracer; }
    TTraceLineModel *Model() const { return m_model; }
    TTraceLineView *View() const { return m_view; }
    QHeaderView *Header() const { return m_header; }
    THexView *HexView() const { return m_hex; }
    QWidget *HexPanel() const { return m_hexPanel; }

    // ---- ITraceWindow ----
    void SetTopLine(int32_t line) override;

    // ---- IPersistentWindow: the hex view's height ("HexViewSize", 60 by default) ----
    void OnLoadLayout(IStorageFile *storage) override;
    void OnSaveLayout(IStorageFile *storage) override;
    int HexViewSize() const;
    QLabel *StateLabel() const { return m_stateLabel; }
    QLabel *StateImage() const { return m_stateImage; }

    // The tracer entered a state: captions, panels, timers and progress follow.
    void OnSetState(VtTraceState state);
    // The program's options or its time format changed: the columns (the data caption,
    // the time column) are laid out again and the warning is weighed again.
    void OptionsChanged();
    // The state item of the status bar: pauses a recording tracer, starts any other.
    void StateItemDoubleClicked();
    // New entries or a changed buffer (the timers call it).
    void UpdateTrace();
    void UpdateCounterIndicators();
    void RebuildColumns() override;
    // The selected line's message in the hex view (-1: none).
    void ShowHexMessage(int line);
    // The selection rested (500 ms after it moved): the line's properties and hex view, or
    // the document's properties when no line is selected.
    void SelectLine();
    QTimer &SelectLineTimer() { return m_selectTimer; }
    int32_t PropertiesCookie() const { return m_propsCookie; }
    // The data hint at a point of the line area: false when none shows there.
    bool HintAt(const QPoint &viewportPos, QString &title, QString &text, QRect &rect) const;
    // The data hint and the look of the "Trace Hint Window" element.
    TTraceHint *Hint() const { return m_hint; }
    void ApplyHintStyle(const TTraceHintLook &look);
    // The hex view's caption strip in the dock captions' inactive look: a gradient from
    // `top` to `bottom`, the text colour, and a line below it unless `line` is invalid.
    void ApplyHexCaptionStyle(const QColor &top, const QColor &bottom, const QColor &text, const QColor &line);
    // Text search from the selected line on, in slices on a timer.
    void Find(const QString &text, bool matchCase);
    bool Searching() const { return m_findTimer.isActive(); }
    // The lines' popup: Start, Pause, Stop, Find Timestamp in Plotter (only with targets),
    // Copy, Clear All, the hex view switch and Edit Description. The caller owns the menu.
    QMenu *CreateTracePopup(QWidget *parent);
    // The plotter windows that hold the time of a line (none for lines without a time).
    std::vector<TTracePlotterTarget> PlotterTargets(int line) const;
    // The find dialog closed: a running search stops, the selection goes, the lines take the focus.
    void CancelFind();
    // The copy text of a line: "Bus=%d,%s," or the message text alone.
    QString CopyText(int line) const;
    QMimeData *DragData(int line) const;
    // The tool bar's filter buttons (the apply button's list is built as it drops down).
    class QToolButton *ApplyFilterButton() const { return m_applyFilter; }
    QAction *EditFilterAction() const { return m_editFilter; }
    QAction *AddFilterAction() const { return m_addFilter; }
    QComboBox *FilterCombo() const { return m_filterCombo; }
    // The filters or the tracer's filter changed: the combo box and the buttons follow.
    void OnFilterChanged();
    void UpdateTexts();
    // The lines' font and the colours of the line kinds (an invalid colour: the view's own).
    void ApplyStyle(const QFont &font, const std::vector<std::pair<TTraceLineColour, TTraceColourPair>> &colours);

    // ---- IUnknown: the interfaces live as long as the widget ----
    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    // ---- ITraceCommands: 0 start, 1 pause, 2 stop, 3 play ----
    HRESULT QueryTraceCommandEnabled(int32_t command, bool &enabled) override;
    HRESULT Start() override;
    HRESULT Pause() override;
    HRESULT Stop() override;
    HRESULT Play() override;
    // ---- IEditCommands: Clear All, Copy and Find ----
    HRESULT QueryEditCommandEnabled(int32_t command, bool &enabled) override;
    HRESULT ClearAll() override;
    HRESULT Copy() override;
    HRESULT Find() override;
    HRESULT Cut() override { return E_NOTIMPL; }
    HRESULT Paste() override { return E_NOTIMPL; }
    HRESULT Delete() override { return E_NOTIMPL; }
    HRESULT Undo() override { return E_NOTIMPL; }
    HRESULT Redo() override { return E_NOTIMPL; }
    HRESULT FindNext() override { return E_NOTIMPL; }
    HRESULT FindPrevious() override { return E_NOTIMPL; }
    HRESULT SelectAll() override { return E_NOTIMPL; }
    HRESULT Properties() override { return E_NOTIMPL; }
    HRESULT Home(bool) override { return E_NOTIMPL; }
    // ---- IFileCommands: Export ----
    HRESULT QueryFileCommandEnabled(int32_t command, bool &enabled) override;
    HRESULT Export() override;
    HRESULT Apply(bool &) override { return E_NOTIMPL; }
    HRESULT Save() override { return E_NOTIMPL; }
    HRESULT Import() override { return E_NOTIMPL; }
    HRESULT Print() override { return E_NOTIMPL; }
    // ---- IToolWindow: activated by the user, the selected line's properties come back ----
    void UserActivated() override { SelectLine(); }
    // ---- IRcvList: Inspect Variables of the selected message (stopped or paused) ----
    bool CanInspectVariables() override;
    void InspectVariables() override;
    // ---- ITraceWindowCommands: the manager's start/play/pause/stop of all windows ----
    void TraceStart() override;
    void TracePlay() override;
    void TracePause() override;
    void StopHandler() override;

signals:
    void findFinished(bool found);

private:
    void buildToolBar();
    void buildStatusBar(QWidget *parent);
    void fixStatusWidths();
    void pollTracer();
    void refillFilters();
    void updateFilterButtons();
    void fillApplyFilterMenu();
    // Rebuilds the columns when the tracer's formats changed behind the window's back
    // (automation, the properties window, the project settings).
    void followFormats();
    void addTimeFormatMenu(QMenu *menu);
    bool dragStep(QEvent *event);
    void headerPressed(int section);
    void updateWarning();
    void stepFind();
    void showLineProperties(const TLogEntry &entry);
    void withdrawProperties();
    bool selectedEntry(TLogEntry &entry) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    TTracer *m_tracer;
    TTraceWindowHost m_host;
    std::unique_ptr<ITraceRows> m_rows;
    TTraceLineModel *m_model = nullptr;
    TTraceLineView *m_view = nullptr;
    QHeaderView *m_header = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_start = nullptr, *m_pause = nullptr, *m_stop = nullptr, *m_play = nullptr, *m_repeat = nullptr,
            *m_sort = nullptr, *m_autoScroll = nullptr;
    QComboBox *m_filterCombo = nullptr;
    class QToolButton *m_applyFilter = nullptr;
    QAction *m_editFilter = nullptr, *m_addFilter = nullptr;
    QStringList m_filterNames;  // as the combo box lists them
    QString m_filterShown;      // the tracer's filter as the combo box shows it
    int m_longestSymbolText = 0;             // the symbol column's last measure
    std::array<int64_t, 9> m_formatShown{};  // the tracer's formats the columns were built for
    int m_dragLine = -1;        // a message line pressed with the left button
    QPoint m_dragOrigin;
    QWidget *m_descriptionPanel = nullptr, *m_warningPanel = nullptr, *m_hexPanel = nullptr;
    class QSplitter *m_split = nullptr;
    int m_hexViewSize = 60;  // kept while the panel is hidden
    QLabel *m_descriptionLabel = nullptr, *m_warningLabel = nullptr;
    TzentCaptionStrip *m_hexCaption = nullptr;
    QLineEdit *m_descriptionEdit = nullptr;
    THexView *m_hex = nullptr;
    QStatusBar *m_statusBar = nullptr;
    TTraceHint *m_hint = nullptr;
    QLabel *m_stateImage = nullptr;
    QRect m_hintRect;  // where the shown hint's line data lies (viewport)
    QLabel *m_stateLabel = nullptr, *m_bufferTypeLabel = nullptr, *m_timeLabel = nullptr, *m_fillingLabel = nullptr,
           *m_rxLabel = nullptr, *m_txLabel = nullptr, *m_statusLabel = nullptr, *m_errorLabel = nullptr;
    QTimer m_operationTimer, m_findTimer, m_selectTimer;
    int32_t m_propsCookie = 0;
    TTraceFinder m_finder;
    VtTraceState m_state = VtTraceState(0);
    uint32_t m_progressCookie = 0;
    bool m_updatingFilters = false;
};
