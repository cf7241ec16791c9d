#include "veltrix/trace/ExportSettings.h"

#include "veltrix/trace/TraceExportTexts.h"

#include "platform/registry/Registry.h"

namespace {

TTraceExportSettings *g_instance = nullptr;

// The column sets of the trace export: allowed, default visible, default order.
constexpr const char *kTextAllowed = "lbBgXIYLNSDrpgsodexq";
constexpr const char *kTextDefault = "xlbXSqYND";
constexpr const char *kTextOrder = "xlbBgXISqYrpgsodeLND";
constexpr const char *kCSVAllowed = "lbBgXIYLNSDrpgsodexqV";
constexpr const char *kCSVDefault = "xlbXSqYNDV";
constexpr const char *kCSVOrder = "xlbBgXISqYrpgsodeLNDV";

template <class E>
void readEnum(const TRegistry &reg, const char *name, int max, E &field)
{
    const QString n = QLatin1String(name);
    if (!reg.ValueExists(n))
        return;
    const qint32 v = reg.ReadIntegerDef(n, -1);
    if (v >= 0 && v <= max)
        field = E(v);
}

void readBool(const TRegistry &reg, const char *name, bool &field)
{
    const QString n = QLatin1String(name);
    if (reg.ValueExists(n))
        field = reg.ReadBoolDef(n, field);
}

} // namespace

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

TMsgListColumns *TExportSettingsValues::Columns(TExportMode mode) const
{
    if (mode == emMessagesText)
        return m_textColumns.get();
    if (mode == emMessagesCSV)
        return m_csvColumns.get();
    return nullptr;
}

void TExportSettingsValues::SetColumns(TExportMode mode, const TMsgListColumns &columns)
{
    if (TMsgListColumns *own = Columns(mode))
        own->CopySettings(columns);
}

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

TTraceExportSettings::~TTraceExportSettings()
{
    if (m_useRegistry)
        Store();
}

void TTraceExportSettings::Initialize(bool useRegistry)
{
    if (!g_instance)
        g_instance = new TTraceExportSettings(useRegistry);
}

void TTraceExportSettings::Cleanup()
{
    delete g_instance;
    g_instance = nullptr;
}

TTraceExportSettings *TTraceExportSettings::Instance() { return g_instance; }

QString TTraceExportSettings::TextFileFilter() const { return ZentGetResourceString(DlgTraceExport_ExportFilterText); }

void TTraceExportSettings::Load()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(QLatin1String(RegistryKey)))
        return;
    readEnum(reg, "ExportMode", 2, m_mode);
    readEnum(reg, "TimeFormat", 5, m_timeFormat);
    readEnum(reg, "DecimalSeparator", 2, m_decimal);
    readBool(reg, "MessagesDataFrames", m_data);
    readBool(reg, "MessagesRTRFrames", m_rtr);
    readBool(reg, "MessagesErrorFrames", m_errorFrames);
    readBool(reg, "MessagesStatusChanges", m_status);
    readBool(reg, "MessagesErrorCounters", m_errorCounters);
    readBool(reg, "MessagesEvents", m_events);
    readBool(reg, "MessagesTextHeader", m_header);
    readBool(reg, "MessagesTextOutputVariables", m_outputVariables);
    readEnum(reg, "MessagesTextVariablesAlignment", 3, m_alignment);
    readBool(reg, "MessagesMarkedVariables", m_marked);
    readBool(reg, "MessagesQualifiedNames", m_qualified);
    // Taken within their range only: a separator or layout beyond the known ones would
    // reach the writers as a value no branch handles.
    readEnum(reg, "CSVColumnSeparator", 2, m_columnSeparator);
    readEnum(reg, "CSVTimeColumn", 1, m_timeColumn);
    readBool(reg, "CSVColumnHeadings", m_headings);
    readBool(reg, "CSVQualifiedSignalNames", m_qualifiedSignals);
    readBool(reg, "OldStyleExport", m_oldStyle);
    if (m_oldStyle) {
        readEnum(reg, "WriteMode", 2, m_writeMode);
        if (reg.ValueExists(QStringLiteral("WriteHexMask")))
            m_writeHexMask = uint32_t(reg.ReadIntegerDef(QStringLiteral("WriteHexMask"), int(m_writeHexMask)));
        if (reg.ValueExists(QStringLiteral("WriteSymMask")))
            m_writeSymMask = uint32_t(reg.ReadIntegerDef(QStringLiteral("WriteSymMask"), int(m_writeSymMask)));
    }
    reg.CloseKey();
    const QString key = QLatin1String(RegistryKey);
    m_textColumns->ReadSettingsFromRegistry(key);
    m_csvColumns->ReadSettingsFromRegistry(key);
}

void TTraceExportSettings::Store() const
{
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
    if (m_oldStyle) {
        reg.WriteInteger(QStringLiteral("WriteMode"), m_writeMode);
        reg.WriteInteger(QStringLiteral("WriteHexMask"), qint32(m_writeHexMask));
        reg.WriteInteger(QStringLiteral("WriteSymMask"), qint32(m_writeSymMask));
    }
    reg.CloseKey();
    const QString key = QLatin1String(RegistryKey);
    m_textColumns->WriteSettingsToRegistry(key);
    m_csvColumns->WriteSettingsToRegistry(key);
}

QString TTraceExportSettings::GetMessagesMsgTypeText(const TMsgBuff &msg)
{
    if (msg.IsStatus())
        return QStringLiteral("Status");
    if (msg.IsErrorFrame())
        return QStringLiteral("Error");
    if (msg.IsErrorCounter())
        return QStringLiteral("ErrCnt");
    if (msg.IsEvent())
        return QStringLiteral("Event");
    if (msg.IsRTR())
        return QStringLiteral("RTR");
    if (msg.IsDataFrame()) {
        if (msg.IsJ1939() && msg.DataLength() > 8)
            return QStringLiteral("J1939TP");
        if (msg.IsFD()) {
            QString s = QStringLiteral("FD");
            if (msg.IsBRS())
                s += QStringLiteral("+BRS");
            if (msg.IsESI())
                s += QStringLiteral("+ESI");
            return s;
        }
        return QStringLiteral("Data");
    }
    return {};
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
    default: return GetExportDecimalSeparator(settings, localeDecimal) == u'.' ? u',' : u';';
    }
}
