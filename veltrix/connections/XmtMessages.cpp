/*
 * Holds the transmit rows and sends them, by hand, on request or when their cycle is due. A row
 * stands in m_Row2Msg in display order, in a hash by identifier for look-ups and, while actively
 * periodic, in a list per bus for the scheduler. Editing, pasting, loading and copying all create
 * rows through UpdateMsg. The scheduler asks GetNextDueMessage and hands the answer to
 * SendDueMessage. Changes to rows, pauses or connections must end in CheckRegisterSource, which
 * registers the list only while something is periodic. Static functions pass connection and symbol
 * events on through g_lists.
 */
#include "veltrix/connections/XmtMessages.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MsgGrid.h"
#include "veltrix/connections/TransmitManager.h"
#include "veltrix/connections/VariablesEditor.h"
#include "veltrix/connections/XmtListFile.h"
#include "veltrix/connections/XmtTexts.h"
#include "veltrix/connections/XmtMsgAuto.h"

#include "common/J1939.h"
#include "platform/registry/Registry.h"
#include "platform/threads/MainThread.h"

#include <algorithm>
#include <limits>

namespace {

TXmtMessages::TMuxBeforeSend g_muxBeforeSend = nullptr;
TXmtMessages::TSelectBus g_selectBus;
std::vector<TXmtMessages *> g_lists;  // every list, for connection removals (main thread)

// The lengths are compared first, so std::equal cannot run past the end of the shorter message.
bool sameData(const TMsgBuff &a, const TMsgBuff &b)
{
    return a.DataLength() == b.DataLength() &&
           std::equal(a.GetDataPointer(), a.GetDataPointer() + a.DataLength(), b.GetDataPointer());
}

// Gives 0 without a connection, so error reports can ask for a time in either case.
uint64_t nowOf(TConnection *c)
{
    uint64_t t = 0;
    if (c)
        c->GetSystemTime(t);
    return t;
}

} // namespace

TXmtMessages::TXmtMessages(QObject *parent) : TMsgList(parent) { g_lists.push_back(this); }

// The order matters. The list leaves g_lists first, so events no longer reach it, and leaves the
// scheduler before its rows go, as the scheduler holds row pointers as tokens. The automation
// object is reference counted and may be held elsewhere; it is detached before the list gives up
// its own reference.
TXmtMessages::~TXmtMessages()
{
    g_lists.erase(std::remove(g_lists.begin(), g_lists.end(), this), g_lists.end());
    RemoveSource();
    ClearAll();
    if (m_xmtAuto) {
        m_xmtAuto->detach();
        m_xmtAuto->ObjRelease();
    }
}

// Created on first request and then kept: the reference added here belongs to the list until its
// destructor releases it.
TAutoXmtMessages *TXmtMessages::TransmitAutoObject()
{
    if (!m_xmtAuto) {
        m_xmtAuto = new TAutoXmtMessages(this);
        m_xmtAuto->setCountedObject(true);
        m_xmtAuto->ObjAddRef();
    }
    return m_xmtAuto;
}

void TXmtMessages::ConnectionRemoving(TConnection *connection)
{
    for (TXmtMessages *list : g_lists)
        list->OnConnectionRemove(connection);
}

// Rows survive the removal of their connection. They keep their bus number but lose the connection
// and the symbols.
void TXmtMessages::OnConnectionRemove(TConnection *connection)
{
    bool any = false;
    for (TBaseMessage *r : m_Row2Msg) {
        auto *row = static_cast<TXmtMsg *>(r);
        if (row->Connection() != connection)
            continue;
        // Done while the row still has its connection. The row stays paused afterwards, and
        // ResumeAll passes over it as long as it has none.
        if (row->IsPeriodic())
            row->SetIsPaused(true);
        row->AssignConnection(nullptr, row->Bus());
        row->SetSymbol(nullptr);
        row->SetMultiplexer(nullptr);
        row->AllColumnsChanged();
        row->Changed();
        any = true;
    }
    // Rows that are stored but not shown (a document being built) lose it too.
    ForEachStored([connection](TBaseMessage *r) {
        if (r->Connection() == connection)
            r->AssignConnection(nullptr, r->Bus());
    });
    // The bus lists were picked by connection, so they are out of date now.
    m_busRowsValid = false;
    if (any)
        UpdateRows(false);
    CheckRegisterSource();
}

void TXmtMessages::SymbolsActivated(IConnectionSymbols *symbols)
{
    for (TXmtMessages *list : g_lists)
        list->OnSymbolsActivate(symbols);
}

void TXmtMessages::SymbolsDeactivating(IConnectionSymbols *symbols)
{
    for (TXmtMessages *list : g_lists)
        list->OnSymbolsDeactivate(symbols);
}

void TXmtMessages::OnSymbolsActivate(IConnectionSymbols *symbols)
{
    // The seam tells which symbols a bus uses, so only rows on buses using this set are looked up
    // again; with the seam unfilled nothing happens.
    const auto &busSymbols = ReceiveSeams().busSymbols;
    if (symbols && busSymbols && !IsEmpty())
        recheckSymbols([&](const TBaseMessage &row) { return busSymbols(row.Bus()) == symbols; });
}

// Stored rows too: a row still pointing into a freed set would be sent
// through its multiplexer later.
void TXmtMessages::OnSymbolsDeactivate(IConnectionSymbols *symbols)
{
    if (symbols)
        forgetSymbols([&](const TBaseMessage &row) { return symbols->Owns(row.Symbol(), row.Multiplexer()); });
}

void TXmtMessages::ConnectionChanged(TConnectionEvent event, TConnection *connection)
{
    if (!connection)
        return;
    // Only three events matter to transmit rows; the others are passed over.
    for (TXmtMessages *list : g_lists) {
        switch (event) {
        case ceConnectionChanged: list->OnConnectionChanged(connection); break;
        case ceConnectionAssignSymbols: list->OnConnectionAssignSymbols(connection); break;
        case ceConnectionRemoveSymbols: list->OnConnectionRemoveSymbols(connection); break;
        default: break;
        }
    }
}

// Follows a connection to a new bus number. If it moves from bus 1 to 3, its rows still say 1 and
// are set to 3; rows that already agree are skipped, so other changes of the connection cause no
// redraw.
void TXmtMessages::OnConnectionChanged(TConnection *connection)
{
    bool any = false;
    ForEachStored([&](TBaseMessage *row) {
        if (row->Connection() != connection || row->Bus() == connection->Bus())
            return;
        row->SetBus(connection->Bus());
        row->AllColumnsChanged();
        any = true;
    });
    if (!any)
        return;
    m_busRowsValid = false;
    UpdateRows(false);
}

// Rows are chosen by bus number here, not by their connection pointer, and only when the
// connection really has symbols.
void TXmtMessages::OnConnectionAssignSymbols(TConnection *connection)
{
    if (!IsEmpty() && connection->Symbols())
        recheckSymbols([bus = connection->Bus()](const TBaseMessage &row) { return row.Bus() == bus; });
}

void TXmtMessages::OnConnectionRemoveSymbols(TConnection *connection)
{
    forgetSymbols([bus = connection->Bus()](const TBaseMessage &row) {
        return row.Bus() == bus && (row.Symbol() || row.Multiplexer());
    });
}

// Runs the symbol look-up again for stored rows that pass the test, shown or not; the line counts
// and the redraw follow once for all of them.
void TXmtMessages::recheckSymbols(const std::function<bool(const TBaseMessage &)> &which)
{
    bool any = false;
    ForEachStored([&](TBaseMessage *row) {
        if (!which(*row))
            return;
        row->CheckSymbol();
        any = true;
    });
    if (!any)
        return;
    UpdateLinesRequired();
    UpdateRows(false);
}

// Drops the symbol from each stored row that passes the test. It has to finish before the symbols
// are freed, as rows hold plain pointers to them.
void TXmtMessages::forgetSymbols(const std::function<bool(const TBaseMessage &)> &which)
{
    bool any = false;
    ForEachStored([&](TBaseMessage *row) {
        if (!which(*row))
            return;
        row->RemoveSymbol();
        any = true;
    });
    if (any)
        UpdateRows(false);
}

void TXmtMessages::SetMultiplexerBeforeSend(TMuxBeforeSend f) { g_muxBeforeSend = f; }
void TXmtMessages::SetSelectBusDialog(TSelectBus select) { g_selectBus = std::move(select); }
TXmtMessages::TMuxBeforeSend TXmtMessages::MultiplexerBeforeSend() { return g_muxBeforeSend; }

// Null without a connections object, so loaders can call it early and simply get rows that have no
// connection.
TConnection *TXmtMessages::ConnectionOfBus(int bus)
{
    TConnections *c = TConnections::Instance();
    return c ? c->FindBus(bus) : nullptr;
}

int TXmtMessages::ConnectionCount()
{
    TConnections *c = TConnections::Instance();
    return c ? c->Count() : 0;
}

bool TXmtMessages::IgnoreRTRLength()
{
    TConnections *c = TConnections::Instance();
    return c && c->IgnoreRTRLength();
}

// Stays silent while a file loads or updates are held back, so filling a list does not count as an
// edit. Code that does either must call this again afterwards if the change has to be saved.
void TXmtMessages::Modified()
{
    if (m_fLoading || m_nUpdateCount.load() != 0)
        return;
    if (m_fConnectionsList && CanStoreInProject())
        SaveToProjectItem();
    if (m_onModified)
        m_onModified();
}

// ---- slots ----

void TXmtMessages::MessageAdded(TBaseMessage *row)
{
    (void)row;
    m_busRowsValid = false;
    Modified();
    CheckRegisterSource();
}

void TXmtMessages::MessageRemoved(TBaseMessage *row)
{
    TMsgList::MessageRemoved(row);
    // The slot is computed from the row's current identifier, so the row must still be alive and
    // carry the identifier it was hashed under.
    removeHashed(static_cast<TXmtMsg *>(row));
    m_busRowsValid = false;
    Modified();
    CheckRegisterSource();
}

void TXmtMessages::MessageIdChanging(TBaseMessage *row, uint32_t newId)
{
    (void)newId;
    // First half of a pair with MessageIdChanged: the row leaves its slot while the old identifier
    // still leads there. Removing it after the change would search the wrong slot and leave a
    // stale pointer behind.
    removeHashed(static_cast<TXmtMsg *>(row));
}

void TXmtMessages::MessageIdChanged(TBaseMessage *row)
{
    TMsgList::MessageIdChanged(row);
    addHashed(static_cast<TXmtMsg *>(row));
    // Only these sort columns depend on the identifier; with another one the order still holds and
    // no sorting is needed.
    switch (m_SortColumn) {
    case ctHexID: case ctDecID: case ctPriority: case ctPGN: case ctSource: case ctSourceHex: case ctDestination:
    case ctDestinationHex:
        SortRows();
        break;
    default: break;
    }
    m_busRowsValid = false;
    UpdateRows(false);
}

void TXmtMessages::Clearing()
{
    // The scheduler is cut off first, then the hash and the bus lists are emptied. Both hold plain
    // row pointers, which would dangle once the rows are gone.
    RemoveSource();
    for (auto &slot : m_HashedMsgs)
        slot.clear();
    for (auto &rows : m_busRows)
        rows.clear();
    m_busRowsValid = false;
    TMsgList::Clearing();
    Modified();
}

TMsgListColumnTypes TXmtMessages::GetAllowedSortColumns() const
{
    // Builds a mask with one bit per column. Columns such as ctCount, ctMsgRate and ctCycleTime
    // are left out, so the list cannot be sorted by them.
    TMsgListColumnTypes s = 0;
    for (TMsgListColumnType t : {ctBus, ctConnection, ctHexID, ctDecID, ctDLC, ctLength, ctSymbol, ctTrigger, ctCreator,
                                 ctComment, ctPriority, ctPGN, ctPGNHex, ctSource, ctSourceHex, ctDestination,
                                 ctDestinationHex, ctNetConnection})
        s |= columnBit(t);
    return s;
}

void TXmtMessages::ListChanged()
{
    TMsgList::ListChanged();
    m_busRowsValid = false;
    // The bus lists are dropped even while updates are held back, since the rows may have changed;
    // only the notices wait.
    if (m_nUpdateCount.load() == 0) {
        Modified();
        if (m_onListChanged && !m_fLoading)
            m_onListChanged();
    }
    CheckRegisterSource();
}

bool TXmtMessages::ProcessKeyDown(TMsgListKey key, int shift)
{
    // The base class gets the key first; only one it leaves alone can move rows, and then only
    // with Ctrl.
    if (TMsgList::ProcessKeyDown(key, shift))
        return true;
    if ((key == mkUp || key == mkDown) && (shift & ssCtrl)) {
        MoveSelectedRows(key == mkUp);
        return true;
    }
    return false;
}

// Moves the selected block by one row by rotating its neighbour to the other side. With rows A B C
// D and B C selected, up gives B C A D and down gives A D B C.
bool TXmtMessages::MoveSelectedRows(bool up)
{
    if (!Grid() || IsEmpty())
        return false;
    const int first = Grid()->SelectionTop(), last = Grid()->SelectionBottom();
    // Refuses without a valid selection and when the block already touches the edge; the rotations
    // below reach one row beyond the block and rely on this.
    if (first < 0 || last < first || last >= RowCount() || (up ? first == 0 : last == RowCount() - 1))
        return false;
    const auto begin = m_Row2Msg.begin();
    if (up)
        std::rotate(begin + first - 1, begin + first, begin + last + 1);
    else
        std::rotate(begin + first, begin + last + 1, begin + last + 2);
    // The moved order is the user's own from now on.
    if (up)
        m_fSortDescending = false;
    // Without clearing the sort column, the next sort would undo the move.
    SetSortColumn(ctNone);
    m_fRowsChanged = true;
    UpdateRows(true);
    const int shift = up ? -1 : 1;
    Grid()->SelectRows(first + shift, last + shift);
    Grid()->EnsureVisible(up ? first + shift : last + shift);
    ListChanged();
    return true;
}

// ---- hash ----

void TXmtMessages::addHashed(TXmtMsg *row)
{
    // Adding a row twice has no effect; a second entry would make GetHashedMsgs return the same
    // row twice.
    auto &slot = m_HashedMsgs[row->CanId() % HashSlots];
    if (std::find(slot.begin(), slot.end(), row) == slot.end())
        slot.push_back(row);
}

void TXmtMessages::removeHashed(TXmtMsg *row)
{
    auto &slot = m_HashedMsgs[row->CanId() % HashSlots];
    slot.erase(std::remove(slot.begin(), slot.end(), row), slot.end());
}

void TXmtMessages::GetHashedMsgs(uint32_t id, std::vector<TXmtMsg *> &out) const
{
    // Different identifiers can share a slot, so the identifier is compared again. Results are
    // appended to out, which is not emptied first.
    for (TXmtMsg *row : m_HashedMsgs[id % HashSlots])
        if (row->CanId() == id)
            out.push_back(row);
}

// ---- look-up and update ----

bool TXmtMessages::matches(const TXmtMsg &row, const TMsgBuff &msg, int bus, TXmtMatch match, TSendReasons reasons,
                           TMultiplexer *mux, int sa, int da) const
{
    // Bus and identifier must agree in every case; each bit in match then adds one more condition.
    // The cheap comparisons come before the data.
    const TMsgBuff &m = row.MsgBuff();
    if (row.Bus() != bus || m.ID() != msg.ID())
        return false;
    if ((match & mtType) && m.MsgType() != msg.MsgType())
        return false;
    if ((match & mtLen) && m.DLC() != msg.DLC())
        return false;
    // Only a data frame has bytes to compare; a remote request passes this test whatever the row
    // holds.
    if ((match & mtData) && msg.IsDataFrame() && !sameData(m, msg))
        return false;
    // reasons is a set of bits numbered by send reason: a row whose SendReason() is 2 passes when
    // the bit 1u << 2 = 4 is set.
    if ((match & mtSendReason) && !(reasons & (1u << row.SendReason())))
        return false;
    if ((match & mtMultiplexer) && row.Multiplexer() != mux)
        return false;
    if ((match & mtPeriodic) && !row.IsActivelyPeriodic())
        return false;
    if ((match & mtSource) && row.SourceAddress() != sa)
        return false;
    if ((match & mtDestination) && row.DestinationAddress() != da)
        return false;
    return true;
}

// Updates the first row that matches, or adds a new one; with match 0 it adds without searching.
// Null comes back for a status message, or when a multiplexer match finds no row and no
// multiplexer was given, so callers must check the result.
TXmtMsg *TXmtMessages::UpdateMsg(TConnection *connection, const TMsgBuff &msg, TXmtMatch match, TSendReasons reasons,
                                 TMultiplexer *matchMux, int sa, int da)
{
    if (msg.IsStatus())
        return nullptr;
    const int bus = connection ? connection->Bus() : 0;
    if (match != 0) {
        for (TXmtMsg *row : m_HashedMsgs[msg.ID() % HashSlots]) {
            if (!matches(*row, msg, bus, match, reasons, matchMux, sa, da))
                continue;
            row->Update(msg);
            row->SetIsNew(false);
            return row;
        }
    }
    // This stands after the search on purpose: a null multiplexer may still match an existing row
    // that has none, but no row is created for it.
    if ((match & mtMultiplexer) && !matchMux)
        return nullptr;
    auto *row = new TXmtMsg(this, msg, connection);
    if (!connection)
        row->SetBus(0);
    // A multiplexer the caller names is taken as it is; otherwise the row looks up its own symbol.
    if ((match & mtMultiplexer) && matchMux)
        row->SetMultiplexer(matchMux);
    else
        row->CheckSymbol();
    addHashed(row);
    InsertGridRow(row, false);
    MessageAdded(row);
    return row;
}

// Being in the hash tells whether the row already belongs to the list. If so, only its counting
// columns are marked for redraw; if not, it is inserted now, without the MessageAdded step and so
// without a modified notice.
void TXmtMessages::UpdateXmtMsg(TXmtMsg *row)
{
    auto &slot = m_HashedMsgs[row->CanId() % HashSlots];
    if (std::find(slot.begin(), slot.end(), row) != slot.end()) {
        row->AddChangedColumns(columnBit(ctCycleTime) | columnBit(ctMsgRate) | columnBit(ctCount));
        return;
    }
    addHashed(row);
    InsertGridRow(row, false);
    m_busRowsValid = false;
}

// Compares bus, identifier, length and bytes, but not the message type. The first hit in display
// order wins.
TXmtMsg *TXmtMessages::FindXmtMsg(int bus, const TMsgBuff &msg) const
{
    for (TBaseMessage *r : m_Row2Msg)
        if (r->Bus() == bus && r->CanId() == msg.ID() && sameData(r->MsgBuff(), msg))
            return static_cast<TXmtMsg *>(r);
    return nullptr;
}

// Paused rows and rows without a cycle do not count; with several candidates the topmost row is
// returned.
TXmtMsg *TXmtMessages::FindFirstPeriodicMultiplexer(int bus, TMultiplexer *mux) const
{
    for (TBaseMessage *r : m_Row2Msg) {
        auto *x = static_cast<TXmtMsg *>(r);
        if (x->Bus() == bus && x->Multiplexer() == mux && x->IsActivelyPeriodic())
            return x;
    }
    return nullptr;
}

// As FindFirstPeriodicMultiplexer, but the same multiplexer may be sent between several address
// pairs, so source and destination must agree too.
TXmtMsg *TXmtMessages::FindFirstPeriodicMultiplexerJ1939(int bus, int sa, int da, TMultiplexer *mux) const
{
    for (TBaseMessage *r : m_Row2Msg) {
        auto *x = static_cast<TXmtMsg *>(r);
        if (x->Bus() == bus && x->Multiplexer() == mux && x->IsActivelyPeriodic() && x->MsgBuff().IsJ1939() &&
            x->SourceAddress() == sa && x->DestinationAddress() == da)
            return x;
    }
    return nullptr;
}

bool TXmtMessages::WriteMsg(TXmtMsg *row)
{
    // A row with a next send time set goes through SendTime, one with 0 is sent directly. Either
    // way the row is in the list afterwards, also when the send failed.
    const bool ok = row->NextSendTime() != 0 ? row->SendTime(srAutomation) : row->Send(srAutomation);
    UpdateXmtMsg(row);
    return ok;
}

// Copies the shown rows of the source into this list without clearing it first. The scheduler
// check comes after EndUpdate, because it returns at once while updates are held back.
void TXmtMessages::Assign(const TXmtMessages &source)
{
    BeginUpdate();
    for (int i = 0; i < source.RowCount(); ++i) {
        const TXmtMsg *s = source.XmtRow(i);
        TXmtMsg *row = UpdateMsg(s->Connection(), s->MsgBuff());
        row->SetCreator(s->Creator());
        row->StoreComment(s->Comment());
        row->StoreCycleTime(s->CycleTime());
        row->StorePaused(s->IsPaused());
        row->SetIsUserCreated(s->IsUserCreated());
    }
    EndUpdate();
    CheckRegisterSource();
}

namespace {
const QString kRcvXmtKey = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\RcvXmt");
}

void TXmtMessages::ReadSettingsFromRegistry()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(kRcvXmtKey))
        return;
    // The current value serves as default for each setting, so one missing from the registry keeps
    // what the list already has.
    SetShowSymbolComments(reg.ReadBoolDef(QStringLiteral("XmtShowSymbolComments"), ShowSymbolComments()));
    SetShowSymbolsAndHex(reg.ReadBoolDef(QStringLiteral("XmtShowSymbolsAndHex"), ShowSymbolsAndHex()));
    SetClearCountersOnReset(reg.ReadBoolDef(QStringLiteral("XmtClearCountersOnReset"), ClearCountersOnReset()));
    SetClearTimeDataOnReset(reg.ReadBoolDef(QStringLiteral("XmtClearTimeDataOnReset"), ClearTimeDataOnReset()));
    m_rescheduleMessagesOnReset =
        reg.ReadBoolDef(QStringLiteral("XmtRescheduleMessagesOnReset"), m_rescheduleMessagesOnReset);
}

void TXmtMessages::WriteSettingsToRegistry() const
{
    TRegistry reg;
    if (!reg.OpenKey(kRcvXmtKey, true))
        return;
    reg.WriteBool(QStringLiteral("XmtShowSymbolComments"), ShowSymbolComments());
    reg.WriteBool(QStringLiteral("XmtShowSymbolsAndHex"), ShowSymbolsAndHex());
    reg.WriteBool(QStringLiteral("XmtClearCountersOnReset"), ClearCountersOnReset());
    reg.WriteBool(QStringLiteral("XmtClearTimeDataOnReset"), ClearTimeDataOnReset());
    reg.WriteBool(QStringLiteral("XmtRescheduleMessagesOnReset"), m_rescheduleMessagesOnReset);
}

void TXmtMessages::CopySettings(const TXmtMessages &source)
{
    SetShowSymbolComments(source.ShowSymbolComments());
    SetShowSymbolsAndHex(source.ShowSymbolsAndHex());
    SetClearCountersOnReset(source.ClearCountersOnReset());
    SetClearTimeDataOnReset(source.ClearTimeDataOnReset());
    m_rescheduleMessagesOnReset = source.m_rescheduleMessagesOnReset;
    SetSortDescending(source.SortDescending());
    SetSortColumn(source.SortColumn());
}

// A failed send is reported and the next row still gets its turn.
void TXmtMessages::SendSelected()
{
    const int n = SelectedMsgCount();
    for (int i = 0; i < n; ++i) {
        auto *row = static_cast<TXmtMsg *>(GetSelectedMsg(i));
        // The count was taken before the first send; if the selection has shrunk since, the loop
        // ends here.
        if (!row)
            break;
        if (!row->Send(srManual))
            ProcessLastError(row);
    }
}

void TXmtMessages::ProcessLastError(TXmtMsg *row) { ReportLastError(row); }

// Where an error goes depends on its kind: CAN errors to a recording tracer, J1939 errors and the
// two connection errors to the events pane.
void TXmtMessages::ReportLastError(TXmtMsg *row)
{
    IConnectionsHost &host = ConnectionsHost();
    const int code = row->LastError();
    switch (row->LastErrorType()) {
    case xetCAN:
        // The driver's time only for a tracer that records it: a list refused
        // at its cycle rate would ask the driver service once per refusal
        // for a time nobody takes (its events line is the send's own).
        if (ITraceManager *tracer = ReceiveSeams().tracer; row->Connection() && tracer && tracer->AnyTracerRecording())
            tracer->ProcessErrorWarning(row->Bus(), uint32_t(code), nowOf(row->Connection()));
        break;
    case xetJ1939:
        if (host.HasApplication())
            host.PrintToEventsPane(ZentFormat(MsgList_J1939ErrorFmt,
                                              {row->Bus(), TConnections::GetJ1939ErrorText(uint32_t(code)), code}),
                                   3, nowOf(row->Connection()));
        break;
    case xetOther:
        // Only these two codes have a text of their own; other codes of this kind are not
        // reported.
        if (code == xoeNoConnection || code == xoeNotEnabled) {
            const QString reason = ZentGetResourceString(code == xoeNoConnection ? MsgList_ErrXmtNoConnection
                                                                                 : MsgList_ErrXmtConnectionNotEnabled);
            host.PrintToEventsPane(ZentFormat(MsgList_OtherErrorFmt, {row->Bus(), reason, code}), 3,
                                   nowOf(row->Connection()));
        }
        break;
    default: break;
    }
}

// ---- answers ----

bool TXmtMessages::AnswerRTRSent(int bus, uint32_t id, uint16_t dlc, bool extended)
{
    // The first matching row that goes out answers the request. If its send fails, the search
    // moves on to the next match, and false means that none was sent.
    const bool anyLength = IgnoreRTRLength();
    auto &slot = m_HashedMsgs[id % HashSlots];
    // By index: a callback of the send may add rows to the slot.
    for (size_t i = 0; i < slot.size(); ++i) {
        TXmtMsg *row = slot[i];
        const TMsgBuff &m = row->MsgBuff();
        // A row that is itself a remote request cannot answer one, and standard and extended
        // frames with the same number are different messages.
        if (m.ID() != id || row->Bus() != bus || m.IsRTR() || m.IsExtended() != extended)
            continue;
        // Unless lengths are ignored, a request for 8 bytes passes over a row with 4.
        if (!anyLength && m.DLC() != dlc)
            continue;
        if (row->Send(srRtr))
            return true;
    }
    return false;
}

void TXmtMessages::AnswerRTR(int bus, uint32_t id, uint16_t dlc, bool extended)
{
    AnswerRTRSent(bus, id, dlc, extended);
}

bool TXmtMessages::AnswerJ1939RequestSent(int bus, uint32_t pgn, uint8_t sa, uint8_t da)
{
    // Below PDU2Start the parameter group carries a destination address: 59904 (0xEA00) has format
    // 234 and is PDU1, 65262 (0xFEEE) has format 254 and is PDU2, which is always a broadcast.
    const bool pdu1 = J1939::PGNtoPDUFormat(pgn) < J1939::PDU2Start;
    bool sent = false;
    // By index, as a send may run a callback that adds rows and would invalidate an iterator.
    for (size_t i = 0; i < m_Row2Msg.size(); ++i) {
        auto *row = static_cast<TXmtMsg *>(m_Row2Msg[i]);
        if (row->Bus() != bus || uint32_t(row->PGN()) != pgn)
            continue;
        const int rowSA = row->SourceAddress();
        const int rowDA = row->DestinationAddress();
        bool answers = false;
        // Example: address 249 asks address 0. A PDU1 row answers only if it goes from 0 to 249.
        // If 249 asks everyone (255), the row must itself be addressed to 255. A PDU2 row of up to
        // 8 bytes needs only source 0, while a longer one has to match the pair like PDU1.
        if (pdu1)
            answers = da <= 253 ? (rowDA == sa && rowSA == da) : da == 255 && rowDA == 255;
        else if (row->MsgBuff().DLC() <= 8)
            answers = da <= 253 ? rowSA == da : true;
        else
            answers = da <= 253 ? (rowDA == sa && rowSA == da) : da == 255;
        if (!answers)
            continue;
        // All matching rows answer, unlike the remote request above; one failure is reported and
        // does not stop the others.
        if (row->Send(srJ1939Request))
            sent = true;
        else
            ProcessLastError(row);
    }
    return sent;
}

void TXmtMessages::AnswerJ1939Request(int bus, uint32_t pgn, uint8_t source, uint8_t destination)
{
    AnswerJ1939RequestSent(bus, pgn, source, destination);
}

// ---- rows for other parts ----

TXmtMsg *TXmtMessages::FindOrAddRow(TConnection *connection, const TMsgBuff &msg, TXmtMatch match)
{
    TXmtMsg *row = UpdateMsg(connection, msg, match);
    if (row)
        UpdateRows(false);
    return row;
}

bool TXmtMessages::SendOnce(TConnection *connection, const TMsgBuff &msg, TSendReason reason)
{
    // Type, length and data must all agree, so sending the same message again reuses its row,
    // while one changed byte creates a new row.
    TXmtMsg *row = FindOrAddRow(connection, msg, mtType | mtLen | mtData);
    if (!row)
        return false;
    const bool ok = row->Send(reason);
    if (!ok)
        ProcessLastError(row);
    UpdateXmtMsg(row);
    return ok;
}

// ---- scheduling ----

void TXmtMessages::rebuildBusRows(uint64_t now)
{
    // clear() keeps each vector's capacity, so rebuilding on every pass seldom allocates.
    for (auto &rows : m_busRows)
        rows.clear();
    for (TBaseMessage *r : m_Row2Msg) {
        auto *row = static_cast<TXmtMsg *>(r);
        // A row without a connection gets bus -1 and is left out, as are buses beyond the table;
        // such rows are not offered to the scheduler.
        const int bus = row->Connection() ? row->Connection()->Bus() : -1;
        if (bus >= 0 && bus < int(m_busRows.size()) && row->IsActivelyPeriodic())
            m_busRows[size_t(bus)].push_back(row);
    }
    // Remembers the pass these lists belong to; GetNextDueMessage rebuilds them as soon as it is
    // asked with another time.
    m_busRowsTime = now;
    m_busRowsValid = true;
}

// Makes the same choice as GetNextDueMessage for the buses the lists cover, but walks all rows and
// leaves the bus lists untouched.
TXmtMsg *TXmtMessages::ScanNextDueMessage(int bus, uint64_t &due, uint64_t now) const
{
    TXmtMsg *best = nullptr;
    due = std::numeric_limits<uint64_t>::max();
    for (TBaseMessage *r : m_Row2Msg) {
        auto *row = static_cast<TXmtMsg *>(r);
        if (!row->Connection() || row->Connection()->Bus() != bus || !row->IsActivelyPeriodic())
            continue;
        const uint64_t q = row->NextQueueSendTime();
        // Testing best as well as due lets a first candidate through whatever its time is. With
        // now = 5000 and rows at 4000, 3000 and 6000, the second wins and due becomes 3000; on
        // equal times the upper row stays.
        if (q <= now && (!best || q < due)) {
            best = row;
            due = q;
        }
    }
    return best;
}

const void *TXmtMessages::GetNextDueMessage(int bus, uint64_t &due, uint64_t now)
{
    // The rows of each bus are gathered once per pass (every query of a pass
    // has the same `now`); each query then walks that bus's rows only.
    if (!m_busRowsValid || now != m_busRowsTime)
        rebuildBusRows(now);
    due = std::numeric_limits<uint64_t>::max();
    if (bus < 0 || bus >= int(m_busRows.size()))
        return nullptr;
    TXmtMsg *best = nullptr;
    for (TXmtMsg *row : m_busRows[size_t(bus)]) {
        // Checked again although the lists were filtered, because a send earlier in the same pass
        // may have led to a pause or a change of connection.
        if (!row->Connection() || row->Connection()->Bus() != bus || !row->IsActivelyPeriodic())
            continue;
        const uint64_t q = row->NextQueueSendTime();
        if (q <= now && (!best || q < due)) {
            best = row;
            due = q;
        }
    }
    return best;
}

// The token is the row pointer GetNextDueMessage returned, so the row must still exist. Example
// for the lateness rule below: at now = 5000000 µs, a row with a cycle of 10000 µs still due at
// 3000000 is moved to 5010000, and some 200 missed cycles are dropped.
bool TXmtMessages::SendDueMessage(const void *message, uint64_t now)
{
    auto *row = const_cast<TXmtMsg *>(static_cast<const TXmtMsg *>(message));
    const bool ok = row->Send(srTime);
    // A row that fell more than a second behind skips the missed cycles
    // instead of sending them in a burst; after a failed send too, since a
    // full queue would otherwise have the row asked and refused once per
    // missed cycle, and the list's lateness grow with every pass.
    if (row->NextSendTime() + MaxLatenessMicros < now)
        row->SetNextSendTime(now + row->CycleTime());
    if (!ok) {
        ProcessLastError(row);
        // A CAN error is also registered with the connection; the other kinds did not come from
        // the bus and are only reported.
        if (row->LastErrorType() == xetCAN && row->Connection())
            row->Connection()->RegisterErrorWarnings(uint32_t(row->LastError()), false);
    }
    return ok;
}

bool TXmtMessages::HasActivePeriodicMessages() const
{
    return std::any_of(m_Row2Msg.begin(), m_Row2Msg.end(),
                       [](const TBaseMessage *r) { return static_cast<const TXmtMsg *>(r)->IsActivelyPeriodic(); });
}

// Brings the registration in line with the rows and may be called as often as wanted. It does
// nothing while updates are held back, so callers repeat it after EndUpdate.
void TXmtMessages::CheckRegisterSource()
{
    if (m_nUpdateCount.load() != 0)
        return;
    m_busRowsValid = false;
    // The result of RegisterSource is kept as the flag, so a refused registration is tried again
    // at the next call.
    if (!HasActivePeriodicMessages())
        RemoveSource();
    else if (!m_bSourceRegistered)
        m_bSourceRegistered = TTransmitManager::RegisterSource(this);
}

void TXmtMessages::RemoveSource()
{
    if (!m_bSourceRegistered)
        return;
    // Cleared before the manager is called, so a nested call returns at once.
    m_bSourceRegistered = false;
    TTransmitManager::RemoveSource(this);
}

void TXmtMessages::PauseAll()
{
    for (TBaseMessage *r : m_Row2Msg) {
        auto *row = static_cast<TXmtMsg *>(r);
        if (!row->IsPeriodic() || row->IsPaused())
            continue;
        // The flag is stored row by row, while the scheduler check and the modified notice follow
        // once after the loop.
        row->StorePaused(true);
        row->AddChangedColumns(columnBit(ctCycleTime) | columnBit(ctMsgRate));
    }
    CheckRegisterSource();
    Modified();
}

void TXmtMessages::ResumeAll()
{
    for (TBaseMessage *r : m_Row2Msg) {
        auto *row = static_cast<TXmtMsg *>(r);
        // Rows without a connection stay paused, since they have nowhere to send.
        if (!row->IsPeriodic() || !row->IsPaused() || !row->Connection())
            continue;
        row->StorePaused(false);
        uint64_t now = 0;
        // The first send is set a short delay after now, or the time that passed during the pause
        // would count as lateness. If the connection is disabled or gives no time, the old send
        // time stays.
        if (row->Connection()->Enabled() && row->Connection()->GetSystemTime(now))
            row->SetNextSendTime(now + TTransmitManager::TransmitSetupTimeDelayMicros());
        row->AddChangedColumns(columnBit(ctCycleTime) | columnBit(ctMsgRate));
    }
    CheckRegisterSource();
    Modified();
}

// Each row flips on its own, so a mixed selection swaps its states and does not become uniform.
// Rows without a cycle are left alone.
void TXmtMessages::ToggleSelectionPaused()
{
    BeginUpdate();
    const int n = SelectedMsgCount();
    for (int i = 0; i < n; ++i)
        if (auto *row = static_cast<TXmtMsg *>(GetSelectedMsg(i)); row && row->IsPeriodic())
            row->SetIsPaused(!row->IsPaused());
    EndUpdate();
    CheckRegisterSource();
}

// ---- clipboard text ----

namespace {

// Items of a row text: split at commas outside double quotes; the quotes go,
// a doubled quote inside them stands for one.
QStringList splitItems(const QString &text)
{
    QStringList items;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            // Consumes both quotes and keeps one. Comment="a, ""b""" thus ends as the single item
            // Comment=a, "b", with its comma kept.
            if (quoted && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                current += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == QLatin1Char(',') && !quoted) {
            items << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last item has no comma behind it. An empty text gives one empty item, which TextToMsg
    // skips because it has no equals sign.
    items << current;
    return items;
}

// An integer value; -1 for a text that is not one (decimal, or "$"/"0x" hexadecimal).
int64_t intOf(const QString &value)
{
    // "$1F" and "0x1F" give 31, while "1F" gives -1. Since -1 stands for failure, a text of "-1"
    // is treated as unreadable as well.
    bool ok = false;
    int64_t v = -1;
    if (value.startsWith(QLatin1Char('$')))
        v = value.mid(1).toLongLong(&ok, 16);
    else if (value.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = value.mid(2).toLongLong(&ok, 16);
    else
        v = value.toLongLong(&ok, 10);
    return ok ? v : -1;
}

} // namespace

// Applies the items from left to right, so their order counts: blank-separated bytes are cut at
// the length known so far, and Length must come before Data. Unknown keys are ignored. After
// false, msg and out may be partly filled.
bool TXmtMessages::TextToMsg(const QString &text, TMsgBuff &msg, TTextMsg &out)
{
    msg.Clear();
    out = TTextMsg();
    for (const QString &item : splitItems(text)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = item.left(eq).trimmed();
        QString value = item.mid(eq + 1).trimmed();
        auto is = [&](const char *k) { return key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
        if (is("Bus")) {
            const int64_t v = intOf(value);
            if (v == -1)
                return false;
            out.connection = ConnectionOfBus(int(v));
        } else if (is("ID")) {
            bool ext = false;
            // The trailing x marks an extended identifier and has to go before the number is read:
            // "$100x" is extended 256, while "$100" is 256 with the flag left as it was.
            if (value.endsWith(QLatin1Char('x'), Qt::CaseInsensitive)) {
                ext = true;
                value.chop(1);
            }
            const int64_t v = intOf(value);
            if (v < 0 || v > 0xFFFFFFFFll)
                return false;
            if (ext)
                msg.SetIsExtended(true);
            msg.SetID(uint32_t(v));
        } else if (is("Type")) {
            // Setting the type may clear the flag an earlier ID item set, so it is restored. The
            // type text can still turn the flag on by itself.
            const bool ext = msg.IsExtended();
            msg.SetMsgTypeString(value);
            if (ext)
                msg.SetIsExtended(true);
        } else if (is("CycleTime")) {
            const int64_t v = intOf(value);
            if (v < 0 || v > 0xFFFFFFFFll)
                return false;
            out.cycleTimeMs = uint32_t(v);
        } else if (is("Paused")) {
            // Anything except "0" pauses the row, an empty value included.
            out.paused = value != QLatin1String("0");
        } else if (is("DA")) {
            const int64_t v = intOf(value);
            if (v == -1)
                return false;
            // A number outside a byte is ignored and does not reject the message; only an
            // unreadable one does.
            if (v >= 0 && v <= 255)
                msg.m_bReserved = uint8_t(v);
        } else if (is("Length") || is("DLC")) {
            const int64_t v = intOf(value);
            if (v == -1)
                return false;
            // Lengths above 1785 are ignored, and the message keeps the length it had.
            if (v >= 0 && v <= 1785)
                is("Length") ? msg.SetDataLength(uint16_t(v)) : msg.SetDLC(uint16_t(v));
        } else if (is("Data")) {
            // With blanks, each part is read as a number of its own, and parts beyond the data
            // length are dropped. Text without a blank, even a single byte, goes to SetDataText
            // whole.
            if (value.contains(QLatin1Char(' '))) {
                const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (int i = 0; i < parts.size() && i < msg.DataLength(); ++i) {
                    const int64_t v = intOf(parts[i]);
                    if (v < 0 || v > 255)
                        return false;
                    msg.SetData8(i, uint8_t(v));
                }
            } else {
                msg.SetDataText(value);
            }
        } else if (is("SingleShot") || is("SelfReceive")) {
            const int64_t v = intOf(value);
            if (v == -1)
                return false;
            is("SingleShot") ? msg.SetIsSingleShot(v > 0) : msg.SetIsSelfReceive(v > 0);
        } else if (is("Comment")) {
            out.comment = value;
        }
    }
    return true;
}

namespace {

// Lines of a pasted text; a line break inside double quotes (a comment)
// belongs to its line.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The quotes stay in the line, as splitItems still needs them. A doubled quote flips the
        // state twice and so leaves it unchanged.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            // Blank lines are dropped, which also takes care of the empty piece between CR and LF.
            if (!current.trimmed().isEmpty())
                lines << current;
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        lines << current;
    return lines;
}

} // namespace

// Adds one row per readable line and returns how many. Other lines are skipped without a message,
// and a line whose bus has no connection becomes a row on bus 0.
int TXmtMessages::PasteText(const QString &text)
{
    int added = 0;
    TXmtMsg *first = nullptr;
    for (const QString &line : splitLines(text)) {
        TMsgBuff msg;
        TTextMsg parsed;
        if (!TextToMsg(line, msg, parsed))
            continue;
        TXmtMsg *row = UpdateMsg(parsed.connection, msg);
        if (!row)
            continue;
        row->BeginUpdate();
        row->SetCreator(ZentGetResourceString(MsgList_CreatorUser));
        row->SetComment(parsed.comment);
        row->SetIsUserCreated(true);
        row->SetCycleTimeMillis(parsed.cycleTimeMs);
        row->SetIsPaused(parsed.paused);
        row->EndUpdate();
        if (!first)
            first = row;
        ++added;
    }
    // Redraw, scheduling and selection follow once for the whole paste; the first new row ends up
    // selected.
    if (added) {
        Modified();
        UpdateRows(false);
        CheckRegisterSource();
        SelectRow(first);
    }
    return added;
}

// ---- transmit list file ----

bool TXmtMessages::SaveToFile(const QString &fileName, QString *error)
{
    // One lock covers both the choice of version and the writing, so the version fits the rows
    // that are written.
    std::lock_guard lock(m_lock);
    return TXmtListFile::Save(*this, fileName, TXmtListFile::ChooseVersion(*this), error);
}

// The reason goes to the output window as well as to the caller, who may have passed no place for
// it.
bool TXmtMessages::LoadFromFile(const QString &fileName, QString *error)
{
    QStringList lines;
    QString reason;
    if (!TXmtListFile::ReadLines(fileName, lines, &reason)) {
        ConnectionsHost().OutputMessage(reason, 3);
        if (error)
            *error = reason;
        return false;
    }
    return LoadFromText(lines, ZentGetResourceString(MsgList_CreatorFile), fileName);
}

// Adds the rows of the text to the list without clearing it. False means that nothing was loaded,
// because no connection exists or the bus selection was cancelled; unreadable lines do not make
// the load fail.
bool TXmtMessages::LoadFromText(const QStringList &lines, const QString &creator, const QString &sourceName)
{
    IConnectionsHost &host = ConnectionsHost();
    // A list without rows needs no bus (and so no connection): it loads as
    // the empty list it is.
    const bool hasRows = std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        const qsizetype semi = line.indexOf(QLatin1Char(';'));
        return !(semi < 0 ? line : line.left(semi)).trimmed().isEmpty();
    });
    if (!hasRows) {
        if (!sourceName.isEmpty())
            host.OutputMessage(ZentFormat(XmtFile_NoMessagesFmt, {sourceName}), 2);
        return true;
    }
    m_uFormatVersion = TXmtListFile::LoadFormatVersion(lines);
    bool markModified = false;
    // Rows of these versions name no bus, so one must be found first. Text without a version line
    // has version 0 and comes here too.
    if (m_uFormatVersion < 0x0500) {
        TConnections *all = TConnections::Instance();
        const int count = all ? all->Count() : 0;
        if (count == 0) {
            host.OutputMessage(ZentGetResourceString(MsgList_AddConnectionBeforeLoadingFile), 3);
            return false;
        }
        // A single connection leaves no choice. While a project opens, nobody is asked and the
        // default bus already set is used; otherwise the dialog decides, and a negative answer
        // cancels the load.
        if (count == 1) {
            m_nDefaultBus = all->GetItem(0)->Bus();
        } else if (host.IsOpeningProject()) {
            if (!m_documentName.isEmpty())
                host.OutputMessage(ZentFormat(MsgList_TransmitMessagesSetToDefaultBusFmt, {m_documentName, m_nDefaultBus}),
                                   2);
        } else if (g_selectBus) {
            const int bus = g_selectBus(*this);
            if (bus < 0)
                return false;
            m_nDefaultBus = bus;
            // Choosing a bus changes a named document. The notice waits until the end, since
            // Modified does nothing while the list loads.
            markModified = !m_documentName.isEmpty();
        }
    }
    QStringList skipped;
    int loaded = 0;
    m_fLoading = true;
    // Resets the flag even if an exception leaves the loop; otherwise the list would ignore all
    // later edits.
    struct TLoading {
        bool &flag;
        ~TLoading() { flag = false; }
    } loading{m_fLoading};
    TMsgBuff msg;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // The first semicolon ends the row, and the comment may contain more of them. Header lines
        // start with one, leave no row text and are skipped below.
        const qsizetype semi = line.indexOf(QLatin1Char(';'));
        const QString text = semi < 0 ? line : line.left(semi);
        if (text.trimmed().isEmpty())
            continue;
        const QString comment = semi < 0 ? QString() : line.mid(semi + 1).trimmed();
        TXmtListFile::TRow parsed;
        bool overflow = false;
        if (!TXmtListFile::MsgListTextToMsg(text, m_uFormatVersion, m_nDefaultBus, msg, parsed, &overflow)) {
            // A cycle time that is too large gets a message of its own; other rejected lines are
            // collected into one. Line numbers count from 1.
            if (overflow && !sourceName.isEmpty())
                host.OutputMessage(ZentFormat(XmtFile_CycleTimeTooLargeFmt, {sourceName, i + 1}), 2);
            else
                skipped << QString::number(i + 1);
            continue;
        }
        TXmtMsg *row = UpdateMsg(parsed.connection, msg);
        if (!row)
            continue;
        row->BeginUpdate();
        row->SetCreator(creator);
        row->SetIsUserCreated(true);
        row->StoreCycleTime(parsed.cycleTime);
        row->StorePaused(parsed.paused);
        row->StoreComment(comment);
        row->EndUpdate();
        ++loaded;
    }
    // Cleared by hand before the guard does it, because Modified below has no effect while it is
    // set.
    m_fLoading = false;
    if (!skipped.isEmpty() && !sourceName.isEmpty())
        host.OutputMessage(ZentFormat(XmtFile_LinesSkippedFmt, {sourceName, skipped.join(QStringLiteral(", "))}), 2);
    if (loaded > 0)
        rowsLoaded();
    if (markModified)
        Modified();
    return true;
}

void TXmtMessages::rowsLoaded()
{
    // Rows were appended in file order, so an active sort column has to be applied again before
    // the redraw.
    if (m_SortColumn != ctNone)
        SortRows();
    m_busRowsValid = false;
    UpdateRows(false);
    CheckRegisterSource();
}

// ---- editing ----

namespace {
TXmtMessages::TEditDialog &editDialog()
{
    // Created on first use, so a dialog registered while the program's other statics are being
    // built finds it ready.
    static TXmtMessages::TEditDialog dialog;
    return dialog;
}
} // namespace

void TXmtMessages::SetEditDialog(TEditDialog dialog) { editDialog() = std::move(dialog); }
bool TXmtMessages::HasEditDialog() { return bool(editDialog()); }

// The dialog works on a copy of the row's values, so cancelling leaves the row as it was. False
// also means that there is no row or no dialog.
bool TXmtMessages::EditMsg(TXmtMsg *row)
{
    if (!row || !editDialog())
        return false;
    TEditRequest request;
    request.edit = true;
    request.connection = row->Connection();
    request.msg.Assign(row->MsgBuff());
    // The dialog works in whole milliseconds: a cycle of 2500 µs is offered as 2.
    request.cycleTimeMs = uint32_t(row->CycleTime() / 1000);
    request.paused = row->IsPaused();
    request.comment = row->Comment();
    if (!editDialog()(request))
        return false;
    row->BeginUpdate();
    row->AssignConnection(request.connection, request.connection ? request.connection->Bus() : 0);
    // Kept for the comparison below, where only a changed cycle time starts a new schedule.
    const uint64_t oldCycle = row->CycleTime();
    row->SetCycleTime(uint64_t(request.cycleTimeMs) * 1000);
    // Depends on the cycle time set just before: a row without a cycle cannot be paused.
    row->SetIsPaused(row->IsPeriodic() && request.paused);
    row->SetIsUserCreated(true);
    row->SetComment(request.comment);
    row->Update(request.msg);
    row->EndUpdate();
    ListChanged();
    uint64_t now = 0;
    // The new cycle counts from now plus the setup delay. With the cycle unchanged, the row keeps
    // its place in the schedule.
    if (oldCycle != row->CycleTime() && request.connection && request.connection->GetSystemTime(now))
        row->SetNextSendTime(now + TTransmitManager::TransmitSetupTimeDelayMicros());
    row->DataChanged();
    CheckRegisterSource();
    Modified();
    UpdateRows(false);
    SelectRow(row);
    return true;
}

bool TXmtMessages::CanEditVariables(const TXmtMsg *row)
{
    // A remote request has no data, so there are no variables to edit.
    return row && !row->MsgBuff().IsRTR() && VariablesEditor::CanOpen(row->Connection(), row->MsgBuff());
}

bool TXmtMessages::EditVariables(TXmtMsg *row, QWidget *parent)
{
    if (!row)
        return false;
    // Without variables to show, the ordinary edit dialog opens in their place.
    if (!CanEditVariables(row))
        return EditMsg(row);
    // The dialog writes into this copy; the row changes only after OK.
    TMsgBuff data(row->MsgBuff());
    if (!VariablesEditor::Open(row->Connection(), data, false, parent))
        return false;
    row->Update(data);
    row->DataChanged();
    Modified();
    UpdateRows(false);
    return true;
}

// Null when there is no dialog, when it was cancelled, or when UpdateMsg refuses the message; in
// each case the list stays unchanged.
TXmtMsg *TXmtMessages::NewMessage()
{
    if (!editDialog())
        return nullptr;
    TEditRequest request;
    if (!editDialog()(request))
        return nullptr;
    TXmtMsg *row = UpdateMsg(request.connection, request.msg);
    if (!row)
        return nullptr;
    row->BeginUpdate();
    row->SetCreator(ZentGetResourceString(MsgList_CreatorUser));
    row->SetCycleTime(uint64_t(request.cycleTimeMs) * 1000);
    // Read after the cycle time is set, since IsPeriodic depends on it.
    row->SetIsPaused(row->IsPeriodic() && request.paused);
    row->SetIsUserCreated(true);
    row->SetComment(request.comment);
    row->EndUpdate();
    ListChanged();
    UpdateRows(false);
    Modified();
    CheckRegisterSource();
    SelectRow(row);
    return row;
}

// Finds the row by its pointer in display order, so call it after sorting and redrawing. Without a
// grid, or if the row is not shown, the selection stays as it is.
void TXmtMessages::SelectRow(TBaseMessage *row)
{
    if (!Grid())
        return;
    for (int i = 0; i < RowCount(); ++i) {
        if (Row(i) == row) {
            Grid()->SelectRows(i, i);
            Grid()->EnsureVisible(i);
            return;
        }
    }
}

// Gives the box in the same coordinates as the cell, so HitTest can compare it with the mouse
// position directly.
QRect TXmtMessages::PauseBoxRect(const QRect &cell) const
{
    return QRect(QPoint(cell.left() + ButtonLeft(), cell.top() + ButtonTop()), ButtonSize());
}

THitTest TXmtMessages::HitTest(const TBaseMessage &row, TMsgListColumnType column, const QRect &cell,
                               const QPoint &point) const
{
    const THitTest hit = TMsgList::HitTest(row, column, cell, point);
    // Only a plain hit in the cycle time column is refined; other results of the base class stand.
    if (hit != hitMessage || column != ctCycleTime)
        return hit;
    const auto *x = dynamic_cast<const TXmtMsg *>(&row);
    // The box counts only on periodic rows; elsewhere a click at that spot is an ordinary hit on
    // the message.
    return x && x->IsPeriodic() && PauseBoxRect(cell).contains(point) ? hitPauseBox : hit;
}
