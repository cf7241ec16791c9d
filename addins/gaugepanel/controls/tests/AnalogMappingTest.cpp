/*
 * Tests the calculation behind the instruments without any widget: value to digit and permille,
 * sectors, limits, extremes, number formats, scale labels and geometry. Most mapping tests build
 * an Instrument, which loads a range and then clears its event recorder, so that just the
 * reactions to the test's own calls are counted. The settings objects share one control state, and
 * its loading and designing flags change what setters and the mapping do. Later tests cover the
 * update nesting of the settings and the free functions of AbMath.
 */
#include "addins/gaugepanel/controls/AbMath.h"
#include "addins/gaugepanel/controls/AnalogMapping.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Keeps overflows and sector changes as lists, because their order and number matter. For the
// limits it holds a count and the latest pair of flags.
struct TRecorder : IAnalogEvents
{
    std::vector<int> overflows;
    std::vector<std::pair<int, bool>> sectors;
    int minMaxChanges = 0;
    int limitChanges = 0;
    bool lower = false, upper = false;

    void Overflow(int ppt) override { overflows.push_back(ppt); }
    void SectorChange(int index, bool enter) override { sectors.push_back({index, enter}); }
    void MinMaxChanged() override { ++minMaxChanges; }
    void LimitChanged(bool l, bool u) override { ++limitChanges, lower = l, upper = u; }
};

// An instrument's settings after loading a range, run state.
struct Instrument
{
    // Members are initialised in the order of their declaration. The state comes first because the
    // settings take its address, and the mapping comes last because it refers to all the others.
    TControlState state;
    TSignalSettings signal{QStringLiteral("SignalSettings"), &state};
    TSectorSettings sectors{QStringLiteral("SectorSettings"), &state};
    TMinMax minMax{QStringLiteral("MinMax"), &state};
    TRecorder events;
    TAnalogMapping map{signal, sectors, minMax, state, &events};

    Instrument(double from, double to, int dFrom = 0, int dTo = 1000)
    {
        // In the loading state the setters accept ranges that they refuse otherwise, such as the
        // empty 0..0 that one test needs.
        state.Loading = true;
        signal.SetDigitalFrom(dFrom);
        signal.SetDigitalTo(dTo);
        signal.SetValueFrom(from);
        signal.SetValueTo(to);
        map.Loaded();
        // Drops whatever was reported during loading.
        events = {};
    }
};

TEST(AnalogMapping, ValueToDigitAndPermille)
{
    struct Case
    {
        double from, to, value;
        int digit, ppt;
        bool lowOverflow, highOverflow;
    };
    // The digit is not limited to the scale, while the permille value stops at 0 and 1000: -10
    // gives digit -100 but permille 0. A value too large for an int ends at the largest int
    // instead of wrapping round.
    const Case cases[] = {
        {0, 100, 25, 250, 250, false, false},
        {0, 100, -10, -100, 0, true, false},
        {0, 100, 130, 1300, 1000, false, true},
        {-50, 50, 0, 500, 500, false, false},
        {0, 100, 0.05, 0, 0, false, false},   // 0.5 rounds to the even 0
        {0, 100, 0.15, 2, 2, false, false},   // 1.5 rounds to 2
        {0, 100, 1e300, std::numeric_limits<int>::max(), 1000, false, true},
    };
    for (const Case &c : cases) {
        Instrument in(c.from, c.to);
        in.map.SetValue(c.value);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(in.map.Digit(), c.digit);
        EXPECT_EQ(in.map.PPT(), c.ppt);
        EXPECT_EQ(in.map.LowerOverflow(), c.lowOverflow);
        EXPECT_EQ(in.map.UpperOverflow(), c.highOverflow);
    }
}

TEST(AnalogMapping, OverflowReportsUnlimitedPositionOncePerEpisode)
{
    Instrument in(0, 100);
    in.map.SetValue(-10);
    in.map.SetValue(-20);
    in.map.SetValue(50);
    in.map.SetValue(120);
    // -10 opens an episode at -100 and -20 continues it silently. Returning to 50 is reported as
    // 500, and 120 then opens the next episode at 1200.
    EXPECT_EQ(in.events.overflows, (std::vector<int>{-100, 500, 1200}));
}

// NaN and both infinities have no position: "n/a", nothing else moves.
TEST(AnalogMapping, NanKeepsPositionLimitsAndExtremes)
{
    RegisterGaugeTexts();
    for (double broken : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        Instrument in(0, 100);
        // 95 and then 20 leave the maximum and the minimum apart, so a broken value that touched
        // either one would show.
        in.map.SetValue(95);
        in.map.SetValue(20);
        const int minMaxBefore = in.events.minMaxChanges, limitsBefore = in.events.limitChanges;
        const size_t overflowsBefore = in.events.overflows.size();
        in.map.SetValue(broken);
        EXPECT_EQ(in.map.Digit(), 200) << broken;
        EXPECT_EQ(in.map.PPT(), 200) << broken;
        EXPECT_EQ(in.minMax.Min(), 20) << broken;
        EXPECT_EQ(in.minMax.Max(), 95) << broken;
        EXPECT_EQ(in.events.minMaxChanges, minMaxBefore) << broken;
        EXPECT_EQ(in.events.limitChanges, limitsBefore) << broken;
        EXPECT_EQ(in.events.overflows.size(), overflowsBefore) << broken;
        EXPECT_EQ(in.map.ValueStr(), QStringLiteral("n/a")) << broken;
        // The next proper value restores both position and text, so the broken state does not
        // stick.
        in.map.SetValue(30);
        EXPECT_EQ(in.map.PPT(), 300);
        EXPECT_EQ(in.map.ValueStr(), QStringLiteral("30.0"));
    }
}

TEST(AnalogMapping, DerivedQuantities)
{
    Instrument in(-50, 50);
    EXPECT_EQ(in.signal.TotalValue, 100);
    // 1000 permille over a total of 100 is 10 per unit. Value 0 is 50 units above the start and
    // gives 500; backwards, 250 / 10 - 50 is -25.
    EXPECT_EQ(in.signal.PPTPerValue, 10);
    EXPECT_EQ(in.signal.GetPPT(0), 500);
    EXPECT_EQ(in.signal.GetValue(250), -25);

    // No range yet: the previous total stays.
    TSignalSettings fresh;
    fresh.SetValueFrom(0);
    // An empty range must not lead to a division by zero, so the factor stays 0 as well.
    fresh.Recompute();
    EXPECT_EQ(fresh.TotalValue, 0);
    EXPECT_EQ(fresh.PPTPerValue, 0);
}

TEST(AnalogMapping, RangeSettersRefuseEmptyOrReversedOutsideReading)
{
    TControlState state;
    TSignalSettings s({}, &state);
    s.SetValueTo(100);
    s.SetValueFrom(200);
    EXPECT_EQ(s.ValueFrom(), 0);
    s.SetValueFrom(100); // equals ValueTo
    EXPECT_EQ(s.ValueFrom(), 0);
    s.SetValueTo(std::nan(""));
    EXPECT_EQ(s.ValueTo(), 100);
    // While a file is read the two bounds arrive one after the other, so a start beyond the
    // present end has to be accepted for the moment.
    state.Loading = true;
    s.SetValueFrom(200);
    EXPECT_EQ(s.ValueFrom(), 200);
}

TEST(AnalogMapping, ValueFormat)
{
    struct Case
    {
        double from, to;
        int places;
        const char *format;
    };
    // The bound with the larger magnitude decides the whole digits: 5000 needs four, 100 three.
    // Below that it stays at three, as 0..10 shows. A request for 20 decimal places is cut down.
    const Case cases[] = {
        {0, 5000, 1, "###0.0"}, {0, 100, 1, "##0.0"},   {0, 10, 0, "##0"},
        {-50, 50, 2, "##0.00"}, // the magnitude of the negative bound
        {-50000, 0, 1, "####0.0"}, {0, 100, 20, "##0.000000000000000"},
    };
    for (const Case &c : cases) {
        TControlState state{true, false};
        TSignalSettings s({}, &state);
        s.SetDecimalPlaces(c.places);
        s.SetValueFrom(c.from);
        s.SetValueTo(c.to);
        EXPECT_EQ(s.ValueFormat(), QString::fromLatin1(c.format)) << c.from << ".." << c.to;
    }
    // Without a state or a range the format still has three whole digits, and 0 places leave out
    // the decimal point.
    TSignalSettings s;
    s.SetDecimalPlaces(0);
    EXPECT_EQ(s.ValueFormat(), QStringLiteral("##0"));
    EXPECT_EQ(s.DecimalPlaces(), 0);
}

TEST(AnalogMapping, WidestFormatSection)
{
    // The longer section wins, whichever side it is on, and with equal lengths the last one is
    // taken.
    EXPECT_EQ(TSignalSettings::AbGetValueFormat(QStringLiteral("##0.00;-0")), QStringLiteral("##0.00"));
    EXPECT_EQ(TSignalSettings::AbGetValueFormat(QStringLiteral("0.0;-0.0")), QStringLiteral("-0.0"));
    EXPECT_EQ(TSignalSettings::AbGetValueFormat(QStringLiteral("ab;cd")), QStringLiteral("cd"));
    EXPECT_EQ(TSignalSettings::AbGetValueFormat(QStringLiteral("##0.0")), QStringLiteral("##0.0"));
}

TEST(AnalogMapping, LogarithmicScale)
{
    Instrument in(1, 1000);
    in.map.SetLogScale(true);
    // 1..1000 spans three decades, so each takes a third of the 1000 digits. Value 10 is one
    // decade up, at digit 333.
    EXPECT_DOUBLE_EQ(in.map.LogFactor1(), 1000.0 / 3);
    in.map.SetValue(10);
    EXPECT_EQ(in.map.Digit(), 333);
    in.map.SetValue(-5); // ignored on a log scale
    EXPECT_EQ(in.map.Value(), 10);
    // A logarithmic scale starts at a power of ten, so 50 is raised to 100.
    in.signal.SetValueFrom(50);
    EXPECT_EQ(in.signal.ValueFrom(), 100);
    // The highest digit leads back to the end of the scale. The tolerance is for the floating
    // point power.
    in.map.SetDigit(in.signal.DigitalTo());
    EXPECT_NEAR(in.map.Value(), 1000, 1e-9);
}

TEST(AnalogMapping, LogarithmicScaleGuardsDegenerateRange)
{
    // Read from a file with a zero start and an end of zero: no NaN and no
    // division by zero may reach the digit.
    Instrument in(0, 0);
    in.map.SetLogScale(true);
    // Zero has no logarithm, so switching to the log scale must lift the start above it.
    EXPECT_GT(in.signal.ValueFrom(), 0);
    EXPECT_TRUE(std::isfinite(in.map.LogFactor1()));
    in.map.SetValue(5);
    in.map.SetDigit(10);
    EXPECT_TRUE(std::isfinite(in.map.Value()));
}

TEST(AnalogMapping, EmptyDigitRangeKeepsPosition)
{
    // Both digital bounds are 5, which leaves no width to map a value onto.
    Instrument in(0, 100, 5, 5);
    const int before = in.map.PPT();
    in.map.SetValue(40);
    EXPECT_EQ(in.map.PPT(), before);
}

TEST(AnalogMapping, Sectors)
{
    Instrument in(0, 1000);
    TColor c = 0;
    EXPECT_TRUE(in.sectors.CheckSectorColor(500, c));
    EXPECT_EQ(c, in.sectors.Sector2Color());
    // 1001 lies past the end of the permille scale and belongs to no sector.
    EXPECT_FALSE(in.sectors.CheckSectorColor(1001, c));

    // The sectors now overlap from 500 to 600. 550 is in both, and the second one gives the
    // colour.
    in.sectors.SetSector1To(600);
    in.sectors.SetSector2From(500);
    in.map.SetValue(550);
    EXPECT_TRUE(in.map.InSector(0));
    EXPECT_TRUE(in.map.InSector(1));
    EXPECT_EQ(in.map.SectorColor(), in.sectors.Sector2Color());
    in.map.SetValue(100);
    // At 100 the value is still in the first sector, so the last event is the leaving of the
    // second.
    EXPECT_EQ(in.events.sectors.back(), (std::pair<int, bool>{1, false}));
}

TEST(AnalogMapping, Limits)
{
    Instrument in(0, 100);
    in.map.SetLimitLower(0);
    // A lower limit of exactly 0 is stored as a tiny positive number.
    EXPECT_EQ(in.map.LimitLower(), 0.0001);
    in.map.SetLimitLower(10);
    in.map.SetValue(50);
    in.map.SetValue(95);
    EXPECT_TRUE(in.events.upper);
    // Going from 95 to 5 crosses both limits at once, so one flag is set and the other cleared.
    in.map.SetValue(5);
    EXPECT_TRUE(in.events.lower);
    EXPECT_FALSE(in.events.upper);
    const int n = in.events.limitChanges;
    // 6 is still below the lower limit of 10. Events come when the state changes, not with each
    // value.
    in.map.SetValue(6);
    EXPECT_EQ(in.events.limitChanges, n);
    in.map.SetLimitUpper(80);
    EXPECT_EQ(in.map.UpperLimitPPT(), 800);
}

TEST(AnalogMapping, FirstValueAfterLoadingSetsExtremesSilently)
{
    Instrument in(0, 100);
    in.map.SetValue(40);
    EXPECT_EQ(in.minMax.Min(), 40);
    EXPECT_EQ(in.minMax.Max(), 40);
    // The first value sets both extremes to 40 without an event. The event count starts with 60,
    // which moves the maximum alone.
    EXPECT_EQ(in.events.minMaxChanges, 0);
    in.map.SetValue(60);
    EXPECT_EQ(in.events.minMaxChanges, 1);
    EXPECT_EQ(in.map.MaxPPT(), 600);
    EXPECT_EQ(in.map.MinPPT(), 400);
}

TEST(AnalogMapping, DesignStateMarksFollowValue)
{
    Instrument in(0, 100);
    in.state.Designing = true;
    in.map.SetValue(70);
    // In the design state both marks sit at the current value, while the recorded maximum stays
    // unset.
    EXPECT_EQ(in.map.MinPPT(), 700);
    EXPECT_EQ(in.map.MaxPPT(), 700);
    EXPECT_EQ(in.minMax.Max(), TMinMax::NoMax);
}

TEST(AnalogMapping, DecimalPlacesClampAndField)
{
    TSignalSettings s;
    s.SetValueFormat(QStringLiteral("0.00.0"));
    // Counting the decimal places ends at the second point, which leaves two.
    EXPECT_EQ(s.DecimalPlaces(), 2);
    s.SetDecimalPlaces(-3);
    // Negative places count as 0, and the whole part of the format set before is kept.
    EXPECT_EQ(s.ValueFormat(), QStringLiteral("0"));
}

TEST(PanelPersistent, UpdateNesting)
{
    TSectorSettings s;
    int fired = 0;
    QObject *last = nullptr;
    s.SetOnChange([&](QObject *sender) { ++fired, last = sender; });
    s.BeginUpdate();
    s.SetOffset(3);
    s.SetWidthOffset(4);
    EXPECT_EQ(fired, 0);
    QObject other;
    // An object passed on is reported at once, even inside an update, and it arrives as the
    // sender. The two property changes before it wait for EndUpdate, which fires once for both.
    s.ChangeObject(&other);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(last, &other);
    s.EndUpdate();
    EXPECT_EQ(fired, 2);
    s.EndUpdate(); // unmatched: still fires
    EXPECT_EQ(s.UpdateCount(), 0);
    EXPECT_EQ(fired, 3);
    // Without a name of its own, the property name is the class name.
    EXPECT_EQ(s.PropName(), QStringLiteral("TSectorSettings"));
}

TEST(AbMath, RoundAndPowers)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. NaN gives 0.
    EXPECT_EQ(AbMath::Round(2.5), 2);
    EXPECT_EQ(AbMath::Round(3.5), 4);
    EXPECT_EQ(AbMath::Round(-2.5), -2);
    EXPECT_EQ(AbMath::Round(std::nan("")), 0);
    int e = 0;
    // Rounds up to the next power of ten and returns its exponent. Negative input ends at 1, and
    // an exact power stays as it is.
    EXPECT_EQ(AbMath::RoundPow10(50, &e), 100);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(AbMath::RoundPow10(-3, &e), 1);
    EXPECT_EQ(AbMath::RoundPow10(1000), 1000);
}

TEST(AbMath, ScaleLabels)
{
    // 4 steps make 5 labels, from the top of the scale down. With 0 steps the two ends remain.
    EXPECT_EQ(AbMath::LinearScaleLabels(4, QStringLiteral("0"), 0, 100), QStringLiteral("100;75;50;25;0;"));
    EXPECT_EQ(AbMath::LinearScaleLabels(0, QStringLiteral("0.0"), -1, 1), QStringLiteral("1.0;-1.0;"));
    struct Case
    {
        int e1, e2, steps;
        bool downward;
        const char *labels;
    };
    // The first two numbers are exponents of ten. Their distance is divided by the steps as
    // integers, so 3 over 2 steps gives 1 and yields more labels than asked for.
    const Case cases[] = {
        {0, 3, 3, false, "1;10;100;1000;"},
        {0, 3, 3, true, "1000;100;10;1;"},
        {-1, 1, 2, false, "0.1;1;10;"},
        {0, 3, 1, false, "1;1000;"},
        {0, 3, 2, false, "1;10;100;1000;"}, // step 1 (3 div 2)
        {2, 2, 3, false, "100;"},           // empty range: one label, no endless loop
        {3, 0, 3, true, "1;"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AbMath::LogScaleLabels(c.e1, c.e2, c.steps, QStringLiteral("0.###"), c.downward),
                  QString::fromLatin1(c.labels))
            << c.e1 << ".." << c.e2 << "/" << c.steps;
}

TEST(AbMath, Geometry)
{
    const QRect r(10, 10, 10, 10); // edges 10..20
    EXPECT_TRUE(AbMath::PtInRect(10, 20, r));  // bottom edge inside
    EXPECT_FALSE(AbMath::PtInRect(20, 15, r)); // right edge outside
    EXPECT_FALSE(AbMath::PtInRect(15, 9, r));

    const QPoint c(50, 50);
    // The point above the centre moves to the right when turned clockwise and to the left
    // otherwise.
    EXPECT_EQ(AbMath::RotatePoint({50, 40}, c, true, 90), QPoint(60, 50));
    EXPECT_EQ(AbMath::RotatePoint({50, 40}, c, false, 90), QPoint(40, 50));
    struct Angle
    {
        QPoint p;
        double degrees;
    };
    // Angles start straight down and grow clockwise: left is 90, up is 180 and right is 270.
    for (const Angle &a : {Angle{{50, 60}, 0}, Angle{{40, 50}, 90}, Angle{{50, 40}, 180}, Angle{{60, 50}, 270}})
        EXPECT_NEAR(AbMath::PointAngle(c, a.p), a.degrees, 0.01) << a.p.x() << "," << a.p.y();

    AbMath::TRectEdges out;
    EXPECT_TRUE(AbMath::IntersectRect({0, 0, 10, 10}, {10, 0, 20, 10}, out)); // touching
    EXPECT_FALSE(AbMath::IntersectRect({0, 0, 10, 10}, {11, 0, 20, 10}, out));
    // Halfway from 0 to 255 is 127.5, which becomes 128 (0x80).
    EXPECT_EQ(AbMath::BlendColor(0x000000, 0x0000FF, 2, 1), 0x000080u);
    // A 0 as third argument must not end in a division by zero; the colour comes back unchanged.
    EXPECT_EQ(AbMath::BlendColor(0x123456, 0x123456, 0, 5), 0x123456u);
}

} // namespace
