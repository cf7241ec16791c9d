/*
 * Shows a chart and turns mouse, wheel, key and toolbar input into changes of its model. A press
 * decides what is being dragged and stores it in the m_drag members, moves hand it to dragTo, and
 * the release sends the closing signals and clears it. Actions that move axes end in changed(),
 * which repaints and tells listeners; other edits only ask for a repaint. New data merely marks
 * things stale, and a timer turns that into frames. Traces are drawn as an image on a render
 * thread, and paintEvent shows the newest finished one.
 */
#include "addins/plot/chart/PlotChartWidget.h"

#include "addins/plot/chart/PlotChartExport.h"
#include "addins/plot/model/PlotChart.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

// How near (pixels) the mouse must come to grab a line or a corner.
constexpr int GrabDistance = 4;

} // namespace

// The renderer calls back from its own thread, where touching a widget is not allowed, so the
// callback posts update() to the GUI thread as a queued call.
TPlotChartWidget::TPlotChartWidget(TPlotChart &chart, QWidget *parent)
    : QWidget(parent), m_chart(chart), m_painter(chart), m_control(chart)
{
    // Remembered so that changed() can tell a new X span from a mere scroll.
    m_lastSpan = chart.XAxis()->Span;
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_frameTimer.setInterval(m_control.FrameInterval());
    connect(&m_frameTimer, &QTimer::timeout, this, &TPlotChartWidget::FlushFrame);
    m_frameTimer.start();
    syncButtons();
    // A finished layer asks for a repaint; the widget is there until the
    // renderer's thread has stopped (it is the last member).
    m_renderer = std::make_unique<TPlotTraceRenderer>(
        [this] { QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection); });
}

TPlotChartWidget::~TPlotChartWidget() = default;

// Requests no repaint itself: the next FlushFrame that finds a frame due does so, and many calls
// between two timer ticks lead to one repaint.
void TPlotChartWidget::DataChanged()
{
    m_painter.Invalidate();
    m_control.Invalidate();
}

void TPlotChartWidget::FlushFrame()
{
    // Setting the interval of a running timer restarts it, so this happens only when the control's
    // interval really differs.
    if (m_frameTimer.interval() != m_control.FrameInterval())
        m_frameTimer.setInterval(m_control.FrameInterval());
    if (m_control.FrameDue())
        update();
}

// The common end of actions that move or scale axes. AxesChanged goes out each time,
// XAxisSpanChanged only if the X span differs from the last one seen, so a scroll that keeps the
// span sends the first signal alone.
void TPlotChartWidget::changed()
{
    m_control.Invalidate();
    update();
    emit AxesChanged();
    if (m_chart.XAxis()->Span != m_lastSpan) {
        m_lastSpan = m_chart.XAxis()->Span;
        emit XAxisSpanChanged();
    }
}

// Derives the button states from the control and the model and writes nothing back, so it can be
// repeated after any change.
void TPlotChartWidget::syncButtons()
{
    using K = TPlotToolButtonKind;
    const TPlotMouseMode m = m_control.Mode();
    m_buttons.SetChecked(K::ScrollAxes, m == TPlotMouseMode::Scroll);
    m_buttons.SetChecked(K::ZoomAxes, m == TPlotMouseMode::Zoom);
    m_buttons.SetChecked(K::ZoomBox, m == TPlotMouseMode::ZoomBox);
    m_buttons.SetChecked(K::Select, m == TPlotMouseMode::Select);
    m_buttons.SetChecked(K::Cursor, CursorActive());
    // Resume has something to do only while paused, Pause only while not.
    m_buttons.SetChecked(K::Pause, m_control.Paused());
    m_buttons.SetEnabled(K::Resume, m_control.Paused());
    m_buttons.SetEnabled(K::Pause, !m_control.Paused());
}

// The buttons are brought in line before ModeChanged goes out, so a slot already sees them in the
// new state.
void TPlotChartWidget::SetMouseMode(TPlotMouseMode mode)
{
    m_control.SetMode(mode);
    syncButtons();
    update();
    emit ModeChanged();
}

void TPlotChartWidget::ZoomIn()
{
    m_control.ZoomAll(m_zoomFactor);
    syncButtons();
    changed();
}

void TPlotChartWidget::ZoomOut()
{
    // The reciprocal makes zooming in and then out cancel: a factor of 2 is followed by 0.5.
    // m_zoomFactor must therefore not be zero.
    m_control.ZoomAll(1.0 / m_zoomFactor);
    syncButtons();
    changed();
}

void TPlotChartWidget::ZoomToFit(TPlotObject *axis)
{
    m_control.ZoomToFit(axis);
    changed();
}

void TPlotChartWidget::Resume()
{
    m_control.Resume();
    syncButtons();
    changed();
}

void TPlotChartWidget::Pause()
{
    m_control.Pause();
    syncButtons();
    // Pausing moves no axis, so a repaint is enough and AxesChanged is not sent.
    update();
}

// Goes from percent to pixel to X value, takes the channel's nearest point there, and converts
// that point's X back the same way. Without a nearest point the percent is returned unchanged.
double TPlotChartWidget::snappedPercent(const TPlotChannel &channel, double percent) const
{
    const QRect dv = CurrentLayout().DataView;
    const bool xv = m_painter.XVertical();
    double px, py;
    const double x = m_painter.XFromPixel(dv, TPlotChartPainter::PercentToPixel(dv, percent, true, xv));
    if (!TPlotChartPainter::NearestPoint(channel, x, px, py))
        return percent;
    return TPlotChartPainter::PixelToPercent(dv, m_painter.XPixel(dv, px), true, xv);
}

// Moves the first pointer only. An empty channel returns false and leaves the cursor where it was.
bool TPlotChartWidget::SnapCursorToChannel(TPlotDataCursor &cursor, const TPlotChannel &channel)
{
    if (channel.Points().Count() == 0)
        return false;
    cursor.Pointer1Position = snappedPercent(channel, cursor.Pointer1Position);
    update();
    return true;
}

bool TPlotChartWidget::CursorActive() const
{
    return m_chart.DataCursorCount() > 0 && m_chart.DataCursor(0)->Visible;
}

// Creates a cursor on first use and ties it to the first channel, if there is one. Switching off
// hides the cursor but keeps it with its settings, and the mode falls back to Scroll only if it
// was Cursor.
void TPlotChartWidget::SetCursorActive(bool active)
{
    if (active && m_chart.DataCursorCount() == 0) {
        m_chart.AddDataCursor();
        if (m_chart.ChannelCount())
            m_chart.DataCursor(0)->ChannelName = m_chart.Channel(0)->Name;
    }
    if (m_chart.DataCursorCount())
        m_chart.DataCursor(0)->Visible = active;
    if (active)
        m_control.SetMode(TPlotMouseMode::Cursor);
    else if (m_control.Mode() == TPlotMouseMode::Cursor)
        m_control.SetMode(TPlotMouseMode::Scroll);
    syncButtons();
    update();
    emit ModeChanged();
}

QString TPlotChartWidget::SaveImage(const QString &fileName) const
{
    return PlotChartExport::SaveImage(const_cast<TPlotChartPainter &>(m_painter), size(), fileName);
}

QString TPlotChartWidget::SaveImage(const QString &fileName, PlotChartExport::TImageType type) const
{
    return PlotChartExport::SaveImage(const_cast<TPlotChartPainter &>(m_painter), size(), fileName, type);
}

void TPlotChartWidget::SaveImageDialog()
{
    // Qt's filter syntax: "Name (*.ext);;..." from the "Name|pattern|..." table.
    const QStringList parts = m_texts.Text(PlotChart_ImageFilter).split(QLatin1Char('|'));
    QStringList filters;
    // Takes every second part, as each name already carries the "(*.ext)" that Qt needs: "Bitmap
    // (*.bmp)|*.bmp|SVG File (*.svg)|*.svg" yields parts 0 and 2. A last part without a partner is
    // dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    QString name = m_chart.PrintDocumentName.isEmpty() ? QStringLiteral("Untitled") : m_chart.PrintDocumentName;
    const QString file = QFileDialog::getSaveFileName(this, m_texts.Text(PlotChart_Save), name + ".png",
                                                      filters.join(QStringLiteral(";;")));
    // An empty name means the user cancelled the dialog.
    if (file.isEmpty())
        return;
    const QString error = SaveImage(file);
    // SaveImage reports failure as a text; an empty one means success.
    if (!error.isEmpty())
        QMessageBox::warning(this, m_texts.Text(PlotChart_Save), error);
}

void TPlotChartWidget::CopyToClipboard() const
{
    PlotChartExport::CopyToClipboard(const_cast<TPlotChartPainter &>(m_painter), size());
}

void TPlotChartWidget::Print(QPrinter &printer) const
{
    PlotChartExport::Print(const_cast<TPlotChartPainter &>(m_painter), size(), printer);
}

void TPlotChartWidget::PrintDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    // The printer is set up before the dialog opens, so the dialog starts from the chart's
    // settings and then writes the user's choices into the same printer.
    PlotChartExport::SetupPrinter(m_painter, printer);
    if (m_chart.PrintShowDialog) {
        QPrintDialog dlg(&printer, this);
        if (dlg.exec() != QDialog::Accepted)
            return;
    }
    Print(printer);
}

void TPlotChartWidget::PrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    PlotChartExport::SetupPrinter(m_painter, printer);
    QPrintPreviewDialog dlg(&printer, this);
    // The preview asks for the pages again whenever its settings change, so Print may run several
    // times for one dialog.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { Print(*p); });
    dlg.exec();
}

// Blocks the caller until the render thread is done, then repaints so that paintEvent can fetch
// the finished layer.
void TPlotChartWidget::WaitForTraces()
{
    m_renderer->Wait();
    update();
}

// The newest layer the render thread finished; the next frame goes to it when
// the data or the axes moved on. The first layer of a size is drawn here and
// now (a resize shows no empty view while the thread catches up).
const QImage *TPlotChartWidget::currentTraces(const QRect &dv)
{
    if (dv.isEmpty())
        return nullptr;
    // Fetch first, so that a layer finished since the last paint is shown and its key is the one
    // compared below.
    m_renderer->Take(m_traces, m_tracesKey);
    std::vector<double> key = m_painter.TraceKey(dv, size());
    if (m_traces.size() != dv.size()) {
        // The frame in progress may already have the new size, so it is awaited and fetched before
        // anything is drawn here.
        m_renderer->Wait();
        m_renderer->Take(m_traces, m_tracesKey);
        if (m_traces.size() != dv.size() || m_tracesKey != key) {
            // Drawn here and now, as the render thread would.
            TPlotTraceFrame frame = m_painter.MakeTraceFrame(dv, size());
            TPlotChartPainter::RenderTraceFrame(frame, m_runs, m_traces);
            m_tracesKey = std::move(frame.Key);
        }
        return &m_traces;
    }
    // Nothing is submitted while the renderer is busy, and the older layer stays on screen. When
    // it finishes, its repaint request leads back here and the state of that moment is submitted,
    // so steps in between are skipped instead of queued.
    if (key != m_tracesKey && !m_renderer->Busy())
        m_renderer->Submit(m_painter.MakeTraceFrame(dv, size()));
    return &m_traces;
}

void TPlotChartWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    TPlotPaintOptions o;
    // The pointer refers to the m_traces member, which the next call may replace, so it serves
    // this paint only.
    o.Traces = currentTraces(CurrentLayout().DataView);
    o.TracesOpaque = true;
    // Drags, wheel and keys pause the chart without a word to the buttons.
    syncButtons();
    o.Buttons = &m_buttons;
    o.HoverButton = m_hover;
    o.ZoomBox = m_zoomBox;
    o.Selected = m_selected;
    m_painter.Paint(p, size(), o);
}

void TPlotChartWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_control.Invalidate();
}

// Finds what can be grabbed at a point; the first match wins. Pointer tells which of an object's
// two lines was hit (1 or 2) and is 0 for annotations. Outside the data view nothing can be
// grabbed.
TPlotChartWidget::THit TPlotChartWidget::hitTest(QPoint p, const TPlotLayoutResult &layout) const
{
    const QRect dv = layout.DataView;
    THit hit;
    if (!dv.contains(p))
        return hit;
    const bool xv = m_painter.XVertical();
    // Cursors first (they lie on top), then limits, then annotations.
    for (int i = 0; i < m_chart.DataCursorCount(); ++i) {
        const TPlotDataCursor &c = *m_chart.DataCursor(i);
        if (!c.Visible || !c.Enabled)
            continue;
        // alongX says that the line marks a place on the X axis, xv that this axis runs
        // vertically. When they differ the line moves sideways, so p.x() counts: an X line with a
        // horizontal X axis compares p.x(), with a vertical one p.y(). The same test recurs in the
        // other mouse handlers.
        const bool alongX = c.Style != PlotEnums::cursDeltaY;
        const bool two = c.Style == PlotEnums::cursDeltaX || c.Style == PlotEnums::cursDeltaY ||
                         c.Style == PlotEnums::cursInverseDeltaX;
        const double at = (alongX != xv) ? p.x() : p.y();
        for (int n = 1; n <= (two ? 2 : 1); ++n) {
            const double v = TPlotChartPainter::PercentToPixel(dv, n == 1 ? c.Pointer1Position : c.Pointer2Position,
                                                               alongX, xv);
            if (std::abs(v - at) <= GrabDistance)
                return {TDrag::Pointer, m_chart.DataCursor(i), n};
        }
    }
    for (int i = 0; i < m_chart.LimitCount(); ++i) {
        const TPlotLimit &l = *m_chart.Limit(i);
        if (!l.Visible || !l.UserCanMove)
            continue;
        const bool alongX = l.Style == PlotEnums::lsLineX || l.Style == PlotEnums::lsBandX || l.Style == PlotEnums::lsPolyBandX;
        const double at = (alongX != xv) ? p.x() : p.y();
        // Bands have two edges, and each can be grabbed on its own.
        const bool band = l.Style != PlotEnums::lsLineX && l.Style != PlotEnums::lsLineY;
        for (int n = 1; n <= (band ? 2 : 1); ++n)
            if (std::abs(m_painter.LimitPixel(dv, l, n) - at) <= GrabDistance)
                return {TDrag::Limit, m_chart.Limit(i), n};
    }
    // Runs backwards, so that where annotations overlap the later one is taken.
    for (int i = m_chart.AnnotationCount() - 1; i >= 0; --i) {
        const TPlotAnnotation &a = *m_chart.Annotation(i);
        // What is drawn as nothing is not there to grab either.
        if (!TPlotChartPainter::ShowsAnnotation(a) || !(a.UserCanMove || a.UserCanSize))
            continue;
        const QRectF r = m_painter.AnnotationRect(dv, a);
        // The corner has to be tested before the move area, which includes it and would otherwise
        // swallow it. The reach is 8 pixels counted as horizontal plus vertical distance: 5 across
        // and 3 down still counts.
        if (a.UserCanSize && (QPointF(p) - r.bottomRight()).manhattanLength() <= 2 * GrabDistance)
            return {TDrag::AnnotationSize, m_chart.Annotation(i), 0};
        if (a.UserCanMove && r.adjusted(-GrabDistance, -GrabDistance, GrabDistance, GrabDistance).contains(p))
            return {TDrag::AnnotationMove, m_chart.Annotation(i), 0};
    }
    return hit;
}

// Precedence decides what a press means: the right button first, then the toolbar, then an object
// under the mouse, and the mouse mode only if none of these took it.
void TPlotChartWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // m_pressPos stays fixed during a drag and gives total distances; m_lastPos follows the mouse
    // and gives the step since the last move.
    m_pressPos = m_lastPos = p;
    if (event->button() == Qt::RightButton) {
        rightClick(p);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const TPlotLayoutResult layout = CurrentLayout();
    if (const TPlotLayoutBox *bar = layout.Find(m_chart.ToolBar()); bar && bar->Rect.contains(p)) {
        toolBarClick(m_buttons.ActiveAt(p, bar->Rect, bar->Horizontal));
        return;
    }
    const THit hit = hitTest(p, layout);
    m_drag = hit.Drag;
    m_dragObject = hit.Object;
    m_dragPointer = hit.Pointer;
    if (m_drag == TDrag::AnnotationMove || m_drag == TDrag::AnnotationSize) {
        const auto *a = static_cast<TPlotAnnotation *>(m_dragObject);
        m_dragStartX = a->X;
        m_dragStartY = a->Y;
        // The starting position and size are kept, so that dragTo computes from them each time and
        // rounding does not add up over many moves.
        m_dragStartRect = QRectF(a->X, a->Y, a->Width, a->Height);
        m_selected = static_cast<TPlotObject *>(m_dragObject);
    }
    if (m_drag != TDrag::None)
        return;
    const TPlotLayoutBox *box = layout.At(p);
    // A null m_dragAxis makes a pan or zoom drag act on all axes; a press on an axis limits it to
    // that one.
    m_dragAxis = nullptr;
    if (box && (box->Object->Kind() == TPlotObjectKind::XAxis || box->Object->Kind() == TPlotObjectKind::YAxis))
        m_dragAxis = box->Object;
    switch (m_control.Mode()) {
    case TPlotMouseMode::Scroll:
        m_drag = box ? TDrag::Pan : TDrag::None;
        break;
    case TPlotMouseMode::Zoom:
        m_drag = box ? TDrag::ZoomAxis : TDrag::None;
        break;
    case TPlotMouseMode::ZoomBox:
        if (layout.DataView.contains(p)) {
            m_drag = TDrag::Box;
            m_zoomBox = QRect(p, p);
        }
        break;
    case TPlotMouseMode::Select:
        // A press beside all boxes clears the selection, and listeners get a null object.
        m_selected = box ? box->Object : nullptr;
        emit ObjectSelected(m_selected);
        update();
        break;
    case TPlotMouseMode::Cursor:
        if (layout.DataView.contains(p) && CursorActive()) {
            // A click in the data view brings the first pointer there.
            TPlotDataCursor &c = *m_chart.DataCursor(0);
            const bool alongX = c.Style != PlotEnums::cursDeltaY;
            const bool xv = m_painter.XVertical();
            c.Pointer1Position = TPlotChartPainter::PixelToPercent(layout.DataView, (alongX != xv) ? p.x() : p.y(), alongX, xv);
            // The press counts as the start of a drag, so the pointer can be moved on without
            // being grabbed again.
            m_drag = TDrag::Pointer;
            m_dragObject = &c;
            m_dragPointer = 1;
            update();
        }
        break;
    }
}

// Applies one mouse step to whatever the press chose. The caller must set m_lastPos afterwards, or
// the next step would count this one again.
void TPlotChartWidget::dragTo(QPoint p)
{
    const TPlotLayoutResult layout = CurrentLayout();
    const QRect dv = layout.DataView;
    const bool xv = m_painter.XVertical();
    const QPoint d = p - m_lastPos;
    switch (m_drag) {
    case TDrag::Pan:
    case TDrag::ZoomAxis: {
        m_control.Pause();
        auto apply = [&](TPlotObject *axis, bool isX) {
            const bool alongXPixels = isX != xv;  // the axis runs along widget x
            const double len = alongXPixels ? dv.width() : dv.height();
            if (len <= 0)
                return;
            // The step as a share of the axis length: 50 pixels to the right in a view 500 wide
            // give 0.1. Y is negated because widget coordinates grow downwards.
            const double delta = (alongXPixels ? d.x() : -d.y()) / len;
            const bool reverse = axis->property("ReverseScale").toBool();
            if (m_drag == TDrag::Pan) {
                // The range moves against the mouse so that the content follows it; a reversed
                // scale turns the sign around.
                TPlotChartControl::ScrollAxis(*axis, reverse ? delta : -delta);
            } else {
                // Dragging up (or right) zooms in about the press point.
                const double mid = axis->property("Min").toDouble() + axis->property("Span").toDouble() / 2;
                // The exponent makes steps multiply: dragging half the view's length gives 2 to
                // the power 1, so a factor of 2, and dragging back gives 0.5, which cancels it.
                TPlotChartControl::ZoomAxis(*axis, std::pow(2.0, delta * 2), mid);
            }
        };
        if (m_dragAxis) {
            apply(m_dragAxis, m_dragAxis == m_chart.XAxis());
        } else {
            apply(m_chart.XAxis(), true);
            for (int i = 0; i < m_chart.YAxisCount(); ++i)
                apply(m_chart.YAxis(i), false);
        }
        syncButtons();
        changed();
        break;
    }
    case TDrag::Box:
        // A box may be drawn in any direction, so its corners are put in order before it is cut to
        // the data view.
        m_zoomBox = QRect(m_pressPos, p).normalized().intersected(dv);
        update();
        break;
    case TDrag::Pointer: {
        auto *c = static_cast<TPlotDataCursor *>(m_dragObject);
        const bool alongX = c->Style != PlotEnums::cursDeltaY;
        double percent = TPlotChartPainter::PixelToPercent(dv, (alongX != xv) ? p.x() : p.y(), alongX, xv);
        // snappedPercent converts along the X axis, so a pointer that marks a Y position does not
        // snap.
        if (c->SnapToDataPoint && alongX) {
            for (int i = 0; i < m_chart.ChannelCount(); ++i)
                if (m_chart.Channel(i)->Name.compare(c->ChannelName, Qt::CaseInsensitive) == 0)
                    percent = snappedPercent(*m_chart.Channel(i), percent);
        }
        (m_dragPointer == 1 ? c->Pointer1Position : c->Pointer2Position) = percent;
        update();
        break;
    }
    case TDrag::Limit: {
        auto *l = static_cast<TPlotLimit *>(m_dragObject);
        const bool alongX = l->Style == PlotEnums::lsLineX || l->Style == PlotEnums::lsBandX || l->Style == PlotEnums::lsPolyBandX;
        const double at = (alongX != xv) ? p.x() : p.y();
        double v;
        if (alongX) {
            v = m_painter.XFromPixel(dv, at);
        } else {
            TPlotYAxis *axis = nullptr;
            // The limit's value is read on the axis it names, ignoring case. If no name matches,
            // the first Y axis is used, and without any Y axis the limit stays put.
            for (int i = 0; i < m_chart.YAxisCount(); ++i)
                if (m_chart.YAxis(i)->Name.compare(l->YAxisName, Qt::CaseInsensitive) == 0)
                    axis = m_chart.YAxis(i);
            if (!axis && m_chart.YAxisCount())
                axis = m_chart.YAxis(0);
            if (!axis)
                return;
            v = m_painter.YScale(*axis, dv).FromPixel(at);
        }
        (m_dragPointer == 1 ? l->Line1Position : l->Line2Position) = v;
        update();
        break;
    }
    case TDrag::AnnotationMove:
    case TDrag::AnnotationSize: {
        auto *a = static_cast<TPlotAnnotation *>(m_dragObject);
        // Back from pixels in the annotation's reference: a channel's axes
        // or percent of the data view.
        const QRectF r0 = QRectF(m_painter.AnnotationRect(dv, *a));
        (void)r0;
        const QPoint total = p - m_pressPos;
        const bool xChannel = a->Reference == PlotEnums::refChannel || a->Reference == PlotEnums::refXChannelYDataView;
        const bool yChannel = a->Reference == PlotEnums::refChannel || a->Reference == PlotEnums::refXDataViewYChannel;
        // Starts with the first Y axis and takes the named channel's axis if that channel exists.
        // It stays null without Y axes, which is why dy tests it.
        const TPlotYAxis *axis = m_chart.YAxisCount() ? m_chart.YAxis(0) : nullptr;
        for (int i = 0; i < m_chart.ChannelCount(); ++i)
            if (m_chart.Channel(i)->Name.compare(a->ChannelName, Qt::CaseInsensitive) == 0)
                axis = m_painter.AxisOf(*m_chart.Channel(i));
        // The mouse distance is split by axis, not by screen direction: with a vertical X axis,
        // moving down is a step along X.
        const double xAlong = xv ? total.y() : total.x(), yAlong = xv ? total.x() : total.y();
        // Converts a distance rather than a position, hence the difference between the value at
        // the pixel of 0 and the one that many pixels further. In percent mode 40 pixels of a view
        // 400 wide give 10.
        auto dx = [&](double pixels) {
            if (xChannel) {
                const TPlotScale s = m_painter.XScale(dv);
                return s.FromPixel(s.ToPixel(0) + pixels) - s.FromPixel(s.ToPixel(0));
            }
            const double len = xv ? dv.height() : dv.width();
            return len > 0 ? (xv ? -pixels : pixels) / len * 100.0 : 0.0;
        };
        auto dy = [&](double pixels) {
            if (yChannel && axis) {
                const TPlotScale s = m_painter.YScale(*axis, dv);
                return s.FromPixel(s.ToPixel(0) + pixels) - s.FromPixel(s.ToPixel(0));
            }
            const double len = xv ? dv.width() : dv.height();
            return len > 0 ? (xv ? pixels : -pixels) / len * 100.0 : 0.0;
        };
        if (m_drag == TDrag::AnnotationMove) {
            a->X = m_dragStartRect.x() + dx(xAlong);
            a->Y = m_dragStartRect.y() + dy(yAlong);
        } else {
            // Dragging past the left edge stops at width zero.
            a->Width = std::max(0.0, m_dragStartRect.width() + dx(xAlong));
            a->Height = m_dragStartRect.height() + dy(yAlong);
        }
        update();
        break;
    }
    case TDrag::None:
        break;
    }
}

void TPlotChartWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // During a drag neither hover nor cursor shape is worked out, so the shape from the start of
    // the drag stays.
    if (m_drag != TDrag::None) {
        dragTo(p);
        m_lastPos = p;
        return;
    }
    const TPlotLayoutResult layout = CurrentLayout();
    int hover = -1;
    if (const TPlotLayoutBox *bar = layout.Find(m_chart.ToolBar()); bar && bar->Rect.contains(p))
        hover = m_buttons.ActiveAt(p, bar->Rect, bar->Horizontal);
    // Moves arrive in quick succession, so a repaint is asked for only when another button, or
    // none (-1), is under the mouse.
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
    const THit hit = hitTest(p, layout);
    const bool xv = m_painter.XVertical();
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (hit.Drag == TDrag::Pointer || hit.Drag == TDrag::Limit) {
        bool alongX = true;
        if (hit.Drag == TDrag::Pointer)
            alongX = static_cast<TPlotDataCursor *>(hit.Object)->Style != PlotEnums::cursDeltaY;
        else {
            const auto st = static_cast<TPlotLimit *>(hit.Object)->Style;
            alongX = st == PlotEnums::lsLineX || st == PlotEnums::lsBandX || st == PlotEnums::lsPolyBandX;
        }
        shape = (alongX != xv) ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    } else if (hit.Drag == TDrag::AnnotationMove) {
        shape = Qt::SizeAllCursor;
    } else if (hit.Drag == TDrag::AnnotationSize) {
        shape = Qt::SizeFDiagCursor;
    } else if (m_control.Mode() == TPlotMouseMode::ZoomBox && layout.DataView.contains(p)) {
        shape = Qt::CrossCursor;
    }
    setCursor(shape);
}

void TPlotChartWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_drag == TDrag::Box) {
        const TPlotLayoutResult layout = CurrentLayout();
        // The box only marks an area while it is drawn; the axes change here, on release.
        m_control.ZoomToBox(m_painter, layout.DataView, QRectF(m_zoomBox));
        m_zoomBox = QRect();
        syncButtons();
        changed();
    }
    // One signal at the end of the drag instead of one per move. The object is looked up by
    // address to find its index, so an object no longer in the chart sends nothing.
    if (m_drag == TDrag::AnnotationMove || m_drag == TDrag::AnnotationSize) {
        for (int i = 0; i < m_chart.AnnotationCount(); ++i)
            if (m_chart.Annotation(i) == m_dragObject)
                emit AnnotationChanged(i);
    } else if (m_drag == TDrag::Limit) {
        for (int i = 0; i < m_chart.LimitCount(); ++i)
            if (m_chart.Limit(i) == m_dragObject)
                emit LimitMoved(i, m_dragPointer);
    }
    // Cleared last, because the signals above still need m_dragObject and m_dragPointer.
    m_drag = TDrag::None;
    m_dragObject = nullptr;
    m_dragAxis = nullptr;
}

void TPlotChartWidget::wheelEvent(QWheelEvent *event)
{
    const QPoint p = event->position().toPoint();
    const TPlotLayoutResult layout = CurrentLayout();
    const TPlotLayoutBox *box = layout.At(p);
    if (!box)
        return;
    // Qt reports 120 units for one notch of a common wheel; finer devices give fractions of a
    // step.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    // Powers make notches cancel: two up give 1.5625, one down gives 0.8, and one up followed by
    // one down gives 1.
    const double factor = std::pow(1.25, steps);
    m_control.Pause();
    const QRect dv = layout.DataView;
    const bool xv = m_painter.XVertical();
    auto zoomX = [&] {
        // The anchor is the X value under the mouse, read from the pixel coordinate that runs
        // along the X axis.
        TPlotChartControl::ZoomAxis(*m_chart.XAxis(), factor, m_painter.XFromPixel(dv, xv ? p.y() : p.x()));
    };
    // The wheel over the data view zooms X alone; a Y axis has to be pointed at to be zoomed. Over
    // other boxes no axis is zoomed.
    if (box->Object->Kind() == TPlotObjectKind::XAxis || box->Object->Kind() == TPlotObjectKind::DataView) {
        zoomX();
    } else if (box->Object->Kind() == TPlotObjectKind::YAxis) {
        auto *axis = static_cast<TPlotYAxis *>(box->Object);
        TPlotChartControl::ZoomAxis(*axis, factor, m_painter.YScale(*axis, dv).FromPixel(xv ? p.x() : p.y()));
    }
    syncButtons();
    changed();
}

void TPlotChartWidget::keyPressEvent(QKeyEvent *event)
{
    bool consumed = false;
    // A slot claims the key by setting the flag through the pointer. That needs a direct
    // connection, as a queued slot would run after the flag has been read.
    emit KeyPressed(event, &consumed);
    if (consumed)
        return;
    const bool xv = m_painter.XVertical();
    auto scrollX = [&](double share) {
        m_control.Pause();
        TPlotChartControl::ScrollAxis(*m_chart.XAxis(), share);
    };
    auto scrollY = [&](double share) {
        m_control.Pause();
        for (int i = 0; i < m_chart.YAxisCount(); ++i)
            TPlotChartControl::ScrollAxis(*m_chart.YAxis(i), share);
    };
    switch (event->key()) {
    // The arrows follow the screen, so with a vertical X axis left and right scroll the Y axes
    // instead. The 0.1 is the same kind of share of the axis length that a pan passes.
    case Qt::Key_Left: xv ? scrollY(-0.1) : scrollX(-0.1); break;
    case Qt::Key_Right: xv ? scrollY(0.1) : scrollX(0.1); break;
    case Qt::Key_Up: xv ? scrollX(0.1) : scrollY(0.1); break;
    case Qt::Key_Down: xv ? scrollX(-0.1) : scrollY(-0.1); break;
    // These return early because the zoom methods already end in changed().
    case Qt::Key_Plus: ZoomIn(); return;
    case Qt::Key_Minus: ZoomOut(); return;
    case Qt::Key_Home: ZoomToFit(); return;
    case Qt::Key_Escape:
        // Ends the drag, so the following release neither zooms nor sends a signal. What the drag
        // has already moved stays moved.
        m_drag = TDrag::None;
        m_zoomBox = QRect();
        update();
        return;
    // Unhandled keys go to the base class, which lets them travel on to the parent.
    default: QWidget::keyPressEvent(event); return;
    }
    syncButtons();
    changed();
}

bool TPlotChartWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const TPlotLayoutResult layout = CurrentLayout();
        if (const TPlotLayoutBox *bar = layout.Find(m_chart.ToolBar()); bar && bar->Rect.contains(help->pos())) {
            const int i = m_buttons.HitTest(help->pos(), bar->Rect, bar->Horizontal);
            if (i >= 0) {
                QToolTip::showText(help->globalPos(), m_buttons.Hint(i, m_texts), this);
                return true;
            }
        }
        // Away from a button a tip still on screen is taken down, and the event counts as handled
        // so that the base class does not process it.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void TPlotChartWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // No move event arrives once the mouse is outside, so the highlight has to be dropped here.
    if (m_hover != -1) {
        m_hover = -1;
        update();
    }
}

void TPlotChartWidget::toolBarClick(int index)
{
    // A negative index means that no button was hit.
    if (index < 0)
        return;
    using K = TPlotToolButtonKind;
    const TPlotToolButton &b = m_buttons.Button(index);
    if (!b.Enabled)
        return;
    switch (b.Kind) {
    case K::Custom:
        // A custom button may come without a handler, so it is tested before the call.
        if (b.OnClick)
            b.OnClick();
        break;
    case K::Resume: Resume(); break;
    case K::Pause: Pause(); break;
    case K::ScrollAxes: SetMouseMode(TPlotMouseMode::Scroll); break;
    case K::ZoomAxes: SetMouseMode(TPlotMouseMode::Zoom); break;
    case K::ZoomOut: ZoomOut(); break;
    case K::ZoomIn: ZoomIn(); break;
    case K::Select: SetMouseMode(TPlotMouseMode::Select); break;
    case K::ZoomBox: SetMouseMode(TPlotMouseMode::ZoomBox); break;
    case K::Cursor: SetCursorActive(!CursorActive()); break;
    case K::Copy: CopyToClipboard(); break;
    case K::Save: SaveImageDialog(); break;
    case K::Print: PrintDialog(); break;
    case K::Edit: emit EditRequested(); break;
    default: break;
    }
}

// Looks from top to bottom: an object that can be grabbed, then a channel's trace, then the layout
// box. A limit the user may not move is not found by hitTest, so the click goes to what lies below
// it.
TPlotChartClick TPlotChartWidget::classify(QPoint p) const
{
    const TPlotLayoutResult layout = CurrentLayout();
    TPlotChartClick click;
    click.Pos = p;
    const THit hit = hitTest(p, layout);
    auto indexIn = [](int count, auto get, const TPlotObject *o) {
        for (int i = 0; i < count; ++i)
            if (get(i) == o)
                return i;
        return -1;
    };
    if (hit.Object) {
        click.Object = static_cast<TPlotObject *>(hit.Object);
    } else if (const int channel = m_painter.ChannelAt(layout, p); channel >= 0) {
        click.Object = m_chart.Channel(channel);
    } else if (const TPlotLayoutBox *box = layout.At(p)) {
        click.Object = box->Object;
    }
    // With nothing under the point only the position is filled in, and callers test Object for
    // null.
    if (!click.Object)
        return click;
    click.Kind = click.Object->Kind();
    const TPlotObject *o = click.Object;
    switch (click.Kind) {
    case TPlotObjectKind::Channel:
        click.Index = indexIn(m_chart.ChannelCount(), [&](int i) { return m_chart.Channel(i); }, o);
        break;
    case TPlotObjectKind::YAxis:
        click.Index = indexIn(m_chart.YAxisCount(), [&](int i) { return m_chart.YAxis(i); }, o);
        break;
    case TPlotObjectKind::Label:
        click.Index = indexIn(m_chart.LabelCount(), [&](int i) { return m_chart.Label(i); }, o);
        break;
    case TPlotObjectKind::DataCursor:
        click.Index = indexIn(m_chart.DataCursorCount(), [&](int i) { return m_chart.DataCursor(i); }, o);
        break;
    case TPlotObjectKind::Limit:
        click.Index = indexIn(m_chart.LimitCount(), [&](int i) { return m_chart.Limit(i); }, o);
        break;
    case TPlotObjectKind::Annotation:
        click.Index = indexIn(m_chart.AnnotationCount(), [&](int i) { return m_chart.Annotation(i); }, o);
        break;
    default:
        // Kinds without a list of their own get index 0.
        click.Index = 0;
        break;
    }
    return click;
}

void TPlotChartWidget::rightClick(QPoint p)
{
    TPlotChartClick click = classify(p);
    // The slot gets a pointer to a local variable: it may set Cancel to suppress the menu, but
    // must not keep the pointer.
    emit RightClicked(&click);
    if (click.Cancel)
        return;
    if (click.Kind == TPlotObjectKind::DataCursor) {
        // exec returns once the menu is closed, and the unique_ptr then deletes it rather than
        // leaving it with its parent until the widget goes.
        std::unique_ptr<QMenu> menu(CreateCursorMenu(click.Index, this));
        menu->exec(mapToGlobal(p));
    }
}

void TPlotChartWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    TPlotChartClick click = classify(event->position().toPoint());
    if (click.Object)
        emit DoubleClicked(&click);
}

// The caller gets a menu even for an index out of range, in which case it is empty. The actions
// hold the cursor's address, so the cursor has to outlive the menu.
QMenu *TPlotChartWidget::CreateCursorMenu(int index, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    if (index < 0 || index >= m_chart.DataCursorCount())
        return menu;
    TPlotDataCursor *c = m_chart.DataCursor(index);
    auto tr = [this](const TResStringRec &r) { return m_texts.Text(r); };
    // Captions the cursor keeps: the translation table may replace them.
    auto translated = [this](const QString &caption) { return m_texts.Translate(caption); };
    QMenu *channels = menu->addMenu(tr(PlotChart_Channel));
    // An action group is exclusive by default, so only one channel is ticked at a time.
    auto *group = new QActionGroup(channels);
    auto addChannel = [&](const QString &text, const QString &name) {
        QAction *a = channels->addAction(text);
        a->setCheckable(true);
        a->setChecked(c->ChannelName.compare(name, Qt::CaseInsensitive) == 0);
        group->addAction(a);
        // The name is captured by value, because the reference parameter is gone by the time the
        // action fires.
        connect(a, &QAction::triggered, this, [this, c, name] {
            c->ChannelName = name;
            update();
        });
    };
    if (m_chart.ChannelCount() == 0)
        channels->addAction(tr(PlotChart_NoChannel))->setEnabled(false);
    // An empty channel name stands for no channel, so this entry is ticked for a cursor that names
    // none.
    addChannel(tr(PlotChart_None), QString());
    for (int i = 0; i < m_chart.ChannelCount(); ++i)
        addChannel(m_chart.Channel(i)->TitleText, m_chart.Channel(i)->Name);
    // Without this right the menu still offers the channel choice and Close, but neither style nor
    // snapping.
    if (c->MenuUserCanChangeOptions) {
        QMenu *styles = menu->addMenu(tr(PlotChart_Style));
        auto *sg = new QActionGroup(styles);
        struct TStyleItem
        {
            PlotEnums::TCursorStyle Style;
            bool Visible;
            QString Caption;
        };
        const TStyleItem items[] = {
            {PlotEnums::cursValueXY, c->MenuItemVisibleValueXY, c->MenuItemCaptionValueXY},
            {PlotEnums::cursValueX, c->MenuItemVisibleValueX, c->MenuItemCaptionValueX},
            {PlotEnums::cursValueY, c->MenuItemVisibleValueY, c->MenuItemCaptionValueY},
            {PlotEnums::cursDeltaX, c->MenuItemVisibleDeltaX, c->MenuItemCaptionDeltaX},
            {PlotEnums::cursDeltaY, c->MenuItemVisibleDeltaY, c->MenuItemCaptionDeltaY},
            {PlotEnums::cursInverseDeltaX, c->MenuItemVisibleInverseDeltaX, c->MenuItemCaptionInverseDeltaX},
        };
        for (const TStyleItem &it : items) {
            if (!it.Visible)
                continue;
            QAction *a = styles->addAction(translated(it.Caption));
            a->setCheckable(true);
            a->setChecked(c->Style == it.Style);
            sg->addAction(a);
            // Copied out of the local table, which no longer exists when the action is triggered.
            const PlotEnums::TCursorStyle style = it.Style;
            connect(a, &QAction::triggered, this, [this, c, style] {
                c->Style = style;
                update();
            });
        }
        QAction *snap = menu->addAction(tr(PlotChart_SnapToDataPoint));
        snap->setCheckable(true);
        // Set before the signal is connected, so building the menu does not itself run the slot.
        snap->setChecked(c->SnapToDataPoint);
        connect(snap, &QAction::toggled, this, [this, c](bool on) {
            c->SnapToDataPoint = on;
            update();
        });
    }
    menu->addSeparator();
    connect(menu->addAction(tr(PlotChart_Close)), &QAction::triggered, this, [this, c] {
        // Closing only hides the cursor. The buttons are synced because the Cursor button reflects
        // whether the first cursor is visible.
        c->Visible = false;
        syncButtons();
        update();
    });
    return menu;
}

// Unlike a click in Select mode this sends no ObjectSelected. Null clears the selection; any other
// object must exist as long as it is selected, since each paint passes it on.
void TPlotChartWidget::SelectObject(TPlotObject *object)
{
    m_selected = object;
    update();
}
