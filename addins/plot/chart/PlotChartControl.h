#pragma once
// What the chart does to its axes, without a window: zoom (by a factor, to
// a box, to fit the data), scroll, the tracking styles that follow live
// data, pause and resume (with RestoreValuesOnResume), and the frame pacing
// that turns many appends into at most UpdateFrameRate repaints a second.
// Time comes from an injected clock, so that tests run on a manual one.

#include <QRectF>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

class TPlotAnnotation;
class TPlotChart;
class TPlotChartPainter;
class TPlotObject;
class QRect;

enum class TPlotMouseMode { Scroll, Zoom, ZoomBox, Select, Cursor };

class TPlotChartControl
{
public:
    using TClock = std::function<int64_t()>;  // milliseconds

    explicit TPlotChartControl(TPlotChart &chart);
    void SetClock(TClock clock) { m_clock = std::move(clock); }
    int64_t Now() const;

    TPlotMouseMode Mode() const { return m_mode; }
    void SetMode(TPlotMouseMode mode) { m_mode = mode; }

    // Zoom about the middle of every axis (factor > 1 zooms in).
    void ZoomAll(double factor);
    // Zoom one axis (X or Y) about a value.
    static void ZoomAxis(TPlotObject &axis, double factor, double about);
    // The X axis and every Y axis to the box (widget pixels inside the data view).
    void ZoomToBox(const TPlotChartPainter &painter, const QRect &dataView, const QRectF &box);
    // One axis to its data, or (axis null) the X axis and then every Y axis.
    void ZoomToFit(TPlotObject *axis = nullptr);
    // Moves an axis by a share of its span (positive: towards larger values).
    static void ScrollAxis(TPlotObject &axis, double spanShare);

    // Gives an annotation another reference, converting its position (and
    // size) between a channel's axis values and percent of the data view. An
    // axis whose span is <= 0 (or not a number) converts nothing: the value stays.
    void SetAnnotationReference(TPlotAnnotation &annotation, int reference) const;

    // The user moved an axis: tracking pauses (the values before are kept for
    // RestoreValuesOnResume).
    void Pause();
    void Resume();
    // Keeps the axes' present values as those a resume restores.
    void StoreResumeValues() { saveAxes(); }
    // The resume values of one axis; the others keep theirs.
    void StoreResumeValues(const TPlotObject *axis);
    bool Paused() const { return m_paused; }

    // Applies the tracking styles to the data now in the channels.
    void Track();

    // New points or changes: a repaint is due, paced to UpdateFrameRate.
    void Invalidate() { m_dirty = true; }
    bool Dirty() const { return m_dirty; }
    // True when a frame should be drawn now (then tracking has been applied).
    bool FrameDue();
    int FrameInterval() const;  // milliseconds

private:
    void saveAxes();

    TPlotChart &m_chart;
    TClock m_clock;
    TPlotMouseMode m_mode = TPlotMouseMode::Scroll;
    bool m_paused = false;
    bool m_dirty = true;
    int64_t m_lastFrame = INT64_MIN / 2;
    std::map<const TPlotObject *, std::pair<double, double>> m_saved;
};
