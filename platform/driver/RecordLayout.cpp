#include "platform/driver/RecordLayout.h"

#include <algorithm>

namespace Driver {

bool fieldName(const uint8_t *p, size_t field, std::string &name)
{
    const void *z = std::memchr(p, 0, field);
    if (!z)
        return false;
    name.assign(reinterpret_cast<const char *>(p), static_cast<const uint8_t *>(z) - p);
    return true;
}

uint32_t recordAnswerSize(uint32_t op)
{
    switch (op) {
    case OpRead: return 28;
    case OpRegisterClient:
    case OpConnectToNet:
    case OpWriteEx: return 8;
    case OpGetDriverName: return 40;
    case OpMsg2Text: return 84;
    case OpGetDiagnostic: return 4 + DiagBuffLen + 4;
    case OpGetSystemTime: return 12;
    case OpGetHwParam:
    case OpGetNetParam:
    case OpGetClientParam:
    case OpGetDriverParam:
    case OpInternRead: return 268;
    case OpGetParam4: return 4 + sizeof(can_any_param_t);
    case OpVersionInfo: return 264;
    case OpReadMulti:
    case OpReadEx:
    case OpInternIoctl: return 0;
    default: return 4;
    }
}

namespace {

// Minimum input of each operation; -1 for codes the record layout lacks.
int inputSize(uint32_t op)
{
    switch (op) {
    case OpRegisterHardware: return 16;
    case OpRegisterNet: return 26;
    case OpRemoveNet:
    case OpRemoveHardware:
    case OpStatus:
    case OpResetHardware:
    case OpResetClient:
    case OpRead:
    case OpRemoveClient: return 1;
    case OpCloseAll:
    case OpGetDiagnostic:
    case OpGetSystemTime:
    case OpVersionInfo: return 0; // the dword is not set: any length will do
    case OpWrite: return 24;
    case OpWriteEx: return 4;
    case OpReadEx:
    case OpReadMulti:
    case OpGetDriverParam:
    case OpInternRead: return 8;
    case OpRegisterClient: return 28;
    case OpConnectToNet: return 22;
    case OpRegisterMsg: return 40;
    case OpDisconnectFromNet:
    case OpRemoveAllMsgs:
    case OpGetDriverName: return 2;
    case OpMsg2Text: return 14;
    case OpSetHwParam:
    case OpSetNetParam:
    case OpSetClientParam:
    case OpSetDriverParam:
    case OpGetParam4:
    case OpSetParam4:
    case OpInternWrite: return 268;
    case OpGetHwParam:
    case OpGetNetParam:
    case OpGetClientParam: return 4;
    case OpSetClientFilter: return 16;
    case OpSetClientFilterEx: return 24;
    case OpRegisterNet4: return 24 + 4;
    case OpInternIoctl: return 16;
    default: return -1;
    }
}

// Value of a set request in the record layout (value dword at 4, data at 8).
uint32_t setValue(ObjClass cls, uint16_t param, const uint8_t *in, TParamValue &v)
{
    v.number = load<uint32_t>(in + 4);
    if (isStringParam(param) || (isLibraryTextParam(param) && in[8] != 0)) {
        std::string text;
        if (!fieldName(in + 8, MaxStringParamLen + 1, text))
            return IllParamVal;
        v.setText(text);
    } else if (cls == ObjHardware && param == ParamHw110) {
        v.kind = TParamValue::Bytes;
        std::memcpy(v.data, in + 8, 12);
        v.dataLen = 12;
    }
    return Ok;
}

void getAnswer(const TParamValue &v, uint8_t *out)
{
    store<uint32_t>(out + 4, v.number);
    if (v.kind != TParamValue::Number)
        std::memcpy(out + 8, v.data, std::min<size_t>(v.dataLen, ParamDataLen));
}

ObjClass classOfOp(uint32_t op)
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

// A driver API 4 parameter record: the value at 12, by the parameter's kind.
uint32_t param4Value(const can_any_param_t &rec, TParamValue &v)
{
    const uint16_t p = rec.base.type;
    v.number = load<uint32_t>(rec.value);
    if (isStringParam(p) || isLibraryTextParam(p)) {
        size_t n = 0;
        while (n < sizeof rec.value && rec.value[n])
            ++n;
        v.setText(std::string(reinterpret_cast<const char *>(rec.value), n));
    } else if (p == ParamHw110 || p == ParamBitrateNom || p == ParamBitrateFD) {
        v.kind = TParamValue::Bytes;
        std::memcpy(v.data, rec.value, sizeof rec.value);
        v.dataLen = sizeof rec.value;
    }
    return Ok;
}

void param4Answer(const TParamValue &v, can_any_param_t &rec)
{
    std::memset(rec.value, 0, sizeof rec.value);
    const uint16_t p = rec.base.type;
    if (v.kind == TParamValue::Number) {
        store<uint32_t>(rec.value, v.number);
    } else if (p == ParamBitrateNom || p == ParamBitrateFD) {
        // The bit-rate records keep their own base; their fields follow it.
        if (v.dataLen > sizeof(can_param_base_t))
            std::memcpy(rec.value, v.data + sizeof(can_param_base_t),
                        std::min<size_t>(v.dataLen - sizeof(can_param_base_t), sizeof rec.value));
    } else {
        std::memcpy(rec.value, v.data, std::min<size_t>(v.dataLen, sizeof rec.value));
    }
}

void putName(uint8_t *field, size_t size, const std::string &text)
{
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    field[n] = 0;
}

uint32_t answer(TDriverCore &core, uint64_t owner, uint32_t op, const uint8_t *in, uint32_t inLen, uint8_t *out,
                uint32_t outCap, uint32_t &outLen)
{
    std::string name;
    switch (op) {
    case OpRegisterHardware:
        return core.registerHardware(in[0], load<uint16_t>(in + 2), load<uint16_t>(in + 4), load<uint32_t>(in + 8),
                                     load<uint16_t>(in + 12));
    case OpRegisterNet:
        if (!fieldName(in + 1, NameField, name))
            return IllParamVal;
        return core.registerNet(in[0], name, in[22], load<uint16_t>(in + 24));
    case OpRegisterNet4: {
        if (!fieldName(in + 1, NameField, name))
            return IllParamVal;
        return core.registerNet4(in[0], name, in[22], in + 24, inLen - 24);
    }
    case OpRemoveNet: return core.removeNet(in[0]);
    case OpRemoveHardware: return core.removeHardware(in[0]);
    case OpCloseAll: return core.closeAll();
    case OpStatus: return core.status(in[0]);
    case OpResetHardware: return core.resetHardware(in[0]);
    case OpResetClient: return core.resetClient(in[0]);
    case OpWrite: {
        TCANMsg msg;
        TCANTimestamp t;
        std::memcpy(&msg, in + 2, sizeof msg);
        std::memcpy(&t, in + 16, sizeof t);
        return core.write(in[0], in[1], msg, t);
    }
    case OpRead: {
        TCANMsg msg;
        uint8_t net = 0;
        TCANTimestamp t;
        const uint32_t r = core.read(in[0], msg, net, t);
        std::memcpy(out + 4, &msg, sizeof msg);
        out[18] = net;
        std::memcpy(out + 19, &t, sizeof t);
        return r;
    }
    case OpWriteEx: {
        const uint32_t count = load<uint32_t>(in);
        if (count > inLen - 4)
            return IllParamVal;
        uint32_t done = 0, r = Ok;
        while (done < count && r == Ok) {
            uint32_t used = 0;
            r = core.writeRecord(in + 4 + done, count - done, used);
            if (r == Ok)
                done += used;
        }
        store<uint32_t>(out + 4, done);
        return r;
    }
    case OpReadEx: {
        const uint32_t want = std::min<uint32_t>(load<uint32_t>(in + 4), outCap - 8);
        uint32_t bytes = 0;
        const uint32_t r = core.readRecords(in[0], out + 8, want, bytes);
        store<uint32_t>(out + 4, bytes);
        outLen = 8 + bytes;
        return r;
    }
    case OpRegisterClient: {
        if (!fieldName(in, NameField, name))
            return IllParamVal;
        uint8_t h = 0;
        const uint32_t r = core.registerClient(name, load<uint32_t>(in + 24), owner, h);
        out[4] = h;
        return r;
    }
    case OpConnectToNet: {
        if (!fieldName(in + 1, NameField, name))
            return IllParamVal;
        uint8_t h = 0;
        const uint32_t r = core.connectToNet(in[0], name, h);
        out[4] = h;
        return r;
    }
    case OpRegisterMsg: {
        TCANMsg a, b;
        std::memcpy(&a, in + 2, sizeof a);
        std::memcpy(&b, in + 16, sizeof b);
        const bool absentA = load<uint32_t>(in + 32) != 0, absentB = load<uint32_t>(in + 36) != 0;
        return core.registerMsg(in[0], in[1], absentA ? nullptr : &a, absentB ? nullptr : &b);
    }
    case OpDisconnectFromNet: return core.disconnectFromNet(in[0], in[1]);
    case OpRemoveClient: return core.removeClient(in[0]);
    case OpRemoveAllMsgs: return core.removeAllMsgs(in[0], in[1]);
    case OpGetDriverName: {
        const uint32_t r = core.getDriverName(load<uint16_t>(in), name);
        putName(out + 4, 36, name);
        return r;
    }
    case OpMsg2Text: {
        TCANMsg msg;
        std::memcpy(&msg, in, sizeof msg);
        const uint32_t r = core.msg2Text(msg, name);
        putName(out + 4, 80, name);
        return r;
    }
    case OpGetDiagnostic: {
        const uint32_t r = core.getDiagnostic(name);
        putName(out + 4, DiagBuffLen + 1, name);
        return r;
    }
    case OpGetSystemTime: {
        const TCANTimestamp t = microsToTimestamp(core.systemTime());
        std::memcpy(out + 4, &t, sizeof t);
        return Ok;
    }
    case OpVersionInfo:
        putName(out + 4, 260, core.versionText());
        return Ok;
    case OpSetHwParam:
    case OpSetNetParam:
    case OpSetClientParam: {
        TParamValue v;
        const uint16_t p = load<uint16_t>(in + 2);
        const ObjClass cls = classOfOp(op);
        if (setValue(cls, p, in, v) != Ok)
            return IllParamVal;
        return core.setParam(cls, in[0], p, v);
    }
    case OpSetDriverParam: {
        TParamValue v;
        const uint16_t p = load<uint16_t>(in);
        if (setValue(ObjDriver, p, in, v) != Ok)
            return IllParamVal;
        return core.setParam(ObjDriver, 0, p, v);
    }
    case OpGetHwParam:
    case OpGetNetParam:
    case OpGetClientParam:
    case OpGetDriverParam: {
        TParamValue v;
        const bool drv = op == OpGetDriverParam;
        const uint16_t p = load<uint16_t>(in + (drv ? 4 : 2));
        const uint32_t r = core.getParam(classOfOp(op), drv ? 0 : in[0], p, v);
        if (r == Ok)
            getAnswer(v, out);
        return r;
    }
    case OpSetClientFilter:
        return core.setClientFilter(in[0], in[1], load<uint32_t>(in + 4) != 0, load<uint32_t>(in + 8),
                                    load<uint32_t>(in + 12));
    case OpSetClientFilterEx:
        // Index and mode select among several filters of newer drivers; the
        // emulated driver keeps one code and mask per kind of identifier.
        return core.setClientFilter(in[0], in[1], load<uint32_t>(in + 12) != 0, load<uint32_t>(in + 16),
                                    load<uint32_t>(in + 20));
    case OpReadMulti: {
        const int32_t max = load<int32_t>(in + 4);
        if (max < 0)
            return IllParamVal;
        // Never more than the protocol allows nor than the answer can hold.
        const uint32_t fit = (outCap - 8) / sizeof(TMultiReadEntry);
        const uint32_t want = std::min<uint32_t>({uint32_t(max), uint32_t(MaxReadMulti), fit});
        uint32_t count = 0;
        const uint32_t r = core.readMulti(in[0], want, reinterpret_cast<TMultiReadEntry *>(out + 8), count);
        store<uint32_t>(out + 4, count);
        outLen = 8 + count * sizeof(TMultiReadEntry);
        return r;
    }
    case OpGetParam4:
    case OpSetParam4: {
        can_any_param_t rec;
        std::memcpy(&rec, in, sizeof rec);
        TParamValue v;
        const ObjClass cls = ObjClass(rec.base.objclass);
        if (op == OpSetParam4) {
            param4Value(rec, v);
            return core.setParam(cls, rec.base.objhandle, rec.base.type, v);
        }
        const uint32_t r = core.getParam(cls, rec.base.objhandle, rec.base.type, v);
        if (r == Ok)
            param4Answer(v, rec);
        std::memcpy(out + 4, &rec, sizeof rec);
        return r;
    }
    case OpInternRead:
    case OpInternWrite: return IllFunction;
    case OpInternIoctl: {
        const uint32_t function = load<uint32_t>(in);
        const uint32_t inSize = load<uint32_t>(in + 8);
        const uint32_t outSize = load<uint32_t>(in + 12);
        if (inSize > inLen - 16 || outSize > outCap - 8)
            return IllParamVal;
        uint32_t count = 0;
        const uint32_t r = core.internIoctl(function, in[4], in + 16, inSize, out + 8, outSize, count);
        store<uint32_t>(out + 4, count);
        outLen = 8 + std::min(count, outSize);
        return r;
    }
    default: return IllFunction;
    }
}

} // namespace

uint32_t dispatchRecord(TDriverCore &core, uint64_t owner, uint32_t code, const uint8_t *in, uint32_t inLen,
                        uint8_t *out, uint32_t outCap)
{
    if (outCap < 4)
        return 0;
    uint32_t result = IllFunction;
    uint32_t outLen = 4;
    const bool inRange = code >= RecordCodeBase && code < RecordCodeBase + 0x400 && (code & 3) == 0;
    const uint32_t op = (code - RecordCodeBase) / 4;
    const int need = inRange ? inputSize(op) : -1;
    if (need >= 0) {
        const uint32_t fixed = recordAnswerSize(op);
        const uint32_t minOut = fixed ? fixed : 8;
        if (inLen < uint32_t(need) || (need > 0 && !in) || outCap < minOut) {
            result = IllParamVal;
        } else if (core.stopped() && op != OpInternIoctl) {
            std::memset(out, 0, fixed ? fixed : 8);
            outLen = fixed ? fixed : 8;
            result = NoDriver;
        } else {
            std::memset(out, 0, fixed ? fixed : 8);
            outLen = fixed ? fixed : 8;
            try {
                result = answer(core, owner, op, in, inLen, out, outCap, outLen);
            } catch (...) {
                result = Resource;
            }
        }
    }
    store<uint32_t>(out, result);
    return std::min(outLen, outCap);
}

} // namespace Driver
