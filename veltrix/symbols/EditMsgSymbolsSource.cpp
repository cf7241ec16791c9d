/*
 * Turns a connection's symbols into plain records for the edit-message dialog and finds the symbol
 * and multiplexer that fit a given message. Both queries first resolve the connection to its
 * symbol collection and come back empty when there is none. The records copy names, flags and
 * bytes, but also carry pointers to the live symbol and multiplexers, which are valid only as long
 * as those objects exist.
 */
#include "veltrix/symbols/EditMsgSymbolsSource.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"

namespace {

TSymbols *symbolsOf(TConnection *connection)
{
    // The cast gives null for a collection of another type, so callers need just one null test.
    return connection ? dynamic_cast<TSymbols *>(connection->Symbols()) : nullptr;
}

} // namespace

TEditMsgSymbolsSource &TEditMsgSymbolsSource::Instance()
{
    static TEditMsgSymbolsSource source;
    return source;
}

TEditMsgSymbol TEditMsgSymbolsSource::Describe(const TSymbol &s)
{
    TEditMsgSymbol d;
    d.symbol = const_cast<TSymbol *>(&s);
    d.name = s.Name();
    d.comment = s.Comment();
    d.canId = s.CanId();
    // Without a collection to ask, all 29 bits of an extended CAN identifier count.
    d.idMask = s.Symbols() ? s.Symbols()->CanIdMask() : 0x1FFFFFFF;
    d.extended = s.IsExtended();
    d.fd = s.IsFD();
    d.brs = s.IsBRS();
    d.j1939 = s.IsJ1939();
    // A negative PGN becomes 0 before the cast, which would otherwise turn -1 into 4294967295.
    d.pgn = uint32_t(std::max(s.PGN(), 0));
    d.priority = s.Priority();
    d.sourceAddress = s.SourceAddress();
    d.destinationAddress = s.DestinationAddress();
    const uint8_t mask = s.J1939Mask();
    d.j1939Fixed = ((mask & smPriority) ? efPriority : 0) | ((mask & smSA) ? efSource : 0) |
                   ((mask & smDA) ? efDestination : 0);
    d.muxStart = s.MuxStart();
    d.muxLength = s.MuxLength();
    for (const auto &m : s.Multiplexers()) {
        TEditMsgMux x;
        x.mux = m.get();
        x.name = m->Name();
        x.comment = m->Comment();
        x.isRTR = m->IsRTR();
        x.validForAllDataLengths = m->ValidForAllDataLengths();
        x.dynamicDataLength = m->DynamicDataLength();
        x.paused = m->IsPaused();
        x.dataLength = m->DataLength();
        x.defaultXmtDataLength = m->DefaultXmtDataLength();
        x.cycleTimeMs = m->CycleTime();
        const TDataBuff &data = m->DefaultData();
        // This QByteArray constructor copies the bytes, so later changes to the multiplexer's
        // defaults do not reach the record.
        x.defaultData = QByteArray(reinterpret_cast<const char *>(data.GetDataPointer()), data.Size());
        x.muxData = m->MuxData().GetData64();
        d.muxes.push_back(std::move(x));
    }
    return d;
}

std::vector<TEditMsgSymbol> TEditMsgSymbolsSource::SendSymbols(TConnection *connection)
{
    std::vector<TEditMsgSymbol> out;
    if (TSymbols *symbols = symbolsOf(connection))
        for (TSymbol *s : symbols->SendSymbols())
            out.push_back(Describe(*s));
    return out;
}

bool TEditMsgSymbolsSource::FindForMessage(TConnection *connection, const TMsgBuff &msg, TSymbol *&symbol,
                                           TMultiplexer *&mux)
{
    // Both results are cleared first, so no early return leaves a caller's old pointers in place.
    symbol = nullptr;
    mux = nullptr;
    TSymbols *symbols = symbolsOf(connection);
    if (!symbols)
        return false;
    const bool j1939 = connection->Protocol() == vtProtocolJ1939 && msg.IsJ1939();
    symbol = symbols->GetRcvSymbolByIdEx(msg.ID(), msg.IsExtended(), msg.IsFD(), j1939);
    if (!symbol)
        return false;
    // Success depends on the symbol alone; mux is whatever the symbol picks for this message.
    mux = symbol->GetRightMultiplexer(msg);
    return true;
}
