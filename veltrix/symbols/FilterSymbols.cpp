/*
 * Answers the message filters from the symbols manager's current state and keeps nothing itself. A
 * missing manager, symbol or multiplexer gives a neutral answer: null, 0 or false.
 */
#include "veltrix/symbols/FilterSymbols.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsManager.h"

namespace {

TSymbols *symbolsOfBus(int bus)
{
    TSymbolsManager *m = TSymbolsManager::Instance();
    return m ? m->BusSymbols(bus) : nullptr;
}

} // namespace

TFilterSymbols &TFilterSymbols::Instance()
{
    static TFilterSymbols instance;
    return instance;
}

int TFilterSymbols::TransferDirection(TSymbol *symbol) { return symbol ? symbol->XferDirection() : 0; }

bool TFilterSymbols::TraceMark(TMultiplexer *mux) { return mux && mux->IsTraced(); }

bool TFilterSymbols::BusHasSymbols(int bus) { return symbolsOfBus(bus) != nullptr; }

TSymbol *TFilterSymbols::FindSymbol(int bus, const QString &name)
{
    TSymbol *found = nullptr;
    // Buses 1 to 16 search their own symbols and stop there, even when the name is missing. Any
    // other number, such as 0, searches every loaded file.
    if (bus >= 1 && bus <= 16) {
        if (TSymbols *s = symbolsOfBus(bus))
            s->GetSymbolByName(name, &found);
        return found;
    }
    // Every bus: the first loaded file, in load order, that has the name.
    if (TSymbolsManager *m = TSymbolsManager::Instance())
        for (int i = 0; i < m->Count() && !found; ++i)
            if (TSymbols *s = m->ItemAt(i))
                s->GetSymbolByName(name, &found);
    return found;
}
