/*
 * Converts between pointer positions, digits and scale marks by arithmetic alone, with no state
 * kept between calls. For a dial, DialAngle yields the arc angle that DialDigit turns into a
 * digit; for a slider, both slot functions clamp the position and share SlotDigit. The two
 * snapping functions move a digit to a mark and differ in integer against floating-point steps.
 */
#include "addins/gaugepanel/controls/ActorMath.h"

#include "addins/gaugepanel/controls/AbMath.h"

#include <algorithm>
#include <cmath>

namespace ActorMath {

double DialAngle(QPoint centre, QPoint p)
{
    // Takes off half of the 90 degree gap: a raw angle of 45 becomes 0 and 315 becomes 270, while
    // angles inside the gap stop at an end of the arc.
    const double a = AbMath::PointAngle(centre, p) - (360 - DialSweep) / 2;
    return std::clamp(a, 0.0, double(DialSweep));
}

bool DialDigit(double angle, int digit, int digitalFrom, int totalDigit, int &out)
{
    if (totalDigit == 0)
        return false;
    // With digits 0..1000, digit 100 stands at 27 degrees, so an angle of 240 is 213 away and is
    // refused; `out` then keeps its old content.
    const double current = double(digit - digitalFrom) / totalDigit * DialSweep;
    if (std::abs(angle - current) >= 200)
        return false;
    out = AbMath::Round((angle + 0.0001) / DialSweep * totalDigit) + digitalFrom;
    return true;
}

int SnapDial(int digit, int digitalFrom, int digitalTo, int steps, int subSteps)
{
    if (steps <= 0 || subSteps <= 0)
        return digit;
    // Both divisions drop their fraction: 0..100 with 3 steps and 2 sub-steps gives 33, then 16.
    // Digit 24 then snaps to 16 and digit 25 to 32.
    const int step = (digitalTo - digitalFrom) / steps / subSteps;
    if (step == 0)
        return digit;
    const int r = digit % step;
    return r > step / 2 ? digit - r + step : digit - r;
}

int SnapSlider(int digit, int digitalFrom, int digitalTo, int steps, int subSteps)
{
    if (steps <= 0 || subSteps <= 0)
        return digit;
    // The same scale gives 16.67 here, so digit 26 has a remainder of 9.33 and goes up to 33.
    const double step = double(digitalTo - digitalFrom) / steps / subSteps;
    if (step == 0)
        return digit;
    const double r = digit - step * std::trunc(digit / step);
    return AbMath::Round(r <= step / 2 ? digit - r : digit - r + step);
}

namespace {
int SlotDigit(int from, int to, int pos, int totalDigit, int digitalFrom)
{
    if (to == from)
        return digitalFrom;
    // The signs cancel on a slot that runs upward: from 200 to 0 with 1000 digits, position 50
    // gives -5 * -150 = 750.
    return AbMath::Round(double(totalDigit) / (to - from) * (pos - from)) + digitalFrom;
}
} // namespace

int VSliderDigit(int y, int top, int bottom, int totalDigit, int digitalFrom)
{
    y = std::clamp(y, std::min(top, bottom), std::max(top, bottom));
    return SlotDigit(bottom, top, y, totalDigit, digitalFrom);
}

int HSliderDigit(int x, int left, int right, int totalDigit, int digitalFrom)
{
    x = std::clamp(x, std::min(left, right), std::max(left, right));
    return SlotDigit(left, right, x, totalDigit, digitalFrom);
}

int ClampButtonSize(int size, int lower, int width)
{
    return size < lower ? lower : std::min(size, width);
}

TChangeSteps ChangeSteps(int totalDigit, double totalValue, double digitPerValue, int steps, int subSteps,
                         bool snapToScale)
{
    const int large = totalDigit / std::max(steps, 1);
    const int small = large / std::max(subSteps, 1);
    TChangeSteps s;
    if (snapToScale) {
        s.Small = small;
        s.Large = large;
    } else {
        s.Large = small;
        // The rounded power of ten of the range; the limits keep pow finite. A range of 10 gives e
        // = 1 and d = 10, so 100 digits per value make a small step of 10; from e = 2 on, d stays
        // 1.
        const int e = totalValue > 0 ? std::clamp(AbMath::Round(AbMath::Log10(totalValue)), -300, 300) : 0;
        const double d = std::max(std::pow(10.0, 2 - e), 1.0);
        s.Small = std::isfinite(digitPerValue / d) ? int(std::trunc(digitPerValue / d)) : 0;
    }
    s.Small = std::max(s.Small, 1);
    s.Large = std::max(s.Large, 1);
    return s;
}

bool SwitchPressToggles(bool vertical, bool upperLeft, int x, int y, int w, int h)
{
    const int pos = vertical ? y : x;
    const int mid = (vertical ? h : w) / 2;
    return upperLeft ? pos > mid : pos < mid;
}

} // namespace ActorMath
