// The arrangement of the windows docked in one panel as it is kept in a
// layout file's zones key: our own versioned bytes ("VTDZ", version 1),
// written as hexadecimal text. Each entry is a window's name, the group it
// is tabbed into (entries of one group share a number) and its extent
// along the panel.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

enum TDockPanel : int { dpLeft, dpRight, dpTop, dpBottom, dpPanelCount };

struct TDockZoneEntry {
    QString name;
    int group = 0;
    int extent = 0;
    bool operator==(const TDockZoneEntry &o) const = default;
};

namespace DockZones {

QByteArray Encode(const QList<TDockZoneEntry> &entries);
// Empty when the bytes are not ours (other magic, other version, cut off).
std::optional<QList<TDockZoneEntry>> Decode(const QByteArray &bytes);
QString PanelName(TDockPanel panel);      // "LeftDockPanel"
QString ZonesKey(TDockPanel panel);       // "LeftDockZones"
QString SizeKey(TDockPanel panel);        // "LeftDockPanelSize"
// The panel of a name, or dpPanelCount.
TDockPanel PanelOf(const QString &name);

} // namespace DockZones
