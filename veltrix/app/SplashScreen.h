// The splash screen of a user's start: a borderless window on top with the
// product's picture, version, copyright and one line of progress that the
// start-up steps write by priority (a lower number is more important; a
// negative one locks the message). It closes itself after its time-out,
// unless a start-up step holds a reference on it, or when clicked. While it
// exists, Instance() points to it.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

class QLabel;
namespace platform {
class Clock;
}

class TSplashScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 10000;

    // clock: where the time-out is measured (the machine's by default).
    explicit TSplashScreen(platform::Clock *clock = nullptr);
    ~TSplashScreen() override;

    static TSplashScreen *Instance();
    // Shows it centred on the monitor of the main window's last bounds
    // ("General": "Left", "Top", "Width", "Height"), else on the primary one.
    void ShowCentred();

    void ShowMessage(const QString &text, int priority);
    QString CurrentText() const { return m_text; }
    QString message() const { return m_text; }
    int CurrentPriority() const { return m_nCurrentPriority; }
    void AddReference() { ++m_nRefCount; }
    void ReleaseReference();
    int References() const { return m_nRefCount; }
    // Starts the time-out anew with this length.
    void SetTimeout(int milliseconds);
    // Runs the time-out when it is due (the poll timer calls it).
    void CheckTimeout();
    bool TimedOut() const { return m_timedOut; }

    // The rectangle to centre on for stored main window bounds; empty when
    // they are incomplete.
    static QRect StoredMainWindowBounds();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    platform::Clock *m_clock;
    int m_nRefCount = 0;
    int m_nCurrentPriority = 0;
    QString m_text;
    std::int64_t m_deadlineMs = 0;
    bool m_timedOut = false;
    QTimer m_poll;
    QLabel *m_messageLabel = nullptr;
};
