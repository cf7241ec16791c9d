// The transmit scheduler's pass over 1,000 periodic rows (1 to 10 ms) on 16
// CAN FD connections for 10 s of bus time, with a set-up delay of 20 ms and
// without. The connections write into a recording protocol that stamps each
// frame as a driver would: at its due time when it arrives early enough,
// else when it arrives; lateness = stamp - due time. Bus time moves in 10 ms
// steps (the pass grid), so the figures do not depend on the machine's load;
// the CPU figure is the main thread's CPU time in the passes per sent frame.
// Also the .xmt load and save of 10,000 rows.
//
// --load N: the scheduler as it runs in the program (its own trigger, the
// main thread's event loop, the machine's clock) for 3 s while N threads
// keep every core busy; 64 rows of 1 to 10 ms on 4 connections with a
// set-up delay of 20 ms. Lateness = when the frame reached the driver minus
// its due time (0 when it came before it); the gap is the longest time
// between two frames of one row, in that row's cycles. On a virtual machine
// the host may run other guests on our cores: the share of CPU time stolen
// that way during the run is printed too, since no thread of ours can be on
// time while its core is taken away.
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/TransmitManager.h"
#include "veltrix/connections/XmtMessages.h"

#include "bench/support/AllocationCounter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

uint64_t g_busTime = 0;

class TStampingProtocol final : public TConnectionProtocol
{
public:
    explicit TStampingProtocol(TConnection *owner) : TConnectionProtocol(owner) { lateness.reserve(1 << 21); }
    std::vector<uint32_t> lateness;
    bool GetSystemTime(uint64_t &micros) override
    {
        micros = g_busTime;
        return true;
    }
    bool Write(const TMsgBuff &, uint64_t sendTime) override
    {
        const uint64_t stamp = std::max(sendTime, g_busTime);
        lateness.push_back(uint32_t(stamp - sendTime));
        return true;
    }
};

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void run(const char *prefix, int delayMs, TConnections &all, std::vector<TStampingProtocol *> &protocols)
{
    TTransmitManager::SetTransmitSetupTimeDelay(delayMs);
    TXmtMessages list;
    g_busTime = 1000000;
    for (int i = 0; i < 1000; ++i) {
        TMsgBuff m;
        m.SetID(uint32_t(i));
        m.SetIsFD(true);
        m.SetDataLength(16);
        TXmtMsg *row = list.UpdateMsg(all.GetItem(i % 16), m);
        row->StoreCycleTime(uint64_t(1 + i % 10) * 1000);
        row->SetNextSendTime(g_busTime + 50000 + uint64_t(i % 97) * 100);
    }
    list.CheckRegisterSource();
    for (TStampingProtocol *p : protocols)
        p->lateness.clear();
    TTransmitManager *m = TTransmitManager::Instance();
    m->SetNowSource([] { return g_busTime; });
    long sent = 0;
    double cpu = 0;
    bench::AllocationCounter::reset();
    for (int pass = 0; pass < 1000; ++pass) {
        g_busTime += 10000;
        const double t0 = cpuSeconds();
        bench::AllocationCounter::countThisThread(true);
        sent += m->TransmitCheck();
        bench::AllocationCounter::countThisThread(false);
        cpu += cpuSeconds() - t0;
    }
    std::vector<uint32_t> all_lateness;
    for (TStampingProtocol *p : protocols)
        all_lateness.insert(all_lateness.end(), p->lateness.begin(), p->lateness.end());
    std::sort(all_lateness.begin(), all_lateness.end());
    auto pct = [&](double q) { return all_lateness.empty() ? 0u : all_lateness[size_t(q * double(all_lateness.size() - 1))]; };
    std::printf("BENCH xmt_scheduler.%slateness_p50_us %u us\n", prefix, pct(0.5));
    std::printf("BENCH xmt_scheduler.%slateness_p99_us %u us\n", prefix, pct(0.99));
    std::printf("BENCH xmt_scheduler.%scpu_ns_per_frame %.1f ns\n", prefix, sent ? cpu * 1e9 / double(sent) : 0.0);
    std::printf("BENCH xmt_scheduler.%sallocs_per_frame %.4f allocs\n", prefix,
                sent ? double(bench::AllocationCounter::count()) / double(sent) : 0.0);
    std::printf("BENCH xmt_scheduler.%sframes_per_s %.0f frames/s\n", prefix, double(sent) / 10.0);
    list.ClearAll();
}

void fileFigures(TConnections &all)
{
    TXmtMessages list;
    for (int i = 0; i < 10000; ++i) {
        TMsgBuff m;
        m.SetID(uint32_t(i % 2048));
        m.SetDLC(8);
        m.SetData64(uint64_t(i) * 0x0101010101ull);
        TXmtMsg *row = list.UpdateMsg(all.GetItem(i % 2), m);
        row->StoreCycleTime(uint64_t(i % 100) * 1000);
        row->StoreComment(i % 10 ? QString() : QStringLiteral("comment %1").arg(i));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.xmt"));
    auto t0 = std::chrono::steady_clock::now();
    list.SaveToFile(file);
    auto t1 = std::chrono::steady_clock::now();
    TXmtMessages back;
    back.LoadFromFile(file);
    auto t2 = std::chrono::steady_clock::now();
    std::printf("BENCH xmt_scheduler.file_save_10000_ms %.1f ms\n",
                std::chrono::duration<double, std::milli>(t1 - t0).count());
    std::printf("BENCH xmt_scheduler.file_load_10000_ms %.1f ms (%d rows)\n",
                std::chrono::duration<double, std::milli>(t2 - t1).count(), back.RowCount());
    back.ClearAll();
    list.ClearAll();
}

uint64_t steadyMicros()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count());
}

// A driver on the machine's clock: a frame goes out at its due time or,
// when it comes later, when it comes.
class TClockProtocol final : public TConnectionProtocol
{
public:
    struct TSent {
        uint32_t id;
        uint64_t due, out;
    };
    explicit TClockProtocol(TConnection *owner) : TConnectionProtocol(owner) { sent.reserve(1 << 18); }
    std::vector<TSent> sent;
    bool GetSystemTime(uint64_t &micros) override
    {
        micros = steadyMicros();
        return true;
    }
    bool Write(const TMsgBuff &m, uint64_t sendTime) override
    {
        const uint64_t arrived = steadyMicros();
        sent.push_back({m.ID(), sendTime, std::max(sendTime, arrived)});
        return true;
    }
};

// The machine's total and stolen CPU time from the first line of /proc/stat
// (zeros where it cannot be read).
struct TCpuTimes {
    uint64_t total = 0, steal = 0;
};

TCpuTimes cpuTimes()
{
    std::ifstream stat("/proc/stat");
    std::string cpu;
    uint64_t field[8] = {};  // user nice system idle iowait irq softirq steal
    TCpuTimes t;
    if (!(stat >> cpu) || cpu != "cpu")
        return t;
    for (uint64_t &f : field)
        if (!(stat >> f))
            return {};
    for (uint64_t f : field)
        t.total += f;
    t.steal = field[7];
    return t;
}

int loaded(int argc, char **argv, int threads)
{
    QCoreApplication app(argc, argv);
    TConnections &all = *TConnections::Initialize();
    std::vector<TClockProtocol *> protocols;
    for (int i = 0; i < 4; ++i) {
        TConnection *c = all.AddConnection(QStringLiteral("l%1@mivo_virtual").arg(i), QStringLiteral("L%1").arg(i));
        auto p = std::make_unique<TClockProtocol>(c);
        protocols.push_back(p.get());
        c->SetProtocolObjectForTest(std::move(p));
        c->ForceStateForTest(true, true);
    }
    TTransmitManager::Initialize();
    TTransmitManager::SetTransmitSetupTimeDelay(20);
    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    for (int i = 0; i < threads; ++i)
        busy.emplace_back([&stop] {
            volatile uint64_t x = 0;
            while (!stop.load(std::memory_order_relaxed))
                x = x + 1;
        });
    std::map<uint32_t, uint64_t> cycles;
    TXmtMessages list;
    const uint64_t start = steadyMicros() + 100000;
    for (int i = 0; i < 64; ++i) {
        TMsgBuff m;
        m.SetID(uint32_t(0x100 + i));
        m.SetDLC(8);
        TXmtMsg *row = list.UpdateMsg(all.GetItem(i % 4), m);
        const uint64_t cycle = uint64_t(1 + i % 10) * 1000;
        cycles[m.ID()] = cycle;
        row->StoreCycleTime(cycle);
        row->SetNextSendTime(start + uint64_t(i % 7) * 100);
    }
    // The start of every pass, to tell late passes from late frames.
    std::vector<uint64_t> passes;
    passes.reserve(1000);
    TTransmitManager::Instance()->SetNowSource([&passes] {
        const uint64_t t = steadyMicros();
        passes.push_back(t);
        return t;
    });
    list.CheckRegisterSource();
    const TCpuTimes before = cpuTimes();
    QTimer::singleShot(3100, &app, &QCoreApplication::quit);
    app.exec();
    const TCpuTimes after = cpuTimes();
    stop = true;
    for (std::thread &t : busy)
        t.join();
    list.ClearAll();

    std::vector<uint32_t> lateness;
    std::map<uint32_t, uint64_t> last;
    double worstGap = 0;
    uint64_t worstGapUs = 0;
    uint64_t worstGap10ms = 0;  // of the 10 ms rows, the case seen on a loaded machine
    for (TClockProtocol *p : protocols)
        for (const TClockProtocol::TSent &f : p->sent) {
            lateness.push_back(uint32_t(f.out - f.due));
            if (auto it = last.find(f.id); it != last.end() && f.out > it->second) {
                const uint64_t gap = f.out - it->second;
                if (cycles[f.id] == 10000)
                    worstGap10ms = std::max(worstGap10ms, gap);
                if (double(gap) / double(cycles[f.id]) > worstGap) {
                    worstGap = double(gap) / double(cycles[f.id]);
                    worstGapUs = gap;
                }
            }
            last[f.id] = std::max(last[f.id], f.out);
        }
    std::sort(lateness.begin(), lateness.end());
    auto pct = [&](double q) { return lateness.empty() ? 0u : lateness[size_t(q * double(lateness.size() - 1))]; };
    uint64_t passGap = 0;
    for (size_t i = 1; i < passes.size(); ++i)
        passGap = std::max(passGap, passes[i] - passes[i - 1]);
    std::printf("BENCH xmt_scheduler.loaded_passes %zu passes\n", passes.size());
    std::printf("BENCH xmt_scheduler.loaded_max_pass_gap_us %llu us\n", static_cast<unsigned long long>(passGap));
    std::printf("BENCH xmt_scheduler.loaded_threads %d threads\n", threads);
    const uint64_t total = after.total - before.total;
    std::printf("BENCH xmt_scheduler.loaded_steal_percent %.1f %%\n",
                total ? 100.0 * double(after.steal - before.steal) / double(total) : 0.0);
    std::printf("BENCH xmt_scheduler.loaded_frames %zu frames\n", lateness.size());
    std::printf("BENCH xmt_scheduler.loaded_lateness_p50_us %u us\n", pct(0.5));
    std::printf("BENCH xmt_scheduler.loaded_lateness_p99_us %u us\n", pct(0.99));
    std::printf("BENCH xmt_scheduler.loaded_lateness_max_us %u us\n", lateness.empty() ? 0u : lateness.back());
    std::printf("BENCH xmt_scheduler.loaded_max_gap_cycles %.2f cycles\n", worstGap);
    std::printf("BENCH xmt_scheduler.loaded_max_gap_us %llu us\n", static_cast<unsigned long long>(worstGapUs));
    std::printf("BENCH xmt_scheduler.loaded_max_gap_10ms_rows_us %llu us\n",
                static_cast<unsigned long long>(worstGap10ms));
    TTransmitManager::Cleanup();
    TConnections::Cleanup();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0)
        return loaded(argc, argv, std::max(0, std::atoi(argv[2])));
    QCoreApplication app(argc, argv);
    TConnections &all = *TConnections::Initialize();
    std::vector<TStampingProtocol *> protocols;
    for (int i = 0; i < 16; ++i) {
        TConnection *c = all.AddConnection(QStringLiteral("n%1@mivo_virtual").arg(i), QStringLiteral("N%1").arg(i));
        auto p = std::make_unique<TStampingProtocol>(c);
        protocols.push_back(p.get());
        c->SetProtocolObjectForTest(std::move(p));
        c->ForceStateForTest(true, true);
    }
    TTransmitManager::Initialize();
    // --file-only: only the .xmt figures, without the 20 s of scheduling (for profiling them).
    if (!(argc == 2 && std::strcmp(argv[1], "--file-only") == 0)) {
        run("", 20, all, protocols);
        run("nodelay_", 0, all, protocols);
    }
    fileFigures(all);
    TTransmitManager::Cleanup();
    TConnections::Cleanup();
    return 0;
}
