#pragma once

// The driver devices of the tree: TDeviceItem with the device's registry key,
// driver version and state; TDeviceItemV2 drives it through driver API 2
// (BusApi2, one current device per process), TDeviceItemV4 through driver
// API 4 (TBusApi4). A device's hardware and nets exist only while its driver
// runs: they are built when it starts and freed when it stops.

#include "common/BusApi4.h"
#include "netconfig/FileVersion.h"
#include "netconfig/ListEntr.h"

#include <QByteArray>
#include <QStringList>

namespace NetConfig {

class TNetItem;
class THardwareItem;

enum TDeviceState { dsAPIMissing, dsNotStarted, dsStarted };

// The 3600-byte request of the driver's internal I/O control 6 that writes
// (data given) or deletes (no data) a registry value. False when the data
// does not fit its 511 characters. Names longer than their fields are cut
// and their lengths say so.
bool BuildRegistryRequest(const QString &key, const QString &value, const QString *data, QByteArray &request);

class TDeviceItem : public TListEntr
{
public:
    TDeviceItem(TListEntr *parent, const QString &caption, const QString &info, const QString &driverFileName,
                const QByteArray &deviceName, const QString &regKey, const TResStringRec *captionRes,
                const TResStringRec *infoRes);
    ~TDeviceItem() override;
    // The second half of the construction, once the derived device can answer.
    void Initialize();

    QString Caption() const override;
    void PrepareFont(QFont &font, QColor &color) const override;

    virtual QString NetParameterString(uint8_t handle) { (void)handle; return QString(); }
    virtual int GetMaxHardwareCount() { return 0; }
    virtual int GetMaxNetCount() { return 0; }
    virtual void CheckStarted() {}
    virtual void RegisterModifiedNets();
    virtual void RemoveUnusedNets() {}
    virtual void WriteNetsToRegistry();
    virtual bool CAN_WriteRegistryString(const QString &key, const QString &value, const QString &data)
    {
        (void)key; (void)value; (void)data;
        return false;
    }
    virtual bool CAN_DeleteRegistryValue(const QString &key, const QString &value)
    {
        (void)key; (void)value;
        return false;
    }

    TNetItem *FindNet(const QString &name) const;
    TNetItem *FindNet(int handle) const;
    QString FindUniqueNetName(const QString &base) const;
    std::vector<TNetItem *> Nets() const;
    std::vector<THardwareItem *> Hardware() const;
    // Device numbers as the main window shows them: "1Ah" in hexadecimal above 9.
    static QString DeviceNumberText(uint32_t number);
    QString KernelKey() const { return QStringLiteral("\\Registry\\Machine\\") + m_strRegKey; }
    bool ExpandedNumber(int number) const { return m_expandMemory.contains(QString::number(number)); }

    const QByteArray &DeviceName() const { return m_strDeviceName; }
    const TFileVersion &DriverVersion() const { return m_driverVersion; }
    const QString &RegKey() const { return m_strRegKey; }
    const QString &RP1210Net() const { return m_strRP1210Net; }
    void SetRP1210Net(const QString &name) { m_strRP1210Net = name; }
    TDeviceState State() const { return m_state; }
    bool SupportsDeviceIDBinding() const { return m_bSupportsDeviceIDBinding; }
    bool SupportsWriteRegistry() const { return m_bSupportsWriteRegistry; }
    bool SupportsNetIsoMode() const { return m_bSupportsNetIsoMode; }

protected:
    // Turns a state into the state image and builds or frees the children.
    void SetState(TDeviceState state);
    virtual void BuildHardware() = 0;

    QString m_strDriverFileName;
    QByteArray m_strDeviceName;
    QString m_strRegKey;
    TDeviceState m_state = dsNotStarted;
    bool m_stateKnown = false;
    QString m_strRP1210Net;
    TFileVersion m_driverVersion;
    bool m_bSupportsDeviceIDBinding = false;
    bool m_bSupportsWriteRegistry = false;
    bool m_bSupportsNetIsoMode = false;
    QStringList m_expandMemory;

private:
    void readExpansionMemory();
    void SaveExpansion();
};

class TDeviceItemV2 : public TDeviceItem
{
public:
    using TDeviceItem::TDeviceItem;
    void CheckInUse() override;
    QString NetParameterString(uint8_t handle) override;
    int GetMaxHardwareCount() override { return 16; }
    int GetMaxNetCount() override { return 32; }
    void CheckStarted() override;
    void RegisterModifiedNets() override;
    void RemoveUnusedNets() override;
    void WriteNetsToRegistry() override;
    bool CAN_WriteRegistryString(const QString &key, const QString &value, const QString &data) override;
    bool CAN_DeleteRegistryValue(const QString &key, const QString &value) override;
    // Makes this device the current BusApi2 device.
    bool MakeCurrent() const;

protected:
    void BuildHardware() override;

private:
    bool Ioctl(const QByteArray &request);
};

class TDeviceItemV4 : public TDeviceItem
{
public:
    TDeviceItemV4(TListEntr *parent, const QString &caption, const QString &info, const QString &driverFileName,
                  const QByteArray &deviceName, const QString &regKey, const TResStringRec *captionRes,
                  const TResStringRec *infoRes);
    TBusApi4::can_device_t Device() const { return m_device; }
    QString NetParameterString(uint8_t handle) override;
    int GetMaxHardwareCount() override;
    int GetMaxNetCount() override;
    void CheckStarted() override;
    void RemoveUnusedNets() override;
    bool CAN_WriteRegistryString(const QString &key, const QString &value, const QString &data) override;
    bool CAN_DeleteRegistryValue(const QString &key, const QString &value) override;
    static TBusApi4::can_device_t DeviceKindOf(const QByteArray &deviceName);
    // The library's internal I/O control; a library that cannot be bound gives 10000000h.
    uint32_t GuardedInternIoctl(uint32_t function, uint8_t byteArg, const void *request, uint32_t requestSize,
                                void *reply, uint32_t replySize, uint32_t &bytesReturned) const;

    // The driver's nets as read once while the hardware is built, so that
    // each hardware takes its own from one pass over the net handles.
    struct TNetSnapshot
    {
        uint8_t handle;
        QString name;
        bool fd;
        TBusApi4::can_param_bitrate_nom_t nom;
        TBusApi4::can_param_bitrate_fd_t fdRec;
        uint32_t hw;
    };
    const std::vector<TNetSnapshot> &NetSnapshot() const { return m_netSnapshot; }
    bool HasNetSnapshot() const { return m_hasSnapshot; }

protected:
    void BuildHardware() override;

private:
    bool Ioctl(const QByteArray &request);
    void ReadNetSnapshot();
    TBusApi4::can_device_t m_device;
    std::vector<TNetSnapshot> m_netSnapshot;
    bool m_hasSnapshot = false;
};

} // namespace NetConfig
