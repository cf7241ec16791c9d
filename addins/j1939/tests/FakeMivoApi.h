#pragma once

// A driver behind the 36-function table, for engine tests: one client on
// one net, a queue of records the test fills, results the test chooses, and
// the client's receive event fired as the driver road would.

#include "addins/j1939/MivoApiBinding.h"

#include "platform/driver/DriverDefs.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

struct TFakeMivo {
    std::mutex lock;
    std::deque<Driver::TMultiReadEntry> queue;
    std::vector<Driver::TCANMsg> written;
    std::vector<Driver::TCANTimestamp> sendTimes; // of each written frame
    Driver::TCANTimestamp systemTime {1000, 0, 0}; // MIVO_GetSystemTime
    uint32_t rcvEvent = 0;
    // Set by the test while the engine's threads ask for them.
    std::atomic<uint32_t> status {0};     // MIVO_Status
    std::atomic<uint32_t> readResult {0}; // forced MIVO_Read_Multi result when not 0
    std::atomic<int> reads {0};
    std::atomic<int> resets {0};
    bool echo = true;          // writes come back as echoes (net handle 0)
    uint32_t failWrites = 0;   // so many next writes fail with XMTFULL

    static TFakeMivo &instance();
    static TMivoApiTable table();
    void reset();
    // Queues a record and fires the client's receive event.
    void deliver(const Driver::TMultiReadEntry &e);
    void fire();
};
