#pragma once

#include <QString>

// The rules by which an instrument adopts the range of a signal chosen for
// it: the range itself, the scale's steps and the number format.
namespace SignalRange {

// A signal's Min and Max as an instrument takes them: a range wider than
// 1000 units is cut to 1000, starting no lower than -500.
void AdoptedRange(double &min, double &max);

// The number format for a range and a number of decimal places: at least
// "##0", one "#" more per further integer digit, "." and the decimals.
QString ValueFormat(int decimals, double from, double to);
// The decimal places of a format: the characters after its first ".".
int Decimals(const QString &format);

struct TSteps
{
    double To;
    int Steps;
};
// The first divisor from firstDivisor (at least 1) to 9 of the integer span
// of from .. to; when none divides it, to grows to the next integer and the
// search goes on. A from within 0.001 of 0 counts as 0.
TSteps ScaleSteps(double from, double to, int firstDivisor);

} // namespace SignalRange
