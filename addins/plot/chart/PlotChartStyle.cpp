/*
 * Turns values stored in the chart model into Qt colours, fonts, pens and brushes, and writes axis
 * values as text. The results follow from the arguments, the axis' named properties and, for
 * system colours, the application palette. Value texts take one of two paths: AxisValueText writes
 * a value in the format of its place, while DateTimeLabelText first refines the date-time pattern
 * to the tick spacing and then rounds the value to what that pattern can show.
 */
#include "addins/plot/chart/PlotChartStyle.h"

#include "addins/plot/model/PlotObject.h"

#include "common/DateTimeFormat.h"
#include "common/FloatFormat.h"

#include <QGuiApplication>
#include <QPalette>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace PlotChartStyle {

// A top byte of FF marks a system colour whose index is the low byte, so 0xFF000005 gives the
// palette's Base. Otherwise the low byte is red: 0x000080FF becomes red 255, green 128, blue 0,
// and the top byte is ignored.
QColor Color(int stored)
{
    const uint32_t v = uint32_t(stored);
    if ((v & 0xFF000000u) == 0xFF000000u) {
        // System colours by their index: the few the chart's defaults use.
        const QPalette pal = QGuiApplication::palette();
        // The palette is fetched anew on each call, so later calls follow a changed palette; an
        // index without a case falls back to Window.
        switch (v & 0xFFu) {
        case 5: return pal.color(QPalette::Base);          // window
        case 8: return pal.color(QPalette::Text);          // window text
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: return pal.color(QPalette::Button);       // button face
        case 16: return pal.color(QPalette::Mid);          // button shadow
        case 18: return pal.color(QPalette::ButtonText);
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QFont Font(const TPlotFont &font)
{
    QFont f(font.Name.isEmpty() ? QStringLiteral("Arial") : font.Name);
    // A positive height is cut to four fifths, since a cell is taller than its characters: 20
    // gives 16 pixels, -13 gives 13, 1 is held at 1 and 0 gives 11.
    int px = font.Height < 0 ? -font.Height : (font.Height > 0 ? std::max(1, font.Height * 4 / 5) : 11);
    // QFont does not accept a pixel size of zero or less, so the lower bound matters as much as
    // the upper.
    f.setPixelSize(std::clamp(px, 1, 400));
    f.setBold(font.Style & TPlotFont::Bold);
    f.setItalic(font.Style & TPlotFont::Italic);
    f.setUnderline(font.Style & TPlotFont::Underline);
    f.setStrikeOut(font.Style & TPlotFont::StrikeOut);
    return f;
}

QColor FontColor(const TPlotFont &font) { return Color(font.Color); }

Qt::PenStyle PenStyle(PlotEnums::TPenStyle style)
{
    // psAlternate shares the dotted line because Qt names no style for it; an ordinal without a
    // case draws solid.
    switch (style) {
    case PlotEnums::psDash: return Qt::DashLine;
    case PlotEnums::psDot: case PlotEnums::psAlternate: return Qt::DotLine;
    case PlotEnums::psDashDot: return Qt::DashDotLine;
    case PlotEnums::psDashDotDot: return Qt::DashDotDotLine;
    case PlotEnums::psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::PenStyle LineStyle(PlotEnums::TTraceLineStyle style)
{
    // No case gives Qt::NoPen, so a trace line keeps a visible pen style whatever ordinal is
    // stored.
    switch (style) {
    case PlotEnums::tlsDash: return Qt::DashLine;
    case PlotEnums::tlsDot: return Qt::DotLine;
    case PlotEnums::tlsDashDot: return Qt::DashDotLine;
    case PlotEnums::tlsDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle BrushStyle(PlotEnums::TBrushStyle style)
{
    switch (style) {
    case PlotEnums::bsClear: return Qt::NoBrush;
    case PlotEnums::bsHorizontal: return Qt::HorPattern;
    case PlotEnums::bsVertical: return Qt::VerPattern;
    case PlotEnums::bsFDiagonal: return Qt::FDiagPattern;
    case PlotEnums::bsBDiagonal: return Qt::BDiagPattern;
    case PlotEnums::bsCross: return Qt::CrossPattern;
    case PlotEnums::bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

QPen Pen(int color, int width, PlotEnums::TPenStyle style)
{
    QPen p(Color(color), std::clamp(width, 0, 100), PenStyle(style));
    // A cosmetic pen keeps its width in device pixels under any painter transform, so scaling does
    // not thicken the line.
    p.setCosmetic(true);
    return p;
}

namespace {

// Gives the first part of the property names that AxisValueText reads, such as CursorPrecision. An
// axis without the UseDefaultFormat property reads as false and so takes the place's own format.
QString prefix(TValuePlace place, const TPlotObject &axis)
{
    if (place == TValuePlace::Cursor && !axis.property("CursorUseDefaultFormat").toBool())
        return QStringLiteral("Cursor");
    if (place == TValuePlace::Legend && !axis.property("LegendUseDefaultFormat").toBool())
        return QStringLiteral("Legend");
    return QStringLiteral("Labels");
}

} // namespace

// Looks at the labels' format alone; a cursor or legend with its own format may differ.
bool IsDateTime(const TPlotObject &axis)
{
    return axis.property("LabelsFormatStyle").toInt() == PlotEnums::tfDateTime;
}

QString AxisValueText(const TPlotObject &axis, double value, TValuePlace place)
{
    // Infinity and NaN must leave here, as converting their logarithm to int further down would be
    // undefined.
    if (!std::isfinite(value))
        return QString();
    const QString p = prefix(place, axis);
    const int style = axis.property((p + "FormatStyle").toLatin1()).toInt();
    const int precision = std::clamp(axis.property((p + "Precision").toLatin1()).toInt(), 0, 18);
    const bool fixed = axis.property((p + "PrecisionStyle").toLatin1()).toInt() == PlotEnums::psFixedDecimalPlaces;
    switch (style) {
    case PlotEnums::tfDateTime: {
        // The labels' pattern property has no prefix (DateTimeFormat), the other two have one
        // (CursorDateTimeFormat), hence the two lookups.
        const QString pattern = p == QLatin1String("Labels") ? axis.property("DateTimeFormat").toString()
                                                             : axis.property((p + "DateTimeFormat").toLatin1()).toString();
        // The letter x writes the microseconds.
        const QString f = pattern.isEmpty() ? QStringLiteral("hh:nn:ss") : pattern;
        return FormatDateTimeFields(f, value, FormatSettings(), f.contains(QLatin1Char('x'), Qt::CaseInsensitive));
    }
    case PlotEnums::tfExponent:
        return FloatToStrF(value, ffExponent, std::max(1, precision), 0);
    case PlotEnums::tfThousands:
        return FloatToStrF(value, ffNumber, 15, fixed ? precision : 0);
    default:
        break;
    }
    if (fixed)
        return FloatToStrF(value, ffFixed, 15, precision);
    // Significant digits, but never fewer than the integer part needs.
    const int digits = std::max(precision, int(std::floor(std::log10(std::max(1.0, std::abs(value))))) + 1);
    // For 12345.6 at precision 3, log10 is about 4.09, so digits is 5 and beats the 3. For 0.05
    // the inner max yields one digit, and the precision decides.
    return FloatToStrF(value, ffGeneral, std::clamp(digits, 1, 15), 0);
}

// Refines step by step: "hh:nn" with ticks half a second apart first gains ":ss" and then ".zzz",
// giving "hh:nn:ss.zzz".
QString DateTimePatternForSpacing(const QString &pattern, double tickSpacing)
{
    constexpr double second = 1.0 / 86400.0;
    QString f = pattern.isEmpty() ? QStringLiteral("hh:nn:ss") : pattern;
    // Written as a negation so that NaN, which fails every comparison, also returns the plain
    // pattern.
    if (!(tickSpacing > 0) || !std::isfinite(tickSpacing))
        return f;
    const bool hasSeconds = f.contains(QLatin1String("ss"), Qt::CaseInsensitive);
    const bool hasMillis = f.contains(QLatin1Char('z'), Qt::CaseInsensitive);
    const bool hasMicros = f.contains(QLatin1Char('x'), Qt::CaseInsensitive);
    // Reports whether the field was found; a pure date pattern has no "nn" and therefore stays
    // unchanged.
    auto insertAfterLast = [&f](const QString &field, const QString &what) {
        const qsizetype at = f.lastIndexOf(field, -1, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        f.insert(at + field.size(), what);
        return true;
    };
    bool seconds = hasSeconds;
    // The factor 0.999 absorbs rounding: ticks meant to be one minute apart but computed a hair
    // closer do not pull in seconds.
    if (!seconds && tickSpacing < 60 * second * 0.999)
        seconds = insertAfterLast(QStringLiteral("nn"), QStringLiteral(":ss"));
    if (seconds && !hasMillis && !hasMicros && tickSpacing < second * 0.999)
        insertAfterLast(QStringLiteral("ss"), tickSpacing < second / 1000 * 0.999 ? QStringLiteral(".zzzx")
                                                                                  : QStringLiteral(".zzz"));
    else if (hasMillis && !hasMicros && tickSpacing < second / 1000 * 0.999)
        insertAfterLast(QStringLiteral("zzz"), QStringLiteral("x"));
    return f;
}

namespace {

// Units of the finest field a pattern writes, per day: the letters x, xx,
// xxx write 100, 10 and 1 microseconds, z milliseconds, s seconds; 0 for a
// pattern of no time field below the minute.
double FinestUnitsPerDay(const QString &pattern)
{
    int x = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        int run = 0;
        while (i + run < pattern.size() && pattern[i + run].toLower() == QLatin1Char('x'))
            ++run;
        x = std::max(x, run);
        i += run;
    }
    // The finest field is tested first, because a pattern may hold x, z and s together. One x
    // gives 864 million units a day, and runs longer than three count as three.
    if (x > 0)
        return 86400e3 * std::pow(10.0, std::min(x, 3));
    if (pattern.contains(QLatin1Char('z'), Qt::CaseInsensitive))
        return 86400e3;
    if (pattern.contains(QLatin1Char('s'), Qt::CaseInsensitive))
        return 86400;
    return 0;
}

} // namespace

QString DateTimeLabelText(const TPlotObject &axis, double value, double tickSpacing)
{
    if (!std::isfinite(value))
        return QString();
    // The pattern must be settled before rounding, since it sets the unit. Under "hh:nn:ss" a tick
    // a hair below 12:00:05 would read 12:00:04; rounded to 1/86400 of a day it reads 12:00:05.
    const QString f = DateTimePatternForSpacing(axis.property("DateTimeFormat").toString(), tickSpacing);
    // A tick counted from the axis' start lies a rounding step off its
    // time; the writer cuts digits off, so round to the finest one shown.
    if (const double units = FinestUnitsPerDay(f); units > 0)
        value = std::round(value * units) / units;
    // The letter x writes the microseconds.
    return FormatDateTimeFields(f, value, FormatSettings(), f.contains(QLatin1Char('x'), Qt::CaseInsensitive));
}

} // namespace PlotChartStyle
