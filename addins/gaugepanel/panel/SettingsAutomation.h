/*
 * Declares nine COM face classes, one for each kind of instrument settings, together with the
 * functions that hand them out. A caller passes a settings object to SettingsFaces::Of and gets
 * the interface of its face. The faces derive from TSettingsFace, which holds the model pointer
 * and the owning widget and sends member calls through call. A face stores no setting itself, so a
 * read shows what the model holds at that moment, including changes made elsewhere in the program.
 */
#pragma once
// The settings objects of the instruments as scripts see them. A face is
// made on first demand and kept in its settings object's automation slot:
// when the instrument (and with it the settings object) is freed, the face
// is disconnected, so a script still holding meter.ScaleSettings gets
// RPC_E_DISCONNECTED instead of reaching freed memory. Every member runs on
// the main thread (see FaceCall.h); a put compares with the current value
// first where the instrument's own rules say so.

#include "addins/gaugepanel/panel/FaceCall.h"
#include "common/automation/ComObjEx.h"
#include "typelibs/GaugePanel6/GaugePanel6.h"
#include "typelibs/Veltrix6/Properties.h"

#include <QPointer>
#include <QWidget>

// Forward declarations are enough here, as the faces only hold pointers and references to these
// types. Code that uses their members belongs in the .cpp, which includes the full definitions.
class TBarSettings;
class TControlBevel;
class TGradientSettings;
class TLED;
class TMinMax;
class TPointerSettings;
class TScaleSettings;
class TSectorSettings;
class TSignalSettings;

namespace SettingsFaces {
// The face of a settings object of owner (made and kept on first call;
// call on the main thread).
ComPtr<IValueSettings> Of(TSignalSettings &settings, QWidget *owner);
// The owner matters for this face beyond its lifetime: Reset acts on the owner and not on the
// settings object, so pass the instrument that really shows these extremes.
ComPtr<IMinMax> Of(TMinMax &settings, QWidget *owner);
ComPtr<ISectorSettings> Of(TSectorSettings &settings, QWidget *owner);
// The owner given here is also passed on to the face of the scale's font.
ComPtr<IScaleSettings> Of(TScaleSettings &settings, QWidget *owner);
ComPtr<IBarSettings> Of(TBarSettings &settings, QWidget *owner);
ComPtr<IBevel> Of(TControlBevel &settings, QWidget *owner);
ComPtr<IGradientSettings> Of(TGradientSettings &settings, QWidget *owner);
ComPtr<IPointerSettings> Of(TPointerSettings &settings, QWidget *owner);
ComPtr<ILEDSettings> Of(TLED &settings, QWidget *owner);
} // namespace SettingsFaces

// What every settings face shares: its model, its owning instrument and
// the main-thread call that checks the model is still there.
template <class Intf, class Model>
class TSettingsFace : public TAutoIntfObjectEx<Intf>
{
public:
    using TIntf = Intf;

protected:
    // Takes the library by address, so an argument must be a long-lived object and not a
    // temporary. The default is this add-in's own type library; the parameter allows a face whose
    // interface is described in another one. The interface id follows from Intf, so it can't
    // disagree with the base class.
    TSettingsFace(Model *model, QWidget *owner, const TypeLib &library = GaugePanel6TypeLib())
        : TAutoIntfObjectEx<Intf>(&library, iidOf<Intf>()), m_model(model), m_owner(owner)
    {
    }
    // The one way from a face to its model. The plain auto return type yields a value and not a
    // reference, so no result points into the model after the main thread has moved on.
    template <class F>
    auto call(F &&f)
    {
        // The connection test is passed along as a function instead of being made here: between a
        // test on the script's thread and the work on the main thread, the model could be freed.
        // The second lambda captures f by reference, so the work must be finished before call
        // returns.
        return PanelAutomation::OnMainThread([this] { return !this->isDisconnected(); },
                                             [&] { return f(*m_model); });
    }

    // Not owned, and valid only while the face is connected, so dereference it nowhere but inside
    // call.
    Model *m_model;
    // Becomes null by itself when the widget is destroyed, so code that uses it must accept null,
    // even inside call.
    QPointer<QWidget> m_owner;
};

// Minimum and Maximum are the signal's ValueFrom and ValueTo. The face sets each end separately
// and doesn't compare the two: a script moving 0 to 10 up to 20 to 30 asks for 20 to 10 in between
// if it writes Minimum first, and for 0 to 30 if it writes Maximum first.
class TAutoValueSettings final : public TSettingsFace<IValueSettings, TSignalSettings>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IValueSettings")
    Q_CLASSINFO("DispId:Minimum", "256")
    Q_CLASSINFO("DispId:Maximum", "257")
    Q_CLASSINFO("DispId:DecimalPlaces", "258")
    Q_PROPERTY(double Minimum READ Minimum WRITE setMinimum)
    Q_PROPERTY(double Maximum READ Maximum WRITE setMaximum)
    Q_PROPERTY(int32_t DecimalPlaces READ DecimalPlaces WRITE setDecimalPlaces)

public:
    // Constructing a face doesn't place it in the settings object's slot; faceOf does that
    // straight afterwards with adoptInto. Get faces through SettingsFaces::Of, so that they are
    // disconnected in time.
    TAutoValueSettings(TSignalSettings *model, QWidget *owner) : TSettingsFace(model, owner) {}
    double Minimum() override;
    // Compared exactly with the stored double, without a tolerance, so the smallest difference
    // counts as a change.
    void setMinimum(double value) override;
    double Maximum() override;
    void setMaximum(double value) override;
    int32_t DecimalPlaces() override;
    void setDecimalPlaces(int32_t value) override;
};

// The two properties switch the visibility of the extremes and do not carry the extreme values.
// Q_OBJECT and the property tables stand in each concrete class because Qt's moc does not support
// them in a class template such as TSettingsFace.
class TAutoMinMax final : public TSettingsFace<IMinMax, TMinMax>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMinMax")
    Q_CLASSINFO("DispId:ShowMinimum", "256")
    Q_CLASSINFO("DispId:ShowMaximum", "257")
    Q_CLASSINFO("DispId:Reset", "258")
    Q_PROPERTY(bool ShowMinimum READ ShowMinimum WRITE setShowMinimum)
    Q_PROPERTY(bool ShowMaximum READ ShowMaximum WRITE setShowMaximum)

public:
    TAutoMinMax(TMinMax *model, QWidget *owner) : TSettingsFace(model, owner) {}
    bool ShowMinimum() override;
    // Maps to MinVisible on the model; writing the state it already has does not call the model's
    // setter.
    void setShowMinimum(bool value) override;
    bool ShowMaximum() override;
    void setShowMaximum(bool value) override;
    // Resets the extremes of an analog display; on other owners it does nothing.
    Q_INVOKABLE void Reset() override;
};

// Three sectors with the same three members each, flattened into numbered properties. A new member
// needs its DispId entry, its Q_PROPERTY, its declarations and its macro lines in the .cpp, all
// with the same name.
class TAutoSectorSettings final : public TSettingsFace<ISectorSettings, TSectorSettings>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ISectorSettings")
    Q_CLASSINFO("DispId:Offset", "256")
    Q_CLASSINFO("DispId:WidthOffset", "257")
    Q_CLASSINFO("DispId:Sector1From", "258")
    Q_CLASSINFO("DispId:Sector1To", "259")
    Q_CLASSINFO("DispId:Sector1Color", "260")
    Q_CLASSINFO("DispId:Sector2From", "261")
    Q_CLASSINFO("DispId:Sector2To", "262")
    Q_CLASSINFO("DispId:Sector2Color", "263")
    Q_CLASSINFO("DispId:Sector3From", "264")
    Q_CLASSINFO("DispId:Sector3To", "265")
    Q_CLASSINFO("DispId:Sector3Color", "266")
    Q_PROPERTY(int32_t Offset READ Offset WRITE setOffset)
    Q_PROPERTY(int32_t WidthOffset READ WidthOffset WRITE setWidthOffset)
    Q_PROPERTY(int32_t Sector1From READ Sector1From WRITE setSector1From)
    Q_PROPERTY(int32_t Sector1To READ Sector1To WRITE setSector1To)
    Q_PROPERTY(int32_t Sector1Color READ Sector1Color WRITE setSector1Color)
    Q_PROPERTY(int32_t Sector2From READ Sector2From WRITE setSector2From)
    Q_PROPERTY(int32_t Sector2To READ Sector2To WRITE setSector2To)
    Q_PROPERTY(int32_t Sector2Color READ Sector2Color WRITE setSector2Color)
    Q_PROPERTY(int32_t Sector3From READ Sector3From WRITE setSector3From)
    Q_PROPERTY(int32_t Sector3To READ Sector3To WRITE setSector3To)
    Q_PROPERTY(int32_t Sector3Color READ Sector3Color WRITE setSector3Color)

public:
    TAutoSectorSettings(TSectorSettings *model, QWidget *owner) : TSettingsFace(model, owner) {}
    int32_t Offset() override;
    void setOffset(int32_t value) override;
    int32_t WidthOffset() override;
    void setWidthOffset(int32_t value) override;
    int32_t Sector1From() override;
    // From and To of a sector are written one at a time and passed on as they come; the face
    // doesn't put them in order or limit them.
    void setSector1From(int32_t value) override;
    int32_t Sector1To() override;
    void setSector1To(int32_t value) override;
    int32_t Sector1Color() override;
    // The integer is converted to TColor without a check of its bits.
    void setSector1Color(int32_t value) override;
    int32_t Sector2From() override;
    void setSector2From(int32_t value) override;
    int32_t Sector2To() override;
    void setSector2To(int32_t value) override;
    int32_t Sector2Color() override;
    void setSector2Color(int32_t value) override;
    int32_t Sector3From() override;
    void setSector3From(int32_t value) override;
    int32_t Sector3To() override;
    void setSector3To(int32_t value) override;
    int32_t Sector3Color() override;
    void setSector3Color(int32_t value) override;
};

// Mixes both kinds of setter: Color and DecimalPlaces hand on every value, while the steps, the
// baseline and the pointer colours are stored only when they differ.
class TAutoScaleSettings final : public TSettingsFace<IScaleSettings, TScaleSettings>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IScaleSettings")
    Q_CLASSINFO("DispId:Font", "256")
    Q_CLASSINFO("DispId:Color", "257")
    Q_CLASSINFO("DispId:DecimalPlaces", "258")
    Q_CLASSINFO("DispId:StepsMajor", "259")
    Q_CLASSINFO("DispId:StepsMinor", "260")
    Q_CLASSINFO("DispId:DrawBaseline", "261")
    Q_CLASSINFO("DispId:PointerColor", "262")
    Q_CLASSINFO("DispId:PointerBorderColor", "263")
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(int32_t Color READ Color WRITE setColor)
    Q_PROPERTY(int32_t DecimalPlaces READ DecimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(int32_t StepsMajor READ StepsMajor WRITE setStepsMajor)
    Q_PROPERTY(int32_t StepsMinor READ StepsMinor WRITE setStepsMinor)
    Q_PROPERTY(bool DrawBaseline READ DrawBaseline WRITE setDrawBaseline)
    Q_PROPERTY(int32_t PointerColor READ PointerColor WRITE setPointerColor)
    Q_PROPERTY(int32_t PointerBorderColor READ PointerBorderColor WRITE setPointerBorderColor)

public:
    TAutoScaleSettings(TScaleSettings *model, QWidget *owner) : TSettingsFace(model, owner) {}
    // Read-only as a property, yet the font can be reached through it: the result is itself a
    // face, made on demand with the same owner.
    ComPtr<IVTFont> Font() override;
    int32_t Color() override;
    void setColor(int32_t value) override;
    int32_t DecimalPlaces() override;
    // Unlike the DecimalPlaces of TAutoValueSettings, this one calls the model even when the
    // number is unchanged.
    void setDecimalPlaces(int32_t value) override;
    int32_t StepsMajor() override;
    // StepsMajor is Steps on the model and StepsMinor is SubSteps.
    void setStepsMajor(int32_t value) override;
    int32_t StepsMinor() override;
    void setStepsMinor(int32_t value) override;
    bool DrawBaseline() override;
    // DrawBaseline is called DrawLine on the model.
    void setDrawBaseline(bool value) override;
    int32_t PointerColor() override;
    void setPointerColor(int32_t value) override;
    int32_t PointerBorderColor() override;
    void setPointerBorderColor(int32_t value) override;
};

// Style is the only member here that compares before storing and that ignores values outside its
// range; the others reach the model on each write, two of them after a clamp.
class TAutoBarSettings final : public TSettingsFace<IBarSettings, TBarSettings>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IBarSettings")
    Q_CLASSINFO("DispId:Style", "256")
    Q_CLASSINFO("DispId:Height", "257")
    Q_CLASSINFO("DispId:Width", "258")
    Q_CLASSINFO("DispId:Color", "259")
    Q_CLASSINFO("DispId:BackColor", "260")
    Q_CLASSINFO("DispId:BiDirectional", "261")
    Q_CLASSINFO("DispId:ShowOverflow", "262")
    Q_CLASSINFO("DispId:ShowSectors", "263")
    Q_CLASSINFO("DispId:ShowValue", "264")
    Q_PROPERTY(int32_t Style READ Style WRITE setStyle)
    Q_PROPERTY(int32_t Height READ Height WRITE setHeight)
    Q_PROPERTY(int32_t Width READ Width WRITE setWidth)
    Q_PROPERTY(int32_t Color READ Color WRITE setColor)
    Q_PROPERTY(int32_t BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool BiDirectional READ BiDirectional WRITE setBiDirectional)
    Q_PROPERTY(bool ShowOverflow READ ShowOverflow WRITE setShowOverflow)
    Q_PROPERTY(bool ShowSectors READ ShowSectors WRITE setShowSectors)
    Q_PROPERTY(bool ShowValue READ ShowValue WRITE setShowValue)

public:
    TAutoBarSettings(TBarSettings *model, QWidget *owner) : TSettingsFace(model, owner) {}
    int32_t Style() override;
    // Accepts 0 to 2. With 3 or -1 nothing is stored and no error is raised, so a script can only
    // notice by reading Style again.
    void setStyle(int32_t value) override;
    int32_t Height() override;
    // Sets the model's MinHeight, a lower bound and not a fixed height. The value is raised to at
    // least 1 first: 0 and -5 both arrive as 1, 40 arrives as 40.
    void setHeight(int32_t value) override;
    int32_t Width() override;
    // Sets MinWidth, with the same lower limit of 1 as Height.
    void setWidth(int32_t value) override;
    int32_t Color() override;
    void setColor(int32_t value) override;
    int32_t BackColor() override;
    // Stored as BkColor on the model.
    void setBackColor(int32_t value) override;
    bool BiDirectional() override;
    // This and the three Show setters map to the model's Options members of the same names.
    void setBiDirectional(bool value) override;
    bool ShowOverflow() override;
    void setShowOverflow(bool value) override;
    bool ShowSectors() override;
    void setShowSectors(bool value) override;
    bool ShowValue() override;
    void setShowValue(bool value) override;
};

// Script names and model names differ for most members: BackColor is the bevel's Color,
// BorderWidth its Width and BorderSpacing its Spacing. All five setters compare first.
class TAutoBevel final : public TSettingsFace<IBevel, TControlBevel>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IBevel")
    Q_CLASSINFO("DispId:BackColor", "256")
    Q_CLASSINFO("DispId:BorderWidth", "257")
    Q_CLASSINFO("DispId:BorderStyle", "258")
    Q_CLASSINFO("DispId:BorderColor", "259")
    Q_CLASSINFO("DispId:BorderSpacing", "260")
    Q_PROPERTY(int32_t BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int32_t BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(int32_t BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int32_t BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int32_t BorderSpacing READ BorderSpacing WRITE setBorderSpacing)

public:
    TAutoBevel(TControlBevel *model, QWidget *owner) : TSettingsFace(model, owner) {}
    int32_t BackColor() override;
    void setBackColor(int32_t value) override;
    int32_t BorderWidth() override;
    void setBorderWidth(int32_t value) override;
    int32_t BorderStyle() override;
    // Passed on without a range test in the face, so limits on the style are up to the model.
    void setBorderStyle(int32_t value) override;
    int32_t BorderColor() override;
    // Compared with PenColor but written by SetBorderColor; the two have to mean the same colour
    // for the comparison to work.
    void setBorderColor(int32_t value) override;
    int32_t BorderSpacing() override;
    void setBorderSpacing(int32_t value) override;
};

// GradientEnable is the model's Visible flag; switching it leaves style and colours to their own
// setters.
class TAutoGradientSettings final : public TSettingsFace<IGradientSettings, TGradientSettings>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IGradientSettings")
    Q_CLASSINFO("DispId:GradientEnable", "256")
    Q_CLASSINFO("DispId:GradientStyle", "257")
    Q_CLASSINFO("DispId:GradientStartColor", "258")
    Q_CLASSINFO("DispId:GradientStopColor", "259")
    Q_PROPERTY(bool GradientEnable READ GradientEnable WRITE setGradientEnable)
    Q_PROPERTY(int32_t GradientStyle READ GradientStyle WRITE setGradientStyle)
    Q_PROPERTY(int32_t GradientStartColor READ GradientStartColor WRITE setGradientStartColor)
    Q_PROPERTY(int32_t GradientStopColor READ GradientStopColor WRITE setGradientStopColor)

public:
    TAutoGradientSettings(TGradientSettings *model, QWidget *owner) : TSettingsFace(model, owner) {}
    bool GradientEnable() override;
    void setGradientEnable(bool value) override;
    int32_t GradientStyle() override;
    // Accepts 0 to 13; a value such as 14 is dropped silently and the old style stays.
    void setGradientStyle(int32_t value) override;
    int32_t GradientStartColor() override;
    // Start and stop colours are the model's ColorFrom and ColorTo.
    void setGradientStartColor(int32_t value) override;
    int32_t GradientStopColor() override;
    void setGradientStopColor(int32_t value) override;
};

// The DispIds go from 256 straight to 258. Clients bound to the type library call by number, so
// closing the gap would send their calls to the wrong member.
class TAutoPointerSettings final : public TSettingsFace<IPointerSettings, TPointerSettings>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IPointerSettings")
    Q_CLASSINFO("DispId:Shape", "256")
    Q_CLASSINFO("DispId:Color", "258")
    Q_CLASSINFO("DispId:BorderColor", "259")
    Q_PROPERTY(int32_t Shape READ Shape WRITE setShape)
    Q_PROPERTY(int32_t Color READ Color WRITE setColor)
    Q_PROPERTY(int32_t BorderColor READ BorderColor WRITE setBorderColor)

public:
    TAutoPointerSettings(TPointerSettings *model, QWidget *owner) : TSettingsFace(model, owner) {}
    int32_t Shape() override;
    // No range test in the face, in contrast to the Shape of TAutoLEDSettings.
    void setShape(int32_t value) override;
    int32_t Color() override;
    // Color is the pointer's brush colour and BorderColor its pen colour.
    void setColor(int32_t value) override;
    int32_t BorderColor() override;
    void setBorderColor(int32_t value) override;
};

// ColorOff and ColorOn are independent, and writing one leaves the other alone. Which of them is
// showing can't be read from this face.
class TAutoLEDSettings final : public TSettingsFace<ILEDSettings, TLED>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ILEDSettings")
    Q_CLASSINFO("DispId:ColorOff", "256")
    Q_CLASSINFO("DispId:ColorOn", "257")
    Q_CLASSINFO("DispId:Width", "258")
    Q_CLASSINFO("DispId:Height", "259")
    Q_CLASSINFO("DispId:Shape", "260")
    Q_PROPERTY(int32_t ColorOff READ ColorOff WRITE setColorOff)
    Q_PROPERTY(int32_t ColorOn READ ColorOn WRITE setColorOn)
    Q_PROPERTY(int32_t Width READ Width WRITE setWidth)
    Q_PROPERTY(int32_t Height READ Height WRITE setHeight)
    Q_PROPERTY(int32_t Shape READ Shape WRITE setShape)

public:
    TAutoLEDSettings(TLED *model, QWidget *owner) : TSettingsFace(model, owner) {}
    int32_t ColorOff() override;
    void setColorOff(int32_t value) override;
    int32_t ColorOn() override;
    void setColorOn(int32_t value) override;
    int32_t Width() override;
    // Width and Height are passed on unchanged when they differ; the lower limit of 1 used by
    // TAutoBarSettings isn't applied here.
    void setWidth(int32_t value) override;
    int32_t Height() override;
    void setHeight(int32_t value) override;
    int32_t Shape() override;
    // Accepts 0 to 5 and silently ignores the rest, after the comparison with the current shape.
    void setShape(int32_t value) override;
};
