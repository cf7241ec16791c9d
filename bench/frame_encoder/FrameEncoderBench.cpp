// Frames per second of the frame encoder, which the bus-load meter runs over
// every queued record: classic 8-byte frames and CAN FD 64-byte frames (the
// duration alone, which is what the meter needs, and with the CRC), the
// share of one core that 16 fully loaded buses (390,000 frames/s) take, and
// the time of one bus-load sample over a full read: 32,768 classic records
// (driver API 2) or as many FD records as one driver API 4 read holds.
#include "busaccess/FrameEncoder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <time.h>
#include <vector>

using namespace Driver;

// The figures are shares of a core, so they are timed on the thread's own
// CPU clock: other work on a busy machine does not count against them.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now()
    {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(int64_t(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

namespace {

std::vector<uint8_t> makeRecords(bool fd, int count)
{
    std::mt19937 rng(42);
    const size_t size = fd ? sizeof(can_msg_fd_t) : sizeof(can_msg_t);
    std::vector<uint8_t> buffer(size * size_t(count));
    for (int i = 0; i < count; ++i) {
        can_any_msg_t m{};
        m.h.size = uint16_t(size);
        m.h.type = fd ? RecMsgFD : RecMsg;
        m.h.timestamp = uint64_t(i) * 100;
        const bool ext = i & 1;
        m.msg.id = ext ? (rng() & 0x1FFFFFFF) : (rng() & 0x7FF);
        m.msg.msgtype = uint16_t((ext ? Type4Extended : 0) | (fd ? Type4BRS : 0));
        m.msg.dlc = fd ? 15 : 8;
        uint8_t *data = fd ? m.fd.data : m.msg.data;
        for (int k = 0; k < (fd ? 64 : 8); ++k)
            data[k] = (rng() & 3) == 0 ? 0 : uint8_t(rng());
        std::memcpy(buffer.data() + size * size_t(i), &m, size);
    }
    return buffer;
}

// Walks a read buffer by the size fields as the bus-load sample does.
double sampleOnce(TFrameEncoder &e, const std::vector<uint8_t> &buffer)
{
    double sum = 0;
    size_t pos = 0;
    while (pos + sizeof(RecordHeader) <= buffer.size()) {
        const auto &m = *reinterpret_cast<const can_any_msg_t *>(buffer.data() + pos);
        if (m.h.size == 0)
            break;
        e.CalcMsg(m, true);
        sum += e.Duration();
        pos += m.h.size;
    }
    return sum;
}

// As sampleOnce, but asks for each frame's CRC too (the full encode).
double sampleWithCrc(TFrameEncoder &e, const std::vector<uint8_t> &buffer)
{
    double sum = 0;
    size_t pos = 0;
    while (pos + sizeof(RecordHeader) <= buffer.size()) {
        const auto &m = *reinterpret_cast<const can_any_msg_t *>(buffer.data() + pos);
        if (m.h.size == 0)
            break;
        e.CalcMsg(m, true);
        sum += e.Duration() + e.crc();
        pos += m.h.size;
    }
    return sum;
}

template <class Pass>
double framesPerSecond(TFrameEncoder &e, const std::vector<uint8_t> &buffer, int frames, double &sink, Pass pass)
{
    const int rounds = 20;
    const auto start = Clock::now();
    for (int r = 0; r < rounds; ++r)
        sink += pass(e, buffer);
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    return frames * double(rounds) / s;
}

} // namespace

int main()
{
    const int frames = 32768;
    TFrameEncoder e;
    can_any_bitrate_t rate{};
    rate.base.type = ParamBitrateFD;
    rate.fd.f_core = 80000000;
    rate.fd.nom_brp = 2;
    rate.fd.nom_tseg1 = 63;
    rate.fd.nom_tseg2 = 16;
    rate.fd.data_brp = 2;
    rate.fd.data_tseg1 = 15;
    rate.fd.data_tseg2 = 4;
    e.Init(rate);

    double sink = 0;
    const auto classic = makeRecords(false, frames);
    const auto fd = makeRecords(true, frames);
    sampleOnce(e, classic);  // warm up
    const double classicRate = framesPerSecond(e, classic, frames, sink, sampleOnce);
    const double fdRate = framesPerSecond(e, fd, frames, sink, sampleOnce);
    const double fdCrcRate = framesPerSecond(e, fd, frames, sink, sampleWithCrc);

    // One sample is short: take the best of several so that a busy machine
    // does not decide the figure.
    auto bestSampleMs = [&](const std::vector<uint8_t> &records) {
        double best = 1e9;
        for (int i = 0; i < 15; ++i) {
            const auto start = Clock::now();
            sink += sampleOnce(e, records);
            best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        return best;
    };
    const double sampleMs = bestSampleMs(classic);
    // One driver API 4 read holds at most this many FD 64-byte records.
    const int fdPerRead = int(1212416 / sizeof(can_msg_fd_t));
    const double sampleFdMs = bestSampleMs(makeRecords(true, fdPerRead));

    std::printf("BENCH frame_encoder_classic8 %.0f frames/s\n", classicRate);
    std::printf("BENCH frame_encoder_fd64 %.0f frames/s\n", fdRate);
    std::printf("BENCH frame_encoder_fd64_with_crc %.0f frames/s\n", fdCrcRate);
    std::printf("BENCH frame_encoder_16bus_core_share_classic8 %.2f %%\n", 390000.0 / classicRate * 100);
    std::printf("BENCH frame_encoder_16bus_core_share_fd64 %.2f %%\n", 390000.0 / fdRate * 100);
    std::printf("BENCH frame_encoder_busload_sample_32768 %.3f ms\n", sampleMs);
    std::printf("BENCH frame_encoder_busload_sample_%d_fd64 %.3f ms\n", fdPerRead, sampleFdMs);
    if (sink < 0)
        std::printf("%f\n", sink);
    return 0;
}
