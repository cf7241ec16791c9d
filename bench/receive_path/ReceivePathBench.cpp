// The main program's receive path under load: 16 writer processes send at
// full speed on 16 nets of the emulated driver (100 identifiers a bus); the
// connections read ahead, merge by time stamp and dispatch on this thread
// into the receive list, whose grid is attached and refreshed every 100 ms.
// Prints frames per second, the dispatching thread's CPU time per frame, the
// ratio to 390,000 frames/s, heap allocations per frame on this thread and
// the longest single RcvCheck. The writers are programs of their own (this
// one, started again), not forks: a fork would leave every page of this
// process copy-on-write, and the first write to each after it would be
// charged to the dispatch as a page fault.
#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameCounter.h"
#include "bench/support/MemoryProtocol.h"
#include "bench/support/ThreadSeconds.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MsgList.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/VariableSignal.h"

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"

#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "platform/registry/Registry.h"
#include "platform/threads/MainThread.h"
#include "platform/win/NamedEvent.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <ctime>
#include <new>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr int kBuses = 16;
constexpr int kIdsPerBus = 100;
constexpr double kBaseline = 390000.0;
constexpr int kFramesPerWriter = 4000;  // within a client's receive queue
constexpr int kRounds = 5;
constexpr const char *kWriterArg = "--writer";

volatile std::sig_atomic_t g_stop = 0;

[[noreturn]] void writer(int net)
{
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    TMivoClient client;
    client.SetName(QStringLiteral("bench writer %1").arg(net));
    auto *c = client.Connections().AddConnection();
    c->SetNetName(QStringLiteral("Virtual%1").arg(net));
    TMsgBuff m;
    m.SetDLC(8);
    for (uint64_t k = 0; k < uint64_t(kFramesPerWriter) && !g_stop; ++k) {
        m.SetID(0x100 + uint32_t(k % kIdsPerBus));
        m.SetData64(k);
        while (c->Write(m, 0) == 0x80 && !g_stop)
            usleep(50);  // transmit queue full: let the driver send
    }
    // The driver sends what is queued before the client goes.
    for (int i = 0; i < 2000 && !client.XmtQueueEmpty(); ++i)
        usleep(500);
    std::_Exit(0);
}

// The writer processes end with this process, whichever way it returns.
struct TWriters {
    std::vector<pid_t> pids;
    void stop()
    {
        for (pid_t pid : pids)
            kill(pid, SIGTERM);
        for (pid_t pid : pids)
            waitpid(pid, nullptr, 0);
        pids.clear();
    }
    // Waits until every writer has sent its frames and ended.
    void wait()
    {
        for (pid_t pid : pids)
            waitpid(pid, nullptr, 0);
        pids.clear();
    }
    ~TWriters() { stop(); }
};

// The dispatch over 16 memory buses: thread CPU per frame and allocations.
void dispatchOnly(TFrameCounter &counter, double &nsPerFrame, double &allocsPerFrame)
{
    TConnections connections;
    std::vector<TMemoryProtocol *> buses;
    for (int bus = 1; bus <= kBuses; ++bus) {
        TConnection *c = connections.AddConnection(QStringLiteral("Memory%1@memory").arg(bus), QStringLiteral("M%1").arg(bus));
        auto p = std::make_unique<TMemoryProtocol>(c, bus, kIdsPerBus);
        buses.push_back(p.get());
        c->SetProtocolObjectForTest(std::move(p));
        c->ForceStateForTest(true, true);
    }
    TMsgListColumns columns(QStringLiteral("bXYLDPmCl"), QStringLiteral("RcvColumns"), QStringLiteral("bXYLDPmCl"),
                            QStringLiteral("bXYLDPmCl"));
    TMsgGridView grid(connections.RcvMessages(), columns);
    grid.resize(900, 600);
    for (TMemoryProtocol *p : buses)
        p->left = 1000;
    // The counter already holds the frames of the driver rounds: the warm-up
    // counts its own, or it ends after one call and rows are still made
    // inside the measured loop.
    const uint64_t warmStart = counter.frames;
    while (connections.RcvCheck(), counter.frames - warmStart < uint64_t(kBuses) * 1000) {
    }
    constexpr uint64_t kPerBus = 200000;
    for (TMemoryProtocol *p : buses)
        p->left = kPerBus;
    const uint64_t start = counter.frames;
    bench::AllocationCounter::reset();
    const double c0 = bench::threadSeconds();
    bench::AllocationCounter::countThisThread(true);
    int calls = 0;
    while (counter.frames - start < uint64_t(kBuses) * kPerBus) {
        connections.RcvCheck();
        if (++calls % 100 == 0)
            TGridUpdater::TimerEvent();
    }
    bench::AllocationCounter::countThisThread(false);
    const double frames = double(counter.frames - start);
    nsPerFrame = (bench::threadSeconds() - c0) * 1e9 / frames;
    allocsPerFrame = double(bench::AllocationCounter::count()) / frames;
}

// One recording tracer behind the trace manager, as the dispatch calls it: thread CPU and
// allocations per frame for a dynamic and a file-type buffer.
void traceOnly(TCANLogBuffer::TBufferType type, const QString &file, double &nsPerFrame, double &allocsPerFrame)
{
    TTraceManager *manager = TTraceManager::Initialize(false);
    constexpr uint64_t kFrames = 2000000;
    {
        TTracer tracer;
        tracer.SetBufferType(type);
        tracer.SetFileName(file);
        tracer.TraceStart(false);
        TMsgBuff m;
        m.SetDLC(8);
        const uint64_t t0 = tracer.StartTime();
        bench::AllocationCounter::reset();
        const double c0 = bench::threadSeconds();
        bench::AllocationCounter::countThisThread(true);
        for (uint64_t n = 0; n < kFrames; ++n) {
            m.SetID(0x100 + uint32_t(n % kIdsPerBus));
            m.SetData64(n);
            manager->ProcessRxMessage(int(n % kBuses) + 1, m, nullptr, nullptr, t0 + n);
        }
        bench::AllocationCounter::countThisThread(false);
        nsPerFrame = (bench::threadSeconds() - c0) * 1e9 / double(kFrames);
        allocsPerFrame = double(bench::AllocationCounter::count()) / double(kFrames);
        if (tracer.EntryCount() != kFrames)
            std::fprintf(stderr, "the tracer holds %u of %llu frames\n", tracer.EntryCount(),
                         static_cast<unsigned long long>(kFrames));
        tracer.TraceStop();
    }
    TTraceManager::Cleanup();
}

struct TMeasure {
    uint64_t frames = 0;
    double cpu = 0;   // thread CPU of the dispatch calls that had frames
    double wall = 0;  // wall time of those calls
};

// Drains what the writers queued: RcvCheck on this thread, as the receive
// thread has it run here, until `expected` frames came or none came for a
// while; the grid is refreshed every 100 ms as its timer would.
void drain(TConnections &connections, TFrameCounter &counter, uint64_t expected, TMeasure &m)
{
    using Clock = std::chrono::steady_clock;
    auto lastFrame = Clock::now();
    auto nextRefresh = Clock::now();
    const uint64_t start = counter.frames;
    while (counter.frames - start < expected && Clock::now() - lastFrame < std::chrono::milliseconds(1500)) {
        const uint64_t before = counter.frames;
        const double c0 = bench::threadSeconds();
        const auto w0 = Clock::now();
        bench::AllocationCounter::countThisThread(true);
        connections.RcvCheck();
        if (Clock::now() >= nextRefresh) {
            TGridUpdater::TimerEvent();
            nextRefresh = Clock::now() + std::chrono::milliseconds(100);
        }
        bench::AllocationCounter::countThisThread(false);
        if (counter.frames != before) {
            m.cpu += bench::threadSeconds() - c0;
            m.wall += std::chrono::duration<double>(Clock::now() - w0).count();
            m.frames += counter.frames - before;
            lastFrame = Clock::now();
        } else {
            connections.RcvEvent().wait(1);  // as the receive thread waits for the event
        }
    }
}

// What one recording tracer adds to each frame.
void printTraceFigures(const QTemporaryDir &runtime)
{
    double traceNs = 0, traceAllocs = 0, fileNs = 0, fileAllocs = 0;
    traceOnly(TCANLogBuffer::btDynamic, QString(), traceNs, traceAllocs);
    traceOnly(TCANLogBuffer::btFile, runtime.filePath(QStringLiteral("bench.trc")), fileNs, fileAllocs);
    std::printf("BENCH receive_path.trace_ns_per_frame %.1f ns\n", traceNs);
    std::printf("BENCH receive_path.trace_allocs_per_frame %.4f allocations\n", traceAllocs);
    std::printf("BENCH receive_path.trace_file_ns_per_frame %.1f ns\n", fileNs);
    std::printf("BENCH receive_path.trace_file_allocs_per_frame %.4f allocations\n", fileAllocs);
}

// 50 messages of four 16-bit signals, as a symbol file gives them.
std::unique_ptr<TSymbols> panelSymbols()
{
    TSymbolFileDesc file;
    for (int m = 0; m < 50; ++m) {
        TSymbolDesc sym;
        sym.name = QStringLiteral("Msg%1").arg(m);
        TMultiplexerDesc mux;
        for (int i = 0; i < 4; ++i) {
            TVariableDesc v;
            v.name = QStringLiteral("S%1").arg(i);
            v.bitStart = i * 16;
            v.bitCount = 16;
            v.max = 65535;
            mux.variables.push_back(v);
        }
        sym.multiplexers.push_back(mux);
        file.symbols.push_back(sym);
    }
    return std::make_unique<TSymbols>(file, QStringLiteral("Panel"));
}

// Decodes frames of the 50 messages round robin: thread CPU per frame.
double decodeFrames(TSymbols &symbols, uint64_t frames)
{
    uint8_t bytes[8] = {};
    const double c0 = bench::threadSeconds();
    for (uint64_t n = 0; n < frames; ++n) {
        std::memcpy(bytes, &n, sizeof n);
        symbols.Item(int(n % 50))->Multiplexers().Item(0)->SetData(bytes, 8, n);
    }
    return (bench::threadSeconds() - c0) * 1e9 / double(frames);
}

// What a run-mode panel of 200 meters bound to the 200 signals adds to each
// decoded frame of its messages (four values, four callbacks), the same
// share over the frames of all 16 buses, and its allocations; the longest
// frame pass of the panel with all 200 meters marked.
void printPanelFigures()
{
    TSignals::Initialize();
    {
        auto symbols = panelSymbols();
        TVariableSignal::BindAll(*symbols, *TSignals::Instance());
        constexpr uint64_t kFrames = 2000000;
        decodeFrames(*symbols, kFrames / 10);
        const double bare = decodeFrames(*symbols, kFrames);
        auto *signalsAuto = new TAutoSignals(TSignals::Instance());
        {
            TInstrumentsPanel panel;
            panel.SetSignals(signalsAuto);
            panel.SetAutoFrameRate(false);
            qint64 clockMs = 0;
            panel.SetClock([&clockMs] { return clockMs; });
            panel.resize(1280, 960);
            panel.show();
            for (int m = 0; m < 50; ++m)
                for (int i = 0; i < 4; ++i) {
                    auto *meter = static_cast<TAnalogGControl *>(panel.AddInstrument(GaugeTypes::ctVMeter));
                    meter->SignalSettings.SetValueTo(65535);
                    TSignal *s = symbols->Item(m)->Multiplexers().Item(0)->Variables().Item(i)->Signal();
                    panel.SetControlSignal(meter, signalsAuto->Item(Variant(s->Name())).get());
                }
            panel.RunModeAction();
            decodeFrames(*symbols, kFrames / 10);
            bench::AllocationCounter::reset();
            bench::AllocationCounter::countThisThread(true);
            const double bound = decodeFrames(*symbols, kFrames);
            bench::AllocationCounter::countThisThread(false);
            std::printf("BENCH receive_path.panel_bindings %d bindings\n", panel.BindingCount());
            // Every frame of the 50 messages carries four bound values; on
            // the 16 buses of 100 identifiers each, 50 of the 1600 are bound.
            std::printf("BENCH receive_path.panel_ns_per_bound_frame %.1f ns\n", bound - bare);
            std::printf("BENCH receive_path.panel_ns_per_frame %.1f ns\n",
                        (bound - bare) * 50.0 / double(kBuses * kIdsPerBus));
            std::printf("BENCH receive_path.panel_allocs_per_frame %.4f allocations\n",
                        double(bench::AllocationCounter::count()) / double(kFrames));
            // The frame pass after the values: 200 marked meters repainted.
            // The first pass also lays out and caches every meter's static layer.
            double longest = 0, first = 0;
            for (int pass = 0; pass < 6; ++pass) {
                clockMs += 1000;
                decodeFrames(*symbols, 50);
                const auto t0 = std::chrono::steady_clock::now();
                panel.Timer1Tick();
                QCoreApplication::processEvents();
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                (pass == 0 ? first : longest) = std::max(pass == 0 ? first : longest, ms);
            }
            std::printf("BENCH receive_path.panel_first_frame_pass_ms %.3f ms\n", first);
            std::printf("BENCH receive_path.panel_frame_pass_ms %.3f ms\n", longest);
        }
        delete signalsAuto;
        TVariableSignal::UnbindAll(*symbols);
    }
    TSignals::Cleanup();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], kWriterArg) == 0) {
        QCoreApplication app(argc, argv);
        writer(std::atoi(argv[2]));
    }
    QTemporaryDir runtime(QDir::tempPath() + "/veltrix-bench-XXXXXX");
    // --trace-only: only the tracer's figures, without the driver (for profiling them).
    if (argc == 2 && std::strcmp(argv[1], "--trace-only") == 0) {
        QCoreApplication app(argc, argv);
        printTraceFigures(runtime);
        return 0;
    }
    // --panel-only: only the instruments panel's figures, without the driver.
    if (argc == 2 && std::strcmp(argv[1], "--panel-only") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        printPanelFigures();
        return 0;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("VELTRIX_REGISTRY_DIR", QFile::encodeName(runtime.path() + "/registry"));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (reg.OpenKey(QStringLiteral("System\\CurrentControlSet\\Services\\mivo_virtual\\Parameters"), true))
            reg.WriteInteger(QStringLiteral("Channels"), kBuses);
    }
    QApplication app(argc, argv);
    SetMivo4ModulePath(QStringLiteral(VELTRIX_MIVO4_MODULE));

    TConnections connections;
    connections.SetMaxMsgRead(1000);
    for (int bus = 1; bus <= kBuses; ++bus) {
        TConnection *c = connections.AddConnection(QStringLiteral("Virtual%1@mivo_virtual").arg(bus),
                                                   QStringLiteral("CAN%1").arg(bus));
        if (!c || !c->IsValid()) {
            std::fprintf(stderr, "net Virtual%d is not there\n", bus);
            return 1;
        }
        c->SetEnabled(true);
        if (!c->Enabled()) {
            std::fprintf(stderr, "bus %d did not start\n", bus);
            return 1;
        }
    }
    TMsgListColumns columns(QStringLiteral("bBXIYLNSDtPiymCl"), QStringLiteral("RcvColumns"),
                            QStringLiteral("bXYLDPmCl"), QStringLiteral("bXYLDPmCl"));
    TMsgGridView grid(connections.RcvMessages(), columns);
    grid.resize(900, 600);
    grid.show();
    TFrameCounter counter;
    ReceiveSeams().tracer = &counter;

    // Each round the 16 writers send kFramesPerWriter frames at full speed
    // while the dispatch waits, then the dispatch drains the queues. The
    // first round makes the rows and is not counted.
    TMeasure measure;
    for (int round = 0; round <= kRounds; ++round) {
        TWriters writers;
        for (int net = 1; net <= kBuses; ++net) {
            const std::string arg = std::to_string(net);
            char *args[] = {argv[0], const_cast<char *>(kWriterArg), const_cast<char *>(arg.c_str()), nullptr};
            pid_t pid = 0;
            if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args, environ) != 0) {
                std::fprintf(stderr, "cannot start writer %d\n", net);
                return 1;
            }
            writers.pids.push_back(pid);
        }
        writers.wait();
        if (round == 0) {
            TMeasure warm;
            drain(connections, counter, uint64_t(kBuses) * kFramesPerWriter, warm);
            connections.ResetMaxDispatchNanos();
            bench::AllocationCounter::reset();
            continue;
        }
        drain(connections, counter, uint64_t(kBuses) * kFramesPerWriter, measure);
    }
    const uint64_t frames = measure.frames;
    double dispatchNs = 0, dispatchAllocs = 0;
    dispatchOnly(counter, dispatchNs, dispatchAllocs);
    ReceiveSeams().tracer = nullptr;
    TRcvMessages &list = connections.RcvMessages();
    if (frames == 0) {
        std::fprintf(stderr, "no frames arrived\n");
        return 1;
    }
    const double perSecond = double(frames) / measure.wall;
    const double nsPerFrame = measure.cpu * 1e9 / double(frames);
    std::printf("BENCH receive_path.frames_per_s %.0f frames/s\n", perSecond);
    std::printf("BENCH receive_path.ns_per_frame %.1f ns\n", nsPerFrame);
    // What one core could dispatch at this cost, against the baseline rate.
    std::printf("BENCH receive_path.ratio %.2f x\n", 1e9 / nsPerFrame / kBaseline);
    std::printf("BENCH receive_path.allocs_per_frame %.4f allocations\n", double(bench::AllocationCounter::count()) / double(frames));
    std::printf("BENCH receive_path.max_dispatch_ms %.3f ms\n", double(connections.MaxDispatchNanos()) / 1e6);
    std::printf("BENCH receive_path.rows %d rows\n", list.RowCount());
    // The same dispatch over frames from memory: the part that is not the driver's.
    std::printf("BENCH receive_path.dispatch_only_ns_per_frame %.1f ns\n", dispatchNs);
    std::printf("BENCH receive_path.dispatch_only_allocs_per_frame %.4f allocations\n", dispatchAllocs);
    printTraceFigures(runtime);
    printPanelFigures();
    connections.Stop();
    return 0;
}
