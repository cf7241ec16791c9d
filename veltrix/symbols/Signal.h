// A signal: a named physical value offered to windows, add-ins, macros and
// other programs, whatever it comes from. A bound signal reads its variable
// (ISignalSource) and writes through it (ISignalSink); a virtual one keeps its
// own value. Registered IVTSignalCallback clients hear of value changes,
// definition changes and removal, always on the main thread.
//
// Received data costs little: OnChangeValue stores the time and marks value
// and text stale (unless statistics run); they are fetched from the variable
// only when somebody reads them.
#pragma once

#include "veltrix/symbols/SignalBinding.h"
#include "veltrix/symbols/SymbolTypes.h"

#include "common/AutomationSlot.h"
#include "common/FormatSettings.h"
#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <cfloat>
#include <memory>
#include <vector>

class TDdeServerConv;
class TDdeServerItem;
class TEnum;
class TSignals;
class TSymbols;
class TVariable;

class TSignal
{
public:
    // The sentinels of reset statistics: any first value replaces them, also
    // an all-negative or all-huge series.
    static constexpr double kNoRunningMin = DBL_MAX;
    static constexpr double kNoRunningMax = -DBL_MAX;

    TSignal(TSignals *collection, const QString &name);
    ~TSignal();
    TSignal(const TSignal &) = delete;
    TSignal &operator=(const TSignal &) = delete;

    // ---- names ----
    QString Name() const { return m_strName; }
    QString ShortName() const { return m_strShortName; }
    QString NameWithoutFile() const { return m_strNameWithoutFile; }
    // False (nothing changes) when another signal has the name.
    bool SetName(const QString &name);
    // 1 full name, 2 long name or else short name, anything else short name.
    QString GetNameFromDisplayMode(int mode) const;
    QString GetNameFromAppOptions() const;
    static QString ShortNameOf(const QString &qualified);
    static QString NameWithoutFileOf(const QString &qualified);
    static QString DataTypeToKeyword(int type);

    // ---- values ----
    double Value();
    // String signals ignore it; bound ones encode and maybe send.
    void SetValue(double value);
    void SetValueEx(double value, int source, int destination);
    QString StringValue();
    QString ValueTextWithUnit();
    void SetStringValueEx(const QString &text, const TFormatSettings &settings);
    void SetStringValueAddr(const QString &text, int source, int destination);
    QString ReadRawText();
    void WriteRawText(const QString &text);
    void SetRawValueAddr(const QString &text, int source, int destination);
    // The bound variable has new data at time micros.
    void OnChangeValue(uint64_t micros);
    void Reset();
    uint64_t ValueChangeTime() const { return m_llValueChangeTime; }
    void SetValueChangeTime(uint64_t micros) { m_llValueChangeTime = micros; }
    double ValueChangeDateTime() const;

    // ---- definition ----
    QString Unit() const { return m_strUnit; }
    void SetUnit(const QString &v);
    VtDataType DataType() const { return m_type; }
    void SetDataType(VtDataType v);
    QString Comment() const { return m_strComment; }
    void SetComment(const QString &v);
    double Min() const { return m_rMin; }
    void SetMin(double v);
    double Max() const { return m_rMax; }
    void SetMax(double v);
    QString LongName() const { return m_strLongName; }
    void SetLongName(const QString &v);
    int DecimalPlaces() const { return m_nDecimalPlaces; }
    void SetDecimalPlaces(int v);
    // The automation form: stores without comparing and tells the callbacks directly.
    void PutDecimalPlaces(int v);
    VtOutputFormat OutputFormat() const { return m_OutputFormat; }
    void SetOutputFormat(VtOutputFormat v) { m_OutputFormat = v; }
    TEnum *Enum() const { return m_enum; }
    void LinkValueTable(TEnum *table) { m_enum = table; }
    QString EnumName() const;
    void SetEnumName(const QString &name);
    QVariant InitValue() const { return m_vInitValue; }
    void SetInitValue(const QVariant &v) { m_vInitValue = v; }
    QString InitValueString() const;
    void SetInitValueString(const QString &text);
    QString Category() const { return m_strCategory; }
    void SetCategory(const QString &v) { m_strCategory = v; }
    int SPN() const { return m_nSPN; }
    void SetSPN(int v) { m_nSPN = v; }
    int Slot() const { return m_nSLOT; }
    int SourceAddress() const { return m_nSourceAddress; }
    int DestinationAddress() const { return m_nDestinationAddress; }
    int Timeout() const { return m_dwTimeout; }
    QStringList Attributes() const { return m_attributes; }
    void AssignAttributes(const QStringList *lines);
    bool AutoTransmit() const;
    void SetAutoTransmit(bool v);
    TSymbols *Symbols() const { return m_symbols; }
    void SetSymbols(TSymbols *s) { m_symbols = s; }
    TSignals *Collection() const { return m_collection; }
    TVariable *Variable() const { return m_variable; }
    void SetVariable(TVariable *v) { m_variable = v; }
    QString SourceKind() const { return m_strSourceKind; }

    // ---- binding ----
    void AttachSource(ISignalSource *source);
    void AttachSink(ISignalSink *sink);
    bool IsBound() const { return m_fExternalSource; }
    ISignalSink *Sink() const { return m_pSignalSink; }

    // ---- statistics ----
    bool StatisticsEnabled() const { return m_fStatisticsEnabled; }
    void SetStatisticsEnabled(bool v);
    void ResetStatistics();
    // Adds x reached at time t (a date-time) to the running figures.
    void AddStatistics(double x, double t);
    double RunningMin() const { return m_tmRunningMinTime != 0 ? m_rRunningMin : 0; }
    double RunningMax() const { return m_tmRunningMaxTime != 0 ? m_rRunningMax : 0; }
    double RunningMinDateTime() const { return m_tmRunningMinTime; }
    double RunningMaxDateTime() const { return m_tmRunningMaxTime; }
    double RunningMean() const { return m_rRunningMean; }
    int RunningCount() const { return m_nRunningCount; }
    bool CollectsStatistics() const { return m_type != vtDataTypeString && m_type != vtDataTypeRaw; }

    // ---- notifications ----
    void RegisterCallback(IVTSignalCallback *callback);
    void UnregisterCallback(IVTSignalCallback *callback);
    int CallbackCount() const { return int(m_callbacks.size()); }
    void BeginUpdate();
    void EndUpdate();
    // The definition changed: callbacks hear of it unless an update bracket is open.
    void Changed();
    void OnChange();
    void OnRemove();

    // ---- the signal server ----
    void DDEListen(TDdeServerConv *conv);
    void DDEUnlisten();
    bool IsListening() const { return m_DdeItem != nullptr; }

    TAutomationSlot &automation() { return m_auto; }

private:
    friend class TSignals;
    void setFullName(const QString &name);
    void notifyValueChanged();
    void rebuildFloatFormat();
    QString floatText(double v) const;
    QString virtualText(bool withUnit);
    void stampNow();
    double statisticsTime() const;
    IVTSignal *self();

    TSignals *m_collection = nullptr;
    TSymbols *m_symbols = nullptr;
    QString m_strName;
    QString m_strShortName;
    QString m_strNameWithoutFile;
    double m_rValue = 0;
    QVariant m_vInitValue;
    QString m_strValue;
    QString m_strUnit;
    VtDataType m_type = vtDataTypeDouble;
    QString m_strComment;
    double m_rMin = 0;
    double m_rMax = 0;
    std::vector<ComPtr<IVTSignalCallback>> m_callbacks;
    QString m_strCategory;
    bool m_fValueChanged = true;
    bool m_fStringValueChanged = true;
    bool m_fExternalSource = false;
    bool m_fExternalSink = false;
    ISignalSource *m_pSignalSource = nullptr;
    ISignalSink *m_pSignalSink = nullptr;
    TEnum *m_enum = nullptr;
    QString m_strSourceKind;
    uint64_t m_llValueChangeTime = 0;
    bool m_fSettingValue = false;
    int m_nDecimalPlaces = -1;
    QString m_strLongName;
    QString m_strFloatFmtStr;
    std::atomic<int> m_nUpdateCount{0};
    TVariable *m_variable = nullptr;
    VtOutputFormat m_OutputFormat = vtOutputDec;
    int m_dwTimeout = 0;
    QStringList m_attributes;
    int m_nSPN = 0;
    int m_nSourceAddress = -1;
    int m_nDestinationAddress = -1;
    int m_nSLOT = 0;
    bool m_fStatisticsEnabled = false;
    double m_rRunningMin = kNoRunningMin;
    double m_rRunningMax = kNoRunningMax;
    double m_tmRunningMinTime = 0;
    double m_tmRunningMaxTime = 0;
    long double m_rRunningTotal = 0;
    int m_nRunningCount = 0;
    double m_rRunningMean = 0;
    std::unique_ptr<TDdeServerItem> m_DdeItem;
    TAutomationSlot m_auto;
};
