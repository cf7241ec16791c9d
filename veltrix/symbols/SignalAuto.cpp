#include "veltrix/symbols/SignalAuto.h"

#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/Variable.h"

#include "common/automation/Enum_Impl.h"
#include "platform/com/SafeArray.h"
#include "typelibs/Veltrix6/TypeLib.h"

namespace {

TAutoSignals::TSelectOne g_selectOne;
TAutoSignals::TSelectMany g_selectMany;
TAutoSignal::TTraceValues g_traceValues;

TSignal *signalOf(IVTSignal *object)
{
    auto *a = dynamic_cast<TAutoSignal *>(object);
    return a && !a->isDisconnected() ? a->signal() : nullptr;
}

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
    checkConnected();
    return *m_signals;
}

ComPtr<IVTSignal> TAutoSignals::Item(const Variant &Index)
{
    TSignals &s = model();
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
    SymbolsAuto::OnMain([&] { made = s.AddSignal(name); });
    return ComPtr<IVTSignal>(AutoObjectOf(made));
}

void TAutoSignals::Remove(IVTSignal *pSignal)
{
    TSignals &s = model();
    TSignal *signal = signalOf(pSignal);
    if (signal)
        SymbolsAuto::OnMain([&] { s.RemoveSignal(signal); });
}

ComPtr<IVTSignal> TAutoSignals::SelectSignal(const Variant &vPreviousSig)
{
    model();
    ComPtr<IVTSignal> result;
    SymbolsAuto::OnMain([&] {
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
    QList<Variant> values;
    for (const ComPtr<IVTSignal> &s : chosen)
        values << Variant(ComPtr<IDispatch>(s.get()));
    return Variant(SafeArray::fromList(values));
}

// ---- one signal ----

TAutoSignal::TAutoSignal(TSignal *signal) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTSignal), m_signal(signal) {}

TSignal &TAutoSignal::model() const
{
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
    if (s.IsBound() || value == s.Name())
        return;
    SymbolsAuto::OnMain([&] { s.SetName(value); });
}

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
    SymbolsAuto::OnMain([&] { v = s.Value(); });
    return v;
}

void TAutoSignal::setValue(double value)
{
    TSignal &s = model();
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
    SymbolsAuto::OnMain([&] { text = s.StringValue(); });
    return text;
}

void TAutoSignal::setStringValue(const QString &value)
{
    TSignal &s = model();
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
    SymbolsAuto::OnMain([&] { s.PutDecimalPlaces(value); });
}

QString TAutoSignal::LongName() { return model().LongName(); }
ComPtr<IVTEnum> TAutoSignal::Enum() { return ComPtr<IVTEnum>(AutoObjectOf(model().Enum())); }
bool TAutoSignal::StatisticsEnabled() { return model().StatisticsEnabled(); }

void TAutoSignal::setStatisticsEnabled(bool value)
{
    TSignal &s = model();
    SymbolsAuto::OnMain([&] { s.SetStatisticsEnabled(value); });
}

double TAutoSignal::RunningMin() { return model().RunningMin(); }
double TAutoSignal::RunningMinTime() { return model().RunningMinDateTime(); }
double TAutoSignal::RunningMax() { return model().RunningMax(); }
double TAutoSignal::RunningMaxTime() { return model().RunningMaxDateTime(); }
double TAutoSignal::RunningMean() { return model().RunningMean(); }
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
        s.SetStatisticsEnabled(false);
        s.ResetStatistics();
        if (!pTracer || !s.IsBound() || !s.Variable() || !s.CollectsStatistics() || !g_traceValues)
            return;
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
    return Index >= 1 && Index <= a.size() ? a[Index - 1] : QString();
}
