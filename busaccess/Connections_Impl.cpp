/*
 * Connects a client to nets by name and keeps, for each connection, the net handle, the hardware
 * behind it and the choice between driver API 2 and driver API 4. ConnectToNet, Disconnect and
 * SetNetName change the handle and then let UpdateHardwareInfo derive the rest, which the bit
 * rate, status and write calls rely on. Many methods take the parent's lock and call each other
 * while holding it, so that lock has to be recursive. Accepted filters are remembered so that
 * ForgetNet and RestoreAfterLoss can carry a connection over the loss of the driver. The list
 * class at the end owns the connections and passes such steps on to them.
 */
#include "busaccess/Connections_Impl.h"

#include "platform/busapi4/BusApi4.h"

#include <algorithm>
#include <cstring>

using namespace Driver;

namespace {
// Empty until SetNetConnectDialog is called; ConnectDialog then behaves as if the user had
// cancelled.
TNetConnectDialogFn g_dialog;

// strnlen bounds the read, so a text that fills its buffer without a terminating zero is still
// converted correctly.
QString textOf(const char *buffer, size_t size) { return QString::fromLatin1(buffer, int(strnlen(buffer, size))); }
} // namespace

void SetNetConnectDialog(TNetConnectDialogFn dialog) { g_dialog = std::move(dialog); }

TMivoClientConnection::TMivoClientConnection(TMivoClient &parent) : m_parent(parent), m_BusApi2(parent.BusApi()) {}

// Goes straight to the driver instead of through Disconnect, so no event is fired and the parent's
// last error stays as it was while the object is being destroyed.
TMivoClientConnection::~TMivoClientConnection()
{
    if (IsConnected()) {
        m_BusApi2.DisconnectFromNet(m_parent.Handle(), m_hNet);
        m_hNet = 0;
    }
}

// An empty text means the stored name, and if that is empty too the user is asked through the
// dialog. An existing connection is given up first, even when it is to the same net, and its
// recorded filters go with it.
bool TMivoClientConnection::ConnectToNet(const QString &text)
{
    std::lock_guard lock(m_parent.Lock());
    if (!m_parent.IsRegistered())
        return false;
    QString name = text.isEmpty() ? m_strNetName : text;
    if (name.isEmpty())
        return ConnectDialog();
    if (IsConnected())
        Disconnect();
    const uint8_t target = m_parent.FindNet(name);
    // These settings are made before joining, so listen-only is already in force when the client
    // connects. A net that FindNet does not know skips them, and the connect call below is still
    // tried so that the driver supplies the error.
    if (target) {
        m_parent.SetLastError(m_BusApi2.SetNetParam(target, ParamListenOnly, m_bListenOnly ? 1 : 0));
        if (m_bOpenFilterOnConnection)
            OpenFilter(target);
    }
    uint8_t net = 0;
    const uint32_t r = m_BusApi2.ConnectToNet(m_parent.Handle(), name, net);
    m_parent.SetLastError(r);
    if (r != 0)
        return false;
    // The name is stored only after success, so a failed attempt leaves the previous name in place
    // for a later Connect.
    m_strNetName = name;
    m_hNet = m_hSelectedNet = net;
    // Has to run before the bus load is set up, because it finds m_hHw, which decides whether the
    // hardware's or the net's bit rate is used.
    UpdateHardwareInfo();
    if (m_parent.Connections().Count() == 1)
        m_parent.BusLoad().Init(m_hHw ? HardwareBitrate() : NetBitrate());
    if (AutoObject)
        m_parent.Fire(evClientConnect, this);
    return true;
}

// Unlike ConnectToNet, this neither opens the dialog for a missing name nor replaces an existing
// connection; in both cases it returns false.
bool TMivoClientConnection::Connect()
{
    std::lock_guard lock(m_parent.Lock());
    if (!m_parent.IsRegistered() || IsConnected() || m_strNetName.isEmpty())
        return false;
    return ConnectToNet(m_strNetName);
}

// The handle and the filters are dropped even when the driver reports an error, so the connection
// counts as closed either way. The hardware data is refreshed and the event fired only after a
// success.
bool TMivoClientConnection::Disconnect()
{
    std::lock_guard lock(m_parent.Lock());
    if (!IsConnected())
        return false;
    const uint32_t r = m_BusApi2.DisconnectFromNet(m_parent.Handle(), m_hNet);
    m_parent.SetLastError(r);
    m_hNet = 0;
    m_filters.clear();
    if (r != 0)
        return false;
    UpdateHardwareInfo();
    if (AutoObject)
        m_parent.Fire(evClientDisconnect, this);
    return true;
}

// Registers the range 0 to 0x7FF, the 11-bit identifiers, and on request 0 to 0x1FFFFFFF, the
// 29-bit ones. These ranges are not put into m_filters, so RestoreAfterLoss does not replay them;
// with m_bOpenFilterOnConnection set, ConnectToNet opens the standard range itself.
bool TMivoClientConnection::OpenFilter(uint8_t net, bool extended)
{
    if (net == 0)
        net = m_hNet;
    if (net == 0)
        return false;
    TCANMsg first{}, second{};
    second.dwID = 0x7FF;
    if (m_BusApi2.RegisterMsg(m_parent.Handle(), net, first, second) != 0)
        return false;
    if (!extended)
        return true;
    first.bMsgType = second.bMsgType = Type2Extended;
    // Only the upper end changes, since first.dwID is still 0 from the first range.
    second.dwID = 0x1FFFFFFF;
    return m_BusApi2.RegisterMsg(m_parent.Handle(), net, first, second) == 0;
}

// The dialog does the connecting itself: when it returns true, net must already be a connected
// handle, which is taken over here without a further driver call.
bool TMivoClientConnection::ConnectDialog()
{
    std::lock_guard lock(m_parent.Lock());
    if (!m_parent.IsRegistered())
        return false;
    const bool was = IsConnected();
    Disconnect();
    // The dialog works on copies, so cancelling leaves the selected net and the name unchanged for
    // the reconnect below.
    uint8_t net = m_hSelectedNet;
    QString name = m_strNetName;
    if (g_dialog && g_dialog(m_BusApi2, m_parent.Handle(), m_parent.Name(), net, name)) {
        m_hNet = m_hSelectedNet = net;
        m_strNetName = name;
        UpdateHardwareInfo();
        return true;
    }
    // After a cancel, a client that was connected before goes back to its former net. If that
    // fails, again stays 0 unless the driver wrote to it, and 0 means not connected.
    if (was && !m_strNetName.isEmpty()) {
        uint8_t again = 0;
        m_parent.SetLastError(m_BusApi2.ConnectToNet(m_parent.Handle(), m_strNetName, again));
        m_hNet = again;
    }
    return false;
}

void TMivoClientConnection::refreshSelectedNet()
{
    m_hSelectedNet = IsConnected() ? m_hNet : m_parent.FindNet(m_strNetName);
}

// Giving the same name again does not interrupt a running connection; it only looks up the net and
// connects if the parent wants that automatically. A new name moves a registered client over if it
// was connected or connects automatically. An unregistered client just stores the name.
void TMivoClientConnection::SetNetName(const QString &name)
{
    std::lock_guard lock(m_parent.Lock());
    if (name == m_strNetName) {
        refreshSelectedNet();
        if (!name.isEmpty() && !IsConnected() && m_parent.AutoConnect())
            Connect();
    } else if (m_parent.IsRegistered()) {
        // Read before Disconnect, which clears the handle that IsConnected tests.
        const bool was = IsConnected();
        Disconnect();
        m_strNetName = name;
        refreshSelectedNet();
        if (!name.isEmpty() && (was || m_parent.AutoConnect()))
            Connect();
    } else {
        m_strNetName = name;
        refreshSelectedNet();
    }
    // Needed for the paths on which no Connect took place, so that the hardware data belongs to
    // the new name.
    UpdateHardwareInfo();
}

void TMivoClientConnection::SetIsConnected(bool v)
{
    std::lock_guard lock(m_parent.Lock());
    if (v != IsConnected())
        v ? Connect() : Disconnect();
}

// With hardware present the driver's answer replaces the stored flag, because another party may
// have changed it. If the read fails or there is no hardware, the last known value is returned.
bool TMivoClientConnection::ListenOnly()
{
    std::lock_guard lock(m_parent.Lock());
    if (m_hHw) {
        uint32_t v = 0;
        const uint32_t r = m_BusApi2.GetHwParam(m_hHw, ParamListenOnly, &v, sizeof v);
        m_parent.SetLastError(r);
        if (r == 0)
            m_bListenOnly = v != 0;
    }
    return m_bListenOnly;
}

// The flag is always stored, so a change made while disconnected takes effect at the next
// ConnectToNet. While connected it goes to the hardware, or to the net itself when no hardware is
// behind it.
void TMivoClientConnection::SetListenOnly(bool v)
{
    std::lock_guard lock(m_parent.Lock());
    m_bListenOnly = v;
    if (IsConnected())
        m_parent.SetLastError(m_hHw ? m_BusApi2.SetHwParam(m_hHw, ParamListenOnly, v ? 1 : 0)
                                    : m_BusApi2.SetNetParam(m_hNet, ParamListenOnly, v ? 1 : 0));
}

// Asks the net for its current hardware instead of using m_hHw. A result of 0 also covers "not
// connected" and a failed query; only the failed query sets the parent's last error.
uint32_t TMivoClientConnection::HardwareStatus()
{
    std::lock_guard lock(m_parent.Lock());
    if (!IsConnected())
        return 0;
    uint32_t hw = 0;
    if (m_bUseBusApi4) {
        can_any_param_t p;
        const uint32_t r = m_parent.GetParam4(ObjNet, m_hNet, ParamNetHw, p);
        if (r != 0) {
            m_parent.SetLastError(r);
            return 0;
        }
        return BusApi4::CAN_GetHardwareStatus(m_parent.BusApi4Device(), uint8_t(load<uint32_t>(p.value)));
    }
    const uint32_t r = m_BusApi2.GetNetParam(m_hNet, ParamNetHw, &hw, sizeof hw);
    if (r != 0) {
        m_parent.SetLastError(r);
        return 0;
    }
    return m_BusApi2.Status(uint8_t(hw));
}

// Returns an object owned by the connection that is emptied and refilled on every call, so a
// reference kept from an earlier call shows the newer values. It stays empty when no net is
// connected or selected, or when the read fails.
TMivoBitrate &TMivoClientConnection::NetBitrate()
{
    std::lock_guard lock(m_parent.Lock());
    if (!m_NetBitrate)
        m_NetBitrate = std::make_unique<TMivoBitrate>();
    m_NetBitrate->Reset();
    // A net that is only selected may have another hardware model than
    // when the decision was last made: decide again before reading.
    if (!IsConnected() && m_hSelectedNet)
        UpdateHardwareInfo();
    const uint8_t net = IsConnected() ? m_hNet : m_hSelectedNet;
    uint32_t w = 0;
    if (!net)
        return *m_NetBitrate;
    // Driver API 4 lets the bit rate object read the net by itself, while driver API 2 delivers a
    // register pair that fits in 16 bits.
    if (m_bUseBusApi4)
        m_NetBitrate->Initialize(m_parent.BusApi4Device(), net);
    else if (m_BusApi2.GetNetParam(net, ParamBitrate, &w, sizeof w) == 0)
        m_NetBitrate->Initialize(uint16_t(w));
    return *m_NetBitrate;
}

// Works like NetBitrate but for the hardware. On driver API 4, m_bIsFDHardware chooses between the
// CAN FD and the nominal parameter, so UpdateHardwareInfo must have run for the current net.
TMivoBitrate &TMivoClientConnection::HardwareBitrate()
{
    std::lock_guard lock(m_parent.Lock());
    if (!m_HardwareBitrate)
        m_HardwareBitrate = std::make_unique<TMivoBitrate>();
    m_HardwareBitrate->Reset();
    if (!m_hHw)
        return *m_HardwareBitrate;
    if (m_bUseBusApi4) {
        can_any_param_t p;
        if (m_bIsFDHardware) {
            // The typed structure is read from the start of p, header included, not from p.value.
            if (m_parent.GetParam4(ObjHardware, m_hHw, ParamBitrateFD, p) == 0)
                m_HardwareBitrate->Initialize(load<can_param_bitrate_fd_t>(&p));
        } else if (m_parent.GetParam4(ObjHardware, m_hHw, ParamBitrateNom, p) == 0) {
            m_HardwareBitrate->Initialize(load<can_param_bitrate_nom_t>(&p));
        }
        return *m_HardwareBitrate;
    }
    uint32_t w = 0;
    if (m_BusApi2.GetHwParam(m_hHw, ParamBitrate, &w, sizeof w) == 0)
        m_HardwareBitrate->Initialize(uint16_t(w));
    return *m_HardwareBitrate;
}

// Only a bit rate of type btSJA1000 can be given as BTR0BTR1; other types, and an empty bit rate
// that does not have this type, yield 0.
uint32_t TMivoClientConnection::NetBaudRate()
{
    const TMivoBitrate &b = NetBitrate();
    return b.Type() == btSJA1000 ? BitrateInfoToBTR0BTR1(b.Bitrate()) : 0;
}

uint32_t TMivoClientConnection::HardwareBaudRate()
{
    const TMivoBitrate &b = HardwareBitrate();
    return b.Type() == btSJA1000 ? BitrateInfoToBTR0BTR1(b.Bitrate()) : 0;
}

bool TMivoClientConnection::RegisterMsg(uint32_t first, uint32_t second, bool firstExtended, bool secondExtended)
{
    std::lock_guard lock(m_parent.Lock());
    if (!m_parent.IsRegistered() || !IsConnected())
        return false;
    TCANMsg a{}, b{};
    a.dwID = first;
    a.bMsgType = firstExtended ? Type2Extended : 0;
    b.dwID = second;
    b.bMsgType = secondExtended ? Type2Extended : 0;
    const uint32_t r = m_BusApi2.RegisterMsg(m_parent.Handle(), m_hNet, a, b);
    m_parent.SetLastError(r);
    if (r != 0)
        return false;
    // Recorded only after the driver has accepted the range, so RestoreAfterLoss repeats nothing
    // that was refused.
    m_filters.push_back({true, first, second, firstExtended, secondExtended});
    m_parent.Fire(evFilterChanged, &m_parent);
    return true;
}

// Each accepted call adds an entry, repeated ones too, and replaying them in order gives the
// driver the same sequence again. The last field of the entry has no meaning for a filter.
bool TMivoClientConnection::SetFilter(bool extended, uint32_t code, uint32_t mask)
{
    std::lock_guard lock(m_parent.Lock());
    if (!m_parent.IsRegistered() || !IsConnected())
        return false;
    const uint32_t r = m_BusApi2.SetClientFilter(m_parent.Handle(), m_hNet, extended ? 1 : 0, code, mask);
    m_parent.SetLastError(r);
    if (r == 0)
        m_filters.push_back({false, code, mask, extended, false});
    return r == 0;
}

int32_t TMivoClientConnection::HardwareInterrupt()
{
    std::lock_guard lock(m_parent.Lock());
    int32_t v = -1;
    if (!m_hHw || m_BusApi2.GetHwParam(m_hHw, ParamHwInt, &v, sizeof v) != 0)
        return -1;
    return v;
}

QString TMivoClientConnection::HardwareName()
{
    std::lock_guard lock(m_parent.Lock());
    char text[33] = {};
    if (!m_hHw || m_BusApi2.GetHwParam(m_hHw, ParamName, text, sizeof text) != 0)
        return {};
    return textOf(text, sizeof text);
}

int32_t TMivoClientConnection::HardwarePort()
{
    std::lock_guard lock(m_parent.Lock());
    int32_t v = 0;
    if (!m_hHw || m_BusApi2.GetHwParam(m_hHw, ParamHwPort, &v, sizeof v) != 0)
        return 0;
    return v;
}

// True when there is no hardware, false when the driver number cannot be read. Otherwise the
// number must be above 4: 4 gives false, 5 gives true.
bool TMivoClientConnection::PeliCAN()
{
    std::lock_guard lock(m_parent.Lock());
    if (!m_hHw)
        return true;
    uint32_t n = 0;
    return m_BusApi2.GetHwParam(m_hHw, ParamHwDriverNo, &n, sizeof n) == 0 && n > 4;
}

// After the reset the two receive options are switched on again if the parent has them set; they
// are never switched off here. The event is fired even when nothing was connected.
void TMivoClientConnection::ResetHardware()
{
    std::lock_guard lock(m_parent.Lock());
    if (IsConnected()) {
        uint32_t hw = 0;
        if (m_BusApi2.GetNetParam(m_hNet, ParamNetHw, &hw, sizeof hw) == 0)
            m_parent.SetLastError(m_BusApi2.ResetHardware(uint8_t(hw)));
        const uint8_t c = m_parent.Handle();
        if (m_parent.ErrorFrames())
            m_parent.SetLastError(m_BusApi2.SetClientParam(c, ParamRcvErrFrames, 1));
        if (m_parent.SelfReceive())
            m_parent.SetLastError(m_BusApi2.SetClientParam(c, ParamSelfReceive, 1));
    }
    m_parent.Fire(evHardwareReset, this);
}

// Any failure of the driver link is reported as ResultNoDriver, whatever its own code was. The
// result is handed to the caller and not stored here as the last error. The send time is in
// microseconds, and only the driver API 2 path converts it here.
uint32_t TMivoClientConnection::Write(const TMsgBuff &message, uint64_t sendTime)
{
    std::lock_guard lock(m_parent.Lock());
    if (m_parent.CheckDriverLink() != 0)
        return TBusApi2::ResultNoDriver;
    if (m_bUseBusApi4)
        return writeBusApi4(message, sendTime);
    // Driver API 2 carries classic frames only.
    if (message.IsFD())
        return TMivoClient::ErrIllParamVal;
    TCANMsg msg;
    message.SetToCANmsg(msg);
    return m_BusApi2.Write(m_parent.Handle(), m_hNet, msg, microsToTimestamp(sendTime));
}

uint32_t TMivoClientConnection::writeBusApi4(const TMsgBuff &message, uint64_t sendTime)
{
    return m_parent.WriteBusApi4(message, m_hNet, sendTime);
}

// Derives everything in a fixed order: hardware handle, model, driver API, CAN FD, ISO mode. Each
// step uses the one before, so they cannot be swapped. Without a connection the net is looked up
// by name, and a failed query then leaves the last error alone.
void TMivoClientConnection::UpdateHardwareInfo()
{
    uint32_t hw = 0;
    const uint8_t net = IsConnected() ? m_hNet : m_parent.FindNet(m_strNetName);
    if (net) {
        const uint32_t r = m_BusApi2.GetNetParam(net, ParamNetHw, &hw, sizeof hw);
        if (IsConnected())
            m_parent.SetLastError(r);
        if (r != 0)
            hw = 0;
    }
    m_hHw = uint8_t(hw);
    const bool api4 = m_parent.DeviceSupportsBusApi4();
    GetHardwareType(m_BusApi2, m_hHw, m_HwType, m_HardwareType, api4 ? m_parent.BusApi4Device() : 0);
    // A model such as htAdapterU2 stays on driver API 2 even if the device offers API 4. A net
    // without hardware has htNone, which is not among those models, and so uses API 4 wherever the
    // device supports it.
    m_bUseBusApi4 = !IsBusApi2Model(m_HwType) && api4;
    m_parent.UpdateUseBusApi4();
    m_bIsFDHardware = false;
    uint32_t v = 0;
    if (m_bUseBusApi4) {
        // A net without hardware counts as CAN FD capable. With hardware its
        // parameter 127 decides; hardware that is CAN FD capable may still
        // carry a classic net, which the net's own parameter 127 tells.
        m_bIsFDHardware = true;
        if (m_hHw && m_parent.ReadParam4(ObjHardware, m_hHw, ParamIsFD, v)) {
            m_bIsFDHardware = v != 0;
            if (m_bIsFDHardware && IsConnected() && m_parent.ReadParam4(ObjNet, m_hNet, ParamIsFD, v))
                m_bIsFDHardware = v != 0;
        } else if (m_hHw) {
            // The parameter could not be read, so the model found above decides.
            m_bIsFDHardware = m_HwType == htAdapterU1FD || m_HwType == htAdapterU2FD || m_HwType == htCardP2FD;
        }
    }
    // ISO mode is the default and also remains when the parameter cannot be read; it is only asked
    // for CAN FD hardware on driver API 4.
    m_bIsFDISOMode = true;
    if (m_bUseBusApi4 && m_bIsFDHardware && m_hHw && m_parent.ReadParam4(ObjHardware, m_hHw, ParamIsoMode, v))
        m_bIsFDISOMode = v != 0;
}

// For example, "USB\VID_10E7&PID_0001\5" gives "VID_10E7&PID_0001", then "VID_10E7", then "10E7",
// which is 0x10E7. A missing field becomes an empty string, which toUInt rejects, so the result is
// 0.
uint32_t TMivoClientConnection::VendorOfDevicePath(const QString &path)
{
    const QString field = path.section(QLatin1Char('\\'), 1, 1).section(QLatin1Char('&'), 0, 0);
    bool ok = false;
    const uint32_t vendor = field.section(QLatin1Char('_'), 1, 1).toUInt(&ok, 16);
    return ok ? vendor : 0;
}

// The range of the driver number gives the kind of hardware, and the exact number the model. Both
// outputs are set to none first, so handle 0, an unreadable number and numbers outside the ranges,
// such as 800 or 2000, end as none.
void TMivoClientConnection::GetHardwareType(TBusApi2 &api, uint8_t hw, THwType &hwType, int32_t &hardwareType,
                                            uint8_t device4)
{
    hwType = htNone;
    hardwareType = Mivo4::mivoHardwareTypeNone;
    if (!hw)
        return;
    uint32_t n = 0;
    // A model whose driver number cannot be read is unknown.
    if (api.GetHwParam(hw, ParamHwDriverNo, &n, sizeof n) != 0)
        return;
    // In this range the number says nothing about the model, so the driver's name decides between
    // dongle and plug-in card.
    if (n <= 256) {
        char name[33] = {};
        api.GetDriverName(uint16_t(n), name);
        const bool dongle = textOf(name, sizeof name).toLower().contains(QLatin1String("dongle"));
        hardwareType = dongle ? Mivo4::mivoHardwareTypeDongle : Mivo4::mivoHardwareTypePluginCard;
        hwType = dongle ? htParport : htLegacyCard;
    } else if (n <= 512) {
        hardwareType = Mivo4::mivoHardwareTypePluginCard;
        switch (n) {
        case 258: hwType = htExpCard; break;
        case 259: hwType = htCardP2; break;
        case 262: hwType = htStackQuad; break;
        case 263: hwType = htStackExpress; break;
        case 264: hwType = htMiniCard; break;
        case 265: hwType = htCardOem; break;
        case 266: hwType = htExpCardNarrow; break;
        case 275: hwType = htCardP2FD; break;
        case 279: hwType = htStackExpressFD; break;
        case 280: hwType = htMiniCardFD; break;
        case 281: hwType = htChipCardFD; break;
        case 282: hwType = htSlotCard; break;
        default: {
            hwType = htCardP1;
            // Only three successful reads that all give 0 select htCardP1Logic; one failed read
            // ends the test and keeps htCardP1.
            uint32_t a = 1, b = 1, c = 1;
            if (api.GetHwParam(hw, ParamFirmwareMajor, &a, sizeof a) == 0 &&
                api.GetHwParam(hw, ParamFirmwareMinor, &b, sizeof b) == 0 &&
                api.GetHwParam(hw, ParamFirmwareRevision, &c, sizeof c) == 0 && a == 0 && b == 0 && c == 0)
                hwType = htCardP1Logic;
        }
        }
    } else if (n <= 768) {
        hardwareType = Mivo4::mivoHardwareTypeUSB;
        switch (n) {
        case 514: hwType = htAdapterU2; break;
        case 515: hwType = htAdapterHub; break;
        case 518: hwType = htAdapterU2FD; break;
        case 519: hwType = htAdapterU1FD; break;
        case 520: hwType = htChipAdapter; break;
        case 521: hwType = htAdapterSix; break;
        default: hwType = htAdapterU1; break;
        }
        // Adapters of the same driver numbers from another vendor.
        if (device4 && (hwType == htAdapterU1 || hwType == htAdapterU1FD || hwType == htAdapterU2FD)) {
            // The header tells the driver which parameter of which object is wanted and how much
            // room there is for the answer. If the call fails, the model found by number stays.
            can_any_param_t p{};
            p.base.size = sizeof p;
            p.base.type = ParamDevicePath;
            p.base.objclass = ObjHardware;
            p.base.objhandle = hw;
            // The new model also affects the driver API: htOrbiCan1 is one of the models kept on
            // driver API 2, while the other two may use API 4.
            if (BusApi4::CAN_GetParam(device4, &p) == 0 &&
                VendorOfDevicePath(textOf(reinterpret_cast<const char *>(p.value), sizeof p.value)) == 0x10E7)
                hwType = hwType == htAdapterU1 ? htOrbiCan1 : hwType == htAdapterU1FD ? htOrbiCan2 : htOrbiCanLin1;
        }
    } else if (n >= 1025 && n <= 1280) {
        hardwareType = Mivo4::mivoHardwareTypePCCard;
        hwType = htNotebookCard;
    } else if (n >= 1281 && n <= 1536) {
        hardwareType = Mivo4::mivoHardwareTypeLAN;
        hwType = htGateway;
    }
}

// ===========================================================================

TMivoClientConnection *TMivoClientConnections::AddConnection()
{
    std::lock_guard lock(m_parent.Lock());
    if (m_parent.BusLoad().GetEnabled() && !m_items.empty())
        return nullptr;
    // Held by unique_ptr, so pointers given out stay valid when the vector grows. The list remains
    // the owner and the caller must not delete the result.
    m_items.push_back(std::make_unique<TMivoClientConnection>(m_parent));
    return m_items.back().get();
}

// A pointer that is not in the list, nullptr included, is ignored. Disconnecting before the erase
// lets the disconnect event go out while the object still exists; afterwards the pointer is
// invalid.
void TMivoClientConnections::RemoveConnection(TMivoClientConnection *connection)
{
    std::lock_guard lock(m_parent.Lock());
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto &p) { return p.get() == connection; });
    if (it != m_items.end()) {
        (*it)->Disconnect();
        m_items.erase(it);
    }
}

// Index 1 is m_items[0]; 0 and Count() + 1 give nullptr. The operator[] of the class counts from 0
// and checks nothing.
TMivoClientConnection *TMivoClientConnections::ItemByIndex(int index) const
{
    return index >= 1 && index <= Count() ? m_items[size_t(index - 1)].get() : nullptr;
}

// If several connections share a name, the first one added is returned.
TMivoClientConnection *TMivoClientConnections::ItemByName(const QString &name) const
{
    for (const auto &c : m_items)
        if (c->NetName().compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void TMivoClientConnections::ConnectAll()
{
    for (const auto &c : m_items)
        if (!c->NetName().isEmpty())
            c->Connect();
}

// Pairs with SaveIsConnected, which has to be called before DisconnectAll, as afterwards there is
// no connected state left to save. Filters do not survive this way, because Disconnect clears
// them.
void TMivoClientConnections::ConnectAllOldIsConnected()
{
    for (const auto &c : m_items)
        if (c->OldIsConnected())
            c->Connect();
}

void TMivoClientConnections::SaveIsConnected()
{
    for (const auto &c : m_items)
        c->SaveIsConnected();
}

void TMivoClientConnections::DisconnectAll()
{
    for (const auto &c : m_items)
        c->Disconnect();
}

void TMivoClientConnections::UpdateHardwareInfos()
{
    for (const auto &c : m_items)
        c->UpdateHardwareInfo();
}

bool TMivoClientConnections::AnyConnected() const
{
    return std::any_of(m_items.begin(), m_items.end(), [](const auto &c) { return c->IsConnected(); });
}

void TMivoClientConnections::ForgetNets()
{
    for (const auto &c : m_items)
        c->ForgetNet();
}

void TMivoClientConnections::RestoreAfterLoss()
{
    for (const auto &c : m_items)
        c->RestoreAfterLoss();
}

void TMivoClientConnection::ForgetNet()
{
    // Saved before the handle is cleared, because IsConnected only tests m_hNet.
    m_fOldIsConnected = IsConnected();
    m_hNet = 0;
}

bool TMivoClientConnection::RestoreAfterLoss()
{
    if (!m_fOldIsConnected || m_strNetName.isEmpty())
        return false;
    // The list is taken out first because RegisterMsg and SetFilter append to m_filters; looping
    // over the member itself would double the entries and disturb the iteration. The clear makes
    // the moved-from vector reliably empty.
    const std::vector<Filter> filters = std::move(m_filters);
    m_filters.clear();
    if (!ConnectToNet(m_strNetName)) {
        m_filters = filters; // kept for the next try
        return false;
    }
    // An entry {false, 0x100, 0x7F0, false, false} becomes SetFilter(false, 0x100, 0x7F0). The
    // results are not looked at: true means that the net is connected again.
    for (const Filter &f : filters)
        f.range ? RegisterMsg(f.a, f.b, f.aExt, f.bExt) : SetFilter(f.aExt, f.a, f.b);
    return true;
}
