#pragma once
// What the conversion wizard offers per direction: the possible settings, how they fall on the
// settings page's three main boxes with their sub boxes, and their captions and explanations.

#include "symedit/convert/ConvertSettings.h"

#include <QString>

#include <array>

namespace symedit {

struct TConvertOptionBox
{
    TConvertSetting main = csNone;
    TConvertSetting sub = csNone;
};
using TConvertOptionLayout = std::array<TConvertOptionBox, 3>;

namespace ConvertOptions {

TConvertSettings PossibleSettings(int currentVersion, int targetVersion);
// Sub-options go under the box of their main option, the others to the first free main box.
TConvertOptionLayout Layout(TConvertSettings possible);
// The main option a sub-option stands under (csNone for a main option).
TConvertSetting MainOf(TConvertSetting sub);
QString Caption(TConvertSetting s);
QString Explanation(TConvertSetting s);
// "Symbols File Format %s" with "3.1", "5.0" or "6.0".
QString FormatText(int version);

} // namespace ConvertOptions
} // namespace symedit
