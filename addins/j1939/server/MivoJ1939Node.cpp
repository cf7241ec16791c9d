/*
 * Puts a COM face on one J1939 core: methods and properties go to the core, and its notifications
 * come back as events to the connected sinks. The node creates the core, the name object and the
 * filter collection together and cuts the links of the last two before the core goes, because
 * clients may still hold them. Most setters read the old value, apply the new one and hand both to
 * reportIf with the property's identifier. Events can arrive on the core's threads, hence the
 * alive flag and the extra reference held while firing.
 */
#include "addins/j1939/server/MivoJ1939Node.h"

#include "addins/j1939/server/MivoJ1939AddrName.h"
#include "addins/j1939/server/MivoJ1939Filters.h"
#include "addins/j1939/server/MivoJ1939RcvMsg.h"
#include "platform/com/OleException.h"

#include <QMutex>

#include <cstring>

namespace {

// How long ClaimAddress waits for the claim to end (it ends within about
// 1.5 s; the limit only keeps a dead driver from blocking the caller).
constexpr int kClaimWaitMs = 5000;

// Guards g_env, which SetEnvironment may replace while another thread is creating a node.
QMutex g_envLock;
TJ1939Environment g_env;

// Returns a copy made under the lock, so the caller can go on using it after the lock is released.
TJ1939Environment environment()
{
    QMutexLocker lock(&g_envLock);
    return g_env;
}

} // namespace

// Takes effect for nodes created afterwards; an existing node keeps the core it was built with.
void CMivoJ1939Node::SetEnvironment(const TJ1939Environment &env)
{
    QMutexLocker lock(&g_envLock);
    g_env = env;
}

// The core must exist before the notifications are bound and before the name and the filters are
// linked to it. The node holds one reference to each of the two objects, while their pointers back
// to the core and the node are plain ones.
CMivoJ1939Node::CMivoJ1939Node() : TAutoObjectEx(&J1939AddIn6TypeLib(), IID_IMivoJ1939Node)
{
    m_core = std::make_unique<clsJ1939Core>(tcdUSB, QString(), environment());
    m_events = m_points.add(this, IID__IMivoJ1939NodeEvents);
    bindNotifications();
    m_name = new CMivoJ1939AddrName;
    m_name->Initialize();
    m_name->ObjAddRef();
    m_name->Attach(m_core.get());
    m_filters = new CMivoJ1939Filters;
    m_filters->Initialize();
    m_filters->ObjAddRef();
    m_filters->Link(m_core.get(), static_cast<IMivoJ1939Node *>(this));
}

// After destroySelf both pointers are null and the core is gone, so nothing here is released
// twice.
CMivoJ1939Node::~CMivoJ1939Node()
{
    // Normally done by destroySelf; here for a node that was never counted.
    m_alive = false;
    if (m_name) {
        m_name->Detach();
        m_name->ObjRelease();
    }
    if (m_filters) {
        m_filters->Link(nullptr, nullptr);
        m_filters->ObjRelease();
    }
    m_core.reset();
}

void CMivoJ1939Node::destroySelf()
{
    // Events still in flight on the core's threads may take and drop a
    // reference while the core shuts down; keep the count far from zero so
    // that cannot free the node a second time. No event is fired from here on.
    m_nRefCount.store(1 << 29);
    m_alive = false;
    // A client may still hold the name or the filters. Detaching them before the core is destroyed
    // makes later calls on them throw instead of reaching a dead core.
    m_name->Detach();
    m_name->ObjRelease();
    m_name = nullptr;
    m_filters->Link(nullptr, nullptr);
    m_filters->ObjRelease();
    m_filters = nullptr;
    m_core.reset(); // disconnects, releases a claimed address, joins its threads
    delete this;
}

void CMivoJ1939Node::fail() { throw EOleSysError(E_FAIL); }

// ---------------------------------------------------------------- events

void CMivoJ1939Node::bindNotifications()
{
    // The handlers capture this without counting it. That holds because destroySelf resets the
    // core, and with it the threads that call them, before the node is deleted.
    TJ1939Notifications &n = m_core->Notifications();
    n.messageReceived = [this](int count) {
        // Sinks see the count modulo 65536: 65537 messages are reported as 1, and exactly 65536 as
        // 0.
        fireValue(1, Variant(int32_t(count % 65536)),
                  [count](_IMivoJ1939NodeEvents *s, IMivoJ1939Node *node) { s->OnMessageReceived(node, count % 65536); });
    };
    n.propertyChanged = [this](TJ1939Property p) { fireProperty(p); };
    n.addressClaiming = [this](TClaimedStatus status) {
        fireValue(3, Variant(int32_t(status)),
                  [status](_IMivoJ1939NodeEvents *s, IMivoJ1939Node *node) { s->OnAddressClaiming(node, status); });
    };
    n.addressLost = [this](uint8_t address) {
        fireValue(4, Variant(address),
                  [address](_IMivoJ1939NodeEvents *s, IMivoJ1939Node *node) { s->OnAddressLost(node, address); });
    };
    n.readSessionBegin = [this](uint16_t id, uint64_t t) { fireSession(5, id, t); };
    n.writeSessionEnd = [this](uint16_t id, uint64_t t) { fireSession(6, id, t); };
    n.sessionAbort = [this](uint16_t id, uint64_t t) { fireSession(7, id, t); };
}

void CMivoJ1939Node::fireProperty(int32_t property)
{
    fireValue(2, Variant(property), [property](_IMivoJ1939NodeEvents *s, IMivoJ1939Node *node) {
        s->OnPropertyValueChanged(node, TJ1939Property(property));
    });
}

// Sends an event with the node and one value. Sinks with the typed events interface are called
// through typed, and the dispatch identifier with the variant list serves the late-bound ones, so
// both forms must carry the same value.
void CMivoJ1939Node::fireValue(DISPID dispid, const Variant &value,
                               const std::function<void(_IMivoJ1939NodeEvents *, IMivoJ1939Node *)> &typed)
{
    if (!m_alive.load() || !m_events || m_events->sinkCount() == 0)
        return;
    // Holds the node while the sinks run, since one of them may drop the last outside reference to
    // it.
    ComPtr<IMivoJ1939Node> self(static_cast<IMivoJ1939Node *>(this));
    // Results and failures of the sinks are ignored; a failing sink does
    // not keep the next one from the event.
    m_events->fire<_IMivoJ1939NodeEvents>(dispid, {Variant(static_cast<IDispatch *>(self.get())), value},
                                          [&](_IMivoJ1939NodeEvents *sink) { typed(sink, self.get()); });
}

// Session events carry two values, the session and its time, so they cannot go through fireValue.
void CMivoJ1939Node::fireSession(DISPID dispid, uint16_t id, uint64_t time)
{
    if (!m_alive.load() || !m_events || m_events->sinkCount() == 0)
        return;
    ComPtr<IMivoJ1939Node> self(static_cast<IMivoJ1939Node *>(this));
    // Widened to the events' 32-bit parameter; a 16-bit identifier stays non-negative, so 65535
    // arrives as 65535.
    const int32_t sessionId = id;
    m_events->fire<_IMivoJ1939NodeEvents>(
        dispid, {Variant(static_cast<IDispatch *>(self.get())), Variant(sessionId), Variant(time)},
        [&](_IMivoJ1939NodeEvents *sink) {
            // 5, 6 and 7 are the identifiers bindNotifications passes in; the last branch
            // therefore means an abort.
            if (dispid == 5)
                sink->OnReadSessionBegin(self.get(), sessionId, time);
            else if (dispid == 6)
                sink->OnWriteSessionEnd(self.get(), sessionId, time);
            else
                sink->OnSessionAbort(self.get(), sessionId, time);
        });
}

// ------------------------------------------------------------- methods

bool CMivoJ1939Node::Connect()
{
    // The result is the state after the attempt, not the core's return value, so a node that was
    // connected already and still is returns true.
    const bool before = m_core->IsConnected();
    m_core->Connect();
    const bool after = m_core->IsConnected();
    reportIf(before, after, propConnected);
    return after;
}

void CMivoJ1939Node::Disconnect() { m_core->Disconnect(); }

bool CMivoJ1939Node::Reset() { return m_core->ResetNode(false); }

bool CMivoJ1939Node::ClaimAddress()
{
    // A bus in the heavy state is reset before the claim.
    if (HardwareStatus() == 8)
        Reset();
    // Blocks the caller until the claim ends or the wait limit runs out.
    return m_core->ClaimAddress(true, kClaimWaitMs);
}

// Only the low 16 bits of the session identifier are used, the width the session events report.
uint8_t CMivoJ1939Node::GetProgress(int32_t sessionId) { return uint8_t(m_core->GetProgress(uint16_t(sessionId))); }

// Milliseconds only, without the overflow counter, and 0 when the driver gives no time. Values
// from 2^31 up come out negative in the signed result.
int32_t CMivoJ1939Node::GetSystemTime()
{
    Driver::TCANTimestamp t {};
    return m_core->Engine().GetSystemTime(&t) ? int32_t(t.millis) : 0;
}

// The full time in microseconds, the unit WriteEx takes, or 0 when the driver gives no time.
uint64_t CMivoJ1939Node::GetTimestamp64()
{
    Driver::TCANTimestamp t {};
    return m_core->Engine().GetSystemTime(&t) ? TimestampToMicroseconds(t) : 0;
}

// ------------------------------------------------------- name, filters

ComPtr<IMivoJ1939AddrName> CMivoJ1939Node::AddressName()
{
    return ComPtr<IMivoJ1939AddrName>(static_cast<IMivoJ1939AddrName *>(m_name));
}

// Copies the number out of the given object and does not keep the object itself. The node's own
// name object stays in place and passes the new NAME to the core.
void CMivoJ1939Node::setAddressName(IMivoJ1939AddrName *name)
{
    if (!name)
        throw EOleSysError(E_POINTER);
    try {
        m_name->setAsNumber(name->AsNumber());
    } catch (const EOleSysError &) {
        // A detached name object, for one, throws E_POINTER from AsNumber; the caller of this
        // property sees E_FAIL instead.
        fail();
    }
}

ComPtr<IMivoJ1939Filters> CMivoJ1939Node::Filters()
{
    return ComPtr<IMivoJ1939Filters>(static_cast<IMivoJ1939Filters *>(m_filters));
}

// ------------------------------------------------------- read, write

bool CMivoJ1939Node::writeMessage(IMivoJ1939Msg *msg, const Driver::TCANTimestamp *time)
{
    if (!msg)
        throw EOleSysError(E_POINTER);
    // Everything is read through the interface, so a message object implemented elsewhere can be
    // sent too.
    const int32_t length = msg->Length();
    const int32_t id = msg->ID();
    const QByteArray data = msg->DataArray();
    const uint8_t originator = msg->Originator();
    const uint8_t responder = msg->Responder();
    clsJ1939Msg record;
    record.SetID(uint32_t(id));
    // Length and data come from separate calls and may disagree. The smaller one wins, so the copy
    // below never reads past the data: length 10 with 8 bytes sends 8.
    record.SetLength(std::min<int32_t>(length, int32_t(data.size())));
    if (record.Length())
        std::memcpy(record.Data(), data.constData(), size_t(record.Length()));
    // The addresses are set on their own because the identifier cannot always carry them: a PDU2
    // identifier has no place for a responder.
    record.m_originator = originator;
    record.m_responder = responder;
    return m_core->Write(&record, time, false, 0);
}

bool CMivoJ1939Node::Write(IMivoJ1939Msg *msg) { return writeMessage(msg, nullptr); }

bool CMivoJ1939Node::WriteEx(IMivoJ1939Msg *msg, uint64_t timestamp)
{
    // A timestamp of 0 stands for no timestamp, which makes this the same as Write.
    if (!timestamp)
        return writeMessage(msg, nullptr);
    Driver::TCANTimestamp t {};
    // Splits microseconds into the driver's three parts. 5000123 gives 5000 ms and 123 us; what
    // exceeds 32 bits of milliseconds goes to the overflow counter, so 4294967301 ms becomes 5
    // with overflow 1.
    const uint64_t ms = timestamp / 1000;
    t.millis = uint32_t(ms);
    t.millis_overflow = uint16_t(ms >> 32);
    t.micros = uint16_t(timestamp % 1000);
    return writeMessage(msg, &t);
}

bool CMivoJ1939Node::Read(IMivoJ1939RcvMsg *msg)
{
    if (!msg)
        throw EOleSysError(E_POINTER);
    clsJ1939RcvMsg record;
    // Anything but 1 from the core means no message was delivered, and the caller's object is left
    // as it was.
    if (m_core->Read(record, false, 0) != 1)
        return false;
    // Objects of this module are filled in place; others through their
    // update interface.
    if (auto *own = dynamic_cast<CMivoJ1939RcvMsg *>(msg)) {
        own->Fill(record);
        return true;
    }
    ComPtr<IMivoJ1939MsgUpdate> update = ComPtr<IMivoJ1939RcvMsg>(msg).as<IMivoJ1939MsgUpdate>();
    if (!update)
        throw EOleSysError(E_NOINTERFACE);
    // m_overflowMicros packs two values, the overflow counter in the high 16 bits and the
    // microseconds in the low 16: 0001007Bh is overflow 1 and 123 us.
    update->SetAll(record.m_echo != 0, record.m_msgType, record.m_originator, record.m_responder,
                   int32_t(record.GetID()), record.m_millis, uint16_t(record.m_overflowMicros >> 16),
                   uint16_t(record.m_overflowMicros & 0xFFFF),
                   QByteArray(reinterpret_cast<const char *>(record.Data()), record.Length()));
    return true;
}

// ------------------------------------------------------------- settings

void CMivoJ1939Node::setNetName(const QString &name)
{
    // The old value has to be read before the change. The new one is read back from the node
    // rather than taken from the argument, so the report shows what the core really holds.
    const QString before = NetName();
    if (!m_core->SetNetName(name))
        fail();
    reportIf(before, NetName(), propNetName);
}

void CMivoJ1939Node::setDevice(TCANDevices device)
{
    // A device the core refuses throws E_FAIL before anything is reported.
    const TCANDevices before = Device();
    if (!m_core->SetDevice(uint32_t(device)))
        fail();
    reportIf(before, Device(), propDevice);
}

void CMivoJ1939Node::setResetOnBusOff(bool on)
{
    const bool before = ResetOnBusOff();
    m_core->Engine().SetResetOnBusOff(on);
    reportIf(before, ResetOnBusOff(), propResetOnBusOff);
}

void CMivoJ1939Node::setPreferredAddress(uint8_t address)
{
    const uint8_t before = PreferredAddress();
    if (!m_core->SetPreferredAddress(address))
        fail();
    reportIf(before, PreferredAddress(), propPreferredAddress);
}

void CMivoJ1939Node::setUseAddressingProtocol(bool on)
{
    const bool before = UseAddressingProtocol();
    m_core->SetUseAddressing(on);
    reportIf(before, UseAddressingProtocol(), propUseAddressingProtocol);
}

void CMivoJ1939Node::setIncludeEchoes(bool on)
{
    const bool before = IncludeEchoes();
    m_core->SetIncludeEchoes(on);
    reportIf(before, IncludeEchoes(), propIncludeEchoes);
}

void CMivoJ1939Node::setClientName(const QString &name)
{
    const QString before = ClientName();
    if (!m_core->SetClientName(name))
        fail();
    reportIf(before, ClientName(), propClientName);
}

void CMivoJ1939Node::setWindowHandle(int32_t handle)
{
    const int32_t before = WindowHandle();
    m_core->Engine().SetWindowHandle(uint32_t(handle));
    reportIf(before, WindowHandle(), propWindowHandle);
}

void CMivoJ1939Node::setMonitoring(bool on)
{
    const bool before = Monitoring();
    m_core->SetMonitoring(on);
    reportIf(before, Monitoring(), propMonitoring);
}

void CMivoJ1939Node::setReceiving(bool on)
{
    const bool before = Receiving();
    if (!m_core->SetReceiving(on))
        return; // not connected: LastError 1, nothing changes
    reportIf(before, Receiving(), propReceiving);
}

void CMivoJ1939Node::setNotificationOnPropertyChange(bool on)
{
    const bool before = m_notify[0];
    m_notify[0] = on;
    m_core->SetNotifyPropertyChange(on);
    reportIf(before, on, propNotifyPropertyChanges);
}

void CMivoJ1939Node::setNotificationOnAddressClaiming(bool on)
{
    // m_notify holds the switches by position: 0 property change, 1 address claiming, 2 address
    // lost, 3 session events, 4 message received.
    const bool before = m_notify[1];
    m_notify[1] = on;
    m_core->SetNotifyAddressClaiming(on);
    reportIf(before, on, propNotifyAddressClaiming);
}

void CMivoJ1939Node::setNotificationOnAddressLost(bool on)
{
    const bool before = m_notify[2];
    m_notify[2] = on;
    m_core->SetNotifyAddressLost(on);
    reportIf(before, on, propNotifyAddressLost);
}

void CMivoJ1939Node::setNotificationOnSessionEvents(bool on)
{
    const bool before = m_notify[3];
    m_notify[3] = on;
    m_core->SetNotifySessionEvents(on);
    reportIf(before, on, propNotifySessionEvents);
}

void CMivoJ1939Node::setNotificationOnMessageReceived(bool on)
{
    const bool before = m_notify[4];
    m_notify[4] = on;
    m_core->SetNotifyMessageReceived(on);
    // Reported on every change, whatever the property-change switch says.
    if (before != on)
        fireProperty(propNotifyMessageReceived);
}

void CMivoJ1939Node::setPacksCountOnReadSessions(uint8_t n)
{
    const uint8_t before = PacksCountOnReadSessions();
    if (!m_core->SetPacksCountOnReadSessions(n))
        return; // 0 is refused
    reportIf(before, PacksCountOnReadSessions(), propPacksCountOnReadSessions);
}

void CMivoJ1939Node::setPacksCountOnWriteSessions(uint8_t n)
{
    const uint8_t before = PacksCountOnWriteSessions();
    if (!m_core->SetPacksCountOnWriteSessions(n))
        return;
    reportIf(before, PacksCountOnWriteSessions(), propPacksCountOnWriteSessions);
}

void CMivoJ1939Node::setRetriesCountOnWriteSessions(uint8_t n)
{
    // The core's answer is not checked here, so the argument itself serves as the new value.
    const uint8_t before = RetriesCountOnWriteSessions();
    m_core->SetRetriesCountOnWriteSessions(n);
    reportIf(before, n, propRetriesCountOnWriteSessions);
}

void CMivoJ1939Node::setReCTSsCountOnReadSessions(uint8_t n)
{
    const uint8_t before = ReCTSsCountOnReadSessions();
    m_core->SetReCTSsCountOnReadSessions(n);
    reportIf(before, n, propReCTSCountOnReadSessions);
}

void CMivoJ1939Node::setRcvEventHandle(int32_t handle)
{
    // The old value comes from the node's own copy of the handle, so that copy must be updated
    // with every change.
    const int32_t before = m_rcvEventHandle;
    m_core->SetRcvEventHandle(uint32_t(handle));
    m_rcvEventHandle = handle;
    reportIf(before, handle, propRcvEventHandle);
}

void CMivoJ1939Node::setReassembleIncomingPackets(bool on)
{
    const bool before = ReassembleIncomingPackets();
    m_core->SetReassembleIncomingPackets(on);
    // Fired directly rather than through reportIf, as for the message-received switch.
    if (before != on)
        fireProperty(propReassembleIncomingPackets);
}

void CMivoJ1939Node::setInterpacketTime(uint8_t ms)
{
    const uint8_t before = InterpacketTime();
    m_core->SetInterpacketTime(ms);
    reportIf(before, ms, propInterpacketTime);
}

void CMivoJ1939Node::setErrorFrames(bool on)
{
    const bool before = ErrorFrames();
    if (!m_core->Engine().SetRcvErrFrames(on))
        fail();
    // The setting is read back, and a change is announced through the core instead of being fired
    // from here.
    if (before != ErrorFrames())
        m_core->NotifyPropertyChanged(TJ1939Property(28));
}
