// The driver core: who receives a frame, filters, queues, parameters, time.

#include "platform/driver/DriverCore.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Driver;

namespace {

// Fills all eight data bytes whatever the dlc, so data[1] is 0x11 in each frame made here. The
// identifier and length are not checked, which lets the tests build frames the core must refuse.
TCANMsg frame(uint32_t id, uint8_t dlc = 2, uint8_t type = 0)
{
    TCANMsg m{};
    m.dwID = id;
    m.bMsgType = type;
    m.bDLC = dlc;
    for (int i = 0; i < 8; ++i)
        m.data[i] = uint8_t(0x10 + i);
    return m;
}

// Two clients on nets Virtual1 and VirtualFD1 (same hardware), a third on
// Virtual2 (another hardware).
struct Bus : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so every test starts with a fresh core, three
    // connected clients and empty queues.
    TDriverCore core{TDriverConfig::virtualDefault()};
    uint8_t a = 0, b = 0, c = 0, netA = 0, netB = 0, netC = 0;
    void SetUp() override
    {
        ASSERT_EQ(core.registerClient("A", 0, 0, a), Ok);
        ASSERT_EQ(core.registerClient("B", 0, 0, b), Ok);
        ASSERT_EQ(core.registerClient("C", 0, 0, c), Ok);
        ASSERT_EQ(core.connectToNet(a, "virtual1", netA), Ok); // names ignore case
        ASSERT_EQ(core.connectToNet(b, "VirtualFD1", netB), Ok);
        ASSERT_EQ(core.connectToNet(c, "Virtual2", netC), Ok);
    }
    // For tests that don't look at the receive time: the timestamp is read and dropped, and the
    // status of the read is returned.
    uint32_t readOne(uint8_t client, TCANMsg &m, uint8_t &net)
    {
        TCANTimestamp t;
        return core.read(client, m, net, t);
    }
};

} // namespace

TEST_F(Bus, FrameReachesClientsOfTheSameHardwareOnly)
{
    // Taken before the write so that the receive time can be bounded on both sides: not earlier
    // than this, not later than the clock after the read.
    const uint64_t before = nowMicros();
    ASSERT_EQ(core.write(a, netA, frame(0x123), TCANTimestamp{}), Ok);
    TCANMsg m;
    uint8_t net = 0;
    TCANTimestamp t;
    ASSERT_EQ(core.read(b, m, net, t), Ok);
    EXPECT_EQ(m.dwID, 0x123u);
    EXPECT_EQ(m.bDLC, 2);
    EXPECT_EQ(m.data[1], 0x11);
    EXPECT_EQ(net, netB) << "the receiver sees its own net";
    EXPECT_GE(timestampToMicros(t), before);
    EXPECT_LE(timestampToMicros(t), nowMicros());
    EXPECT_EQ(readOne(c, m, net), QRcvEmpty) << "other hardware, other bus";
    EXPECT_EQ(readOne(a, m, net), QRcvEmpty) << "no echo without self-receive";
}

// Without the parameter the writer gets no echo, as the previous test shows. The type is compared
// for equality, so the echo of a standard frame carries this flag and no other.
TEST_F(Bus, SelfReceiveEchoesToTheWriterWithTheFlag)
{
    TParamValue on;
    on.number = 1;
    ASSERT_EQ(core.setParam(ObjClient, a, ParamSelfReceive, on), Ok);
    ASSERT_EQ(core.write(a, netA, frame(0x7FF), TCANTimestamp{}), Ok);
    TCANMsg m;
    uint8_t net;
    ASSERT_EQ(readOne(a, m, net), Ok);
    EXPECT_EQ(m.bMsgType, Type2SelfReceive);
    EXPECT_EQ(net, netA);
}

// The identifier cases sit just past the limits: 0x800 is one above the 11-bit maximum 0x7FF, and
// 0x20000000 one above the 29-bit maximum 0x1FFFFFFF, which the last case sends successfully. The
// net of client c exists, but a is not connected to it, and that alone makes it IllNet for a.
TEST_F(Bus, WriteChecksItsArguments)
{
    struct Case {
        uint8_t client, net;
        TCANMsg msg;
        uint32_t result;
    } cases[] = {
        {99, netA, frame(1), IllClient},
        {a, 0, frame(1), IllNet},
        {a, netC, frame(1), IllNet},                       // not connected there
        {a, netA, frame(0x800), IllParamVal},              // 11-bit identifier too large
        {a, netA, frame(0x20000000, 2, Type2Extended), IllParamVal},
        {a, netA, frame(1, 16), IllParamVal},
        {a, netA, frame(1, 2, Type2Status), IllParamVal},
        {a, netA, frame(0x1FFFFFFF, 8, Type2Extended), Ok},
    };
    for (const Case &k : cases)
        EXPECT_EQ(core.write(k.client, k.net, k.msg, TCANTimestamp{}), k.result) << std::hex << k.msg.dwID;
}

TEST_F(Bus, FiltersAndRegisteredRanges)
{
    // Code 0x100 with mask 0x700 compares only the top three identifier bits. 0x0FF gives 0x000
    // and 0x200 gives 0x200, so both are dropped; 0x100 and 0x1FF both give 0x100 and pass.
    ASSERT_EQ(core.setClientFilter(b, netB, false, 0x100, 0x700), Ok);
    for (uint32_t id : {0x0FFu, 0x100u, 0x1FFu, 0x200u})
        core.write(a, netA, frame(id), TCANTimestamp{});
    TCANMsg m;
    uint8_t net;
    ASSERT_EQ(readOne(b, m, net), Ok);
    EXPECT_EQ(m.dwID, 0x100u);
    ASSERT_EQ(readOne(b, m, net), Ok);
    EXPECT_EQ(m.dwID, 0x1FFu);
    EXPECT_EQ(readOne(b, m, net), QRcvEmpty);

    // Removing the registered identifiers closes the acceptance; a range
    // opens it for that range.
    ASSERT_EQ(core.removeAllMsgs(b, netB), Ok);
    // 0x150 would have passed the filter set above (0x150 & 0x700 is 0x100), so the empty queue
    // shows that the removal closed that filter as well.
    core.write(a, netA, frame(0x150), TCANTimestamp{});
    EXPECT_EQ(readOne(b, m, net), QRcvEmpty);
    TCANMsg lo = frame(0x140), hi = frame(0x160);
    // The two messages serve as the lower and upper bound: 0x150 lies between 0x140 and 0x160 and
    // arrives, 0x170 lies above and does not.
    ASSERT_EQ(core.registerMsg(b, netB, &lo, &hi), Ok);
    core.write(a, netA, frame(0x150), TCANTimestamp{});
    core.write(a, netA, frame(0x170), TCANTimestamp{});
    ASSERT_EQ(readOne(b, m, net), Ok);
    EXPECT_EQ(m.dwID, 0x150u);
    EXPECT_EQ(readOne(b, m, net), QRcvEmpty);
}

TEST_F(Bus, QueueOverrunIsReportedOnceAndResetEmptiesTheQueue)
{
    TParamValue size;
    size.number = 3;
    ASSERT_EQ(core.setParam(ObjClient, b, ParamRcvQueueSize, size), Ok);
    // Five frames for three places: identifiers 0, 1 and 2 stay, 3 and 4 are lost. An overrun
    // drops the newest frames, not the oldest.
    for (int i = 0; i < 5; ++i)
        core.write(a, netA, frame(uint32_t(i)), TCANTimestamp{});
    TMultiReadEntry entries[8];
    uint32_t count = 0;
    // QOverrun comes together with data: the three entries are valid although the result is not
    // Ok, so a caller must look at count as well.
    EXPECT_EQ(core.readMulti(b, 8, entries, count), QOverrun);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(entries[2].msg.dwID, 2u);
    EXPECT_EQ(entries[0].hNet, netB);
    // Puts one frame into the queue so that the reset has something to discard. The plain
    // QRcvEmpty afterwards also shows that the overrun is not reported a second time.
    core.write(a, netA, frame(9), TCANTimestamp{});
    ASSERT_EQ(core.resetClient(b), Ok);
    EXPECT_EQ(core.readMulti(b, 8, entries, count), QRcvEmpty);
    EXPECT_EQ(count, 0u);
}

TEST_F(Bus, CanFdRecordsReachFdNetsOnlyAndReadBackAsRecords)
{
    // A second client on the CAN FD net, because b is the writer here and gets no echo of its own
    // record.
    uint8_t d = 0, netD = 0;
    ASSERT_EQ(core.registerClient("D", 0, 0, d), Ok);
    ASSERT_EQ(core.connectToNet(d, "VirtualFD1", netD), Ok);
    can_msg_fd_t rec{};
    rec.h.size = sizeof rec;
    rec.h.type = RecMsgFD;
    rec.h.client = b;
    rec.h.net = netB;
    rec.msgtype = Type4BRS | Type4Extended;
    rec.id = 0x18FF0001;
    // Above 8 the dlc is a code and not a byte count: 9 stands for 12 bytes. That is why data[11]
    // is the last byte filled and data[12] must read back as 0.
    rec.dlc = 9; // 12 bytes
    for (int i = 0; i < 12; ++i)
        rec.data[i] = uint8_t(i);
    uint32_t used = 0;
    ASSERT_EQ(core.writeRecord(reinterpret_cast<uint8_t *>(&rec), sizeof rec, used), Ok);
    EXPECT_EQ(used, sizeof rec);
    TCANMsg m;
    uint8_t net;
    EXPECT_EQ(readOne(a, m, net), QRcvEmpty) << "a classic net cannot carry it";
    uint8_t buf[256];
    uint32_t bytes = 0;
    ASSERT_EQ(core.readRecords(d, buf, sizeof buf, bytes), Ok);
    ASSERT_EQ(bytes, sizeof(can_msg_fd_t));
    can_msg_fd_t got;
    // Copied out rather than cast, since a byte buffer need not have the alignment of the record
    // type.
    std::memcpy(&got, buf, sizeof got);
    EXPECT_EQ(got.h.type, RecMsgFD);
    EXPECT_EQ(got.h.net, netD);
    EXPECT_EQ(got.h.client, b);
    EXPECT_EQ(got.id, 0x18FF0001u);
    EXPECT_EQ(got.msgtype, Type4BRS | Type4Extended);
    EXPECT_EQ(got.dlc, 9);
    EXPECT_EQ(got.data[11], 11);
    EXPECT_EQ(got.data[12], 0);

    // The client changes along with the net: a is connected to netA, so the refusal comes from the
    // record type and not from a missing connection.
    rec.h.net = netA; // an FD record on a classic net
    rec.h.client = a;
    EXPECT_EQ(core.writeRecord(reinterpret_cast<uint8_t *>(&rec), sizeof rec, used), IllParamVal);
}

// Clients a and b share hardware 1, and c sits on another one. The steps build on each other: each
// client's queue must be emptied of status frames before the bus load part, or the later reads
// would meet them first.
TEST_F(Bus, BusErrorsAndBusLoadReachTheClientsOfTheHardware)
{
    TParamValue v;
    v.number = BusOff;
    ASSERT_EQ(core.setParam(ObjHardware, 1, ParamBusError, v), Ok);
    EXPECT_EQ(core.status(1), uint32_t(BusOff));
    TCANMsg m;
    uint8_t net;
    ASSERT_EQ(readOne(a, m, net), Ok);
    EXPECT_EQ(m.bMsgType, Type2Status);
    EXPECT_EQ(m.data[3], BusOff) << "status bytes in Motorola order";
    EXPECT_EQ(readOne(c, m, net), QRcvEmpty) << "another bus is fine";
    ASSERT_EQ(core.resetHardware(1), Ok);
    // b has read nothing so far, so both status frames wait in its queue in the order they were
    // sent. Client a has already read the first and has one left.
    ASSERT_EQ(readOne(b, m, net), Ok); // the first status of b (bus off)
    ASSERT_EQ(readOne(b, m, net), Ok); // and the reset
    EXPECT_EQ(load<uint32_t>(m.data), 0u);
    ASSERT_EQ(readOne(a, m, net), Ok);

    v.number = 1;
    ASSERT_EQ(core.setParam(ObjHardware, 1, ParamBusloadSampling, v), Ok);
    ASSERT_EQ(core.setParam(ObjClient, b, ParamBusloadRecords, v), Ok);
    const uint64_t t0 = nowMicros();
    // The first tick only opens the sampling window; the load is worked out by the tick 100 ms
    // later. The frames must be written between the two.
    core.tick(t0); // the sample starts
    for (int i = 0; i < 500; ++i)
        core.write(a, netA, frame(0x100, 8), TCANTimestamp{});
    std::vector<uint8_t> frames(500 * sizeof(can_msg_t));
    uint32_t bytes = 0;
    // Takes exactly the 500 frames out of the queue, so that the next record read is the bus load.
    // In bits they come to 55,500, against the 50,000 that fit into 100 ms at 500 kbit/s.
    core.readRecords(b, frames.data(), uint32_t(frames.size()), bytes); // the frames themselves
    EXPECT_EQ(bytes, frames.size());
    uint8_t buf[256];
    core.tick(t0 + 100000);
    ASSERT_EQ(core.readRecords(b, buf, sizeof buf, bytes), Ok);
    ASSERT_GE(bytes, sizeof(can_busload_t));
    const RecordHeader h = load<RecordHeader>(buf);
    EXPECT_EQ(h.type, RecBusload);
    // 500 frames of 111 bits at 500 kbit/s in 100 ms: about 111 %, shown as 100.
    EXPECT_EQ(load<uint16_t>(buf + 22), 100);
    EXPECT_EQ(readOne(a, m, net), QRcvEmpty) << "only clients that asked for them";
}

// The time handed to tick releases the frame, so the test need not sleep for the 30 ms. The
// receiver sees the requested send time, not the moment of the write.
TEST_F(Bus, DelayedSendWaitsForItsTime)
{
    const uint64_t at = nowMicros() + 30000;
    ASSERT_EQ(core.write(a, netA, frame(0x42), microsToTimestamp(at)), Ok);
    TCANMsg m;
    uint8_t net;
    EXPECT_EQ(readOne(b, m, net), QRcvEmpty);
    core.tick(at);
    TCANTimestamp t;
    ASSERT_EQ(core.read(b, m, net, t), Ok);
    EXPECT_EQ(timestampToMicros(t), at);
}

TEST_F(Bus, RemovingClientsAndNets)
{
    // Only a is connected to Virtual1, as b uses VirtualFD1 on the same hardware. Removing a is
    // therefore enough to free the net, and from then on its name is no longer found.
    EXPECT_EQ(core.removeNet(netA), NetInUse);
    EXPECT_EQ(core.removeClient(a), Ok);
    EXPECT_EQ(core.removeClient(a), IllClient);
    EXPECT_EQ(core.removeNet(netA), Ok);
    uint8_t h;
    EXPECT_EQ(core.connectToNet(b, "Virtual1", h), IllNet);
    uint8_t o = 0;
    // The third argument, 77, marks the owner. removeClientsOf takes away the clients registered
    // under it, so removing o afterwards finds no such client.
    ASSERT_EQ(core.registerClient("owned", 0, 77, o), Ok);
    core.removeClientsOf(77);
    EXPECT_EQ(core.removeClient(o), IllClient);
}

TEST(DriverCore, ParametersOfEveryObject)
{
    TDriverCore core(TDriverConfig::virtualDefault());
    uint8_t c = 0, n = 0;
    core.registerClient("P", 0, 0, c);
    core.connectToNet(c, "Virtual3", n);
    TParamValue v;
    ASSERT_EQ(core.getParam(ObjDriver, 0, ParamVersionStr, v), Ok);
    EXPECT_NE(v.text().find(" V 4.2.0"), std::string::npos);
    ASSERT_EQ(core.getParam(ObjNet, n, ParamNetHw, v), Ok);
    EXPECT_EQ(v.number, 3u);
    ASSERT_EQ(core.getParam(ObjNet, n, ParamNetClients, v), Ok);
    // The list is indexed by client handle: the entry at position c holds c itself when that
    // client is connected.
    EXPECT_EQ(v.data[c], c);
    ASSERT_EQ(core.getParam(ObjNet, n, ParamBitrate, v), Ok);
    EXPECT_EQ(v.number, 0x001Cu);
    ASSERT_EQ(core.getParam(ObjNet, MinNetFD, ParamIsFD, v), Ok);
    EXPECT_EQ(v.number, 1u);
    ASSERT_EQ(core.getParam(ObjNet, MinNetFD, ParamBitrateFD, v), Ok);
    can_param_bitrate_fd_t fd;
    std::memcpy(&fd, v.data, sizeof fd);
    EXPECT_EQ(bitrateOfNominal(nominalRecord(500000)), 500000u);
    EXPECT_EQ(dataBitrateOfFD(fd), 2000000u);
    EXPECT_EQ(core.getParam(ObjNet, 9, ParamName, v), IllNet);
    EXPECT_EQ(core.getParam(ObjHardware, 17, ParamName, v), IllHw);
    EXPECT_EQ(core.getParam(ObjClient, 0, ParamName, v), IllClient);
    // Reading parameter 4000 fails as long as nobody has set it. Further down it is set and then
    // reads back, so the order of these checks matters.
    EXPECT_EQ(core.getParam(ObjClient, c, 4000, v), IllParamType);
    // v still holds what the earlier reads left in it, so it is cleared before it serves as input.
    v = TParamValue();
    v.number = 5;
    EXPECT_EQ(core.setParam(ObjClient, c, ParamSelfReceive, v), IllParamVal);
    EXPECT_EQ(core.setParam(ObjClient, c, 4000, v), Ok) << "unknown numbers are kept";
    ASSERT_EQ(core.getParam(ObjClient, c, 4000, v), Ok);
    EXPECT_EQ(v.number, 5u);

    // A configured device path is what the hardware reports.
    TDriverConfig usb = TDriverConfig::virtualDefault();
    // The vector counts from 0 and hardware handles from 1, so hardware[1] is handle 2. Handle 1
    // keeps its built-in path, which is checked last.
    usb.hardware[1].devicePath = "USB\\VID_10E7&PID_0004\\7&2F3A";
    TDriverCore withPath(usb);
    ASSERT_EQ(withPath.getParam(ObjHardware, 2, ParamDevicePath, v), Ok);
    EXPECT_EQ(v.text(), usb.hardware[1].devicePath);
    ASSERT_EQ(withPath.getParam(ObjHardware, 1, ParamDevicePath, v), Ok);
    EXPECT_EQ(v.text(), "\\\\?\\VIRTUAL#VID_0000&PID_0001#1");
}

// A timestamp stands for (millis_overflow * 2^32 + millis) * 1000 + micros. In the last case
// 1234567 µs past the third wrap split into 1234 ms and 567 µs, with an overflow of 3.
TEST(DriverTime, TimestampArithmeticAcrossTheMillisecondWrap)
{
    struct Case {
        uint64_t micros;
        uint32_t millis;
        uint16_t overflow, us;
    } cases[] = {
        {0, 0, 0, 0},
        {999, 0, 0, 999},
        {4294967295999ull, 0xFFFFFFFFu, 0, 999},      // last microsecond before the wrap
        {4294967296000ull, 0, 1, 0},                   // 2^32 ms
        {4294967296000ull * 3 + 1234567, 1234, 3, 567},
    };
    for (const Case &k : cases) {
        const TCANTimestamp t = microsToTimestamp(k.micros);
        EXPECT_EQ(t.millis, k.millis) << k.micros;
        EXPECT_EQ(t.millis_overflow, k.overflow) << k.micros;
        EXPECT_EQ(t.micros, k.us) << k.micros;
        EXPECT_EQ(timestampToMicros(t), k.micros);
    }
    // The difference across the wrap stays exact.
    const TCANTimestamp before = microsToTimestamp(4294967295500ull), after = microsToTimestamp(4294967296700ull);
    // 500 µs before the wrap plus 700 µs after it make 1200. The millis fields alone would run
    // backwards here, from 0xFFFFFFFF to 0.
    EXPECT_EQ(timestampToMicros(after) - timestampToMicros(before), 1200u);
}

TEST(BitTiming, EveryRateGivesATimingAndAZeroRateTheFallback)
{
    // A rate of 0 (a hand-edited configuration) once divided by zero.
    const can_param_bitrate_fd_t zero = fdRecord(0, 0);
    EXPECT_EQ(uint32_t(zero.nom_brp), 1u);
    EXPECT_EQ(uint32_t(zero.data_tseg1), 63u);
    // For real rates only the bounds are checked: no prescaler or segment may come out as 0. The
    // exact split into segments is left open.
    const can_param_bitrate_fd_t fd = fdRecord(500000, 2000000);
    EXPECT_GE(uint32_t(fd.nom_brp), 1u);
    EXPECT_GT(uint32_t(fd.data_tseg1), 0u);
    const can_param_bitrate_nom_t nominal = nominalRecord(250000);
    EXPECT_GE(uint32_t(nominal.brp), 1u);
    EXPECT_GT(uint32_t(nominal.tseg2), 0u);
}
