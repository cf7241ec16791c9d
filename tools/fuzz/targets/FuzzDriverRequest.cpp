// libFuzzer entry for the driver service's request decoding: a series of
// record-layout requests from one connection on a fresh virtual driver. Every
// request is answered within its answer buffer, never a crash.
#include "platform/driver/DriverCore.h"
#include "platform/driver/RecordLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Driver;
    TDriverCore core{TDriverConfig::virtualDefault()};
    std::vector<uint8_t> out(65536 + 16);
    // Each request: operation (1 byte), answer capacity (2 bytes), input
    // length (2 bytes), input.
    size_t at = 0;
    for (int calls = 0; at + 5 <= size && calls < 64; ++calls) {
        const uint32_t op = data[at] % 0x100;
        const uint32_t outCap = uint32_t(data[at + 1] | (data[at + 2] << 8));
        uint32_t inLen = uint32_t(data[at + 3] | (data[at + 4] << 8));
        at += 5;
        inLen = uint32_t(std::min<size_t>(inLen, size - at));
        // The input in a buffer of its own size, so that a read past it shows.
        std::vector<uint8_t> in(data + at, data + at + inLen);
        at += inLen;
        const uint32_t n = dispatchRecord(core, 1, recordCode(op), in.data(), inLen, out.data(), outCap);
        if (n > outCap)
            std::abort();
    }
    return 0;
}
