/*
 * Handle decides what a function key does by asking a set of callbacks in a fixed order, and
 * ProgramRoutes fills that set from the program's connections and symbol files. Bound messages
 * come first, then the check for a running macro, then the macro bindings. A callback left empty
 * counts as having nothing to offer, so Handle also works with a partial set.
 */
#include "veltrix/ui/main/FunctionKeys.h"

#include "common/AfxMessageBox.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/ui/main/MainTexts.h"

#include <QFileInfo>

bool FunctionKeys::Handle(int key, const TFunctionKeyRoutes &routes)
{
    if (key < 2 || key > 12)
        return false;
    // Maps the key number to its Windows virtual-key code: F2 gives 113 and F12 gives 123.
    const int virtualKey = 111 + key;
    if (routes.sendBoundMessages && routes.sendBoundMessages(virtualKey))
        return true;
    // The key is reported as not taken while a macro runs, so the caller may still pass it on.
    // Messages bound to it have been tried by then.
    if (routes.macroRunning && routes.macroRunning())
        return false;
    const QList<QPair<QString, QString>> bound = routes.macroBindings ? routes.macroBindings(virtualKey)
                                                                      : QList<QPair<QString, QString>>();
    if (bound.isEmpty())
        return false;
    // The first file that binds the key decides: its macro starts, or one
    // warning says it is missing.
    const auto &[file, macro] = bound.first();
    // Later files binding the same key are not tried, even when this macro cannot be started.
    if (routes.startMacro && routes.startMacro(macro))
        return true;
    if (routes.warn) {
        const QString text = ZentFormat(Main_MacroNotFoundFmt, {macro, key});
        routes.warn(file.isEmpty() ? text : file + QStringLiteral("\r\n\r\n") + text);
    }
    // The key counts as taken after the warning too, or even when no warn callback is set.
    return true;
}

TFunctionKeyRoutes FunctionKeys::ProgramRoutes(std::function<bool()> macroRunning,
                                               std::function<bool(const QString &)> startMacro)
{
    TFunctionKeyRoutes routes;
    routes.sendBoundMessages = [](int virtualKey) {
        TConnections *connections = TConnections::Instance();
        if (!connections)
            return false;
        // The loop does not stop at the first match: with two enabled connections that both bind
        // F5, one press sends a message on each.
        bool sent = false;
        for (int i = 0; i < connections->Count(); ++i) {
            TConnection *c = connections->GetItem(i);
            auto *symbols = c && c->Enabled() ? dynamic_cast<TSymbols *>(c->Symbols()) : nullptr;
            const TMsgBuff *bound = symbols ? symbols->GetMessageKey(uint16_t(virtualKey)) : nullptr;
            if (!bound)
                continue;
            // Set before the row is looked up, so a binding alone takes the key. If UpdateMsg
            // returns null, nothing is sent for this connection, yet Handle still does not go on
            // to the macros.
            sent = true;
            // The list's row of the bound frame (made when missing) takes its
            // type, length and data and is sent as a manual send.
            if (TXmtMsg *row = connections->XmtMessages().UpdateMsg(c, *bound, mtType | mtLen | mtData))
                row->Send(srManual);
        }
        return sent;
    };
    routes.macroRunning = std::move(macroRunning);
    routes.macroBindings = [](int virtualKey) {
        QList<QPair<QString, QString>> bound;
        // Tested before Instance is called; without a manager there are simply no bindings.
        if (!TSymbolsManager::Exists())
            return bound;
        TSymbolsManager *manager = TSymbolsManager::Instance();
        for (int i = 0; i < manager->Count(); ++i) {
            TSymbols *symbols = manager->ItemAt(i);
            const QString macro = symbols ? symbols->GetMacroKey(uint16_t(virtualKey)) : QString();
            // An empty macro name means the file does not bind the key. The list keeps the
            // manager's order, which decides the file Handle picks.
            if (!macro.isEmpty())
                bound << qMakePair(QFileInfo(symbols->DocumentFullName()).fileName(), macro);
        }
        return bound;
    };
    routes.startMacro = std::move(startMacro);
    routes.warn = [](const QString &text) { AfxMessageBox(text, mtWarning, MsgButtons({mbOK})); };
    return routes;
}
