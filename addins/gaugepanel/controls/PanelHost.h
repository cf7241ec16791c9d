#pragma once

#include <QString>

#include <functional>

class QWidget;

// What an instrument needs of the panel it sits on. The panel window
// implements it; instruments find it among their parents.
class TPanelHost
{
public:
    virtual ~TPanelHost() = default;

    // Repaint at once on every change, or mark and repaint at the frame rate.
    virtual bool AutoFrameRate() const = 0;
    // Repaints the marked instruments when the frame rate allows.
    virtual void DoFrameRate() = 0;
    // Runs proc on the main thread: at once when called there.
    virtual void ThreadSafeCall(std::function<void()> proc) = 0;
    // The host's properties window shows the current values again.
    virtual void RefreshPropertyValues() = 0;
    // Set while the panel itself spreads cycle-time settings or binds signals,
    // so instruments do not start another round.
    virtual bool UpdatingPeriodicSending() const { return false; }
    virtual bool SelectingSignal() const { return false; }
    // An actor's cycle time, pause state, use of the signal's cycle time or
    // J1939 address changed (what: TPanelCustomControl::TChanged).
    virtual void ActorSendingChanged(QWidget * /*actor*/, int /*what*/) {}
    // The cycle time of the actor's signal: its running or panel-made
    // message's, else its message definition's, 0 without a binding.
    virtual int ActorSignalCycleTime(const QWidget * /*actor*/) const { return 0; }
    // Runs a command of the host by its name (no shell is involved); false
    // when the host does not know it or it failed.
    virtual bool ExecuteCommand(const QString & /*command*/) { return false; }

    // The host of a widget: the nearest parent that is one, or nullptr.
    static TPanelHost *Find(QWidget *widget);
};
