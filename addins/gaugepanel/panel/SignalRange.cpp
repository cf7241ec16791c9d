/*
 * Works out the range, number format and scale steps of an instrument from plain numbers, keeping
 * no state between calls.
 */
#include "addins/gaugepanel/panel/SignalRange.h"

#include <algorithm>
#include <cmath>

namespace SignalRange {

void AdoptedRange(double &min, double &max)
{
    if (max > min && max - min > 1000) {
        if (min < -500)
            min = -500;
        // Uses min after it may have been raised, so -2000 to 3000 becomes -500 to 500, and 0 to
        // 5000 becomes 0 to 1000.
        max = min + 1000;
    }
}

namespace {
int IntegerDigits(double v)
{
    return int(QString::number(qint64(std::trunc(std::fabs(v)))).size());
}
} // namespace

QString ValueFormat(int decimals, double from, double to)
{
    // For 0 to 1500 with 2 decimals w is 4 and the format is "###0.00", the 0 taking one digit
    // place.
    const int w = std::max(IntegerDigits(from), IntegerDigits(to));
    QString format(std::max(w - 1, 2), QLatin1Char('#'));
    format += QLatin1Char('0');
    if (decimals > 0)
        format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return format;
}

int Decimals(const QString &format)
{
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(format.size() - dot - 1);
}

TSteps ScaleSteps(double from, double to, int firstDivisor)
{
    const int first = std::max(firstDivisor, 1);
    if (from > -0.001 && from < 0.001)
        from = 0;
    // Nine growing spans always meet a divisor; the bound only guards
    // against ranges too wide for an integer.
    for (int round = 0; round < 100; ++round) {
        const double span = std::trunc(to - from);
        if (std::fabs(span) > 1e15)
            break;
        const auto whole = qint64(span);
        for (int n = first; n <= 9; ++n)
            if (whole % n == 0)
                return {to, n};
        // From 0 to 11 with first divisor 5, nothing up to 9 divides 11; to becomes 12 and 6 steps
        // fit.
        to = std::trunc(to) + 1;
    }
    return {to, first};
}

} // namespace SignalRange
