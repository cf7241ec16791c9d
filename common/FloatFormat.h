#pragma once

#include "common/FormatSettings.h"

#include <QByteArray>
#include <QString>

// Decimal digits of a floating-point value: value = 0.Digits * 10^Exponent.
// Digits hold no trailing zeros; a value that rounds to zero has no digits,
// exponent 0 and is never negative.
struct TFloatRec
{
    int Exponent = 0;
    bool Negative = false;
    bool IsNan = false;
    bool IsInfinite = false;
    QByteArray Digits;
};

// Rounds to at most `precision` significant digits (1..18) and at most
// `decimals` digits after the decimal point, half away from zero. The value
// is first taken to 18 significant digits, as an extended-precision
// conversion does, so 2.675 stays 2.67 and 0.125 becomes 0.13 at two places.
TFloatRec FloatToDecimal(double value, int precision, int decimals = 9999);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// ffGeneral: shortest of fixed and scientific with `precision` significant
//            digits; `digits` is the minimum exponent length (0..4).
// ffExponent: d.ddd...E+ddd with `precision` digits and at least `digits` exponent digits.
// ffFixed:   `digits` decimals; ffNumber: the same with thousand separators.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &settings);

// General format with 15 significant digits ("1.5", "1E20", "1E-5").
QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings &settings);

// Formats by a picture: "0" digit or zero, "#" optional digit, "." decimal
// point, "," thousand separators, "E+0"/"E-0" scientific, quoted literals,
// up to three sections "positive;negative;zero". An empty picture is FloatToStr.
QString FormatFloat(const QString &format, double value);
QString FormatFloat(const QString &format, double value, const TFormatSettings &settings);
