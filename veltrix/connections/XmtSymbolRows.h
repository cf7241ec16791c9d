// What a transmit list needs of the symbols to make rows of send symbols: the
// row of a symbol or multiplexer dropped on its grid (named by its path), and
// the rows of every send symbol of the connections the user picks. The
// symbols module provides it; without it neither is offered.
#pragma once

#include <QString>

class TXmtMessages;
class TXmtMsg;

class IXmtSymbolRows
{
public:
    virtual ~IXmtSymbolRows() = default;
    // path: "symbols.symbol" or, with `multiplexer`, "symbols.symbol.multiplexer".
    // The row made or found, or none when the path names no send symbol that fits.
    virtual TXmtMsg *AddDropped(TXmtMessages &list, const QString &path, bool multiplexer) = 0;
    // The rows of the send symbols of the chosen connections; the number of
    // rows made or updated (0 also when the user cancels).
    virtual int LoadSendSymbols(TXmtMessages &list) = 0;
};

namespace XmtSymbolRows {
void Set(IXmtSymbolRows *rows);
IXmtSymbolRows *Get();
} // namespace XmtSymbolRows
