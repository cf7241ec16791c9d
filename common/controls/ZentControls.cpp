#include "common/controls/ZentControls.h"

#include <cmath>
#include <cstdlib>

bool IsHexValueText(const QString &text)
{
    if (text.size() < 2)
        return false;
    if (text.startsWith(QLatin1Char('$')) || text.endsWith(QLatin1Char('h')))
        return true;
    return text.size() > 2 && text.startsWith(QLatin1String("0x"));
}

void StripHexMarks(QString &text)
{
    // "0x" first, so that the x of a removed "0x" cannot pair with a later 0.
    text.remove(QLatin1String("0x"));
    text.remove(QLatin1Char('h'));
    text.remove(QLatin1Char('$'));
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long p = static_cast<long long>(a) * b;
    long long q = p / c;
    const long long r = p % c;
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(c)))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

TColor GetMiddleRGB(TColor color1, TColor color2, int percent)
{
    using namespace ZentColors;
    const TColor c1 = ColorToRGB(color1), c2 = ColorToRGB(color2);
    auto mix = [percent](int a, int b) {
        const int v = int(std::lround(a * percent / 100.0)) + int(std::lround(b * (100 - percent) / 100.0));
        return v > 255 ? 255 : v;
    };
    return MakeRGB(mix(RedOf(c1), RedOf(c2)), mix(GreenOf(c1), GreenOf(c2)), mix(BlueOf(c1), BlueOf(c2)));
}
