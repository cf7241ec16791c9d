// The transmit scheduler's pass over 1,000 periodic rows (1 to 10 ms) on 16
// CAN FD connections for 10 s of bus time, with a set-up delay of 20 ms and
// without. The connections write into a recording protocol that stamps each
// frame as a driver would: at its due time when it arrives early enough,
// else when it arrives; lateness = stamp - due time. Bus time moves in 10 ms
// steps (the pass grid), so the figures do not depend on the machine's load;
// the CPU figure is the main thread's CPU time in the passes per sent frame.
// Also the .xmt load and save of 10,000 rows.
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/TransmitManager.h"
#include "veltrix/connections/XmtMessages.h"

#include "bench/support/AllocationCounter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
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

} // namespace

int main(int argc, char **argv)
{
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
