#pragma once
// The enumerations of the J1939AddIn6 type library (values fixed by the
// library); free of the automation layer, so the engine can use them.

#include <cstdint>

enum TClaimedStatus : int32_t {
    tcsNone = 0,
    tcsNotClaim = 1,
    tcsClaiming = 2,
    tcsClaimed = 3,
    tcsCannotClaim = 4,
    tcsReleased = 5,
};

enum TJ1939Error : int32_t {
    errOK = 0,
    errNotConnected = 1,
    errAlreadyConnected = 2,
    errAlreadySending = 3,
    errWrongParamValue = 4,
    errAddressBeingClaimed = 5,
    errAddressLost = 6,
    errAddrNotClaimed = 7,
    errAddrClaimFailed = 8,
    errQueueEmpty = 9,
    errCANObject = 10,
    errResource = 11,
    errAborted = 12,
    errTimeout = 13,
    errUnknownError = 65536,
};

enum TCANDevices : int32_t {
    tcdUnknown = 0,
    tcdZentcan = 1,
    tcdISA = 2,
    tcdDNG = 3,
    tcdPCI = 4,
    tcdUSB = 5,
    tcdPCCard = 6,
    tcdVirtual = 7,
    tcdLAN = 8,
    tcdOrbi = 9,
};

enum TCANHardware : int32_t { tchNone = 0, tchDongle = 1, tchPlugInCard = 2, tchUSB = 3, tchPCCard = 4 };

enum TJ1939Property : int32_t {
    propClaimStatus = 1,
    propClientName = 2,
    propWindowHandle = 3,
    propDevice = 4,
    propNetName = 5,
    propResetOnBusOff = 6,
    propIncludeEchoes = 7,
    propReceiving = 8,
    propAddressName = 9,
    propPreferredAddress = 10,
    propUseAddressingProtocol = 11,
    propMonitoring = 12,
    propConnected = 13,
    propClaimedAddress = 14,
    propFilter = 15,
    propNotifyPropertyChanges = 16,
    propNotifyAddressClaiming = 17,
    propNotifyAddressLost = 18,
    propNotifySessionEvents = 19,
    propNotifyMessageReceived = 20,
    propPacksCountOnReadSessions = 21,
    propPacksCountOnWriteSessions = 22,
    propRetriesCountOnWriteSessions = 23,
    propReCTSCountOnReadSessions = 24,
    propRcvEventHandle = 25,
    propReassembleIncomingPackets = 26,
    propInterpacketTime = 27,
};

enum TFilterMask : int32_t {
    tfmNone = 0,
    tfmPGN = 1,
    tfmPriority = 2,
    tfmSource = 4,
    tfmDestination = 8,
};
