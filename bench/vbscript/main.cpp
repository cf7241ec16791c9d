// The script engine's figures: simple arithmetic in a loop, a by-name host
// call against the layer's own by-name call, and a call from a worker's
// script to an object of the main thread. With --run FILE [ARG...] it runs
// a script file instead (see ScriptRunner).
#include "ScriptRunner.h"

#include "common/automation/ComObjEx.h"
#include "platform/com/DispatchCall.h"
#include "platform/script/ScriptEngine.h"
#include "platform/script/ScriptMainThreadProxy.h"
#include "platform/threads/MainThread.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

struct IBenchCounter : IDispatch
{
    virtual int32_t Add(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IBenchCounter, IDispatch, "{7A31C0E2-5B64-4F0A-9D17-3E8B2C6A4F01}")

namespace {

// Built on the first call and shared by every counter after that.
const TypeLib &benchLib()
{
    static const TypeLib lib("{7A31C0E2-5B64-4F0A-9D17-3E8B2C6A4F00}"_guid, "ScriptBench", 1, 0,
                             {{IID_IBenchCounter, "IBenchCounter"}});
    return lib;
}

// The object both call benches use. Add does next to nothing, so the time measured is that of the
// way to it.
class TBenchCounter final : public TAutoIntfObjectEx<IBenchCounter>
{
    Q_OBJECT
public:
    TBenchCounter() : TAutoIntfObjectEx(&benchLib(), IID_IBenchCounter) {}
    Q_INVOKABLE int32_t Add(int32_t value) override { return m_total += value; }
    int32_t m_total = 0;
};

// Wall time of a single run of body, by a clock that can't be set back.
double seconds(const std::function<void()> &body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One pass of the loop counts as one operation, though it holds a Mod, an addition and an
// assignment. Compiling the short script is timed too, but is spread over 10 million passes.
double simpleOpsPerSecond()
{
    vbs::ScriptEngine engine;
    constexpr int kIterations = 10'000'000;
    const double s = seconds([&] {
        engine.addCode(QStringLiteral("s = 0\nFor i = 1 To %1\ns = s + i Mod 7\nNext").arg(kIterations));
    });
    return kIterations / s;
}

void hostCalls(double &scriptUs, double &nameUs)
{
    // Declared before the engine, so it is destroyed after it and the engine never holds a counter
    // that is gone.
    TBenchCounter counter;
    IDispatch *disp = counter.dispatch();
    constexpr int kCalls = 200'000;
    vbs::ScriptEngine engine;
    engine.addNamedItem(QStringLiteral("Counter"), disp);
    engine.addCode(QStringLiteral("For i = 1 To 1000 : Counter.Add 1 : Next")); // warm up
    // Seconds are turned into microseconds per call: 0.1 s for 200,000 calls is 0.5 µs.
    scriptUs = seconds([&] {
                   engine.addCode(QStringLiteral("For i = 1 To %1\nCounter.Add 1\nNext").arg(kCalls));
               }) * 1e6 / kCalls;
    // The same number of calls to the same object without a script, so the ratio of both times
    // shows what the engine adds. Building the argument list is part of each call.
    nameUs = seconds([&] {
                 for (int i = 0; i < kCalls; ++i)
                     dispatchCall(disp, QStringLiteral("Add"), {Variant(int32_t(1))});
             }) * 1e6 / kCalls;
}

// A script on a worker calling an object of the main thread through the
// proxy; the median of single calls.
double marshalledCallUs(QCoreApplication &app)
{
    TBenchCounter counter;
    IDispatch *proxy = vbs::ScriptMainThreadProxy::wrap(counter.dispatch(), {});
    std::vector<double> samples;
    QThread *worker = QThread::create([&] {
        // The engine is created, used and reset all on the worker's thread.
        vbs::ScriptEngine engine;
        engine.addNamedItem(QStringLiteral("Counter"), proxy);
        // The function is defined before the timing, so a sample covers only running it.
        engine.addCode(QStringLiteral("Function one() : Counter.Add 1 : End Function"));
        for (int i = 0; i < 2000; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine.run(QStringLiteral("one"));
            samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        engine.reset();
    });
    worker->start();
    // The calls are carried out on the main thread, so this wait has to serve them; a plain
    // QThread::wait would block the thread that the worker is waiting for.
    platform::MainThread::waitForThread(worker);
    delete worker;
    // Released only after the worker has ended, as its engine uses the proxy until then. For the
    // same reason samples needs no lock: it is read only from here on.
    proxy->Release();
    Q_UNUSED(app);
    std::sort(samples.begin(), samples.end());
    // With 2000 samples this is index 1000, the upper of the two middle values. The median keeps a
    // few slow calls from shifting the figure.
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--run") == 0) {
        QCoreApplication app(argc, argv);
        QStringList args;
        // argv[2] is the script itself, so its own arguments start at 3.
        for (int i = 3; i < argc; ++i)
            args.append(QString::fromLocal8Bit(argv[i]));
        return ScriptRunner::run(QString::fromLocal8Bit(argv[2]), args);
    }
    // Reached only when --run came without a file name, since the case with one has returned
    // above.
    if (argc >= 2 && std::strcmp(argv[1], "--run") == 0) {
        std::fprintf(stderr, "usage: %s --run FILE.vbs [ARG...]\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const double ops = simpleOpsPerSecond();
    double scriptUs = 0, nameUs = 0;
    hostCalls(scriptUs, nameUs);
    const double marshalled = marshalledCallUs(app);
    std::printf("BENCH vbscript.simple_ops_per_s %.0f ops/s\n", ops);
    std::printf("BENCH vbscript.host_call_us %.3f us\n", scriptUs);
    std::printf("BENCH com_call_by_name %.3f us\n", nameUs);
    std::printf("BENCH vbscript.host_call_to_by_name_ratio %.2f x\n", scriptUs / nameUs);
    std::printf("BENCH vbscript.marshalled_call_us %.2f us\n", marshalled);
    return 0;
}

#include "main.moc"
