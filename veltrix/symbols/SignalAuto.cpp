/*
 * Offers signals and their collection to automation clients. Calls that touch a signal or the list
 * first pass model(), which checks that the object is still connected; work that can reach
 * callbacks or the source, or change the list, then runs through SymbolsAuto::OnMain, while plain
 * reads of the definition answer on the caller's thread. The selection dialogs and the trace
 * reader are hooks installed from outside, and without them those calls yield no result.
 * Properties describes the members for display, and Select shows that set and, for a signal, keeps
 * the cookie with which TSignal::OnChange refreshes it.
 */
#include "veltrix/symbols/SignalAuto.h"

#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"
#include "veltrix/symbols/Variable.h"

#include "common/automation/Enum_Impl.h"
#include "common/automation/Properties.h"
#include "platform/com/SafeArray.h"
#include "typelibs/Veltrix6/TypeLib.h"

namespace {

// One set of hooks serves all automation objects, and each is tested before use, since it may not
// be installed.
TAutoSignals::TSelectOne g_selectOne;
TAutoSignals::TSelectMany g_selectMany;
TAutoSignal::TTraceValues g_traceValues;

// Gives null for a null pointer, for an IVTSignal implemented by somebody else and for an object
// whose signal is gone, so callers need just one test.
TSignal *signalOf(IVTSignal *object)
{
    auto *a = dynamic_cast<TAutoSignal *>(object);
    return a && !a->isDisconnected() ? a->signal() : nullptr;
}

// Script clients may pass a variable by reference, so that is unwrapped first. Anything but a
// string gives an empty text; the number 5 is not turned into "5".
QString textOf(const Variant &value)
{
    const Variant v = value.isByRef() ? value.dereferenced() : value;
    return v.valueType() == VT_BSTR ? v.toString() : QString();
}

} // namespace

TSignal *SignalOfAutoObject(IVTSignal *object) { return signalOf(object); }

// ---- the collection ----

void TAutoSignals::SetSelectDialogs(TSelectOne one, TSelectMany many)
{
    g_selectOne = std::move(one);
    g_selectMany = std::move(many);
}

TAutoSignals::TAutoSignals(TSignals *signalList)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTSignals), m_signals(signalList)
{
}

TSignals &TAutoSignals::model() const
{
    // A client can hold its reference longer than the collection lives, so the check has to come
    // before m_signals is used.
    checkConnected();
    return *m_signals;
}

ComPtr<IVTSignal> TAutoSignals::Item(const Variant &Index)
{
    TSignals &s = model();
    // The index may be a number or a name. A name is looked up with FindSignal and turned into a
    // position, so both forms end in the same Item call.
    const int i = SymbolsAuto::ItemIndex(
        Index, s.Count(), [&s](const QString &name) { return s.IndexOf(s.FindSignal(name)); },
        SymbolsAuto::TIndexRule::NumberThenName);
    return ComPtr<IVTSignal>(AutoObjectOf(s.Item(i)));
}

ComPtr<IVTApplication> TAutoSignals::Application() { return SymbolsAuto::Application(); }
ComPtr<IDispatch> TAutoSignals::Parent() { return ComPtr<IDispatch>(SymbolsAuto::Application().get()); }
int32_t TAutoSignals::Count() { return model().Count(); }

ComPtr<IVTSignal> TAutoSignals::Add(const Variant &vName)
{
    TSignals &s = model();
    const QString name = textOf(vName);
    TSignal *made = nullptr;
    // The lambda fills a local by reference that is read on the next line, so this relies on
    // OnMain returning only after the work is done. The other OnMain calls that hand back a result
    // do the same.
    SymbolsAuto::OnMain([&] { made = s.AddSignal(name); });
    return ComPtr<IVTSignal>(AutoObjectOf(made));
}

void TAutoSignals::Remove(IVTSignal *pSignal)
{
    TSignals &s = model();
    TSignal *signal = signalOf(pSignal);
    // An object that leads to no live signal is ignored without an error.
    if (signal)
        SymbolsAuto::OnMain([&] { s.RemoveSignal(signal); });
}

ComPtr<IVTSignal> TAutoSignals::SelectSignal(const Variant &vPreviousSig)
{
    // Called only for its connection check; the dialog itself doesn't use the collection.
    model();
    ComPtr<IVTSignal> result;
    SymbolsAuto::OnMain([&] {
        // The previous signal may come as a name or as an object; other types leave it null. It is
        // a raw pointer without a reference of its own, so v has to stay in scope until the dialog
        // returns.
        const Variant v = vPreviousSig.isByRef() ? vPreviousSig.dereferenced() : vPreviousSig;
        IVTSignal *previous = nullptr;
        if (v.valueType() == VT_BSTR)
            previous = AutoObjectOf(TSignals::Find(v.toString()));
        else if (v.valueType() == VT_DISPATCH)
            previous = dynamic_cast<IVTSignal *>(v.toDispatch().get());
        if (g_selectOne)
            result = g_selectOne(previous);
    });
    return result;
}

ComPtr<IUnknown> TAutoSignals::NewEnum()
{
    TSignals &s = model();
    // The items are gathered up front in collection order, so the enumerator starts from the
    // signals present at this call.
    QList<IVTSignal *> items;
    for (int i = 0; i < s.Count(); ++i)
        items << AutoObjectOf(s.Item(i));
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTSignals *>(this), items).get());
}

Variant TAutoSignals::SelectSignals()
{
    model();
    QList<ComPtr<IVTSignal>> chosen;
    SymbolsAuto::OnMain([&] {
        if (g_selectMany)
            chosen = g_selectMany();
    });
    // Each signal is wrapped as an IDispatch in a Variant, the form in which script clients can
    // use array elements. With no hook or no choice the client gets an empty array, not an error.
    QList<Variant> values;
    for (const ComPtr<IVTSignal> &s : chosen)
        values << Variant(ComPtr<IDispatch>(s.get()));
    return Variant(SafeArray::fromList(values));
}

// ---- one signal ----

TAutoSignal::TAutoSignal(TSignal *signal) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTSignal), m_signal(signal) {}

TSignal &TAutoSignal::model() const
{
    // As with the collection, a client may still hold this object after the signal is gone, so the
    // check precedes the dereference.
    checkConnected();
    return *m_signal;
}

void TAutoSignal::SetTraceValues(TTraceValues values) { g_traceValues = std::move(values); }

// The setters of the definition change only virtual signals; a bound one
// takes its definition from its variable.
#define VIRTUAL_SETTER(Member, Type, Setter)                                                                          \
    void TAutoSignal::Member(Type value)                                                                              \
    {                                                                                                                 \
        TSignal &s = model();                                                                                         \
        if (s.IsBound())                                                                                              \
            return;                                                                                                   \
        SymbolsAuto::OnMain([&] { s.Setter(value); });                                                                \
    }

void TAutoSignal::setName(const QString &value)
{
    TSignal &s = model();
    // An unchanged name returns here and saves the trip to the main thread. The result of SetName
    // is not passed on, so after a clash the client sees the old name when it reads Name again.
    if (s.IsBound() || value == s.Name())
        return;
    SymbolsAuto::OnMain([&] { s.SetName(value); });
}

// On a bound signal these return quietly, without an error. Those that call Changed notify clients
// when the value differs, while setCategory only stores.
VIRTUAL_SETTER(setUnit, const QString &, SetUnit)
VIRTUAL_SETTER(setDataType, VtDataType, SetDataType)
VIRTUAL_SETTER(setComment, const QString &, SetComment)
VIRTUAL_SETTER(setMin, double, SetMin)
VIRTUAL_SETTER(setMax, double, SetMax)
VIRTUAL_SETTER(setEnumName, const QString &, SetEnumName)
VIRTUAL_SETTER(setLongName, const QString &, SetLongName)
VIRTUAL_SETTER(setCategory, const QString &, SetCategory)
#undef VIRTUAL_SETTER

QString TAutoSignal::Name() { return model().Name(); }
ComPtr<IVTApplication> TAutoSignal::Application() { return SymbolsAuto::Application(); }
ComPtr<IVTSignals> TAutoSignal::Collection() { return ComPtr<IVTSignals>(AutoObjectOf(model().Collection())); }

double TAutoSignal::Value()
{
    TSignal &s = model();
    double v = 0;
    // Even this read belongs on the main thread, because it may fetch from the source and clear
    // the stale flag.
    SymbolsAuto::OnMain([&] { v = s.Value(); });
    return v;
}

void TAutoSignal::setValue(double value)
{
    TSignal &s = model();
    // SetValueEx would ignore a string signal as well; testing here saves the trip to the main
    // thread.
    if (s.DataType() == vtDataTypeString)
        return;
    SymbolsAuto::OnMain([&] { s.SetValue(value); });
}

QString TAutoSignal::Unit() { return model().Unit(); }
VtDataType TAutoSignal::DataType() { return model().DataType(); }
QString TAutoSignal::Comment() { return model().Comment(); }
double TAutoSignal::Min() { return model().Min(); }
double TAutoSignal::Max() { return model().Max(); }

// Callbacks are told on the main thread; their list changes there too, so a
// walk in progress never sees it change under it from another thread.
void TAutoSignal::RegisterCallback(IVTSignalCallback *pCallback)
{
    TSignal &s = model();
    SymbolsAuto::OnMain([&] { s.RegisterCallback(pCallback); });
}

void TAutoSignal::UnregisterCallback(IVTSignalCallback *pCallback)
{
    TSignal &s = model();
    SymbolsAuto::OnMain([&] { s.UnregisterCallback(pCallback); });
}

QString TAutoSignal::StringValue()
{
    TSignal &s = model();
    QString text;
    // Like Value, this can fetch from the source and update the cached text.
    SymbolsAuto::OnMain([&] { text = s.StringValue(); });
    return text;
}

void TAutoSignal::setStringValue(const QString &value)
{
    TSignal &s = model();
    // The text is read with the application's format settings, so the decimal separator has to
    // match them. Text that an unbound signal can't turn into a value changes nothing.
    SymbolsAuto::OnMain([&] { s.SetStringValueEx(value, FormatSettings()); });
}

QString TAutoSignal::RawValue()
{
    TSignal &s = model();
    QString text;
    SymbolsAuto::OnMain([&] { text = s.ReadRawText(); });
    return text;
}

void TAutoSignal::setRawValue(const QString &value)
{
    TSignal &s = model();
    SymbolsAuto::OnMain([&] { s.WriteRawText(value); });
}

Variant TAutoSignal::InitValue() { return SymbolsAuto::ToVariant(model().InitValue()); }
QString TAutoSignal::EnumName() { return model().EnumName(); }

ComPtr<IDispatch> TAutoSignal::Source()
{
    TSignal &s = model();
    // Null for an unbound signal, so clients can test Source to tell the two sorts apart.
    return s.IsBound() && s.Variable() ? ComPtr<IDispatch>(AutoObjectOf(s.Variable())) : nullptr;
}

QString TAutoSignal::SourceKind() { return model().SourceKind(); }
double TAutoSignal::ValueChangeTime() { return model().ValueChangeDateTime(); }
QString TAutoSignal::ShortName() { return model().ShortName(); }
int32_t TAutoSignal::DecimalPlaces() { return model().DecimalPlaces(); }

void TAutoSignal::setDecimalPlaces(int32_t value)
{
    TSignal &s = model();
    if (s.IsBound())
        return;
    // PutDecimalPlaces is used instead of SetDecimalPlaces, so callbacks are told even when the
    // number stays the same.
    SymbolsAuto::OnMain([&] { s.PutDecimalPlaces(value); });
}

QString TAutoSignal::LongName() { return model().LongName(); }
ComPtr<IVTEnum> TAutoSignal::Enum() { return ComPtr<IVTEnum>(AutoObjectOf(model().Enum())); }
bool TAutoSignal::StatisticsEnabled() { return model().StatisticsEnabled(); }

void TAutoSignal::setStatisticsEnabled(bool value)
{
    TSignal &s = model();
    // Open to bound signals too, since this is no part of the definition. Switching on reads the
    // present value, which may go to the source.
    SymbolsAuto::OnMain([&] { s.SetStatisticsEnabled(value); });
}

double TAutoSignal::RunningMin() { return model().RunningMin(); }
double TAutoSignal::RunningMinTime() { return model().RunningMinDateTime(); }
double TAutoSignal::RunningMax() { return model().RunningMax(); }
double TAutoSignal::RunningMaxTime() { return model().RunningMaxDateTime(); }
double TAutoSignal::RunningMean() { return model().RunningMean(); }
// This only raises an atomic counter and calls no client, so it needs no main thread; EndUpdate
// may send OnChange and does.
void TAutoSignal::BeginUpdate() { model().BeginUpdate(); }

void TAutoSignal::EndUpdate()
{
    TSignal &s = model();
    SymbolsAuto::OnMain([&] { s.EndUpdate(); });
}

// The writes with addresses encode into a multiplexer and send: that is
// main-thread work, whichever thread the client calls from.
void TAutoSignal::SetValue(double v, int32_t Source, int32_t Destination)
{
    TSignal &s = model();
    // A Source of -2 is the mark SetValueEx knows for a write without addresses, so it leaves the
    // stored ones alone; other numbers replace them.
    SymbolsAuto::OnMain([&] { s.SetValueEx(v, Source, Destination); });
}

void TAutoSignal::SetStringValue(const QString &bstr, int32_t Source, int32_t Destination)
{
    TSignal &s = model();
    SymbolsAuto::OnMain([&] { s.SetStringValueAddr(bstr, Source, Destination); });
}

void TAutoSignal::SetRawValue(const QString &bstr, int32_t Source, int32_t Destination)
{
    TSignal &s = model();
    SymbolsAuto::OnMain([&] { s.SetRawValueAddr(bstr, Source, Destination); });
}

void TAutoSignal::CalculateStatisticsFromTracer(IVTTracer *pTracer)
{
    TSignal &s = model();
    SymbolsAuto::OnMain([&] {
        // Live collection stops first, so that arriving data doesn't mix with the trace samples.
        // The reset is needed in addition, because SetStatisticsEnabled returns early, without
        // clearing, when statistics were already off.
        s.SetStatisticsEnabled(false);
        s.ResetStatistics();
        // The figures are empty by now, so when the trace can't be used the client finds no
        // leftovers from an earlier run.
        if (!pTracer || !s.IsBound() || !s.Variable() || !s.CollectsStatistics() || !g_traceValues)
            return;
        // Samples are added although StatisticsEnabled is false, and the figures stay readable
        // afterwards. Trace values 3 and 7 give a minimum of 3, a maximum of 7 and a mean of 5.
        g_traceValues(pTracer, s, [&s](double value, double dateTime) { s.AddStatistics(value, dateTime); });
    });
}

bool TAutoSignal::AutoTransmit() { return model().AutoTransmit(); }

void TAutoSignal::setAutoTransmit(bool value)
{
    TSignal &s = model();
    SymbolsAuto::OnMain([&] { s.SetAutoTransmit(value); });
}

QString TAutoSignal::Category() { return model().Category(); }
int32_t TAutoSignal::Timeout() { return model().Timeout(); }
void TAutoSignal::setTimeout(int32_t) { model(); }
int32_t TAutoSignal::SPN() { return model().SPN(); }
int32_t TAutoSignal::SourceAddress() { return model().SourceAddress(); }
int32_t TAutoSignal::DestinationAddress() { return model().DestinationAddress(); }
int32_t TAutoSignal::AttributeCount() { return int32_t(model().Attributes().size()); }

QString TAutoSignal::Attribute(int32_t Index)
{
    const QStringList a = model().Attributes();
    // Clients count from 1: with three lines, 1 to 3 are valid, and 0 or 4 gives an empty text.
    // Test and access use the same local copy of the list.
    return Index >= 1 && Index <= a.size() ? a[Index - 1] : QString();
}

// ---- property sets ----

namespace {

const char *const kDataTypeGuid = "{23FF7BED-A978-4212-9494-02D1DAA8F9A5}";

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

} // namespace

ComPtr<IVTProperties> TAutoSignals::Properties()
{
    model();
    TProperties *set = SymbolsAuto::NewPropertySet(this, text(Property_SignalsType), text(Property_SignalsName));
    // The reference is taken at once, so set stays valid as a plain pointer while the entry is
    // added.
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    SymbolsAuto::AddProperty(set, text(Property_CategoryMisc), "Count", text(Property_Count_Display),
                             text(Property_Count_Help), vtPropertyTypeInteger);
    return result;
}

void TAutoSignals::Select()
{
    ComPtr<IVTProperties> set = Properties();
    SymbolsAuto::ShowProperties(set.get());
}

double TAutoSignal::valueChangeDateTime() { return model().ValueChangeDateTime(); }
QString TAutoSignal::initValueString() { return model().InitValueString(); }

void TAutoSignal::setInitValueString(const QString &value)
{
    TSignal &s = model();
    // Unlike setUnit, this sends no change notice. Text that gives no number leaves a numeric
    // signal's initial value as it was.
    if (!s.IsBound())
        SymbolsAuto::OnMain([&] { s.SetInitValueString(value); });
}

double TAutoSignal::runningMaxDateTime() { return model().RunningMaxDateTime(); }
double TAutoSignal::runningMinDateTime() { return model().RunningMinDateTime(); }
int TAutoSignal::slot() { return model().Slot(); }

ComPtr<IVTProperties> TAutoSignal::Properties()
{
    TSignal &s = model();
    TProperties *set = SymbolsAuto::NewPropertySet(this, text(Property_SignalType), s.Name());
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    // Read once for the whole set: entries keep the write state they got here, so a signal bound
    // later needs a new set to show its definition as read-only.
    const bool bound = s.IsBound();
    const QString misc = text(Property_CategoryMisc);
    const QString data = text(Property_CategoryData);
    const QString stats = text(Property_CategoryStatistics);
    const QString j1939 = text(Property_CategoryJ1939);
    // One entry: its category, name, texts, type and whether a bound signal keeps it read-only.
    auto add = [&](const QString &category, const char *name, const TResStringRec &display, const TResStringRec &help,
                   VtPropertyType type, bool definition, const char *enumGuid = nullptr) {
        TProperty *p = set->Add(nullptr, category, QString::fromLatin1(name), text(display), text(help), type,
                                enumGuid ? QString::fromLatin1(enumGuid) : QString());
        if (definition && bound)
            p->setWritable(false);
        return p;
    };
    // Without a bound variable AutoTransmit could only read false and ignore writes, so the entry
    // is left out.
    if (bound && s.Variable())
        add(misc, "AutoTransmit", Property_AutoTransmit_Display, Property_AutoTransmit_Help, vtPropertyTypeBool, false);
    add(misc, "Comment", Property_Comment_Display, Property_Comment_Help, vtPropertyTypeString, true);
    TProperty *places = add(misc, "DecimalPlaces", Property_DecimalPlaces_Display, Property_DecimalPlaces_Help,
                            vtPropertyTypeInteger, true);
    // -1 is the lowest choice because a negative count means no fixed number of decimals.
    places->setMin(Variant(int32_t(-1)));
    places->setMax(Variant(int32_t(15)));
    add(misc, "LongName", Property_LongName_Display, Property_SignalLongName_Help, vtPropertyTypeString, true);
    add(misc, "Name", Property_Name_Display, Property_SignalName_Help, vtPropertyTypeString, true);
    // Passed as no part of the definition, so binding doesn't change its write state here; the
    // text itself always follows from the full name.
    add(misc, "ShortName", Property_SignalShortName_Display, Property_SignalShortName_Help, vtPropertyTypeString, false);
    add(misc, "Unit", Property_Unit_Display, Property_Unit_Help, vtPropertyTypeString, true);
    add(misc, "ValueChangeDateTime", Property_ValueChangeTime_Display, Property_ValueChangeTime_Help,
        vtPropertyTypeTimestamp, false);
    add(data, "DataType", Property_DataType_Display, Property_DataType_Signal_Help, vtPropertyTypeEnum, true,
        kDataTypeGuid);
    add(data, "InitValueString", Property_DefaultValue_Display, Property_DefaultValue_Signal_Help,
        vtPropertyTypeString, true);
    add(data, "Max", Property_Max_Display, Property_Max_Help, vtPropertyTypeFloat, true);
    add(data, "Min", Property_Min_Display, Property_Min_Help, vtPropertyTypeFloat, true);
    // The value stays writable on a bound signal, where a write goes out through the sink.
    add(data, "StringValue", Property_Value_Display, Property_Value_Signal_Help, vtPropertyTypeString, false);
    add(stats, "StatisticsEnabled", Property_StatisticsEnabled_Display, Property_StatisticsEnabled_Help,
        vtPropertyTypeBool, false);
    add(stats, "RunningMax", Property_RunningMax_Display, Property_RunningMax_Help, vtPropertyTypeFloat, false);
    add(stats, "RunningMaxDateTime", Property_RunningMaxTime_Display, Property_RunningMaxTime_Help,
        vtPropertyTypeTimestamp, false);
    add(stats, "RunningMin", Property_RunningMin_Display, Property_RunningMin_Help, vtPropertyTypeFloat, false);
    add(stats, "RunningMinDateTime", Property_RunningMinTime_Display, Property_RunningMinTime_Help,
        vtPropertyTypeTimestamp, false);
    add(stats, "RunningMean", Property_RunningMean_Display, Property_RunningMean_Help, vtPropertyTypeFloat, false);
    // Both J1939 entries are read-only whether or not the signal is bound. SLOT is nested because
    // AssignAttributes picks it up only for a signal with a positive SPN.
    if (s.SPN() > 0) {
        add(j1939, "SPN", Property_J1939SPN_Display, Property_J1939SPN_Help, vtPropertyTypeInteger, false)
            ->setWritable(false);
        if (s.Slot() > 0)
            add(j1939, "SLOT", Property_J1939SLOT_Display, Property_J1939SLOT_Help, vtPropertyTypeInteger, false)
                ->setWritable(false);
    }
    return result;
}

void TAutoSignal::Select()
{
    ComPtr<IVTProperties> set = Properties();
    // The cookie exists only once the set is shown. TSignal::OnChange passes it to
    // RefreshProperties, so without storing it the window would go on showing the old definition.
    m_nPropsCookie = SymbolsAuto::ShowProperties(set.get());
}
