#pragma once
// The language's built-in functions and named constants.

#include "platform/script/ScriptRuntime.h"

namespace vbs {

struct BuiltinFunction
{
    const char *name;
    int minArgs;
    int maxArgs;
    Value (*fn)(Frame &f, ArgList &args);
};

// Index of the built-in function lname (lower case), or -1.
int findBuiltin(const QString &lname);
const BuiltinFunction &builtinAt(int index);
// The built-in constant lname (vbCrLf, vbTextCompare, ...).
bool builtinConstant(const QString &lname, Value &out);

} // namespace vbs
