/*
 * Supplies the behaviour that protocols share: running start and stop around the derived hooks,
 * gathering driver error bits and turning them into a status text. RegisterErrorWarnings adds bits
 * to m_dwControllerErrors and counts overruns and full transmit queues, while GetStatusText reads
 * the same mask later. Reset and the plug events clear the mask and the counters. A lost driver is
 * kept as a separate flag that outranks the mask in the status.
 */
#include "veltrix/connections/ConnectionProtocol.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "platform/com/Dispatch.h"
#include "projectsystem/ProjectItems.h"

TConnectionProtocol::TConnectionProtocol(TConnection *owner) : m_connection(owner) {}

TConnectionProtocol::~TConnectionProtocol() = default;

ComPtr<IDispatch> TConnectionProtocol::GetCommunicationObject() { return {}; }

// The image and name are refreshed after OnStart because an override may need the client that
// OnStart creates. They are refreshed after a failed start too.
bool TConnectionProtocol::Start(const QString &device, const QString &net)
{
    const bool ok = OnStart(device, net);
    UpdateHardwareImageIndex();
    UpdateHardwareName();
    return ok;
}

void TConnectionProtocol::Stop()
{
    OnStop();
    // Zero means that no message is read ahead, so a stopped connection offers nothing to the
    // receive merge.
    m_llLastRcvTime = 0;
}

// The m_dwOld and m_nOld copies stay as they are, so a mask that drops to 0 here still counts as a
// change at the next comparison.
void TConnectionProtocol::Reset(bool)
{
    m_dwControllerErrors = 0;
    m_nOverruns = 0;
    m_nQXmtFulls = 0;
}

void TConnectionProtocol::SaveToProjectItem(TProjectItem *item)
{
    if (item && item->object())
        SaveAttributes(item->object()->attributes());
}

void TConnectionProtocol::UpdateHardwareImageIndex() { m_connection->SetHardwareImageIndex(0); }

void TConnectionProtocol::UpdateHardwareName() { m_connection->SetHardwareName(QString()); }

void TConnectionProtocol::OnPlugIn(uint64_t)
{
    m_dwControllerErrors = 0;
    m_nOverruns = 0;
    m_nQXmtFulls = 0;
    UpdateHardwareImageIndex();
    UpdateHardwareName();
}

// Sets image 0 and an empty name directly instead of calling the virtual updates, whose overrides
// may ask the driver about hardware that is gone.
void TConnectionProtocol::OnPlugOut(uint64_t)
{
    m_dwControllerErrors = 0;
    m_nOverruns = 0;
    m_nQXmtFulls = 0;
    m_connection->SetHardwareImageIndex(0);
    m_connection->SetHardwareName(QString());
}

// The two masks differ in one bit: 0x40000 counts with the version 4 API, 0x4 without it. Bit 0x2
// is in neither, so an overrun is counted but does not enter the mask.
uint32_t TConnectionProtocol::controllerMask() { return m_connection->UseBusApi4() ? 0x400D8u : 0xDCu; }

void TConnectionProtocol::RegisterErrorWarnings(uint32_t err, bool immediateDisplay)
{
    // For err 0x92 both counters rise by one, and the mask gains 0x90 because 0x2 is filtered out.
    if (err & 0x80)
        ++m_nQXmtFulls;
    if (err & 0x2)
        ++m_nOverruns;
    m_dwControllerErrors |= err & controllerMask();
    // Compares with the last mask shown, so the same error arriving with many messages is printed
    // once.
    if (immediateDisplay && m_dwControllerErrors != m_dwOldControllerErrors && ConnectionsHost().HasApplication()) {
        showErrors(err, m_llLastRcvTime);
        m_dwOldControllerErrors = m_dwControllerErrors;
    }
}

void TConnectionProtocol::showErrors(uint32_t err, uint64_t micros)
{
    if (IConnectionsTool *tool = ReceiveSeams().connectionsTool)
        tool->UpdateErrorCounters(m_connection->Bus());
    ConnectionsHost().PrintToEventsPane(m_connection->GetCANErrorTextLong(err, true, true), 2, micros);
}

bool TConnectionProtocol::Write(const TMsgBuff &, uint64_t)
{
    // 512 is 0x200, the value that the CAN protocol names kNoDriver.
    m_dwLastError = 512;
    m_LastErrorType = 0;
    return false;
}

void TConnectionProtocol::setDriverLost(bool lost)
{
    if (lost == m_fDriverLost)
        return;
    // The flag changes before anyone is notified, so GetStatusText already gives the new state
    // when Changed runs.
    m_fDriverLost = lost;
    IConnectionsHost &host = ConnectionsHost();
    const QString text = ZentFormat(lost ? Connections_DriverLostFmt : Connections_DriverBackFmt, {m_connection->Bus()});
    if (IConnectionsTool *tool = ReceiveSeams().connectionsTool)
        tool->UpdateErrorCounters(m_connection->Bus());
    // The events pane only: the program's host shows its lines in the
    // output window already, so a second write there doubled every loss.
    host.PrintToEventsPane(text, lost ? 2 : 1, 0);
    m_connection->Changed();
}

QString TConnectionProtocol::GetStatusText()
{
    if (m_fDriverLost)
        return ZentGetResourceString(Connections_DriverLost);
    const uint32_t e = m_dwControllerErrors;
    if (e == 0)
        return {};
    if (m_connection->UseBusApi4()) {
        if (e & 0x10)
            return ZentGetResourceString(Connections_BusErrorBusOff);
        if (e & 0x80)
            return QStringLiteral("QXMTFULL");
        if (e & 0x40000)
            return ZentGetResourceString(Connections_BusErrorPassive);
        if (e & 0x2)
            return QStringLiteral("OVERRUN");
        if (e & 0x40)
            return QStringLiteral("QOVERRUN");
        return {};
    }
    // The order is the priority: with 0x90 set the result is BUSOFF, and QXMTFULL stays hidden.
    static const struct { uint32_t bit; const char *text; } kApi2[] = {
        {0x10, "BUSOFF"}, {0x80, "QXMTFULL"}, {0x8, "BUSHEAVY"}, {0x4, "BUSLIGHT"}, {0x2, "OVERRUN"}, {0x40, "QOVERRUN"}};
    for (const auto &t : kApi2)
        if (e & t.bit)
            return QLatin1String(t.text);
    return {};
}
