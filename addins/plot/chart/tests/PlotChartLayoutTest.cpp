#include "addins/plot/chart/PlotChartLayout.h"

#include "addins/plot/model/PlotChart.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Every block 20 pixels thick, the toolbar 30: easy to follow by hand.
int measure(const TPlotObject &o, bool) { return o.Kind() == TPlotObjectKind::ToolBar ? 30 : 20; }

TEST(PlotChartLayout, DefaultChartPutsEveryBlockOnItsSide)
{
    TPlotChart chart;
    const TPlotLayoutResult r = PlotChartLayout::Compute(chart, QSize(400, 300), measure);
    const QRect dv = r.DataView;
    EXPECT_EQ(r.Client, QRect(5, 5, 390, 290));
    // Above: toolbar outermost, title next to the data view; below: the X axis.
    EXPECT_EQ(dv.top(), 5 + 30 + 20);
    EXPECT_EQ(r.Find(chart.ToolBar())->Rect.top(), 5);
    EXPECT_EQ(r.Find(chart.Title())->Rect.bottom(), dv.top() - 1);
    EXPECT_EQ(r.Find(chart.XAxis())->Rect, QRect(dv.left(), dv.bottom() + 1, dv.width(), 20));
    // Left the Y axis (z 1 < DataViewZVert 2), right the legend (z 2).
    EXPECT_EQ(r.Find(chart.YAxis(0))->Rect, QRect(5, dv.top(), 20, dv.height()));
    EXPECT_EQ(r.Find(chart.Legend())->Rect.left(), dv.right() + 1);
    EXPECT_EQ(dv.right(), 394 - 20);
    EXPECT_EQ(r.At(dv.center())->Object, chart.DataView());
    EXPECT_EQ(r.At(r.Find(chart.XAxis())->Rect.center())->Object, chart.XAxis());
}

TEST(PlotChartLayout, OverlappingAxesStackAndDisjointOnesShareALane)
{
    TPlotChart chart;
    chart.ToolBar()->Visible = chart.Title()->Visible = chart.Legend()->Visible = false;
    chart.AddYAxis();
    chart.AddYAxis();
    chart.YAxis(1)->ZOrder = chart.YAxis(2)->ZOrder = 1;
    chart.YAxis(0)->StartPercent = 50;   // top half
    chart.YAxis(1)->StopPercent = 50;    // bottom half: shares lane 0 with axis 0
    const TPlotLayoutResult r = PlotChartLayout::Compute(chart, QSize(400, 300), measure);
    const QRect a0 = r.Find(chart.YAxis(0))->Rect, a1 = r.Find(chart.YAxis(1))->Rect, a2 = r.Find(chart.YAxis(2))->Rect;
    EXPECT_EQ(a0.left(), a1.left());
    EXPECT_EQ(a0.right(), r.DataView.left() - 1);
    EXPECT_EQ(a0.bottom() + 1, a1.top());  // percents count from the bottom
    EXPECT_EQ(a2.right() + 1, a0.left());  // axis 2 spans both: its own lane outside
    EXPECT_EQ(a2.height(), r.DataView.height());
    // A higher z-order moves further from the data view on its side; past
    // DataViewZVert it goes to the right.
    chart.YAxis(2)->ZOrder = 0;
    EXPECT_EQ(PlotChartLayout::Compute(chart, QSize(400, 300), measure).Find(chart.YAxis(2))->Rect.left(), 5);
    chart.YAxis(2)->ZOrder = 7;
    const TPlotLayoutResult r2 = PlotChartLayout::Compute(chart, QSize(400, 300), measure);
    EXPECT_EQ(r2.Find(chart.YAxis(2))->Rect.left(), r2.DataView.right() + 1);
}

TEST(PlotChartLayout, ReversedAxesTurnXVerticalAndYHorizontal)
{
    TPlotChart chart;
    chart.XYAxesReverse = true;
    const TPlotLayoutResult r = PlotChartLayout::Compute(chart, QSize(400, 300), measure);
    const TPlotLayoutBox *x = r.Find(chart.XAxis()), *y = r.Find(chart.YAxis(0));
    EXPECT_FALSE(x->Horizontal);
    EXPECT_TRUE(y->Horizontal);
    EXPECT_EQ(x->Rect.right(), r.DataView.left() - 1);      // z 1 < 2: left
    EXPECT_EQ(y->Rect.top(), r.DataView.bottom() + 1);      // z 1 >= 1: below
}

TEST(PlotChartLayout, BadValuesAreClampedNotFatal)
{
    TPlotChart chart;
    chart.XAxis()->StartPercent = -50;
    chart.XAxis()->StopPercent = 1e9;
    chart.YAxis(0)->StartPercent = 80;
    chart.YAxis(0)->StopPercent = 20;  // stop before start: empty
    chart.Legend()->ZOrder = INT_MAX;
    chart.Title()->ZOrder = INT_MIN;
    chart.OuterMarginLeft = -100;
    for (int i = 0; i < 10000; ++i)
        chart.AddLabel();
    for (QSize size : {QSize(400, 300), QSize(0, 0), QSize(-5, 3), QSize(30, 20)}) {
        const TPlotLayoutResult r = PlotChartLayout::Compute(chart, size, [](const TPlotObject &, bool) { return 15; });
        EXPECT_GE(r.DataView.width(), 0);
        EXPECT_GE(r.DataView.height(), 0);
        EXPECT_TRUE(QRect(QPoint(0, 0), size.expandedTo(QSize(0, 0))).contains(r.DataView) || r.DataView.isEmpty());
    }
    const TPlotLayoutResult r = PlotChartLayout::Compute(chart, QSize(400, 300), measure);
    EXPECT_EQ(r.Client.left(), 0);
    EXPECT_EQ(r.Find(chart.XAxis())->Rect.width(), r.DataView.width());
    EXPECT_EQ(r.Find(chart.YAxis(0))->Rect.height(), 0);
}

} // namespace

#include "addins/plot/chart/PlotLayoutViewer.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

TEST(PlotLayoutViewer, ShowsHiddenBlocksTooAndNamesTheOneUnderAPress)
{
    TPlotChart chart;
    chart.AddChannel();  // an empty legend takes no room
    chart.Legend()->Visible = false;
    EXPECT_FALSE(PlotChartLayout::Compute(chart, QSize(400, 300), measure).Find(chart.Legend()));
    EXPECT_TRUE(PlotChartLayout::Compute(chart, QSize(400, 300), measure, true).Find(chart.Legend()));

    TPlotLayoutViewer viewer(chart);
    viewer.resize(450, 280);
    std::vector<TPlotObject *> clicked;
    QObject::connect(&viewer, &TPlotLayoutViewer::BlockClicked, [&](TPlotObject *o) { clicked.push_back(o); });
    // The legend sits at the right edge, the data view in the middle.
    const QPoint right(440, 140), middle(225, 140);
    EXPECT_EQ(viewer.BlockAt(right), chart.Legend());
    EXPECT_EQ(viewer.BlockAt(middle), chart.DataView());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(right), viewer.mapToGlobal(QPointF(right)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &press);
    EXPECT_EQ(viewer.PressedBlock(), chart.Legend());
    EXPECT_EQ(clicked, std::vector<TPlotObject *>({chart.Legend()}));
    EXPECT_EQ(TPlotLayoutViewer::BlockName(*chart.YAxis(0)), QStringLiteral("Y-Axis 1"));
}

} // namespace
