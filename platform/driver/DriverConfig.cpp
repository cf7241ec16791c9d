#include "platform/driver/DriverConfig.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace Driver {

TDriverConfig TDriverConfig::virtualDefault(const std::string &deviceName)
{
    TDriverConfig c;
    c.deviceName = deviceName;
    c.setVersion(4, 2, 0, 1);
    c.setChannels(4);
    return c;
}

void TDriverConfig::setChannels(int count)
{
    TDriverConfig &c = *this;
    c.hardware.clear();
    c.nets.clear();
    for (int i = 1; i <= std::clamp(count, 1, MaxHw); ++i) {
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
        if (MinNetFD - 1 + i <= MaxNet)
            c.nets.push_back(fd);
    }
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
struct Timing {
    uint32_t brp, tseg1, tseg2;
};

// The bit timing of a rate. Returned by value: the records it fills are
// packed, and a reference to one of their fields would be misaligned.
Timing split(uint32_t bps)
{
    if (bps) {
        for (uint32_t brp = 1; brp <= 256; ++brp) {
            const uint32_t tq = FdClock / (brp * bps);
            if (tq >= 8 && tq <= 160 && FdClock % (brp * bps) == 0) {
                const uint32_t tseg2 = tq / 5 ? tq / 5 : 1;
                return {brp, tq - 1 - tseg2, tseg2};
            }
        }
    }
    return {1, 63, 16};
}
} // namespace

can_param_bitrate_nom_t nominalRecord(uint32_t bps)
{
    can_param_bitrate_nom_t r{};
    r.base.size = sizeof r;
    r.base.type = ParamBitrateNom;
    r.f_core = FdClock;
    const Timing t = split(bps);
    r.brp = t.brp;
    r.tseg1 = t.tseg1;
    r.tseg2 = t.tseg2;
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
    const Timing nominal = split(nominalBps);
    r.nom_brp = nominal.brp;
    r.nom_tseg1 = nominal.tseg1;
    r.nom_tseg2 = nominal.tseg2;
    r.nom_sjw = r.nom_tseg2;
    const Timing data = split(dataBps);
    r.data_brp = data.brp;
    r.data_tseg1 = data.tseg1;
    r.data_tseg2 = data.tseg2;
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

namespace {

// key=value fields of one brace group; a quoted value may hold commas.
std::map<std::string, std::string> fields(const std::string &group)
{
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < group.size()) {
        const size_t eq = group.find('=', i);
        if (eq == std::string::npos)
            break;
        std::string key = group.substr(i, eq - i);
        std::string value;
        size_t j = eq + 1;
        if (j < group.size() && group[j] == '"') {
            for (++j; j < group.size() && group[j] != '"'; ++j) {
                if (group[j] == '\\' && j + 1 < group.size())
                    ++j;
                value.push_back(group[j]);
            }
            j = group.find(',', j);
        } else {
            const size_t comma = group.find(',', j);
            value = group.substr(j, comma == std::string::npos ? std::string::npos : comma - j);
            j = comma;
        }
        out[key] = value;
        i = j == std::string::npos ? group.size() : j + 1;
    }
    return out;
}

bool number(const std::map<std::string, std::string> &f, const char *key, uint32_t &v)
{
    auto it = f.find(key);
    if (it == f.end() || it->second.empty())
        return false;
    char *end = nullptr;
    const unsigned long x = std::strtoul(it->second.c_str(), &end, 0);
    if (*end)
        return false;
    v = uint32_t(x);
    return true;
}

} // namespace

bool parseNetText(const std::string &text, uint8_t handle, TNetConfig &net)
{
    net = TNetConfig();
    net.handle = handle;
    if (!text.empty() && text.front() == '{') {
        const size_t close = text.find('}');
        const size_t open2 = text.find('{', close == std::string::npos ? 0 : close);
        const size_t close2 = text.rfind('}');
        if (close == std::string::npos || open2 == std::string::npos || close2 <= open2)
            return false;
        const auto head = fields(text.substr(1, close - 1));
        const auto rate = fields(text.substr(open2 + 1, close2 - open2 - 1));
        uint32_t hw = 0;
        auto name = head.find("name");
        if (name == head.end() || name->second.empty() || name->second.size() > size_t(MaxNameLen)
            || !number(head, "hHw", hw) || hw > MaxHw)
            return false;
        net.name = name->second;
        net.hw = uint8_t(hw);
        net.hasTiming = true;
        uint32_t core = 0, brp = 0, t1 = 0, t2 = 0, sjw = 0;
        if (!number(rate, "f_core", core) || !number(rate, "nom_brp", brp) || !number(rate, "nom_tseg1", t1)
            || !number(rate, "nom_tseg2", t2) || !number(rate, "nom_sjw", sjw) || core == 0 || brp == 0)
            return false;
        net.nom = nominalRecord(500000);
        net.nom.f_core = core;
        net.nom.brp = brp;
        net.nom.tseg1 = t1;
        net.nom.tseg2 = t2;
        net.nom.sjw = sjw;
        net.nominalBitrate = bitrateOfNominal(net.nom);
        uint32_t dbrp = 0, d1 = 0, d2 = 0, dsjw = 0;
        if (number(rate, "data_brp", dbrp) && number(rate, "data_tseg1", d1) && number(rate, "data_tseg2", d2)
            && number(rate, "data_sjw", dsjw) && dbrp) {
            if (handle < MinNetFD)
                return false;
            net.fd = true;
            net.fdTiming = fdRecord(500000, 2000000);
            net.fdTiming.f_core = core;
            net.fdTiming.nom_brp = brp;
            net.fdTiming.nom_tseg1 = t1;
            net.fdTiming.nom_tseg2 = t2;
            net.fdTiming.nom_sjw = sjw;
            net.fdTiming.data_brp = dbrp;
            net.fdTiming.data_tseg1 = d1;
            net.fdTiming.data_tseg2 = d2;
            net.fdTiming.data_sjw = dsjw;
            net.dataBitrate = dataBitrateOfFD(net.fdTiming);
        }
        return net.nominalBitrate != 0;
    }
    // Name,hw,0xBTR[,0xdevice,channel]
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t comma = text.find(',', at);
        parts.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    if (parts.size() < 3 || parts[0].empty() || parts[0].size() > size_t(MaxNameLen))
        return false;
    char *end = nullptr;
    const unsigned long hw = std::strtoul(parts[1].c_str(), &end, 10);
    if (*end || hw > MaxHw)
        return false;
    const unsigned long btr = std::strtoul(parts[2].c_str(), &end, 16);
    if (*end || btr > 0xFFFF)
        return false;
    net.name = parts[0];
    net.hw = uint8_t(hw);
    net.btr0btr1 = uint16_t(btr);
    net.nominalBitrate = bitrateOfBtr(net.btr0btr1);
    return true;
}

} // namespace Driver
