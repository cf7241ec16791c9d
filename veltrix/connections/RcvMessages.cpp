/*
 * Files each received frame into a row and keeps the lookup tables in step with what the rows are.
 * ProcessMessage filters the frame, finds or creates its row, stores the data and lets the row's
 * OnReceive do the timing and the callbacks. The hash tables and m_timeoutRows hold bare pointers
 * to rows, so a row that is removed, renumbered or given another symbol has to leave its table
 * before the change and be filed again afterwards. Symbol changes go through AssignBusSymbols and
 * ReleaseBusSymbols, which keep that order. The filter's name is kept in the project, the display
 * options in the registry.
 */
#include "veltrix/connections/RcvMessages.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/VariablesEditor.h"

#include "common/J1939.h"
#include "platform/registry/Registry.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

#include <QRect>

#include <algorithm>
#include <array>

namespace {

const QString kRcvXmtKey = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\RcvXmt");

void eraseFrom(std::vector<TRcvMsg *> &bucket, const TRcvMsg *row)
{
    // Takes out the first match and keeps the order of the rest. A row that is not in the bucket
    // is no error, which lets callers try a table without knowing whether it holds the row.
    auto it = std::find(bucket.begin(), bucket.end(), row);
    if (it != bucket.end())
        bucket.erase(it);
}

} // namespace

TRcvMessages::TRcvMessages(QObject *parent)
    : TMsgList(parent), m_HashedHexMsgs(HashSize), m_HashedSymbolMsgs(HashSize), m_HashedJ1939Msgs(J1939HashSize)
{
    ReadSettingsFromRegistry();
}

TRcvMessages::~TRcvMessages()
{
    SetGrid(nullptr);
    // Cleared here and not left to the base class: during the base destructor virtual calls no
    // longer reach this class's overrides, and the hash tables are already destroyed.
    ClearAll();
}

// ---- frame processing ----

TRcvMsg *TRcvMessages::ProcessMessage(TConnection *connection, const TMsgBuff &msg, TReceivedMultiplexer *rcvMux,
                                      TSymbol *symbol, uint64_t micros)
{
    // Status and event messages get no row, and the caller sees nullptr just as for a filtered
    // frame.
    if (msg.IsStatus() || msg.IsEvent())
        return nullptr;
    const uint32_t id = msg.ID();
    const int bus = connection->Bus();
    TRcvMsg *row = nullptr;
    if (msg.IsErrorFrame()) {
        if (m_filter && !m_filter->FilterErrorFrame(bus))
            return nullptr;
        // Error frames share the plain table; the type in the key keeps them apart from a data
        // frame with the same bus and identifier.
        row = GetHashedHexMsg(bus, id, mtErrorFrame);
        if (row) {
            row->UpdateRcvData(msg);
        } else {
            row = new TRcvMsg(this, msg, connection);
            AddHashedHexMsg(row);
            InsertGridRow(row, false);
        }
    } else if (rcvMux && connection->Symbols()) {
        IConnectionSymbols *symbols = connection->Symbols();
        TMultiplexer *mux = symbols->MultiplexerOf(rcvMux);
        if (m_filter && !m_filter->FilterRxMessage(bus, msg, mux, symbol))
            return nullptr;
        // The multiplexer's record usually leads straight to the row, without a table lookup. A
        // linked row may have been reached by a frame of another type, so its type is brought up
        // to date as well.
        row = symbols->LinkedRow(rcvMux);
        if (row) {
            row->UpdateMsgType(msg);
            row->UpdateRcvData(msg);
        } else {
            TRcvMsg *hashed = GetHashedSymbolMsg(bus, symbol, id);
            // The table knows a row by bus and identifier, or by PGN, but several multiplexers can
            // share these. A row found for another multiplexer is not reused, and the frame gets a
            // row of its own.
            if (hashed && hashed->RcvMux() == rcvMux) {
                row = hashed;
                row->UpdateRcvData(msg);
            } else {
                // The constructor links the new row to rcvMux, so the next frame finds it through
                // LinkedRow.
                row = new TRcvMsg(this, rcvMux, symbol, msg, connection);
                m_fRowsChanged = true;
                AddHashedSymbolMsg(row);
                InsertGridRow(row, false);
            }
        }
        // Records the frame with its own arrival time. UpdateRcvData passes the row's previous
        // time, because OnReceive has not yet run.
        symbols->SetRcvData(rcvMux, msg, micros);
    } else {
        if (m_filter && !m_filter->FilterRxMessage(bus, msg, nullptr, nullptr))
            return nullptr;
        row = GetHashedHexMsg(bus, id, msg.MsgType());
        if (row) {
            row->UpdateRcvData(msg);
        } else {
            row = new TRcvMsg(this, msg, connection);
            AddHashedHexMsg(row);
            InsertGridRow(row, false);
        }
    }
    // Comes after the data is stored, since OnReceive calls the registered callbacks with this
    // row. The identifier goes along because a J1939 row can be reached by frames whose
    // identifiers differ.
    row->OnReceive(id, micros);
    return row;
}

void TRcvMessages::CheckTimeouts()
{
    // The cheap tests come first: with no supervised row, no application or a monitor that does
    // not check permanently, the clock is not even read.
    if (m_timeoutRows.empty() || !ConnectionsHost().HasApplication())
        return;
    ITimingErrors *monitor = ReceiveSeams().timingErrors;
    const auto &loaded = ReceiveSeams().anySymbolsLoaded;
    if (!monitor || !monitor->Enabled() || !monitor->ChecksPermanently() || !loaded || !loaded())
        return;
    uint64_t now = 0;
    if (!ConnectionsHost().GetSystemTime(&now))
        return;
    // One time serves the whole pass, so the rows are measured against the same moment.
    for (TRcvMsg *row : m_timeoutRows)
        row->CheckTimeout(now);
}

void TRcvMessages::OnReset(int bus)
{
    // Clearing the list takes precedence: the counter and time options count only when the rows
    // stay. A bus of -1 stands for all buses.
    if (m_clearListOnReset) {
        if (bus == -1)
            ClearAll();
        else
            RemoveMessages(bus);
    } else if (ClearCountersOnReset() || ClearTimeDataOnReset()) {
        ClearInfo(bus, ClearCountersOnReset(), ClearTimeDataOnReset());
    }
}

void TRcvMessages::ClearInfo(int bus, bool counters, bool timeData)
{
    ForEachStored([&](TBaseMessage *row) {
        // -1 matches each row; otherwise rows of other buses keep their values. The two flags work
        // independently of each other.
        if (bus != -1 && row->Bus() != bus)
            return;
        if (counters)
            row->ClearCounters();
        if (timeData)
            row->ClearTimeData();
    });
}

void TRcvMessages::OnClearTimingErrors()
{
    ForEachStored([](TBaseMessage *row) { static_cast<TRcvMsg *>(row)->ClearTimingErrors(); });
    // The rows only mark their column as changed, so the grid is told to repaint. A list without a
    // grid skips this.
    if (m_grid)
        m_grid->InvalidateAll();
}

// ---- hash tables ----

TRcvMsg *TRcvMessages::GetHashedHexMsg(int bus, uint32_t id, uint16_t msgType) const
{
    // The modulus picks a bucket and the full key is then compared, since identifiers share
    // buckets: 0x7FF is 2047, and 2047 % 2047 = 0, the bucket of identifier 0 too.
    for (TRcvMsg *row : m_HashedHexMsgs[id % HashSize]) {
        const TMsgBuff &m = row->MsgBuff();
        if (row->Bus() == bus && m.ID() == id && m.MsgType() == msgType)
            return row;
    }
    return nullptr;
}

TRcvMsg *TRcvMessages::GetHashedSymbolMsg(int bus, TSymbol *symbol, uint32_t id) const
{
    IConnectionSymbols *s = nullptr;
    // With no symbol or no symbols for the bus, the lookup falls through to the table keyed by
    // identifier.
    if (symbol && ReceiveSeams().busSymbols)
        s = ReceiveSeams().busSymbols(bus);
    if (s && s->IsJ1939Symbol(symbol)) {
        // J1939 rows are matched by PGN, so senders of one group share a row. Identifiers
        // 0x18FEF100 and 0x18FEF121 both give PGN 0xFEF1 (65265), and 65265 % 256 = 241 is their
        // bucket.
        const uint32_t pgn = J1939::IDtoPGN(id);
        for (TRcvMsg *row : m_HashedJ1939Msgs[pgn % J1939HashSize])
            if (row->Bus() == bus && row->Symbol() && s->SymbolPGN(row->Symbol()) == pgn)
                return row;
        return nullptr;
    }
    for (TRcvMsg *row : m_HashedSymbolMsgs[id % HashSize])
        if (row->Bus() == bus && row->MsgBuff().ID() == id)
            return row;
    return nullptr;
}

// The bucket follows from the identifier the row holds now. A plain row must therefore be removed
// before its identifier changes, or the removal searches the wrong bucket and leaves the pointer
// behind.
void TRcvMessages::AddHashedHexMsg(TRcvMsg *row) { m_HashedHexMsgs[row->MsgBuff().ID() % HashSize].push_back(row); }
void TRcvMessages::RemoveHashedHexMsg(TRcvMsg *row) { eraseFrom(m_HashedHexMsgs[row->MsgBuff().ID() % HashSize], row); }

void TRcvMessages::AddHashedSymbolMsg(TRcvMsg *row)
{
    // A row without a symbol is left out here, without an error; addToTables sends such rows to
    // the plain table.
    if (!row->Symbol())
        return;
    IConnectionSymbols *s = ReceiveSeams().busSymbols ? ReceiveSeams().busSymbols(row->Bus()) : nullptr;
    // Filed by the symbol's PGN and not by the row's identifier, so the row stays findable when
    // OnReceive takes over another sender's identifier.
    if (s && s->IsJ1939Symbol(row->Symbol()))
        m_HashedJ1939Msgs[s->SymbolPGN(row->Symbol()) % J1939HashSize].push_back(row);
    else
        m_HashedSymbolMsgs[row->MsgBuff().ID() % HashSize].push_back(row);
}

void TRcvMessages::RemoveHashedSymbolMsg(TRcvMsg *row)
{
    eraseFrom(m_HashedSymbolMsgs[row->MsgBuff().ID() % HashSize], row);
    // Searches all 256 buckets because the PGN may no longer be known: MessageRemoved comes here
    // after RemoveSymbol has cleared the row's symbol.
    for (auto &bucket : m_HashedJ1939Msgs)
        eraseFrom(bucket, row);
}

void TRcvMessages::RemoveAllHashedMsgs()
{
    // Swapping with an empty vector gives the buckets' memory back, which clear() would not do.
    for (auto *table : {&m_HashedHexMsgs, &m_HashedSymbolMsgs, &m_HashedJ1939Msgs})
        for (auto &bucket : *table)
            std::vector<TRcvMsg *>().swap(bucket);
    m_timeoutRows.clear();
}

bool TRcvMessages::symbolTableHolds(const TRcvMsg *row) const { return row->Symbol() && row->Multiplexer(); }

void TRcvMessages::removeFromTables(TRcvMsg *row)
{
    // Decides by the symbol the row has at this moment, so call it before the symbol is changed or
    // removed.
    if (row->Symbol())
        RemoveHashedSymbolMsg(row);
    else
        RemoveHashedHexMsg(row);
}

void TRcvMessages::addToTables(TRcvMsg *row)
{
    // A row counts as decoded only with both a symbol and a multiplexer; otherwise it is filed by
    // identifier and type.
    if (symbolTableHolds(row))
        AddHashedSymbolMsg(row);
    else
        AddHashedHexMsg(row);
}

void TRcvMessages::ForgetRow(TRcvMsg *row)
{
    // Tries both kinds of table, because a row under destruction may be in either. TRcvMsg's
    // destructor calls this while the row's message buffer, which gives the bucket, still exists.
    RemoveHashedHexMsg(row);
    RemoveHashedSymbolMsg(row);
    eraseFrom(m_timeoutRows, row);
    auto it = std::find(m_Row2Msg.begin(), m_Row2Msg.end(), row);
    if (it != m_Row2Msg.end()) {
        // The grid's row index loses the pointer too, and the empty flag is worked out again from
        // what remains.
        m_Row2Msg.erase(it);
        m_fEmpty = m_Row2Msg.empty();
        m_fRowsChanged = true;
    }
}

void TRcvMessages::TimeoutSupervisionChanged(TRcvMsg *row)
{
    // Taking the row out first keeps it in the list at most once, however often its multiplexer
    // changes. With both limits at zero it stays out.
    eraseFrom(m_timeoutRows, row);
    if (row->Timeout() > 0 || row->MinInterval() > 0)
        m_timeoutRows.push_back(row);
}

// ---- overrides ----

void TRcvMessages::MessageRemoved(TBaseMessage *row)
{
    auto *r = static_cast<TRcvMsg *>(row);
    // The symbol is tested before RemoveSymbol clears it; afterwards the row would look plain and
    // be searched for in the wrong table.
    if (r->Symbol()) {
        r->RemoveSymbol();
        RemoveHashedSymbolMsg(r);
    } else {
        RemoveHashedHexMsg(r);
    }
    eraseFrom(m_timeoutRows, r);
}

// Runs while the row still has its old identifier, from which its bucket is found.
// MessageIdChanged files the row again under the new one.
void TRcvMessages::MessageIdChanging(TBaseMessage *row, uint32_t) { MessageRemoved(row); }

void TRcvMessages::MessageIdChanged(TBaseMessage *row) { addToTables(static_cast<TRcvMsg *>(row)); }

void TRcvMessages::Clearing()
{
    if (ITimingErrors *monitor = ReceiveSeams().timingErrors)
        monitor->Clear();
    // The rows go: a symbol's record of a received multiplexer that still
    // led to one would file the next frame into the freed row.
    for (TBaseMessage *row : m_messages)
        if (auto *r = static_cast<TRcvMsg *>(row); r->Symbol())
            r->RemoveSymbol();
    // The tables are emptied before the base class goes on, so no lookup can return a row that is
    // about to go.
    RemoveAllHashedMsgs();
    TMsgList::Clearing();
    if (const auto &unregister = ReceiveSeams().unregisterAllReceivedSymbols)
        unregister();
}

void TRcvMessages::ListChanged()
{
    TMsgList::ListChanged();
    // Saves once the last nested update has ended. A change made while a project event is being
    // handled is not written back to the project, nor is anything saved without an open project.
    if (m_nUpdateCount.load() == 0 && !ConnectionsHost().HandlingProjectEvent() && ConnectionsHost().IsProjectOpen())
        SaveToProjectItem();
}

void TRcvMessages::CheckMessageSymbols()
{
    // Emptied as a whole before the symbols are checked, since CheckSymbol can change which table
    // a row belongs to. clear() keeps the buckets' memory for the refill.
    for (auto *table : {&m_HashedHexMsgs, &m_HashedSymbolMsgs, &m_HashedJ1939Msgs})
        for (auto &bucket : *table)
            bucket.clear();
    ForEachStored([&](TBaseMessage *row) {
        auto *r = static_cast<TRcvMsg *>(row);
        r->CheckSymbol();
        addToTables(r);
    });
}

// ---- symbols coming and going ----

void TRcvMessages::AssignBusSymbols(int bus)
{
    ForEachStored([&](TBaseMessage *row) {
        if (row->Bus() != bus)
            return;
        auto *r = static_cast<TRcvMsg *>(row);
        // Must come before the symbol changes, because the table is chosen by the symbol the row
        // has now.
        removeFromTables(r);
        // The old record goes first: CheckSymbol registers a new one.
        if (r->Symbol())
            r->RemoveSymbol();
        r->CheckSymbol();
        // Files the row by the outcome: decoded if CheckSymbol found a multiplexer, plain
        // otherwise.
        addToTables(r);
        r->UpdateLinesRequired();
    });
    symbolsChanged();
}

void TRcvMessages::ReleaseBusSymbols(int bus)
{
    ForEachStored([&](TBaseMessage *row) {
        auto *r = static_cast<TRcvMsg *>(row);
        if (r->Bus() != bus || !r->Symbol())
            return;
        // Table first, then symbol, then the plain table. RemoveSymbol gives the multiplexer back
        // through the symbols, so they must still exist here.
        RemoveHashedSymbolMsg(r);
        r->RemoveSymbol();
        AddHashedHexMsg(r);
        r->UpdateLinesRequired();
    });
    symbolsChanged();
}

std::vector<int> TRcvMessages::busesUsing(const IConnectionSymbols *symbols) const
{
    std::vector<int> buses;
    if (!symbols)
        return buses;
    const auto &busSymbols = ReceiveSeams().busSymbols;
    // Seventeen entries let buses 1 to 16 serve as indexes directly; entry 0 stays unused.
    std::array<bool, 17> used{};
    ForEachStored([&](TBaseMessage *row) {
        const int bus = row->Bus();
        if (bus < 1 || bus > 16 || used[size_t(bus)])
            return;
        TConnection *c = row->Connection();
        // Either the row's connection or the bus itself may lead to the symbols. A bus that fails
        // for one row stays false, so a later row of the same bus can still set it.
        used[size_t(bus)] = (c && c->Symbols() == symbols) || (busSymbols && busSymbols(bus) == symbols);
    });
    for (int bus = 1; bus <= 16; ++bus)
        if (used[size_t(bus)])
            buses.push_back(bus);
    return buses;
}

void TRcvMessages::AssignSymbols(const IConnectionSymbols *symbols)
{
    // The buses are collected before the first row is changed, so reassigning rows cannot disturb
    // the search.
    for (int bus : busesUsing(symbols))
        AssignBusSymbols(bus);
}

void TRcvMessages::ReleaseSymbols(const IConnectionSymbols *symbols)
{
    for (int bus : busesUsing(symbols))
        ReleaseBusSymbols(bus);
}

void TRcvMessages::symbolsChanged()
{
    m_fRowsChanged = true;
    UpdateRows(false);
}

void TRcvMessages::OnVariablesSameRowChanged()
{
    ForEachStored([](TBaseMessage *row) { row->MultiplexerChanged(); });
    UpdateRows(false);
}

std::vector<TBaseMessage *> TRcvMessages::FindID(uint32_t id) const
{
    std::vector<TBaseMessage *> rows;
    // Walks the grid's rows, so the result follows the displayed order.
    for (int i = 0; i < RowCount(); ++i)
        if (TBaseMessage *r = Row(i); r && r->CanId() == id)
            rows.push_back(r);
    return rows;
}

std::vector<TBaseMessage *> TRcvMessages::FindJ1939(uint8_t priority, uint32_t pgn, uint8_t destination,
                                                    uint8_t source) const
{
    // Priority 6, PGN 0xFEF1 and source 0 give 0x18FEF100. Its PDU format 0xFE is in the PDU2
    // range, so the destination is ignored. PGN 0xEA00 with destination 0xFF and source 0xF9 is
    // PDU1 and gives 0x18EAFFF9.
    uint32_t id = J1939::PriorityToID(priority, J1939::PGNToID(pgn & 0x3FFFF, J1939::SourceAddressToID(source, 0)));
    if (J1939::PGNtoPDUFormat(pgn) < J1939::PDU2Start)
        id = J1939::DestinationAddressToID(destination, id);
    return FindID(id);
}

TRcvMsg *TRcvMessages::InspectableSelection() const
{
    if (SelectedMsgCount() != 1)
        return nullptr;
    TBaseMessage *row = GetSelectedMsg(0);
    // Must precede the cast below: the selection can hold rows that are not receive rows.
    if (!row || !row->IsReceiveRow())
        return nullptr;
    auto *rcv = static_cast<TRcvMsg *>(row);
    if (!rcv->RcvMux() || !rcv->Multiplexer() || !VariablesEditor::CanOpen(rcv->Connection(), rcv->MsgBuff()))
        return nullptr;
    return rcv;
}

bool TRcvMessages::ProcessKeyDown(TMsgListKey key, int shift)
{
    return TMsgList::ProcessKeyDown(key, shift);
}

// ---- filter, project and registry ----

QString TRcvMessages::FilterName() const { return m_filter ? m_filter->Name() : QString(); }

void TRcvMessages::SetFilterName(const QString &name)
{
    // An empty or unknown name, or missing filters, gives nullptr, which means no filter.
    IMessageFilter *filter = ReceiveSeams().filters && !name.isEmpty() ? ReceiveSeams().filters->Find(name) : nullptr;
    if (filter == m_filter)
        return;
    // Set before ListChanged, which may save the project item and reads m_filter for it.
    m_filter = filter;
    ListChanged();
    if (m_onFilterChanged)
        m_onFilterChanged();
}

void TRcvMessages::LoadFromProjectItem(TProject *project)
{
    if (!project || !project->receiveList().object())
        return;
    bool found = false;
    const QString name = project->receiveList().object()->attributes().value(QStringLiteral("Filter"), &found);
    if (found)
        SetFilterName(name);
}

void TRcvMessages::SaveToProjectItem()
{
    TProject *project = ConnectionsHost().ActiveProject();
    if (!project || !project->receiveList().object())
        return;
    TProjectItem &item = project->receiveList();
    item.beginUpdate();
    TVTAttributes &a = item.object()->attributes();
    // Cleared first, so that a list without a filter leaves no old name in the project.
    a.clear();
    if (m_filter)
        a.setStringAttribute(QStringLiteral("Filter"), m_filter->Name());
    item.endUpdate();
}

void TRcvMessages::ReadSettingsFromRegistry()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(kRcvXmtKey))
        return;
    // The current value serves as the default, so a missing entry changes nothing.
    m_showSymbolComments = reg.ReadBoolDef(QStringLiteral("RcvShowSymbolComments"), m_showSymbolComments);
    m_autoExpandSymbols = reg.ReadBoolDef(QStringLiteral("AutoExpandSymbols"), m_autoExpandSymbols);
    m_showSymbolsAndHex = reg.ReadBoolDef(QStringLiteral("RcvShowSymbolsAndHex"), m_showSymbolsAndHex);
    m_clearListOnReset = reg.ReadBoolDef(QStringLiteral("RcvClearListOnReset"), m_clearListOnReset);
    m_clearCountersOnReset = reg.ReadBoolDef(QStringLiteral("RcvClearCountersOnReset"), m_clearCountersOnReset);
    m_clearTimeDataOnReset = reg.ReadBoolDef(QStringLiteral("RcvClearTimeDataOnReset"), m_clearTimeDataOnReset);
    const int sort = reg.ReadIntegerDef(QStringLiteral("RcvSortColumn"), int(m_SortColumn));
    m_fSortDescending = reg.ReadBoolDef(QStringLiteral("RcvSortDescending"), m_fSortDescending);
    // The stored number is checked before it becomes a column type; ctNone or a number out of
    // range leaves the sort column as it is. The direction is already set at this point.
    if (sort > ctNone && sort < ctColumnTypeCount)
        SetSortColumn(TMsgListColumnType(sort));
}

void TRcvMessages::WriteSettingsToRegistry()
{
    TRegistry reg;
    if (!reg.OpenKey(kRcvXmtKey, true))
        return;
    reg.WriteBool(QStringLiteral("RcvShowSymbolComments"), m_showSymbolComments);
    reg.WriteBool(QStringLiteral("AutoExpandSymbols"), m_autoExpandSymbols);
    reg.WriteBool(QStringLiteral("RcvShowSymbolsAndHex"), m_showSymbolsAndHex);
    reg.WriteBool(QStringLiteral("RcvClearListOnReset"), m_clearListOnReset);
    reg.WriteBool(QStringLiteral("RcvClearCountersOnReset"), m_clearCountersOnReset);
    reg.WriteBool(QStringLiteral("RcvClearTimeDataOnReset"), m_clearTimeDataOnReset);
    reg.WriteInteger(QStringLiteral("RcvSortColumn"), int(m_SortColumn));
    reg.WriteBool(QStringLiteral("RcvSortDescending"), m_fSortDescending);
}

TAutoMessages *TRcvMessages::AutoObject()
{
    // Created on first request and then reused; the reference is added once, along with the
    // object.
    if (!m_auto) {
        m_auto = new TAutoMessages(this, true);
        m_auto->setCountedObject(true);
        m_auto->ObjAddRef();
    }
    return m_auto;
}

// ---- the timing-error button ----

bool TRcvMessages::ShowsTimingErrorButton(const TBaseMessage &row) const
{
    const ITimingErrors *errors = ReceiveSeams().timingErrors;
    const auto *rcv = row.IsReceiveRow() ? static_cast<const TRcvMsg *>(&row) : nullptr;
    return errors && errors->Count() > 0 && rcv && row.Symbol() && row.Multiplexer() && rcv->TimingErrorCount() != 0;
}

QRect TRcvMessages::TimingErrorButtonRect(const QRect &cell) const
{
    // QRect's right() is left + width - 1: a cell at 100 with width 80 has right() 179, so the
    // button starts at 166.
    return QRect(QPoint(cell.right() - 13, cell.top() + ButtonTop()), ButtonSize());
}

THitTest TRcvMessages::HitTest(const TBaseMessage &row, TMsgListColumnType column, const QRect &cell,
                               const QPoint &point) const
{
    const THitTest hit = TMsgList::HitTest(row, column, cell, point);
    // The base class decides first; only a plain message hit in the timing-error column can become
    // a hit on the button.
    if (hit != hitMessage || column != ctTimingErrors || !ShowsTimingErrorButton(row))
        return hit;
    return TimingErrorButtonRect(cell).contains(point) ? hitQuestionMark : hit;
}

void TRcvMessages::ShowTimingErrors(const TBaseMessage &row)
{
    ITimingErrors *errors = ReceiveSeams().timingErrors;
    IConnectionSymbols *symbols = row.RowSymbols();
    if (errors && symbols && row.Multiplexer())
        errors->ShowFiltered(symbols->QualifiedName(row.Multiplexer()));
}
