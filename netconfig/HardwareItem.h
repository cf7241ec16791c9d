#pragma once

// The hardware below a started device: one entry per CAN hardware the driver
// knows plus the internal hardware (handle 0) that collects the nets bound to
// no hardware handle. A hardware entry loads its nets from the driver and
// decides which nets may be dropped on it.

#include "netconfig/Bitrate.h"
#include "netconfig/ListEntr.h"

namespace NetConfig {

class TDeviceItem;
class TNetItem;

enum TDeviceType { dtNone, dtZentcan, dtPCI, dtUSB, dtPCCard, dtLAN };

class THardwareItem : public TListEntr
{
public:
    THardwareItem(TDeviceItem *device, uint8_t handle, uint32_t driverNo, const QString &name, uint32_t port,
                  uint32_t interrupt, bool readOnly);

    QString GetInfo() const override;
    int Handle() const override { return m_hHw; }
    void LoadTexts() override;
    bool IsLesser(const TListEntr *other) const override;

    // Reads the kind and the parameters, then the nets (the construction's second half).
    void Initialize();
    virtual void ReadDeviceType();
    virtual void LoadNetsFromDriver(const QString &regKey) = 0;
    virtual void ReadDeviceNumber() = 0;
    virtual void ReadControllers() = 0;
    virtual bool Accepts(const TNetItem *net) const { (void)net; return false; }

    TDeviceItem *Device() const;
    bool IsInternal() const { return m_hHw == 0; }
    int Controller() const { return m_nController; }
    uint32_t DeviceID() const { return m_dwDeviceNo; }
    uint32_t ControllerCount() const { return m_dwControllerCount; }
    uint32_t DriverNo() const { return m_dwDriverNo; }
    uint32_t PortAddr() const { return m_dwPortAddr; }
    uint32_t Interrupt() const { return m_dwInterrupt; }
    void SetInterrupt(uint32_t v) { m_dwInterrupt = v; }
    TDeviceType DeviceType() const { return m_DeviceType; }

protected:
    // The first rows of the sort order, the same for both driver APIs.
    bool IsLesserByType(const THardwareItem *o, bool &decided) const;

    uint32_t m_dwDriverNo;
    uint32_t m_dwPortAddr;
    uint32_t m_dwInterrupt;
    uint32_t m_dwControllerCount = 0;
    int m_nController = 0;
    uint32_t m_dwDeviceNo = 0;
    uint32_t m_dwBus = 0, m_dwDevice = 0;
    uint8_t m_hHw;
    TDeviceType m_DeviceType = dtNone;
    bool m_fInitialized = false;
};

class THardwareItemV2 : public THardwareItem
{
public:
    using THardwareItem::THardwareItem;
    void ReadDeviceType() override;
    void LoadNetsFromDriver(const QString &regKey) override;
    void ReadDeviceNumber() override;
    void ReadControllers() override;
    bool Accepts(const TNetItem *net) const override;
};

class THardwareItemV4 : public THardwareItem
{
public:
    using THardwareItem::THardwareItem;
    QString GetInfo() const override;
    bool IsLesser(const TListEntr *other) const override;
    void ReadDeviceType() override;
    void LoadNetsFromDriver(const QString &regKey) override;
    void ReadDeviceNumber() override;
    void ReadControllers() override;
    bool Accepts(const TNetItem *net) const override;
    bool IsFD() const { return m_bIsFD; }
    const QString &IPAddress() const { return m_strIPAddress; }
    TBitrateInfo DefaultBitrate() const;

private:
    uint8_t Kind() const;
    bool m_bIsFD = false;
    QString m_strIPAddress;
};

} // namespace NetConfig
