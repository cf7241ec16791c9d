#pragma once
// Runs scripts for the tests: results of expressions as the language
// writes them (CStr) with their TypeName, and errors as number and position.

#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptEngine.h"

#include <gtest/gtest.h>

struct ScriptOutcome
{
    QString text;     // CStr of the value, or empty on error
    QString type;     // TypeName of the value
    int32_t error = 0;
    int line = 0;
    int column = 0;
    QString description;
};

// Runs code (may be empty), then evaluates expression (may be empty).
inline ScriptOutcome runScript(const QString &code, const QString &expression = QString())
{
    vbs::ScriptEngine engine;
    ScriptOutcome out;
    try {
        if (!code.isEmpty())
            engine.addCode(code);
        if (!expression.isEmpty()) {
            const vbs::Value v = engine.eval(expression);
            out.type = vbs::typeName(v);
            out.text = v.isNull() ? QStringLiteral("Null") : v.isArray() ? QString() : vbs::toStr(v);
        }
    } catch (const vbs::ScriptError &e) {
        out.error = e.number;
        out.line = e.line;
        out.column = e.column;
        out.description = e.description;
    }
    return out;
}
