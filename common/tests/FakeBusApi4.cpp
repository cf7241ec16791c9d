// A stand-in for libBusApi4.so with answers the tests choose: it remembers
// the last record it was handed and fills records with edge-case contents.

#include <cstdint>
#include <cstring>

namespace {
uint8_t g_last[268];
}

extern "C" {

const uint8_t *Fake_LastRecord() { return g_last; }

uint32_t CAN_GetParam(uint8_t, uint8_t *param)
{
    std::memcpy(g_last, param, 268);
    uint16_t type;
    std::memcpy(&type, param + 2, 2);
    switch (type) {
    case 3: std::memset(param + 12, 'A', 256); return 0; // a text that fills the field, no NUL
    case 205: {
        const uint16_t size = 999;
        std::memcpy(param, &size, 2);
        const uint32_t core = 80000000;
        std::memcpy(param + 12, &core, 4);
        param[32] = 1;
        return 0;
    }
    case 50: {
        const uint64_t v = 0x1122334455667788ull;
        std::memcpy(param + 12, &v, 8);
        return 0;
    }
    default: return 0x4000;
    }
}

uint32_t CAN_SetParam(uint8_t, uint8_t *param)
{
    std::memcpy(g_last, param, 268);
    return 0;
}

} // extern "C"
