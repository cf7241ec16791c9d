// The trace window as the target of the host's commands: the trace commands of the active
// window, its edit menu (Clear All, Copy, Find), its file menu (Export) and the manager's
// commands for all windows. Each query follows the tracer's state; an operation whose query
// says no does nothing.
#include "veltrix/trace/ui/TraceWindow.h"

#include "veltrix/trace/ui/HexView.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/TraceWndTexts.h"
#include "veltrix/trace/Tracer.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

#include <exception>

namespace {
// A paused playback does not count here, so it enables neither Start nor Find; Play tests for that
// state separately.
bool stoppedOrPaused(VtTraceState s) { return s == vtTraceStopped || s == vtTracePaused; }
// A paused recording satisfies this helper as well as stoppedOrPaused, so Start, Pause and Stop
// are all enabled for it.
bool running(VtTraceState s)
{
    return s == vtTracePaused || s == vtTraceStarted || s == vtTracePlaying || s == vtTracePlaybackPaused;
}
} // namespace

HRESULT TTraceWindow::QueryInterface(const IID &iid, void **object)
{
    // The out pointer is cleared before the comparisons, so an unknown interface leaves the caller
    // with null and E_NOINTERFACE rather than a stale pointer.
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // IUnknown is answered through ITraceCommands, because the class has several interface bases
    // and COM identity needs the same pointer each time. The casts matter: each one selects the
    // base subobject whose virtual table the caller will use.
    if (iid == iidOf<ITraceCommands>() || iid == iidOf<IUnknown>())
        *object = static_cast<ITraceCommands *>(this);
    else if (iid == iidOf<IEditCommands>())
        *object = static_cast<IEditCommands *>(this);
    else if (iid == iidOf<IFileCommands>())
        *object = static_cast<IFileCommands *>(this);
    else if (iid == iidOf<IRcvList>())
        *object = static_cast<IRcvList *>(this);
    else if (iid == iidOf<ITraceWindow>())
        *object = static_cast<ITraceWindow *>(this);
    return *object ? S_OK : E_NOINTERFACE;
}

// A negative line is clamped to 0, the first line; no upper limit is applied here.
void TTraceWindow::SetTopLine(int32_t line) { m_view->SetTopIndex(std::max(0, int(line))); }

// The numbers are 0 for Start, 1 for Pause, 2 for Stop and 3 for Play, and the operations below
// and the popup pass the same ones. A missing tracer or an unknown number is no error: the result
// is S_OK with enabled false, so callers must look at both.
HRESULT TTraceWindow::QueryTraceCommandEnabled(int32_t command, bool &enabled)
{
    enabled = false;
    if (!m_tracer)
        return S_OK;
    const VtTraceState s = m_tracer->State();
    switch (command) {
    case 0: enabled = stoppedOrPaused(s); break;
    case 1:
    case 2: enabled = running(s); break;
    // Play needs entries as well as a resting state. With 10 entries it is enabled when stopped,
    // paused or paused in playback, but not while recording or already playing.
    case 3: enabled = (stoppedOrPaused(s) || s == vtTracePlaybackPaused) && !m_tracer->IsEmpty(); break;
    default: break;
    }
    return S_OK;
}

HRESULT TTraceWindow::Start()
{
    // The result is S_OK even when the state forbids starting, so a caller learns nothing about
    // the outcome from it. Pause, Stop and Play behave alike.
    TraceStart();
    return S_OK;
}

HRESULT TTraceWindow::Pause()
{
    TracePause();
    return S_OK;
}

HRESULT TTraceWindow::Stop()
{
    bool enabled = false;
    // The state is asked here because StopHandler itself checks only for a tracer.
    QueryTraceCommandEnabled(2, enabled);
    if (enabled)
        StopHandler();
    return S_OK;
}

HRESULT TTraceWindow::Play()
{
    TracePlay();
    return S_OK;
}

void TTraceWindow::TraceStart()
{
    bool enabled = false;
    // Asking the query again, although menus are already greyed by it, covers direct calls and a
    // state that changed since the menu was built. It also guarantees that m_tracer is not null
    // below.
    if (QueryTraceCommandEnabled(0, enabled) == S_OK && enabled) {
        m_tracer->TraceStart(true);
        // Each start, pause, play or stop of the tracer in this file is followed by pollTracer;
        // keep the pair together when adding an operation.
        pollTracer();
    }
}

void TTraceWindow::TracePause()
{
    bool enabled = false;
    if (QueryTraceCommandEnabled(1, enabled) == S_OK && enabled) {
        m_tracer->TracePause();
        pollTracer();
    }
}

void TTraceWindow::TracePlay()
{
    bool enabled = false;
    if (QueryTraceCommandEnabled(3, enabled) == S_OK && enabled) {
        m_tracer->TracePlay();
        pollTracer();
    }
}

// Stops whatever the state is, so a direct caller skips the query that Stop makes.
void TTraceWindow::StopHandler()
{
    if (!m_tracer)
        return;
    m_tracer->TraceStop();
    pollTracer();
}

// The numbers are 1 for Clear All, 3 for Copy and 8 for Find. They are separate from the trace
// commands' numbers: 1 there means Pause.
HRESULT TTraceWindow::QueryEditCommandEnabled(int32_t command, bool &enabled)
{
    enabled = false;
    if (!m_tracer)
        return S_OK;
    const VtTraceState s = m_tracer->State();
    switch (command) {
    // Clearing needs a full stop. A paused trace can be started again, and it keeps its entries.
    case 1: enabled = !m_tracer->IsEmpty() && s == vtTraceStopped; break;
    // Copy depends on the selection alone, so it is enabled during a recording too.
    case 3: enabled = m_view->SelLine() >= 0; break;
    // The host's dialog callback is part of the condition, which is why Find can call it without a
    // test of its own.
    case 8: enabled = bool(m_host.findDialog) && !m_tracer->IsEmpty() && stoppedOrPaused(s); break;
    default: break;
    }
    return S_OK;
}

HRESULT TTraceWindow::ClearAll()
{
    bool enabled = false;
    if (QueryEditCommandEnabled(1, enabled) == S_OK && enabled) {
        // The buffer is emptied before the model is refreshed, since a refresh made earlier would
        // still find the old entries.
        m_tracer->ClearBuffer();
        m_tracer->SetDescription(QString());  // the description told of the entries
        m_descriptionEdit->clear();
        m_descriptionPanel->hide();
        m_model->Refresh();
        m_hex->SetData({});
        m_hexPanel->hide();
        UpdateCounterIndicators();
    }
    return S_OK;
}

HRESULT TTraceWindow::Copy()
{
    // The query is not asked: an empty text already covers the case of nothing to copy, and the
    // clipboard then keeps its contents.
    const QString text = CopyText(m_view->SelLine());
    if (text.isEmpty())
        return S_OK;
    // A host callback replaces the system clipboard entirely; the text never goes to both.
    if (m_host.clipboardText)
        m_host.clipboardText(text);
    else if (QClipboard *clipboard = QApplication::clipboard())
        clipboard->setText(text);
    return S_OK;
}

HRESULT TTraceWindow::Find()
{
    bool enabled = false;
    if (QueryEditCommandEnabled(8, enabled) == S_OK && enabled)
        // Carried out of the command's call, as the menu may still be open.
        QMetaObject::invokeMethod(
            this, [this] { m_host.findDialog(this); }, Qt::QueuedConnection);
    return S_OK;
}

HRESULT TTraceWindow::QueryFileCommandEnabled(int32_t command, bool &enabled)
{
    // Export is command 4. The state plays no part, because Export stops the trace itself.
    enabled = command == 4 && m_tracer && !m_tracer->IsEmpty();
    return S_OK;
}

HRESULT TTraceWindow::Export()
{
    bool enabled = false;
    if (QueryFileCommandEnabled(4, enabled) != S_OK || !enabled || !m_host.exportTrace)
        return S_OK;
    try {
        // The trace is stopped before the host gets the tracer, so the export does not run against
        // a recording in progress. Exceptions from the stop or the export are turned into a host
        // message instead of leaving through the HRESULT call.
        m_tracer->TraceStop();
        pollTracer();
        m_host.exportTrace(m_tracer);
    } catch (const std::exception &e) {
        if (m_host.showError)
            m_host.showError(QString::fromUtf8(e.what()));
    }
    return S_OK;
}

// ---- the lines' popup ----

std::vector<TTracePlotterTarget> TTraceWindow::PlotterTargets(int line) const
{
    TLogEntry e;
    // The test for a negative line must precede the cast: -1 as uint64_t would be a huge index. An
    // entry without a timestamp has no moment to show in a plotter.
    if (!m_host.plotterTargets || !m_tracer || !m_rows || line < 0 || !m_rows->GetEntry(uint64_t(line), e) ||
        !e.HasTimestamp())
        return {};
    const uint64_t start = m_tracer->StartTime();
    // Guards the unsigned subtraction. With a start of 5000, an entry at 5200 gives 200, while one
    // at 4990 gives 0 instead of wrapping to an enormous value.
    return m_host.plotterTargets(m_tracer->TimestampToMicroDateTime(e.Time() >= start ? e.Time() - start : 0));
}

// Builds the popup as a snapshot: enabling, check marks and plotter targets are worked out now,
// for the present state and selected line. The menu belongs to the given parent.
QMenu *TTraceWindow::CreateTracePopup(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    using Query = HRESULT (TTraceWindow::*)(int32_t, bool &);
    // An item that runs a host command and is enabled as the host's menu would be.
    auto commandItem = [&](const TResStringRec &text, Query query, int command, HRESULT (TTraceWindow::*run)()) {
        bool enabled = false;
        (this->*query)(command, enabled);
        // The member pointer is captured by value, since the action fires long after this helper
        // has returned.
        menu->addAction(ZentGetResourceString(text), this, [this, run] { (this->*run)(); })->setEnabled(enabled);
    };
    auto traceItem = [&](const TResStringRec &text, int command, HRESULT (TTraceWindow::*run)()) {
        commandItem(text, &TTraceWindow::QueryTraceCommandEnabled, command, run);
    };
    traceItem(TraceWnd_Start, 0, &TTraceWindow::Start);
    traceItem(TraceWnd_Pause, 1, &TTraceWindow::Pause);
    traceItem(TraceWnd_Stop, 2, &TTraceWindow::Stop);
    menu->addSeparator();
    // The main window's commands for all tracers.
    if (TTraceManager *mgr = TTraceManager::Instance()) {
        menu->addAction(ZentGetResourceString(TraceWnd_StartAll), this, [mgr] { mgr->StartAll(); })
            ->setEnabled(m_host.projectOpen);
        menu->addAction(ZentGetResourceString(TraceWnd_PauseAll), this, [mgr] { mgr->PauseAll(); });
        menu->addAction(ZentGetResourceString(TraceWnd_StopAll), this, [mgr] { mgr->StopAll(); });
        menu->addSeparator();
    }
    menu->addAction(ZentGetResourceString(TraceWnd_InspectVariables), this, [this] { InspectVariables(); })
        ->setEnabled(CanInspectVariables());
    QMenu *plotters = menu->addMenu(ZentGetResourceString(TraceWnd_FindInPlotter));
    // The targets are found for the line selected now, and each action carries its own showTime
    // callback. Without targets the submenu is hidden rather than shown empty.
    for (const TTracePlotterTarget &target : PlotterTargets(m_view->SelLine()))
        plotters->addAction(target.caption, this, target.showTime);
    plotters->menuAction()->setVisible(!plotters->isEmpty());
    commandItem(TraceWnd_Copy, &TTraceWindow::QueryEditCommandEnabled, 3, &TTraceWindow::Copy);
    commandItem(TraceWnd_ClearAll, &TTraceWindow::QueryEditCommandEnabled, 1, &TTraceWindow::ClearAll);
    menu->addSeparator();
    addTimeFormatMenu(menu);
    QAction *hex = menu->addAction(ZentGetResourceString(TraceWnd_ShowHexData), this, [this](bool on) {
        if (TTraceManager *mgr = TTraceManager::Instance())
            mgr->SetShowHexView(on);
        // The manager's setting is changed in any state, but the panel is touched only when
        // stopped or paused. During a recording the toggle therefore only sets the preference.
        if (m_state != vtTraceStopped && m_state != vtTracePaused)
            return;
        if (on)
            ShowHexMessage(m_view->SelLine());
        else
            m_hexPanel->hide();
    });
    hex->setCheckable(true);
    const TTraceManager *mgr = TTraceManager::Instance();
    // Without a manager the hex view counts as switched on.
    hex->setChecked(m_tracer && (!mgr || mgr->ShowHexView()));
    hex->setVisible(m_tracer != nullptr);
    QAction *describe = menu->addAction(ZentGetResourceString(TraceWnd_EditDescription), this, [this] {
        m_descriptionPanel->show();
        m_descriptionEdit->setFocus();
    });
    describe->setVisible(m_tracer != nullptr);
    menu->addSeparator();
    // Host callbacks are optional. An item whose callback is missing is left out, not greyed.
    if (m_host.saveAs)
        menu->addAction(ZentGetResourceString(TraceWnd_SaveAs), this, [this] { m_host.saveAs(); })
            ->setEnabled(m_tracer && (m_state == vtTraceStopped || m_state == vtTracePaused));
    if (m_host.fullScreen && m_host.cancelFullScreen && m_host.fullScreen())
        menu->addAction(ZentGetResourceString(TraceWnd_CancelFullScreen), this, [this] { m_host.cancelFullScreen(); });
    if (m_host.showDocumentProperties)
        menu->addAction(ZentGetResourceString(TraceWnd_Properties), this, [this] { m_host.showDocumentProperties(); });
    return menu;
}

void TTraceWindow::addTimeFormatMenu(QMenu *menu)
{
    QMenu *times = menu->addMenu(ZentGetResourceString(TraceWnd_TimestampFormat));
    const TResStringRec *texts[] = {&TraceWnd_TimeRelative, &TraceWnd_TimeAbsolute, &TraceWnd_TimeDifferential};
    const int current = m_tracer ? m_tracer->TimestampFormat() : 0;
    // The loop index is both the position in the text table and the format number given to the
    // tracer: 0 relative, 1 absolute, 2 differential.
    for (int v = 0; v < 3; ++v) {
        QAction *a = times->addAction(ZentGetResourceString(*texts[v]), this, [this, v] {
            if (!m_tracer)
                return;
            m_tracer->SetTimestampFormat(v);
            RebuildColumns();
        });
        a->setCheckable(true);
        a->setChecked(current == v);
        a->setEnabled(m_tracer != nullptr);
    }
}
