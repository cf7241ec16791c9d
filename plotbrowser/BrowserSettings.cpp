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

} // namespace PlotBrowser
