/*
 * Holds the one table that ties each instrument kind to its class name in panel files, its script
 * name and a function that creates it. Find looks up a kind, and Register feeds the same rows to
 * the streaming class table, so adding an instrument here serves both. The compile-time checks at
 * the top hold the published enumerations to the type library's numbers.
 */
#include "addins/gaugepanel/controls/InstrumentClasses.h"

#include "addins/gaugepanel/controls/BarGraph.h"
#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/ClockInstrument.h"
#include "addins/gaugepanel/controls/Dial.h"
#include "addins/gaugepanel/controls/HVBar.h"
#include "addins/gaugepanel/controls/LEDInstrument.h"
#include "addins/gaugepanel/controls/LinearMeter.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/PanelShape.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/controls/RoundMeter.h"
#include "addins/gaugepanel/controls/Slider.h"
#include "addins/gaugepanel/controls/Switch.h"
#include "addins/gaugepanel/controls/Trend.h"
#include "addins/gaugepanel/controls/ValueEdit.h"
#include "addins/gaugepanel/controls/ValueIndicator.h"
#include "typelibs/GaugePanel6/GaugePanel6Constants.h"

#include <QWidget>

// The enumerations the meta-objects publish by name carry the type
// library's numbers.
static_assert(int(TPanelShape::vtShapeTypeSquare) == vtShapeTypeSquare);
// One member per enumeration is compared. As the members count upwards, inserting or removing one
// before the compared member shifts its number and stops the build.
static_assert(int(TPanelShape::vtFillStyleDiagCross) == vtFillStyleDiagCross);
static_assert(int(TPanelLabel::vtAlignBottomRight) == vtAlignBottomRight);
static_assert(int(TPanelLabel::vtValueFormatBin) == vtValueFormatBin);
static_assert(int(TClockInstrument::coDateTime) == vtClockFormatDateTime);
static_assert(int(TControlBevel::vtBorderStyleFlat) == vtBorderStyleFlat);
// gsTopRight is the fourteenth style and so has the number 13, which the library's constant has to
// match.
static_assert(int(TGradientSettings::gsTopRight) == vtGradientStyleTopRight);
static_assert(int(GaugeTypes::bsPoint) == vtLine);

namespace InstrumentClasses {

namespace {
// Gives every class the same plain function signature, which a constructor cannot offer, so that
// the table can store a pointer to it.
template<typename T> QWidget *Make(QWidget *parent) { return new T(parent); }
} // namespace

const std::vector<TEntry> &Entries()
{
    using namespace GaugeTypes;
    // Built on the first call and kept for the life of the program, so references and the pointers
    // returned by Find stay valid. The class name has to equal the StreamClass text of the widget
    // class, as _VerticalBar does, or a written panel could not be read back.
    static const std::vector<TEntry> entries = {
        {ctBar, "_Bar", "Bar", &Make<TBarGraph>},
        {ctVBar, "_VerticalBar", "VerticalBar", &Make<TVerticalBar>},
        {ctHBar, "_HorizontalBar", "HorizontalBar", &Make<THorizontalBar>},
        {ctVMeter, "_VerticalMeter", "VerticalMeter", &Make<TVerticalMeter>},
        {ctHMeter, "_HorizontalMeter", "HorizontalMeter", &Make<THorizontalMeter>},
        {ct120Meter, "_Analog120Meter", "Analog120Meter", &Make<TAnalog120Meter>},
        {ct180Meter, "_Analog180Meter", "Analog180Meter", &Make<TAnalog180Meter>},
        {ct270Meter, "_Analog270Meter", "Analog270Meter", &Make<TAnalog270Meter>},
        {ct360Meter, "_Analog360Meter", "Analog360Meter", &Make<TAnalog360Meter>},
        {ctValInd, "_ValueIndicator", "ValueIndicator", &Make<TValueIndicator>},
        {ctDial, "_Dial", "Dial", &Make<TDial>},
        {ctVSlider, "_VerticalSlider", "VerticalSlider", &Make<TVerticalSlider>},
        {ctHSlider, "_HorizontalSlider", "HorizontalSlider", &Make<THorizontalSlider>},
        {ctLED, "_LED", "LED", &Make<TLEDInstrument>},
        {ctToggleSwitch, "_ToggleSwitch", "ToggleSwitch", &Make<TToggleSwitch>},
        {ctRockerSwitch, "_RockerSwitch", "RockerSwitch", &Make<TRockerSwitch>},
        {ctPictureBox, "_PictureBox", "PictureBox", &Make<TPictureBox>},
        {ctBitmapList, "_BitmapList", "BitmapList", &Make<TBitmapList>},
        {ctButton, "_Button", "Button", &Make<TButtonInstrument>},
        {ctValueEdit, "_ValueEdit", "ValueEdit", &Make<TValueEdit>},
        {ctClock, "_Clock", "Clock", &Make<TClockInstrument>},
        {ctTrend, "_Trend", "Trend", &Make<TTrend>},
        {ctLabel, "_Label", "Label", &Make<TPanelLabel>},
        {ctShape, "_Shape", "Shape", &Make<TPanelShape>},
    };
    return entries;
}

const TEntry *Find(GaugeTypes::TControlType kind)
{
    for (const TEntry &e : Entries())
        if (e.Kind == kind)
            return &e;
    // ctUnknown has no row, so it ends here with null like any other kind that is not listed;
    // callers have to test the result.
    return nullptr;
}

QString StreamClass(const QObject *instrument)
{
    // Takes the name from the object and not from the table, which is why the two must agree.
    return ComponentStreaming::StreamClassName(instrument);
}

void Register(ComponentStreaming::TClassTable &table)
{
    for (const TEntry &e : Entries()) {
        // Copies the function pointer, so the stored lambda does not depend on the loop variable.
        auto create = e.Create;
        // A parent that is null or not a widget becomes null in the cast, and the instrument is
        // then created without a parent.
        table.Register(QString::fromLatin1(e.ClassName), [create](QObject *parent) -> QObject * {
            return create(qobject_cast<QWidget *>(parent));
        });
    }
}

} // namespace InstrumentClasses
