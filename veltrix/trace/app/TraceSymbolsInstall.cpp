/*
 * Fills the tracer's shared table of symbol searches with functions that work on the symbols
 * module, and empties it again on Uninstall. The tracer passes collections as IConnectionSymbols;
 * the searches that take one cast it back to TSymbols and find nothing if that fails.
 */
#include "veltrix/trace/app/TraceSymbolsInstall.h"

#include "veltrix/trace/TraceEntrySymbol.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsReadLock.h"

namespace TraceSymbolsInstall {

namespace {

// The bus collections the symbols manager hands out are its symbol files.
TSymbols *collection(IConnectionSymbols *symbols) { return dynamic_cast<TSymbols *>(symbols); }

} // namespace

void Install()
{
    TTraceSymbolSearch &search = TraceSymbolSearch();
    search.decode = [](IConnectionSymbols *symbols, const TMsgBuff &msg, bool received, bool j1939, TSymbol *&symbol,
                       TMultiplexer *&mux) {
        const TSymbols *s = collection(symbols);
        return s && s->GetSymbol(msg, received, j1939, &symbol, &mux);
    };
    search.symbolByName = [](IConnectionSymbols *symbols, const QString &name) -> TSymbol * {
        TSymbol *symbol = nullptr;
        const TSymbols *s = collection(symbols);
        return s && s->GetSymbolByName(name, &symbol) ? symbol : nullptr;
    };
    search.multiplexerByName = [](TSymbol *symbol, const QString &name) -> TMultiplexer * {
        // Starts as null, so a null symbol and an unknown name both give null.
        TMultiplexer *mux = nullptr;
        return symbol && symbol->Multiplexers().GetMultiplexerByName(name, &mux) ? mux : nullptr;
    };
    search.takeData = [](TMultiplexer *mux, const TMsgBuff &msg, uint64_t micros) {
        // An RTR multiplexer takes no bytes, so its data stays as it was.
        if (mux && !mux->IsRTR())
            mux->SetData(msg.GetDataPointer(), msg.DataLength(), micros);
    };
    search.whileReading = [](const std::function<void()> &work) {
        TSymbolsReadLock lock;
        work();
    };
}

// Clears every search at once; a caller must test a search before calling it.
void Uninstall() { TraceSymbolSearch() = {}; }

} // namespace TraceSymbolsInstall
