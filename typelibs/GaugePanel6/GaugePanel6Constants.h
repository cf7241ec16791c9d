/*
 * Fixes the numbers and names that scripts and instrument code exchange. Instruments.h carries
 * these enumerations as plain int32_t, and an unscoped enum converts to that without a cast, so
 * the compiler does not notice a value taken from the wrong enumeration. In the other direction an
 * integer needs a cast, and may lie outside the named values. The strings tie each instrument kind
 * to its type name by position in ControlTypeNames. Existing numbers must not move; new ones go at
 * the end.
 */
#pragma once
// The enumerations and string constants of the GaugePanel6 type library
// (values fixed by the library); free of the automation layer, so the
// instrument controls and scripts' bindings share them.

#include <QLatin1StringView>

#include <cstdint>

// {2CD44F2F-5617-430F-A035-E120369B3536}
enum VtBackImageAlignment : int32_t {
    // After the centred, tiled and stretched modes come the sides clockwise from the left (3 to
    // 6), then the corners clockwise from the top left (7 to 10).
    vtBackImageAlignCenter = 0,
    vtBackImageAlignTile = 1,
    vtBackImageAlignStretch = 2,
    vtBackImageAlignLeft = 3,
    vtBackImageAlignTop = 4,
    vtBackImageAlignRight = 5,
    vtBackImageAlignBottom = 6,
    vtBackImageAlignTopLeft = 7,
    vtBackImageAlignTopRight = 8,
    vtBackImageAlignBottomRight = 9,
    vtBackImageAlignBottomLeft = 10,
};

// {FF4CB4F3-1CE8-44EA-AD35-625E26FFE155}
enum VtPictureBoxSizeMode : int32_t {
    vtSizeModeNormal = 0,
    vtSizeModeStretchImage = 1,
    vtSizeModeAutoSize = 2,
    vtSizeModeCenterImage = 3,
};

// {FF4CB4F4-1CE8-44EA-AD35-625E26FFE155}
enum VtContentAlignment : int32_t {
    // Numbered row by row, so a value is 3 * row + column: middle right is 3 * 1 + 2 = 5. Back
    // again, value / 3 gives the row and value % 3 the column.
    vtAlignTopLeft = 0,
    vtAlignTopCenter = 1,
    vtAlignTopRight = 2,
    vtAlignMiddleLeft = 3,
    vtAlignMiddleCenter = 4,
    vtAlignMiddleRight = 5,
    vtAlignBottomLeft = 6,
    vtAlignBottomCenter = 7,
    vtAlignBottomRight = 8,
};

// {FF4CB4F5-1CE8-44EA-AD35-625E26FFE155}
enum VtLabelValueFormat : int32_t {
    vtValueFormatDefault = 0,
    vtValueFormatShortest = 1,
    vtValueFormatFixed = 2,
    vtValueFormatScientific = 3,
    vtValueFormatHex = 4,
    vtValueFormatBin = 5,
};

// {D158503C-CC67-4A97-92D9-D92812407294}
enum VtGradientStyle : int32_t {
    // The first nine come in threes, so value / 3 gives 0 for horizontal, 1 for vertical and 2 for
    // elliptic. From 9 on that pattern ends, as the rectangle has one style and the diamond two.
    vtGradientStyleHorizontal1 = 0,
    vtGradientStyleHorizontal2 = 1,
    vtGradientStyleHorizontal3 = 2,
    vtGradientStyleVertical1 = 3,
    vtGradientStyleVertical2 = 4,
    vtGradientStyleVertical3 = 5,
    vtGradientStyleElliptic1 = 6,
    vtGradientStyleElliptic2 = 7,
    vtGradientStyleElliptic3 = 8,
    vtGradientStyleRectangle = 9,
    vtGradientStyleDiamond1 = 10,
    vtGradientStyleDiamond2 = 11,
    vtGradientStyleTopLeft = 12,
    vtGradientStyleTopRight = 13,
};

// {0F867044-A119-41FF-AF49-BBF9A35FBCDB}
enum VtBorderStyle : int32_t {
    // Zero means lowered, so a zero-initialised value draws a border style and does not stand for
    // flat, which is 2.
    vtBorderStyleLowered = 0,
    vtBorderStyleRaised = 1,
    vtBorderStyleFlat = 2,
};

// {9A07AD6C-E27D-403A-9D72-28BF8D6F87AD}
enum VtBarStyle : int32_t {
    // These short names enter the global scope, as the enum is unscoped. vtLED is a style of bar
    // here and has nothing to do with the LED instrument, whose type name is vtControlTypeLED.
    vtBar = 0,
    vtLED = 1,
    vtLine = 2,
};

// {D58D89B7-AACA-4BC8-A483-4A38D8BC6FF4}
enum VtLEDShape : int32_t {
    vtLEDShapeRound = 0,
    vtLEDShapeArrowLeft = 1,
    vtLEDShapeArrowRight = 2,
    vtLEDShapeArrowUp = 3,
    vtLEDShapeArrowDown = 4,
    vtLEDShapeRectangle = 5,
};

// {5E0A8735-F574-466E-8F1F-D1B8205A81B7}
enum VtLEDOrientation : int32_t {
    // Runs left, right, top, bottom, not clockwise as the alignments do: 1 is right here but left
    // in VtImageAlignment.
    vtLEDOrientationLeft = 0,
    vtLEDOrientationRight = 1,
    vtLEDOrientationTop = 2,
    vtLEDOrientationBottom = 3,
};

// {CF3B803E-855F-467B-9DEA-22C045228F6F}
enum VtImageAlignment : int32_t {
    // Goes clockwise round the centre from the left, mixing sides and corners, so it cannot be
    // swapped with the other alignments: top left is 2 here, 7 in VtBackImageAlignment and 0 in
    // VtContentAlignment.
    vtImageAlignCenter = 0,
    vtImageAlignLeft = 1,
    vtImageAlignTopLeft = 2,
    vtImageAlignTop = 3,
    vtImageAlignTopRight = 4,
    vtImageAlignRight = 5,
    vtImageAlignBottomRight = 6,
    vtImageAlignBottom = 7,
    vtImageAlignBottomLeft = 8,
};

// {24FE573C-62B1-4AD3-93D9-E8F68D394DCE}
enum VtDialPointer : int32_t {
    vtDialPointerRound = 0,
    vtDialPointerLine = 1,
    vtDialPointerTriangle = 2,
};

// {B5071F6D-427C-4C4D-A0B9-3B137372197E}
enum VtSwitchOrientation : int32_t {
    vtSwitchOrientationHorizontal = 0,
    vtSwitchOrientationVertical = 1,
};

// {0E29529D-4484-472D-B055-857CE02F8645}
enum VtClockFormat : int32_t {
    // These are plain choices and not flags: date OR time would be 0 | 1 = 1, which is time alone,
    // so both together need their own value 2.
    vtClockFormatDate = 0,
    vtClockFormatTime = 1,
    vtClockFormatDateTime = 2,
};

// {E8ED2406-8872-4EA1-87C3-3766C907C657}
enum VtShapeType : int32_t {
    vtShapeTypeCircle = 0,
    vtShapeTypeEllipse = 1,
    vtShapeTypeRectangle = 2,
    vtShapeTypeRoundRect = 3,
    vtShapeTypeRoundSquare = 4,
    vtShapeTypeSquare = 5,
};

// {CCE28A64-555B-4A06-84E7-775853783C1B}
enum VtFillStyle : int32_t {
    // Solid and clear come first; the values from 2 to 7 are line patterns.
    vtFillStyleSolid = 0,
    vtFillStyleClear = 1,
    vtFillStyleHorizontal = 2,
    vtFillStyleVertical = 3,
    vtFillStyleDiagonal1 = 4,
    vtFillStyleDiagonal2 = 5,
    vtFillStyleCross = 6,
    vtFillStyleDiagCross = 7,
};

// Module Constants {C73DF0BD-87DE-46FB-9359-DB73E6272BED}: the panel document kind and
// the instrument type names, in the order of the instrument kinds.
namespace GaugePanel6 {
// The document kind is a GUID kept as text, and it is not the class id of InstrumentsPanel, so one
// cannot stand in for the other.
inline constexpr QLatin1StringView vtDocumentKindInstrumentsPanel{"{DFAFFAC0-2F50-428E-824C-B97089CD5F3F}"};
// The views point at literals with static storage, so they stay valid for the whole run and
// copying one copies no text.
inline constexpr QLatin1StringView vtControlTypeBar{"Bar"};
inline constexpr QLatin1StringView vtControlTypeVerticalBar{"VerticalBar"};
inline constexpr QLatin1StringView vtControlTypeHorizontalBar{"HorizontalBar"};
inline constexpr QLatin1StringView vtControlTypeVerticalMeter{"VerticalMeter"};
inline constexpr QLatin1StringView vtControlTypeHorizontalMeter{"HorizontalMeter"};
inline constexpr QLatin1StringView vtControlTypeAnalog120Meter{"Analog120Meter"};
inline constexpr QLatin1StringView vtControlTypeAnalog180Meter{"Analog180Meter"};
inline constexpr QLatin1StringView vtControlTypeAnalog270Meter{"Analog270Meter"};
inline constexpr QLatin1StringView vtControlTypeAnalog360Meter{"Analog360Meter"};
inline constexpr QLatin1StringView vtControlTypeValueIndicator{"ValueIndicator"};
inline constexpr QLatin1StringView vtControlTypeDial{"Dial"};
inline constexpr QLatin1StringView vtControlTypeVerticalSlider{"VerticalSlider"};
inline constexpr QLatin1StringView vtControlTypeHorizontalSlider{"HorizontalSlider"};
inline constexpr QLatin1StringView vtControlTypeLED{"LED"};
inline constexpr QLatin1StringView vtControlTypeToggleSwitch{"ToggleSwitch"};
inline constexpr QLatin1StringView vtControlTypeRockerSwitch{"RockerSwitch"};
inline constexpr QLatin1StringView vtControlTypeClock{"Clock"};
inline constexpr QLatin1StringView vtControlTypeTrend{"Trend"};
inline constexpr QLatin1StringView vtControlTypeLabel{"Label"};
inline constexpr QLatin1StringView vtControlTypePictureBox{"PictureBox"};
inline constexpr QLatin1StringView vtControlTypeBitmapList{"BitmapList"};
inline constexpr QLatin1StringView vtControlTypeButton{"Button"};
inline constexpr QLatin1StringView vtControlTypeValueEdit{"ValueEdit"};
// ControlTypeNames below has 25 entries, index 0 to 24, and a plain array does not check its
// index: a kind from outside must be tested before the lookup. Index 14, for example, gives "LED".
// A new kind belongs after this one, in the constants and in the array alike.
inline constexpr QLatin1StringView vtControlTypeShape{"Shape"};

// The type names by kind (1 .. 24); kind 0 is "Unknown".
inline constexpr QLatin1StringView ControlTypeNames[] = {
    QLatin1StringView("Unknown"),
    vtControlTypeBar,
    vtControlTypeVerticalBar,
    vtControlTypeHorizontalBar,
    vtControlTypeVerticalMeter,
    vtControlTypeHorizontalMeter,
    vtControlTypeAnalog120Meter,
    vtControlTypeAnalog180Meter,
    vtControlTypeAnalog270Meter,
    vtControlTypeAnalog360Meter,
    vtControlTypeValueIndicator,
    vtControlTypeDial,
    vtControlTypeVerticalSlider,
    vtControlTypeHorizontalSlider,
    vtControlTypeLED,
    vtControlTypeToggleSwitch,
    vtControlTypeRockerSwitch,
    vtControlTypeClock,
    vtControlTypeTrend,
    vtControlTypeLabel,
    vtControlTypePictureBox,
    vtControlTypeBitmapList,
    vtControlTypeButton,
    vtControlTypeValueEdit,
    vtControlTypeShape,
};
} // namespace GaugePanel6
