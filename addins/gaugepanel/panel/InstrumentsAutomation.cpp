/*
 * Wraps an instrument widget in the automation face that matches its class, and defines how the
 * properties of these faces read and write the instrument. InstrumentFaces::Create picks the face
 * by trying one factory per kind. From then on a property access passes a small lambda to the
 * face's call, which runs it with the instrument as w. Macros generate most of the properties.
 * Nested settings such as fonts and bevels are handed out as faces of their own through
 * SettingsFaces::Of, while plain values go through a put rule that decides whether the setter
 * runs. Template faces shared by several kinds are defined here too and instantiated at the end.
 */
#include "addins/gaugepanel/panel/InstrumentsAutomation.h"

#include "addins/gaugepanel/panel/FontWrapper.h"

#include "addins/gaugepanel/controls/BarGraph.h"
#include "addins/gaugepanel/controls/HVBar.h"
#include "addins/gaugepanel/controls/LinearMeter.h"
#include "addins/gaugepanel/controls/RoundMeter.h"
#include "addins/gaugepanel/controls/ValueIndicator.h"
#include "addins/gaugepanel/controls/ClockInstrument.h"
#include "addins/gaugepanel/controls/LEDInstrument.h"
#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/Dial.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/controls/Slider.h"
#include "addins/gaugepanel/controls/Switch.h"
#include "addins/gaugepanel/controls/ValueEdit.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/PanelShape.h"
#include "addins/gaugepanel/controls/Trend.h"
#include "common/AfxMessageBox.h"
#include "common/ZentResourceStrings.h"

namespace {

// Setters take texts by reference, everything else by value.
template <class T>
using TFaceArg = std::conditional_t<std::is_same_v<T, QString>, const QString &, T>;

// Factory for one pairing of face and instrument class. All its instantiations have the same
// signature, so Create can hold them in one list and call them in turn. A null result means that
// the widget is not of this class and the next factory should be tried; it is not an error.
template <class Face, class Instrument>
TFacePart *make(QWidget *instrument, IUnknown *outer)
{
    // The cast serves only as a test, and its result is dropped. It also accepts classes derived
    // from Instrument, which is why the order of Create's list matters, and it gives null for a
    // null widget, so no face is ever built around one.
    if (!qobject_cast<Instrument *>(instrument))
        return nullptr;
    // The face is built from the plain QWidget pointer, so each Face class needs a constructor
    // that takes one. Nothing here keeps or deletes the new object: the raw pointer goes back
    // through Create to its caller. The outer object is set before that, so the caller receives a
    // face that already has it.
    auto *face = new Face(instrument);
    face->setOuter(outer);
    return face;
}

} // namespace

// Returns the face of the first factory that accepts the widget. A TDial, for example, is refused
// by the factories listed before it, each returning null, until make<TAutoDial, TDial> builds its
// face and ends the loop; the later ones are not run. A new kind of instrument needs an entry
// here, placed before any class it derives from, or the base class's face would be chosen for it.
TFacePart *InstrumentFaces::Create(QWidget *instrument, IUnknown *outer)
{
    // Most derived classes first: the vertical and horizontal meters share a base.
    for (auto *factory : {&make<TAutoBar, TBarGraph>, &make<TAutoHVBar, THVBar>,
                          &make<TAutoVMeter, TVerticalMeter>, &make<TAutoHMeter, THorizontalMeter>,
                          &make<TAutoAnalogMeter, TRoundMeter>, &make<TAutoValueIndicator, TValueIndicator>,
                          &make<TAutoLED, TLEDInstrument>, &make<TAutoClock, TClockInstrument>,
                          &make<TAutoShape, TPanelShape>, &make<TAutoLabel, TPanelLabel>,
                          &make<TAutoTrend, TTrend>, &make<TAutoBitmapList, TBitmapList>,
                          &make<TAutoVerticalSlider, TVerticalSlider>, &make<TAutoHorizontalSlider, THorizontalSlider>,
                          &make<TAutoDial, TDial>, &make<TAutoToggleSwitch, TToggleSwitch>,
                          &make<TAutoRockerSwitch, TRockerSwitch>, &make<TAutoButton, TButtonInstrument>,
                          &make<TAutoValueEdit, TValueEdit>, &make<TAutoPictureBox, TPictureBox>})
        if (TFacePart *face = factory(instrument, outer))
            return face;
    // Reached when no factory accepted the widget, which includes a null widget, so callers must
    // be ready for a null face.
    return nullptr;
}

// A settings object's face, made on the main thread and kept by the object.
#define FACE_SETTINGS(Cls, Intf, Name, member) \
    ComPtr<Intf> Cls::Name() { return call([](auto &w) { return SettingsFaces::Of(member, &w); }); }
// A yes/no property. Both sides are compared as bool, so a getter that returns some other type
// still compares properly, and the setter runs only on a real change: writing true to a ShowUnit
// that is already true does nothing. The lambda takes value by reference, here and in the other
// setters, so call has to finish running it before it returns.
#define FACE_FLAG(Cls, Name, Getter, Setter)                                     \
    bool Cls::Name() { return call([](auto &w) { return bool(w.Getter()); }); }  \
    void Cls::set##Name(bool value)                                              \
    {                                                                            \
        call([&](auto &w) {                                                      \
            if (bool(w.Getter()) != value)                                       \
                w.Setter(value);                                                 \
        });                                                                      \
    }
// A plain value stored only when it differs. The getter is given without its "w.", while apply is
// a whole expression that relies on the names w and value from the macro body. The two names of a
// property may differ: BorderWidth reads PenWidth, and ClockFormat reads ClockOption. A range
// check sits in apply: with ClockFormat at 1, writing 3 passes the comparison, then fails "value
// <= 2" and ends in void(), so the clock stays at 1 and no error is raised. DecimalPlaces does the
// same outside 0 to 18.
#define FACE_VALUE(Cls, T, Name, getter, apply)                          \
    T Cls::Name() { return call([](auto &w) { return T(w.getter); }); }  \
    void Cls::set##Name(T value)                                         \
    {                                                                    \
        call([&](auto &w) {                                              \
            if (T(w.getter) != value)                                    \
                apply;                                                   \
        });                                                              \
    }
// A member with its put rule: "diff" stores a value that differs, "caption"
// a text that differs ignoring letter case, "always" every value, "size" a
// value that differs and is not negative.
#define FACE_PUT_diff(Cls, T, Name, get, apply) \
    if (T(get) != value)                        \
        apply;
// QString::compare gives 0 for texts equal but for case, so writing "PUMP" over "Pump" leaves
// "Pump", while "Pump 2" is applied. The rule is not limited to captions: the texts of the toggle
// switch and the Image names of the button and the picture box use it as well.
#define FACE_PUT_caption(Cls, T, Name, get, apply)             \
    if (QString(get).compare(value, Qt::CaseInsensitive) != 0) \
        apply;
// Runs the setter even when the value is the one already held, as for OnValue, PushValue or
// ExecuteCommand, so the setter sees each write. The get argument is not used here but has to stay
// in the list, because FACE_MEMBER passes the same arguments to whichever rule it picks.
#define FACE_PUT_always(Cls, T, Name, get, apply) apply;
// A size or margin: a value that differs and is not negative.
#define FACE_PUT_size(Cls, T, Name, get, apply) \
    if (value >= 0 && T(get) != value)          \
        apply;
// Defines the getter and setter of one property, with the put rule chosen by name: how is pasted
// onto FACE_PUT_, so it must be exactly diff, caption, always or size, and any other word fails to
// compile. Unlike in FACE_VALUE, get is the full expression including "w.". ImageMargin uses size:
// with a margin of 4, writing -1 is dropped, writing 4 again is skipped, and writing 0 is stored.
#define FACE_MEMBER(Cls, T, Name, get, how, apply)                       \
    T Cls::Name() { return call([](auto &w) { return T(get); }); }       \
    void Cls::set##Name(TFaceArg<T> value)                               \
    {                                                                    \
        call([&](auto &w) { FACE_PUT_##how(Cls, T, Name, get, apply) }); \
    }
// The same for the members of a template face shared by two kinds
// (THVMeterFace and the like), defined once for both.
#define TFACE_SETTINGS(Tpl, Intf, Name, member)                                               \
    template <class I, class W>                                                               \
    ComPtr<Intf> Tpl<I, W>::Name()                                                            \
    {                                                                                         \
        return this->call([](auto &w) { return SettingsFaces::Of(member, &w); });             \
    }
#define TFACE_MEMBER(Tpl, T, Name, get, how, apply)                                           \
    template <class I, class W>                                                               \
    T Tpl<I, W>::Name()                                                                       \
    {                                                                                         \
        return this->call([](auto &w) { return T(get); });                                    \
    }                                                                                         \
    template <class I, class W>                                                               \
    void Tpl<I, W>::set##Name(TFaceArg<T> value)                                              \
    {                                                                                         \
        this->call([&](auto &w) { FACE_PUT_##how(Tpl, T, Name, get, apply) });                \
    }
// A yes/no property of a template face. It goes through TFACE_MEMBER with the diff rule and so
// behaves as FACE_FLAG does: the current state is turned into a bool, and the setter runs only
// when that changes.
#define TFACE_FLAG(Tpl, Name, Getter, Setter) TFACE_MEMBER(Tpl, bool, Name, w.Getter(), diff, w.Setter(value))
// The caption of a template face, with the same disregard for letter case as FACE_CAPTION. The
// rule name is passed on as a bare word and pasted only inside TFACE_MEMBER.
#define TFACE_CAPTION(Tpl) TFACE_MEMBER(Tpl, QString, Caption, w.Caption(), caption, w.SetCaption(value))
// A caption that differs only in letter case is not applied.
#define FACE_CAPTION(Cls)                                                   \
    QString Cls::Caption() { return call([](auto &w) { return w.Caption(); }); } \
    void Cls::setCaption(const QString &value)                              \
    {                                                                       \
        call([&](auto &w) {                                                 \
            if (w.Caption().compare(value, Qt::CaseInsensitive) != 0)       \
                w.SetCaption(value);                                        \
        });                                                                 \
    }

// --- IBar ---
FACE_FLAG(TAutoBar, Transparent, IsTransparent, SetIsTransparent)
FACE_SETTINGS(TAutoBar, IVTFont, Font, w.BarSettings.Font)
FACE_SETTINGS(TAutoBar, IBevel, BevelOuter, w.BevelOuter)
FACE_SETTINGS(TAutoBar, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_SETTINGS(TAutoBar, IBarSettings, BarSettings, w.BarSettings)
FACE_SETTINGS(TAutoBar, IValueSettings, ValueSettings, w.SignalSettings)
FACE_SETTINGS(TAutoBar, ISectorSettings, SectorSettings, w.SectorSettings)

// --- IHVBar ---
FACE_CAPTION(TAutoHVBar)
FACE_SETTINGS(TAutoHVBar, IValueSettings, ValueSettings, w.SignalSettings)
FACE_FLAG(TAutoHVBar, ShowUnit, ShowUnit, SetShowUnit)
FACE_SETTINGS(TAutoHVBar, IBevel, BevelOuter, w.BevelOuter)
FACE_SETTINGS(TAutoHVBar, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_FLAG(TAutoHVBar, Transparent, IsTransparent, SetIsTransparent)
FACE_SETTINGS(TAutoHVBar, IVTFont, Font, w.Font)
FACE_SETTINGS(TAutoHVBar, IVTFont, UnitFont, w.FontUnit)
FACE_SETTINGS(TAutoHVBar, IVTFont, ValueFont, w.FontValue)
FACE_FLAG(TAutoHVBar, ShowValue, ShowValue, SetShowValue)
FACE_SETTINGS(TAutoHVBar, IBevel, BevelValue, w.BevelValue)
FACE_SETTINGS(TAutoHVBar, IBarSettings, BarSettings, w.BarSettings)
FACE_SETTINGS(TAutoHVBar, IBevel, BevelBar, w.BarSettings.Bevel)
FACE_SETTINGS(TAutoHVBar, IMinMax, MinMax, w.MinMax)
FACE_FLAG(TAutoHVBar, ShowOverflow, ShowOverflow, SetShowOverflow)
FACE_SETTINGS(TAutoHVBar, ISectorSettings, SectorSettings, w.SectorSettings)

// --- IVMeter ---
TFACE_CAPTION(THVMeterFace)
TFACE_SETTINGS(THVMeterFace, IValueSettings, ValueSettings, w.SignalSettings)
TFACE_FLAG(THVMeterFace, ShowUnit, ShowUnit, SetShowUnit)
TFACE_SETTINGS(THVMeterFace, IBevel, BevelOuter, w.BevelOuter)
TFACE_SETTINGS(THVMeterFace, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
TFACE_FLAG(THVMeterFace, Transparent, IsTransparent, SetIsTransparent)
TFACE_SETTINGS(THVMeterFace, IVTFont, Font, w.Font)
TFACE_SETTINGS(THVMeterFace, IVTFont, ScaleFont, w.ScaleSettings.Font)
TFACE_SETTINGS(THVMeterFace, IScaleSettings, ScaleSettings, w.ScaleSettings)
TFACE_FLAG(THVMeterFace, FlashPointer, FlashPointer, SetFlashPointer)
TFACE_SETTINGS(THVMeterFace, IMinMax, MinMax, w.MinMax)
TFACE_FLAG(THVMeterFace, ShowSectors, ShowSectors, SetShowSectors)
TFACE_SETTINGS(THVMeterFace, ISectorSettings, SectorSettings, w.SectorSettings)
FACE_SETTINGS(TAutoVMeter, IVTFont, UnitFont, w.FontUnit)
FACE_SETTINGS(TAutoVMeter, IVTFont, ValueFont, w.FontValue)
FACE_FLAG(TAutoVMeter, ShowValue, ShowValue, SetShowValue)
FACE_SETTINGS(TAutoVMeter, IBevel, BevelValue, w.BevelValue)

// --- IHMeter ---
FACE_SETTINGS(TAutoHMeter, IVTFont, UnitFont, w.FontUnit)

// --- IAnalogMeter ---
FACE_CAPTION(TAutoAnalogMeter)
FACE_SETTINGS(TAutoAnalogMeter, IValueSettings, ValueSettings, w.SignalSettings)
FACE_FLAG(TAutoAnalogMeter, ShowUnit, ShowUnit, SetShowUnit)
FACE_SETTINGS(TAutoAnalogMeter, IBevel, BevelOuter, w.BevelOuter)
FACE_SETTINGS(TAutoAnalogMeter, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_FLAG(TAutoAnalogMeter, Transparent, IsTransparent, SetIsTransparent)
FACE_SETTINGS(TAutoAnalogMeter, IVTFont, Font, w.Font)
FACE_SETTINGS(TAutoAnalogMeter, IVTFont, UnitFont, w.FontUnit)
FACE_SETTINGS(TAutoAnalogMeter, IVTFont, ScaleFont, w.ScaleSettings.Font)
FACE_SETTINGS(TAutoAnalogMeter, IScaleSettings, ScaleSettings, w.ScaleSettings)
FACE_FLAG(TAutoAnalogMeter, FlashPointer, FlashPointer, SetFlashPointer)
FACE_SETTINGS(TAutoAnalogMeter, IPointerSettings, PointerSettings, w.PointerSettings)
FACE_SETTINGS(TAutoAnalogMeter, IMinMax, MinMax, w.MinMax)
FACE_FLAG(TAutoAnalogMeter, ShowSectors, ShowSectors, SetShowSectors)
FACE_SETTINGS(TAutoAnalogMeter, ISectorSettings, SectorSettings, w.SectorSettings)

// --- IValueIndicator ---
FACE_CAPTION(TAutoValueIndicator)
FACE_SETTINGS(TAutoValueIndicator, IValueSettings, ValueSettings, w.SignalSettings)
FACE_FLAG(TAutoValueIndicator, ShowUnit, ShowUnit, SetShowUnit)
FACE_SETTINGS(TAutoValueIndicator, IBevel, BevelOuter, w.BevelOuter)
FACE_FLAG(TAutoValueIndicator, Transparent, IsTransparent, SetIsTransparent)
FACE_SETTINGS(TAutoValueIndicator, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_SETTINGS(TAutoValueIndicator, IVTFont, Font, w.Font)
FACE_SETTINGS(TAutoValueIndicator, IVTFont, ValueFont, w.FontValue)
FACE_SETTINGS(TAutoValueIndicator, IBevel, BevelValue, w.BevelValue)

// --- ILED ---
FACE_CAPTION(TAutoLED)
FACE_SETTINGS(TAutoLED, IVTFont, Font, w.Font)
FACE_SETTINGS(TAutoLED, ILEDSettings, Settings, w.LED)
FACE_VALUE(TAutoLED, int32_t, Orientation, Orientation(), w.PutOrientation(value))
FACE_VALUE(TAutoLED, double, Threshold, Threshold(), w.SetThreshold(value))
FACE_FLAG(TAutoLED, Flashing, Flashing, SetFlashing)

// --- IClock ---
FACE_SETTINGS(TAutoClock, IBevel, BevelOuter, w.BevelOuter)
FACE_SETTINGS(TAutoClock, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_FLAG(TAutoClock, Transparent, IsTransparent, SetIsTransparent)
FACE_SETTINGS(TAutoClock, IVTFont, Font, w.Font)
FACE_VALUE(TAutoClock, int32_t, ClockFormat, ClockOption(),
           (value >= 0 && value <= 2 ? w.SetClockOption(value) : void()))
FACE_SETTINGS(TAutoClock, IBevel, BevelClock, w.BevelInner)

// --- IShape ---
FACE_VALUE(TAutoShape, int32_t, Shape, ShapeType(), w.SetShapeType(value))
FACE_VALUE(TAutoShape, int32_t, FillColor, FillColor(), w.SetFillColor(TColor(value)))
FACE_VALUE(TAutoShape, int32_t, FillStyle, FillStyle(), w.SetFillStyle(value))
FACE_VALUE(TAutoShape, int32_t, BorderColor, BorderColor(), w.SetBorderColor(TColor(value)))
// The pen width alone: a positive width does not switch a cleared outline on.
FACE_VALUE(TAutoShape, int32_t, BorderWidth, PenWidth(), w.PutPenWidth(value))

// --- ILabel ---
FACE_CAPTION(TAutoLabel)
FACE_VALUE(TAutoLabel, int32_t, TextAlign, TextAlign(), w.SetTextAlign(value))
FACE_FLAG(TAutoLabel, ShowUnit, ShowUnit, SetShowUnit)
FACE_FLAG(TAutoLabel, Transparent, Transparent, SetTransparent)
FACE_VALUE(TAutoLabel, int32_t, BackColor, Color(), w.SetColor(TColor(value)))
FACE_VALUE(TAutoLabel, int32_t, ValueFormat, ValueFormat(), w.SetValueFormat(value))
FACE_VALUE(TAutoLabel, int32_t, DecimalPlaces, DecimalPlaces(),
           (value >= 0 && value <= 18 ? w.SetDecimalPlaces(value) : void()))
FACE_FLAG(TAutoLabel, WordWrap, WordWrap, SetWordWrap)
FACE_SETTINGS(TAutoLabel, IVTFont, Font, w.Font)

// --- ITrend ---
FACE_CAPTION(TAutoTrend)
FACE_SETTINGS(TAutoTrend, IValueSettings, ValueSettings, w.SettingsCh1)
FACE_SETTINGS(TAutoTrend, IBevel, BevelOuter, w.BevelOuter)
FACE_FLAG(TAutoTrend, Transparent, IsTransparent, SetIsTransparent)
FACE_SETTINGS(TAutoTrend, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_SETTINGS(TAutoTrend, IVTFont, Font, w.CaptionFont)
FACE_SETTINGS(TAutoTrend, IVTFont, ScaleFont, w.Font)
FACE_VALUE(TAutoTrend, int32_t, TrendHistory, TrendHistory(), w.SetTrendHistory(value))
FACE_VALUE(TAutoTrend, int32_t, TrendBackColor, TrendBackColor(), w.SetTrendBackColor(TColor(value)))
FACE_VALUE(TAutoTrend, int32_t, TrendLineColor, TrendLineColor(), w.SetTrendLineColor(TColor(value)))
FACE_VALUE(TAutoTrend, int32_t, TrendGridColor, TrendGridColor(), w.SetTrendGridColor(TColor(value)))
FACE_VALUE(TAutoTrend, int32_t, TrendTimeIndColor, TrendTimeIndColor(), w.SetTrendTimeIndColor(TColor(value)))
FACE_SETTINGS(TAutoTrend, IBevel, BevelInner, w.BevelInner)

// --- IBitmapList ---
FACE_VALUE(TAutoBitmapList, int32_t, BitmapsHeight, BitmapsHeight(), w.SetBitmapsHeight(value))
FACE_VALUE(TAutoBitmapList, int32_t, BitmapsWidth, BitmapsWidth(), w.SetBitmapsWidth(value))
FACE_VALUE(TAutoBitmapList, bool, BitmapsTransparent, TransparentBitmaps(), w.SetTransparentBitmaps(value))
FACE_VALUE(TAutoBitmapList, int32_t, TransparentColor, TransparentColor(), w.SetTransparentColor(TColor(value)))

int32_t TAutoBitmapList::BitmapCount()
{
    // The cast makes the lambda return the 32-bit integer the interface promises, whatever integer
    // type Count has.
    return call([](TBitmapList &w) { return int32_t(w.Items().Count()); });
}

// Adds an image from a file and ties it to a signal value. The control gets a callback along with
// the two arguments, and it is the control that decides whether to ask. The result is the
// control's own answer, returned unchanged.
bool TAutoBitmapList::AddBitmap(const QString &FileName, double SignalValue)
{
    // The callback asks the user a yes/no question that names the file and the number of pieces.
    // Only a click on Yes returns true; any other way of leaving the box counts as no. The box is
    // opened from inside call, so when the question is asked, the script that called AddBitmap
    // waits until the user has answered.
    return call([&](TBitmapList &w) {
        return w.AddBitmap(FileName, SignalValue, [](const QString &file, int pieces) {
            return AfxMessageBox(ZentFormat(GaugeTexts_SeparateBitmaps, {file, pieces}), mtConfirmation,
                                 MsgButtons({mbYes, mbNo})) == mrYes;
        });
    });
}

// The index is handed on as given, and the bool tells the script whether the control removed an
// image.
bool TAutoBitmapList::RemoveBitmap(int32_t Index)
{
    return call([&](TBitmapList &w) { return w.RemoveBitmap(Index); });
}

void TAutoBitmapList::ClearBitmaps()
{
    call([](TBitmapList &w) { w.ClearBitmaps(); });
}

// --- IVerticalSlider ---
TFACE_MEMBER(THVSliderFace, QString, Caption, w.Caption(), caption, w.SetCaption(value))
TFACE_SETTINGS(THVSliderFace, IValueSettings, ValueSettings, w.SignalSettings)
TFACE_SETTINGS(THVSliderFace, IBevel, BevelOuter, w.BevelOuter)
TFACE_SETTINGS(THVSliderFace, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
TFACE_SETTINGS(THVSliderFace, IVTFont, Font, w.Font)
TFACE_SETTINGS(THVSliderFace, IVTFont, ScaleFont, w.ScaleSettings.Font)
TFACE_SETTINGS(THVSliderFace, IScaleSettings, ScaleSettings, w.ScaleSettings)
TFACE_MEMBER(THVSliderFace, bool, SnapToScale, w.SnapToScale(), always, w.SetSnapToScale(value))
TFACE_MEMBER(THVSliderFace, bool, UpdateSignal, w.TrackValue(), always, w.SetTrackValue(value))
TFACE_MEMBER(THVSliderFace, int32_t, ButtonSize, w.ButtonSize(), diff, w.SetButtonSize(value))
TFACE_MEMBER(THVSliderFace, int32_t, ActiveColor, int32_t(w.ColorFocus()), diff, w.SetColorFocus(TColor(value)))
TFACE_MEMBER(THVSliderFace, int32_t, InactiveColor, int32_t(w.ColorNonFocus()), diff, w.SetColorNonFocus(TColor(value)))
TFACE_MEMBER(THVSliderFace, int32_t, SlotColor, int32_t(w.ColorTrench()), diff, w.SetColorTrench(TColor(value)))
FACE_MEMBER(TAutoVerticalSlider, bool, ShowUnit, bool(w.ShowUnit()), diff, w.SetShowUnit(value))
FACE_SETTINGS(TAutoVerticalSlider, IVTFont, ValueFont, w.FontValue)
FACE_MEMBER(TAutoVerticalSlider, bool, ShowValue, bool(w.ShowValue()), diff, w.SetShowValue(value))
FACE_SETTINGS(TAutoVerticalSlider, IBevel, BevelValue, w.BevelValue)

// --- IHorizontalSlider ---

// --- IDial ---
FACE_MEMBER(TAutoDial, QString, Caption, w.Caption(), caption, w.SetCaption(value))
FACE_SETTINGS(TAutoDial, IValueSettings, ValueSettings, w.SignalSettings)
FACE_MEMBER(TAutoDial, bool, ShowUnit, bool(w.ShowUnit()), diff, w.SetShowUnit(value))
FACE_SETTINGS(TAutoDial, IBevel, BevelOuter, w.BevelOuter)
FACE_SETTINGS(TAutoDial, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_SETTINGS(TAutoDial, IVTFont, Font, w.Font)
FACE_SETTINGS(TAutoDial, IVTFont, ValueFont, w.FontValue)
FACE_MEMBER(TAutoDial, bool, ShowValue, bool(w.ShowValue()), diff, w.SetShowValue(value))
FACE_SETTINGS(TAutoDial, IBevel, BevelValue, w.BevelValue)
FACE_SETTINGS(TAutoDial, IVTFont, ScaleFont, w.ScaleSettings.Font)
FACE_SETTINGS(TAutoDial, IScaleSettings, ScaleSettings, w.ScaleSettings)
FACE_MEMBER(TAutoDial, bool, SnapToScale, w.SnapToScale(), always, w.SetSnapToScale(value))
FACE_MEMBER(TAutoDial, bool, UpdateSignal, w.TrackValue(), always, w.SetTrackValue(value))
FACE_MEMBER(TAutoDial, int32_t, PointerType, int32_t(w.PointerType()), diff, w.PutPointerType(value))
FACE_MEMBER(TAutoDial, int32_t, PointerSize, w.PointerSize(), diff, w.SetPointerSize(value))
FACE_MEMBER(TAutoDial, int32_t, ActiveColor, int32_t(w.ColorFocus()), diff, w.SetColorFocus(TColor(value)))
FACE_MEMBER(TAutoDial, int32_t, InactiveColor, int32_t(w.ColorNonFocus()), diff, w.SetColorNonFocus(TColor(value)))
FACE_SETTINGS(TAutoDial, IBevel, BevelDial, w.BevelDial)
FACE_SETTINGS(TAutoDial, IGradientSettings, GradientSettingsDial, w.BevelDial.SurfaceGrad)

// --- IToggleSwitch ---
TFACE_SETTINGS(TSwitchFace, IBevel, BevelOuter, w.BevelOuter)
TFACE_SETTINGS(TSwitchFace, IVTFont, Font, w.Font)
TFACE_MEMBER(TSwitchFace, int32_t, Orientation, int32_t(w.Orientation()), diff, w.PutOrientation(value))
TFACE_MEMBER(TSwitchFace, double, OnValue, w.OnValue(), always, w.SetOnValue(value))
TFACE_MEMBER(TSwitchFace, double, OffValue, w.OffValue(), always, w.SetOffValue(value))
FACE_MEMBER(TAutoToggleSwitch, int32_t, ColorOff, int32_t(w.ColorOff()), diff, w.SetColorOff(TColor(value)))
FACE_MEMBER(TAutoToggleSwitch, int32_t, ColorOn, int32_t(w.ColorOn()), diff, w.SetColorOn(TColor(value)))
FACE_MEMBER(TAutoToggleSwitch, QString, TextOff, w.TextOff(), caption, w.SetTextOff(value))
FACE_MEMBER(TAutoToggleSwitch, QString, TextOn, w.TextOn(), caption, w.SetTextOn(value))

// --- IRockerSwitch ---
FACE_MEMBER(TAutoRockerSwitch, QString, Caption, w.Text(), caption, w.SetText(value))
FACE_MEMBER(TAutoRockerSwitch, int32_t, LEDColorOff, int32_t(w.LEDColorOff()), diff, w.SetLEDColorOff(TColor(value)))
FACE_MEMBER(TAutoRockerSwitch, int32_t, LEDColorOn, int32_t(w.LEDColorOn()), diff, w.SetLEDColorOn(TColor(value)))
FACE_MEMBER(TAutoRockerSwitch, int32_t, LEDHeight, w.LEDHeight(), diff, w.SetLEDHeight(value))

// --- IButton ---
FACE_MEMBER(TAutoButton, QString, Caption, w.Caption(), caption, w.SetCaption(value))
FACE_MEMBER(TAutoButton, bool, FlatStyle, bool(w.Flat()), diff, w.SetFlat(value))
FACE_MEMBER(TAutoButton, int32_t, BorderColor, int32_t(w.BorderColor()), diff, w.SetBorderColor(TColor(value)))
FACE_MEMBER(TAutoButton, QString, PushValue, w.PushValue(), always, w.SetPushValue(value))
FACE_MEMBER(TAutoButton, QString, ReleaseValue, w.ReleaseValue(), always, w.SetReleaseValue(value))
FACE_MEMBER(TAutoButton, QString, Image, w.ImageFile(), caption, w.SetImageFile(value))
FACE_MEMBER(TAutoButton, bool, ImageTransparent, bool(w.BitmapTransparent()), diff, w.SetBitmapTransparent(value))
FACE_MEMBER(TAutoButton, int32_t, ImageAlign, int32_t(w.Layout()), diff, w.PutImageAlign(value))
FACE_MEMBER(TAutoButton, int32_t, ImageMargin, w.Margin(), size, w.SetMargin(value))
FACE_MEMBER(TAutoButton, QString, ExecuteCommand, w.Command(), always, w.SetCommand(value))
FACE_MEMBER(TAutoButton, int32_t, BackColor, int32_t(w.Color()), diff, w.SetColor(TColor(value)))
FACE_MEMBER(TAutoButton, int32_t, BorderWidth, w.BorderWidth(), diff, w.SetBorderWidth(value))
FACE_SETTINGS(TAutoButton, IVTFont, Font, w.Font)

// --- IValueEdit ---
FACE_MEMBER(TAutoValueEdit, QString, Caption, w.Caption(), caption, w.SetCaption(value))
FACE_MEMBER(TAutoValueEdit, bool, ShowUnit, bool(w.ShowUnit()), diff, w.SetShowUnit(value))
FACE_SETTINGS(TAutoValueEdit, IBevel, BevelOuter, w.BevelOuter)
FACE_SETTINGS(TAutoValueEdit, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_SETTINGS(TAutoValueEdit, IVTFont, Font, w.FontCaption)
FACE_SETTINGS(TAutoValueEdit, IVTFont, UnitFont, w.FontUnit)
FACE_MEMBER(TAutoValueEdit, bool, ShowValueRange, bool(w.ShowRange()), diff, w.SetShowRange(value))
FACE_MEMBER(TAutoValueEdit, int32_t, ValueBackColor, int32_t(w.ValueEditColor()), diff, w.SetValueEditColor(TColor(value)))
FACE_SETTINGS(TAutoValueEdit, IVTFont, ValueFont, w.FontValue)
FACE_SETTINGS(TAutoValueEdit, IVTFont, ValueRangeFont, w.FontValueRange)
FACE_MEMBER(TAutoValueEdit, QString, ExecuteCommand, w.Command(), always, w.SetCommand(value))
FACE_MEMBER(TAutoValueEdit, QString, Value, w.Value(), diff, w.SetValue(value))

// --- IPictureBox ---
FACE_MEMBER(TAutoPictureBox, QString, Image, w.ImageFile(), caption, w.SetImageFile(value))
FACE_MEMBER(TAutoPictureBox, int32_t, SizeMode, int32_t(w.SizeMode()), diff, (value >= 0 && value <= 3 ? w.SetSizeMode(TPictureBox::TSizeMode(value)) : void()))
FACE_MEMBER(TAutoPictureBox, bool, Transparent, bool(w.Transparent()), diff, w.SetTransparent(value))
FACE_MEMBER(TAutoPictureBox, QString, PushValue, w.PushValue(), always, w.SetPushValue(value))
FACE_MEMBER(TAutoPictureBox, QString, ReleaseValue, w.ReleaseValue(), always, w.SetReleaseValue(value))

// --- IActorControl ---
template <class Intf, class Instrument>
bool TActorFace<Intf, Instrument>::SignalFeedback()
{
    // Not every instrument class has to offer SignalFeedback. The requires test is made at compile
    // time for the type of w, and the branch not taken is discarded, so a class without the method
    // still compiles and reads as false. This works because w is a generic parameter; with a fixed
    // type the missing method would be an error.
    return this->call([](auto &w) {
        if constexpr (requires { w.SignalFeedback(); })
            return bool(w.SignalFeedback());
        else
            return false;
    });
}

// The counterpart of the getter for instruments with optional feedback. On a class without
// SetSignalFeedback the lambda is empty: the write is accepted without an error and changes
// nothing. Where the setter exists it is called on each write, with no comparison against the
// current state.
template <class Intf, class Instrument>
void TActorFace<Intf, Instrument>::setSignalFeedback(bool value)
{
    this->call([&](auto &w) {
        if constexpr (requires { w.SetSignalFeedback(value); })
            w.SetSignalFeedback(value);
    });
}

// Unlike SignalFeedback this has no compile-time test, so each instrument class TActorFace is
// instantiated with must provide UseSignalCycleTime and its setter.
template <class Intf, class Instrument>
bool TActorFace<Intf, Instrument>::UseSignalCycleTime()
{
    return this->call([](auto &w) { return w.UseSignalCycleTime(); });
}

template <class Intf, class Instrument>
void TActorFace<Intf, Instrument>::setUseSignalCycleTime(bool value)
{
    // An unchanged value is not passed on, so whatever the setter does beyond storing the flag
    // happens only on a real change.
    this->call([&](auto &w) {
        if (w.UseSignalCycleTime() != value)
            w.SetUseSignalCycleTime(value);
    });
}

template <class Intf, class Instrument>
int32_t TActorFace<Intf, Instrument>::CycleTime()
{
    return this->call([](auto &w) { return int32_t(w.CycleTime()); });
}

// Stores a new cycle time through whichever setter the instrument class has. The number is not
// checked here: a zero or negative value that differs from the current one is passed on like any
// other, and limits are left to the instrument.
template <class Intf, class Instrument>
void TActorFace<Intf, Instrument>::setCycleTime(int32_t value)
{
    // The early return leaves only the lambda, but nothing follows it, so it ends the write: with
    // a cycle time of 500, writing 500 again calls no setter.
    this->call([&](auto &w) {
        if (w.CycleTime() == value)
            return;
        // The choice is made at compile time for each instrument class. PutCycleTime wins where it
        // exists, even if the class has SetCycleTime as well; a class with neither does not
        // compile. Renaming PutCycleTime in an instrument would therefore switch it to
        // SetCycleTime without a compile error, as long as that one exists.
        if constexpr (requires { w.PutCycleTime(value); })
            w.PutCycleTime(value);
        else
            w.SetCycleTime(value);
    });
}

template <class Intf, class Instrument>
bool TActorFace<Intf, Instrument>::IsPaused()
{
    return this->call([](auto &w) { return w.IsPaused(); });
}

// Pausing an instrument that is already paused, or resuming one that is running, does not reach
// SetIsPaused.
template <class Intf, class Instrument>
void TActorFace<Intf, Instrument>::setIsPaused(bool value)
{
    this->call([&](auto &w) {
        if (w.IsPaused() != value)
            w.SetIsPaused(value);
    });
}

// The source is exchanged as text: SourceStr gives the string form, and setSource takes the same
// kind of string back.
template <class Intf, class Instrument>
QString TActorFace<Intf, Instrument>::Source()
{
    return this->call([](auto &w) { return w.SourceStr(); });
}

// There is no comparison here, so writing the text already held still runs SetSourceStr. This
// differs from the cycle time and pause setters above, which skip an equal value.
template <class Intf, class Instrument>
void TActorFace<Intf, Instrument>::setSource(const QString &value)
{
    this->call([&](auto &w) { w.SetSourceStr(value); });
}

template <class Intf, class Instrument>
QString TActorFace<Intf, Instrument>::Destination()
{
    return this->call([](auto &w) { return w.DestinationStr(); });
}

// Follows the same rule as setSource: each write goes to the instrument, equal or not, and it is
// the instrument that interprets the text.
template <class Intf, class Instrument>
void TActorFace<Intf, Instrument>::setDestination(const QString &value)
{
    this->call([&](auto &w) { w.SetDestinationStr(value); });
}

// The member bodies of TActorFace exist only in this source file, so each pair of interface and
// instrument has to be instantiated here, after those bodies, for other source files to link
// against them. A new instrument that can act on a signal needs its own line. An explicit
// instantiation compiles all the members, so the instrument class must have the cycle time, pause,
// source and destination methods even if no script uses them.
template class TActorFace<IVerticalSlider, TVerticalSlider>;
template class TActorFace<IHorizontalSlider, THorizontalSlider>;
template class TActorFace<IDial, TDial>;
template class TActorFace<IToggleSwitch, TToggleSwitch>;
template class TActorFace<IRockerSwitch, TRockerSwitch>;
template class TActorFace<IButton, TButtonInstrument>;
template class TActorFace<IValueEdit, TValueEdit>;
template class TActorFace<IPictureBox, TPictureBox>;

// Both meters get the whole set of THVMeterFace properties, so a line added to that face must
// compile for TVerticalMeter and THorizontalMeter alike. Properties for one kind are defined on
// its own class instead, as ShowValue and BevelValue are on TAutoVMeter.
template class THVMeterFace<IVMeter, TVerticalMeter>;
template class THVMeterFace<IHMeter, THorizontalMeter>;

// The sliders share their scale, colour and signal properties in this way. ShowUnit, ShowValue,
// ValueFont and BevelValue are defined on TAutoVerticalSlider alone, and the horizontal slider
// adds no properties of its own in its section.
template class THVSliderFace<IVerticalSlider, TVerticalSlider>;
template class THVSliderFace<IHorizontalSlider, THorizontalSlider>;

// The switches share the outer bevel, the font, the orientation and the on and off values. Their
// colours and texts are named differently, ColorOn on the toggle switch and LEDColorOn on the
// rocker switch, and are therefore defined for each class separately.
template class TSwitchFace<IToggleSwitch, TToggleSwitch>;
template class TSwitchFace<IRockerSwitch, TRockerSwitch>;
