#pragma once
// Numbers as plot files and CSV exports write them. A real is the shortest text
// that reads back to the same double (at most 17 significant digits), plain for
// 1E-5 <= |x| < 1E15 and else in exponent form ("1.5E-7", "1E20"); a value that
// 15 digits hold exactly keeps the text of 15 digits. Infinities and NaN are
// written "INF", "-INF" and "NAN" and read back from exactly those texts.
// Reading is strict otherwise: no blanks inside, no "nan", "inf" or hex, no
// thousands separators.

#include <QByteArray>
#include <QString>

#include <string_view>

namespace PlotNumber {

// Longest text FormatReal writes.
inline constexpr int MaxRealChars = 32;

// Writes the real at out (MaxRealChars bytes room) and answers its length.
int FormatReal(double value, char *out, char decimalSeparator = '.');
QByteArray RealText(double value, char decimalSeparator = '.');
QString RealString(double value, char decimalSeparator = '.');

// The whole text must be the number (a leading '+' or '-' allowed).
bool ParseReal(std::string_view text, double *value);
bool ParseReal(const QString &text, double *value);
// A decimal integer in the 32-bit range.
bool ParseInt(std::string_view text, int *value);
bool ParseInt(const QString &text, int *value);

} // namespace PlotNumber
