#pragma once
// The signals a signal export writes: one TExportMuxData per multiplexer, holding one
// TExportSignalData per chosen signal, which steps through the trace to the next occurrence
// of its multiplexer and takes the signals' value texts from it.
//
// How a multiplexer is recognised in the trace and how a signal's value is decoded is the
// symbols' business; they hand it in as an IExportMux.

#include "veltrix/trace/LogEntry.h"

#include "common/FormatSettings.h"

#include <QString>

#include <memory>
#include <vector>

class TCANLogBuffer;
class TExportMuxData;

// A signal bound to one variable of a multiplexer.
struct TExportSignal {
    QString name;      // short name
    QString fullName;  // qualified name
    QString unit;
    uint32_t spn = 0;  // J1939 suspect parameter number, 0 = none
    int variable = -1; // the multiplexer's variable it is bound to
};

class IExportMux
{
public:
    virtual ~IExportMux() = default;
    // The entry is a data frame that decodes to this multiplexer.
    virtual bool IsOccurrence(const TLogEntry &entry) const = 0;
    virtual QString ValueText(int variable, const TMsgBuff &msg, const TFormatSettings &settings) const = 0;
};

class TExportSignalData
{
public:
    TExportSignalData(TExportMuxData *parent, const TExportSignal &signal, const QString &value);
    TExportMuxData *Parent() const { return m_parent; }
    const TExportSignal &Signal() const { return m_signal; }
    const QString &Value() const { return m_value; }
    void SetValue(const QString &v) { m_value = v; }
    bool IsJ1939() const { return m_signal.spn > 0; }
    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool v) { m_isSelected = v; }
    // The name shown in the selection list (`qualified`: the full name).
    QString GetDisplayName(bool qualified) const { return qualified ? m_signal.fullName : m_signal.name; }
    // The name contains the text (any case), or a J1939 signal's SPN does.
    bool MatchesSearchText(const QString &text, bool qualified) const;

private:
    TExportMuxData *m_parent;
    TExportSignal m_signal;
    QString m_value;
    bool m_isSelected = false;
};

class TExportMuxData
{
public:
    // At the occurrence just found (`index` is the position after it, `msg` its data).
    TExportMuxData(const TCANLogBuffer *buffer, std::shared_ptr<IExportMux> mux, const std::vector<TExportSignal> &signalList,
                   uint32_t index, const TLogEntry &occurrence, const TFormatSettings &settings);
    // A copy holding only the selected signals of `data`.
    explicit TExportMuxData(const TExportMuxData &data);
    TExportMuxData &operator=(const TExportMuxData &) = delete;

    // The first occurrence of `mux` in the buffer, or none.
    static std::unique_ptr<TExportMuxData> FindFirst(const TCANLogBuffer *buffer, std::shared_ptr<IExportMux> mux,
                                                     const std::vector<TExportSignal> &signalList,
                                                     const TFormatSettings &settings);

    const TCANLogBuffer *Buffer() const { return m_buffer; }
    IExportMux *Multiplexer() const { return m_mux.get(); }
    const std::vector<std::unique_ptr<TExportSignalData>> &SignalData() const { return m_signalData; }
    uint32_t Index() const { return m_dwIndex; }
    uint64_t TimeOffset() const { return m_timeOffset; }
    uint64_t TimeDiff() const { return m_timeDiff; }
    bool IsEOF() const { return m_bEOF; }

    // Steps to the next occurrence and takes its values; at the end sets EOF.
    void FindNextMux(const TFormatSettings &settings);

private:
    TExportMuxData() = default;
    void takeOccurrence(const TLogEntry &entry, const TFormatSettings &settings);

    const TCANLogBuffer *m_buffer = nullptr;
    std::shared_ptr<IExportMux> m_mux;
    std::vector<std::unique_ptr<TExportSignalData>> m_signalData;
    uint32_t m_dwIndex = 0;
    uint64_t m_timeOffset = 0, m_timeDiff = 0;
    bool m_bEOF = false;
};

using TExportMuxDataList = std::vector<std::unique_ptr<TExportMuxData>>;
