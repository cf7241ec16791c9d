// The J1939 engine and the driver interface library through the driver
// service:
//   1. two nodes exchange 1785-byte messages by RTS/CTS (255 packets per CTS)
//      and by BAM at interpacket time 0: transport frames per second, the
//      ratio to a 250 kbit/s bus (1,850 extended frames/s), the CPU per
//      packet of the nodes' receive and protocol threads (both nodes, so the
//      answering side's CTS work is in it too), the whole process's CPU per
//      packet (with the sending caller), and allocations per frame;
//   2. 16 connected idle nodes: the process's share of one core (the shared
//      1 ms ticker and the 50 ms polls);
//   3. MIVO_Write and MIVO_Read_Multi (batches 1, 100, 32768) against the
//      same requests sent on the driver's own device client;
//   4. a J1939 connection of the main program over the add-in's node: reads
//      of queued 8-byte and 1785-byte messages into its message buffer.
// The benchmark starts its own service in a private runtime folder.

#include "ConnectionBench.h"

#include "bench/support/AllocationCounter.h"

#include "addins/j1939/J1939Core.h"
#include "mivoapi/MivoApi.h"

#include "platform/driver/DriverDevice.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t Device = 7;

double cpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// CPU time of this process's threads named "J1939 receive" and "J1939
// protocol", from the scheduler's nanosecond run times.
double engineThreadsSeconds()
{
    double total = 0;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != "J1939 receive" && name != "J1939 protocol")
            continue;
        std::ifstream stat(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (stat >> ns)
            total += double(ns) / 1e9;
    }
    return total;
}

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TMivoApiTable table()
{
    TMivoApiTable t;
#define BIND(name) t.name = &::name;
    BIND(MIVO_OpenDevice) BIND(MIVO_CloseDevice) BIND(MIVO_RegisterHardware) BIND(MIVO_RegisterHardwarePCI)
    BIND(MIVO_RegisterNet) BIND(MIVO_RemoveNet) BIND(MIVO_RemoveHardware) BIND(MIVO_CloseAll) BIND(MIVO_Status)
    BIND(MIVO_ResetHardware) BIND(MIVO_ResetClient) BIND(MIVO_Write) BIND(MIVO_Read) BIND(MIVO_Read_Multi)
    BIND(MIVO_RegisterClient) BIND(MIVO_ConnectToNet) BIND(MIVO_RegisterMsg) BIND(MIVO_RemoveAllMsgs)
    BIND(MIVO_SetClientFilter) BIND(MIVO_SetClientFilterEx) BIND(MIVO_DisconnectFromNet) BIND(MIVO_RemoveClient)
    BIND(MIVO_GetDriverName) BIND(MIVO_Msg2Text) BIND(MIVO_GetDiagnostic) BIND(MIVO_GetSystemTime)
    BIND(MIVO_GetErrText) BIND(MIVO_SetHwParam) BIND(MIVO_GetHwParam) BIND(MIVO_SetNetParam) BIND(MIVO_GetNetParam)
    BIND(MIVO_SetClientParam) BIND(MIVO_GetClientParam) BIND(MIVO_VersionInfo) BIND(MIVO_SetDriverParam)
    BIND(MIVO_GetDriverParam) BIND(MIVO_WriteEx)
#undef BIND
    return t;
}

std::unique_ptr<clsJ1939Core> node(const TMivoApiTable &t, const QString &net, uint64_t name, uint8_t address)
{
    TJ1939Environment env;
    env.table = &t;
    auto n = std::make_unique<clsJ1939Core>(Device, QString(), env);
    n->SetNetName(net);
    n->SetName(name);
    n->SetPreferredAddress(address);
    n->OpenThroughout();
    n->SetInterpacketTime(0);
    if (!n->Connect() || !n->ClaimAddress(true, -1)) {
        std::fprintf(stderr, "node %02X did not start\n", address);
        std::exit(1);
    }
    return n;
}

// Sends count messages of 1785 bytes and waits for each to arrive.
bool transfer(clsJ1939Core &a, clsJ1939Core &b, int count, bool bam, uint64_t &packets)
{
    clsJ1939Msg m;
    m.SetID(bam ? 0x18FEF120u : 0x18EF2120u);
    m.SetLength(1785);
    clsJ1939RcvMsg got;
    for (int i = 0; i < count; ++i) {
        m.Data()[0] = uint8_t(i);
        if (!a.Write(&m, nullptr, !bam, 20000))
            return false;
        const double end = now() + 20;
        bool arrived = false;
        while (!arrived && now() < end) {
            if (b.Read(got, true, 1000) == 1)
                arrived = got.Length() == 1785;
        }
        if (!arrived)
            return false;
        packets += 255 + (bam ? 1 : 3);
    }
    return true;
}

void mivoVersusClient()
{
    uint8_t a = 0, b = 0, na = 0, nb = 0;
    MIVO_RegisterClient(Device, "bench a", 0, &a);
    MIVO_RegisterClient(Device, "bench b", 0, &b);
    MIVO_ConnectToNet(Device, a, "Virtual3", &na);
    MIVO_ConnectToNet(Device, b, "Virtual3", &nb);
    static tagMivoMsg buffer[MIVO_READ_MULTI_MAX];
    std::vector<uint8_t> answer(8 + MIVO_READ_MULTI_MAX * 23);
    // The driver's own client: a device of its own with clients of its own.
    std::unique_ptr<Driver::IDriverDevice> dev = Driver::openDriverDevice("mivo_virtual");
    auto rawCall = [&](uint32_t op, const void *in, uint32_t inLen, uint8_t *out, uint32_t outLen) {
        uint32_t bytes = 0;
        dev->ioControl(Driver::recordCode(op), in, inLen, out, outLen, bytes);
    };
    uint8_t ca = 0, cb = 0, nca = 0, ncb = 0;
    for (auto [name, client] : {std::pair<const char *, uint8_t *>{"raw a", &ca}, {"raw b", &cb}}) {
        uint8_t in[28] = {}, out[8] = {};
        std::memcpy(in, name, std::strlen(name));
        rawCall(Driver::OpRegisterClient, in, sizeof in, out, sizeof out);
        *client = out[4];
    }
    for (auto [client, net] : {std::pair<uint8_t, uint8_t *>{ca, &nca}, {cb, &ncb}}) {
        uint8_t in[22] = {client}, out[8] = {};
        std::memcpy(in + 1, "Virtual4", 8);
        rawCall(Driver::OpConnectToNet, in, sizeof in, out, sizeof out);
        *net = out[4];
    }
    for (int batch : {1, 100, 32768}) {
        const int rounds = batch == 1 ? 2000 : batch == 100 ? 100 : 3;
        MIVO_CANMSG m {0x18FEF100, 0x02, 8, {1, 2, 3, 4, 5, 6, 7, 8}};
        MIVO_TIMESTAMP t {};
        auto drain = [&](bool lib, int want) {
            int got = 0;
            const double end = now() + 10;
            while (got < want && now() < end) {
                uint32_t n = 0;
                if (lib) {
                    MIVO_Read_Multi(Device, b, buffer, uint32_t(want - got), &n);
                } else {
                    uint8_t in[8] = {cb};
                    const int32_t max = want - got;
                    std::memcpy(in + 4, &max, 4);
                    uint32_t bytes = 0;
                    dev->ioControl(Driver::recordCode(Driver::OpReadMulti), in, 8, answer.data(),
                                   uint32_t(answer.size()), bytes);
                    std::memcpy(&n, answer.data() + 4, 4);
                }
                got += int(n);
            }
            if (got < want)
                std::fprintf(stderr, "batch %d: %d of %d frames arrived\n", want, got, want);
        };
        double seconds[2] = {};
        for (int lib = 0; lib < 2; ++lib) {
            const double t0 = now();
            for (int r = 0; r < rounds; ++r) {
                for (int i = 0; i < batch; ++i) {
                    // A full transmit queue is waited out, as a sender does.
                    for (uint32_t r = 1; r & (Driver::XmtFull | Driver::QXmtFull);) {
                        if (lib) {
                            r = MIVO_Write(Device, a, na, &m, &t);
                        } else {
                            uint8_t in[24], out[4] = {};
                            in[0] = ca;
                            in[1] = nca;
                            std::memcpy(in + 2, &m, 14);
                            std::memcpy(in + 16, &t, 8);
                            uint32_t bytes = 0;
                            dev->ioControl(Driver::recordCode(Driver::OpWrite), in, 24, out, 4, bytes);
                            std::memcpy(&r, out, 4);
                        }
                        if (r & (Driver::XmtFull | Driver::QXmtFull))
                            std::this_thread::yield();
                    }
                }
                drain(lib != 0, batch);
            }
            seconds[lib] = now() - t0;
        }
        // The library's time over the client's: 1.0 is as fast, 1.2 is 20 % slower.
        std::printf("BENCH mivoapi.write_read_multi_%d_ratio %.3f x\n", batch, seconds[1] / seconds[0]);
    }
    MIVO_RemoveClient(Device, a);
    MIVO_RemoveClient(Device, b);
}

} // namespace

int main()
{
    char dir[] = "/tmp/bench-j1939-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    setenv("XDG_RUNTIME_DIR", dir, 1);
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    const TMivoApiTable t = table();

    auto a = node(t, QStringLiteral("Virtual1"), 0x1000, 0x20);
    auto b = node(t, QStringLiteral("Virtual1"), 0x2000, 0x21);
    uint64_t packets = 0;
    transfer(*a, *b, 2, false, packets); // warm-up: pools and rings grow
    transfer(*a, *b, 2, true, packets);
    packets = 0;
    const double engine0 = engineThreadsSeconds();
    // Every thread's allocations: the sessions live on the nodes' threads.
    bench::AllocationCounter::reset();
    bench::AllocationCounter::countAllThreads(true);
    const double cpu0 = cpuSeconds(), t0 = now();
    const bool ok = transfer(*a, *b, 20, false, packets) && transfer(*a, *b, 20, true, packets);
    const double wall = now() - t0, cpu = cpuSeconds() - cpu0;
    bench::AllocationCounter::countAllThreads(false);
    const double engine = engineThreadsSeconds() - engine0; // reading /proc allocates: outside the count
    const long allocs = bench::AllocationCounter::count();
    if (!ok) {
        std::fprintf(stderr, "a transfer failed\n");
        return 1;
    }
    const double fps = double(packets) / wall;
    std::printf("BENCH j1939.tp_frames_per_s %.0f frames/s\n", fps);
    std::printf("BENCH j1939.ratio %.2f x\n", fps / 1850.0);
    std::printf("BENCH j1939.cpu_ns_per_packet %.0f ns\n", engine * 1e9 / double(packets));
    std::printf("BENCH j1939.process_cpu_ns_per_packet %.0f ns\n", cpu * 1e9 / double(packets));
    std::printf("BENCH j1939.allocations_per_frame %.4f allocations\n", double(allocs) / double(packets));
    a.reset();
    b.reset();

    std::vector<std::unique_ptr<clsJ1939Core>> idle;
    for (int i = 0; i < 16; ++i)
        idle.push_back(node(t, QStringLiteral("Virtual2"), 0x3000 + i, uint8_t(0x40 + i)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double c0 = cpuSeconds(), w0 = now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::printf("BENCH j1939.idle16_core_share %.2f %%\n", (cpuSeconds() - c0) * 100.0 / (now() - w0));
    idle.clear();

    mivoVersusClient();
    benchConnectionReads(t);
    return 0;
}
