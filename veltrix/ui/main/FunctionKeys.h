// The function keys F2..F12 that symbol files bind: a key first sends the
// transmit messages the connections' symbol files bind to it; when none does
// and no macro runs, it starts the macro a loaded symbol file binds to it, or
// warns (once per press) that there is no macro of that name.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

struct TFunctionKeyRoutes {
    // Sends what the symbol files of the enabled connections bind to the
    // virtual key (113 for F2); true when any of them bound a message.
    std::function<bool(int virtualKey)> sendBoundMessages;
    std::function<bool()> macroRunning;
    // The loaded symbol files binding a macro to the key: file name (may be
    // empty) and macro name, in load order.
    std::function<QList<QPair<QString, QString>>(int virtualKey)> macroBindings;
    // Starts the standard macro of that name, else the VBS macro procedure;
    // false when neither exists.
    std::function<bool(const QString &macro)> startMacro;
    std::function<void(const QString &text)> warn;
};

namespace FunctionKeys {

// key: 2..12. True when the key was taken.
bool Handle(int key, const TFunctionKeyRoutes &routes);

// The routes through the program's connections, symbols and macro box.
TFunctionKeyRoutes ProgramRoutes(std::function<bool()> macroRunning, std::function<bool(const QString &)> startMacro);

} // namespace FunctionKeys
