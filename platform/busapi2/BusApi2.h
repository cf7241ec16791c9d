#pragma once

// The driver API 2 library as the nets configuration program uses it: CAN_
// functions on one current device of the process, each one device call in
// the record layout under the global mutex "Global\BusApiMutex".

#include <cstdint>

namespace BusApi2 {

// Makes the device of that object name (at most 32 characters) current; 0
// when it opens, 512 when it does not.
uint32_t CAN_SetDeviceName(const char *name);
// The current name into a 33-byte buffer.
uint32_t CAN_GetDeviceName(char *buffer);
uint32_t CAN_VersionInfo(char *buffer); // 256 bytes
// size: the buffer's size; 0 for a 32-bit value.
uint32_t CAN_GetHwParam(uint8_t hw, uint16_t param, void *buffer, uint16_t size);
uint32_t CAN_GetNetParam(uint8_t net, uint16_t param, void *buffer, uint16_t size);
uint32_t CAN_RegisterNet(uint8_t net, const char *name, uint8_t hw, uint16_t btr0btr1);
uint32_t CAN_SetNetParam(uint8_t net, uint16_t param, uint32_t value);
uint32_t CAN_RemoveNet(uint8_t net);
uint32_t CAN_InternIoctl(uint32_t function, uint8_t handle, const void *request, uint32_t requestSize, void *reply,
                         uint32_t replySize, uint32_t *bytesReturned);

} // namespace BusApi2
