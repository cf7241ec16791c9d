#pragma once

// TBusApi4: the road of the nets configuration program (and later the access
// server) to the driver API 4 library. Every operation is a class function;
// the library "libBusApi4.so" is bound lazily, function by function, from the
// program's own folder only, the first time each function is called. A
// library or function that cannot be bound gives ApiMissing (10000000h) and
// never raises; outputs then keep their values (texts are emptied first).

#include "platform/driver/DriverDefs.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class TBusApi4
{
public:
    using can_device_t = uint8_t;
    enum : can_device_t {
        mivo_unknown = 0, mivo_isa, mivo_pci, mivo_usb, mivo_pccard, mivo_virtual, mivo_lan, mivo_dng, orbi_can
    };
    enum can_objclass_t : uint32_t {
        objclassNone = 0, objclassDriver, objclassHardware, objclassNet, objclassClient, objclassAPI
    };
    static constexpr uint32_t ApiMissing = 0x10000000u;

#pragma pack(push, 1)
    struct can_recordheader_t { uint16_t size, type; };
    using can_param_base_t = Driver::can_param_base_t;
    struct can_param_uint32_t { can_param_base_t base; uint32_t value; };
    struct can_param_uint64_t { can_param_base_t base; uint64_t value; };
    struct can_param_string255_t { can_param_base_t base; uint8_t value[256]; };
    using can_param_version_t = Driver::can_param_version_t;
    struct can_param_bitrate_btr0btr1_t { can_param_base_t base; uint32_t value; };
    using can_param_bitrate_nom_t = Driver::can_param_bitrate_nom_t;
    using can_param_bitrate_fd_t = Driver::can_param_bitrate_fd_t;
    struct can_param_acceptance_filter_t { can_param_base_t base; uint8_t index, extended; uint32_t code, mask; };
    struct can_param_buserrorgeneration_t {
        can_param_base_t base;
        uint16_t mode, bit_pos;
        uint32_t id;
        uint16_t ok_counter, error_counter;
    };
    struct can_param_traffic_t {
        can_param_base_t base;
        uint32_t rcvmsgcnt, rcvbitcnt, xmtmsgcnt, xmtbitcnt, msgcnt, bitcnt;
    };
    struct can_param_io_t { can_param_base_t base; uint32_t index, value; };
    union can_any_param_t {
        can_recordheader_t header;
        can_param_base_t base;
        can_param_uint32_t uint32;
        can_param_uint64_t uint64;
        can_param_string255_t string255;
        can_param_version_t version;
        can_param_bitrate_btr0btr1_t bitrate_btr0btr1;
        can_param_bitrate_nom_t bitrate_nom;
        can_param_bitrate_fd_t bitrate_fd;
        can_param_acceptance_filter_t acceptance_filter;
        can_param_buserrorgeneration_t buserrorgeneration;
        can_param_traffic_t traffic;
        can_param_io_t io;
    };
    union can_any_bitrate_t {
        can_recordheader_t header;
        can_param_base_t base;
        can_param_bitrate_btr0btr1_t bitrate_btr0btr1;
        can_param_bitrate_nom_t bitrate_nom;
        can_param_bitrate_fd_t bitrate_fd;
    };
#pragma pack(pop)

    TBusApi4() = delete;

    // The folder the library is loaded from; the program's folder unless a
    // test points elsewhere. Changing it drops what was bound.
    static void SetLibraryFolder(const QString &folder);
    static QString LibraryFolder();

    static uint32_t RegisterNet(can_device_t device, uint8_t net, const QByteArray &name, uint8_t hw,
                                can_any_bitrate_t &bitrate);
    static uint32_t RemoveNet(can_device_t device, uint8_t net);
    static uint32_t RegisterClient(can_device_t device, const QByteArray &name, uint32_t wnd, uint8_t &client);
    static uint32_t RemoveClient(can_device_t device, uint8_t client);
    static uint32_t ConnectToNet(can_device_t device, uint8_t client, const QByteArray &netName, uint8_t &net);
    static uint32_t DisconnectFromNet(can_device_t device, uint8_t client, uint8_t net);
    static uint32_t ConnectToHardware(can_device_t device, uint8_t client, const QByteArray &params, uint8_t &net);
    static uint32_t GetSystemTime(can_device_t device, uint64_t &time);
    static uint32_t GetHardwareStatus(can_device_t device, uint8_t hw);
    static uint32_t RegisterMessages(can_device_t device, uint8_t client, uint8_t net, uint32_t idFrom, uint32_t idTo,
                                     uint8_t extended);
    static uint32_t SetClientFilter(can_device_t device, uint8_t client, uint8_t net, uint32_t filterIndex,
                                    uint32_t filterMode, uint8_t extended, uint32_t accCode, uint32_t accMask);
    static uint32_t ResetClientFilter(can_device_t device, uint8_t client);
    static uint32_t Read(can_device_t device, uint8_t client, void *buffer, uint32_t bytesToRead, uint32_t &bytesRead);
    static uint32_t Write(can_device_t device, const void *buffer, uint32_t bytesToWrite, uint32_t &bytesWritten);
    static uint32_t ResetClient(can_device_t device, uint8_t client);
    static uint32_t ResetHardware(can_device_t device, uint8_t hw);
    static uint32_t GetVersionInfo(can_device_t device, QString &versionText);

    static uint32_t GetParam(can_device_t device, can_any_param_t &param);
    static uint32_t GetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             uint32_t &value);
    static uint32_t GetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             uint64_t &value);
    static uint32_t GetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             QByteArray &value);
    static uint32_t GetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             QString &value);
    static uint32_t GetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             can_param_version_t &value);
    static uint32_t GetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             can_param_bitrate_nom_t &value);
    static uint32_t GetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             can_param_bitrate_fd_t &value);
    static uint32_t GetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             can_param_buserrorgeneration_t &value);
    static uint32_t GetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             uint8_t index, uint8_t extended, can_param_acceptance_filter_t &value);
    static uint32_t GetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             can_param_traffic_t &value);

    static uint32_t SetParam(can_device_t device, can_any_param_t &param);
    static uint32_t SetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             uint32_t value);
    static uint32_t SetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             uint64_t value);
    static uint32_t SetParam(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                             const QByteArray &value);

    static uint32_t GetErrText(uint32_t error, QString &errorText);
    static uint32_t BitrateToBitsPerSecond(can_any_bitrate_t &bitrate, uint32_t &nominal_bps, uint32_t &data_bps);
    static uint32_t GetAvailableHardware(can_device_t deviceFilter, uint32_t *list, uint32_t count,
                                         uint32_t &hardwareCount);
    static uint32_t GetAvailableHardware(can_device_t deviceFilter, uint32_t &hardwareCount);
    // The library's internal I/O control, for the device items' guarded call.
    static uint32_t InternIoctl(can_device_t device, uint32_t function, uint8_t byteArg, const void *request,
                                uint32_t requestSize, void *reply, uint32_t replySize, uint32_t &bytesReturned);

private:
    template <typename T>
    static uint32_t ReadRecord(can_device_t device, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                               T &value);
    static can_any_param_t Header(uint16_t paramType, can_objclass_t objClass, uint32_t objHandle);
};

static_assert(sizeof(TBusApi4::can_any_param_t) == 268);
static_assert(sizeof(TBusApi4::can_any_bitrate_t) == 53);
static_assert(sizeof(TBusApi4::can_param_acceptance_filter_t) == 22);
static_assert(sizeof(TBusApi4::can_param_buserrorgeneration_t) == 24);
static_assert(sizeof(TBusApi4::can_param_traffic_t) == 36);
static_assert(sizeof(TBusApi4::can_param_uint64_t) == 20);
