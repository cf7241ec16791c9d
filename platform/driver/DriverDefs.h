#pragma once

// The binary interface of the CAN driver: result codes, operation numbers and
// control codes, parameter numbers, limits, and the packed wire records that
// cross the device boundary. Everything here is little-endian and packed;
// callers and the driver copy these records byte for byte.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Driver {

// ---- results (32-bit flag sets; bits 10 to 12 are one handle code) ----
enum Result : uint32_t {
    Ok = 0,
    XmtFull = 0x1,
    Overrun = 0x2,
    BusLight = 0x4,
    BusHeavy = 0x8,
    BusOff = 0x10,
    QRcvEmpty = 0x20,
    QOverrun = 0x40,
    QXmtFull = 0x80,
    RegTest = 0x100,
    NoDriver = 0x200,
    HwInUse = 0x400,
    NetInUse = 0x800,
    IllHw = 0x1400,
    IllNet = 0x1800,
    IllClient = 0x1C00,
    Resource = 0x2000,
    IllParamType = 0x4000,
    IllParamVal = 0x8000,
    Unknown = 0x10000,
    IllFunction = 0x20000,
    BusPassive = 0x40000,
    IllDevice = 0x1000000,
    APIMissing = 0x10000000,
};

// ---- limits ----
constexpr int MaxHw = 16;
constexpr int MaxNet = 64;
constexpr int MinNetFD = 33;
constexpr int MaxClient = 64;
constexpr int MaxNameLen = 20;       // client and net names
constexpr int NameField = 21;        // with the terminating zero
constexpr int MaxDriverNameLen = 32;
constexpr int DiagBuffLen = 2048;
constexpr int MaxStringParamLen = 256;
constexpr int MaxReadMulti = 32768;
constexpr int ParamDataLen = 260;    // data field of the parameter records
constexpr int PointerListGetCap = 128;
constexpr uint32_t ProbeMagic = 0x87654321u;

// ---- operations; control code = base + 4 * n ----
constexpr uint32_t RecordCodeBase = 0x220400u;
constexpr uint32_t PointerCodeBase = 0x220000u;
constexpr uint32_t recordCode(uint32_t op) { return RecordCodeBase + 4 * op; }
constexpr uint32_t pointerCode(uint32_t op) { return PointerCodeBase + 4 * op; }

enum Op : uint32_t {
    OpRegisterHardware = 1,
    OpRegisterNet = 2,
    OpRemoveNet = 3,
    OpRemoveHardware = 4,
    OpCloseAll = 5,
    OpStatus = 13,
    OpResetHardware = 14,
    OpResetClient = 15,
    OpWrite = 21,
    OpRead = 22,
    OpWriteEx = 23,          // driver API 4 record stream in
    OpReadEx = 24,           // driver API 4 record stream out
    OpRegisterClient = 31,
    OpConnectToNet = 32,
    OpRegisterMsg = 33,
    OpDisconnectFromNet = 34,
    OpRemoveClient = 35,
    OpGetDriverName = 41,
    OpMsg2Text = 43,
    OpGetDiagnostic = 44,
    OpGetSystemTime = 45,
    OpSetHwParam = 54,
    OpGetHwParam = 55,
    OpSetNetParam = 56,
    OpGetNetParam = 57,
    OpSetClientParam = 58,
    OpGetClientParam = 59,
    OpSetDriverParam = 61,
    OpGetDriverParam = 62,
    OpSetClientFilter = 63,
    OpReadMulti = 64,
    OpRegisterMemory = 65,   // pointer-list layout only
    OpGetMemory = 66,
    OpRemoveMemory = 67,
    OpSetClientFilterEx = 68,
    OpRemoveAllMsgs = 69,
    OpGetParam4 = 70,        // driver API 4 parameter record (268 bytes)
    OpSetParam4 = 71,
    OpRegisterNet4 = 72,     // driver API 4 net with a bit-rate record
    OpVersionInfo = 99,
    OpInternRead = 200,
    OpInternWrite = 201,
    OpInternIoctl = 202,
};

// ---- parameter numbers ----
enum Param : uint16_t {
    ParamBusError = 1,
    ParamHwDriverNo = 2,
    ParamName = 3,
    ParamHwPort = 4,
    ParamHwInt = 5,
    ParamHwNet = 6,
    ParamBitrate = 7,
    ParamAccCode = 8,
    ParamAccMask = 9,
    ParamActive = 10,
    ParamXmtQueueFill = 11,
    ParamRcvQueueFill = 12,
    ParamRcvMsgCnt = 13,
    ParamRcvBitCnt = 14,
    ParamXmtMsgCnt = 15,
    ParamXmtBitCnt = 16,
    ParamMsgCnt = 17,
    ParamBitCnt = 18,
    ParamNetHw = 19,
    ParamNetClients = 20,
    ParamHwnd = 21,
    ParamClNets = 22,
    ParamXmtQueueSize = 23,
    ParamRcvQueueSize = 24,
    ParamOnRcvThreshold = 25,
    ParamOnRcvEventHandle = 26,
    ParamOnRcvEventPulse = 27,
    ParamSelfReceive = 28,
    ParamDelayedMessageDistribution = 29,
    ParamLocationInfo = 31,
    ParamHwBus = 32,
    ParamHwDevice = 33,
    ParamHwController = 35,
    ParamDriverType = 37,
    ParamListenOnly = 49,
    ParamHwDeviceNo = 50,
    ParamRcvErrFrames = 53,
    ParamString57 = 57,
    ParamFirmwareMajor = 59,
    ParamFirmwareMinor = 60,
    ParamMarkSelfReceived = 82,
    ParamVersionStr = 97,
    ParamFirmwareRevision = 100,
    ParamBusloadSampling = 106,
    ParamHw110 = 110,
    ParamVersionMajor = 122,
    ParamVersionMinor = 123,
    ParamVersionRevision = 124,
    ParamVersionBuild = 125,
    ParamVersionDebug = 126,
    ParamIsFD = 127,
    ParamIPAddress = 128,
    ParamHwControllerCount = 129,
    ParamPartNo = 130,
    ParamApi4ClientOption = 133,
    ParamBusloadRecords = 134,
    ParamEvents = 135,
    ParamIsoMode = 136,
    ParamDevicePath = 141,
    ParamHwCount = 143,
    ParamNetCount = 144,
    ParamPresetHw = 148,
    ParamBitrateNom = 205,
    ParamBitrateFD = 206,
    ParamVersionText4 = 209,
};

// Text parameters of the driver API 2 operations: name, location
// information, 57 and the version text. Everything else that the CAN access
// server sets or reads through driver API 2 is a 32-bit value.
constexpr bool isStringParam(uint32_t p) { return p == 3 || p == 31 || p == 57 || p == 97; }
// Parameters that the flat driver interface library and driver API 4 also
// exchange as text (IP address 128, part number 130, 4112 to 4121). The
// driver keeps a text for them only when one was written; a number written
// through driver API 2 stays a number.
constexpr bool isLibraryTextParam(uint32_t p) { return p == 128 || p == 130 || (p >= 4112 && p <= 4121); }
constexpr bool isArrayParam(uint32_t p) { return p == ParamNetClients || p == ParamClNets; }

// Object classes of the driver API 4 parameters.
enum ObjClass : uint32_t { ObjNone = 0, ObjDriver = 1, ObjHardware = 2, ObjNet = 3, ObjClient = 4, ObjApi = 5 };

// ---- message type bits of TCANMsg ----
enum MsgType2 : uint8_t {
    Type2Remote = 0x01,
    Type2Extended = 0x02,
    Type2SelfReceive = 0x04,
    Type2SingleShot = 0x08,
    Type2ErrorFrame = 0x40,
    Type2Status = 0x80,
};

// ---- message type bits of the driver API 4 records ----
enum MsgType4 : uint16_t {
    Type4Extended = 0x01,
    Type4SelfReceive = 0x02,
    Type4SelfReceive2 = 0x04,
    Type4SingleShot = 0x08,
    Type4BRS = 0x10,
    Type4ESI = 0x20,
};

// ---- record types of driver API 4 ----
enum RecordType : uint16_t {
    RecMsg = 0x1002,
    RecMsgRtr = 0x1003,
    RecMsgFD = 0x1004,
    RecHwStatus = 0x1101,
    RecErrorFrame = 0x1102,
    RecErrorCounterDecrement = 0x1103,
    RecBusload = 0x1104,
    RecEventPnP = 0x1301,
    RecEventParam = 0x1303,
};

#pragma pack(push, 1)

struct TCANMsg {
    uint32_t dwID;
    uint8_t bMsgType;
    uint8_t bDLC;
    uint8_t data[8];
};
static_assert(sizeof(TCANMsg) == 14);

struct TCANTimestamp {
    uint32_t millis;
    uint16_t millis_overflow;
    uint16_t micros;
};
static_assert(sizeof(TCANTimestamp) == 8);

struct TMultiReadEntry {
    TCANMsg msg;
    uint8_t hNet;
    TCANTimestamp time;
};
static_assert(sizeof(TMultiReadEntry) == 23);

// Driver API 4 record header, 22 bytes.
struct RecordHeader {
    uint16_t size;
    uint16_t type;
    uint64_t timestamp;
    uint8_t tag[8];
    uint8_t client;
    uint8_t net;
};
static_assert(sizeof(RecordHeader) == 22);

struct can_msg_t {
    RecordHeader h;
    uint16_t msgtype;
    uint32_t id;
    uint8_t dlc;
    uint8_t data[8];
};
static_assert(sizeof(can_msg_t) == 37);

struct can_msg_rtr_t {
    RecordHeader h;
    uint16_t msgtype;
    uint32_t id;
    uint8_t dlc;
};
static_assert(sizeof(can_msg_rtr_t) == 29);

struct can_msg_fd_t {
    RecordHeader h;
    uint16_t msgtype;
    uint32_t id;
    uint8_t dlc;
    uint8_t data[64];
};
static_assert(sizeof(can_msg_fd_t) == 93);

struct can_hwstatus_t {
    RecordHeader h;
    uint32_t status;
};

struct can_errorframe_t {
    RecordHeader h;
    uint8_t errortype, direction, ecc, rxErrCount, txErrCount, errorsource;
};
static_assert(sizeof(can_errorframe_t) == 28);

struct can_busload_t {
    RecordHeader h;
    uint16_t busload;
};

struct can_event_pnp_t {
    RecordHeader h;
    uint8_t hw;
    uint32_t plug_type;
    uint8_t hw_net;
};

struct can_event_param_t {
    RecordHeader h;
    uint32_t objclass;
    uint32_t objhandle;
    uint16_t parameter;
};
static_assert(sizeof(can_event_param_t) == 32);

// Driver API 4 parameter records.
struct can_param_base_t {
    uint16_t size;
    uint16_t type;
    uint32_t objclass;
    uint32_t objhandle;
};

struct can_param_bitrate_nom_t {
    can_param_base_t base;
    uint32_t f_core, brp, tseg1, tseg2, sjw;
    uint8_t sam;
};
static_assert(sizeof(can_param_bitrate_nom_t) == 33);

struct can_param_bitrate_fd_t {
    can_param_base_t base;
    uint32_t f_core, nom_brp, nom_tseg1, nom_tseg2, nom_sjw;
    uint8_t nom_sam;
    uint32_t data_brp, data_tseg1, data_tseg2, data_sjw, data_ssp_offset;
};
static_assert(sizeof(can_param_bitrate_fd_t) == 53);

struct can_param_version_t {
    can_param_base_t base;
    uint32_t major, minor, revision, build, debug;
};
static_assert(sizeof(can_param_version_t) == 32);

struct can_any_param_t {
    can_param_base_t base;
    uint8_t value[256];
};
static_assert(sizeof(can_any_param_t) == 268);

#pragma pack(pop)

// ---- time stamps ----
// One monotonic microsecond clock serves every process of the suite.
uint64_t nowMicros();

inline uint64_t timestampToMicros(const TCANTimestamp &t)
{
    return (uint64_t(t.millis) + (uint64_t(t.millis_overflow) << 32)) * 1000u + t.micros;
}

inline TCANTimestamp microsToTimestamp(uint64_t us)
{
    const uint64_t ms = us / 1000u;
    TCANTimestamp t;
    t.millis = uint32_t(ms);
    t.millis_overflow = uint16_t(ms >> 32);
    t.micros = uint16_t(us % 1000u);
    return t;
}

// CAN FD data length codes.
inline int fdDlcToLength(int dlc)
{
    static const uint8_t table[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
    return dlc >= 0 && dlc < 16 ? table[dlc] : 0;
}

// Little-endian field access on unaligned bytes.
template <typename T> inline T load(const void *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename T> inline void store(void *p, T v) { std::memcpy(p, &v, sizeof v); }

} // namespace Driver
