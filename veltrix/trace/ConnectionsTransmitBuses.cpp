/*
 * Looks up the connection of a bus afresh on each call, so no connection pointer is kept between
 * calls. Sources are handed to TTransmitManager; when it has no instance they join m_pass, which
 * m_timer runs with the current time. The timer starts with the first source in that pass and
 * stops once a removal leaves it empty.
 */
#include "veltrix/trace/ConnectionsTransmitBuses.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/TransmitManager.h"

namespace {
// Null covers a missing connection list, an unknown bus and a disabled connection alike, so
// callers need one test.
TConnection *enabledConnection(int bus)
{
    TConnections *c = TConnections::Instance();
    TConnection *con = c ? c->FindBus(bus) : nullptr;
    return con && con->Enabled() ? con : nullptr;
}
}  // namespace

TConnectionsTransmitBuses::TConnectionsTransmitBuses()
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { m_pass.Run(CurrentTime()); });
}

// An unset or failing callback falls through to the driver's time; 0 means neither gave one.
uint64_t TConnectionsTransmitBuses::CurrentTime()
{
    uint64_t t = 0;
    if (m_currentTime && m_currentTime(t))
        return t;
    TConnections *c = TConnections::Instance();
    if (TConnection *first = c ? c->FindFirstEnabledConnection() : nullptr; first && first->GetSystemTime(t))
        return t;
    return 0;
}

bool TConnectionsTransmitBuses::HasActiveConnections()
{
    TConnections *c = TConnections::Instance();
    return c && c->FindFirstEnabledConnection() != nullptr;
}

bool TConnectionsTransmitBuses::IsCompatible(int bus, const TMsgBuff &msg)
{
    TConnection *c = enabledConnection(bus);
    return c && c->IsCompatibleMessage(&msg);
}

// Unlike Write, this also answers for a disabled connection; -1 means the bus has none.
int TConnectionsTransmitBuses::Protocol(int bus)
{
    TConnections *c = TConnections::Instance();
    TConnection *con = c ? c->FindBus(bus) : nullptr;
    return con ? int(con->Protocol()) : -1;
}

bool TConnectionsTransmitBuses::Write(int bus, const TMsgBuff &msg, uint64_t sendTime)
{
    TConnection *c = enabledConnection(bus);
    return c && c->Write(msg, sendTime);
}

// The program's transmit scheduler serves the players when it exists; the
// own 10 ms pass stands in for it in tools and tests without one.
uint32_t TConnectionsTransmitBuses::SetupDelayMs()
{
    return TTransmitManager::Instance() ? uint32_t(TTransmitManager::TransmitSetupTimeDelay()) : m_setupDelayMs;
}

void TConnectionsTransmitBuses::RegisterSource(ITransmitSource *source)
{
    // While a manager exists, even a false result keeps the source out of m_pass.
    if (TTransmitManager::RegisterSource(source) || TTransmitManager::Instance())
        return;
    m_pass.Register(source);
    if (!m_timer.isActive())
        m_timer.start();
}

void TConnectionsTransmitBuses::RemoveSource(ITransmitSource *source)
{
    // Removes from both, since a manager may have appeared or gone since registration.
    TTransmitManager::RemoveSource(source);
    m_pass.Remove(source);
    if (m_pass.IsEmpty())
        m_timer.stop();
}
