// A symbol collection of one symbol whose multiplexer shows `visible`
// variables: enough for the rows' line layout without the symbols module.
#pragma once

#include "veltrix/connections/ReceiveSeams.h"

#include <algorithm>
#include <map>

class TFakeSymbols final : public IConnectionSymbols
{
public:
    int visible = 4;
    uint32_t symbolId = 0x300;
    TSymbol *GetRcvSymbolById(uint32_t id, bool, bool, bool) override { return id == symbolId ? symbol() : nullptr; }
    // The transmit rows' look-up answers only when a test asks for it.
    bool sendSymbols = false;
    bool GetSendSymbol(const TMsgBuff &msg, bool, TSymbol *&s, TMultiplexer *&mux) override
    {
        const bool found = sendSymbols && msg.ID() == symbolId;
        s = found ? symbol() : nullptr;
        mux = found ? multiplexer() : nullptr;
        return found;
    }
    TReceivedMultiplexer *RegisterReceivedMultiplexer(TSymbol *, int, const TMsgBuff &) override
    {
        return reinterpret_cast<TReceivedMultiplexer *>(&m_rcvMux);
    }
    int unregistered = 0;
    void UnregisterReceivedMultiplexer(TReceivedMultiplexer *) override { ++unregistered; }
    TMultiplexer *MultiplexerOf(TReceivedMultiplexer *) override { return reinterpret_cast<TMultiplexer *>(&m_mux); }
    bool SetRcvData(TReceivedMultiplexer *, const TMsgBuff &, uint64_t) override { return true; }
    TRcvMsg *LinkedRow(TReceivedMultiplexer *mux) override { return m_links[mux]; }
    void LinkRow(TReceivedMultiplexer *mux, TRcvMsg *row) override { m_links[mux] = row; }
    bool IsJ1939Symbol(TSymbol *) override { return false; }
    bool Owns(const TSymbol *s, const TMultiplexer *mux) const override
    {
        return (s && s == reinterpret_cast<const TSymbol *>(&m_symbol)) ||
               (mux && mux == reinterpret_cast<const TMultiplexer *>(&m_mux));
    }
    uint32_t SymbolPGN(TSymbol *) override { return 0; }
    QString SymbolText(TSymbol *, TMultiplexer *) override { return QStringLiteral("Engine"); }
    int VisibleVariableCount(TMultiplexer *) override { return visible; }
    int colour = -1;
    int MuxColour(TMultiplexer *) override { return colour; }
    int DataLength(TMultiplexer *) override { return 8; }
    uint32_t TimeoutMs(TMultiplexer *) override { return 0; }
    uint32_t MinIntervalMs(TMultiplexer *) override { return 0; }
    bool VariableValue(TMultiplexer *, const QString &, const TMsgBuff &, double &) override { return false; }
    bool VariableText(TMultiplexer *, const QString &, const TMsgBuff &, QString &) override { return false; }
    // Two variables, the second one marked for the trace; aligned texts pad the name.
    QStringList VariableValueTexts(TMultiplexer *, const TMsgBuff &msg, bool markedOnly, bool aligned, bool qualified,
                                   QChar) override
    {
        const QString level = (qualified ? QStringLiteral("Engine.Level") : QStringLiteral("Level")) +
                              (aligned ? QStringLiteral("   = ") : QStringLiteral("=")) + QString::number(msg.GetData8(0));
        const QString on = QStringLiteral("On") + (aligned ? QStringLiteral("      = ") : QStringLiteral("=")) +
                           QString::number(msg.GetData8(1) & 1);
        return markedOnly ? QStringList{on} : QStringList{level, on};
    }
    QString QualifiedName(TMultiplexer *) override { return QStringLiteral("Engine.Engine.Run"); }
    QString VariableQualifiedName(TMultiplexer *, int index, bool) override
    {
        return QStringLiteral("Engine.Engine.Run.V%1").arg(std::max(index, 0));
    }
    // Variables "V0", "V1", ... with the values " = 0", " = 1", ...; a
    // collapsed row shows V0 when the multiplexer has a standard variable.
    bool standard = true;
    bool DataCellLines(TReceivedMultiplexer *, TMultiplexer *, const TMsgBuff &, int firstLine, int lineCount,
                       bool expanded, QString &names, QString &values) override
    {
        names.clear();
        values.clear();
        if (!expanded && !standard && visible > 1)
            return false;
        const int last = expanded ? std::min(visible, firstLine + lineCount) : std::min(visible, firstLine + 1);
        for (int i = firstLine; i < last; ++i) {
            names += QStringLiteral("V%1\r").arg(i);
            values += QStringLiteral(" = %1\r").arg(i);
        }
        return !names.isEmpty();
    }
    QString SymbolHint(TSymbol *, TMultiplexer *) override { return QStringLiteral("Engine data"); }
    QString VariableHint(TMultiplexer *, int index, bool, bool overValue, const TMsgBuff &) override
    {
        return QStringLiteral("%1 %2").arg(overValue ? QStringLiteral("value of") : QStringLiteral("name of")).arg(index);
    }
    TSymbol *symbol() { return reinterpret_cast<TSymbol *>(&m_symbol); }
    TMultiplexer *multiplexer() { return reinterpret_cast<TMultiplexer *>(&m_mux); }

private:
    int m_symbol = 0, m_rcvMux = 0, m_mux = 0;
    std::map<TReceivedMultiplexer *, TRcvMsg *> m_links;
};
