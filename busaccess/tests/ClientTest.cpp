// The client, its connections and messages against the emulated driver: an
// in-process driver core for the unit cases, the driver service for the end
// to end run, and devices of the test's own for drivers that fail.

#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "busaccess/Msg_Impl.h"

#include "platform/driver/DriverConfig.h"
#include "platform/driver/DriverDevice.h"
#include "platform/driver/LocalDevice.h"
#include "platform/win/HandleTable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <deque>

using namespace Driver;

namespace {

struct LocalDriver : ::testing::Test {
    void SetUp() override { registerLocalDevice(TDriverConfig::virtualDefault("mivo_virtual")); }
    void TearDown() override { unregisterLocalDevices(); }
};

// A device that fails every call with one result and writes garbage into
// every answer, as a broken or missing driver would.
struct BrokenDevice : IDriverDevice {
    uint32_t result;
    explicit BrokenDevice(uint32_t r) : result(r) {}
    bool ioControl(uint32_t code, const void *, uint32_t, void *out, uint32_t outLen, uint32_t &bytes) override
    {
        auto *o = static_cast<uint8_t *>(out);
        if (outLen > 0)  // a call without an answer buffer passes none
            std::memset(o, 0xA5, outLen);
        if (code >= RecordCodeBase) {
            store<uint32_t>(o, result);
            if (code == recordCode(OpReadMulti))
                store<int32_t>(o + 4, 1000);  // a count that must not be believed
        }
        bytes = outLen;
        return true;
    }
};

// The virtual device with the driver version of one driver API generation
// (3: driver API 2 only; 4: driver API 4 as well); hardware 1 may be given
// another driver number and device path.
TDriverConfig driverOf(uint32_t major, uint16_t driverNo = 280, const std::string &devicePath = {})
{
    TDriverConfig c = TDriverConfig::virtualDefault("mivo_virtual");
    c.setVersion(major, 2, 0);
    c.hardware[0].driverNo = driverNo;
    c.hardware[0].devicePath = devicePath;
    return c;
}

// The emulated driver behind a device of the test's own that notes every
// operation and can answer driver API 4 reads with records of the test.
struct Recorder {
    std::shared_ptr<TDriverCore> core;
    std::vector<uint32_t> ops;
    std::deque<std::vector<uint8_t>> reads;  // record streams for the next reads
    bool saw(uint32_t op) const { return std::find(ops.begin(), ops.end(), op) != ops.end(); }
    uint32_t clientParam(uint8_t client, uint16_t param)
    {
        TParamValue v;
        return core->getParam(ObjClient, client, param, v) == 0 ? v.number : 0xFFFFFFFFu;
    }
};

struct RecordingDevice : IDriverDevice {
    std::shared_ptr<Recorder> rec;
    TLocalDevice local;
    explicit RecordingDevice(std::shared_ptr<Recorder> r) : rec(r), local(r->core, false) {}
    bool ioControl(uint32_t code, const void *in, uint32_t inLen, void *out, uint32_t outLen, uint32_t &bytes) override
    {
        const uint32_t op = (code - RecordCodeBase) / 4;
        if (code >= RecordCodeBase)
            rec->ops.push_back(op);
        if (code == recordCode(OpReadEx) && !rec->reads.empty()) {
            const std::vector<uint8_t> stream = rec->reads.front();
            rec->reads.pop_front();
            auto *o = static_cast<uint8_t *>(out);
            store<uint32_t>(o, 0);
            store<uint32_t>(o + 4, uint32_t(stream.size()));
            if (!stream.empty())
                std::memcpy(o + 8, stream.data(), std::min<size_t>(stream.size(), outLen - 8));
            bytes = 8 + uint32_t(stream.size());
            return true;
        }
        return local.ioControl(code, in, inLen, out, outLen, bytes);
    }
};

struct FakeDriver {
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
    explicit FakeDriver(const TDriverConfig &config)
    {
        rec->core = std::make_shared<TDriverCore>(config);
        setDeviceFactory([r = rec](const std::string &name) -> std::unique_ptr<IDriverDevice> {
            if (QString::fromStdString(name).compare(QStringLiteral("mivo_virtual"), Qt::CaseInsensitive) != 0)
                return nullptr;
            return std::make_unique<RecordingDevice>(r);
        });
    }
    ~FakeDriver() { setDeviceFactory({}); }
};

// A driver that can die and come back empty, as the driver service does
// when it is killed and started again: devices opened on the old one are
// lost, and a device opened while none runs fails.
struct RestartableDriver {
    using TCurrent = std::shared_ptr<std::shared_ptr<TDriverCore>>;
    struct Device : IDriverDevice {
        TCurrent current;
        std::shared_ptr<TDriverCore> core;
        TLocalDevice local;
        explicit Device(TCurrent c) : current(c), core(*c), local(core, false) {}
        bool lost() const override { return *current != core; }
        bool ioControl(uint32_t code, const void *in, uint32_t inLen, void *out, uint32_t outLen,
                       uint32_t &bytes) override
        {
            bytes = 0;
            return !lost() && local.ioControl(code, in, inLen, out, outLen, bytes);
        }
    };
    TCurrent current = std::make_shared<std::shared_ptr<TDriverCore>>();
    RestartableDriver()
    {
        start();
        setDeviceFactory([c = current](const std::string &name) -> std::unique_ptr<IDriverDevice> {
            if (!*c || QString::fromStdString(name).compare(QStringLiteral("mivo_virtual"), Qt::CaseInsensitive) != 0)
                return nullptr;
            return std::make_unique<Device>(c);
        });
    }
    ~RestartableDriver() { setDeviceFactory({}); }
    void start() { *current = std::make_shared<TDriverCore>(TDriverConfig::virtualDefault("mivo_virtual")); }
    void kill()
    {
        current->reset();
        reportDriverLoss();
    }
};

std::vector<uint8_t> busloadRecords(std::initializer_list<uint16_t> loads, uint64_t time)
{
    std::vector<uint8_t> out;
    for (uint16_t l : loads) {
        can_busload_t r{};
        r.h.size = sizeof r;
        r.h.type = RecBusload;
        r.h.timestamp = time++;
        r.busload = l;
        const auto *b = reinterpret_cast<const uint8_t *>(&r);
        out.insert(out.end(), b, b + sizeof r);
    }
    return out;
}

TMsgBuff frame(uint32_t id, int length, bool extended = false, bool remote = false, bool fd = false)
{
    TMsgBuff m;
    m.SetID(id);
    m.SetIsExtended(extended);
    m.SetIsRTR(remote);
    m.SetIsFD(fd);
    m.SetDataLength(length);
    for (int i = 0; i < length && !remote; ++i)
        m.SetData8(i, uint8_t(id + i * 37));
    return m;
}

} // namespace

TEST_F(LocalDriver, RegistrationNameAndErrors)
{
    TMivoClient c;
    c.SetAutoRegister(false);
    EXPECT_FALSE(c.Register()) << "no name";
    EXPECT_EQ(c.LastError(), 0u);
    EXPECT_FALSE(c.SetParam(ParamSelfReceive, 1));
    EXPECT_EQ(c.LastError(), 0x1C00u);

    c.SetName(QStringLiteral("A client name of more than twenty"));
    EXPECT_EQ(c.Name(), QStringLiteral("A client name of mor"));
    EXPECT_FALSE(c.IsRegistered());
    c.SetAutoRegister(true);
    EXPECT_TRUE(c.IsRegistered());
    EXPECT_NE(c.Handle(), 0);
    EXPECT_GE(c.GetClientCount(), 1);
    c.SetSelfReceive(true);
    EXPECT_TRUE(c.SelfReceive());
    QVariant name;
    EXPECT_TRUE(c.GetParam(ParamName, name));
    EXPECT_EQ(name.toString(), QStringLiteral("A client name of mor"));
    QVariant v;
    EXPECT_TRUE(c.GetNetParam(1, ParamBitrate, v));
    EXPECT_FALSE(c.GetNetParam(99, ParamBitrate, v));
    EXPECT_EQ(c.LastError() & 0x1C00, 0x1800u);
    EXPECT_FALSE(c.SetNetParam(1, ParamListenOnly, QStringLiteral("not a number")));

    EXPECT_TRUE(c.NetExists(QStringLiteral("virtual1")));
    EXPECT_FALSE(c.NetExists(QStringLiteral("NoSuchNet")));
    EXPECT_FALSE(c.SetConnectionString(QStringLiteral("Virtual1")));
    EXPECT_TRUE(c.SetConnectionString(QStringLiteral("Virtual1@mivo_virtual")));
    EXPECT_TRUE(c.IsRegistered()) << "selecting the same device keeps the registration";

    c.SetDevice(QStringLiteral("no_such_device"));
    EXPECT_EQ(c.LastError(), 0x1000000u);
    c.SetLanguage(8);
    EXPECT_EQ(c.Language(), 9);
    EXPECT_FALSE(c.DriverVersion().isEmpty());

    EXPECT_TRUE(c.Remove());
    EXPECT_FALSE(c.IsRegistered());
}

// Selecting another device asks its driver to name itself: a driver that is
// not one of ours leaves the client unregistered with 1000000h; one of ours
// takes the registration over.
TEST_F(LocalDriver, DeviceChangeChecksTheDriverIdentification)
{
    struct Row {
        const char *device;
        const char *version;
        bool passes;
    } rows[] = {
        {"mivo_usb", "Other Vendor CAN Driver V 4.2.0", false},
        {"mivo_pci", "Mivo PCI Driver V 4.2.0", true},
        {"mivo_isa", "Veltrix Virtual CAN Driver V 3.1.0", true},
    };
    for (const Row &r : rows) {
        TDriverConfig config = TDriverConfig::virtualDefault(r.device);
        config.versionText = r.version;
        registerLocalDevice(config);
    }
    for (const Row &r : rows) {
        SCOPED_TRACE(r.device);
        TMivoClient c;
        c.SetName(QStringLiteral("identified"));
        ASSERT_TRUE(c.IsRegistered());
        c.SetDevice(QString::fromLatin1(r.device));
        EXPECT_EQ(c.Device(), QString::fromLatin1(r.device));
        EXPECT_EQ(c.LastError(), r.passes ? 0u : 0x1000000u);
        EXPECT_EQ(c.IsRegistered(), r.passes);
    }
}

TEST(Client, LongErrorTexts)
{
    TMivoClient c;
    EXPECT_EQ(c.GetLongErrorText(0), QStringLiteral("No error"));
    EXPECT_EQ(c.GetLongErrorText(0x8), QStringLiteral("Error counter in CAN controller reached the 'Heavy' limit"));
    EXPECT_EQ(c.GetLongErrorText(0x1811),
              QStringLiteral("Transmit Buffer of CAN controller is full, CAN controller is in bus-off state, "
                             "Net handle is invalid"));
    EXPECT_EQ(c.GetLongErrorText(0x400), QStringLiteral("Hardware is already in use"));
    EXPECT_EQ(c.GetLongErrorText(0x100000), QString());
}

TEST_F(LocalDriver, ConnectionsByNumberAndName)
{
    TMivoClient c;
    c.SetName(QStringLiteral("conn"));
    TMivoClientConnection *a = c.Connections().AddConnection();
    TMivoClientConnection *b = c.Connections().AddConnection();
    a->SetNetName(QStringLiteral("Virtual1"));
    EXPECT_TRUE(a->IsConnected()) << "AutoConnect";
    b->SetNetName(QStringLiteral("Virtual2"));
    EXPECT_EQ(c.Connections().ItemByIndex(1), a);
    EXPECT_EQ(c.Connections().ItemByIndex(3), nullptr);
    EXPECT_EQ(c.Connections().ItemByName(QStringLiteral("VIRTUAL2")), b);
    EXPECT_EQ(c.Connections().ItemByName(QStringLiteral("2")), nullptr);
    EXPECT_TRUE(c.IsConnected());
    EXPECT_EQ(a->NetBitrate().AsString(), QStringLiteral("500 kBit/s"));
    EXPECT_NE(a->HardwareHandle(), 0);
    EXPECT_FALSE(a->HardwareName().isEmpty());

    // With the meter on, a client keeps to one connection.
    c.Connections().RemoveConnection(b);
    c.BusLoad().SetEnabled(true);
    EXPECT_TRUE(c.BusLoad().GetEnabled());
    EXPECT_EQ(c.Connections().AddConnection(), nullptr);
    c.BusLoad().SetEnabled(false);

    TMsgBuff fd;
    fd.SetIsFD(true);
    EXPECT_EQ(a->Write(fd, 0), 0x8000u) << "driver API 2 carries no CAN FD frame";

    EXPECT_TRUE(a->Disconnect());
    EXPECT_FALSE(a->IsConnected());
    EXPECT_FALSE(a->Disconnect());
}

TEST_F(LocalDriver, MessageObjects)
{
    TMivoClient c;
    c.SetName(QStringLiteral("msgs"));
    auto *con = c.Connections().AddConnection();
    con->SetNetName(QStringLiteral("Virtual1"));
    c.SetSelfReceive(true);
    TMivoMessage *m = c.Messages().Add();
    EXPECT_EQ(c.Messages().Item(1), m);
    EXPECT_EQ(c.Messages().Item(0), nullptr);
    EXPECT_FALSE(m->Read());
    EXPECT_EQ(m->LastError(), 0x20u);

    m->SetID(2048);
    EXPECT_TRUE(m->MsgBuff().IsExtended());
    m->SetID(0x20000000);
    EXPECT_EQ(m->MsgBuff().ID(), 2048u) << "out of range: ignored";
    m->SetMsgType(0x41);
    EXPECT_TRUE(m->MsgBuff().IsErrorFrame());
    m->SetMsgType(2);
    m->MsgBuff().SetDLC(8);
    EXPECT_EQ(m->Data(8), -1);
    m->SetData(0, 0x1AB);
    EXPECT_EQ(m->Data(0), 0xAB);

    EXPECT_TRUE(m->Write(con->NetHandle(), 5000));
    TMivoMessage *r = c.Messages().Add();
    bool got = false;
    for (int i = 0; i < 100 && !(got = r->Read()); ++i)
        usleep(1000);
    ASSERT_TRUE(got);
    EXPECT_EQ(r->MsgBuff().ID(), 2048u);
    EXPECT_EQ(r->MsgBuff().GetData8(0), 0xAB);
}

// An empty net name asks the net connect dialog: OK keeps the net the dialog
// connected, Cancel connects the old net again. ResetFilters registers the
// client anew and keeps its options and connections.
TEST_F(LocalDriver, ConnectDialogAndResetFilters)
{
    QString shownName;
    int shownNet = -1;
    bool choose = true;
    SetNetConnectDialog([&](TBusApi2 &api, uint8_t client, const QString &clientName, uint8_t &net, QString &name) {
        shownName = clientName;
        shownNet = net;
        if (!choose)
            return false;
        name = QStringLiteral("Virtual2");
        return api.ConnectToNet(client, name, net) == 0;
    });
    TMivoClient c;
    c.SetName(QStringLiteral("dialog"));
    TMivoClientConnection *con = c.Connections().AddConnection();
    EXPECT_TRUE(con->ConnectToNet(QString()));
    EXPECT_EQ(shownName, QStringLiteral("dialog"));
    EXPECT_EQ(shownNet, 0);
    EXPECT_EQ(con->NetName(), QStringLiteral("Virtual2"));
    ASSERT_TRUE(con->IsConnected());
    const uint8_t net = con->NetHandle();
    EXPECT_NE(con->HardwareHandle(), 0) << "the chosen net's hardware is known";

    choose = false;
    EXPECT_FALSE(con->ConnectDialog());
    EXPECT_EQ(shownNet, net);
    EXPECT_TRUE(con->IsConnected()) << "Cancel connects the old net again";
    EXPECT_EQ(con->NetName(), QStringLiteral("Virtual2"));

    c.SetSelfReceive(true);
    c.SetErrorFrames(true);
    c.ResetFilters();
    EXPECT_TRUE(c.IsRegistered());
    EXPECT_TRUE(con->IsConnected());
    EXPECT_TRUE(c.SelfReceive());
    EXPECT_TRUE(c.ErrorFrames());
    SetNetConnectDialog({});
}

// The caller's event, passed by number, is set by frames of another client;
// an unregistered client takes none, and Remove takes it back from the driver.
TEST_F(LocalDriver, ReceiveEventIsSetByFramesOfAnotherClient)
{
    auto event = std::make_shared<platform::NamedEvent>(QString(), false);
    const uint32_t handle = platform::HandleTable::registerEvent(event);
    TMivoClient reader, writer;
    reader.SetAutoRegister(false);
    reader.SetName(QStringLiteral("event reader"));
    reader.SetRcvEventHandle(handle);
    EXPECT_EQ(reader.RcvEventHandle(), 0u) << "not registered";
    ASSERT_TRUE(reader.Register());
    reader.SetRcvEventHandle(handle);
    ASSERT_EQ(reader.LastError(), 0u);
    EXPECT_EQ(reader.RcvEventHandle(), handle);
    auto *r = reader.Connections().AddConnection();
    r->SetNetName(QStringLiteral("Virtual1"));
    ASSERT_TRUE(r->IsConnected());
    writer.SetName(QStringLiteral("event writer"));
    auto *w = writer.Connections().AddConnection();
    w->SetNetName(QStringLiteral("Virtual1"));
    ASSERT_TRUE(w->IsConnected());
    EXPECT_EQ(event->wait(100), platform::WaitResult::Timeout) << "nothing arrived yet";

    TMsgBuff m;
    m.SetID(0x123);
    m.SetDLC(2);
    ASSERT_EQ(w->Write(m, 0), 0u);
    EXPECT_EQ(event->wait(2000), platform::WaitResult::Signaled);
    TMivoMessage *got = reader.Messages().Add();
    bool read = false;
    for (int i = 0; i < 100 && !(read = got->Read()); ++i)
        usleep(1000);
    EXPECT_TRUE(read);

    ASSERT_TRUE(reader.Remove());
    EXPECT_EQ(reader.RcvEventHandle(), 0u);
    ASSERT_TRUE(reader.Register());
    EXPECT_EQ(reader.RcvEventHandle(), 0u) << "a new registration starts without the event";
    r->Connect();
    ASSERT_TRUE(r->IsConnected());
    event->reset();
    ASSERT_EQ(w->Write(m, 0), 0u);
    EXPECT_EQ(event->wait(150), platform::WaitResult::Timeout) << "the driver forgot the event";
    platform::HandleTable::close(handle);
}

// A driver that is missing or answers garbage: the members refuse with the
// driver's result and the texts say what is wrong, in both driver API
// generations' words.
TEST(Client, MissingOrBrokenDriverTexts)
{
    struct Row {
        const char *what;
        uint32_t result;  // 0: no device at all
        uint32_t failed;  // what registering reports
        const char *version;
        const char *failedText;
    } rows[] = {
        {"no device", 0, 0x200, "No Mivo driver installed", "NODRIVER "},
        {"garbage", 0x10000, 0x10000, "Not available", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        setDeviceFactory([&](const std::string &) -> std::unique_ptr<IDriverDevice> {
            if (r.result == 0)
                return nullptr;
            return std::make_unique<BrokenDevice>(r.result);
        });
        {
            TMivoClient c;
            c.SetName(QStringLiteral("no driver"));
            EXPECT_FALSE(c.IsRegistered());
            EXPECT_EQ(c.LastError(), r.failed);
            EXPECT_EQ(c.LastErrorText(), QString::fromLatin1(r.failedText));
            EXPECT_EQ(c.DriverVersion(), QString::fromLatin1(r.version));
            EXPECT_NE(c.LastError(), 0u);
            TMivoClientConnection *con = c.Connections().AddConnection();
            con->SetNetName(QStringLiteral("Virtual1"));
            EXPECT_FALSE(con->IsConnected());
            EXPECT_FALSE(c.NetExists(QStringLiteral("Virtual1")));
            EXPECT_EQ(c.GetClientCount(), 0);
            EXPECT_EQ(c.GetLongErrorText(0x200), QStringLiteral("Mivo driver not loaded"));
        }
    }
    setDeviceFactory({});
}

TEST(Client, BrokenDriverGivesNoMessages)
{
    setDeviceFactory([](const std::string &) { return std::make_unique<BrokenDevice>(0x10000); });
    {
        TMivoClient c;
        TMivoMessage *m = c.Messages().Add();
        m->MsgBuff().SetID(0x123);
        EXPECT_FALSE(m->Read()) << "an unknown error is no message";
        EXPECT_EQ(m->MsgBuff().ID(), 0x123u) << "the message stays as it was";
        EXPECT_EQ(m->LastError(), 0x10000u);

        TMsgBuff buf;
        buf.SetID(0x77);
        uint8_t client = 9, net = 9;
        uint64_t time = 9;
        uint32_t result = 0;
        c.ReadMessage(buf, client, net, time, result);
        EXPECT_EQ(result, 0x10000u);
        EXPECT_EQ(buf.ID(), 0x77u);

        // A failed multi-read has no entries, whatever count came back.
        c.BusLoad().tick = [] { return 1000u; };
        auto *con = c.Connections().AddConnection();
        (void)con;
        c.BusLoad().SetEnabled(true);
        c.BusLoad().Sample();
        c.BusLoad().tick = [] { return 1050u; };
        c.BusLoad().Sample();
        EXPECT_EQ(c.BusLoad().Current(), 0);
        EXPECT_EQ(c.BusLoad().GetPeakValue(), 0);
    }
    setDeviceFactory({});
}

TEST(Client, EndToEndThroughTheDriverService)
{
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    TMivoClient writer, reader;
    writer.SetName(QStringLiteral("e2e writer"));
    reader.SetName(QStringLiteral("e2e reader"));
    ASSERT_TRUE(writer.IsRegistered()) << "the driver service did not start";
    ASSERT_TRUE(reader.IsRegistered());
    auto *w = writer.Connections().AddConnection();
    auto *r = reader.Connections().AddConnection();
    w->SetNetName(QStringLiteral("VirtualFD3"));
    r->SetNetName(QStringLiteral("VirtualFD3"));
    ASSERT_TRUE(w->IsConnected());
    ASSERT_TRUE(r->IsConnected());

    const uint64_t before = reader.GetSystemTime64();
    TMsgBuff data;
    data.SetID(0x1ABCDE);
    data.SetDLC(8);
    data.SetData64(0x0807060504030201ull);
    TMsgBuff remote;
    remote.SetID(0x7F0);
    remote.SetIsRTR(true);
    remote.SetDLC(4);
    TMsgBuff fd;
    fd.SetID(0x10);
    fd.SetIsFD(true);
    fd.SetIsBRS(true);
    fd.SetDataLength(64);
    for (int i = 0; i < 64; ++i)
        fd.SetData8(i, uint8_t(i * 3));
    ASSERT_TRUE(reader.GetUseBusApi4()) << "the service's device reads driver API 4 records";
    ASSERT_EQ(w->Write(data, 0), 0u);
    ASSERT_EQ(w->Write(remote, 0), 0u);
    ASSERT_EQ(w->Write(fd, 0), 0u);
    TMsgBuff status;
    status.SetIsStatus(true);
    EXPECT_EQ(w->Write(status, 0), 0x8000u) << "no status message goes on the bus";

    std::vector<TMsgBuff> got;
    std::vector<uint64_t> times;
    for (int i = 0; i < 500 && got.size() < 3; ++i) {
        TMsgBuff m;
        uint8_t client = 0, net = 0;
        uint64_t time = 0;
        uint32_t result = 0;
        reader.ReadMessage(m, client, net, time, result);
        if (result & 0x20) {
            usleep(1000);
            continue;
        }
        ASSERT_EQ(result, 0u);
        EXPECT_EQ(net, r->NetHandle());
        got.push_back(m);
        times.push_back(time);
    }
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].ID(), 0x1ABCDEu);
    EXPECT_TRUE(got[0].IsExtended());
    EXPECT_TRUE(got[0].IsDataFrame());
    EXPECT_EQ(got[0].DataLength(), 8);
    EXPECT_EQ(got[0].GetData64(), 0x0807060504030201ull);
    EXPECT_FALSE(got[0].IsSelfReceive());
    EXPECT_TRUE(got[1].IsRTR());
    EXPECT_EQ(got[1].DLC(), 4);
    EXPECT_EQ(got[1].ID(), 0x7F0u);
    EXPECT_GE(times[0], before);
    EXPECT_LE(times[0], times[1]);
    EXPECT_TRUE(got[2].IsFD() && got[2].IsBRS() && !got[2].IsESI());
    EXPECT_EQ(got[2].DataLength(), 64);
    EXPECT_EQ(got[2].DLC(), 15);
    EXPECT_EQ(got[2].GetData8(63), uint8_t(63 * 3));
    EXPECT_LE(times[1], times[2]);
    EXPECT_LE(times[2], reader.GetSystemTime64());

    // The batched read takes what arrived in one call.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(w->Write(data, 0), 0u);
    std::vector<TMsgBuff> batch(32);
    std::vector<TRcvInfo> infos(32);
    int total = 0;
    for (int i = 0; i < 500 && total < 10; ++i) {
        int count = 0;
        uint32_t result = 0;
        reader.ReadMessages(batch.data() + total, infos.data() + total, 32 - total, count, result);
        total += count;
        if (!count)
            usleep(1000);
    }
    EXPECT_EQ(total, 10);
    EXPECT_EQ(batch[9].GetData64(), 0x0807060504030201ull);
}

// The bit rates of net and hardware come through the road of the client's
// driver API: a BTR0BTR1 word through driver API 2, the nominal or CAN FD
// record through driver API 4; the net's own CAN FD flag tells whether CAN FD
// hardware carries CAN FD on this connection.
TEST(DriverApis, BitRatesAndCanFdOfNetAndHardware)
{
    const QString fdText = QStringLiteral("Nominal 500 kBit/s, Data 2 MBit/s");
    const struct {
        uint32_t major;
        const char *net;
        TBitrateType type;
        uint32_t baud;
        QString netText, hwText;
        bool fdHardware;
    } cases[] = {
        {3, "Virtual1", btSJA1000, 0x1C, QStringLiteral("500 kBit/s"), QStringLiteral("500 kBit/s"), false},
        {4, "Virtual1", btNominal, 0, QStringLiteral("500 kBit/s"), QStringLiteral("500 kBit/s"), false},
        {4, "VirtualFD1", btFD, 0, fdText, fdText, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.net) + " on driver " + std::to_string(k.major));
        registerLocalDevice(driverOf(k.major));
        {
            TMivoClient c;
            c.SetName(QStringLiteral("rates"));
            TMivoClientConnection *con = c.Connections().AddConnection();
            con->SetNetName(QString::fromLatin1(k.net));
            ASSERT_TRUE(con->IsConnected());
            EXPECT_EQ(c.GetUseBusApi4(), k.major >= 4);
            const TMivoBitrate &net = con->NetBitrate();
            EXPECT_EQ(net.Type(), k.type);
            EXPECT_EQ(con->NetBaudRate(), k.baud);
            EXPECT_EQ(net.AsString(), k.netText);
            EXPECT_EQ(con->HardwareBitrate().AsString(), k.hwText);
            EXPECT_EQ(c.GetNetBitrate(con->NetHandle()).AsString(), k.netText);
            EXPECT_EQ(con->IsFDHardware(), k.fdHardware);
            EXPECT_TRUE(con->IsFDISOMode());
            if (k.fdHardware) {
                // Hardware switched to the non-ISO CRC reports it.
                ASSERT_TRUE(c.SetHardwareParam(con->HardwareHandle(), ParamIsoMode, 0));
                con->UpdateHardwareInfo();
                EXPECT_FALSE(con->IsFDISOMode());
            }
        }
        unregisterLocalDevices();
    }
}

// The driver number gives the model; USB adapters of another vendor's
// identifier 10E7h in their device path are that vendor's models, which
// decides whether their frames go through driver API 4.
TEST(DriverApis, HardwareModelFromDriverNumberAndVendor)
{
    const char *vendor = "USB\\VID_10E7&PID_0001\\5&1A2B";
    const struct {
        uint32_t major;
        uint16_t driverNo;
        const char *path;
        THwType model;
        bool api4;
    } cases[] = {
        {4, 513, vendor, htOrbiCan1, false},
        {4, 519, vendor, htOrbiCan2, true},
        {4, 518, vendor, htOrbiCanLin1, true},
        {4, 513, "USB\\VID_0C72&PID_000C\\5&1A2B", htAdapterU1, false},
        {4, 514, vendor, htAdapterU2, false},
        {3, 513, vendor, htAdapterU1, false},
        {4, 259, "", htCardP2, true},
        {4, 280, "", htMiniCardFD, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE("driver number " + std::to_string(k.driverNo) + " on driver " + std::to_string(k.major));
        registerLocalDevice(driverOf(k.major, k.driverNo, k.path));
        {
            TMivoClient c;
            c.SetName(QStringLiteral("models"));
            TMivoClientConnection *con = c.Connections().AddConnection();
            con->SetNetName(QStringLiteral("Virtual1"));
            ASSERT_TRUE(con->IsConnected());
            EXPECT_EQ(con->HwType(), k.model);
            EXPECT_EQ(con->UseBusApi4(), k.api4);
            EXPECT_EQ(c.GetUseBusApi4(), k.api4);
            bool exists = c.SetConnectionString(QStringLiteral("Virtual1@mivo_virtual"));
            EXPECT_TRUE(exists);
            EXPECT_EQ(c.GetUseBusApi4(), k.api4) << "the decision for the net's name";
        }
        unregisterLocalDevices();
    }
}

// Parameters and error texts go through the driver API the client reads
// with, and client option 133 follows the bus-load meter there.
TEST(DriverApis, ParametersErrorTextsAndClientOption)
{
    for (uint32_t major : {3u, 4u}) {
        SCOPED_TRACE("driver " + std::to_string(major));
        const bool api4 = major >= 4;
        FakeDriver driver(driverOf(major));
        Recorder &rec = *driver.rec;
        TMivoClient c;
        c.SetName(QStringLiteral("params"));
        TMivoClientConnection *con = c.Connections().AddConnection();
        con->SetNetName(QStringLiteral("Virtual1"));
        ASSERT_TRUE(con->IsConnected());
        ASSERT_EQ(c.GetUseBusApi4(), api4);

        rec.ops.clear();
        EXPECT_TRUE(c.SetParam(ParamRcvQueueSize, 4096));
        EXPECT_EQ(rec.saw(OpSetParam4), api4);
        EXPECT_EQ(rec.saw(OpSetClientParam), !api4);
        EXPECT_EQ(rec.clientParam(c.Handle(), ParamRcvQueueSize), 4096u);
        rec.ops.clear();
        QVariant name, size;
        EXPECT_TRUE(c.GetParam(ParamName, name));
        EXPECT_TRUE(c.GetParam(ParamRcvQueueSize, size));
        EXPECT_EQ(rec.saw(OpGetParam4), api4);
        EXPECT_EQ(name.toString(), QStringLiteral("params"));
        EXPECT_EQ(size.toInt(), 4096);

        EXPECT_EQ(c.GetErrorText(0x820), api4 ? QStringLiteral("Receive queue empty, Net in use")
                                              : QStringLiteral("QRCVEMPTY NETINUSE "));
        EXPECT_EQ(c.LastError(), 0u);
        EXPECT_EQ(c.GetLongErrorText(0x8), api4 ? QStringLiteral("Warning")
                                                : QStringLiteral("Error counter in CAN controller reached the 'Heavy' limit"));

        // The default hardware measures its bus load: the meter asks for its
        // records; off again, the records stop and option 133 is back at 1.
        if (api4) {
            EXPECT_EQ(rec.clientParam(c.Handle(), ParamApi4ClientOption), 1u);
        }
        rec.ops.clear();
        c.BusLoad().SetEnabled(true);
        TParamValue v;
        ASSERT_EQ(rec.core->getParam(ObjHardware, con->HardwareHandle(), ParamBusloadSampling, v), 0u);
        EXPECT_EQ(v.number, api4 ? 1u : 0u);
        EXPECT_EQ(rec.clientParam(c.Handle(), ParamBusloadRecords), api4 ? 1u : 0u);
        EXPECT_EQ(rec.clientParam(c.Handle(), ParamRcvErrFrames), api4 ? 0u : 15u)
            << "software measurement needs the error frames";
        if (api4) {
            EXPECT_EQ(rec.clientParam(c.Handle(), ParamApi4ClientOption), 0u);
        }
        c.BusLoad().SetEnabled(false);
        EXPECT_EQ(rec.clientParam(c.Handle(), ParamBusloadRecords), 0u);
        if (api4) {
            EXPECT_EQ(rec.clientParam(c.Handle(), ParamApi4ClientOption), 1u);
        }
        rec.ops.clear();
        c.SetApi4ClientOption(0);
        EXPECT_EQ(rec.saw(OpSetParam4), api4) << "only a client on driver API 4 has the option";
    }
}

// The IP address and the part number of a hardware are 32-bit values for the
// CAN access server: what it writes it reads back as that number, on the
// driver service's record layout and on the in-process pointer-list layout.
TEST(DriverApis, HardwareAddressAndPartNumberStayNumbers)
{
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "pointer-list layout" : "record layout");
        std::unique_ptr<FakeDriver> fake;
        if (local)
            registerLocalDevice(TDriverConfig::virtualDefault("mivo_virtual"));
        else
            fake = std::make_unique<FakeDriver>(driverOf(3));
        {
            TMivoClient c;
            c.SetName(QStringLiteral("numbers"));
            TMivoClientConnection *con = c.Connections().AddConnection();
            con->SetNetName(QStringLiteral("Virtual1"));
            ASSERT_TRUE(con->IsConnected());
            for (uint16_t param : {uint16_t(ParamIPAddress), uint16_t(ParamPartNo)}) {
                const uint32_t value = 0xC0A80017u + param;
                ASSERT_TRUE(c.SetHardwareParam(con->HardwareHandle(), param, qlonglong(value))) << param;
                QVariant back;
                ASSERT_TRUE(c.GetHardwareParam(con->HardwareHandle(), param, back)) << param;
                EXPECT_EQ(back.typeId(), QMetaType::Int) << param;
                EXPECT_EQ(uint32_t(back.toInt()), value) << param;
            }
        }
        if (local)
            unregisterLocalDevices();
    }
}

// Driver API 4 serves the kinds of its device table; the dongle (and
// Zentcan) are driven through driver API 2 whatever their driver's version.
TEST(DriverApis, DeviceKindsOfDriverApi4)
{
    const struct { TMivoDevice kind; uint8_t api4; } table[] = {
        {mivo_unknown, 0}, {mivo_virtual, 5}, {mivo_zentcan, 0}, {mivo_isa, 1}, {mivo_dng, 0},
        {mivo_pci, 2},     {mivo_usb, 3},     {mivo_pccard, 4},  {mivo_lan, 6}, {orbi_can, 8},
    };
    for (const auto &row : table)
        EXPECT_EQ(TBusApi2::BusApi4Device(row.kind), row.api4) << int(row.kind);
}

// The software meter finds the same frames, and so the same load, whether
// it reads the queue through driver API 2 or driver API 4.
TEST(BusLoad, SoftwareSampleIsTheSameOnEitherDriverApi)
{
    const std::vector<TMsgBuff> traffic = {
        frame(0x100, 8), frame(0x101, 8), frame(0x7FF, 0), frame(0x1ABCDE, 4, true),
        frame(0x123, 3, false, true), frame(0x1FFFFFFF, 8, true), frame(0x555, 8), frame(0x2AA, 6),
    };
    // What the frames take on a 500 kbit/s bus, by the encoder alone.
    TFrameEncoder encoder;
    TMivoBitrate rate;
    rate.Initialize(uint16_t(0x001C));
    encoder.Init(rate.ToRecord());
    double busy = 0;
    for (const TMsgBuff &m : traffic) {
        can_msg_t r;
        m.SetTo_msg(r);
        encoder.calcMessageFrameNonFD(r, m.IsRTR());
        busy += encoder.Duration();
    }
    const double expected = busy / (20 * 1000.0) * 100;  // over a 20 ms sample

    // Driver number 259: hardware without its own measurement.
    for (uint32_t major : {3u, 4u}) {
        SCOPED_TRACE("driver " + std::to_string(major));
        registerLocalDevice(driverOf(major, 259));
        {
            TMivoClient meter, writer;
            meter.SetName(QStringLiteral("meter"));
            writer.SetName(QStringLiteral("traffic"));
            meter.Connections().AddConnection()->SetNetName(QStringLiteral("Virtual1"));
            TMivoClientConnection *w = writer.Connections().AddConnection();
            w->SetNetName(QStringLiteral("Virtual1"));
            ASSERT_EQ(meter.GetUseBusApi4(), major >= 4);
            uint32_t now = 1000;
            meter.BusLoad().tick = [&] { return now; };
            meter.BusLoad().SetEnabled(true);
            ASSERT_TRUE(meter.BusLoad().GetEnabled());
            meter.BusLoad().Sample();
            for (const TMsgBuff &m : traffic)
                ASSERT_EQ(w->Write(m, 0), 0u);
            now += 20;
            meter.BusLoad().Sample();
            EXPECT_NEAR(meter.BusLoad().Current(), expected, 1e-9);
            EXPECT_GT(meter.BusLoad().GetPeakTime(), 0u);
            now += 20;
            meter.BusLoad().Sample();
            EXPECT_EQ(meter.BusLoad().Current(), 0) << "an empty queue is an idle bus";
            EXPECT_NEAR(meter.BusLoad().GetValue(), expected / 3, 1e-9) << "the mean of the three samples";
        }
        unregisterLocalDevices();
    }
}

// Hardware that measures its own bus load sends records; the meter averages
// those of one sample, keeps the load when none came and never exceeds 100.
TEST(BusLoad, HardwareRecordsAreAveraged)
{
    FakeDriver driver(driverOf(4));
    TMivoClient meter;
    meter.SetName(QStringLiteral("hw meter"));
    meter.Connections().AddConnection()->SetNetName(QStringLiteral("Virtual1"));
    meter.BusLoad().SetEnabled(true);
    ASSERT_TRUE(meter.BusLoad().GetEnabled());

    // The emulated hardware's own records: its first sample starts the
    // measurement, the next one tells the load of the traffic in between.
    TMivoClient writer;
    writer.SetName(QStringLiteral("hw traffic"));
    TMivoClientConnection *w = writer.Connections().AddConnection();
    w->SetNetName(QStringLiteral("Virtual1"));
    meter.BusLoad().Sample();
    EXPECT_EQ(meter.BusLoad().Current(), 0);
    for (uint32_t id = 0; id < 100; ++id)
        ASSERT_EQ(w->Write(frame(0x100 + id, 8), 0), 0u);
    usleep(150000);
    meter.BusLoad().Sample();
    const double measured = meter.BusLoad().Current();
    EXPECT_GT(measured, 0) << "100 frames of about 230 us in 150 ms";
    EXPECT_LT(measured, 30);
    EXPECT_GT(meter.BusLoad().GetPeakTime(), 0u);

    const struct {
        std::vector<uint8_t> records;
        double load;
        uint64_t peakTime;
    } samples[] = {
        {busloadRecords({30, 50}, 7000), 40, 7001},
        {{}, 40, 7001},
        {busloadRecords({20}, 8000), 20, 7001},
        {busloadRecords({120, 100}, 9000), 100, 9001},
    };
    double sum = measured;
    for (const auto &s : samples) {
        driver.rec->reads.push_back(s.records);
        meter.BusLoad().Sample();
        EXPECT_EQ(meter.BusLoad().Current(), s.load);
        EXPECT_EQ(meter.BusLoad().GetPeakTime(), s.peakTime);
        sum += s.load;
    }
    EXPECT_EQ(meter.BusLoad().GetPeakValue(), 100);
    EXPECT_DOUBLE_EQ(meter.BusLoad().GetValue(), sum / 6);
}

// Records fetched ahead by a single read come first for every later read,
// single or batched, so frames keep the order in which they arrived.
TEST_F(LocalDriver, ReadsKeepTheOrderOfArrival)
{
    TMivoClient reader, writer;
    reader.SetName(QStringLiteral("order reader"));
    writer.SetName(QStringLiteral("order writer"));
    reader.Connections().AddConnection()->SetNetName(QStringLiteral("VirtualFD1"));
    TMivoClientConnection *w = writer.Connections().AddConnection();
    w->SetNetName(QStringLiteral("VirtualFD1"));
    ASSERT_TRUE(reader.GetUseBusApi4());
    auto send = [&](uint32_t first, uint32_t last) {
        for (uint32_t id = first; id <= last; ++id)
            ASSERT_EQ(w->Write(frame(id, id % 3 ? 8 : 64, false, false, id % 3 == 0), 0), 0u);
    };
    send(1, 5);
    TMsgBuff m;
    uint8_t client = 0, net = 0;
    uint64_t time = 0;
    uint32_t result = 0;
    reader.ReadMessage(m, client, net, time, result);
    ASSERT_EQ(result, 0u);
    EXPECT_EQ(m.ID(), 1u);
    send(6, 8);
    std::vector<TMsgBuff> batch(16);
    std::vector<TRcvInfo> infos(16);
    std::vector<uint32_t> ids;
    for (int max : {2, 16}) {
        int count = 0;
        reader.ReadMessages(batch.data(), infos.data(), max, count, result);
        EXPECT_EQ(result, 0u);
        for (int i = 0; i < count; ++i) {
            ids.push_back(batch[size_t(i)].ID());
            EXPECT_EQ(infos[size_t(i)].net, net);
            EXPECT_EQ(batch[size_t(i)].IsFD(), ids.back() % 3 == 0);
        }
    }
    EXPECT_EQ(ids, (std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(batch[2].DataLength(), 64) << "frame 6 is CAN FD, which only driver API 4 carries";
    reader.ReadMessage(m, client, net, time, result);
    EXPECT_EQ(result, 0x20u);

    // Reset empties the queue, frames fetched ahead included.
    send(9, 11);
    reader.ReadMessage(m, client, net, time, result);
    ASSERT_EQ(m.ID(), 9u);
    reader.Reset();
    int count = 0;
    reader.ReadMessages(batch.data(), infos.data(), 16, count, result);
    EXPECT_EQ(count, 0);
}

// A net of a LAN device without hardware behind it has no bit rate to show;
// the status of a net's hardware comes through the client's driver API.
TEST(DriverApis, LanNetWithoutHardwareAndHardwareStatus)
{
    TDriverConfig lan = driverOf(4);
    lan.deviceName = "mivo_lan";
    TNetConfig alone;
    alone.handle = 20;
    alone.name = "Remote";
    lan.nets.push_back(alone);
    registerLocalDevice(lan);
    {
        TMivoClient c;
        c.SetDevice(QStringLiteral("mivo_lan"));
        ASSERT_EQ(c.LastError(), 0u);
        c.SetName(QStringLiteral("lan"));
        TMivoClientConnection *con = c.Connections().AddConnection();
        con->SetNetName(QStringLiteral("Remote"));
        ASSERT_TRUE(con->IsConnected());
        ASSERT_TRUE(c.GetUseBusApi4());
        EXPECT_EQ(con->HardwareHandle(), 0);
        EXPECT_TRUE(con->IsFDHardware()) << "a net without hardware counts as CAN FD capable";
        const TMivoBitrate &rate = con->NetBitrate();
        EXPECT_EQ(rate.Type(), btNominal);
        EXPECT_EQ(rate.AsString(), QStringLiteral("n/a"));

        TMivoClientConnection *other = c.Connections().AddConnection();
        other->SetNetName(QStringLiteral("Virtual2"));
        ASSERT_TRUE(other->IsConnected());
        EXPECT_EQ(other->NetBitrate().AsString(), QStringLiteral("500 kBit/s")) << "a net with hardware has one";
        ASSERT_TRUE(c.SetHardwareParam(other->HardwareHandle(), ParamBusError, 0x10));
        EXPECT_EQ(other->HardwareStatus(), 0x10u);
    }
    unregisterLocalDevices();
}

// The driver goes away under a registered client and comes back knowing
// nothing: the client says so, gives no stale frames, and registers again
// with its connection, identifier range, self-receive, client parameter and
// the net's bit rate it had set;
// frames then pass through the same range as before, and only through it.
TEST(Client, AfterTheDriverIsLostTheClientRegistersAgainWithItsNetsFiltersAndParameters)
{
    RestartableDriver driver;
    TMivoClient keeper, talker;
    keeper.SetName(QStringLiteral("keeper"));
    talker.SetName(QStringLiteral("talker"));
    auto *in = keeper.Connections().AddConnection();
    auto *out = talker.Connections().AddConnection();
    in->SetNetName(QStringLiteral("Virtual1"));
    out->SetNetName(QStringLiteral("Virtual1"));
    ASSERT_TRUE(in->IsConnected() && out->IsConnected());
    ASSERT_TRUE(in->RegisterMsg(0x18FEF100, 0x18FEF1FF, true, true));
    keeper.SetSelfReceive(true);
    ASSERT_TRUE(keeper.SetParam(ParamOnRcvThreshold, 7));
    const uint8_t net = in->NetHandle();
    ASSERT_TRUE(keeper.SetNetParam(net, ParamBitrate, QVariant(0x011C)));

    // The ids read within 200 ms.
    auto received = [&] {
        std::vector<uint32_t> ids;
        std::vector<TMsgBuff> msgs(64);
        std::vector<TRcvInfo> infos(64);
        for (int i = 0; i < 200; ++i) {
            int count = 0;
            uint32_t result = 0;
            keeper.ReadMessages(msgs.data(), infos.data(), 64, count, result);
            for (int k = 0; k < count; ++k)
                if (!msgs[size_t(k)].IsSelfReceive())
                    ids.push_back(msgs[size_t(k)].ID());
            usleep(1000);
        }
        return ids;
    };
    const std::vector<uint32_t> both = {0x18FEF105};
    ASSERT_EQ(out->Write(frame(0x123, 8), 0), 0u);
    ASSERT_EQ(out->Write(frame(0x18FEF105, 8, true), 0), 0u);
    EXPECT_EQ(received(), both) << "only the registered range passes";

    driver.kill();
    EXPECT_EQ(keeper.CheckDriverLink(), 1);
    int count = -1;
    uint32_t result = 0;
    TMsgBuff msg;
    TRcvInfo info;
    keeper.ReadMessages(&msg, &info, 1, count, result);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(result, TBusApi2::ResultNoDriver);
    EXPECT_EQ(out->Write(frame(0x18FEF106, 8, true), 0), TBusApi2::ResultNoDriver);

    driver.start();
    // The next try comes after the retry pause, not at every call.
    EXPECT_EQ(keeper.CheckDriverLink(), 1);
    usleep((TMivoClient::DriverRetryMs + 50) * 1000);
    EXPECT_EQ(keeper.CheckDriverLink(), 0);
    ASSERT_TRUE(keeper.IsRegistered());
    EXPECT_TRUE(in->IsConnected());
    EXPECT_TRUE(keeper.SelfReceive()) << "read from the new driver";
    TParamValue v;
    ASSERT_EQ((*driver.current)->getParam(ObjClient, keeper.Handle(), ParamOnRcvThreshold, v), 0u);
    EXPECT_EQ(v.number, 7u);
    ASSERT_EQ((*driver.current)->getParam(ObjNet, net, ParamBitrate, v), 0u);
    EXPECT_EQ(v.number, 0x011Cu) << "the net's bit rate this client set";

    usleep((TMivoClient::DriverRetryMs + 50) * 1000);
    ASSERT_EQ(out->Write(frame(0x123, 8), 0), 0u) << "the talker came back by writing";
    ASSERT_EQ(out->Write(frame(0x18FEF107, 8, true), 0), 0u);
    const std::vector<uint32_t> again = {0x18FEF107};
    EXPECT_EQ(received(), again) << "the range was given to the new driver, and only it";
}
