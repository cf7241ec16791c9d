/*
 * Turns one message row into what a grid cell displays: column text with a red flag, paired name
 * and value lines, a multiplexer colour and type icons. The functions keep no state of their own
 * and read the row afresh on each call. Decoding is left to the connection's symbols; raw hex
 * bytes step in when a collapsed row gets no names from them.
 */
#include "veltrix/connections/ui/RcvListCells.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/RcvMsg.h"
#include "veltrix/connections/ReceiveSeams.h"

namespace {

// One decimal is kept, so 12345 µs reads 12.3.
QString millis(uint64_t micros) { return QString::number(double(micros) / 1000.0, 'f', 1); }

QString hexBytes(const TMsgBuff &m)
{
    QString text;
    text.reserve(m.DataLength() * 3);
    for (int i = 0; i < m.DataLength(); ++i) {
        if (i)
            text += QLatin1Char(' ');
        text += QStringLiteral("%1").arg(m.GetData8(i), 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

} // namespace

// Writes red before anything else, so the pointer must not be null. Columns that don't apply to
// the row give an empty string; the bus column shows a dash when there is no connection.
QString RcvCellText(TBaseMessage &row, TMsgListColumnType column, int gridRow, bool *red)
{
    *red = false;
    const TMsgBuff &m = row.MsgBuff();
    TConnection *c = row.Connection();
    // The cast relies on IsReceiveRow; for other rows rcv stays null, and the receive-only columns
    // test it first.
    auto *rcv = row.IsReceiveRow() ? static_cast<TRcvMsg *>(&row) : nullptr;
    const bool timingError = rcv && (rcv->IsTimeout() || rcv->MinIntervalError());
    const bool j1939 = c && c->Protocol() == vtProtocolJ1939;
    switch (column) {
    case ctBus:
        return c ? QString::number(c->Bus()) : QStringLiteral("-");
    case ctConnection:
        return c ? c->Name() : QString();
    case ctHexID:
        return row.HexIDText();
    case ctDecID:
        return row.DecIDText();
    case ctType:
        return row.TypeText();
    case ctDLC:
        *red = c && c->Protocol() == vtProtocolCAN && m.DLC() > 8 && !m.IsFD();
        return QString::number(m.DLC());
    case ctLength:
        return m.IsDataFrame() || m.IsRTR() ? QString::number(m.DataLength()) : QString();
    case ctSymbol:
        return row.SymbolText();
    case ctData:
        if (m.IsRTR())
            return {};
        if (m.IsErrorFrame())
            return m.ErrorFrameToText(false, false);
        if (m.IsErrorCounter())
            return m.ErrorCounterText();
        return hexBytes(m);
    case ctTimingErrors:
        // A count appears only for a receive row with a symbol and at least one limit set, so a
        // blank differs from a checked row with 0 errors.
        if (!rcv || !row.Symbol() || (rcv->Timeout() == 0 && rcv->MinInterval() == 0))
            return {};
        *red = rcv->TimingErrorCount() != 0;
        return QString::number(rcv->TimingErrorCount());
    case ctCycleTime:
        if (timingError) {
            *red = true;
            // A late row may have no cycle time yet; the question mark keeps its red cell from
            // being blank.
            return row.EventCycleTime() == 0 ? QStringLiteral("?") : millis(row.EventCycleTime());
        }
        return row.EventCycleTime() == 0 ? QString() : millis(row.EventCycleTime());
    case ctMinCycleTime:
        // Here 0 is a real minimum and a negative value means none, while the maximum below uses 0
        // for none.
        return rcv && rcv->MinCycleTime() >= 0 ? millis(uint64_t(rcv->MinCycleTime())) : QString();
    case ctMaxCycleTime:
        return rcv && rcv->MaxCycleTime() != 0 ? millis(rcv->MaxCycleTime()) : QString();
    case ctMsgRate:
        if (!rcv)
            return {};
        if (timingError) {
            *red = true;
            return row.EventCycleTime() == 0 ? QStringLiteral("?") : QString::number(rcv->MsgsPerSecond(), 'g', 4);
        }
        // A rate needs two events. Four significant digits turn 12345.6 into 1.235e+04.
        return row.EventCount() < 2 ? QString() : QString::number(rcv->MsgsPerSecond(), 'g', 4);
    case ctCount:
        return QString::number(row.EventCount());
    case ctLastEvent:
        return row.GetLastEventText();
    case ctIndex:
        return QString::number(gridRow + 1);
    case ctPriority:
        return j1939 ? QString::number(row.Priority()) : QString();
    case ctPGN:
        return j1939 ? QString::number(row.PGN()) : QString();
    case ctPGNHex:
        // Four digits is a minimum width, so a five-digit PGN is not cut.
        return j1939 ? QStringLiteral("%1h").arg(row.PGN(), 4, 16, QLatin1Char('0')).toUpper() : QString();
    case ctSource:
        return j1939 ? QString::number(row.SourceAddress()) : QString();
    case ctSourceHex:
        return j1939 ? QStringLiteral("%1h").arg(row.SourceAddress(), 2, 16, QLatin1Char('0')).toUpper() : QString();
    case ctDestination:
        return j1939 ? QString::number(row.DestinationAddress()) : QString();
    case ctDestinationHex:
        return j1939 ? QStringLiteral("%1h").arg(row.DestinationAddress(), 2, 16, QLatin1Char('0')).toUpper()
                     : QString();
    case ctNetConnection:
        return c ? c->NetConnection() : QString();
    default:
        return {};
    }
}

void DataCellLines(IConnectionSymbols &symbols, TBaseMessage &row, int lineCount, QString &names, QString &values)
{
    auto *rcv = row.IsReceiveRow() ? static_cast<TRcvMsg *>(&row) : nullptr;
    symbols.DataCellLines(rcv ? rcv->RcvMux() : nullptr, row.Multiplexer(), row.MsgBuff(), row.FirstDataLine(),
                          lineCount, row.IsExpanded(), names, values);
    // An expanded row keeps its empty names, and a remote frame has no bytes to list. Values are
    // cleared so none stand beside the raw line.
    if (names.isEmpty() && !row.IsExpanded() && !row.MsgBuff().IsRTR()) {
        names = hexBytes(row.MsgBuff()) + QLatin1Char('\r');
        values.clear();
    }
}

QColor MultiplexerColour(TBaseMessage &row)
{
    IConnectionSymbols *s = row.Multiplexer() ? row.RowSymbols() : nullptr;
    // Without a multiplexer or symbols, -1 leads to an invalid QColor, meaning no colour.
    const int c = s ? s->MuxColour(row.Multiplexer()) : -1;
    // The stored colour is red in the low byte, blue in the high one.
    return c < 0 ? QColor() : QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

std::vector<TTypeIcon> TypeIcons(uint32_t flags)
{
    static const char *const kNames[] = {"RTR", "FD", "BRS", "ESI", "SS", "Test", "J1939", "TP", "EF", "EC"};
    std::vector<TTypeIcon> icons;
    for (int kind = 0; kind < 10; ++kind) {
        // Each kind owns two adjacent bits, in the order of kNames. The low bit sets the icon's
        // flag to true and wins if both are set: flags 0x6 gives RTR with false, then FD with
        // true.
        const uint32_t bit = 1u << (2 * kind);
        if (flags & (bit | (bit << 1)))
            icons.push_back({QLatin1String(kNames[kind]), (flags & bit) != 0});
    }
    return icons;
}
