/*
 * Checks the chart's drawing path from stored points to pixels: a decimated trace must give the
 * very pixels that all its points give, and scales, ticks, trace shapes, painter and render thread
 * must keep their contracts. The decimator cases fill a store, index its steps back in X, turn it
 * into vertices twice and rasterise both lists to compare them. The painter and renderer tests
 * drive a whole chart through appends, clears, ring overflow and channel removal, between frames
 * or while one is drawn.
 */
#include "addins/plot/chart/PlotDecimator.h"
#include "addins/plot/chart/PlotScale.h"
#include "addins/plot/chart/PlotSpanRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

constexpr int W = 160, H = 90;

// Draws the vertices as an opaque red trace on a transparent image, so a lit pixel is one with
// alpha above zero. Both vertex lists go through this function, which leaves the vertices as the
// only source of a difference.
QImage raster(const std::vector<TPlotVertex> &v, double yMin, double ySpan, bool log = false)
{
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(0);
    // The scale is reversed because image rows grow downwards: yMin lands on row 89 and yMin +
    // ySpan on row 0.
    const TPlotScale ys = TPlotScale::Make(yMin, ySpan, log, true, 0, H - 1);
    std::vector<QPointF> pts;
    // X is already in view pixels and is passed on as it is; a break becomes a NaN Y, which leaves
    // a gap in the trace.
    for (const TPlotVertex &p : v)
        pts.emplace_back(p.X, p.IsBreak() ? std::nan("") : ys.ToPixel(p.Y));
    PlotSpanRaster::Draw(img, pts, qRgb(255, 0, 0));
    return img;
}

struct TCase
{
    const char *Name;
    std::function<void(TPlotPointStore &)> Fill;
    double X0, XSpan;  // the view
    double YMin, YSpan;
    bool Log = false;
    int64_t Ring = 0;
    bool LogX = false;  // X0 and XSpan in decades then
    // With 2000000 points, 20 columns take 100000 each, against 12500 at the full 160; the trace
    // then covers only the left 20 pixels of the image.
    int Columns = W;    // columns of the view (fewer: more points per column)
};

// Appends a random walk with noise on top, so a column's extremes can fall anywhere in it; the
// fixed seed repeats the same points. A nullEvery of 0 means no nulls and is tested first, which
// also avoids a modulo by zero; 7 makes points 5, 12, 19 and so on null.
void fillWalk(TPlotPointStore &s, uint64_t n, double dx, int64_t ring = 0, int nullEvery = 0)
{
    std::mt19937 rng(7);
    std::normal_distribution<double> step(0.0, 1.0);
    double y = 50.0;
    for (uint64_t i = 0; i < n; ++i) {
        y += step(rng);
        s.Append(double(i) * dx, y + step(rng) * 3, nullEvery && i % uint64_t(nullEvery) == 5, ring);
    }
}

// The four numbers after the filler are X0, XSpan, YMin and YSpan. OnePoint views X from 0 to 10
// on 160 columns, so its point at 3.3 falls at pixel 52.8.
const TCase kCases[] = {
    {"OnePoint", [](TPlotPointStore &s) { s.Append(3.3, 40, false); }, 0, 10, 0, 100},
    {"EqualValues", [](TPlotPointStore &s) { for (int i = 0; i < 100000; ++i) s.Append(i * 0.001, 42, false); }, 0, 100, 0, 100},
    {"Steps", [](TPlotPointStore &s) { for (int i = 0; i < 200000; ++i) s.Append(i * 0.001, (i / 3000) % 2 ? 80 : 20, false); }, 10, 150, 0, 100},
    {"OnePointPer10Columns", [](TPlotPointStore &s) { fillWalk(s, 20, 10.0); }, 0, 160, -50, 200},
    {"ManyPerColumn", [](TPlotPointStore &s) { fillWalk(s, 2000000, 1.0); }, 0, 2000000, -2000, 4000},
    {"HundredThousandPerColumn", [](TPlotPointStore &s) { fillWalk(s, 2000000, 1.0); }, 0, 2000000, -2000, 4000,
     false, 0, false, 20},
    {"SubPixelPan", [](TPlotPointStore &s) { fillWalk(s, 300000, 0.01); }, 123.456, 1600.3, -500, 1000},
    {"Zoomed", [](TPlotPointStore &s) { fillWalk(s, 300000, 0.01); }, 1000.37, 3.21, -500, 1000},
    {"Nulls", [](TPlotPointStore &s) { fillWalk(s, 400000, 0.01, 0, 997); }, 5, 2000, -500, 1000},
    {"DenseNulls", [](TPlotPointStore &s) { fillWalk(s, 50000, 0.01, 0, 7); }, 5, 30, -500, 1000},
    {"Unsorted", [](TPlotPointStore &s) {
         std::mt19937 rng(3);
         double x = 0;
         // The first run climbs to 499.99 and the next starts at 199.99, so runs overlap in X and
         // a column can get points from several of them.
         for (int i = 0; i < 300000; ++i) {
             x += (i % 50000 == 49999) ? -300.0 : 0.01;
             s.Append(x, 50 + 40 * std::sin(i * 0.001) + (rng() % 100) * 0.1, false);
         }
     }, 0, 3000, 0, 100},
    {"Ring", [](TPlotPointStore &s) { fillWalk(s, 300000, 0.01, 100003); }, 1000, 2000, -500, 1000, false, 100003},
    {"LogSkipsNonPositive", [](TPlotPointStore &s) {
         // The sine is at or below zero about half the time, values that a log Y axis cannot
         // place.
         for (int i = 0; i < 200000; ++i) s.Append(i * 0.01, std::sin(i * 0.0007) * 1000, false);
     }, 0, 2000, 0.1, 1000, true},
    // Log X: columns even in decades, X <= 0 skipped (here the first point, and
    // a stretch below zero after a step back), 10^5 points per column on the right.
    {"LogX", [](TPlotPointStore &s) { fillWalk(s, 2000000, 0.001); }, -2.5, 5.9, -2000, 4000, false, 0, true},
    {"LogXNonPositiveAndSteppedBack", [](TPlotPointStore &s) {
         double x = -40;
         // X rises from -40 to 110, drops to 10 at point 150000 and climbs on to about 160: some
         // 40000 points have no logarithm, and the two runs overlap between 10 and 110.
         for (int i = 0; i < 300000; ++i) {
             x += i == 150000 ? -100.0 : 0.001;
             s.Append(x, 50 + 40 * std::sin(i * 0.002), i % 5003 == 17);
         }
     }, -3, 5, 0, 100, false, 0, true},
    {"LogXAndLogY", [](TPlotPointStore &s) {
         for (int i = 0; i < 300000; ++i) s.Append(i * 0.01 - 5, std::sin(i * 0.0007) * 1000, false);
     }, -1, 4, 0.1, 1000, true, 0, true},
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the bytes
// of the struct.
void PrintTo(const TCase &c, std::ostream *os) { *os << c.Name; }

class PlotDecimatorExact : public ::testing::TestWithParam<TCase> {};

TEST_P(PlotDecimatorExact, DecimatedAndAllPointsGiveTheSamePixels)
{
    const TCase &c = GetParam();
    TPlotPointStore store;
    c.Fill(store);
    TPlotRunIndex runs;
    // The index must cover the points that Decimate reads, so it is updated after the fill.
    runs.Update(store);
    TPlotColumns cols;
    cols.X0 = c.X0;
    // With LogX the span is in decades, so this becomes pixels per decade: 160 / 5.9 is about 27.
    cols.PixelsPerUnit = c.Columns / c.XSpan;
    cols.Count = c.Columns;
    cols.SkipNonPositive = c.Log;
    cols.LogX = c.LogX;

    std::vector<TPlotVertex> all, dec;
    PlotDecimator::AllPoints(store, store.Start(), store.End(), cols, all);
    PlotDecimator::Decimate(store, &runs, cols, dec);
    const QImage a = raster(all, c.YMin, c.YSpan, c.Log), d = raster(dec, c.YMin, c.YSpan, c.Log);
    // Two blank images would be equal too, so lit pixels are counted to prove that the case draws
    // something.
    int differ = 0, lit = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            differ += a.pixel(x, y) != d.pixel(x, y);
            lit += qAlpha(a.pixel(x, y)) != 0;
        }
    EXPECT_EQ(differ, 0) << c.Name;
    EXPECT_GT(lit, 0) << c.Name;
    // Decimation is what makes it fast: a few points per column and run, and
    // per null in view.
    size_t nullsInView = 0;
    // Indices before Start() have left the ring; that test comes first, so PointAt is not asked
    // for them.
    for (uint64_t k = 0; k < store.NullCount(); ++k) {
        const uint64_t i = store.NullIndex(k);
        nullsInView += i >= store.Start() && cols.Column(store.PointAt(i).X) >= 0 && cols.Column(store.PointAt(i).X) < c.Columns;
    }
    // RunStarts lists only the steps back, so sorted data has an empty list and counts as one run.
    // Steps may thus give at most 8 * 160 * 1 + 16 = 1296 vertices for its 200000 points.
    EXPECT_LE(dec.size(), 8 * size_t(c.Columns) * (runs.RunStarts().size() + 1) + 10 * nullsInView + 16) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotDecimatorExact, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(PlotRunIndex, FindsStepsBackIncrementallyAndForgetsAClear)
{
    TPlotPointStore s;
    TPlotRunIndex runs;
    for (double x : {0.0, 1.0, 2.0, 1.5, 3.0})
        s.Append(x, 0, false);
    runs.Update(s);
    ASSERT_EQ(runs.RunStarts(), std::vector<uint64_t>({3}));
    s.Append(0.5, 0, false);
    runs.Update(s);
    EXPECT_EQ(runs.RunStarts(), std::vector<uint64_t>({3, 5}));
    s.Clear();
    s.Append(1, 0, false);
    runs.Update(s);
    EXPECT_TRUE(runs.RunStarts().empty());
}

TEST(PlotScale, MendsBadRangesAndMapsBothWays)
{
    struct { double Min, Span; bool Log, Reverse; } cases[] = {
        {0, 100, false, false}, {0, 0, false, false}, {5, -3, false, true}, {0, std::nan(""), false, false},
        {-10, 5, true, false}, {1, 999, true, true},
    };
    // The checks use the mended Min and Span of the scale, not the numbers passed in, since those
    // may be zero, negative or NaN.
    for (const auto &c : cases) {
        const TPlotScale s = TPlotScale::Make(c.Min, c.Span, c.Log, c.Reverse, 10, 410);
        EXPECT_GT(s.Span, 0.0);
        for (double f : {0.0, 0.25, 1.0}) {
            // Fractions follow the scale's own spacing: on the log range 1 to 1000, a quarter of
            // the way is 1000^0.25, about 5.62.
            const double v = c.Log ? s.Min * std::pow(s.Max() / s.Min, f) : s.Min + f * s.Span;
            EXPECT_NEAR(s.FromPixel(s.ToPixel(v)), v, 1e-9 * std::max(1.0, std::abs(v)));
        }
        EXPECT_NEAR(s.ToPixel(s.Min), c.Reverse ? 410 : 10, 1e-9);
    }
    EXPECT_TRUE(std::isnan(TPlotScale::Make(1, 99, true, false, 0, 100).ToPixel(0)));
}

TEST(PlotScale, TicksAreNiceSpacedAndBounded)
{
    // The range -3 to 14 covers 400 pixels, about 23.5 a unit: a step of 1 is closer than the 40
    // asked for, a step of 2 gives 47. Majors run from -2 to 14 and minors from -3 to 13, nine of
    // each.
    const TPlotTicks t = PlotScale::Ticks(TPlotScale::Make(-3, 17, false, false, 0, 400), 40, 1, false);
    ASSERT_GE(t.Major.size(), 2u);
    EXPECT_EQ(t.Step, 2.0);
    EXPECT_EQ(t.Major.front(), -2.0);
    EXPECT_EQ(t.Minor.front(), -3.0);  // minors before the first major too
    EXPECT_EQ(t.Minor.size(), t.Major.size());
    // A huge span over a wide axis stays a bounded list.
    EXPECT_LE(PlotScale::Ticks(TPlotScale::Make(0, 1e300, false, false, 0, 1e9), 1, 20, false).Major.size(), 1001u);
    // Date-time (days): one minute on 600 pixels steps in seconds.
    const TPlotTicks d = PlotScale::Ticks(TPlotScale::Make(45000, 1.0 / 1440, false, false, 0, 600), 80, 0, true);
    // One second is 10 pixels, so a spacing of 80 needs at least 8 seconds, and the next nice step
    // is 10. Step is in days, hence the factor 86400.
    EXPECT_NEAR(d.Step * 86400, 10.0, 1e-6);
    const TPlotTicks lg = PlotScale::Ticks(TPlotScale::Make(1, 9999, true, false, 0, 400), 40, 0, false);
    EXPECT_EQ(lg.Major, std::vector<double>({1, 10, 100, 1000, 10000}));
}

} // namespace

#include "addins/plot/chart/PlotChartPainter.h"
#include "addins/plot/model/PlotChart.h"

namespace {

// Appends at full rate between frames, with clear, ring overflow and channel
// removal: every frame sees a consistent store (the channels are decimated
// on worker threads while the writer waits).
TEST(PlotChartPainter, FramesBetweenAppendsClearsAndRingOverflow)
{
    TPlotChart chart;
    for (int i = 0; i < 6; ++i) {
        chart.AddChannel();
        chart.Channel(i)->RingBufferSize = i % 2 ? 5000 : 0;
    }
    chart.XAxis()->TrackingStyle = PlotEnums::tsScrollSmooth;
    TPlotChartPainter painter(chart);
    const QRect dv(0, 0, 300, 200);
    uint64_t x = 0;
    for (int frame = 0; frame < 60; ++frame) {
        for (int k = 0; k < 2000; ++k, ++x)
            for (int c = 0; c < chart.ChannelCount(); ++c)
                (k % 97 == 3) ? chart.Channel(c)->AddNull(double(x)) : chart.Channel(c)->AddXY(double(x), double((x * 7 + c) % 100));
        // Frames 5, 22, 39 and 56 draw channel 0 empty, since the clear follows that frame's
        // appends; the other channels still give the vertices checked below.
        if (frame % 17 == 5)
            chart.Channel(0)->Points().Clear();
        if (frame == 40)
            chart.DeleteChannel(chart.ChannelCount() - 1);
        chart.XAxis()->Min = double(x) - 8000;
        chart.XAxis()->Span = 8000;
        const QImage &img = painter.RenderTraces(dv);
        ASSERT_EQ(img.size(), dv.size());
        EXPECT_GT(painter.LastVertexCount(), 0u);
    }
    // The ring keeps the newest points only.
    EXPECT_EQ(chart.Channel(1)->Points().Count(), 5000u);
}

} // namespace

#include "addins/plot/chart/PlotTraceRenderer.h"

namespace {

// A cut as the plotter makes one: the points from X on are kept, the rest go.
void cutBefore(TPlotChannel &channel, double x)
{
    TPlotPointStore &s = channel.Points();
    // The kept points are copied out before Clear drops them, then go back through the channel, so
    // its ring size applies to them again.
    std::vector<std::pair<TPlotPoint, bool>> kept;
    for (uint64_t i = 0; i < s.Count(); ++i)
        if (s.X(i) >= x)
            kept.push_back({s.Point(i), s.IsNull(i)});
    s.Clear();  // waits for the frame in flight
    for (const auto &[p, null] : kept)
        null ? channel.AddNull(p.X) : channel.AddXY(p.X, p.Y);
}

// The render thread draws from the stores while this thread appends at full
// rate, clears, cuts, overflows rings (whose old chunks go) and removes a
// channel; a frame drawn there is the frame drawn here.
TEST(PlotTraceRenderer, DrawsWhileTheWriterAppendsClearsCutsAndOverflows)
{
    TPlotChart chart;
    for (int i = 0; i < 6; ++i) {
        chart.AddChannel();
        chart.Channel(i)->RingBufferSize = i % 3 == 1 ? 5000 : i % 3 == 2 ? 30000 : 0;
        chart.Channel(i)->Color = 0x203040 * (i + 1);
    }
    chart.Channel(3)->TraceLineWidth = 3;  // the painter's path, not the span raster
    chart.Channel(4)->MarkersVisible = true;
    chart.Channel(4)->MarkersTurnOffLimit = 1000000;
    TPlotChartPainter painter(chart);
    // Declared before the renderer and so destroyed after it, which keeps the callback's reference
    // valid for as long as the renderer lives.
    std::atomic<int> ready{0};
    TPlotTraceRenderer renderer([&] { ++ready; });
    const QRect dv(0, 0, 300, 200);
    uint64_t x = 0;
    int submitted = 0;
    for (int round = 0; round < 300; ++round) {
        for (int k = 0; k < 700; ++k, ++x)
            for (int c = 0; c < chart.ChannelCount(); ++c)
                (x % 97 == 3) ? chart.Channel(c)->AddNull(double(x))
                              : chart.Channel(c)->AddXY(double(x), double((x * 7 + c * 13) % 100));
        if (round % 53 == 7)
            chart.Channel(0)->Points().Clear();
        if (round % 71 == 9)
            cutBefore(*chart.Channel(2), double(x) - 3000);
        if (round == 250)
            chart.DeleteChannel(chart.ChannelCount() - 1);
        chart.XAxis()->Min = double(x) - 9000;
        chart.XAxis()->Span = 9000;
        // The writer skips a frame rather than wait for the last one, so appends go on while one
        // is drawn. How many frames fit in depends on the machine, hence only more than one is
        // asked for below.
        if (!renderer.Busy()) {
            renderer.Submit(painter.MakeTraceFrame(dv));
            ++submitted;
        }
    }
    // The first Wait ends the frame in flight, the second the frame of the final data. Nothing is
    // appended after that, so the painter on this thread draws from the same points and the two
    // layers can be compared.
    renderer.Wait();
    renderer.Submit(painter.MakeTraceFrame(dv));
    renderer.Wait();
    QImage layer;
    std::vector<double> key;
    size_t vertices = 0;
    ASSERT_TRUE(renderer.Take(layer, key, &vertices));
    EXPECT_EQ(key, painter.TraceKey(dv));
    EXPECT_GT(vertices, 0u);
    EXPECT_TRUE(layer == painter.RenderTraces(dv));
    EXPECT_GT(submitted, 1);
    // The rings kept their newest points only, and their old chunks went.
    EXPECT_EQ(chart.Channel(1)->Points().Count(), 5000u);
    // Channel 3 is neither cleared nor cut and holds all 210000 points, channel 1 only its newest
    // 5000, so a ring that freed no chunks would fail here.
    EXPECT_LT(chart.Channel(1)->Points().AllocatedBytes() * 3, chart.Channel(3)->Points().AllocatedBytes());
}

} // namespace

#include "addins/plot/chart/PlotTraceShape.h"

namespace {

TEST(PlotTraceShape, CurveKeepsItsPointsAndNeverOvershootsAndStepsHold)
{
    std::vector<QPointF> pts = {{0, 0}, {10, 10}, {20, 10}, {30, 50}, {40, std::nan("")}, {50, 5}, {60, 6}};
    // Copied because MonotoneCubic changes the list in place.
    const std::vector<QPointF> knots = pts;
    PlotTraceShape::MonotoneCubic(pts, 10000);
    for (const QPointF &k : knots) {
        if (!std::isnan(k.y())) {
            EXPECT_TRUE(std::any_of(pts.begin(), pts.end(), [&](const QPointF &p) { return p == k; })) << k.x();
        }
    }
    // Between 10 and 20 the data is flat: the curve stays flat (no bump).
    for (const QPointF &p : pts) {
        // A smooth curve that prepared for the rise to 50 after x = 20 would dip below 10 here.
        if (p.x() >= 10 && p.x() <= 20) {
            EXPECT_DOUBLE_EQ(p.y(), 10.0);
        }
        if (!std::isnan(p.y()) && p.x() <= 30) {
            EXPECT_TRUE(p.y() >= 0 && p.y() <= 50);
        }
    }
    EXPECT_EQ(std::count_if(pts.begin(), pts.end(), [](const QPointF &p) { return std::isnan(p.y()); }), 1);

    std::vector<QPointF> steps = {{0, 1}, {5, 3}, {6, std::nan("")}, {7, 2}, {9, 0}};
    PlotTraceShape::Steps(steps);
    // Five points give seven: a corner at the new X and the old Y goes between neighbours, such as
    // (5, 1) between (0, 1) and (5, 3), but none beside the NaN.
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[1], QPointF(5, 1));
    EXPECT_EQ(steps[2], QPointF(5, 3));
    EXPECT_EQ(steps[5], QPointF(9, 2));
}

} // namespace

namespace {

TEST(PlotChartPainter, KeepsTheTraceLayerUntilDataAxesOrTheModelChange)
{
    TPlotChart chart;
    chart.AddChannel();
    for (int i = 0; i < 1000; ++i)
        chart.Channel(0)->AddXY(i * 0.1, i % 100);
    TPlotChartPainter painter(chart);
    const QRect dv(0, 0, 200, 100);
    // Held by value, so that a later redraw cannot change the image compared against.
    const QImage first = painter.RenderTraces(dv);
    chart.Channel(0)->Color = 0x00FF00;  // not seen until Invalidate
    EXPECT_EQ(painter.RenderTraces(dv), first);
    painter.Invalidate();
    const QImage green = painter.RenderTraces(dv);
    EXPECT_NE(green, first);
    chart.Channel(0)->AddXY(100, 50);  // a new point is seen
    chart.XAxis()->Span = 50;          // and so is a zoom
    EXPECT_NE(painter.RenderTraces(dv), green);
}

} // namespace
