/*
 * Drives a chart through synthetic mouse, wheel and key events and through direct calls, then
 * checks the axes, cursors, limits, annotations, toolbar and painted pixels that result. The
 * widget tests share one fixture: a chart model and the widget that shows it, so a gesture sent to
 * the widget is read back from the model. Positions to click come from the current layout and the
 * painter's value-to-pixel mapping, not from fixed coordinates. The control and style tests need
 * no widget and work on bare model objects. Gestures leave state behind (a pause, a panned axis),
 * so steps within a test depend on their order.
 */
#include "addins/plot/chart/PlotChartControl.h"
#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/model/PlotChart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Delivers one mouse event synchronously, so a test can check the outcome on its next line. Only
// the event is sent, so a press stays open until the caller sends the release.
void mouse(QWidget &w, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt reports the buttons as they stand after the event: none once the button is released, but
    // still the held one during a move. A move without a held button would not look like a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // A move is caused by no button, so its own button is NoButton while the held set still
    // carries the one that is down.
    QMouseEvent e(type, pos, w.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// A whole left-button gesture in widget pixels. The move to the halfway point comes before the one
// to the end, so the widget has to handle several moves in one drag and end at the right place
// from the last of them.
void drag(QWidget &w, QPointF from, QPointF to)
{
    mouse(w, QEvent::MouseButtonPress, from);
    mouse(w, QEvent::MouseMove, (from + to) / 2);
    mouse(w, QEvent::MouseMove, to);
    mouse(w, QEvent::MouseButtonRelease, to);
}

// The chart is declared before the widget because the widget is built on a reference to it;
// members are destroyed in reverse order, so the chart also outlives the widget.
struct TFixture
{
    TPlotChart Chart;
    TPlotChartWidget Widget {Chart};
    // Time as the control sees it. It stands at 0 unless a test moves it, so nothing here depends
    // on how fast the machine runs.
    int64_t Clock = 0;

    TFixture()
    {
        Widget.resize(640, 400);
        // The lambda keeps this fixture's address, so a fixture must stay where it was built and
        // not be copied or moved.
        Widget.Control().SetClock([this] { return Clock; });
        Chart.AddChannel();
        // 1001 points, 0.1 apart, over X 0 to 100. The sine's argument runs from 0 to 10 and so
        // passes both its peak and its trough: Y spans 10 to 90, the numbers the fit test relies
        // on.
        for (int i = 0; i <= 1000; ++i)
            Chart.Channel(0)->AddXY(i * 0.1, 50 + 40 * std::sin(i * 0.01));
        // Both axes run from 0 to 100, so a percentage of the data view and an axis value are the
        // same number. Many expectations below use one for the other.
        Chart.XAxis()->Min = 0;
        Chart.XAxis()->Span = 100;
        Chart.YAxis(0)->Min = 0;
        Chart.YAxis(0)->Span = 100;
    }
    // Asks the widget for its layout at each call, so the rectangle fits the current size and
    // visible blocks. It is in widget pixels and can be used for mouse positions directly.
    QRect DataView() const { return Widget.CurrentLayout().DataView; }
};

TEST(PlotChartControl, TrackingStylesFollowTheData)
{
    struct TCase
    {
        // Scrolling keeps the span of 100 and moves the minimum: by whole pages, 250 falls on the
        // page from 200 to 300; smoothly, 250 becomes the right end, so the minimum is 150. The
        // scaling styles fit the data's 0 to 250 instead.
        PlotEnums::TTrackingStyle Style;
        double Min, Span;  // the X axis after a point at X = 250 (data from 0)
    } cases[] = {
        {PlotEnums::tsScrollPage, 200, 100}, {PlotEnums::tsScrollSmooth, 150, 100},
        {PlotEnums::tsScaleMax, 0, 250},     {PlotEnums::tsScaleMinMax, 0, 250},
        {PlotEnums::tsExpandMinMax, 0, 250},
    };
    for (const TCase &c : cases) {
        TPlotChart chart;
        chart.AddChannel();
        chart.Channel(0)->AddXY(0, 1);
        chart.Channel(0)->AddXY(250, 2);
        chart.XAxis()->TrackingStyle = c.Style;
        TPlotChartControl control(chart);
        control.Track();
        EXPECT_DOUBLE_EQ(chart.XAxis()->Min, c.Min) << c.Style;
        EXPECT_DOUBLE_EQ(chart.XAxis()->Span, c.Span) << c.Style;
        // A paused chart does not move.
        control.Pause();
        chart.Channel(0)->AddXY(900, 2);
        // Were the pause ignored, the point at 900 would take the paging axis to 900 and the
        // smooth one to 800.
        control.Track();
        EXPECT_DOUBLE_EQ(chart.XAxis()->Min, c.Min) << c.Style;
    }
}

TEST(PlotChartControl, YExpandsAndCollapsesAndFramesArePacedByTheClock)
{
    TPlotChart chart;
    chart.AddChannel();
    int64_t now = 1000;
    TPlotChartControl control(chart);
    control.SetClock([&] { return now; });
    chart.UpdateFrameRate = 50;  // more than 20 a second is not drawn
    // 50 frames a second would mean 20 ms between frames; the control holds the interval at 50 ms.
    EXPECT_EQ(control.FrameInterval(), 50);
    chart.Channel(0)->AddXY(0, 500);
    chart.Channel(0)->AddXY(1, 700);
    int frames = 0;
    for (int i = 0; i < 100; ++i) {  // 100 appends in 99 ms
        chart.Channel(0)->AddXY(2 + i, 600);
        // Marks the chart as changed; FrameDue() then answers whether a frame may be drawn at the
        // present time. Appending alone is not announced here, so the two calls belong together.
        control.Invalidate();
        frames += control.FrameDue();
        now += 1;
    }
    // The clock runs from 1000 to 1099 inside the loop. The first frame is due at 1000 and the
    // next 50 ms later at 1050; a third would need 1100, which the clock reaches only after the
    // last pass.
    EXPECT_EQ(frames, 2);
    // Expanded around 500..700 (with a margin).
    EXPECT_LT(chart.YAxis(0)->Min, 500);
    EXPECT_GT(chart.YAxis(0)->Min + chart.YAxis(0)->Span, 700);
    // The data covers 200 units, so a span under 300 leaves room for the margin but not for the
    // axis' earlier range. An axis that only grew, from 0 up to 700, would fail here. The test
    // never calls Track() itself: the axis follows through the frame calls.
    EXPECT_LT(chart.YAxis(0)->Span, 300);
    EXPECT_TRUE(control.FrameDue());   // the last appends, once the interval is over
    now += 100;
    // The previous FrameDue() used up the pending change, so even with the interval long over
    // there is no reason for another frame.
    EXPECT_FALSE(control.FrameDue());  // nothing new
}

// The traces come from the render thread: the widget shows what the painter
// draws by itself, and new points once their frame is drawn.
TEST(PlotChartWidget, ShowsTheRenderThreadsLayerAndThenTheNewPoints)
{
    TFixture f;
    const QRect dv = f.DataView();
    // Both pictures need the same pixel format, since QImage treats images of different formats as
    // unequal whatever their pixels show.
    const QImage shown = f.Widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage direct(f.Widget.size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter before the image is read; a QPainter has to be finished
        // with its device before the picture is compared.
        QPainter p(&direct);
        TPlotPaintOptions o;
        o.Buttons = &f.Widget.ToolBarButtons();
        f.Widget.Painter().Paint(p, f.Widget.size(), o);
    }
    EXPECT_TRUE(shown.copy(dv) == direct.copy(dv));

    // The new points continue at X 100.1 to 200 with a constant 95. With the minimum moved to 100
    // the view shows just this flat line, so the point (150, 95) checked below lies on it.
    for (int i = 1001; i <= 2000; ++i)
        f.Chart.Channel(0)->AddXY(i * 0.1, 95);
    f.Chart.XAxis()->Min = 100;
    f.Widget.DataChanged();
    f.Widget.grab();  // hands the frame over
    // Drawing runs on another thread, so the order matters: the first grab starts the frame, the
    // wait lets it finish, and the second grab shows it. Without the wait the last grab could
    // still show the old traces.
    f.Widget.WaitForTraces();
    const QImage after = f.Widget.grab().toImage();
    // Asked for only after the frame is done, so the mapping uses the axes as they stand then.
    const QPointF at = f.Widget.Painter().ToPixel(dv, *f.Chart.YAxis(0), 150, 95);
    bool red = false;
    // One row to either side is accepted, as the line may be rounded to a neighbouring pixel row.
    for (int dy = -1; dy <= 1; ++dy)
        red = red || after.pixelColor(QPoint(int(at.x()), int(at.y()) + dy)) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
}

TEST(PlotChartWidget, ZoomByTwoBoxAndFitAndRestoreOnResume)
{
    TFixture f;
    f.Widget.ZoomIn();
    // Zooming in halves the span about the middle of the axis: 0 to 100 becomes 25 to 75. Zooming
    // out doubles it again.
    EXPECT_DOUBLE_EQ(f.Chart.XAxis()->Min, 25);
    EXPECT_DOUBLE_EQ(f.Chart.XAxis()->Span, 50);
    EXPECT_DOUBLE_EQ(f.Chart.YAxis(0)->Span, 50);
    EXPECT_TRUE(f.Widget.Control().Paused());
    f.Widget.ZoomOut();
    EXPECT_DOUBLE_EQ(f.Chart.XAxis()->Span, 100);

    // Resume brings back the values from before the zoom.
    f.Widget.ZoomIn();
    f.Widget.Resume();
    EXPECT_DOUBLE_EQ(f.Chart.XAxis()->Span, 100);
    // With the flag off, Resume leaves this axis as the zoom left it, so the span stays at 50.
    // That is why X is put back by hand before the box zoom.
    f.Chart.XAxis()->RestoreValuesOnResume = false;
    f.Widget.ZoomIn();
    f.Widget.Resume();
    EXPECT_DOUBLE_EQ(f.Chart.XAxis()->Span, 50);

    // A box from 25 % to 75 % of the data view across and 0..50 % up.
    f.Chart.XAxis()->Min = 0;
    f.Chart.XAxis()->Span = 100;
    f.Chart.YAxis(0)->Span = 100;
    f.Widget.SetMouseMode(TPlotMouseMode::ZoomBox);
    const QRect dv = f.DataView();
    // Pixel rows count downwards and Y values upwards, so a box from the middle row to the bottom
    // edge selects Y 0 to 50. The results are compared within 0.5 because mouse positions are
    // mapped by pixels, not by exact fractions.
    drag(f.Widget, QPointF(dv.left() + dv.width() * 0.25, dv.top() + dv.height() * 0.5),
         QPointF(dv.left() + dv.width() * 0.75, dv.top() + dv.height()));
    EXPECT_NEAR(f.Chart.XAxis()->Min, 25, 0.5);
    EXPECT_NEAR(f.Chart.XAxis()->Span, 50, 0.5);
    EXPECT_NEAR(f.Chart.YAxis(0)->Min, 0, 0.5);
    EXPECT_NEAR(f.Chart.YAxis(0)->Span, 50, 0.5);
    // A click is no box.
    drag(f.Widget, dv.center(), dv.center() + QPoint(1, 1));
    // If the one-pixel drag counted as a box, the span would shrink to a small fraction of 50.
    EXPECT_NEAR(f.Chart.XAxis()->Span, 50, 0.5);

    f.Widget.ZoomToFit();
    // The fit takes the data's own extent: X 0 to 100, and Y from a minimum of 10 with a span of
    // 80, which is the range of the fixture's sine.
    EXPECT_DOUBLE_EQ(f.Chart.XAxis()->Min, 0);
    EXPECT_DOUBLE_EQ(f.Chart.XAxis()->Span, 100);
    EXPECT_NEAR(f.Chart.YAxis(0)->Min, 10, 0.01);
    EXPECT_NEAR(f.Chart.YAxis(0)->Span, 80, 0.01);
}

TEST(PlotChartWidget, CursorHintsAndSnap)
{
    TFixture f;
    f.Widget.SetCursorActive(true);
    TPlotDataCursor &c = *f.Chart.DataCursor(0);
    // Turning the cursor on has to leave it bound to the first channel, without the test choosing
    // one.
    EXPECT_EQ(c.ChannelName, f.Chart.Channel(0)->Name);
    const QRect dv = f.DataView();
    struct
    {
        PlotEnums::TCursorStyle Style;
        // Pointer positions are percentages of the data view. On axes from 0 to 100 the pair 20
        // and 70 therefore differs by 50 and its inverse is 0.02; two pointers at 30 differ by 0,
        // which has to read as infinity instead of dividing by zero.
        double P1, P2;
        const char *Hint;
    } cases[] = {
        {PlotEnums::cursDeltaX, 20, 70, "\u0394X = 50"},
        {PlotEnums::cursInverseDeltaX, 20, 70, "1/\u0394X = 0.02"},
        {PlotEnums::cursInverseDeltaX, 30, 30, "1/\u0394X = \u221E"},
        {PlotEnums::cursDeltaY, 10, 60, "\u0394Y = 50"},
        {PlotEnums::cursValueX, 50, 0, "50"},
    };
    for (const auto &k : cases) {
        c.Style = k.Style;
        c.Pointer1Position = k.P1;
        c.Pointer2Position = k.P2;
        EXPECT_EQ(f.Widget.Painter().CursorHint(c, dv, nullptr), QString::fromUtf8(k.Hint)) << k.Style;
    }
    // A cursor can name a channel that the chart does not have. The hint then says so instead of
    // showing values.
    c.ChannelName = QStringLiteral("missing");
    c.Style = PlotEnums::cursValueXY;
    EXPECT_EQ(f.Widget.Painter().CursorHint(c, dv, nullptr), QStringLiteral("No Channel"));

    // Dragging a snapping pointer lands it on a data point's X (0.1 apart).
    c.ChannelName = f.Chart.Channel(0)->Name;
    c.SnapToDataPoint = true;
    c.Pointer1Position = 50;
    const double x0 = dv.left() + dv.width() * 0.5;
    drag(f.Widget, QPointF(x0, dv.center().y()), QPointF(x0 + 33.3, dv.center().y()));
    // Turns the stored percentage back into an X value through the same pixel mapping the widget
    // uses. The points are 0.1 apart, so ten times a snapped X must be a whole number.
    const double x = f.Widget.Painter().XFromPixel(dv, TPlotChartPainter::PercentToPixel(dv, c.Pointer1Position, true, false));
    EXPECT_NEAR(x * 10, std::round(x * 10), 1e-6);
    // Shows that the pointer moved at all: 33.3 pixels in a widget 640 wide are more than 5 units,
    // well beyond 52 from a start at 50. Otherwise a pointer still at 50 would also pass the check
    // above.
    EXPECT_GT(x, 52);
}

TEST(PlotChartWidget, LimitDragAndAnnotationMoveAndSize)
{
    TFixture f;
    f.Chart.AddLimit();
    TPlotLimit &l = *f.Chart.Limit(0);
    l.Style = PlotEnums::lsLineY;
    l.Line1Position = 50;
    const QRect dv = f.DataView();
    const double y50 = f.Widget.Painter().LimitPixel(dv, l, 1);
    // Not movable: the drag pans the axes instead.
    drag(f.Widget, QPointF(dv.center().x(), y50), QPointF(dv.center().x(), y50 - 40));
    EXPECT_DOUBLE_EQ(l.Line1Position, 50);
    // The drag panned the axes, which moves their minimums and keeps their spans. Both go back to
    // 0, or the pixel worked out for 50 would no longer lie on the limit.
    f.Chart.YAxis(0)->Min = 0;
    f.Chart.XAxis()->Min = 0;
    l.UserCanMove = true;
    // Up by a quarter of the view's height, on an axis spanning 100, adds 25 to the limit's 50.
    drag(f.Widget, QPointF(dv.center().x(), y50), QPointF(dv.center().x(), y50 - dv.height() * 0.25));
    EXPECT_NEAR(l.Line1Position, 75, 0.5);

    f.Chart.AddAnnotation();
    TPlotAnnotation &a = *f.Chart.Annotation(0);
    a.Style = PlotEnums::asRectangle;
    // With the data view as reference, position and size are percentages of the view, so a move by
    // a tenth of its width changes X by 10.
    a.Reference = PlotEnums::refDataView;
    a.X = 10;
    a.Y = 20;
    a.Width = 20;
    a.Height = 20;
    a.UserCanMove = a.UserCanSize = true;
    const QRectF r = f.Widget.Painter().AnnotationRect(dv, a);
    std::vector<int> changedAnnotations, movedLimits;
    QObject::connect(&f.Widget, &TPlotChartWidget::AnnotationChanged, [&](int i) { changedAnnotations.push_back(i); });
    drag(f.Widget, r.center(), r.center() + QPointF(dv.width() * 0.1, 0));
    // One entry although the drag contains two moves: the signal reports the finished change, with
    // the annotation's index.
    EXPECT_EQ(changedAnnotations, std::vector<int>({0}));
    EXPECT_NEAR(a.X, 20, 0.5);
    EXPECT_NEAR(a.Y, 20, 0.5);
    // Read again because the annotation has moved; the corner of the old rectangle is no longer
    // its corner. Dragging the corner changes the width from 20 to 30, where dragging the middle
    // changed the position.
    const QRectF r2 = f.Widget.Painter().AnnotationRect(dv, a);
    drag(f.Widget, r2.bottomRight(), r2.bottomRight() + QPointF(dv.width() * 0.1, 0));
    EXPECT_NEAR(a.Width, 30, 0.5);
}

// Polygon bands carry no polygon in any file: they draw as the plain bands
// of their direction. Image and polygon annotations draw as nothing and
// cannot be grabbed.
TEST(PlotChartWidget, PolygonBandsDrawAsPlainBandsAndImageAnnotationsAsNothing)
{
    TFixture f;
    // Pictures under 96 lines: Qt's raster engine fills a translucent band of
    // more lines on its thread pool, which the thread checker cannot follow.
    const QSize size(400, 90);
    // Paints into a fresh image straight through the painter, so two calls differ only by what was
    // changed in the chart between them.
    auto picture = [&] {
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        f.Widget.Painter().Paint(p, size, TPlotPaintOptions {});
        return img;
    };
    const QImage plain = picture();
    f.Chart.AddLimit();
    TPlotLimit &l = *f.Chart.Limit(0);
    l.Line1Position = 20;
    l.Line2Position = 60;
    const std::pair<PlotEnums::TLimitStyle, PlotEnums::TLimitStyle> bands[] = {
        {PlotEnums::lsBandX, PlotEnums::lsPolyBandX}, {PlotEnums::lsBandY, PlotEnums::lsPolyBandY}};
    for (const auto &[band, poly] : bands) {
        l.Style = band;
        const QImage a = picture();
        l.Style = poly;
        EXPECT_TRUE(picture() == a) << poly;
        // Needed beside the equality: two styles that both drew nothing would be equal too.
        EXPECT_FALSE(a == plain) << band;
    }
    // The later pictures are compared with the one taken before any limit was added, so the band
    // has to go first.
    f.Chart.RemoveAllLimits();

    f.Chart.AddAnnotation();
    TPlotAnnotation &an = *f.Chart.Annotation(0);
    an.Reference = PlotEnums::refDataView;
    an.X = 30;
    an.Y = 30;
    an.Width = 40;
    an.Height = 40;
    // Moving is allowed, so if the drags below leave the annotation alone, it is because of its
    // style and not because of this flag.
    an.UserCanMove = true;
    // The drags go to the widget at its own size, so they need its data view, not that of the
    // smaller test pictures.
    const QRect dv = f.DataView();
    for (const PlotEnums::TAnnotationStyle style : {PlotEnums::asImage, PlotEnums::asPolygon}) {
        an.Style = style;
        EXPECT_TRUE(picture() == plain) << style;
        const QPointF mid = f.Widget.Painter().AnnotationRect(dv, an).center();
        drag(f.Widget, mid, mid + QPointF(30, 0));
        EXPECT_EQ(an.X, 30.0) << style;
        // The drag panned the axes instead: back for the next picture.
        f.Chart.XAxis()->Min = 0;
        f.Chart.YAxis(0)->Min = 0;
    }
    // The counterpart to the loop: the same annotation with the same position does draw once its
    // style is one the painter shows.
    an.Style = PlotEnums::asRectangle;
    EXPECT_FALSE(picture() == plain);
}

TEST(PlotChartControl, AnnotationReferenceConvertsAndKeepsXOnABadSpan)
{
    TPlotChart chart;
    chart.XAxis()->Min = 100;
    chart.XAxis()->Span = 50;
    chart.AddAnnotation();
    TPlotAnnotation &a = *chart.Annotation(0);
    a.Reference = PlotEnums::refChannel;
    a.X = 125;
    a.Width = 5;
    a.Y = 30;
    TPlotChartControl control(chart);
    control.SetAnnotationReference(a, PlotEnums::refDataView);
    // On an axis from 100 to 150 the value 125 lies halfway, hence 50 %, and a width of 5 out of
    // 50 is 10 %. Converting back must give the same values again.
    EXPECT_DOUBLE_EQ(a.X, 50);
    EXPECT_DOUBLE_EQ(a.Width, 10);
    EXPECT_DOUBLE_EQ(a.Y, 30);  // Y axis 0..100: percent and value agree
    control.SetAnnotationReference(a, PlotEnums::refChannel);
    EXPECT_DOUBLE_EQ(a.X, 125);
    // A span of zero, below zero or NaN gives no usable percentage. X then keeps its 125, while
    // the reference still changes as asked.
    for (double span : {0.0, -5.0, std::nan("")}) {
        chart.XAxis()->Span = span;
        control.SetAnnotationReference(a, PlotEnums::refDataView);
        EXPECT_DOUBLE_EQ(a.X, 125) << span;
        EXPECT_EQ(a.Reference, PlotEnums::refDataView);
        // Set directly on the annotation, without the control, so that no conversion takes place
        // and the next span starts from the same X.
        a.Reference = PlotEnums::refChannel;
    }
}

TEST(PlotChartWidget, RightClickNamesTheObjectAndItsIndexAndCanBeCancelled)
{
    TFixture f;
    f.Chart.AddYAxis();
    f.Chart.YAxis(1)->ZOrder = 1;
    f.Widget.SetCursorActive(true);
    f.Chart.DataCursor(0)->Pointer1Position = 50;
    std::vector<TPlotChartClick> seen;
    QObject::connect(&f.Widget, &TPlotChartWidget::RightClicked, [&](TPlotChartClick *c) {
        // The click is copied because the handler gets only a pointer, and the checks run long
        // after the signal is over.
        seen.push_back(*c);
        c->Cancel = true;  // no menu (it would wait for the user)
    });
    const TPlotLayoutResult layout = f.Widget.CurrentLayout();
    const QRect dv = layout.DataView;
    mouse(f.Widget, QEvent::MouseButtonPress, layout.Find(f.Chart.YAxis(1))->Rect.center(), Qt::RightButton);
    mouse(f.Widget, QEvent::MouseButtonPress, QPointF(dv.left() + dv.width() * 0.5, dv.center().y()), Qt::RightButton);
    // Bare data view: at X 20 the trace is up at about 86 while the click is at mid-height, and
    // the cursor stands 30 % of the width away.
    mouse(f.Widget, QEvent::MouseButtonPress, QPointF(dv.left() + dv.width() * 0.2, dv.center().y()), Qt::RightButton);
    mouse(f.Widget, QEvent::MouseButtonPress, layout.Find(f.Chart.XAxis())->Rect.center(), Qt::RightButton);
    // The legend row and the trace name the channel.
    const QRect legend = layout.Find(f.Chart.Legend())->Rect;
    mouse(f.Widget, QEvent::MouseButtonPress, QPoint(legend.center().x(), legend.top() + 18), Qt::RightButton);
    double px, py;
    // px and py have no value until this call fills them in, so the test stops here if no point is
    // found. The click then hits a real data point, not a spot between two.
    ASSERT_TRUE(TPlotChartPainter::NearestPoint(*f.Chart.Channel(0), 70, px, py));
    mouse(f.Widget, QEvent::MouseButtonPress, f.Widget.Painter().ToPixel(dv, *f.Chart.YAxis(0), px, py), Qt::RightButton);
    // The checks below index into the list, so a missing click has to end the test here.
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i : {4, 5}) {
        EXPECT_EQ(seen[i].Kind, TPlotObjectKind::Channel) << i;
        EXPECT_EQ(seen[i].Index, 0) << i;
    }
    std::vector<TPlotObjectKind> doubled;
    QObject::connect(&f.Widget, &TPlotChartWidget::DoubleClicked, [&](TPlotChartClick *c) { doubled.push_back(c->Kind); });
    mouse(f.Widget, QEvent::MouseButtonDblClick, layout.Find(f.Chart.XAxis())->Rect.center());
    EXPECT_EQ(doubled, std::vector<TPlotObjectKind>({TPlotObjectKind::XAxis}));
    EXPECT_EQ(seen[0].Kind, TPlotObjectKind::YAxis);
    EXPECT_EQ(seen[0].Index, 1);
    EXPECT_EQ(seen[1].Kind, TPlotObjectKind::DataCursor);
    EXPECT_EQ(seen[1].Index, 0);
    EXPECT_EQ(seen[2].Kind, TPlotObjectKind::DataView);
    EXPECT_EQ(seen[3].Kind, TPlotObjectKind::XAxis);
}

TEST(PlotChartWidget, CursorMenuOffersChannelsStylesSnapAndClose)
{
    TFixture f;
    f.Widget.SetCursorActive(true);
    // Hides one style, so the list below has no entry for it and the entries after it move up:
    // position 3 is Delta X.
    f.Chart.DataCursor(0)->MenuItemVisibleDeltaY = false;
    // Added before the menu is created, because the texts are expected translated in it. The
    // translation goes by the whole text: "Value X-Y" stays as it is.
    f.Widget.Translations().Add(QStringLiteral("Value X"), QStringLiteral("Wert X"));
    // The menu has the widget as parent but is owned by the pointer. It is destroyed before the
    // fixture and takes itself off the widget's children then, so it is not deleted twice.
    std::unique_ptr<QMenu> menu(f.Widget.CreateCursorMenu(0, &f.Widget));
    const QList<QAction *> top = menu->actions();
    ASSERT_GE(top.size(), 4);
    QStringList channels, styles;
    for (QAction *a : top[0]->menu()->actions())
        channels << a->text();
    for (QAction *a : top[1]->menu()->actions())
        styles << a->text();
    EXPECT_EQ(channels, QStringList({"<None>", "Channel 1"}));
    EXPECT_EQ(styles, QStringList({"Value X-Y", "Wert X", "Value Y", "Delta X", "Inverse Delta X"}));
    // Triggering an action works without showing the menu, which would wait for a user.
    top[1]->menu()->actions()[3]->trigger();
    EXPECT_EQ(f.Chart.DataCursor(0)->Style, PlotEnums::cursDeltaX);
    top[0]->menu()->actions()[0]->trigger();
    EXPECT_TRUE(f.Chart.DataCursor(0)->ChannelName.isEmpty());
    top.back()->trigger();  // Close
    EXPECT_FALSE(f.Widget.CursorActive());
}

TEST(PlotChartWidget, ToolBarButtonsSitAtTheirPositionsAndAct)
{
    TFixture f;
    TPlotToolBarButtons &bar = f.Widget.ToolBarButtons();
    using K = TPlotToolButtonKind;
    // What the plot browser does: six buttons and two separators in front, about last.
    int opened = 0, about = 0;
    auto custom = [](const char *hint, std::function<void()> click) {
        TPlotToolButton b;
        b.Hint = QString::fromLatin1(hint);
        b.OnClick = std::move(click);
        return b;
    };
    TPlotToolButton sep;
    sep.Kind = K::Separator;
    bar.Insert(0, custom("Open", [&] { ++opened; }));
    bar.Insert(1, custom("Save", {}));
    bar.Insert(2, custom("Export", {}));
    bar.Insert(3, sep);
    bar.Insert(4, custom("Print", {}));
    bar.Insert(5, custom("Copy", {}));
    bar.Insert(6, sep);
    // An index of -1 appends, so this button lands behind the built-in ones.
    bar.Insert(-1, custom("About", [&] { ++about; }));
    for (K k : {K::Resume, K::Pause, K::Edit, K::Copy, K::Save, K::Print})
        bar.SetVisible(k, false);
    EXPECT_EQ(bar.Hint(4, f.Widget.Translations()), QStringLiteral("Print"));
    // Seven entries were inserted in front, so the first built-in button is now at index 7. Hiding
    // it changed its visibility, not its index.
    EXPECT_EQ(bar.Button(7).Kind, K::Resume);
    EXPECT_EQ(bar.Hint(bar.Count() - 1, f.Widget.Translations()), QStringLiteral("About"));
    f.Widget.Translations().Add(QStringLiteral("Zoom Box"), QStringLiteral("Zoom-Rahmen"));
    EXPECT_EQ(bar.Hint(bar.IndexOf(K::ZoomBox), f.Widget.Translations()), QStringLiteral("Zoom-Rahmen"));

    const TPlotLayoutResult layout = f.Widget.CurrentLayout();
    const TPlotLayoutBox *box = layout.Find(f.Chart.ToolBar());
    ASSERT_TRUE(box);
    auto click = [&](int i) {
        const QRect r = bar.ButtonRect(i, box->Rect, box->Horizontal);
        // Inside a lambda a failed ASSERT leaves only the lambda; the test itself goes on with its
        // next line.
        ASSERT_FALSE(r.isEmpty());
        mouse(f.Widget, QEvent::MouseButtonPress, r.center());
        mouse(f.Widget, QEvent::MouseButtonRelease, r.center());
    };
    click(0);
    click(bar.Count() - 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(about, 1);
    // Hidden buttons take no room: the about button follows the cursor button.
    EXPECT_EQ(bar.ButtonRect(bar.Count() - 1, box->Rect, true).left(),
              bar.ButtonRect(bar.IndexOf(K::Cursor), box->Rect, true).right() + 1 + TPlotToolBarButtons::SeparatorSize);
    click(bar.IndexOf(K::ZoomBox));
    EXPECT_EQ(f.Widget.MouseMode(), TPlotMouseMode::ZoomBox);
    EXPECT_TRUE(bar.Button(bar.IndexOf(K::ZoomBox)).Checked);
    click(bar.IndexOf(K::Cursor));
    EXPECT_TRUE(f.Widget.CursorActive());
    const double span = f.Chart.XAxis()->Span;
    click(bar.IndexOf(K::ZoomIn));
    EXPECT_DOUBLE_EQ(f.Chart.XAxis()->Span, span / 2);
}

// Resume is enabled only while the chart is paused and Pause only while it
// is not, whatever paused it (a zoom, a wheel, a drag); a disabled button
// takes no click, a custom one included.
TEST(PlotChartWidget, ResumeAndPauseAreEnabledByThePauseAndADisabledButtonTakesNoClick)
{
    TFixture f;
    TPlotToolBarButtons &bar = f.Widget.ToolBarButtons();
    using K = TPlotToolButtonKind;
    int clicks = 0;
    TPlotToolButton custom;
    custom.Hint = QStringLiteral("Mine");
    custom.OnClick = [&] { ++clicks; };
    const int mine = bar.Insert(0, custom);
    // Each check of a built-in button's state below follows a paint, so the widget has drawn
    // itself with the present pause state before the state is read.
    auto paint = [&] { (void)f.Widget.grab(); };
    const TPlotLayoutResult layout = f.Widget.CurrentLayout();
    const TPlotLayoutBox *box = layout.Find(f.Chart.ToolBar());
    ASSERT_TRUE(box);
    auto click = [&](int i) {
        const QRect r = bar.ButtonRect(i, box->Rect, box->Horizontal);
        mouse(f.Widget, QEvent::MouseButtonPress, r.center());
        mouse(f.Widget, QEvent::MouseButtonRelease, r.center());
    };
    paint();
    // Looked up after the insertion at the front, which moves the built-in buttons to other
    // indexes.
    const int resume = bar.IndexOf(K::Resume), pause = bar.IndexOf(K::Pause);
    EXPECT_FALSE(bar.Button(resume).Enabled) << "nothing to resume";
    EXPECT_TRUE(bar.Button(pause).Enabled);
    click(bar.IndexOf(K::ZoomIn));  // zooming pauses the chart
    paint();
    EXPECT_TRUE(f.Widget.Control().Paused());
    EXPECT_TRUE(bar.Button(resume).Enabled);
    EXPECT_FALSE(bar.Button(pause).Enabled);
    EXPECT_TRUE(bar.Button(pause).Checked);
    click(resume);
    paint();
    EXPECT_FALSE(f.Widget.Control().Paused());
    EXPECT_FALSE(bar.Button(resume).Enabled);

    bar.Button(mine).Enabled = false;
    click(mine);
    EXPECT_EQ(clicks, 0);
    bar.Button(mine).Enabled = true;
    click(mine);
    EXPECT_EQ(clicks, 1);
}

} // namespace

#include "addins/plot/chart/PlotChartStyle.h"
#include "addins/plot/chart/PlotScale.h"

#include "common/DateTimeFormat.h"

namespace {

// A bar shorter than its buttons (a narrow window) shows the buttons that
// fit whole and nothing of the one it cuts; no click reaches a cut button.
TEST(PlotChartWidget, ANarrowToolBarShowsOnlyWholeButtons)
{
    TFixture f;
    f.Widget.resize(300, 300);
    TPlotToolBarButtons &bar = f.Widget.ToolBarButtons();
    const TPlotLayoutResult layout = f.Widget.CurrentLayout();
    const TPlotLayoutBox *box = layout.Find(f.Chart.ToolBar());
    ASSERT_TRUE(box);
    ASSERT_LT(box->Rect.width(), bar.Length()) << "the bar must be too short for its buttons";
    int cut = -1;
    for (int i = 0; i < bar.Count(); ++i) {
        const QRect r = bar.ButtonRect(i, box->Rect, box->Horizontal);
        // An empty rectangle alone does not mean a cut button, since hidden ones take no room
        // either; only a visible button without a rectangle marks the cut.
        if (!r.isEmpty())
            EXPECT_TRUE(box->Rect.contains(r)) << i;
        else if (bar.Button(i).Visible && cut < 0)
            cut = i;
    }
    ASSERT_GT(cut, 0) << "the buttons past the bar's end are left out";
    // Tries each pixel column along the bar's middle: it must hit either no button or one that
    // lies wholly inside the bar.
    for (int x = box->Rect.left(); x <= box->Rect.right(); ++x) {
        const int i = bar.ActiveAt(QPoint(x, box->Rect.center().y()), box->Rect, box->Horizontal);
        EXPECT_TRUE(i < 0 || box->Rect.contains(bar.ButtonRect(i, box->Rect, box->Horizontal))) << x;
    }
    // Drawn as if the buttons from the cut one on were not there.
    const QImage shown = f.Widget.grab().toImage().copy(box->Rect);
    for (int i = cut; i < bar.Count(); ++i)
        bar.Button(i).Visible = false;
    f.Widget.update();
    const QImage without = f.Widget.grab().toImage().copy(box->Rect);
    EXPECT_TRUE(shown == without);
}

TEST(PlotChartControl, StoredResumeValuesWinOverThoseAtThePause)
{
    TPlotChart chart;
    TPlotChartControl control(chart);
    // The stored 10 has to win over the 20 that the axis shows when the zoom pauses the chart. In
    // the second round the pause itself finds 10, and Resume returns to that.
    chart.XAxis()->Span = 10;  // the span selector sets a span and stores it
    control.StoreResumeValues();
    chart.XAxis()->Span = 20;
    control.ZoomAll(2);
    control.Resume();
    EXPECT_DOUBLE_EQ(chart.XAxis()->Span, 10);
    // Without a stored value the pause keeps the values it found.
    control.ZoomAll(2);
    control.Resume();
    EXPECT_DOUBLE_EQ(chart.XAxis()->Span, 10);
}

TEST(PlotChartStyle, AxisTextsByFormatStyle)
{
    TPlotXAxis x(nullptr);
    x.LabelsFormatStyle = PlotEnums::tfDateTime;
    x.DateTimeFormat = QStringLiteral("hh:nn:ss.zzzx");
    // Date-times are counted in days, so seconds are divided by 86400. The time is 9.123456 s past
    // the minute, and the expected text ends in .1234: the digits are cut off, not rounded up to
    // .1235.
    const double t = EncodeDateTime(2026, 3, 3, 14, 5, 9, 123) + 0.000456 / 86400.0;
    EXPECT_EQ(PlotChartStyle::AxisValueText(x, t, PlotChartStyle::TValuePlace::Labels), QStringLiteral("14:05:09.1234"));  // x: the tenth of a millisecond
    // The cursor's own format settings count only once the default is switched off.
    x.CursorUseDefaultFormat = false;
    x.CursorFormatStyle = PlotEnums::tfValue;
    x.CursorPrecisionStyle = PlotEnums::psFixedDecimalPlaces;
    x.CursorPrecision = 2;
    EXPECT_EQ(PlotChartStyle::AxisValueText(x, 3.14159, PlotChartStyle::TValuePlace::Cursor), QStringLiteral("3.14"));
    TPlotYAxis y(nullptr);
    EXPECT_EQ(PlotChartStyle::AxisValueText(y, 12345.678, PlotChartStyle::TValuePlace::Labels), QStringLiteral("12346"));
    EXPECT_EQ(PlotChartStyle::AxisValueText(y, 0.0123456, PlotChartStyle::TValuePlace::Labels), QStringLiteral("0.0123"));
    EXPECT_TRUE(PlotChartStyle::AxisValueText(y, std::nan(""), PlotChartStyle::TValuePlace::Labels).isEmpty());
    // Fonts: negative heights are character pixels, 0 the default, huge ones clamped.
    EXPECT_EQ(PlotChartStyle::Font(TPlotFont {}).pixelSize(), 11);
    TPlotFont f;
    f.Height = 0;
    EXPECT_EQ(PlotChartStyle::Font(f).pixelSize(), 11);
    f.Height = -100000;
    EXPECT_EQ(PlotChartStyle::Font(f).pixelSize(), 400);
    // Colours are stored with red in the lowest byte, so 0x0000FF is red, not blue.
    EXPECT_EQ(PlotChartStyle::Color(0x0000FF), QColor(255, 0, 0));
}

// Date-time labels follow the tick spacing: no two ticks read alike, from a
// span of hours down to one of a tenth of a second, and a pattern fine
// enough already is kept.
TEST(PlotChartStyle, DateTimeLabelsAreAsFineAsTheTicksAreClose)
{
    // One second as a fraction of a day, the unit of the date-time values and spacings here.
    constexpr double s = 1.0 / 86400.0;
    const struct
    {
        const char *Pattern;
        double Spacing;
        const char *Expected;
    } patterns[] = {
        {"hh:nn:ss", 5 * s, "hh:nn:ss"},         {"hh:nn:ss", 0.2 * s, "hh:nn:ss.zzz"},
        {"hh:nn:ss", 0.0002 * s, "hh:nn:ss.zzzx"}, {"hh:nn", 10 * s, "hh:nn:ss"},
        {"hh:nn", 0.5 * s, "hh:nn:ss.zzz"},      {"hh:nn:ss.zzzx", 0.001 * s, "hh:nn:ss.zzzx"},
        {"hh:nn:ss.zzz", 0.0001 * s, "hh:nn:ss.zzzx"}, {"hh:nn:ss dd.mm.", 0.5 * s, "hh:nn:ss.zzz dd.mm."},
        {"", 0.5 * s, "hh:nn:ss.zzz"},           {"hh:nn:ss", 0, "hh:nn:ss"},
    };
    for (const auto &c : patterns)
        EXPECT_EQ(PlotChartStyle::DateTimePatternForSpacing(QString::fromLatin1(c.Pattern), c.Spacing),
                  QString::fromLatin1(c.Expected))
            << c.Pattern << " at " << c.Spacing / s << " s";

    TPlotXAxis x(nullptr);
    x.LabelsFormatStyle = PlotEnums::tfDateTime;
    x.DateTimeFormat = QStringLiteral("hh:nn:ss");
    const double noon = EncodeDateTime(2026, 3, 3, 12, 0, 0, 0);
    for (double span : {3 * 3600 * s, 60 * s, 3 * s, 0.5 * s, 0.05 * s}) {
        const TPlotScale scale = TPlotScale::Make(noon, span, false, false, 0, 600);
        const TPlotTicks ticks = PlotScale::Ticks(scale, 60, 0, true);
        // The spacing is the distance between the first two ticks, so there must be at least two.
        ASSERT_GE(ticks.Major.size(), 2u) << span / s;
        const double spacing = ticks.Major[1] - ticks.Major[0];
        QStringList labels;
        for (double v : ticks.Major)
            labels << PlotChartStyle::DateTimeLabelText(x, v, spacing);
        // removeDuplicates() returns how many entries it dropped, so 0 means that all labels
        // differ.
        EXPECT_EQ(labels.removeDuplicates(), 0) << span / s << " s: " << labels.join(", ").toStdString();
    }

    // A tick a rounding step below its half second still reads as the half
    // second, in the finest digit the pattern shows.
    x.DateTimeFormat = QStringLiteral("hh:nn:ss.zzzx");
    // Near 46010 days a double can only step by about 0.6 microseconds, so a tick meant for a half
    // second may fall just below it. Cut off without care it would read .4999 instead of .5000;
    // the many windows try different roundings.
    for (double min = 46010.5; min < 46010.5 + 120 * s; min += 2.5 * s) {
        const TPlotScale scale = TPlotScale::Make(min, 2.5 * s, false, false, 0, 600);
        const TPlotTicks ticks = PlotScale::Ticks(scale, 60, 0, true);
        for (double v : ticks.Major) {
            const QString label = PlotChartStyle::DateTimeLabelText(x, v, ticks.Step);
            EXPECT_TRUE(label.endsWith(QLatin1String("0000")) || label.endsWith(QLatin1String("5000")))
                << label.toStdString();
        }
    }
}

} // namespace

#include <QKeyEvent>
#include <QWheelEvent>

namespace {

TEST(PlotChartWidget, WheelZoomsAboutTheMouseAndKeysScrollUnlessTheHostTakesThem)
{
    TFixture f;
    const QRect dv = f.DataView();
    const QPointF at(dv.left() + dv.width() * 0.25, dv.center().y());
    QWheelEvent wheel(at, f.Widget.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&f.Widget, &wheel);
    // The value under the mouse (25) stays under it.
    EXPECT_NEAR(f.Chart.XAxis()->Span, 80, 1e-9);
    // One wheel step takes the span from 100 to 80. With 25 kept a quarter of the way across, the
    // minimum becomes 25 - 80 * 0.25 = 5.
    EXPECT_NEAR(f.Chart.XAxis()->Min + f.Chart.XAxis()->Span * 0.25, 25, 0.2);
    EXPECT_DOUBLE_EQ(f.Chart.YAxis(0)->Span, 100);  // the data view's wheel is the X axis'

    auto key = [&](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&f.Widget, &e);
    };
    const double min = f.Chart.XAxis()->Min;
    key(Qt::Key_Right);
    // An arrow key scrolls by a tenth of the visible span, here 8 of 80.
    EXPECT_NEAR(f.Chart.XAxis()->Min, min + 8, 1e-9);
    bool take = true;
    // The handler runs while the key is being processed and answers through the pointer. It reads
    // take by reference, so the test can change the answer later without connecting again.
    QObject::connect(&f.Widget, &TPlotChartWidget::KeyPressed, [&](QKeyEvent *, bool *consumed) { *consumed = take; });
    key(Qt::Key_Right);
    EXPECT_NEAR(f.Chart.XAxis()->Min, min + 8, 1e-9);
    take = false;
    key(Qt::Key_Home);
    // With the host no longer taking keys, Home goes back to the full range of the data.
    EXPECT_DOUBLE_EQ(f.Chart.XAxis()->Min, 0);
    EXPECT_DOUBLE_EQ(f.Chart.XAxis()->Span, 100);
}

} // namespace
