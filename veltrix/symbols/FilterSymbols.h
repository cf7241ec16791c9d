// What the message filters ask of the symbols: a symbol's direction, a
// multiplexer's trace mark, whether a bus has symbols, and the symbols that
// the names of a Selected Symbols rule stand for. Answers from the symbols
// manager; with no manager every bus has no symbols and no name resolves.
#pragma once

#include "veltrix/connections/MessageFilterItem.h"

class TFilterSymbols final : public IFilterSymbols
{
public:
    static TFilterSymbols &Instance();

    int TransferDirection(TSymbol *symbol) override;
    bool TraceMark(TMultiplexer *mux) override;
    bool BusHasSymbols(int bus) override;
    TSymbol *FindSymbol(int bus, const QString &name) override;
};
