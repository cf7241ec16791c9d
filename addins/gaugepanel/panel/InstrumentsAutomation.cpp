#include "addins/gaugepanel/panel/InstrumentsAutomation.h"

#include "addins/gaugepanel/controls/BarGraph.h"
#include "addins/gaugepanel/controls/HVBar.h"
#include "addins/gaugepanel/controls/LinearMeter.h"
#include "addins/gaugepanel/controls/RoundMeter.h"
#include "addins/gaugepanel/controls/ValueIndicator.h"
#include "addins/gaugepanel/controls/ClockInstrument.h"
#include "addins/gaugepanel/controls/LEDInstrument.h"
#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/PanelShape.h"
#include "addins/gaugepanel/controls/Trend.h"
#include "common/AfxMessageBox.h"
#include "common/ZentResourceStrings.h"

namespace {

template <class Face, class Instrument>
TAutoIntfObjectExBase *make(QWidget *instrument)
{
    auto *typed = qobject_cast<Instrument *>(instrument);
    if (!typed)
        return nullptr;
    auto *face = new Face(typed);
    face->setCountedObject(true);
    return face;
}

} // namespace

TAutoIntfObjectExBase *InstrumentFaces::Create(QWidget *instrument)
{
    // Most derived classes first: the vertical and horizontal meters share a base.
    for (auto *factory : {&make<TAutoBar, TBarGraph>, &make<TAutoHVBar, THVBar>,
                          &make<TAutoVMeter, TVerticalMeter>, &make<TAutoHMeter, THorizontalMeter>,
                          &make<TAutoAnalogMeter, TRoundMeter>, &make<TAutoValueIndicator, TValueIndicator>,
                          &make<TAutoLED, TLEDInstrument>, &make<TAutoClock, TClockInstrument>,
                          &make<TAutoShape, TPanelShape>, &make<TAutoLabel, TPanelLabel>,
                          &make<TAutoTrend, TTrend>, &make<TAutoBitmapList, TBitmapList>})
        if (TAutoIntfObjectExBase *face = factory(instrument))
            return face;
    return nullptr;
}

// A settings object's face, made on the main thread and kept by the object.
#define FACE_SETTINGS(Cls, Intf, Name, member) \
    ComPtr<Intf> Cls::Name() { return call([](auto &w) { return SettingsFaces::Of(member, &w); }); }
// Font objects for scripts do not exist yet: the member fails plainly.
#define FACE_FONT(Cls, Name)                                                                   \
    ComPtr<IVTFont> Cls::Name()                                                                \
    {                                                                                          \
        call([](auto &) {});                                                                   \
        throw EOleException(E_NOTIMPL, QStringLiteral("Fonts are not available to scripts yet")); \
    }
#define FACE_FLAG(Cls, Name, Getter, Setter)                                     \
    bool Cls::Name() { return call([](auto &w) { return bool(w.Getter()); }); }  \
    void Cls::set##Name(bool value)                                              \
    {                                                                            \
        call([&](auto &w) {                                                      \
            if (bool(w.Getter()) != value)                                       \
                w.Setter(value);                                                 \
        });                                                                      \
    }
#define FACE_VALUE(Cls, T, Name, getter, apply)                          \
    T Cls::Name() { return call([](auto &w) { return T(w.getter); }); }  \
    void Cls::set##Name(T value)                                         \
    {                                                                    \
        call([&](auto &w) {                                              \
            if (T(w.getter) != value)                                    \
                apply;                                                   \
        });                                                              \
    }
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
FACE_FONT(TAutoBar, Font)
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
FACE_FONT(TAutoHVBar, Font)
FACE_FONT(TAutoHVBar, UnitFont)
FACE_FONT(TAutoHVBar, ValueFont)
FACE_FLAG(TAutoHVBar, ShowValue, ShowValue, SetShowValue)
FACE_SETTINGS(TAutoHVBar, IBevel, BevelValue, w.BevelValue)
FACE_SETTINGS(TAutoHVBar, IBarSettings, BarSettings, w.BarSettings)
FACE_SETTINGS(TAutoHVBar, IBevel, BevelBar, w.BarSettings.Bevel)
FACE_SETTINGS(TAutoHVBar, IMinMax, MinMax, w.MinMax)
FACE_FLAG(TAutoHVBar, ShowOverflow, ShowOverflow, SetShowOverflow)
FACE_SETTINGS(TAutoHVBar, ISectorSettings, SectorSettings, w.SectorSettings)

// --- IVMeter ---
FACE_CAPTION(TAutoVMeter)
FACE_SETTINGS(TAutoVMeter, IValueSettings, ValueSettings, w.SignalSettings)
FACE_FLAG(TAutoVMeter, ShowUnit, ShowUnit, SetShowUnit)
FACE_SETTINGS(TAutoVMeter, IBevel, BevelOuter, w.BevelOuter)
FACE_SETTINGS(TAutoVMeter, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_FLAG(TAutoVMeter, Transparent, IsTransparent, SetIsTransparent)
FACE_FONT(TAutoVMeter, Font)
FACE_FONT(TAutoVMeter, ScaleFont)
FACE_SETTINGS(TAutoVMeter, IScaleSettings, ScaleSettings, w.ScaleSettings)
FACE_FLAG(TAutoVMeter, FlashPointer, FlashPointer, SetFlashPointer)
FACE_SETTINGS(TAutoVMeter, IMinMax, MinMax, w.MinMax)
FACE_FLAG(TAutoVMeter, ShowSectors, ShowSectors, SetShowSectors)
FACE_SETTINGS(TAutoVMeter, ISectorSettings, SectorSettings, w.SectorSettings)
FACE_FONT(TAutoVMeter, UnitFont)
FACE_FONT(TAutoVMeter, ValueFont)
FACE_FLAG(TAutoVMeter, ShowValue, ShowValue, SetShowValue)
FACE_SETTINGS(TAutoVMeter, IBevel, BevelValue, w.BevelValue)

// --- IHMeter ---
FACE_CAPTION(TAutoHMeter)
FACE_SETTINGS(TAutoHMeter, IValueSettings, ValueSettings, w.SignalSettings)
FACE_FLAG(TAutoHMeter, ShowUnit, ShowUnit, SetShowUnit)
FACE_SETTINGS(TAutoHMeter, IBevel, BevelOuter, w.BevelOuter)
FACE_SETTINGS(TAutoHMeter, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_FLAG(TAutoHMeter, Transparent, IsTransparent, SetIsTransparent)
FACE_FONT(TAutoHMeter, Font)
FACE_FONT(TAutoHMeter, ScaleFont)
FACE_SETTINGS(TAutoHMeter, IScaleSettings, ScaleSettings, w.ScaleSettings)
FACE_FLAG(TAutoHMeter, FlashPointer, FlashPointer, SetFlashPointer)
FACE_SETTINGS(TAutoHMeter, IMinMax, MinMax, w.MinMax)
FACE_FLAG(TAutoHMeter, ShowSectors, ShowSectors, SetShowSectors)
FACE_SETTINGS(TAutoHMeter, ISectorSettings, SectorSettings, w.SectorSettings)
FACE_FONT(TAutoHMeter, UnitFont)

// --- IAnalogMeter ---
FACE_CAPTION(TAutoAnalogMeter)
FACE_SETTINGS(TAutoAnalogMeter, IValueSettings, ValueSettings, w.SignalSettings)
FACE_FLAG(TAutoAnalogMeter, ShowUnit, ShowUnit, SetShowUnit)
FACE_SETTINGS(TAutoAnalogMeter, IBevel, BevelOuter, w.BevelOuter)
FACE_SETTINGS(TAutoAnalogMeter, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_FLAG(TAutoAnalogMeter, Transparent, IsTransparent, SetIsTransparent)
FACE_FONT(TAutoAnalogMeter, Font)
FACE_FONT(TAutoAnalogMeter, UnitFont)
FACE_FONT(TAutoAnalogMeter, ScaleFont)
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
FACE_FONT(TAutoValueIndicator, Font)
FACE_FONT(TAutoValueIndicator, ValueFont)
FACE_SETTINGS(TAutoValueIndicator, IBevel, BevelValue, w.BevelValue)

// --- ILED ---
FACE_CAPTION(TAutoLED)
FACE_FONT(TAutoLED, Font)
FACE_SETTINGS(TAutoLED, ILEDSettings, Settings, w.LED)
FACE_VALUE(TAutoLED, int32_t, Orientation, Orientation(), w.PutOrientation(value))
FACE_VALUE(TAutoLED, double, Threshold, Threshold(), w.SetThreshold(value))
FACE_FLAG(TAutoLED, Flashing, Flashing, SetFlashing)

// --- IClock ---
FACE_SETTINGS(TAutoClock, IBevel, BevelOuter, w.BevelOuter)
FACE_SETTINGS(TAutoClock, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_FLAG(TAutoClock, Transparent, IsTransparent, SetIsTransparent)
FACE_FONT(TAutoClock, Font)
FACE_VALUE(TAutoClock, int32_t, ClockFormat, ClockOption(),
           (value >= 0 && value <= 2 ? w.SetClockOption(value) : void()))
FACE_SETTINGS(TAutoClock, IBevel, BevelClock, w.BevelInner)

// --- IShape ---
FACE_VALUE(TAutoShape, int32_t, Shape, ShapeType(), w.SetShapeType(value))
FACE_VALUE(TAutoShape, int32_t, FillColor, FillColor(), w.SetFillColor(TColor(value)))
FACE_VALUE(TAutoShape, int32_t, FillStyle, FillStyle(), w.SetFillStyle(value))
FACE_VALUE(TAutoShape, int32_t, BorderColor, BorderColor(), w.SetBorderColor(TColor(value)))
FACE_VALUE(TAutoShape, int32_t, BorderWidth, BorderWidth(), w.SetBorderWidth(value))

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
FACE_FONT(TAutoLabel, Font)

// --- ITrend ---
FACE_CAPTION(TAutoTrend)
FACE_SETTINGS(TAutoTrend, IValueSettings, ValueSettings, w.SettingsCh1)
FACE_SETTINGS(TAutoTrend, IBevel, BevelOuter, w.BevelOuter)
FACE_FLAG(TAutoTrend, Transparent, IsTransparent, SetIsTransparent)
FACE_SETTINGS(TAutoTrend, IGradientSettings, GradientSettings, w.BevelOuter.SurfaceGrad)
FACE_FONT(TAutoTrend, Font)
FACE_FONT(TAutoTrend, ScaleFont)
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
    return call([](TBitmapList &w) { return int32_t(w.Items().Count()); });
}

bool TAutoBitmapList::AddBitmap(const QString &FileName, double SignalValue)
{
    return call([&](TBitmapList &w) {
        return w.AddBitmap(FileName, SignalValue, [](const QString &file, int pieces) {
            return AfxMessageBox(ZentFormat(GaugeTexts_SeparateBitmaps, {file, pieces}), mtConfirmation,
                                 MsgButtons({mbYes, mbNo})) == mrYes;
        });
    });
}

bool TAutoBitmapList::RemoveBitmap(int32_t Index)
{
    return call([&](TBitmapList &w) { return w.RemoveBitmap(Index); });
}

void TAutoBitmapList::ClearBitmaps()
{
    call([](TBitmapList &w) { w.ClearBitmaps(); });
}
