#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;
class TInstrumentsPanel;

// The panel's part of the mouse over instruments in run mode: a left press
// makes the instrument the run-mode selection and shows its properties
// read-only in the host's properties window (the list is taken away again
// when run mode ends or another press comes). The instruments handle their
// own clicks; this filter watches them and never consumes an event. In run
// mode and full screen the cursor hides after 5 s without a cursor message
// over the scene and comes back with the next one.
class TRunModeMouse final : public QObject
{
public:
    explicit TRunModeMouse(TInstrumentsPanel &panel);
    ~TRunModeMouse() override;

    // Watches (or stops watching) the instrument.
    void Watch(QWidget *instrument, bool on);
    // Watches the scene's canvas for cursor messages over empty spots.
    void WatchCanvas(QWidget *canvas, bool on);
    void StartHideCursorTimer();
    void StopHideCursorTimer();
    bool HideCursorTimerActive() const { return m_hideCursor.isActive(); }
    bool CursorHidden() const { return m_cursorHidden; }
    // The timer's work: the cursor goes until the next cursor message.
    void HideCursor();
    // A left press on the instrument (nullptr: on an empty spot).
    void Pressed(QWidget *instrument);
    QWidget *Selection() const { return m_selection; }
    // Leaves run mode: the properties list goes from the host window.
    void Clear();
    int Cookie() const { return m_cookie; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RemoveList();

    TInstrumentsPanel &m_panel;
    void ShowCursor();

    QPointer<QWidget> m_selection;
    int m_cookie = 0;
    QTimer m_hideCursor;
    bool m_cursorHidden = false;
};
