/*
 * Checks the vertical and horizontal meters at three levels: the pure MeterLayout geometry, the
 * pictures they paint, and their flashing under a clock moved by hand. Positions on the scale are
 * permille, running upwards on a vertical meter and to the right on a horizontal one. Load gives a
 * meter its range and closes the loading phase before values are set. The last test ties streaming
 * and the paint cache together by comparing cached pictures with fresh ones.
 */
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/LinearMeter.h"
#include "common/controls/ZentColors.h"
#include "platform/win/ManualClock.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <set>

using namespace GaugeTypes;
using AbMath::TRectEdges;

namespace {

// The range end is set before Loaded runs. With the default end of 100 a value of 80 lies at 800
// permille, which the marker test relies on.
template<typename T> void Load(T &m, double to = 100)
{
    m.SignalSettings.SetValueTo(to);
    m.BeginLoading();
    m.Loaded();
}

QImage Picture(TLinearMeter &m)
{
    QImage img(m.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    m.Paint(p);
    return img;
}

// Counts exact matches, so pixels blended at an antialiased edge do not count.
int CountColour(const QImage &img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == colour;
    return n;
}

// The two masks differ by 32, a bit the horizontal meter does not take: handing it 1855 still
// leaves 1823. Bits outside a meter's own mask, such as opScale, are dropped without an error.
TEST(LinearMeter, OptionMasks)
{
    TVerticalMeter v;
    THorizontalMeter h;
    EXPECT_EQ(int(v.Options()), 1855);
    EXPECT_EQ(int(h.Options()), 1823);
    v.SetOptions(TControlOptions(1855 | opScale | opTransparent));
    EXPECT_EQ(int(v.Options()), 1855);
    h.SetOptions(TControlOptions(1855 | opScale));
    EXPECT_EQ(int(h.Options()), 1823);
    v.SetShowSectors(false);
    v.SetFlashPointer(false);
    EXPECT_EQ(int(v.Options()), 1855 & ~(opSector | opOverflow));
}

// Pointer and markers of a scale from y 200 (0 permille) up to y 0, and
// from x 10 to x 210, with 14-pixel major ticks.
TEST(LinearMeter, PointerAndMarkerTriangles)
{
    // At 500 permille the vertical position is 200 - 100 = 100 and the horizontal one 10 + 100 =
    // 110. Markers stand off by half a major tick plus 3, so the vertical corner lies at x 24 + 7
    // + 3 = 34. SetPosLeftTop mirrors this to the other side of the pointer box.
    TScaleSettings scale;
    scale.sl1 = 14;
    MeterLayout::TLayout v;
    v.Pos0 = 200, v.Pos100 = 0, v.Pointer = {10, -7, 24, 208};
    MeterLayout::TLayout h;
    h.Pos0 = 10, h.Pos100 = 210, h.Pointer = {3, 20, 217, 35};
    struct Case
    {
        bool leftTop;
        int ppt;
        QPoint vTip, vMaxTip, hTip, hMinTip;
    } cases[] = {
        {false, 0, {24, 200}, {34, 193}, {10, 34}, {10, 35 + 7 + 3 - 14}},
        {false, 500, {24, 100}, {34, 93}, {110, 34}, {110, 31}},
        {false, 1000, {24, 0}, {34, -7}, {210, 34}, {210, 31}},
        {true, 0, {9, 200}, {-1, 193}, {10, 19}, {10, 20 - 7 - 3 + 14}},
        {true, 500, {9, 100}, {-1, 93}, {110, 19}, {110, 24}},
        {true, 1000, {9, 0}, {-1, -7}, {210, 19}, {210, 24}},
    };
    for (const Case &c : cases) {
        scale.SetPosLeftTop(c.leftTop);
        EXPECT_EQ(MeterLayout::VPointer(v, scale, c.ppt)[2], c.vTip) << c.leftTop << " " << c.ppt;
        EXPECT_EQ(MeterLayout::VMarker(v, scale, c.ppt, true)[1], c.vMaxTip) << c.leftTop << " " << c.ppt;
        EXPECT_EQ(MeterLayout::HPointer(h, scale, c.ppt)[2], c.hTip) << c.leftTop << " " << c.ppt;
        EXPECT_EQ(MeterLayout::HMarker(h, scale, c.ppt, false)[2], c.hMinTip) << c.leftTop << " " << c.ppt;
    }
}

// Bands are cut to 0 to 1000 permille, and empty ones are left out, so an index in the result is
// not a sector number: v[1] is sector 2. On the vertical meter 900 to 1000 becomes y 0 to 100, as
// the scale starts at the bottom; on the 500 wide one it becomes x 450 to 500.
TEST(LinearMeter, SectorBandsAreCutAndSkipped)
{
    TSectorSettings s;
    s.SetSector(0, {0x0000FF, 900, 1200}); // cut at the scale end
    s.SetSector(1, {0x00FF00, 500, 500});  // empty
    s.SetSector(2, {0xFF0000, -100, 100}); // cut at the start
    const TRectEdges q{0, 0, 10, 1000};
    const auto v = MeterLayout::SectorBands(q, s, true);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].Rect, (TRectEdges{0, 0, 9, 100}));
    EXPECT_EQ(v[1].Rect, (TRectEdges{0, 900, 9, 1000}));
    const auto h = MeterLayout::SectorBands({0, 0, 500, 8}, s, false);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].Rect, (TRectEdges{450, 0, 500, 7}));
    EXPECT_EQ(h[1].Rect, (TRectEdges{0, 0, 50, 7}));
    s.SetSector(0, {0x0000FF, 1000, 1200}); // wholly beyond the end
    s.SetSector(2, {0xFF0000, -100, 0});    // wholly before the start
    EXPECT_TRUE(MeterLayout::SectorBands(q, s, true).empty());
}

TEST(LinearMeter, TooSmallMeterDrawsNoScaleNorPointer)
{
    TVerticalMeter m;
    Load(m);
    // This colour reads the same with red and blue swapped, so it can be compared with the image's
    // 0xFFFF00FF directly.
    m.ScaleSettings.SetPointerColor(0xFF00FF);
    m.SetValue(50); // inside the limits: no flash colour
    m.resize(98, 273);
    EXPECT_GT(CountColour(Picture(m), 0xFFFF00FF), 10);
    EXPECT_FALSE(m.TooSmall());
    m.resize(98, 70);
    const QImage small = Picture(m);
    EXPECT_TRUE(m.TooSmall());
    EXPECT_EQ(CountColour(small, 0xFFFF00FF), 0);
    m.SetValue(-50); // would flash: a too small meter does not
    EXPECT_FALSE(m.Flashing());
}

TEST(LinearMeter, PointerFlashesOnOverflowAndShowsLimitColour)
{
    platform::ManualClock clock{1'000'000'000};
    // Declared before the meters, so that it outlives both of them while they hold its address.
    TBlinkTimer timer(clock);
    THorizontalMeter m;
    Load(m);
    m.SetBlinkTimer(&timer);
    m.show();
    m.SetValue(150);
    ASSERT_TRUE(m.Flashing());
    std::set<TColor> seen;
    // 40 steps of 20 ms make 800 ms, long enough to see both alarm colours; the set also proves
    // that no third colour turns up.
    for (int i = 0; i < 40; ++i) {
        clock.advanceMs(20);
        timer.Tick();
        seen.insert(m.FlashColor());
    }
    EXPECT_EQ(seen, (std::set<TColor>{m.cAlarm0, m.cAlarm1}));
    m.SetValue(50);
    EXPECT_FALSE(m.Flashing());
    // Back in range, the meter must also leave the timer, not just stop changing colour.
    EXPECT_EQ(timer.Count(), 0);

    // A limit alone flashes without alternating: the colour stays put.
    THorizontalMeter limit;
    Load(limit);
    limit.SetBlinkTimer(&timer);
    limit.show();
    limit.SetFlashPointer(false);
    limit.SetValue(95); // above the upper limit 90
    EXPECT_TRUE(limit.Flashing());
    const TColor before = limit.FlashColor();
    for (int i = 0; i < 20; ++i) {
        clock.advanceMs(20);
        timer.Tick();
    }
    EXPECT_EQ(limit.FlashColor(), before);
}

TEST(LinearMeter, MaximumMarkerTakesItsSectorColour)
{
    for (bool inside : {true, false}) {
        THorizontalMeter m;
        Load(m);
        // The maximum stands at 800 permille: a third sector from 667 contains it and lends its
        // red, one from 900 does not, and the marker keeps its own colour.
        m.SectorSettings.SetSector3From(inside ? 667 : 900);
        m.MinMax.SetMaxVisible(true);
        m.MinMax.SetUseSectorCol(true);
        m.MinMax.SetMaxColor(0xFF00FF);
        m.SetValue(80);
        ASSERT_EQ(m.Mapping().MaxPPT(), 800);
        const QImage img = Picture(m);
        const auto l = m.Layout();
        const auto t = MeterLayout::HMarker(l, m.ScaleSettings, 800, true);
        // A weighted mean of the three corners lies well inside the triangle, away from its edges.
        const QPoint inner((t[0].x() * 2 + t[1].x() + t[2].x()) / 4, (t[0].y() * 2 + t[1].y() + t[2].y()) / 4);
        const QRgb expected = inside ? qRgb(255, 0, 0) : qRgb(255, 0, 255);
        EXPECT_EQ(img.pixel(inner), expected) << inside;
    }
}

QByteArray Written(const QObject &o)
{
    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&o);
    ComponentStreaming::WriteProperties(&o, text.Properties);
    return ComponentTextWriter::WritePanel(text);
}

TEST(LinearMeter, WriteReadWriteAndCachedPaint)
{
    auto configure = [](TLinearMeter &m) {
        Load(m, 250);
        m.ScaleSettings.SetPosLeftTop(true);
        m.ScaleSettings.SetSteps(4);
        m.SetCaption(QStringLiteral("Drehzahl"));
        m.MinMax.SetMinVisible(true);
        m.BevelOuter.SurfaceGrad.SetVisible(true);
    };
    for (bool vertical : {true, false}) {
        std::unique_ptr<TLinearMeter> a(vertical ? static_cast<TLinearMeter *>(new TVerticalMeter)
                                                 : new THorizontalMeter);
        std::unique_ptr<TLinearMeter> b(vertical ? static_cast<TLinearMeter *>(new TVerticalMeter)
                                                 : new THorizontalMeter);
        configure(*a);
        TTextObject text;
        ComponentStreaming::WriteProperties(a.get(), text.Properties);
        EXPECT_EQ(ComponentStreaming::ReadProperties(b.get(), text), 0);
        EXPECT_EQ(Written(*b), Written(*a));
        // The first paint fills the cache; the next ones reuse it and must
        // look like a picture painted afresh.
        Picture(*a);
        for (double value : {10.0, 125.0, 300.0}) {
            a->SetValue(value);
            const QImage cached = Picture(*a);
            // Makes the cached background stale without altering a setting, so the next picture is
            // painted afresh from the same state.
            a->BevelOuter.Change();
            EXPECT_EQ(cached, Picture(*a)) << vertical << " " << value;
        }
        // One rebuild for the first paint and one after each of the three Change calls; a new
        // value alone must not cause any.
        EXPECT_EQ(a->Cache().Rebuilds(), 4);
    }
}

} // namespace
