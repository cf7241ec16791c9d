#pragma once

// The plot browser's settings of the current user under
// "Software\Zent\Plot Browser\1.0", and the placement of the window on the
// desktop. Kept apart from the window so that both can be tested plainly.

#include <QList>
#include <QRect>
#include <QString>

namespace PlotBrowser {

enum TDecimalSeparator { dsAuto = 0, dsPoint = 1, dsComma = 2 };
enum TColumnSeparator { csAuto = 0, csComma = 1, csSemicolon = 2 };

inline constexpr int DefaultWidth = 640;
inline constexpr int DefaultHeight = 480;

struct TBrowserSettings
{
    bool Maximized = false;
    bool Placed = false;  // Left and Top were stored: a new window has no place of its own yet
    int Left = 0;
    int Top = 0;
    int Width = DefaultWidth;
    int Height = DefaultHeight;
    int Language = 0;  // 0 automatic, 7 German, 9 English; any other value is kept as read
    TDecimalSeparator DecimalSeparator = dsAuto;
    TColumnSeparator ColumnSeparator = csAuto;
};

QString SettingsKey();

// Absent values keep their defaults; a size of zero or less and a separator
// out of range read as the default.
TBrowserSettings ReadBrowserSettings();
// False when the key cannot be opened or written; nothing is lost then but the settings.
bool WriteBrowserSettings(const TBrowserSettings &settings);

// The union of the screens' available areas (empty without a screen).
QRect DesktopArea();
// Shrinks the window to the desktop first, so that the title bar stays
// reachable, then pulls it inside: left and top edges onto the desktop, right
// and bottom edges back to the desktop's edges. An empty desktop leaves r as it is.
QRect ClampToDesktop(QRect r, const QRect &desktop);
// The window's frame on the desktop: a new one centred on the primary screen
// (as the suite's other programs place theirs), a stored one on the screen it
// overlaps most, or the nearest, so that its title bar is on a visible screen
// even when screens of different sizes leave gaps in the desktop's union.
QRect PlaceWindow(const TBrowserSettings &settings, const QRect &primary, const QList<QRect> &screens);
// The available areas of the screens, the primary one first.
QList<QRect> ScreenAreas();

} // namespace PlotBrowser
