#pragma once

// Driver API 2 of the maker's CAN drivers, spoken by this server itself over
// the device protocol: one device I/O control per operation, in the record
// layout when the device answers the probe, else in the pointer-list layout
// with a parameter block. Every call that reaches the device holds the
// global mutex "Global\BusApiMutex" and opens the device lazily.

#include "platform/driver/DriverDefs.h"
#include "platform/driver/DriverDevice.h"
#include "platform/win/NamedMutex.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

enum TMivoDevice : uint8_t {
    mivo_unknown = 0,
    mivo_virtual = 1,
    mivo_zentcan = 2,
    mivo_isa = 3,
    mivo_dng = 4,
    mivo_pci = 5,
    mivo_usb = 6,
    mivo_pccard = 7,
    mivo_lan = 8,
    orbi_can = 9,
};

using Driver::TCANMsg;
using Driver::TCANTimestamp;

class TBusApi2 {
public:
    static constexpr uint32_t ResultNoDriver = 512;
    static constexpr uint32_t ResultUnknown = 0x10000;   // mutex wait failed or no answer
    static constexpr uint32_t ResultResource = 0x2000;
    static constexpr uint32_t MultiReadOutSize = 8 + Driver::MaxReadMulti * 23; // 753672
    static constexpr uint32_t MultiReadBlockSize = Driver::MaxReadMulti * 23;   // 753664
    static constexpr uint32_t ParameterBlockSize = 3000;

    TBusApi2();
    // For tests: another global mutex name.
    explicit TBusApi2(const QString &mutexName);
    ~TBusApi2();
    TBusApi2(const TBusApi2 &) = delete;
    TBusApi2 &operator=(const TBusApi2 &) = delete;

    // ---- class members: no device, no mutex ----
    static TMivoDevice FindMivoDevice(const QString &name);
    static QString DeviceObjectName(TMivoDevice kind);
    static QString DeviceShortName(TMivoDevice kind);
    static QString DriverFile(TMivoDevice kind);
    // The device of driver API 4 that stands for a kind; 0 for a kind that
    // driver API 4 does not serve (the dongle, Zentcan, none).
    static uint8_t BusApi4Device(TMivoDevice kind);
    static QString GetConnectionString(const QString &netName, TMivoDevice kind);
    static bool ParseConnectionString(const QString &text, TMivoDevice &kind, QString &netName);
    static uint32_t GetErrText(uint32_t error, char *buffer, size_t size);
    static QString GetErrText(uint32_t error);
    // The names of the driver's result bits up to ILLPARAMVAL (0x8000), each
    // followed by a blank; empty for 0.
    static std::string ResultBitsText(uint32_t error);

    // ---- properties ----
    TMivoDevice Device() const { return m_CurrentDevice; }
    void SetDevice(TMivoDevice kind);
    QString DeviceName() const { return m_strCurrentDeviceName; }
    QString DeviceDisplayName() const;
    QString DriverFileName() const { return DriverFile(m_CurrentDevice); }
    bool CurrentDeviceSupportsBusApi4() const { return m_IsBusApi4Supported[m_CurrentDevice]; }
    bool CurrentDeviceSupportsNewStyleErrors() const { return m_IsErrorsNewStyleSupported[m_CurrentDevice]; }
    void *MultiReadBuffer() const { return m_pMultiReadBuffer; }
    uint8_t MultiReadMemory() const { return m_hMultiReadMemory; }
    // What opening a pointer-list device did about the parameter block.
    enum TParameterBlockOutcome : uint8_t {
        pbNotTried,       // a record device, or another device lends its block already
        pbMapped,         // the device lent a block: it is the parameter block now
        pbRegisterFailed, // no block: the program's own buffer stays in use
        pbMapFailed,      // registered but not mapped: removed again
    };
    TParameterBlockOutcome ParameterBlockOutcome(TMivoDevice kind) const { return m_ParameterBlockOutcome[kind]; }
    bool UsesRecordInterface() const { return m_RecordInterface[m_CurrentDevice]; }

    // ---- device operations: the driver's result, 512 without device,
    // 10000h when the mutex wait failed or the driver did not answer ----
    uint32_t SetDeviceName(const QString &name);
    bool DeviceExists();
    uint32_t RegisterHardware(uint8_t hHw, uint16_t wDriverNo, uint16_t wBusID, uint32_t dwPortBase, uint16_t wIntNo);
    uint32_t RegisterNet(uint8_t hNet, const QString &name, uint8_t hHw, uint16_t wBTR0BTR1);
    uint32_t RemoveNet(uint8_t hNet);
    uint32_t RemoveHardware(uint8_t hHw);
    uint32_t CloseAll();
    uint32_t Status(uint8_t hHw);
    uint32_t ResetHardware(uint8_t hHw);
    uint32_t ResetClient(uint8_t hClient);
    uint32_t Write(uint8_t hClient, uint8_t hNet, const TCANMsg &msg, const TCANTimestamp &sendTime);
    uint32_t Read(uint8_t hClient, TCANMsg &msg, uint8_t &hNet, TCANTimestamp &time);
    // buffer holds at least maxCount entries of 23 bytes.
    uint32_t ReadMulti(uint8_t hClient, void *buffer, int32_t maxCount, int32_t &count);
    uint32_t RegisterClient(const QString &name, uint32_t hWnd, uint8_t &hClient);
    uint32_t ConnectToNet(uint8_t hClient, const QString &netName, uint8_t &hNet);
    uint32_t SetClientFilter(uint8_t hClient, uint8_t hNet, int32_t extended, uint32_t code, uint32_t mask);
    uint32_t RegisterMsg(uint8_t hClient, uint8_t hNet, const TCANMsg &first, const TCANMsg &second);
    // A null message is sent as absent.
    uint32_t RegisterMsg(uint8_t hClient, uint8_t hNet, const TCANMsg *first, const TCANMsg *second);
    uint32_t SetClientFilterEx(uint8_t hClient, uint8_t hNet, uint32_t index, uint32_t mode, int32_t extended,
                               uint32_t code, uint32_t mask);
    uint32_t RemoveAllMsgs(uint8_t hClient, uint8_t hNet);
    uint32_t DisconnectFromNet(uint8_t hClient, uint8_t hNet);
    uint32_t RemoveClient(uint8_t hClient);
    uint32_t GetDriverName(uint16_t index, char *buffer);  // 33 bytes
    uint32_t Msg2Text(const TCANMsg &msg, char *buffer);   // 81 bytes
    uint32_t GetDiagnostic(char *buffer);                  // 2049 bytes
    uint32_t GetSystemTime(TCANTimestamp &time);
    // value: the 32-bit value, or for a string parameter the address of the
    // caller's zero-terminated text, for hardware parameter 110 of 12 bytes.
    uint32_t SetHwParam(uint8_t hHw, uint16_t param, uintptr_t value);
    uint32_t SetNetParam(uint8_t hNet, uint16_t param, uintptr_t value);
    uint32_t SetClientParam(uint8_t hClient, uint16_t param, uintptr_t value);
    uint32_t SetDriverParam(uint16_t param, uintptr_t value);
    uint32_t GetHwParam(uint8_t hHw, uint16_t param, void *buffer, uint16_t length);
    uint32_t GetNetParam(uint8_t hNet, uint16_t param, void *buffer, uint16_t length);
    uint32_t GetClientParam(uint8_t hClient, uint16_t param, void *buffer, uint16_t length);
    uint32_t GetDriverParam(uint16_t param, void *buffer, uint16_t length);
    uint32_t VersionInfo(char *buffer);                    // 261 bytes
    QString VersionInfo();
    uint32_t RegisterMemory(uint32_t size, uint32_t flags, uint8_t &handle);
    uint32_t GetMemory(uint8_t handle, void *&address);
    uint32_t RemoveMemory(uint8_t handle);
    bool GetDriverVersion(uint32_t &major, uint32_t &minor, uint32_t &revision);

    // ---- device slots ----
    // Whether the device of that kind was opened in this object (no call).
    bool IsDeviceOpen(TMivoDevice kind) const { return kind <= 9 && m_hDevices[kind] != nullptr; }
    bool UsesRecordInterface(TMivoDevice kind) const { return kind <= 9 && m_RecordInterface[kind]; }
    // Closes the device of that kind; the next call opens it again.
    void CloseDevice(TMivoDevice kind);
    // One record-layout request on the current device as it stands
    // (operations without a member of their own); bytes: the answer's size.
    uint32_t RecordRequest(uint32_t op, const void *in, uint32_t inLen, void *out, uint32_t outLen,
                           uint32_t &bytes);
    uint32_t BytesReturned() const { return m_BytesReturned; }

    // ---- the driver going away ----
    // True once the current device's driver went away: every call then
    // gives 512 without reaching any driver, until ReopenAfterLoss. The
    // caller drops the handles it held and registers again afterwards.
    bool DriverLost();
    void ReopenAfterLoss();

private:
    struct Lock;
    Driver::IDriverDevice *openDevice();
    void probe(Driver::IDriverDevice &dev);
    // Drops a device whose driver went away, so that the next call opens a
    // fresh one (the caller registers its objects on it again).
    void forgetLostDevice(TMivoDevice kind);
    uint32_t record(uint32_t op, const void *in, uint32_t inLen, void *out, uint32_t outLen);
    uint32_t pointerList(uint32_t op);
    uint32_t memoryCall(Driver::IDriverDevice &dev, uint32_t op, void *a0, void *a1, void *out);
    void setSlot(int slot, uint32_t offset) { m_InOutBuf[slot] = m_pParameterBuffer + offset; }
    uint8_t *block() { return m_pParameterBuffer; }
    uint32_t setParam(uint32_t op, Driver::ObjClass cls, uint8_t handle, uint16_t param, uintptr_t value);
    uint32_t getParam(uint32_t op, Driver::ObjClass cls, uint8_t handle, uint16_t param, void *buffer,
                      uint16_t length);
    template <typename F> uint32_t call(F &&f);
    void releaseBlocks();
    void selectFromSettings();

    TMivoDevice m_CurrentDevice = mivo_unknown;
    QString m_strCurrentDeviceName;
    std::unique_ptr<Driver::IDriverDevice> m_hDevices[10];
    std::unique_ptr<platform::NamedMutex> m_hMutex;
    bool m_RecordInterface[10] = {};
    TParameterBlockOutcome m_ParameterBlockOutcome[10] = {};
    bool m_IsBusApi4Supported[10] = {};
    bool m_IsErrorsNewStyleSupported[10] = {};
    void *m_InOutBuf[Driver::PointerSlots] = {};
    uint32_t m_BytesReturned = 0;
    bool m_bDriverLost = false;
    alignas(8) uint8_t m_ParameterBuffer[3001] = {};
    uint8_t m_hParameterMemory = 0;
    Driver::IDriverDevice *m_hParameterMemoryDevice = nullptr;
    uint8_t *m_pParameterBuffer = m_ParameterBuffer;
    uint8_t m_hMultiReadMemory = 0;
    Driver::IDriverDevice *m_hMultiReadMemoryDevice = nullptr;
    uint8_t *m_pMultiReadBuffer = nullptr;
    std::unique_ptr<uint8_t[]> m_pMultiReadOutBuf;
};
