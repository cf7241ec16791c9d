#pragma once
// The script engine as programs use it: named items (objects the scripts
// see by name, optionally with their members global), type libraries whose
// enumeration constants scripts see, code blocks, the procedure table,
// calls by name, events bound to Subs named <Item>_<Event>, interruption
// from any thread, a time limit, and Reset.
//
// Each AddCode is a block of its own with its own line numbers, so that a
// block of constants added first never shifts the lines of a file added
// after it. Errors are thrown as ScriptError with number, text, block, line
// and column.

#include "platform/com/ConnectionPoint.h"
#include "platform/com/TypeLib.h"
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace vbs {

class Runtime;
class ScriptHost;
struct CompiledCode;

struct ProcedureInfo
{
    QString name;
    bool hasResult = false;
    int argCount = 0;
};

class ScriptEngine
{
public:
    explicit ScriptEngine(ScriptHost *host = nullptr);
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine &) = delete;
    ScriptEngine &operator=(const ScriptEngine &) = delete;

    void setHost(ScriptHost *host);

    // events, when given, lets Subs named <name>_<Event> handle the object's events.
    void addNamedItem(const QString &name, IDispatch *object, bool globalMembers = false,
                      const EventInterfaceInfo *events = nullptr);
    // The enumeration members of lib become constants.
    void addTypeLib(const TypeLib &lib);
    // By library id, from the libraries made known with registerTypeLib;
    // false when none is known.
    bool addTypeLib(const GUID &libid);
    static void registerTypeLib(const TypeLib &lib);

    // Compiles text as a new block and runs its top-level code; returns
    // the block number.
    int addCode(const QString &text);
    Value eval(const QString &expression);
    void executeStatement(const QString &text);

    QList<ProcedureInfo> procedures() const;
    bool hasProcedure(const QString &name) const;
    // Calls a procedure with arguments (by reference: the vector sees what
    // the procedure wrote back). Throws ScriptError; 35 for no such one.
    Value run(const QString &name, std::vector<Value> &args);
    Value run(const QString &name);

    // From any thread: the running code stops with "script interrupted"
    // at its next loop turn or call.
    void interrupt();
    // Runs that start from now on end with "script timed out" after ms (0: no limit).
    void setTimeLimit(int ms) { m_timeLimitMs = ms; }
    // For fuzzing: each run may take this many loop turns and calls (-1: no limit).
    void setStepBudget(int64_t steps) { m_stepBudget = steps; }
    // Drops all code, named items, constants and event bindings.
    void reset();

    // What an event handler's failure reports (events have no caller to throw to).
    void setEventErrorHandler(std::function<void(const ScriptError &)> handler) { m_eventError = std::move(handler); }

    // The text of line (1-based) of block, for messages.
    QString lineText(int block, int line) const;
    int blockCount() const { return int(m_blocks.size()); }

private:
    struct EventBinding;
    class EntryScope;
    void bindEvents();
    void finishError(ScriptError &e) const;

    // Here, not in the runtime: interrupt() may come from another thread
    // while reset() replaces the runtime (before m_rt: the runtime refers to it).
    std::atomic<bool> m_interruptRequested {false};
    std::unique_ptr<Runtime> m_rt;
    ScriptHost *m_host = nullptr;
    std::vector<std::unique_ptr<CompiledCode>> m_code;
    QStringList m_blocks;
    std::vector<std::unique_ptr<EventBinding>> m_events;
    std::function<void(const ScriptError &)> m_eventError;
    int m_timeLimitMs = 0;
    int64_t m_stepBudget = -1;
    int m_entries = 0;
};

} // namespace vbs
