/*
 * Reads the nets and devices that a CAN client offers and holds them as sortable objects.
 * TNets::EnumNets() probes every net handle of the client's current device, and each TNet gathers
 * its hardware, channel and bit rate while it is constructed. The device must therefore be set on
 * the client beforehand. The free functions split connection texts, propose a J1939 address and
 * find out which devices the client takes.
 */
#include "packages/dialogs/NetList.h"

#include "busaccess/BusApi2.h"
#include "busaccess/Mivo4Private.h"
#include "common/Format.h"
#include "packages/dialogs/BusDialogsTexts.h"

#include <algorithm>

namespace {

constexpr int ParamName = 3;
constexpr int ParamNetHardware = 19;
constexpr int ParamControllerNumber = 35;
constexpr int ParamControllerCount = 129;
constexpr int FirstFDNet = 33;

// Reads a text parameter of a net or of a hardware, as the net flag says. If the call fails or the
// value is no string, out keeps its content.
bool readString(IMivoClient *client, bool net, int handle, int param, QString &out)
{
    Variant v;
    const bool ok = net ? client->GetNetParam(handle, param, v) : client->GetHardwareParam(handle, param, v);
    if (!ok || v.valueType() != VT_BSTR)
        return false;
    out = v.toString();
    return true;
}

} // namespace

TNetSortType NetSortTypeFromSetting(int value)
{
    return value == stHardware || value == stBitrate ? TNetSortType(value) : stNetName;
}

TNet::TNet(IMivoClient *client, int hardware, int hNet, const QString &name)
    : m_hNet(hNet), m_strName(name), m_bIsFD(hNet >= FirstFDNet)
{
    // A hardware value whose low byte is zero is treated as an internal net, which gets a fixed
    // text and no channel.
    if ((hardware & 0xFF) != 0) {
        readString(client, false, hardware, ParamName, m_strHardware);
        Variant count;
        // The channel is read only when the hardware has more than one controller. Otherwise
        // m_nChannel stays -1 and HardwareText() shows the hardware name alone.
        if (client->GetHardwareParam(hardware, ParamControllerCount, count) && count.toInt() > 1) {
            Variant number;
            if (client->GetHardwareParam(hardware, ParamControllerNumber, number))
                m_nChannel = number.toInt();
        }
    } else {
        m_strHardware = ZentGetResourceString(DlgAddConnection_InternalNet);
    }
    // The bit rate comes from a second interface of the client. If that is missing, the text stays
    // empty and the rate 0, which sorts before every positive rate.
    if (auto hidden = ComPtr<IMivoClient>(client).as<_IMivoClient>()) {
        try {
            if (ComPtr<IMivoBitrate> bitrate = hidden->GetNetBitrate(uint8_t(hNet))) {
                m_strBitrate = bitrate->AsString();
                m_dBitrate = bitrate->NominalBitrate();
            }
        } catch (const std::exception &) {
            // a net without a readable bit rate keeps the empty column
        }
    }
}

TNet::TNet(int hNet, const QString &name, const QString &hardware, int channel, double bitrate,
           const QString &bitrateText)
    : m_hNet(hNet), m_strName(name), m_strHardware(hardware), m_nChannel(channel), m_dBitrate(bitrate),
      m_strBitrate(bitrateText), m_bIsFD(hNet >= FirstFDNet)
{
}

int TNet::Compare(const TNet &other, TNetSortType sortType) const
{
    switch (sortType) {
    case stHardware:
        return m_strHardware.toLower().localeAwareCompare(other.m_strHardware.toLower());
    case stBitrate:
        return m_dBitrate < other.m_dBitrate ? -1 : other.m_dBitrate < m_dBitrate ? 1 : 0;
    default:
        return m_strName.toLower().localeAwareCompare(other.m_strName.toLower());
    }
}

QString TNet::HardwareText() const
{
    if (m_nChannel < 0)
        return m_strHardware;
    // The stored channel counts from 0 and the shown one from 1, so channel 0 reads as 1.
    return ZentFormat(DlgAddConnection_HardwareChannelFmt, {m_strHardware, m_nChannel + 1});
}

void TNets::EnumNets(IMivoClient *client)
{
    m_items.clear();
    if (!client)
        return;
    for (int h = 1; h <= 64; ++h) {
        QString name;
        // Handles in use may have gaps, so a failed read skips this handle and does not end the
        // search.
        if (!readString(client, true, h, ParamName, name))
            continue;
        Variant hw;
        if (!client->GetNetParam(h, ParamNetHardware, hw) || hw.valueType() != VT_I4)
            continue;
        m_items.push_back(std::make_unique<TNet>(client, hw.toInt(), h, name));
    }
}

int TNets::FindNet(int hNet) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)]->m_hNet == hNet)
            return i;
    return -1;
}

int TNets::FindNet(const QString &name) const
{
    // The result is a position in the present order, so a later Sort() or EnumNets() makes it
    // stale.
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)]->m_strName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TNets::Sort(TNetSortType sortType, bool descending)
{
    std::stable_sort(m_items.begin(), m_items.end(), [&](const auto &a, const auto &b) {
        // Descending swaps the operands instead of reversing the list, so nets that compare equal
        // keep their previous order in both directions.
        return descending ? b->Compare(*a, sortType) < 0 : a->Compare(*b, sortType) < 0;
    });
}

bool ParseConnectionString(const QString &text, QString &net, QString &device)
{
    net.clear();
    device.clear();
    // The last "@" counts because a net name may contain one itself: "a@b@dev" gives net "a@b" and
    // device "dev".
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return false;
    const QString n = text.left(at), d = text.mid(at + 1);
    if (n.isEmpty() || d.isEmpty())
        return false;
    net = n;
    device = d;
    return true;
}

int FindNextJ1939PreferredAddress(const QList<QPair<bool, int>> &connections)
{
    // Starting at 247 makes 248 the lowest proposal. J1939 entries with 250 and 248 give 251, and
    // an entry that is not J1939 has no influence.
    int highest = 247;
    for (const auto &c : connections)
        if (c.first && c.second > highest)
            highest = c.second;
    return highest + 1;
}

QList<TDeviceEntry> EnumAvailableDevices(IMivoClient *client, const QString &alwaysOffer)
{
    QList<TDeviceEntry> devices;
    if (!client)
        return devices;
    client->setDevice(QString());
    for (int kind = 1; kind <= 9; ++kind) {
        const QString name = TBusApi2::DeviceObjectName(TMivoDevice(kind));
        client->setDevice(name);
        // Acceptance is tested by reading the device back: a client that refused the name does not
        // report it.
        const bool accepted = client->Device().compare(name, Qt::CaseInsensitive) == 0;
        if (accepted || (!alwaysOffer.isEmpty() && name.compare(alwaysOffer, Qt::CaseInsensitive) == 0))
            devices.append({name, kind});
    }
    // The probing has changed the client's device, so a caller must set the wanted one again
    // before it reads nets.
    return devices;
}
