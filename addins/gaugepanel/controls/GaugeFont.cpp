#include "addins/gaugepanel/controls/GaugeFont.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int MaxPixels = 1000;
}

TGaugeFont::TGaugeFont(const QString &name, int size, TColor color, const QString &propName,
                       const TControlState *state, QObject *parent)
    : TPanelPersistent(propName, state, parent), m_color(color), m_name(name)
{
    m_height = -int(std::lround(size * 96.0 / 72.0));
}

int TGaugeFont::Size() const
{
    return int(std::lround(-m_height * 72.0 / 96.0));
}

void TGaugeFont::SetHeight(int v)
{
    Set(m_height, std::clamp(v, -MaxPixels, MaxPixels));
}

void TGaugeFont::SetSize(int points)
{
    SetHeight(-int(std::lround(std::clamp(points, -MaxPixels, MaxPixels) * 96.0 / 72.0)));
}

void TGaugeFont::Assign(const TGaugeFont &o)
{
    m_charset = o.m_charset, m_color = o.m_color, m_height = o.m_height, m_name = o.m_name, m_style = o.m_style;
    m_dirty = true;
    Change();
}

QString TGaugeFont::Family(const QString &name)
{
    // "System", the face of the value and unit texts, takes a face whose number
    // signs are as wide as its digits, as they are in the original face: the
    // instruments size their value boxes by the format ("##0.0") and their
    // default sizes leave no room for wider signs, which cut the unit off.
    static const struct
    {
        const char *Face, *Family;
    } stock[] = {{"Arial", "Liberation Sans"},        {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"},  {"MS Sans Serif", "DejaVu Sans"},
                 {"System", "Liberation Sans"},       {"Segoe UI", "DejaVu Sans"},
                 {"Tahoma", "DejaVu Sans"}};
    for (const auto &s : stock)
        if (name.compare(QLatin1String(s.Face), Qt::CaseInsensitive) == 0)
            return QLatin1String(s.Family);
    return name;
}

const QFont &TGaugeFont::Font() const
{
    if (m_dirty) {
        QFont f(Family(m_name));
        // A zero height is the face's default size.
        const int px = m_height < 0 ? -m_height : m_height > 0 ? std::max(1, m_height * 4 / 5) : 13;
        f.setPixelSize(std::max(1, px));
        f.setBold(m_style.testFlag(fsBold));
        f.setItalic(m_style.testFlag(fsItalic));
        f.setUnderline(m_style.testFlag(fsUnderline));
        f.setStrikeOut(m_style.testFlag(fsStrikeOut));
        f.setStyleStrategy(QFont::PreferAntialias);
        m_font = f;
        m_dirty = false;
    }
    return m_font;
}
