// TBaseMessage: one row of a message list: a message identity with its last
// data, its symbol interpretation and its statistics. The receive row, the
// transmit row and the tracer's row derive from it, so its fields and its
// virtual operations (in slot order) are a contract. A row lives on the
// main thread; its automation face (IVTMessage) is TAutoMessage, made on
// first use.
#pragma once

#include "veltrix/connections/MsgListColumns.h"

#include "busaccess/MsgBuff.h"

#include <QString>

#include <atomic>
#include <cstdint>

class TMessages;
class TConnection;
class TSymbol;
class TMultiplexer;
class TAutoMessage;
class IConnectionSymbols;
struct IVTMessage;
struct IVTReceiveMessage;

// Bits of GetTypeFlags; each odd bit is the disabled look of the even one below it.
enum TMsgTypeFlagBit : uint32_t {
    tfRTR = 1u << 0, tfFD = 1u << 2, tfBRS = 1u << 4, tfESI = 1u << 6, tfSingleShot = 1u << 8, tfTest = 1u << 10,
    tfJ1939 = 1u << 12, tfTP = 1u << 14, tfErrorFrame = 1u << 16, tfErrorCounter = 1u << 18
};

class TBaseMessage
{
public:
    TBaseMessage(TMessages *collection, const TMsgBuff &msg, TConnection *connection);
    virtual ~TBaseMessage();
    TBaseMessage(const TBaseMessage &) = delete;
    TBaseMessage &operator=(const TBaseMessage &) = delete;

    // ---- slots ----
    virtual void Changed();
    virtual void ChangedSafe();
    virtual void IdChanged();
    virtual void MultiplexerChanged();
    virtual uint16_t CheckMsgType(uint16_t flags) const;
    virtual int CompareColumn(const TBaseMessage &other, TMsgListColumnType column) const;
    virtual int64_t GetCycleTime() const;
    virtual uint32_t GetTypeFlags() const;
    virtual QString AsString() const;
    virtual void CheckSymbol() {}
    virtual void RemoveSymbol() {}
    virtual void OnReset(bool clearCounters, bool clearTimeData);
    virtual void ClearCounters();
    virtual void ClearTimeData();
    virtual bool IsReceiveRow() const { return false; }

    // ---- fields ----
    TMessages *Collection() const { return m_collection; }
    void Detach();  // a clear hands the row to its last collection
    TConnection *Connection() const { return m_connection; }
    void SetConnection(TConnection *connection);
    void AssignConnection(TConnection *connection, int bus) { m_connection = connection; m_nBus = bus; }
    int Bus() const { return m_nBus; }
    void SetBus(int bus) { m_nBus = bus; }
    const TMsgBuff &MsgBuff() const { return m_MsgBuff; }
    TMsgBuff &MsgBuffRef() { return m_MsgBuff; }
    TSymbol *Symbol() const { return m_symbol; }
    TMultiplexer *Multiplexer() const { return m_mux; }
    void SetSymbol(TSymbol *symbol);
    void SetMultiplexer(TMultiplexer *mux);
    const QString &HexIDText() const { return m_strHexIDText; }
    const QString &DecIDText() const { return m_strDecIDText; }
    const QString &SymbolText() const { return m_strSymbolText; }
    const QString &TypeText() const { return m_strTypeText; }
    QString GetLastEventText();
    TMsgListColumnTypes ChangedColumns() const { return m_ChangedColumns; }
    void SetChangedColumns(TMsgListColumnTypes c) { m_ChangedColumns = c; }
    void AddChangedColumns(TMsgListColumnTypes c) { m_ChangedColumns |= c; }
    void AllColumnsChanged();
    void DataChanged();
    void TimeFormatChanged();
    bool DataInvalid() const { return m_fDataInvalid; }
    void SetDataInvalid(bool v) { m_fDataInvalid = v; }
    uint32_t EventCount() const { return m_dwEventCount; }
    uint64_t LastEvent() const { return m_llLastEvent; }
    uint64_t EventCycleTime() const { return m_llEventCycleTime; }
    int GridRow() const { return m_nRow; }
    void SetGridRow(int row) { m_nRow = row; }
    bool CanExpand() const { return m_fCanExpand; }
    bool IsExpanded() const { return m_fExpanded; }
    void ToggleExpanded();
    int LinesRequired() const { return m_nLinesRequired; }
    void SetLinesRequired(int n) { m_nLinesRequired = n; }
    int LineCount() const { return m_nLineCount; }
    void SetLineCount(int n);
    int FirstDataLine() const { return m_nFirstDataLine; }
    void SetFirstDataLine(int n) { m_nFirstDataLine = n; }
    int VisibleVariablesCount() const { return m_nVisibleVariablesCount; }
    // Measured when the data cell is drawn: the names part's width and the
    // width of " = " before the values (the hit test and hints use them).
    int DataTextWidth() const { return m_nDataTextWidth; }
    void SetDataTextWidth(int w) { m_nDataTextWidth = w; }
    int ValueTextOffset() const { return m_nValueTextOffset; }
    void SetValueTextOffset(int w) { m_nValueTextOffset = w; }
    // More variable lines than the row shows: the cell has scroll buttons.
    bool NeedsMoreLines() const { return m_nLinesRequired > m_nLineCount; }
    bool ShowSymbolsAndHex() const { return m_fShowSymbolsAndHex; }
    void SetShowSymbolsAndHex(bool v);
    void UpdateLinesRequired();
    void RebuildIdTexts();
    void RebuildTypeText();
    void RebuildSymbolText();
    // The symbols that decode this row: its connection's, else its bus's.
    IConnectionSymbols *RowSymbols() const;
    // Variables of the multiplexer that a fully expanded row shows; 0 without symbols.
    int MultiplexerVisibleVariables() const;

    // ---- identifier and data (main thread) ----
    uint32_t CanId() const { return m_MsgBuff.ID(); }
    void SetCanId(uint32_t id);
    QString CanIdHex() const;
    void SetCanIdHex(const QString &text);
    void SetMsgType(uint16_t flags);
    void SetMivo4MsgType(uint32_t value);
    void SetDataLength(int n);
    void SetDLC(int code);
    void SetDataByte(int index, uint8_t value);
    void SetData64(uint64_t value);
    // A new message into an existing row (transmit list, multiplexers).
    void Update(const TMsgBuff &msg);
    int Compare(const TBaseMessage &other, TMsgListColumnType column) const { return CompareColumn(other, column); }

    // ---- J1939 parts ----
    int PGN() const;
    int Priority() const;
    int SourceAddress() const;
    int DestinationAddress() const;

    void BeginUpdate() { ++m_nUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return m_nUpdateCount.load(); }
    // The row's entry in the properties window (0: none): a change refreshes it.
    int32_t PropsCookie() const { return m_nPropsCookie; }
    void SetPropsCookie(int32_t cookie) { m_nPropsCookie = cookie; }

    // The automation face (counted; the row holds one reference while it lives).
    TAutoMessage *AutoObject();
    TAutoMessage *ExistingAutoObject() const { return m_auto; }
    // The row's face by its kind (a transmit row answers IVTTransmitMessage).
    virtual IVTMessage *MessageInterface();
    IVTReceiveMessage *ReceiveInterface();

protected:
    TMessages *m_collection;
    TMessages *m_LastCollection = nullptr;
    TConnection *m_connection;
    int m_nBus = 0;
    TMsgBuff m_MsgBuff;
    TSymbol *m_symbol = nullptr;
    TMultiplexer *m_mux = nullptr;
    QString m_strHexIDText;
    QString m_strDecIDText;
    QString m_strSymbolText;
    QString m_strTypeText;
    QString m_strLastEventText;
    bool m_bLastEventInvalid = true;
    TMsgListColumnTypes m_ChangedColumns = 0;
    bool m_fDataInvalid = true;
    uint32_t m_dwEventCount = 0;
    uint64_t m_llLastEvent = 0;
    uint64_t m_llEventCycleTime = 0;
    int m_nRow = -1;
    bool m_fCanExpand = false;
    bool m_fExpanded = false;
    int m_nLinesRequired = 1;
    int m_nLineCount = 1;
    int m_nFirstDataLine = 0;
    int m_nVisibleVariablesCount = 0;
    int m_nDataTextWidth = 0;
    int m_nValueTextOffset = 0;
    bool m_fShowSymbolsAndHex = false;
    std::atomic<int> m_nUpdateCount{0};
    int32_t m_nPropsCookie = 0;
    TAutoMessage *m_auto = nullptr;
};

// The comparer of a sort column.
struct TBaseMessageComparer {
    TMsgListColumnType m_ColumnType = ctNone;
    bool m_bDescending = false;
    int Compare(const TBaseMessage &left, const TBaseMessage &right) const
    {
        return m_bDescending ? right.Compare(left, m_ColumnType) : left.Compare(right, m_ColumnType);
    }
};
