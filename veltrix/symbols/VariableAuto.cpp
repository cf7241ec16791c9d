/*
 * Lets automation clients read the variables of the model and change a few things in them. Calls
 * that need the model go through model(), which runs checkConnected before it follows the stored
 * pointer, and results that are model objects themselves are turned into automation objects by
 * AutoObjectOf. A value is decoded from the multiplexer's data, from the variable's own copy or
 * from a message the caller passes in, while a written value goes through MultiplexerSend.
 * Properties describes a variable as a set of entries that name the Qt properties of the
 * automation object, and Select shows such a set.
 */
#include "veltrix/symbols/VariableAuto.h"

#include "veltrix/symbols/Enum.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/MultiplexerSend.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/Variables.h"

#include "common/automation/Enum_Impl.h"
#include "common/automation/Properties.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/TypeLib.h"

namespace {

// These three go to AddProperty in Properties together with vtPropertyTypeEnum, each for the
// property its name mentions. The property itself delivers a plain int, so the GUID is what tells
// one enum type from another.
const char *const kDataTypeGuid = "{23FF7BED-A978-4212-9494-02D1DAA8F9A5}";
const char *const kDisplayModeGuid = "{B201B3A3-A536-4D4E-A919-2730ABC9FED5}";
const char *const kOutputFormatGuid = "{87522C61-B27F-481C-ABFA-0CF950B72B27}";

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

} // namespace

// ---- the collection ----

TAutoVariables::TAutoVariables(TVariables *variables)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTVariables), m_variables(variables)
{
}

// The one place where the collection pointer is followed. The check has to stay ahead of the
// dereference, because the pointer is raw and does not keep the collection alive.
TVariables &TAutoVariables::model() const
{
    checkConnected();
    return *m_variables;
}

ComPtr<IVTVariable> TAutoVariables::Item(const Variant &index)
{
    // The reference is fetched once, so the count, the name search in the lambda and the final
    // access all work on the same collection.
    TVariables &v = model();
    const int i = SymbolsAuto::ItemIndex(
        index, v.Count(), [&v](const QString &name) { return v.GetVariableIndexByName(name); },
        SymbolsAuto::TIndexRule::NameThenNumber);
    // The index is used without another range test here, so ItemIndex must have dealt with unknown
    // names and numbers before this point.
    return ComPtr<IVTVariable>(AutoObjectOf(v.Item(i)));
}

ComPtr<IVTApplication> TAutoVariables::Application() { return SymbolsAuto::Application(); }

// The multiplexer of its variables; none for the virtual variables of a file.
ComPtr<IDispatch> TAutoVariables::Parent() { return ComPtr<IDispatch>(AutoObjectOf(model().Owner())); }

int32_t TAutoVariables::Count() { return model().Count(); }

ComPtr<IUnknown> TAutoVariables::NewEnum()
{
    TVariables &v = model();
    // The list is filled completely before the enumerator is created, so a loop in a script walks
    // the variables present at this call. An empty collection gives an enumerator over an empty
    // list.
    QList<IVTVariable *> items;
    for (int i = 0; i < v.Count(); ++i)
        items << AutoObjectOf(v.Item(i));
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTVariables *>(this), items).get());
}

// ---- one variable ----

TAutoVariable::TAutoVariable(TVariable *variable)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTVariable), m_variable(variable)
{
}

// Same rule as for the collection: check first, then dereference. Methods below call it once and
// keep the reference when they need the variable several times.
TVariable &TAutoVariable::model() const
{
    checkConnected();
    return *m_variable;
}

QString TAutoVariable::Name() { return model().Name(); }
ComPtr<IVTApplication> TAutoVariable::Application() { return SymbolsAuto::Application(); }
ComPtr<IDispatch> TAutoVariable::Parent() { return ComPtr<IDispatch>(AutoObjectOf(model().Parent())); }

ComPtr<IVTVariables> TAutoVariable::Collection()
{
    // A variable of a multiplexer belongs to that multiplexer's list. One without a parent is
    // looked up among the virtual variables of its symbols, and one with neither, which the
    // constructor of TVariable permits, yields null.
    TVariable &v = model();
    if (v.Parent())
        return ComPtr<IVTVariables>(AutoObjectOf(&v.Parent()->Variables()));
    return v.Symbols() ? ComPtr<IVTVariables>(AutoObjectOf(&v.Symbols()->VirtualVariables())) : nullptr;
}

// Reads the current value, not a stored result: the bytes are decoded anew at each call. A return
// of 0.0 can also mean that the type has no numeric decoder or that there are no bytes to decode,
// so it does not prove that a zero was received.
double TAutoVariable::Value()
{
    TVariable &v = model();
    if (v.Parent())
        return v.GetValueFromData(v.Parent()->Data());
    // Without a multiplexer the own copy is the only source. It starts at the field's first byte,
    // and the decoder allows for that through the buffer's ParentIsMsg flag. A stand-alone signal
    // has no own copy, hence the null test.
    return v.OwnData() ? v.GetValueFromData(*v.OwnData()) : 0.0;
}

void TAutoVariable::setValue(double value)
{
    TVariable &v = model();
    // A string variable cannot take a double. The call returns silently, so a script gets no error
    // and the data stays as it was.
    if (v.DataType() == vtDataTypeString)
        return;
    // The lambda captures v and the parameter value by reference, so it may only run while this
    // call is still on the stack. model() has already been checked on the calling thread by then.
    SymbolsAuto::OnMain([&] { MultiplexerSend::WriteValue(v, value, -1, -1); });
}

QString TAutoVariable::Unit() { return model().Unit(); }
VtDataType TAutoVariable::DataType() { return model().DataType(); }
VtDisplayMode TAutoVariable::DisplayMode() { return model().DisplayMode(); }
double TAutoVariable::Factor() { return model().Factor(); }
double TAutoVariable::Offset() { return model().Offset(); }
QString TAutoVariable::QualifiedName() { return model().GetQualifiedName(); }
QString TAutoVariable::Comment() { return model().Comment(); }
double TAutoVariable::Min() { return model().Min(); }
double TAutoVariable::Max() { return model().Max(); }
bool TAutoVariable::IsTraced() { return model().IsTraced(); }
bool TAutoVariable::IsMotorola() { return model().IsMotorola(); }

// Decodes this variable from a message the caller supplies, in a temporary buffer, so the
// multiplexer's current data is neither read nor changed. The message is not matched against the
// symbol here: its bytes are decoded as they are.
double TAutoVariable::MessageToValue(IVTMessage *pMessage)
{
    TVariable &v = model();
    if (!pMessage)
        throw EOleSysError(E_POINTER, ZentGetResourceString(Symbols_NoInterfacePointer));
    // Types without a numeric decoder leave before any byte is copied. A null message has raised
    // its error by then, whatever the type.
    if (!v.ProcGetValue())
        return 0.0;
    // Create takes a 16-bit length, and the clamp keeps the cast from wrapping: 65536 would become
    // 0, but is cut to 65535 instead. A negative length becomes 0 and the copy loop does not run.
    const int n = std::clamp(pMessage->DataLength(), 0, 0xFFFF);
    std::unique_ptr<TDataBuff> data = TDataBuff::Create(uint16_t(n));
    // Must be set before decoding, since it makes bit positions count from the start of the
    // message. With a bit start of 20 the decoder then uses bit 20; without the flag it would use
    // 20 % 8 = 4 in byte 0 and read the wrong field.
    data->ParentIsMsg = true;
    for (int i = 0; i < n; ++i)
        data->SetData8(i, uint8_t(pMessage->Data(i)));
    return v.GetValueFromData(*data);
}

int32_t TAutoVariable::BitCount() { return model().BitCount(); }
int32_t TAutoVariable::BitStart() { return model().BitStart(); }
ComPtr<IVTSignal> TAutoVariable::Signal() { return ComPtr<IVTSignal>(AutoObjectOf(model().Signal())); }

Variant TAutoVariable::DefaultValue() { return SymbolsAuto::ToVariant(model().DefaultValue()); }
QString TAutoVariable::EnumName()
{
    // Variables without a value table have no enum, and for them the name is an empty string.
    TEnum *e = model().Enum();
    return e ? e->Name() : QString();
}
bool TAutoVariable::IsStandard() { return model().IsStandard(); }
VtOutputFormat TAutoVariable::OutputFormat() { return model().OutputFormat(); }
bool TAutoVariable::AutoTransmit() { return model().AutoTransmit(); }
void TAutoVariable::setAutoTransmit(bool value) { model().SetAutoTransmit(value); }
int32_t TAutoVariable::DecimalPlaces() { return model().DecimalPlaces(); }
QString TAutoVariable::LongName() { return model().LongName(); }
ComPtr<IVTEnum> TAutoVariable::Enum() { return ComPtr<IVTEnum>(AutoObjectOf(model().Enum())); }
int32_t TAutoVariable::SPN() { return model().SPN(); }
int32_t TAutoVariable::AttributeCount() { return int32_t(model().Attributes().size()); }

QString TAutoVariable::Attribute(int32_t Index)
{
    // The range test and the access use the same local list. Index counts from 1: with three
    // attributes, 1 gives a[0] and 3 gives a[2], while 0 and 4 give an empty string and no error.
    const QStringList a = model().Attributes();
    return Index >= 1 && Index <= a.size() ? a[Index - 1] : QString();
}

// These words are fixed, unlike the captions in Properties, which come from the string resources.
QString TAutoVariable::byteOrder() const
{
    return model().IsMotorola() ? QStringLiteral("Motorola") : QStringLiteral("Intel");
}

int TAutoVariable::slot() const { return model().Slot(); }

ComPtr<IVTProperties> TAutoVariable::Properties()
{
    TVariable &v = model();
    TProperties *set = SymbolsAuto::NewPropertySet(this, text(Property_VariableType), v.Name());
    // The smart pointer holds the set while it is being filled, and set remains as the concrete
    // type that AddProperty takes.
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    const QString def = text(Property_CategoryDefinition);
    const QString misc = text(Property_CategoryMisc);
    const QString data = text(Property_CategoryData);
    using SymbolsAuto::AddProperty;
    // The third argument must match a Q_PROPERTY name of TAutoVariable, through which the value is
    // read. Renaming one there means changing the string here, and the compiler does not notice a
    // mismatch.
    AddProperty(set, def, "ByteOrder", text(Property_ByteOrder_Display), text(Property_ByteOrder_Variable_Help),
                vtPropertyTypeString);
    AddProperty(set, def, "BitCount", text(Property_BitCount_Display), text(Property_BitCount_Variable_Help),
                vtPropertyTypeInteger);
    AddProperty(set, def, "BitStart", text(Property_BitStart_Display), text(Property_BitStart_Variable_Help),
                vtPropertyTypeInteger);
    AddProperty(set, misc, "NameStr", text(Property_Name_Display), text(Property_Name_Help), vtPropertyTypeString);
    AddProperty(set, misc, "Comment", text(Property_Comment_Display), text(Property_Comment_Help),
                vtPropertyTypeString);
    AddProperty(set, data, "DataType", text(Property_DataType_Display), text(Property_DataType_Variable_Help),
                vtPropertyTypeEnum, 30003, kDataTypeGuid);
    AddProperty(set, data, "DefaultValue", text(Property_DefaultValue_Display),
                text(Property_DefaultValue_Variable_Help), vtPropertyTypeString, 30005);
    AddProperty(set, data, "Factor", text(Property_Factor_Display), text(Property_Factor_Variable_Help),
                vtPropertyTypeFloat, 30005);
    AddProperty(set, data, "Offset", text(Property_Offset_Display), text(Property_Offset_Variable_Help),
                vtPropertyTypeFloat, 30005);
    AddProperty(set, misc, "DisplayMode", text(Property_DisplayMode_Display), text(Property_DisplayMode_Variable_Help),
                vtPropertyTypeEnum, 30004, kDisplayModeGuid);
    AddProperty(set, misc, "EnumName", text(Property_EnumName_Display), text(Property_EnumName_Help),
                vtPropertyTypeString, 30005);
    AddProperty(set, misc, "DecimalPlaces", text(Property_DecimalPlaces_Display),
                text(Property_DecimalPlaces_Variable_Help), vtPropertyTypeInteger);
    AddProperty(set, misc, "IsStandard", text(Property_IsStandard_Display), text(Property_IsStandard_Help),
                vtPropertyTypeBool, 30004);
    AddProperty(set, misc, "IsTraced", text(Property_IsTraced_Display), text(Property_IsTraced_Help),
                vtPropertyTypeBool, 30004);
    AddProperty(set, data, "Max", text(Property_Max_Display), text(Property_Max_Help), vtPropertyTypeFloat, 30005);
    AddProperty(set, data, "Min", text(Property_Min_Display), text(Property_Min_Help), vtPropertyTypeFloat, 30005);
    AddProperty(set, misc, "OutputFormat", text(Property_OutputFormat_Display), text(Property_OutputFormat_Help),
                vtPropertyTypeEnum, 30004, kOutputFormatGuid);
    AddProperty(set, misc, "Unit", text(Property_Unit_Display), text(Property_Unit_Variable_Help),
                vtPropertyTypeString, 30005);
    // The J1939 category appears only for a positive SPN, and SLOT only inside it. SPN 100 with
    // slot 0 shows SPN alone; SPN 0 with slot 5 shows neither.
    if (v.SPN() > 0) {
        const QString j1939 = text(Property_CategoryJ1939);
        AddProperty(set, j1939, "SPN", text(Property_J1939SPN_Display), text(Property_J1939SPN_Help),
                    vtPropertyTypeInteger);
        // The closing true is passed for this entry alone, so the two optional arguments before it
        // have to be written out.
        if (v.Slot() > 0)
            AddProperty(set, j1939, "SLOT", text(Property_J1939SLOT_Display), text(Property_J1939SLOT_Help),
                        vtPropertyTypeInteger, 0, nullptr, true);
    }
    return result;
}

void TAutoVariable::Select()
{
    ComPtr<IVTProperties> set = Properties();
    // The returned cookie is kept in an inherited member, so it outlives the local pointer to the
    // set.
    m_nPropsCookie = SymbolsAuto::ShowProperties(set.get());
}
