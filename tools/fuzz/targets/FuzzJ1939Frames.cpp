// libFuzzer entry for what a J1939 node makes of received frames: address
// claims and their contention, connection management (RTS/CTS, BAM, abort)
// and data-transfer packets in any order, with time moving on between them.
// Any sequence leaves the node without a crash or a hang, every message it
// delivers is at most 1785 bytes long, and it disconnects cleanly.
//
// Input: one byte of node switches (reassembly, monitoring, echoes, claim),
// then records of 14 bytes: identifier (4, little-endian), kind (1: low
// three bits pick the frame kind, the rest how far the clock moves on after
// it, in steps of 25 ms), length (1) and data (8).
#include "addins/j1939/J1939Core.h"
#include "addins/j1939/tests/FakeMivoApi.h"
#include "platform/win/ManualClock.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr size_t kRecord = 14;

Driver::TMultiReadEntry entryOf(const uint8_t *r)
{
    Driver::TMultiReadEntry e {};
    std::memcpy(&e.msg.dwID, r, 4);
    // Mostly extended data frames, as a J1939 net carries; now and then an
    // echo (net 0), a remote, a standard or a self-receive mark.
    static constexpr uint8_t kinds[8][2] = {{0x02, 1}, {0x02, 1}, {0x02, 1}, {0x02, 0},
                                            {0x03, 1}, {0x00, 1}, {0x06, 1}, {0x02, 1}};
    e.msg.bMsgType = kinds[r[4] & 7][0];
    e.hNet = kinds[r[4] & 7][1];
    e.msg.bDLC = r[5];
    std::memcpy(e.msg.data, r + 6, 8);
    return e;
}

// Until the protocol thread has taken every queued record; bounded, so a
// node that stops reading shows as a slow input rather than a hang here.
void drain(TFakeMivo &fake)
{
    for (int i = 0; i < 20000; ++i) {
        {
            std::lock_guard g(fake.lock);
            if (fake.queue.empty())
                return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

void readAll(clsJ1939Core &node)
{
    clsJ1939RcvMsg m;
    while (node.Read(m, false, 0) == 1)
        if (m.Length() < 0 || m.Length() > J1939MaxLength)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const TMivoApiTable table = TFakeMivo::table();
    TFakeMivo &fake = TFakeMivo::instance();
    fake.reset();
    platform::ManualClock clock(1'000'000);
    clsJ1939Ticker ticker(clock);
    TJ1939Environment env;
    env.table = &table;
    env.clock = &clock;
    env.ticker = &ticker;
    env.random = [] { return 7; };
    {
        clsJ1939Core node(1, QStringLiteral("fuzz"), env);
        const uint8_t switches = data[0];
        node.SetReassembleIncomingPackets(switches & 1);
        node.SetMonitoring(switches & 2);
        node.SetIncludeEchoes(switches & 4);
        node.SetName(0x8000'0000'0010'0020ull);
        node.SetPreferredAddress(0x20);
        if (!node.Connect() || !node.SetReceiving(true))
            return 0;
        if (switches & 8)
            node.ClaimAddress(false, 0);
        for (size_t at = 1; at + kRecord <= size; at += kRecord) {
            fake.deliver(entryOf(data + at));
            drain(fake);
            if (const int steps = data[at + 4] >> 3)
                clock.advanceMs(25 * steps);
            readAll(node);
        }
        clock.advanceMs(5000); // every open session runs out
        drain(fake);
        readAll(node);
        node.Disconnect();
    }
    return 0;
}
