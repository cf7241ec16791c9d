/*
 * Builds bar instruments in memory and checks their option masks, layout arithmetic, painting,
 * blinking and text streaming, then the table that ties class names to kinds. Layout tests hand a
 * bar's bevels, settings and options to BarLayout together with fixed text sizes, so the expected
 * pixels do not hang on a font. Paint tests go through Picture, which draws into an image, and
 * streaming tests through Written, which gives the text as bytes. Load runs the loading sequence
 * where a test needs a loaded bar.
 */
#include "addins/gaugepanel/controls/BarGraph.h"
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/HVBar.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "common/controls/ZentColors.h"
#include "platform/win/ManualClock.h"
#include "typelibs/GaugePanel6/GaugePanel6Constants.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace GaugeTypes;
using AbMath::TRectEdges;

namespace AbMath {
// googletest finds this function by argument-dependent lookup, so it has to stand in the namespace
// of TRectEdges. It makes a failed comparison show the four edges.
void PrintTo(const TRectEdges &r, std::ostream *os)
{
    *os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}
} // namespace AbMath

namespace {

// The two calls belong together and in this order. A test that must set a property during loading,
// such as the transparency one, makes them itself.
template<typename T> void Load(T &instrument)
{
    instrument.BeginLoading();
    instrument.Loaded();
}

// The image takes the widget's size before paint runs, so a Paint that resizes its widget, as in
// BareBarGrowsToHoldItsBar, still draws on the old area.
QImage Picture(QWidget &w, const std::function<void(QPainter &)> &paint)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paint(p);
    return img;
}

TEST(BarInstruments, OptionMasks)
{
    TVerticalBar v;
    THorizontalBar h;
    EXPECT_EQ(int(v.Options()), 572);
    EXPECT_EQ(int(h.Options()), 575);
    // Bits outside 0x23F (575) are dropped: 0xFFFF keeps just 0x23F, and opUnit with opBiDir keeps
    // opUnit. The vertical default 572 is that mask without its two lowest bits.
    struct Case
    {
        int write, kept;
    } cases[] = {{575 | opScale | opTransparent, 575}, {opScale, 0}, {0xFFFF, 0x23F}, {opUnit | opBiDir, opUnit}};
    for (const Case &c : cases) {
        v.SetOptions(TControlOptions(c.write));
        EXPECT_EQ(int(v.Options()), c.kept) << c.write;
    }
    // The last case left opUnit alone, so hiding the unit empties the set and showing the value
    // leaves opValue as the only flag.
    v.SetShowUnit(false);
    v.SetShowValue(true);
    EXPECT_EQ(int(v.Options()), opValue);
}

TEST(BarInstruments, TransparentBarGetsItsOuterBevelRoom)
{
    for (bool transparent : {false, true}) {
        TVerticalBar v;
        v.BeginLoading();
        // Set between the two loading calls, so that Loaded already meets the transparency.
        v.SetIsTransparent(transparent);
        v.Loaded();
        EXPECT_EQ(v.Options().testFlag(opBevelOuter), transparent);
        EXPECT_FALSE(v.Layout().PaintOuter); // transparent: room, no paint
    }
}

// At its minimum size, and at the default size with wide texts, a bar's unit
// ends inside the bar.
TEST(BarInstruments, TheUnitFitsIntoTheMinimumSize)
{
    struct Case { QSize value, unit; };
    for (const Case &k : {Case{{30, 15}, {10, 15}}, Case{{39, 15}, {8, 15}}, Case{{60, 24}, {20, 24}}, Case{{12, 40}, {10, 40}}}) {
        const BarLayout::TTexts texts{{40, 13}, {0, 13}, k.value, k.unit};
        TVerticalBar v;
        const BarLayout::TParts pv{v.BevelOuter, v.BevelInner, v.BevelValue, v.BarSettings, v.Options()};
        const QSize vmin = BarLayout::VBarMinSize(pv, texts);
        // The second size is the default one, widened if the texts need more. With value 30x15 and
        // unit 10x15 the minimum is 59x165, so that case is tried at widths 59 and 67.
        for (QSize size : {vmin, QSize{std::max(vmin.width(), 67), 165}})
            EXPECT_LE(BarLayout::VBar(size, pv, texts).UnitPos.x() + k.unit.width(), size.width()) << k.value.width();
        THorizontalBar h;
        const BarLayout::TParts ph{h.BevelOuter, h.BevelInner, h.BevelValue, h.BarSettings, h.Options()};
        const QSize hmin = BarLayout::HBarMinSize(ph, texts);
        EXPECT_LE(BarLayout::HBar(hmin, ph, texts).UnitPos.x() + k.unit.width(), hmin.width()) << k.value.width();
    }
}

// The default bars with fixed text sizes: name 40x13, value 30x15, unit 10x15.
TEST(BarInstruments, LayoutOfTheDefaults)
{
    const BarLayout::TTexts texts{{40, 13}, {0, 13}, {30, 15}, {10, 15}};
    TVerticalBar v;
    const BarLayout::TParts pv{v.BevelOuter, v.BevelInner, v.BevelValue, v.BarSettings, v.Options()};
    const auto lv = BarLayout::VBar({67, 165}, pv, texts);
    EXPECT_EQ(BarLayout::VBarMinSize(pv, texts), QSize(59, 165));
    EXPECT_EQ(lv.Name1, (TRectEdges{0, 152, 67, 165}));
    // Box 44, gap 5 and unit 10 make 59, which is also the minimum width. The 8 pixels left of 67
    // are halved, so the box starts at 4 and the unit ends at 63.
    EXPECT_EQ(lv.ValueBox, (TRectEdges{4, 0, 48, 19}));
    EXPECT_EQ(lv.ValueText, (TRectEdges{11, 2, 41, 17}));
    EXPECT_EQ(lv.UnitPos, QPoint(53, 2));
    // The frame takes 2 pixels on each side: 27 to 40 outside leaves 29 to 38 for the bar.
    EXPECT_EQ(lv.BarFrame, (TRectEdges{27, 33, 40, 143}));
    EXPECT_EQ(lv.Bar, (TRectEdges{29, 35, 38, 141}));
    EXPECT_EQ(lv.High[2], QPoint(33, 24));
    EXPECT_EQ(lv.Low[0], QPoint(27, 145));
    EXPECT_EQ(lv.Low[2], QPoint(33, 151));
    // In a vertical bar Pos0 is the top edge of the bar and Pos100 the bottom one. A position of 0
    // ppt therefore lies at Pos100, and larger values count upwards from there.
    EXPECT_EQ(lv.Pos0, 35);
    EXPECT_EQ(lv.Pos100, 141);

    THorizontalBar h;
    const BarLayout::TParts ph{h.BevelOuter, h.BevelInner, h.BevelValue, h.BarSettings, h.Options()};
    const auto lh = BarLayout::HBar({115, 74}, ph, texts);
    EXPECT_TRUE(lh.PaintOuter);
    // The outer bevel, which the vertical defaults do not have, keeps 7 pixels free at the left
    // and right: 115 less 7 is 108.
    EXPECT_EQ(lh.Name1, (TRectEdges{7, 56, 108, 69}));
    EXPECT_EQ(lh.Inner, (TRectEdges{7, 7, 108, 54}));
    // Box 38, gap 2 and unit 10 make 50. Half of the remaining 65 rounds down to 32, where the box
    // starts.
    EXPECT_EQ(lh.ValueBox, (TRectEdges{32, 10, 70, 29}));
    EXPECT_EQ(lh.UnitPos, QPoint(72, 12));
    EXPECT_EQ(lh.BarFrame, (TRectEdges{19, 33, 96, 46}));
    // The tips mirror each other: 10 and 104 add up to 114, the last column of a bar 115 wide.
    EXPECT_EQ(lh.Low[2], QPoint(10, 39));
    EXPECT_EQ(lh.High[2], QPoint(104, 39));
    EXPECT_EQ(lh.Pos0, 21);
    EXPECT_EQ(lh.Pos100, 94);
}

TEST(BarInstruments, ValueBoxCentredWithoutUnit)
{
    TVerticalBar v;
    v.SetShowUnit(false);
    const BarLayout::TParts p{v.BevelOuter, v.BevelInner, v.BevelValue, v.BarSettings, v.Options()};
    const auto l = BarLayout::VBar({67, 165}, p, {{40, 13}, {0, 13}, {30, 15}, {0, 15}});
    // The box has an even width, so an odd number of pixels is left over in 67. The spare one goes
    // to the right, and the edges add up to 66.
    EXPECT_EQ(l.ValueBox.Left + l.ValueBox.Right, 67 - 1);
}

TEST(BarInstruments, MarkersMakeRoomAndPointAtTheirPositions)
{
    TVerticalBar v;
    v.MinMax.SetMinVisible(true);
    const BarLayout::TParts p{v.BevelOuter, v.BevelInner, v.BevelValue, v.BarSettings, TControlOptions(), true};
    const auto l = BarLayout::VBar({67, 165}, p, {});
    const int mm = 9 + 2;
    EXPECT_EQ(l.MarkerSize, mm);
    EXPECT_EQ(l.MarkerStrip.Left, l.Bar.Right);
    // The span counts both end pixels. With ends at 35 and 141 it would be 107, so 1000 ppt lands
    // at 141 - 107 = 34. Point 2 lies mm / 2 = 5 pixels above the position for a maximum (29) and
    // 5 below it for a minimum (146 at 0 ppt).
    struct Case
    {
        int ppt;
        bool maximum;
        int tipY;
    } cases[] = {{0, false, l.Pos100 + mm / 2}, {1000, true, l.Pos100 - (l.Pos100 - l.Pos0 + 1) - mm / 2},
                 {500, false, l.Pos100 - AbMath::Round(500 * (l.Pos100 - l.Pos0 + 1) / 1000.0) + mm / 2}};
    for (const Case &c : cases) {
        const auto t = BarLayout::VMarker(l, c.ppt, c.maximum);
        EXPECT_EQ(t[2].y(), c.tipY) << c.ppt;
        EXPECT_EQ(t[1].x() - t[0].x(), mm);
    }
}

TEST(BarInstruments, BareBarGrowsToHoldItsBar)
{
    TBarGraph bar;
    Load(bar);
    bar.BevelOuter.SetSpacing(0); // total width 2
    ASSERT_EQ(bar.BevelOuter.TotalWidth(), 2);
    bar.resize(10, 40);
    // By the end of the paint the width has gone from 10 to 29, while the height of 40 is already
    // enough and stays.
    Picture(bar, [&](QPainter &p) { bar.Paint(p); });
    EXPECT_EQ(bar.width(), 29);
    EXPECT_EQ(bar.height(), 40);
}

TEST(BarInstruments, AutoSizeAloneResizes)
{
    for (bool autoSize : {false, true}) {
        TVerticalBar v;
        Load(v);
        v.SetAutoSize(autoSize);
        v.resize(200, 300);
        Picture(v, [&](QPainter &p) { v.Paint(p); });
        // A bar without auto size must keep the size it was given even through a paint; only the
        // other one may leave 200x300.
        EXPECT_EQ(v.size() == QSize(200, 300), !autoSize);
    }
}

TEST(BarInstruments, UnderflowBlinksTheLowTriangle)
{
    // Clock and timer are declared before the bar, so they are destroyed after it; the bar is
    // given a plain pointer to the timer.
    platform::ManualClock clock{1'000'000'000};
    TBlinkTimer timer(clock);
    TVerticalBar v;
    v.SignalSettings.SetValueFrom(0);
    v.SignalSettings.SetValueTo(100);
    Load(v);
    v.SetBlinkTimer(&timer);
    v.show();
    v.SetValue(-5);
    ASSERT_TRUE(v.Mapping().LowerOverflow());
    EXPECT_TRUE(v.Blinking());
    std::set<TColor> seen;
    // 40 steps of 20 ms cover 800 ms, enough to meet both alarm colours. The set would also catch
    // the button face colour if the triangle took it in between.
    for (int i = 0; i < 40; ++i) {
        clock.advanceMs(20);
        timer.Tick();
        seen.insert(v.LowTriangleColor());
        EXPECT_EQ(v.HighTriangleColor(), ZentColors::clBtnFace);
    }
    EXPECT_EQ(seen, (std::set<TColor>{v.cAlarm0, v.cAlarm1}));
    // Coming back into the range must sign the bar off the timer as well as reset the colours,
    // hence the look at Count.
    v.SetValue(50);
    EXPECT_FALSE(v.Blinking());
    EXPECT_EQ(timer.Count(), 0);
    EXPECT_EQ(v.LowTriangleColor(), ZentColors::clBtnFace);
    EXPECT_EQ(v.HighTriangleColor(), ZentColors::clBtnFace);
    v.SetValue(500); // above the range the high end blinks
    clock.advanceMs(100);
    timer.Tick();
    EXPECT_NE(v.HighTriangleColor(), ZentColors::clBtnFace);
    EXPECT_EQ(v.LowTriangleColor(), ZentColors::clBtnFace);
    // 500 is still out of range here, so it is the option alone that takes the bar off the timer.
    v.SetShowOverflow(false);
    EXPECT_EQ(timer.Count(), 0);
}

// The class name comes from the instrument table and the properties from the object itself, so two
// objects give equal bytes only if both agree.
QByteArray Written(const QObject &o)
{
    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&o);
    ComponentStreaming::WriteProperties(&o, text.Properties);
    return ComponentTextWriter::WritePanel(text);
}

TEST(BarInstruments, WriteReadWriteIsIdentical)
{
    auto roundTrip = [](QWidget &made, const char *className) {
        const QByteArray first = Written(made);
        EXPECT_TRUE(first.startsWith(QByteArray("object ") + className)) << first.constData();
        // The properties are collected a second time because Written hands back only bytes. The
        // new object is filled from this list, not from parsed text.
        TTextObject text;
        ComponentStreaming::WriteProperties(&made, text.Properties);
        ComponentStreaming::TClassTable table;
        InstrumentClasses::Register(table);
        std::unique_ptr<QObject> back(table.Create(QString::fromLatin1(className), nullptr));
        // ASSERT_TRUE returns from the lambda only, so a class that cannot be created does not
        // keep the bars after it from being tried.
        ASSERT_TRUE(back);
        EXPECT_EQ(ComponentStreaming::ReadProperties(back.get(), text), 0);
        EXPECT_EQ(Written(*back), first);
    };
    TVerticalBar v;
    Load(v);
    v.SetOptions(opName1 | opValue | opBevelOuter);
    v.SetCaption(QStringLiteral("Öl"));
    v.BarSettings.SetStyle(bsLED_Bar);
    v.BarSettings.Bevel.SetBorderStyle(2);
    v.FontValue.SetSize(14);
    v.SignalSettings.SetValueTo(250);
    roundTrip(v, "_VerticalBar");
    THorizontalBar h;
    Load(h);
    h.SetAutoSize(true);
    h.BevelOuter.SurfaceGrad.SetVisible(true);
    h.MinMax.SetMaxVisible(true);
    roundTrip(h, "_HorizontalBar");
    TBarGraph b;
    Load(b);
    b.BarSettings.SetOptionsBiDirectional(true);
    roundTrip(b, "_Bar");
}

TEST(BarInstruments, CachedAndUncachedPaintsAreIdentical)
{
    auto configure = [](THVBar &bar) {
        bar.SignalSettings.SetValueTo(100);
        Load(bar);
        bar.MinMax.SetMinVisible(true);
        bar.MinMax.SetMaxVisible(true);
        bar.BevelOuter.SurfaceGrad.SetVisible(true);
        bar.SetCaption(QStringLiteral("Speed"));
    };
    for (bool vertical : {true, false}) {
        // The two arms of the conditional need a common type; casting one to THVBar is enough, as
        // the other then converts by itself.
        std::unique_ptr<THVBar> a(vertical ? static_cast<THVBar *>(new TVerticalBar) : new THorizontalBar);
        std::unique_ptr<THVBar> b(vertical ? static_cast<THVBar *>(new TVerticalBar) : new THorizontalBar);
        configure(*a);
        configure(*b);
        // 120 lies above the upper limit of 100, so an out-of-range picture is compared too.
        for (double value : {20.0, 75.0, 120.0}) {
            a->SetValue(value);
            b->SetValue(value);
            const QImage cached = Picture(*a, [&](QPainter &p) { a->Paint(p); });
            const QImage fresh = Picture(*b, [&](QPainter &p) {
                b->BevelOuter.Change(); // a new generation: the background is painted again
                b->Paint(p);
            });
            EXPECT_EQ(cached, fresh) << vertical << " " << value;
        }
        // Three paints cost the first bar one background, because the setup is finished before the
        // first paint and a new value does not spoil the cache. The second bar calls Change before
        // each paint and so rebuilds three times.
        EXPECT_EQ(a->Cache().Rebuilds(), 1);
        EXPECT_EQ(b->Cache().Rebuilds(), 3);
    }
}

} // namespace

namespace {

// Kind serves as index into the type library's names, so the order there matters. Create and
// StreamClass must be inverse to each other for each entry, or a written instrument could not be
// read back as the same class.
TEST(InstrumentClasses, EntriesMatchTheTypeLibrary)
{
    ComponentStreaming::TClassTable table;
    InstrumentClasses::Register(table);
    for (const InstrumentClasses::TEntry &e : InstrumentClasses::Entries()) {
        EXPECT_EQ(QLatin1StringView(e.TypeName), GaugePanel6::ControlTypeNames[e.Kind]) << e.ClassName;
        std::unique_ptr<QObject> made(table.Create(QString::fromLatin1(e.ClassName), nullptr));
        ASSERT_TRUE(made) << e.ClassName;
        EXPECT_EQ(InstrumentClasses::StreamClass(made.get()), QString::fromLatin1(e.ClassName));
        // Compared by address: Find has to return the very entry of the table, so two entries with
        // the same kind would fail here.
        EXPECT_EQ(InstrumentClasses::Find(e.Kind), &e);
    }
}

} // namespace
