// The bus-load meter against frames whose bus time is known: the frames are
// rebuilt bit by bit by the tests' own reference encoder, so the meter's
// figure is checked against the frame formats, not against itself: the
// hardware's bit rate, standard and extended identifiers, data and remote frames, and
// CAN FD with a faster data phase.
#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "busaccess/tests/FrameReference.h"

#include "platform/driver/DriverConfig.h"
#include "platform/driver/LocalDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Driver;

namespace {

struct TFrameSpec {
    uint32_t id;
    int length;
    bool extended, remote;
};

std::vector<uint8_t> payload(const TFrameSpec &f)
{
    std::vector<uint8_t> data;
    for (int i = 0; i < f.length && !f.remote; ++i)
        data.push_back(uint8_t(f.id + i * 37));
    return data;
}

TMsgBuff frameOf(const TFrameSpec &f, bool fd)
{
    TMsgBuff m;
    m.SetID(f.id);
    m.SetIsExtended(f.extended);
    m.SetIsRTR(f.remote);
    m.SetIsFD(fd);
    m.SetDataLength(f.length);
    const std::vector<uint8_t> data = payload(f);
    for (size_t i = 0; i < data.size(); ++i)
        m.SetData8(int(i), data[i]);
    return m;
}

// The DLC of a data length (FD lengths above 8 take codes 9 to 15).
int dlcOf(int length)
{
    static const int fdLengths[] = {12, 16, 20, 24, 32, 48, 64};
    if (length <= 8)
        return length;
    for (int i = 0; i < 7; ++i)
        if (length <= fdLengths[i])
            return 9 + i;
    return 15;
}

// Microseconds the reference frame takes on the bus.
double referenceMicros(const TReferenceFrame &ref, uint32_t nominal, uint32_t data)
{
    double us = 0;
    for (char t : ref.timing)
        us += t == 'D' ? 1e6 / data : 1e6 / nominal;
    return us;
}

// The virtual device whose first hardware (driver number 259) has no
// measurement of its own, so the meter rebuilds every frame it reads.
TDriverConfig softwareMeasured()
{
    TDriverConfig c = TDriverConfig::virtualDefault("mivo_virtual");
    c.hardware[0].driverNo = 259;
    return c;
}

const std::vector<TFrameSpec> kTraffic = {
    {0x100, 8, false, false}, {0x7FF, 0, false, false}, {0x555, 8, false, false}, {0x0F0, 3, false, false},
    {0x123, 4, false, true},  {0x1ABCDE, 4, true, false}, {0x1FFFFFFF, 8, true, false}, {0x0, 1, true, false},
    {0x15555555, 6, true, false}, {0x2AA, 6, false, false},
};

} // namespace

TEST(BusLoadAccuracy, KnownFramesAtKnownBitRatesReadTheirLoad)
{
    const struct {
        uint16_t btr;
        uint32_t bps;
    } rates[] = {{0x001C, 500000}}; // the rate the virtual hardware runs at
    for (const auto &rate : rates) {
        SCOPED_TRACE(std::to_string(rate.bps) + " bit/s");
        TDriverConfig config = softwareMeasured();
        config.nets[0].btr0btr1 = rate.btr;
        config.nets[0].nominalBitrate = rate.bps;
        registerLocalDevice(config);
        {
            TMivoClient meter, writer;
            meter.SetName(QStringLiteral("meter"));
            writer.SetName(QStringLiteral("traffic"));
            meter.Connections().AddConnection()->SetNetName(QStringLiteral("Virtual1"));
            TMivoClientConnection *w = writer.Connections().AddConnection();
            w->SetNetName(QStringLiteral("Virtual1"));
            uint32_t now = 1000;
            meter.BusLoad().tick = [&] { return now; };
            meter.BusLoad().SetEnabled(true);
            ASSERT_TRUE(meter.BusLoad().GetEnabled());
            meter.BusLoad().Sample();

            double busy = 0;
            for (const TFrameSpec &f : kTraffic) {
                ASSERT_EQ(w->Write(frameOf(f, false), 0), 0u);
                busy += referenceMicros(referenceClassic(f.id, f.extended, f.remote, f.length, payload(f)),
                                        rate.bps, rate.bps);
            }
            // A sample interval the frames fill to about 40 %.
            const uint32_t interval = uint32_t(busy / 400) + 1;
            now += interval;
            meter.BusLoad().Sample();
            const double expected = busy / (interval * 1000.0) * 100;
            EXPECT_NEAR(meter.BusLoad().Current(), expected, expected * 0.02);

            // Reading hands out the mean since the last read; a second read
            // in the same interval repeats it.
            const double first = meter.BusLoad().GetValue();
            EXPECT_GT(first, 0);
            EXPECT_EQ(meter.BusLoad().GetValue(), first);
        }
        unregisterLocalDevices();
    }
}

TEST(BusLoadAccuracy, FDFramesCountTheirDataPhaseAtTheDataRate)
{
    TDriverConfig config = softwareMeasured();
    registerLocalDevice(config);
    const TNetConfig *fdNet = nullptr;
    for (const TNetConfig &n : config.nets)
        if (n.fd && !fdNet)
            fdNet = &n;
    ASSERT_TRUE(fdNet);
    {
        TMivoClient meter, writer;
        meter.SetName(QStringLiteral("meter"));
        writer.SetName(QStringLiteral("traffic"));
        const QString net = QString::fromStdString(fdNet->name);
        meter.Connections().AddConnection()->SetNetName(net);
        TMivoClientConnection *w = writer.Connections().AddConnection();
        w->SetNetName(net);
        uint32_t now = 1000;
        meter.BusLoad().tick = [&] { return now; };
        meter.BusLoad().SetEnabled(true);
        ASSERT_TRUE(meter.BusLoad().GetEnabled());
        const bool iso = meter.Connections()[0]->IsFDISOMode();
        meter.BusLoad().Sample();
        double busy = 0;
        for (const TFrameSpec &f : {TFrameSpec{0x100, 64, false, false}, TFrameSpec{0x1ABCDE, 12, true, false},
                                    TFrameSpec{0x7FF, 8, false, false}}) {
            TMsgBuff m = frameOf(f, true);
            m.SetIsBRS(true);
            ASSERT_EQ(w->Write(m, 0), 0u);
            busy += referenceMicros(referenceFD(f.id, f.extended, true, false, dlcOf(f.length), payload(f), iso),
                                    fdNet->nominalBitrate, fdNet->dataBitrate);
        }
        const uint32_t interval = uint32_t(busy / 400) + 1;
        now += interval;
        meter.BusLoad().Sample();
        const double expected = busy / (interval * 1000.0) * 100;
        EXPECT_NEAR(meter.BusLoad().Current(), expected, expected * 0.02);
    }
    unregisterLocalDevices();
}
