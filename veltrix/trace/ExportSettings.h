#pragma once
// What a data export writes and how: the export mode, the time format, the separators, the
// outputs, the column sets and the options. The export dialog edits it through
// IExportSettings and the writers read it; the receive and transmit lists offer their own
// object behind the same interface (with only the modes, outputs and extension they have).
//
// TTraceExportSettings is the tracer's object: one for the program run, loaded from and
// stored to "Software\Zent\Veltrix\6.0\Trace\ExportSettings".

#include "veltrix/connections/MsgListColumns.h"

#include "busaccess/MsgBuff.h"

#include <QString>

#include <cstdint>
#include <memory>

enum TExportMode : uint8_t { emMessagesText = 0, emMessagesCSV = 1, emSignalsCSV = 2 };
enum TMessagesOutput : uint8_t {
    moDataFrames = 0, moRTRFrames, moErrorFrames, moStatusChanges, moErrorCounters, moEvents
};
enum TExportTimeFormat : uint8_t {
    etfRelativeMilliseconds = 0, etfRelativeSeconds, etfAbsoluteFormatted, etfAbsoluteRaw,
    etfDifferentialMilliseconds, etfDifferentialSeconds
};
enum TExportDecimalSeparator : uint8_t { dsAuto = 0, dsPoint, dsComma };
enum TExportVariablesAlignment : uint8_t {
    vaInlineBehindData = 0, vaInlineEndOfLine, vaSeparateRows, vaSeparateRowsDataAligned
};
enum TCSVColumnSeparator : uint8_t { csAuto = 0, csComma, csSemicolon };
enum TCSVTimeColumn : uint8_t { tcIndividual = 0, tcCommon };

// Sets of the enumerations, one bit per value.
using TExportModeMask = uint8_t;
using TMessagesOutputMask = uint8_t;
using TExportTimeFormatMask = uint8_t;
constexpr uint8_t maskBit(int v) { return uint8_t(1u << unsigned(v)); }
constexpr TExportModeMask AllExportModes = 0x07;
constexpr TExportTimeFormatMask AllExportTimeFormats = 0x3F;
constexpr TMessagesOutputMask AllMessagesOutputs = 0x3F;

class IExportSettings
{
public:
    virtual ~IExportSettings() = default;
    virtual TExportModeMask ExportModeMask() const = 0;
    virtual TExportMode ExportMode() const = 0;
    virtual void SetExportMode(TExportMode v) = 0;
    virtual TExportTimeFormatMask TimeFormatMask() const = 0;
    virtual TExportTimeFormat TimeFormat() const = 0;
    virtual void SetTimeFormat(TExportTimeFormat v) = 0;
    // The column set of a mode (none for modes without columns); the setter copies.
    virtual TMsgListColumns *Columns(TExportMode mode) const = 0;
    virtual void SetColumns(TExportMode mode, const TMsgListColumns &columns) = 0;
    virtual TExportDecimalSeparator DecimalSeparator() const = 0;
    virtual void SetDecimalSeparator(TExportDecimalSeparator v) = 0;
    virtual QString TextFileFilter() const = 0;
    virtual QString TextFileExt() const = 0;
    virtual QString LastErrorText() const = 0;
    virtual void SetLastErrorText(const QString &v) = 0;
    virtual TMessagesOutputMask MessagesOutputMask() const = 0;
    virtual bool DataFrames() const = 0;
    virtual void SetDataFrames(bool v) = 0;
    virtual bool RTRFrames() const = 0;
    virtual void SetRTRFrames(bool v) = 0;
    virtual bool ErrorFrames() const = 0;
    virtual void SetErrorFrames(bool v) = 0;
    virtual bool StatusChanges() const = 0;
    virtual void SetStatusChanges(bool v) = 0;
    virtual bool ErrorCounters() const = 0;
    virtual void SetErrorCounters(bool v) = 0;
    virtual bool Events() const = 0;
    virtual void SetEvents(bool v) = 0;
    virtual bool Header() const = 0;
    virtual void SetHeader(bool v) = 0;
    virtual bool OutputVariables() const = 0;
    virtual void SetOutputVariables(bool v) = 0;
    virtual TExportVariablesAlignment VariablesAlignment() const = 0;
    virtual void SetVariablesAlignment(TExportVariablesAlignment v) = 0;
    virtual bool MarkedVariables() const = 0;
    virtual void SetMarkedVariables(bool v) = 0;
    virtual bool QualifiedNames() const = 0;
    virtual void SetQualifiedNames(bool v) = 0;
    virtual TCSVColumnSeparator ColumnSeparator() const = 0;
    virtual void SetColumnSeparator(TCSVColumnSeparator v) = 0;
    virtual TCSVTimeColumn TimeColumn() const = 0;
    virtual void SetTimeColumn(TCSVTimeColumn v) = 0;
    virtual bool ColumnHeadings() const = 0;
    virtual void SetColumnHeadings(bool v) = 0;
    virtual bool QualifiedSignalNames() const = 0;
    virtual void SetQualifiedSignalNames(bool v) = 0;

    // The output of a mask bit (moDataFrames ...), read and written through the named members.
    bool Output(TMessagesOutput o) const;
    void SetOutput(TMessagesOutput o, bool v);
};

// A plain settings record with every member stored in a field: the base of the tracer's
// settings and of other exporters' (which fix their own masks, filter and extension).
class TExportSettingsValues : public IExportSettings
{
public:
    TExportModeMask ExportModeMask() const override { return m_modeMask; }
    TExportMode ExportMode() const override { return m_mode; }
    void SetExportMode(TExportMode v) override { m_mode = v; }
    TExportTimeFormatMask TimeFormatMask() const override { return m_timeFormatMask; }
    TExportTimeFormat TimeFormat() const override { return m_timeFormat; }
    void SetTimeFormat(TExportTimeFormat v) override { m_timeFormat = v; }
    TMsgListColumns *Columns(TExportMode mode) const override;
    void SetColumns(TExportMode mode, const TMsgListColumns &columns) override;
    TExportDecimalSeparator DecimalSeparator() const override { return m_decimal; }
    void SetDecimalSeparator(TExportDecimalSeparator v) override { m_decimal = v; }
    QString TextFileFilter() const override { return m_textFilter; }
    QString TextFileExt() const override { return m_textExt; }
    QString LastErrorText() const override { return m_lastError; }
    void SetLastErrorText(const QString &v) override { m_lastError = v; }
    TMessagesOutputMask MessagesOutputMask() const override { return m_outputMask; }
    bool DataFrames() const override { return m_data; }
    void SetDataFrames(bool v) override { m_data = v; }
    bool RTRFrames() const override { return m_rtr; }
    void SetRTRFrames(bool v) override { m_rtr = v; }
    bool ErrorFrames() const override { return m_errorFrames; }
    void SetErrorFrames(bool v) override { m_errorFrames = v; }
    bool StatusChanges() const override { return m_status; }
    void SetStatusChanges(bool v) override { m_status = v; }
    bool ErrorCounters() const override { return m_errorCounters; }
    void SetErrorCounters(bool v) override { m_errorCounters = v; }
    bool Events() const override { return m_events; }
    void SetEvents(bool v) override { m_events = v; }
    bool Header() const override { return m_header; }
    void SetHeader(bool v) override { m_header = v; }
    bool OutputVariables() const override { return m_outputVariables; }
    void SetOutputVariables(bool v) override { m_outputVariables = v; }
    TExportVariablesAlignment VariablesAlignment() const override { return m_alignment; }
    void SetVariablesAlignment(TExportVariablesAlignment v) override { m_alignment = v; }
    bool MarkedVariables() const override { return m_marked; }
    void SetMarkedVariables(bool v) override { m_marked = v; }
    bool QualifiedNames() const override { return m_qualified; }
    void SetQualifiedNames(bool v) override { m_qualified = v; }
    TCSVColumnSeparator ColumnSeparator() const override { return m_columnSeparator; }
    void SetColumnSeparator(TCSVColumnSeparator v) override { m_columnSeparator = v; }
    TCSVTimeColumn TimeColumn() const override { return m_timeColumn; }
    void SetTimeColumn(TCSVTimeColumn v) override { m_timeColumn = v; }
    bool ColumnHeadings() const override { return m_headings; }
    void SetColumnHeadings(bool v) override { m_headings = v; }
    bool QualifiedSignalNames() const override { return m_qualifiedSignals; }
    void SetQualifiedSignalNames(bool v) override { m_qualifiedSignals = v; }

protected:
    TExportModeMask m_modeMask = AllExportModes;
    TExportTimeFormatMask m_timeFormatMask = AllExportTimeFormats;
    TMessagesOutputMask m_outputMask = AllMessagesOutputs;
    QString m_textFilter, m_textExt = QStringLiteral(".log"), m_lastError;
    std::unique_ptr<TMsgListColumns> m_textColumns, m_csvColumns;
    TExportMode m_mode = emMessagesText;
    TExportTimeFormat m_timeFormat = etfRelativeMilliseconds;
    TExportDecimalSeparator m_decimal = dsAuto;
    bool m_data = true, m_rtr = true, m_errorFrames = false, m_status = false, m_errorCounters = false,
         m_events = false;
    bool m_header = true, m_outputVariables = false;
    TExportVariablesAlignment m_alignment = vaInlineBehindData;
    bool m_marked = false, m_qualified = false;
    TCSVColumnSeparator m_columnSeparator = csAuto;
    TCSVTimeColumn m_timeColumn = tcIndividual;
    bool m_headings = true, m_qualifiedSignals = false;
};

class TTraceExportSettings final : public TExportSettingsValues
{
public:
    static constexpr const char *RegistryKey = "Software\\Zent\\Veltrix\\6.0\\Trace\\ExportSettings";

    // `useRegistry`: load now and store when destroyed (the program has its settings).
    explicit TTraceExportSettings(bool useRegistry = false);
    ~TTraceExportSettings() override;

    // The program's one instance, made with the trace manager.
    static void Initialize(bool useRegistry);
    static void Cleanup();
    static TTraceExportSettings *Instance();

    QString TextFileFilter() const override;

    void Load();
    void Store() const;

    // The old-style layouts, only read and written while "OldStyleExport" is set.
    bool OldStyleExport() const { return m_oldStyle; }
    void SetOldStyleExport(bool v) { m_oldStyle = v; }
    int WriteMode() const { return m_writeMode; }
    void SetWriteMode(int v) { m_writeMode = v; }
    uint32_t WriteHexMask() const { return m_writeHexMask; }
    void SetWriteHexMask(uint32_t v) { m_writeHexMask = v; }
    uint32_t WriteSymMask() const { return m_writeSymMask; }
    void SetWriteSymMask(uint32_t v) { m_writeSymMask = v; }

    // "Status", "Error", "ErrCnt", "FD+BRS+ESI", "J1939TP", "Data", "RTR", "Event" or empty.
    static QString GetMessagesMsgTypeText(const TMsgBuff &msg);
    // The same text as a literal, for writers that gather bytes.
    static const char *MessagesMsgTypeAscii(const TMsgBuff &msg);
    // The heading of the time column; empty for values above 5.
    static QString GetCSVTimeRowCaption(int timeFormat);

private:
    bool m_useRegistry = false;
    bool m_oldStyle = false;
    int m_writeMode = 2;
    uint32_t m_writeHexMask = 127, m_writeSymMask = 255;
};

// The separators an export uses: the locale's decimal separator (for dsAuto) is passed in.
QChar GetExportDecimalSeparator(const IExportSettings &settings, QChar localeDecimal);
QChar GetExportColumnSeparator(const IExportSettings &settings, QChar localeDecimal);
