#pragma once

#include <cstdint>

// One received message as the batched read hands it out beside its buffer.
struct TRcvInfo {
    uint8_t client = 0;
    uint8_t net = 0;
    uint64_t time = 0;  // microseconds of the driver's time base
};
