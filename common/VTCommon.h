#pragma once

#include "common/FormatSettings.h"

#include <QString>

#include <cstdint>

// The one parser of user-typed numbers in all of the suite's notations, in
// this order (NaN when the text denotes no number; nothing raises):
//   ""        NaN
//   "7", "A"  one character: a digit's value, else the character's code
//   "#12"     decimal 32-bit integer
//   "$1F"     hexadecimal 64-bit integer (up to 16 digits)
//   "'A'"     the code of the quoted character (exactly three characters)
//   "0x1F"    hexadecimal 64-bit integer
//   "1.5e3"   ends with a digit: floating point with the settings' decimal separator
//   "101b"    binary;  "1Fh"  hexadecimal
//   "1."      otherwise a floating-point number when it holds the decimal separator
// The letters are case-sensitive: 0X10, 10H and 101B are no numbers.
double StringToDouble(const QString &text);
double StringToDouble(const QString &text, const TFormatSettings &settings);

// The value of binary digits as a 64-bit two's-complement number (at most 64
// digits; 64 digits with a leading 1 are negative). Any other character, or
// more than 64 digits, raises EConvertError with an empty message.
std::int64_t BinToInt(const QString &text);

// An integer typed as decimal or hexadecimal text: "0x1F" (anywhere in the
// text, read from its third character), "1Fh" (a trailing "h"), else decimal
// or "$1F". An empty text or one that does not parse gives the default.
int StrToIntHexDef(const QString &text, int def);

// StrToIntHexDef, with the default also for a value outside the range on
// the sides the options name.
enum TIntRangeCheck : unsigned char { ircMin = 2, ircMax = 4 };
int StrToIntRange(const QString &text, int def, int min, int max, unsigned char checks = ircMin | ircMax);

// The key names that shortcut texts are built from, in the active language.
enum class TKeyName {
    BkSp, Tab, Esc, Enter, Space, PgUp, PgDn, End, Home, Left, Up, Right, Down, Ins, Del, Shift, Ctrl, Alt, Pause
};
QString KeyNameText(TKeyName key);
// Reloads the key names in the active language (call it after a language switch).
void TranslateStrings();
