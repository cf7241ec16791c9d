#pragma once

#include <QObject>

// Enumerations shared by instruments and their settings, published to the
// file format and the properties window by name.
namespace GaugeTypes {
Q_NAMESPACE

// The parts an analog instrument draws (bit order as stored in files).
enum TControlOption {
    opBevelInner = 1 << 0, opBevelOuter = 1 << 1, opName1 = 1 << 2, opName2 = 1 << 3, opUnit = 1 << 4,
    opValue = 1 << 5, opScale = 1 << 6, opScaleText = 1 << 7, opLimit = 1 << 8, opOverflow = 1 << 9,
    opSector = 1 << 10, opUseSectorCol = 1 << 11, opTransparent = 1 << 12, opBiDir = 1 << 13
};
Q_DECLARE_FLAGS(TControlOptions, TControlOption)
Q_FLAG_NS(TControlOptions)

enum TBarStyle { bsBar, bsLED_Bar, bsPoint };
Q_ENUM_NS(TBarStyle)

// The instrument kinds, in the order of the class table.
enum TControlType {
    ctUnknown, ctBar, ctVBar, ctHBar, ctVMeter, ctHMeter, ct120Meter, ct180Meter, ct270Meter, ct360Meter,
    ctValInd, ctDial, ctVSlider, ctHSlider, ctLED, ctToggleSwitch, ctRockerSwitch, ctClock, ctTrend, ctLabel,
    ctPictureBox, ctBitmapList, ctButton, ctValueEdit, ctShape
};
Q_ENUM_NS(TControlType)

} // namespace GaugeTypes

Q_DECLARE_OPERATORS_FOR_FLAGS(GaugeTypes::TControlOptions)
