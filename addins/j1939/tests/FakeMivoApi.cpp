#include "FakeMivoApi.h"

#include "platform/win/HandleTable.h"
#include "platform/win/NamedEvent.h"

#include <algorithm>
#include <cstring>

using namespace Driver;

namespace {

TFakeMivo &F() { return TFakeMivo::instance(); }

uint32_t ok0(uint32_t) { return 0; }

} // namespace

TFakeMivo &TFakeMivo::instance()
{
    static TFakeMivo f;
    return f;
}

void TFakeMivo::reset()
{
    std::lock_guard g(lock);
    queue.clear();
    written.clear();
    sendTimes.clear();
    systemTime = {1000, 0, 0};
    rcvEvent = 0;
    status = 0;
    readResult = 0;
    failWrites = 0;
    reads = 0;
    resets = 0;
    echo = true;
}

void TFakeMivo::fire()
{
    uint32_t h;
    {
        std::lock_guard g(lock);
        h = rcvEvent;
    }
    if (auto e = platform::HandleTable::event(h))
        e->set();
}

void TFakeMivo::deliver(const TMultiReadEntry &e)
{
    {
        std::lock_guard g(lock);
        queue.push_back(e);
    }
    fire();
}

TMivoApiTable TFakeMivo::table()
{
    TMivoApiTable t;
    t.MIVO_OpenDevice = ok0;
    t.MIVO_CloseDevice = ok0;
    t.MIVO_RegisterHardware = [](uint32_t, uint8_t, uint16_t, uint16_t, uint32_t, uint16_t) -> uint32_t { return 0; };
    t.MIVO_RegisterHardwarePCI = [](uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) -> uint32_t {
        return 0x10000;
    };
    t.MIVO_RegisterNet = [](uint32_t, uint8_t, const char *, uint8_t, uint16_t) -> uint32_t { return 0; };
    t.MIVO_RemoveNet = [](uint32_t, uint8_t) -> uint32_t { return 0; };
    t.MIVO_RemoveHardware = [](uint32_t, uint8_t) -> uint32_t { return 0; };
    t.MIVO_CloseAll = ok0;
    t.MIVO_Status = [](uint32_t, uint8_t) -> uint32_t { return F().status; };
    t.MIVO_ResetHardware = [](uint32_t, uint8_t) -> uint32_t {
        ++F().resets;
        F().status = 0;
        return 0;
    };
    t.MIVO_ResetClient = [](uint32_t, uint8_t) -> uint32_t { return 0; };
    t.MIVO_Write = [](uint32_t, uint8_t, uint8_t, const MIVO_CANMSG *m, const MIVO_TIMESTAMP *at) -> uint32_t {
        TCANMsg msg;
        std::memcpy(&msg, m, sizeof msg);
        bool echo;
        {
            std::lock_guard g(F().lock);
            if (F().failWrites) {
                --F().failWrites;
                return 0x1;
            }
            F().written.push_back(msg);
            TCANTimestamp when {};
            std::memcpy(&when, at, sizeof when);
            F().sendTimes.push_back(when);
            echo = F().echo;
        }
        if (echo) {
            TMultiReadEntry e {};
            e.msg = msg;
            e.hNet = 0;
            F().deliver(e);
        }
        return 0;
    };
    t.MIVO_Read = [](uint32_t, uint8_t, MIVO_CANMSG *, uint8_t *, MIVO_TIMESTAMP *) -> uint32_t { return 0x20; };
    t.MIVO_Read_Multi = [](uint32_t, uint8_t, tagMivoMsg *buffer, uint32_t max, uint32_t *count) -> uint32_t {
        ++F().reads;
        std::lock_guard g(F().lock);
        *count = 0;
        if (F().readResult)
            return F().readResult;
        while (!F().queue.empty() && *count < max) {
            std::memcpy(&buffer[*count], &F().queue.front(), sizeof(tagMivoMsg));
            F().queue.pop_front();
            ++*count;
        }
        return F().queue.empty() ? 0x20 : 0;
    };
    t.MIVO_RegisterClient = [](uint32_t, const char *, uint32_t, uint8_t *h) -> uint32_t {
        *h = 1;
        return 0;
    };
    t.MIVO_ConnectToNet = [](uint32_t, uint8_t, const char *, uint8_t *h) -> uint32_t {
        *h = 1;
        return 0;
    };
    t.MIVO_RegisterMsg = [](uint32_t, uint8_t, uint8_t, const MIVO_CANMSG *, const MIVO_CANMSG *) -> uint32_t {
        return 0;
    };
    t.MIVO_RemoveAllMsgs = [](uint32_t, uint8_t, uint8_t) -> uint32_t { return 0; };
    t.MIVO_SetClientFilter = [](uint32_t, uint8_t, uint8_t, int32_t, uint32_t, uint32_t) -> uint32_t { return 0; };
    t.MIVO_SetClientFilterEx = [](uint32_t, uint8_t, uint8_t, uint32_t, uint32_t, int32_t, uint32_t,
                                  uint32_t) -> uint32_t { return 0; };
    t.MIVO_DisconnectFromNet = [](uint32_t, uint8_t, uint8_t) -> uint32_t { return 0; };
    t.MIVO_RemoveClient = [](uint32_t, uint8_t) -> uint32_t { return 0; };
    t.MIVO_GetDriverName = [](uint32_t, uint16_t, char *) -> uint32_t { return 0; };
    t.MIVO_Msg2Text = [](uint32_t, const MIVO_CANMSG *, char *) -> uint32_t { return 0; };
    t.MIVO_GetDiagnostic = [](uint32_t, char *) -> uint32_t { return 0; };
    t.MIVO_GetSystemTime = [](uint32_t, MIVO_TIMESTAMP *t) -> uint32_t {
        std::lock_guard g(F().lock);
        std::memcpy(t, &F().systemTime, sizeof *t);
        return 0;
    };
    t.MIVO_GetErrText = [](uint32_t, uint32_t, char *) -> uint32_t { return 0; };
    t.MIVO_SetHwParam = [](uint32_t, uint8_t, uint16_t, uintptr_t) -> uint32_t { return 0; };
    t.MIVO_GetHwParam = [](uint32_t, uint8_t, uint16_t, void *b, uint16_t l) -> uint32_t {
        std::memset(b, 0, l);
        return 0;
    };
    t.MIVO_SetNetParam = [](uint32_t, uint8_t, uint16_t, uintptr_t) -> uint32_t { return 0; };
    t.MIVO_GetNetParam = [](uint32_t, uint8_t, uint16_t p, void *b, uint16_t l) -> uint32_t {
        std::memset(b, 0, l);
        if (p == ParamNetHw && l >= 1)
            *static_cast<uint8_t *>(b) = 1;
        return 0;
    };
    t.MIVO_SetClientParam = [](uint32_t, uint8_t, uint16_t p, uintptr_t v) -> uint32_t {
        if (p == ParamOnRcvEventHandle) {
            std::lock_guard g(F().lock);
            F().rcvEvent = uint32_t(v);
        }
        return 0;
    };
    t.MIVO_GetClientParam = [](uint32_t, uint8_t, uint16_t, void *b, uint16_t l) -> uint32_t {
        std::memset(b, 0, l);
        return 0;
    };
    t.MIVO_VersionInfo = [](uint32_t, char *, uint16_t) -> uint32_t { return 0; };
    t.MIVO_SetDriverParam = [](uint32_t, uint16_t, uintptr_t) -> uint32_t { return 0; };
    t.MIVO_GetDriverParam = [](uint32_t, uint16_t, void *, uint16_t) -> uint32_t { return 0; };
    return t;
}
