// The transmit lists' rows of send symbols: a symbol or multiplexer dropped
// on a transmit grid, and "load send symbols", which makes one row for every
// multiplexer of every send symbol of the chosen connections. Rows are
// matched by type, length and data, so loading twice makes no copies.
#pragma once

#include "veltrix/connections/XmtSymbolRows.h"

#include <functional>

class TConnection;
class TMsgBuff;
class TMultiplexer;
class TSymbol;

class TXmtSendSymbolRows final : public IXmtSymbolRows
{
public:
    static TXmtSendSymbolRows &Instance();
    static void Install();
    static void Uninstall();

    TXmtMsg *AddDropped(TXmtMessages &list, const QString &path, bool multiplexer) override;
    int LoadSendSymbols(TXmtMessages &list) override;

    // The connection choice asked for when several connections or more than
    // MaxSendSymbolsUnasked send symbols would be loaded: it edits the
    // comma-separated bus list; an empty answer cancels. Without one the
    // list stays as offered.
    using TSelectBuses = std::function<QString(const QString &buses)>;
    static void SetSelectBuses(TSelectBuses select);
    static constexpr int MaxSendSymbolsUnasked = 30;
    static constexpr int MaxBuses = 16;

    // The frame of a multiplexer in a load: its data length, and the data
    // with the multiplexer's selector bits.
    static TMsgBuff LoadFrame(const TSymbol &symbol, const TMultiplexer &mux, TConnection *connection);
    // The frame of a dropped symbol (its first multiplexer, default data) or
    // multiplexer (selector bits included).
    static TMsgBuff DropFrame(const TSymbol &symbol, const TMultiplexer &mux, TConnection *connection,
                              bool multiplexer);
};
