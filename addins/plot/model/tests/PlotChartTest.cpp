/*
 * Checks two things on small charts built in memory: how TPlotChart tells its observers about
 * objects and colours its channels, and how PlotLayout renumbers the z-orders of vertical objects.
 * The observer tests record callbacks and compare them with the expected sequence. The layout test
 * runs a table of cases, each on a fresh chart.
 */
#include "addins/plot/model/PlotChart.h"
#include "addins/plot/model/PlotLayout.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class TRecorder : public IPlotChartObserver
{
public:
    // The log is held by reference so that several recorders write into one list and their
    // relative order shows. It must outlive them.
    TRecorder(QStringList &log, const QString &name) : m_log(log), m_name(name) {}
    void ObjectInserted(TPlotObject *, int index) override { m_log << QStringLiteral("%1+%2").arg(m_name).arg(index); }
    void ObjectRemoving(TPlotObject *, int index) override { m_log << QStringLiteral("%1-%2").arg(m_name).arg(index); }

private:
    QStringList &m_log;
    QString m_name;
};

TEST(PlotChart, ObserversHearInsertsInOrderAndRemovalsInReverse)
{
    TPlotChart chart;
    QStringList log;
    TRecorder a(log, QStringLiteral("a")), b(log, QStringLiteral("b"));
    chart.AddObserver(&a);
    chart.AddObserver(&b);
    chart.AddChannel();
    chart.AddChannel();
    chart.RemoveAllChannels();
    // Removal undoes insertion exactly: the last channel goes first, and for each channel b hears
    // of it before a.
    EXPECT_EQ(log.join(u' '), QStringLiteral("a+0 b+0 a+1 b+1 b-1 a-1 b-0 a-0"));
    chart.RemoveObserver(&a);
    log.clear();
    chart.AddLimit();
    // The index is 0 although the chart already has axes and a legend, so it counts within the
    // object's own kind.
    EXPECT_EQ(log, QStringList{QStringLiteral("b+0")});
}

TEST(PlotChart, NewChannelsGetDistinctColoursAndAFreedColourIsTakenAgain)
{
    TPlotChart chart;
    QList<int> colors;
    for (int i = 0; i < 4; ++i)
        colors << chart.Channel(chart.AddChannel())->Color;
    EXPECT_EQ(colors.first(), 255) << "the first channel stays red";
    for (int i = 0; i < colors.size(); ++i)
        EXPECT_EQ(colors.count(colors[i]), 1) << "channel " << i << " shares its colour";
    // An observer that hears of the new channel sees its colour already.
    struct TColorSeen : IPlotChartObserver {
        // Stays -1 if the callback never comes, which then fails the comparison below.
        int Seen = -1;
        void ObjectInserted(TPlotObject *o, int) override { Seen = static_cast<TPlotChannel *>(o)->Color; }
        void ObjectRemoving(TPlotObject *, int) override {}
    } seen;
    // Frees the second colour while the other three stay in use, so the next channel can only
    // match colors[1] if the gap is found.
    chart.DeleteChannel(1);
    chart.AddObserver(&seen);
    const int again = chart.Channel(chart.AddChannel())->Color;
    chart.RemoveObserver(&seen);
    EXPECT_EQ(again, colors[1]) << "the colour of the removed channel is free again";
    EXPECT_EQ(seen.Seen, again);
    for (int i = 0; i < 20; ++i)
        chart.AddChannel();  // past the end of the sequence: still a colour, no crash
    // Four channels, one deleted, one added again and 20 more make 24.
    EXPECT_EQ(chart.ChannelCount(), 24);
}

struct TZCase
{
    const char *Name;
    std::vector<int> AxisZ;  // vertical Y axes
    int LegendZ;             // the legend is vertical
    std::vector<int> AxisWant;
    int LegendWant;
    int DataViewZ;  // the chart's vertical data-view z-order
    int DataViewWant;
};

// Distinct values from 0 up are renumbered without gaps, and negative ones stay. The data view
// gets the number of distinct non-negative values below it. With axes 0 and 4, legend 6 and data
// view 3, the objects become 0, 1 and 2 and the view 1: the second axis now equals the view, which
// still counts as right of it.
TEST(PlotLayout, CompactLayoutZOrdersClosesGapsAndKeepsEachSideOfTheDataView)
{
    const TZCase cases[] = {
        {"axes 2 and 5, legend 0", {2, 5}, 0, {1, 2}, 0, 9, 3},
        {"no gaps", {0, 2}, 1, {0, 2}, 1, 9, 3},
        {"0 2 5", {0, 5}, 2, {0, 2}, 1, 9, 3},
        {"shared stay shared", {3, 3}, 7, {0, 0}, 1, 9, 2},
        {"negatives stay", {-2, 4}, 9, {-2, 0}, 1, 9, 1},
        // A new plot: the axis left of the data view, the legend right of it.
        {"new plot", {1}, 2, {0}, 1, 2, 1},
        {"data view between", {0, 4}, 6, {0, 1}, 2, 3, 1},
        {"negative data view stays", {1}, 3, {0}, 1, -1, -1},
    };
    for (const TZCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TPlotChart chart;
        // Drops the axes a new chart comes with, so that axis i is entry i of the case.
        chart.RemoveAllYAxes();
        for (int z : c.AxisZ)
            chart.YAxis(chart.AddYAxis())->ZOrder = z;
        chart.Legend()->ZOrder = c.LegendZ;
        // Horizontal objects and the data view are not touched.
        chart.XAxis()->ZOrder = 7;
        chart.DataView()->Horizontal = false;
        // This z-order must survive even with the data view vertical, because its place among
        // vertical objects is DataViewZVert.
        chart.DataView()->ZOrder = 9;
        chart.DataViewZVert = c.DataViewZ;
        PlotLayout::CompactLayoutZOrders(chart);
        for (size_t i = 0; i < c.AxisZ.size(); ++i)
            EXPECT_EQ(chart.YAxis(int(i))->ZOrder, c.AxisWant[i]) << i;
        EXPECT_EQ(chart.Legend()->ZOrder, c.LegendWant);
        EXPECT_EQ(chart.XAxis()->ZOrder, 7);
        EXPECT_EQ(chart.DataView()->ZOrder, 9);
        EXPECT_EQ(chart.DataViewZVert, c.DataViewWant);
        // No object changes its side of the data view.
        for (size_t i = 0; i < c.AxisZ.size(); ++i)
            EXPECT_EQ(chart.YAxis(int(i))->ZOrder < chart.DataViewZVert, c.AxisZ[i] < c.DataViewZ) << i;
        EXPECT_EQ(chart.Legend()->ZOrder < chart.DataViewZVert, c.LegendZ < c.DataViewZ);
    }
}

} // namespace
