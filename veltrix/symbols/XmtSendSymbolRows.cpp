/*
 * Builds transmit rows from send symbols, either for one dropped symbol or multiplexer or for the
 * send symbols of whole buses. Both ways turn a multiplexer into a frame, through DropFrame or
 * LoadFrame, and pass it to symbolRow, which finds or makes the row and sets its cycle and pause
 * state. Install puts the single instance behind XmtSymbolRows, where the transmit lists reach it.
 * The bus chooser is shared state of the file and is used only by a load.
 */
#include "veltrix/symbols/XmtSendSymbolRows.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsManager.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtTexts.h"

#include <QStringList>

#include <algorithm>

namespace {

TXmtSendSymbolRows::TSelectBuses g_selectBuses;

TSymbols *symbolsOf(TConnection *connection)
{
    return connection ? dynamic_cast<TSymbols *>(connection->Symbols()) : nullptr;
}

TConnectionProtocolJ1939 *j1939Of(TConnection *c)
{
    return c && c->Protocol() == vtProtocolJ1939 ? dynamic_cast<TConnectionProtocolJ1939 *>(c->ConnectionProtocol())
                                                 : nullptr;
}

// A J1939 identifier carries its source address in the low byte.
void setSourceAddress(TMsgBuff &frame, uint8_t address) { frame.SetID((frame.ID() & ~0xFFu) | address); }

// The frame's data length must be set before this call, because it limits what is copied. Frame
// bytes beyond the default data are not written from it.
void copyData(TMsgBuff &frame, const TMultiplexer &mux, bool withSelector)
{
    const TDataBuff &data = mux.DefaultData();
    const uint16_t n = std::min<uint16_t>(frame.DataLength(), data.Size());
    for (uint16_t i = 0; i < n; ++i)
        frame.SetData8(i, data.GetData8(i));
    if (!withSelector)
        return;
    // The selector is ORed over the default data, lowest byte first: bits 0x0300 leave byte 0
    // alone and set 0x03 in byte 1. At most 8 bytes are touched.
    const uint64_t bits = mux.MuxData().GetData64();
    for (int i = 0; i < 8 && i < frame.DataLength(); ++i)
        frame.SetData8(i, uint8_t(frame.GetData8(i) | uint8_t(bits >> (8 * i))));
}

// The row of a frame: found by type, length and data, else made; it is the
// user's row with the multiplexer's cycle.
TXmtMsg *symbolRow(TXmtMessages &list, TConnection *c, const TMsgBuff &frame, const TMultiplexer &mux, bool load)
{
    TXmtMsg *row = list.UpdateMsg(c, frame, mtType | mtLen | mtData);
    if (!row)
        return nullptr;
    row->BeginUpdate();
    if (load) {
        row->SetIsUserCreated(true);
        row->SetCreator(ZentGetResourceString(MsgList_CreatorUser));
    }
    // Widened before the multiplication so that a large cycle cannot overflow; a cycle time of 100
    // is stored as 100000.
    row->SetCycleTime(uint64_t(mux.CycleTime()) * 1000);
    // A loaded row with cycle time 0 starts paused, as it has no period to send by. A dropped row
    // only hands the multiplexer's own pause flag to StorePaused.
    if (load)
        row->SetIsPaused(mux.CycleTime() == 0 || mux.IsPaused());
    else
        row->StorePaused(mux.IsPaused());
    row->EndUpdate();
    return row;
}

// The first connection whose symbols are the collection.
TConnection *connectionOf(const TSymbols *symbols)
{
    TConnections *all = TConnections::Instance();
    for (int i = 0; all && symbols && i < all->Count(); ++i)
        if (TConnection *c = all->GetItem(i); symbolsOf(c) == symbols)
            return c;
    return nullptr;
}

} // namespace

TXmtSendSymbolRows &TXmtSendSymbolRows::Instance()
{
    static TXmtSendSymbolRows rows;
    return rows;
}

void TXmtSendSymbolRows::Install() { XmtSymbolRows::Set(&Instance()); }

void TXmtSendSymbolRows::Uninstall()
{
    // Clears the slot only while it still holds this instance, so another provider set later stays
    // in place.
    if (XmtSymbolRows::Get() == &Instance())
        XmtSymbolRows::Set(nullptr);
}

void TXmtSendSymbolRows::SetSelectBuses(TSelectBuses select) { g_selectBuses = std::move(select); }

TMsgBuff TXmtSendSymbolRows::LoadFrame(const TSymbol &s, const TMultiplexer &mux, TConnection *c)
{
    TMsgBuff frame;
    frame.SetID(s.CanId());
    frame.SetIsExtended(s.IsExtended());
    // FD is tested first, so an FD symbol never gets the J1939 flag or a source address here. For
    // J1939 the low identifier byte is replaced: 0x18FEF100 with preferred address 0x80 becomes
    // 0x18FEF180.
    if (s.IsFD()) {
        frame.SetIsFD(true);
        frame.SetIsBRS(s.IsBRS());
    } else if (s.IsJ1939() && c && c->Protocol() == vtProtocolJ1939) {
        frame.SetIsJ1939(true);
        if (TConnectionProtocolJ1939 *p = j1939Of(c))
            setSourceAddress(frame, p->GetPreferredAddress());
    }
    frame.SetDataLength(mux.DataLength());
    copyData(frame, mux, true);
    return frame;
}

TMsgBuff TXmtSendSymbolRows::DropFrame(const TSymbol &s, const TMultiplexer &mux, TConnection *c, bool multiplexer)
{
    TMsgBuff frame;
    frame.SetID(s.CanId());
    // Uses the claimed address, where a load uses the preferred one. In J1939, 254 is the null
    // address and 255 the global one, so above 253 the symbol's identifier stays unchanged.
    if (s.Type() == vtSymbolTypeJ1939PG)
        if (TConnectionProtocolJ1939 *p = j1939Of(c); p && p->ClaimedAddress() <= 253)
            setSourceAddress(frame, p->ClaimedAddress());
    frame.SetIsExtended(s.IsExtended());
    frame.SetIsRTR(mux.IsRTR());
    if (multiplexer)
        frame.SetDataLength(mux.DataLength());
    else
        frame.SetDataLength(mux.ValidForAllDataLengths() ? 0 : mux.DataLength());
    copyData(frame, mux, multiplexer);
    return frame;
}

TXmtMsg *TXmtSendSymbolRows::AddDropped(TXmtMessages &list, const QString &path, bool multiplexer)
{
    // The path reads symbols.symbol or symbols.symbol.multiplexer, so two or three parts are
    // needed; further parts are ignored.
    const QStringList parts = path.split(QLatin1Char('.'));
    TSymbolsManager *manager = TSymbolsManager::Instance();
    if (!manager || parts.size() < (multiplexer ? 3 : 2))
        return nullptr;
    TSymbols *symbols = manager->FindSymbolsByName(parts[0]);
    TConnection *c = connectionOf(symbols);
    TSymbol *symbol = nullptr;
    // connectionOf returns null for null symbols, so testing c also covers a collection that was
    // not found.
    if (!c || !symbols->GetSendSymbolByName(parts[1], &symbol))
        return nullptr;
    TMultiplexer *mux = nullptr;
    if (multiplexer) {
        if (!symbol->Multiplexers().GetMultiplexerByName(parts[2], &mux))
            return nullptr;
    } else if (symbol->MuxLength() <= 0) {
        // A symbol with a selector names no frame of its own: one of its multiplexers must be dropped.
        mux = symbol->Multiplexers().Item(0);
    }
    if (!mux)
        return nullptr;
    TXmtMsg *row = symbolRow(list, c, DropFrame(*symbol, *mux, c, multiplexer), *mux, false);
    if (row) {
        list.UpdateRows(false);
        list.CheckRegisterSource();
        list.SelectRow(row);
    }
    return row;
}

int TXmtSendSymbolRows::LoadSendSymbols(TXmtMessages &list)
{
    TConnections *all = TConnections::Instance();
    if (!all)
        return 0;
    QStringList buses;
    int symbolCount = 0;
    for (int i = 0; i < all->Count(); ++i) {
        TConnection *c = all->GetItem(i);
        TSymbols *symbols = c && c->Enabled() ? symbolsOf(c) : nullptr;
        const int n = symbols ? int(symbols->SendSymbols().size()) : 0;
        if (n > 0) {
            symbolCount += n;
            buses << QString::number(c->Bus());
        }
    }
    QString chosen = buses.join(QLatin1Char(','));
    // The chooser is asked for more than one bus or more than 30 send symbols. One bus with 30
    // symbols loads at once.
    if ((buses.size() > 1 || symbolCount > MaxSendSymbolsUnasked) && g_selectBuses)
        chosen = g_selectBuses(chosen);
    if (chosen.trimmed().isEmpty())
        return 0;
    int rows = 0;
    list.BeginUpdate();
    int busesDone = 0;
    for (const QString &part : chosen.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Each listed entry counts towards MaxBuses, even one that is no number or has no symbols.
        if (busesDone++ >= MaxBuses)
            break;
        bool ok = false;
        TConnection *c = all->FindBus(part.trimmed().toInt(&ok));
        TSymbols *symbols = ok ? symbolsOf(c) : nullptr;
        if (!symbols)
            continue;
        // RTR multiplexers are left out of a load. The result counts rows found as well as rows
        // made, so a repeated load can return the same number without adding any.
        for (TSymbol *s : symbols->SendSymbols())
            for (int m = 0; m < s->Multiplexers().Count(); ++m)
                if (TMultiplexer *mux = s->Multiplexers().Item(m); !mux->IsRTR() && symbolRow(list, c, LoadFrame(*s, *mux, c), *mux, true))
                    ++rows;
    }
    list.EndUpdate();
    list.UpdateRows(false);
    list.CheckRegisterSource();
    return rows;
}
