/*
 * Draws a chart with QPainter and answers the geometry questions that go with it: where a value
 * falls, what a pixel means, which channel is near. Layout places the blocks with Measure as the
 * ruler, and scales made from the resulting data view serve drawing and hit tests alike. Traces
 * take their own path: MakeTraceFrame copies styles and leases the points, RenderTraceFrame
 * decimates and paints them into an image, and Paint lays that image between backdrop and limits.
 * A key of what the traces depend on tells whether the cached image still holds.
 */
#include "addins/plot/chart/PlotChartPainter.h"

#include "addins/plot/chart/PlotChartStyle.h"
#include "addins/plot/chart/PlotChartTexts.h"
#include "addins/plot/chart/PlotSpanRaster.h"
#include "addins/plot/chart/PlotToolBarButtons.h"
#include "addins/plot/chart/PlotTraceShape.h"
#include "addins/plot/model/PlotChart.h"

#include "common/FloatFormat.h"

#include <QFontMetrics>
#include <QVariant>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

using namespace PlotChartStyle;

namespace {

// Labels may not sit closer than this (pixels), whatever LabelSeparation says.
constexpr int MinLabelGap = 4;
// More rows than this are never drawn in the legend (a huge chart stays bounded).
constexpr int MaxLegendRows = 500;

double fontHeight(const TPlotFont &f) { return QFontMetrics(Font(f)).height(); }

// An estimate from three samples: both ends of the scale and a value 37 % up the span. The real
// tick labels cannot be measured here, since the ticks are spaced by this very width. On equal
// widths the earlier sample stays.
template <class Axis>
QString widestLabel(const Axis &a, const TPlotScale &s)
{
    // Date-time labels grow finer as ticks close in: a fifth of the span
    // stands for the spacing, which the ticks themselves are made from.
    const bool dateTime = a.LabelsFormatStyle == PlotEnums::tfDateTime;
    auto text = [&](double v) {
        return dateTime ? DateTimeLabelText(a, v, s.Span / 5) : AxisValueText(a, v, TValuePlace::Labels);
    };
    const QString lo = text(s.Min);
    const QString hi = text(s.Max());
    const QString mid = text(s.Min + s.Span * 0.37);
    const QFontMetrics fm(Font(a.LabelsFont));
    QString w = lo;
    for (const QString &t : {hi, mid})
        if (fm.horizontalAdvance(t) > fm.horizontalAdvance(w))
            w = t;
    return w;
}

// 0 % and 100 % are the centres of the view's first and last pixel (pixel k
// spans k..k+1), so that a value on an axis' end is drawn on a row or column
// of the view, not on the edge one past it, where no layer pixel is.
double percentAlong(const QRect &dv, double percent, bool vertical)
{
    // In a view 101 pixels high with its top at 0, 0 % is 100.5, 50 % is 50.5 and 100 % is 0.5:
    // vertical percents count upwards while pixels count down.
    return vertical ? dv.bottom() + 0.5 - (dv.height() - 1) * percent / 100.0
                    : dv.left() + 0.5 + (dv.width() - 1) * percent / 100.0;
}

} // namespace

TPlotChartPainter::TPlotChartPainter(TPlotChart &chart) : m_chart(chart) {}

bool TPlotChartPainter::XVertical() const { return m_chart.XYAxesReverse; }

// The toolbar is handled twice when it is left out. Measuring it as 0 gives its room to the data
// view, and dropping its box keeps it from being painted or hit. Dropping keeps the order of the
// other boxes, so the data view stays last, as TPlotLayoutResult::At needs.
TPlotLayoutResult TPlotChartPainter::Layout(QSize size, bool withToolBar, bool includeHidden) const
{
    TPlotLayoutResult r = PlotChartLayout::Compute(
        m_chart, size,
        [this, withToolBar](const TPlotObject &o, bool horizontal) {
            // Prints and images leave the toolbar out: it takes no room there.
            if (o.Kind() == TPlotObjectKind::ToolBar && !withToolBar)
                return 0;
            return Measure(o, horizontal);
        },
        includeHidden);
    if (!withToolBar)
        std::erase_if(r.Boxes, [](const TPlotLayoutBox &b) { return b.Object->Kind() == TPlotObjectKind::ToolBar; });
    return r;
}

// The scale gets its lower pixel first. On a vertical axis that is the upper end, StopPercent, so
// the percents swap places and the reverse flag is negated: an axis that is not reversed grows
// upwards, against the pixel count.
TPlotScale TPlotChartPainter::XScale(const QRect &dv) const
{
    const TPlotXAxis &x = *m_chart.XAxis();
    const double a = PlotChartLayout::StartPercent(x), b = PlotChartLayout::StopPercent(x);
    const bool log = x.ScaleType == PlotEnums::stLog10;
    if (XVertical())
        return TPlotScale::Make(x.Min, x.Span, log, !x.ReverseScale, percentAlong(dv, b, true),
                                percentAlong(dv, a, true));
    return TPlotScale::Make(x.Min, x.Span, log, x.ReverseScale, percentAlong(dv, a, false), percentAlong(dv, b, false));
}

// The same rule as in XScale with the directions exchanged: Y axes are vertical unless the chart
// turns its axes, so here the swap and the negated flag belong to the normal case.
TPlotScale TPlotChartPainter::YScale(const TPlotYAxis &y, const QRect &dv) const
{
    const double a = PlotChartLayout::StartPercent(y), b = PlotChartLayout::StopPercent(y);
    const bool log = y.ScaleType == PlotEnums::stLog10;
    if (XVertical())
        return TPlotScale::Make(y.Min, y.Span, log, y.ReverseScale, percentAlong(dv, a, false), percentAlong(dv, b, false));
    return TPlotScale::Make(y.Min, y.Span, log, !y.ReverseScale, percentAlong(dv, b, true), percentAlong(dv, a, true));
}

// The first axis of that name, whatever its case. A name that matches none falls back to the first
// Y axis, so a channel is still drawn. The result is nullptr when the chart has no Y axis, and
// callers have to test for it.
TPlotYAxis *TPlotChartPainter::AxisOf(const TPlotChannel &channel) const
{
    for (int i = 0; i < m_chart.YAxisCount(); ++i)
        if (m_chart.YAxis(i)->Name.compare(channel.YAxisName, Qt::CaseInsensitive) == 0)
            return m_chart.YAxis(i);
    return m_chart.YAxisCount() ? m_chart.YAxis(0) : nullptr;
}

double TPlotChartPainter::XPixel(const QRect &dv, double x) const { return XScale(dv).ToPixel(x); }
double TPlotChartPainter::XFromPixel(const QRect &dv, double pixel) const { return XScale(dv).FromPixel(pixel); }

// The scales give one pixel along the X direction and one across it; which of them is the
// horizontal coordinate depends on XYAxesReverse.
QPointF TPlotChartPainter::ToPixel(const QRect &dv, const TPlotYAxis &axis, double x, double y) const
{
    const double px = XScale(dv).ToPixel(x), py = YScale(axis, dv).ToPixel(y);
    return XVertical() ? QPointF(py, px) : QPointF(px, py);
}

// The inverse of ToPixel: the point is split into its parts along and across the X direction
// before each scale converts its own.
void TPlotChartPainter::FromPixel(const QRect &dv, const TPlotYAxis &axis, QPointF p, double &x, double &y) const
{
    const double along = XVertical() ? p.y() : p.x(), across = XVertical() ? p.x() : p.y();
    x = XScale(dv).FromPixel(along);
    y = YScale(axis, dv).FromPixel(across);
}

// The two flags are equal exactly when the direction asked for runs vertically: X on a turned
// chart, or Y on a normal one. A percent that is not finite goes to the middle, others are clamped
// into the view.
double TPlotChartPainter::PercentToPixel(const QRect &dv, double percent, bool alongX, bool xVertical)
{
    if (!std::isfinite(percent))
        percent = 50.0;
    return percentAlong(dv, std::clamp(percent, 0.0, 100.0), alongX == xVertical);
}

double TPlotChartPainter::PixelToPercent(const QRect &dv, double pixel, bool alongX, bool xVertical)
{
    const bool vertical = alongX == xVertical;
    // One less than the pixel count, since 0 % and 100 % lie on pixel centres. In a view 101
    // pixels wide starting at 0, pixel 50.5 gives 50 / 100 = 50 %. A view of one pixel or none has
    // no length to divide by and answers 50.
    const double len = (vertical ? dv.height() : dv.width()) - 1;
    if (len <= 0)
        return 50.0;
    const double f = vertical ? (dv.bottom() + 0.5 - pixel) / len : (pixel - dv.left() - 0.5) / len;
    return std::clamp(f * 100.0, 0.0, 100.0);
}

// The ruler Layout hands to PlotChartLayout::Compute: how many pixels a block needs across its own
// direction. The sums follow what the paint methods draw, so a change to a margin or font there
// has to be made here as well, or text gets clipped.
int TPlotChartPainter::Measure(const TPlotObject &o, bool horizontal) const
{
    switch (o.Kind()) {
    case TPlotObjectKind::ToolBar:
        return TPlotToolBarButtons::Thickness;
    case TPlotObjectKind::Label: {
        const auto &l = static_cast<const TPlotLabel &>(o);
        const double h = fontHeight(l.Font);
        // Margins are shares of the font height: a height of 16 with 0.25 above and below needs 24
        // pixels. A vertical label is turned, so its left and right margins count instead.
        const double margins = std::clamp(l.MarginTop, 0.0, 10.0) + std::clamp(l.MarginBottom, 0.0, 10.0);
        if (horizontal)
            return int(std::ceil(h * (1.0 + margins)));
        const double side = std::clamp(l.MarginLeft, 0.0, 10.0) + std::clamp(l.MarginRight, 0.0, 10.0);
        return int(std::ceil(h * (1.0 + side)));
    }
    case TPlotObjectKind::XAxis:
    case TPlotObjectKind::YAxis: {
        const bool isX = o.Kind() == TPlotObjectKind::XAxis;
        const QRect probe(0, 0, 800, 600);
        const TPlotScale s = isX ? XScale(probe) : YScale(static_cast<const TPlotYAxis &>(o), probe);
        const TPlotFont &lf = isX ? m_chart.XAxis()->LabelsFont : static_cast<const TPlotYAxis &>(o).LabelsFont;
        const TPlotFont &tf = isX ? m_chart.XAxis()->TitleFont : static_cast<const TPlotYAxis &>(o).TitleFont;
        const double lh = fontHeight(lf);
        const bool labels = o.property("LabelsVisible").toBool();
        const bool title = o.property("TitleShow").toBool();
        const int major = std::clamp(o.property("MajorLength").toInt(), 0, 100);
        const int outer = std::clamp(o.property("OuterMargin").toInt(), 0, 100);
        const double lm = std::clamp(o.property("LabelsMargin").toDouble(), 0.0, 10.0) * lh;
        // With MajorLength 7, OuterMargin 3, a label height of 14 and LabelsMargin 0.5, a
        // horizontal axis needs 7 + 3 + 2 + 7 + 14 = 33 pixels before its title. A vertical axis
        // takes the widest label's width instead of the height.
        double t = major + outer + 2;
        if (labels) {
            const QString w = isX ? widestLabel(*m_chart.XAxis(), s) : widestLabel(static_cast<const TPlotYAxis &>(o), s);
            t += lm + (horizontal ? lh : QFontMetrics(Font(lf)).horizontalAdvance(w) + 2);
        }
        // The title adds its font height in both directions, because a vertical axis draws it
        // turned by 90 degrees.
        if (title)
            t += fontHeight(tf) * (1.0 + std::clamp(o.property("TitleMargin").toDouble(), 0.0, 10.0));
        return int(std::ceil(t));
    }
    case TPlotObjectKind::Legend: {
        const auto &l = static_cast<const TPlotLegend &>(o);
        const QFontMetrics fm(Font(l.Font));
        int rows = 0;
        for (int i = 0; i < m_chart.ChannelCount() && rows < MaxLegendRows; ++i) {
            const TPlotChannel *c = m_chart.Channel(i);
            if (c->Visible && c->VisibleInLegend)
                ++rows;
        }
        const int nameW = legendNameWidth();
        const std::vector<int> widths = legendColumnWidths(fm);
        const int spacing = int(std::clamp(l.ColumnSpacing, 0.0, 10.0) * fm.averageCharWidth());
        // The widths are summed as paintLegend advances: line sample, name, then the value
        // columns, each followed by the spacing. Margins at the sides are in average character
        // widths, those above and below in font heights.
        if (!horizontal) {
            int w = nameW + spacing;
            for (int cw : widths)
                w += cw + spacing;
            if (l.ShowColumnLine)
                w += std::clamp(l.LineColumnWidth, 0, 200) + spacing;
            w += int((std::clamp(l.MarginLeft, 0.0, 10.0) + std::clamp(l.MarginRight, 0.0, 10.0)) * fm.averageCharWidth());
            // A legend without rows takes no room at all.
            return rows ? w : 0;
        }
        const double rowH = fm.height() * (1.0 + std::clamp(l.RowSpacing, 0.0, 10.0));
        const double margins = (std::clamp(l.MarginTop, 0.0, 10.0) + std::clamp(l.MarginBottom, 0.0, 10.0)) * fm.height();
        // A horizontal legend reserves at most three rows, so that many channels do not eat up the
        // data view: five channels get the height of three. The title row and the margins come on
        // top.
        return rows ? int(std::ceil(std::min(rows, 3) * rowH + margins + legendTitleHeight())) : 0;
    }
    default:
        return 0;
    }
}

// Paints from back to front: backdrop, traces, limits and annotations, the blocks, cursors, and
// last the selection frame and the zoom box. Later steps rely on covering earlier ones, so the
// order is part of the result.
void TPlotChartPainter::Paint(QPainter &p, QSize size, const TPlotPaintOptions &options)
{
    // The toolbar gets room when it is asked for and there are buttons to draw in it.
    const TPlotLayoutResult layout = Layout(size, options.ToolBar && options.Buttons);
    const QRect all(QPoint(0, 0), size);
    const QRect dv = layout.DataView;
    const TPlotBackdrop backdrop = Backdrop(size, dv);
    // A finished trace image is accepted if it has exactly the data view's size. After a resize an
    // older image no longer fits, and the traces are rendered here and now instead.
    const bool given = options.Traces && !dv.isEmpty() && options.Traces->size() == dv.size();
    if (given && options.TracesOpaque) {
        // The layer holds the data view's backdrop too: the chart's background
        // goes only around it. (Its pixels are opaque, so the plain blend is a
        // copy; the source mode would have Qt convert it on pooled threads.)
        const QRegion around = QRegion(all).subtracted(QRegion(dv));
        for (const QRect &r : around)
            backdrop.PaintChart(p, r);
        p.drawImage(dv.topLeft(), *options.Traces);
    } else {
        backdrop.PaintChart(p, all);
        backdrop.PaintView(p);
    }
    if (!dv.isEmpty() && !(given && options.TracesOpaque)) {
        const QImage &traces = given ? *options.Traces : RenderTraces(dv);
        // The device type tells screens and images from printers and SVG, which take the other
        // path below.
        const int type = p.device() ? p.device()->devType() : 0;
        if (type == QInternal::Image || type == QInternal::Widget || type == QInternal::Pixmap) {
            p.drawImage(dv.topLeft(), traces);
        } else {
            // Printers and SVG would convert the premultiplied layer (on Qt's
            // pooled threads); its pixels are opaque or clear, so the same
            // bytes read as plain ARGB are the same picture, without a copy.
            const QImage plain(traces.constBits(), traces.width(), traces.height(), traces.bytesPerLine(),
                               QImage::Format_ARGB32);
            p.drawImage(dv.topLeft(), plain);
        }
    }
    // The clip holds for limits and annotations; restoring the painter afterwards keeps it from
    // cutting off the axes and other blocks outside the data view.
    p.save();
    if (m_chart.ClipAnnotationsToAxes)
        p.setClipRect(dv);
    paintLimits(p, dv);
    paintAnnotations(p, dv);
    p.restore();
    for (const TPlotLayoutBox &box : layout.Boxes) {
        // Each block gets its own saved state, so that its clip, pen and font do not leak into the
        // next one.
        p.save();
        p.setClipRect(clipOf(box, all));
        switch (box.Object->Kind()) {
        case TPlotObjectKind::XAxis:
        case TPlotObjectKind::YAxis: paintAxis(p, box, dv, all); break;
        case TPlotObjectKind::Legend: paintLegend(p, box); break;
        case TPlotObjectKind::Label: paintLabel(p, box); break;
        case TPlotObjectKind::ToolBar:
            if (options.Buttons)
                options.Buttons->Paint(p, box.Rect, box.Horizontal, options.HoverButton);
            break;
        default: break;
        }
        p.restore();
    }
    paintCursors(p, dv);
    if (options.Selected)
        for (const TPlotLayoutBox &box : layout.Boxes)
            if (box.Object == options.Selected) {
                p.setPen(QPen(QColor(0, 120, 215), 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                // One pixel smaller each way: a rectangle outline drawn with a one-pixel pen
                // covers one column and one row more than its size.
                p.drawRect(box.Rect.adjusted(0, 0, -1, -1));
            }
    if (!options.ZoomBox.isNull()) {
        p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
        p.setBrush(QColor(255, 255, 255, 40));
        // A box dragged up or to the left has a negative size; normalized turns it the right way
        // round.
        p.drawRect(options.ZoomBox.normalized());
    }
}

// Collects what lies behind the traces as plain values: colours, rectangles and finished line
// coordinates. Nothing is painted here and the result does not refer to the chart, so it can
// travel in a trace frame, be painted later and be compared through AppendKey.
TPlotBackdrop TPlotChartPainter::Backdrop(QSize size, const QRect &dv) const
{
    TPlotBackdrop b;
    b.Chart = QRect(QPoint(0, 0), size);
    b.Gradient = m_chart.BackGroundGradientEnabled;
    b.Color = Color(m_chart.BackGroundColor);
    b.GradientStart = Color(m_chart.BackGroundGradientStartColor);
    b.GradientStop = Color(m_chart.BackGroundGradientStopColor);
    const TPlotDataView &v = *m_chart.DataView();
    // View stays empty here, which PaintView takes as nothing to draw; the chart's own background
    // remains.
    if (!v.Visible || dv.isEmpty())
        return b;
    b.ViewFill = !v.BackgroundTransparent;
    b.ViewColor = Color(v.BackgroundColor);
    b.View = dv;
    // Without the grid the frame lines at the end are left out too.
    if (!v.GridShow)
        return b;
    const QPen major(Color(v.GridLineColor), 1, v.GridLineMajorStyle == PlotEnums::glsDash ? Qt::DashLine
                                            : v.GridLineMajorStyle == PlotEnums::glsDot  ? Qt::DotLine
                                                                                         : Qt::SolidLine);
    // Starts as a copy of the major pen for its colour and width. The fallbacks differ: an unknown
    // major style is solid, an unknown minor style dotted.
    QPen minor = major;
    minor.setStyle(v.GridLineMinorStyle == PlotEnums::glsSolid ? Qt::SolidLine
                   : v.GridLineMinorStyle == PlotEnums::glsDash ? Qt::DashLine
                                                                : Qt::DotLine);
    const TPlotXAxis &x = *m_chart.XAxis();
    const TPlotScale xs = XScale(dv);
    // Vertical grid lines need room for a label between them; 8 pixels keep the labels apart.
    // Where the X axis is vertical, two font heights are the least distance instead.
    const double xLabel = QFontMetrics(Font(x.LabelsFont)).horizontalAdvance(widestLabel(x, xs)) + 8;
    const TPlotTicks xt = PlotScale::Ticks(xs, XVertical() ? fontHeight(x.LabelsFont) * 2 : xLabel, x.MinorCount, IsDateTime(x));
    TPlotYAxis *gy = nullptr;
    for (int i = 0; i < m_chart.YAxisCount(); ++i)
        if (m_chart.YAxis(i)->Name.compare(v.GridYAxisName, Qt::CaseInsensitive) == 0)
            gy = m_chart.YAxis(i);
    // A grid axis name that matches nothing uses the first Y axis. Without any Y axis, gy stays
    // null and the Y grid is skipped.
    if (!gy && m_chart.YAxisCount())
        gy = m_chart.YAxis(0);
    auto lines = [&](const QPen &pen, const std::vector<double> &values, const TPlotScale &s, bool alongX) {
        TPlotBackdrop::TLines group{pen, {}};
        for (double val : values) {
            // Rounded down to a pixel's centre so that a thin line fills one row or column and is
            // not spread over two: 37.2 becomes 37.5. Values without a finite pixel on the scale
            // are passed over.
            const double px = std::floor(s.ToPixel(val)) + 0.5;
            if (!std::isfinite(px))
                continue;
            if (alongX != XVertical())
                group.Lines.emplace_back(QPointF(px, dv.top()), QPointF(px, dv.bottom() + 1));
            else
                group.Lines.emplace_back(QPointF(dv.left(), px), QPointF(dv.right() + 1, px));
        }
        b.Lines.push_back(std::move(group));
    };
    // Minors go in before majors, since the groups are painted in this order and a major line
    // should lie on top where both meet.
    if (x.GridLinesVisible) {
        if (v.GridLineShowXMinors)
            lines(minor, xt.Minor, xs, true);
        if (v.GridLineShowXMajors)
            lines(major, xt.Major, xs, true);
    }
    if (gy && gy->GridLinesVisible) {
        const TPlotScale ys = YScale(*gy, dv);
        const TPlotTicks yt = PlotScale::Ticks(ys, XVertical() ? xLabel : fontHeight(gy->LabelsFont) * 2, gy->MinorCount,
                                               IsDateTime(*gy));
        if (v.GridLineShowYMinors)
            lines(minor, yt.Minor, ys, false);
        if (v.GridLineShowYMajors)
            lines(major, yt.Major, ys, false);
    }
    TPlotBackdrop::TLines frame{QPen(Color(v.GridLineColor), 1), {}};
    // Moved in by half a pixel, onto the centres of the view's outermost pixels, where the clip in
    // PaintView keeps the lines whole.
    const QRectF f = QRectF(dv).adjusted(0.5, 0.5, -0.5, -0.5);
    if (v.GridLineShowLeft)
        frame.Lines.emplace_back(f.topLeft(), f.bottomLeft());
    if (v.GridLineShowRight)
        frame.Lines.emplace_back(f.topRight(), f.bottomRight());
    if (v.GridLineShowTop)
        frame.Lines.emplace_back(f.topLeft(), f.topRight());
    if (v.GridLineShowBottom)
        frame.Lines.emplace_back(f.bottomLeft(), f.bottomRight());
    b.Lines.push_back(std::move(frame));
    return b;
}

// Writes down what PaintChart and PaintView use, so that backdrops that look different give
// different keys. A new field that affects painting has to be added here. Each group states its
// line count before its coordinates, so that two different groupings cannot read the same. A
// 32-bit colour fits into a double exactly.
void TPlotBackdrop::AppendKey(std::vector<double> &key) const
{
    key.insert(key.end(), {double(Chart.width()), double(Chart.height()), double(Gradient), double(Color.rgba()),
                           double(GradientStart.rgba()), double(GradientStop.rgba()), double(View.x()), double(View.y()),
                           double(View.width()), double(View.height()), double(ViewFill), double(ViewColor.rgba())});
    for (const TLines &group : Lines) {
        key.insert(key.end(), {double(group.Pen.color().rgba()), double(group.Pen.style()), double(group.Lines.size())});
        for (const QLineF &l : group.Lines)
            key.insert(key.end(), {l.x1(), l.y1(), l.x2(), l.y2()});
    }
}

std::vector<double> TPlotChartPainter::TraceKey(const QRect &dataView, QSize chartSize) const
{
    std::vector<double> key = traceKey(dataView);
    // The same condition as in MakeTraceFrame. Both must append the backdrop in the same cases, or
    // a frame's key would not equal the key asked for here.
    if (chartSize.isValid() && !dataView.isEmpty())
        Backdrop(chartSize, dataView).AppendKey(key);
    return key;
}

void TPlotBackdrop::PaintChart(QPainter &p, const QRect &area) const
{
    if (Gradient) {
        // The gradient spans the whole chart, whatever area is filled. Strips around the data view
        // and the view itself can therefore be painted separately and still join without a seam.
        QLinearGradient g(Chart.topLeft(), Chart.bottomLeft());
        g.setColorAt(0, GradientStart);
        g.setColorAt(1, GradientStop);
        p.fillRect(area, g);
    } else {
        p.fillRect(area, Color);
    }
}

void TPlotBackdrop::PaintView(QPainter &p) const
{
    if (View.isEmpty())
        return;
    if (ViewFill)
        p.fillRect(View, ViewColor);
    // Saved and restored around the clip, so that the caller's own clip and pen return.
    p.save();
    p.setClipRect(View);
    for (const TLines &group : Lines) {
        p.setPen(group.Pen);
        p.drawLines(group.Lines.data(), int(group.Lines.size()));
    }
    p.restore();
}

// Lists what the trace image depends on: the view's place, the scales, and each channel's point
// range and visibility. Start and End cover appended and dropped points. Colours, widths and other
// style values are not in it, so a change of these shows through m_revision alone. Anything new
// that moves a trace belongs in this list.
std::vector<double> TPlotChartPainter::traceKey(const QRect &dv) const
{
    std::vector<double> key = {double(m_revision), double(dv.x()), double(dv.y()), double(dv.width()), double(dv.height()),
                               m_chart.XAxis()->Min, m_chart.XAxis()->Span, double(m_chart.XYAxesReverse),
                               double(m_chart.XAxis()->ReverseScale), double(m_chart.XAxis()->ScaleType),
                               PlotChartLayout::StartPercent(*m_chart.XAxis()), PlotChartLayout::StopPercent(*m_chart.XAxis())};
    for (int i = 0; i < m_chart.YAxisCount(); ++i) {
        const TPlotYAxis &y = *m_chart.YAxis(i);
        key.insert(key.end(), {y.Min, y.Span, double(y.ReverseScale), double(y.ScaleType), PlotChartLayout::StartPercent(y),
                               PlotChartLayout::StopPercent(y)});
    }
    for (int i = 0; i < m_chart.ChannelCount(); ++i) {
        const TPlotChannel &c = *m_chart.Channel(i);
        key.insert(key.end(), {double(reinterpret_cast<uintptr_t>(&c)), double(c.Points().Start()), double(c.Points().End()),
                               double(c.Visible && c.TraceVisible)});
    }
    return key;
}

// A copy of the channel's drawing properties, so that paintChannel works from the job and does not
// read the channel. A property that paintChannel is to use has to be copied here first.
TPlotTraceStyle TPlotTraceStyle::Of(const TPlotChannel &c)
{
    TPlotTraceStyle s;
    s.Color = c.Color;
    s.DigitalEnabled = c.DigitalEnabled;
    s.InterpolationStyle = c.InterpolationStyle;
    s.TraceLineWidth = c.TraceLineWidth;
    s.TraceLineStyle = c.TraceLineStyle;
    s.FillEnabled = c.FillEnabled;
    s.FillReference = c.FillReference;
    s.FillUseChannelColor = c.FillUseChannelColor;
    s.FillColor = c.FillColor;
    s.FillStyle = c.FillStyle;
    s.MarkersVisible = c.MarkersVisible;
    s.MarkersTurnOffLimit = c.MarkersTurnOffLimit;
    s.MarkersPenUseChannelColor = c.MarkersPenUseChannelColor;
    s.MarkersPenColor = c.MarkersPenColor;
    s.MarkersPenWidth = c.MarkersPenWidth;
    s.MarkersBrushUseChannelColor = c.MarkersBrushUseChannelColor;
    s.MarkersBrushColor = c.MarkersBrushColor;
    s.MarkersBrushStyle = c.MarkersBrushStyle;
    s.MarkersSize = c.MarkersSize;
    s.MarkersStyle = c.MarkersStyle;
    return s;
}

// Takes over the other frame's jobs together with their leases. Its own leases are given back
// first, since assigning Jobs would drop the record of them. The other list is cleared so that no
// lease is released by both frames, and the self test keeps a frame from releasing what it still
// needs.
TPlotTraceFrame &TPlotTraceFrame::operator=(TPlotTraceFrame &&other)
{
    if (this != &other) {
        ReleaseLeases();
        Size = other.Size;
        Key = std::move(other.Key);
        Backdrop = std::move(other.Backdrop);
        Jobs = std::move(other.Jobs);
        Vertices = other.Vertices;
        other.Jobs.clear();
    }
    return *this;
}

// Can be called more than once: the flag is cleared with the release, and jobs whose lease
// RenderTraceFrame has already given back are skipped. The point stores must still exist.
void TPlotTraceFrame::ReleaseLeases()
{
    for (TPlotTraceJob &job : Jobs)
        if (job.Leased) {
            job.View.Store->ReleaseRead();
            job.Leased = false;
        }
}

// Renders at once on the calling thread, or returns the image from last time when nothing in the
// key has changed. The reference is to the painter's own image, which the next call may paint
// over.
const QImage &TPlotChartPainter::RenderTraces(const QRect &dv)
{
    std::vector<double> key = traceKey(dv);
    if (key == m_layerKey && m_layer.size() == dv.size())
        return m_layer;
    TPlotTraceFrame frame = MakeTraceFrame(dv);
    RenderTraceFrame(frame, m_runs, m_layer);
    m_layerKey = std::move(frame.Key);
    m_lastVertices = frame.Vertices;
    return m_layer;
}

// Gathers what RenderTraceFrame needs: styles, scales, the optional backdrop and a read lease on
// each channel's points. The chart is read here, so that rendering can work from the frame. Each
// job holds its lease until it is painted or ReleaseLeases is called.
TPlotTraceFrame TPlotChartPainter::MakeTraceFrame(const QRect &dv, QSize chartSize) const
{
    TPlotTraceFrame frame;
    frame.Size = dv.size();
    frame.Key = traceKey(dv);
    if (chartSize.isValid() && !dv.isEmpty()) {
        auto backdrop = std::make_shared<const TPlotBackdrop>(Backdrop(chartSize, dv));
        backdrop->AppendKey(frame.Key);
        frame.Backdrop = std::move(backdrop);
    }
    std::vector<const TPlotChannel *> order;
    for (int i = 0; i < m_chart.ChannelCount(); ++i)
        if (m_chart.Channel(i)->Visible && m_chart.Channel(i)->TraceVisible)
            order.push_back(m_chart.Channel(i));
    // Lower layers are painted first and so lie underneath. The sort is stable: channels of equal
    // Layer keep the chart's order, and the later one ends up on top.
    std::stable_sort(order.begin(), order.end(), [](auto *a, auto *b) { return a->Layer < b->Layer; });
    frame.Jobs.resize(order.size());
    size_t n = 0;
    // Jobs are filled in place, and n moves on when prepare accepts the channel. A refused slot is
    // used again by the next channel. prepare refuses before it takes a lease, so cutting the list
    // to n loses none.
    for (const TPlotChannel *c : order)
        if (prepare(*c, dv, frame.Jobs[n]))
            ++n;
    frame.Jobs.resize(n);
    return frame;
}

// Works on its arguments alone: the frame, the run indexes kept from one frame to the next, and
// the image to paint. The image is allocated anew when the size differs and painted over
// otherwise. The steps depend on each other: indexes first, then decimation, then painting in job
// order.
void TPlotChartPainter::RenderTraceFrame(TPlotTraceFrame &frame, TPlotRunIndexes &runs, QImage &layer)
{
    if (layer.size() != frame.Size)
        layer = QImage(frame.Size, QImage::Format_ARGB32_Premultiplied);
    if (frame.Backdrop) {
        // The data view as the chart shows it under the traces, at the layer's origin.
        QPainter p(&layer);
        // The backdrop is in chart coordinates and the layer starts at the data view's corner.
        // With a view at (60, 20), chart pixel (60, 20) lands on (0, 0).
        p.translate(-frame.Backdrop->View.topLeft());
        frame.Backdrop->PaintChart(p, frame.Backdrop->View);
        frame.Backdrop->PaintView(p);
    } else {
        // Clears the previous frame, which would otherwise show through between the new traces.
        layer.fill(Qt::transparent);
    }
    // Channels gone from the chart leave their run index behind.
    std::erase_if(runs, [&frame](const auto &r) {
        // A channel that is hidden or has no points has no job either, so its index goes as well
        // and is built again when the channel returns.
        return std::none_of(frame.Jobs.begin(), frame.Jobs.end(), [&r](const TPlotTraceJob &j) { return j.Id == r.first; });
    });
    for (TPlotTraceJob &job : frame.Jobs) {
        TPlotRunIndex &index = runs[job.Id];
        index.Update(job.View);
        // The job points into runs, so no entry may be erased until the channels are painted. That
        // is why the clean-up comes before this loop.
        job.Runs = &index;
    }
    decimateAll(frame.Jobs);
    frame.Vertices = 0;
    for (TPlotTraceJob &job : frame.Jobs) {
        paintChannel(job, layer);
        frame.Vertices += job.Vertices.size();
        // Released after painting, not after decimating, because the markers still read the points
        // through the view. Doing it per channel lets go of each store as early as possible.
        if (job.Leased) {
            job.View.Store->ReleaseRead();
            job.Leased = false;
        }
    }
}

// Fills one job, or returns false for a channel without points or a chart without Y axes. The
// refusal comes before the lease, so a false result leaves nothing to release.
bool TPlotChartPainter::prepare(const TPlotChannel &c, const QRect &dv, TPlotTraceJob &job) const
{
    const TPlotPointStore &s = c.Points();
    const TPlotYAxis *axis = AxisOf(c);
    if (!axis || s.Count() == 0)
        return false;
    job.Id = &c;
    // The lease first: from here on the store keeps what the view sees.
    s.AcquireRead();
    job.Leased = true;
    job.View = TPlotPointView::Of(s);
    job.Style = TPlotTraceStyle::Of(c);
    job.Xs = XScale(dv);
    job.Ys = YScale(*axis, dv);
    const bool vertical = XVertical();
    job.Vertical = vertical;
    // Columns run along the X direction from the X axis' low pixel; on a log
    // X axis they are even in decades.
    TPlotColumns &cols = job.Cols;
    // One column for each pixel of the view along the X direction.
    cols.Count = vertical ? dv.height() : dv.width();
    const double lo = job.Xs.PixelLo, hi = job.Xs.PixelHi;
    cols.LogX = job.Xs.Log;
    cols.X0 = cols.LogX ? std::log10(job.Xs.Min) : job.Xs.Min;
    // Pixels per X unit, or per decade on a log axis. A view 1001 pixels wide has 1000 between its
    // end centres, so a span of 10 gives 100 pixels per unit.
    cols.PixelsPerUnit = (hi - lo) / (cols.LogX ? std::log10(job.Xs.Max() / job.Xs.Min) : job.Xs.Span);
    // A scale that is zero, negative or not a number is replaced by 1, which keeps the division
    // below finite.
    if (!(cols.PixelsPerUnit > 0.0) || !std::isfinite(cols.PixelsPerUnit))
        cols.PixelsPerUnit = 1.0;
    // Zero and negative values have no place on a log Y axis.
    cols.SkipNonPositive = job.Ys.Log;
    // Whole columns of the layer; the axis may start inside the data view.
    const double shift = lo - (vertical ? dv.top() : dv.left());
    // Moves the origin from the axis' low end back to the layer's edge. In a view 1001 wide with
    // the axis from 20 %, the axis starts 200.5 pixels in; a span of 10 over 800 pixels is 80 per
    // unit, so X0 moves back by 200.5 / 80 = 2.50625 and Min falls on column 200.5.
    cols.X0 -= shift / cols.PixelsPerUnit;
    // Origin and Across0 are the chart pixels of the layer's corner, along and across the X
    // direction. paintChannel subtracts them to get from chart to layer coordinates.
    job.Origin = vertical ? dv.top() : dv.left();
    job.Across0 = vertical ? dv.left() : dv.top();
    job.Vertices.clear();
    return true;
}

void TPlotChartPainter::decimate(TPlotTraceJob &job)
{
    PlotDecimator::Decimate(job.View, job.Runs, job.Cols, job.Vertices);
}

void TPlotChartPainter::decimateAll(std::vector<TPlotTraceJob> &jobs)
{
    // Channels fan out over threads; the views are read only, and each job
    // writes its own vertices.
    const size_t count = jobs.size();
    // At most one thread per channel, and at most eight. hardware_concurrency may report 0 when it
    // does not know, hence the lower bound of 1. Twelve channels on four hardware threads use
    // four: three new ones and the caller.
    const size_t threads = std::min<size_t>(count, std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    if (threads <= 1) {
        for (TPlotTraceJob &job : jobs)
            decimate(job);
        return;
    }
    // A shared counter gives out the channel numbers, each one once. A thread that finishes a
    // small channel takes the next, so one large channel does not hold up the rest.
    std::atomic<size_t> next {0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;)
            decimate(jobs[i]);
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // All threads must be joined before returning: they use jobs, next and work by reference, and
    // a std::thread that is destroyed while still joinable ends the program.
    for (std::thread &t : pool)
        t.join();
}

// Turns one job's decimated vertices into layer pixels and paints them: shape, fill, line, then
// markers. Coordinates are kept as along and across the X direction until the last moment, so that
// the same code serves charts with turned axes.
void TPlotChartPainter::paintChannel(TPlotTraceJob &job, QImage &layer)
{
    const TPlotTraceStyle &c = job.Style;
    const TPlotScale &ys = job.Ys;
    const TPlotColumns &cols = job.Cols;
    const bool vertical = job.Vertical;
    const std::vector<TPlotVertex> &vertices = job.Vertices;
    // Columns count from the X axis' low end; a reversed axis runs the other
    // way, mirrored about the middle of the axis' own pixels.
    const bool reverse = job.Xs.Reverse;
    // The sum of both axis ends in layer coordinates. An axis over chart pixels 100.5 to 300.5 in
    // a view starting at 100 gives 401 - 200 = 201, so column 0.5 goes to 200.5 and back.
    const double mirror = job.Xs.PixelLo + job.Xs.PixelHi - 2 * job.Origin;
    const double across0 = job.Across0;
    std::vector<QPointF> points;
    points.reserve(vertices.size());
    for (const TPlotVertex &v : vertices) {
        if (v.IsBreak()) {
            // A break becomes a point whose second coordinate is NaN. The drawing below splits the
            // line there, so a gap in the data stays a gap.
            points.emplace_back(0.0, std::nan(""));
            continue;
        }
        const double along = reverse ? mirror - v.X : v.X;
        points.emplace_back(along, ys.ToPixel(v.Y) - across0);
    }
    // Steps win over a curved interpolation style when both are set.
    if (c.DigitalEnabled) {
        PlotTraceShape::Steps(points);
    } else if (c.InterpolationStyle != PlotEnums::isStraightLine && job.Vertices.size() <= size_t(cols.Count)) {
        // Curved styles while a column holds at most a point or so; denser
        // lines are curves no eye can tell from straight segments.
        PlotTraceShape::MonotoneCubic(points, size_t(cols.Count) * 8 + 64);
    }
    const QColor color = Color(c.Color);
    const int width = std::clamp(c.TraceLineWidth, 0, 50);
    // Plain thin lines are the common fast case and are written into the image by PlotSpanRaster.
    // Wider, dashed or filled traces need QPainter. A width of 0 counts as 1 in both.
    const bool thin = width <= 1 && c.TraceLineStyle == PlotEnums::tlsSolid && !c.FillEnabled;
    if (thin) {
        PlotSpanRaster::Draw(layer, points, color.rgba(), vertical);
    } else {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing, false);
        auto toXY = [vertical](const QPointF &q) { return vertical ? QPointF(q.y(), q.x()) : q; };
        std::vector<QPointF> piece;
        // Draws the points collected since the last break as one unbroken piece and empties the
        // list. An empty piece, as between two breaks in a row, draws nothing.
        auto flush = [&] {
            if (piece.empty())
                return;
            // The polygon starts on the reference level below the first point, follows the trace
            // and returns to that level under the last one. Each piece closes by itself, so a gap
            // is not filled. The fill comes before the line, which keeps the line visible on its
            // edge.
            if (c.FillEnabled) {
                const double ref = ys.ToPixel(c.FillReference) - across0;
                QPolygonF poly;
                poly << toXY(QPointF(piece.front().x(), ref));
                for (const QPointF &q : piece)
                    poly << toXY(q);
                poly << toXY(QPointF(piece.back().x(), ref));
                p.setPen(Qt::NoPen);
                p.setBrush(QBrush(c.FillUseChannelColor ? color : Color(c.FillColor), BrushStyle(c.FillStyle)));
                p.drawPolygon(poly);
            }
            QPen pen(color, std::max(1, width), LineStyle(c.TraceLineStyle));
            p.setPen(pen);
            std::vector<QPointF> xy;
            xy.reserve(piece.size());
            for (const QPointF &q : piece)
                xy.push_back(toXY(q));
            p.drawPolyline(xy.data(), int(xy.size()));
            piece.clear();
        };
        for (const QPointF &q : points) {
            if (std::isnan(q.y()))
                flush();
            else
                piece.push_back(q);
        }
        // The last piece has no break after it and would be lost without this call.
        flush();
    }
    if (c.MarkersVisible) {
        const uint64_t inView = PlotDecimator::VisibleCount(job.View, job.Runs, cols);
        // Without a limit of its own, a channel shows markers while there is at most about one
        // point per column: in a view of 1000 columns, 1000 points get markers and 1001 do not.
        const uint64_t limit = c.MarkersTurnOffLimit > 0 ? uint64_t(c.MarkersTurnOffLimit) : uint64_t(cols.Count);
        if (inView <= limit) {
            QPainter p(&layer);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(c.MarkersPenUseChannelColor ? color : Color(c.MarkersPenColor), std::max(1, c.MarkersPenWidth)));
            p.setBrush(QBrush(c.MarkersBrushUseChannelColor ? color : Color(c.MarkersBrushColor), BrushStyle(c.MarkersBrushStyle)));
            const double r = std::clamp(c.MarkersSize, 1, 50);
            std::vector<TPlotVertex> pts;
            // Markers stand on the real points, not on the decimated vertices, whose number and
            // choice depend on the columns. The limit above keeps this list short within the view.
            PlotDecimator::AllPoints(job.View, job.View.Start, job.View.End, cols, pts);
            for (const TPlotVertex &v : pts) {
                // A marker whose centre lies just outside still reaches in with its edge, so
                // points up to one radius beyond either end are kept.
                if (v.IsBreak() || v.X < -r || v.X > cols.Count + r)
                    continue;
                const double along = reverse ? mirror - v.X : v.X;
                const double across = ys.ToPixel(v.Y) - across0;
                const QPointF q = vertical ? QPointF(across, along) : QPointF(along, across);
                if (c.MarkersStyle == PlotEnums::msSquare)
                    p.drawRect(QRectF(q.x() - r, q.y() - r, 2 * r, 2 * r));
                else if (c.MarkersStyle == PlotEnums::msCross || c.MarkersStyle == PlotEnums::msPlus) {
                    p.drawLine(QPointF(q.x() - r, q.y()), QPointF(q.x() + r, q.y()));
                    p.drawLine(QPointF(q.x(), q.y() - r), QPointF(q.x(), q.y() + r));
                } else
                    p.drawEllipse(q, r, r);
            }
        }
    }
}

QRect TPlotChartPainter::clipOf(const TPlotLayoutBox &box, const QRect &all)
{
    // One pixel more on each side, so that lines drawn right on the block's border are not cut.
    QRect r = box.Rect.adjusted(-1, -1, 1, 1);
    // The X axis' end labels may stand out past its ends, over the corners
    // beside the data view (its lane is the only one there).
    if (box.Object->Kind() == TPlotObjectKind::XAxis) {
        if (box.Horizontal)
            r.setCoords(all.left(), r.top(), all.right(), r.bottom());
        else
            r.setCoords(r.left(), all.top(), r.right(), all.bottom());
    }
    return r.intersected(all);
}

// Draws outwards from the edge beside the data view: scale line, ticks, labels, title. Each
// distance builds on those before it, in the same proportions Measure used to reserve the room.
void TPlotChartPainter::paintAxis(QPainter &p, const TPlotLayoutBox &box, const QRect &dv, const QRect &all)
{
    const bool isX = box.Object->Kind() == TPlotObjectKind::XAxis;
    const TPlotObject &o = *box.Object;
    const TPlotScale s = isX ? XScale(dv) : YScale(static_cast<const TPlotYAxis &>(o), dv);
    const TPlotFont &lf = isX ? m_chart.XAxis()->LabelsFont : static_cast<const TPlotYAxis &>(o).LabelsFont;
    const TPlotFont &tf = isX ? m_chart.XAxis()->TitleFont : static_cast<const TPlotYAxis &>(o).TitleFont;
    const QFont labelFont = Font(lf);
    const QFontMetrics fm(labelFont);
    const QColor lineColor = Color(o.property("ScaleLinesColor").toInt());
    const int major = std::clamp(o.property("MajorLength").toInt(), 0, 100);
    const int minorLen = std::clamp(o.property("MinorLength").toInt(), 0, 100);
    const bool horizontal = box.Horizontal;
    const QRect r = box.Rect;
    // The edge next to the data view and the direction away from it.
    const int edge = horizontal ? (box.BeforeDataView ? r.bottom() : r.top()) : (box.BeforeDataView ? r.right() : r.left());
    const int out = box.BeforeDataView ? -1 : 1;
    const QString widest = isX ? widestLabel(*m_chart.XAxis(), s) : widestLabel(static_cast<const TPlotYAxis &>(o), s);
    const double sep = std::clamp(o.property("LabelSeparation").toDouble(), 0.0, 20.0) * fm.averageCharWidth();
    // The least distance between major ticks: a label plus its separation. A label of 40 pixels
    // with LabelSeparation 2 and characters 7 wide needs 54; with a separation of 0 the minimum
    // gap makes it 44.
    const double minPixels = (horizontal ? fm.horizontalAdvance(widest) : fm.height()) + std::max<double>(sep, MinLabelGap);
    const TPlotTicks ticks = PlotScale::Ticks(s, minPixels, o.property("MinorCount").toInt(), IsDateTime(o));
    p.setPen(QPen(lineColor, 1));
    if (o.property("ScaleLineShow").toBool()) {
        if (horizontal)
            p.drawLine(QPointF(s.PixelLo, edge + 0.5), QPointF(s.PixelHi, edge + 0.5));
        else
            p.drawLine(QPointF(edge + 0.5, s.PixelLo), QPointF(edge + 0.5, s.PixelHi));
    }
    auto tick = [&](double v, int len) {
        // The same rounding as the grid lines in Backdrop, so that a tick continues the grid line
        // of the same value without a step.
        const double px = std::floor(s.ToPixel(v)) + 0.5;
        if (!std::isfinite(px))
            return;
        if (horizontal)
            p.drawLine(QPointF(px, edge + 0.5), QPointF(px, edge + 0.5 + out * len));
        else
            p.drawLine(QPointF(edge + 0.5, px), QPointF(edge + 0.5 + out * len, px));
    };
    if (o.property("ScaleLinesShow").toBool()) {
        for (double v : ticks.Minor)
            tick(v, minorLen);
        // Majors after minors, so that the longer tick lies on top.
        for (double v : ticks.Major)
            tick(v, major);
    }
    const double lm = std::clamp(o.property("LabelsMargin").toDouble(), 0.0, 10.0) * fm.height();
    int labelsDepth = 0;
    if (o.property("LabelsVisible").toBool()) {
        p.setFont(labelFont);
        p.setPen(FontColor(lf));
        // Lower than any pixel, so that the first label is not rejected.
        double lastEnd = -1e300;
        // Labels stay inside the axis' extent, shifted in at the ends; the X
        // axis' end labels only inside the chart, centred on their ticks
        // there (Y axes may adjoin one another, the X axis has no neighbour
        // in its lane).
        double lo = std::min(s.PixelLo, s.PixelHi), hi = std::max(s.PixelLo, s.PixelHi);
        if (isX) {
            // A pixel in from each edge: a label centred in its box may
            // start half a pixel early, and a glyph's ink may fill its
            // advance to the last column.
            lo = (horizontal ? all.left() : all.top()) + 1;
            hi = horizontal ? all.right() : all.bottom();
        }
        // In pixel order, whatever way the axis runs.
        std::vector<std::pair<double, double>> at;
        for (double v : ticks.Major)
            if (const double px = s.ToPixel(v); std::isfinite(px))
                at.emplace_back(px, v);
        // The single pass below compares each label with the one before it, which needs ascending
        // pixels. On a reversed or vertical axis the ticks may come the other way round.
        std::sort(at.begin(), at.end());
        // Date-time labels as fine as the ticks are close, so that no two read alike.
        const bool dateTime = o.property("LabelsFormatStyle").toInt() == PlotEnums::tfDateTime;
        const double spacing = ticks.Major.size() >= 2 ? std::abs(ticks.Major[1] - ticks.Major[0]) : 0.0;
        for (const auto &[px, v] : at) {
            QString text = dateTime ? DateTimeLabelText(o, v, spacing) : AxisValueText(o, v, TValuePlace::Labels);
            // Y axes can show names instead of numbers. The number's text stays when the callback
            // has no name for this value.
            if (!isX && YLabelText && o.property("LabelShowEnumStrings").toBool()) {
                QString named;
                if (YLabelText(static_cast<const TPlotYAxis &>(o), v, named))
                    text = named;
            }
            // The label's size along the axis: its width on a horizontal one, its height on a
            // vertical one. The upper bound of the clamp is kept at lo or above, since a label
            // longer than the axis would otherwise give clamp reversed bounds.
            const double len = horizontal ? fm.horizontalAdvance(text) : fm.height();
            // Never over the previous label.
            const double a = std::clamp(px - len / 2, lo, std::max(lo, hi - len));
            // With labels 30 pixels long, one that starts at 0 ends at 30, so the next must start
            // at 34 or later. A skipped label leaves lastEnd alone, and the one after it is
            // measured against the last label drawn.
            if (a < lastEnd + MinLabelGap)
                continue;
            lastEnd = a + len;
            const double d = major + lm;
            if (horizontal) {
                const double y = box.BeforeDataView ? edge - d - fm.height() : edge + d;
                p.drawText(QRectF(a, y, len + 1, fm.height()), Qt::AlignCenter, text);
            } else {
                const double w = fm.horizontalAdvance(text) + 1;
                const double x = box.BeforeDataView ? edge - d - w : edge + d;
                p.drawText(QRectF(x, a, w, fm.height()), (box.BeforeDataView ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
            }
        }
        // How far the labels reach outwards, so that the title clears them. It stays 0 when they
        // are hidden, and the title moves in.
        labelsDepth = int(lm + (horizontal ? fm.height() : fm.horizontalAdvance(widest) + 2));
    }
    if (o.property("TitleShow").toBool()) {
        const QFont titleFont = Font(tf);
        const QFontMetrics tm(titleFont);
        p.setFont(titleFont);
        p.setPen(FontColor(tf));
        const QString title = o.property("Title").toString();
        const double d = major + labelsDepth + std::clamp(o.property("TitleMargin").toDouble(), 0.0, 10.0) * tm.height();
        const double lo = std::min(s.PixelLo, s.PixelHi), hi = std::max(s.PixelLo, s.PixelHi);
        if (horizontal) {
            const double y = box.BeforeDataView ? edge - d - tm.height() : edge + d;
            p.drawText(QRectF(lo, y, hi - lo, tm.height()), Qt::AlignCenter, title);
        } else {
            const double x = box.BeforeDataView ? edge - d - tm.height() : edge + d;
            p.save();
            // Moves the origin to the middle of the title's strip and turns it, so that the text
            // reads upwards. In the turned system the rectangle's width runs along the axis.
            p.translate(x + tm.height() / 2.0, (lo + hi) / 2.0);
            p.rotate(-90);
            p.drawText(QRectF(-(hi - lo) / 2, -tm.height() / 2.0, hi - lo, tm.height()), Qt::AlignCenter, title);
            p.restore();
        }
    }
}

// One width for all value columns, taken from the last point and the statistics of the columns
// that are shown. The loop does not ask whether a channel is visible, so a hidden one can widen
// the columns too.
int TPlotChartPainter::legendValueWidth(const QFontMetrics &fm) const
{
    // As wide as the widest value shown (a live value may grow: one digit spare).
    const TPlotLegend &l = *m_chart.Legend();
    int w = fm.horizontalAdvance(QStringLiteral("0.00"));
    for (int i = 0; i < m_chart.ChannelCount() && i < MaxLegendRows; ++i) {
        const TPlotChannel &c = *m_chart.Channel(i);
        const TPlotPointStore &s = c.Points();
        const TPlotYAxis *axis = AxisOf(c);
        if (!axis || s.Count() == 0)
            continue;
        auto take = [&](bool show, const TPlotObject &ax, double v) {
            if (show)
                w = std::max(w, fm.horizontalAdvance(AxisValueText(ax, v, TValuePlace::Legend)));
        };
        take(l.ShowColumnXValue, *m_chart.XAxis(), s.X(s.Count() - 1));
        take(l.ShowColumnYValue, *axis, s.Y(s.Count() - 1));
        take(l.ShowColumnYMax, *axis, s.MaxY());
        take(l.ShowColumnYMin, *axis, s.MinY());
        take(l.ShowColumnYMean, *axis, s.MeanY());
    }
    return w + fm.horizontalAdvance(QLatin1Char('0'));
}

// One entry per shown value column, in the order of legendCaptions. Both Measure and paintLegend
// take the widths from here, so the reserved room and the drawn columns agree.
std::vector<int> TPlotChartPainter::legendColumnWidths(const QFontMetrics &fm) const
{
    // Each value column as wide as its values, or its caption when titles show.
    const int base = legendValueWidth(fm);
    const TPlotLegend &l = *m_chart.Legend();
    const QFontMetrics tm(Font(l.ColumnTitlesFont));
    std::vector<int> widths;
    for (const QString &c : legendCaptions())
        widths.push_back(l.ColumnTitlesVisible ? std::max(base, tm.horizontalAdvance(c)) : base);
    return widths;
}

// The order X, Y, maximum, minimum, mean is shared with the value calls in paintLegend. The k-th
// caption, width and value belong together by position, so a column added here has to be added
// there in the same place.
QStringList TPlotChartPainter::legendCaptions() const
{
    const TPlotLegend &l = *m_chart.Legend();
    QStringList c;
    if (l.ShowColumnXValue)
        c << l.CaptionColumnXValue;
    if (l.ShowColumnYValue)
        c << l.CaptionColumnYValue;
    if (l.ShowColumnYMax)
        c << l.CaptionColumnYMax;
    if (l.ShowColumnYMin)
        c << l.CaptionColumnYMin;
    if (l.ShowColumnYMean)
        c << l.CaptionColumnYMean;
    return c;
}

// 0 when the titles are hidden. Measure, paintLegend and ChannelAt use the same height, which
// keeps the first row where a click expects it.
double TPlotChartPainter::legendTitleHeight() const
{
    const TPlotLegend &l = *m_chart.Legend();
    if (!l.ColumnTitlesVisible)
        return 0;
    return QFontMetrics(Font(l.ColumnTitlesFont)).height() * (1.0 + std::clamp(l.RowSpacing, 0.0, 10.0));
}

int TPlotChartPainter::legendNameWidth() const
{
    // Rounded up from the text's exact width: a column as wide as the rounded
    // advance would cut the widest title's last letter to an ellipsis.
    const TPlotLegend &l = *m_chart.Legend();
    const QFont font = Font(l.Font);
    const QFontMetricsF exact(font);
    double w = 0;
    for (int i = 0; i < m_chart.ChannelCount(); ++i) {
        const TPlotChannel *c = m_chart.Channel(i);
        if (c->Visible && c->VisibleInLegend)
            w = std::max(w, exact.horizontalAdvance(c->TitleText));
    }
    int nameW = int(std::ceil(w));
    // ChannelNameMaxWidth counts average characters, and 0 or less means no limit. The column
    // title is applied after the limit and may exceed it: 10 characters of 7 pixels allow 70, but
    // a title 90 pixels wide makes the column 90.
    if (l.ChannelNameMaxWidth > 0)
        nameW = std::min(nameW, int(l.ChannelNameMaxWidth * QFontMetrics(font).averageCharWidth()));
    if (l.ColumnTitlesVisible)
        nameW = std::max(nameW, int(std::ceil(QFontMetricsF(Font(l.ColumnTitlesFont)).horizontalAdvance(l.CaptionColumnTitle))));
    return nameW;
}

// Draws the title row and then one row per visible channel, with the column positions Measure
// counted. ChannelAt repeats the row arithmetic to find the row under a point, so a change to the
// row height or the start has to be made in both.
void TPlotChartPainter::paintLegend(QPainter &p, const TPlotLayoutBox &box)
{
    const TPlotLegend &l = *m_chart.Legend();
    const QFont font = Font(l.Font);
    const QFontMetrics fm(font);
    if (!l.BackGroundTransparent)
        p.fillRect(box.Rect, Color(l.BackGroundColor));
    p.setFont(font);
    const int cw = fm.averageCharWidth();
    const int spacing = int(std::clamp(l.ColumnSpacing, 0.0, 10.0) * cw);
    const double rowH = fm.height() * (1.0 + std::clamp(l.RowSpacing, 0.0, 10.0));
    double y = box.Rect.top() + std::clamp(l.MarginTop, 0.0, 10.0) * fm.height();
    const int x0 = box.Rect.left() + int(std::clamp(l.MarginLeft, 0.0, 10.0) * cw);
    const std::vector<int> widths = legendColumnWidths(fm);
    const int nameW = legendNameWidth();
    if (l.ColumnTitlesVisible) {
        const QFont tf = Font(l.ColumnTitlesFont);
        const QFontMetrics tm(tf);
        p.setFont(tf);
        p.setPen(FontColor(l.ColumnTitlesFont));
        // The column titles start after the line sample, just as the names do in the rows.
        int x = x0 + (l.ShowColumnLine ? std::clamp(l.LineColumnWidth, 0, 200) + spacing : 0);
        p.drawText(QRectF(x, y, nameW, tm.height()), Qt::AlignLeft | Qt::AlignVCenter, l.CaptionColumnTitle);
        x += nameW + spacing;
        const QStringList captions = legendCaptions();
        for (int k = 0; k < captions.size(); ++k) {
            p.drawText(QRectF(x, y, widths[size_t(k)], tm.height()), Qt::AlignRight | Qt::AlignVCenter, captions[k]);
            x += widths[size_t(k)] + spacing;
        }
        y += legendTitleHeight();
        p.setFont(font);
    }
    int rows = 0;
    for (int i = 0; i < m_chart.ChannelCount() && rows < MaxLegendRows; ++i) {
        const TPlotChannel &c = *m_chart.Channel(i);
        if (!c.Visible || !c.VisibleInLegend)
            continue;
        // The box may be lower than the list, as with a horizontal legend of more than three
        // channels. Rows that would start below it are not drawn.
        if (y > box.Rect.bottom())
            break;
        ++rows;
        int x = x0;
        const QRectF row(x, y, box.Rect.width(), fm.height());
        if (l.ShowColumnLine) {
            const int lw = std::clamp(l.LineColumnWidth, 0, 200);
            p.setPen(QPen(Color(c.Color), std::clamp(l.LineColumnHeight, 1, 20)));
            p.drawLine(QPointF(x, row.center().y()), QPointF(x + lw, row.center().y()));
            if (l.ShowColumnMarker && c.MarkersVisible) {
                p.setBrush(Color(c.Color));
                p.drawEllipse(QPointF(x + lw / 2.0, row.center().y()), 3, 3);
            }
            x += lw + spacing;
        }
        p.setPen(FontColor(l.Font));
        // Names wider than the column end in an ellipsis.
        p.drawText(QRectF(x, y, nameW, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(c.TitleText, Qt::ElideRight, nameW));
        x += nameW + spacing;
        const TPlotPointStore &s = c.Points();
        const TPlotYAxis *axis = AxisOf(c);
        size_t column = 0;
        // Draws one value cell and steps on to the next column. A cell without a value still takes
        // its column and its width, so the following values stay under their captions. A hidden
        // column takes neither.
        auto value = [&](bool show, const TPlotObject *ax, double v, bool have) {
            if (!show || column >= widths.size())
                return;
            const int w = widths[column++];
            const QString t = have && ax ? AxisValueText(*ax, v, TValuePlace::Legend) : QString();
            p.drawText(QRectF(x, y, w, fm.height()), Qt::AlignRight | Qt::AlignVCenter, t);
            x += w + spacing;
        };
        // A last point that is null leaves X and Y blank, while the statistics still appear as
        // long as the channel holds at least one value.
        const bool have = s.Count() > 0 && !s.IsNull(s.Count() - 1);
        const bool stats = s.ValueCount() > 0;
        value(l.ShowColumnXValue, m_chart.XAxis(), have ? s.X(s.Count() - 1) : 0, have);
        value(l.ShowColumnYValue, axis, have ? s.Y(s.Count() - 1) : 0, have);
        value(l.ShowColumnYMax, axis, s.MaxY(), stats);
        value(l.ShowColumnYMin, axis, s.MinY(), stats);
        value(l.ShowColumnYMean, axis, s.MeanY(), stats);
        y += rowH;
    }
}

void TPlotChartPainter::paintLabel(QPainter &p, const TPlotLayoutBox &box)
{
    const TPlotLabel &l = static_cast<const TPlotLabel &>(*box.Object);
    QString text = l.Caption;
    const bool title = &l == m_chart.Title();
    // The title is recognized by its address, not by a name. It shows its own caption in its own
    // font, and when that caption is empty the chart's TitleText in the chart's TitleFont.
    if (title) {
        if (!m_chart.TitleVisible)
            return;
        if (text.isEmpty())
            text = m_chart.TitleText;
    }
    const TPlotFont &font = title && l.Caption.isEmpty() ? m_chart.TitleFont : l.Font;
    p.setFont(Font(font));
    p.setPen(FontColor(font));
    const Qt::Alignment h = l.Alignment == PlotEnums::haLeft    ? Qt::AlignLeft
                            : l.Alignment == PlotEnums::haRight ? Qt::AlignRight
                                                                : Qt::AlignHCenter;
    if (box.Horizontal) {
        p.drawText(box.Rect, h | Qt::AlignVCenter, text);
    } else {
        p.save();
        p.translate(box.Rect.center());
        p.rotate(-90);
        // Drawn around the box's centre after the turn, so width and height change places; the
        // horizontal alignment then works along the box's height, with left at the bottom.
        p.drawText(QRectF(-box.Rect.height() / 2.0, -box.Rect.width() / 2.0, box.Rect.height(), box.Rect.width()),
                   h | Qt::AlignVCenter, text);
        p.restore();
    }
}

// Gives the pixel of the limit's first line for 1 and of its second line for any other number.
// Limits on X use the X scale, the others their named Y axis or else the first one. Without a Y
// axis the result is NaN, so callers test for a finite value.
double TPlotChartPainter::LimitPixel(const QRect &dv, const TPlotLimit &limit, int line) const
{
    const double v = line == 1 ? limit.Line1Position : limit.Line2Position;
    const bool alongX = limit.Style == PlotEnums::lsLineX || limit.Style == PlotEnums::lsBandX ||
                        limit.Style == PlotEnums::lsPolyBandX;
    if (alongX)
        return XScale(dv).ToPixel(v);
    const TPlotYAxis *axis = nullptr;
    for (int i = 0; i < m_chart.YAxisCount(); ++i)
        if (m_chart.YAxis(i)->Name.compare(limit.YAxisName, Qt::CaseInsensitive) == 0)
            axis = m_chart.YAxis(i);
    if (!axis && m_chart.YAxisCount())
        axis = m_chart.YAxis(0);
    return axis ? YScale(*axis, dv).ToPixel(v) : std::nan("");
}

void TPlotChartPainter::paintLimits(QPainter &p, const QRect &dv)
{
    for (int i = 0; i < m_chart.LimitCount(); ++i) {
        const TPlotLimit &l = *m_chart.Limit(i);
        if (!l.Visible)
            continue;
        const bool alongX = l.Style == PlotEnums::lsLineX || l.Style == PlotEnums::lsBandX || l.Style == PlotEnums::lsPolyBandX;
        // Across the X direction when the line marks an X value.
        const bool verticalLine = alongX != XVertical();
        const bool band = l.Style != PlotEnums::lsLineX && l.Style != PlotEnums::lsLineY;
        const double a = LimitPixel(dv, l, 1);
        // A position the scale cannot place drops the whole limit, a band included, since half a
        // band would mislead.
        if (!std::isfinite(a))
            continue;
        const QPen pen = Pen(l.Color, l.LineWidth, l.LineStyle);
        if (band) {
            const double b = LimitPixel(dv, l, 2);
            if (!std::isfinite(b))
                continue;
            QColor fill = Color(l.Color);
            // Partly transparent, because limits are painted over the traces and these should
            // still be seen through a band.
            fill.setAlpha(70);
            // The two positions may be given in either order, and a reversed axis swaps them as
            // well; min and max give a rectangle of positive size in each case.
            const QRectF r = verticalLine ? QRectF(QPointF(std::min(a, b), dv.top()), QPointF(std::max(a, b), dv.bottom() + 1))
                                          : QRectF(QPointF(dv.left(), std::min(a, b)), QPointF(dv.right() + 1, std::max(a, b)));
            p.fillRect(r, QBrush(fill, BrushStyle(l.FillStyle)));
            p.setPen(pen);
            for (double v : {a, b})
                verticalLine ? p.drawLine(QPointF(v, dv.top()), QPointF(v, dv.bottom() + 1))
                             : p.drawLine(QPointF(dv.left(), v), QPointF(dv.right() + 1, v));
        } else {
            p.setPen(pen);
            verticalLine ? p.drawLine(QPointF(a, dv.top()), QPointF(a, dv.bottom() + 1))
                         : p.drawLine(QPointF(dv.left(), a), QPointF(dv.right() + 1, a));
        }
    }
}

// Finds an annotation's place in pixels. X and Y are converted separately, since the reference may
// take one from the channel's axis values and the other from percent of the data view. A channel
// name that matches nothing uses the first Y axis; with no Y axis at all, both count as percent.
QRectF TPlotChartPainter::AnnotationRect(const QRect &dv, const TPlotAnnotation &a) const
{
    const TPlotChannel *channel = nullptr;
    for (int i = 0; i < m_chart.ChannelCount(); ++i)
        if (m_chart.Channel(i)->Name.compare(a.ChannelName, Qt::CaseInsensitive) == 0)
            channel = m_chart.Channel(i);
    const TPlotYAxis *axis = channel ? AxisOf(*channel) : (m_chart.YAxisCount() ? m_chart.YAxis(0) : nullptr);
    const bool xChannel = axis && (a.Reference == PlotEnums::refChannel || a.Reference == PlotEnums::refXChannelYDataView);
    const bool yChannel = axis && (a.Reference == PlotEnums::refChannel || a.Reference == PlotEnums::refXDataViewYChannel);
    auto xPix = [&](double v) { return xChannel ? XPixel(dv, v) : PercentToPixel(dv, v, true, XVertical()); };
    auto yPix = [&](double v) { return yChannel ? YScale(*axis, dv).ToPixel(v) : PercentToPixel(dv, v, false, XVertical()); };
    auto pt = [&](double x, double y) { return XVertical() ? QPointF(yPix(y), xPix(x)) : QPointF(xPix(x), yPix(y)); };
    const QPointF p1 = pt(a.X, a.Y);
    // Not normalized: the corners keep the line's two ends, so that a line falling to the left
    // stays as it was given. Width or height may be negative, and a caller that wants an area has
    // to normalize it.
    if (a.Style == PlotEnums::asLine)
        return QRectF(p1, pt(a.X2, a.Y2));
    if (a.Style == PlotEnums::asText) {
        const QFontMetricsF fm(Font(a.Font));
        const QSizeF sz(fm.horizontalAdvance(a.Text) + 2, fm.height());
        // Text is centred on its point, unlike the other shapes, which start from it.
        return QRectF(p1 - QPointF(sz.width() / 2, sz.height() / 2), sz);
    }
    // Sizes in the reference's units: a width in X units, a height in Y units.
    const QPointF p2 = pt(a.X + a.Width, a.Y + a.Height);
    QRectF r = QRectF(p1, p2).normalized();
    if (a.Style == PlotEnums::asTextBox || a.Style == PlotEnums::asTextRectangle) {
        // A box never cuts its text: it grows around it when too small.
        const QFontMetricsF fm(Font(a.Font));
        const double w = fm.horizontalAdvance(a.Text) + 2.0 * fm.averageCharWidth();
        const double h = fm.height() * 1.5;
        const QPointF c = r.center();
        // Widened about the centre, so the box stays where it was put: a box from 100 to 120 whose
        // text needs 60 pixels becomes 80 to 140.
        if (r.width() < w)
            r = QRectF(c.x() - w / 2, r.top(), w, r.height());
        if (r.height() < h)
            r = QRectF(r.left(), c.y() - h / 2, r.width(), h);
    }
    return r;
}

bool TPlotChartPainter::ShowsAnnotation(const TPlotAnnotation &a)
{
    return a.Visible && a.Style != PlotEnums::asImage && a.Style != PlotEnums::asPolygon;
}

void TPlotChartPainter::paintAnnotations(QPainter &p, const QRect &dv)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_chart.AnnotationCount(); ++i) {
        const TPlotAnnotation &a = *m_chart.Annotation(i);
        if (!ShowsAnnotation(a))
            continue;
        const QRectF r = AnnotationRect(dv, a);
        // A value the scale cannot place, such as zero on a log axis, may give a position that is
        // not finite; the annotation is then left out.
        if (!std::isfinite(r.x()) || !std::isfinite(r.y()) || !std::isfinite(r.width()) || !std::isfinite(r.height()))
            continue;
        p.setPen(Pen(a.PenColor, a.PenWidth, a.PenStyle));
        p.setBrush(QBrush(Color(a.BrushColor), BrushStyle(a.BrushStyle)));
        const QFont font = Font(a.Font);
        switch (a.Style) {
        case PlotEnums::asText:
            p.setFont(font);
            p.setPen(FontColor(a.Font));
            p.drawText(r, Qt::AlignCenter, a.Text);
            break;
        case PlotEnums::asLine:
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        // The line crosses the whole data view at the annotation's X, so just one coordinate of
        // the rectangle matters.
        case PlotEnums::asLineX:
            XVertical() ? p.drawLine(QPointF(dv.left(), r.top()), QPointF(dv.right(), r.top()))
                        : p.drawLine(QPointF(r.left(), dv.top()), QPointF(r.left(), dv.bottom()));
            break;
        case PlotEnums::asLineY:
            XVertical() ? p.drawLine(QPointF(r.left(), dv.top()), QPointF(r.left(), dv.bottom()))
                        : p.drawLine(QPointF(dv.left(), r.top()), QPointF(dv.right(), r.top()));
            break;
        case PlotEnums::asRectangle:
        case PlotEnums::asTextRectangle:
        case PlotEnums::asTextBox:
            p.drawRect(r);
            if (a.Style != PlotEnums::asRectangle) {
                p.setFont(font);
                p.setPen(FontColor(a.Font));
                p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, a.Text);
            }
            break;
        case PlotEnums::asEllipse:
        case PlotEnums::asEllipse2:
            p.drawEllipse(r);
            break;
        default:
            break;  // images and polygons: no file carries their data
        }
    }
    p.restore();
}

// Finds the point closest to x by X alone; px and py are written when it returns true and left
// alone otherwise. The cursors and ChannelAt share it, so both pick the same point.
bool TPlotChartPainter::NearestPoint(const TPlotChannel &c, double x, double &px, double &py)
{
    const TPlotPointStore &s = c.Points();
    const uint64_t n = s.Count();
    if (n == 0)
        return false;
    // Binary search on X (the channel's runs grow; a stepped-back channel
    // gives a nearby point, not always the nearest).
    uint64_t a = 0, b = n;
    // Ends with a at the first point whose X is not below x, or at n when all are below; the min
    // after the loop brings that back to the last point.
    while (a < b) {
        const uint64_t m = a + (b - a) / 2;
        if (s.X(m) < x)
            a = m + 1;
        else
            b = m;
    }
    uint64_t best = std::min(a, n - 1);
    // The point before may be closer. On a tie the earlier one wins: between 10 and 20, x = 15
    // gives 10.
    if (best > 0 && std::abs(s.X(best - 1) - x) <= std::abs(s.X(best) - x))
        best -= 1;
    // Nulls carry no value: the nearest non-null neighbour within a few points.
    for (uint64_t k = 0; k < 64 && s.IsNull(best); ++k) {
        // The next point is tried first, then the search goes back one point at a time, for at
        // most 64 steps. Once it has stepped back, the point ahead is the null it came from, so
        // the search runs backwards from there.
        if (best + 1 < n && !s.IsNull(best + 1)) {
            ++best;
            break;
        }
        if (best == 0)
            return false;
        --best;
    }
    if (s.IsNull(best))
        return false;
    px = s.X(best);
    py = s.Y(best);
    return true;
}

// The text beside a cursor. The three delta styles return early from the switch; the others look
// up the channel's point nearest to the first pointer. The texts come from the table when one is
// given, else from the resources.
QString TPlotChartPainter::CursorHint(const TPlotDataCursor &cur, const QRect &dv, const TPlotTranslationTable *texts) const
{
    const TPlotChannel *channel = nullptr;
    for (int i = 0; i < m_chart.ChannelCount(); ++i)
        if (m_chart.Channel(i)->Name.compare(cur.ChannelName, Qt::CaseInsensitive) == 0)
            channel = m_chart.Channel(i);
    const TPlotXAxis &xa = *m_chart.XAxis();
    // Both pointers are taken along X here. The Y delta style measures in the other direction and
    // converts the same percents again in its own case.
    const double p1 = PercentToPixel(dv, cur.Pointer1Position, true, XVertical());
    const double p2 = PercentToPixel(dv, cur.Pointer2Position, true, XVertical());
    const double x1 = XFromPixel(dv, p1), x2 = XFromPixel(dv, p2);
    auto xText = [&](double v) { return AxisValueText(xa, v, TValuePlace::Cursor); };
    switch (cur.Style) {
    case PlotEnums::cursDeltaX: {
        // A date-time delta is a duration: written in seconds.
        const double d = (x2 - x1) * (IsDateTime(xa) ? 86400.0 : 1.0) * xa.CursorScaler;
        return QStringLiteral("\u0394X = %1").arg(FloatToStrF(d, ffGeneral, 6, 0));
    }
    case PlotEnums::cursInverseDeltaX: {
        const double d = (x2 - x1) * (IsDateTime(xa) ? 86400.0 : 1.0) * xa.CursorScaler;
        // Pointers on the same value would divide by zero, so the infinity sign is written
        // instead. Between pointers half a day apart on a date-time axis the difference is 43200
        // seconds and the hint its inverse.
        return d != 0 ? QStringLiteral("1/\u0394X = %1").arg(FloatToStrF(1.0 / d, ffGeneral, 6, 0)) : QStringLiteral("1/\u0394X = \u221E");
    }
    case PlotEnums::cursDeltaY: {
        const TPlotYAxis *axis = channel ? AxisOf(*channel) : (m_chart.YAxisCount() ? m_chart.YAxis(0) : nullptr);
        if (!axis)
            return QString();
        const TPlotScale ys = YScale(*axis, dv);
        const double y1 = ys.FromPixel(PercentToPixel(dv, cur.Pointer1Position, false, XVertical()));
        const double y2 = ys.FromPixel(PercentToPixel(dv, cur.Pointer2Position, false, XVertical()));
        // Pointer2 less Pointer1, so the sign shows the direction.
        return QStringLiteral("\u0394Y = %1").arg(AxisValueText(*axis, y2 - y1, TValuePlace::Cursor));
    }
    default:
        break;
    }
    if (!channel)
        return texts ? texts->Text(PlotChart_NoChannel) : ZentGetResourceString(PlotChart_NoChannel);
    double px = x1, py = 0;
    if (!NearestPoint(*channel, x1, px, py))
        return texts ? texts->Text(PlotChart_Empty) : ZentGetResourceString(PlotChart_Empty);
    // Without snapping the hint names the pointer's own X, while Y still comes from the nearest
    // point; no value is interpolated between points.
    if (!cur.SnapToDataPoint)
        px = x1;
    const TPlotYAxis *axis = AxisOf(*channel);
    const QString yt = axis ? AxisValueText(*axis, py, TValuePlace::Cursor) : QString();
    if (cur.Style == PlotEnums::cursValueX)
        return xText(px);
    if (cur.Style == PlotEnums::cursValueY)
        return yt;
    return QStringLiteral("%1, %2").arg(xText(px), yt);
}

// Draws the pointer lines, for the X and Y style also a line at the point's value, and then the
// hint on top. Cursor positions are percents of the data view, so a pointer stays in place while
// the data scrolls beneath it.
void TPlotChartPainter::paintCursors(QPainter &p, const QRect &dv)
{
    if (dv.isEmpty())
        return;
    for (int i = 0; i < m_chart.DataCursorCount(); ++i) {
        const TPlotDataCursor &c = *m_chart.DataCursor(i);
        if (!c.Visible)
            continue;
        const TPlotChannel *channel = nullptr;
        for (int k = 0; k < m_chart.ChannelCount(); ++k)
            if (m_chart.Channel(k)->Name.compare(c.ChannelName, Qt::CaseInsensitive) == 0)
                channel = m_chart.Channel(k);
        const QColor color = c.UseChannelColor && channel ? Color(channel->Color) : Color(c.Color);
        p.setPen(QPen(color, std::clamp(c.PointerPenWidth, 1, 20)));
        // The Y delta style is the one whose pointers lie on the Y direction.
        const bool alongX = c.Style != PlotEnums::cursDeltaY;
        const bool two = c.Style == PlotEnums::cursDeltaX || c.Style == PlotEnums::cursDeltaY ||
                         c.Style == PlotEnums::cursInverseDeltaX;
        const bool verticalLine = alongX != XVertical();
        // Returns the pixel the line was drawn on. The point lookup and the hint below start from
        // it, so they agree with the line on the screen.
        auto line = [&](double percent) {
            const double v = std::floor(PercentToPixel(dv, percent, alongX, XVertical())) + 0.5;
            verticalLine ? p.drawLine(QPointF(v, dv.top()), QPointF(v, dv.bottom() + 1))
                         : p.drawLine(QPointF(dv.left(), v), QPointF(dv.right() + 1, v));
            return v;
        };
        const double a = line(c.Pointer1Position);
        if (two)
            line(c.Pointer2Position);
        if (c.Style == PlotEnums::cursValueXY && channel) {
            double px, py;
            const TPlotYAxis *axis = AxisOf(*channel);
            // The second line is drawn across the first, at the nearest point's Y. A channel
            // without a usable point leaves just the pointer.
            if (axis && NearestPoint(*channel, XFromPixel(dv, a), px, py)) {
                const QPointF q = ToPixel(dv, *axis, c.SnapToDataPoint ? px : XFromPixel(dv, a), py);
                if (std::isfinite(q.y()) && std::isfinite(q.x()))
                    XVertical() ? p.drawLine(QPointF(q.x(), dv.top()), QPointF(q.x(), dv.bottom() + 1))
                                : p.drawLine(QPointF(dv.left(), q.y()), QPointF(dv.right() + 1, q.y()));
            }
        }
        if (!c.HintShow)
            continue;
        const QString hint = CursorHint(c, dv, nullptr);
        if (hint.isEmpty())
            continue;
        const QFont font = Font(c.Font);
        const QFontMetrics fm(font);
        const QSize sz(fm.horizontalAdvance(hint) + 8, fm.height() + 4);
        const double along = PercentToPixel(dv, c.HintPosition, !alongX, XVertical());
        // Four pixels beside the line, and at HintPosition percent along it. For hsTopLeft the
        // hint goes to the other side, so its own size is subtracted as well.
        QPointF at = verticalLine ? QPointF(a + 4, along) : QPointF(along, a + 4);
        if (c.HintOrientationSide == PlotEnums::hsTopLeft)
            at = verticalLine ? QPointF(a - 4 - sz.width(), along) : QPointF(along, a - 4 - sz.height());
        QRectF r(at, QSizeF(sz));
        // Kept inside the data view.
        r.moveLeft(std::clamp(r.left(), double(dv.left()), std::max(double(dv.left()), dv.right() - r.width())));
        // The upper bound is raised to the view's start when the hint is larger than the view; the
        // hint then begins at the edge, and clamp gets ordered bounds.
        r.moveTop(std::clamp(r.top(), double(dv.top()), std::max(double(dv.top()), dv.bottom() - r.height())));
        p.fillRect(r, QColor(255, 255, 225));
        p.setPen(QColor(80, 80, 80));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setFont(font);
        p.setPen(FontColor(c.Font));
        p.drawText(r, Qt::AlignCenter, hint);
    }
}

// The index of the channel under a point, or -1. The legend is asked first, by its rows, and then
// the data view, by the distance to a trace's nearest point.
int TPlotChartPainter::ChannelAt(const TPlotLayoutResult &layout, QPoint p) const
{
    if (const TPlotLayoutBox *box = layout.Find(m_chart.Legend()); box && box->Rect.contains(p)) {
        const TPlotLegend &l = *m_chart.Legend();
        const QFontMetrics fm(Font(l.Font));
        const double rowH = fm.height() * (1.0 + std::clamp(l.RowSpacing, 0.0, 10.0));
        // Starts where paintLegend puts its first row: after the top margin and the title row.
        double y = box->Rect.top() + std::clamp(l.MarginTop, 0.0, 10.0) * fm.height() + legendTitleHeight();
        for (int i = 0, rows = 0; i < m_chart.ChannelCount() && rows < MaxLegendRows; ++i) {
            const TPlotChannel &c = *m_chart.Channel(i);
            if (!c.Visible || !c.VisibleInLegend)
                continue;
            ++rows;
            if (p.y() >= y && p.y() < y + rowH)
                return i;
            y += rowH;
        }
        // A point in the legend but on no row ends the search, even if a trace should lie beneath
        // it.
        return -1;
    }
    const QRect dv = layout.DataView;
    if (!dv.contains(p))
        return -1;
    constexpr double Near = 4.0;
    const double x = XFromPixel(dv, XVertical() ? p.y() : p.x());
    // Backwards, because among channels of one Layer the later is painted on top and should be
    // found first.
    for (int i = m_chart.ChannelCount() - 1; i >= 0; --i) {
        const TPlotChannel &c = *m_chart.Channel(i);
        const TPlotYAxis *axis = AxisOf(c);
        double px, py;
        if (!c.Visible || !c.TraceVisible || !axis || !NearestPoint(c, x, px, py))
            continue;
        const QPointF q = ToPixel(dv, *axis, px, py);
        // Within 4 pixels both ways of the point nearest in X. The line between two distant points
        // does not count as a hit.
        if (std::abs(q.x() - p.x()) <= Near && std::abs(q.y() - p.y()) <= Near)
            return i;
    }
    return -1;
}
