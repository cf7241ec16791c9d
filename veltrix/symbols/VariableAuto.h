// The automation faces of a variables collection (IVTVariables) and of one
// variable (IVTVariable) with its property set. Getters read on the calling
// thread; writing a value runs on the main thread. The variable's signal
// comes with the signals collection; until then Signal gives none.
#pragma once

#include "veltrix/symbols/ShownPropertySet.h"

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Messages.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Symbols.h"

// Only pointers and references to the model classes occur below, so these declarations suffice and
// includers are spared the model headers.
class TVariable;
class TVariables;

// Automation object for one TVariables. Members are published by name through the Qt meta-object,
// and the DispId entries give them their COM numbers: 0 makes Item the default member, so a script
// can index the collection directly, and -4 is the standard number that For Each asks for.
class TAutoVariables final : public TAutoIntfObjectEx<IVTVariables>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTVariables")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Count", "3")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)

public:
    // Stores the pointer without taking ownership.
    explicit TAutoVariables(TVariables *variables);

    // Item and Attribute, like NewEnum and MessageToValue, are invokable methods and not Qt
    // properties, since a property read cannot take an argument.
    Q_INVOKABLE ComPtr<IVTVariable> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

private:
    TVariables &model() const;
    TVariables *m_variables;
};

// Automation object for one TVariable. The Qt properties serve two readers, scripts and the
// property set; ByteOrder, NameStr and SLOT exist for the latter and therefore have no DispId
// entry. DispId 0 makes Name the default member. The interface template has to stay the first
// base, because moc expects the QObject branch there.
class TAutoVariable final : public TAutoIntfObjectEx<IVTVariable, IVTPropertiesProvider, ISelectableItem>,
                              public TShownPropertySet
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTVariable")
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Collection", "3")
    Q_CLASSINFO("DispId:Value", "4")
    Q_CLASSINFO("DispId:Unit", "5")
    Q_CLASSINFO("DispId:DataType", "6")
    Q_CLASSINFO("DispId:DisplayMode", "7")
    Q_CLASSINFO("DispId:Factor", "8")
    Q_CLASSINFO("DispId:Offset", "9")
    Q_CLASSINFO("DispId:QualifiedName", "10")
    Q_CLASSINFO("DispId:Comment", "11")
    Q_CLASSINFO("DispId:Min", "12")
    Q_CLASSINFO("DispId:Max", "13")
    Q_CLASSINFO("DispId:IsTraced", "14")
    Q_CLASSINFO("DispId:IsMotorola", "15")
    Q_CLASSINFO("DispId:MessageToValue", "16")
    Q_CLASSINFO("DispId:BitCount", "17")
    Q_CLASSINFO("DispId:BitStart", "18")
    Q_CLASSINFO("DispId:Signal", "19")
    Q_CLASSINFO("DispId:DefaultValue", "20")
    Q_CLASSINFO("DispId:EnumName", "21")
    Q_CLASSINFO("DispId:IsStandard", "22")
    Q_CLASSINFO("DispId:OutputFormat", "23")
    Q_CLASSINFO("DispId:AutoTransmit", "24")
    Q_CLASSINFO("DispId:DecimalPlaces", "25")
    Q_CLASSINFO("DispId:LongName", "26")
    Q_CLASSINFO("DispId:Enum", "27")
    Q_CLASSINFO("DispId:SPN", "32")
    Q_CLASSINFO("DispId:AttributeCount", "48")
    Q_CLASSINFO("DispId:Attribute", "49")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(ComPtr<IVTVariables> Collection READ Collection)
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(QString Unit READ Unit)
    Q_PROPERTY(int DataType READ dataType)
    Q_PROPERTY(int DisplayMode READ displayMode)
    Q_PROPERTY(double Factor READ Factor)
    Q_PROPERTY(double Offset READ Offset)
    Q_PROPERTY(QString QualifiedName READ QualifiedName)
    Q_PROPERTY(QString Comment READ Comment)
    Q_PROPERTY(double Min READ Min)
    Q_PROPERTY(double Max READ Max)
    Q_PROPERTY(bool IsTraced READ IsTraced)
    Q_PROPERTY(bool IsMotorola READ IsMotorola)
    Q_PROPERTY(int BitCount READ BitCount)
    Q_PROPERTY(int BitStart READ BitStart)
    Q_PROPERTY(ComPtr<IVTSignal> Signal READ Signal)
    Q_PROPERTY(Variant DefaultValue READ DefaultValue)
    Q_PROPERTY(QString EnumName READ EnumName)
    Q_PROPERTY(bool IsStandard READ IsStandard)
    Q_PROPERTY(int OutputFormat READ outputFormat)
    Q_PROPERTY(bool AutoTransmit READ AutoTransmit WRITE setAutoTransmit)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces)
    Q_PROPERTY(QString LongName READ LongName)
    Q_PROPERTY(ComPtr<IVTEnum> Enum READ Enum)
    Q_PROPERTY(int SPN READ SPN)
    Q_PROPERTY(int AttributeCount READ AttributeCount)
    // Read by the property set.
    Q_PROPERTY(QString ByteOrder READ byteOrder)
    Q_PROPERTY(QString NameStr READ Name)
    Q_PROPERTY(int SLOT READ slot)

public:
    explicit TAutoVariable(TVariable *variable);
    // Hands out the bare pointer without the connection check that model() makes, so a caller that
    // wants to follow it must know that the variable still exists.
    TVariable *variable() const { return m_variable; }

    QString Name() override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    ComPtr<IVTVariables> Collection() override;
    double Value() override;
    // Has no effect on string variables.
    void setValue(double value) override;
    QString Unit() override;
    VtDataType DataType() override;
    VtDisplayMode DisplayMode() override;
    double Factor() override;
    double Offset() override;
    QString QualifiedName() override;
    QString Comment() override;
    double Min() override;
    double Max() override;
    bool IsTraced() override;
    bool IsMotorola() override;
    // A null message raises E_POINTER; a type without a numeric decoder gives 0.0.
    Q_INVOKABLE double MessageToValue(IVTMessage *pMessage) override;
    int32_t BitCount() override;
    int32_t BitStart() override;
    ComPtr<IVTSignal> Signal() override;
    Variant DefaultValue() override;
    QString EnumName() override;
    bool IsStandard() override;
    VtOutputFormat OutputFormat() override;
    bool AutoTransmit() override;
    // Together with setValue the only setter here; the other properties are read-only for scripts.
    void setAutoTransmit(bool value) override;
    int32_t DecimalPlaces() override;
    QString LongName() override;
    ComPtr<IVTEnum> Enum() override;
    int32_t SPN() override;
    int32_t AttributeCount() override;
    // Takes 1 to AttributeCount and returns the whole "name=value" text, not just the value.
    Q_INVOKABLE QString Attribute(int32_t Index) override;

    // Builds a new set at each call, so changes in which J1939 entries apply show up the next time
    // it is asked for.
    ComPtr<IVTProperties> Properties() override;
    // Required by the interface, but this class has no work to do around a property update, so
    // both are empty.
    void BeginUpdateProperties() override {}
    void EndUpdateProperties() override {}
    void Select() override;

    // The interface getters return enum types while the Qt properties are declared as int. These
    // wrappers do the conversion, so DataType, DisplayMode and OutputFormat each have a lower-case
    // twin that must be kept in step.
    int dataType() { return DataType(); }
    int displayMode() { return DisplayMode(); }
    int outputFormat() { return OutputFormat(); }
    QString byteOrder() const;
    // Stays 0 when the variable was given no slot, and Properties then leaves the entry out.
    int slot() const;

private:
    // Being const, it can serve byteOrder and slot, yet it returns a variable that can be changed:
    // the const covers the pointer, not the object behind it.
    TVariable &model() const;
    // Not owned, and set only in the constructor, so one automation object stands for the same
    // variable all its life.
    TVariable *m_variable;
};
