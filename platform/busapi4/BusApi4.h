#pragma once

// The driver API 4 library: CAN_ functions that carry the device kind first
// and exchange whole driver API 4 records. It is a thin client of the
// emulated driver: every function is one device call (the record streams
// and parameter records of the device protocol) on the device of that kind.

#include "platform/driver/DriverDefs.h"

#include <cstdint>

namespace BusApi4 {

using can_device_t = uint8_t;
enum : can_device_t {
    mivo_unknown = 0,
    mivo_isa = 1,
    mivo_pci = 2,
    mivo_usb = 3,
    mivo_pccard = 4,
    mivo_virtual = 5,
    mivo_lan = 6,
    mivo_dng = 7,
    orbi_can = 8,
};

// The device object name of a kind; empty for none.
const char *deviceObjectName(can_device_t device);

using Driver::can_any_param_t;

// Bit-rate record of a net: nominal (type 205, 33 bytes) or CAN FD (206, 53).
struct can_any_bitrate_t {
    uint8_t bytes[53];
};

uint32_t CAN_RegisterNet(can_device_t device, uint8_t net, const char *name, uint8_t hw, const can_any_bitrate_t *bitrate);
uint32_t CAN_RemoveNet(can_device_t device, uint8_t net);
uint32_t CAN_RegisterClient(can_device_t device, const char *name, uint32_t wnd, uint8_t *client);
uint32_t CAN_RemoveClient(can_device_t device, uint8_t client);
uint32_t CAN_ConnectToNet(can_device_t device, uint8_t client, const char *netName, uint8_t *net);
uint32_t CAN_DisconnectFromNet(can_device_t device, uint8_t client, uint8_t net);
uint32_t CAN_ConnectToHardware(can_device_t device, uint8_t client, const char *params, uint8_t *net);
uint32_t CAN_GetSystemTime(can_device_t device, uint64_t *time);
uint32_t CAN_GetHardwareStatus(can_device_t device, uint8_t hw);
uint32_t CAN_RegisterMessages(can_device_t device, uint8_t client, uint8_t net, uint32_t idFrom, uint32_t idTo,
                              uint8_t extended);
uint32_t CAN_SetClientFilter(can_device_t device, uint8_t client, uint8_t net, uint32_t filterIndex,
                             uint32_t filterMode, uint8_t extended, uint32_t accCode, uint32_t accMask);
uint32_t CAN_ResetClientFilter(can_device_t device, uint8_t client);
uint32_t CAN_Read(can_device_t device, uint8_t client, void *buffer, uint32_t bytesToRead, uint32_t *bytesRead);
uint32_t CAN_Write(can_device_t device, const void *buffer, uint32_t bytesToWrite, uint32_t *bytesWritten);
uint32_t CAN_ResetClient(can_device_t device, uint8_t client);
uint32_t CAN_ResetHardware(can_device_t device, uint8_t hw);
uint32_t CAN_GetParam(can_device_t device, can_any_param_t *param);
uint32_t CAN_SetParam(can_device_t device, can_any_param_t *param);
uint32_t CAN_GetErrText(uint32_t error, char *buffer, uint32_t size);
uint32_t CAN_BitrateToBitsPerSecond(const can_any_bitrate_t *bitrate, uint32_t *nominalBps, uint32_t *dataBps);
// Counts the hardware of the kinds that deviceFilter selects (mivo_unknown:
// every kind) and fills up to count entries (hardware handles) of list.
uint32_t CAN_GetAvailableHardware(can_device_t deviceFilter, uint32_t *list, uint32_t count, uint32_t *hardwareCount);
uint32_t CAN_InternIoctl(can_device_t device, uint32_t function, uint8_t handle, const void *request,
                         uint32_t requestSize, void *reply, uint32_t replySize, uint32_t *bytesReturned);

} // namespace BusApi4
