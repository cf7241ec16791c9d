#pragma once
// The chart window: the plot model drawn and worked with mouse and keys.
// It stays thin: layout, drawing and axis control live in the plain classes
// it holds (TPlotChartPainter, TPlotChartControl, TPlotToolBarButtons), so
// the plotter window and the plot browser use those directly where they can.
//
// Live data: the caller appends to the channels' stores and calls
// DataChanged(), which only marks the chart; a timer draws at most
// UpdateFrameRate frames a second, so appends never wait for drawing. The
// traces are drawn on a render thread (TPlotTraceRenderer) from the stores'
// published counts; a repaint composes the newest finished trace layer with
// axes, legend, cursors and the rest, and hands the next frame over when the
// data or the axes moved on.

#include "addins/plot/chart/PlotChartControl.h"
#include "addins/plot/chart/PlotChartExport.h"
#include "addins/plot/chart/PlotChartPainter.h"
#include "addins/plot/chart/PlotChartTexts.h"
#include "addins/plot/chart/PlotToolBarButtons.h"
#include "addins/plot/chart/PlotTraceRenderer.h"
#include "addins/plot/model/PlotObject.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QMenu;
class QPrinter;
class TPlotChart;

// What a right click or a double click hit; a handler of a right click sets
// Cancel to keep the chart's own menu away.
struct TPlotChartClick
{
    TPlotObjectKind Kind = TPlotObjectKind::Chart;
    int Index = -1;         // index among the objects of its kind (Y axes, labels, cursors ...)
    TPlotObject *Object = nullptr;
    QPoint Pos;             // widget coordinates
    bool Cancel = false;
};

class TPlotChartWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TPlotChartWidget(TPlotChart &chart, QWidget *parent = nullptr);
    ~TPlotChartWidget() override;

    TPlotChart &Chart() const { return m_chart; }
    TPlotChartControl &Control() { return m_control; }
    TPlotChartPainter &Painter() { return m_painter; }
    TPlotToolBarButtons &ToolBarButtons() { return m_buttons; }
    TPlotTranslationTable &Translations() { return m_texts; }
    TPlotLayoutResult CurrentLayout() const { return m_painter.Layout(size(), true); }
    // The object the user selected last (none: nullptr), and a selection by program.
    TPlotObject *SelectedObject() const { return m_selected; }
    void SelectObject(TPlotObject *object);

    // Points were appended or the model changed: a frame is due (paced).
    void DataChanged();
    // Draws a due frame now (what the frame timer does).
    void FlushFrame();
    // Waits for the trace frame in flight and shows it (tests, screenshots).
    void WaitForTraces();

    void SetMouseMode(TPlotMouseMode mode);
    TPlotMouseMode MouseMode() const { return m_control.Mode(); }
    double ZoomFactor() const { return m_zoomFactor; }
    void SetZoomFactor(double f) { m_zoomFactor = f > 1.0 && std::isfinite(f) ? f : 2.0; }
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit(TPlotObject *axis = nullptr);
    void Resume();
    void Pause();
    // Shows or hides the first data cursor (made when the chart has none).
    void SetCursorActive(bool active);
    bool CursorActive() const;
    // Moves the cursor's first pointer onto the nearest point of the channel
    // (as a drag with snapping does); false when the channel has no point there.
    bool SnapCursorToChannel(TPlotDataCursor &cursor, const TPlotChannel &channel);

    // The chart's own image, clipboard and print commands (errors are shown
    // in a message box by SaveImageDialog; SaveImage returns them).
    QString SaveImage(const QString &fileName) const;
    QString SaveImage(const QString &fileName, PlotChartExport::TImageType type) const;
    void SaveImageDialog();
    void CopyToClipboard() const;
    void Print(QPrinter &printer) const;
    void PrintDialog();
    void PrintPreview();

    // The data cursor's menu (channel, style, snap, close); the caller owns it.
    QMenu *CreateCursorMenu(int cursor, QWidget *parent);

signals:
    void RightClicked(TPlotChartClick *click);
    void DoubleClicked(TPlotChartClick *click);
    // A drag of an annotation (moved or sized) or of a limit line ended.
    void AnnotationChanged(int index);
    void LimitMoved(int index, int line);
    void XAxisSpanChanged();
    // Before the chart handles a key; a handler sets *consumed to take it.
    void KeyPressed(QKeyEvent *event, bool *consumed);
    void AxesChanged();
    void ModeChanged();
    void ObjectSelected(TPlotObject *object);
    // The toolbar's edit button: the owner opens its properties dialog.
    void EditRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The pointer percentage moved onto the channel's nearest point along X, or unchanged.
    double snappedPercent(const TPlotChannel &channel, double percent) const;
    enum class TDrag { None, Pan, ZoomAxis, Box, Pointer, Limit, AnnotationMove, AnnotationSize };
    struct THit
    {
        TDrag Drag = TDrag::None;
        QObject *Object = nullptr;
        int Pointer = 0;  // cursor pointer or limit line (1, 2)
    };
    THit hitTest(QPoint p, const TPlotLayoutResult &layout) const;
    void toolBarClick(int index);
    void syncButtons();
    void changed();
    void dragTo(QPoint p);
    void rightClick(QPoint p);
    TPlotChartClick classify(QPoint p) const;
    const QImage *currentTraces(const QRect &dataView);

    TPlotChart &m_chart;
    TPlotChartPainter m_painter;
    TPlotChartControl m_control;
    TPlotToolBarButtons m_buttons;
    TPlotTranslationTable m_texts;
    QTimer m_frameTimer;
    double m_zoomFactor = 2.0;
    int m_hover = -1;
    TDrag m_drag = TDrag::None;
    QObject *m_dragObject = nullptr;
    int m_dragPointer = 0;
    TPlotObject *m_dragAxis = nullptr;
    QPoint m_pressPos;
    QPoint m_lastPos;
    QRect m_zoomBox;
    QRectF m_dragStartRect;
    double m_dragStartX = 0, m_dragStartY = 0;
    TPlotObject *m_selected = nullptr;
    double m_lastSpan = 0;
    QImage m_traces;                  // the newest trace layer from the render thread
    std::vector<double> m_tracesKey;  // what it was drawn for
    TPlotRunIndexes m_runs;           // for the layers drawn here (a new size)
    // Last: its thread stops before the rest goes.
    std::unique_ptr<TPlotTraceRenderer> m_renderer;
};
