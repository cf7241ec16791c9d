#pragma once
// Where every block of a chart goes: a pure function of the chart's layout
// properties, the widget's size and each block's thickness (measured by the
// caller), so that it is tested without windows and the layout viewer shows
// the same rectangles the chart draws.
//
// Horizontal blocks (X axis, title, toolbar, horizontal legend) stack from
// top to bottom by ascending ZOrder, the data view among them at
// DataViewZHorz; vertical blocks (Y axes, legend) from left to right by
// ascending ZOrder, the data view at DataViewZVert. Blocks of one ZOrder
// whose StartPercent..StopPercent ranges overlap take lanes side by side,
// lane 0 next to the data view; those that do not overlap share a lane.
// XYAxesReverse turns the axes (the X axis vertical, the Y axes horizontal).

#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class TPlotChart;
class TPlotObject;

struct TPlotLayoutBox
{
    TPlotObject *Object = nullptr;
    QRect Rect;
    bool Horizontal = true;
    bool BeforeDataView = false;  // above (horizontal) or left of (vertical) the data view
};

struct TPlotLayoutResult
{
    QRect Client;
    QRect DataView;
    std::vector<TPlotLayoutBox> Boxes;
    const TPlotLayoutBox *Find(const TPlotObject *object) const;
    // The top-most box under a point (the data view when inside it), or nullptr.
    const TPlotLayoutBox *At(QPoint p) const;
};

// A block's thickness across its direction (height of a horizontal block,
// width of a vertical one), in pixels; negative counts as 0.
using TPlotMeasure = std::function<int(const TPlotObject &object, bool horizontal)>;

namespace PlotChartLayout {

// The direction an object is laid out in (the axes turn with XYAxesReverse).
bool IsHorizontal(const TPlotChart &chart, const TPlotObject &object);
double StartPercent(const TPlotObject &object);
double StopPercent(const TPlotObject &object);

// includeHidden: invisible blocks take their place too (the layout viewer
// shows them, so that they can be made visible again).
TPlotLayoutResult Compute(const TPlotChart &chart, QSize size, const TPlotMeasure &measure, bool includeHidden = false);

} // namespace PlotChartLayout
