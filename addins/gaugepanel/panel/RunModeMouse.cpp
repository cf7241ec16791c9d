/*
 * Filters the mouse events of the instruments and the canvas in run mode, and from them keeps a
 * selection, the property list shown for it and a timer that hides the cursor. A left press leads
 * to Pressed, which replaces the list in the host; in full screen, presses, moves and enters
 * restart the timer. The host's cookie for the shown list is needed to take it back, so Pressed
 * and Clear both call RemoveList.
 */
#include "addins/gaugepanel/panel/RunModeMouse.h"

#include "addins/gaugepanel/panel/ControlsAutomation.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/Scene.h"

#include <QMouseEvent>

namespace {
constexpr int kHideCursorMs = 5000;
} // namespace

TRunModeMouse::TRunModeMouse(TInstrumentsPanel &panel) : QObject(&panel), m_panel(panel)
{
    m_hideCursor.setSingleShot(true);
    m_hideCursor.setInterval(kHideCursorMs);
    connect(&m_hideCursor, &QTimer::timeout, this, &TRunModeMouse::HideCursor);
}

TRunModeMouse::~TRunModeMouse() = default;

void TRunModeMouse::Watch(QWidget *instrument, bool on)
{
    if (on)
        instrument->installEventFilter(this);
    else
        instrument->removeEventFilter(this);
}

void TRunModeMouse::WatchCanvas(QWidget *canvas, bool on)
{
    Watch(canvas, on);
    // Without tracking Qt sends moves only while a button is held, and a plain move over an empty
    // spot would not bring the cursor back.
    canvas->setMouseTracking(on);
}

bool TRunModeMouse::eventFilter(QObject *watched, QEvent *event)
{
    // The event's kind first: while the panel is destroyed its instruments
    // still send hide and child events through here, and the panel may no
    // longer be asked anything then.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::Enter)
        return false;
    if (!m_panel.Locked())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (auto *press = static_cast<QMouseEvent *>(event); press->button() == Qt::LeftButton) {
            TScene *scene = m_panel.ActiveScene();
            // A press passed up from an instrument has a child under its point, so it does not
            // replace that instrument's selection with the empty spot.
            const bool onCanvas = scene && watched == scene->Canvas();
            // An instrument's unhandled press comes up to the canvas too.
            if (!onCanvas)
                Pressed(qobject_cast<QWidget *>(watched));
            else if (!scene->Canvas()->childAt(press->position().toPoint()))
                Pressed(nullptr);
        }
        // A press of any button also counts as mouse activity for the cursor timer.
        [[fallthrough]];
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (m_panel.FullScreen())
            StartHideCursorTimer();
        break;
    default:
        break;
    }
    // False lets the event go on to the widget it was meant for.
    return false;
}

void TRunModeMouse::StartHideCursorTimer()
{
    ShowCursor();
    // Starting a running timer restarts it, so the 5000 ms count from the last event.
    m_hideCursor.start();
}

void TRunModeMouse::StopHideCursorTimer()
{
    m_hideCursor.stop();
    ShowCursor();
}

void TRunModeMouse::HideCursor()
{
    m_hideCursor.stop();
    // Child widgets without a cursor of their own take over the panel's.
    m_panel.setCursor(Qt::BlankCursor);
    m_cursorHidden = true;
}

void TRunModeMouse::ShowCursor()
{
    // This runs on each mouse move in full screen; the flag spares the panel an unsetCursor when
    // nothing is hidden.
    if (!m_cursorHidden)
        return;
    m_panel.unsetCursor();
    m_cursorHidden = false;
}

void TRunModeMouse::Pressed(QWidget *instrument)
{
    m_selection = instrument;
    // The old list goes before the early returns below, so a press on an empty spot or on an
    // instrument without properties leaves no stale list in the host.
    RemoveList();
    ComPtr<IApplication> app = m_panel.Application() ? ComPtr<IVTApplication>(m_panel.Application()).as<IApplication>()
                                                     : ComPtr<IApplication>();
    TScene *scene = m_panel.ActiveScene();
    if (!instrument) {
        // An empty spot: the scene's own rows, as in run mode, read-only.
        m_panel.SelectScene(true);
        return;
    }
    if (!app || !scene)
        return;
    ComPtr<IControl> face = TPanelControl::Create(scene, instrument);
    ComPtr<IVTPropertiesProvider> provider = face ? face.as<IVTPropertiesProvider>() : ComPtr<IVTPropertiesProvider>();
    ComPtr<IVTProperties> list = provider ? provider->Properties() : ComPtr<IVTProperties>();
    if (!list)
        return;
    // Made read-only before the list is shown.
    if (ComPtr<IProperties> rows = list.as<IProperties>())
        rows->SetAllReadOnly();
    app->ClearProperties();
    m_cookie = app->AddAndShowProperties(list.get());
    app->UpdateProperties();
}

void TRunModeMouse::Clear()
{
    StopHideCursorTimer();
    m_selection = nullptr;
    RemoveList();
}

void TRunModeMouse::RemoveList()
{
    // Cookie 0 means that no list is shown; resetting it below makes a second call do nothing.
    if (!m_cookie)
        return;
    if (m_panel.Application())
        if (ComPtr<IApplication> app = ComPtr<IVTApplication>(m_panel.Application()).as<IApplication>())
            app->RemoveProperties(m_cookie);
    m_cookie = 0;
}
