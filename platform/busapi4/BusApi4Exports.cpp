// The driver API 4 library as a shared object, libBusApi4.so: the CAN_
// functions with C linkage, so that programs bind them by name at run time
// (the nets configuration program loads it only when it needs it).

#include "platform/busapi4/BusApi4.h"

using namespace BusApi4;

extern "C" {

uint32_t CAN_RegisterNet(can_device_t d, uint8_t net, const char *name, uint8_t hw, const can_any_bitrate_t *bitrate)
{
    return BusApi4::CAN_RegisterNet(d, net, name, hw, bitrate);
}
uint32_t CAN_RemoveNet(can_device_t d, uint8_t net) { return BusApi4::CAN_RemoveNet(d, net); }
uint32_t CAN_RegisterClient(can_device_t d, const char *name, uint32_t wnd, uint8_t *client)
{
    return BusApi4::CAN_RegisterClient(d, name, wnd, client);
}
uint32_t CAN_RemoveClient(can_device_t d, uint8_t client) { return BusApi4::CAN_RemoveClient(d, client); }
uint32_t CAN_ConnectToNet(can_device_t d, uint8_t client, const char *netName, uint8_t *net)
{
    return BusApi4::CAN_ConnectToNet(d, client, netName, net);
}
uint32_t CAN_DisconnectFromNet(can_device_t d, uint8_t client, uint8_t net)
{
    return BusApi4::CAN_DisconnectFromNet(d, client, net);
}
uint32_t CAN_ConnectToHardware(can_device_t d, uint8_t client, const char *params, uint8_t *net)
{
    return BusApi4::CAN_ConnectToHardware(d, client, params, net);
}
uint32_t CAN_GetSystemTime(can_device_t d, uint64_t *time) { return BusApi4::CAN_GetSystemTime(d, time); }
uint32_t CAN_GetHardwareStatus(can_device_t d, uint8_t hw) { return BusApi4::CAN_GetHardwareStatus(d, hw); }
uint32_t CAN_RegisterMessages(can_device_t d, uint8_t client, uint8_t net, uint32_t idFrom, uint32_t idTo,
                              uint8_t extended)
{
    return BusApi4::CAN_RegisterMessages(d, client, net, idFrom, idTo, extended);
}
uint32_t CAN_SetClientFilter(can_device_t d, uint8_t client, uint8_t net, uint32_t filterIndex, uint32_t filterMode,
                             uint8_t extended, uint32_t accCode, uint32_t accMask)
{
    return BusApi4::CAN_SetClientFilter(d, client, net, filterIndex, filterMode, extended, accCode, accMask);
}
uint32_t CAN_ResetClientFilter(can_device_t d, uint8_t client) { return BusApi4::CAN_ResetClientFilter(d, client); }
uint32_t CAN_Read(can_device_t d, uint8_t client, void *buffer, uint32_t bytesToRead, uint32_t *bytesRead)
{
    return BusApi4::CAN_Read(d, client, buffer, bytesToRead, bytesRead);
}
uint32_t CAN_Write(can_device_t d, const void *buffer, uint32_t bytesToWrite, uint32_t *bytesWritten)
{
    return BusApi4::CAN_Write(d, buffer, bytesToWrite, bytesWritten);
}
uint32_t CAN_ResetClient(can_device_t d, uint8_t client) { return BusApi4::CAN_ResetClient(d, client); }
uint32_t CAN_ResetHardware(can_device_t d, uint8_t hw) { return BusApi4::CAN_ResetHardware(d, hw); }
uint32_t CAN_GetParam(can_device_t d, can_any_param_t *param) { return BusApi4::CAN_GetParam(d, param); }
uint32_t CAN_SetParam(can_device_t d, can_any_param_t *param) { return BusApi4::CAN_SetParam(d, param); }
uint32_t CAN_GetErrText(uint32_t error, char *buffer, uint32_t size)
{
    return BusApi4::CAN_GetErrText(error, buffer, size);
}
uint32_t CAN_BitrateToBitsPerSecond(const can_any_bitrate_t *bitrate, uint32_t *nominalBps, uint32_t *dataBps)
{
    return BusApi4::CAN_BitrateToBitsPerSecond(bitrate, nominalBps, dataBps);
}
uint32_t CAN_GetAvailableHardware(can_device_t filter, uint32_t *list, uint32_t count, uint32_t *hardwareCount)
{
    return BusApi4::CAN_GetAvailableHardware(filter, list, count, hardwareCount);
}
uint32_t CAN_InternIoctl(can_device_t d, uint32_t function, uint8_t handle, const void *request, uint32_t requestSize,
                         void *reply, uint32_t replySize, uint32_t *bytesReturned)
{
    return BusApi4::CAN_InternIoctl(d, function, handle, request, requestSize, reply, replySize, bytesReturned);
}

} // extern "C"
