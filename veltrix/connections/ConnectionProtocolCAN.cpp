/*
 * Runs a CAN connection through the Mivo COM client. OnStart creates the client and its
 * connection, advises an event sink and joins the net; OnStop and release take this apart in
 * reverse. Received messages are fetched in blocks by refill and handed out one at a time by
 * ReadNextMessageFromQueue, while client events arrive through TEventSink in OnClientEvent. OnIdle
 * polls the hardware status and driver link and reports changes in the errors gathered since the
 * previous idle pass. Plug and parameter events come in the message stream and update the
 * connection's hardware data.
 */
#include "veltrix/connections/ConnectionProtocolCAN.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/OleException.h"
#include "projectsystem/ProjectItems.h"
#include "typelibs/Mivo4.h"

namespace {

constexpr uint32_t kNothingToRead = 0x10010020;  // queue empty, unknown error, driver interface missing
constexpr uint32_t kNoDriver = 0x200;           // the driver (its service) is gone
constexpr int kParamXmtQueueFill = 11;
constexpr int kParamDelayXmtQueueFull = 113;
constexpr int kParamNetHw = 19;
constexpr int kParamName = 3;
constexpr int kParamHwControllerCount = 129;
constexpr int kParamHwController = 35;
constexpr int kParamApi4Events = 135;

void logDebug(const QString &tag, const QString &text)
{
    if (ConnectionsHost().DebugLogEnabled())
        ConnectionsHost().DebugOut(tag, text);
}

} // namespace

// Hands the client's events to the protocol by their dispatch identifier.
class TConnectionProtocolCAN::TEventSink final : public ComObject<IMivoClientEvents>
{
public:
    // The owner pointer is not counted, so the owner must call detach before it goes away.
    explicit TEventSink(TConnectionProtocolCAN *owner) : m_owner(owner) {}
    // The client may hold its reference to the sink for longer than the protocol lives. After this
    // call late events find a null owner and are dropped.
    void detach() { m_owner = nullptr; }
    // The numbers passed to fire are the dispatch identifiers that OnClientEvent switches on, so
    // direct and late-bound calls end in the same handler.
    void OnClientRegister(IMivoClient *) override { fire(1); }
    void OnClientRemove(IMivoClient *) override { fire(2); }
    void OnClientConnect(IMivoClientConnection *) override { fire(3); }
    void OnClientDisconnect(IMivoClientConnection *) override { fire(4); }
    void OnHardwareReset(IMivoClientConnection *) override { fire(5); }
    void OnFilterChanged(IMivoClient *) override { fire(6); }
    // Left empty because messages are read in blocks by refill, not one per event.
    void OnMessageReceived(IMivoClientConnection *) override {}
    HRESULT GetTypeInfoCount(uint32_t *count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        // An identifier without a handler is still answered with S_OK; OnClientEvent ignores it.
        fire(int(id));
        return S_OK;
    }

private:
    void fire(int id)
    {
        if (m_owner)
            m_owner->OnClientEvent(id);
    }
    TConnectionProtocolCAN *m_owner;
};

// Both arrays have BlockSize entries because refill passes their raw data pointers with that
// limit. Entry i of m_infos holds the time of entry i of m_block.
TConnectionProtocolCAN::TConnectionProtocolCAN(TConnection *owner)
    : TConnectionProtocol(owner), m_block(BlockSize), m_infos(BlockSize)
{
    m_strName = QStringLiteral("CAN");
}

TConnectionProtocolCAN::~TConnectionProtocolCAN()
{
    // An exception leaving a destructor would end the program, so COM errors are swallowed here
    // and release still drops the references.
    try {
        if (m_client) {
            if (ComPtr<IMivoClientConnections> all = m_conn ? m_client->Connections() : nullptr)
                all->Remove(m_conn.get());
            m_client->Remove();
        }
    } catch (const std::exception &) {
        // The server may be gone at program end; nothing is left to undo.
    }
    release();
}

// Can be called in any state, also when nothing was started. The sink is unadvised while m_client
// is still held, because the cookie means something only to that client.
void TConnectionProtocolCAN::release()
{
    if (m_sink) {
        if (m_client && m_sinkCookie) {
            // A client that no longer answers must not keep the remaining references from being
            // dropped.
            try {
                unadviseSink(m_client.get(), IID_IMivoClientEvents, m_sinkCookie);
            } catch (const std::exception &) {
            }
        }
        if (m_sinkObj)
            m_sinkObj->detach();
        m_sinkObj = nullptr;
        m_sink = nullptr;
        m_sinkCookie = 0;
    }
    m_hiddenConn = nullptr;
    m_conn = nullptr;
    m_hiddenClient = nullptr;
    m_client = nullptr;
    m_blockPos = m_blockLen = 0;
    m_fShortBlock = false;
    // The pointer may still refer to an entry of the discarded block, so it goes back to the
    // protocol's own buffer.
    m_pLastRcvMsg = &m_LastRcvMsg;
    m_fDriverLost = false; // a stopped connection waits for nothing
}

// Puts the given interfaces where OnStart would store its own. No sink is advised, so client
// events do not reach the protocol this way.
void TConnectionProtocolCAN::AttachForTest(ComPtr<IMivoClient> client, ComPtr<_IMivoClient> hidden,
                                           ComPtr<IMivoClientConnection> conn, ComPtr<_IMivoClientConnection> hiddenConn)
{
    m_client = std::move(client);
    m_hiddenClient = std::move(hidden);
    m_conn = std::move(conn);
    m_hiddenConn = std::move(hiddenConn);
    m_blockPos = m_blockLen = 0;
}

// ---- accessors ----

QString TConnectionProtocolCAN::GetControllerOptions()
{
    // This getter also refreshes m_fListenOnly and m_fErrorFrames from the client, but only while
    // the hardware handle is 1 to 64. Otherwise the stored settings are kept. With both on the
    // result is "LO, EF".
    if (m_client && m_conn) {
        const int hw = m_conn->HardwareHandle();
        if (hw >= 1 && hw <= 64) {
            m_fListenOnly = m_conn->ListenOnly();
            m_fErrorFrames = m_client->ErrorFrames();
        }
    }
    QStringList parts;
    if (m_fListenOnly)
        parts << QStringLiteral("LO");
    if (m_fErrorFrames)
        parts << QStringLiteral("EF");
    return parts.join(QStringLiteral(", "));
}

ComPtr<IDispatch> TConnectionProtocolCAN::GetCommunicationObject() { return m_conn ? m_conn.as<IDispatch>() : nullptr; }
QString TConnectionProtocolCAN::GetDevice() { return m_client ? m_client->Device() : QString(); }
uint8_t TConnectionProtocolCAN::GetNetHandle() { return m_conn ? uint8_t(m_conn->NetHandle()) : 0; }
QString TConnectionProtocolCAN::GetNetName() { return m_conn ? m_conn->NetName() : QString(); }
bool TConnectionProtocolCAN::GetSelfReceive() { return m_client && m_client->SelfReceive(); }
void TConnectionProtocolCAN::SetSelfReceive(bool on)
{
    if (m_client)
        m_client->setSelfReceive(on);
}
// Without a connection the answer is true, unlike the base class, which answers false.
bool TConnectionProtocolCAN::GetPeliCAN() { return !m_conn || m_conn->PeliCAN(); }

bool TConnectionProtocolCAN::GetIsXmtQueueEmpty()
{
    // Reports an empty queue whenever the fill level cannot be read, so a caller waiting for the
    // queue to drain is not held up by a missing client.
    if (!m_connection->IsValid() || !m_client)
        return true;
    Variant v;
    if (m_client->GetParam(kParamXmtQueueFill, v) && (v.valueType() == VT_I2 || v.valueType() == VT_I4))
        return v.toInt() == 0;
    return true;
}

bool TConnectionProtocolCAN::GetUseBusApi4() { return m_hiddenClient && m_hiddenClient->GetUseBusApi4(); }

bool TConnectionProtocolCAN::GetSystemTime(uint64_t &micros)
{
    micros = 0;
    if (!m_hiddenClient)
        return false;
    micros = m_hiddenClient->GetSystemTime64();
    return true;
}

bool TConnectionProtocolCAN::GetMicroDateTime(QDateTime &time, uint64_t &micros)
{
    if (!GetSystemTime(micros))
        return false;
    // The time is taken as microseconds since the epoch and cut to milliseconds: 1234567 gives
    // 1234 ms, and the full value stays in micros.
    time = QDateTime::fromMSecsSinceEpoch(qint64(micros / 1000));
    return true;
}

// ---- start and stop ----

bool TConnectionProtocolCAN::OnStart(const QString &device, const QString &net)
{
    const QString tag = QStringLiteral("ConnectionProtocolCAN.OnStart");
    IConnectionsHost &host = ConnectionsHost();
    m_dwControllerErrors = 0;
    m_nQXmtFulls = 0;
    // OnIdle adds only the growth of the client's count over this value, so a new client starts
    // from 0.
    m_nOldDelayedQXmtFulls = 0;
    m_nOverruns = 0;
    try {
        // Drops the client of an earlier start first, so its sink cannot deliver events into the
        // new one.
        release();
        QString error;
        m_client = host.CreateMivoClient(&error);
        if (m_client) {
            if (host.Language() == 7)
                m_client->setLanguage(7);
            m_hiddenClient = m_client.as<_IMivoClient>();
            // Takes the current count as the baseline, so losses from before this start are not
            // shown as new ones.
            m_nDriverLosses = m_hiddenClient ? m_hiddenClient->DriverLossCount() : 0;
            if (ComPtr<IMivoClientConnections> all = m_client->Connections())
                m_conn = all->Add(QString());
            if (m_conn) {
                m_hiddenConn = m_conn.as<_IMivoClientConnection>();
                if (m_hiddenConn)
                    m_hiddenConn->SetOpenFilterOnConnection();
            }
        } else {
            if (host.HasApplication())
                host.ShowError(ZentFormat(Connections_MivoNotFoundFmt, {QStringLiteral("Veltrix")}));
            logDebug(tag, QStringLiteral("Error: Cannot instantiate Mivo4 COM object"));
        }
    } catch (const EOleSysError &) {
        // The error is reported here, but the test below decides whether the start goes on, by
        // what had been obtained when it was raised.
        if (host.HasApplication())
            host.ShowError(ZentFormat(Connections_MivoNotFoundFmt, {QStringLiteral("Veltrix")}));
    }
    if (!m_client || !m_conn)
        return false;
    logDebug(tag, QStringLiteral("Starting CAN connection %1").arg(m_connection->Name()));
    auto sink = makeComObject<TEventSink>(this);
    // m_sink holds the counted reference that keeps the sink alive; m_sinkObj is a plain pointer
    // to the same object, needed for detach.
    m_sink = ComPtr<IUnknown>(static_cast<IMivoClientEvents *>(sink.get()));
    m_sinkObj = sink.get();
    // Advised before the device and net are set, so a connect event raised while joining the net
    // already reaches OnClientEvent.
    m_sinkCookie = adviseSink(m_client.get(), IID_IMivoClientEvents, static_cast<IMivoClientEvents *>(sink.get()));
    m_client->setDevice(device);
    m_client->setErrorFrames(m_fErrorFrames);
    // The device is read back to learn whether the client accepted it. A difference in case alone
    // is no failure.
    if (m_client->Device().compare(device, Qt::CaseInsensitive) != 0) {
        if (host.HasApplication()) {
            host.OutputMessage(ZentFormat(Connections_InvalidDeviceFmt, {m_connection->Name(), device}), 3);
            if (!host.IsOpeningProject())
                host.Beep();
        }
        return false;
    }
    if (host.HasApplication())
        m_client->setWindowHandle(host.MainWindowHandle());
    m_client->setName(m_connection->ClientName());
    // Set before the net name, so the connection does not join the net in a mode that acknowledges
    // frames when the user asked for listening only.
    m_conn->setListenOnly(m_fListenOnly);
    m_conn->setNetName(net);
    if (m_client->IsConnected()) {
        // Must come before enableBusApi4Events, which does nothing unless UseBusApi4 is already
        // true.
        m_connection->UpdateUseBusApi4();
        if (TConnections *c = m_connection->Collection())
            m_client->setRcvEventHandle(int32_t(c->RcvEventHandle()));
        enableBusApi4Events();
        // An error at this point is only logged; the net is joined, so the start still succeeds.
        if (m_client->LastError() != 0)
            logDebug(tag, QStringLiteral("Setting RcvEventHandle: %1").arg(m_client->LastErrorText()));
        if (TConnections *c = m_connection->Collection())
            c->UpdateControllerOptions();
        return true;
    }
    const uint32_t e = uint32_t(m_client->LastError());
    if (host.HasApplication()) {
        host.OutputMessage(ZentFormat(Connections_ConnectionErrorFmt,
                                      {m_connection->Name(), m_connection->GetCANErrorTextLong(e, false, false), e}),
                           3);
        if (!host.IsOpeningProject())
            host.Beep();
    }
    // The code is written as at least four hexadecimal digits, so 16 appears as 0010h.
    logDebug(tag, QStringLiteral("Error in Connection %1: %2 (Code %3h)")
                      .arg(m_connection->Name(), TConnections::GetCANErrorText(m_connection, e, false))
                      .arg(e, 4, 16, QLatin1Char('0')));
    return false;
}

void TConnectionProtocolCAN::OnStop()
{
    if (!m_client || !m_conn)
        return;
    logDebug(QStringLiteral("ConnectionProtocolCAN.OnStop"), QStringLiteral("Stopping CAN connection %1").arg(m_connection->Name()));
    if (m_conn->IsConnected()) {
        // The collection is told while the connection still counts as connected, before the link
        // is cut below.
        if (TConnections *c = m_connection->Collection()) {
            c->OnStopConnection(m_connection);
            c->CheckBusLoadTimer();
        }
        // The sink is still advised here, so a disconnect event raised by this call is handled as
        // usual.
        m_conn->setIsConnected(false);
    }
    if (ComPtr<IMivoClientConnections> all = m_client->Connections())
        all->Remove(m_conn.get());
    m_hiddenConn = nullptr;
    m_conn = nullptr;
    m_client->Remove();
    // Comes last because release detaches the sink, and the removal of the client may still raise
    // an event.
    release();
}

// ---- project ----

void TConnectionProtocolCAN::LoadFromProjectItem(TProjectItem *item)
{
    if (!item || !item->object())
        return;
    TVTAttributes &a = item->object()->attributes();
    // A setting that is absent from the project item leaves the present value alone; found tells
    // absence from a stored false.
    bool found = false;
    bool v = a.getBoolAttribute(QStringLiteral("ListenOnly"), &found);
    if (found)
        SetListenOnly(v);
    v = a.getBoolAttribute(QStringLiteral("ErrorFrames"), &found);
    if (found)
        SetErrorFrames(v);
}

void TConnectionProtocolCAN::SaveAttributes(TVTAttributes &a)
{
    // Only settings that are on are written, so a missing attribute stands for off.
    if (m_fListenOnly)
        a.setBoolAttribute(QStringLiteral("ListenOnly"), true);
    if (m_fErrorFrames)
        a.setBoolAttribute(QStringLiteral("ErrorFrames"), true);
}

void TConnectionProtocolCAN::SetErrorFrames(bool v)
{
    // Loading a project goes through this setter, and an equal value must not report the
    // connection as changed.
    if (v == m_fErrorFrames)
        return;
    m_fErrorFrames = v;
    if (m_client)
        m_client->setErrorFrames(v);
    m_connection->UpdateControllerOptions();
    m_connection->Changed();
}

void TConnectionProtocolCAN::SetListenOnly(bool v)
{
    if (v == m_fListenOnly)
        return;
    m_fListenOnly = v;
    // Without a connection the value is only stored, and OnStart passes it on later.
    if (m_conn)
        m_conn->setListenOnly(v);
    m_connection->UpdateControllerOptions();
    m_connection->Changed();
}

// ---- reading and writing ----

void TConnectionProtocolCAN::refill()
{
    int count = 0;
    uint32_t err = 0;
    // Emptied before the driver call, so if ReadMessages raises no old entries can be handed out
    // again.
    m_blockPos = m_blockLen = 0;
    try {
        m_hiddenClient->ReadMessages(m_block.data(), m_infos.data(), BlockSize, count, err);
    } catch (const std::exception &e) {
        logDebug(QStringLiteral("ReadNextMessageFromQueue"),
                 QStringLiteral("_IMivoClient.ReadMessages caused %1").arg(QString::fromUtf8(e.what())));
        throw;
    }
    // Gets the error word as the driver returned it, before the bit for bus light may be removed
    // below.
    followDriverLink(err);
    if (TConnections *c = m_connection->Collection(); c && c->SuppressBuslight())
        err &= ~0x4u;
    RegisterErrorWarnings(err, false);
    // The clamp keeps later indexes inside the arrays: a negative count becomes 0, and one above
    // BlockSize is cut to it.
    if (count > 0 || (err & kNothingToRead) == 0)
        m_blockLen = std::clamp(count, 0, BlockSize);
    // A full block leaves this false because more messages may be waiting, and an empty one
    // because there is nothing to hand out first.
    m_fShortBlock = m_blockLen > 0 && m_blockLen < BlockSize;
}

void TConnectionProtocolCAN::followDriverLink(uint32_t err)
{
    // The client brings itself back (its reads try it); this only follows
    // it, and shows a loss even when the client was back at once.
    const uint32_t losses = m_hiddenClient->DriverLossCount();
    // The usual case ends here without asking the driver. Once a loss is shown, m_fDriverLost
    // keeps the check running until the link is back.
    if (!(err & kNoDriver) && !m_fDriverLost && losses == m_nDriverLosses)
        return;
    const bool lost = m_hiddenClient->CheckDriverLink() != 0;
    // Read again after CheckDriverLink, so a loss counted during that check is included.
    const uint32_t now = m_hiddenClient->DriverLossCount();
    // If the count went from 2 to 3 but the link already works again, the loss is shown here and
    // the return right after it. If the link is still down, only the loss is shown.
    if (lost || now != m_nDriverLosses)
        setDriverLost(true);
    m_nDriverLosses = now;
    if (!lost)
        setDriverLost(false);
}

void TConnectionProtocolCAN::ReadNextMessageFromQueue()
{
    if (!m_hiddenClient) {
        m_llLastRcvTime = 0;
        return;
    }
    // A read that raises leaves nothing read ahead, so the merge cannot offer
    // the previous message again.
    m_llLastRcvTime = 0;
    if (m_blockPos >= m_blockLen) {
        // A block shorter than asked for emptied the queue: the next driver
        // call is left to the next dispatch instead of finding it empty now.
        if (m_fShortBlock) {
            // With a block of 3 messages, calls one to three deliver them, the fourth only clears
            // this flag and reports nothing, and the fifth asks the driver again.
            m_fShortBlock = false;
            m_blockPos = m_blockLen = 0;
            return;
        }
        refill();
    }
    if (m_blockPos >= m_blockLen) {
        m_llLastRcvTime = 0;
        return;
    }
    TMsgBuff &m = m_block[size_t(m_blockPos)];
    // Points into the block instead of copying, so the message is valid only until the next refill
    // overwrites it.
    m_pLastRcvMsg = &m;
    m_llLastRcvTime = m_infos[size_t(m_blockPos)].time;
    m_fLastRcvMsgTx = m.IsSelfReceive();
    ++m_blockPos;
}

bool TConnectionProtocolCAN::Write(const TMsgBuff &msg, uint64_t sendTime)
{
    if (!m_client || !m_hiddenConn)
        return TConnectionProtocol::Write(msg, sendTime);
    // A CAN frame carries at most 8 data bytes and nothing here splits a longer J1939 message, so
    // it is refused before it reaches the driver.
    if (msg.IsJ1939() && msg.DataLength() > 8) {
        m_dwLastError = 13;
        m_LastErrorType = 2;
        return false;
    }
    try {
        m_dwLastError = m_hiddenConn->Write(msg, sendTime);
    } catch (const std::exception &e) {
        logDebug(QStringLiteral("Write"), QStringLiteral("m_pConn.Write caused %1").arg(QString::fromUtf8(e.what())));
        throw;
    }
    m_LastErrorType = 0;
    return m_dwLastError == 0;
}

void TConnectionProtocolCAN::RegisterErrorWarnings(uint32_t err, bool immediateDisplay)
{
    // The base records the error first, so a bus-off is still reported even when the automatic
    // reset below clears it in the hardware. The client is reset directly, which keeps the
    // protocol's counters.
    TConnectionProtocol::RegisterErrorWarnings(err, immediateDisplay);
    if ((err & 0x10) && m_connection->Collection() && m_connection->Collection()->AutoReset()) {
        if (m_client)
            m_client->Reset();
        if (m_conn)
            m_conn->ResetHardware();
    }
}

// ---- idle, reset, hardware ----

void TConnectionProtocolCAN::Reset(bool hardwareReset)
{
    TConnectionProtocol::Reset(hardwareReset);
    if (m_client)
        m_client->Reset();
    if (hardwareReset && m_conn)
        m_conn->ResetHardware();
    // The base sets the count of full queues back to 0, so the baseline for its growth starts
    // again with it.
    m_nOldDelayedQXmtFulls = 0;
}

void TConnectionProtocolCAN::OnIdle(int onIdleCount)
{
    if (!m_conn)
        return;
    // There is no error word at idle, so 0 is passed and only the loss count or a loss already
    // shown leads to a check.
    if (m_hiddenClient)
        followDriverLink(0);
    m_connection->RegisterErrorWarnings(uint32_t(m_conn->HardwareStatus()), false);
    // Asked at one idle count only, which saves a driver call on the other passes. If the client's
    // count rose from 3 to 5, 2 are added; a lower count adds nothing and becomes the new
    // baseline.
    if (onIdleCount == 10 && m_client) {
        Variant v;
        if (m_client->GetParam(kParamDelayXmtQueueFull, v)) {
            const int32_t now = v.toInt();
            if (now > m_nOldDelayedQXmtFulls)
                m_nQXmtFulls += now - m_nOldDelayedQXmtFulls;
            m_nOldDelayedQXmtFulls = now;
        }
    }
    // A lasting bus-off is printed once: the first pass finds 0x10 against 0, the next finds 0x10
    // against 0x10. When the mask falls back to 0, that is a change again.
    if (m_dwControllerErrors != m_dwOldControllerErrors || m_nOverruns != m_nOldOverruns ||
        m_nQXmtFulls != m_nOldQXmtFulls) {
        if (IConnectionsTool *tool = ReceiveSeams().connectionsTool)
            tool->UpdateErrorCounters(m_connection->Bus());
        if (m_dwControllerErrors != m_dwOldControllerErrors)
            ConnectionsHost().PrintToEventsPane(m_connection->GetCANErrorTextLong(m_dwControllerErrors, true, true), 2, 0);
    }
    m_dwOldControllerErrors = m_dwControllerErrors;
    m_nOldOverruns = m_nOverruns;
    m_nOldQXmtFulls = m_nQXmtFulls;
    // Cleared only after the copy above, so each pass gathers afresh and an error that has ended
    // drops out of the status.
    m_dwControllerErrors = 0;
}

void TConnectionProtocolCAN::CheckHasHardwareChanged()
{
    // With the version 4 API plug events arrive as messages in processEventPnP; this polling
    // covers the other case.
    if (m_connection->UseBusApi4() || !m_client || !m_conn)
        return;
    Variant v;
    // A text or an empty value is no usable handle, so it is not taken for a removal.
    if (!m_client->GetNetParam(m_conn->NetHandle(), kParamNetHw, v) || v.valueType() == VT_BSTR || v.isEmpty())
        return;
    const int hw = v.toInt();
    if (hw == m_conn->HardwareHandle())
        return;
    if (hw != 0)
        m_connection->OnPlugIn(uint8_t(hw), 0);
    else
        m_connection->OnPlugOut(0);
}

void TConnectionProtocolCAN::UpdateHardwareImageIndex()
{
    // Without a valid connection the base sets image 0, which replaces the image of earlier
    // hardware.
    if (m_connection->IsValid() && m_hiddenConn)
        m_connection->SetHardwareImageIndex(m_hiddenConn->GetHardwareType());
    else
        TConnectionProtocol::UpdateHardwareImageIndex();
}

void TConnectionProtocolCAN::UpdateHardwareName()
{
    const uint8_t hw = m_connection->HardwareHandle();
    if (!m_client || hw == 0) {
        TConnectionProtocol::UpdateHardwareName();
        return;
    }
    Variant name, count, controller;
    m_client->GetHardwareParam(hw, kParamName, name);
    m_client->GetHardwareParam(hw, kParamHwControllerCount, count);
    m_client->GetHardwareParam(hw, kParamHwController, controller);
    const QString text = name.isEmpty() ? QString() : name.toString();
    // The controller number is added only when the hardware has more than one. It counts from 0 in
    // the driver, so controller 0 of 2 is shown as 1, and a negative value is left out.
    if (!text.isEmpty() && count.toInt() > 1 && controller.toInt() + 1 > 0)
        m_connection->SetHardwareName(ZentFormat(ProtocolCAN_HardwareNameFmt, {text, controller.toInt() + 1}));
    else
        m_connection->SetHardwareName(text);
}

void TConnectionProtocolCAN::OnPlugIn(uint64_t time)
{
    if (m_hiddenClient)
        m_hiddenClient->OnPlugIn();
    // The client is told first, because the base then rereads the hardware image and name through
    // it.
    TConnectionProtocol::OnPlugIn(time);
    // The new hardware may use the other driver API, so this is settled before events are enabled
    // for it.
    m_connection->UpdateUseBusApi4();
    enableBusApi4Events();
}

void TConnectionProtocolCAN::OnPlugOut(uint64_t time)
{
    if (m_hiddenClient)
        m_hiddenClient->OnPlugOut();
    TConnectionProtocol::OnPlugOut(time);
    m_connection->UpdateUseBusApi4();
    enableBusApi4Events();
    // Refreshed after the API state, so the connection does not go on showing the bit rate from
    // before the removal.
    m_connection->UpdateBitRateInfo(m_conn.get());
}

void TConnectionProtocolCAN::enableBusApi4Events()
{
    if (!m_connection->UseBusApi4() || !m_client)
        return;
    // A refusal is only logged; the connection goes on without these events.
    if (!m_client->SetParam(kParamApi4Events, Variant(int32_t(1))))
        logDebug(QStringLiteral("EnableBusApi4Events"),
                 QStringLiteral("Error while enabling BusApi 4 Events: %1").arg(m_client->LastErrorText()));
}

// ---- events ----

void TConnectionProtocolCAN::ProcessEventMessage(const TMsgBuff &msg)
{
    if (msg.MsgType() & mtEventPnP)
        processEventPnP(msg);
    else if (msg.MsgType() & mtEventParam)
        processEventParam(msg);
}

void TConnectionProtocolCAN::processEventPnP(const TMsgBuff &msg)
{
    // An event about another net does not concern this connection and must not change its
    // hardware.
    if (msg.EventPnP_HardwareNet() != GetNetHandle())
        return;
    const uint32_t plug = msg.EventPnP_PlugType();
    if (plug == 0)
        m_connection->OnPlugOut(m_llLastRcvTime);
    else if (plug == 1)
        m_connection->OnPlugIn(msg.EventPnP_HardwareHandle(), m_llLastRcvTime);
    // Traced after the connection was updated. Plug types other than 0 and 1 change nothing but
    // are traced as well.
    if (ITraceManager *t = ReceiveSeams().tracer)
        t->ProcessEventPnP(m_connection->Bus(), msg.EventPnP_HardwareHandle(), plug, m_llLastRcvTime);
}

void TConnectionProtocolCAN::processEventParam(const TMsgBuff &msg)
{
    // Lets through only events about the hardware this connection uses at the moment.
    if (msg.EventParam_ObjClass() != 2 || msg.EventParam_ObjHandle() != m_connection->HardwareHandle())
        return;
    const uint16_t param = msg.EventParam_Parameter();
    QString text;
    auto onOff = [](bool on) { return ZentGetResourceString(on ? Connections_ParamOn : Connections_ParamOff); };
    if (param == 7) {
        m_connection->UpdateBitRateInfo(m_conn.get());
        ConnectionsHost().Fire(ceConnectionChanged, m_connection);
        text = ZentGetResourceString(Connections_ParamBitRate) + m_connection->BitRate();
    } else if (param == 49) {
        // Comes before the text because onOff reads m_fListenOnly, which GetControllerOptions
        // refreshes from the client.
        m_connection->UpdateControllerOptions();
        ConnectionsHost().Fire(ceConnectionChanged, m_connection);
        text = ZentGetResourceString(Connections_ParamListenOnly) + onOff(m_fListenOnly);
    } else if (param == 53) {
        m_connection->UpdateControllerOptions();
        ConnectionsHost().Fire(ceConnectionChanged, m_connection);
        text = ZentGetResourceString(Connections_ParamErrorFrames) + onOff(m_fErrorFrames);
    } else {
        // Other parameters are neither announced nor traced.
        return;
    }
    if (ITraceManager *t = ReceiveSeams().tracer)
        t->ProcessHardwareEventParam(m_connection->Bus(), m_connection->HardwareHandle(), text, param, m_llLastRcvTime);
}

void TConnectionProtocolCAN::openStandardFilter()
{
    // 0 to 2047 covers all 11-bit standard identifiers.
    if (m_conn && m_conn->IsConnected())
        m_conn->RegisterMsg(0, 2047, false, false);
}

void TConnectionProtocolCAN::fireMacroEvent(TClientMacroEvent event, bool ofConnection)
{
    IConnectionsHost &host = ConnectionsHost();
    // Asked first, so no interface is fetched for an event that no macro handles.
    if (!host.MacroHandles(event))
        return;
    ComPtr<IDispatch> subject = ofConnection ? (m_conn ? m_conn.as<IDispatch>() : nullptr)
                                             : (m_client ? m_client.as<IDispatch>() : nullptr);
    host.FireMacroEvent(event, subject.get());
}

void TConnectionProtocolCAN::OnClientEvent(int dispid)
{
    switch (dispid) {
    case 1:
        fireMacroEvent(cmeClientRegister, false);
        break;
    case 2:
        fireMacroEvent(cmeClientRemove, false);
        break;
    case 3:
        // The filter is opened and the hardware handle stored before the bit rate is refreshed and
        // listeners are told, so they find the connection ready.
        openStandardFilter();
        if (m_conn)
            m_connection->SetHardwareHandle(uint8_t(m_conn->HardwareHandle()));
        m_connection->UpdateBitRateInfo(m_conn.get());
        fireMacroEvent(cmeClientConnect, true);
        ConnectionsHost().Fire(ceConnectionConnect, m_connection);
        m_connection->OnClientConnected(true);
        break;
    case 4:
        m_connection->OnClientConnected(false);
        // Switches error frames off in the client only. m_fErrorFrames keeps the user's choice,
        // and OnStart applies it again.
        if (m_client)
            m_client->setErrorFrames(false);
        m_connection->SetHardwareHandle(0);
        m_connection->UpdateBitRateInfo(m_conn.get());
        fireMacroEvent(cmeClientDisconnect, true);
        ConnectionsHost().Fire(ceConnectionDisconnect, m_connection);
        break;
    case 5:
        // A reset that arrives after the connection was dropped has no subject and is ignored.
        if (m_conn) {
            m_connection->UpdateBitRateInfo(m_conn.get());
            fireMacroEvent(cmeHardwareReset, true);
        }
        break;
    case 6:
        fireMacroEvent(cmeFilterChanged, false);
        break;
    default:
        break;
    }
}
