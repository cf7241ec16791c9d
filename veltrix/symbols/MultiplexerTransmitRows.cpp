#include "veltrix/symbols/MultiplexerTransmitRows.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/MultiplexerSend.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/J1939AutoValues.h"
#include "veltrix/connections/XmtMessages.h"

namespace {

TMultiplexerTransmitRows g_rows;

TXmtMsg *rowOf(IMultiplexerTransmit::TRow row) { return static_cast<TXmtMsg *>(row); }

TXmtMatch listMatch(uint32_t match)
{
    TXmtMatch m = 0;
    if (match & IMultiplexerTransmit::matchType)
        m |= mtType;
    if (match & IMultiplexerTransmit::matchSendReason)
        m |= mtSendReason;
    if (match & IMultiplexerTransmit::matchMultiplexer)
        m |= mtMultiplexer;
    if (match & IMultiplexerTransmit::matchPeriodic)
        m |= mtPeriodic;
    if (match & IMultiplexerTransmit::matchSource)
        m |= mtSource;
    if (match & IMultiplexerTransmit::matchDestination)
        m |= mtDestination;
    return m;
}

TSendReasons listReasons(uint32_t reasons)
{
    TSendReasons r = 0;
    if (reasons & IMultiplexerTransmit::reasonTime)
        r |= 1u << srTime;
    if (reasons & IMultiplexerTransmit::reasonAutomation)
        r |= 1u << srAutomation;
    return r;
}

TConnectionProtocolJ1939 *j1939Of(TConnection *c)
{
    if (!c || c->Protocol() != vtProtocolJ1939)
        return nullptr;
    return dynamic_cast<TConnectionProtocolJ1939 *>(c->ConnectionProtocol());
}

} // namespace

void TMultiplexerTransmitRows::Install()
{
    SetMultiplexerTransmit(&g_rows);
    TXmtMessages::SetMultiplexerBeforeSend(&TMultiplexerTransmitRows::BeforeSend);
}

void TMultiplexerTransmitRows::Uninstall()
{
    if (MultiplexerTransmit() == &g_rows)
        SetMultiplexerTransmit(nullptr);
    if (TXmtMessages::MultiplexerBeforeSend() == &TMultiplexerTransmitRows::BeforeSend)
        TXmtMessages::SetMultiplexerBeforeSend(nullptr);
}

TXmtMessages *TMultiplexerTransmitRows::list()
{
    TConnections *c = TConnections::Instance();
    return c ? &c->XmtMessages() : nullptr;
}

IMultiplexerTransmit::TRow TMultiplexerTransmitRows::UpdateMsg(TConnection *connection, const TMsgBuff &frame,
                                                               TMultiplexer *mux, uint32_t match, uint32_t reasons,
                                                               int source, int destination)
{
    TXmtMessages *l = list();
    if (!l)
        return nullptr;
    TXmtMsg *row = l->UpdateMsg(connection, frame, listMatch(match), listReasons(reasons), mux, source, destination);
    if (row && row->IsNew() && mux && !row->Symbol())
        row->SetSymbol(mux->Symbol());
    return row;
}

void TMultiplexerTransmitRows::SetPeriodic(TRow row, uint64_t cycleMicros)
{
    TXmtMsg *r = rowOf(row);
    r->SetCycleTime(cycleMicros);
    r->SetIsPaused(false);
    r->SetSendReason(srTime);
}

bool TMultiplexerTransmitRows::Send(TRow row)
{
    TXmtMsg *r = rowOf(row);
    const bool ok = r->Send(srAutomation);
    if (TXmtMessages *l = r->List())
        l->UpdateXmtMsg(r);
    return ok;
}

void TMultiplexerTransmitRows::ProcessLastError(TRow row) { TXmtMessages::ReportLastError(rowOf(row)); }

IMultiplexerTransmit::TRow TMultiplexerTransmitRows::FindFirstPeriodicMultiplexer(TConnection *connection,
                                                                                  TMultiplexer *mux, int source,
                                                                                  int destination)
{
    TXmtMessages *l = list();
    if (!l || !connection)
        return nullptr;
    if (source >= 0)
        return l->FindFirstPeriodicMultiplexerJ1939(connection->Bus(), source, destination, mux);
    return l->FindFirstPeriodicMultiplexer(connection->Bus(), mux);
}

uint16_t TMultiplexerTransmitRows::RowMsgType(TRow row) { return rowOf(row)->MsgBuff().MsgType(); }

void TMultiplexerTransmitRows::UpdateRow(TRow row, const TMsgBuff &frame) { rowOf(row)->Update(frame); }

bool TMultiplexerTransmitRows::IsSentOnDemand(TRow row)
{
    const TXmtMsg *r = rowOf(row);
    return r->CycleTime() == 0 || r->IsPaused();
}

ComPtr<IVTTransmitMessage> TMultiplexerTransmitRows::AutoObject(TRow row)
{
    TXmtMsg *r = row ? rowOf(row) : nullptr;
    return r ? ComPtr<IVTTransmitMessage>(r->TransmitInterface()) : nullptr;
}

bool TMultiplexerTransmitRows::IsJ1939Connection(TConnection *connection) { return j1939Of(connection) != nullptr; }

int TMultiplexerTransmitRows::ClaimedAddress(TConnection *connection)
{
    TConnectionProtocolJ1939 *p = j1939Of(connection);
    return p ? p->ClaimedAddress() : 254;
}

int TMultiplexerTransmitRows::PreferredAddress(TConnection *connection)
{
    TConnectionProtocolJ1939 *p = j1939Of(connection);
    return p ? p->GetPreferredAddress() : 254;
}

bool TMultiplexerTransmitRows::J1939AutoValueEnabled(int spn)
{
    TConnections *c = TConnections::Instance();
    return c && TJ1939AutoValues(c->J1939AutoValues()).CheckSPN(spn);
}

void TMultiplexerTransmitRows::BeforeSend(TXmtMsg *row, uint64_t now)
{
    TMultiplexer *mux = row->Multiplexer();
    if (!mux)
        return;
    const TMsgBuff before = row->MsgBuff();
    MultiplexerSend::OnBeforeSend(*mux, row->MsgBuffRef());
    if (!std::equal(before.GetDataPointer(), before.GetDataPointer() + before.DataLength(),
                    row->MsgBuff().GetDataPointer()))
        row->AddChangedColumns(columnBit(ctData));
    if (!mux->IsRTR())
        mux->SetData(row->MsgBuff().GetDataPointer(), row->MsgBuff().DataLength(), now);
}
