/*
 * Holds the value, text, definition, statistics and clients of one signal and keeps them in step.
 * Value and StringValue ask the bound source only when a stale flag is set, while an unbound
 * signal formats its own number; writes go through the sink if one is attached and otherwise land
 * in the members with a time stamp. New data enters through OnChangeValue, which tells nobody
 * while m_fSettingValue is set, because the running write sends its own notice at the end. Setters
 * such as SetUnit compare, store and call Changed, which stays silent between BeginUpdate and
 * EndUpdate.
 */
#include "veltrix/symbols/Signal.h"

#include "veltrix/symbols/Enum.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/Variable.h"

#include "common/DateTimeFormat.h"
#include "common/VTCommon.h"
#include "platform/win/DdeServer.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/TimeBase.h"
#include "veltrix/connections/ConnectionsHost.h"

#include <QDateTime>

#include <cmath>

namespace {

// AttachSource gives this kind to a signal that has a variable at that moment, and AutoTransmit
// reaches the variable only while the kind matches.
const QString kSourceKindVariable = QStringLiteral("{D06316E7-0150-4C37-AB49-0ED2E3EB03C1}");

QString binaryText(uint32_t v)
{
    if (v == 0)
        return QStringLiteral("0b");
    return QString::number(v, 2) + u'b';
}

bool isWhole(double v) { return std::isfinite(v) && v == std::trunc(v); }

} // namespace

TSignal::TSignal(TSignals *collection, const QString &name) : m_collection(collection) { setFullName(name); }

TSignal::~TSignal()
{
    // Its property set leaves the properties window with it.
    SymbolsAuto::WithdrawShownProperties(m_auto);
    // The source is a plain pointer, so one that goes away earlier must have been detached with
    // AttachSource(nullptr), or this call would reach a dead object.
    if (m_pSignalSource)
        m_pSignalSource->DisconnectSignal(this);
    m_DdeItem.reset();
    m_auto.reset();
}

void TSignal::setFullName(const QString &name)
{
    m_strName = name;
    m_strShortName = ShortNameOf(name);
    m_strNameWithoutFile = NameWithoutFileOf(name);
}

// Takes what follows the last dot: Cars.Engine.Speed gives Speed, and a name without a dot comes
// back whole.
QString TSignal::ShortNameOf(const QString &qualified) { return qualified.section(u'.', -1); }

// Cuts at the first dot instead of the last: Cars.Engine.Speed gives Engine.Speed.
QString TSignal::NameWithoutFileOf(const QString &qualified)
{
    const int dot = qualified.indexOf(u'.');
    return dot < 0 ? qualified : qualified.mid(dot + 1);
}

QString TSignal::DataTypeToKeyword(int type)
{
    // The types count from 1, the table from 0: type 1 gives bit, type 9 gives raw.
    static const char *const kWords[] = {"bit", "char", "string", "signed", "unsigned", "float", "enum", "double", "raw"};
    return type >= 1 && type <= 9 ? QString::fromLatin1(kWords[type - 1]) : QString();
}

bool TSignal::SetName(const QString &name)
{
    if (name == m_strName)
        return true;
    // The collection goes first because it may refuse, and m_strName must still hold the old name
    // for this call.
    if (m_collection && !m_collection->Rename(m_strName, name))
        return false;
    setFullName(name);
    if (m_nUpdateCount.load() == 0)
        OnChange();
    return true;
}

QString TSignal::GetNameFromDisplayMode(int mode) const
{
    if (mode == 1)
        return m_strName;
    if (mode == 2 && !m_strLongName.isEmpty())
        return m_strLongName;
    return m_strShortName;
}

QString TSignal::GetNameFromAppOptions() const
{
    TApplication *app = TApplication::Instance();
    return GetNameFromDisplayMode(app ? app->Settings().m_nSignalNameDisplayMode : 0);
}

// ---- values ----

double TSignal::Value()
{
    // A bound number is fetched on the first read after new data and then served from m_rValue
    // until it is marked stale again. String signals skip the fetch.
    if (m_fExternalSource && m_type != vtDataTypeString && m_fValueChanged) {
        m_rValue = m_pSignalSource->GetValue();
        m_fValueChanged = false;
    }
    return m_rValue;
}

void TSignal::stampNow()
{
    // A time of 0 means that there is no time base: ValueChangeDateTime then reports 0, and
    // statisticsTime falls back to the clock.
    uint64_t micros = 0;
    if (!ConnectionsHost().GetSystemTime(&micros))
        micros = 0;
    m_llValueChangeTime = micros;
}

double TSignal::ValueChangeDateTime() const
{
    return m_llValueChangeTime ? TTimeBase::MicrosToDateTime(m_llValueChangeTime) : 0.0;
}

// Without a time base (no connection) a value is stamped with the clock, so
// that the statistics still tell a reached value from none.
double TSignal::statisticsTime() const
{
    return m_llValueChangeTime ? TTimeBase::MicrosToDateTime(m_llValueChangeTime)
                               : DateTimeFromQDateTime(QDateTime::currentDateTime());
}

void TSignal::SetValue(double value) { SetValueEx(value, -2, -2); }

// Addresses -2 mark the write without addresses (the Value setter), which
// leaves the stored addresses alone.
void TSignal::SetValueEx(double value, int source, int destination)
{
    if (m_type == vtDataTypeString)
        return;
    const bool withAddresses = source != -2;
    if (withAddresses) {
        m_nSourceAddress = source;
        m_nDestinationAddress = destination;
    }
    // The flag spans the sink call: if the write comes back through OnChangeValue, that one stays
    // quiet and clients get the single notice sent below.
    m_fSettingValue = true;
    if (m_type == vtDataTypeEnum)
        m_fStringValueChanged = true;
    m_rValue = value;
    if (m_fExternalSink) {
        if (withAddresses)
            m_pSignalSink->SetValueEx(value, source, destination);
        else
            m_pSignalSink->SetValue(value);
    } else {
        // Only a write without a sink is stamped and counted here; for a bound signal
        // OnChangeValue does both when data arrives.
        stampNow();
        m_fStringValueChanged = true;
        if (m_fStatisticsEnabled)
            AddStatistics(value, statisticsTime());
    }
    m_fSettingValue = false;
    notifyValueChanged();
}

QString TSignal::floatText(double v) const
{
    // With two decimals the format is %.2f, so 3.14159 becomes 3.14, and the dot is then swapped
    // for the configured separator. A negative count leaves the layout to the application's float
    // text.
    if (m_nDecimalPlaces >= 0)
        return QString::asprintf(m_strFloatFmtStr.toLatin1().constData(), v)
            .replace(u'.', FormatSettings().DecimalSeparator);
    return TSymbols::ApplicationFloatText(v);
}

QString TSignal::virtualText(bool withUnit)
{
    const auto unitOf = [&](const QString &text) {
        return withUnit && !m_strUnit.isEmpty() ? text + u' ' + m_strUnit : text;
    };
    const auto tableText = [&](QString *text) {
        return m_enum && isWhole(m_rValue) && m_enum->FindOrdinalString(int32_t(int64_t(m_rValue)), text);
    };
    QString text;
    switch (m_type) {
    case vtDataTypeChar: {
        const int64_t c = std::isfinite(m_rValue) ? int64_t(m_rValue) : 0;
        // Codes 32 to 127 show as a quoted character, others by number: 65 gives 'A' and 10 gives
        // #10.
        return c >= 32 && c <= 127 ? QStringLiteral("'%1'").arg(QChar(char16_t(c))) : QStringLiteral("#%1").arg(c);
    }
    case vtDataTypeString:
    case vtDataTypeRaw:
    case vtDataTypeUtf8String:
        return m_strValue;
    case vtDataTypeSigned:
    case vtDataTypeUnsigned:
        if (m_OutputFormat == vtOutputHex || m_OutputFormat == vtOutputBin) {
            // A text from the value table wins over the hexadecimal and binary forms and gets no
            // unit. Without a match, 255 shows as FFh or 11111111b, followed by the unit.
            if (tableText(&text))
                return text;
            const int64_t i = std::isfinite(m_rValue) ? int64_t(m_rValue) : 0;
            if (m_OutputFormat == vtOutputHex)
                return unitOf(QString::number(quint64(i), 16).toUpper() + u'h');
            return unitOf(binaryText(uint32_t(i)));
        }
        [[fallthrough]];
    case vtDataTypeBit:
    case vtDataTypeFloat:
    case vtDataTypeEnum:
    case vtDataTypeDouble:
        if (m_enum) {
            if (tableText(&text))
                return text;
            return unitOf(TSymbols::ApplicationFloatText(m_rValue));
        }
        return unitOf(floatText(m_rValue));
    default:
        return QString();
    }
}

QString TSignal::StringValue()
{
    if (m_fExternalSource) {
        if (m_fStringValueChanged) {
            m_strValue = m_pSignalSource->GetValueText(false);
            m_fStringValueChanged = false;
        }
        return m_strValue;
    }
    if (m_type == vtDataTypeString || m_type == vtDataTypeRaw || m_type == vtDataTypeUtf8String)
        return m_strValue;
    m_fStringValueChanged = false;
    return virtualText(false);
}

QString TSignal::ValueTextWithUnit()
{
    if (m_fExternalSource)
        return m_pSignalSource->GetValueText(true);
    return virtualText(true);
}

void TSignal::SetStringValueEx(const QString &text, const TFormatSettings &settings)
{
    m_fSettingValue = true;
    bool notify = true;
    if (m_fExternalSink) {
        m_pSignalSink->SetStringValue(text, settings);
    } else if (m_type == vtDataTypeString || m_type == vtDataTypeUtf8String) {
        m_strValue = text;
        m_rValue = 0;
        stampNow();
    } else {
        // NaN stands for text that is no number. Only such text is tried in the value table, and
        // if that fails too, the value, time and statistics stay as they were and clients hear
        // nothing.
        double v = text.isEmpty() ? NAN : StringToDouble(text, settings);
        int64_t ordinal = 0;
        // The cast keeps the 32-bit pattern: an ordinal of -1 becomes 4294967295 for an unsigned
        // signal and stays -1 for the other types.
        if (std::isnan(v) && m_enum && !text.isEmpty() &&
            m_enum->TranslateString(text, m_type == vtDataTypeUnsigned, &ordinal))
            v = m_type == vtDataTypeUnsigned ? double(uint32_t(ordinal)) : double(int32_t(ordinal));
        if (std::isnan(v)) {
            notify = false;
        } else {
            m_rValue = v;
            m_fStringValueChanged = true;
            stampNow();
            if (m_fStatisticsEnabled)
                AddStatistics(v, statisticsTime());
        }
    }
    m_fSettingValue = false;
    if (notify)
        notifyValueChanged();
}

void TSignal::SetStringValueAddr(const QString &text, int source, int destination)
{
    // Stored before the write, so that a client asking for the addresses from its callback gets
    // those of this value.
    m_nSourceAddress = source;
    m_nDestinationAddress = destination;
    if (m_fExternalSink) {
        m_fSettingValue = true;
        m_pSignalSink->SetStringValueEx(text, source, destination);
        m_fSettingValue = false;
        notifyValueChanged();
    } else {
        SetStringValueEx(text, FormatSettings());
    }
}

QString TSignal::ReadRawText()
{
    if (m_fExternalSource)
        return m_pSignalSource->GetRawValue();
    return m_strValue;
}

void TSignal::WriteRawText(const QString &text)
{
    m_fSettingValue = true;
    if (m_fExternalSink) {
        m_pSignalSink->SetRawValue(text);
    } else {
        m_strValue = text;
        m_rValue = 0;
        stampNow();
    }
    m_fSettingValue = false;
    notifyValueChanged();
}

void TSignal::SetRawValueAddr(const QString &text, int source, int destination)
{
    m_nSourceAddress = source;
    m_nDestinationAddress = destination;
    if (!m_fExternalSink) {
        WriteRawText(text);
        return;
    }
    m_fSettingValue = true;
    m_pSignalSink->SetRawValueEx(text, source, destination);
    m_fSettingValue = false;
    notifyValueChanged();
}

void TSignal::OnChangeValue(uint64_t micros)
{
    if (!m_fExternalSource)
        return;
    m_llValueChangeTime = micros;
    if (m_fStatisticsEnabled) {
        // Statistics need the value as it arrives, so the fetch can't wait for a reader. The text
        // stays stale until somebody asks for it.
        m_rValue = m_pSignalSource->GetValue();
        m_fValueChanged = false;
        m_fStringValueChanged = true;
        AddStatistics(m_rValue, statisticsTime());
    } else {
        m_fValueChanged = true;
        m_fStringValueChanged = true;
    }
    if (!m_fSettingValue)
        notifyValueChanged();
}

void TSignal::Reset()
{
    m_llValueChangeTime = 0;
    ResetStatistics();
    if (m_type == vtDataTypeString || m_type == vtDataTypeRaw || m_type == vtDataTypeUtf8String) {
        if (m_vInitValue.isValid())
            m_strValue = m_vInitValue.toString();
        m_rValue = 0;
    } else if (m_vInitValue.isValid()) {
        bool ok = false;
        const double v = m_vInitValue.toDouble(&ok);
        if (ok)
            m_rValue = v;
    }
    // On a bound signal the stale flags send the next read back to the source, so the initial
    // value lasts only on an unbound one.
    m_fValueChanged = true;
    m_fStringValueChanged = true;
    m_nSourceAddress = -1;
    m_nDestinationAddress = -1;
    notifyValueChanged();
}

// ---- definition ----

void TSignal::SetUnit(const QString &v)
{
    if (v != m_strUnit) {
        m_strUnit = v;
        Changed();
    }
}

void TSignal::SetDataType(VtDataType v)
{
    if (v != m_type) {
        m_type = v;
        // Strings and raw data have no running figures, so a switch to such a type ends the
        // collection and clears them.
        if (!CollectsStatistics() && m_fStatisticsEnabled)
            SetStatisticsEnabled(false);
        Changed();
    }
}

void TSignal::SetComment(const QString &v)
{
    if (v != m_strComment) {
        m_strComment = v;
        Changed();
    }
}

void TSignal::SetMin(double v)
{
    if (v != m_rMin) {
        m_rMin = v;
        Changed();
    }
}

void TSignal::SetMax(double v)
{
    if (v != m_rMax) {
        m_rMax = v;
        Changed();
    }
}

void TSignal::SetLongName(const QString &v)
{
    // Cutting before comparing makes setting the same 200-character name twice one change, not
    // two.
    const QString cut = v.left(128);
    if (cut != m_strLongName) {
        m_strLongName = cut;
        Changed();
    }
}

void TSignal::rebuildFloatFormat()
{
    m_strFloatFmtStr = m_nDecimalPlaces < 0 ? QString() : QStringLiteral("%.%1f").arg(m_nDecimalPlaces);
}

void TSignal::SetDecimalPlaces(int v)
{
    if (v != m_nDecimalPlaces) {
        m_nDecimalPlaces = v;
        rebuildFloatFormat();
        Changed();
    }
}

void TSignal::PutDecimalPlaces(int v)
{
    m_nDecimalPlaces = v;
    rebuildFloatFormat();
    // This walk doesn't look at the update bracket, so clients hear of it at once, even when the
    // number is the same.
    for (size_t i = 0; i < m_callbacks.size(); ++i)
        m_callbacks[i]->OnChange(self());
}

QString TSignal::EnumName() const { return m_enum ? m_enum->Name() : QString(); }

void TSignal::SetEnumName(const QString &name)
{
    if (name.compare(EnumName(), Qt::CaseInsensitive) == 0 && !name.isEmpty())
        return;
    TEnum *found = nullptr;
    // The signal's own symbols come first, so an enum there hides one of the same name in the
    // manager. A name found in neither unlinks the table.
    if (m_symbols)
        found = m_symbols->Enums().Find(name);
    if (!found)
        if (TSymbolsManager *m = TSymbolsManager::Instance())
            found = m->Enums().Find(name);
    m_enum = found;
    Changed();
}

QString TSignal::InitValueString() const { return m_vInitValue.isValid() ? m_vInitValue.toString() : QString(); }

void TSignal::SetInitValueString(const QString &text)
{
    if (m_type == vtDataTypeString || m_type == vtDataTypeRaw || m_type == vtDataTypeUtf8String) {
        m_vInitValue = text;
        return;
    }
    // Text that gives NaN keeps the earlier initial value. The data type picks the branch, so it
    // has to be set before this call.
    const double v = StringToDouble(text);
    if (!std::isnan(v))
        m_vInitValue = v;
}

void TSignal::AssignAttributes(const QStringList *lines)
{
    if (!lines)
        return;
    m_attributes = *lines;
    // Slot lines count only for a signal with a positive SPN, which therefore has to be set first.
    // The line slot=12 gives 12, slot=abc gives 0, and the last of several wins.
    if (m_nSPN <= 0)
        return;
    for (const QString &l : m_attributes)
        if (l.section(u'=', 0, 0).trimmed().compare(QLatin1String("slot"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int n = l.section(u'=', 1).trimmed().toInt(&ok);
            m_nSLOT = ok ? n : 0;
        }
}

bool TSignal::AutoTransmit() const
{
    return m_strSourceKind == kSourceKindVariable && m_variable ? m_variable->AutoTransmit() : false;
}

void TSignal::SetAutoTransmit(bool v)
{
    if (m_strSourceKind != kSourceKindVariable || !m_variable || m_variable->AutoTransmit() == v)
        return;
    m_variable->SetAutoTransmit(v);
    Changed();
}

// ---- binding ----

void TSignal::AttachSource(ISignalSource *source)
{
    m_pSignalSource = source;
    m_fExternalSource = source != nullptr;
    // The kind depends on m_variable, so SetVariable has to run before AttachSource; in the other
    // order AutoTransmit would stay false.
    m_strSourceKind = source && m_variable ? kSourceKindVariable : QString();
    m_fValueChanged = m_fStringValueChanged = true;
}

void TSignal::AttachSink(ISignalSink *sink)
{
    m_pSignalSink = sink;
    m_fExternalSink = sink != nullptr;
}

// ---- statistics ----

void TSignal::ResetStatistics()
{
    m_rRunningMin = kNoRunningMin;
    m_rRunningMax = kNoRunningMax;
    m_tmRunningMinTime = m_tmRunningMaxTime = 0;
    m_rRunningTotal = 0;
    m_nRunningCount = 0;
    m_rRunningMean = 0;
}

void TSignal::SetStatisticsEnabled(bool v)
{
    if (v == m_fStatisticsEnabled)
        return;
    // The figures are cleared in both directions, so switching off loses them too. Switching on
    // seeds both extremes with the present value, which is not counted in the mean.
    ResetStatistics();
    m_fStatisticsEnabled = v && CollectsStatistics();
    if (m_fStatisticsEnabled) {
        const double now = Value();
        m_rRunningMin = m_rRunningMax = now;
    }
}

void TSignal::AddStatistics(double x, double t)
{
    if (!CollectsStatistics())
        return;
    if (x < m_rRunningMin) {
        m_rRunningMin = x;
        m_tmRunningMinTime = t;
    }
    if (x > m_rRunningMax) {
        m_rRunningMax = x;
        m_tmRunningMaxTime = t;
    }
    ++m_nRunningCount;
    m_rRunningTotal += x;
    // Samples 2 and 4 give a total of 6, a count of 2 and a mean of 3.
    m_rRunningMean = double(m_rRunningTotal / m_nRunningCount);
}

// ---- notifications ----

IVTSignal *TSignal::self() { return AutoObjectOf(this); }

void TSignal::RegisterCallback(IVTSignalCallback *callback)
{
    if (callback)
        m_callbacks.emplace_back(callback);
}

void TSignal::UnregisterCallback(IVTSignalCallback *callback)
{
    // Only the first match goes, so a client registered twice has to unregister twice.
    for (auto it = m_callbacks.begin(); it != m_callbacks.end(); ++it)
        if (it->get() == callback) {
            m_callbacks.erase(it);
            break;
        }
    if (m_callbacks.empty())
        std::vector<ComPtr<IVTSignalCallback>>().swap(m_callbacks);
}

// By position, and re-reading the size each step, so a callback that
// unregisters (itself or another) inside the walk cannot make it read freed
// entries; the walk allocates nothing.
void TSignal::notifyValueChanged()
{
    if (!m_callbacks.empty()) {
        IVTSignal *me = self();
        for (size_t i = 0; i < m_callbacks.size(); ++i) {
            // The extra reference keeps the client alive through its call, even if it unregisters
            // inside it.
            ComPtr<IVTSignalCallback> cb = m_callbacks[i];
            cb->OnChangeValue(me);
        }
    }
    // The DDE text needs the number, so while the signal is listening a stale value is fetched
    // right away instead of at the next read.
    if (m_DdeItem)
        m_DdeItem->SetValue(QStringLiteral("%1=%2").arg(m_strShortName, QString::number(Value(), 'g', 15)));
}

void TSignal::Changed()
{
    if (m_nUpdateCount.load() > 0)
        return;
    OnChange();
}

void TSignal::OnChange()
{
    if (!m_callbacks.empty()) {
        IVTSignal *me = self();
        for (size_t i = 0; i < m_callbacks.size(); ++i) {
            ComPtr<IVTSignalCallback> cb = m_callbacks[i];
            cb->OnChange(me);
        }
    }
    // A shown property set follows the new definition.
    if (auto *shown = qobject_cast<TAutoSignal *>(m_auto.get()))
        SymbolsAuto::RefreshProperties(shown->PropertiesCookie());
}

void TSignal::OnRemove()
{
    if (m_callbacks.empty())
        return;
    // A copy is walked here, so every client registered at the start is told, even if some
    // unregister while handling the removal.
    const std::vector<ComPtr<IVTSignalCallback>> copy = m_callbacks;
    IVTSignal *me = self();
    for (const auto &cb : copy)
        cb->OnRemove(me);
}

void TSignal::BeginUpdate() { m_nUpdateCount.fetch_add(1); }

void TSignal::EndUpdate()
{
    // Brackets nest: after two BeginUpdate calls the first EndUpdate brings the count to 1 and
    // stays silent, the second reaches 0 and sends one OnChange, whether or not anything changed.
    // A surplus EndUpdate puts the count back to 0 and tells nobody.
    const int now = m_nUpdateCount.fetch_sub(1) - 1;
    if (now < 0) {
        m_nUpdateCount.store(0);
        return;
    }
    if (now == 0)
        OnChange();
}

// ---- the signal server ----

void TSignal::DDEListen(TDdeServerConv *conv)
{
    if (m_DdeItem || !conv)
        return;
    // The item goes by the full name, while its text carries the short one, such as Speed=12.5. It
    // is filled at once, so it has a value before the first change.
    m_DdeItem = std::make_unique<TDdeServerItem>(conv, m_strName);
    m_DdeItem->SetValue(QStringLiteral("%1=%2").arg(m_strShortName, QString::number(Value(), 'g', 15)));
}

void TSignal::DDEUnlisten() { m_DdeItem.reset(); }
