#include "common/controls/ZentColors.h"

#include <QApplication>
#include <QPalette>

namespace ZentColors {

namespace {

// Which palette entry stands for each system colour index on this desktop.
QColor systemColor(int index)
{
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 0: return pal.color(QPalette::Button);                             // scroll bar
    case 1: return pal.color(QPalette::Dark);                               // desktop
    case 2: return pal.color(QPalette::Active, QPalette::Highlight);        // active caption
    case 3: return pal.color(QPalette::Mid);                                // inactive caption
    case 4: return pal.color(QPalette::Window);                             // menu
    case 5: return pal.color(QPalette::Base);                               // window
    case 6: return pal.color(QPalette::Shadow);                             // window frame
    case 7: return pal.color(QPalette::WindowText);                         // menu text
    case 8: return pal.color(QPalette::Text);                               // window text
    case 9: return pal.color(QPalette::HighlightedText);                    // caption text
    case 10: return pal.color(QPalette::Window);                            // active border
    case 11: return pal.color(QPalette::Window);                            // inactive border
    case 12: return pal.color(QPalette::Mid);                               // application workspace
    case 13: return pal.color(QPalette::Active, QPalette::Highlight);
    case 14: return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);                            // button face
    case 16: return pal.color(QPalette::Dark);                              // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);          // grey text
    case 18: return pal.color(QPalette::ButtonText);
    case 19: return pal.color(QPalette::Disabled, QPalette::WindowText);    // inactive caption text
    case 20: return pal.color(QPalette::Light);                             // button highlight
    case 21: return pal.color(QPalette::Shadow);                            // 3D dark shadow
    case 22: return pal.color(QPalette::Midlight);                          // 3D light
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    case 26: return pal.color(QPalette::Link);                              // hot light
    case 27: return pal.color(QPalette::Active, QPalette::Highlight).lighter(140);
    case 28: return pal.color(QPalette::Midlight);
    case 29: return pal.color(QPalette::Active, QPalette::Highlight);       // menu highlight
    case 30: return pal.color(QPalette::Window);                            // menu bar
    default: return QColor(Qt::black);
    }
}

} // namespace

TColor ColorToRGB(TColor color)
{
    if (IsSystemColor(color))
        return FromQColor(systemColor(int(color & 0xFF)));
    return color & 0x00FFFFFFu;
}

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

TColor FromQColor(const QColor &color)
{
    return MakeRGB(color.red(), color.green(), color.blue());
}

} // namespace ZentColors
