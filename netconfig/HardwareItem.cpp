#include "netconfig/HardwareItem.h"

#include "common/Format.h"
#include "netconfig/DeviceItem.h"
#include "netconfig/NetConfigTexts.h"
#include "netconfig/NetItem.h"
#include "platform/busapi2/BusApi2.h"

namespace NetConfig {

THardwareItem::THardwareItem(TDeviceItem *device, uint8_t handle, uint32_t driverNo, const QString &name,
                             uint32_t port, uint32_t interrupt, bool readOnly)
    : TListEntr(device, name, QString(), nullptr, nullptr, readOnly), m_dwDriverNo(driverNo), m_dwPortAddr(port),
      m_dwInterrupt(interrupt), m_hHw(handle)
{
}

void THardwareItem::Initialize()
{
    ReadDeviceType();
    m_fInitialized = true;
    LoadTexts();
    // The nets come from the driver; the registry key only says which are saved.
    LoadNetsFromDriver(Device()->RegKey());
    if (m_parent)
        m_parent->SortChildren();
}

TDeviceItem *THardwareItem::Device() const { return static_cast<TDeviceItem *>(m_parent); }

void THardwareItem::LoadTexts()
{
    TListEntr::LoadTexts();
    if (m_hHw == 0)
        m_strCaption = ZentGetResourceString(Hwobj_Internal);
}

void THardwareItem::ReadDeviceType()
{
    const uint32_t t = m_dwDriverNo;
    if (t == 0) {
        m_DeviceType = dtZentcan;
        m_nImageIndex = 0;
    } else if (t == 2 || t == 3 || (t >= 5 && t <= 8)) {
        m_DeviceType = dtZentcan;
        m_nImageIndex = 1;
    } else if (t <= 256) {
        m_DeviceType = dtZentcan;
        m_nImageIndex = 2;
    } else if (t <= 512) {
        m_DeviceType = dtPCI;
        m_nImageIndex = 2;
    } else if (t <= 768) {
        m_DeviceType = dtUSB;
        m_nImageIndex = 3;
    } else if (t >= 1025 && t <= 1280) {
        m_DeviceType = dtPCCard;
        m_nImageIndex = 4;
    } else {
        m_DeviceType = dtNone;
        m_nImageIndex = 2;
    }
}

QString THardwareItem::GetInfo() const
{
    switch (m_DeviceType) {
    case dtZentcan:
        if (m_dwDriverNo == 0)
            return QString();
        return m_dwPortAddr < 0x10000 ? ZentFormat(Hwobj_ZentcanInfoFmt2, {m_dwPortAddr, m_dwInterrupt})
                                      : ZentFormat(Hwobj_ZentcanInfoFmt1, {m_dwPortAddr, m_dwInterrupt});
    case dtPCI: return ZentFormat(Hwobj_PCIInfoFmt, {m_dwBus, m_dwDevice, m_nController + 1});
    case dtUSB:
        if (m_dwControllerCount <= 1)
            return ZentFormat(Hwobj_USBInfoFmt1, {TDeviceItem::DeviceNumberText(m_dwDeviceNo)});
        return ZentFormat(Hwobj_USBInfoFmt2, {TDeviceItem::DeviceNumberText(m_dwDeviceNo), m_nController + 1});
    case dtPCCard:
        return ZentFormat(Hwobj_PCCardInfoFmt, {TDeviceItem::DeviceNumberText(m_dwDeviceNo), m_nController + 1});
    default: return QString();
    }
}

bool THardwareItem::IsLesserByType(const THardwareItem *o, bool &decided) const
{
    decided = true;
    const uint32_t t = m_dwDriverNo;
    if (t >= 1 && t <= 256)
        return t != o->m_dwDriverNo ? t < o->m_dwDriverNo : m_dwPortAddr < o->m_dwPortAddr;
    if (t >= 257 && t <= 512)
        return t != o->m_dwDriverNo ? t < o->m_dwDriverNo : m_nController < o->m_nController;
    if ((t >= 513 && t <= 768) || (t >= 1025 && t <= 1280)) {
        // A strict weak order: device number first, then the controller index.
        if (t != o->m_dwDriverNo)
            return t < o->m_dwDriverNo;
        if (m_dwDeviceNo != o->m_dwDeviceNo)
            return m_dwDeviceNo < o->m_dwDeviceNo;
        return m_nController < o->m_nController;
    }
    decided = false;
    return false;
}

bool THardwareItem::IsLesser(const TListEntr *other) const
{
    auto *o = dynamic_cast<const THardwareItem *>(other);
    if (!o)
        return false;
    bool decided = false;
    const bool lesser = IsLesserByType(o, decided);
    return decided && lesser;
}

// ---- driver API 2 ----

void THardwareItemV2::ReadDeviceType()
{
    THardwareItem::ReadDeviceType();
    if (m_DeviceType == dtPCI && m_hHw != 0) {
        BusApi2::CAN_GetHwParam(m_hHw, Driver::ParamHwBus, &m_dwBus, 0);
        BusApi2::CAN_GetHwParam(m_hHw, Driver::ParamHwDevice, &m_dwDevice, 0);
    }
    ReadDeviceNumber();
    ReadControllers();
}

void THardwareItemV2::ReadDeviceNumber()
{
    m_dwDeviceNo = 0;
    if (m_hHw != 0 && BusApi2::CAN_GetHwParam(m_hHw, Driver::ParamHwDeviceNo, &m_dwDeviceNo, 0) != 0)
        m_dwDeviceNo = 0;
}

void THardwareItemV2::ReadControllers()
{
    m_dwControllerCount = 0;
    m_nController = 0;
    if (m_hHw == 0)
        return;
    if (BusApi2::CAN_GetHwParam(m_hHw, Driver::ParamHwControllerCount, &m_dwControllerCount, 0) != 0)
        m_dwControllerCount = 0;
    uint32_t index = 0;
    if (m_dwControllerCount > 1 && BusApi2::CAN_GetHwParam(m_hHw, Driver::ParamHwController, &index, 0) == 0)
        m_nController = int(index);
}

void THardwareItemV2::LoadNetsFromDriver(const QString &regKey)
{
    for (int h = 1; h <= 32; ++h) {
        char name[21] = {};
        if (BusApi2::CAN_GetNetParam(uint8_t(h), Driver::ParamName, name, sizeof name) != 0)
            continue;
        uint32_t btr = 0, hw = 0;
        BusApi2::CAN_GetNetParam(uint8_t(h), Driver::ParamBitrate, &btr, 0);
        BusApi2::CAN_GetNetParam(uint8_t(h), Driver::ParamNetHw, &hw, 0);
        if (hw != m_hHw)
            continue;
        auto *net = new TNetItemV2(Device(), this, uint8_t(h), QString::fromLatin1(name), m_bReadOnly, uint16_t(btr));
        if (net->Caption() == Device()->RP1210Net())
            net->SetRP1210Channel(0);
        net->CheckIsSavedInRegistry(regKey);
    }
}

bool THardwareItemV2::Accepts(const TNetItem *net) const { return dynamic_cast<const TNetItemV2 *>(net) != nullptr; }

// ---- driver API 4 ----

uint8_t THardwareItemV4::Kind() const { return static_cast<TDeviceItemV4 *>(Device())->Device(); }

void THardwareItemV4::ReadDeviceType()
{
    m_bIsFD = m_hHw == 0;
    uint32_t fd = 0;
    if (m_hHw != 0 && TBusApi4::GetParam(Kind(), Driver::ParamIsFD, TBusApi4::objclassHardware, m_hHw, fd) == 0)
        m_bIsFD = fd != 0;
    THardwareItem::ReadDeviceType();
    if (m_dwDriverNo >= 1281 && m_dwDriverNo <= 1536) {
        m_DeviceType = dtLAN;
        m_nImageIndex = 5;
        if (m_hHw != 0 && TBusApi4::GetParam(Kind(), Driver::ParamIPAddress, TBusApi4::objclassHardware, m_hHw,
                                             m_strIPAddress) != 0)
            m_strIPAddress = QStringLiteral("?");
    }
    if (m_DeviceType == dtPCI && m_hHw != 0) {
        TBusApi4::GetParam(Kind(), Driver::ParamHwBus, TBusApi4::objclassHardware, m_hHw, m_dwBus);
        TBusApi4::GetParam(Kind(), Driver::ParamHwDevice, TBusApi4::objclassHardware, m_hHw, m_dwDevice);
    }
    ReadDeviceNumber();
    ReadControllers();
}

void THardwareItemV4::ReadDeviceNumber()
{
    m_dwDeviceNo = 0;
    if (m_hHw != 0 && TBusApi4::GetParam(Kind(), Driver::ParamHwDeviceNo, TBusApi4::objclassHardware, m_hHw,
                                         m_dwDeviceNo) != 0)
        m_dwDeviceNo = 0;
}

void THardwareItemV4::ReadControllers()
{
    m_dwControllerCount = 0;
    m_nController = 0;
    if (m_hHw == 0)
        return;
    if (TBusApi4::GetParam(Kind(), Driver::ParamHwControllerCount, TBusApi4::objclassHardware, m_hHw,
                           m_dwControllerCount) != 0)
        m_dwControllerCount = 0;
    uint32_t index = 0;
    if (m_dwControllerCount > 1
        && TBusApi4::GetParam(Kind(), Driver::ParamHwController, TBusApi4::objclassHardware, m_hHw, index) == 0)
        m_nController = int(index);
}

QString THardwareItemV4::GetInfo() const
{
    if (m_DeviceType == dtLAN)
        return ZentFormat(Hwobj_LANInfoFmt, {m_strIPAddress, m_nController + 1});
    return THardwareItem::GetInfo();
}

bool THardwareItemV4::IsLesser(const TListEntr *other) const
{
    if (m_dwDriverNo >= 1281 && m_dwDriverNo <= 1536) {
        auto *o = dynamic_cast<const THardwareItemV4 *>(other);
        if (!o)
            return false;
        const int c = m_strIPAddress.compare(o->m_strIPAddress, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : m_nController < o->m_nController;
    }
    return THardwareItem::IsLesser(other);
}

void THardwareItemV4::LoadNetsFromDriver(const QString &regKey)
{
    auto *device = static_cast<TDeviceItemV4 *>(Device());
    if (!device->HasNetSnapshot())
        return; // nets are read only while the device builds its hardware
    for (const TDeviceItemV4::TNetSnapshot &n : device->NetSnapshot()) {
        if (n.hw != m_hHw)
            continue;
        TNetItemV4 *net = n.fd ? new TNetItemV4(Device(), this, n.handle, n.name, m_bReadOnly, n.fdRec)
                               : new TNetItemV4(Device(), this, n.handle, n.name, m_bReadOnly, n.nom);
        if (net->Caption() == Device()->RP1210Net())
            net->SetRP1210Channel(0);
        net->CheckIsSavedInRegistry(regKey);
    }
}

bool THardwareItemV4::Accepts(const TNetItem *net) const
{
    auto *v4 = dynamic_cast<const TNetItemV4 *>(net);
    if (!v4)
        return true; // converted on the drop
    if (m_bIsFD || IsInternal())
        return true;
    return v4->Clock() == (Kind() == TBusApi4::mivo_lan ? 24000000u : 8000000u);
}

TBitrateInfo THardwareItemV4::DefaultBitrate() const
{
    if (Kind() == TBusApi4::mivo_lan) {
        TBusApi4::can_param_bitrate_nom_t nom{};
        if (m_hHw != 0 && TBusApi4::GetParam(Kind(), Driver::ParamBitrateNom, TBusApi4::objclassHardware, m_hHw, nom) == 0)
            return BitrateInfoFromNominal(nom);
        return FindDefaultNominalBitrate(24000000);
    }
    if (m_bIsFD)
        return FindDefaultNominalBitrate(20000000);
    return BitrateInfoFromDefault(DefaultBitrates(btSJA1000).front());
}

} // namespace NetConfig
