// The send symbols of a connection as the edit-message dialog shows them:
// plain copies of the symbols' and multiplexers' facts.
#pragma once

#include "veltrix/connections/EditMsgSymbols.h"

class TEditMsgSymbolsSource final : public IEditMsgSymbols
{
public:
    static TEditMsgSymbolsSource &Instance();
    std::vector<TEditMsgSymbol> SendSymbols(TConnection *connection) override;
    bool FindForMessage(TConnection *connection, const TMsgBuff &msg, TSymbol *&symbol, TMultiplexer *&mux) override;
    // The copy of one symbol.
    static TEditMsgSymbol Describe(const TSymbol &symbol);
};
