/*
 * Implements the nets of the configuration: what they show, how they follow a move to other
 * hardware, and how they are read from and registered with the driver. TNetItem keeps the common
 * state and picks the image from it, while TNetItemV2 and TNetItemV4 add the driver calls and bit
 * rate records of their interface. RegisterNet first lets HandleRequired find a handle if the net
 * has none, then writes the net and its binding. m_device is where the net belongs now and
 * m_OriginalDevice where it was last registered, and RemoveNet needs the latter. Methods that
 * change the saved, modified, locked or bound state end in UpdateImage.
 */
#include "netconfig/NetItem.h"

#include "common/AfxMessageBox.h"
#include "common/Format.h"
#include "netconfig/Bitrate.h"
#include "netconfig/DeviceItem.h"
#include "netconfig/HardwareItem.h"
#include "netconfig/NetConfigTexts.h"
#include "netconfig/NetConfiguration.h"
#include "platform/busapi2/BusApi2.h"
#include "platform/registry/Registry.h"

#include <cstring>
#include <utility>

namespace NetConfig {

namespace {

// Marks a net without a binding to a device number, both in m_dwDeviceID and in the driver's
// parameter.
constexpr uint32_t kUnbound = 0xFFFFFFFFu;
// Ten characters long, which is why the constructor and ValidateName compare left(10).
const QString kReservedPrefix = QStringLiteral("MivoLight_");

QByteArray Ansi(const QString &s) { return s.toLatin1(); }

QString MHz(uint32_t clock) { return QString::number(clock / 1000000); }

} // namespace

// ---- TNetItem ----

TNetItem::TNetItem(TDeviceItem *owner, THardwareItem *parent, uint8_t handle, const QString &caption,
                   const QString &info, bool readOnly)
    : TListEntr(parent, caption, info, nullptr, nullptr, readOnly), m_hNet(handle), m_device(owner),
      m_OriginalDevice(owner)
{
    // Nets with the reserved prefix are locked from the start. The case has to match here, while
    // ValidateName refuses the prefix in any case.
    m_bIsLocked = caption.left(10) == kReservedPrefix;
}

// The parent counts only when it is hardware. A net that is not placed under hardware in the tree
// answers with m_pendingHardware, which can be null.
THardwareItem *TNetItem::Hardware() const
{
    auto *hw = dynamic_cast<THardwareItem *>(m_parent);
    return hw ? hw : m_pendingHardware;
}

bool TNetItem::IsInternalNet() const
{
    THardwareItem *hw = Hardware();
    // A net without hardware counts as internal.
    return !hw || hw->IsInternal();
}

bool TNetItem::IsBoundToDeviceID() const
{
    // A stored number alone is not enough: the device must support the binding as well. A net
    // moved to a device that does not is treated as unbound everywhere this is asked.
    return m_device && m_device->SupportsDeviceIDBinding() && m_dwDeviceID != kUnbound;
}

QString TNetItem::BindingText() const
{
    // The device number takes precedence, and a preset hardware handle is shown only for a net
    // without one.
    if (IsBoundToDeviceID())
        return ZentFormat(NetObj_DeviceIDBindingFmt, {TDeviceItem::DeviceNumberText(m_dwDeviceID), m_nHardwareChannel});
    if (m_hHardwarePreset != 0)
        return ZentFormat(NetObj_HardwareHandleBindingFmt, {m_hHardwarePreset});
    return QString();
}

QString TNetItem::GetInfo() const
{
    QString text = m_strInfo;
    // Puts a comma only between parts, so a net with an empty info text starts directly with its
    // first addition.
    auto append = [&text](const QString &part) { text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + part; };
    if (m_nRP1210Channel >= 0)
        append(ZentFormat(Netobj_RP1210ChannelFmt, {m_nRP1210Channel}));
    // The device number is left out while the binding column is shown, since BindingText already
    // gives it there.
    if (IsBoundToDeviceID() && !(HasConfiguration() && Configuration().ShowBindingColumn()))
        append(ZentFormat(NetObj_DeviceIDFmt, {TDeviceItem::DeviceNumberText(m_dwDeviceID), m_nHardwareChannel}));
    return text;
}

void TNetItem::SetCaption(const QString &caption)
{
    if (m_device)
        for (TNetItem *n : m_device->Nets())
            if (n->Caption().compare(caption, Qt::CaseInsensitive) == 0)
                return;
    m_strCaption = caption;
}

void TNetItem::SetRP1210Channel(int channel)
{
    if (channel == m_nRP1210Channel)
        return;
    m_nRP1210Channel = channel;
    // A channel belongs to one net of the device at most, so the previous holder loses it. If net
    // A has channel 2 and B is given 2, A ends at -1. Setting a negative channel takes nothing
    // from the others.
    if (m_device && channel >= 0)
        for (TNetItem *n : m_device->Nets())
            if (n != this && n->m_nRP1210Channel == channel)
                n->m_nRP1210Channel = -1;
}

TValidateNetNameResult TNetItem::ValidateName(const QString &name) const
{
    // The prefix test comes first, so a name with several faults reports the prefix. Quotes and
    // commas are refused because the stored texts are split at commas and, for V4, keep the name
    // in quotes.
    if (name.left(10).compare(kReservedPrefix, Qt::CaseInsensitive) == 0)
        return vnIllegalPrefix;
    if (name.contains(QLatin1Char('"')))
        return vnContainsQuote;
    if (name.contains(QLatin1Char(',')))
        return vnContainsComma;
    if (m_device)
        for (TNetItem *n : m_device->Nets())
            if (n != this && n->Caption().compare(name, Qt::CaseInsensitive) == 0)
                return vnAlreadyInUse;
    return vnNoError;
}

bool TNetItem::Delete()
{
    const TResStringRec &question = HasChildren() ? NetObj_DeleteNetWithSubentriesFmt : NetObj_DeleteNetConfirmFmt;
    if (AfxMessageBox(ZentFormat(question, {Caption()}), QString(), mtConfirmation, MsgButtons({mbYes, mbNo})) != mrYes)
        return false;
    // The object is gone when this returns true, so the caller must not use the net after that. On
    // false nothing has changed.
    delete this;
    return true;
}

bool TNetItem::Edit()
{
    if (!HasConfiguration() || !Configuration().OnEditNet)
        return false;
    // The handler does the editing and returns false when the net is to stay as it is. Only after
    // true are the info text and the image brought up to date.
    const bool ok = Configuration().OnEditNet(this);
    if (ok) {
        m_bIsSavedInRegistry = true;
        EditApplied();
        UpdateImage();
    }
    return ok;
}

bool TNetItem::IsLesser(const TListEntr *other) const
{
    // Gives false against an entry of another kind, so no order between nets and other entries
    // comes from here.
    return dynamic_cast<const TNetItem *>(other) && Caption().compare(other->Caption(), Qt::CaseInsensitive) < 0;
}

void TNetItem::CheckInUse()
{
    // A client count fetched beforehand is used once and reset to -1, so the next call asks the
    // driver again.
    const int clients = m_prefetchedClients >= 0 ? std::exchange(m_prefetchedClients, -1) : GetClientCount();
    const bool inUse = clients > 0;
    m_nStateImage = inUse ? 15 : -1;
    // Redisplay and the callback run only when the state flips, so repeated polling without a
    // change causes no redraw.
    if (inUse != m_bInUse) {
        SetInUse(inUse);
        if (HasConfiguration()) {
            Configuration().Redisplay();
            if (Configuration().OnNetInUseChanged)
                Configuration().OnNetInUseChanged(this);
        }
    }
}

void TNetItem::SetModified(bool modified)
{
    TListEntr::SetModified(modified);
    UpdateImage();
}

void TNetItem::OnWriteToRegistry()
{
    // The flags are set directly and the image is refreshed once for both.
    m_bIsSavedInRegistry = true;
    m_bModified = false;
    UpdateImage();
}

void TNetItem::UpdateImage()
{
    // The first match wins. Locked gives 6; unsaved gives 8 if unmodified, 10 if modified with a
    // handle and 9 if modified without one; saved gives 10 if modified, otherwise 7 when bound and
    // 6 when not. Only the index is stored, nothing is redrawn here.
    if (m_bIsLocked)
        m_nImageIndex = 6;
    else if (!m_bIsSavedInRegistry)
        m_nImageIndex = !m_bModified ? 8 : m_hNet != 0 ? 10 : 9;
    else if (m_bModified)
        m_nImageIndex = 10;
    else
        m_nImageIndex = IsBoundToDeviceID() ? 7 : 6;
}

// Reads nothing by default, so the binding fields keep their values. TNetItemV4 asks the driver.
void TNetItem::ReadDeviceBinding() {}

// The value name comes from the handle, so handle 5 reads "Net5". An empty result stands for no
// handle, a key that cannot be opened or a value of another type, and the callers take it as not
// saved.
QString TNetItem::StoredText(const QString &regKey) const
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (m_hNet == 0 || !reg.OpenKeyReadOnly(regKey))
        return QString();
    try {
        return reg.ReadString(QStringLiteral("Net%1").arg(m_hNet));
    } catch (const ERegistryException &) {
        return QString(); // stored with another type: no text of ours
    }
}

// Carries the state over when a net is rebuilt as another class. Handle, caption, device and the
// read-only flag are absent because they go through the constructor.
void TNetItem::CopyStateFrom(const TNetItem &o)
{
    m_pCaptionRes = o.m_pCaptionRes;
    m_pInfoRes = o.m_pInfoRes;
    m_nImageIndex = o.m_nImageIndex;
    m_bInUse = o.m_bInUse;
    m_fVisible = o.m_fVisible;
    m_fExpanded = o.m_fExpanded;
    m_bModified = o.m_bModified;
    m_nLevel = o.m_nLevel;
    m_nAdditionalImage = o.m_nAdditionalImage;
    m_nStateImage = o.m_nStateImage;
    m_bIsLocked = o.m_bIsLocked;
    m_fDropTarget = o.m_fDropTarget;
    // Replaces the device the constructor put here, so that the copy still knows where the old net
    // is registered.
    m_OriginalDevice = o.m_OriginalDevice;
    m_bIsSavedInRegistry = o.m_bIsSavedInRegistry;
    m_nRP1210Channel = o.m_nRP1210Channel;
    m_dwDeviceID = o.m_dwDeviceID;
    m_nHardwareChannel = o.m_nHardwareChannel;
}

// Expects the net to be under its new hardware already, as Hardware() is taken for the
// destination.
void TNetItem::Dragged()
{
    THardwareItem *hw = Hardware();
    if (!hw)
        return;
    if (hw->Device() != m_device) {
        // A handle counts only within one device's driver. With 0, HandleRequired looks for a new
        // one in the new device.
        m_hNet = 0;
        m_device = hw->Device();
    }
    if (m_dwDeviceID != kUnbound) {
        // Channels are counted from 1 and controllers from 0, so controller 0 is channel 1.
        const uint8_t channel = uint8_t(hw->Controller() + 1);
        // Internal hardware cannot carry a binding, so it is dropped without a question.
        if (hw->IsInternal()) {
            m_dwDeviceID = kUnbound;
            m_nHardwareChannel = 0;
        } else if (hw->DeviceID() != m_dwDeviceID || channel != m_nHardwareChannel) {
            const QString oldNo = TDeviceItem::DeviceNumberText(m_dwDeviceID);
            const QString newNo = TDeviceItem::DeviceNumberText(hw->DeviceID());
            // The channels are mentioned only when they differ. A net bound to channel 1 and
            // dropped on controller 1 of the same device compares 2 with 1 and gets the longer
            // text.
            const QString text = channel == m_nHardwareChannel
                                     ? ZentFormat(NetObj_DeviceIDChangedFmt, {oldNo, newNo})
                                     : ZentFormat(NetObj_DeviceIDChangedWithChannelFmt,
                                                  {oldNo, int(m_nHardwareChannel), newNo, int(channel)});
            if (AfxMessageBox(ZentGetResourceString(NetObj_BindToDeviceID), text, mtConfirmation,
                              MsgButtons({mbYes, mbNo})) == mrYes) {
                m_dwDeviceID = hw->DeviceID();
                m_nHardwareChannel = channel;
            } else {
                // Declining does not undo the move. It removes the binding, as the old one would
                // name hardware the net no longer lies under.
                m_dwDeviceID = kUnbound;
                m_nHardwareChannel = 0;
            }
        }
    }
    m_bModified = true;
    UpdateImage();
}

// ---- TNetItemV2 ----

TNetItemV2::TNetItemV2(TDeviceItem *owner, THardwareItem *parent, uint8_t handle, const QString &caption,
                       bool readOnly, uint16_t btr0btr1)
    : TNetItem(owner, parent, handle, caption, BitrateInfoToText(BitrateInfoFromBTR0BTR1(btr0btr1)), readOnly),
      m_wBTR0BTR1(btr0btr1)
{
    // These calls belong in this constructor because they reach driver calls of this class, which
    // the base constructor cannot. UpdateImage comes last since the image depends on the binding.
    CheckInUse();
    ReadHardwareHandles();
    ReadDeviceBinding();
    UpdateImage();
}

// Builds the text of a net as the driver knows it: name, hardware and bit rate, such as
// "Test,2,0x0014". For a bound net the hardware is 0, and device number and controller follow.
// Only a failed read of the name gives an empty text.
QString TNetItemV2::GetNetParameterString(uint8_t h)
{
    char name[21] = {};
    if (BusApi2::CAN_GetNetParam(h, Driver::ParamName, name, sizeof name) != 0)
        return QString();
    uint32_t hw = 0, btr = 0, deviceNo = 0, channel = 0;
    BusApi2::CAN_GetNetParam(h, Driver::ParamNetHw, &hw, 0);
    BusApi2::CAN_GetNetParam(h, Driver::ParamBitrate, &btr, 0);
    if (BusApi2::CAN_GetNetParam(h, Driver::ParamHwDeviceNo, &deviceNo, 0) != 0 || deviceNo == kUnbound)
        return Format(QStringLiteral("%s,%d,0x%0.4x"), {QString::fromLatin1(name), hw, btr & 0xFFFF});
    // An unreadable controller is written as 0, the first one.
    if (BusApi2::CAN_GetNetParam(h, Driver::ParamHwController, &channel, 0) != 0)
        channel = 0;
    return Format(QStringLiteral("%s,0,0x%0.4x,0x%x,%u"), {QString::fromLatin1(name), btr & 0xFFFF, deviceNo, channel});
}

void TNetItemV2::ReadHardwareHandles()
{
    uint32_t hw = 0;
    m_hHardwareActive = m_hNet != 0 && BusApi2::CAN_GetNetParam(m_hNet, Driver::ParamNetHw, &hw, 0) == 0 ? uint8_t(hw) : 0;
    // This interface reads no preset handle, so an unbound V2 net has an empty binding text.
    m_hHardwarePreset = 0;
}

int TNetItemV2::GetClientCount()
{
    if (m_hNet == 0)
        return 0;
    // Entry 0 is not counted: the clients are at 1 to 64, hence 65 bytes. A failed read counts as
    // no clients, so the net appears unused.
    uint8_t table[65] = {};
    if (BusApi2::CAN_GetNetParam(m_hNet, Driver::ParamNetClients, table, sizeof table) != 0)
        return 0;
    int n = 0;
    for (int i = 1; i <= 64; ++i)
        n += table[i] != 0;
    return n;
}

void TNetItemV2::RemoveNet()
{
    auto *original = dynamic_cast<TDeviceItemV2 *>(m_OriginalDevice);
    // These driver calls take no device and act on the current one. To remove a net registered
    // elsewhere, that device is made current for one call and the previous name is then put back.
    if (original && original != m_device) {
        char saved[33] = {};
        BusApi2::CAN_GetDeviceName(saved);
        original->MakeCurrent();
        BusApi2::CAN_RemoveNet(m_hNet);
        BusApi2::CAN_SetDeviceName(saved);
    } else {
        BusApi2::CAN_RemoveNet(m_hNet);
    }
    // The next RegisterNet has to find a new handle.
    m_hNet = 0;
}

void TNetItemV2::HandleRequired()
{
    if (m_hNet != 0)
        return;
    // A driver net of the same name is removed first, so registering replaces it instead of adding
    // a second one. Its handle is then free for the search below.
    for (int h = 1; h <= 32; ++h) {
        char name[21] = {};
        if (BusApi2::CAN_GetNetParam(uint8_t(h), Driver::ParamName, name, sizeof name) == 0
            && QString::fromLatin1(name).compare(Caption(), Qt::CaseInsensitive) == 0) {
            BusApi2::CAN_RemoveNet(uint8_t(h));
            break;
        }
    }
    // A handle whose name cannot be read is taken as free, and the lowest one wins. If all 32 are
    // in use, m_hNet stays 0.
    for (int h = 1; h <= 32; ++h) {
        char name[21] = {};
        if (BusApi2::CAN_GetNetParam(uint8_t(h), Driver::ParamName, name, sizeof name) != 0) {
            m_hNet = uint8_t(h);
            return;
        }
    }
}

void TNetItemV2::RegisterNet()
{
    HandleRequired();
    const QByteArray name = Ansi(Caption());
    uint32_t r;
    if (IsBoundToDeviceID()) {
        // A bound net is registered with hardware 0, and the device number set afterwards names
        // its place. The parameters need the registered handle, so they cannot come earlier.
        r = BusApi2::CAN_RegisterNet(m_hNet, name.constData(), 0, m_wBTR0BTR1);
        if (r == 0) {
            BusApi2::CAN_SetNetParam(m_hNet, Driver::ParamHwDeviceNo, m_dwDeviceID);
            BusApi2::CAN_SetNetParam(m_hNet, Driver::ParamHwController,
                                     m_nHardwareChannel >= 1 && m_nHardwareChannel <= 8 ? m_nHardwareChannel - 1u : 0u);
        }
    } else {
        THardwareItem *hw = Hardware();
        r = BusApi2::CAN_RegisterNet(m_hNet, name.constData(), hw ? uint8_t(hw->Handle()) : 0, m_wBTR0BTR1);
        if (r == 0)
            BusApi2::CAN_SetNetParam(m_hNet, Driver::ParamHwDeviceNo, kUnbound);
    }
    if (r != 0)
        throw ENetConfigError(ZentFormat(NetObj_ErrorRegisterNetFmt, {Caption()}));
    // Only reached after success. When the exception is thrown, the net still remembers the device
    // of its last registration.
    m_OriginalDevice = m_device;
}

void TNetItemV2::CheckIsSavedInRegistry(const QString &regKey)
{
    m_bIsSavedInRegistry = false;
    const QString text = StoredText(regKey);
    // The name is the part before the first comma, so "Test,2,0x0014" gives "Test". The case must
    // match, and a renamed net therefore counts as not saved.
    if (!text.isEmpty())
        m_bIsSavedInRegistry = text.section(QLatin1Char(','), 0, 0) == Caption();
    UpdateImage();
}

void TNetItemV2::EditApplied() { m_strInfo = BitrateInfoToText(BitrateInfoFromBTR0BTR1(m_wBTR0BTR1)); }

// ---- TNetItemV4 ----

TNetItemV4::TNetItemV4(TDeviceItem *owner, THardwareItem *parent, uint8_t handle, const QString &caption,
                       bool readOnly, const TBusApi4::can_param_bitrate_nom_t &bitrate)
    : TNetItem(owner, parent, handle, caption, QString(), readOnly), m_bitrate(bitrate)
{
    // Must be settled before the info text is built, because SetNominalInfo leaves it empty for a
    // locked internal net.
    m_bIsBitrateLocked = DeviceKind() == TBusApi4::mivo_lan;
    // Keeps a lock that the base constructor set because of the reserved prefix.
    m_bIsLocked = m_bIsLocked || m_bIsBitrateLocked;
    SetNominalInfo();
    UpdateFDCapable();
    CheckInUse();
    ReadHardwareHandles();
    ReadDeviceBinding();
    ReadIsoMode();
    UpdateImage();
}

TNetItemV4::TNetItemV4(TDeviceItem *owner, THardwareItem *parent, uint8_t handle, const QString &caption,
                       bool readOnly, const TBusApi4::can_param_bitrate_fd_t &bitrate)
    : TNetItem(owner, parent, handle, caption, QString(), readOnly), m_bitrate_fd(bitrate)
{
    m_bIsBitrateLocked = DeviceKind() == TBusApi4::mivo_lan;
    m_bIsLocked = m_bIsLocked || m_bIsBitrateLocked;
    // On mivo_lan the FD flags are not set here, even though the record is an FD one.
    if (!m_bIsBitrateLocked) {
        m_bIsFD = true;
        m_bIsFDCapable = true;
    }
    SetFDInfo();
    m_nAdditionalImage = 17;
    CheckInUse();
    ReadHardwareHandles();
    ReadDeviceBinding();
    ReadIsoMode();
    UpdateImage();
}

// Turns a V2 net into a V4 net, as is needed when it changes to hardware of the other interface.
// It has no parent yet and asks the driver nothing: the state is copied and the register pair is
// converted into a nominal record.
TNetItemV4::TNetItemV4(const TNetItemV2 &old)
    : TNetItem(old.Device(), nullptr, uint8_t(old.Handle()), old.Caption(), QString(), old.ReadOnly())
{
    CopyStateFrom(old);
    const TBitrateInfo info = BitrateInfoFromBTR0BTR1(old.BTR0BTR1());
    m_bitrate.base.size = sizeof m_bitrate;
    BitrateInfoToNominal(info, m_bitrate);
    m_strInfo = BitrateInfoToText(info);
}

TBusApi4::can_device_t TNetItemV4::DeviceKind() const
{
    auto *d = dynamic_cast<TDeviceItemV4 *>(m_device);
    // A device of another class, or none, gives mivo_unknown.
    return d ? d->Device() : TBusApi4::mivo_unknown;
}

void TNetItemV4::SetNominalInfo()
{
    if (m_bIsBitrateLocked && IsInternalNet()) {
        m_strInfo.clear();
        return;
    }
    const TBitrateInfo i = BitrateInfoFromNominal(m_bitrate);
    // Puts the clock in whole megahertz first: an f_core of 80000000 reads "80 MHz" before the bit
    // rate.
    m_strInfo = Format(QStringLiteral("%d MHz, %s"), {int(m_bitrate.f_core / 1000000), BitrateInfoToText(i)});
}

void TNetItemV4::SetFDInfo()
{
    if (m_bIsBitrateLocked && IsInternalNet()) {
        m_strInfo.clear();
        return;
    }
    m_strInfo = ZentFormat(NetObj_FDBitrateFmt, {int(m_bitrate_fd.f_core / 1000000),
                                                 BitrateInfoToText(BitrateInfoFromFD(m_bitrate_fd, false)),
                                                 BitrateInfoToText(BitrateInfoFromFD(m_bitrate_fd, true))});
}

void TNetItemV4::EditApplied()
{
    // An edit can switch between FD and nominal, so the extra image is set or removed along with
    // the text.
    if (m_bIsFD) {
        m_nAdditionalImage = 17;
        SetFDInfo();
    } else {
        m_nAdditionalImage = -1;
        SetNominalInfo();
    }
}

uint32_t TNetItemV4::Clock() const { return m_bIsFD ? m_bitrate_fd.f_core : m_bitrate.f_core; }

uint16_t TNetItemV4::BTR0BTR1() const
{
    // The register pair describes timing at 8 MHz only. For other clocks and for FD nets 0 means
    // that there is no such value.
    if (m_bIsFD || m_bitrate.f_core != 8000000)
        return 0;
    return BitrateInfoToBTR0BTR1(BitrateInfoFromNominal(m_bitrate));
}

bool TNetItemV4::HasDataBitrate() const
{
    const auto &f = m_bitrate_fd;
    // An FD net whose data phase has the same four timing values as the nominal phase counts as
    // having no data bit rate of its own.
    return m_bIsFD && (f.data_brp != f.nom_brp || f.data_tseg1 != f.nom_tseg1 || f.data_tseg2 != f.nom_tseg2
                       || f.data_sjw != f.nom_sjw);
}

void TNetItemV4::UpdateFDCapable()
{
    // An FD net keeps its flag, and without hardware the last answer stands.
    if (m_bIsFD || !Hardware())
        return;
    auto *hw = dynamic_cast<THardwareItemV4 *>(Hardware());
    // The clock has to be above 8 MHz: exactly 8000000 is not enough even on FD hardware, 20000000
    // is.
    m_bIsFDCapable = hw && hw->IsFD() && m_bitrate.f_core > 8000000;
}

void TNetItemV4::SetParent(TListEntr *parent)
{
    TNetItem::SetParent(parent);
    // The answer depends on the hardware, so it is worked out again after the parent has changed.
    UpdateFDCapable();
}

void TNetItemV4::SetParentForEdit(THardwareItem *hw)
{
    TNetItem::SetParentForEdit(hw);
    UpdateFDCapable();
    if (hw && !IsBitrateLocked())
        SetNominalInfo();
}

void TNetItemV4::ReadIsoMode()
{
    // imNotSupported says that the device lacks the setting. imNotAvailable says that it has it
    // but no value could be read, as for a nominal net or one without a handle.
    if (!m_device || !m_device->SupportsNetIsoMode()) {
        m_isoMode = imNotSupported;
        return;
    }
    m_isoMode = imNotAvailable;
    uint32_t mode = 0;
    if (m_bIsFD && m_hNet != 0
        && TBusApi4::GetParam(DeviceKind(), Driver::ParamIsoMode, TBusApi4::objclassNet, m_hNet, mode) == 0)
        m_isoMode = mode == 0xFFFFFFFFu ? imAuto : mode == 0 ? imDisabled : mode == 1 ? imEnabled : imNotAvailable;
}

// A handle of 0 stands for none, and a failed read gives the same result.
void TNetItemV4::ReadHardwareHandles()
{
    uint32_t v = 0;
    m_hHardwareActive =
        m_hNet && TBusApi4::GetParam(DeviceKind(), Driver::ParamNetHw, TBusApi4::objclassNet, m_hNet, v) == 0 ? uint8_t(v) : 0;
    v = 0;
    m_hHardwarePreset =
        m_hNet && TBusApi4::GetParam(DeviceKind(), Driver::ParamPresetHw, TBusApi4::objclassNet, m_hNet, v) == 0 ? uint8_t(v) : 0;
}

void TNetItemV4::ReadDeviceBinding()
{
    if (!m_device || !m_device->SupportsDeviceIDBinding() || m_hNet == 0)
        return;
    uint32_t v = 0;
    if (TBusApi4::GetParam(DeviceKind(), Driver::ParamHwDeviceNo, TBusApi4::objclassNet, m_hNet, v) == 0)
        m_dwDeviceID = v;
    // Turns the driver's controller into a channel counted from 1. A value of 0xFFFFFFFF wraps to
    // 0, which lies outside the channels 1 to 8 that RegisterNet writes.
    if (TBusApi4::GetParam(DeviceKind(), Driver::ParamHwController, TBusApi4::objclassNet, m_hNet, v) == 0)
        m_nHardwareChannel = uint8_t(v + 1);
}

int TNetItemV4::GetClientCount()
{
    if (m_hNet == 0)
        return 0;
    TBusApi4::can_any_param_t p{};
    p.base.size = sizeof p;
    p.base.type = Driver::ParamNetClients;
    p.base.objclass = TBusApi4::objclassNet;
    p.base.objhandle = m_hNet;
    if (TBusApi4::GetParam(DeviceKind(), p) != 0)
        return 0;
    int n = 0;
    for (int i = 1; i <= 64; ++i)
        n += p.string255.value[i] != 0;
    return n;
}

void TNetItemV4::RemoveNet()
{
    auto *original = dynamic_cast<TDeviceItemV4 *>(m_OriginalDevice);
    // The device goes along with the call, so no current device has to be switched as in the V2
    // class.
    TBusApi4::RemoveNet(original && original != m_device ? original->Device() : DeviceKind(), m_hNet);
    m_hNet = 0;
}

void TNetItemV4::HandleRequired()
{
    if (m_hNet != 0)
        return;
    const TBusApi4::can_device_t d = DeviceKind();
    uint32_t count = 64;
    // Without an answer from the driver 64 handles are assumed. The mask below keeps the count
    // within the 8 bits of a handle.
    if (TBusApi4::GetParam(d, Driver::ParamNetCount, TBusApi4::objclassDriver, 0, count) != 0)
        count = 64;
    count &= 0xFF;
    // Looks through all handles, including those below the FD range, so a nominal net of the same
    // name is replaced by an FD one too.
    for (uint32_t h = 1; h <= count; ++h) {
        QString name;
        if (TBusApi4::GetParam(d, Driver::ParamName, TBusApi4::objclassNet, h, name) == 0
            && name.compare(Caption(), Qt::CaseInsensitive) == 0) {
            TBusApi4::RemoveNet(d, uint8_t(h));
            break;
        }
    }
    // FD nets may only take handles from MinNetFD upwards, while nominal nets take the lowest free
    // one. If none is free, m_hNet stays 0.
    for (uint32_t h = m_bIsFD ? uint32_t(Driver::MinNetFD) : 1u; h <= count; ++h) {
        QString name;
        if (TBusApi4::GetParam(d, Driver::ParamName, TBusApi4::objclassNet, h, name) != 0) {
            m_hNet = uint8_t(h);
            return;
        }
    }
}

void TNetItemV4::RegisterNet()
{
    HandleRequired();
    const TBusApi4::can_device_t d = DeviceKind();
    // One record serves both kinds of bit rate. Size and type have to match the member that was
    // filled, and both are set after the copy because it overwrites the header.
    TBusApi4::can_any_bitrate_t rec;
    std::memset(&rec, 0, sizeof rec);
    if (m_bIsFD) {
        rec.bitrate_fd = m_bitrate_fd;
        rec.base.size = 53;
        rec.base.type = Driver::ParamBitrateFD;
    } else {
        rec.bitrate_nom = m_bitrate;
        rec.base.size = 33;
        rec.base.type = Driver::ParamBitrateNom;
    }
    rec.base.objclass = 0;
    rec.base.objhandle = 0;
    uint32_t r;
    if (IsBoundToDeviceID()) {
        r = TBusApi4::RegisterNet(d, m_hNet, Ansi(Caption()), 0, rec);
        if (r == 0) {
            TBusApi4::SetParam(d, Driver::ParamHwDeviceNo, TBusApi4::objclassNet, m_hNet, m_dwDeviceID);
            // As in the V2 class, channels from 1 to 8 become controllers from 0 to 7 and other
            // values fall back to controller 0.
            if (m_nHardwareChannel >= 1 && m_nHardwareChannel <= 8)
                TBusApi4::SetParam(d, Driver::ParamHwController, TBusApi4::objclassNet, m_hNet,
                                   uint64_t(m_nHardwareChannel - 1));
            else
                TBusApi4::SetParam(d, Driver::ParamHwController, TBusApi4::objclassNet, m_hNet, uint32_t(0));
        }
    } else {
        THardwareItem *hw = Hardware();
        r = TBusApi4::RegisterNet(d, m_hNet, Ansi(Caption()), hw ? uint8_t(hw->Handle()) : 0, rec);
        if (r == 0)
            TBusApi4::SetParam(d, Driver::ParamHwController, TBusApi4::objclassNet, m_hNet, kUnbound);
    }
    if (r != 0)
        throw ENetConfigError(ZentFormat(NetObj_ErrorRegisterNetFmt, {Caption()}));
    if (m_device->SupportsNetIsoMode()) {
        // Writes back what ReadIsoMode distinguishes: enabled is 1 and disabled 0. The remaining
        // modes, also those without a known value, become 0xFFFFFFFF, which reads as imAuto.
        const uint32_t mode = m_isoMode == imEnabled ? 1u : m_isoMode == imDisabled ? 0u : 0xFFFFFFFFu;
        if (TBusApi4::SetParam(d, Driver::ParamIsoMode, TBusApi4::objclassNet, m_hNet, mode) == 0
            && m_device->DriverVersion().AtLeast(4, 2, 0, 16362)) {
            uint32_t request = Driver::ParamIsoMode, reply = 0, n = 0;
            static_cast<TDeviceItemV4 *>(m_device)->GuardedInternIoctl(15, m_hNet, &request, 4, &reply, 4, n);
        }
    }
    m_OriginalDevice = m_device;
}

// Describes a driver net as text, for example {name="Test",hHw=2}, followed by a second group with
// the timing values. Name, hardware and FD state must all be readable, otherwise the text is
// empty; binding and ISO mode are added only when present.
QString TNetItemV4::GetNetParameterString(TBusApi4::can_device_t d, uint8_t h)
{
    QString name;
    uint32_t hw = 0, fd = 0;
    if (TBusApi4::GetParam(d, Driver::ParamName, TBusApi4::objclassNet, h, name) != 0
        || TBusApi4::GetParam(d, Driver::ParamNetHw, TBusApi4::objclassNet, h, hw) != 0
        || TBusApi4::GetParam(d, Driver::ParamIsFD, TBusApi4::objclassNet, h, fd) != 0)
        return QString();
    // Doubles backslashes in the name. CheckIsSavedInRegistry undoes this before comparing.
    name.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    QString text = Format(QStringLiteral("name=\"%s\",hHw=%u"), {name, hw});
    uint32_t deviceNo = 0, channel = 0, iso = 0;
    if (TBusApi4::GetParam(d, Driver::ParamHwDeviceNo, TBusApi4::objclassNet, h, deviceNo) == 0 && deviceNo != kUnbound) {
        TBusApi4::GetParam(d, Driver::ParamHwController, TBusApi4::objclassNet, h, channel);
        text += Format(QStringLiteral(",devicenr=%u,controllernr=%u"), {deviceNo, channel});
    }
    // Only a fixed mode is written. The automatic one, 0xFFFFFFFF, is left out.
    if (TBusApi4::GetParam(d, Driver::ParamIsoMode, TBusApi4::objclassNet, h, iso) == 0 && (iso == 0 || iso == 1))
        text += iso ? QStringLiteral(",canfd_isomode=1") : QStringLiteral(",canfd_isomode=0");
    text = QStringLiteral("{") + text + QStringLiteral("}");
    // For this kind of device the text ends before the bit rate group.
    if (d == TBusApi4::mivo_lan)
        return text;
    if (fd) {
        TBusApi4::can_param_bitrate_fd_t r{};
        if (TBusApi4::GetParam(d, Driver::ParamBitrateFD, TBusApi4::objclassNet, h, r) != 0)
            return QString();
        return Format(QStringLiteral("%s,{f_core=%u,nom_brp=%u,nom_tseg1=%u,nom_tseg2=%u,nom_sjw=%u,data_brp=%u,"
                                     "data_tseg1=%u,data_tseg2=%u,data_sjw=%u}"),
                      {text, r.f_core, r.nom_brp, r.nom_tseg1, r.nom_tseg2, r.nom_sjw, r.data_brp, r.data_tseg1,
                       r.data_tseg2, r.data_sjw});
    }
    TBusApi4::can_param_bitrate_nom_t r{};
    if (TBusApi4::GetParam(d, Driver::ParamBitrateNom, TBusApi4::objclassNet, h, r) != 0)
        return QString();
    return Format(QStringLiteral("%s,{f_core=%u,nom_brp=%u,nom_tseg1=%u,nom_tseg2=%u,nom_sjw=%u}"),
                  {text, r.f_core, r.brp, r.tseg1, r.tseg2, r.sjw});
}

void TNetItemV4::CheckIsSavedInRegistry(const QString &regKey)
{
    m_bIsSavedInRegistry = false;
    const QString text = StoredText(regKey);
    const int at = text.indexOf(QStringLiteral("name="));
    if (at >= 0) {
        QString rest = text.mid(at + 5);
        // Removes the final brace, which matters when the name is the last field: "Test"} becomes
        // "Test" in quotes. With more fields, as in {name="Test",hHw=2}, the cut at the first
        // comma already isolates the quoted name.
        rest.chop(1);
        QString field = rest.section(QLatin1Char(','), 0, 0);
        if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
            field = field.mid(1, field.size() - 2);
        field.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        // Compares with the case, after quotes and doubled backslashes are gone. A text without
        // "name=" leaves the net as not saved.
        m_bIsSavedInRegistry = field == Caption();
    }
    UpdateImage();
}

void TNetItemV4::Dragged()
{
    // Goes first because it can change the device and clear the handle. A net that came from
    // another device then has no handle, so its ISO mode is not read from the driver.
    TNetItem::Dragged();
    UpdateFDCapable();
    ReadIsoMode();
}

} // namespace NetConfig
