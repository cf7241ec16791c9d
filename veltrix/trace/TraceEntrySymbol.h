#pragma once
// The symbols that decode a trace entry: the symbols manager's collection of the entry's
// bus, searched as a received or a sent frame after the entry's direction, with the J1939
// search when the bus's connection runs J1939. Without a symbols manager, or for bus 0 or
// above 16, nothing decodes an entry. The searches of a collection come from the symbols
// module through TraceSymbolSearch (the tracer sits below it).

#include "busaccess/MsgBuff.h"

#include <QString>

#include <functional>

class IConnectionSymbols;
class TLogEntry;
class TMultiplexer;
class TSymbol;

struct TTraceEntrySymbol {
    IConnectionSymbols *symbols = nullptr;  // the collection of the entry's bus
    TSymbol *symbol = nullptr;
    TMultiplexer *mux = nullptr;
};

// What the tracer asks of a bus's collection; each optional (missing: nothing is found).
struct TTraceSymbolSearch {
    // The symbol and multiplexer that decode a frame as received or as sent.
    std::function<bool(IConnectionSymbols *, const TMsgBuff &, bool received, bool j1939, TSymbol *&, TMultiplexer *&)>
        decode;
    // A symbol by name, and a symbol's multiplexer by name (case-insensitive).
    std::function<TSymbol *(IConnectionSymbols *, const QString &)> symbolByName;
    std::function<TMultiplexer *(TSymbol *, const QString &)> multiplexerByName;
    // A played message's data for its multiplexer, so that the multiplexer's signals follow
    // the playback (a remote-frame multiplexer keeps its data).
    std::function<void(TMultiplexer *, const TMsgBuff &, uint64_t micros)> takeData;
    // Runs `work` with the symbols held steady: a filter on the tracer's worker decodes
    // stored frames while the main thread may unload a symbol file.
    std::function<void(const std::function<void()> &work)> whileReading;
};
TTraceSymbolSearch &TraceSymbolSearch();

// The collection of a bus, none for bus 0, above 16 or without a symbols manager.
IConnectionSymbols *TraceBusSymbols(int bus);
// False (symbol and multiplexer none) when nothing decodes the frame; `out.symbols` is
// the bus's collection either way.
bool LookupEntrySymbol(int bus, const TMsgBuff &msg, bool received, TTraceEntrySymbol &out);
// Data and remote frames only; other entries have no symbol.
bool LookupEntrySymbol(const TLogEntry &entry, TTraceEntrySymbol &out);
