#pragma once

// Enumerations, constants and identifiers of the Mivo4 type library, the
// automation surface of the CAN access server.

#include <cstdint>

namespace Mivo4 {

// The class identifiers and interfaces are declared in Mivo4.h.
inline constexpr const char *ProgID_MivoClient = "Mivo4.MivoClient";
inline constexpr const char *GUID_MivoError = "{D53F32F3-090A-4294-B769-9B451AF742F7}";
inline constexpr const char *GUID_MivoMsgType = "{82F8C39F-F531-4186-B13A-23D224E23E92}";
inline constexpr const char *GUID_MivoHardwareType = "{BFEC687C-DE88-4FA1-AC68-4835A98C89BA}";
inline constexpr const char *GUID_MivoParameter = "{F90C2C28-2E04-4E08-BB29-7F0B354E50E9}";

enum MivoError : int32_t {
    mivoErrorOk = 0,
    mivoErrorXmtFull = 1,
    mivoErrorOverrun = 2,
    mivoErrorBusLight = 4,
    mivoErrorBusHeavy = 8,
    mivoErrorBusWarning = 8,
    mivoErrorBusPassive = 262144,
    mivoErrorBusOff = 16,
    mivoErrorQRcvEmpty = 32,
    mivoErrorQOverrun = 64,
    mivoErrorQXmtFull = 128,
    mivoErrorRegTest = 256,
    mivoErrorNoVxd = 512,
    mivoErrorNoDriver = 512,
    mivoErrorHwInUse = 1024,
    mivoErrorNetInUse = 2048,
    mivoErrorIllHw = 5120,
    mivoErrorIllNet = 6144,
    mivoErrorIllClient = 7168,
    mivoErrorMaskIllHandle = 7168,
    mivoErrorResource = 8192,
    mivoErrorIllParamType = 16384,
    mivoErrorIllParamVal = 32768,
    mivoErrorUnknown = 65536,
    mivoErrorIllFunction = 131072,
    mivoErrorIllDevice = 16777216,
    mivoErrorAPIMissing = 268435456,
};

enum MivoMsgType : int32_t {
    mivoMsgTypeStandard = 0,
    mivoMsgTypeRTR = 1,
    mivoMsgTypeExtended = 2,
    mivoMsgTypeSelfReceive = 4,
    mivoMsgTypeSingleShot = 8,
    mivoMsgTypeErrorFrame = 64,
    mivoMsgTypeStatus = 128,
    mivoMsgTypeErrorCounter = 256,
    mivoMsgTypeBusload = 512,
    mivoMsgTypeFD = 1024,
    mivoMsgTypeBRS = 2048,
    mivoMsgTypeESI = 4096,
};

enum MivoHardwareType : int32_t {
    mivoHardwareTypeNone = 0,
    mivoHardwareTypeDongle = 1,
    mivoHardwareTypePluginCard = 2,
    mivoHardwareTypeUSB = 3,
    mivoHardwareTypePCCard = 4,
    mivoHardwareTypeLAN = 5,
};

enum MivoParameter : int32_t {
    mivoParamBusError = 1,
    mivoParamHwDriverNo = 2,
    mivoParamName = 3,
    mivoParamHwPort = 4,
    mivoParamHwInt = 5,
    mivoParamHwNet = 6,
    mivoParamBaudrate = 7,
    mivoParamBitrate = 7,
    mivoParamAccCode = 8,
    mivoParamAccMask = 9,
    mivoParamActive = 10,
    mivoParamXmtQueueFill = 11,
    mivoParamRcvQueueFill = 12,
    mivoParamRcvMsgCnt = 13,
    mivoParamRcvBitCnt = 14,
    mivoParamXmtMsgCnt = 15,
    mivoParamXmtBitCnt = 16,
    mivoParamMsgCnt = 17,
    mivoParamBitCnt = 18,
    mivoParamNetHw = 19,
    mivoParamNetClients = 20,
    mivoParamHwnd = 21,
    mivoParamClNets = 22,
    mivoParamXmtBuffSize = 23,
    mivoParamXmtQueueSize = 23,
    mivoParamRcvBuffSize = 24,
    mivoParamRcvQueueSize = 24,
    mivoParamOnRcvThreshold = 25,
    mivoParamOnRcvEventHandle = 26,
    mivoParamOnRcvEventPulse = 27,
    mivoParamSelfReceive = 28,
    mivoParamDelayedMessageDistribution = 29,
    mivoParamHwOemID = 30,
    mivoParamLocationInfo = 31,
    mivoParamHwBus = 32,
    mivoParamHwDevice = 33,
    mivoParamHwFunction = 34,
    mivoParamHwController = 35,
    mivoParamDriverType = 37,
    mivoParamListenOnly = 49,
    mivoParamHwDeviceNo = 50,
    mivoParamRcvErrFrames = 53,
    mivoParamExact11BitFilter = 56,
    mivoParamFirmwareMajor = 59,
    mivoParamFirmwareMinor = 60,
    mivoParamMarkSelfreceivedMsgWithMsgType = 82,
    mivoParamErrorWarningLimit = 83,
    mivoParamAccFilterCount = 84,
    mivoParamAccCode1Std = 85,
    mivoParamAccMask1Std = 86,
    mivoParamAccCode1Ext = 87,
    mivoParamAccMask1Ext = 88,
    mivoParamBusOn = 90,
    mivoParamRegistryHardwareLoading = 92,
    mivoParamQueueError = 94,
    mivoParamSystemTimeAdjust = 95,
    mivoParamAutoBusOn = 96,
    mivoParamVersionStr = 97,
    mivoParamFirmwareRevision = 100,
    mivoParamBootloaderMajor = 101,
    mivoParamBootloaderMinor = 102,
    mivoParamBootloaderRevision = 103,
    mivoParamBusloadSampletime = 106,
    mivoParamCPLDRevision = 108,
    mivoParamHardwareRevision = 109,
    mivoParamDelayXmtQueueErrQXmtFullCount = 113,
    mivoParamPCCardPluginDelay = 114,
    mivoParamPerformanceFrequency = 116,
    mivoParamRcvRTRFrames = 119,
    mivoParamVersionMajor = 122,
    mivoParamVersionMinor = 123,
    mivoParamVersionRevision = 124,
    mivoParamVersionBuild = 125,
    mivoParamVersionDebug = 126,
    mivoParamIsFD = 127,
    mivoParamIPAddress = 128,
    mivoParamHwControllerCount = 129,
    mivoParamPartNo = 130,
};

// Module Constants.
inline constexpr int32_t MAX_HCANHw = 16;
inline constexpr int32_t MAX_HCANNet = 64;
inline constexpr int32_t MIN_HCANNetFD = 33;
inline constexpr int32_t MAX_HCANClient = 64;
inline constexpr int32_t MAX_ClientNameLen = 20;
inline constexpr int32_t MAX_NetNameLen = 20;
inline constexpr int32_t MAX_DriverNameLen = 32;
inline constexpr int32_t CAN_DiagBuffLen = 2048;
inline constexpr int32_t MAX_StringParamLen = 256;
inline constexpr int32_t MAX_Read_Multi_MsgCount = 32768;

} // namespace Mivo4
