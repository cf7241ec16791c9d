// A symbol collection of one symbol whose multiplexer shows `visible`
// variables: enough for the rows' line layout without the symbols module.
#pragma once

#include "veltrix/connections/ReceiveSeams.h"

#include <map>

class TFakeSymbols final : public IConnectionSymbols
{
public:
    int visible = 4;
    uint32_t symbolId = 0x300;
    TSymbol *GetRcvSymbolById(uint32_t id, bool, bool, bool) override { return id == symbolId ? symbol() : nullptr; }
    TReceivedMultiplexer *RegisterReceivedMultiplexer(TSymbol *, int, const TMsgBuff &) override
    {
        return reinterpret_cast<TReceivedMultiplexer *>(&m_rcvMux);
    }
    void UnregisterReceivedMultiplexer(TReceivedMultiplexer *) override {}
    TMultiplexer *MultiplexerOf(TReceivedMultiplexer *) override { return reinterpret_cast<TMultiplexer *>(&m_mux); }
    bool SetRcvData(TReceivedMultiplexer *, const TMsgBuff &, uint64_t) override { return true; }
    TRcvMsg *LinkedRow(TReceivedMultiplexer *mux) override { return m_links[mux]; }
    void LinkRow(TReceivedMultiplexer *mux, TRcvMsg *row) override { m_links[mux] = row; }
    bool IsJ1939Symbol(TSymbol *) override { return false; }
    uint32_t SymbolPGN(TSymbol *) override { return 0; }
    QString SymbolText(TSymbol *, TMultiplexer *) override { return QStringLiteral("Engine"); }
    int VisibleVariableCount(TMultiplexer *) override { return visible; }
    int DataLength(TMultiplexer *) override { return 8; }
    uint32_t TimeoutMs(TMultiplexer *) override { return 0; }
    uint32_t MinIntervalMs(TMultiplexer *) override { return 0; }
    bool VariableValue(TMultiplexer *, const QString &, const TMsgBuff &, double &) override { return false; }
    bool VariableText(TMultiplexer *, const QString &, const TMsgBuff &, QString &) override { return false; }
    TSymbol *symbol() { return reinterpret_cast<TSymbol *>(&m_symbol); }

private:
    int m_symbol = 0, m_rcvMux = 0, m_mux = 0;
    std::map<TReceivedMultiplexer *, TRcvMsg *> m_links;
};
