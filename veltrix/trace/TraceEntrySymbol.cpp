/*
 * Finds the symbol that decodes a frame through two replaceable functions: one supplies the bus's
 * collection, the other searches it, and the entry overload adds only a check of the entry's kind.
 */
#include "veltrix/trace/TraceEntrySymbol.h"

#include "veltrix/trace/LogEntry.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ReceiveSeams.h"

namespace {

bool busRunsJ1939(int bus)
{
    TConnections *all = TConnections::Instance();
    const TConnection *c = all ? all->FindBus(bus) : nullptr;
    return c && c->Protocol() == vtProtocolJ1939;
}

} // namespace

TTraceSymbolSearch &TraceSymbolSearch()
{
    static TTraceSymbolSearch search;
    return search;
}

IConnectionSymbols *TraceBusSymbols(int bus)
{
    const auto &busSymbols = ReceiveSeams().busSymbols;
    return bus >= 1 && bus <= 16 && busSymbols ? busSymbols(bus) : nullptr;
}

bool LookupEntrySymbol(int bus, const TMsgBuff &msg, bool received, TTraceEntrySymbol &out)
{
    out = {};
    out.symbols = TraceBusSymbols(bus);
    const auto &decode = TraceSymbolSearch().decode;
    if (!out.symbols || !decode)
        return false;
    if (!decode(out.symbols, msg, received, busRunsJ1939(bus), out.symbol, out.mux)) {
        // Whatever a failed search left in the two pointers is dropped, while the collection stays
        // set for the caller.
        out.symbol = nullptr;
        out.mux = nullptr;
        return false;
    }
    // A search that reports success but gives no symbol still counts as not found.
    return out.symbol != nullptr;
}

bool LookupEntrySymbol(const TLogEntry &entry, TTraceEntrySymbol &out)
{
    out = {};
    if (!(entry.IsDataFrame() || entry.IsRTR()))
        return false;
    return LookupEntrySymbol(entry.Bus(), *entry.MsgBuff(), entry.IsReceived(), out);
}
