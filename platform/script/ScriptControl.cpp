#include "platform/script/ScriptControl.h"

#include "platform/script/ScriptParser.h"

namespace vbs {

ScriptControl::ScriptControl(ScriptHost *host) : m_engine(host)
{
    m_engine.setTimeLimit(kMainThreadTimeLimitMs);
}

std::optional<ScriptError> ScriptControl::checkSyntax(const QString &text)
{
    std::atomic<bool> noInterrupt {false};
    Runtime scratch(noInterrupt); // declarations land here and are thrown away; nothing runs
    try {
        ScriptParser::compile(scratch, text, 0);
    } catch (const ScriptError &e) {
        return e;
    }
    return std::nullopt;
}

} // namespace vbs
