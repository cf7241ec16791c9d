// Frames per second from the driver service through a client's read into
// TMsgBuff: one frame per call and batched reads, and the heap allocations
// the read path makes per frame (there should be none).
#include "bench/support/AllocationCounter.h"
#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unistd.h>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

// Sets both the frames written per round and the capacity of a batched read, so one ReadMessages
// call can take a whole round. The reader's queue has to hold at least this many, or fill gives up
// and the run ends with 1.
constexpr int Chunk = 4096;

// Fills the reader's queue with one chunk of frames and waits until they are there.
bool fill(TMivoClientConnection &w, TMivoClient &reader, const TMsgBuff &m)
{
    for (int i = 0; i < Chunk; ++i) {
        uint32_t r = w.Write(m, 0);
        // Up to 1000 retries 200 us apart give one frame at least 0.2 s to get through; any other
        // nonzero result ends the fill at once.
        for (int k = 0; r == 0x80 && k < 1000; ++k) {  // transmit queue full: let the driver send
            usleep(200);
            r = w.Write(m, 0);
        }
        if (r != 0) {
            std::fprintf(stderr, "write %d: %X\n", i, r);
            return false;
        }
    }
    QVariant fillLevel;
    // A successful Write does not show that the frame has arrived, so the level is polled for
    // about a second or more. This keeps delivery out of the timed reads.
    for (int i = 0; i < 2000; ++i) {
        if (reader.GetParam(Driver::ParamRcvQueueFill, fillLevel) && fillLevel.toInt() >= Chunk)
            return true;
        usleep(500);
    }
    std::fprintf(stderr, "queue fill %d (%X)\n", fillLevel.toInt(), reader.LastError());
    return false;
}

} // namespace

int main()
{
    // The reader's own thread and the client library's threads both count.
    bench::AllocationCounter::countAllThreads(true);
    QTemporaryDir runtime(QDir::tempPath() + "/veltrix-bench-XXXXXX");
    // Set before the clients are constructed, so that a process started on their behalf inherits
    // both variables.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);

    TMivoClient writer, reader;
    writer.SetName(QStringLiteral("bench writer"));
    reader.SetName(QStringLiteral("bench reader"));
    if (!writer.IsRegistered() || !reader.IsRegistered()) {
        std::fprintf(stderr, "the driver service did not start\n");
        return 1;
    }
    auto *w = writer.Connections().AddConnection();
    auto *r = reader.Connections().AddConnection();
    w->SetNetName(QStringLiteral("Virtual1"));
    // Both connections must name the same net, since fill waits for the writer's frames in the
    // reader's queue.
    r->SetNetName(QStringLiteral("Virtual1"));
    TMsgBuff m;
    m.SetID(0x123);
    m.SetDLC(8);
    m.SetData64(0x1122334455667788ull);

    const int rounds = 8;
    TMsgBuff msg;
    uint8_t client, net;
    uint64_t time;
    uint32_t result;
    double singleSeconds = 0;
    long singleFrames = 0, singleAllocs = 0;
    for (int round = 0; round < rounds; ++round) {
        if (!fill(*w, reader, m))
            return 1;
        // Taken after fill, so the allocations of writing and polling stay out of the difference.
        const long a0 = bench::AllocationCounter::count();
        const auto start = Clock::now();
        for (;;) {
            reader.ReadMessage(msg, client, net, time, result);
            // The call that reports 0x20 is timed but not counted as a frame: 4096 frames take
            // 4097 calls.
            if (result & 0x20)
                break;
            ++singleFrames;
        }
        singleSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        singleAllocs += bench::AllocationCounter::count() - a0;
    }

    std::vector<TMsgBuff> batch(Chunk);
    std::vector<TRcvInfo> infos(Chunk);
    double batchSeconds = 0;
    long batchFrames = 0, batchAllocs = 0;
    int count = 0;
    reader.ReadMessages(batch.data(), infos.data(), Chunk, count, result);  // sizes the read buffer once
    for (int round = 0; round < rounds; ++round) {
        if (!fill(*w, reader, m))
            return 1;
        const long a0 = bench::AllocationCounter::count();
        const auto start = Clock::now();
        // Only a zero count ends the loop. If the first call returns all 4096 frames, a second
        // one, also timed, finds nothing and adds 0.
        do {
            reader.ReadMessages(batch.data(), infos.data(), Chunk, count, result);
            batchFrames += count;
        } while (count > 0);
        batchSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        batchAllocs += bench::AllocationCounter::count() - a0;
    }

    std::printf("BENCH mivo4_receive_single %.0f frames/s\n", singleFrames / singleSeconds);
    std::printf("BENCH mivo4_receive_batched %.0f frames/s\n", batchFrames / batchSeconds);
    // Eight rounds of 4096 make 32768 frames, so three decimals hide up to 16 allocations in
    // total; 17 print as 0.001.
    std::printf("BENCH mivo4_receive_single_allocations %.3f per frame\n", double(singleAllocs) / singleFrames);
    std::printf("BENCH mivo4_receive_batched_allocations %.3f per frame\n", double(batchAllocs) / batchFrames);
    return 0;
}
