#include "platform/driver/LocalDevice.h"

#include "platform/driver/RecordLayout.h"

#include <algorithm>

namespace Driver {

TLocalDevice::TLocalDevice(std::shared_ptr<TDriverCore> core, bool pointerListOnly)
    : m_core(std::move(core)), m_pointerListOnly(pointerListOnly)
{
}

TLocalDevice::~TLocalDevice()
{
    m_events.stopAll();
    // Closing the device ends the clients registered through it.
    m_core->removeClientsOf(reinterpret_cast<uintptr_t>(this));
}

bool TLocalDevice::ioControl(uint32_t code, const void *in, uint32_t inLen, void *out, uint32_t outLen,
                             uint32_t &bytesReturned)
{
    bytesReturned = 0;
    if (code >= RecordCodeBase && code < RecordCodeBase + 0x400) {
        // A pointer-list driver reads the first input dword as an address,
        // which the probe makes an invalid one: the call fails.
        if (m_pointerListOnly || !out)
            return false;
        bytesReturned = dispatchRecord(*m_core, reinterpret_cast<uintptr_t>(this), code,
                                       static_cast<const uint8_t *>(in), in ? inLen : 0, static_cast<uint8_t *>(out),
                                       outLen);
        if (bytesReturned >= 4)
            afterCall(code, in, inLen, load<uint32_t>(out));
        return true;
    }
    if (code < PointerCodeBase || code >= RecordCodeBase || (code & 3) || !in || inLen < PointerListBytes)
        return false;
    void *pointers[PointerSlots];
    std::memcpy(pointers, in, sizeof pointers);
    const uint32_t op = (code - PointerCodeBase) / 4;
    const uint32_t r = pointerCall(op, pointers);
    if (pointers[ResultSlot])
        store<uint32_t>(pointers[ResultSlot], r);
    afterCall(code, in, inLen, r);
    return true;
}

void TLocalDevice::afterCall(uint32_t code, const void *in, uint32_t inLen, uint32_t result)
{
    if (result != Ok)
        return;
    if (code == recordCode(OpRemoveClient) && in && inLen >= 1)
        m_events.stop(*static_cast<const uint8_t *>(in));
    uint8_t hClient = 0;
    uint32_t handle = 0;
    if (!rcvEventParamOf(code, in, inLen, hClient, handle))
        return;
    RcvRingHeader *ring = nullptr;
    std::shared_ptr<void> keep = m_core->shareClientRing(hClient, ring);
    m_events.watch(hClient, ring, handle, std::move(keep));
}

namespace {

template <typename T> T arg(void *const *s, int i) { return s[i] ? load<T>(s[i]) : T(); }

std::string argName(void *const *s, int i, bool &ok)
{
    std::string name;
    ok = s[i] && fieldName(static_cast<const uint8_t *>(s[i]), NameField, name);
    return name;
}

void putText(void *dst, size_t size, const std::string &text)
{
    if (!dst)
        return;
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(dst, text.data(), n);
    static_cast<char *>(dst)[n] = 0;
}

ObjClass classOf(uint32_t op)
{
    switch (op) {
    case OpSetHwParam:
    case OpGetHwParam: return ObjHardware;
    case OpSetNetParam:
    case OpGetNetParam: return ObjNet;
    case OpSetClientParam:
    case OpGetClientParam: return ObjClient;
    default: return ObjDriver;
    }
}

} // namespace

uint32_t TLocalDevice::pointerCall(uint32_t op, void *const *s)
{
    TDriverCore &core = *m_core;
    bool ok = true;
    switch (op) {
    case OpRegisterHardware:
        return core.registerHardware(arg<uint8_t>(s, 0), arg<uint16_t>(s, 1), arg<uint16_t>(s, 2), arg<uint32_t>(s, 3),
                                     arg<uint16_t>(s, 4));
    case OpRegisterNet: {
        const std::string name = argName(s, 1, ok);
        return ok ? core.registerNet(arg<uint8_t>(s, 0), name, arg<uint8_t>(s, 2), arg<uint16_t>(s, 3))
                  : uint32_t(IllParamVal);
    }
    case OpRemoveNet: return core.removeNet(arg<uint8_t>(s, 0));
    case OpRemoveHardware: return core.removeHardware(arg<uint8_t>(s, 0));
    case OpCloseAll: return core.closeAll();
    case OpStatus: return core.status(arg<uint8_t>(s, 0));
    case OpResetHardware: return core.resetHardware(arg<uint8_t>(s, 0));
    case OpResetClient: return core.resetClient(arg<uint8_t>(s, 0));
    case OpWrite: {
        if (!s[2])
            return IllParamVal;
        return core.write(arg<uint8_t>(s, 0), arg<uint8_t>(s, 1), arg<TCANMsg>(s, 2), arg<TCANTimestamp>(s, 3));
    }
    case OpRead: {
        TCANMsg msg;
        uint8_t net;
        TCANTimestamp t;
        const uint32_t r = core.read(arg<uint8_t>(s, 0), msg, net, t);
        if (s[11])
            store(s[11], msg);
        if (s[12])
            store(s[12], net);
        if (s[13])
            store(s[13], t);
        return r;
    }
    case OpRegisterClient: {
        const std::string name = argName(s, 0, ok);
        if (!ok)
            return IllParamVal;
        uint8_t h = 0;
        const uint32_t r = core.registerClient(name, arg<uint32_t>(s, 1), reinterpret_cast<uintptr_t>(this), h);
        if (s[11])
            store(s[11], h);
        return r;
    }
    case OpConnectToNet: {
        const std::string name = argName(s, 1, ok);
        if (!ok)
            return IllParamVal;
        uint8_t h = 0;
        const uint32_t r = core.connectToNet(arg<uint8_t>(s, 0), name, h);
        if (s[11])
            store(s[11], h);
        return r;
    }
    case OpRegisterMsg: {
        const TCANMsg a = arg<TCANMsg>(s, 2), b = arg<TCANMsg>(s, 3);
        return core.registerMsg(arg<uint8_t>(s, 0), arg<uint8_t>(s, 1), s[2] ? &a : nullptr, s[3] ? &b : nullptr);
    }
    case OpDisconnectFromNet: return core.disconnectFromNet(arg<uint8_t>(s, 0), arg<uint8_t>(s, 1));
    case OpRemoveClient:
        m_events.stop(arg<uint8_t>(s, 0));
        return core.removeClient(arg<uint8_t>(s, 0));
    case OpRemoveAllMsgs: return core.removeAllMsgs(arg<uint8_t>(s, 0), arg<uint8_t>(s, 1));
    case OpGetDriverName: {
        std::string name;
        const uint32_t r = core.getDriverName(arg<uint16_t>(s, 0), name);
        putText(s[11], MaxDriverNameLen + 1, name);
        return r;
    }
    case OpMsg2Text: {
        std::string text;
        const uint32_t r = core.msg2Text(arg<TCANMsg>(s, 0), text);
        putText(s[11], 80, text);
        return r;
    }
    case OpGetDiagnostic: {
        std::string text;
        const uint32_t r = core.getDiagnostic(text);
        putText(s[11], DiagBuffLen + 1, text);
        return r;
    }
    case OpGetSystemTime:
        if (s[11])
            store(s[11], microsToTimestamp(core.systemTime()));
        return Ok;
    case OpVersionInfo: putText(s[11], 260, core.versionText()); return Ok;
    case OpSetHwParam:
    case OpSetNetParam:
    case OpSetClientParam:
    case OpSetDriverParam: {
        const bool drv = op == OpSetDriverParam;
        const int first = drv ? 0 : 1;
        const uint16_t p = arg<uint16_t>(s, first);
        // The value slot holds a pointer-sized value: for texts and the
        // 12-byte hardware value it is the caller's address.
        const uintptr_t raw = arg<uintptr_t>(s, first + 1);
        TParamValue v;
        v.number = uint32_t(raw);
        if (isStringParam(p)) {
            if (!raw)
                return IllParamVal;
            const char *text = reinterpret_cast<const char *>(raw);
            v.setText(std::string(text, strnlen(text, MaxStringParamLen)));
        } else if (classOf(op) == ObjHardware && p == ParamHw110) {
            if (!raw)
                return IllParamVal;
            v.kind = TParamValue::Bytes;
            std::memcpy(v.data, reinterpret_cast<const void *>(raw), 12);
            v.dataLen = 12;
        }
        return core.setParam(classOf(op), drv ? 0 : arg<uint8_t>(s, 0), p, v);
    }
    case OpGetHwParam:
    case OpGetNetParam:
    case OpGetClientParam:
    case OpGetDriverParam: {
        const bool drv = op == OpGetDriverParam;
        TParamValue v;
        const uint32_t r = core.getParam(classOf(op), drv ? 0 : arg<uint8_t>(s, 0), arg<uint16_t>(s, drv ? 0 : 1), v);
        if (r == Ok && s[11]) {
            uint32_t n = s[12] ? load<uint16_t>(s[12]) : 4;
            n = std::min<uint32_t>(n ? n : 4, PointerListGetCap);
            uint8_t buf[ParamDataLen] = {};
            if (v.kind == TParamValue::Number)
                store<uint32_t>(buf, v.number);
            else
                std::memcpy(buf, v.data, std::min<size_t>(v.dataLen, sizeof buf));
            std::memcpy(s[11], buf, n);
        }
        return r;
    }
    case OpSetClientFilter:
        return core.setClientFilter(arg<uint8_t>(s, 0), arg<uint8_t>(s, 1), arg<int32_t>(s, 2) != 0,
                                    arg<uint32_t>(s, 3), arg<uint32_t>(s, 4));
    case OpSetClientFilterEx:
        return core.setClientFilter(arg<uint8_t>(s, 0), arg<uint8_t>(s, 1), arg<int32_t>(s, 4) != 0,
                                    arg<uint32_t>(s, 5), arg<uint32_t>(s, 6));
    case OpReadMulti: {
        auto *target = static_cast<TMultiReadEntry *>(s[1]);
        const int32_t max = arg<int32_t>(s, 2);
        if (!target || max < 0)
            return IllParamVal;
        uint32_t count = 0;
        const uint32_t r = core.readMulti(arg<uint8_t>(s, 0), std::min<uint32_t>(uint32_t(max), MaxReadMulti), target, count);
        if (s[11])
            store<uint32_t>(s[11], count);
        return r;
    }
    case OpRegisterMemory: {
        const uint32_t size = arg<uint32_t>(s, 0);
        if (size == 0 || size > 16u * 1024 * 1024)
            return IllParamVal;
        std::lock_guard lock(m_memLock);
        const int blocks = std::clamp(m_core->config().memoryBlocks, 0, 255);
        for (int h = 1; h <= blocks; ++h)
            if (!m_blocks.count(uint8_t(h))) {
                m_blocks[uint8_t(h)].assign((size + 7) / 8, 0);
                if (s[11])
                    store<uint8_t>(s[11], uint8_t(h));
                return Ok;
            }
        return Resource;
    }
    case OpGetMemory: {
        std::lock_guard lock(m_memLock);
        auto it = m_blocks.find(arg<uint8_t>(s, 0));
        if (it == m_blocks.end())
            return IllParamVal;
        if (s[11])
            store<void *>(s[11], it->second.data());
        return Ok;
    }
    case OpRemoveMemory: {
        std::lock_guard lock(m_memLock);
        return m_blocks.erase(arg<uint8_t>(s, 0)) ? uint32_t(Ok) : uint32_t(IllParamVal);
    }
    default: return IllFunction;
    }
}

} // namespace Driver
