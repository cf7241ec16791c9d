// The automation faces of the signals collection (IVTSignals) and of one
// signal (IVTSignal). Getters read on the calling thread; every setter and
// every write (also the writes with J1939 addresses) is carried to the main
// thread, where the signals, the receive path and the windows live.
#pragma once

#include "veltrix/symbols/ShownPropertySet.h"

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <functional>

// Presents the signal collection and a single signal to automation clients, each through one
// class. Both classes declare their members twice: as overrides for callers that use the
// interface, and as Qt properties, invokables and dispatch ids for callers that go by name. Each
// object holds only a plain pointer to its model object, which the private model() hands out as a
// reference. Dialogs and trace reading come in through static std::function hooks, so this header
// needs no types from those packages.
class TSignal;
class TSignals;

// Two dispatch ids have a fixed meaning in COM: 0 makes Item the default member, so a script can
// index the collection directly, and -4 is the id that a For Each loop asks for to get its
// enumerator. Neither can be renumbered without breaking those forms.
class TAutoSignals final : public TAutoIntfObjectEx<IVTSignals, IVTPropertiesProvider, ISelectableItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTSignals")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Count", "3")
    Q_CLASSINFO("DispId:Add", "4")
    Q_CLASSINFO("DispId:Remove", "5")
    Q_CLASSINFO("DispId:SelectSignal", "6")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_CLASSINFO("DispId:SelectSignals", "7")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)

public:
    // The signal selection dialogs of the dialog package, set by the program.
    using TSelectOne = std::function<ComPtr<IVTSignal>(IVTSignal *previous)>;
    using TSelectMany = std::function<QList<ComPtr<IVTSignal>>()>;
    // Static, so one pair of dialogs serves the whole program and not one collection object.
    // TSelectOne has the shape of SelectSignal, with a previous signal in and one signal out;
    // TSelectMany takes nothing and gives a list, as SelectSignals does.
    static void SetSelectDialogs(TSelectOne one, TSelectMany many);

    explicit TAutoSignals(TSignals *signalList);

    // The index is a Variant, so the type of the key is known only at run time. The model's own
    // TSignals::Item takes an int that counts from 0 and answers null outside the range.
    Q_INVOKABLE ComPtr<IVTSignal> Item(const Variant &Index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    // In the model, TSignals::AddSignal picks a free name when given an empty one and answers null
    // when the name is taken.
    Q_INVOKABLE ComPtr<IVTSignal> Add(const Variant &vName) override;
    Q_INVOKABLE void Remove(IVTSignal *pSignal) override;
    Q_INVOKABLE ComPtr<IVTSignal> SelectSignal(const Variant &vPreviousSig) override;
    // By COM convention the caller queries the returned IUnknown for IEnumVARIANT.
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;
    // The choice travels as a single Variant, because a QList of interface pointers, which the
    // dialog hook returns, is not an automation type.
    Q_INVOKABLE Variant SelectSignals() override;

    // The collection's property set holds its count only.
    ComPtr<IVTProperties> Properties() override;
    // Nothing is collected between the two calls, so they have no effect here, paired or not.
    void BeginUpdateProperties() override {}
    void EndUpdateProperties() override {}
    void Select() override;

private:
    // The result is a reference, so the calling members have no null to test.
    TSignals &model() const;
    // Not owned: this pointer does not keep the collection alive, and TSignals::Cleanup deletes
    // the global one whatever references clients still hold.
    TSignals *m_signals;
};

// A new member needs three things under the very same name: the override, the Q_PROPERTY or
// Q_INVOKABLE, and the DispId entry. Ids in use must keep their numbers, since clients bound early
// have them compiled in. The last five properties have no DispId entry because they are not part
// of the client's interface.
class TAutoSignal final : public TAutoIntfObjectEx<IVTSignal, IVTPropertiesProvider, ISelectableItem>,
                              public TShownPropertySet
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTSignal")
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Collection", "2")
    Q_CLASSINFO("DispId:Value", "3")
    Q_CLASSINFO("DispId:Unit", "4")
    Q_CLASSINFO("DispId:DataType", "5")
    Q_CLASSINFO("DispId:Comment", "6")
    Q_CLASSINFO("DispId:Min", "7")
    Q_CLASSINFO("DispId:Max", "8")
    Q_CLASSINFO("DispId:RegisterCallback", "9")
    Q_CLASSINFO("DispId:UnregisterCallback", "10")
    Q_CLASSINFO("DispId:StringValue", "11")
    Q_CLASSINFO("DispId:RawValue", "12")
    Q_CLASSINFO("DispId:InitValue", "13")
    Q_CLASSINFO("DispId:EnumName", "14")
    Q_CLASSINFO("DispId:Source", "15")
    Q_CLASSINFO("DispId:SourceKind", "16")
    Q_CLASSINFO("DispId:ValueChangeTime", "17")
    Q_CLASSINFO("DispId:ShortName", "18")
    Q_CLASSINFO("DispId:DecimalPlaces", "19")
    Q_CLASSINFO("DispId:LongName", "20")
    Q_CLASSINFO("DispId:Enum", "21")
    Q_CLASSINFO("DispId:StatisticsEnabled", "32")
    Q_CLASSINFO("DispId:RunningMin", "33")
    Q_CLASSINFO("DispId:RunningMinTime", "34")
    Q_CLASSINFO("DispId:RunningMax", "35")
    Q_CLASSINFO("DispId:RunningMaxTime", "36")
    Q_CLASSINFO("DispId:RunningMean", "37")
    Q_CLASSINFO("DispId:BeginUpdate", "48")
    Q_CLASSINFO("DispId:EndUpdate", "49")
    Q_CLASSINFO("DispId:SetValue", "64")
    Q_CLASSINFO("DispId:SetStringValue", "65")
    Q_CLASSINFO("DispId:SetRawValue", "66")
    Q_CLASSINFO("DispId:CalculateStatisticsFromTracer", "67")
    Q_CLASSINFO("DispId:AutoTransmit", "68")
    Q_CLASSINFO("DispId:Category", "69")
    Q_CLASSINFO("DispId:Timeout", "70")
    Q_CLASSINFO("DispId:SPN", "80")
    Q_CLASSINFO("DispId:SourceAddress", "81")
    Q_CLASSINFO("DispId:DestinationAddress", "82")
    Q_CLASSINFO("DispId:AttributeCount", "96")
    Q_CLASSINFO("DispId:Attribute", "97")
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IVTSignals> Collection READ Collection)
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(QString Unit READ Unit WRITE setUnit)
    Q_PROPERTY(int DataType READ dataTypeInt WRITE setDataTypeInt)
    Q_PROPERTY(QString Comment READ Comment WRITE setComment)
    Q_PROPERTY(double Min READ Min WRITE setMin)
    Q_PROPERTY(double Max READ Max WRITE setMax)
    Q_PROPERTY(QString StringValue READ StringValue WRITE setStringValue)
    Q_PROPERTY(QString RawValue READ RawValue WRITE setRawValue)
    Q_PROPERTY(Variant InitValue READ InitValue)
    Q_PROPERTY(QString EnumName READ EnumName WRITE setEnumName)
    Q_PROPERTY(ComPtr<IDispatch> Source READ Source)
    Q_PROPERTY(QString SourceKind READ SourceKind)
    Q_PROPERTY(double ValueChangeTime READ ValueChangeTime)
    Q_PROPERTY(QString ShortName READ ShortName)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(QString LongName READ LongName WRITE setLongName)
    Q_PROPERTY(ComPtr<IVTEnum> Enum READ Enum)
    Q_PROPERTY(bool StatisticsEnabled READ StatisticsEnabled WRITE setStatisticsEnabled)
    Q_PROPERTY(double RunningMin READ RunningMin)
    Q_PROPERTY(double RunningMinTime READ RunningMinTime)
    Q_PROPERTY(double RunningMax READ RunningMax)
    Q_PROPERTY(double RunningMaxTime READ RunningMaxTime)
    Q_PROPERTY(double RunningMean READ RunningMean)
    Q_PROPERTY(bool AutoTransmit READ AutoTransmit WRITE setAutoTransmit)
    Q_PROPERTY(QString Category READ Category WRITE setCategory)
    Q_PROPERTY(int Timeout READ Timeout WRITE setTimeout)
    Q_PROPERTY(int SPN READ SPN)
    Q_PROPERTY(int SourceAddress READ SourceAddress)
    Q_PROPERTY(int DestinationAddress READ DestinationAddress)
    Q_PROPERTY(int AttributeCount READ AttributeCount)
    // Read by the property set only.
    Q_PROPERTY(double ValueChangeDateTime READ valueChangeDateTime)
    Q_PROPERTY(QString InitValueString READ initValueString WRITE setInitValueString)
    Q_PROPERTY(double RunningMaxDateTime READ runningMaxDateTime)
    Q_PROPERTY(double RunningMinDateTime READ runningMinDateTime)
    Q_PROPERTY(int SLOT READ slot)

public:
    explicit TAutoSignal(TSignal *signal);
    // The way back from an automation object to its model object; it returns the bare pointer,
    // where model() gives a reference.
    TSignal *signal() const { return m_signal; }

    // The collection has a say in a rename: TSignals::Rename refuses an empty name and one that
    // another signal holds. This setter has no return value that could report it.
    void setName(const QString &value) override;
    QString Name() override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTSignals> Collection() override;
    double Value() override;
    // Writes without J1939 addresses. On the sink's side, the plain SetValue is SetValueEx with -1
    // for both addresses.
    void setValue(double value) override;
    QString Unit() override;
    void setUnit(const QString &value) override;
    VtDataType DataType() override;
    void setDataType(VtDataType value) override;
    QString Comment() override;
    void setComment(const QString &value) override;
    double Min() override;
    void setMin(double value) override;
    double Max() override;
    void setMax(double value) override;
    // Registered callbacks are told when TSignals::RemoveSignal takes the signal out, but not when
    // TSignals::Clear frees all signals.
    Q_INVOKABLE void RegisterCallback(IVTSignalCallback *pCallback) override;
    Q_INVOKABLE void UnregisterCallback(IVTSignalCallback *pCallback) override;
    QString StringValue() override;
    void setStringValue(const QString &value) override;
    QString RawValue() override;
    void setRawValue(const QString &value) override;
    // Has no setter: among these members only setInitValueString writes an initial value, and that
    // one serves the property set.
    Variant InitValue() override;
    void setEnumName(const QString &value) override;
    QString EnumName() override;
    // Typed as plain IDispatch, so the signature does not fix what kind of object comes back.
    ComPtr<IDispatch> Source() override;
    QString SourceKind() override;
    double ValueChangeTime() override;
    QString ShortName() override;
    int32_t DecimalPlaces() override;
    void setDecimalPlaces(int32_t value) override;
    void setLongName(const QString &value) override;
    QString LongName() override;
    ComPtr<IVTEnum> Enum() override;
    bool StatisticsEnabled() override;
    void setStatisticsEnabled(bool value) override;
    double RunningMin() override;
    double RunningMinTime() override;
    double RunningMax() override;
    double RunningMaxTime() override;
    double RunningMean() override;
    // This pair belongs to the signal's own interface, with ids 48 and 49. It is separate from
    // BeginUpdateProperties and EndUpdateProperties, whose bodies are empty.
    Q_INVOKABLE void BeginUpdate() override;
    Q_INVOKABLE void EndUpdate() override;
    // Differs from the property setter setValue by the capital letter and the two addresses, so
    // take care which one a call names. In the bodies of this and the next two methods, the
    // parameter Source hides the method Source().
    Q_INVOKABLE void SetValue(double v, int32_t Source, int32_t Destination) override;
    Q_INVOKABLE void SetStringValue(const QString &bstr, int32_t Source, int32_t Destination) override;
    Q_INVOKABLE void SetRawValue(const QString &bstr, int32_t Source, int32_t Destination) override;
    Q_INVOKABLE void CalculateStatisticsFromTracer(IVTTracer *pTracer) override;
    bool AutoTransmit() override;
    void setAutoTransmit(bool value) override;
    QString Category() override;
    void setCategory(const QString &value) override;
    int32_t Timeout() override;
    void setTimeout(int32_t value) override;
    int32_t SPN() override;
    int32_t SourceAddress() override;
    int32_t DestinationAddress() override;
    int32_t AttributeCount() override;
    Q_INVOKABLE QString Attribute(int32_t Index) override;

    // The DataType property is declared as int, so it needs accessors of that type. Both only
    // convert and then take the same path as DataType and setDataType. The cast does no range
    // check: a number outside the enum arrives in setDataType unchanged.
    int dataTypeInt() { return DataType(); }
    void setDataTypeInt(int value) { setDataType(VtDataType(value)); }
    // The property set reads this instead of ValueChangeTime, which is the form clients get; the
    // running minimum and maximum times come in the same two forms.
    double valueChangeDateTime();
    QString initValueString();
    void setInitValueString(const QString &value);
    double runningMaxDateTime();
    double runningMinDateTime();
    int slot();

    // The property set: the definition read-only for a bound signal, the
    // J1939 entries only for a signal with an SPN.
    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override {}
    void EndUpdateProperties() override {}
    void Select() override;

    // The values of the signal's multiplexer in the entries of a trace:
    // calls add(data bytes, date-time) for each. Set by the tracer's side.
    using TTraceValues = std::function<void(IVTTracer *tracer, const TSignal &signal,
                                            const std::function<void(double value, double dateTime)> &add)>;
    // One hook serves all signals, which is why the signal is passed to it as an argument. Values
    // come back one by one through add, so no list of the whole trace has to be built.
    static void SetTraceValues(TTraceValues values);

private:
    TSignal &model() const;
    // Not owned: TSignals holds the signal in a unique_ptr. A client's reference keeps this
    // automation object alive, but not the signal behind it.
    TSignal *m_signal;
};
