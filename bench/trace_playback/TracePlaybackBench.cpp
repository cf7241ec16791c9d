// Records traffic of the emulated driver into a tracer, saves it, loads the file into a
// second tracer and plays that back onto
// the same net, where a second client receives it. Prints the median and 99th percentile
// of the lateness (the bus time stamp of a played frame minus the send time the player
// gave it) and how many frames were lost or came out of order.
//
//   bench_trace_playback [seconds]   (default 20 s of recording, one frame a millisecond)
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/trace/ConnectionsTransmitBuses.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"

#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "platform/registry/Registry.h"
#include "platform/win/NamedEvent.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs only in the forked child and never returns, so the child doesn't go on into the rest of
// main. It sends about one frame a millisecond for the given time, with IDs going round from 0x100
// to 0x131.
[[noreturn]] void writer(double seconds)
{
    TMivoClient client;
    client.SetName(QStringLiteral("bench writer"));
    auto *c = client.Connections().AddConnection();
    c->SetNetName(QStringLiteral("Virtual1"));
    TMsgBuff m;
    m.SetDLC(8);
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (uint64_t k = 0; Clock::now() < end; ++k) {
        m.SetID(0x100 + uint32_t(k % 50));
        // The payload is a counter that rises by one with each frame. After playback main compares
        // neighbouring payloads to find frames out of order, so it must stay strictly rising.
        m.SetData64(k);
        c->Write(m, 0);
        usleep(1000);
    }
    // Gives the transmit queue up to about a second (2000 waits of 500 µs) to empty, since frames
    // still queued at exit might not reach the net.
    for (int i = 0; i < 2000 && !client.XmtQueueEmpty(); ++i)
        usleep(500);
    // Leaves without running exit handlers or static destructors, which the child inherited from
    // the parent by fork.
    std::_Exit(0);
}

// The connections' buses, noting the send time of every frame the player writes.
class TNotingBuses final : public ITransmitBuses
{
public:
    TConnectionsTransmitBuses inner;
    // One entry for each Write, in call order; main pairs the entries by index with the time
    // stamps the reader gets.
    std::vector<uint64_t> sendTimes;
    uint64_t CurrentTime() override { return inner.CurrentTime(); }
    uint32_t SetupDelayMs() override { return inner.SetupDelayMs(); }
    bool HasActiveConnections() override { return inner.HasActiveConnections(); }
    bool IsCompatible(int bus, const TMsgBuff &msg) override { return inner.IsCompatible(bus, msg); }
    int Protocol(int bus) override { return inner.Protocol(bus); }
    bool Write(int bus, const TMsgBuff &msg, uint64_t sendTime) override
    {
        // Noted before the frame is passed on, so a write that the inner buses turn down has its
        // entry too.
        sendTimes.push_back(sendTime);
        return inner.Write(bus, msg, sendTime);
    }
    void RegisterSource(ITransmitSource *s) override { inner.RegisterSource(s); }
    void RemoveSource(ITransmitSource *s) override { inner.RemoveSource(s); }
};

// Picks the nearest rank from a sorted copy, so the caller's order stays as it was. With five
// values, p = 0.5 gives index 2 (2.5 cut off) and p = 0.99 gives index 4 (4.46 cut off), the
// largest. An empty list gives 0.
double percentile(std::vector<int64_t> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return double(v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))]);
}

} // namespace

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    QTemporaryDir runtime(QDir::tempPath() + "/veltrix-bench-XXXXXX");
    // The environment is set before the application and the connections exist. The child forked
    // later inherits it, so writer and recorder work with the same folders.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("VELTRIX_REGISTRY_DIR", QFile::encodeName(runtime.path() + "/registry"));
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    QCoreApplication app(argc, argv);
    SetMivo4ModulePath(QStringLiteral(VELTRIX_MIVO4_MODULE));

    TConnections &connections = *TConnections::Initialize();
    TConnection *con = connections.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("CAN1"));
    if (!con || !con->IsValid()) {
        std::fprintf(stderr, "net Virtual1 is not there\n");
        return 1;
    }
    con->SetEnabled(true);
    if (!con->Enabled()) {
        std::fprintf(stderr, "bus 1 did not start\n");
        return 1;
    }
    TTraceManager *manager = TTraceManager::Initialize(false);
    manager->SetDefaultBufferType(TCANLogBuffer::btDynamic);
    TNotingBuses buses;
    // The manager gets a pointer to a local of main, so buses has to live until
    // TTraceManager::Cleanup at the end.
    manager->SetBuses(&buses);
    ReceiveSeams().tracer = manager;

    // Recording.
    TTracer tracer;
    // Recording starts before the fork, so the writer's first frames find a running tracer.
    tracer.TraceStart(false);
    const pid_t pid = fork();
    if (pid == 0)
        writer(seconds);
    int status = 0;
    auto lastFrame = Clock::now();
    bool writerDone = false;
    // Goes on until the child has ended and no frame has come for 500 ms, so that frames still
    // under way at its exit are recorded too.
    while (!writerDone || Clock::now() - lastFrame < std::chrono::milliseconds(500)) {
        const uint32_t before = tracer.EntryCount();
        connections.RcvCheck();
        if (tracer.EntryCount() != before)
            lastFrame = Clock::now();
        else
            connections.RcvEvent().wait(1);
        // WNOHANG keeps the loop receiving while the child runs. Once the child is reaped,
        // writerDone stops further calls for its pid.
        if (!writerDone && waitpid(pid, &status, WNOHANG) == pid)
            writerDone = true;
    }
    tracer.TraceStop();
    const uint32_t recorded = tracer.EntryCount();
    std::fprintf(stderr, "recorded %u frames\n", recorded);
    if (recorded == 0)
        return 1;

    // Through the trace file.
    const QString file = runtime.filePath(QStringLiteral("played.trc"));
    tracer.SaveToFile(file, false);
    TTracer played;
    // The file is loaded only if saving succeeded, as || stops at the first failure.
    if (!tracer.LoadSaveSuccess() || !played.LoadFromFile(file)) {
        std::fprintf(stderr, "%s\n", qPrintable(tracer.LoadSaveErrorText() + played.LoadSaveErrorText()));
        return 1;
    }
    // Loading can still be going on when LoadFromFile has returned; the entry count is compared
    // only after it has finished.
    while (played.IsLoadSaveRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (played.EntryCount() != recorded) {
        std::fprintf(stderr, "the file gave %u of %u frames\n", played.EntryCount(), recorded);
        return 1;
    }

    // Playback to a second client on the same net.
    TMivoClient reader;
    reader.SetName(QStringLiteral("bench reader"));
    // The reader joins the net before TracePlay, or it could miss the first frames.
    reader.Connections().AddConnection()->SetNetName(QStringLiteral("Virtual1"));
    std::vector<uint64_t> stamps, sequence;
    stamps.reserve(recorded);
    sequence.reserve(recorded);
    played.TracePlay();
    TMsgBuff msg;
    uint8_t client, net;
    uint64_t time;
    uint32_t result;
    auto quiet = Clock::now();
    // The end of playing isn't the end of receiving: the loop runs on until 1500 ms have passed
    // without a data frame.
    while (played.IsPlaying() || Clock::now() - quiet < std::chrono::milliseconds(1500)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        connections.RcvCheck();  // keeps the connection's own queue drained
        bool any = false;
        for (;;) {
            reader.ReadMessage(msg, client, net, time, result);
            if (result & 0x20)
                break;
            // Only data frames are kept, so stamps and sequence grow together and have the same
            // length.
            if (!msg.IsDataFrame())
                continue;
            stamps.push_back(time);
            sequence.push_back(msg.GetData64());
            any = true;
        }
        if (any)
            quiet = Clock::now();
        else
            usleep(200);
    }
    std::vector<int64_t> lateness;
    const size_t n = std::min(stamps.size(), buses.sendTimes.size());
    // The subtraction is signed, so a frame stamped before its send time counts as negative
    // lateness instead of a huge number.
    for (size_t i = 0; i < n; ++i)
        lateness.push_back(int64_t(stamps[i]) - int64_t(buses.sendTimes[i]));
    uint64_t reordered = 0;
    // A payload not above the one before it counts, which includes a repeated frame. The order 1,
    // 2, 4, 3, 5 gives one.
    for (size_t i = 1; i < sequence.size(); ++i)
        if (sequence[i] <= sequence[i - 1])
            ++reordered;
    const int64_t lost = int64_t(recorded) - int64_t(stamps.size());
    std::printf("BENCH trace_playback.frames %u frames\n", recorded);
    std::printf("BENCH trace_playback.median_lateness_us %.0f us\n", percentile(lateness, 0.5));
    std::printf("BENCH trace_playback.p99_lateness_us %.0f us\n", percentile(lateness, 0.99));
    std::printf("BENCH trace_playback.lost_frames %lld frames\n", static_cast<long long>(lost));
    std::printf("BENCH trace_playback.reordered_frames %llu frames\n", static_cast<unsigned long long>(reordered));
    played.TraceStop();
    // The receive path lets go of the manager before Cleanup, so it keeps no pointer to it.
    ReceiveSeams().tracer = nullptr;
    connections.Stop();
    TTraceManager::Cleanup();
    TConnections::Cleanup();
    return 0;
}
