#pragma once

#include "addins/gaugepanel/controls/PanelHost.h"
#include "addins/gaugepanel/controls/PanelPersistent.h"

#include <QWidget>

#include <atomic>

// Base of the actor instruments: takes the focus and carries what the panel
// needs to send the actor's value (cycle time, pause, J1939 addresses).
class TPanelCustomControl : public QWidget
{
    Q_OBJECT
    // The file's Enabled and Visible; Visible hides the instrument in run
    // mode only, so a hidden one can still be selected and edited.
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Enabled", "True")
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(int SigPeriod READ CycleTime WRITE SetCycleTime STORED false)
    Q_PROPERTY(bool SigIsPaused READ IsPaused WRITE SetIsPaused STORED false)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE SetUseSignalCycleTime)
    Q_PROPERTY(int CycleTime READ CycleTime WRITE SetCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE SetIsPaused)
    Q_PROPERTY(bool SignalFeedback READ SignalFeedback WRITE SetSignalFeedback)
    Q_PROPERTY(QString SignalName READ SignalName WRITE SetSignalName)
    Q_PROPERTY(QString SourceStr READ SourceStr WRITE SetSourceStr STORED false)
    Q_PROPERTY(QString DestinationStr READ DestinationStr WRITE SetDestinationStr STORED false)
    Q_PROPERTY(int Source READ Source WRITE SetSource)
    Q_PROPERTY(int Destination READ Destination WRITE SetDestination)
    // Stored only when set; the writer asks the named member (Qt 6 has no
    // STORED functions).
    Q_CLASSINFO("stored:Source", "IsSourceStored")
    Q_CLASSINFO("stored:Destination", "IsDestinationStored")
public:
    explicit TPanelCustomControl(QWidget *parent = nullptr);

    bool UseSignalCycleTime() const { return m_useSignalCycleTime; }
    void SetUseSignalCycleTime(bool use);
    // The signal's cycle time while UseSignalCycleTime, else the actor's own.
    int CycleTime() const { return m_useSignalCycleTime ? SignalCycleTime() : m_cycleTime; }
    void SetCycleTime(int ms);
    bool IsPaused() const { return m_isPaused; }
    void SetIsPaused(bool paused);
    bool SignalFeedback() const { return m_signalFeedback.load(std::memory_order_relaxed); }
    void SetSignalFeedback(bool on) { m_signalFeedback.store(on, std::memory_order_relaxed); }
    // The automation put: from any thread, applied on the main thread.
    void PutSignalFeedback(bool on);
    QString SignalName() const { return m_signalName; }
    virtual void SetSignalName(const QString &name) { m_signalName = name; }

    int Source() const { return m_source; }
    int Destination() const { return m_destination; }
    void SetSource(int address);
    void SetDestination(int address);
    QString SourceStr() const;
    QString DestinationStr() const;
    void SetSourceStr(const QString &text);
    void SetDestinationStr(const QString &text);

    const TControlState &State() const { return m_state; }
    void SetDesignMode(bool designing);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    void BeginLoading() { m_state.Loading = true; }
    virtual void Loaded() { m_state.Loading = false; }

    // Set while a file older than format 3 is read: a positive cycle time
    // then means the actor had its own.
    static std::atomic<bool> LoadingOldFormat;

protected:
    // The bound signal's cycle time (0 without a binding).
    virtual int SignalCycleTime() const;
    // The panel's binding layer spreads a change to the actors of the signal
    // and updates the periodic sending.
    enum TChanged { cptCycleTime, cptTransmissionPaused, cptUseSignalCycleTime, cptAddress };
    virtual void SendingChanged(TChanged /*what*/) {}
    virtual void DesignModeChanged(bool /*designing*/) {}
    TPanelHost *Host();
    TControlState m_state;

public:
    Q_INVOKABLE bool IsSourceStored() const { return m_source >= 0; }
    Q_INVOKABLE bool IsDestinationStored() const { return m_destination >= 0; }

private:
    void Notify(TChanged what);
    void AddressTextSet(const QString &text, const QString &now);

    QString m_signalName;
    int m_cycleTime = 0;
    bool m_useSignalCycleTime = true;
    bool m_isPaused = false;
    std::atomic<bool> m_signalFeedback{false};
    int m_source = -1;
    int m_destination = -1;
    TPanelHost *m_host = nullptr;
    bool m_visible = true;
};
