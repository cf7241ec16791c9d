#pragma once
// Draws a chart (its blocks, grid, traces, limits, annotations, data
// cursors and toolbar) onto any paint device: the widget, an image, an SVG
// file or a printer page. Also the one place that maps between values and
// pixels for a given layout, which the widget's mouse handling uses too.

#include "addins/plot/chart/PlotChartLayout.h"
#include "addins/plot/chart/PlotDecimator.h"
#include "addins/plot/chart/PlotScale.h"
#include "addins/plot/model/PlotEnums.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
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

// What drawing one channel's trace reads of it, copied on the model's thread
// so that the trace may be drawn on another.
struct TPlotTraceStyle
{
    int Color = 0;
    bool DigitalEnabled = false;
    PlotEnums::TInterpolationStyle InterpolationStyle = PlotEnums::isStraightLine;
    int TraceLineWidth = 1;
    PlotEnums::TTraceLineStyle TraceLineStyle = PlotEnums::tlsSolid;
    bool FillEnabled = false;
    double FillReference = 0.0;
    bool FillUseChannelColor = true;
    int FillColor = 0;
    PlotEnums::TBrushStyle FillStyle = PlotEnums::bsSolid;
    bool MarkersVisible = false;
    int MarkersTurnOffLimit = 0;
    bool MarkersPenUseChannelColor = true;
    int MarkersPenColor = 0;
    int MarkersPenWidth = 1;
    bool MarkersBrushUseChannelColor = true;
    int MarkersBrushColor = 0;
    PlotEnums::TBrushStyle MarkersBrushStyle = PlotEnums::bsSolid;
    int MarkersSize = 3;
    PlotEnums::TMarkerStyle MarkersStyle = PlotEnums::msCircle;

    static TPlotTraceStyle Of(const TPlotChannel &channel);
};

// One channel's share of a trace frame: its points as they were when the
// frame was made (under the store's lease), its columns, scales and style.
struct TPlotTraceJob
{
    const void *Id = nullptr;  // the channel, only to know it again
    TPlotPointView View;
    TPlotTraceStyle Style;
    TPlotColumns Cols;
    TPlotScale Xs, Ys;
    double Origin = 0;   // the data view's edge along X
    double Across0 = 0;  // and across it
    bool Vertical = false;
    bool Leased = false;
    TPlotRunIndex *Runs = nullptr;  // set while drawn
    std::vector<TPlotVertex> Vertices;
};

// The chart's background and the data view's fill and grid, worked out on the
// model's thread and drawn on any (the render thread draws it under the traces
// so that the model's thread copies one opaque layer instead of blending).
struct TPlotBackdrop
{
    QRect Chart;  // the whole chart (the gradient runs over it)
    bool Gradient = false;
    QColor Color, GradientStart, GradientStop;
    QRect View;   // the data view; empty: none shown
    bool ViewFill = false;
    QColor ViewColor;
    struct TLines
    {
        QPen Pen;
        std::vector<QLineF> Lines;
    };
    std::vector<TLines> Lines;  // grid lines and frame, in drawing order

    void PaintChart(QPainter &p, const QRect &area) const;
    void PaintView(QPainter &p) const;
    // What the drawing depends on, for a frame's key.
    void AppendKey(std::vector<double> &key) const;
};

// Everything a trace layer is drawn from, made on the model's thread and
// drawn on any (TPlotChartPainter::RenderTraceFrame); it holds the stores'
// leases until drawn or dropped, so the channels wait before they clear.
struct TPlotTraceFrame
{
    QSize Size;
    std::vector<double> Key;  // TPlotChartPainter::TraceKey of the frame (and of its backdrop)
    // With a backdrop the layer is opaque: the data view as shown, traces on top.
    std::shared_ptr<const TPlotBackdrop> Backdrop;
    std::vector<TPlotTraceJob> Jobs;
    size_t Vertices = 0;      // drawn (after decimation)

    TPlotTraceFrame() = default;
    TPlotTraceFrame(TPlotTraceFrame &&) = default;
    TPlotTraceFrame &operator=(TPlotTraceFrame &&other);
    TPlotTraceFrame(const TPlotTraceFrame &) = delete;
    TPlotTraceFrame &operator=(const TPlotTraceFrame &) = delete;
    ~TPlotTraceFrame() { ReleaseLeases(); }
    void ReleaseLeases();
};

// The run indexes of the channels a renderer draws (by TPlotTraceJob::Id).
using TPlotRunIndexes = std::map<const void *, TPlotRunIndex>;

struct TPlotPaintOptions
{
    bool ToolBar = true;                          // false for prints and images
    const TPlotToolBarButtons *Buttons = nullptr;  // the toolbar's buttons (none: no toolbar)
    int HoverButton = -1;
    QRect ZoomBox;                                // the rubber band while dragging one
    const QObject *Selected = nullptr;            // drawn with a focus frame
    // A trace layer drawn elsewhere (a render thread), the data view's size;
    // none or another size: the painter draws the traces itself. Opaque: the
    // layer holds the data view's backdrop too (a frame made with a chart size).
    const QImage *Traces = nullptr;
    bool TracesOpaque = false;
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
    // What the trace layer of a data view depends on: equal keys, equal layers.
    std::vector<double> TraceKey(const QRect &dataView) const { return traceKey(dataView); }
    // The key of a frame made with the chart's size (its backdrop included).
    std::vector<double> TraceKey(const QRect &dataView, QSize chartSize) const;
    // The trace layer in two steps, for a render thread: the frame is made on
    // the model's thread (the stores' writer), drawn on any thread into layer
    // (made or resized to the frame's size). Given the chart's size the frame
    // carries the data view's backdrop and the layer comes out opaque.
    TPlotTraceFrame MakeTraceFrame(const QRect &dataView, QSize chartSize = QSize()) const;
    // The chart's background and the data view's fill and grid for a layout.
    TPlotBackdrop Backdrop(QSize size, const QRect &dataView) const;
    static void RenderTraceFrame(TPlotTraceFrame &frame, TPlotRunIndexes &runs, QImage &layer);

    // The channel's point nearest to X (by X); false when it has none.
    static bool NearestPoint(const TPlotChannel &channel, double x, double &px, double &py);
    // Images and polygons: no file carries their data, they are kept and drawn as nothing.
    static bool ShowsAnnotation(const TPlotAnnotation &a);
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
    static QRect clipOf(const TPlotLayoutBox &box, const QRect &all);
    void paintAxis(QPainter &p, const TPlotLayoutBox &box, const QRect &dv, const QRect &all);
    void paintLegend(QPainter &p, const TPlotLayoutBox &box);
    int legendValueWidth(const QFontMetrics &fm) const;
    QStringList legendCaptions() const;
    std::vector<int> legendColumnWidths(const QFontMetrics &fm) const;
    // The name column: the widest visible title, capped by ChannelNameMaxWidth.
    int legendNameWidth() const;
    double legendTitleHeight() const;
    void paintLabel(QPainter &p, const TPlotLayoutBox &box);
    void paintLimits(QPainter &p, const QRect &dv);
    void paintAnnotations(QPainter &p, const QRect &dv);
    void paintCursors(QPainter &p, const QRect &dv);
    bool prepare(const TPlotChannel &channel, const QRect &dv, TPlotTraceJob &job) const;
    static void decimate(TPlotTraceJob &job);
    static void decimateAll(std::vector<TPlotTraceJob> &jobs);
    static void paintChannel(TPlotTraceJob &job, QImage &layer);

    TPlotChart &m_chart;
    TPlotRunIndexes m_runs;
    QImage m_layer;
    std::vector<double> m_layerKey;
    uint64_t m_revision = 0;
    std::vector<double> traceKey(const QRect &dataView) const;
    size_t m_lastVertices = 0;
};
