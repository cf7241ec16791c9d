#ifndef MIVOAPI_H
#define MIVOAPI_H

/* The flat driver interface library: the CAN drivers' device protocol as 44
 * plain C functions. Every function takes the device number (1 to 9, table
 * below) first and returns the driver's 32-bit result word: 0 is success,
 * the other values are the error bits that MIVO_GetErrText names.
 *
 *   1 zentcan  2 mivo_isa  3 mivo_dng  4 mivo_pci  5 mivo_usb
 *   6 mivo_pccard  7 mivo_virtual  8 mivo_lan  9 orbi_can
 *
 * The library initialises itself on its first call; it serialises every
 * device request of all processes with the driver's global mutex. This
 * header is C99. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)

/* One CAN message of driver API 2 (14 bytes). msgType: 0x01 remote frame,
 * 0x02 extended identifier, 0x80 status message. */
typedef struct MIVO_CANMSG {
    uint32_t id;
    uint8_t msgType;
    uint8_t dlc;
    uint8_t data[8];
} MIVO_CANMSG;

/* The driver's time (8 bytes); microseconds = (millis + overflow * 2^32) *
 * 1000 + micros. An all-zero send time sends at once. */
typedef struct MIVO_TIMESTAMP {
    uint32_t millis;
    uint16_t millisOverflow;
    uint16_t micros;
} MIVO_TIMESTAMP;

/* One received message of MIVO_Read_Multi (23 bytes, no padding). */
typedef struct tagMivoMsg {
    MIVO_CANMSG msg;
    uint8_t hNet;
    MIVO_TIMESTAMP time;
} tagMivoMsg;

#pragma pack(pop)

/* Results the library produces itself. */
#define MIVO_OK 0x0u
#define MIVO_QRCVEMPTY 0x20u
#define MIVO_NODRIVER 0x200u
#define MIVO_RESOURCE 0x2000u
#define MIVO_ILLPARAMVAL 0x8000u
#define MIVO_UNKNOWN 0x10000u
#define MIVO_ILLFUNCTION 0x20000u

/* Room for the text of every error bit together, with its terminator (the
 * longest is 149 characters); the log keeps only 128 bytes of it. */
#define MIVO_ERRTEXT_SIZE 256
#define MIVO_READ_MULTI_MAX 32768
#define MIVO_STREAM_MAX 3047424

/* ---- frame ---- */
uint32_t MIVO_OpenDevice(uint32_t device);
uint32_t MIVO_CloseDevice(uint32_t device);
uint32_t MIVO_RegisterHardwarePCI(uint32_t device, uint32_t a1, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5,
                                  uint32_t a6);
/* text: at least MIVO_ERRTEXT_SIZE bytes. */
uint32_t MIVO_GetErrText(uint32_t device, uint32_t error, char *text);

/* ---- control ---- */
uint32_t MIVO_RegisterHardware(uint32_t device, uint8_t hHw, uint16_t driverNr, uint16_t busId, uint32_t portBase,
                               uint16_t intNr);
uint32_t MIVO_RegisterNet(uint32_t device, uint8_t hNet, const char *name, uint8_t hHw, uint16_t btr0btr1);
uint32_t MIVO_RemoveNet(uint32_t device, uint8_t hNet);
uint32_t MIVO_RemoveHardware(uint32_t device, uint8_t hHw);
uint32_t MIVO_CloseAll(uint32_t device);
uint32_t MIVO_Status(uint32_t device, uint8_t hHw);
uint32_t MIVO_ResetHardware(uint32_t device, uint8_t hHw);
uint32_t MIVO_ResetClient(uint32_t device, uint8_t hClient);
uint32_t MIVO_RegisterClient(uint32_t device, const char *name, uint32_t hWnd, uint8_t *hClient);
uint32_t MIVO_ConnectToNet(uint32_t device, uint8_t hClient, const char *netName, uint8_t *hNet);
/* first and last may be null (absent). */
uint32_t MIVO_RegisterMsg(uint32_t device, uint8_t hClient, uint8_t hNet, const MIVO_CANMSG *first,
                          const MIVO_CANMSG *last);
uint32_t MIVO_RemoveAllMsgs(uint32_t device, uint8_t hClient, uint8_t hNet);
uint32_t MIVO_SetClientFilter(uint32_t device, uint8_t hClient, uint8_t hNet, int32_t extended, uint32_t accCode,
                              uint32_t accMask);
uint32_t MIVO_SetClientFilterEx(uint32_t device, uint8_t hClient, uint8_t hNet, uint32_t filterIndex,
                                uint32_t filterMode, int32_t extended, uint32_t accCode, uint32_t accMask);
uint32_t MIVO_DisconnectFromNet(uint32_t device, uint8_t hClient, uint8_t hNet);
uint32_t MIVO_RemoveClient(uint32_t device, uint8_t hClient);
uint32_t MIVO_GetDriverName(uint32_t device, uint16_t index, char *name);  /* 32 bytes */
uint32_t MIVO_Msg2Text(uint32_t device, const MIVO_CANMSG *msg, char *text); /* 80 bytes */
uint32_t MIVO_GetDiagnostic(uint32_t device, char *text);                   /* 2048 bytes */
uint32_t MIVO_GetSystemTime(uint32_t device, MIVO_TIMESTAMP *time);
uint32_t MIVO_VersionInfo(uint32_t device, char *text, uint16_t length);
/* value: the number, or for a text parameter (3, 31, 57, 97, 128, 130,
 * 4112 to 4121) the address of the text, for hardware parameter 110 the
 * address of 12 bytes. */
uint32_t MIVO_SetHwParam(uint32_t device, uint8_t hHw, uint16_t param, uintptr_t value);
uint32_t MIVO_SetNetParam(uint32_t device, uint8_t hNet, uint16_t param, uintptr_t value);
uint32_t MIVO_SetClientParam(uint32_t device, uint8_t hClient, uint16_t param, uintptr_t value);
uint32_t MIVO_SetDriverParam(uint32_t device, uint16_t param, uintptr_t value);
/* Never writes more than length bytes into buffer. */
uint32_t MIVO_GetHwParam(uint32_t device, uint8_t hHw, uint16_t param, void *buffer, uint16_t length);
uint32_t MIVO_GetNetParam(uint32_t device, uint8_t hNet, uint16_t param, void *buffer, uint16_t length);
uint32_t MIVO_GetClientParam(uint32_t device, uint8_t hClient, uint16_t param, void *buffer, uint16_t length);
uint32_t MIVO_GetDriverParam(uint32_t device, uint16_t param, void *buffer, uint16_t length);

/* ---- reading and writing ---- */
uint32_t MIVO_Write(uint32_t device, uint8_t hClient, uint8_t hNet, const MIVO_CANMSG *msg,
                    const MIVO_TIMESTAMP *sendTime);
uint32_t MIVO_Read(uint32_t device, uint8_t hClient, MIVO_CANMSG *msg, uint8_t *hNet, MIVO_TIMESTAMP *time);
/* buffer holds maxCount records (at most MIVO_READ_MULTI_MAX are read). */
uint32_t MIVO_Read_Multi(uint32_t device, uint8_t hClient, tagMivoMsg *buffer, uint32_t maxCount, uint32_t *count);
uint32_t MIVO_WriteEx(uint32_t device, const void *buffer, uint32_t byteCount, uint32_t *bytesWritten);
uint32_t MIVO_ReadEx(uint32_t device, uint8_t hClient, void *buffer, uint32_t byteCount, uint32_t *bytesRead);

/* ---- memory and internal functions ---- */
uint32_t MIVO_RegisterMemory(uint32_t device, uint32_t size, uint32_t flags, uint8_t *hMem);
uint32_t MIVO_GetMemory(uint32_t device, uint8_t hMem, void **memory);
uint32_t MIVO_RemoveMemory(uint32_t device, uint8_t hMem);
uint32_t MIVO_InternRead(uint32_t device, uint32_t function, uint8_t hObject, void *buffer, uint32_t bufferSize,
                         uint32_t *bytesReturned);
uint32_t MIVO_InternWrite(uint32_t device, uint32_t function, uint8_t hObject, const void *buffer,
                          uint32_t bufferSize);
uint32_t MIVO_InternIoctl(uint32_t device, uint32_t function, uint8_t hObject, const void *inBuffer,
                          uint32_t inSize, void *outBuffer, uint32_t outSize, uint32_t *bytesReturned);

#ifdef __cplusplus
}
#endif

#endif /* MIVOAPI_H */
