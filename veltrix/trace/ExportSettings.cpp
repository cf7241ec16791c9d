/*
 * Holds the logic behind the export options: access to outputs and column sets by enumeration
 * value, the tracer's single settings object with its registry storage, and the texts and
 * separators derived from the settings. The constructor builds the column sets and then loads; the
 * destructor stores, so Initialize and Cleanup frame the lifetime of the stored settings. The free
 * functions at the end work on the interface alone and so serve other settings objects too.
 */
#include "veltrix/trace/ExportSettings.h"

#include "veltrix/trace/TraceExportTexts.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"
#include "platform/registry/RegistryFields.h"

namespace {

// Owned here: created by Initialize, deleted by Cleanup, null outside that span.
TTraceExportSettings *g_instance = nullptr;

// The column sets of the trace export: allowed, default visible, default order.
constexpr const char *kTextAllowed = "lbBgXIYLNSDrpgsodexq";
constexpr const char *kTextDefault = "xlbXSqYND";
constexpr const char *kTextOrder = "xlbBgXISqYrpgsodeLND";
// The three CSV sets equal the text sets with V added at the end; a column meant for both exports
// has to be entered in both groups.
constexpr const char *kCSVAllowed = "lbBgXIYLNSDrpgsodexqV";
constexpr const char *kCSVDefault = "xlbXSqYNDV";
constexpr const char *kCSVOrder = "xlbBgXISqYrpgsodeLNDV";

using RegistryFields::ReadBool;
using RegistryFields::ReadEnum;

} // namespace

// Goes through the virtual getters, so a derived class that overrides one is respected. The
// argument is the enumeration value, not its mask bit: moErrorFrames is 2, while maskBit(2) is 4
// and would select moErrorCounters. A value outside the enumeration yields false.
bool IExportSettings::Output(TMessagesOutput o) const
{
    switch (o) {
    case moDataFrames: return DataFrames();
    case moRTRFrames: return RTRFrames();
    case moErrorFrames: return ErrorFrames();
    case moStatusChanges: return StatusChanges();
    case moErrorCounters: return ErrorCounters();
    case moEvents: return Events();
    }
    return false;
}

// Counterpart of Output with the same cases; a value outside the enumeration changes nothing. A
// new output needs a case in both switches.
void IExportSettings::SetOutput(TMessagesOutput o, bool v)
{
    switch (o) {
    case moDataFrames: SetDataFrames(v); break;
    case moRTRFrames: SetRTRFrames(v); break;
    case moErrorFrames: SetErrorFrames(v); break;
    case moStatusChanges: SetStatusChanges(v); break;
    case moErrorCounters: SetErrorCounters(v); break;
    case moEvents: SetEvents(v); break;
    }
}

// The returned object stays owned by the settings. Besides emSignalsCSV, a mode with columns also
// gives null when the derived class has not created its set, so callers have to check.
TMsgListColumns *TExportSettingsValues::Columns(TExportMode mode) const
{
    if (mode == emMessagesText)
        return m_textColumns.get();
    if (mode == emMessagesCSV)
        return m_csvColumns.get();
    return nullptr;
}

// Copies into the existing set instead of replacing it, which keeps pointers handed out by Columns
// valid. Without a set for the mode the call has no effect.
void TExportSettingsValues::SetColumns(TExportMode mode, const TMsgListColumns &columns)
{
    if (TMsgListColumns *own = Columns(mode))
        own->CopySettings(columns);
}

// Both column sets must exist before Load, which reads into them without a null check. Without the
// registry, the field initialisers and the default columns apply.
TTraceExportSettings::TTraceExportSettings(bool useRegistry) : m_useRegistry(useRegistry)
{
    m_textColumns = std::make_unique<TMsgListColumns>(QLatin1String(kTextAllowed), QStringLiteral("TextColumns"),
                                                      QLatin1String(kTextDefault), QLatin1String(kTextOrder));
    m_csvColumns = std::make_unique<TMsgListColumns>(QLatin1String(kCSVAllowed), QStringLiteral("CSVColumns"),
                                                     QLatin1String(kCSVDefault), QLatin1String(kCSVOrder));
    m_textColumns->SetStoreColumnWidths(false);
    m_csvColumns->SetStoreColumnWidths(false);
    if (m_useRegistry)
        Load();
}

// The column sets are members of the base class and still exist while this body runs, so Store can
// write them.
TTraceExportSettings::~TTraceExportSettings()
{
    if (m_useRegistry)
        Store();
}

// Only the first call creates the object; a later one is ignored, even with a different
// useRegistry, until Cleanup has run.
void TTraceExportSettings::Initialize(bool useRegistry)
{
    if (!g_instance)
        g_instance = new TTraceExportSettings(useRegistry);
}

// Deleting the object is what stores the settings, so changes made during the run reach the
// registry here. The reset to null lets Initialize create a new one.
void TTraceExportSettings::Cleanup()
{
    delete g_instance;
    g_instance = nullptr;
}

TTraceExportSettings *TTraceExportSettings::Instance() { return g_instance; }

QString TTraceExportSettings::TextFileFilter() const { return ZentGetResourceString(DlgTraceExport_ExportFilterText); }

// A missing key leaves every setting and both column sets as the constructor made them.
void TTraceExportSettings::Load()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(QLatin1String(RegistryKey)))
        return;
    // The number given to ReadEnum is the last value of the enumeration, such as 5 for
    // etfDifferentialSeconds, and has to grow with it.
    ReadEnum(reg, "ExportMode", 2, m_mode);
    ReadEnum(reg, "TimeFormat", 5, m_timeFormat);
    ReadEnum(reg, "DecimalSeparator", 2, m_decimal);
    ReadBool(reg, "MessagesDataFrames", m_data);
    ReadBool(reg, "MessagesRTRFrames", m_rtr);
    ReadBool(reg, "MessagesErrorFrames", m_errorFrames);
    ReadBool(reg, "MessagesStatusChanges", m_status);
    ReadBool(reg, "MessagesErrorCounters", m_errorCounters);
    ReadBool(reg, "MessagesEvents", m_events);
    ReadBool(reg, "MessagesTextHeader", m_header);
    ReadBool(reg, "MessagesTextOutputVariables", m_outputVariables);
    ReadEnum(reg, "MessagesTextVariablesAlignment", 3, m_alignment);
    ReadBool(reg, "MessagesMarkedVariables", m_marked);
    ReadBool(reg, "MessagesQualifiedNames", m_qualified);
    // Taken within their range only: a separator or layout beyond the known ones would
    // reach the writers as a value no branch handles.
    ReadEnum(reg, "CSVColumnSeparator", 2, m_columnSeparator);
    ReadEnum(reg, "CSVTimeColumn", 1, m_timeColumn);
    ReadBool(reg, "CSVColumnHeadings", m_headings);
    ReadBool(reg, "CSVQualifiedSignalNames", m_qualifiedSignals);
    ReadBool(reg, "OldStyleExport", m_oldStyle);
    // OldStyleExport must be read before this point, since it decides whether the three old-style
    // values are loaded or keep their defaults.
    if (m_oldStyle) {
        ReadEnum(reg, "WriteMode", 2, m_writeMode);
        if (reg.ValueExists(QStringLiteral("WriteHexMask")))
            m_writeHexMask = uint32_t(reg.ReadIntegerDef(QStringLiteral("WriteHexMask"), int(m_writeHexMask)));
        if (reg.ValueExists(QStringLiteral("WriteSymMask")))
            m_writeSymMask = uint32_t(reg.ReadIntegerDef(QStringLiteral("WriteSymMask"), int(m_writeSymMask)));
    }
    reg.CloseKey();
    // The column sets get the path, not the key closed above.
    const QString key = QLatin1String(RegistryKey);
    m_textColumns->ReadSettingsFromRegistry(key);
    m_csvColumns->ReadSettingsFromRegistry(key);
}

void TTraceExportSettings::Store() const
{
    // One write of the registry file for the whole group, not one per value.
    TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
    // Declared after the batch and therefore destroyed before it; the column sets written at the
    // end also fall within the batch's lifetime.
    TRegistry reg;
    if (!reg.OpenKey(QLatin1String(RegistryKey), true))
        return;
    reg.WriteInteger(QStringLiteral("ExportMode"), m_mode);
    reg.WriteInteger(QStringLiteral("TimeFormat"), m_timeFormat);
    reg.WriteInteger(QStringLiteral("DecimalSeparator"), m_decimal);
    reg.WriteBool(QStringLiteral("MessagesDataFrames"), m_data);
    reg.WriteBool(QStringLiteral("MessagesRTRFrames"), m_rtr);
    reg.WriteBool(QStringLiteral("MessagesErrorFrames"), m_errorFrames);
    reg.WriteBool(QStringLiteral("MessagesStatusChanges"), m_status);
    reg.WriteBool(QStringLiteral("MessagesErrorCounters"), m_errorCounters);
    reg.WriteBool(QStringLiteral("MessagesEvents"), m_events);
    reg.WriteBool(QStringLiteral("MessagesTextHeader"), m_header);
    reg.WriteBool(QStringLiteral("MessagesTextOutputVariables"), m_outputVariables);
    reg.WriteInteger(QStringLiteral("MessagesTextVariablesAlignment"), m_alignment);
    reg.WriteBool(QStringLiteral("MessagesMarkedVariables"), m_marked);
    reg.WriteBool(QStringLiteral("MessagesQualifiedNames"), m_qualified);
    reg.WriteInteger(QStringLiteral("CSVColumnSeparator"), m_columnSeparator);
    reg.WriteInteger(QStringLiteral("CSVTimeColumn"), m_timeColumn);
    reg.WriteBool(QStringLiteral("CSVColumnHeadings"), m_headings);
    reg.WriteBool(QStringLiteral("CSVQualifiedSignalNames"), m_qualifiedSignals);
    // The values are written only while the old style is on; otherwise those already in the
    // registry stay untouched. The OldStyleExport flag itself is read by Load but not written
    // here.
    if (m_oldStyle) {
        reg.WriteInteger(QStringLiteral("WriteMode"), m_writeMode);
        // The masks are stored as signed 32-bit numbers. A mask with the top bit set, 0x80000000,
        // goes out as -2147483648, and the cast in Load turns it back into the same bits.
        reg.WriteInteger(QStringLiteral("WriteHexMask"), qint32(m_writeHexMask));
        reg.WriteInteger(QStringLiteral("WriteSymMask"), qint32(m_writeSymMask));
    }
    reg.CloseKey();
    const QString key = QLatin1String(RegistryKey);
    m_textColumns->WriteSettingsToRegistry(key);
    m_csvColumns->WriteSettingsToRegistry(key);
}

// The order of the tests decides the text when several apply: RTR is checked before data frames,
// and a J1939 message of more than 8 bytes is "J1939TP" even if it is also FD. The result is a
// literal, so nobody has to free it.
const char *TTraceExportSettings::MessagesMsgTypeAscii(const TMsgBuff &msg)
{
    if (msg.IsStatus())
        return "Status";
    if (msg.IsErrorFrame())
        return "Error";
    if (msg.IsErrorCounter())
        return "ErrCnt";
    if (msg.IsEvent())
        return "Event";
    if (msg.IsRTR())
        return "RTR";
    if (msg.IsDataFrame()) {
        if (msg.IsJ1939() && msg.DataLength() > 8)
            return "J1939TP";
        if (msg.IsFD()) {
            static const char *const kFD[] = {"FD", "FD+BRS", "FD+ESI", "FD+BRS+ESI"};
            // BRS adds 1 and ESI adds 2, so ESI alone picks entry 2, "FD+ESI", and both pick entry
            // 3. The table order depends on these weights.
            return kFD[(msg.IsBRS() ? 1 : 0) + (msg.IsESI() ? 2 : 0)];
        }
        return "Data";
    }
    return "";
}

QString TTraceExportSettings::GetMessagesMsgTypeText(const TMsgBuff &msg)
{
    return QString::fromLatin1(MessagesMsgTypeAscii(msg));
}

QString TTraceExportSettings::GetCSVTimeRowCaption(int timeFormat)
{
    switch (timeFormat) {
    case etfRelativeMilliseconds: return QStringLiteral("Time Offset [ms]");
    case etfRelativeSeconds: return QStringLiteral("Time Offset [s]");
    case etfAbsoluteFormatted:
    case etfAbsoluteRaw: return QStringLiteral("Time");
    case etfDifferentialMilliseconds: return QStringLiteral("Time Difference [ms]");
    case etfDifferentialSeconds: return QStringLiteral("Time Difference [s]");
    default: return {};
    }
}

// The locale's character counts only for dsAuto; an explicit choice overrides it.
QChar GetExportDecimalSeparator(const IExportSettings &settings, QChar localeDecimal)
{
    switch (settings.DecimalSeparator()) {
    case dsPoint: return u'.';
    case dsComma: return u',';
    default: return localeDecimal;
    }
}

QChar GetExportColumnSeparator(const IExportSettings &settings, QChar localeDecimal)
{
    switch (settings.ColumnSeparator()) {
    case csComma: return u',';
    case csSemicolon: return u';';
    // The automatic choice keeps the column separator apart from the decimal sign. With dsAuto and
    // a locale comma, 3,5 is a number, so columns are split by a semicolon; with dsPoint the same
    // locale gives a comma.
    default: return GetExportDecimalSeparator(settings, localeDecimal) == u'.' ? u',' : u';';
    }
}
