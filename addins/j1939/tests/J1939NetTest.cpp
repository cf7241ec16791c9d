/*
 * Runs J1939 nodes on the virtual net under a manual clock, and records the traffic so that tests
 * can compare exact frame lists. A capture client both plays the peer and fills m_frames: send()
 * enters the test's own frames there, and frames() drains the driver and adds what the nodes
 * wrote. Time moves through advanceMs, which waits for the ticker and for every due thread, then
 * calls sync() to push a marker frame through the driver behind everything written so far.
 * Reactions that need no clock time are awaited with waitFor, which polls in real time. The order
 * is wait for the reaction first, then move the clock.
 */
#include "J1939NetTest.h"

#include "mivoapi/MivoApi.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iomanip>
#include <thread>

// Lets a failed comparison print frames readably: identifier 0x18FEF120 with bytes 1 and 255
// prints as 18FEF120 [01 FF]. The stream goes back to decimal at the end, though the fill
// character stays '0'.
std::ostream &operator<<(std::ostream &os, const TFrame &f)
{
    os << std::hex << std::uppercase << std::setfill('0') << std::setw(8) << f.id << " [";
    for (size_t i = 0; i < f.data.size(); ++i)
        os << (i ? " " : "") << std::setw(2) << int(f.data[i]);
    return os << "]" << std::dec;
}

TFrame F(uint32_t id, std::vector<uint8_t> data) { return TFrame {id, std::move(data)}; }

TMivoApiTable realMivoTable()
{
    TMivoApiTable t;
// Each BIND points a table member at the global function of the same name, so the nodes reach the
// same driver functions that the fixture calls directly.
#define BIND(name) t.name = &::name;
    BIND(MIVO_OpenDevice) BIND(MIVO_CloseDevice) BIND(MIVO_RegisterHardware) BIND(MIVO_RegisterHardwarePCI)
    BIND(MIVO_RegisterNet) BIND(MIVO_RemoveNet) BIND(MIVO_RemoveHardware) BIND(MIVO_CloseAll) BIND(MIVO_Status)
    BIND(MIVO_ResetHardware) BIND(MIVO_ResetClient) BIND(MIVO_Write) BIND(MIVO_Read) BIND(MIVO_Read_Multi)
    BIND(MIVO_RegisterClient) BIND(MIVO_ConnectToNet) BIND(MIVO_RegisterMsg) BIND(MIVO_RemoveAllMsgs)
    BIND(MIVO_SetClientFilter) BIND(MIVO_SetClientFilterEx) BIND(MIVO_DisconnectFromNet) BIND(MIVO_RemoveClient)
    BIND(MIVO_GetDriverName) BIND(MIVO_Msg2Text) BIND(MIVO_GetDiagnostic) BIND(MIVO_GetSystemTime)
    BIND(MIVO_GetErrText) BIND(MIVO_SetHwParam) BIND(MIVO_GetHwParam) BIND(MIVO_SetNetParam) BIND(MIVO_GetNetParam)
    BIND(MIVO_SetClientParam) BIND(MIVO_GetClientParam) BIND(MIVO_VersionInfo) BIND(MIVO_SetDriverParam)
    BIND(MIVO_GetDriverParam) BIND(MIVO_WriteEx)
#undef BIND
    return t;
}

bool TTickProbe::OnTick()
{
    // Time and thread are written under the lock that waitForTickAt holds while it checks, so a
    // tick cannot slip in between its check and its wait.
    std::lock_guard guard(m_lock);
    m_lastUs = m_clock.nowUs();
    m_thread = std::this_thread::get_id();
    m_ticked.notify_all();
    return true;
}

std::thread::id TTickProbe::tickerThread()
{
    std::lock_guard guard(m_lock);
    return m_thread;
}

bool TTickProbe::waitForTickAt(int64_t us, int ms)
{
    std::unique_lock guard(m_lock);
    // A tick that has already reached us satisfies the wait at once; false means that ms of real
    // time went by without one.
    return m_ticked.wait_for(guard, std::chrono::milliseconds(ms), [&] { return m_lastUs >= us; });
}

namespace {
// A standard frame: no J1939 node takes it (they take extended frames only).
constexpr uint32_t MarkerId = 0x7FF;
} // namespace

void J1939NetTest::SetUp()
{
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    m_table = realMivoTable();
    m_ticker = std::make_unique<clsJ1939Ticker>(m_clock);
    ASSERT_EQ(MIVO_RegisterClient(Device, "capture", 0, &m_hClient), 0u);
    ASSERT_EQ(MIVO_ConnectToNet(Device, m_hClient, "Virtual1", &m_hNet), 0u);
    ASSERT_EQ(MIVO_SetClientFilter(Device, m_hClient, m_hNet, 1, 0, 0), 0u);
    ASSERT_EQ(MIVO_RegisterClient(Device, "marker", 0, &m_hMarker), 0u);
    ASSERT_EQ(MIVO_ConnectToNet(Device, m_hMarker, "Virtual1", &m_hMarkerNet), 0u);
}

void J1939NetTest::TearDown()
{
    // The nodes hold pointers to the ticker, the clock and the table, so they must go while all
    // three still exist.
    m_nodes.clear();
    m_ticker.reset();
    MIVO_DisconnectFromNet(Device, m_hMarker, m_hMarkerNet);
    MIVO_RemoveClient(Device, m_hMarker);
    MIVO_DisconnectFromNet(Device, m_hClient, m_hNet);
    MIVO_RemoveClient(Device, m_hClient);
}

clsJ1939Core &J1939NetTest::addNode(uint64_t name, uint8_t preferred)
{
    TJ1939Environment env;
    env.table = &m_table;
    env.clock = &m_clock;
    env.ticker = m_ticker.get();
    // The draw is read at the time of each call, so a test can still change m_draw after the node
    // has been made.
    env.random = [this] { return m_draw; };
    m_nodes.push_back(std::make_unique<clsJ1939Core>(Device, QString(), env));
    clsJ1939Core &n = *m_nodes.back();
    n.SetNetName(QStringLiteral("Virtual1"));
    n.SetName(name);
    n.SetPreferredAddress(preferred);
    n.OpenThroughout();
    EXPECT_TRUE(n.Connect());
    // The probe comes after every node in the ticker's round.
    m_ticker->Unsubscribe(&m_probe);
    m_ticker->Subscribe(&m_probe);
    // Before its first tick the ticker is the one thread waiting on the clock.
    if (m_probe.tickerThread() == std::thread::id())
        EXPECT_TRUE(m_clock.waitForWaiters(1, 30000)) << "the ticker's wait";
    return n;
}

void J1939NetTest::send(uint32_t id, std::vector<uint8_t> data)
{
    MIVO_CANMSG m {};
    m.id = id;
    m.msgType = 0x02;
    m.dlc = uint8_t(data.size());
    std::memcpy(m.data, data.data(), data.size());
    MIVO_TIMESTAMP now {};
    frames(); // what came before goes before it in the list
    // frames() drops the echo of this write, so the frame is entered here by hand. Its time stamp
    // stays 0, which the comparison ignores.
    m_frames.push_back(TFrame {id, data});
    ASSERT_EQ(MIVO_Write(Device, m_hClient, m_hNet, &m, &now), 0u);
}

std::vector<TFrame> J1939NetTest::frames()
{
    // The buffer is shared between calls and m_frames has no lock, so frames() and whatever calls
    // it belong on the test's thread.
    static tagMivoMsg buffer[4096];
    uint32_t count = 0;
    do {
        // Reset before each read, so that a read which delivers nothing ends the loop. A full
        // buffer of 4096 records means more may be waiting, and the loop reads again.
        count = 0;
        MIVO_Read_Multi(Device, m_hClient, buffer, 4096, &count);
        for (uint32_t i = 0; i < count; ++i) {
            const tagMivoMsg &r = buffer[i];
            const bool echo = r.hNet == 0 || (r.msg.msgType & 0x04);
            // The marker must be looked for before the check below, which drops it as a standard
            // frame.
            if (!echo && r.msg.id == MarkerId && r.msg.dlc == 4) {
                uint32_t n = 0;
                std::memcpy(&n, r.msg.data, 4);
                // Once seen it stays seen through the rest of the drain, and a marker left from an
                // earlier sync() does not count because its number differs.
                m_markerSeen = m_markerSeen || n == m_marker;
            }
            if (echo || !(r.msg.msgType & 0x02))
                continue; // our own frames come back as echoes; status records; markers
            Driver::TCANTimestamp at {};
            std::memcpy(&at, &r.time, sizeof at);
            m_frames.push_back(TFrame {r.msg.id, std::vector<uint8_t>(r.msg.data, r.msg.data + std::min<int>(r.msg.dlc, 8)),
                                       Driver::timestampToMicros(at)});
        }
    } while (count == 4096);
    return m_frames;
}

void J1939NetTest::clearFrames()
{
    // Draining first keeps frames that already wait in the driver from turning up after the clear.
    frames();
    m_frames.clear();
}

bool J1939NetTest::waitFor(const std::function<bool()> &pred, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        frames();
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look after the deadline, for a condition that came true during the final sleep.
    frames();
    return pred();
}

bool J1939NetTest::waitForFrames(size_t count, int ms)
{
    return waitFor([&] { return m_frames.size() >= count; }, ms);
}

void J1939NetTest::sync()
{
    MIVO_CANMSG m {};
    m.id = MarkerId;
    m.msgType = 0;
    m.dlc = 4;
    // A fresh number, with the flag cleared before the write, ties the wait below to this call's
    // marker.
    ++m_marker;
    std::memcpy(m.data, &m_marker, 4);
    m_markerSeen = false;
    MIVO_TIMESTAMP now {};
    ASSERT_EQ(MIVO_Write(Device, m_hMarker, m_hMarkerNet, &m, &now), 0u);
    ASSERT_TRUE(waitFor([&] { return m_markerSeen; })) << "the marker";
}

void J1939NetTest::advanceMs(int ms)
{
    // The ticker waits for its next 1 ms grid point once its tick is done;
    // moving the clock before that would make it drop the tick.
    const bool ticking = !m_nodes.empty();
    // A default thread id means that no tick has happened yet, so there is no ticker thread to
    // wait for by id.
    const std::thread::id ticker = m_probe.tickerThread();
    if (ticking && ticker != std::thread::id())
        ASSERT_TRUE(m_clock.waitForIdle(ticker)) << "the ticker's wait";
    m_clock.advanceMs(ms);
    // The probe ticks after the nodes, so a tick it records at the new time means theirs are done.
    // With no nodes there is no such tick to wait for.
    if (ticking)
        ASSERT_TRUE(m_probe.waitForTickAt(m_clock.nowUs())) << "a tick at the new time";
    ASSERT_TRUE(m_clock.waitUntilNoneDue()) << "threads whose time came";
    sync();
}

bool J1939NetTest::tickUntil(const std::function<bool()> &pred, int maxMs)
{
    for (int i = 0; i < maxMs; ++i) {
        frames();
        if (pred())
            return true;
        advanceMs(1);
        // A failed ASSERT inside advanceMs leaves that function but not this loop, so it is
        // checked here. Otherwise each remaining step could run into its own long wait.
        if (::testing::Test::HasFatalFailure())
            return false;
    }
    frames();
    return pred();
}

bool J1939NetTest::waitForClockWaiters(int count)
{
    // The one added is the ticker, which waits on the same clock.
    return waitFor([&] { return m_clock.waiters() >= count + 1; });
}

void J1939NetTest::claim(clsJ1939Core &node)
{
    ASSERT_TRUE(node.ClaimAddress(true, -1));
    // The claim is a broadcast with the claimed address as its source: address 0x20 gives
    // 0x18EEFF20. Waiting for that frame before clearing keeps it out of the test's frame list.
    const uint32_t id = 0x18EEFF00u | node.Addressing().ClaimedAddress();
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(m_frames.begin(), m_frames.end(), [&](const TFrame &f) { return f.id == id; });
    }));
    clearFrames();
}

void J1939NetTest::sendTo(clsJ1939Core &node, uint32_t id, std::vector<uint8_t> data)
{
    // The count is taken before the send so that a quick node is not missed. The test must not
    // read from the node meanwhile, since that would shrink the queue.
    const int before = node.QueueCount();
    send(id, std::move(data));
    ASSERT_TRUE(waitFor([&] { return node.QueueCount() > before; }));
}
