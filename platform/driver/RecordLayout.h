#pragma once

// The record layout of the device protocol: one request record in, one
// answer record out, the result in the answer's first dword. Every request is
// outside input: lengths, handles, counts and strings are checked before use,
// and a request that fails a check is answered with the driver's error result.

#include "platform/driver/DriverCore.h"

namespace Driver {

// Answer size of an operation in the record layout (0: no fixed size).
uint32_t recordAnswerSize(uint32_t op);

// Answers one record-layout request on core for the connection owner.
// Returns the number of answer bytes written to out (at most outCap).
uint32_t dispatchRecord(TDriverCore &core, uint64_t owner, uint32_t code, const uint8_t *in, uint32_t inLen,
                        uint8_t *out, uint32_t outCap);

// The name in a fixed field; false when the field holds no terminator.
bool fieldName(const uint8_t *p, size_t field, std::string &name);

} // namespace Driver
