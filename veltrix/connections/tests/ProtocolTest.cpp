// The CAN protocol over a fake client of the access server: the read-ahead
// block, the driver result bits, writes and the bus-off reset.
#include "Fakes.h"

#include "veltrix/connections/ConnectionProtocolCAN.h"

#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

namespace {

// Gives both fakes the four IDispatch methods from one place, since a class can be created only
// when none of its methods is left pure virtual. A late-bound call gets E_NOTIMPL, so the tests
// have to go through the typed interfaces. Each line but the last needs its trailing backslash,
// and a // comment inside the macro would swallow the lines that follow it.
#define DISPATCH_STUBS                                                                                                 \
    HRESULT GetTypeInfoCount(uint32_t *c) override { *c = 0; return S_OK; }                                        \
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }                               \
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return E_NOTIMPL; }   \
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override \
    {                                                                                                              \
        return E_NOTIMPL;                                                                                          \
    }

// The client: its hidden read hands out what the test queued, one batch a call.
class TFakeClient final : public ComObject<IMivoClient, _IMivoClient>
{
public:
    // One answer of the driver: the frames with their receive times, and the result word handed
    // back with them. The result has no default, so each test states it.
    struct TBatch {
        std::vector<std::pair<TMsgBuff, uint64_t>> frames;
        uint32_t result;
    };
    // Used from the front, one batch for each call of ReadMessages, even when the batch holds no
    // frames. What is left in it shows how often the driver was asked.
    std::deque<TBatch> batches;
    int resets = 0;
    // After changing this a test calls UpdateUseBusApi4 on the connection, so that the connection
    // takes up the new value.
    bool busApi4 = false;

    // Count and result get their empty-queue values before the early return, so the caller never
    // sees old ones. The batch leaves the queue before its frames are copied, and frames beyond
    // max are lost with it: with max 2 and three frames queued, count ends at 2 and the third
    // never arrives.
    void ReadMessages(TMsgBuff *messages, TRcvInfo *infos, int max, int &count, uint32_t &result) override
    {
        count = 0;
        // Bit 0x20 reports an empty receive queue; the tests combine it with error bits to send a
        // status without a frame.
        result = 0x20;
        if (batches.empty())
            return;
        // A copy and not a reference, because pop_front destroys the element the loop below still
        // reads.
        TBatch b = batches.front();
        batches.pop_front();
        for (auto &[m, t] : b.frames) {
            // Tested before the write, so both arrays are filled up to index max - 1 at most.
            if (count == max)
                break;
            messages[count] = m;
            // The two arrays run in step: infos[i] carries the time of messages[i]. The test reads
            // that time back through LastRcvTime.
            infos[count] = TRcvInfo{0, 1, t};
            ++count;
        }
        // Replaces the 0x20 set above, so a batch without frames has to carry that bit itself if
        // it is to look like an empty queue.
        result = b.result;
    }
    // The single read finds nothing at any time, so queued frames can reach a test only through
    // the block read.
    void ReadMessage(TMsgBuff &, uint8_t &, uint8_t &, uint64_t &, uint32_t &r) override { r = 0x20; }
    bool SetConnectionString(const QString &, bool &exists) override { exists = false; return true; }
    bool NetExists(const QString &) override { return false; }
    uint64_t GetSystemTime64() override { return 42; }
    ComPtr<IMivoBitrate> GetNetBitrate(uint8_t) override { return {}; }
    int32_t GetClientCount() override { return 1; }
    bool GetUseBusApi4() override { return busApi4; }
    void SetApi4ClientOption(uint32_t) override {}
    void OnPlugIn() override {}
    void OnPlugOut() override {}

    QString Name() override { return {}; }
    void setName(const QString &) override {}
    QString Device() override { return {}; }
    void setDevice(const QString &) override {}
    bool AutoConnect() override { return true; }
    void setAutoConnect(bool) override {}
    bool AutoRegister() override { return true; }
    void setAutoRegister(bool) override {}
    int32_t Handle() override { return 1; }
    bool Register() override { return true; }
    bool Remove() override { return true; }
    bool IsRegistered() override { return true; }
    void setIsRegistered(bool) override {}
    bool IsConnected() override { return true; }
    int32_t FilterCode() override { return 0; }
    int32_t FilterMask() override { return 0; }
    int32_t LastError() override { return 0; }
    QString LastErrorText() override { return {}; }
    bool SelfReceive() override { return false; }
    void setSelfReceive(bool) override {}
    ComPtr<IMivoClientConnections> Connections() override { return {}; }
    void ResetFilters() override {}
    bool SetParam(int32_t, const Variant &) override { return true; }
    bool GetParam(int32_t, Variant &) override { return false; }
    bool SetNetParam(int32_t, int32_t, const Variant &) override { return true; }
    bool GetNetParam(int32_t, int32_t, Variant &) override { return false; }
    bool SetHardwareParam(int32_t, int32_t, const Variant &) override { return true; }
    bool GetHardwareParam(int32_t, int32_t, Variant &) override { return false; }
    bool SetDriverParam(int32_t, const Variant &) override { return true; }
    bool GetDriverParam(int32_t, Variant &) override { return false; }
    QString GetErrorText(int32_t) override { return {}; }
    int32_t GetSystemTime() override { return 0; }
    ComPtr<IMivoMessages> Messages() override { return {}; }
    bool XmtQueueEmpty() override { return true; }
    // Counted apart from the hardware reset of the connection fake, so the bus-off test can tell
    // that both were made.
    void Reset() override { ++resets; }
    bool ErrorFrames() override { return false; }
    void setErrorFrames(bool) override {}
    int32_t WindowHandle() override { return 0; }
    void setWindowHandle(int32_t) override {}
    int32_t RcvEventHandle() override { return 0; }
    void setRcvEventHandle(int32_t) override {}
    QString Version() override { return {}; }
    QString DriverVersion() override { return {}; }
    int32_t Language() override { return 9; }
    void setLanguage(int32_t) override {}
    QString GetLongErrorText(int32_t) override { return {}; }
    DISPATCH_STUBS
};

class TFakeConn final : public ComObject<IMivoClientConnection, _IMivoClientConnection>
{
public:
    // The driver's answer to each Write: 0 is success, and another value is expected to come back
    // as the connection's LastError.
    uint32_t writeResult = 0;
    int writes = 0;
    int hardwareResets = 0;
    // Counts before it answers, so a write the driver refuses is counted too. An unchanged count
    // therefore means that the frame never got this far.
    uint32_t Write(const TMsgBuff &, uint64_t) override
    {
        ++writes;
        return writeResult;
    }
    int32_t GetHardwareType() override { return 0; }
    bool GetIsFDHardware() override { return false; }
    void SetOpenFilterOnConnection() override {}

    ComPtr<IMivoClientConnections> Collection() override { return {}; }
    ComPtr<IMivoClient> Parent() override { return {}; }
    QString NetName() override { return QStringLiteral("Virtual1"); }
    void setNetName(const QString &) override {}
    bool IsConnected() override { return true; }
    void setIsConnected(bool) override {}
    int32_t NetBaudRate() override { return 0; }
    QString NetBaudRateText() override { return {}; }
    int32_t NetHandle() override { return 1; }
    bool RegisterMsg(int32_t, int32_t, bool, bool) override { return true; }
    bool SetFilter(bool, int32_t, int32_t) override { return true; }
    bool ConnectDialog() override { return false; }
    int32_t HardwareHandle() override { return 0; }
    int32_t HardwareBaudRate() override { return 0; }
    void setHardwareBaudRate(int32_t) override {}
    QString HardwareBaudRateText() override { return {}; }
    int32_t HardwareInterrupt() override { return 0; }
    QString HardwareName() override { return {}; }
    int32_t HardwarePort() override { return 0; }
    bool PeliCAN() override { return true; }
    bool ListenOnly() override { return false; }
    void setListenOnly(bool) override {}
    int32_t HardwareStatus() override { return 0; }
    void ResetHardware() override { ++hardwareResets; }
    ComPtr<IMivoBitrate> NetBitrate() override { return {}; }
    ComPtr<IMivoBitrate> HardwareBitrate() override { return {}; }
    DISPATCH_STUBS
};

// GoogleTest builds a new fixture for each test, so counters, queues and switches start fresh. The
// members are initialised in the order they are declared: the connection needs the list, and the
// protocol pointer needs the connection.
struct ProtocolTest : ::testing::Test {
    TConnections all;
    TConnection *c = all.AddConnection("Virtual1@mivo_virtual", "A");
    ComPtr<TFakeClient> client = makeComObject<TFakeClient>();
    ComPtr<TFakeConn> conn = makeComObject<TFakeConn>();
    // The tests need the CAN protocol's own members, such as Overruns, ControllerErrors and
    // OnClientEvent, hence the cast from what the connection returns.
    TConnectionProtocolCAN *can = dynamic_cast<TConnectionProtocolCAN *>(c->ConnectionProtocol());

    ProtocolTest()
    {
        // Each fake is passed twice, once for each interface it implements, so calls through
        // either one reach the same counters and the same queue.
        can->AttachForTest(ComPtr<IMivoClient>(client.get()), ComPtr<_IMivoClient>(client.get()),
                           ComPtr<IMivoClientConnection>(conn.get()), ComPtr<_IMivoClientConnection>(conn.get()));
        c->UpdateUseBusApi4();  // the fake client reads through driver API 2 until a test says otherwise
    }
    // The frames differ in their ID alone; the data bytes are left as TMsgBuff makes them.
    static TMsgBuff frame(uint32_t id)
    {
        TMsgBuff m;
        m.SetID(id);
        m.SetDLC(8);
        return m;
    }
};

} // namespace

TEST_F(ProtocolTest, ReadsABlockAheadAndHandsItOutOneByOne)
{
    // Three frames in one driver answer: the first call of ReadNextMessage fetches them all, and
    // the next two are served from the block.
    client->batches.push_back({{{frame(1), 10}, {frame(2), 20}, {frame(3), 30}}, 0});
    client->batches.push_back({{{frame(4), 40}}, 0});
    uint64_t times[5] = {};
    uint32_t ids[5] = {};
    // Calls 1 to 3 give the times 10, 20 and 30. Call 4 finds the block used up and gives 0
    // without touching the second batch, and call 5 fetches that batch and gives 40.
    for (int i = 0; i < 5; ++i) {
        c->ReadNextMessage();
        times[i] = c->LastRcvTime();
        // Time 0 means that nothing was read, so the ID is recorded as 0 too and not taken from
        // whatever message the connection still holds.
        ids[i] = times[i] ? c->LastRcvMsg().ID() : 0;
    }
    // The short first block emptied the queue: the read after it asks the
    // driver no more (the merge takes the connection as empty for this call).
    EXPECT_EQ(std::vector<uint64_t>(times, times + 5), (std::vector<uint64_t>{10, 20, 30, 0, 40}));
    EXPECT_EQ(std::vector<uint32_t>(ids, ids + 5), (std::vector<uint32_t>{1, 2, 3, 0, 4}));
    EXPECT_TRUE(client->batches.empty());
}

TEST_F(ProtocolTest, DriverResultBitsAreRegisteredWithoutAMessage)
{
    // The result is 0x22: the empty-queue bit together with the overrun bit, and no frame.
    client->batches.push_back({{}, 0x20 | 0x2});
    c->ReadNextMessage();
    EXPECT_EQ(c->LastRcvTime(), 0u) << "an empty queue leaves nothing read ahead";
    EXPECT_EQ(can->Overruns(), 1) << "its other bits still count";

    client->batches.push_back({{}, 0x20 | 0x4});
    // The switch is set before the read because the bit is judged when the result comes in. The
    // same result is queued again below with the switch off, so the switch alone makes the
    // difference.
    all.SetSuppressBuslight(true);
    c->ReadNextMessage();
    EXPECT_EQ(can->ControllerErrors() & 0x4, 0u) << "bus light suppressed";
    all.SetSuppressBuslight(false);
    client->batches.push_back({{}, 0x20 | 0x4});
    c->ReadNextMessage();
    EXPECT_EQ(can->ControllerErrors() & 0x4, 0x4u) << "driver API 2 counts bus light";

    client->busApi4 = true;
    c->UpdateUseBusApi4();
    // Clears the 0x4 counted under driver API 2. The check below compares the whole value with
    // 0x40000, so a bit left over would fail it.
    can->Reset(false);
    // Both bits arrive in one result, which shows that 0x4 is filtered out while 0x40000 gets
    // through.
    client->batches.push_back({{}, 0x20 | 0x4 | 0x40000});
    c->ReadNextMessage();
    EXPECT_EQ(can->ControllerErrors(), 0x40000u) << "driver API 4 counts bus passive, not bus light";
    EXPECT_EQ(c->StatusText(), "Error passive");
}

TEST_F(ProtocolTest, WritesAndTheJ1939LengthRefusal)
{
    TMsgBuff m = frame(0x18FEF100);
    EXPECT_TRUE(c->Write(m, 0));
    EXPECT_EQ(c->LastError(), 0u);
    // From here on the driver refuses. Its value has to appear unchanged in LastError with error
    // type 0, unlike the refusal further down, which has code 13 and type 2.
    conn->writeResult = 0x80;
    EXPECT_FALSE(c->Write(m, 0));
    EXPECT_EQ(c->LastError(), 0x80u);
    EXPECT_EQ(c->LastErrorType(), 0u);
    TMsgBuff j;
    j.SetIsExtended(true);
    j.SetID(0x18FEF100);
    j.SetIsJ1939(true);
    // 20 bytes do not fit the 8 data bytes of a classic CAN frame, and the connection refuses the
    // message itself.
    j.SetDataLength(20);
    // The writes above have already been counted, so the test compares with this value and not
    // with zero.
    const int before = conn->writes;
    EXPECT_FALSE(c->Write(j, 0));
    EXPECT_EQ(c->LastError(), 13u);
    EXPECT_EQ(c->LastErrorType(), 2u);
    EXPECT_EQ(conn->writes, before) << "not handed to the driver";
}

TEST_F(ProtocolTest, BusOffResetsClientAndHardwareOnlyWithAutoReset)
{
    // Bit 0x10 reports bus-off. Without auto-reset the state is shown in the status text and
    // neither reset counter moves.
    client->batches.push_back({{}, 0x20 | 0x10});
    c->ReadNextMessage();
    EXPECT_EQ(client->resets, 0);
    EXPECT_EQ(c->StatusText(), "BUSOFF");
    all.SetAutoReset(true);
    // The same result once more, now with auto-reset on, has to cause exactly one reset of the
    // client and one of the hardware.
    client->batches.push_back({{}, 0x20 | 0x10});
    c->ReadNextMessage();
    EXPECT_EQ(client->resets, 1);
    EXPECT_EQ(conn->hardwareResets, 1);
}

namespace {

// Records the client's macro events; a running macro handles every kind but
// the one left out.
class TMacroHost final : public IConnectionsHost
{
public:
    // The default leaves out the kind that dispid 6 stands for, so the loop over dispids 1 to 5 is
    // not affected by it.
    TClientMacroEvent unhandled = cmeFilterChanged;
    // The subjects are kept as plain pointers without a reference, as they are only compared by
    // address.
    std::vector<std::pair<TClientMacroEvent, IDispatch *>> fired;
    std::vector<TConnectionEvent> connectionEvents;
    bool MacroHandles(TClientMacroEvent event) const override { return event != unhandled; }
    void FireMacroEvent(TClientMacroEvent event, IDispatch *subject) override { fired.emplace_back(event, subject); }
    void Fire(TConnectionEvent event, TConnection *, int) override { connectionEvents.push_back(event); }
};

} // namespace

TEST_F(ProtocolTest, ClientEventsReachTheMacrosWithTheClientOrItsConnection)
{
    TMacroHost host;
    SetConnectionsHost(&host);
    // An object with several interface bases can hold more than one IDispatch address. The
    // conversion goes through IMivoClient so that the pointer is the one the event is expected to
    // carry.
    IDispatch *ofClient = static_cast<IMivoClient *>(client.get());
    IDispatch *ofConn = static_cast<IMivoClientConnection *>(conn.get());
    // Register and remove concern the client itself; connect, disconnect and hardware reset
    // concern its connection, so they carry the connection as subject.
    const struct {
        int dispid;
        TClientMacroEvent event;
        IDispatch *subject;
    } cases[] = {
        {1, cmeClientRegister, ofClient}, {2, cmeClientRemove, ofClient},     {3, cmeClientConnect, ofConn},
        {4, cmeClientDisconnect, ofConn}, {5, cmeHardwareReset, ofConn},
    };
    for (const auto &k : cases) {
        // Emptied in each round, so that a size of 1 speaks for this dispid alone.
        host.fired.clear();
        can->OnClientEvent(k.dispid);
        ASSERT_EQ(host.fired.size(), 1u) << k.dispid;
        EXPECT_EQ(host.fired[0].first, k.event) << k.dispid;
        EXPECT_EQ(host.fired[0].second, k.subject) << k.dispid;
    }
    // This list is not emptied in the loop: over all five dispids only connect and disconnect
    // raise a connection event, in that order.
    EXPECT_EQ(host.connectionEvents, (std::vector<TConnectionEvent>{ceConnectionConnect, ceConnectionDisconnect}));
    // A kind no running macro handles is not delivered; unknown ones neither.
    host.fired.clear();
    // Dispid 6 is a known kind that the host declines, while 7 belongs to no kind; both have to
    // leave the list empty.
    can->OnClientEvent(6);
    can->OnClientEvent(7);
    EXPECT_TRUE(host.fired.empty());
    // With another kind left out, the same dispid 6 is delivered, so it was the host's answer that
    // held it back before.
    host.unhandled = cmeClientRegister;
    can->OnClientEvent(6);
    ASSERT_EQ(host.fired.size(), 1u);
    EXPECT_EQ(host.fired[0].first, cmeFilterChanged);
    // The host lives on this test's stack, so the global pointer to it is cleared before it goes.
    SetConnectionsHost(nullptr);
}
