// TRcvMessages: the receive list. One row per received message identity:
// per bus, identifier and type for plain frames, per bus and received
// multiplexer for frames a symbol decodes, per bus and PGN for J1939
// symbols. ProcessMessage finds or makes the row in constant time through
// three hash tables and updates it; nothing is allocated for a known row.
#pragma once

#include "veltrix/connections/MsgList.h"
#include "veltrix/connections/RcvMsg.h"

#include <functional>
#include <vector>

class IConnectionSymbols;
class TConnection;
class IMessageFilter;
class TProject;

class TRcvMessages : public TMsgList
{
public:
    static constexpr int HashSize = 2047;
    static constexpr int J1939HashSize = 256;

    explicit TRcvMessages(QObject *parent = nullptr);
    ~TRcvMessages() override;

    // The frame into the list; the row, or none (status, events, refused by the filter).
    TRcvMsg *ProcessMessage(TConnection *connection, const TMsgBuff &msg, TReceivedMultiplexer *rcvMux,
                            TSymbol *symbol, uint64_t micros);
    void CheckTimeouts();
    void OnReset(int bus);
    void ClearInfo(int bus, bool counters, bool timeData);
    void OnClearTimingErrors();

    // ---- hash tables ----
    TRcvMsg *GetHashedHexMsg(int bus, uint32_t id, uint16_t msgType) const;
    TRcvMsg *GetHashedSymbolMsg(int bus, TSymbol *symbol, uint32_t id) const;
    void AddHashedHexMsg(TRcvMsg *row);
    void RemoveHashedHexMsg(TRcvMsg *row);
    void AddHashedSymbolMsg(TRcvMsg *row);
    void RemoveHashedSymbolMsg(TRcvMsg *row);
    void RemoveAllHashedMsgs();

    // ---- overrides ----
    void MessageRemoved(TBaseMessage *row) override;
    void MessageIdChanging(TBaseMessage *row, uint32_t newId) override;
    void MessageIdChanged(TBaseMessage *row) override;
    void Clearing() override;
    void ListChanged() override;
    // Rows whose symbol changes move between the plain and the symbol tables.
    void CheckMessageSymbols() override;
    bool ProcessKeyDown(TMsgListKey key, int shift) override;
    // The timing-error button of a decoded row with timing errors, while the
    // timing-error list holds entries.
    THitTest HitTest(const TBaseMessage &row, TMsgListColumnType column, const QRect &cell,
                     const QPoint &point) const override;
    bool ShowsTimingErrorButton(const TBaseMessage &row) const;
    QRect TimingErrorButtonRect(const QRect &cell) const;
    // Opens the timing-error window filtered to the row's multiplexer.
    void ShowTimingErrors(const TBaseMessage &row);

    // ---- symbols coming and going ----
    // The stored rows of a bus look their identifiers up again in the bus's
    // symbols: found ones decode, the others become plain rows.
    void AssignBusSymbols(int bus);
    // The decoded rows of a bus become plain rows; their received
    // multiplexers are given back while the collection still lives.
    void ReleaseBusSymbols(int bus);
    // The same for every bus whose rows decode through `symbols`.
    void AssignSymbols(const IConnectionSymbols *symbols);
    void ReleaseSymbols(const IConnectionSymbols *symbols);

    // The variables' display changed between one row and several: every row
    // lays its multiplexer's variables out again.
    void OnVariablesSameRowChanged();

    // ---- searches (grid order; the rows stay the list's) ----
    std::vector<TBaseMessage *> FindID(uint32_t id) const;
    // The rows of the J1939 identifier made of the four values (the
    // destination counts for PDU1 groups only).
    std::vector<TBaseMessage *> FindJ1939(uint8_t priority, uint32_t pgn, uint8_t destination, uint8_t source) const;

    // The one selected row whose variables the variables dialog can show
    // (a decoded row), else none: what Inspect Variables works on.
    TRcvMsg *InspectableSelection() const;

    // ---- options ----
    bool AutoExpandSymbols() const override { return m_autoExpandSymbols; }
    void SetAutoExpandSymbols(bool v) { m_autoExpandSymbols = v; }
    bool ClearListOnReset() const { return m_clearListOnReset; }
    void SetClearListOnReset(bool v) { m_clearListOnReset = v; }
    IMessageFilter *Filter() const { return m_filter; }
    // A filter about to be freed is no longer used.
    void ForgetFilter(const IMessageFilter *filter)
    {
        if (m_filter == filter)
            m_filter = nullptr;
    }
    QString FilterName() const;
    void SetFilterName(const QString &name);
    // Told after the filter changed (the receive/transmit window shows it).
    std::function<void()> m_onFilterChanged;
    void LoadFromProjectItem(TProject *project);
    void SaveToProjectItem();
    void ReadSettingsFromRegistry();
    void WriteSettingsToRegistry();
    // Rows that supervise a time-out or a minimum interval (CheckTimeouts walks only these).
    int TimeoutRowCount() const { return int(m_timeoutRows.size()); }
    void TimeoutSupervisionChanged(TRcvMsg *row);
    // A row being freed leaves the hash tables and the time-out rows.
    void ForgetRow(TRcvMsg *row);

    TAutoMessages *AutoObject() override;

private:
    // Buses 1..16 whose rows decode through `symbols`.
    std::vector<int> busesUsing(const IConnectionSymbols *symbols) const;
    void symbolsChanged();
    bool symbolTableHolds(const TRcvMsg *row) const;
    void removeFromTables(TRcvMsg *row);
    void addToTables(TRcvMsg *row);

    std::vector<std::vector<TRcvMsg *>> m_HashedHexMsgs;
    std::vector<std::vector<TRcvMsg *>> m_HashedSymbolMsgs;
    std::vector<std::vector<TRcvMsg *>> m_HashedJ1939Msgs;
    std::vector<TRcvMsg *> m_timeoutRows;
    IMessageFilter *m_filter = nullptr;
    bool m_autoExpandSymbols = false;
    bool m_clearListOnReset = true;
};
