#pragma once

#include "addins/gaugepanel/controls/BarSettings.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/GaugeTypes.h"

#include <QSize>

#include <array>

// Where the parts of the bar instruments go: pure functions from the size,
// the settings and the measured texts, so the pixel rules can be checked
// without painting.
namespace BarLayout {

using AbMath::TRectEdges;

// The area inside a bevel painted into r (frame, lines, spacing, offset).
TRectEdges Inside(const TControlBevel &bevel, const TRectEdges &r);

struct TTexts
{
    QSize Name1, Name2, Value, Unit;
};

struct TParts
{
    const TControlBevel &Outer, &Inner, &ValueBevel;
    const TBarSettings &Bar;
    GaugeTypes::TControlOptions Options;
    bool Markers = false;
    bool Transparent = false;
};

// The bare bar graph.
struct TBarGraphLayout
{
    QSize MinSize;
    bool PaintOuter = false;
    TRectEdges Outer, BarFrame, Bar;
};
TBarGraphLayout BarGraph(QSize size, const TControlBevel &outer, const TBarSettings &bar, bool transparent);

// The vertical and horizontal bars. Triangles are closed polygons.
struct THVBarLayout
{
    QSize MinSize;
    bool PaintOuter = false;
    TRectEdges Outer;
    bool HasName1 = false;
    TRectEdges Name1;
    bool HasValue = false;
    TRectEdges ValueBox;  // the value bevel's outer edge
    TRectEdges ValueText; // inside the bevel, narrowed by the text margin
    QPoint UnitPos;
    bool HasInner = false;
    TRectEdges Inner;
    TRectEdges BarFrame, Bar;
    bool HasOverflow = false;
    std::array<QPoint, 4> High{}, Low{};
    TRectEdges MarkerStrip;
    int Pos0 = 0, Pos100 = 0, MarkerSize = 0;
};
QSize VBarMinSize(const TParts &parts, const TTexts &texts);
QSize HBarMinSize(const TParts &parts, const TTexts &texts);
THVBarLayout VBar(QSize size, const TParts &parts, const TTexts &texts);
THVBarLayout HBar(QSize size, const TParts &parts, const TTexts &texts);

// The minimum and maximum marker triangles at their permille positions.
std::array<QPoint, 3> VMarker(const THVBarLayout &l, int ppt, bool maximum);
std::array<QPoint, 3> HMarker(const THVBarLayout &l, int ppt, bool maximum);

} // namespace BarLayout
