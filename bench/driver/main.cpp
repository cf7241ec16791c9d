// Throughput and latency of the emulated driver through its service:
// 16 writer processes on 16 CAN FD nets (each its own bus), one reader
// connected to all of them that empties its queue with multi-reads.
//   1. flat out: delivered frames per second, and the ratio to the physical
//      maximum of 16 buses (390,000 frames/s of 8-byte CAN FD frames at
//      1 Mbit/s nominal and 8 Mbit/s data rate);
//   2. paced at that physical maximum: median and 99th-percentile latency
//      from write to read, and the service's share of one core.
// The benchmark starts its own service in a private runtime folder.

#include "platform/driver/DriverConfig.h"
#include "platform/driver/DriverDevice.h"
#include "platform/driver/EntryCodec.h"
#include "platform/driver/ServiceProtocol.h"

#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Driver;

namespace {

constexpr int Buses = 16;
// Shared among the 16 writers in the paced phase, this is 24,375 frames/s each.
constexpr double PhysicalMax = 390000.0;
constexpr uint64_t PhaseMicros = 3000000;

struct Device {
    std::unique_ptr<IDriverDevice> d = openDriverDevice("mivo_virtual");
    // Room for an 8-byte head and 32768 entries of 23 bytes, 753,672 bytes in all. Every call
    // writes its answer here, so a result must be taken out before the next call.
    std::vector<uint8_t> out = std::vector<uint8_t>(8 + 32768 * 23);
    // Returns the result code from the first four bytes of the answer. A failed request, or an
    // answer too short to hold a code, gives 0xFFFFFFFF.
    uint32_t call(uint32_t op, const void *in, uint32_t inLen, uint32_t outCap = 268)
    {
        uint32_t bytes = 0;
        if (!d->ioControl(recordCode(op), in, inLen, out.data(), outCap, bytes) || bytes < 4)
            return 0xFFFFFFFFu;
        return load<uint32_t>(out.data());
    }
    // Returns the client handle from byte 4 of the answer, or 0 on failure. The name is copied
    // without a length check and must fit into the 28 bytes with its closing zero.
    uint8_t client(const std::string &name)
    {
        uint8_t in[28] = {};
        std::memcpy(in, name.c_str(), name.size());
        return call(OpRegisterClient, in, sizeof in, 8) == Ok ? out[4] : 0;
    }
    // Byte 0 is the client and the name follows, so a net name has at most 20 characters before
    // its closing zero. Returns the net handle, or 0 on failure.
    uint8_t connect(uint8_t client, const std::string &net)
    {
        uint8_t in[22] = {};
        in[0] = client;
        std::memcpy(in + 1, net.c_str(), net.size());
        return call(OpConnectToNet, in, sizeof in, 8) == Ok ? out[4] : 0;
    }
};

std::string netName(int i) { return "Bench" + std::to_string(i + 1); }

// Every net gets a hardware of its own: the number i + 1 in byte 0 of the hardware record is
// repeated in byte 22 of the net record and ties the two together. Ends the program if a net
// cannot be registered.
void setUpNets(Device &dev)
{
    dev.call(OpCloseAll, "\0\0\0\0", 4);
    for (int i = 0; i < Buses; ++i) {
        uint8_t hw[16] = {};
        hw[0] = uint8_t(i + 1);
        store<uint16_t>(hw + 2, 280);
        dev.call(OpRegisterHardware, hw, sizeof hw);
        uint8_t net[24 + sizeof(can_param_bitrate_fd_t)] = {};
        net[0] = uint8_t(MinNetFD + i);
        std::memcpy(net + 1, netName(i).c_str(), netName(i).size());
        net[22] = uint8_t(i + 1);
        const can_param_bitrate_fd_t rate = fdRecord(1000000, 8000000);
        std::memcpy(net + 24, &rate, sizeof rate);
        if (dev.call(OpRegisterNet4, net, sizeof net) != Ok) {
            std::fprintf(stderr, "cannot register %s\n", netName(i).c_str());
            std::exit(1);
        }
    }
}

// A writer of 8-byte frames with its send time in the data.
[[noreturn]] void writer(int index, double framesPerSecond, int readyFd)
{
    // Opened after the fork, so each writer has its own device and shares nothing with the
    // reader's.
    Device dev;
    const uint8_t h = dev.d ? dev.client("writer" + std::to_string(index)) : 0;
    const uint8_t net = h ? dev.connect(h, netName(index)) : 0;
    // One byte is sent on failure too, since runPhase waits for a byte from every writer before it
    // starts to read.
    char ok = net ? 1 : 0;
    (void)!write(readyFd, &ok, 1);
    if (!net)
        _exit(1);
    // Driver API 2 frames, since the reader takes them with the API 2
    // multi-read: 8 data bytes, as in the reference figure.
    uint8_t in[24] = {};
    // Layout of the write request: client, net, the identifier from byte 2, the length in byte 7
    // and the data from byte 8.
    in[0] = h;
    in[1] = net;
    store<uint32_t>(in + 2, uint32_t(0x100 + index));
    in[7] = 8;
    const uint64_t start = nowMicros();
    uint64_t sent = 0;
    for (;;) {
        const uint64_t now = nowMicros();
        if (now - start >= PhaseMicros)
            break;
        if (framesPerSecond > 0) {
            // Frames due since the start: at 24,375 frames/s, 24 after 1 ms. A writer that slept
            // too long is behind and sends without pause until it has caught up, so the average
            // rate holds.
            const uint64_t due = uint64_t(double(now - start) * framesPerSecond / 1e6);
            if (sent >= due) {
                usleep(200);
                continue;
            }
        }
        // Stamped anew for each attempt, so the time spent retrying on a full queue does not count
        // as latency.
        store<uint64_t>(in + 8, nowMicros());
        const uint32_t r = dev.call(OpWrite, in, sizeof in, 4);
        // Only accepted frames count towards the pace. A full queue gives up the processor and
        // tries again; any other result ends the writer with 2, which the parent reports.
        if (r == Ok)
            ++sent;
        else if (r == QXmtFull)
            sched_yield();
        else {
            std::fprintf(stderr, "writer %d: result %x\n", index, r);
            _exit(2);
        }
    }
    // Leaves without running the destructors and output buffers inherited from the parent, which
    // still uses its own copies.
    _exit(0);
}

// Connects to the service's socket and asks the kernel which process is at the other end. Returns
// 0 on failure, and cpuSeconds then finds no such process and gives 0.
pid_t servicePid()
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = serviceSocketPath();
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ucred cred{};
    socklen_t len = sizeof cred;
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        cred.pid = 0;
    close(fd);
    return cred.pid;
}

double cpuSeconds(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE *f = std::fopen(path, "r");
    if (!f)
        return 0;
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // The process name stands in parentheses and may itself hold spaces or parentheses, so the
    // fields are counted from the last one. Eleven fields are skipped from there to reach the user
    // and system times.
    const char *p = std::strrchr(buf, ')');
    unsigned long utime = 0, stime = 0;
    if (p)
        std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime);
    // The times are in clock ticks: with 100 ticks a second, 250 ticks are 2.5 s.
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

struct PhaseResult {
    double framesPerSecond = 0;
    double serviceCores = 0;
    uint64_t medianUs = 0, p99Us = 0;
    bool ok = true;        // every writer ran to its end
    bool overran = false;  // the reader could not keep up (expected flat out)
};

// Runs one phase: forks the writers, waits until all have reported, reads until shortly after they
// stop, then collects them. A perWriter of 0 means unpaced.
PhaseResult runPhase(Device &reader, uint8_t h, double perWriter, pid_t service)
{
    int pipes[2];
    if (pipe(pipes) != 0)
        std::exit(1);
    std::vector<pid_t> pids;
    for (int i = 0; i < Buses; ++i) {
        const pid_t pid = fork();
        // writer does not return, so a child never goes on with this loop and forks no children of
        // its own.
        if (pid == 0)
            writer(i, perWriter, pipes[1]);
        pids.push_back(pid);
    }
    PhaseResult res;
    // Only the reader waits here; a writer starts sending as soon as its own byte is written.
    for (int i = 0; i < Buses; ++i) {
        char c = 0;
        if (read(pipes[0], &c, 1) != 1 || !c)
            res.ok = false;
    }
    std::vector<uint32_t> latency;
    // Space for 8,388,608 samples is taken beforehand, and later samples are left out once it is
    // full, so the vector never reallocates while the reader is being timed.
    latency.reserve(size_t(8) << 20);
    uint8_t in[8] = {};
    in[0] = h;
    store<int32_t>(in + 4, MaxReadMulti);
    const double cpu0 = cpuSeconds(service);
    const uint64_t start = nowMicros();
    uint64_t frames = 0;
    uint64_t last = start;
    // Reads for 300 ms longer than a writer sends, to empty the queue after the last frame.
    while (last - start < PhaseMicros + 300000) {
        const uint32_t r = reader.call(OpReadMulti, in, sizeof in, uint32_t(reader.out.size()));
        const uint32_t n = load<uint32_t>(&reader.out[4]);
        last = nowMicros();
        for (uint32_t i = 0; i < n; ++i) {
            // Entries lie 23 bytes apart and so are not aligned; load takes a copy instead of
            // pointing into the buffer.
            const TMultiReadEntry e = load<TMultiReadEntry>(&reader.out[8 + 23 * i]);
            const uint64_t sent = load<uint64_t>(e.msg.data);
            // The latency ends when the multi-read has returned, so all frames of one read share
            // the same end time.
            if (latency.size() < latency.capacity())
                latency.push_back(uint32_t(std::min<uint64_t>(last - sent, 0xFFFFFFFFu)));
        }
        frames += n;
        if (r & QOverrun)
            res.overran = true;
        // Waits only after an empty read; while frames keep coming, the next read follows at once.
        if (n == 0)
            reader.d->waitForReceive(h, 2);
    }
    const double wall = double(last - start) / 1e6;
    // Processor time over elapsed time: 1.65 s used in 3.3 s are 0.5 cores.
    res.serviceCores = (cpuSeconds(service) - cpu0) / wall;
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "writer ended with %d\n", status);
            res.ok = false;
        }
    }
    close(pipes[0]);
    close(pipes[1]);
    // Divides by the 3 s of sending, not by the longer time of reading: 1,170,000 frames give
    // 390,000 frames/s.
    res.framesPerSecond = double(frames) / (double(PhaseMicros) / 1e6);
    if (!latency.empty()) {
        std::sort(latency.begin(), latency.end());
        // Positions in the sorted samples: of 1000, the median is number 500 and the 99th
        // percentile number 990, counted from 0.
        res.medianUs = latency[latency.size() / 2];
        res.p99Us = latency[latency.size() * 99 / 100];
        if (std::getenv("VELTRIX_BENCH_VERBOSE"))
            std::fprintf(stderr, "latency p10 %u p50 %u p90 %u p95 %u p99 %u max %u, samples %zu\n",
                         latency[latency.size() / 10], latency[latency.size() / 2], latency[latency.size() * 9 / 10],
                         latency[latency.size() * 95 / 100], latency[latency.size() * 99 / 100], latency.back(),
                         latency.size());
    }
    return res;
}

} // namespace

int main()
{
    char dir[] = "/tmp/veltrix-bench-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    // Set before the first device is opened; the forked writers inherit the same environment.
    setenv("XDG_RUNTIME_DIR", dir, 1);
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    // A write to a closed connection then fails with an error instead of ending the process; the
    // writers inherit this too.
    signal(SIGPIPE, SIG_IGN);

    Device reader;
    if (!reader.d) {
        std::fprintf(stderr, "no driver service (build veltrix-driver-service)\n");
        return 1;
    }
    setUpNets(reader);
    const uint8_t h = reader.client("reader");
    for (int i = 0; i < Buses; ++i)
        if (!reader.connect(h, netName(i)))
            return 1;
    // Enlarges the reader's receive queue before the first phase, so that short delays of the
    // reader do not drop frames so soon.
    uint8_t size[268] = {};
    size[0] = h;
    store<uint16_t>(size + 2, ParamRcvQueueSize);
    store<uint32_t>(size + 4, 65536);
    reader.call(OpSetClientParam, size, sizeof size, 4);
    // Looked up once, while the reader holds its connection, and used for both phases.
    const pid_t service = servicePid();
    const PhaseResult flat = runPhase(reader, h, 0, service);
    const PhaseResult paced = runPhase(reader, h, PhysicalMax / Buses, service);

    std::printf("BENCH driver_delivered_frames_per_second %.0f frames/s\n", flat.framesPerSecond);
    std::printf("BENCH driver_ratio_to_16_bus_physical_maximum %.2f ratio\n", flat.framesPerSecond / PhysicalMax);
    std::printf("BENCH driver_service_cpu_flat_out %.2f cores\n", flat.serviceCores);
    std::printf("BENCH driver_paced_delivered_frames_per_second %.0f frames/s\n", paced.framesPerSecond);
    std::printf("BENCH driver_latency_median_at_physical_maximum %llu us\n", (unsigned long long)paced.medianUs);
    std::printf("BENCH driver_latency_p99_at_physical_maximum %llu us\n", (unsigned long long)paced.p99Us);
    std::printf("BENCH driver_service_cpu_at_physical_maximum %.2f cores\n", paced.serviceCores);
    if (flat.overran)
        std::fprintf(stderr, "note: flat out, the writers outran the reader and frames were dropped\n");
    if (paced.overran)
        std::fprintf(stderr, "warning: at the physical maximum the reader's queue overran\n");
    if (!flat.ok || !paced.ok)
        std::fprintf(stderr, "warning: a writer failed\n");
    // Closes the reader's device before its folder is removed; rmdir only succeeds on an empty
    // folder.
    reader.d.reset();
    rmdir((std::string(dir) + "/veltrix-driver").c_str());
    // Only failed writers make the run fail; an overrun is reported but does not change the exit
    // status.
    return flat.ok && paced.ok ? 0 : 1;
}
