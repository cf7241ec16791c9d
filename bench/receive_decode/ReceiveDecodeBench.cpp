// What decoding costs on the receive path: the dispatch over 16 buses fed
// from memory, once without symbols and once with a collection of 200
// messages of 8 signals each, every frame one of its messages and every
// signal's value decoded as its signal would read it. Prints the added
// time per frame, the whole path's time, its ratio to 390,000 frames/s and
// the heap allocations per frame with symbols. A third run activates every
// variable of the collection as a signal (1,600 signals) with one callback
// each, so each frame also updates its eight signals and calls their
// callbacks. Last, a logging plotter window whose 16 channels follow 16 of
// those signals (one in each of 16 messages): its share per frame.
#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/Plotter.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Symbol.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameCounter.h"
#include "bench/support/MemoryProtocol.h"
#include "bench/support/ThreadSeconds.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/VariableSignal.h"

#include "common/automation/ComObjEx.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/MsgList.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/ui/MsgGridView.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {

constexpr int kBuses = 16;
constexpr int kMessages = 200;
constexpr double kBaseline = 390000.0;

// Reads every value as a signal does after each new data.
class TValueReader final : public IVariableListener
{
public:
    double sum = 0;
    uint64_t reads = 0;
    void OnVariableData(const TVariable &v, const TDataBuff &data) override
    {
        sum += v.GetValueFromData(data);
        ++reads;
    }
};

TSymbolFileDesc messages()
{
    TSymbolFileDesc file;
    static const struct {
        int start, count;
        VtDataType type;
        bool motorola;
        double factor, offset;
    } kSignals[] = {{0, 16, vtDataTypeUnsigned, false, 0.25, 0},   {16, 8, vtDataTypeSigned, false, 1, -40},
                    {24, 12, vtDataTypeUnsigned, true, 0.5, 0},    {36, 13, vtDataTypeSigned, false, 0.1, -200},
                    {49, 3, vtDataTypeUnsigned, false, 1, 0},      {52, 1, vtDataTypeBit, false, 1, 0},
                    {53, 3, vtDataTypeUnsigned, false, 1, 0},      {56, 8, vtDataTypeUnsigned, true, 1, 0}};
    for (int i = 0; i < kMessages; ++i) {
        TMultiplexerDesc m;
        m.dataLength = 8;
        for (const auto &s : kSignals) {
            TVariableDesc v;
            v.name = QStringLiteral("S%1").arg(s.start);
            v.bitStart = s.start;
            v.bitCount = s.count;
            v.type = s.type;
            v.motorola = s.motorola;
            v.factor = s.factor;
            v.offset = s.offset;
            m.variables.push_back(v);
        }
        TSymbolDesc sym;
        sym.name = QStringLiteral("M%1").arg(i);
        sym.canId = sym.canIdHi = 0x100 + uint32_t(i);
        sym.direction = vtXferReceive;
        sym.multiplexers = {m};
        file.symbols.push_back(sym);
    }
    return file;
}

// One signal callback: counts the value changes it hears of.
class TCallback final : public TNotCountedInterfacedObject<IVTSignalCallback>
{
public:
    uint64_t n = 0;
    void OnChangeValue(IVTSignal *) override { ++n; }
    void OnRemove(IVTSignal *) override {}
    void OnChange(IVTSignal *) override {}
};

struct TRun {
    double nsPerFrame = 0;
    double allocsPerFrame = 0;
};

TRun run(TSymbols *symbols, TFrameCounter &counter)
{
    TConnections connections;
    std::vector<TMemoryProtocol *> buses;
    for (int bus = 1; bus <= kBuses; ++bus) {
        TConnection *c =
            connections.AddConnection(QStringLiteral("Memory%1@memory").arg(bus), QStringLiteral("M%1").arg(bus));
        auto p = std::make_unique<TMemoryProtocol>(c, bus, kMessages, 0x9E3779B97F4A7C15ull);
        buses.push_back(p.get());
        c->SetProtocolObjectForTest(std::move(p));
        c->ForceStateForTest(true, true);
        c->SetSymbols(symbols);
    }
    TMsgListColumns columns(QStringLiteral("bXYLDPmCl"), QStringLiteral("RcvColumns"), QStringLiteral("bXYLDPmCl"),
                            QStringLiteral("bXYLDPmCl"));
    TMsgGridView grid(connections.RcvMessages(), columns);
    grid.resize(900, 600);
    // The first frames make the rows and records.
    for (TMemoryProtocol *p : buses)
        p->left = 2000;
    while (connections.RcvCheck(), counter.frames < uint64_t(kBuses) * 2000) {
    }
    constexpr uint64_t kPerBus = 100000;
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
    TRun r;
    r.nsPerFrame = (bench::threadSeconds() - c0) * 1e9 / frames;
    r.allocsPerFrame = double(bench::AllocationCounter::count()) / frames;
    for (TConnection *c : connections.Items())
        c->SetSymbols(nullptr);
    counter.frames = 0;
    return r;
}

// The frames of one bus straight to the multiplexers of the collection's
// messages (one in 12.5 carries a plotted signal), as the dispatch hands them.
TRun feed(TSymbols &symbols)
{
    constexpr int kFrames = 2000000;
    std::vector<TMultiplexer *> muxes;
    for (int i = 0; i < symbols.Count(); ++i)
        muxes.push_back(symbols.Item(i)->Multiplexers().Item(0));
    uint8_t bytes[8] = {};
    uint64_t state = 0x9E3779B97F4A7C15ull;
    bench::AllocationCounter::reset();
    const double c0 = bench::threadSeconds();
    bench::AllocationCounter::countThisThread(true);
    for (int n = 0; n < kFrames; ++n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        std::memcpy(bytes, &state, sizeof bytes);
        muxes[(state >> 33) % muxes.size()]->SetData(bytes, 8, 1000000ull + uint64_t(n) * 10);
    }
    bench::AllocationCounter::countThisThread(false);
    TRun r;
    r.nsPerFrame = (bench::threadSeconds() - c0) * 1e9 / kFrames;
    r.allocsPerFrame = double(bench::AllocationCounter::count()) / kFrames;
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir runtime(QDir::tempPath() + "/veltrix-bench-XXXXXX");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("VELTRIX_REGISTRY_DIR", QFile::encodeName(runtime.path() + "/registry"));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFrameCounter counter;
    ReceiveSeams().tracer = &counter;

    TSymbols symbols(messages(), QStringLiteral("Bench.sym"));
    TValueReader reader;
    for (int i = 0; i < symbols.Count(); ++i)
        for (const auto &m : symbols.Item(i)->Multiplexers())
            for (int v = 0; v < m->Variables().Count(); ++v)
                m->Variables().SetListener(v, &reader);

    const TRun plain = run(nullptr, counter);
    const TRun decoded = run(&symbols, counter);

    // The same collection with every variable a signal and one callback on each.
    TSignals::Initialize();
    TSymbols active(messages(), QStringLiteral("Active.sym"));
    TVariableSignal::BindAll(active, *TSignals::Instance());
    std::vector<TCallback> callbacks(size_t(TSignals::Instance()->Count()));
    for (int i = 0; i < TSignals::Instance()->Count(); ++i)
        TSignals::Instance()->Item(i)->RegisterCallback(&callbacks[size_t(i)]);
    const TRun withSignals = run(&active, counter);
    // The dispatched frames' callbacks only: the plotter's rounds below hand
    // millions more frames to the same signals.
    uint64_t calls = 0;
    for (const TCallback &c : callbacks)
        calls += c.n;
    // A logging plotter whose 16 channels follow one signal in each of 16
    // messages: its share of the dispatching thread is the time of the same
    // frames handed to the messages' multiplexers with and without it.
    TRun withPlot, withoutPlot;
    uint64_t points = 0;
    {
        TAutoSignals signalsAuto(TSignals::Instance());
        TPlotter plotter;
        plotter.setCountedObject(false);
        plotter.BindHost(nullptr, &signalsAuto, nullptr);
        TChannels &channels = plotter.ChannelList();
        for (int i = 0; i < 16; ++i) {
            TChannel *channel = i == 0 ? channels.At(0) : channels.AddChannel(QString());
            channel->Initialize(TSignals::Instance()->Item(i * 8 * (kMessages / 16))->Name());
        }
        // Alternating rounds, the best of each: a loaded machine's noise is
        // larger than the difference.
        withoutPlot.nsPerFrame = withPlot.nsPerFrame = 1e300;
        for (int round = 0; round < 3; ++round) {
            const TRun off = feed(active);
            plotter.Start();
            const TRun on = feed(active);
            plotter.Stop();
            if (off.nsPerFrame < withoutPlot.nsPerFrame)
                withoutPlot = off;
            if (on.nsPerFrame < withPlot.nsPerFrame)
                withPlot = on;
        }
        for (int i = 0; i < channels.GetCount(); ++i)
            points += channels.At(i)->PlotChannel()->Points().Count();
    }
    for (int i = 0; i < TSignals::Instance()->Count(); ++i)
        TSignals::Instance()->Item(i)->UnregisterCallback(&callbacks[size_t(i)]);
    const int signalCount = TSignals::Instance()->Count();
    TVariableSignal::UnbindAll(active);
    TSignals::Cleanup();
    ReceiveSeams().tracer = nullptr;
    if (reader.reads == 0 || calls == 0 || points == 0) {
        std::fprintf(stderr, "no signal was decoded\n");
        return 1;
    }
    std::printf("BENCH receive_path.decode_ns_per_frame %.1f ns\n", decoded.nsPerFrame - plain.nsPerFrame);
    std::printf("BENCH receive_path.plain_ns_per_frame %.1f ns\n", plain.nsPerFrame);
    std::printf("BENCH receive_path.symbols_ns_per_frame %.1f ns\n", decoded.nsPerFrame);
    std::printf("BENCH receive_path.symbols_ratio %.2f x\n", 1e9 / decoded.nsPerFrame / kBaseline);
    std::printf("BENCH receive_path.symbols_allocs_per_frame %.4f allocations\n", decoded.allocsPerFrame);
    std::printf("BENCH receive_path.signals_per_frame %.1f signals\n",
                double(reader.reads) / double(uint64_t(kBuses) * (100000 + 2000)));
    std::printf("BENCH receive_path.active_signals %d signals\n", signalCount);
    std::printf("BENCH receive_path.signals_ns_per_frame %.1f ns\n", withSignals.nsPerFrame);
    std::printf("BENCH receive_path.signals_ratio %.2f x\n", 1e9 / withSignals.nsPerFrame / kBaseline);
    std::printf("BENCH receive_path.signals_allocs_per_frame %.4f allocations\n", withSignals.allocsPerFrame);
    std::printf("BENCH receive_path.signal_callbacks_per_frame %.1f callbacks\n",
                double(calls) / double(uint64_t(kBuses) * (100000 + 2000)));
    std::printf("BENCH receive_path.plot_ns_per_frame %.1f ns\n", withPlot.nsPerFrame - withoutPlot.nsPerFrame);
    std::printf("BENCH receive_path.plot_allocs_per_frame %.4f allocations\n",
                withPlot.allocsPerFrame - withoutPlot.allocsPerFrame);
    std::printf("BENCH receive_path.plot_points %llu points\n", static_cast<unsigned long long>(points));
    return reader.sum == 42.4242 ? 2 : 0;
}
