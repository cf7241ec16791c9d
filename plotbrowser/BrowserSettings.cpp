#include "plotbrowser/BrowserSettings.h"

#include "platform/registry/Registry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace PlotBrowser {

QString SettingsKey() { return QStringLiteral("Software\\Zent\\Plot Browser\\1.0"); }

TBrowserSettings ReadBrowserSettings()
{
    TBrowserSettings s;
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(SettingsKey()))
        return s;
    // A value of another type reads as absent.
    auto integer = [&reg](const char *name, int def) { return reg.ReadIntegerDef(QString::fromLatin1(name), def); };
    s.Maximized = reg.ReadBoolDef(QStringLiteral("Maximized"), false);
    s.Placed = reg.ValueExists(QStringLiteral("Left")) && reg.ValueExists(QStringLiteral("Top"));
    s.Left = integer("Left", 0);
    s.Top = integer("Top", 0);
    s.Width = integer("Width", DefaultWidth);
    s.Height = integer("Height", DefaultHeight);
    if (s.Width <= 0)
        s.Width = DefaultWidth;
    if (s.Height <= 0)
        s.Height = DefaultHeight;
    s.Language = integer("Language", 0);
    const int decimal = integer("DecimalSeparator", dsAuto);
    const int column = integer("ColumnSeparator", csAuto);
    s.DecimalSeparator = decimal >= dsAuto && decimal <= dsComma ? TDecimalSeparator(decimal) : dsAuto;
    s.ColumnSeparator = column >= csAuto && column <= csSemicolon ? TColumnSeparator(column) : csAuto;
    return s;
}

bool WriteBrowserSettings(const TBrowserSettings &s)
{
    TRegistry reg;
    try {
        if (!reg.OpenKey(SettingsKey(), true))
            return false;
        reg.WriteBool(QStringLiteral("Maximized"), s.Maximized);
        reg.WriteInteger(QStringLiteral("Left"), s.Left);
        reg.WriteInteger(QStringLiteral("Top"), s.Top);
        reg.WriteInteger(QStringLiteral("Width"), s.Width);
        reg.WriteInteger(QStringLiteral("Height"), s.Height);
        reg.WriteInteger(QStringLiteral("DecimalSeparator"), s.DecimalSeparator);
        reg.WriteInteger(QStringLiteral("ColumnSeparator"), s.ColumnSeparator);
        reg.WriteInteger(QStringLiteral("Language"), s.Language);
        reg.CloseKey();
        return true;
    } catch (const ERegistryException &) {
        return false;
    }
}

QRect DesktopArea()
{
    QRect area;
    for (const QScreen *screen : QGuiApplication::screens())
        area = area.united(screen->availableGeometry());
    return area;
}

QRect ClampToDesktop(QRect r, const QRect &desktop)
{
    if (desktop.isEmpty())
        return r;
    r.setWidth(std::min(r.width(), desktop.width()));
    r.setHeight(std::min(r.height(), desktop.height()));
    if (r.left() < desktop.left())
        r.moveLeft(desktop.left());
    if (r.left() + r.width() > desktop.left() + desktop.width())
        r.moveLeft(desktop.left() + desktop.width() - r.width());
    if (r.top() < desktop.top())
        r.moveTop(desktop.top());
    if (r.top() + r.height() > desktop.top() + desktop.height())
        r.moveTop(desktop.top() + desktop.height() - r.height());
    return r;
}

QList<QRect> ScreenAreas()
{
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

QRect PlaceWindow(const TBrowserSettings &s, const QRect &primary, const QList<QRect> &screens)
{
    const QSize size(s.Width, s.Height);
    if (!s.Placed) {
        if (primary.isEmpty())
            return QRect(QPoint(0, 0), size);
        const QSize fit = size.boundedTo(primary.size());
        return QRect(primary.left() + (primary.width() - fit.width()) / 2,
                     primary.top() + (primary.height() - fit.height()) / 2, fit.width(), fit.height());
    }
    const QRect stored(QPoint(s.Left, s.Top), size);
    // The screen it overlaps most, else the one whose centre is nearest.
    const QRect *best = nullptr;
    qint64 bestArea = -1, bestDistance = 0;
    for (const QRect &screen : screens) {
        const QRect overlap = screen.intersected(stored);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        const QPoint d = screen.center() - stored.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (area > bestArea || (area == bestArea && distance < bestDistance)) {
            best = &screen;
            bestArea = area;
            bestDistance = distance;
        }
    }
    return best ? ClampToDesktop(stored, *best) : stored;
}

} // namespace PlotBrowser
