/*
 * Packs the entries of one dock panel into versioned bytes and reads them back, and derives the
 * panel's names and layout keys from one table of side names. Decode reads the fields in exactly
 * the order and widths Encode writes them, so the two change together.
 */
#include "veltrix/ui/main/DockZones.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr char kMagic[4] = {'V', 'T', 'D', 'Z'};
constexpr quint8 kVersion = 1;
// A panel holds few windows; more entries mean the bytes are not ours.
constexpr quint16 kMaxEntries = 256;
// Indexed by TDockPanel, so the order must match the enum; dpPanelCount lies past the end and must
// not reach the three name functions.
const char *const kSides[] = {"Left", "Right", "Top", "Bottom"};

} // namespace

QByteArray DockZones::Encode(const QList<TDockZoneEntry> &entries)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out.writeRawData(kMagic, 4);
    out << kVersion << quint16(entries.size());
    for (const TDockZoneEntry &e : entries)
        out << e.name << qint32(e.group) << qint32(e.extent);
    return bytes;
}

std::optional<QList<TDockZoneEntry>> DockZones::Decode(const QByteArray &bytes)
{
    // Seven bytes are the header alone: 4 magic, 1 version, 2 count. An empty list encodes to just
    // that and decodes to an empty list, not to nullopt.
    if (bytes.size() < 7 || !bytes.startsWith(QByteArray(kMagic, 4)))
        return std::nullopt;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    in.skipRawData(4);
    quint8 version = 0;
    quint16 count = 0;
    in >> version >> count;
    if (version != kVersion || count > kMaxEntries)
        return std::nullopt;
    QList<TDockZoneEntry> entries;
    for (int i = 0; i < count; ++i) {
        TDockZoneEntry e;
        qint32 group = 0, extent = 0;
        in >> e.name >> group >> extent;
        // One entry cut short rejects the whole list, so callers never get a partial arrangement.
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        e.group = group;
        e.extent = extent;
        entries << e;
    }
    if (!in.atEnd())
        return std::nullopt;
    return entries;
}

QString DockZones::PanelName(TDockPanel panel)
{
    return QLatin1String(kSides[panel]) + QStringLiteral("DockPanel");
}

QString DockZones::ZonesKey(TDockPanel panel)
{
    return QLatin1String(kSides[panel]) + QStringLiteral("DockZones");
}

QString DockZones::SizeKey(TDockPanel panel)
{
    return QLatin1String(kSides[panel]) + QStringLiteral("DockPanelSize");
}

TDockPanel DockZones::PanelOf(const QString &name)
{
    for (int i = 0; i < dpPanelCount; ++i)
        if (name.compare(PanelName(TDockPanel(i)), Qt::CaseInsensitive) == 0)
            return TDockPanel(i);
    return dpPanelCount;
}
