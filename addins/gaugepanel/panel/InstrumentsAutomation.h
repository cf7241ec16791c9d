/*
 * Defines the script-facing classes of the panel instruments as a ladder of templates with one
 * final class per kind at the end. An interface query enters at QueryInterface, is tried on the
 * face itself and, if the face does not know the interface, goes on to the outer object; AddRef
 * and Release go there directly. A member reaches its widget through call(), which passes the work
 * and a check that the widget still exists to the main thread. The middle templates hold members
 * that several kinds share, while the final classes carry the meta-object tables that give names
 * and dispatch ids. The outer pointer must be in place before a reference to a face is taken.
 */
#pragma once
// The instruments' own interfaces as scripts see them, beside IControl on
// the same script object (see ControlsAutomation.h): one face per kind,
// made new with each instrument object and watching its instrument, so
// every member answers RPC_E_DISCONNECTED once the instrument is freed.
// Members run on the main thread (FaceCall.h); puts store only a value
// that differs from the current one. Settings members hand out the
// settings objects' faces (SettingsAutomation.h).

#include "addins/gaugepanel/panel/SettingsAutomation.h"

// Forward declarations are enough here because the instrument classes serve merely as template
// arguments. The one place that needs the complete type is the static_cast in
// TInstrumentFace::call, and since call is itself a template, it is compiled where a member body
// uses it. A source file that implements face members therefore has to include the real header of
// the instrument first, or the cast from QWidget does not compile.
class TBarGraph;
class THVBar;
class TVerticalMeter;
class THorizontalMeter;
class TRoundMeter;
class TValueIndicator;
class TLEDInstrument;
class TClockInstrument;
class TPanelShape;
class TPanelLabel;
class TTrend;
class TBitmapList;
class TVerticalSlider;
class THorizontalSlider;
class TDial;
class TToggleSwitch;
class TRockerSwitch;
class TButtonInstrument;
class TValueEdit;
class TPictureBox;

// A face is a part of its instrument object (TPanelControl, the outer
// object): it answers for its own interfaces only, hands every other
// QueryInterface and its reference counting to the outer object, and is
// freed by it. So both share one identity and one lifetime.
class TFacePart
{
public:
    // The destructor is virtual because the owner holds a TFacePart pointer, and TFacePart is the
    // second base of a face, not the start of the object. Deleting through that pointer without a
    // virtual destructor would be undefined behaviour and would skip the destruction of the
    // automation base and the QPointer.
    virtual ~TFacePart() = default;
    // Gives the owner the automation side of the same object. TFacePart has no base class of its
    // own, so a holder of this pointer could otherwise reach that side only by a cross cast.
    virtual TAutoIntfObjectExBase &Object() = 0;
    // The face's own interfaces only; never asks the outer object.
    virtual HRESULT InnerQueryInterface(const IID &iid, void **object) = 0;
};

namespace InstrumentFaces {
// A new face for the instrument as a part of outer, or nullptr for an
// unknown kind. outer frees it.
TFacePart *Create(QWidget *instrument, IUnknown *outer);
} // namespace InstrumentFaces

// Joins three things in one object: the automation implementation of Intf, the part that the outer
// object owns, and a watched widget of type Instrument. TAutoIntfObjectEx has to stay the first
// base: the final classes use Q_OBJECT, and moc expects the QObject branch to come first under
// multiple inheritance. The template itself carries no Q_OBJECT, as moc does not support class
// templates, so names and ids are declared in the final classes.
template <class Intf, class Instrument>
class TInstrumentFace : public TAutoIntfObjectEx<Intf>, public TFacePart
{
public:
    // Links the face to its owner without taking a reference. This must happen before a client
    // gets a pointer to the face: a reference counted earlier would sit in the face's own counter,
    // while the matching Release would later be taken from the outer object's count and could free
    // that object too soon.
    void setOuter(IUnknown *outer) { m_outer = outer; }
    TAutoIntfObjectExBase &Object() override { return *this; }
    HRESULT InnerQueryInterface(const IID &iid, void **object) override
    {
        // A null result pointer is answered with E_POINTER before anything is written.
        // QueryInterface passes on E_NOINTERFACE alone, so this error goes straight back to the
        // caller and the outer object is not asked. For other requests the result is cleared
        // first, so that a refused query leaves nullptr behind, as COM requires.
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // IUnknown and IDispatch are refused even where interfaceMatches accepts them as bases of
        // Intf. COM compares objects by their IUnknown pointer, so that query must give the same
        // pointer whichever interface it starts from, and here it is the outer object that answers
        // it. On a TAutoBar, the id of IBar passes this test, while IID_IUnknown gives
        // E_NOINTERFACE and is then passed on by QueryInterface.
        if (!interfaceMatches<Intf>(iid) || iid == IID_IUnknown || iid == IID_IDispatch)
            return E_NOINTERFACE;
        *object = static_cast<Intf *>(this);
        // The reference handed out is counted through the virtual AddRef, so with an outer object
        // set it lands in the outer count. That is right also when the outer object itself called
        // InnerQueryInterface for a client: it must not add a second reference for the same
        // pointer. The cast to Intf before storing matters too, because a void pointer keeps no
        // type by which the address could be adjusted later.
        AddRef();
        return S_OK;
    }
    // This is the entry for clients that already hold the face's interface pointer. The outer
    // object must search its parts with InnerQueryInterface and not with this method: for an
    // interface that neither side knows, this method would ask the outer object, which would ask
    // here again, and the recursion would not end.
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        const HRESULT hr = InnerQueryInterface(iid, object);
        // The condition reads as (hr == E_NOINTERFACE && m_outer), so success and E_POINTER are
        // returned unchanged. Without an outer object the refusal stands as the final answer. When
        // the query is passed on, the outer object writes the result and counts the reference, and
        // nothing is added here.
        return hr == E_NOINTERFACE && m_outer ? m_outer->QueryInterface(iid, object) : hr;
    }
    // Counting goes to one place for the whole script object. If a script holds one pointer from
    // the outer object and one from this face, the outer count includes both, and releasing either
    // leaves the other valid. The face's own counter is used only while no outer object is set.
    uint32_t AddRef() override { return m_outer ? m_outer->AddRef() : TAutoIntfObjectEx<Intf>::AddRef(); }
    // The last Release may free the outer object and this face along with it before the call
    // returns, so nothing may touch a member afterwards; returning the result directly keeps to
    // that. With an outer object set, the face's own counter is not involved, so it cannot end the
    // face while its owner still points to it.
    uint32_t Release() override { return m_outer ? m_outer->Release() : TAutoIntfObjectEx<Intf>::Release(); }

protected:
    // instrument is an Instrument (the factory checked).
    explicit TInstrumentFace(QWidget *instrument)
        : TAutoIntfObjectEx<Intf>(&GaugePanel6TypeLib(), iidOf<Intf>()), m_instrument(instrument)
    {
    }
    // The way for a member to reach its instrument. The function f receives an Instrument
    // reference, and whatever OnMainThread returns for it becomes the result, so a getter can
    // return its value straight from a lambda. The return type is deduced, which is why the body
    // has to be visible here. In the templates derived from this class the base depends on
    // template arguments, so the call has to be written this->call(...) to be found.
    template <class F>
    auto call(F &&f)
    {
        // The existence check is handed over as a function instead of being made here, because an
        // instrument could be freed between a check on a script thread and the start of the work
        // on the main thread. The cast has no run-time check and relies on the face having been
        // created for the right kind of widget. The second lambda refers to f, a parameter of this
        // call, so it must not be kept or run after call() has returned.
        return PanelAutomation::OnMainThread([this] { return !m_instrument.isNull(); },
                                             [&] { return f(*static_cast<Instrument *>(m_instrument.data())); });
    }

    // QPointer becomes null by itself when the widget is destroyed, and call() relies on that to
    // notice a freed instrument. The face does not own the widget. A plain pointer would keep the
    // old address, and the check in call() would go on passing.
    QPointer<QWidget> m_instrument;
    // Borrowed and deliberately not counted. The outer object owns the face, so a counted
    // reference back to it would form a cycle in which neither could be freed. Null means that the
    // face stands alone and does its own counting and answers queries by itself.
    IUnknown *m_outer = nullptr;
};

// The members every actor shares (IActorControl, the base of Intf).
// Feedback is stored as it comes (an actor without feedback ignores it and
// reads False); the addresses are always handed on, so the instrument's
// own rules for address texts apply.
template <class Intf, class Instrument>
class TActorFace : public TInstrumentFace<Intf, Instrument>
{
public:
    // These six members are implemented once for the actor kinds, but their meta-object entries
    // cannot live here, since moc does not process templates. Each final actor class therefore
    // repeats the same six properties with the ids 416 to 421. A change to a name or type here has
    // to be made in all eight of those classes, and in IActorControl, whose signatures the
    // override keyword checks.
    bool SignalFeedback() override;
    void setSignalFeedback(bool value) override;
    bool UseSignalCycleTime() override;
    void setUseSignalCycleTime(bool value) override;
    int32_t CycleTime() override;
    void setCycleTime(int32_t value) override;
    bool IsPaused() override;
    void setIsPaused(bool value) override;
    QString Source() override;
    void setSource(const QString &value) override;
    QString Destination() override;
    void setDestination(const QString &value) override;

protected:
    using TInstrumentFace<Intf, Instrument>::TInstrumentFace;
};

// A final class pairs one interface with one instrument and holds the tables by which its members
// are found by name. Each "DispId:Name" key belongs to the property of that name, and its value is
// the dispatch id as text. moc does not compare these keys with the properties, so a misspelt key
// compiles without complaint. Adding a member takes four matching changes: the interface, the
// class info, the property and the method. Ids that are in use must keep their meaning, because
// clients may have bound to the number.
class TAutoBar final : public TInstrumentFace<IBar, TBarGraph>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IBar")
    Q_CLASSINFO("DispId:Transparent", "256")
    Q_CLASSINFO("DispId:Font", "257")
    Q_CLASSINFO("DispId:BevelOuter", "258")
    Q_CLASSINFO("DispId:GradientSettings", "259")
    Q_CLASSINFO("DispId:BarSettings", "260")
    Q_CLASSINFO("DispId:ValueSettings", "261")
    Q_CLASSINFO("DispId:SectorSettings", "262")
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(ComPtr<IBarSettings> BarSettings READ BarSettings)
    Q_PROPERTY(ComPtr<IValueSettings> ValueSettings READ ValueSettings)
    Q_PROPERTY(ComPtr<ISectorSettings> SectorSettings READ SectorSettings)

public:
    // The bare name TInstrumentFace stands for the base with its arguments already filled in. That
    // shorthand works here since the base is a fixed type; the shared templates have a dependent
    // base and spell it out in their using declarations. The inherited constructors stay
    // protected, so a face is made through a final class.
    explicit TAutoBar(QWidget *instrument) : TInstrumentFace(instrument) {}
    // The READ and WRITE entries name these functions, and the code generated by moc calls them by
    // that name. Renaming one without its Q_PROPERTY line breaks the build of the generated
    // source.
    bool Transparent() override;
    void setTransparent(bool value) override;
    // Object-valued properties have READ but no WRITE: a script changes the font through the
    // object it receives and cannot put another object in its place. The ComPtr is returned by
    // value, so the caller holds a reference of its own for as long as it uses the object.
    ComPtr<IVTFont> Font() override;
    ComPtr<IBevel> BevelOuter() override;
    ComPtr<IGradientSettings> GradientSettings() override;
    ComPtr<IBarSettings> BarSettings() override;
    ComPtr<IValueSettings> ValueSettings() override;
    ComPtr<ISectorSettings> SectorSettings() override;
};

// Dispatch ids belong to the interface and not to the member name. The id 256 is Caption here but
// Transparent on IBar, and Transparent is 261 here. A table copied from a similar class therefore
// has to be checked number by number, and a client must not use an id from one interface on
// another.
class TAutoHVBar final : public TInstrumentFace<IHVBar, THVBar>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IHVBar")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:ValueSettings", "257")
    Q_CLASSINFO("DispId:ShowUnit", "258")
    Q_CLASSINFO("DispId:BevelOuter", "259")
    Q_CLASSINFO("DispId:GradientSettings", "260")
    Q_CLASSINFO("DispId:Transparent", "261")
    Q_CLASSINFO("DispId:Font", "262")
    Q_CLASSINFO("DispId:UnitFont", "263")
    Q_CLASSINFO("DispId:ValueFont", "264")
    Q_CLASSINFO("DispId:ShowValue", "265")
    Q_CLASSINFO("DispId:BevelValue", "266")
    Q_CLASSINFO("DispId:BarSettings", "267")
    Q_CLASSINFO("DispId:BevelBar", "268")
    Q_CLASSINFO("DispId:MinMax", "269")
    Q_CLASSINFO("DispId:ShowOverflow", "270")
    Q_CLASSINFO("DispId:SectorSettings", "271")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(ComPtr<IValueSettings> ValueSettings READ ValueSettings)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE setShowUnit)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<IVTFont> UnitFont READ UnitFont)
    Q_PROPERTY(ComPtr<IVTFont> ValueFont READ ValueFont)
    Q_PROPERTY(bool ShowValue READ ShowValue WRITE setShowValue)
    Q_PROPERTY(ComPtr<IBevel> BevelValue READ BevelValue)
    Q_PROPERTY(ComPtr<IBarSettings> BarSettings READ BarSettings)
    Q_PROPERTY(ComPtr<IBevel> BevelBar READ BevelBar)
    Q_PROPERTY(ComPtr<IMinMax> MinMax READ MinMax)
    Q_PROPERTY(bool ShowOverflow READ ShowOverflow WRITE setShowOverflow)
    Q_PROPERTY(ComPtr<ISectorSettings> SectorSettings READ SectorSettings)

public:
    explicit TAutoHVBar(QWidget *instrument) : TInstrumentFace(instrument) {}
    QString Caption() override;
    void setCaption(const QString &value) override;
    ComPtr<IValueSettings> ValueSettings() override;
    bool ShowUnit() override;
    void setShowUnit(bool value) override;
    ComPtr<IBevel> BevelOuter() override;
    ComPtr<IGradientSettings> GradientSettings() override;
    bool Transparent() override;
    void setTransparent(bool value) override;
    ComPtr<IVTFont> Font() override;
    ComPtr<IVTFont> UnitFont() override;
    ComPtr<IVTFont> ValueFont() override;
    bool ShowValue() override;
    void setShowValue(bool value) override;
    // Three members return an IBevel: BevelOuter, BevelValue and BevelBar. As their types are
    // equal, the compiler does not notice when a body hands out the wrong one; the same goes for
    // Font, UnitFont and ValueFont.
    ComPtr<IBevel> BevelValue() override;
    ComPtr<IBarSettings> BarSettings() override;
    ComPtr<IBevel> BevelBar() override;
    ComPtr<IMinMax> MinMax() override;
    bool ShowOverflow() override;
    void setShowOverflow(bool value) override;
    ComPtr<ISectorSettings> SectorSettings() override;
};

// IHVMeter's members, shared by the vertical and horizontal meters.
template <class Intf, class Instrument>
class THVMeterFace : public TInstrumentFace<Intf, Instrument>
{
public:
    // Thirteen members are shared here, and both final meter classes list them again as properties
    // with the same ids, 256 to 268. Implementing them in the template keeps the behaviour of the
    // two meters alike, while the repeated tables have to be kept alike by hand. The instrument
    // type arrives as a template parameter, so the bodies can use only what both meter classes
    // offer under the same names.
    QString Caption() override;
    void setCaption(const QString &value) override;
    ComPtr<IValueSettings> ValueSettings() override;
    bool ShowUnit() override;
    void setShowUnit(bool value) override;
    ComPtr<IBevel> BevelOuter() override;
    ComPtr<IGradientSettings> GradientSettings() override;
    bool Transparent() override;
    void setTransparent(bool value) override;
    ComPtr<IVTFont> Font() override;
    ComPtr<IVTFont> ScaleFont() override;
    ComPtr<IScaleSettings> ScaleSettings() override;
    bool FlashPointer() override;
    void setFlashPointer(bool value) override;
    ComPtr<IMinMax> MinMax() override;
    bool ShowSectors() override;
    void setShowSectors(bool value) override;
    ComPtr<ISectorSettings> SectorSettings() override;

protected:
    using TInstrumentFace<Intf, Instrument>::TInstrumentFace;
};

// The shared meter members keep the ids 256 to 268, and the members added by IVMeter start at 304.
// New members of this interface belong after 307; an id right after 268 would be outside the range
// its own members use and closer to the shared ones.
class TAutoVMeter final : public THVMeterFace<IVMeter, TVerticalMeter>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVMeter")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:ValueSettings", "257")
    Q_CLASSINFO("DispId:ShowUnit", "258")
    Q_CLASSINFO("DispId:BevelOuter", "259")
    Q_CLASSINFO("DispId:GradientSettings", "260")
    Q_CLASSINFO("DispId:Transparent", "261")
    Q_CLASSINFO("DispId:Font", "262")
    Q_CLASSINFO("DispId:ScaleFont", "263")
    Q_CLASSINFO("DispId:ScaleSettings", "264")
    Q_CLASSINFO("DispId:FlashPointer", "265")
    Q_CLASSINFO("DispId:MinMax", "266")
    Q_CLASSINFO("DispId:ShowSectors", "267")
    Q_CLASSINFO("DispId:SectorSettings", "268")
    Q_CLASSINFO("DispId:UnitFont", "304")
    Q_CLASSINFO("DispId:ValueFont", "305")
    Q_CLASSINFO("DispId:ShowValue", "306")
    Q_CLASSINFO("DispId:BevelValue", "307")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(ComPtr<IValueSettings> ValueSettings READ ValueSettings)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE setShowUnit)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<IVTFont> ScaleFont READ ScaleFont)
    Q_PROPERTY(ComPtr<IScaleSettings> ScaleSettings READ ScaleSettings)
    Q_PROPERTY(bool FlashPointer READ FlashPointer WRITE setFlashPointer)
    Q_PROPERTY(ComPtr<IMinMax> MinMax READ MinMax)
    Q_PROPERTY(bool ShowSectors READ ShowSectors WRITE setShowSectors)
    Q_PROPERTY(ComPtr<ISectorSettings> SectorSettings READ SectorSettings)
    Q_PROPERTY(ComPtr<IVTFont> UnitFont READ UnitFont)
    Q_PROPERTY(ComPtr<IVTFont> ValueFont READ ValueFont)
    Q_PROPERTY(bool ShowValue READ ShowValue WRITE setShowValue)
    Q_PROPERTY(ComPtr<IBevel> BevelValue READ BevelValue)

public:
    explicit TAutoVMeter(QWidget *instrument) : THVMeterFace(instrument) {}
    // UnitFont is declared in both final meter classes, with the id 304 in each, and not in
    // THVMeterFace. The template covers IHVMeter alone, and UnitFont is part of the two derived
    // interfaces.
    ComPtr<IVTFont> UnitFont() override;
    ComPtr<IVTFont> ValueFont() override;
    bool ShowValue() override;
    void setShowValue(bool value) override;
    ComPtr<IBevel> BevelValue() override;
};

// Differs from the vertical meter by having UnitFont as its single addition. ValueFont, ShowValue
// and BevelValue do not exist on this interface, so a script written for a vertical meter that
// uses these names fails here. The ids 305 to 307, which the vertical meter gives to those
// members, have no entry in this table.
class TAutoHMeter final : public THVMeterFace<IHMeter, THorizontalMeter>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IHMeter")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:ValueSettings", "257")
    Q_CLASSINFO("DispId:ShowUnit", "258")
    Q_CLASSINFO("DispId:BevelOuter", "259")
    Q_CLASSINFO("DispId:GradientSettings", "260")
    Q_CLASSINFO("DispId:Transparent", "261")
    Q_CLASSINFO("DispId:Font", "262")
    Q_CLASSINFO("DispId:ScaleFont", "263")
    Q_CLASSINFO("DispId:ScaleSettings", "264")
    Q_CLASSINFO("DispId:FlashPointer", "265")
    Q_CLASSINFO("DispId:MinMax", "266")
    Q_CLASSINFO("DispId:ShowSectors", "267")
    Q_CLASSINFO("DispId:SectorSettings", "268")
    Q_CLASSINFO("DispId:UnitFont", "304")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(ComPtr<IValueSettings> ValueSettings READ ValueSettings)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE setShowUnit)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<IVTFont> ScaleFont READ ScaleFont)
    Q_PROPERTY(ComPtr<IScaleSettings> ScaleSettings READ ScaleSettings)
    Q_PROPERTY(bool FlashPointer READ FlashPointer WRITE setFlashPointer)
    Q_PROPERTY(ComPtr<IMinMax> MinMax READ MinMax)
    Q_PROPERTY(bool ShowSectors READ ShowSectors WRITE setShowSectors)
    Q_PROPERTY(ComPtr<ISectorSettings> SectorSettings READ SectorSettings)
    Q_PROPERTY(ComPtr<IVTFont> UnitFont READ UnitFont)

public:
    explicit TAutoHMeter(QWidget *instrument) : THVMeterFace(instrument) {}
    ComPtr<IVTFont> UnitFont() override;
};

// Derives from TInstrumentFace directly although many members look like those of THVMeterFace,
// because the interface is a separate one with its own numbering. No member has the id 258, so the
// later ids are shifted against the straight meters: ShowUnit is 259 instead of 258 and Font 263
// instead of 262. Closing that gap would renumber the members that follow and break clients that
// bound to the ids.
class TAutoAnalogMeter final : public TInstrumentFace<IAnalogMeter, TRoundMeter>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IAnalogMeter")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:ValueSettings", "257")
    Q_CLASSINFO("DispId:ShowUnit", "259")
    Q_CLASSINFO("DispId:BevelOuter", "260")
    Q_CLASSINFO("DispId:GradientSettings", "261")
    Q_CLASSINFO("DispId:Transparent", "262")
    Q_CLASSINFO("DispId:Font", "263")
    Q_CLASSINFO("DispId:UnitFont", "264")
    Q_CLASSINFO("DispId:ScaleFont", "265")
    Q_CLASSINFO("DispId:ScaleSettings", "266")
    Q_CLASSINFO("DispId:FlashPointer", "267")
    Q_CLASSINFO("DispId:PointerSettings", "268")
    Q_CLASSINFO("DispId:MinMax", "269")
    Q_CLASSINFO("DispId:ShowSectors", "270")
    Q_CLASSINFO("DispId:SectorSettings", "271")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(ComPtr<IValueSettings> ValueSettings READ ValueSettings)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE setShowUnit)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<IVTFont> UnitFont READ UnitFont)
    Q_PROPERTY(ComPtr<IVTFont> ScaleFont READ ScaleFont)
    Q_PROPERTY(ComPtr<IScaleSettings> ScaleSettings READ ScaleSettings)
    Q_PROPERTY(bool FlashPointer READ FlashPointer WRITE setFlashPointer)
    Q_PROPERTY(ComPtr<IPointerSettings> PointerSettings READ PointerSettings)
    Q_PROPERTY(ComPtr<IMinMax> MinMax READ MinMax)
    Q_PROPERTY(bool ShowSectors READ ShowSectors WRITE setShowSectors)
    Q_PROPERTY(ComPtr<ISectorSettings> SectorSettings READ SectorSettings)

public:
    explicit TAutoAnalogMeter(QWidget *instrument) : TInstrumentFace(instrument) {}
    QString Caption() override;
    void setCaption(const QString &value) override;
    ComPtr<IValueSettings> ValueSettings() override;
    bool ShowUnit() override;
    void setShowUnit(bool value) override;
    ComPtr<IBevel> BevelOuter() override;
    ComPtr<IGradientSettings> GradientSettings() override;
    bool Transparent() override;
    void setTransparent(bool value) override;
    ComPtr<IVTFont> Font() override;
    ComPtr<IVTFont> UnitFont() override;
    ComPtr<IVTFont> ScaleFont() override;
    ComPtr<IScaleSettings> ScaleSettings() override;
    bool FlashPointer() override;
    void setFlashPointer(bool value) override;
    // Pointer properties are grouped in a settings object on this meter, whereas TAutoDial offers
    // PointerType and PointerSize as direct properties. Code that is to treat both kinds alike has
    // to take two different paths.
    ComPtr<IPointerSettings> PointerSettings() override;
    ComPtr<IMinMax> MinMax() override;
    bool ShowSectors() override;
    void setShowSectors(bool value) override;
    ComPtr<ISectorSettings> SectorSettings() override;
};

// Transparent is 260 and GradientSettings 261 here, the reverse of IHVBar and the straight meters.
// The order is easy to miss when tables are compared, and swapping the two would make a client
// bound by id read an object where it expects a flag.
class TAutoValueIndicator final : public TInstrumentFace<IValueIndicator, TValueIndicator>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IValueIndicator")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:ValueSettings", "257")
    Q_CLASSINFO("DispId:ShowUnit", "258")
    Q_CLASSINFO("DispId:BevelOuter", "259")
    Q_CLASSINFO("DispId:Transparent", "260")
    Q_CLASSINFO("DispId:GradientSettings", "261")
    Q_CLASSINFO("DispId:Font", "262")
    Q_CLASSINFO("DispId:ValueFont", "263")
    Q_CLASSINFO("DispId:BevelValue", "264")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(ComPtr<IValueSettings> ValueSettings READ ValueSettings)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE setShowUnit)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<IVTFont> ValueFont READ ValueFont)
    Q_PROPERTY(ComPtr<IBevel> BevelValue READ BevelValue)

public:
    explicit TAutoValueIndicator(QWidget *instrument) : TInstrumentFace(instrument) {}
    QString Caption() override;
    void setCaption(const QString &value) override;
    ComPtr<IValueSettings> ValueSettings() override;
    bool ShowUnit() override;
    void setShowUnit(bool value) override;
    ComPtr<IBevel> BevelOuter() override;
    bool Transparent() override;
    void setTransparent(bool value) override;
    ComPtr<IGradientSettings> GradientSettings() override;
    ComPtr<IVTFont> Font() override;
    ComPtr<IVTFont> ValueFont() override;
    ComPtr<IBevel> BevelValue() override;
};

// Has neither a bevel nor a Transparent property, unlike the bars and meters; what is not offered
// directly has to be reached through the ILEDSettings object. That property is called plain
// Settings, so its dispatch key is "DispId:Settings" and not a longer name like those of the other
// settings members.
class TAutoLED final : public TInstrumentFace<ILED, TLEDInstrument>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ILED")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:Font", "257")
    Q_CLASSINFO("DispId:Settings", "258")
    Q_CLASSINFO("DispId:Orientation", "259")
    Q_CLASSINFO("DispId:Threshold", "260")
    Q_CLASSINFO("DispId:Flashing", "261")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<ILEDSettings> Settings READ Settings)
    Q_PROPERTY(int32_t Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(double Threshold READ Threshold WRITE setThreshold)
    Q_PROPERTY(bool Flashing READ Flashing WRITE setFlashing)

public:
    explicit TAutoLED(QWidget *instrument) : TInstrumentFace(instrument) {}
    QString Caption() override;
    void setCaption(const QString &value) override;
    ComPtr<IVTFont> Font() override;
    ComPtr<ILEDSettings> Settings() override;
    // The orientation crosses the interface as a plain int32_t, so the compiler cannot tell it
    // from other numbers and the setter has to check the range itself. A script that wants to know
    // whether a put took effect has to read the property back, as an ignored value raises no
    // error.
    int32_t Orientation() override;
    // An orientation the enumeration lacks is ignored (the file could not name it).
    void setOrientation(int32_t value) override;
    double Threshold() override;
    void setThreshold(double value) override;
    bool Flashing() override;
    void setFlashing(bool value) override;
};

// Shows no signal value, which is visible in the table: there is no ValueSettings, Caption or
// ShowUnit, and the ids run from 256 to 261 with BevelOuter first. Code that walks over all faces
// must not assume that Caption exists or that 256 stands for it.
class TAutoClock final : public TInstrumentFace<IClock, TClockInstrument>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IClock")
    Q_CLASSINFO("DispId:BevelOuter", "256")
    Q_CLASSINFO("DispId:GradientSettings", "257")
    Q_CLASSINFO("DispId:Transparent", "258")
    Q_CLASSINFO("DispId:Font", "259")
    Q_CLASSINFO("DispId:ClockFormat", "260")
    Q_CLASSINFO("DispId:BevelClock", "261")
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(int32_t ClockFormat READ ClockFormat WRITE setClockFormat)
    Q_PROPERTY(ComPtr<IBevel> BevelClock READ BevelClock)

public:
    explicit TAutoClock(QWidget *instrument) : TInstrumentFace(instrument) {}
    ComPtr<IBevel> BevelOuter() override;
    ComPtr<IGradientSettings> GradientSettings() override;
    bool Transparent() override;
    void setTransparent(bool value) override;
    ComPtr<IVTFont> Font() override;
    // The valid formats are 0, 1 and 2. After a put of 2 followed by a put of 3, this still reads
    // 2, because the second value is dropped.
    int32_t ClockFormat() override;
    // A format the enumeration lacks (3 and up) is ignored with success.
    void setClockFormat(int32_t value) override;
    ComPtr<IBevel> BevelClock() override;
};

// All five properties are direct int32_t values with a getter and a setter, and there is no
// settings object. Kinds, colours and widths share that one type, so a body that passes the border
// colour where the fill colour belongs still compiles; the names have to be matched with care.
class TAutoShape final : public TInstrumentFace<IShape, TPanelShape>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IShape")
    Q_CLASSINFO("DispId:Shape", "256")
    Q_CLASSINFO("DispId:FillColor", "257")
    Q_CLASSINFO("DispId:FillStyle", "258")
    Q_CLASSINFO("DispId:BorderColor", "259")
    Q_CLASSINFO("DispId:BorderWidth", "260")
    Q_PROPERTY(int32_t Shape READ Shape WRITE setShape)
    Q_PROPERTY(int32_t FillColor READ FillColor WRITE setFillColor)
    Q_PROPERTY(int32_t FillStyle READ FillStyle WRITE setFillStyle)
    Q_PROPERTY(int32_t BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int32_t BorderWidth READ BorderWidth WRITE setBorderWidth)

public:
    explicit TAutoShape(QWidget *instrument) : TInstrumentFace(instrument) {}
    int32_t Shape() override;
    void setShape(int32_t value) override;
    int32_t FillColor() override;
    void setFillColor(int32_t value) override;
    int32_t FillStyle() override;
    void setFillStyle(int32_t value) override;
    int32_t BorderColor() override;
    void setBorderColor(int32_t value) override;
    int32_t BorderWidth() override;
    void setBorderWidth(int32_t value) override;
};

// Formatting is offered directly as ValueFormat and DecimalPlaces, since this interface has no
// ValueSettings object. No member has the id 263: DecimalPlaces is 262 and WordWrap 264. The gap
// must stay, or WordWrap and Font would move to other numbers.
class TAutoLabel final : public TInstrumentFace<ILabel, TPanelLabel>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ILabel")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:TextAlign", "257")
    Q_CLASSINFO("DispId:ShowUnit", "258")
    Q_CLASSINFO("DispId:Transparent", "259")
    Q_CLASSINFO("DispId:BackColor", "260")
    Q_CLASSINFO("DispId:ValueFormat", "261")
    Q_CLASSINFO("DispId:DecimalPlaces", "262")
    Q_CLASSINFO("DispId:WordWrap", "264")
    Q_CLASSINFO("DispId:Font", "265")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int32_t TextAlign READ TextAlign WRITE setTextAlign)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE setShowUnit)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(int32_t BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int32_t ValueFormat READ ValueFormat WRITE setValueFormat)
    Q_PROPERTY(int32_t DecimalPlaces READ DecimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)

public:
    explicit TAutoLabel(QWidget *instrument) : TInstrumentFace(instrument) {}
    QString Caption() override;
    void setCaption(const QString &value) override;
    int32_t TextAlign() override;
    void setTextAlign(int32_t value) override;
    bool ShowUnit() override;
    void setShowUnit(bool value) override;
    bool Transparent() override;
    void setTransparent(bool value) override;
    int32_t BackColor() override;
    void setBackColor(int32_t value) override;
    // The format is an enumeration passed as int32_t, like TextAlign above it. The two are
    // interchangeable to the compiler, so a mix-up of the setters in a body shows only at run
    // time.
    int32_t ValueFormat() override;
    void setValueFormat(int32_t value) override;
    int32_t DecimalPlaces() override;
    void setDecimalPlaces(int32_t value) override;
    bool WordWrap() override;
    void setWordWrap(bool value) override;
    ComPtr<IVTFont> Font() override;
};

// No member has the id 259, which leaves BevelOuter at 258 and Transparent at 260. The trend's own
// values, TrendHistory and the four colours, are direct int32_t properties with the ids 264 to
// 268. ScaleFont is present without a ScaleSettings object, so scripts can change the font of the
// scale here but do not find the scale settings that the meters and sliders offer.
class TAutoTrend final : public TInstrumentFace<ITrend, TTrend>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ITrend")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:ValueSettings", "257")
    Q_CLASSINFO("DispId:BevelOuter", "258")
    Q_CLASSINFO("DispId:Transparent", "260")
    Q_CLASSINFO("DispId:GradientSettings", "261")
    Q_CLASSINFO("DispId:Font", "262")
    Q_CLASSINFO("DispId:ScaleFont", "263")
    Q_CLASSINFO("DispId:TrendHistory", "264")
    Q_CLASSINFO("DispId:TrendBackColor", "265")
    Q_CLASSINFO("DispId:TrendLineColor", "266")
    Q_CLASSINFO("DispId:TrendGridColor", "267")
    Q_CLASSINFO("DispId:TrendTimeIndColor", "268")
    Q_CLASSINFO("DispId:BevelInner", "269")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(ComPtr<IValueSettings> ValueSettings READ ValueSettings)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<IVTFont> ScaleFont READ ScaleFont)
    Q_PROPERTY(int32_t TrendHistory READ TrendHistory WRITE setTrendHistory)
    Q_PROPERTY(int32_t TrendBackColor READ TrendBackColor WRITE setTrendBackColor)
    Q_PROPERTY(int32_t TrendLineColor READ TrendLineColor WRITE setTrendLineColor)
    Q_PROPERTY(int32_t TrendGridColor READ TrendGridColor WRITE setTrendGridColor)
    Q_PROPERTY(int32_t TrendTimeIndColor READ TrendTimeIndColor WRITE setTrendTimeIndColor)
    Q_PROPERTY(ComPtr<IBevel> BevelInner READ BevelInner)

public:
    explicit TAutoTrend(QWidget *instrument) : TInstrumentFace(instrument) {}
    QString Caption() override;
    void setCaption(const QString &value) override;
    ComPtr<IValueSettings> ValueSettings() override;
    ComPtr<IBevel> BevelOuter() override;
    bool Transparent() override;
    void setTransparent(bool value) override;
    ComPtr<IGradientSettings> GradientSettings() override;
    ComPtr<IVTFont> Font() override;
    ComPtr<IVTFont> ScaleFont() override;
    int32_t TrendHistory() override;
    void setTrendHistory(int32_t value) override;
    int32_t TrendBackColor() override;
    void setTrendBackColor(int32_t value) override;
    int32_t TrendLineColor() override;
    void setTrendLineColor(int32_t value) override;
    int32_t TrendGridColor() override;
    void setTrendGridColor(int32_t value) override;
    int32_t TrendTimeIndColor() override;
    void setTrendTimeIndColor(int32_t value) override;
    ComPtr<IBevel> BevelInner() override;
};

// The one face here with methods besides properties. They are marked Q_INVOKABLE so that the
// meta-object lists them and they can be found by name, and their dispatch ids use the same key
// form as the properties. The parameter names FileName, SignalValue and Index are recorded in the
// meta-object as well, so renaming a parameter changes more than the declaration.
class TAutoBitmapList final : public TInstrumentFace<IBitmapList, TBitmapList>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IBitmapList")
    Q_CLASSINFO("DispId:BitmapsHeight", "256")
    Q_CLASSINFO("DispId:BitmapsWidth", "257")
    Q_CLASSINFO("DispId:BitmapsTransparent", "258")
    Q_CLASSINFO("DispId:TransparentColor", "259")
    Q_CLASSINFO("DispId:BitmapCount", "260")
    Q_CLASSINFO("DispId:AddBitmap", "261")
    Q_CLASSINFO("DispId:RemoveBitmap", "262")
    Q_CLASSINFO("DispId:ClearBitmaps", "263")
    Q_PROPERTY(int32_t BitmapsHeight READ BitmapsHeight WRITE setBitmapsHeight)
    Q_PROPERTY(int32_t BitmapsWidth READ BitmapsWidth WRITE setBitmapsWidth)
    Q_PROPERTY(bool BitmapsTransparent READ BitmapsTransparent WRITE setBitmapsTransparent)
    Q_PROPERTY(int32_t TransparentColor READ TransparentColor WRITE setTransparentColor)
    Q_PROPERTY(int32_t BitmapCount READ BitmapCount)

public:
    explicit TAutoBitmapList(QWidget *instrument) : TInstrumentFace(instrument) {}
    int32_t BitmapsHeight() override;
    void setBitmapsHeight(int32_t value) override;
    int32_t BitmapsWidth() override;
    void setBitmapsWidth(int32_t value) override;
    bool BitmapsTransparent() override;
    void setBitmapsTransparent(bool value) override;
    int32_t TransparentColor() override;
    void setTransparentColor(int32_t value) override;
    // Has no WRITE function, so through this interface the number of pictures changes by
    // AddBitmap, RemoveBitmap and ClearBitmaps alone. A loop that removes pictures by index has to
    // read the count again after each removal or run from the highest index down.
    int32_t BitmapCount() override;
    // A file wider than one picture asks the user whether to cut it.
    Q_INVOKABLE bool AddBitmap(const QString &FileName, double SignalValue) override;
    // Returns a bool, so a refused removal can be told from a successful one, while ClearBitmaps
    // reports nothing. The index is a signed int32_t as scripts pass it, which means that the body
    // has to deal with negative numbers as well as with numbers that are too large.
    Q_INVOKABLE bool RemoveBitmap(int32_t Index) override;
    Q_INVOKABLE void ClearBitmaps() override;
};

// IHVSlider's members, shared by the two sliders.
template <class Intf, class Instrument>
class THVSliderFace : public TActorFace<Intf, Instrument>
{
public:
    // Adds thirteen members to the six from TActorFace, so a slider face is four levels deep:
    // instrument, actor, slider, final class. Both final classes repeat the nineteen properties in
    // their tables. The ids used here are 256, 257 and 259 to 269; the missing 258 is taken by
    // ShowUnit in the vertical slider.
    QString Caption() override;
    void setCaption(const QString &value) override;
    ComPtr<IValueSettings> ValueSettings() override;
    ComPtr<IBevel> BevelOuter() override;
    ComPtr<IGradientSettings> GradientSettings() override;
    ComPtr<IVTFont> Font() override;
    ComPtr<IVTFont> ScaleFont() override;
    ComPtr<IScaleSettings> ScaleSettings() override;
    bool SnapToScale() override;
    void setSnapToScale(bool value) override;
    bool UpdateSignal() override;
    void setUpdateSignal(bool value) override;
    int32_t ButtonSize() override;
    void setButtonSize(int32_t value) override;
    int32_t ActiveColor() override;
    void setActiveColor(int32_t value) override;
    int32_t InactiveColor() override;
    void setInactiveColor(int32_t value) override;
    int32_t SlotColor() override;
    void setSlotColor(int32_t value) override;

protected:
    using TActorFace<Intf, Instrument>::TActorFace;
};

// The actor members have ids from 416 on, well above the slider's own range from 256, so the two
// groups do not collide. ShowUnit has the id 258 although it is listed after SlotColor: the order
// of the entries carries no meaning, since the key name ties an id to its property. ValueFont,
// ShowValue and BevelValue continue the shared range at 270.
class TAutoVerticalSlider final : public THVSliderFace<IVerticalSlider, TVerticalSlider>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVerticalSlider")
    Q_CLASSINFO("DispId:SignalFeedback", "416")
    Q_CLASSINFO("DispId:UseSignalCycleTime", "417")
    Q_CLASSINFO("DispId:CycleTime", "418")
    Q_CLASSINFO("DispId:IsPaused", "419")
    Q_CLASSINFO("DispId:Source", "420")
    Q_CLASSINFO("DispId:Destination", "421")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:ValueSettings", "257")
    Q_CLASSINFO("DispId:BevelOuter", "259")
    Q_CLASSINFO("DispId:GradientSettings", "260")
    Q_CLASSINFO("DispId:Font", "261")
    Q_CLASSINFO("DispId:ScaleFont", "262")
    Q_CLASSINFO("DispId:ScaleSettings", "263")
    Q_CLASSINFO("DispId:SnapToScale", "264")
    Q_CLASSINFO("DispId:UpdateSignal", "265")
    Q_CLASSINFO("DispId:ButtonSize", "266")
    Q_CLASSINFO("DispId:ActiveColor", "267")
    Q_CLASSINFO("DispId:InactiveColor", "268")
    Q_CLASSINFO("DispId:SlotColor", "269")
    Q_CLASSINFO("DispId:ShowUnit", "258")
    Q_CLASSINFO("DispId:ValueFont", "270")
    Q_CLASSINFO("DispId:ShowValue", "271")
    Q_CLASSINFO("DispId:BevelValue", "272")
    Q_PROPERTY(bool SignalFeedback READ SignalFeedback WRITE setSignalFeedback)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE setUseSignalCycleTime)
    Q_PROPERTY(int32_t CycleTime READ CycleTime WRITE setCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE setIsPaused)
    Q_PROPERTY(QString Source READ Source WRITE setSource)
    Q_PROPERTY(QString Destination READ Destination WRITE setDestination)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(ComPtr<IValueSettings> ValueSettings READ ValueSettings)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<IVTFont> ScaleFont READ ScaleFont)
    Q_PROPERTY(ComPtr<IScaleSettings> ScaleSettings READ ScaleSettings)
    Q_PROPERTY(bool SnapToScale READ SnapToScale WRITE setSnapToScale)
    Q_PROPERTY(bool UpdateSignal READ UpdateSignal WRITE setUpdateSignal)
    Q_PROPERTY(int32_t ButtonSize READ ButtonSize WRITE setButtonSize)
    Q_PROPERTY(int32_t ActiveColor READ ActiveColor WRITE setActiveColor)
    Q_PROPERTY(int32_t InactiveColor READ InactiveColor WRITE setInactiveColor)
    Q_PROPERTY(int32_t SlotColor READ SlotColor WRITE setSlotColor)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE setShowUnit)
    Q_PROPERTY(ComPtr<IVTFont> ValueFont READ ValueFont)
    Q_PROPERTY(bool ShowValue READ ShowValue WRITE setShowValue)
    Q_PROPERTY(ComPtr<IBevel> BevelValue READ BevelValue)

public:
    explicit TAutoVerticalSlider(QWidget *instrument) : THVSliderFace(instrument) {}
    bool ShowUnit() override;
    void setShowUnit(bool value) override;
    ComPtr<IVTFont> ValueFont() override;
    bool ShowValue() override;
    void setShowValue(bool value) override;
    ComPtr<IBevel> BevelValue() override;
};

// The table matches the vertical slider's without ShowUnit, ValueFont, ShowValue and BevelValue.
// The id 258 therefore stays empty here, and so do 270 to 272. Giving one of them to a new member
// would let the same number mean different things on two interfaces that otherwise agree.
class TAutoHorizontalSlider final : public THVSliderFace<IHorizontalSlider, THorizontalSlider>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IHorizontalSlider")
    Q_CLASSINFO("DispId:SignalFeedback", "416")
    Q_CLASSINFO("DispId:UseSignalCycleTime", "417")
    Q_CLASSINFO("DispId:CycleTime", "418")
    Q_CLASSINFO("DispId:IsPaused", "419")
    Q_CLASSINFO("DispId:Source", "420")
    Q_CLASSINFO("DispId:Destination", "421")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:ValueSettings", "257")
    Q_CLASSINFO("DispId:BevelOuter", "259")
    Q_CLASSINFO("DispId:GradientSettings", "260")
    Q_CLASSINFO("DispId:Font", "261")
    Q_CLASSINFO("DispId:ScaleFont", "262")
    Q_CLASSINFO("DispId:ScaleSettings", "263")
    Q_CLASSINFO("DispId:SnapToScale", "264")
    Q_CLASSINFO("DispId:UpdateSignal", "265")
    Q_CLASSINFO("DispId:ButtonSize", "266")
    Q_CLASSINFO("DispId:ActiveColor", "267")
    Q_CLASSINFO("DispId:InactiveColor", "268")
    Q_CLASSINFO("DispId:SlotColor", "269")
    Q_PROPERTY(bool SignalFeedback READ SignalFeedback WRITE setSignalFeedback)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE setUseSignalCycleTime)
    Q_PROPERTY(int32_t CycleTime READ CycleTime WRITE setCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE setIsPaused)
    Q_PROPERTY(QString Source READ Source WRITE setSource)
    Q_PROPERTY(QString Destination READ Destination WRITE setDestination)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(ComPtr<IValueSettings> ValueSettings READ ValueSettings)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<IVTFont> ScaleFont READ ScaleFont)
    Q_PROPERTY(ComPtr<IScaleSettings> ScaleSettings READ ScaleSettings)
    Q_PROPERTY(bool SnapToScale READ SnapToScale WRITE setSnapToScale)
    Q_PROPERTY(bool UpdateSignal READ UpdateSignal WRITE setUpdateSignal)
    Q_PROPERTY(int32_t ButtonSize READ ButtonSize WRITE setButtonSize)
    Q_PROPERTY(int32_t ActiveColor READ ActiveColor WRITE setActiveColor)
    Q_PROPERTY(int32_t InactiveColor READ InactiveColor WRITE setInactiveColor)
    Q_PROPERTY(int32_t SlotColor READ SlotColor WRITE setSlotColor)

public:
    // No member is declared besides the constructor, because the templates implement the whole
    // interface. The class is still needed: it fixes the template arguments and gives moc a type
    // without template parameters to which the property table can be attached.
    explicit TAutoHorizontalSlider(QWidget *instrument) : THVSliderFace(instrument) {}
};

// Shares many names with the sliders but not their numbers: SnapToScale is 267 here and 264 there,
// and ActiveColor 271 against 267. It therefore derives from TActorFace and declares these members
// itself. Only the six actor ids, 416 to 421, are the same on both.
class TAutoDial final : public TActorFace<IDial, TDial>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IDial")
    Q_CLASSINFO("DispId:SignalFeedback", "416")
    Q_CLASSINFO("DispId:UseSignalCycleTime", "417")
    Q_CLASSINFO("DispId:CycleTime", "418")
    Q_CLASSINFO("DispId:IsPaused", "419")
    Q_CLASSINFO("DispId:Source", "420")
    Q_CLASSINFO("DispId:Destination", "421")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:ValueSettings", "257")
    Q_CLASSINFO("DispId:ShowUnit", "258")
    Q_CLASSINFO("DispId:BevelOuter", "259")
    Q_CLASSINFO("DispId:GradientSettings", "260")
    Q_CLASSINFO("DispId:Font", "261")
    Q_CLASSINFO("DispId:ValueFont", "262")
    Q_CLASSINFO("DispId:ShowValue", "263")
    Q_CLASSINFO("DispId:BevelValue", "264")
    Q_CLASSINFO("DispId:ScaleFont", "265")
    Q_CLASSINFO("DispId:ScaleSettings", "266")
    Q_CLASSINFO("DispId:SnapToScale", "267")
    Q_CLASSINFO("DispId:UpdateSignal", "268")
    Q_CLASSINFO("DispId:PointerType", "269")
    Q_CLASSINFO("DispId:PointerSize", "270")
    Q_CLASSINFO("DispId:ActiveColor", "271")
    Q_CLASSINFO("DispId:InactiveColor", "272")
    Q_CLASSINFO("DispId:BevelDial", "273")
    Q_CLASSINFO("DispId:GradientSettingsDial", "274")
    Q_PROPERTY(bool SignalFeedback READ SignalFeedback WRITE setSignalFeedback)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE setUseSignalCycleTime)
    Q_PROPERTY(int32_t CycleTime READ CycleTime WRITE setCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE setIsPaused)
    Q_PROPERTY(QString Source READ Source WRITE setSource)
    Q_PROPERTY(QString Destination READ Destination WRITE setDestination)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(ComPtr<IValueSettings> ValueSettings READ ValueSettings)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE setShowUnit)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<IVTFont> ValueFont READ ValueFont)
    Q_PROPERTY(bool ShowValue READ ShowValue WRITE setShowValue)
    Q_PROPERTY(ComPtr<IBevel> BevelValue READ BevelValue)
    Q_PROPERTY(ComPtr<IVTFont> ScaleFont READ ScaleFont)
    Q_PROPERTY(ComPtr<IScaleSettings> ScaleSettings READ ScaleSettings)
    Q_PROPERTY(bool SnapToScale READ SnapToScale WRITE setSnapToScale)
    Q_PROPERTY(bool UpdateSignal READ UpdateSignal WRITE setUpdateSignal)
    Q_PROPERTY(int32_t PointerType READ PointerType WRITE setPointerType)
    Q_PROPERTY(int32_t PointerSize READ PointerSize WRITE setPointerSize)
    Q_PROPERTY(int32_t ActiveColor READ ActiveColor WRITE setActiveColor)
    Q_PROPERTY(int32_t InactiveColor READ InactiveColor WRITE setInactiveColor)
    Q_PROPERTY(ComPtr<IBevel> BevelDial READ BevelDial)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettingsDial READ GradientSettingsDial)

public:
    explicit TAutoDial(QWidget *instrument) : TActorFace(instrument) {}
    QString Caption() override;
    void setCaption(const QString &value) override;
    ComPtr<IValueSettings> ValueSettings() override;
    bool ShowUnit() override;
    void setShowUnit(bool value) override;
    ComPtr<IBevel> BevelOuter() override;
    ComPtr<IGradientSettings> GradientSettings() override;
    ComPtr<IVTFont> Font() override;
    ComPtr<IVTFont> ValueFont() override;
    bool ShowValue() override;
    void setShowValue(bool value) override;
    ComPtr<IBevel> BevelValue() override;
    ComPtr<IVTFont> ScaleFont() override;
    ComPtr<IScaleSettings> ScaleSettings() override;
    bool SnapToScale() override;
    void setSnapToScale(bool value) override;
    bool UpdateSignal() override;
    void setUpdateSignal(bool value) override;
    int32_t PointerType() override;
    void setPointerType(int32_t value) override;
    int32_t PointerSize() override;
    void setPointerSize(int32_t value) override;
    int32_t ActiveColor() override;
    void setActiveColor(int32_t value) override;
    int32_t InactiveColor() override;
    void setInactiveColor(int32_t value) override;
    // BevelDial and GradientSettingsDial stand beside BevelOuter and GradientSettings and return
    // the same interface types. A body that hands out the object of the wrong pair compiles and
    // shows up only when a script changes the dial and something else is redrawn.
    ComPtr<IBevel> BevelDial() override;
    ComPtr<IGradientSettings> GradientSettingsDial() override;
};

// ISwitch's members, shared by the toggle and rocker switches.
template <class Intf, class Instrument>
class TSwitchFace : public TActorFace<Intf, Instrument>
{
public:
    // Five members are shared by both switches under the ids 256 to 260. OnValue comes before
    // OffValue in this numbering, while the colours and texts in the final classes put Off before
    // On, so an id cannot be worked out from a fixed pattern.
    ComPtr<IBevel> BevelOuter() override;
    ComPtr<IVTFont> Font() override;
    int32_t Orientation() override;
    void setOrientation(int32_t value) override;
    // The switch values are double, whereas the button and the picture box keep PushValue and
    // ReleaseValue as text. Code that copies settings between these kinds has to convert, and text
    // that is not a number has no counterpart here.
    double OnValue() override;
    void setOnValue(double value) override;
    double OffValue() override;
    void setOffValue(double value) override;

protected:
    using TActorFace<Intf, Instrument>::TActorFace;
};

// The ids up to 260 agree with the rocker switch, and from 261 on the two interfaces part. For
// example, 262 is ColorOn here but LEDColorOff there. A client that works with both kinds by id
// may therefore use only the shared range and the actor ids.
class TAutoToggleSwitch final : public TSwitchFace<IToggleSwitch, TToggleSwitch>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IToggleSwitch")
    Q_CLASSINFO("DispId:SignalFeedback", "416")
    Q_CLASSINFO("DispId:UseSignalCycleTime", "417")
    Q_CLASSINFO("DispId:CycleTime", "418")
    Q_CLASSINFO("DispId:IsPaused", "419")
    Q_CLASSINFO("DispId:Source", "420")
    Q_CLASSINFO("DispId:Destination", "421")
    Q_CLASSINFO("DispId:BevelOuter", "256")
    Q_CLASSINFO("DispId:Font", "257")
    Q_CLASSINFO("DispId:Orientation", "258")
    Q_CLASSINFO("DispId:OnValue", "259")
    Q_CLASSINFO("DispId:OffValue", "260")
    Q_CLASSINFO("DispId:ColorOff", "261")
    Q_CLASSINFO("DispId:ColorOn", "262")
    Q_CLASSINFO("DispId:TextOff", "263")
    Q_CLASSINFO("DispId:TextOn", "264")
    Q_PROPERTY(bool SignalFeedback READ SignalFeedback WRITE setSignalFeedback)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE setUseSignalCycleTime)
    Q_PROPERTY(int32_t CycleTime READ CycleTime WRITE setCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE setIsPaused)
    Q_PROPERTY(QString Source READ Source WRITE setSource)
    Q_PROPERTY(QString Destination READ Destination WRITE setDestination)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(int32_t Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(double OnValue READ OnValue WRITE setOnValue)
    Q_PROPERTY(double OffValue READ OffValue WRITE setOffValue)
    Q_PROPERTY(int32_t ColorOff READ ColorOff WRITE setColorOff)
    Q_PROPERTY(int32_t ColorOn READ ColorOn WRITE setColorOn)
    Q_PROPERTY(QString TextOff READ TextOff WRITE setTextOff)
    Q_PROPERTY(QString TextOn READ TextOn WRITE setTextOn)

public:
    explicit TAutoToggleSwitch(QWidget *instrument) : TSwitchFace(instrument) {}
    int32_t ColorOff() override;
    void setColorOff(int32_t value) override;
    int32_t ColorOn() override;
    void setColorOn(int32_t value) override;
    QString TextOff() override;
    void setTextOff(const QString &value) override;
    QString TextOn() override;
    void setTextOn(const QString &value) override;
};

// Offers one Caption for the switch where the toggle switch has TextOff and TextOn, and its
// colours carry the prefix LED. Scripts that handle both kinds by name have to tell them apart for
// these members. LEDHeight, the last one, has the id 264, which is TextOn on the toggle switch.
class TAutoRockerSwitch final : public TSwitchFace<IRockerSwitch, TRockerSwitch>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IRockerSwitch")
    Q_CLASSINFO("DispId:SignalFeedback", "416")
    Q_CLASSINFO("DispId:UseSignalCycleTime", "417")
    Q_CLASSINFO("DispId:CycleTime", "418")
    Q_CLASSINFO("DispId:IsPaused", "419")
    Q_CLASSINFO("DispId:Source", "420")
    Q_CLASSINFO("DispId:Destination", "421")
    Q_CLASSINFO("DispId:BevelOuter", "256")
    Q_CLASSINFO("DispId:Font", "257")
    Q_CLASSINFO("DispId:Orientation", "258")
    Q_CLASSINFO("DispId:OnValue", "259")
    Q_CLASSINFO("DispId:OffValue", "260")
    Q_CLASSINFO("DispId:Caption", "261")
    Q_CLASSINFO("DispId:LEDColorOff", "262")
    Q_CLASSINFO("DispId:LEDColorOn", "263")
    Q_CLASSINFO("DispId:LEDHeight", "264")
    Q_PROPERTY(bool SignalFeedback READ SignalFeedback WRITE setSignalFeedback)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE setUseSignalCycleTime)
    Q_PROPERTY(int32_t CycleTime READ CycleTime WRITE setCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE setIsPaused)
    Q_PROPERTY(QString Source READ Source WRITE setSource)
    Q_PROPERTY(QString Destination READ Destination WRITE setDestination)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(int32_t Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(double OnValue READ OnValue WRITE setOnValue)
    Q_PROPERTY(double OffValue READ OffValue WRITE setOffValue)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int32_t LEDColorOff READ LEDColorOff WRITE setLEDColorOff)
    Q_PROPERTY(int32_t LEDColorOn READ LEDColorOn WRITE setLEDColorOn)
    Q_PROPERTY(int32_t LEDHeight READ LEDHeight WRITE setLEDHeight)

public:
    explicit TAutoRockerSwitch(QWidget *instrument) : TSwitchFace(instrument) {}
    QString Caption() override;
    void setCaption(const QString &value) override;
    int32_t LEDColorOff() override;
    void setLEDColorOff(int32_t value) override;
    int32_t LEDColorOn() override;
    void setLEDColorOn(int32_t value) override;
    int32_t LEDHeight() override;
    void setLEDHeight(int32_t value) override;
};

// No member has the id 261, so ReleaseValue at 260 is followed by Image at 262. Image, BackColor,
// the border and the flags are direct properties, and Font is the only one that hands out an
// object. Transparency concerns the picture alone here, as the name ImageTransparent says; there
// is no Transparent property for the whole button.
class TAutoButton final : public TActorFace<IButton, TButtonInstrument>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IButton")
    Q_CLASSINFO("DispId:SignalFeedback", "416")
    Q_CLASSINFO("DispId:UseSignalCycleTime", "417")
    Q_CLASSINFO("DispId:CycleTime", "418")
    Q_CLASSINFO("DispId:IsPaused", "419")
    Q_CLASSINFO("DispId:Source", "420")
    Q_CLASSINFO("DispId:Destination", "421")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:FlatStyle", "257")
    Q_CLASSINFO("DispId:BorderColor", "258")
    Q_CLASSINFO("DispId:PushValue", "259")
    Q_CLASSINFO("DispId:ReleaseValue", "260")
    Q_CLASSINFO("DispId:Image", "262")
    Q_CLASSINFO("DispId:ImageTransparent", "263")
    Q_CLASSINFO("DispId:ImageAlign", "264")
    Q_CLASSINFO("DispId:ImageMargin", "265")
    Q_CLASSINFO("DispId:ExecuteCommand", "266")
    Q_CLASSINFO("DispId:BackColor", "267")
    Q_CLASSINFO("DispId:BorderWidth", "268")
    Q_CLASSINFO("DispId:Font", "269")
    Q_PROPERTY(bool SignalFeedback READ SignalFeedback WRITE setSignalFeedback)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE setUseSignalCycleTime)
    Q_PROPERTY(int32_t CycleTime READ CycleTime WRITE setCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE setIsPaused)
    Q_PROPERTY(QString Source READ Source WRITE setSource)
    Q_PROPERTY(QString Destination READ Destination WRITE setDestination)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool FlatStyle READ FlatStyle WRITE setFlatStyle)
    Q_PROPERTY(int32_t BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(QString PushValue READ PushValue WRITE setPushValue)
    Q_PROPERTY(QString ReleaseValue READ ReleaseValue WRITE setReleaseValue)
    Q_PROPERTY(QString Image READ Image WRITE setImage)
    Q_PROPERTY(bool ImageTransparent READ ImageTransparent WRITE setImageTransparent)
    Q_PROPERTY(int32_t ImageAlign READ ImageAlign WRITE setImageAlign)
    Q_PROPERTY(int32_t ImageMargin READ ImageMargin WRITE setImageMargin)
    Q_PROPERTY(QString ExecuteCommand READ ExecuteCommand WRITE setExecuteCommand)
    Q_PROPERTY(int32_t BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int32_t BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)

public:
    explicit TAutoButton(QWidget *instrument) : TActorFace(instrument) {}
    QString Caption() override;
    void setCaption(const QString &value) override;
    bool FlatStyle() override;
    void setFlatStyle(bool value) override;
    int32_t BorderColor() override;
    void setBorderColor(int32_t value) override;
    // Push and release values are passed as QString, so a number written by a script arrives as
    // text and whether two values are equal is decided by comparing text. To such a comparison "1"
    // and "1.0" are different values.
    QString PushValue() override;
    void setPushValue(const QString &value) override;
    QString ReleaseValue() override;
    void setReleaseValue(const QString &value) override;
    QString Image() override;
    void setImage(const QString &value) override;
    bool ImageTransparent() override;
    void setImageTransparent(bool value) override;
    int32_t ImageAlign() override;
    void setImageAlign(int32_t value) override;
    int32_t ImageMargin() override;
    void setImageMargin(int32_t value) override;
    // A text property with a getter and a setter, not a method, despite its name. Scripts assign
    // the command to it, and a call in the style of a method finds no Q_INVOKABLE entry.
    QString ExecuteCommand() override;
    void setExecuteCommand(const QString &value) override;
    int32_t BackColor() override;
    void setBackColor(int32_t value) override;
    int32_t BorderWidth() override;
    void setBorderWidth(int32_t value) override;
    ComPtr<IVTFont> Font() override;
};

// Has no ValueSettings object, although it deals with a value; what concerns the value is offered
// as direct properties and fonts. Four members return an IVTFont: Font, UnitFont, ValueFont and
// ValueRangeFont, with the ids 260, 261, 264 and 265. The compiler cannot tell them apart, so a
// new body is best checked against the name.
class TAutoValueEdit final : public TActorFace<IValueEdit, TValueEdit>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IValueEdit")
    Q_CLASSINFO("DispId:SignalFeedback", "416")
    Q_CLASSINFO("DispId:UseSignalCycleTime", "417")
    Q_CLASSINFO("DispId:CycleTime", "418")
    Q_CLASSINFO("DispId:IsPaused", "419")
    Q_CLASSINFO("DispId:Source", "420")
    Q_CLASSINFO("DispId:Destination", "421")
    Q_CLASSINFO("DispId:Caption", "256")
    Q_CLASSINFO("DispId:ShowUnit", "257")
    Q_CLASSINFO("DispId:BevelOuter", "258")
    Q_CLASSINFO("DispId:GradientSettings", "259")
    Q_CLASSINFO("DispId:Font", "260")
    Q_CLASSINFO("DispId:UnitFont", "261")
    Q_CLASSINFO("DispId:ShowValueRange", "262")
    Q_CLASSINFO("DispId:ValueBackColor", "263")
    Q_CLASSINFO("DispId:ValueFont", "264")
    Q_CLASSINFO("DispId:ValueRangeFont", "265")
    Q_CLASSINFO("DispId:ExecuteCommand", "266")
    Q_CLASSINFO("DispId:Value", "267")
    Q_PROPERTY(bool SignalFeedback READ SignalFeedback WRITE setSignalFeedback)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE setUseSignalCycleTime)
    Q_PROPERTY(int32_t CycleTime READ CycleTime WRITE setCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE setIsPaused)
    Q_PROPERTY(QString Source READ Source WRITE setSource)
    Q_PROPERTY(QString Destination READ Destination WRITE setDestination)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE setShowUnit)
    Q_PROPERTY(ComPtr<IBevel> BevelOuter READ BevelOuter)
    Q_PROPERTY(ComPtr<IGradientSettings> GradientSettings READ GradientSettings)
    Q_PROPERTY(ComPtr<IVTFont> Font READ Font)
    Q_PROPERTY(ComPtr<IVTFont> UnitFont READ UnitFont)
    Q_PROPERTY(bool ShowValueRange READ ShowValueRange WRITE setShowValueRange)
    Q_PROPERTY(int32_t ValueBackColor READ ValueBackColor WRITE setValueBackColor)
    Q_PROPERTY(ComPtr<IVTFont> ValueFont READ ValueFont)
    Q_PROPERTY(ComPtr<IVTFont> ValueRangeFont READ ValueRangeFont)
    Q_PROPERTY(QString ExecuteCommand READ ExecuteCommand WRITE setExecuteCommand)
    Q_PROPERTY(QString Value READ Value WRITE setValue)

public:
    explicit TAutoValueEdit(QWidget *instrument) : TActorFace(instrument) {}
    QString Caption() override;
    void setCaption(const QString &value) override;
    bool ShowUnit() override;
    void setShowUnit(bool value) override;
    ComPtr<IBevel> BevelOuter() override;
    ComPtr<IGradientSettings> GradientSettings() override;
    ComPtr<IVTFont> Font() override;
    ComPtr<IVTFont> UnitFont() override;
    bool ShowValueRange() override;
    void setShowValueRange(bool value) override;
    int32_t ValueBackColor() override;
    void setValueBackColor(int32_t value) override;
    ComPtr<IVTFont> ValueFont() override;
    ComPtr<IVTFont> ValueRangeFont() override;
    QString ExecuteCommand() override;
    void setExecuteCommand(const QString &value) override;
    // The value is exchanged as text and not as a double, which sets it apart from OnValue and
    // OffValue of the switches. An empty string is thus a possible argument of the setter, and so
    // is text that is no number.
    QString Value() override;
    void setValue(const QString &value) override;
};

// Adds five members of its own, ids 256 to 260, to the six of the actors. PushValue and
// ReleaseValue have the same ids, 259 and 260, and the same text type as on the button, but 256 is
// Image here and Caption there. It is the only actor face with a Transparent property.
class TAutoPictureBox final : public TActorFace<IPictureBox, TPictureBox>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IPictureBox")
    Q_CLASSINFO("DispId:SignalFeedback", "416")
    Q_CLASSINFO("DispId:UseSignalCycleTime", "417")
    Q_CLASSINFO("DispId:CycleTime", "418")
    Q_CLASSINFO("DispId:IsPaused", "419")
    Q_CLASSINFO("DispId:Source", "420")
    Q_CLASSINFO("DispId:Destination", "421")
    Q_CLASSINFO("DispId:Image", "256")
    Q_CLASSINFO("DispId:SizeMode", "257")
    Q_CLASSINFO("DispId:Transparent", "258")
    Q_CLASSINFO("DispId:PushValue", "259")
    Q_CLASSINFO("DispId:ReleaseValue", "260")
    Q_PROPERTY(bool SignalFeedback READ SignalFeedback WRITE setSignalFeedback)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE setUseSignalCycleTime)
    Q_PROPERTY(int32_t CycleTime READ CycleTime WRITE setCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE setIsPaused)
    Q_PROPERTY(QString Source READ Source WRITE setSource)
    Q_PROPERTY(QString Destination READ Destination WRITE setDestination)
    Q_PROPERTY(QString Image READ Image WRITE setImage)
    Q_PROPERTY(int32_t SizeMode READ SizeMode WRITE setSizeMode)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(QString PushValue READ PushValue WRITE setPushValue)
    Q_PROPERTY(QString ReleaseValue READ ReleaseValue WRITE setReleaseValue)

public:
    explicit TAutoPictureBox(QWidget *instrument) : TActorFace(instrument) {}
    QString Image() override;
    void setImage(const QString &value) override;
    // An enumeration passed as int32_t, so the signature accepts numbers that the picture box may
    // not know. A caller cannot learn from the signature whether a put was taken and has to read
    // the property back.
    int32_t SizeMode() override;
    void setSizeMode(int32_t value) override;
    bool Transparent() override;
    void setTransparent(bool value) override;
    QString PushValue() override;
    void setPushValue(const QString &value) override;
    QString ReleaseValue() override;
    void setReleaseValue(const QString &value) override;
};
