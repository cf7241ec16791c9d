/*
 * Implements the automation objects as thin wrappers around a TMultiplexers or TMultiplexer that
 * they point to but do not own. Calls that need the model fetch it through model(), which checks
 * the connection first, and answer with a plain value or with the automation object of a related
 * model object. Sending decodes its optional arguments on the calling thread and then hands the
 * work to the main thread. Properties() builds a list of named entries whose values are read back
 * through the Qt properties declared in the header, and Select() shows such a list.
 */
#include "veltrix/symbols/MultiplexerAuto.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/MultiplexerSend.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/automation/Enum_Impl.h"
#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

namespace {

// Goes with the DisplayMode entry of Properties(), the one entry of enum type.
const char *const kDisplayModeGuid = "{B201B3A3-A536-4D4E-A919-2730ABC9FED5}";

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

// The integer of a 2- or 4-byte integer argument, else the fallback.
int integerArgument(const Variant &v, int fallback)
{
    // A script may pass a variable by reference, so the reference is resolved first and the type
    // test below sees the value itself.
    const Variant value = v.isByRef() ? v.dereferenced() : v;
    const VARTYPE t = value.valueType();
    // An omitted argument, a string or a floating-point number raises no error here but gives the
    // fallback: the text "2" counts as not given, while a 16-bit 2 is taken.
    return t == VT_I2 || t == VT_I4 ? value.toInt() : fallback;
}

} // namespace

// ---- the collection ----

TAutoMultiplexers::TAutoMultiplexers(TMultiplexers *multiplexers)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTMultiplexers), m_multiplexers(multiplexers)
{
}

TMultiplexers &TAutoMultiplexers::model() const
{
    // Has to come before the dereference, because the pointer is bare and says nothing about
    // whether the collection still exists.
    checkConnected();
    return *m_multiplexers;
}

ComPtr<IVTMultiplexer> TAutoMultiplexers::Item(const Variant &index)
{
    TMultiplexers &m = model();
    // The name lookup is passed in as a callback, and the rule tries the argument as a name before
    // it is taken as a number. A multiplexer whose name looks like a number can therefore be
    // reached by that name.
    const int i = SymbolsAuto::ItemIndex(
        index, m.Count(), [&m](const QString &name) { return m.GetMultiplexerIndexByName(name); },
        SymbolsAuto::TIndexRule::NameThenNumber);
    // The position is zero-based here. m.Item() checks the range itself and returns null outside 0
    // to Count() - 1, so no vector access goes out of bounds.
    return ComPtr<IVTMultiplexer>(AutoObjectOf(m.Item(i)));
}

// Does not touch the model, so no connection check precedes it.
ComPtr<IVTApplication> TAutoMultiplexers::Application() { return SymbolsAuto::Application(); }
ComPtr<IDispatch> TAutoMultiplexers::Parent() { return ComPtr<IDispatch>(AutoObjectOf(model().Parent())); }
int32_t TAutoMultiplexers::Count() { return model().Count(); }

ComPtr<IUnknown> TAutoMultiplexers::NewEnum()
{
    TMultiplexers &m = model();
    // The items are gathered once, in the order in which they were added. A multiplexer added to
    // the symbol afterwards does not join an enumeration already handed out.
    QList<IVTMultiplexer *> items;
    for (int i = 0; i < m.Count(); ++i)
        items << AutoObjectOf(m.Item(i));
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTMultiplexers *>(this), items).get());
}

// ---- one multiplexer ----

TAutoMultiplexer::TAutoMultiplexer(TMultiplexer *mux)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTMultiplexer), m_mux(mux)
{
}

TMultiplexer &TAutoMultiplexer::model() const
{
    // Same rule as for the collection: check first, then dereference the bare pointer.
    checkConnected();
    return *m_mux;
}

QString TAutoMultiplexer::Name() { return model().Name(); }
ComPtr<IVTApplication> TAutoMultiplexer::Application() { return SymbolsAuto::Application(); }
ComPtr<IDispatch> TAutoMultiplexer::Parent() { return ComPtr<IDispatch>(AutoObjectOf(model().Symbol())); }

ComPtr<IVTMultiplexers> TAutoMultiplexer::Collection()
{
    TSymbol *s = model().Symbol();
    // A multiplexer without a symbol belongs to no collection and yields null.
    return s ? ComPtr<IVTMultiplexers>(AutoObjectOf(&s->Multiplexers())) : nullptr;
}

// Bytes outside the buffer read as 0.
int32_t TAutoMultiplexer::MuxData(int32_t Index)
{
    const TDataBuff &d = model().MuxData();
    // The index must lie inside the buffer and also below 8, since the placed value has eight
    // bytes: index 7 can return a byte, index 8 gives 0 whatever the buffer's size.
    return Index >= 0 && Index < d.Size() && Index < 8 ? d.GetData8(Index) : 0;
}

int32_t TAutoMultiplexer::DefaultData(int32_t Index)
{
    const TDataBuff &d = model().DefaultData();
    // No limit of 8 here, unlike MuxData(), because default data can be longer than eight bytes;
    // only the buffer's own size counts.
    return Index >= 0 && Index < d.Size() ? d.GetData8(Index) : 0;
}

int32_t TAutoMultiplexer::MuxLength() { return model().Length(); }
int32_t TAutoMultiplexer::MuxStart() { return model().Start(); }
VtDisplayMode TAutoMultiplexer::DisplayMode() { return model().DisplayMode(); }
bool TAutoMultiplexer::IsRTR() { return model().IsRTR(); }
int32_t TAutoMultiplexer::DataLength() { return model().DataLength(); }
// The model's value is unsigned, so one above 2147483647 arrives as a negative number.
int32_t TAutoMultiplexer::CycleTime() { return int32_t(model().CycleTime()); }
int32_t TAutoMultiplexer::Timeout() { return model().Timeout(); }
bool TAutoMultiplexer::IsTraced() { return model().IsTraced(); }
ComPtr<IVTVariables> TAutoMultiplexer::Variables() { return ComPtr<IVTVariables>(AutoObjectOf(&model().Variables())); }
int32_t TAutoMultiplexer::VisibleVariablesCount() { return model().VisibleVariablesCount(); }
QString TAutoMultiplexer::Comment() { return model().Comment(); }
bool TAutoMultiplexer::IsMotorola() { return model().IsMotorola(); }
// Only the low 32 bits survive, read as signed: 0x100000005 gives 5 and 0xFFFFFFFF gives -1. The
// Value property carries all 64 bits.
int32_t TAutoMultiplexer::MuxValue() { return int32_t(model().MuxValue()); }
int32_t TAutoMultiplexer::Color() { return model().Color(); }
bool TAutoMultiplexer::IsPaused() { return model().IsPaused(); }
// The same number as CycleTime(), offered under a second name.
int32_t TAutoMultiplexer::SendPeriod() { return int32_t(model().CycleTime()); }

ComPtr<IVTTransmitMessage> TAutoMultiplexer::Send(int32_t nBus, const Variant &vSendOptions, const Variant &vCycleTime)
{
    return SendEx(nBus, -1, -1, vSendOptions, vCycleTime);
}

ComPtr<IVTTransmitMessage> TAutoMultiplexer::SendEx(int32_t nBus, int32_t Source, int32_t Destination,
                                                    const Variant &vSendOptions, const Variant &vCycleTime)
{
    TMultiplexer &m = model();
    // Without a usable option the message is sent once.
    const int option = integerArgument(vSendOptions, MultiplexerSend::soOnce);
    // The cycle time counts only for periodic sending. With soPeriodic, no argument and a
    // multiplexer cycle time of 100, cycle is 100; with soOnce, an argument of 250 is ignored and
    // cycle is 0.
    const int cycle = option == MultiplexerSend::soPeriodic ? integerArgument(vCycleTime, int(m.CycleTime())) : 0;
    ComPtr<IVTTransmitMessage> row;
    // The lambda captures locals by reference and row is returned right after, so this relies on
    // OnMain() having finished the call before it returns. A queued call that outlives this
    // function would write to dead variables.
    SymbolsAuto::OnMain([&] { row = MultiplexerSend::SendEx(m, nBus, Source, Destination, option, cycle); });
    return row;
}

QString TAutoMultiplexer::byteOrder() const
{
    return model().IsMotorola() ? QStringLiteral("Motorola") : QStringLiteral("Intel");
}

// The 64 bits are kept, but a value with the top bit set turns negative.
qint64 TAutoMultiplexer::value() const { return qint64(model().Value()); }
int TAutoMultiplexer::minInterval() const { return model().MinInterval(); }

ComPtr<IVTProperties> TAutoMultiplexer::Properties()
{
    TMultiplexer &m = model();
    TProperties *set = SymbolsAuto::NewPropertySet(this, text(Property_MultiplexerType), m.Name());
    // Holds the set while the entries are added through the plain pointer, and is what the caller
    // receives.
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    const QString def = text(Property_CategoryDefinition);
    const QString misc = text(Property_CategoryMisc);
    using SymbolsAuto::AddProperty;
    // The quoted names must match Q_PROPERTY names of TAutoMultiplexer, which the set reads.
    // Renaming one side alone still compiles. BitCount, for instance, is answered by MuxLength().
    AddProperty(set, def, "BitCount", text(Property_BitCount_Display), text(Property_BitCount_Multiplexer_Help),
                vtPropertyTypeInteger);
    AddProperty(set, def, "BitStart", text(Property_BitStart_Display), text(Property_BitStart_Multiplexer_Help),
                vtPropertyTypeInteger);
    AddProperty(set, def, "ByteOrder", text(Property_ByteOrder_Display), text(Property_ByteOrder_Multiplexer_Help),
                vtPropertyTypeString);
    AddProperty(set, def, "Value", text(Property_Value_Display), text(Property_Value_Multiplexer_Help),
                vtPropertyTypeInteger);
    AddProperty(set, misc, "NameStr", text(Property_Name_Display), text(Property_Name_Help), vtPropertyTypeString);
    AddProperty(set, misc, "Comment", text(Property_Comment_Display), text(Property_Comment_Help),
                vtPropertyTypeString);
    const TSymbol *s = m.Symbol();
    // Cycle time and pause state are listed for sending symbols only, the minimum interval and
    // timeout further down for receiving ones. The two tests are independent, so a symbol that
    // passes both gets all four entries, and a multiplexer without a symbol gets none of them.
    if (s && s->IsSend()) {
        AddProperty(set, misc, "CycleTime", text(Property_CycleTime_Display), text(Property_CycleTime_Symbol_Help),
                    vtPropertyTypeInteger, 30007);
        AddProperty(set, misc, "IsPaused", text(Property_IsPaused_Display), text(Property_IsPaused_Symbol_Help),
                    vtPropertyTypeBool, 30007);
    }
    AddProperty(set, misc, "DataLength", text(Property_DataLength_Display), text(Property_DataLength_Help),
                vtPropertyTypeInteger);
    // The 0 fills the place where the direction-dependent entries pass their number, so that the
    // GUID can follow it.
    AddProperty(set, misc, "DisplayMode", text(Property_DisplayMode_Display),
                text(Property_DisplayMode_Multiplexer_Help), vtPropertyTypeEnum, 0, kDisplayModeGuid);
    AddProperty(set, misc, "IsTraced", text(Property_IsTraced_Display), text(Property_IsTraced_Help),
                vtPropertyTypeBool);
    if (s && s->IsReceive()) {
        AddProperty(set, misc, "MinInterval", text(Property_MinInterval_Display),
                    text(Property_MinInterval_Multiplexer_Help), vtPropertyTypeInteger, 30008);
        AddProperty(set, misc, "Timeout", text(Property_Timeout_Display), text(Property_Timeout_Multiplexer_Help),
                    vtPropertyTypeInteger, 30008);
    }
    return result;
}

void TAutoMultiplexer::Select()
{
    // Each call builds a new set. The local pointer holds it during ShowProperties(), and the
    // returned cookie replaces that of an earlier call.
    ComPtr<IVTProperties> set = Properties();
    m_nPropsCookie = SymbolsAuto::ShowProperties(set.get());
}
