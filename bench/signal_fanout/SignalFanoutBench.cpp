// What a signal value costs on its way out: the callbacks of one bound
// signal per received frame, the watch window under a busy bus (main-thread
// share and repaints per second), and the signal server pushing advised
// items to one client.
#include "bench/support/ThreadSeconds.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/VariableSignal.h"
#include "veltrix/symbols/ui/WatchList.h"
#include "veltrix/symbols/ui/WatchModel.h"

#include "common/automation/ComObjEx.h"
#include "platform/win/DdeClient.h"
#include "platform/win/DdeServer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// The instances live in a stack array and are registered by address, so each one must be
// unregistered before that array goes out of scope.
class TCounter final : public TNotCountedInterfacedObject<IVTSignalCallback>
{
public:
    long long n = 0;
    void OnChangeValue(IVTSignal *) override { ++n; }
    void OnRemove(IVTSignal *) override {}
    void OnChange(IVTSignal *) override {}
};

// Builds one symbol with one multiplexer whose variables share the eight data bytes. Above eight
// variables they overlap: with 50, variables 0, 8, 16 and so on up to 48 all read byte 0, so one
// changed byte reaches six or seven of them.
std::unique_ptr<TSymbols> makeSymbols(int variables)
{
    TSymbolFileDesc file;
    TSymbolDesc sym;
    sym.name = "Bench";
    TMultiplexerDesc mux;
    for (int i = 0; i < variables; ++i) {
        TVariableDesc v;
        v.name = QStringLiteral("V%1").arg(i);
        // Variable 10 starts at bit (10 % 8) * 8 = 16, the third byte, the same place as variable
        // 2.
        v.bitStart = (i % 8) * 8;
        v.bitCount = 8;
        v.max = 255;
        mux.variables.push_back(v);
    }
    sym.multiplexers.push_back(mux);
    file.symbols.push_back(sym);
    return std::make_unique<TSymbols>(file, QStringLiteral("Bench"));
}

double nowNs()
{
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TSignals::Initialize();

    // 100 callbacks on one bound signal, one frame at a time (5 kHz worth: 5,000 frames).
    {
        auto symbols = makeSymbols(1);
        TVariableSignal::BindAll(*symbols, *TSignals::Instance());
        TSignal *s = symbols->Item(0)->Multiplexers().Item(0)->Variables().Item(0)->Signal();
        TCounter counters[100];
        for (TCounter &c : counters)
            s->RegisterCallback(&c);
        TMultiplexer *mux = symbols->Item(0)->Multiplexers().Item(0);
        uint8_t bytes[8] = {};
        const int frames = 50000;
        const double t0 = nowNs();
        for (int i = 0; i < frames; ++i) {
            // The value wraps from 255 to 0, so two frames in a row never carry the same byte.
            bytes[0] = uint8_t(i);
            mux->SetData(bytes, 8, uint64_t(i));
        }
        // Divides by 50,000 * 100 = 5,000,000 callbacks, so the decoding done in SetData is spread
        // over them too. A loop of 100 ms gives 20 ns.
        const double ns = (nowNs() - t0) / (double(frames) * 100);
        std::printf("BENCH signal_fanout.ns_per_callback %.2f ns\n", ns);
        for (TCounter &c : counters)
            s->UnregisterCallback(&c);
        // The symbols are unbound while they still exist; they are destroyed at the end of this
        // block.
        TVariableSignal::UnbindAll(*symbols);
    }

    // 50 watches under 5,000 frames/s for one second of bus time.
    {
        auto symbols = makeSymbols(50);
        TVariableSignal::BindAll(*symbols, *TSignals::Instance());
        TWatchWindowManager *list = TWatchWindowManager::Initialize();
        TMultiplexer *mux = symbols->Item(0)->Multiplexers().Item(0);
        for (int i = 0; i < 50; ++i)
            list->AddWatch(mux->Variables().Item(i)->GetQualifiedName(), 0);
        TWatchModel model(list);
        model.ShowWatches(0);
        uint8_t bytes[8] = {};
        const double t0 = nowNs();
        for (int tick = 0; tick < 10; ++tick) {   // ten 100 ms rounds
            for (int i = 0; i < 500; ++i) {
                // Each frame changes one byte in turn and leaves the other seven as they were.
                bytes[i % 8] = uint8_t(i + tick);
                // The time stamps run on across rounds: tick 3, frame 20 gives 1520.
                mux->SetData(bytes, 8, uint64_t(tick * 500 + i));
            }
            // One flush follows 500 frames, so the cost of a round holds many value changes but a
            // single refresh.
            model.FlushDirty();
            for (int r = 0; r < model.WatchRows(); ++r)   // what painting the value cells reads
                (void)model.Row(r)->ValueText();
        }
        // The rounds run back to back without waiting, and the time they take is set against the
        // one second of bus time they stand for: 20 ms of work prints as 2 %.
        const double busyNs = nowNs() - t0;
        std::printf("BENCH signal_fanout.watch_cpu_percent %.3f %%\n", busyNs / 1e9 * 100);
        std::printf("BENCH signal_fanout.paints_per_s %d 1/s\n", model.Paints());
        TWatchWindowManager::Cleanup();
        TVariableSignal::UnbindAll(*symbols);
    }

    // 1,000 advised items at 100 Hz to one client.
    {
        TDdeMgr mgr(QStringLiteral("SignalFanoutBench"));
        QString error;
        if (!mgr.Listen(&error)) {
            std::printf("# no DDE endpoint: %s\n", qPrintable(error));
        } else {
            auto *conv = new TDdeServerConv(&mgr, QStringLiteral("Signals"));
            std::vector<TDdeServerItem *> items;
            for (int i = 0; i < 1000; ++i)
                items.push_back(new TDdeServerItem(conv, QStringLiteral("Item%1").arg(i)));
            // Shared between the client thread and this one, hence atomic.
            std::atomic<int> advised{0};
            std::atomic<long> received{0};
            std::atomic<bool> stop{false};
            // The client needs its own thread because this one has to run the event loop that
            // serves it. If opening or connecting fails the thread ends early, and the join below
            // still works.
            std::thread client([&] {
                TDdeClient c;
                QString e;
                if (!c.Open(mgr.SocketPath(), 5000, &e) || !c.Connect("Signals", &e))
                    return;
                for (int i = 0; i < 1000; ++i)
                    if (c.Advise(QStringLiteral("Item%1").arg(i), &e))
                        ++advised;
                QString name, value;
                while (!stop)
                    if (c.WaitData(&name, &value, 100, &e))
                        ++received;
            });
            QElapsedTimer limit;
            limit.start();
            // Events are processed while waiting so that the advise requests can be answered. The
            // limit of 30 seconds ends the wait when some advises fail and the count never reaches
            // 1000.
            while (advised < 1000 && limit.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // The main thread's CPU time for the changes and for everything
            // its event loop does to deliver them (rendering, writing).
            const double c0 = bench::threadSeconds();
            for (int round = 0; round < 100; ++round) {
                // Every round gives each item a text that differs from the round before, V=0 up to
                // V=99.
                for (TDdeServerItem *item : items)
                    item->SetValue(QStringLiteral("V=%1").arg(round));
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            const double spent = (bench::threadSeconds() - c0) * 1e9;
            // The texts still on their way are delivered before the client stops.
            QElapsedTimer drain;
            drain.start();
            // Ends as soon as all 100,000 texts have been read, or after two seconds if some do
            // not arrive.
            while (received < 100L * 1000 && drain.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // Must be set before the join, since the client's loop ends only when it sees the flag
            // between two WaitData calls.
            stop = true;
            client.join();
            std::printf("# the client had %d loops and read %ld texts\n", int(advised), long(received));
            // The CPU time is in nanoseconds here: 0.5 s is 5e8 ns, or 500,000 us, and over
            // 100,000 updates that makes 5 us each.
            std::printf("BENCH signal_fanout.server_us_per_update %.3f us\n", spent / 1e3 / (100.0 * 1000));
            // Deleted after the client thread has ended and while mgr, declared earlier in the
            // block, still exists.
            delete conv;
        }
    }
    TSignals::Cleanup();
    return 0;
}
