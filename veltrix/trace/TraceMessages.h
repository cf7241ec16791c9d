#pragma once
// TTraceMessages and TTraceMessage: a tracer's entries as automation clients read them.
// A collection is attached to a tracer (it reads the buffer on demand) or detached (it
// holds the result of a search). A trace message is a copy of its entry: changing it
// changes the copy, never the tracer's buffer. The automation faces (IVTMessages,
// IVTTraceMessage) sit on these classes. A trace message is a message row of the
// connections (identifier, data and type written through the shared message members).

#include "veltrix/trace/LogEntry.h"
#include "veltrix/connections/BaseMessage.h"

#include "typelibs/Veltrix6Constants.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TTracer;
class IConnectionSymbols;

class TTraceMessage final : public TBaseMessage
{
public:
    // startTime/startDateTime: of the tracer or of the detached collection the message
    // belongs to; the message's last event is the entry's time less startTime.
    TTraceMessage(const TLogEntry &entry, const TTracer *tracer, uint64_t startTime, double startDateTime);
    // Another message over the same entry copy and start.
    std::unique_ptr<TTraceMessage> Clone() const;

    const TLogEntry &Entry() const { return m_LogMsg; }
    const TTracer *Tracer() const { return m_tracer; }
    double TimestampAbs() const;
    QString TimestampAbsString() const;

    VtTraceEntryType Type() const;
    bool IsReceived() const { return m_LogMsg.IsReceived(); }
    void SetIsReceived(bool v) { change([&] { m_LogMsg.SetIsReceived(v); }, v != IsReceived()); }
    bool IsTimeout() const { return m_LogMsg.IsTimeout(); }
    void SetIsTimeout(bool v) { change([&] { m_LogMsg.SetIsTimeout(v); }, v != IsTimeout()); }
    bool IsMinIntervalError() const { return m_LogMsg.IsMinIntervalError(); }
    void SetIsMinIntervalError(bool v) { change([&] { m_LogMsg.SetIsMinIntervalError(v); }, v != IsMinIntervalError()); }
    QString Comment() const { return m_LogMsg.IsComment() ? m_LogMsg.Text() : QString(); }
    void SetComment(const QString &text) { change([&] { m_LogMsg.SetText(text); }, m_LogMsg.IsComment()); }
    QString ErrorText() const { return m_LogMsg.IsParseError() ? m_LogMsg.Text() : QString(); }

    // A message row's changes (identifier, type, data, connection written through
    // automation) reach the entry copy, never the tracer's buffer.
    void Changed() override;
    void IdChanged() override;
    uint16_t CheckMsgType(uint16_t flags) const override;
    // The symbol and multiplexer that decode the entry copy become the message's.
    void CheckSymbol() override;

    // A variable of the multiplexer that decodes the message's data: 0 or an empty text
    // without one. Writes encode into the message's data (the entry copy follows) and
    // answer whether the variable took the value.
    double VariableValue(const QString &name) const;
    QString VariableText(const QString &name) const;
    bool SetVariableValue(const QString &name, double value);
    bool SetVariableText(const QString &name, const QString &text);

    // Runs after every change (the window repaints), on the main thread.
    std::function<void()> m_onChanged;

private:
    void change(const std::function<void()> &apply, bool differs);
    void notify();
    // The bus's symbols and the multiplexer of the message's current data.
    bool decoder(IConnectionSymbols *&symbols, TMultiplexer *&mux) const;

    TLogEntry m_LogMsg;
    const TTracer *m_tracer;
    uint64_t m_startTime;
    double m_startDateTime;
};

class TTraceMessages
{
public:
    explicit TTraceMessages(TTracer *tracer);
    TTraceMessages(uint64_t startTime, double startDateTime);

    TTracer *Tracer() const { return m_tracer; }
    bool IsAttached() const { return m_tracer != nullptr; }
    int Count() const;
    // 1-based; none outside 1..Count.
    std::unique_ptr<TTraceMessage> Item(int index) const;
    // Attached: every entry while the tracer is stopped or paused, else nothing.
    std::vector<std::unique_ptr<TTraceMessage>> Snapshot() const;
    void Clear();
    // Logs an empty received message at `micros` into the tracer; the new entry's message.
    std::unique_ptr<TTraceMessage> Add(uint64_t micros);
    // Data and remote frames with the identifier, as a detached collection.
    std::unique_ptr<TTraceMessages> FindID(uint32_t id) const;
    // Data and remote frames that the symbol of that name decodes on their bus (with a
    // multiplexer name: that symbol's multiplexer of the name), as a detached collection.
    std::unique_ptr<TTraceMessages> FindSymbol(const QString &symbolName, const QString &muxName = QString()) const;
    // The line before the first entry at or after the date-time; -1 outside the trace.
    int FindTimestamp(double dateTime) const;
    // A detached collection's messages.
    const std::vector<std::unique_ptr<TTraceMessage>> &Held() const { return m_held; }
    // Hands the detached collection's messages over (to their automation faces).
    std::vector<std::unique_ptr<TTraceMessage>> TakeHeld() { return std::move(m_held); }
    uint64_t StartTime() const;
    double StartDateTime() const;

private:
    bool searchable() const;
    std::unique_ptr<TTraceMessages> emptyResult() const;
    TTracer *m_tracer = nullptr;
    uint64_t m_llStartTime = 0;
    double m_tmStart = 0;
    std::vector<std::unique_ptr<TTraceMessage>> m_held;
};
