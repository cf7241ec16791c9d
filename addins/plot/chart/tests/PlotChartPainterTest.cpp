#include "addins/plot/chart/PlotChartPainter.h"
#include "addins/plot/chart/PlotChartStyle.h"
#include "addins/plot/model/PlotChart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// Two constant channels that fill the Y axis exactly, as the min-max fit
// leaves them, over an X axis that their points fill exactly too.
struct TEdgeChart
{
    TPlotChart Chart;
    QColor High, Low;

    TEdgeChart(bool swapped, bool reverseX, bool reverseY)
    {
        Chart.XYAxesReverse = swapped;
        Chart.XAxis()->Min = 0;
        Chart.XAxis()->Span = 10;
        Chart.XAxis()->ReverseScale = reverseX;
        Chart.YAxis(0)->Min = 88;
        Chart.YAxis(0)->Span = 2052 - 88;
        Chart.YAxis(0)->ReverseScale = reverseY;
        while (Chart.ChannelCount() < 2)
            Chart.AddChannel();
        Chart.Channel(0)->Color = 0x0000FF;  // stored as BGR: red
        Chart.Channel(1)->Color = 0xFF0000;  // blue
        for (int x = 0; x <= 10; ++x) {
            Chart.Channel(0)->AddXY(x, 2052);
            Chart.Channel(1)->AddXY(x, 88);
        }
        High = PlotChartStyle::Color(Chart.Channel(0)->Color);
        Low = PlotChartStyle::Color(Chart.Channel(1)->Color);
    }
};

// How often the colour shows on one edge line of the data view (a row for
// a horizontal edge, a column for a vertical one).
int onEdge(const QImage &img, const QRect &dv, QColor color, Qt::Edge edge)
{
    const bool row = edge == Qt::TopEdge || edge == Qt::BottomEdge;
    const int at = edge == Qt::TopEdge ? dv.top() : edge == Qt::BottomEdge ? dv.bottom()
                   : edge == Qt::LeftEdge ? dv.left() : dv.right();
    int n = 0;
    for (int i = row ? dv.left() : dv.top(); i <= (row ? dv.right() : dv.bottom()); ++i)
        n += img.pixelColor(row ? QPoint(i, at) : QPoint(at, i)) == color;
    return n;
}

} // namespace

// A value on the axis' minimum or maximum is drawn on the data view's first
// or last row inside it, along the whole X range: the ends of the scales are
// pixel centres inside the view, not the edge one past it.
TEST(PlotChartPainter, TracesOnTheAxisEndsLieInsideTheDataView)
{
    struct TCase
    {
        bool Swapped, ReverseX, ReverseY;
        Qt::Edge HighEdge, LowEdge;
    } cases[] = {
        {false, false, false, Qt::TopEdge, Qt::BottomEdge},
        {false, true, true, Qt::BottomEdge, Qt::TopEdge},
        {true, false, false, Qt::RightEdge, Qt::LeftEdge},
        {true, true, true, Qt::LeftEdge, Qt::RightEdge},
    };
    const QSize size(537, 377);
    for (const TCase &c : cases) {
        TEdgeChart f(c.Swapped, c.ReverseX, c.ReverseY);
        TPlotChartPainter painter(f.Chart);
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        TPlotPaintOptions o;
        o.ToolBar = false;
        painter.Paint(p, size, o);
        p.end();
        const QRect dv = painter.Layout(size, false).DataView;
        ASSERT_GT(dv.width(), 100);
        ASSERT_GT(dv.height(), 100);
        const int length = (c.HighEdge == Qt::TopEdge || c.HighEdge == Qt::BottomEdge) ? dv.width() : dv.height();
        SCOPED_TRACE(testing::Message() << "swapped " << c.Swapped << ", reversed " << c.ReverseX << c.ReverseY);
        // Each line runs the whole edge, from the X minimum's pixel to the maximum's.
        EXPECT_EQ(onEdge(img, dv, f.High, c.HighEdge), length);
        EXPECT_EQ(onEdge(img, dv, f.Low, c.LowEdge), length);
        EXPECT_EQ(onEdge(img, dv, f.High, c.LowEdge), 0);
    }
}

// An X axis over part of the view draws its traces under that part, either
// way it runs (a reversed one mirrored about the axis' own pixels, not about
// the whole view's).
TEST(PlotChartPainter, APartialXAxisDrawsItsTracesUnderItselfEitherWay)
{
    for (int c = 0; c < 4; ++c) {
        const bool swapped = c & 1, reverse = c & 2;
        TPlotChart chart;
        chart.XYAxesReverse = swapped;
        chart.XAxis()->Min = 0;
        chart.XAxis()->Span = 10;
        chart.XAxis()->ReverseScale = reverse;
        chart.XAxis()->StartPercent = 50;
        chart.YAxis(0)->Min = 0;
        chart.YAxis(0)->Span = 100;
        chart.AddChannel();
        chart.Channel(0)->Color = 0x0000FF;
        for (int x = 0; x <= 10; ++x)
            chart.Channel(0)->AddXY(x, 50);
        TPlotChartPainter painter(chart);
        const QSize size(537, 377);
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        TPlotPaintOptions o;
        o.ToolBar = false;
        painter.Paint(p, size, o);
        p.end();
        const QRect dv = painter.Layout(size, false).DataView;
        const QPointF from = painter.ToPixel(dv, *chart.YAxis(0), 10, 50), to = painter.ToPixel(dv, *chart.YAxis(0), 0, 50);
        const QColor red = PlotChartStyle::Color(chart.Channel(0)->Color);
        // Along the line: inside the axis' pixels it shows, outside it does not.
        const int across = int(swapped ? from.x() : from.y());
        const double lo = std::min(swapped ? from.y() : from.x(), swapped ? to.y() : to.x());
        const double hi = std::max(swapped ? from.y() : from.x(), swapped ? to.y() : to.x());
        int inside = 0, outside = 0, pixels = 0;
        for (int along = swapped ? dv.top() : dv.left(); along <= (swapped ? dv.bottom() : dv.right()); ++along) {
            const bool lit = img.pixelColor(swapped ? QPoint(across, along) : QPoint(along, across)) == red;
            (along >= int(lo) && along <= int(hi) ? inside : outside) += lit;
            pixels += along >= int(lo) && along <= int(hi);
        }
        EXPECT_EQ(inside, pixels) << "swapped " << swapped << ", reversed " << reverse;
        EXPECT_EQ(outside, 0) << "swapped " << swapped << ", reversed " << reverse;
    }
}

// The pixels of values and of view percentages map back to themselves, and
// the view's first and last pixel centres are the 0 % and 100 % positions.
TEST(PlotChartPainter, PercentPositionsAreTheViewsPixelCentres)
{
    const QRect dv(30, 20, 401, 201);
    for (bool xVertical : {false, true})
        for (bool alongX : {false, true}) {
            const bool vertical = alongX == xVertical;
            const double first = vertical ? dv.bottom() + 0.5 : dv.left() + 0.5;
            const double last = vertical ? dv.top() + 0.5 : dv.right() + 0.5;
            EXPECT_DOUBLE_EQ(TPlotChartPainter::PercentToPixel(dv, 0, alongX, xVertical), first);
            EXPECT_DOUBLE_EQ(TPlotChartPainter::PercentToPixel(dv, 100, alongX, xVertical), last);
            for (double percent : {0.0, 12.5, 50.0, 100.0})
                EXPECT_NEAR(TPlotChartPainter::PixelToPercent(
                                dv, TPlotChartPainter::PercentToPixel(dv, percent, alongX, xVertical), alongX, xVertical),
                            percent, 1e-9);
            // Beyond the view's outer edges: clamped to its ends.
            EXPECT_DOUBLE_EQ(TPlotChartPainter::PixelToPercent(dv, vertical ? dv.bottom() + 1 : dv.right() + 1, alongX,
                                                                xVertical),
                             100.0 * !vertical);
        }
    TPlotChart chart;
    TPlotChartPainter painter(chart);
    chart.XAxis()->Min = 0;
    chart.XAxis()->Span = 10;
    EXPECT_DOUBLE_EQ(painter.XPixel(dv, 0), dv.left() + 0.5);
    EXPECT_DOUBLE_EQ(painter.XPixel(dv, 10), dv.right() + 0.5);
    EXPECT_NEAR(painter.XFromPixel(dv, painter.XPixel(dv, 3.7)), 3.7, 1e-12);
}
