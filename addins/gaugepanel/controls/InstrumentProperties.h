#pragma once
// The properties-window rows of the instruments and of their settings
// objects. Each row binds by name to a published property, so an edit in the
// window runs the owner's own setter (clamps, Change, repaint) and the file
// keeps what the window shows. The rows of one class are a table here, in
// the order the window lists them; instruments list their base's rows first.

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

class QObject;
class QWidget;
class TGaugeFont;
class TProperties;

// One row a settings object may add for an instrument; an instrument passes
// a set of them to list only the rows that fit it.
enum TVisibleProp : int {
    vpBorderColor, vpBorderBackColor, vpBorderStyle, vpBorderWidth, vpBorderSpacing,
    vpGradient, vpGradientStyle, vpGradientStartColor, vpGradientStopColor,
    vpBarStyle, vpBarColor, vpBarBackColor, vpBarOptionsShowValue, vpBarOptionsBiDirect,
    vpOptionsShowSectors, vpBarOptionsOverflow, vpBarHeight, vpBarWidth,
    vpSectorsOffset, vpSectorsWidthOffset,
    vpSector1From, vpSector1To, vpSector1Color, vpSector2From, vpSector2To, vpSector2Color,
    vpSector3From, vpSector3To, vpSector3Color,
    vpScaleColor, vpScalePrecision, vpScaleStepsMajor, vpScaleStepsMinor, vpScaleOptionsDrawBaseline,
    vpScalePointerColor, vpScalePointerBorderColor,
    vpPointerShape, vpPointerColor, vpPointerBorderColor,
    vpSignalValueMin, vpSignalValueMax, vpSignalValueDecimalPlaces,
};

class TVisibleProps
{
public:
    constexpr TVisibleProps() = default;
    constexpr TVisibleProps(std::initializer_list<TVisibleProp> members)
    {
        for (TVisibleProp m : members)
            m_bits |= bit(m);
    }
    // from .. to, both included, in declaration order.
    static constexpr TVisibleProps Range(TVisibleProp from, TVisibleProp to)
    {
        TVisibleProps s;
        for (int m = from; m <= to; ++m)
            s.m_bits |= bit(static_cast<TVisibleProp>(m));
        return s;
    }
    constexpr bool Contains(TVisibleProp m) const { return (m_bits & bit(m)) != 0; }
    constexpr TVisibleProps operator|(TVisibleProps other) const
    {
        TVisibleProps s;
        s.m_bits = m_bits | other.m_bits;
        return s;
    }

private:
    static constexpr std::uint64_t bit(TVisibleProp m) { return std::uint64_t(1) << m; }
    std::uint64_t m_bits = 0;
};

namespace PropertyRows {

// One font row of an instrument: which of its fonts (1 to 5), the name its
// children take (<wrapperName>.Name ...), the row's texts, and whether the
// colour is offered (the value edit's button font has none).
struct TFontRow
{
    int instance = 1;
    QString wrapperName;
    QString category;
    QString displayName;
    QString help;
    bool supportsColor = true;
};

// A settings object's full listing; nothing for a class without rows.
void AddProperties(QObject &settings, TProperties &set);
// Its rows whose member is in the filter, in the same order.
void AddPropertiesEx(QObject &settings, TProperties &set, TVisibleProps filter);
// What some rows' edit buttons need of the panel: the range of the
// instrument's bound signal (false without one; the value settings'
// Minimum and Maximum buttons) and the bitmap list's dialog (true when it
// changed the list). A row whose hook is missing has no button.
struct TRowHooks
{
    std::function<bool(QWidget &instrument, double &min, double &max)> SignalRange;
    std::function<bool(QWidget &bitmapList)> EditBitmaps;
    // The font rows: the font's automation wrapper, which the panel makes,
    // lists the row and its children. Without it no font row is listed.
    std::function<void(TProperties &set, QWidget &instrument, TGaugeFont &font, const TFontRow &row)> FontRows;
};

// The instrument's own rows (its base's first). False for a kind that lists
// none.
bool AddProperties(QWidget &instrument, TProperties &set, const TRowHooks &hooks = {});

} // namespace PropertyRows
