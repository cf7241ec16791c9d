#pragma once

#include "addins/gaugepanel/controls/BarLayout.h"
#include "addins/gaugepanel/controls/ScaleSettings.h"
#include "addins/gaugepanel/controls/SectorSettings.h"

#include <array>
#include <vector>

// Where the parts of the linear meters go, from the size, the settings,
// the measured texts and the measured scale (pure functions).
namespace MeterLayout {

using AbMath::TRectEdges;
using TTriangle = std::array<QPoint, 3>;

struct TParts
{
    const TControlBevel &Outer, &Inner;
    const TControlBevel *ValueBevel; // the vertical meter's value box
    const TScaleSettings &Scale;     // measured
    GaugeTypes::TControlOptions Options;
    bool Transparent = false;
};

struct TLayout
{
    QSize MinSize;
    bool PaintOuter = false;
    TRectEdges Outer;
    bool HasName1 = false;
    TRectEdges Name1;
    bool HasValue = false;
    TRectEdges ValueBox, ValueText;
    bool HasUnit = false;
    QPoint UnitPos;
    int UnitAnchor = 0; // 0 top left, 1 top centre
    bool HasInner = false;
    TRectEdges Inner;
    TRectEdges Buffer;
    bool TooSmall = false;
    TRectEdges Scale, Pointer;
    bool HasSectors = false;
    TRectEdges Sectors;
    int Pos0 = 0, Pos100 = 0;
};

QSize VMinSize(const TParts &parts, const BarLayout::TTexts &texts);
QSize HMinSize(const TParts &parts, const BarLayout::TTexts &texts);
TLayout VMeter(QSize size, const TParts &parts, const BarLayout::TTexts &texts);
TLayout HMeter(QSize size, const TParts &parts, const BarLayout::TTexts &texts);

// Pointer and extreme markers at permille positions.
TTriangle VPointer(const TLayout &l, const TScaleSettings &scale, int ppt);
TTriangle VMarker(const TLayout &l, const TScaleSettings &scale, int ppt, bool maximum);
TTriangle HPointer(const TLayout &l, const TScaleSettings &scale, int ppt);
TTriangle HMarker(const TLayout &l, const TScaleSettings &scale, int ppt, bool maximum);

struct TBand
{
    TRectEdges Rect;
    TColor Color;
};
// The sector bands in q, in sector order; empty and wholly outside
// sectors are left out, the rest cut at the scale's ends. The rectangles
// are the pixels filled (right and bottom edges outside).
std::vector<TBand> SectorBands(const TRectEdges &q, const TSectorSettings &sectors, bool vertical);

} // namespace MeterLayout
