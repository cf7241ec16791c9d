#pragma once

// The nets of the tree: TNetItem (name, handle, binding to hardware or to a
// device number and channel, RP1210 channel), TNetItemV2 with its BTR0BTR1
// word and TNetItemV4 with nominal and CAN FD bit-rate records and the ISO
// mode. The driver learns of changes only when the configuration is written.

#include "common/BusApi4.h"
#include "netconfig/ListEntr.h"

namespace NetConfig {

class TDeviceItem;
class THardwareItem;

enum TValidateNetNameResult { vnNoError, vnIllegalPrefix, vnAlreadyInUse, vnContainsQuote, vnContainsComma };
enum TIsoMode { imNotSupported, imNotAvailable, imAuto, imEnabled, imDisabled };

class TNetItem : public TListEntr
{
public:
    TNetItem(TDeviceItem *owner, THardwareItem *parent, uint8_t handle, const QString &caption, const QString &info,
             bool readOnly);

    QString GetInfo() const override;
    int Handle() const override { return m_hNet; }
    bool Delete() override;
    bool Edit() override;
    bool IsLesser(const TListEntr *other) const override;
    void CheckInUse() override;
    void SetModified(bool modified) override;

    virtual void ReadHardwareHandles() = 0;
    virtual void ReadDeviceBinding();
    virtual int GetClientCount() = 0;
    virtual uint32_t Clock() const { return 0; }
    virtual void RemoveNet() = 0;
    virtual void RegisterNet() = 0;
    virtual void HandleRequired() = 0;
    virtual void Dragged();
    virtual void CheckIsSavedInRegistry(const QString &regKey) = 0;
    // After OK in the net editor: the info and images follow the new values.
    virtual void EditApplied() {}

    void OnWriteToRegistry();
    void UpdateImage();
    TValidateNetNameResult ValidateName(const QString &name) const;
    void SetCaption(const QString &caption);
    void SetHandle(uint8_t h) { m_hNet = h; }
    QString BindingText() const;
    bool IsInternalNet() const;
    bool IsBoundToDeviceID() const;
    TDeviceItem *Device() const { return m_device; }
    void SetDevice(TDeviceItem *d) { m_device = d; }
    TDeviceItem *OriginalDevice() const { return m_OriginalDevice; }
    THardwareItem *Hardware() const;
    bool IsSavedInRegistry() const { return m_bIsSavedInRegistry; }
    void SetSavedInRegistry(bool saved) { m_bIsSavedInRegistry = saved; UpdateImage(); }
    int RP1210Channel() const { return m_nRP1210Channel; }
    void SetRP1210Channel(int channel);
    uint32_t DeviceID() const { return m_dwDeviceID; }
    uint8_t HardwareChannel() const { return m_nHardwareChannel; }
    void SetBinding(uint32_t deviceId, uint8_t channel) { m_dwDeviceID = deviceId; m_nHardwareChannel = channel; }
    uint8_t HardwareHandleActive() const { return m_hHardwareActive; }
    uint8_t HardwareHandlePreset() const { return m_hHardwarePreset; }

    // The hardware a new net is edited for before it joins the tree.
    virtual void SetParentForEdit(THardwareItem *hw) { m_pendingHardware = hw; }

    // Copies the state of another net (a driver API 2 net turned into a driver API 4 one).
    void CopyStateFrom(const TNetItem &other);
    // A client count asked for ahead of the next CheckInUse (the tick asks
    // the driver from worker threads); CheckInUse takes it once.
    void SetPrefetchedClientCount(int count) { m_prefetchedClients = count; }

protected:
    // The text "Net%d" holds in the registry, or empty.
    QString StoredText(const QString &regKey) const;
    uint8_t m_hNet;
    uint8_t m_hHardwareActive = 0;
    uint8_t m_hHardwarePreset = 0;
    TDeviceItem *m_device;
    TDeviceItem *m_OriginalDevice;
    bool m_bIsSavedInRegistry = true;
    int m_nRP1210Channel = -1;
    uint32_t m_dwDeviceID = 0xFFFFFFFFu;
    uint8_t m_nHardwareChannel = 0;
    THardwareItem *m_pendingHardware = nullptr;
    int m_prefetchedClients = -1;
};

class TNetItemV2 : public TNetItem
{
public:
    TNetItemV2(TDeviceItem *owner, THardwareItem *parent, uint8_t handle, const QString &caption, bool readOnly,
               uint16_t btr0btr1);
    static QString GetNetParameterString(uint8_t handle);

    void ReadHardwareHandles() override;
    int GetClientCount() override;
    uint32_t Clock() const override { return 8000000; }
    void RemoveNet() override;
    void RegisterNet() override;
    void HandleRequired() override;
    void CheckIsSavedInRegistry(const QString &regKey) override;
    void EditApplied() override;
    uint16_t BTR0BTR1() const { return m_wBTR0BTR1; }
    void SetBTR0BTR1(uint16_t w) { m_wBTR0BTR1 = w; }

private:
    uint16_t m_wBTR0BTR1;
};

class TNetItemV4 : public TNetItem
{
public:
    TNetItemV4(TDeviceItem *owner, THardwareItem *parent, uint8_t handle, const QString &caption, bool readOnly,
               const TBusApi4::can_param_bitrate_nom_t &bitrate);
    TNetItemV4(TDeviceItem *owner, THardwareItem *parent, uint8_t handle, const QString &caption, bool readOnly,
               const TBusApi4::can_param_bitrate_fd_t &bitrate);
    // A driver API 2 net dropped on driver API 4 hardware.
    explicit TNetItemV4(const TNetItemV2 &old);
    static QString GetNetParameterString(TBusApi4::can_device_t device, uint8_t handle);

    void SetParent(TListEntr *parent) override;
    void SetParentForEdit(THardwareItem *hw) override;
    void ReadHardwareHandles() override;
    void ReadDeviceBinding() override;
    int GetClientCount() override;
    uint32_t Clock() const override;
    void RemoveNet() override;
    void RegisterNet() override;
    void HandleRequired() override;
    void Dragged() override;
    void CheckIsSavedInRegistry(const QString &regKey) override;
    void EditApplied() override;

    const TBusApi4::can_param_bitrate_nom_t &Bitrate() const { return m_bitrate; }
    void SetBitrate(const TBusApi4::can_param_bitrate_nom_t &r) { m_bitrate = r; }
    const TBusApi4::can_param_bitrate_fd_t &BitrateFD() const { return m_bitrate_fd; }
    void SetBitrateFD(const TBusApi4::can_param_bitrate_fd_t &r) { m_bitrate_fd = r; }
    bool IsFD() const { return m_bIsFD; }
    void SetFD(bool fd) { m_bIsFD = fd; }
    bool IsFDCapable() const { return m_bIsFDCapable; }
    bool IsBitrateLocked() const { return m_bIsBitrateLocked; }
    TIsoMode IsoMode() const { return m_isoMode; }
    void SetIsoMode(TIsoMode m) { m_isoMode = m; }
    uint16_t BTR0BTR1() const;
    bool HasDataBitrate() const;
    TBusApi4::can_device_t DeviceKind() const;

private:
    void SetNominalInfo();
    void SetFDInfo();
    void UpdateFDCapable();
    void ReadIsoMode();

    TBusApi4::can_param_bitrate_nom_t m_bitrate{};
    TBusApi4::can_param_bitrate_fd_t m_bitrate_fd{};
    bool m_bIsFD = false;
    bool m_bIsFDCapable = false;
    bool m_bIsBitrateLocked = false;
    TIsoMode m_isoMode = imNotSupported;
};

} // namespace NetConfig
