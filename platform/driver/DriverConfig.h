#pragma once

// What a driver device offers when it starts: its version, its hardware
// (virtual CAN channels) and the nets registered on them. Out of the box the
// virtual device has four channels with one classic and one CAN FD net each,
// so that programs connect without any set-up; the configuration store that
// the nets configuration program edits replaces these defaults.

#include "platform/driver/DriverDefs.h"

#include <string>
#include <vector>

namespace Driver {

struct THardwareConfig {
    uint8_t handle = 0;
    std::string name;
    uint16_t driverNo = 280;   // a CAN FD capable plug-in card model
    bool fdCapable = true;
    // The hardware's device path (parameter 141), as the bus shows the
    // device: a USB adapter carries its vendor here. Empty: a virtual path.
    std::string devicePath;
};

struct TNetConfig {
    uint8_t handle = 0;
    std::string name;
    uint8_t hw = 0;
    uint16_t btr0btr1 = 0x001C; // 500 kbit/s
    bool fd = false;
    uint32_t nominalBitrate = 500000;
    uint32_t dataBitrate = 2000000;
    // Exact bit timing from a stored configuration, when there is one.
    bool hasTiming = false;
    can_param_bitrate_nom_t nom{};
    can_param_bitrate_fd_t fdTiming{};
};

struct TDriverConfig {
    std::string deviceName;           // device object name, e.g. "mivo_virtual"
    std::string versionText;          // must hold " V major.minor.revision"
    uint32_t major = 4, minor = 2, revision = 0, build = 1;
    bool pointerListOnly = false;     // the device fails the probe
    int memoryBlocks = 255;           // blocks lent at once (pointer list); 0 refuses every one
    std::vector<THardwareConfig> hardware;
    std::vector<TNetConfig> nets;

    static TDriverConfig virtualDefault(const std::string &deviceName = "mivo_virtual");
    // Four channels by default; 1 to 16.
    void setChannels(int count);
    void setVersion(uint32_t major, uint32_t minor, uint32_t revision, uint32_t build = 1);
};

// Bit-rate records for a bit rate on an 80 MHz controller clock (nominal
// sample point 80 %); BTR0BTR1 words assume the SJA1000's 8 MHz.
can_param_bitrate_nom_t nominalRecord(uint32_t bitsPerSecond);
can_param_bitrate_fd_t fdRecord(uint32_t nominalBps, uint32_t dataBps);
uint16_t btr0btr1For(uint32_t bitsPerSecond);
uint32_t bitrateOfNominal(const can_param_bitrate_nom_t &r);
uint32_t dataBitrateOfFD(const can_param_bitrate_fd_t &r);
uint32_t bitrateOfBtr(uint16_t btr);

// A net as the nets configuration program stores it ("Net%d" values): the
// driver API 4 form {name="Net1",hHw=1},{f_core=...,nom_brp=...} or the
// driver API 2 form Net1,1,0x001C. False for a text that is neither.
bool parseNetText(const std::string &text, uint8_t handle, TNetConfig &net);

} // namespace Driver
