#pragma once

// Turns receive entries into the records callers see (the driver API 2
// TCANMsg, the 23-byte multi-read entry, the driver API 4 records) and reads
// them from a receive ring. The driver core and the service's clients share
// this code, so a frame reads the same whichever road it took.

#include "platform/driver/RcvRing.h"

namespace Driver {

// API 2 form of an entry; false when the entry has no API 2 form (CAN FD
// frames, bus-load records, events).
bool entryToCanMsg(const RcvEntry &e, TCANMsg &msg);

// API 4 record of an entry into out (at most cap bytes); the record size, or
// 0 when it does not fit.
uint32_t entryToRecord4(const RcvEntry &e, uint8_t *out, uint32_t cap);
uint32_t record4Size(const RcvEntry &e);

// Reads of one client's ring; results as the driver gives them (0, 20h for an
// empty queue, 40h added once after an overrun).
uint32_t ringRead(RcvRingHeader *ring, TCANMsg &msg, uint8_t &net, TCANTimestamp &time);
uint32_t ringReadMulti(RcvRingHeader *ring, uint32_t max, TMultiReadEntry *out, uint32_t &count);
uint32_t ringReadRecords(RcvRingHeader *ring, uint8_t *out, uint32_t cap, uint32_t &bytes);

// Frame bits on the bus (without stuff bits), for bus load and counters.
uint32_t frameBits(const RcvEntry &e, bool &dataPhase);

} // namespace Driver
