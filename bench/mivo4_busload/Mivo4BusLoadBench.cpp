// The time of one bus-load sample of a client whose queue holds 32,768
// frames: the one driver read that empties the queue and the frame encoder
// over every frame, through driver API 2 and through driver API 4. The
// driver runs in this process so that only the client's work is measured.
#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "platform/driver/DriverConfig.h"
#include "platform/driver/DriverDevice.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr int Frames = 32768;

// Milliseconds of the best of a few samples, each over a full queue; -1 when
// the queue could not be filled.
double sampleMillis(uint32_t driverMajor)
{
    Driver::TDriverConfig config = Driver::TDriverConfig::virtualDefault("mivo_virtual");
    config.setVersion(driverMajor, 2, 0);
    config.hardware[0].driverNo = 259;  // hardware without a bus-load measurement of its own
    Driver::registerLocalDevice(config);
    double best = -1;
    {
        TMivoClient meter, writer;
        meter.SetName(QStringLiteral("bench meter"));
        writer.SetName(QStringLiteral("bench traffic"));
        meter.Connections().AddConnection()->SetNetName(QStringLiteral("Virtual1"));
        TMivoClientConnection *w = writer.Connections().AddConnection();
        w->SetNetName(QStringLiteral("Virtual1"));
        meter.BusLoad().SetEnabled(true);
        uint32_t now = 1000;
        meter.BusLoad().tick = [&] { return now; };
        meter.BusLoad().Sample();
        TMsgBuff m;
        m.SetDLC(8);
        m.SetData64(0x0123456789ABCDEFull);
        for (int round = 0; round < 5; ++round) {
            for (int i = 0; i < Frames; ++i) {
                m.SetID(uint32_t(i) & 0x7FF);
                if (w->Write(m, 0) != 0)
                    return -1;
            }
            now += 1000;
            const auto start = Clock::now();
            meter.BusLoad().Sample();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (meter.BusLoad().Current() <= 0)
                return -1;
            best = best < 0 ? ms : std::min(best, ms);
        }
    }
    Driver::unregisterLocalDevices();
    return best;
}

} // namespace

int main()
{
    const double api2 = sampleMillis(3);
    const double api4 = sampleMillis(4);
    if (api2 < 0 || api4 < 0) {
        std::fprintf(stderr, "the queue could not be filled\n");
        return 1;
    }
    std::printf("BENCH mivo4_busload_sample_api2 %.2f ms\n", api2);
    std::printf("BENCH mivo4_busload_sample_api4 %.2f ms\n", api4);
    return 0;
}
