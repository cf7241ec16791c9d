// Standard macro figures: compile speed of a 10,000-line source (all
// passes), interpreter steps of a non-waiting loop, the receive hook's cost
// for a frame that passes and one that the filter rejects (with the
// allocations counted), the wake-up of a waitid by a frame from another
// thread, and sends carried to the main thread.
#include "bench/support/AllocationCounter.h"
#include "platform/threads/MainThread.h"
#include "veltrix/stdmacros/MacroCompiler.h"
#include "veltrix/stdmacros/StandardMacroRun.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace StdMacro;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

uint64_t micros()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count());
}

TCompiledMacro compile(const QString &source)
{
    const IMacroCompileContext none;
    TStandardMacroHeader header;
    TMacroErrorInfo err;
    TCompiledMacro m;
    const QString full = source.startsWith(QLatin1String("FormatVersion")) ? source : "FormatVersion=6.0\r\n" + source;
    if (!PreCompileMacro(full, header, none, true, err) || !CompileMacro(full, header, none, true, m, err))
        std::fprintf(stderr, "compile error %d at %u\n", err.nType, err.dwIndex);
    return m;
}

class BenchHost : public IMacroRunHost
{
public:
    TStandardMacroRun *run = nullptr;
    uint64_t steps = 0, limit = 0;
    bool realClock = false;
    std::atomic<uint64_t> sends{0};
    bool viaMainThread = false;

    uint64_t Now() override
    {
        if (limit && ++steps >= limit && run)
            run->RequestStop();
        return realClock ? micros() : steps;
    }
    void Sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    TDefaultConnection DefaultConnection(bool, int) override { return {true, true, 1}; }
    TSendResult Send(int, const TMacroMessage &) override
    {
        if (viaMainThread)
            platform::MainThread::run([this] { ++sends; });
        else
            ++sends;
        return TSendResult::Sent;
    }
    void Status(const QString &) override {}
};

void compileSpeed()
{
    QString source = "FormatVersion=6.0\r\n";
    const char *lines[] = {"L%1: send 1 123h 8 1 2 3 4 5 6 7 8", "waitid 100 1 200h", "if true",
                           "goto L%1", "print \"line %1\"", "checkdata 2 11h 2*h", "; a comment", "wait 10"};
    for (int i = 0; i < 10000; ++i)
    {
        const QString line = QString::fromLatin1(lines[i % 8]);
        source += (line.contains(QLatin1String("%1")) ? line.arg(i / 8) : line) + "\r\n";
    }
    const auto start = Clock::now();
    int rounds = 0;
    while (seconds(start) < 1.0) {
        compile(source);
        ++rounds;
    }
    std::printf("BENCH stdmacro.compile_lines_per_s %.0f lines/s\n", 10000.0 * rounds / seconds(start));
}

void stepSpeed()
{
    const TCompiledMacro m = compile("L: checkid 100h\r\nif true\r\nend\r\ngoto L\r\n");
    BenchHost host;
    host.limit = 20'000'000;
    TMacroRunOptions options;
    options.showTimestamps = false;
    TStandardMacroRun run(m.header, m.program, host, options);
    host.run = &run;
    const auto start = Clock::now();
    run.Execute();
    std::printf("BENCH stdmacro.steps_per_s %.0f steps/s\n", double(host.steps) / seconds(start));
}

void processCost()
{
    const TCompiledMacro m = compile("waitid infinite 1 100h\r\n");
    BenchHost host;
    TStandardMacroRun run(m.header, m.program, host, {});
    std::thread worker([&] { run.Execute(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    TMacroMessage pass, reject;
    pass.id = 0x100;
    reject.id = 0x555;
    const int n = 2'000'000;
    bench::AllocationCounter::reset();
    bench::AllocationCounter::countThisThread(true);
    auto start = Clock::now();
    for (int i = 0; i < n; ++i)
        run.ProcessMessage(2, reject);
    const double rejectNs = seconds(start) * 1e9 / n;
    // Passing frames from another bus, in batches that fit the queue. They
    // cannot end the wait: while the worker blocks on an empty queue they are
    // dropped at the push, as its drain would drop them; frames that do get
    // queued wake it only when the queue is half full. Between batches
    // (untimed) the bench waits until the next batch fits. The wake of a frame
    // the wait wants is the waitid_wake_us figure.
    constexpr uint32_t batch = 200;
    double passTime = 0;
    int passed = 0;
    for (int round = 0; round < 1000; ++round) {
        while (run.Queue().Count() > TMacroReceiveQueue::Capacity - batch)
            std::this_thread::yield();
        start = Clock::now();
        for (uint32_t i = 0; i < batch; ++i)
            run.ProcessMessage(2, pass);
        passTime += seconds(start);
        passed += batch;
    }
    const double passNs = passTime * 1e9 / passed;
    bench::AllocationCounter::countThisThread(false);
    std::printf("BENCH stdmacro.process_ns_pass %.1f ns\n", passNs);
    std::printf("BENCH stdmacro.process_ns_reject %.1f ns\n", rejectNs);
    std::printf("BENCH stdmacro.process_allocations %ld allocations\n", bench::AllocationCounter::count());
    run.RequestStop();
    worker.join();
}

void wakeLatency()
{
    const TCompiledMacro m = compile("L: waitid infinite 1 100h\r\ngoto L\r\n");
    struct WakeHost : BenchHost {
        std::atomic<uint64_t> woke{0};
        std::atomic<int> confirmed{0};
        void Status(const QString &line) override
        {
            if (line.contains(QLatin1String("Done"))) {
                woke = micros();
                ++confirmed;
            }
        }
    } host;
    host.realClock = true;
    TMacroRunOptions options;
    options.showTimestamps = false;
    TStandardMacroRun run(m.header, m.program, host, options);
    std::thread worker([&] { run.Execute(); });
    // Frames before the run's start are not received; let it begin.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<double> samples;
    TMacroMessage frame;
    frame.id = 0x100;
    for (int i = 0; i < 2000; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        const int before = host.confirmed;
        const uint64_t sent = micros();
        run.ProcessMessage(1, frame);
        while (host.confirmed == before)
            std::this_thread::yield();
        samples.push_back(double(host.woke - sent));
    }
    run.RequestStop();
    worker.join();
    std::sort(samples.begin(), samples.end());
    std::printf("BENCH stdmacro.waitid_wake_us %.1f us\n", samples[samples.size() / 2]);
}

void sendSpeed()
{
    const TCompiledMacro m = compile("statusoutput false\r\nL: send 1 123h 8 1 2 3 4 5 6 7 8\r\ngoto L\r\n");
    BenchHost host;
    host.viaMainThread = true;
    TMacroRunOptions options;
    options.showTimestamps = false;
    TStandardMacroRun run(m.header, m.program, host, options);
    host.run = &run;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        run.Execute();
        done = true;
        platform::MainThread::notify();
    });
    const auto start = Clock::now();
    platform::MainThread::waitServing([&] { return seconds(start) >= 1.0; }, 2000);
    const double rate = double(host.sends) / seconds(start);
    run.RequestStop();
    platform::MainThread::waitServing([&] { return done.load(); });
    worker.join();
    std::printf("BENCH stdmacro.sends_per_s %.0f sends/s (main-thread hop, no driver)\n", rate);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    compileSpeed();
    stepSpeed();
    processCost();
    wakeLatency();
    sendSpeed();
    return 0;
}
