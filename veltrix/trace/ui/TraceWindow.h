#pragma once
// TTraceWindow: the view of one tracer. A tool bar with the trace commands and the filter
// choice, the description and file-overwrite warning panels, the column header, the line
// area, the hex view of the selected message and the status bar. The lines come from the
// tracer's buffer on demand (TTraceLineModel); the window polls the tracer on its timers
// (110 ms, 50 ms while playing) and never gets pushed a line.

#include "veltrix/trace/ui/TraceFinder.h"
#include "veltrix/trace/ui/TraceLineModel.h"
#include "veltrix/trace/ui/TraceLineView.h"

#include "typelibs/Veltrix6Constants.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QToolBar;
class QMimeData;
class THexView;
class TTracer;

// What the window needs of the program (each optional).
struct TTraceWindowHost {
    std::function<QStringList()> filterNames;                  // the project's message filters
    std::function<void(TTracer *, const QString &)> setFilter; // "" = none
    std::function<bool(const TLogEntry &, QString &, int &)> symbol;
    std::function<QString(int, uint32_t)> canErrorText;
    std::function<bool(int)> busRunsJ1939;
    std::function<void(TTracer *)> exportTrace;                // the export command
    std::function<QString(uint64_t)> timestampToString;
    std::function<void(const QString &)> information;          // a message box
    bool projectOpen = true;
};

class TTraceWindow : public QWidget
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
    QLabel *StateLabel() const { return m_stateLabel; }

    // The tracer entered a state: captions, panels, timers and progress follow.
    void OnSetState(VtTraceState state);
    // New entries or a changed buffer (the timers call it).
    void UpdateTrace();
    void UpdateCounterIndicators();
    void RebuildColumns();
    // The selected line's message in the hex view (-1: none).
    void ShowHexMessage(int line);
    // Text search from the selected line on, in slices on a timer.
    void Find(const QString &text, bool matchCase);
    bool Searching() const { return m_findTimer.isActive(); }
    // The copy text of a line: "Bus=%d,%s," or the message text alone.
    QString CopyText(int line) const;
    QMimeData *DragData(int line) const;
    void UpdateTexts();

signals:
    void findFinished(bool found);

private:
    void buildToolBar();
    void buildStatusBar(QWidget *parent);
    void pollTracer();
    void refillFilters();
    void headerPressed(int section);
    void updateWarning();
    void stepFind();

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
    QWidget *m_descriptionPanel = nullptr, *m_warningPanel = nullptr, *m_hexPanel = nullptr;
    QLabel *m_descriptionLabel = nullptr, *m_warningLabel = nullptr, *m_hexCaption = nullptr;
    QLineEdit *m_descriptionEdit = nullptr;
    THexView *m_hex = nullptr;
    QLabel *m_stateLabel = nullptr, *m_bufferTypeLabel = nullptr, *m_timeLabel = nullptr, *m_fillingLabel = nullptr,
           *m_rxLabel = nullptr, *m_txLabel = nullptr, *m_statusLabel = nullptr, *m_errorLabel = nullptr;
    QTimer m_operationTimer, m_findTimer;
    TTraceFinder m_finder;
    VtTraceState m_state = VtTraceState(0);
    uint32_t m_progressCookie = 0;
    bool m_sessionWarning = true;
    bool m_updatingFilters = false;
};
