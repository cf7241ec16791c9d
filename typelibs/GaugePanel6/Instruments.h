/*
 * Declares what each kind of instrument offers beyond IControl, from plain displays to the actors
 * built on IActorControl. A caller takes an IControl from a scene and queries the same object for
 * one of these interfaces. Simple properties come as a getter and a setter with one dispid, while
 * fonts, bevels and other settings are objects without a setter, changed through the interface
 * returned. Dispids are numbered per interface, so the same name may have different numbers on two
 * instruments. A member added to a base interface moves the vtable slots of those derived from it.
 */
#pragma once
// The instruments' own interfaces: the members a script reaches on an
// instrument besides IControl's. Members are in slot order; their dispids
// start at 0x100 (see the comments), so they never meet IControl's.

#include "typelibs/GaugePanel6/Settings.h"

// The plain bar has no caption, so 0x100 is Transparent here, while the same number is Caption on
// IHVBar. Late-bound code must look a name up on each kind of instrument and not reuse a dispid
// learned from another.
struct IBar : IDispatch
{
    virtual bool Transparent() = 0;                          // [0x100]
    // Shares the getter's dispid but has a vtable slot of its own; a late-bound caller selects it
    // with the property-put flag.
    virtual void setTransparent(bool value) = 0;
    virtual ComPtr<IVTFont> Font() = 0;                      // [0x101]
    virtual ComPtr<IBevel> BevelOuter() = 0;                 // [0x102]
    // There is no setter to swap the whole object: a caller fetches it and sets its members one by
    // one.
    virtual ComPtr<IGradientSettings> GradientSettings() = 0; // [0x103]
    virtual ComPtr<IBarSettings> BarSettings() = 0;          // [0x104]
    virtual ComPtr<IValueSettings> ValueSettings() = 0;      // [0x105]
    virtual ComPtr<ISectorSettings> SectorSettings() = 0;    // [0x106]
};
VELTRIX_DECLARE_INTERFACE(IBar, IDispatch, "{3F94FBD5-F1AA-4396-A8F9-AEE7F579C583}")

struct IHVBar : IDispatch
{
    // One interface covers both directions, as nothing in it depends on how the bar lies. The
    // meters differ here, with IVMeter and IHMeter on top of their common part.
    virtual QString Caption() = 0;                           // [0x100]
    virtual void setCaption(const QString &value) = 0;
    virtual ComPtr<IValueSettings> ValueSettings() = 0;      // [0x101]
    virtual bool ShowUnit() = 0;                             // [0x102]
    virtual void setShowUnit(bool value) = 0;
    // BevelOuter, BevelValue and BevelBar return the same interface type for different members, so
    // a mix-up compiles without a warning.
    virtual ComPtr<IBevel> BevelOuter() = 0;                 // [0x103]
    virtual ComPtr<IGradientSettings> GradientSettings() = 0; // [0x104]
    virtual bool Transparent() = 0;                          // [0x105]
    virtual void setTransparent(bool value) = 0;
    virtual ComPtr<IVTFont> Font() = 0;                      // [0x106]
    virtual ComPtr<IVTFont> UnitFont() = 0;                  // [0x107]
    virtual ComPtr<IVTFont> ValueFont() = 0;                 // [0x108]
    virtual bool ShowValue() = 0;                            // [0x109]
    virtual void setShowValue(bool value) = 0;
    // The dispids count in hexadecimal: 0x109 is followed by 0x10a, which is 266 in decimal.
    virtual ComPtr<IBevel> BevelValue() = 0;                 // [0x10a]
    virtual ComPtr<IBarSettings> BarSettings() = 0;          // [0x10b]
    virtual ComPtr<IBevel> BevelBar() = 0;                   // [0x10c]
    virtual ComPtr<IMinMax> MinMax() = 0;                    // [0x10d]
    virtual bool ShowOverflow() = 0;                         // [0x10e]
    virtual void setShowOverflow(bool value) = 0;
    virtual ComPtr<ISectorSettings> SectorSettings() = 0;    // [0x10f]
};
VELTRIX_DECLARE_INTERFACE(IHVBar, IDispatch, "{828C9EE4-57B0-456C-9B61-D34488491E3E}")

struct IHVMeter : IDispatch
{
    // Common part of the vertical and horizontal meters. Its dispids end at 0x10c and the derived
    // ones start at 0x130, so 0x10d to 0x12f, 35 numbers, are free for more shared members. The
    // vtable has no such gap: a member added here shifts the slots of IVMeter and IHMeter.
    virtual QString Caption() = 0;                           // [0x100]
    virtual void setCaption(const QString &value) = 0;
    virtual ComPtr<IValueSettings> ValueSettings() = 0;      // [0x101]
    virtual bool ShowUnit() = 0;                             // [0x102]
    virtual void setShowUnit(bool value) = 0;
    virtual ComPtr<IBevel> BevelOuter() = 0;                 // [0x103]
    virtual ComPtr<IGradientSettings> GradientSettings() = 0; // [0x104]
    virtual bool Transparent() = 0;                          // [0x105]
    virtual void setTransparent(bool value) = 0;
    virtual ComPtr<IVTFont> Font() = 0;                      // [0x106]
    virtual ComPtr<IVTFont> ScaleFont() = 0;                 // [0x107]
    virtual ComPtr<IScaleSettings> ScaleSettings() = 0;      // [0x108]
    virtual bool FlashPointer() = 0;                         // [0x109]
    virtual void setFlashPointer(bool value) = 0;
    virtual ComPtr<IMinMax> MinMax() = 0;                    // [0x10a]
    // The flag is separate from SectorSettings, so sectors can be switched without touching their
    // settings. IHVBar has the settings object but no such flag.
    virtual bool ShowSectors() = 0;                          // [0x10b]
    virtual void setShowSectors(bool value) = 0;
    virtual ComPtr<ISectorSettings> SectorSettings() = 0;    // [0x10c]
};
VELTRIX_DECLARE_INTERFACE(IHVMeter, IDispatch, "{06CFDF15-A9D0-4DB4-8B15-0FF8D253F934}")

struct IVMeter : IHVMeter
{
    // Adds the value text to the common part: its font, its bevel and the flag that shows it.
    // IHMeter has none of these and adds only the unit font.
    virtual ComPtr<IVTFont> UnitFont() = 0;                  // [0x130]
    virtual ComPtr<IVTFont> ValueFont() = 0;                 // [0x131]
    virtual bool ShowValue() = 0;                            // [0x132]
    virtual void setShowValue(bool value) = 0;
    virtual ComPtr<IBevel> BevelValue() = 0;                 // [0x133]
};
// The second argument repeats the base of the struct, here IHVMeter and not IDispatch; the two
// have to agree.
VELTRIX_DECLARE_INTERFACE(IVMeter, IHVMeter, "{8A888D4E-0146-4EA6-959C-BEA59F44F9CA}")

struct IHMeter : IHVMeter
{
    // Has the same dispid as UnitFont in IVMeter. That is no clash, because the two interfaces are
    // siblings and the number means the same member in both.
    virtual ComPtr<IVTFont> UnitFont() = 0;                  // [0x130]
};
VELTRIX_DECLARE_INTERFACE(IHMeter, IHVMeter, "{E7EF3EC5-6B66-4186-8AE7-5BFA928F80ED}")

struct IAnalogMeter : IDispatch
{
    // Looks like IHVMeter but skips dispid 0x102, so the members behind it are shifted: ShowUnit
    // is 0x103 here and 0x102 there, BevelOuter 0x104 and 0x103. It also does not derive from
    // IHVMeter, so a query for one does not stand for the other.
    virtual QString Caption() = 0;                           // [0x100]
    virtual void setCaption(const QString &value) = 0;
    virtual ComPtr<IValueSettings> ValueSettings() = 0;      // [0x101]
    virtual bool ShowUnit() = 0;                             // [0x103]
    virtual void setShowUnit(bool value) = 0;
    virtual ComPtr<IBevel> BevelOuter() = 0;                 // [0x104]
    virtual ComPtr<IGradientSettings> GradientSettings() = 0; // [0x105]
    virtual bool Transparent() = 0;                          // [0x106]
    virtual void setTransparent(bool value) = 0;
    virtual ComPtr<IVTFont> Font() = 0;                      // [0x107]
    virtual ComPtr<IVTFont> UnitFont() = 0;                  // [0x108]
    virtual ComPtr<IVTFont> ScaleFont() = 0;                 // [0x109]
    virtual ComPtr<IScaleSettings> ScaleSettings() = 0;      // [0x10a]
    virtual bool FlashPointer() = 0;                         // [0x10b]
    virtual void setFlashPointer(bool value) = 0;
    // The pointer has a settings object of its own here, whereas IDial offers PointerType and
    // PointerSize as direct integers.
    virtual ComPtr<IPointerSettings> PointerSettings() = 0;  // [0x10c]
    virtual ComPtr<IMinMax> MinMax() = 0;                    // [0x10d]
    virtual bool ShowSectors() = 0;                          // [0x10e]
    virtual void setShowSectors(bool value) = 0;
    virtual ComPtr<ISectorSettings> SectorSettings() = 0;    // [0x10f]
};
VELTRIX_DECLARE_INTERFACE(IAnalogMeter, IDispatch, "{625B086E-FBB9-4F7E-9FCE-4CB15C43AE75}")

struct IValueIndicator : IDispatch
{
    // Beware of the order further down: Transparent is 0x104 and GradientSettings 0x105, the
    // reverse of IHVBar and IHVMeter. There is no ShowValue flag either, unlike on the vertical
    // meter.
    virtual QString Caption() = 0;                           // [0x100]
    virtual void setCaption(const QString &value) = 0;
    virtual ComPtr<IValueSettings> ValueSettings() = 0;      // [0x101]
    virtual bool ShowUnit() = 0;                             // [0x102]
    virtual void setShowUnit(bool value) = 0;
    virtual ComPtr<IBevel> BevelOuter() = 0;                 // [0x103]
    virtual bool Transparent() = 0;                          // [0x104]
    virtual void setTransparent(bool value) = 0;
    virtual ComPtr<IGradientSettings> GradientSettings() = 0; // [0x105]
    virtual ComPtr<IVTFont> Font() = 0;                      // [0x106]
    virtual ComPtr<IVTFont> ValueFont() = 0;                 // [0x107]
    virtual ComPtr<IBevel> BevelValue() = 0;                 // [0x108]
};
VELTRIX_DECLARE_INTERFACE(IValueIndicator, IDispatch, "{8FF64882-9CA8-421F-91BD-2AD9CD0CE02B}")

struct ILED : IDispatch
{
    // Has no ValueSettings object; the value side is the Threshold member, and the look of the
    // lamp sits in ILEDSettings.
    virtual QString Caption() = 0;                           // [0x100]
    virtual void setCaption(const QString &value) = 0;
    virtual ComPtr<IVTFont> Font() = 0;                      // [0x101]
    virtual ComPtr<ILEDSettings> Settings() = 0;             // [0x102]
    // The enumeration travels as an integer, so a caller can pass 7 although the named values end
    // at 3. The implementation has to decide what to do with such a number.
    virtual int32_t Orientation() = 0;                       // [0x103] VtLEDOrientation
    virtual void setOrientation(int32_t value) = 0;
    virtual double Threshold() = 0;                          // [0x104]
    virtual void setThreshold(double value) = 0;
    virtual bool Flashing() = 0;                             // [0x105]
    virtual void setFlashing(bool value) = 0;
};
VELTRIX_DECLARE_INTERFACE(ILED, IDispatch, "{C660D2DB-F454-4606-991A-0CA469FF5C7E}")

struct IClock : IDispatch
{
    // Carries neither a caption nor value settings, so code that treats instruments alike cannot
    // count on those members being there.
    virtual ComPtr<IBevel> BevelOuter() = 0;                 // [0x100]
    virtual ComPtr<IGradientSettings> GradientSettings() = 0; // [0x101]
    virtual bool Transparent() = 0;                          // [0x102]
    virtual void setTransparent(bool value) = 0;
    virtual ComPtr<IVTFont> Font() = 0;                      // [0x103]
    // Takes the values 0 to 2 of VtClockFormat; they are choices and cannot be combined with OR.
    virtual int32_t ClockFormat() = 0;                       // [0x104] VtClockFormat
    virtual void setClockFormat(int32_t value) = 0;
    virtual ComPtr<IBevel> BevelClock() = 0;                 // [0x105]
};
VELTRIX_DECLARE_INTERFACE(IClock, IDispatch, "{A2C7C439-884B-4B17-A5B3-9394D6B51232}")

struct IShape : IDispatch
{
    // All members are plain integers, so a shape is set up without fetching any settings object.
    // One instrument covers all the values of VtShapeType, and setShape changes the figure in
    // place.
    virtual int32_t Shape() = 0;                             // [0x100] VtShapeType
    virtual void setShape(int32_t value) = 0;
    virtual int32_t FillColor() = 0;                         // [0x101]
    virtual void setFillColor(int32_t value) = 0;
    // Takes VtFillStyle, where 1 is clear and not solid, so a 0 or 1 from a boolean would read the
    // wrong way round.
    virtual int32_t FillStyle() = 0;                         // [0x102] VtFillStyle
    virtual void setFillStyle(int32_t value) = 0;
    virtual int32_t BorderColor() = 0;                       // [0x103]
    virtual void setBorderColor(int32_t value) = 0;
    virtual int32_t BorderWidth() = 0;                       // [0x104]
    virtual void setBorderWidth(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IShape, IDispatch, "{6A34F5AE-D415-4B10-AE8D-187B07BED29D}")

struct ILabel : IDispatch
{
    // Unlike most displays it has no bevel, gradient or value settings; the format of the number
    // is set by the label's own members.
    virtual QString Caption() = 0;                           // [0x100]
    virtual void setCaption(const QString &value) = 0;
    virtual int32_t TextAlign() = 0;                         // [0x101] VtContentAlignment
    virtual void setTextAlign(int32_t value) = 0;
    virtual bool ShowUnit() = 0;                             // [0x102]
    virtual void setShowUnit(bool value) = 0;
    virtual bool Transparent() = 0;                          // [0x103]
    virtual void setTransparent(bool value) = 0;
    // Signed, while IScene::BackColor is unsigned. Copying a colour between them keeps the bits,
    // but a comparison in a wider type may not match.
    virtual int32_t BackColor() = 0;                         // [0x104]
    virtual void setBackColor(int32_t value) = 0;
    // Format and number of decimals are two properties with two calls, so a script that changes
    // both passes through a state with the new format and the old decimals.
    virtual int32_t ValueFormat() = 0;                       // [0x105] VtLabelValueFormat
    virtual void setValueFormat(int32_t value) = 0;
    virtual int32_t DecimalPlaces() = 0;                     // [0x106]
    virtual void setDecimalPlaces(int32_t value) = 0;
    // Dispid 0x107 is not used, so WordWrap is 0x108. Closing the gap would change the number
    // late-bound callers use for it and for Font.
    virtual bool WordWrap() = 0;                             // [0x108]
    virtual void setWordWrap(bool value) = 0;
    virtual ComPtr<IVTFont> Font() = 0;                      // [0x109]
};
VELTRIX_DECLARE_INTERFACE(ILabel, IDispatch, "{AB404501-D10C-4576-B817-00D1AEEEB489}")

struct ITrend : IDispatch
{
    // Dispid 0x103 is not used here, so Transparent is 0x104 right after BevelOuter at 0x102.
    virtual QString Caption() = 0;                           // [0x100]
    virtual void setCaption(const QString &value) = 0;
    virtual ComPtr<IValueSettings> ValueSettings() = 0;      // [0x101]
    virtual ComPtr<IBevel> BevelOuter() = 0;                 // [0x102]
    virtual bool Transparent() = 0;                          // [0x104]
    virtual void setTransparent(bool value) = 0;
    virtual ComPtr<IGradientSettings> GradientSettings() = 0; // [0x105]
    virtual ComPtr<IVTFont> Font() = 0;                      // [0x106]
    virtual ComPtr<IVTFont> ScaleFont() = 0;                 // [0x107]
    virtual int32_t TrendHistory() = 0;                      // [0x108]
    virtual void setTrendHistory(int32_t value) = 0;
    // The four trend colours are separate integers with dispids 0x109 to 0x10c. They stand apart
    // from GradientSettings, which is an object with its own members.
    virtual int32_t TrendBackColor() = 0;                    // [0x109]
    virtual void setTrendBackColor(int32_t value) = 0;
    virtual int32_t TrendLineColor() = 0;                    // [0x10a]
    virtual void setTrendLineColor(int32_t value) = 0;
    virtual int32_t TrendGridColor() = 0;                    // [0x10b]
    virtual void setTrendGridColor(int32_t value) = 0;
    virtual int32_t TrendTimeIndColor() = 0;                 // [0x10c]
    virtual void setTrendTimeIndColor(int32_t value) = 0;
    virtual ComPtr<IBevel> BevelInner() = 0;                 // [0x10d]
};
VELTRIX_DECLARE_INTERFACE(ITrend, IDispatch, "{4ABB2826-0BCB-4ADE-BB8A-8A1A48A04CB0}")

struct IBitmapList : IDispatch
{
    // Height comes before width, in the vtable and in the dispids, the reverse of the order in
    // IControl::SetBounds. Both are plain int32_t, so a swap compiles.
    virtual int32_t BitmapsHeight() = 0;                     // [0x100]
    virtual void setBitmapsHeight(int32_t value) = 0;
    virtual int32_t BitmapsWidth() = 0;                      // [0x101]
    virtual void setBitmapsWidth(int32_t value) = 0;
    virtual bool BitmapsTransparent() = 0;                   // [0x102]
    virtual void setBitmapsTransparent(bool value) = 0;
    virtual int32_t TransparentColor() = 0;                  // [0x103]
    virtual void setTransparentColor(int32_t value) = 0;
    // Has no setter; the count changes through AddBitmap, RemoveBitmap and ClearBitmaps.
    virtual int32_t BitmapCount() = 0;                       // [0x104]
    // Pairs a picture file with a signal value. The result is a bool and not the new position, so
    // a caller must test it and cannot use it as an Index for RemoveBitmap.
    virtual bool AddBitmap(const QString &FileName, double SignalValue) = 0; // [0x105]
    // Wants the bitmap's position, not the signal value it was added with.
    virtual bool RemoveBitmap(int32_t Index) = 0;            // [0x106]
    virtual void ClearBitmaps() = 0;                         // [0x107]
};
VELTRIX_DECLARE_INTERFACE(IBitmapList, IDispatch, "{CBEB23BF-C038-4E7A-87E8-0AEA65C2D88D}")

// The members every actor shares: feedback, cyclic sending and J1939 addresses.
struct IActorControl : IDispatch
{
    // Sliders, dials, switches, buttons, value edits and picture boxes derive from this interface,
    // so a query for it tells an actor from a mere display. Its twelve methods come first in their
    // vtables. Its dispids start high, at 0x1a0, to leave 0x100 to 0x19f to the derived
    // interfaces; the highest in use there is IDial's 0x112.
    virtual bool SignalFeedback() = 0;                    // [0x1a0]
    virtual void setSignalFeedback(bool value) = 0;
    virtual bool UseSignalCycleTime() = 0;                // [0x1a1]
    virtual void setUseSignalCycleTime(bool value) = 0;
    virtual int32_t CycleTime() = 0;                      // [0x1a2]
    virtual void setCycleTime(int32_t value) = 0;
    virtual bool IsPaused() = 0;                          // [0x1a3]
    virtual void setIsPaused(bool value) = 0;
    // Source and Destination are text and not numbers, so an implementation has to parse them and
    // deal with an empty or malformed string.
    virtual QString Source() = 0;                         // [0x1a4]
    virtual void setSource(const QString &value) = 0;
    virtual QString Destination() = 0;                    // [0x1a5]
    virtual void setDestination(const QString &value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IActorControl, IDispatch, "{809E9B01-663D-417F-99D0-F42D65A6A58B}")

struct IHVSlider : IActorControl
{
    // Common part of both sliders. It leaves out dispid 0x102, which IVerticalSlider takes for
    // ShowUnit, and ends at 0x10d, directly before that interface's 0x10e. A new shared member
    // must therefore start at 0x111 or it would clash on a vertical slider.
    virtual QString Caption() = 0;                        // [0x100]
    virtual void setCaption(const QString &value) = 0;
    virtual ComPtr<IValueSettings> ValueSettings() = 0;   // [0x101]
    virtual ComPtr<IBevel> BevelOuter() = 0;              // [0x103]
    virtual ComPtr<IGradientSettings> GradientSettings() = 0;// [0x104]
    virtual ComPtr<IVTFont> Font() = 0;                   // [0x105]
    virtual ComPtr<IVTFont> ScaleFont() = 0;              // [0x106]
    virtual ComPtr<IScaleSettings> ScaleSettings() = 0;   // [0x107]
    // Snapping refers to the scale, so its steps come from ScaleSettings and not from a value of
    // its own here.
    virtual bool SnapToScale() = 0;                       // [0x108]
    virtual void setSnapToScale(bool value) = 0;
    virtual bool UpdateSignal() = 0;                      // [0x109]
    virtual void setUpdateSignal(bool value) = 0;
    // The size and the three colours are plain integers on the slider itself, so they are set
    // without fetching a settings object.
    virtual int32_t ButtonSize() = 0;                     // [0x10a]
    virtual void setButtonSize(int32_t value) = 0;
    virtual int32_t ActiveColor() = 0;                    // [0x10b]
    virtual void setActiveColor(int32_t value) = 0;
    virtual int32_t InactiveColor() = 0;                  // [0x10c]
    virtual void setInactiveColor(int32_t value) = 0;
    virtual int32_t SlotColor() = 0;                      // [0x10d]
    virtual void setSlotColor(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IHVSlider, IActorControl, "{DD706AF5-D4E0-477C-B638-23E387B1AA21}")

struct IVerticalSlider : IHVSlider
{
    // Fills the gap at 0x102 that IHVSlider leaves, then goes on at 0x10e behind its last member.
    // In the vtable ShowUnit still comes after all inherited slots, so dispid order and slot order
    // differ.
    virtual bool ShowUnit() = 0;                          // [0x102]
    virtual void setShowUnit(bool value) = 0;
    virtual ComPtr<IVTFont> ValueFont() = 0;              // [0x10e]
    virtual bool ShowValue() = 0;                         // [0x10f]
    virtual void setShowValue(bool value) = 0;
    virtual ComPtr<IBevel> BevelValue() = 0;              // [0x110]
};
VELTRIX_DECLARE_INTERFACE(IVerticalSlider, IHVSlider, "{B8547117-958A-4033-B288-524F7523D236}")

struct IHorizontalSlider : IHVSlider
{
};
// The interface adds no members, yet its own id lets a query tell a horizontal slider from a
// vertical one. Members found only on IVerticalSlider, such as ShowUnit and ValueFont, cannot be
// reached through it.
VELTRIX_DECLARE_INTERFACE(IHorizontalSlider, IHVSlider, "{A3C39093-366C-4450-82BA-CC2D2DDCE99E}")

struct IDial : IActorControl
{
    // Repeats many slider members without deriving from IHVSlider, and the numbers part after
    // 0x105: 0x106 is ValueFont here and ScaleFont there, and SnapToScale is 0x10b instead of
    // 0x108.
    virtual QString Caption() = 0;                        // [0x100]
    virtual void setCaption(const QString &value) = 0;
    virtual ComPtr<IValueSettings> ValueSettings() = 0;   // [0x101]
    virtual bool ShowUnit() = 0;                          // [0x102]
    virtual void setShowUnit(bool value) = 0;
    virtual ComPtr<IBevel> BevelOuter() = 0;              // [0x103]
    virtual ComPtr<IGradientSettings> GradientSettings() = 0;// [0x104]
    virtual ComPtr<IVTFont> Font() = 0;                   // [0x105]
    virtual ComPtr<IVTFont> ValueFont() = 0;              // [0x106]
    virtual bool ShowValue() = 0;                         // [0x107]
    virtual void setShowValue(bool value) = 0;
    virtual ComPtr<IBevel> BevelValue() = 0;              // [0x108]
    virtual ComPtr<IVTFont> ScaleFont() = 0;              // [0x109]
    virtual ComPtr<IScaleSettings> ScaleSettings() = 0;   // [0x10a]
    virtual bool SnapToScale() = 0;                       // [0x10b]
    virtual void setSnapToScale(bool value) = 0;
    virtual bool UpdateSignal() = 0;                      // [0x10c]
    virtual void setUpdateSignal(bool value) = 0;
    // An integer on the vtable like the other enumerated properties, so the compiler does not
    // check its range.
    virtual int32_t PointerType() = 0;                    // [0x10d]
    virtual void setPointerType(int32_t value) = 0;
    virtual int32_t PointerSize() = 0;                    // [0x10e]
    virtual void setPointerSize(int32_t value) = 0;
    virtual int32_t ActiveColor() = 0;                    // [0x10f]
    virtual void setActiveColor(int32_t value) = 0;
    virtual int32_t InactiveColor() = 0;                  // [0x110]
    virtual void setInactiveColor(int32_t value) = 0;
    // BevelDial and GradientSettingsDial have the same types as BevelOuter and GradientSettings
    // but are members of their own. Setting up one pair leaves the choice for the other open.
    virtual ComPtr<IBevel> BevelDial() = 0;               // [0x111]
    virtual ComPtr<IGradientSettings> GradientSettingsDial() = 0;// [0x112]
};
VELTRIX_DECLARE_INTERFACE(IDial, IActorControl, "{3A3900DF-6F60-4B4B-AD3B-E0B0504B9BCA}")

struct ISwitch : IActorControl
{
    // Common part of both switches, with dispids 0x100 to 0x104. Both derived interfaces go on at
    // 0x105, so a shared member added later cannot take the next number.
    virtual ComPtr<IBevel> BevelOuter() = 0;              // [0x100]
    virtual ComPtr<IVTFont> Font() = 0;                   // [0x101]
    virtual int32_t Orientation() = 0;                    // [0x102]
    virtual void setOrientation(int32_t value) = 0;
    // The two values are doubles set independently, so nothing in the interface demands that they
    // differ or that on is the larger one.
    virtual double OnValue() = 0;                         // [0x103]
    virtual void setOnValue(double value) = 0;
    virtual double OffValue() = 0;                        // [0x104]
    virtual void setOffValue(double value) = 0;
};
VELTRIX_DECLARE_INTERFACE(ISwitch, IActorControl, "{0E64D15C-1FEB-4A2C-A88B-12CDA3A0EAC5}")

struct IToggleSwitch : ISwitch
{
    // Dispid 0x105 is ColorOff here but Caption on IRockerSwitch. Code that holds only an ISwitch
    // must query for the right interface before it uses numbers from 0x105 up.
    virtual int32_t ColorOff() = 0;                       // [0x105]
    virtual void setColorOff(int32_t value) = 0;
    virtual int32_t ColorOn() = 0;                        // [0x106]
    virtual void setColorOn(int32_t value) = 0;
    virtual QString TextOff() = 0;                        // [0x107]
    virtual void setTextOff(const QString &value) = 0;
    virtual QString TextOn() = 0;                         // [0x108]
    virtual void setTextOn(const QString &value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IToggleSwitch, ISwitch, "{C04CE6E4-B2BE-4D3A-88BB-7D6E2D460F9A}")

struct IRockerSwitch : ISwitch
{
    // The caption belongs to the rocker switch alone; a toggle switch has TextOff and TextOn in
    // its place, one for each state.
    virtual QString Caption() = 0;                        // [0x105]
    virtual void setCaption(const QString &value) = 0;
    virtual int32_t LEDColorOff() = 0;                    // [0x106]
    virtual void setLEDColorOff(int32_t value) = 0;
    virtual int32_t LEDColorOn() = 0;                     // [0x107]
    virtual void setLEDColorOn(int32_t value) = 0;
    virtual int32_t LEDHeight() = 0;                      // [0x108]
    virtual void setLEDHeight(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IRockerSwitch, ISwitch, "{DDE228B6-D0AC-4276-9297-35E989B57C0F}")

struct IButton : IActorControl
{
    // Starts again at 0x100 as a direct child of IActorControl and shares no further base with the
    // switches.
    virtual QString Caption() = 0;                        // [0x100]
    virtual void setCaption(const QString &value) = 0;
    virtual bool FlatStyle() = 0;                         // [0x101]
    virtual void setFlatStyle(bool value) = 0;
    virtual int32_t BorderColor() = 0;                    // [0x102]
    virtual void setBorderColor(int32_t value) = 0;
    // Push and release values are strings, whereas a switch holds its two values as doubles.
    // Moving a value from one to the other needs a conversion that can fail.
    virtual QString PushValue() = 0;                      // [0x103]
    virtual void setPushValue(const QString &value) = 0;
    virtual QString ReleaseValue() = 0;                   // [0x104]
    virtual void setReleaseValue(const QString &value) = 0;
    // Dispid 0x105 is not used, so Image is 0x106 behind ReleaseValue at 0x104.
    virtual QString Image() = 0;                          // [0x106]
    virtual void setImage(const QString &value) = 0;
    virtual bool ImageTransparent() = 0;                  // [0x107]
    virtual void setImageTransparent(bool value) = 0;
    virtual int32_t ImageAlign() = 0;                     // [0x108]
    virtual void setImageAlign(int32_t value) = 0;
    virtual int32_t ImageMargin() = 0;                    // [0x109]
    virtual void setImageMargin(int32_t value) = 0;
    // A text property in spite of its verb: reading it returns the stored command and runs
    // nothing. IInstrumentsPanel::ExecuteCommand is the method that takes a command number.
    virtual QString ExecuteCommand() = 0;                 // [0x10a]
    virtual void setExecuteCommand(const QString &value) = 0;
    virtual int32_t BackColor() = 0;                      // [0x10b]
    virtual void setBackColor(int32_t value) = 0;
    virtual int32_t BorderWidth() = 0;                    // [0x10c]
    virtual void setBorderWidth(int32_t value) = 0;
    virtual ComPtr<IVTFont> Font() = 0;                   // [0x10d]
};
VELTRIX_DECLARE_INTERFACE(IButton, IActorControl, "{EBEA6304-9134-4E19-8745-A924214C594F}")

struct IValueEdit : IActorControl
{
    // Omits ValueSettings, so ShowUnit is 0x101 here and not 0x102 as on the dial, and the members
    // behind it are numbered one lower too, up to Font.
    virtual QString Caption() = 0;                        // [0x100]
    virtual void setCaption(const QString &value) = 0;
    virtual bool ShowUnit() = 0;                          // [0x101]
    virtual void setShowUnit(bool value) = 0;
    virtual ComPtr<IBevel> BevelOuter() = 0;              // [0x102]
    virtual ComPtr<IGradientSettings> GradientSettings() = 0;// [0x103]
    virtual ComPtr<IVTFont> Font() = 0;                   // [0x104]
    virtual ComPtr<IVTFont> UnitFont() = 0;               // [0x105]
    // Shows or hides the range only; its font is a separate object, ValueRangeFont, next to those
    // for caption, unit and value.
    virtual bool ShowValueRange() = 0;                    // [0x106]
    virtual void setShowValueRange(bool value) = 0;
    virtual int32_t ValueBackColor() = 0;                 // [0x107]
    virtual void setValueBackColor(int32_t value) = 0;
    virtual ComPtr<IVTFont> ValueFont() = 0;              // [0x108]
    virtual ComPtr<IVTFont> ValueRangeFont() = 0;         // [0x109]
    virtual QString ExecuteCommand() = 0;                 // [0x10a]
    virtual void setExecuteCommand(const QString &value) = 0;
    // The value is exchanged as text, so a number has to be formatted before it is set and parsed
    // after it is read, and the string may not be a number at all.
    virtual QString Value() = 0;                          // [0x10b]
    virtual void setValue(const QString &value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IValueEdit, IActorControl, "{F27C5005-F1F3-4B25-A817-5E79756BD37A}")

struct IPictureBox : IActorControl
{
    // An actor, unlike IBitmapList: it shows one image and has values to send, where the list
    // picks among several bitmaps by signal value.
    virtual QString Image() = 0;                          // [0x100]
    virtual void setImage(const QString &value) = 0;
    virtual int32_t SizeMode() = 0;                       // [0x101]
    virtual void setSizeMode(int32_t value) = 0;
    virtual bool Transparent() = 0;                       // [0x102]
    virtual void setTransparent(bool value) = 0;
    // Push and release have the same names, types and dispids, 0x103 and 0x104, as on IButton. The
    // numbers before them differ, though: 0x100 is Image here and Caption there.
    virtual QString PushValue() = 0;                      // [0x103]
    virtual void setPushValue(const QString &value) = 0;
    virtual QString ReleaseValue() = 0;                   // [0x104]
    virtual void setReleaseValue(const QString &value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IPictureBox, IActorControl, "{5E166F6B-8E55-42B7-AAD2-0539AE2081AF}")
