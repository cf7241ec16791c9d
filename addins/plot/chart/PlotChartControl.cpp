/*
 * Moves the chart's axes by zooming, scrolling, fitting and tracking, with setRange as the one
 * place that writes Min and Span. FrameDue drives the live view: when m_dirty is set and the frame
 * interval has passed, it calls Track, which compares the tracked axes with the range of their
 * channels. Pause stores axis ranges in m_saved and holds Track off until Resume, which puts back
 * those marked for it and tracks again. Annotation positions are converted between percent and
 * axis values here too.
 */
#include "addins/plot/chart/PlotChartControl.h"

#include "addins/plot/chart/PlotChartPainter.h"
#include "addins/plot/model/PlotChart.h"

#include <QDateTime>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Zooming never makes a span that doubles cannot tell apart from its Min.
constexpr double MinRelativeSpan = 1e-12;
constexpr double MaxSpan = 1e300;

double getD(const TPlotObject &o, const char *name) { return o.property(name).toDouble(); }
// A range that is not finite or has no positive span leaves the axis as it was, so callers need
// not check their arithmetic. The smallest span grows with Min: at Min 1e6 it is 1e-6.
void setRange(TPlotObject &o, double min, double span)
{
    if (!std::isfinite(min) || !std::isfinite(span) || span <= 0)
        return;
    span = std::clamp(span, std::max(std::abs(min) * MinRelativeSpan, std::numeric_limits<double>::min()), MaxSpan);
    o.setProperty("Min", min);
    o.setProperty("Span", span);
}

struct TRange
{
    // Starts inverted, so Valid() is false until Add has taken a finite pair, and that first pair
    // sets both ends.
    double Min = std::numeric_limits<double>::infinity();
    double Max = -std::numeric_limits<double>::infinity();
    bool Valid() const { return Min <= Max; }
    void Add(double lo, double hi)
    {
        if (std::isfinite(lo) && std::isfinite(hi)) {
            Min = std::min(Min, lo);
            Max = std::max(Max, hi);
        }
    }
};

TRange xRange(const TPlotChart &chart, bool trackingOnly)
{
    TRange r;
    for (int i = 0; i < chart.ChannelCount(); ++i) {
        const TPlotChannel &c = *chart.Channel(i);
        if (c.Points().Count() == 0 || (trackingOnly && !c.XAxisTrackingEnabled))
            continue;
        // X grows in nearly every channel: the ends are its range (a
        // stepped-back channel is covered by its first and last too, mostly).
        const TPlotPointStore &s = c.Points();
        r.Add(std::min(s.X(0), s.X(s.Count() - 1)), std::max(s.X(0), s.X(s.Count() - 1)));
    }
    return r;
}

// Merges the Y extremes of the channels that the painter assigns to this axis. Without a painter
// no channel matches and the range stays invalid, which fit and trackAxis ignore.
TRange yRange(const TPlotChart &chart, const TPlotYAxis &axis, const TPlotChartPainter *painter, bool trackingOnly)
{
    TRange r;
    for (int i = 0; i < chart.ChannelCount(); ++i) {
        const TPlotChannel &c = *chart.Channel(i);
        if (c.Points().ValueCount() == 0 || (trackingOnly && !c.YAxisTrackingEnabled))
            continue;
        const TPlotYAxis *a = painter ? painter->AxisOf(c) : nullptr;
        if (a != &axis)
            continue;
        r.Add(c.Points().MinY(), c.Points().MaxY());
    }
    return r;
}

void fit(TPlotObject &axis, TRange r)
{
    if (!r.Valid())
        return;
    // Without the pad the span would be 0 and setRange would ignore it. Values all at 50 give 45
    // to 55, all at 0 give -1 to 1.
    if (r.Max == r.Min) {
        // A flat trace gets a range around it.
        const double pad = r.Min != 0 ? std::abs(r.Min) * 0.1 : 1.0;
        r.Min -= pad;
        r.Max += pad;
    }
    setRange(axis, r.Min, r.Max - r.Min);
}

void trackAxis(TPlotObject &axis, int style, const TRange &data)
{
    if (!data.Valid())
        return;
    // The floor on span keeps the divisions below from dividing by zero.
    const double min = getD(axis, "Min"), span = std::max(getD(axis, "Span"), 1e-300), max = min + span;
    switch (style) {
    case PlotEnums::tsScaleMinMax:
        fit(axis, data);
        break;
    case PlotEnums::tsScaleMax:
        if (data.Max > max)
            setRange(axis, min, data.Max - min);
        break;
    // Moves only the lower end: the new span is measured from the old max, which stays put.
    case PlotEnums::tsScaleMin:
        if (data.Min < min)
            setRange(axis, data.Min, max - data.Min);
        break;
    case PlotEnums::tsScrollSmooth:
        if (data.Max > max)
            setRange(axis, data.Max - span, span);
        break;
    // Advances by whole spans. With 0 to 10 shown and data up to 23, ceil(13 / 10) is 2 pages, so
    // the axis goes to 20 to 30.
    case PlotEnums::tsScrollPage:
        if (data.Max > max)
            setRange(axis, min + std::ceil((data.Max - max) / span) * span, span);
        break;
    case PlotEnums::tsExpandMinMax:
        if (data.Min < min || data.Max > max)
            fit(axis, TRange {std::min(min, data.Min), std::max(max, data.Max)});
        break;
    case PlotEnums::tsExpandCollapse:
    case PlotEnums::tsExpandCollapseFast: {
        const bool fast = style == PlotEnums::tsExpandCollapseFast;
        const bool outside = data.Min < min || data.Max > max;
        // Collapse once the data fills less than half (fast: any less) of the span.
        const double used = (data.Max - data.Min) / span;
        if (outside || (fast ? used < 0.999 : used < 0.5)) {
            TRange padded = data;
            const double pad = (data.Max - data.Min) * 0.05;
            padded.Min -= pad;
            padded.Max += pad;
            fit(axis, padded);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

TPlotChartControl::TPlotChartControl(TPlotChart &chart) : m_chart(chart) {}

int64_t TPlotChartControl::Now() const
{
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

// Keeps the value at about in the same relative place. Min 0, Span 100, factor 2 and about 25 give
// Min 12.5 and Span 50, with 25 a quarter of the way along both times. A factor below 1 widens the
// range.
void TPlotChartControl::ZoomAxis(TPlotObject &axis, double factor, double about)
{
    if (!(factor > 0) || !std::isfinite(factor) || !std::isfinite(about))
        return;
    const double min = getD(axis, "Min"), span = getD(axis, "Span");
    const double newSpan = span / factor;
    setRange(axis, about - (about - min) / factor, newSpan);
}

void TPlotChartControl::ZoomAll(double factor)
{
    // Comes before the axes change, so that the ranges stored for Resume are those from before the
    // zoom.
    Pause();
    auto mid = [](const TPlotObject &a) { return getD(a, "Min") + getD(a, "Span") / 2; };
    ZoomAxis(*m_chart.XAxis(), factor, mid(*m_chart.XAxis()));
    for (int i = 0; i < m_chart.YAxisCount(); ++i)
        ZoomAxis(*m_chart.YAxis(i), factor, mid(*m_chart.YAxis(i)));
}

// The share is a fraction of the span: Min 10 and Span 40 with 0.25 move to Min 20, and a negative
// share scrolls back.
void TPlotChartControl::ScrollAxis(TPlotObject &axis, double share)
{
    const double span = getD(axis, "Span");
    setRange(axis, getD(axis, "Min") + span * share, span);
}

void TPlotChartControl::ZoomToBox(const TPlotChartPainter &painter, const QRect &dv, const QRectF &box)
{
    const QRectF b = box.normalized();
    // A click or a sliver is no box.
    if (b.width() < 3 || b.height() < 3)
        return;
    // Follows the size test, so a mere click does not pause tracking.
    Pause();
    const bool vertical = painter.XVertical();
    const double x1 = painter.XFromPixel(dv, vertical ? b.bottom() : b.left());
    const double x2 = painter.XFromPixel(dv, vertical ? b.top() : b.right());
    // Taking the smaller end and the absolute distance gives a positive span whichever way the
    // axis runs.
    setRange(*m_chart.XAxis(), std::min(x1, x2), std::abs(x2 - x1));
    for (int i = 0; i < m_chart.YAxisCount(); ++i) {
        TPlotYAxis &y = *m_chart.YAxis(i);
        const TPlotScale s = painter.YScale(y, dv);
        const double y1 = s.FromPixel(vertical ? b.left() : b.bottom());
        const double y2 = s.FromPixel(vertical ? b.right() : b.top());
        setRange(y, std::min(y1, y2), std::abs(y2 - y1));
    }
}

// A null axis fits all of them. Channels with tracking switched off count here too, and an axis
// without data keeps its range.
void TPlotChartControl::ZoomToFit(TPlotObject *axis)
{
    TPlotChartPainter painter(m_chart);
    if (axis == m_chart.XAxis() || !axis)
        fit(*m_chart.XAxis(), xRange(m_chart, false));
    for (int i = 0; i < m_chart.YAxisCount(); ++i)
        if (!axis || axis == m_chart.YAxis(i))
            fit(*m_chart.YAxis(i), yRange(m_chart, *m_chart.YAxis(i), &painter, false));
}

// Clears first, so it also replaces values stored by hand, which Pause would keep.
void TPlotChartControl::saveAxes()
{
    m_saved.clear();
    StoreResumeValues(m_chart.XAxis());
    for (int i = 0; i < m_chart.YAxisCount(); ++i)
        StoreResumeValues(m_chart.YAxis(i));
}

void TPlotChartControl::StoreResumeValues(const TPlotObject *axis)
{
    m_saved[axis] = {getD(*axis, "Min"), getD(*axis, "Span")};
}

// A second call does nothing, so zooming again while paused does not overwrite the ranges from
// before the first zoom.
void TPlotChartControl::Pause()
{
    if (m_paused)
        return;
    // Values stored by hand before the pause stay; the other axes keep where they are now.
    auto keep = [this](const TPlotObject *axis) {
        if (!m_saved.count(axis))
            StoreResumeValues(axis);
    };
    keep(m_chart.XAxis());
    for (int i = 0; i < m_chart.YAxisCount(); ++i)
        keep(m_chart.YAxis(i));
    m_paused = true;
}

void TPlotChartControl::Resume()
{
    if (!m_paused)
        return;
    // Must be cleared before Track below, which returns at once while paused.
    m_paused = false;
    auto restore = [this](TPlotObject *axis) {
        if (!axis->property("RestoreValuesOnResume").toBool())
            return;
        if (auto it = m_saved.find(axis); it != m_saved.end())
            setRange(*axis, it->second.first, it->second.second);
    };
    restore(m_chart.XAxis());
    for (int i = 0; i < m_chart.YAxisCount(); ++i)
        restore(m_chart.YAxis(i));
    // Emptied so that the next Pause stores fresh ranges instead of keeping these.
    m_saved.clear();
    Track();
    m_dirty = true;
}

// An axis moves only if both its own TrackingEnabled and the chart's switch for its direction are
// on.
void TPlotChartControl::Track()
{
    if (m_paused)
        return;
    TPlotXAxis &x = *m_chart.XAxis();
    if (x.TrackingEnabled && m_chart.Switches.AutoXAxisTracking)
        trackAxis(x, x.TrackingStyle, xRange(m_chart, true));
    if (!m_chart.Switches.AutoYAxesTracking)
        return;
    TPlotChartPainter painter(m_chart);
    for (int i = 0; i < m_chart.YAxisCount(); ++i) {
        TPlotYAxis &y = *m_chart.YAxis(i);
        if (y.TrackingEnabled)
            trackAxis(y, y.TrackingStyle, yRange(m_chart, y, &painter, true));
    }
}

// Milliseconds between frames: a rate of 20 gives 50, and rates of 1 or less give 1000, so the
// division never meets zero.
int TPlotChartControl::FrameInterval() const
{
    return 1000 / std::clamp(m_chart.UpdateFrameRate, 1, 20);
}

bool TPlotChartControl::FrameDue()
{
    if (!m_dirty)
        return false;
    const int64_t now = Now();
    // Returns with m_dirty still set, so the change is not lost and a later call picks it up.
    if (now - m_lastFrame < FrameInterval())
        return false;
    m_lastFrame = now;
    m_dirty = false;
    Track();
    return true;
}

void TPlotChartControl::SetAnnotationReference(TPlotAnnotation &a, int reference) const
{
    const auto channelX = [](int r) { return r == PlotEnums::refChannel || r == PlotEnums::refXChannelYDataView; };
    const auto channelY = [](int r) { return r == PlotEnums::refChannel || r == PlotEnums::refXDataViewYChannel; };
    const TPlotYAxis *yAxis = m_chart.YAxisCount() ? m_chart.YAxis(0) : nullptr;
    TPlotChartPainter painter(m_chart);
    // The channel's own axis replaces the first Y axis as the basis for converting; if several
    // channels share the name, the last one counts.
    for (int i = 0; i < m_chart.ChannelCount(); ++i)
        if (m_chart.Channel(i)->Name.compare(a.ChannelName, Qt::CaseInsensitive) == 0)
            yAxis = painter.AxisOf(*m_chart.Channel(i));
    // With Min 200 and Span 50, a position of 10 percent becomes 205 and a size of 10 percent
    // becomes 5, as sizes take no offset. The other direction reverses this.
    auto convert = [](double &pos, double *size, double min, double span, bool toChannel) {
        if (!(span > 0) || !std::isfinite(span) || !std::isfinite(min))
            return;
        if (toChannel) {
            pos = min + pos / 100.0 * span;
            if (size)
                *size = *size / 100.0 * span;
        } else {
            pos = (pos - min) / span * 100.0;
            if (size)
                *size = *size / span * 100.0;
        }
    };
    const int from = a.Reference;
    const TPlotXAxis &x = *m_chart.XAxis();
    // X and Y are tested apart, since a mixed reference ties one to the axis and the other to
    // percent; a direction whose kind stays the same is not converted.
    if (channelX(from) != channelX(reference)) {
        convert(a.X, &a.Width, x.Min, x.Span, channelX(reference));
        convert(a.X2, nullptr, x.Min, x.Span, channelX(reference));
    }
    if (yAxis && channelY(from) != channelY(reference)) {
        convert(a.Y, &a.Height, yAxis->Min, yAxis->Span, channelY(reference));
        convert(a.Y2, nullptr, yAxis->Min, yAxis->Span, channelY(reference));
    }
    a.Reference = PlotEnums::TReference(std::clamp(reference, 0, 3));
}
