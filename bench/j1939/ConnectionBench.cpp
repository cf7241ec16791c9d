/*
 * Times how fast a J1939 connection hands out messages that are already queued, and counts the
 * heap allocations of the reading thread. The one public function sets up a Qt application, an
 * add-in loader and a protocol factory, then opens a connection and a separate sender on the same
 * virtual net. Each round sends a batch, lets it settle and only then reads it, so sending stays
 * outside the timed span. The figures add up over the rounds and are printed as averages per read.
 */
#include "ConnectionBench.h"

#include "addins/j1939/J1939Core.h"
#include "bench/support/AllocationCounter.h"
#include "platform/com/COMObjectLoader.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ReceiveSeams.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

double seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct TReadFigures {
    double seconds = 0;
    uint64_t allocations = 0;
    int read = 0;
};

// Reads everything queued, adding to the figures; the allocations counted
// are this thread's, the reader's.
void readAll(TConnectionProtocolJ1939 &p, TReadFigures &f)
{
    // The counter restarts on each call, so its count is added to the figures at the end instead
    // of replacing them.
    bench::AllocationCounter::reset();
    bench::AllocationCounter::countThisThread(true);
    const double t0 = seconds();
    for (;;) {
        p.ReadNextMessageFromQueue();
        // A receive time of zero marks an empty queue. That last read is inside the timed span but
        // not in the number read.
        if (!p.LastRcvTime())
            break;
        ++f.read;
    }
    f.seconds += seconds() - t0;
    bench::AllocationCounter::countThisThread(false);
    f.allocations += uint64_t(bench::AllocationCounter::count());
}

void print(const char *name, const TReadFigures &f)
{
    // With nothing read, 0 is printed instead of dividing by zero. As an example, 10,000 reads in
    // 0.005 s give 500 ns.
    std::printf("BENCH j1939.connection_ns_per_msg%s %.0f ns\n", name, f.read ? f.seconds * 1e9 / f.read : 0.0);
    std::printf("BENCH j1939.connection_allocations_per_msg%s %.4f allocations\n", name,
                f.read ? double(f.allocations) / f.read : 0.0);
}

} // namespace

void benchConnectionReads(const TMivoApiTable &table)
{
    // The connections find the program's companion servers by the program's folder.
    int argc = 1;
    // QCoreApplication keeps using argc and argv, so they are locals that outlive it.
    char name[] = "bench_j1939";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    SetMivo4ModulePath(QStringLiteral(VELTRIX_MIVO4_MODULE)); // checks the connection's net
    TCOMObjectLoader loader(QStringLiteral(J1939ADDIN_MODULE));
    TConnectionProtocolJ1939::SetLoaderSource([&] { return &loader; });
    ReceiveSeams().createJ1939Protocol = [](TConnection *c) -> TConnectionProtocol * { return new TConnectionProtocolJ1939(c); };
    {
        TConnections all;
        all.SetUseRcvEvent(false);
        TConnection *c = all.AddConnection(QStringLiteral("Virtual2@mivo_virtual"), QStringLiteral("Bench"));
        c->SetProtocol(1);
        c->SetEnabled(true);
        auto *p = dynamic_cast<TConnectionProtocolJ1939 *>(c->ConnectionProtocol());
        if (!p || !p->J1939Node()) {
            std::fprintf(stderr, "the J1939 connection did not start (valid: %d)\n", int(c->IsValid()));
            return;
        }
        TJ1939Environment env;
        env.table = &table;
        clsJ1939Core sender(7, QString(), env);
        sender.SetNetName(QStringLiteral("Virtual2"));
        sender.SetInterpacketTime(0);
        sender.OpenThroughout();
        if (!sender.Connect()) {
            std::fprintf(stderr, "the sender did not start\n");
            return;
        }
        // Warm-up: the node's pool, the buffers of message and object.
        clsJ1939Msg m;
        m.SetID(0x18FEF101);
        m.SetLength(8);
        auto sendAndSettle = [&](int count, int length) {
            m.SetLength(length);
            for (int i = 0; i < count; ++i) {
                m.Data()[0] = uint8_t(i);
                // A failed write ends the batch early. The averages stay valid because they divide
                // by the messages read, not by those sent.
                if (!sender.Write(&m, nullptr, length > 8, 20000))
                    break;
            }
            // readAll stops at the first empty read, so frames still under way would be missed by
            // this round.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        };
        TReadFigures warmup, shortOnes, longOnes;
        sendAndSettle(500, 8); // the driver's client queue holds about a thousand frames
        readAll(*p, warmup);
        for (int round = 0; round < 20; ++round) {
            sendAndSettle(500, 8);
            readAll(*p, shortOnes);
        }
        print("", shortOnes);
        // Long messages by BAM: the queue also holds the session's frames,
        // which are read alike (256 entries per message).
        for (int round = 0; round < 10; ++round) {
            // Three messages make about 768 entries, which fits the queue; four would pass a
            // thousand. The printed figure is per entry, not per 1785-byte message.
            sendAndSettle(3, 1785);
            readAll(*p, longOnes);
        }
        print("_1785", longOnes);
        c->SetEnabled(false);
    }
    ReceiveSeams().createJ1939Protocol = nullptr;
    TConnectionProtocolJ1939::SetLoaderSource(nullptr);
}
