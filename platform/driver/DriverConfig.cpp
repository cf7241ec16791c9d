#include "platform/driver/DriverConfig.h"

#include <cstdio>

namespace Driver {

TDriverConfig TDriverConfig::virtualDefault(const std::string &deviceName)
{
    TDriverConfig c;
    c.deviceName = deviceName;
    c.setVersion(4, 2, 0, 1);
    for (int i = 1; i <= 4; ++i) {
        THardwareConfig hw;
        hw.handle = uint8_t(i);
        hw.name = "Virtual Channel " + std::to_string(i);
        c.hardware.push_back(hw);
        TNetConfig net;
        net.handle = uint8_t(i);
        net.name = "Virtual" + std::to_string(i);
        net.hw = uint8_t(i);
        c.nets.push_back(net);
        TNetConfig fd = net;
        fd.handle = uint8_t(MinNetFD - 1 + i);
        fd.name = "VirtualFD" + std::to_string(i);
        fd.fd = true;
        c.nets.push_back(fd);
    }
    return c;
}

void TDriverConfig::setVersion(uint32_t ma, uint32_t mi, uint32_t rev, uint32_t b)
{
    major = ma;
    minor = mi;
    revision = rev;
    build = b;
    char text[96];
    std::snprintf(text, sizeof text, "Veltrix Virtual CAN Driver V %u.%u.%u.%u", ma, mi, rev, b);
    versionText = text;
}

namespace {
constexpr uint32_t FdClock = 80000000;

// Time quanta per bit for a prescaler that fits; sample point at 80 %.
void split(uint32_t bps, uint32_t &brp, uint32_t &tseg1, uint32_t &tseg2)
{
    for (brp = 1; brp <= 256; ++brp) {
        const uint32_t tq = FdClock / (brp * (bps ? bps : 1));
        if (tq >= 8 && tq <= 160 && FdClock % (brp * bps) == 0) {
            tseg2 = tq / 5 ? tq / 5 : 1;
            tseg1 = tq - 1 - tseg2;
            return;
        }
    }
    brp = 1;
    tseg1 = 63;
    tseg2 = 16;
}
} // namespace

can_param_bitrate_nom_t nominalRecord(uint32_t bps)
{
    can_param_bitrate_nom_t r{};
    r.base.size = sizeof r;
    r.base.type = ParamBitrateNom;
    r.f_core = FdClock;
    split(bps, r.brp, r.tseg1, r.tseg2);
    r.sjw = r.tseg2;
    r.sam = 0;
    return r;
}

can_param_bitrate_fd_t fdRecord(uint32_t nominalBps, uint32_t dataBps)
{
    can_param_bitrate_fd_t r{};
    r.base.size = sizeof r;
    r.base.type = ParamBitrateFD;
    r.f_core = FdClock;
    split(nominalBps, r.nom_brp, r.nom_tseg1, r.nom_tseg2);
    r.nom_sjw = r.nom_tseg2;
    split(dataBps, r.data_brp, r.data_tseg1, r.data_tseg2);
    r.data_sjw = r.data_tseg2;
    return r;
}

uint16_t btr0btr1For(uint32_t bps)
{
    switch (bps) {
    case 1000000: return 0x0014;
    case 800000: return 0x0016;
    case 500000: return 0x001C;
    case 250000: return 0x011C;
    case 125000: return 0x031C;
    case 100000: return 0x041C;
    case 50000: return 0x091C;
    case 20000: return 0x181C;
    case 10000: return 0x311C;
    default: return 0x001C;
    }
}

uint32_t bitrateOfNominal(const can_param_bitrate_nom_t &r)
{
    const uint64_t q = uint64_t(r.brp) * (r.tseg1 + r.tseg2 + 1);
    return q ? uint32_t(r.f_core / q) : 0;
}

uint32_t dataBitrateOfFD(const can_param_bitrate_fd_t &r)
{
    const uint64_t q = uint64_t(r.data_brp) * (r.data_tseg1 + r.data_tseg2 + 1);
    return q ? uint32_t(r.f_core / q) : 0;
}

uint32_t bitrateOfBtr(uint16_t w)
{
    const uint32_t brp = ((w >> 8) & 0x3F) + 1;
    const uint32_t q = (w & 0x0F) + 1 + ((w >> 4) & 0x07) + 1 + 1;
    return 8000000u / (brp * q);
}

} // namespace Driver
