#pragma once

#include "common/controls/ZentColors.h"

#include <QString>

// Shared types and routines of the maker's control family.

// Frame of the input controls: the desktop's own border, a flat one-pixel
// frame in the control's BorderColor, or the themed border.
enum TzentViewStyle { vsStandard = 0, vsNET = 1, vsXP = 2 };

// Horizontal alignment of a control's text.
enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// True for the hexadecimal notations users type into the suite's fields:
// "$1F", "1Fh" and "0x1F" (small h and x only; shorter than 2 characters is
// never hexadecimal).
bool IsHexValueText(const QString &text);

// Removes every "h", "0x" and "$" from the text (case-sensitive), leaving
// the digits of a hexadecimal notation.
void StripHexMarks(QString &text);

// Mixes two colours channel by channel: Percent of Color1 and the rest of
// Color2 (system colours are resolved first).
TColor GetMiddleRGB(TColor color1, TColor color2, int percent);

// Windows' MulDiv: a * b / c rounded to the nearest integer (halves away
// from zero); -1 when c is 0. The gradients and layouts rely on its rounding.
int MulDiv(int a, int b, int c);
