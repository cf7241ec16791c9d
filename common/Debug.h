#pragma once

#include "common/Format.h"

#include <QString>

#include <cstdint>
#include <functional>

// The suite's small diagnostics log. Each call appends one line
// "ddd mmm dd hh:nn:ss yyyy > text" to "Debug.log" below the user's
// application data folder ("Zent/Veltrix/6.0") and sends the text to the
// debugger output, which is standard error here. Whether to call it is the
// caller's decision (normally the host's debug-log setting). Any thread may
// call; lines of one process never interleave. Writing never fails towards
// the caller: a line that cannot be written is lost.
void DebugOut(const QString &text);
// "a: b"
void DebugOut(const QString &a, const QString &b);
// "component.operation: message", the convention of the suite's log texts
void DebugOut(const QString &component, const QString &operation, const QString &message);
// "text: error <code>"
void DebugOutError(const QString &text, std::uint32_t errorCode);
// DebugOut(a, Format(format, args)); a format that does not fit its
// arguments logs the format error instead of raising it.
void DebugOutFmt(const QString &a, const QString &format, const TFormatArgs &args);
void DebugOutFmt(const QString &a, const QString &b, const QString &format, const TFormatArgs &args);

// Full path of the log file; empty when there is no application data folder
// (then only the debugger output is written). May be replaced.
QString DebugLogFile();
void SetDebugLogFile(const QString &path);

// Where the debugger output goes (standard error by default); tests and
// hosts with a console window of their own may redirect it. An empty
// function restores standard error.
using TDebuggerOutput = std::function<void(const QString &text)>;
void SetDebuggerOutput(TDebuggerOutput output);
