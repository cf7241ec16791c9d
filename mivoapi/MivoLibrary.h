#pragma once

// The state of the driver interface library, one per process: the first-call
// initialisation, the log, the device table (by the library's own device
// numbers), the driver API 2 speaker, the buffers of the stream and internal
// functions, and the frame that every device function runs through.

#include "mivoapi/MivoLog.h"

#include "busaccess/BusApi2.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class TMivoLibrary {
public:
    static constexpr uint32_t ResultNoDriver = 0x200;
    static constexpr uint32_t ResultUnknown = 0x10000;
    static constexpr uint32_t ResultIllFunction = 0x20000;
    static constexpr uint32_t ResultResource = 0x2000;
    static constexpr uint32_t ResultIllParamVal = 0x8000;

    static TMivoLibrary &instance();

    // Initialises on the first call (once, also with concurrent first calls);
    // false once the library was detached.
    bool init();
    // The teardown of unloading: resources, devices, log; later calls fail.
    void detach(bool terminating);
    // Tests: a fresh state as after loading (the log level is read again).
    void resetForTest();

    int level() const { return m_level; }
    TMivoLog &log() { return m_log; }
    std::mutex &lock() { return m_lock; }
    TBusApi2 &bus() { return *m_bus; }

    // Device object name of a device number; "" outside 1 to 9.
    static const char *deviceName(uint32_t device);
    static TMivoDevice kindOf(uint32_t device);

    // Makes the device current, opening it on first use; 0, 512 (no device)
    // or 10000h (the mutex wait failed). Caller holds lock().
    uint32_t select(uint32_t device);
    // An explicit open of a device whose driver went away (its service was
    // killed and started again) drops the old device, so that the open
    // reaches the new driver; the caller registers its clients again.
    void reopenIfLost(uint32_t device);
    bool isOpen(uint32_t device) const;
    bool usesRecords(uint32_t device) const;
    void closeDevice(uint32_t device);
    uint32_t driverType(uint32_t device) const { return device <= 9 ? m_driverType[device] : 0; }

    // The stream buffer of WriteEx and ReadEx; null when it cannot be had.
    uint8_t *streamBuffer();
    // The internal I/O control buffers, grown to at least size bytes.
    uint8_t *ioctlIn(uint64_t size) { return grow(m_ioctlIn, size); }
    uint8_t *ioctlOut(uint64_t size) { return grow(m_ioctlOut, size); }

    // Log lines of the frame.
    void nameLine(const char *fn, uint32_t device);
    void errorLine(const char *fn, uint32_t device, uint32_t code);
    void leaveLine(const char *fn, uint32_t device, uint32_t result);

    static void errText(uint32_t error, char *text, size_t size);

private:
    TMivoLibrary() = default;
    void initOnce();
    static uint8_t *grow(std::vector<uint8_t> &buffer, uint64_t size);

    std::unique_ptr<std::once_flag> m_once = std::make_unique<std::once_flag>();
    bool m_initialised = false;
    bool m_detached = false;
    int m_level = -1;
    TMivoLog m_log;
    std::mutex m_lock;
    std::unique_ptr<TBusApi2> m_bus;
    uint32_t m_driverType[10] = {};
    uint32_t m_pointerListOwner = 0;
    std::vector<uint8_t> m_stream, m_ioctlIn, m_ioctlOut;
};
