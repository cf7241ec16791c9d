/*
 * Checks the round meters in two ways: by the geometry they compute and by the pixels they paint.
 * Positions along the scale are given in permille of the range, and angles in degrees clockwise
 * from the top. Most tests first bring a meter through the loading calls, then ask for its layout
 * and derive needle, markers and ring from that, or paint it into an image. Others drive the
 * flashing with a hand-moved clock, compare cached with fresh painting, and feed in huge sizes
 * from panel text.
 */
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/RoundMeter.h"
#include "platform/win/ManualClock.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <set>

using namespace GaugeTypes;
using AbMath::TRectEdges;

namespace {

// Sets the end of the range and then runs the same pair of calls that reading a panel file makes,
// so the meter starts in its loaded state.
template<typename T> void Load(T &m, double to = 100)
{
    m.SignalSettings.SetValueTo(to);
    m.BeginLoading();
    m.Loaded();
}

// Paints straight into an image of the meter's size. The white ground is filled in first because a
// new QImage holds undefined pixels.
QImage Picture(TRoundMeter &m)
{
    QImage img(m.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    m.Paint(p);
    return img;
}

TEST(RoundMeter, ArrowShapes)
{
    // With width and length 0 the arrow takes its measures from this rectangle. Shape 0 then has
    // its first corner at (50 - 5, 50 + 5) = (45, 55) and its tip at (50, 50 - 50) = (50, 0). The
    // last row gives width 20 and length 40 itself: half of 20 puts the corner at (40, 60), and
    // the tip ends at y = 50 - 40 = 10. Shapes 9 and -1 are outside the known ones and come out as
    // shape 0.
    const TRectEdges q{0, 0, 100, 100}; // pivot (50, 50), length 50, half width 5, l 3
    struct Case
    {
        int shape, width, length;
        int count;
        bool outline;
        int cap1, cap2;
        QPoint first, third;
    } cases[] = {
        {0, 0, 0, 4, false, 2, 0, {45, 55}, {50, 0}},
        {9, 0, 0, 4, false, 2, 0, {45, 55}, {50, 0}},
        {-1, 0, 0, 4, false, 2, 0, {45, 55}, {50, 0}},
        {1, 0, 0, 4, false, 7, 3, {47, 50}, {50, 0}},
        {2, 0, 0, 4, false, 0, 0, {45, 20}, {50, 0}},
        {3, 0, 0, 4, false, 5, 3, {47, 60}, {50, 0}},
        {4, 0, 0, 8, false, 2, 0, {47, 55}, {53, 15}},
        {5, 0, 0, 6, false, 2, 0, {45, 55}, {55, 10}},
        {6, 0, 0, 5, true, 8, 3, {49, 60}, {51, 0}},
        {7, 0, 0, 6, false, 3, 2, {45, 50}, {58, 60}},
        {0, 20, 40, 4, false, 2, 0, {40, 60}, {50, 10}},
    };
    for (const Case &c : cases) {
        const TArrow a = MakeArrow(c.shape, c.width, c.length, q);
        EXPECT_EQ(a.Count, c.count) << c.shape;
        EXPECT_EQ(a.FlashOutline, c.outline) << c.shape;
        EXPECT_EQ(a.Cap1, c.cap1) << c.shape;
        EXPECT_EQ(a.Cap2, c.cap2) << c.shape;
        EXPECT_EQ(a.Pivot(), QPoint(50, 50));
        EXPECT_EQ(a.Points[1], c.first) << c.shape;
        EXPECT_EQ(a.Points[3], c.third) << c.shape;
    }
    // Turning keeps the pivot and moves the vertices clockwise.
    const TArrow right = MakeArrow(0, 0, 0, q).Turned(90);
    EXPECT_EQ(right.Pivot(), QPoint(50, 50));
    EXPECT_EQ(right.Points[3], QPoint(100, 50));
}

TEST(RoundMeter, RingLeavesOutNarrowSectors)
{
    TSectorSettings s;
    s.SetSector(0, {1, -50, 100});   // from before the start
    s.SetSector(1, {2, 300, 304});   // 4 permille: left out
    s.SetSector(2, {3, 800, 1500});  // cut at the end
    const auto ring = TRoundMeter::RingSectors(s, 225, 270);
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_EQ(ring[0].Start, 225);
    // The part before 0 is cut away, leaving 100 permille of 270 degrees, which is 27.
    EXPECT_EQ(ring[0].Sweep, 27);
    // 800 permille of 270 is 216, added to the start without wrapping at 360. The sector ends at
    // 1000, so 200 permille remain and sweep 54 degrees.
    EXPECT_EQ(ring[1].Start, 225 + 216);
    EXPECT_EQ(ring[1].Sweep, 54);
    // Five permille is the narrowest sector tried here that is kept; the one of four was dropped.
    s.SetSector(1, {2, 300, 305});
    EXPECT_EQ(TRoundMeter::RingSectors(s, 225, 270).size(), 3u);
}

TEST(RoundMeter, ScaleOfThe120MeterIsWider)
{
    TAnalog120Meter narrow;
    TAnalog180Meter half;
    Load(narrow);
    Load(half);
    narrow.resize(252, 174);
    const auto a = narrow.Layout(), b = half.Layout();
    const int w = b.ScaleRect.Right - b.ScaleRect.Left;
    EXPECT_EQ(a.ScaleRect.Left, b.ScaleRect.Left - w / 20);
    // The right edge moves by a twentieth of the width that the left move has already enlarged.
    // For w = 400 the left edge goes out by 20 and the right by 420 / 20 = 21.
    EXPECT_EQ(a.ScaleRect.Right, b.ScaleRect.Right + (w + w / 20) / 20);
    EXPECT_GT(a.Dial.Right - a.Dial.Left, b.Dial.Right - b.Dial.Left);
}

TEST(RoundMeter, StartAngleTurnsNeedleMarkersAndSectors)
{
    for (int start : {0, 90, 180, 270}) {
        TAnalog360Meter m;
        Load(m);
        m.SetStartAngle(start);
        const auto l = m.Layout();
        const TArrow needle = m.Needle(l, 0);
        const QPoint tip = needle.Points[3] - needle.Pivot();
        // Image y grows downwards, so atan2(x, -y) measures clockwise from the top: a tip straight
        // to the right gives 90. Adding 360 before fmod brings negative angles into range.
        const double angle = std::fmod(std::atan2(tip.x(), -tip.y()) * 180 / M_PI + 360, 360);
        EXPECT_NEAR(angle, start, 1.0) << start;
        // The maximum marker at 0 points the same way from the pivot.
        const QPoint apex = m.Marker(l, 0, true)[1] - needle.Pivot();
        EXPECT_NEAR(std::fmod(std::atan2(apex.x(), -apex.y()) * 180 / M_PI + 360, 360), start, 1.0) << start;
        EXPECT_EQ(TRoundMeter::RingSectors(m.SectorSettings, m.StartAngle(), m.RotAngle())[0].Start, start);
        // Half way round the needle points the other way.
        const QPoint half = m.Needle(l, 500).Points[3] - needle.Pivot();
        EXPECT_NEAR(std::fmod(std::atan2(half.x(), -half.y()) * 180 / M_PI + 360, 360), (start + 180) % 360, 1.0);
    }
}

TEST(RoundMeter, UnderflowFlashesTheNeedleAtTheStart)
{
    platform::ManualClock clock{1'000'000'000};
    TBlinkTimer timer(clock);
    TAnalog270Meter m;
    Load(m);
    m.SetBlinkTimer(&timer);
    m.show();
    // The lower limit is moved far down, so -20 is below the start of the scale but still above
    // the limit. The position is held at 0 while the needle flashes.
    m.SetLimitLower(-1000);
    m.SetValue(-20);
    EXPECT_EQ(m.Mapping().PPT(), 0);
    ASSERT_TRUE(m.Flashing());
    std::set<TColor> seen;
    // Forty steps of 20 ms cover 800 ms of blinking, enough to see both alarm colours.
    for (int i = 0; i < 40; ++i) {
        clock.advanceMs(20);
        timer.Tick();
        seen.insert(m.FlashColor());
    }
    EXPECT_EQ(seen, (std::set<TColor>{m.cAlarm0, m.cAlarm1}));
    m.SetFlashPointer(false);
    EXPECT_FALSE(m.Flashing());
    // Turning the flashing off also takes the meter out of the timer's count.
    EXPECT_EQ(timer.Count(), 0);
}

TEST(RoundMeter, TooSmallMeterDrawsNoNeedle)
{
    TAnalog360Meter m;
    Load(m);
    m.SetValue(50);
    // Magenta has equal red and blue bytes, so it reads the same in a TColor and in a QRgb, and
    // the pixel test needs no swapping.
    m.PointerSettings.SetColorBrush(0xFF00FF);
    auto magenta = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == 0xFFFF00FF;
        return n;
    };
    EXPECT_GT(magenta(Picture(m)), 20);
    m.resize(30, 30);
    EXPECT_EQ(magenta(Picture(m)), 0);
    EXPECT_TRUE(m.TooSmall());
}

QByteArray Written(const QObject &o)
{
    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&o);
    ComponentStreaming::WriteProperties(&o, text.Properties);
    return ComponentTextWriter::WritePanel(text);
}

TEST(RoundMeter, WriteReadWriteAndCachedPaint)
{
    ComponentStreaming::TClassTable table;
    InstrumentClasses::Register(table);
    for (const char *name : {"_Analog120Meter", "_Analog180Meter", "_Analog270Meter", "_Analog360Meter"}) {
        std::unique_ptr<QObject> made(table.Create(QString::fromLatin1(name), nullptr));
        auto *m = qobject_cast<TRoundMeter *>(made.get());
        ASSERT_TRUE(m) << name;
        Load(*m, 250);
        // These settings are moved off their usual values so that the round trip has something to
        // carry.
        m->PointerSettings.SetShape(4);
        m->ScaleSettings.SetSubSteps(5);
        m->SetShowSectors(true);
        m->SectorSettings.SetOffset(-3);
        if (auto *full = qobject_cast<TAnalog360Meter *>(m))
            full->SetStartAngle(45);
        TTextObject text;
        ComponentStreaming::WriteProperties(m, text.Properties);
        std::unique_ptr<QObject> back(table.Create(QString::fromLatin1(name), nullptr));
        EXPECT_EQ(ComponentStreaming::ReadProperties(back.get(), text), 0) << name;
        EXPECT_EQ(Written(*back), Written(*m)) << name;
        EXPECT_TRUE(Written(*m).startsWith(QByteArray("object ") + name));

        // This first painting accounts for one cache rebuild.
        Picture(*m);
        for (double value : {0.0, 99.0, 260.0}) {
            m->SetValue(value);
            const QImage cached = Picture(*m);
            // Reporting a bevel change makes the next painting rebuild the cache, so the image
            // kept above is compared with a freshly drawn one. Setting a value alone does not
            // rebuild: 1 + 3 values = 4 in the end.
            m->BevelOuter.Change();
            EXPECT_EQ(cached, Picture(*m)) << name << " " << value;
        }
        EXPECT_EQ(m->Cache().Rebuilds(), 4) << name;
    }
}

} // namespace

namespace {

// Sizes and margins from a broken file are limited before any geometry
// sees them: painting such instruments stays within integer range.
TEST(RoundMeter, HugeSizesFromAFileAreLimited)
{
    // Still fits an int, whose largest value is 2147483647, but adding two such sizes would
    // overflow.
    const std::int64_t huge = 2'000'000'000;
    TTextObject text;
    for (const char *name : {"PointerSettings.Width", "PointerSettings.Length", "SectorSettings.WidthOffset",
                             "SectorSettings.Offset", "BevelOuter.Offset.Left", "BevelInner.Offset.Bottom"})
        text.Properties.push_back({QString::fromLatin1(name), TTextValue::MakeInt(huge)});
    TAnalog270Meter m;
    // The result 0 means no property was skipped: sizes that are too large are accepted and cut
    // down.
    EXPECT_EQ(ComponentStreaming::ReadProperties(&m, text), 0);
    EXPECT_EQ(m.SectorSettings.WidthOffset(), 32767);
    EXPECT_EQ(m.BevelOuter.Offset.Left(), 32767);
    m.SetValue(50);
    Picture(m);
    const TArrow a = MakeArrow(0, int(huge), int(-huge), {0, 0, 100, 100});
    // Leaves room for the pivot's offset: a length held to 32767 would end at most 50 further out,
    // at 32817.
    EXPECT_LT(std::abs(a.Points[3].y()), 40000);

    TBarSettings bar;
    bar.SetMinWidth(int(huge));
    bar.SetMinHeight(int(huge));
    EXPECT_EQ(bar.MinWidth(), TBarSettings::MaxPixels);
    EXPECT_EQ(bar.MinHeight(), TBarSettings::MaxPixels);
}

} // namespace

namespace {

// A grown meter holds its whole dial: the half-circle kinds draw the upper
// half of their ring, the 270 and 360 degree kinds all of it.
template<typename T> void ExpectGrownDialInside(bool whole)
{
    T m;
    Load(m, 1000);
    m.SetAutoSize(true);
    // Must come before Layout(), or the layout would still describe the meter at its old size.
    Picture(m); // the layout grows the meter when it paints
    const TRoundMeter::TLayout l = m.Layout();
    const char *kind = m.metaObject()->className();
    EXPECT_EQ(m.size(), l.MinSize) << kind;
    EXPECT_FALSE(l.TooSmall) << kind;
    // For a ring from 20 to 220 this is 220 when the whole ring is drawn, and the middle, 120,
    // when just the upper half is.
    const int lowest = whole ? l.Ring.Bottom : (l.Ring.Top + l.Ring.Bottom) / 2;
    EXPECT_LE(lowest, l.ScaleRect.Bottom) << kind;
    EXPECT_LE(l.ScaleRect.Bottom, m.height()) << kind;
    if (l.HasName1)
        EXPECT_LE(lowest, l.Name1.Top) << kind;
}

TEST(RoundMeter, AutoSizeHoldsTheWholeDial)
{
    ExpectGrownDialInside<TAnalog120Meter>(false);
    ExpectGrownDialInside<TAnalog180Meter>(false);
    ExpectGrownDialInside<TAnalog270Meter>(true);
    ExpectGrownDialInside<TAnalog360Meter>(true);
}

} // namespace
