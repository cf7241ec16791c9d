#include "veltrix/symbols/MultiplexerSend.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/MultiplexerTransmit.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/Variable.h"

#include "busaccess/MsgBuff.h"
#include "common/DataBuff.h"
#include "common/J1939.h"
#include "veltrix/connections/J1939Helpers.h"
#include "typelibs/Veltrix6/Messages.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/Connections.h"

namespace {

IMultiplexerTransmit *g_transmit = nullptr;

bool usesCollection(TConnection *c, const TMultiplexer &mux)
{
    return c && mux.Symbols() && c->Symbols() == static_cast<IConnectionSymbols *>(mux.Symbols());
}

bool sendsJ1939(IMultiplexerTransmit &t, TConnection *c, const TMultiplexer &mux)
{
    return mux.Symbol() && mux.Symbol()->IsJ1939() && t.IsJ1939Connection(c);
}

// The frame with the J1939 addresses written into its identifier.
void placeAddresses(TMsgBuff &frame, int source, int destination)
{
    uint32_t id = J1939::SourceAddressToID(uint32_t(source), frame.ID());
    if (J1939::IDtoPDUFormat(id) < J1939::PDU2Start)
        id = J1939::DestinationAddressToID(uint32_t(destination), id);
    frame.SetID(id);
}

} // namespace

IMultiplexerTransmit *MultiplexerTransmit() { return g_transmit; }
void SetMultiplexerTransmit(IMultiplexerTransmit *transmit) { g_transmit = transmit; }

namespace MultiplexerSend {

TMsgBuff BuildFrame(const TMultiplexer &mux)
{
    TMsgBuff frame;
    const TSymbol *s = mux.Symbol();
    frame.SetID(s ? s->CanId() : 0);
    TMsgType type = 0;
    if (s && s->IsExtended())
        type |= mtExtended;
    if (s && s->IsJ1939())
        type |= mtJ1939;
    else if (s && s->IsFD())
        type |= mtFD | (s->IsBRS() ? mtBRS : 0);
    else if (mux.IsRTR())
        type |= mtRemote;
    frame.SetIsExtended(type & mtExtended);
    frame.SetIsJ1939(type & mtJ1939);
    frame.SetIsFD(type & mtFD);
    frame.SetIsBRS(type & mtBRS);
    frame.SetIsRTR(type & mtRemote);
    frame.SetDataLength(mux.DefaultXmtDataLength());
    const TDataBuff &data = mux.Data();
    const uint16_t n = std::min<uint16_t>(frame.DataLength(), data.Size());
    for (uint16_t i = 0; i < n; ++i)
        frame.SetData8(i, data.GetData8(i));
    const uint64_t muxBits = mux.MuxData().GetData64();
    for (int i = 0; i < 8 && i < frame.DataLength(); ++i)
        frame.SetData8(i, uint8_t(frame.GetData8(i) | uint8_t(muxBits >> (8 * i))));
    return frame;
}

bool J1939Addresses(const TMultiplexer &mux, TConnection *connection, int &source, int &destination)
{
    IMultiplexerTransmit *t = g_transmit;
    const TSymbol *s = mux.Symbol();
    if (!t || !s || mux.IsRTR() || !s->IsExtended())
        return false;
    const int claimed = t->ClaimedAddress(connection);
    const int a = claimed <= 253 ? claimed : t->PreferredAddress(connection);
    const bool transport = mux.DefaultXmtDataLength() > 8;
    if (source < 0) {
        source = (s->J1939Mask() & smSA) ? s->SourceAddress() : a;
        if (transport && (claimed > 253 || source != claimed))
            return false;
    } else if (transport && source != a) {
        return false;
    }
    if (destination < 0 || J1939::IDtoPDUFormat(s->CanId()) >= J1939::PDU2Start)
        destination = (s->J1939Mask() & smDA) ? s->DestinationAddress() : J1939::GlobalAddress;
    return true;
}

ComPtr<IVTTransmitMessage> SendEx(TMultiplexer &mux, int bus, int source, int destination, int option,
                                  int cycleTimeMs)
{
    IMultiplexerTransmit *t = g_transmit;
    TConnections *all = TConnections::Instance();
    if (!t || !all)
        return nullptr;
    const int cycle = option == soPeriodic ? cycleTimeMs : 0;
    ComPtr<IVTTransmitMessage> last;
    for (TConnection *c : all->Items()) {
        if ((bus != 0 && c->Bus() != bus) || !usesCollection(c, mux))
            continue;
        last = nullptr;
        TMsgBuff frame = BuildFrame(mux);
        uint32_t match = IMultiplexerTransmit::matchType | IMultiplexerTransmit::matchSendReason |
                         IMultiplexerTransmit::matchMultiplexer;
        int src = -1, dst = -1;
        if (sendsJ1939(*t, c, mux)) {
            src = source;
            dst = destination;
            if (!J1939Addresses(mux, c, src, dst))
                continue;
            placeAddresses(frame, src, dst);
            match |= IMultiplexerTransmit::matchPeriodic | IMultiplexerTransmit::matchSource |
                     IMultiplexerTransmit::matchDestination;
        } else if (option == soPeriodic && cycle > 0) {
            match |= IMultiplexerTransmit::matchPeriodic;
        }
        IMultiplexerTransmit::TRow row =
            t->UpdateMsg(c, frame, &mux, match, IMultiplexerTransmit::reasonTime | IMultiplexerTransmit::reasonAutomation,
                         src, dst);
        if (!row)
            continue;
        if (option == soPeriodic && cycle > 0)
            t->SetPeriodic(row, uint64_t(cycle) * 1000u);
        if (option == soOnce)
            t->Send(row);
        last = t->AutoObject(row);
    }
    return last;
}

void SendOnce(TMultiplexer &mux, int source, int destination)
{
    IMultiplexerTransmit *t = g_transmit;
    TConnections *all = TConnections::Instance();
    if (!t || !all)
        return;
    for (TConnection *c : all->Items()) {
        if (!c->Enabled() || !usesCollection(c, mux))
            continue;
        TMsgBuff frame = BuildFrame(mux);
        uint32_t match = IMultiplexerTransmit::matchType | IMultiplexerTransmit::matchSendReason |
                         IMultiplexerTransmit::matchMultiplexer;
        int src = -1, dst = -1;
        if (sendsJ1939(*t, c, mux)) {
            src = source;
            dst = destination;
            if (!J1939Addresses(mux, c, src, dst))
                continue;
            placeAddresses(frame, src, dst);
            match |= IMultiplexerTransmit::matchSource | IMultiplexerTransmit::matchDestination;
        }
        if (IMultiplexerTransmit::TRow periodic = t->FindFirstPeriodicMultiplexer(c, &mux, src, dst)) {
            // The next cycle carries the new data.
            if (src < 0) {
                const TMsgType type = t->RowMsgType(periodic);
                frame.SetIsExtended(type & mtExtended);
                frame.SetIsFD(type & mtFD);
                frame.SetIsBRS(type & mtBRS);
                frame.SetIsRTR(type & mtRemote);
                frame.SetIsJ1939(type & mtJ1939);
            }
            t->UpdateRow(periodic, frame);
            continue;
        }
        IMultiplexerTransmit::TRow row =
            t->UpdateMsg(c, frame, &mux, match, IMultiplexerTransmit::reasonTime | IMultiplexerTransmit::reasonAutomation,
                         src, dst);
        if (row && t->IsSentOnDemand(row) && !t->Send(row))
            t->ProcessLastError(row);
    }
}

void OnBeforeSend(const TMultiplexer &mux, TMsgBuff &rowData)
{
    IMultiplexerTransmit *t = g_transmit;
    if (!t || !mux.Symbol() || !mux.Symbol()->IsJ1939())
        return;
    // Counters and checksums live in the first eight bytes; the checksum is
    // taken over the data with the new counter, so the counter goes first.
    const int n = std::min<int>(8, rowData.DataLength());
    TDataBuff64 data;
    data.ParentIsMsg = true;
    for (int i = 0; i < n; ++i)
        data.SetData8(i, rowData.GetData8(i));
    for (const auto &v : mux.Variables()) {
        const int spn = v->SPN();
        if (spn <= 0 || !t->J1939AutoValueEnabled(spn))
            continue;
        uint64_t raw = 0;
        if (J1939Helpers::AutoCounterLimit(spn) && v->GetUnsigned(data, raw))
            v->SetUnsigned(J1939Helpers::NextAutoCounter(spn, raw), data);
        // The checksums are defined over exactly eight data bytes.
        if (J1939Helpers::IsAutoChecksum(spn) && rowData.DataLength() == 8) {
            uint8_t bytes[8];
            for (int i = 0; i < 8; ++i)
                bytes[i] = data.GetData8(i);
            const int sum = J1939Helpers::AutoChecksum(spn, bytes, rowData.ID());
            if (sum >= 0)
                v->SetUnsigned(uint64_t(sum), data);
        }
    }
    for (int i = 0; i < n; ++i)
        rowData.SetData8(i, data.GetData8(i));
}

void WriteValue(TVariable &variable, double value, int source, int destination)
{
    TMultiplexer *mux = variable.Parent();
    if (!mux)
        return;
    std::unique_ptr<TDataBuff> copy = mux->Data().Clone();
    copy->ParentIsMsg = true;
    variable.DoubleToData(value, *copy);
    uint64_t micros = 0;
    TConnections *all = TConnections::Instance();
    if (!all || all->Count() == 0 || !ConnectionsHost().GetSystemTime(&micros))
        micros = 0;
    mux->SetData(*copy, micros);
    if (variable.AutoTransmit() && mux->Symbol() && mux->Symbol()->IsSend())
        SendOnce(*mux, source, destination);
}

} // namespace MultiplexerSend
