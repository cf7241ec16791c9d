#include "addins/gaugepanel/controls/ActorMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ActorMath;

namespace {

// A point at `degrees` along the dial's arc, 40 pixels from the centre.
QPoint OnArc(QPoint c, double degrees)
{
    const double a = (DialStartAngle + degrees) * M_PI / 180.0;
    return {c.x() + int(std::lround(40 * std::sin(a))), c.y() - int(std::lround(40 * std::cos(a)))};
}

TEST(ActorMath, DialAngleRunsAlongTheArcAndStopsAtItsEnds)
{
    const QPoint c(50, 50);
    EXPECT_NEAR(DialAngle(c, OnArc(c, 0)), 0, 1);
    EXPECT_NEAR(DialAngle(c, OnArc(c, 135)), 135, 1); // straight up
    EXPECT_NEAR(DialAngle(c, OnArc(c, 270)), 270, 1);
    EXPECT_EQ(DialAngle(c, {c.x() - 2, c.y() + 40}), 0);   // in the gap, left half
    EXPECT_EQ(DialAngle(c, {c.x() + 2, c.y() + 40}), 270); // in the gap, right half
}

TEST(ActorMath, DialDigitTable)
{
    struct
    {
        double Angle;
        int Digit, From, Total;
        bool Taken;
        int Out;
    } cases[] = {
        {0, 0, 0, 1000, true, 0},          {270, 1000, 0, 1000, true, 1000},
        {135, 0, 0, 1000, true, 500},      {135, 700, 200, 1000, true, 700},
        {270, 0, 0, 1000, false, 0},       // from the minimum across the gap
        {0, 1000, 0, 1000, false, 0},      // from the maximum across the gap
        {199, 0, 0, 1000, true, 737},      // just under 200 degrees
        {260, 250, 200, 1000, false, 0},   // DigitalFrom 200: the current angle is 13.5, not 67.5
        {67.5, 450, 200, 1000, true, 450}, // the same range: a quarter of the arc
    };
    for (const auto &t : cases) {
        int out = -1;
        EXPECT_EQ(DialDigit(t.Angle, t.Digit, t.From, t.Total, out), t.Taken) << t.Angle << " from " << t.Digit;
        if (t.Taken)
            EXPECT_EQ(out, t.Out) << t.Angle;
    }
}

TEST(ActorMath, SnappingTables)
{
    // Dial: 0..1000, 5 steps of 2 sub-steps (step 100); a half step goes down.
    EXPECT_EQ(SnapDial(349, 0, 1000, 5, 2), 300);
    EXPECT_EQ(SnapDial(351, 0, 1000, 5, 2), 400);
    EXPECT_EQ(SnapDial(350, 0, 1000, 5, 2), 300);
    EXPECT_EQ(SnapDial(7, 0, 10, 5, 10), 7); // the step would be 0: no snapping
    // Slider: 10 steps of 5 sub-steps (step 20).
    EXPECT_EQ(SnapSlider(509, 0, 1000, 10, 5), 500);
    EXPECT_EQ(SnapSlider(511, 0, 1000, 10, 5), 520);
    EXPECT_EQ(SnapSlider(510, 0, 1000, 10, 5), 500);
    EXPECT_EQ(SnapSlider(3, 0, 0, 10, 5), 3);
}

TEST(ActorMath, SliderPositionsAndSizes)
{
    // A vertical slot from 10 (top, maximum) to 110 (bottom, minimum).
    EXPECT_EQ(VSliderDigit(110, 10, 110, 1000, 0), 0);
    EXPECT_EQ(VSliderDigit(10, 10, 110, 1000, 0), 1000);
    EXPECT_EQ(VSliderDigit(60, 10, 110, 1000, 0), 500);
    EXPECT_EQ(VSliderDigit(-50, 10, 110, 1000, 0), 1000);
    EXPECT_EQ(VSliderDigit(60, 10, 110, 1000, 100), 600);
    EXPECT_EQ(HSliderDigit(35, 10, 110, 1000, 0), 250);
    EXPECT_EQ(HSliderDigit(500, 10, 110, 1000, 0), 1000);
    EXPECT_EQ(HSliderDigit(5, 5, 5, 1000, 7), 7); // an empty slot
    EXPECT_EQ(ClampButtonSize(5, 18, 105), 18);
    EXPECT_EQ(ClampButtonSize(5, 20, 105), 20);
    EXPECT_EQ(ClampButtonSize(300, 18, 105), 105);
    EXPECT_EQ(ClampPointerSize(3), 5);
    EXPECT_EQ(ClampPointerSize(80), 50);
}

TEST(ActorMath, ChangeStepsNeverStandStill)
{
    // 0..1000 in 1000 digits, 10 steps of 5 sub-steps.
    TChangeSteps s = ChangeSteps(1000, 1000, 1.0, 10, 5, false);
    EXPECT_EQ(s.Large, 20);
    EXPECT_EQ(s.Small, 1);
    s = ChangeSteps(1000, 1000, 1.0, 10, 5, true);
    EXPECT_EQ(s.Large, 100);
    EXPECT_EQ(s.Small, 20);
    // 0..200000 in 1000 digits: a hundredth of the range is under a digit.
    EXPECT_EQ(ChangeSteps(1000, 200000, 0.005, 10, 5, false).Small, 1);
    // 0..10 in 1000 digits: a step of 0.1 is 10 digits.
    EXPECT_EQ(ChangeSteps(1000, 10, 100, 10, 5, false).Small, 10);
    // Zero steps count as one; an empty range keeps a step.
    s = ChangeSteps(1000, 1000, 1.0, 0, 0, true);
    EXPECT_EQ(s.Large, 1000);
    EXPECT_EQ(s.Small, 1000);
    EXPECT_EQ(ChangeSteps(1000, 0, 0, 10, 5, false).Small, 1);
}

TEST(ActorMath, SwitchPressHalves)
{
    // A 20 x 60 vertical switch drawn up: only the lower half flips it.
    EXPECT_FALSE(SwitchPressToggles(true, true, 10, 10, 20, 60));
    EXPECT_FALSE(SwitchPressToggles(true, true, 10, 30, 20, 60)); // the middle line
    EXPECT_TRUE(SwitchPressToggles(true, true, 10, 31, 20, 60));
    EXPECT_TRUE(SwitchPressToggles(true, false, 10, 29, 20, 60));
    EXPECT_FALSE(SwitchPressToggles(true, false, 10, 30, 20, 60));
    EXPECT_TRUE(SwitchPressToggles(false, true, 50, 5, 60, 20));
    EXPECT_FALSE(SwitchPressToggles(false, true, 10, 5, 60, 20));
    EXPECT_TRUE(SwitchPressToggles(false, false, 10, 5, 60, 20));
}

} // namespace
