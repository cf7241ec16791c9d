#pragma once
// The script control of the main thread: macro files and the editor's
// syntax check use it. Runs started here (top-level code, procedures,
// events) end with "script timed out" after the time limit, 10 s unless
// set otherwise, so a macro cannot hang the program's windows.

#include "platform/script/ScriptEngine.h"

#include <optional>

namespace vbs {

class ScriptControl
{
public:
    static constexpr int kMainThreadTimeLimitMs = 10000;

    explicit ScriptControl(ScriptHost *host = nullptr);

    ScriptEngine &engine() { return m_engine; }

    void addObject(const QString &name, IDispatch *object, bool globalMembers,
                   const EventInterfaceInfo *events = nullptr)
    {
        m_engine.addNamedItem(name, object, globalMembers, events);
    }
    void addTypeLib(const TypeLib &lib) { m_engine.addTypeLib(lib); }
    // Throws ScriptError (compile or run time) with block, line and column.
    int addCode(const QString &text) { return m_engine.addCode(text); }
    Value run(const QString &name, std::vector<Value> &args) { return m_engine.run(name, args); }
    void interrupt() { m_engine.interrupt(); }
    void reset() { m_engine.reset(); }
    void setTimeLimit(int ms) { m_engine.setTimeLimit(ms); }

    // Reads text without running any of it: the first syntax error (with
    // line, column, text offset and the length of the token there), or none.
    static std::optional<ScriptError> checkSyntax(const QString &text);

private:
    ScriptEngine m_engine;
};

} // namespace vbs
