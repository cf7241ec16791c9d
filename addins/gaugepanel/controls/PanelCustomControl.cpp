/*
 * Keeps the sending settings of an actor instrument and reports their changes to the panel. The
 * setters drop unchanged values and then call Notify, which informs the subclass first and the
 * host second, unless the host is itself spreading settings or binding signals. The numeric
 * address setters store silently; the text setters notify outside loading. Visibility is kept
 * apart from the widget's own, because design state shows hidden instruments too.
 */
#include "addins/gaugepanel/controls/PanelCustomControl.h"

#include "addins/gaugepanel/controls/J1939AddressText.h"

#include <QPointer>

std::atomic<bool> TPanelCustomControl::LoadingOldFormat{false};

TPanelCustomControl::TPanelCustomControl(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

// Only a host that was found is kept. An instrument not yet placed on a panel searches again at
// the next call.
TPanelHost *TPanelCustomControl::Host()
{
    if (!m_host)
        m_host = TPanelHost::Find(this);
    return m_host;
}

void TPanelCustomControl::SetDesignMode(bool designing)
{
    m_state.Designing = designing;
    setAttribute(Qt::WA_TransparentForMouseEvents, designing);
    // An instrument with Visible off appears on entering design state and disappears on leaving
    // it.
    if (!m_visible)
        QWidget::setVisible(designing);
    DesignModeChanged(designing);
}

void TPanelCustomControl::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // In design state only the field changes; SetDesignMode applies it on the way back to run
    // mode.
    if (!m_state.Designing)
        QWidget::setVisible(visible);
}

void TPanelCustomControl::Notify(TChanged what)
{
    TPanelHost *host = Host();
    if (host && !host->UpdatingPeriodicSending() && !host->SelectingSignal()) {
        SendingChanged(what);
        host->ActorSendingChanged(this, int(what));
    }
}

void TPanelCustomControl::SetCycleTime(int ms)
{
    // The flag must be cleared before the next check, which would otherwise drop the cycle time
    // read from the file.
    if (LoadingOldFormat.load() && ms > 0)
        m_useSignalCycleTime = false;
    if (m_useSignalCycleTime || ms == m_cycleTime)
        return;
    m_cycleTime = ms;
    Notify(cptCycleTime);
}

void TPanelCustomControl::SetIsPaused(bool paused)
{
    if (paused == m_isPaused)
        return;
    m_isPaused = paused;
    Notify(cptTransmissionPaused);
}

void TPanelCustomControl::SetUseSignalCycleTime(bool use)
{
    if (use == m_useSignalCycleTime)
        return;
    m_useSignalCycleTime = use;
    Notify(cptUseSignalCycleTime);
}

void TPanelCustomControl::PutSignalFeedback(bool on)
{
    TPanelHost *host = Host();
    if (!host) {
        SetSignalFeedback(on);
        return;
    }
    // The feedback decides what the main thread does with incoming values:
    // it changes there, like every other setting.
    QPointer<TPanelCustomControl> self(this);
    host->ThreadSafeCall([self, on] {
        if (self)
            self->SetSignalFeedback(on);
    });
}

// -1 means not set. A source ends at 254, while a destination may also be 255, the J1939 global
// address. Other values are ignored.
void TPanelCustomControl::SetSource(int address)
{
    if (address != m_source && address >= -1 && address <= 254)
        m_source = address;
}

void TPanelCustomControl::SetDestination(int address)
{
    if (address != m_destination && address >= -1 && address <= 255)
        m_destination = address;
}

QString TPanelCustomControl::SourceStr() const
{
    return J1939AddressText::SourceText(m_source);
}

QString TPanelCustomControl::DestinationStr() const
{
    return J1939AddressText::DestinationText(m_destination);
}

void TPanelCustomControl::AddressTextSet(const QString &text, const QString &now)
{
    // A rejected entry is replaced by the current value in the properties window.
    if (!m_state.Loading && now != text)
        if (TPanelHost *host = Host())
            host->RefreshPropertyValues();
}

void TPanelCustomControl::SetSourceStr(const QString &text)
{
    const int address = J1939AddressText::ParseSource(text);
    if (address != m_source && address >= -1 && address <= 254) {
        m_source = address;
        if (!m_state.Loading)
            Notify(cptAddress);
    }
    // Called after a successful change too: if the accepted entry reads differently in its
    // standard form, the window is refreshed as well.
    AddressTextSet(text, SourceStr());
}

void TPanelCustomControl::SetDestinationStr(const QString &text)
{
    const int address = J1939AddressText::ParseDestination(text);
    if (address != m_destination && address >= -1 && address <= 255) {
        m_destination = address;
        if (!m_state.Loading)
            Notify(cptAddress);
    }
    AddressTextSet(text, DestinationStr());
}

int TPanelCustomControl::SignalCycleTime() const
{
    // Host() is not const because it stores its result, so the parents are searched anew at each
    // call.
    TPanelHost *host = TPanelHost::Find(const_cast<TPanelCustomControl *>(this));
    return host ? host->ActorSignalCycleTime(this) : 0;
}
