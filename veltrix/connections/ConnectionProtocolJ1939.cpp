#include "veltrix/connections/ConnectionProtocolJ1939.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/J1939ConnectionProperties.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "common/ZentResourceStrings.h"
#include "platform/com/COMObjectLoader.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/OleException.h"
#include "platform/threads/MainThread.h"
#include "projectsystem/ProjectItems.h"

#include <QThread>

#include <atomic>
#include <thread>

namespace {

TConnectionProtocolJ1939::TLoaderSource &loaderSource()
{
    static TConnectionProtocolJ1939::TLoaderSource source;
    return source;
}

const char *const kDeviceNames[] = {"zentcan",  "mivo_isa",     "mivo_dng", "mivo_pci", "mivo_usb",
                                    "mivo_pccard", "mivo_virtual", "mivo_lan", "orbi_can"};

} // namespace

// The node's event sink. It runs on the node's threads and only queues the
// event for the main thread; a coalesced message count is all that the
// message events leave, so a busy bus queues one piece of work at a time.
class TConnectionProtocolJ1939::TEventSink final : public ComObject<_IMivoJ1939NodeEvents>
{
public:
    TEventSink(TConnectionProtocolJ1939 *owner, std::shared_ptr<bool> alive) : m_owner(owner), m_alive(std::move(alive)) {}

    void OnMessageReceived(IMivoJ1939Node *, int32_t msgCount) override
    {
        m_lastCount = msgCount;
        if (!m_countPending.exchange(true))
            post(1, -1);
    }
    void OnPropertyValueChanged(IMivoJ1939Node *, TJ1939Property p) override { post(2, p); }
    void OnAddressClaiming(IMivoJ1939Node *, TClaimedStatus s) override { post(3, s); }
    void OnAddressLost(IMivoJ1939Node *, uint8_t a) override { post(4, a); }
    void OnReadSessionBegin(IMivoJ1939Node *, int32_t, uint64_t) override {}
    void OnWriteSessionEnd(IMivoJ1939Node *, int32_t, uint64_t) override {}
    void OnSessionAbort(IMivoJ1939Node *, int32_t, uint64_t) override {}
    HRESULT GetTypeInfoCount(uint32_t *c) override
    {
        *c = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return E_NOTIMPL;
    }

private:
    void post(int dispid, int32_t value)
    {
        std::weak_ptr<bool> alive = m_alive;
        TConnectionProtocolJ1939 *owner = m_owner;
        std::atomic<bool> *pending = &m_countPending;
        std::atomic<int32_t> *count = &m_lastCount;
        // The sink lives while the protocol does; the weak token tells
        // whether it still stands when the work runs.
        platform::MainThread::post([=] {
            if (alive.expired())
                return;
            int32_t v = value;
            if (dispid == 1) {
                pending->store(false);
                v = count->load();
            }
            owner->OnNodeEvent(dispid, v);
        });
    }

    TConnectionProtocolJ1939 *m_owner;
    std::shared_ptr<bool> m_alive;
    std::atomic<bool> m_countPending {false};
    std::atomic<int32_t> m_lastCount {0};
};

void TConnectionProtocolJ1939::SetLoaderSource(TLoaderSource source) { loaderSource() = std::move(source); }

int TConnectionProtocolJ1939::DeviceNumber(const QString &device)
{
    for (int i = 0; i < 9; ++i)
        if (device.compare(QLatin1String(kDeviceNames[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

QString TConnectionProtocolJ1939::DeviceName(int number)
{
    return number >= 1 && number <= 9 ? QString::fromLatin1(kDeviceNames[number - 1]) : QString();
}

TConnectionProtocolJ1939::TConnectionProtocolJ1939(TConnection *owner)
    : TConnectionProtocol(owner),
      m_J1939NameWrapper([this] { return m_pJ1939Node.get(); }, [this] { m_connection->Changed(); })
{
    m_strName = QStringLiteral("J1939");
    if (TCOMObjectLoader *loader = loaderSource() ? loaderSource()() : nullptr) {
        ComPtr<IMivoJ1939AddrName> name;
        if (loader->GetObjectInterface(CLSID_MivoJ1939AddrName, name))
            m_J1939NameWrapper.SetNameObject(name);
    }
}

TConnectionProtocolJ1939::~TConnectionProtocolJ1939() { releaseNode(); }

void TConnectionProtocolJ1939::debug(const QString &tag, const QString &text)
{
    IConnectionsHost &host = ConnectionsHost();
    if (host.DebugLogEnabled())
        host.DebugOut(tag, text);
}

void TConnectionProtocolJ1939::releaseNode()
{
    m_alive.reset();
    if (m_pJ1939Node && m_sinkCookie) {
        ComPtr<IConnectionPointContainer> cpc = m_pJ1939Node.as<IConnectionPointContainer>();
        ComPtr<IConnectionPoint> point;
        if (cpc && SUCCEEDED(cpc->FindConnectionPoint(IID__IMivoJ1939NodeEvents, point.put())) && point)
            point->Unadvise(m_sinkCookie);
    }
    m_sinkCookie = 0;
    m_sink = nullptr;
    m_sinkObj = nullptr;
    m_pJ1939NodeIntern = nullptr;
    m_pJ1939Node = nullptr;
    m_pJ1939RcvMsg = nullptr;
    m_pJ1939XmtMsg = nullptr;
}

// ---- start, stop ----

bool TConnectionProtocolJ1939::OnStart(const QString &device, const QString &net)
{
    const QString tag = QStringLiteral("ConnectionProtocolJ1939.OnStart");
    IConnectionsHost &host = ConnectionsHost();
    m_dwControllerErrors = 0;
    m_nQXmtFulls = 0;
    m_nOldDelayedQXmtFulls = 0;
    m_nOverruns = 0;
    if (host.HasApplication() && !host.J1939AddInLoaded()) {
        host.OutputMessage(ZentFormat(ProtocolJ1939_J1939NotLoadedFmt, {m_connection->Name()}), 2);
        return false;
    }
    releaseNode();
    TCOMObjectLoader *loader = loaderSource() ? loaderSource()() : nullptr;
    try {
        if (loader && loader->GetObjectInterface(CLSID_MivoJ1939Node, m_pJ1939Node)) {
            m_pJ1939NodeIntern = m_pJ1939Node.as<_IMivoJ1939Node>();
            if (!loader->GetObjectInterface(CLSID_MivoJ1939RcvMsg, m_pJ1939RcvMsg))
                debug(tag, QStringLiteral("Error: Cannot instantiate J1939RcvMsg COM object"));
            if (!loader->GetObjectInterface(CLSID_MivoJ1939Msg, m_pJ1939XmtMsg))
                debug(tag, QStringLiteral("Error: Cannot instantiate J1939Msg COM object"));
        } else {
            if (host.HasApplication())
                host.ShowError(ZentFormat(Connections_J1939NotFoundFmt, {QStringLiteral("Veltrix")}));
            debug(tag, QStringLiteral("Error: Cannot instantiate J1939Node COM object"));
        }
    } catch (const EOleSysError &) {
        m_pJ1939Node = nullptr;
        if (host.HasApplication())
            host.ShowError(ZentFormat(Connections_J1939NotFoundFmt, {QStringLiteral("Veltrix")}));
    }
    if (!m_pJ1939Node)
        return false;
    debug(tag, QStringLiteral("Starting J1939 connection %1").arg(m_connection->Name()));
    m_alive = std::make_shared<bool>(true);
    auto sink = makeComObject<TEventSink>(this, m_alive);
    m_sinkObj = sink.get();
    m_sink = ComPtr<IUnknown>(static_cast<_IMivoJ1939NodeEvents *>(sink.get()));
    m_sinkCookie = adviseSink(m_pJ1939Node.get(), IID__IMivoJ1939NodeEvents, static_cast<_IMivoJ1939NodeEvents *>(sink.get()));

    IMivoJ1939Node &node = *m_pJ1939Node;
    const int number = DeviceNumber(device);
    try {
        node.setDevice(TCANDevices(number));
    } catch (const EOleSysError &) {
        // The read-back below tells.
    }
    if (node.Device() != number) {
        host.OutputMessage(ZentFormat(Connections_InvalidDeviceFmt, {m_connection->Name(), device}), 3);
        debug(tag, QStringLiteral("Error in Connection %1: Device Driver for device %2 not loaded").arg(m_connection->Name(), device));
        if (!host.IsOpeningProject())
            host.Beep();
        return false;
    }
    if (host.HasApplication())
        node.setWindowHandle(0); // no window handles on this platform
    if (TConnections *c = m_connection->Collection())
        node.setRcvEventHandle(int32_t(c->RcvEventHandle()));
    node.setClientName(m_connection->ClientName());
    node.setNetName(net);
    node.setIncludeEchoes(true);
    node.setMonitoring(m_fMonitoring);
    node.Filters()->OpenThroughout();
    node.setAddressName(m_J1939NameWrapper.NameObject());
    node.setPreferredAddress(m_bPreferredAddress);
    node.setUseAddressingProtocol(m_fAddressingProtocolEnabled);
    // The project's transport settings (the program's defaults without a collection).
    const TJ1939Defaults &d = TConnections::J1939Defaults();
    TConnections *all = m_connection->Collection();
    auto transport = [all](TConnections::TJ1939Transport which, int def) {
        return uint8_t(all ? all->J1939Transport(which) : def);
    };
    node.setPacksCountOnReadSessions(transport(TConnections::jtCTSPacksCount, d.ctsPacksCount));
    node.setReCTSsCountOnReadSessions(transport(TConnections::jtReCTSCount, d.reCTSCount));
    node.setPacksCountOnWriteSessions(transport(TConnections::jtRTSPacksCount, d.rtsPacksCount));
    node.setRetriesCountOnWriteSessions(transport(TConnections::jtRetriesCount, d.retriesCount));
    node.setInterpacketTime(transport(TConnections::jtInterpacketTime, d.interpacketTime));
    node.setReassembleIncomingPackets(m_fReassembleIncomingPackets);
    node.setNotificationOnMessageReceived(true);
    node.setNotificationOnAddressClaiming(true);
    node.setNotificationOnAddressLost(true);
    node.setNotificationOnPropertyChange(true);
    if (node.Connect()) {
        try {
            node.setErrorFrames(m_fErrorFrames);
        } catch (const EOleSysError &) {
        }
        if (m_fClaimAddressOnStartup)
            ClaimAddress();
        return true;
    }
    const int32_t error = node.LastError();
    if (error == errCANObject) {
        const uint32_t e = uint32_t(node.LastCANError());
        host.OutputMessage(ZentFormat(Connections_ConnectionErrorFmt,
                                      {m_connection->Name(), m_connection->GetCANErrorTextLong(e, false, false), e}),
                           3);
        debug(tag, QStringLiteral("Error in Connection %1: %2 (Code %3h)")
                       .arg(m_connection->Name(), TConnections::GetCANErrorText(m_connection, e, false))
                       .arg(e, 4, 16, QLatin1Char('0')));
    } else {
        host.OutputMessage(ZentFormat(Connections_ConnectionJ1939ErrorFmt, {m_connection->Name(), error}), 3);
        debug(tag, QStringLiteral("Error in Connection %1: J1939 error %2").arg(m_connection->Name()).arg(error));
    }
    if (!host.IsOpeningProject())
        host.Beep();
    return false;
}

void TConnectionProtocolJ1939::OnStop()
{
    if (m_pJ1939Node) {
        debug(QStringLiteral("ConnectionProtocolJ1939.OnStop"),
              QStringLiteral("Stopping J1939 connection %1").arg(m_connection->Name()));
        if (m_pJ1939Node->Connected()) {
            if (TConnections *c = m_connection->Collection()) {
                c->OnStopConnection(m_connection);
                c->CheckBusLoadTimer();
            }
            m_pJ1939Node->Disconnect();
        }
    }
    releaseNode();
}

// ---- events (main thread) ----

void TConnectionProtocolJ1939::OnNodeEvent(int dispid, int32_t value)
{
    if (!m_pJ1939Node)
        return;
    IConnectionsHost &host = ConnectionsHost();
    ComPtr<IMivoJ1939Node> node = m_pJ1939Node; // a macro may stop the connection
    switch (dispid) {
    case 2: onPropertyChanged(value); break;
    case 3: onAddressClaiming(); break;
    case 4: host.OutputMessage(ZentFormat(Connections_J1939AddressLostFmt, {m_connection->Bus()}), 2); break;
    default: break; // message counts only matter to macros; sessions are not shown
    }
    if (dispid < 1 || dispid > 4)
        return;
    const auto event = TJ1939MacroEvent(jmeMessageReceived + dispid - 1);
    if (host.J1939MacroHandles(event))
        host.FireJ1939MacroEvent(event, static_cast<IDispatch *>(node.get()), value);
}

void TConnectionProtocolJ1939::onPropertyChanged(int32_t property)
{
    if (property == propAddressName)
        m_J1939NameWrapper.Update(m_pJ1939Node.get());
    if (property == propConnected) {
        const bool connected = m_pJ1939Node->Connected();
        if (connected) {
            m_connection->SetHardwareHandle(m_pJ1939Node->HardwareHandle());
            // The node connected the net: its validity, bit rate and hardware are known now.
            QString error;
            m_connection->CheckNetConnection(error);
        } else
            m_connection->SetHardwareHandle(0);
        m_connection->OnClientConnected(connected);
        ConnectionsHost().Fire(connected ? ceConnectionConnect : ceConnectionDisconnect, m_connection);
    }
    if (property != propClaimStatus)
        m_connection->ChangedSafe();
}

void TConnectionProtocolJ1939::onAddressClaiming()
{
    IConnectionsHost &host = ConnectionsHost();
    IMivoJ1939Node &node = *m_pJ1939Node;
    const int bus = m_connection->Bus();
    switch (node.AddressClaimStatus()) {
    case tcsNotClaim:
        if (!node.UseAddressingProtocol())
            host.OutputMessage(ZentFormat(Connections_J1939AddressingProtocolDisabledFmt, {bus}), 2);
        break;
    case tcsClaiming:
        host.OutputMessage(ZentFormat(Connections_J1939ClaimingAddressFmt, {bus, int(node.PreferredAddress())}), 1);
        if (TConnections *all = m_connection->Collection();
            all && all->ExistsOtherClaimedAddressAndNameOnNet(m_connection, node.PreferredAddress()))
            host.OutputMessage(ZentFormat(Connections_J1939IdenticalNamesFmt,
                                          {bus, m_connection->NetConnection(), int(node.PreferredAddress())}),
                               3);
        break;
    case tcsClaimed:
        m_bClaimedAddress = node.ClaimedAddress();
        host.OutputMessage(ZentFormat(Connections_J1939AddressClaimedFmt, {bus, int(m_bClaimedAddress)}), 1);
        break;
    case tcsCannotClaim:
        host.OutputMessage(ZentFormat(Connections_J1939CannotClaimAddressFmt, {bus, int(node.PreferredAddress())}), 2);
        break;
    case tcsReleased:
        host.OutputMessage(ZentFormat(Connections_J1939AddressReleasedFmt, {bus, int(m_bClaimedAddress)}), 1);
        break;
    default: break;
    }
    if (IConnectionsTool *tool = ReceiveSeams().connectionsTool)
        tool->UpdateJ1939Address(bus);
}

// ---- properties window ----

void TConnectionProtocolJ1939::EnumProperties(TProperties *properties)
{
    if (!m_properties)
        m_properties = std::make_unique<TJ1939ConnectionProperties>(*this, m_J1939NameWrapper);
    m_properties->Enum(properties);
}

// ---- claiming ----

bool TConnectionProtocolJ1939::ClaimAddress()
{
    if (!m_pJ1939Node || m_pJ1939Node->AddressClaimStatus() == tcsClaimed)
        return false;
    IConnectionsHost &host = ConnectionsHost();
    host.SetBusyCursor(true);
    ComPtr<IMivoJ1939Node> node = m_pJ1939Node;
    std::atomic<bool> done {false};
    bool result = false;
    // The claim blocks up to about 1.5 s; the main thread keeps serving the
    // queued work meanwhile (the node's claim events among it).
    std::thread claimer([&] {
        try {
            result = node->ClaimAddress();
        } catch (...) {
            result = false;
        }
        done = true;
        platform::MainThread::notify();
    });
    platform::MainThread::waitServing([&] { return done.load(); });
    claimer.join();
    host.SetBusyCursor(false);
    if (result)
        ConnectionsHost().Fire(ceConnectionChanged, m_connection);
    return result;
}

bool TConnectionProtocolJ1939::ReleaseAddress()
{
    if (!m_pJ1939Node || m_pJ1939Node->AddressClaimStatus() != tcsClaimed)
        return false;
    const bool ok = m_pJ1939Node->ReleaseAddress();
    if (ok)
        ConnectionsHost().Fire(ceConnectionChanged, m_connection);
    return ok;
}

// ---- reading, writing ----

void TConnectionProtocolJ1939::ReadNextMessageFromQueue()
{
    m_llLastRcvTime = 0;
    if (!m_pJ1939Node || !m_pJ1939RcvMsg)
        return;
    try {
        if (!m_pJ1939Node->Read(m_pJ1939RcvMsg.get()))
            return;
        m_llLastRcvTime = m_pJ1939RcvMsg->Timestamp64();
        m_LastRcvMsg.SetFromJ1939RcvMsg(*m_pJ1939RcvMsg);
        m_fLastRcvMsgTx = m_pJ1939RcvMsg->IsEcho();
    } catch (const std::exception &e) {
        debug(QStringLiteral("ConnectionProtocolJ1939"), QStringLiteral("m_pJ1939Node.Read caused %1").arg(QString::fromUtf8(e.what())));
        throw;
    }
}

bool TConnectionProtocolJ1939::Write(const TMsgBuff &msg, uint64_t sendTime)
{
    if (!m_pJ1939Node || !m_pJ1939XmtMsg)
        return TConnectionProtocol::Write(msg, sendTime);
    if (!msg.SetToJ1939Msg(*m_pJ1939XmtMsg)) {
        m_dwLastError = 12;
        m_LastErrorType = 2;
        return false;
    }
    bool ok = false;
    try {
        ok = m_pJ1939Node->WriteEx(m_pJ1939XmtMsg.get(), sendTime);
    } catch (const std::exception &e) {
        debug(QStringLiteral("ConnectionProtocolJ1939"), QStringLiteral("m_pJ1939Node.Write caused %1").arg(QString::fromUtf8(e.what())));
        throw;
    }
    if (ok) {
        m_dwLastError = 0;
        m_LastErrorType = 0;
        return true;
    }
    const int32_t error = m_pJ1939Node->LastError();
    if (error == errCANObject) {
        m_dwLastError = uint32_t(m_pJ1939Node->LastCANError());
        m_LastErrorType = 0;
        if (ITraceManager *tracer = ReceiveSeams().tracer)
            tracer->ProcessErrorWarning(m_connection->Bus(), m_dwLastError, sendTime);
    } else {
        m_dwLastError = uint32_t(error);
        m_LastErrorType = 1;
    }
    return false;
}

// ---- node values ----

QString TConnectionProtocolJ1939::GetControllerOptions()
{
    if (m_pJ1939Node) {
        const uint8_t h = m_pJ1939Node->HardwareHandle();
        if (h >= 1 && h <= 64)
            m_fErrorFrames = m_pJ1939Node->ErrorFrames();
    }
    return m_fErrorFrames ? QStringLiteral("EF") : QString();
}

ComPtr<IDispatch> TConnectionProtocolJ1939::GetCommunicationObject()
{
    return m_pJ1939Node ? m_pJ1939Node.as<IDispatch>() : nullptr;
}

QString TConnectionProtocolJ1939::GetDevice() { return m_pJ1939Node ? DeviceName(m_pJ1939Node->Device()) : QString(); }
uint8_t TConnectionProtocolJ1939::GetNetHandle() { return m_pJ1939Node ? m_pJ1939Node->NetHandle() : 0; }
QString TConnectionProtocolJ1939::GetNetName() { return m_pJ1939Node ? m_pJ1939Node->NetName() : QString(); }

bool TConnectionProtocolJ1939::GetSystemTime(uint64_t &micros)
{
    micros = 0;
    if (!m_pJ1939Node)
        return false;
    micros = m_pJ1939NodeIntern ? m_pJ1939NodeIntern->GetTimestamp64()
                                : uint64_t(uint32_t(m_pJ1939Node->GetSystemTime())) * 1000u;
    return true;
}

bool TConnectionProtocolJ1939::GetMicroDateTime(QDateTime &time, uint64_t &micros)
{
    if (!GetSystemTime(micros))
        return false;
    time = QDateTime::fromMSecsSinceEpoch(qint64(micros / 1000));
    return true;
}

void TConnectionProtocolJ1939::Reset(bool hardwareReset)
{
    TConnectionProtocol::Reset(hardwareReset);
    if (!m_pJ1939Node)
        return;
    m_pJ1939Node->CancelAllSessions();
    if (hardwareReset)
        m_pJ1939Node->Reset();
    else
        m_pJ1939Node->SoftReset();
}

void TConnectionProtocolJ1939::RegisterErrorWarnings(uint32_t err, bool immediateDisplay)
{
    TConnectionProtocol::RegisterErrorWarnings(err, immediateDisplay);
    TConnections *c = m_connection->Collection();
    if ((err & 0x10) && c && c->AutoReset() && m_pJ1939Node && !m_pJ1939Node->Reset())
        throw EOleSysError(E_FAIL, QStringLiteral("The J1939 node could not be reset."));
}

void TConnectionProtocolJ1939::OnIdle(int)
{
    if (!m_pJ1939Node)
        return;
    m_connection->RegisterErrorWarnings(uint32_t(m_pJ1939Node->HardwareStatus()), false);
    if (m_dwControllerErrors != m_dwOldControllerErrors) {
        if (IConnectionsTool *tool = ReceiveSeams().connectionsTool)
            tool->UpdateErrorCounters(m_connection->Bus());
        if (m_dwControllerErrors)
            ConnectionsHost().OutputMessage(m_connection->GetCANErrorTextLong(m_dwControllerErrors, true, false), 2);
    }
    m_dwOldControllerErrors = m_dwControllerErrors;
    m_dwControllerErrors = 0;
}

void TConnectionProtocolJ1939::CheckHasHardwareChanged()
{
    if (!m_pJ1939Node)
        return;
    const uint8_t h = m_pJ1939Node->HardwareHandle();
    if (h == m_connection->HardwareHandle())
        return;
    if (h)
        m_connection->OnPlugIn(h, 0);
    else
        m_connection->OnPlugOut(0);
}

void TConnectionProtocolJ1939::UpdateHardwareImageIndex()
{
    if (!m_pJ1939Node)
        return TConnectionProtocol::UpdateHardwareImageIndex();
    m_connection->SetHardwareImageIndex(m_pJ1939Node->HardwareType());
}

void TConnectionProtocolJ1939::UpdateHardwareName()
{
    if (!m_pJ1939Node || !m_pJ1939Node->HardwareHandle())
        return TConnectionProtocol::UpdateHardwareName();
    const QString name = m_pJ1939Node->HardwareName();
    const int32_t channel = m_pJ1939Node->HardwareChannel();
    m_connection->SetHardwareName(!name.isEmpty() && channel > 0 ? ZentFormat(ProtocolJ1939_HardwareNameFmt, {name, channel})
                                                                 : name);
}

// ---- settings ----

uint8_t TConnectionProtocolJ1939::GetPreferredAddress()
{
    return m_pJ1939Node ? m_pJ1939Node->PreferredAddress() : m_bPreferredAddress;
}

void TConnectionProtocolJ1939::SetPreferredAddress(uint8_t address)
{
    // 254 and 255 are no address a node can claim.
    if (address > 253 || address == GetPreferredAddress())
        return;
    m_bPreferredAddress = address;
    if (m_pJ1939Node)
        m_pJ1939Node->setPreferredAddress(address);
    m_connection->Changed();
}

bool TConnectionProtocolJ1939::AddressingProtocolEnabled()
{
    return m_pJ1939Node ? m_pJ1939Node->UseAddressingProtocol() : m_fAddressingProtocolEnabled;
}

void TConnectionProtocolJ1939::SetAddressingProtocolEnabled(bool v)
{
    if (v == AddressingProtocolEnabled())
        return;
    m_fAddressingProtocolEnabled = v;
    if (m_pJ1939Node)
        m_pJ1939Node->setUseAddressingProtocol(v);
    m_connection->Changed();
}

bool TConnectionProtocolJ1939::Monitoring() { return m_pJ1939Node ? m_pJ1939Node->Monitoring() : m_fMonitoring; }

void TConnectionProtocolJ1939::SetMonitoring(bool v)
{
    if (v == Monitoring())
        return;
    m_fMonitoring = v;
    if (m_pJ1939Node)
        m_pJ1939Node->setMonitoring(v);
    m_connection->Changed();
}

bool TConnectionProtocolJ1939::ReassembleIncomingPackets()
{
    return m_pJ1939Node ? m_pJ1939Node->ReassembleIncomingPackets() : m_fReassembleIncomingPackets;
}

void TConnectionProtocolJ1939::SetReassembleIncomingPackets(bool v)
{
    if (v == ReassembleIncomingPackets())
        return;
    m_fReassembleIncomingPackets = v;
    if (m_pJ1939Node)
        m_pJ1939Node->setReassembleIncomingPackets(v);
    m_connection->Changed();
}

void TConnectionProtocolJ1939::SetErrorFrames(bool v)
{
    if (v == m_fErrorFrames)
        return;
    m_fErrorFrames = v;
    if (m_pJ1939Node)
        m_pJ1939Node->setErrorFrames(v);
    m_connection->UpdateControllerOptions();
    m_connection->Changed();
}

void TConnectionProtocolJ1939::SetClaimAddressOnStartup(bool v)
{
    if (v == m_fClaimAddressOnStartup)
        return;
    m_fClaimAddressOnStartup = v;
    m_connection->Changed();
}

uint8_t TConnectionProtocolJ1939::ClaimedAddress() { return m_pJ1939Node ? m_pJ1939Node->ClaimedAddress() : 254; }

TClaimedStatus TConnectionProtocolJ1939::AddressClaimStatus()
{
    return m_pJ1939Node ? m_pJ1939Node->AddressClaimStatus() : tcsNone;
}

QString TConnectionProtocolJ1939::ClaimedAddressString()
{
    if (!m_pJ1939Node)
        return QString();
    const uint8_t a = ClaimedAddress();
    if (a == 254)
        return ZentGetResourceString(J1939_AddressNull);
    if (a == 255)
        return ZentGetResourceString(J1939_AddressAll);
    return QString::number(a);
}

void TConnectionProtocolJ1939::SetJ1939Name(uint64_t name)
{
    if (name != J1939Name())
        m_J1939NameWrapper.SetAsNumber(name);
}

void TConnectionProtocolJ1939::SetCTSPacksCount(uint8_t n)
{
    if (m_pJ1939Node)
        m_pJ1939Node->setPacksCountOnReadSessions(n);
}
void TConnectionProtocolJ1939::SetReCTSCount(uint8_t n)
{
    if (m_pJ1939Node)
        m_pJ1939Node->setReCTSsCountOnReadSessions(n);
}
void TConnectionProtocolJ1939::SetRTSPacksCount(uint8_t n)
{
    if (m_pJ1939Node)
        m_pJ1939Node->setPacksCountOnWriteSessions(n);
}
void TConnectionProtocolJ1939::SetRetriesCount(uint8_t n)
{
    if (m_pJ1939Node)
        m_pJ1939Node->setRetriesCountOnWriteSessions(n);
}
void TConnectionProtocolJ1939::SetInterpacketTime(uint8_t ms)
{
    if (m_pJ1939Node)
        m_pJ1939Node->setInterpacketTime(ms);
}

// ---- project ----

void TConnectionProtocolJ1939::LoadFromProjectItem(TProjectItem *item)
{
    if (!item || !item->object())
        return;
    TVTAttributes &a = item->object()->attributes();
    IConnectionsHost &host = ConnectionsHost();
    auto ignored = [&](const QString &name, const QString &value) {
        host.OutputMessage(ZentFormat(ProtocolJ1939_BadAttributeFmt, {m_connection->Name(), name, value}), 2);
    };
    bool found = false;
    const QString nameText = a.value(QStringLiteral("J1939Name"), &found);
    if (found) {
        uint64_t name = 0;
        if (TJ1939NameWrapper::ParseName(nameText, name))
            SetJ1939Name(name);
        else
            ignored(QStringLiteral("J1939Name"), nameText);
    }
    bool v = a.getBoolAttribute(QStringLiteral("ClaimAddressOnStartup"), &found);
    if (found)
        SetClaimAddressOnStartup(v);
    const QString addressText = a.value(QStringLiteral("PreferredAddress"), &found);
    if (found) {
        qint32 address = 0;
        if (TVTAttributes::parseInt(addressText, &address) && address >= 0 && address <= 253)
            SetPreferredAddress(uint8_t(address));
        else
            ignored(QStringLiteral("PreferredAddress"), addressText);
    }
    v = a.getBoolAttribute(QStringLiteral("Monitoring"), &found);
    if (found)
        SetMonitoring(v);
    v = a.getBoolAttribute(QStringLiteral("AddressingProtocolEnabled"), &found);
    if (found)
        SetAddressingProtocolEnabled(v);
    v = a.getBoolAttribute(QStringLiteral("ReassembleIncomingPackets"), &found);
    if (found)
        SetReassembleIncomingPackets(v);
    v = a.getBoolAttribute(QStringLiteral("ErrorFrames"), &found);
    if (found)
        SetErrorFrames(v);
}

void TConnectionProtocolJ1939::SaveAttributes(TVTAttributes &a)
{
    a.setStringAttribute(QStringLiteral("J1939Name"), m_J1939NameWrapper.AsString());
    a.setBoolAttribute(QStringLiteral("ClaimAddressOnStartup"), m_fClaimAddressOnStartup);
    a.setIntAttribute(QStringLiteral("PreferredAddress"), GetPreferredAddress());
    a.setBoolAttribute(QStringLiteral("Monitoring"), Monitoring());
    a.setBoolAttribute(QStringLiteral("AddressingProtocolEnabled"), AddressingProtocolEnabled());
    a.setBoolAttribute(QStringLiteral("ReassembleIncomingPackets"), ReassembleIncomingPackets());
    if (m_fErrorFrames)
        a.setBoolAttribute(QStringLiteral("ErrorFrames"), true);
}
