/*
 * Maps a navigator node kind to a help context number and a number to a page anchor; group nodes
 * share the number of their items.
 */
#include "symedit/ui/HelpContexts.h"


namespace symedit {

int PropertyHelpContext(TNodeKind kind)
{
    switch (kind) {
    case nkEnums:
    case nkEnum: return 13100;
    case nkSymbols: return 13200;
    case nkSymbol: return 13300;
    case nkMux: return 13400;
    case nkVariable:
    case nkVirtualVars:
    case nkVirtualVar: return 13500;
    case nkMsgKeys:
    case nkMsgKey: return 13600;
    case nkMacroKeys:
    case nkMacroKey: return 13700;
    case nkSignals:
    case nkSignal: return 13800;
    case nkMsgSignal: return 13900;
    default: return 0;
    }
}

// Negative contexts give an empty anchor too; 13700 gives "ctx13700".
QString HelpTopic(int context) { return context > 0 ? QStringLiteral("ctx%1").arg(context) : QString(); }

} // namespace symedit
