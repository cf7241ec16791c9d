#pragma once
// Draws a chart (its blocks, grid, traces, limits, annotations, data
// cursors and toolbar) onto any paint device: the widget, an image, an SVG
// file or a printer page. Also the one place that maps between values and
// pixels for a given layout, which the widget's mouse handling uses too.

#include "addins/plot/chart/PlotChartLayout.h"
#include "addins/plot/chart/PlotDecimator.h"
#include "addins/plot/chart/PlotScale.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QFontMetrics;
class QPainter;
class TPlotChannel;
class TPlotChart;
class TPlotDataCursor;
class TPlotYAxis;
class TPlotAnnotation;
class TPlotLimit;
class TPlotToolBarButtons;
class TPlotTranslationTable;

struct TPlotPaintOptions
{
    bool ToolBar = true;                          // false for prints and images
    const TPlotToolBarButtons *Buttons = nullptr;  // the toolbar's buttons (none: no toolbar)
    int HoverButton = -1;
    QRect ZoomBox;                                // the rubber band while dragging one
    const QObject *Selected = nullptr;            // drawn with a focus frame
};

class TPlotChartPainter
{
public:
    explicit TPlotChartPainter(TPlotChart &chart);

    TPlotChart &Chart() const { return m_chart; }
    TPlotLayoutResult Layout(QSize size, bool withToolBar, bool includeHidden = false) const;
    void Paint(QPainter &p, QSize size, const TPlotPaintOptions &options);

    // Scales for a layout's data view (the X axis along its direction, a Y
    // axis over its StartPercent..StopPercent share).
    TPlotScale XScale(const QRect &dataView) const;
    TPlotScale YScale(const TPlotYAxis &axis, const QRect &dataView) const;
    TPlotYAxis *AxisOf(const TPlotChannel &channel) const;
    bool XVertical() const;
    // A point in the widget for (x, y) on a channel's axes, and back.
    QPointF ToPixel(const QRect &dataView, const TPlotYAxis &axis, double x, double y) const;
    void FromPixel(const QRect &dataView, const TPlotYAxis &axis, QPointF p, double &x, double &y) const;
    // Position along the X direction (pixels) of X value, and back.
    double XPixel(const QRect &dataView, double x) const;
    double XFromPixel(const QRect &dataView, double pixel) const;

    // The trace layer alone, the size of the data view (used by the benchmark too).
    // It is kept and given again while the data view, the axes' ranges and
    // the channels' point counts stay as they were and Invalidate was not
    // called (a hover or a cursor drag draws no trace anew).
    const QImage &RenderTraces(const QRect &dataView);
    // The model changed in a way the point counts do not show (styles, visibility).
    void Invalidate() { ++m_revision; }
    // Points drawn by the last RenderTraces (after decimation).
    size_t LastVertexCount() const { return m_lastVertices; }

    // The channel's point nearest to X (by X); false when it has none.
    static bool NearestPoint(const TPlotChannel &channel, double x, double &px, double &py);
    // The annotation's rectangle or line end points in widget pixels.
    QRectF AnnotationRect(const QRect &dataView, const TPlotAnnotation &a) const;
    // The pixel position (across the data view) of a limit's line n (1 or 2).
    double LimitPixel(const QRect &dataView, const TPlotLimit &limit, int line) const;
    // A cursor pointer's position along its direction in pixels, and back (percent of the data view).
    static double PercentToPixel(const QRect &dataView, double percent, bool alongX, bool xVertical);
    static double PixelToPercent(const QRect &dataView, double pixel, bool alongX, bool xVertical);
    QString CursorHint(const TPlotDataCursor &cursor, const QRect &dataView, const TPlotTranslationTable *texts) const;

    int Measure(const TPlotObject &object, bool horizontal) const;

    // The channel under a point: its legend row, or its trace within a few
    // pixels (by the point nearest in X); -1 when none.
    int ChannelAt(const TPlotLayoutResult &layout, QPoint p) const;

    // Texts for the labels of a Y axis that shows enum texts (LabelShowEnumStrings):
    // true and text set when a channel on the axis names the value.
    std::function<bool(const TPlotYAxis &axis, double value, QString &text)> YLabelText;

private:
    void paintDataView(QPainter &p, const QRect &dv);
    void paintAxis(QPainter &p, const TPlotLayoutBox &box, const QRect &dv);
    void paintLegend(QPainter &p, const TPlotLayoutBox &box);
    int legendValueWidth(const QFontMetrics &fm) const;
    QStringList legendCaptions() const;
    std::vector<int> legendColumnWidths(const QFontMetrics &fm) const;
    double legendTitleHeight() const;
    void paintLabel(QPainter &p, const TPlotLayoutBox &box);
    void paintLimits(QPainter &p, const QRect &dv);
    void paintAnnotations(QPainter &p, const QRect &dv);
    void paintCursors(QPainter &p, const QRect &dv);
    // One channel's share of a frame: its columns and scales, then its line.
    struct TTraceJob
    {
        const TPlotChannel *Channel = nullptr;
        TPlotRunIndex *Runs = nullptr;
        TPlotColumns Cols;
        TPlotScale Xs, Ys;
        double Origin = 0;
        std::vector<TPlotVertex> Vertices;
    };
    bool prepare(const TPlotChannel &channel, const QRect &dv, TTraceJob &job);
    static void decimate(TTraceJob &job);
    void decimateAll();
    void paintChannel(TTraceJob &job, const QRect &dv, QImage &layer);

    TPlotChart &m_chart;
    std::map<const TPlotChannel *, TPlotRunIndex> m_runs;
    std::vector<TTraceJob> m_jobs;
    std::vector<QPointF> m_points;
    QImage m_layer;
    std::vector<double> m_layerKey;
    uint64_t m_revision = 0;
    std::vector<double> traceKey(const QRect &dataView) const;
    size_t m_lastVertices = 0;
};
