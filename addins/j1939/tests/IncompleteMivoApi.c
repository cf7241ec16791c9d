/* The functions of the driver interface library but MIVO_SetClientFilterEx:
 * a library that the add-in loads and must not bind. */
#include "mivoapi/MivoApi.h"

uint32_t MIVO_OpenDevice(uint32_t device) { return device ? 0 : 0x200; }
uint32_t MIVO_CloseDevice(uint32_t device) { (void)device; return 0; }
uint32_t MIVO_RegisterHardware(uint32_t device, uint8_t hHw, uint16_t driverNr, uint16_t busId, uint32_t portBase, uint16_t intNr)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_RegisterHardwarePCI(uint32_t device, uint32_t a1, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5, uint32_t a6)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_RegisterNet(uint32_t device, uint8_t hNet, const char *name, uint8_t hHw, uint16_t btr0btr1)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_RemoveNet(uint32_t device, uint8_t hNet)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_RemoveHardware(uint32_t device, uint8_t hHw)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_CloseAll(uint32_t device)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_Status(uint32_t device, uint8_t hHw)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_ResetHardware(uint32_t device, uint8_t hHw)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_ResetClient(uint32_t device, uint8_t hClient)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_Write(uint32_t device, uint8_t hClient, uint8_t hNet, const MIVO_CANMSG *msg, const MIVO_TIMESTAMP *sendTime)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_Read(uint32_t device, uint8_t hClient, MIVO_CANMSG *msg, uint8_t *hNet, MIVO_TIMESTAMP *time)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_Read_Multi(uint32_t device, uint8_t hClient, tagMivoMsg *buffer, uint32_t maxCount, uint32_t *count)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_RegisterClient(uint32_t device, const char *name, uint32_t hWnd, uint8_t *hClient)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_ConnectToNet(uint32_t device, uint8_t hClient, const char *netName, uint8_t *hNet)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_RegisterMsg(uint32_t device, uint8_t hClient, uint8_t hNet, const MIVO_CANMSG *first, const MIVO_CANMSG *last)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_RemoveAllMsgs(uint32_t device, uint8_t hClient, uint8_t hNet)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_SetClientFilter(uint32_t device, uint8_t hClient, uint8_t hNet, int32_t extended, uint32_t accCode, uint32_t accMask)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_DisconnectFromNet(uint32_t device, uint8_t hClient, uint8_t hNet)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_RemoveClient(uint32_t device, uint8_t hClient)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_GetDriverName(uint32_t device, uint16_t index, char *name)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_Msg2Text(uint32_t device, const MIVO_CANMSG *msg, char *text)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_GetDiagnostic(uint32_t device, char *text)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_GetSystemTime(uint32_t device, MIVO_TIMESTAMP *time)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_GetErrText(uint32_t device, uint32_t error, char *text)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_SetHwParam(uint32_t device, uint8_t hHw, uint16_t param, uintptr_t value)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_GetHwParam(uint32_t device, uint8_t hHw, uint16_t param, void *buffer, uint16_t length)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_SetNetParam(uint32_t device, uint8_t hNet, uint16_t param, uintptr_t value)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_GetNetParam(uint32_t device, uint8_t hNet, uint16_t param, void *buffer, uint16_t length)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_SetClientParam(uint32_t device, uint8_t hClient, uint16_t param, uintptr_t value)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_GetClientParam(uint32_t device, uint8_t hClient, uint16_t param, void *buffer, uint16_t length)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_VersionInfo(uint32_t device, char *text, uint16_t length)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_SetDriverParam(uint32_t device, uint16_t param, uintptr_t value)
{
    (void)device;
    return 0x200;
}

uint32_t MIVO_GetDriverParam(uint32_t device, uint16_t param, void *buffer, uint16_t length)
{
    (void)device;
    return 0x200;
}
