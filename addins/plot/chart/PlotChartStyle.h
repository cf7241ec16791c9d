#pragma once
// The chart's colours, fonts, pens and number texts made from the model's
// stored values (colours as 0x00BBGGRR or system colours, font heights in
// pixels, pen and brush styles by ordinal), with out-of-range values clamped.

#include "addins/plot/model/PlotEnums.h"
#include "addins/plot/model/PlotGroups.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>

class TPlotObject;

namespace PlotChartStyle {

QColor Color(int stored);
// Height < 0: character height in pixels; > 0: cell height; 0: the default.
QFont Font(const TPlotFont &font);
QColor FontColor(const TPlotFont &font);
Qt::PenStyle PenStyle(PlotEnums::TPenStyle style);
Qt::PenStyle LineStyle(PlotEnums::TTraceLineStyle style);
Qt::BrushStyle BrushStyle(PlotEnums::TBrushStyle style);
QPen Pen(int color, int width, PlotEnums::TPenStyle style);

// How an axis writes a value in one of its three places.
enum class TValuePlace { Labels, Cursor, Legend };
// A value as an axis (X or Y) writes it there: its format style, precision
// and date-time pattern (the cursor and legend may take the labels' format).
QString AxisValueText(const TPlotObject &axis, double value, TValuePlace place);
// A date-time axis label: the axis' pattern, shown finer where the ticks are
// closer than its finest field (tickSpacing in days; 0: as the pattern is).
QString DateTimeLabelText(const TPlotObject &axis, double value, double tickSpacing);
// The pattern a label takes for ticks tickSpacing days apart: seconds are
// added after the minutes when ticks are closer than a minute, milliseconds
// after the seconds when closer than a second, microseconds ("x") when closer
// than a millisecond; a pattern fine enough already stays as it is.
QString DateTimePatternForSpacing(const QString &pattern, double tickSpacing);
bool IsDateTime(const TPlotObject &axis);

} // namespace PlotChartStyle
