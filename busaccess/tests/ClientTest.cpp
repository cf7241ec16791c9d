// The client, its connections and messages against the emulated driver: an
// in-process driver core for the unit cases, the driver service for the end
// to end run, and devices of the test's own for drivers that fail.

#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "busaccess/Msg_Impl.h"

#include "platform/driver/DriverConfig.h"
#include "platform/driver/DriverDevice.h"
#include "platform/win/HandleTable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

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
    EXPECT_EQ(a->NetBaudRate(), 0x001Cu);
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
