/*
 * Turns script reads and writes on instrument settings into getter and setter calls on the
 * settings objects. SettingsFaces::Of picks the face class for a settings type, and faceOf makes
 * or reuses the face kept in that object's slot. The FACE_ macros generate most face members: each
 * wraps one expression on the model in TSettingsFace::call, which runs it on the main thread. The
 * macro chosen for a setter decides whether a value equal to the current one is dropped or still
 * reaches the model.
 */
#include "addins/gaugepanel/panel/SettingsAutomation.h"

#include "addins/gaugepanel/panel/FontWrapper.h"

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/BarSettings.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/GradientSettings.h"
#include "addins/gaugepanel/controls/LEDSettings.h"
#include "addins/gaugepanel/controls/MinMax.h"
#include "addins/gaugepanel/controls/PointerSettings.h"
#include "addins/gaugepanel/controls/ScaleSettings.h"
#include "addins/gaugepanel/controls/SectorSettings.h"
#include "addins/gaugepanel/controls/SignalSettings.h"

namespace {

// Repeated calls for one settings object give scripts the same COM object for as long as the slot
// holds it. The slot is tested and filled without a lock, so running on the main thread is what
// keeps two callers from making two faces.
template <class Face, class Model>
ComPtr<typename Face::TIntf> faceOf(Model &settings, QWidget *owner)
{
    // Held by reference, because adoptInto fills the slot inside the settings object itself and
    // the return below reads that same slot again.
    TAutomationSlot &slot = settings.AutomationFace();
    // The owner counts only when the face is made. A later call with a different widget returns
    // the existing face, which still has its first owner.
    if (!slot)
        (new Face(&settings, owner))->adoptInto(slot);
    // A static_cast makes no check, so a slot must hold one face class only. The Of overloads
    // below keep to this by pairing each settings type with a single Face.
    return ComPtr<typename Face::TIntf>(static_cast<Face *>(slot.get()));
}

// Colours cross the COM border as int32_t. Setters turn them back with TColor(value), and the test
// for a changed colour compares the integers.
int32_t colour(TColor c) { return int32_t(c); }

} // namespace

// Getters read on the main thread; "put" members store only a value that
// differs from the current one, "always" members hand every value to the
// setter, whose own clamps apply.
#define FACE_GET(Cls, T, Name, expr) \
    T Cls::Name() { return call([](auto &m) -> T { return expr; }); }
// Both current and apply are pasted into the lambda as text, so they must use the names m and
// value. The comparison comes first, then any range test inside apply: bar style 7 differs from a
// current 1, fails the test for 0 to 2, and the void() branch leaves the style as it was without
// an error to the script. A NaN is unequal even to itself, so it reaches the setter each time.
#define FACE_PUT(Cls, T, Name, current, apply)   \
    void Cls::set##Name(T value)                 \
    {                                            \
        call([&](auto &m) {                      \
            if (!((current) == value))           \
                apply;                           \
        });                                      \
    }
// For members where writing the current value again must still call the setter; any clamp written
// in apply runs before the model sees the value.
#define FACE_ALWAYS(Cls, T, Name, apply) \
    void Cls::set##Name(T value) { call([&](auto &m) { apply; }); }
// Getter is used twice, for reading and for the comparison in the setter, so it has to return the
// same colour that Setter stores, otherwise changes are dropped or repeated.
#define FACE_COLOUR(Cls, Name, Getter, Setter)        \
    FACE_GET(Cls, int32_t, Name, colour(m.Getter()))  \
    FACE_PUT(Cls, int32_t, Name, colour(m.Getter()), m.Setter(TColor(value)))
// Getter and Setter are bare member names of the model, which may differ from the script's Name:
// StepsMajor reads Steps and writes SetSteps.
#define FACE_INT(Cls, Name, Getter, Setter) \
    FACE_GET(Cls, int32_t, Name, m.Getter()) \
    FACE_PUT(Cls, int32_t, Name, m.Getter(), m.Setter(value))
// Same pattern as FACE_INT with bool, so a setter runs only on a real change of state.
#define FACE_BOOL(Cls, Name, Getter, Setter) \
    FACE_GET(Cls, bool, Name, m.Getter())    \
    FACE_PUT(Cls, bool, Name, m.Getter(), m.Setter(value))

// The overload is chosen by the static type of the settings object, and the interface name need
// not resemble it: signal settings appear to scripts as IValueSettings.
ComPtr<IValueSettings> SettingsFaces::Of(TSignalSettings &s, QWidget *owner) { return faceOf<TAutoValueSettings>(s, owner); }
ComPtr<IMinMax> SettingsFaces::Of(TMinMax &s, QWidget *owner) { return faceOf<TAutoMinMax>(s, owner); }
ComPtr<ISectorSettings> SettingsFaces::Of(TSectorSettings &s, QWidget *owner) { return faceOf<TAutoSectorSettings>(s, owner); }
ComPtr<IScaleSettings> SettingsFaces::Of(TScaleSettings &s, QWidget *owner) { return faceOf<TAutoScaleSettings>(s, owner); }
ComPtr<IBarSettings> SettingsFaces::Of(TBarSettings &s, QWidget *owner) { return faceOf<TAutoBarSettings>(s, owner); }
ComPtr<IBevel> SettingsFaces::Of(TControlBevel &s, QWidget *owner) { return faceOf<TAutoBevel>(s, owner); }
ComPtr<IGradientSettings> SettingsFaces::Of(TGradientSettings &s, QWidget *owner) { return faceOf<TAutoGradientSettings>(s, owner); }
ComPtr<IPointerSettings> SettingsFaces::Of(TPointerSettings &s, QWidget *owner) { return faceOf<TAutoPointerSettings>(s, owner); }
ComPtr<ILEDSettings> SettingsFaces::Of(TLED &s, QWidget *owner) { return faceOf<TAutoLEDSettings>(s, owner); }

// --- IValueSettings ---
FACE_GET(TAutoValueSettings, double, Minimum, m.ValueFrom())
FACE_PUT(TAutoValueSettings, double, Minimum, m.ValueFrom(), m.SetValueFrom(value))
FACE_GET(TAutoValueSettings, double, Maximum, m.ValueTo())
FACE_PUT(TAutoValueSettings, double, Maximum, m.ValueTo(), m.SetValueTo(value))
FACE_INT(TAutoValueSettings, DecimalPlaces, DecimalPlaces, SetDecimalPlaces)

// --- IMinMax ---
FACE_BOOL(TAutoMinMax, ShowMinimum, MinVisible, SetMinVisible)
FACE_BOOL(TAutoMinMax, ShowMaximum, MaxVisible, SetMaxVisible)

void TAutoMinMax::Reset()
{
    // The model is left unnamed because the work is done by the owner. The QPointer gives null
    // once the widget is gone, and qobject_cast passes null through, so both a dead owner and
    // another kind of instrument end here quietly.
    call([this](TMinMax &) {
        if (auto *display = qobject_cast<TAnalogGControl *>(m_owner.data()))
            display->ResetMinMax();
    });
}

// --- ISectorSettings ---
FACE_INT(TAutoSectorSettings, Offset, Offset, SetOffset)
FACE_INT(TAutoSectorSettings, WidthOffset, WidthOffset, SetWidthOffset)
FACE_INT(TAutoSectorSettings, Sector1From, Sector1From, SetSector1From)
FACE_INT(TAutoSectorSettings, Sector1To, Sector1To, SetSector1To)
FACE_COLOUR(TAutoSectorSettings, Sector1Color, Sector1Color, SetSector1Color)
FACE_INT(TAutoSectorSettings, Sector2From, Sector2From, SetSector2From)
FACE_INT(TAutoSectorSettings, Sector2To, Sector2To, SetSector2To)
FACE_COLOUR(TAutoSectorSettings, Sector2Color, Sector2Color, SetSector2Color)
FACE_INT(TAutoSectorSettings, Sector3From, Sector3From, SetSector3From)
FACE_INT(TAutoSectorSettings, Sector3To, Sector3To, SetSector3To)
FACE_COLOUR(TAutoSectorSettings, Sector3Color, Sector3Color, SetSector3Color)

// --- IScaleSettings ---
ComPtr<IVTFont> TAutoScaleSettings::Font()
{
    // Runs inside call because the font's face may have to be made, which belongs on the main
    // thread, and because m.Font may be touched only while the settings object exists.
    return call([this](TScaleSettings &m) { return SettingsFaces::Of(m.Font, m_owner.data()); });
}
// Color and DecimalPlaces are spelled out as a getter plus FACE_ALWAYS, since FACE_COLOUR and
// FACE_INT would drop a value equal to the current one.
FACE_GET(TAutoScaleSettings, int32_t, Color, colour(m.Color()))
FACE_ALWAYS(TAutoScaleSettings, int32_t, Color, m.SetColor(TColor(value)))
FACE_GET(TAutoScaleSettings, int32_t, DecimalPlaces, m.DecimalPlaces())
FACE_ALWAYS(TAutoScaleSettings, int32_t, DecimalPlaces, m.SetDecimalPlaces(value))
FACE_INT(TAutoScaleSettings, StepsMajor, Steps, SetSteps)
FACE_INT(TAutoScaleSettings, StepsMinor, SubSteps, SetSubSteps)
FACE_BOOL(TAutoScaleSettings, DrawBaseline, DrawLine, SetDrawLine)
FACE_COLOUR(TAutoScaleSettings, PointerColor, PointerColor, SetPointerColor)
FACE_COLOUR(TAutoScaleSettings, PointerBorderColor, PointerBorderColor, SetPointerBorderColor)

// --- IBarSettings ---
FACE_GET(TAutoBarSettings, int32_t, Style, int32_t(m.Style()))
// A style the enumeration lacks could not be named in the panel file.
FACE_PUT(TAutoBarSettings, int32_t, Style, int32_t(m.Style()),
         (value >= 0 && value <= 2 ? m.SetStyle(GaugeTypes::TBarStyle(value)) : void()))
FACE_GET(TAutoBarSettings, int32_t, Height, m.MinHeight())
FACE_ALWAYS(TAutoBarSettings, int32_t, Height, m.SetMinHeight(std::max(1, value)))
FACE_GET(TAutoBarSettings, int32_t, Width, m.MinWidth())
FACE_ALWAYS(TAutoBarSettings, int32_t, Width, m.SetMinWidth(std::max(1, value)))
FACE_GET(TAutoBarSettings, int32_t, Color, colour(m.Color()))
FACE_ALWAYS(TAutoBarSettings, int32_t, Color, m.SetColor(TColor(value)))
FACE_GET(TAutoBarSettings, int32_t, BackColor, colour(m.BkColor()))
FACE_ALWAYS(TAutoBarSettings, int32_t, BackColor, m.SetBkColor(TColor(value)))
FACE_GET(TAutoBarSettings, bool, BiDirectional, m.OptionsBiDirectional())
FACE_ALWAYS(TAutoBarSettings, bool, BiDirectional, m.SetOptionsBiDirectional(value))
FACE_GET(TAutoBarSettings, bool, ShowOverflow, m.OptionsShowOverflow())
FACE_ALWAYS(TAutoBarSettings, bool, ShowOverflow, m.SetOptionsShowOverflow(value))
FACE_GET(TAutoBarSettings, bool, ShowSectors, m.OptionsShowSectors())
FACE_ALWAYS(TAutoBarSettings, bool, ShowSectors, m.SetOptionsShowSectors(value))
FACE_GET(TAutoBarSettings, bool, ShowValue, m.OptionsShowValue())
FACE_ALWAYS(TAutoBarSettings, bool, ShowValue, m.SetOptionsShowValue(value))

// --- IBevel ---
FACE_COLOUR(TAutoBevel, BackColor, Color, SetColor)
FACE_INT(TAutoBevel, BorderWidth, Width, SetWidth)
FACE_INT(TAutoBevel, BorderStyle, BorderStyle, SetBorderStyle)
FACE_COLOUR(TAutoBevel, BorderColor, PenColor, SetBorderColor)
FACE_INT(TAutoBevel, BorderSpacing, Spacing, SetSpacing)

// --- IGradientSettings ---
FACE_BOOL(TAutoGradientSettings, GradientEnable, Visible, SetVisible)
FACE_GET(TAutoGradientSettings, int32_t, GradientStyle, m.Style())
FACE_PUT(TAutoGradientSettings, int32_t, GradientStyle, m.Style(),
         (value >= 0 && value <= 13 ? m.SetStyle(value) : void()))
FACE_COLOUR(TAutoGradientSettings, GradientStartColor, ColorFrom, SetColorFrom)
FACE_COLOUR(TAutoGradientSettings, GradientStopColor, ColorTo, SetColorTo)

// --- IPointerSettings ---
FACE_INT(TAutoPointerSettings, Shape, Shape, SetShape)
FACE_COLOUR(TAutoPointerSettings, Color, ColorBrush, SetColorBrush)
FACE_COLOUR(TAutoPointerSettings, BorderColor, ColorPen, SetColorPen)

// --- ILEDSettings ---
FACE_COLOUR(TAutoLEDSettings, ColorOff, ColorOff, SetColorOff)
FACE_COLOUR(TAutoLEDSettings, ColorOn, ColorOn, SetColorOn)
FACE_INT(TAutoLEDSettings, Width, Width, SetWidth)
FACE_INT(TAutoLEDSettings, Height, Height, SetHeight)
FACE_GET(TAutoLEDSettings, int32_t, Shape, m.Shape())
FACE_PUT(TAutoLEDSettings, int32_t, Shape, m.Shape(), (value >= 0 && value <= 5 ? m.SetShape(value) : void()))
