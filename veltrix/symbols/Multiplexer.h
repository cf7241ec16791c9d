// One layout of the data bytes of a symbol: the variables that decode them,
// the multiplexer value placed at its bit position, the current and default
// data and the send and receive attributes of the frame.
#pragma once

#include "veltrix/symbols/Variables.h"

#include "common/AutomationSlot.h"
#include "common/DataBuff.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSymbol;
class TSymbols;
class TMsgBuff;
struct IMultiplexer;
struct IMessageSignal;

struct TMultiplexerDesc {
    QString name, comment;
    int dataLength = 8;        // negative: valid for all data lengths
    int muxStart = 0;
    int muxLength = 0;
    uint64_t muxValue = 0;     // the placed value's eight bytes, byte 0 low
    VtDisplayMode displayMode = vtDisplayAll;
    std::vector<TVariableDesc> variables;
    std::vector<TVariableDesc> messageSignals;
    std::vector<QString> messageSignalNames;
    uint32_t cycleTime = 0;
    bool paused = false;
    bool motorola = false;
    int timeout = 0;
    int minInterval = 0;
    int repetitionCount = 0;
    int startDelay = 0;
    bool trace = false;
    int color = -1;
    int visibleVariables = -1; // -1: every variable whose display mode is not off
    QByteArray defaultData;
};

class TMultiplexer
{
public:
    // The empty multiplexer of a symbol (fallback and remote-request ones).
    TMultiplexer(TSymbols *symbols, TSymbol *parent);
    TMultiplexer(TSymbols *symbols, TSymbol *parent, const TMultiplexerDesc &desc);
    ~TMultiplexer();
    TMultiplexer(const TMultiplexer &) = delete;
    TMultiplexer &operator=(const TMultiplexer &) = delete;

    // The library's multiplexer of a symbol of the given type.
    static TMultiplexerDesc DescOf(IMultiplexer *mux, VtSymbolType symbolType);
    // The bytes of a multiplexer valid for all data lengths: as many as the
    // longest frame of its symbol's type carries.
    static uint16_t AllLengthsSize(VtSymbolType symbolType);
    // How many default bytes are read from the library: the data length; for
    // a multiplexer valid for all lengths (negative data length) the
    // library's default length within the buffer, or the whole buffer where
    // the library cannot tell it (negative).
    static int DefaultByteCount(int dataLength, int libraryDefaultLength, VtSymbolType symbolType);

    // New data (a frame's bytes): stored with the symbol's multiplexer field
    // cleared, and the variables take their bytes. No allocation once the
    // data has its size.
    void SetData(const uint8_t *bytes, uint16_t length, uint64_t micros);
    void SetData(const TDataBuff &data, uint64_t micros);
    void SetDataToDefault();
    void OnTimeout(uint64_t) {}

    QString Name() const { return m_strName; }
    QString Comment() const { return m_strComment; }
    TSymbol *Symbol() const { return m_parent; }
    TSymbols *Symbols() const { return m_symbols; }
    int Length() const { return m_nLength; }
    int Start() const { return m_nStart; }
    const TDataBuff &Data() const { return *m_data; }
    const TDataBuff &DefaultData() const { return *m_DefaultData; }
    const TDataBuff64 &MuxData() const { return m_MuxData; }
    uint64_t DataTime() const { return m_llDataTime; }
    bool IsRTR() const { return m_fRTR; }
    bool IsTraced() const { return m_fTrace; }
    bool IsMotorola() const { return m_fIsMotorola; }
    uint16_t DataLength() const { return m_wDataLength; }
    uint16_t DefaultXmtDataLength() const { return m_wDefaultXmtDataLength; }
    bool DynamicDataLength() const { return m_bDynamicDataLength; }
    void SetDynamicDataLength(bool v) { m_bDynamicDataLength = v; }
    bool ValidForAllDataLengths() const { return m_bValidForAllDataLengths; }
    uint32_t CycleTime() const { return m_dwCycleTime; }
    bool IsPaused() const { return m_fPaused; }
    int Timeout() const { return m_nTimeout; }
    int MinInterval() const { return m_nMinInterval; }
    int RepetitionCount() const { return m_nRepetitionCount; }
    int StartDelay() const { return m_nStartDelay; }
    TVariables &Variables() { return m_variables; }
    const TVariables &Variables() const { return m_variables; }
    int VisibleVariablesCount() const { return m_nVisibleVariablesCount; }
    VtDisplayMode DisplayMode() const { return m_DisplayMode; }
    int Color() const { return m_nColor; }
    TVariable *StandardVariable() const { return m_variables.Item(m_nStandardVariable - 1); }
    bool NameAssigned() const { return m_fNameAssigned; }

    uint64_t Value() const;
    uint32_t MuxValue() const { return uint32_t(Value()); }
    QString MuxText() const;
    QString MuxTextWithSymbol() const;
    QString QualifiedName() const;
    QString QualifiedNameNoEmpty() const;
    int UsedDataBytes() const;
    int VisibleVariablesValuesBufferLength() const;
    TVariable *GetFirstVisibleVariable() const;
    // The send length of a multiplexer valid for all data lengths.
    uint16_t SendDataLength() const;

    // ---- texts of the message lists, the trace and the exports ----
    // The data column of a transmit row: names and values, one line per
    // visible variable (each ending with a carriage return) from firstLine
    // on, at most lineCount lines; data is the whole message's data.
    void GetAllDataText(char16_t *names, int namesCap, char16_t *values, int valuesCap, const TDataBuff &data,
                        int firstLine, int lineCount, bool expanded) const;
    // The same lines for a received record (its raw variables over 64 bits
    // ask for inspection instead of editing).
    void GetAllRcvDataText(char16_t *names, int namesCap, char16_t *values, int valuesCap, const TDataBuff &data,
                           int firstLine, int lineCount, bool expanded) const;
    // The aligned value lines of the trace; returns the text's length.
    int TraceGetAllAlignedDataText(char16_t *buffer, int capacity, const TDataBuff &data, int firstLine,
                                   int lineCount) const;
    // One variable's value text (0-based index); empty when there is none.
    int GetVariableDataText(int index, char16_t *buffer, int capacity, const TDataBuff &data) const;
    QString GetExportMuxText(const TMsgBuff &msg) const;
    // The variable's text with unit, or the note for raw variables over 64 bits.
    QString ValueTextOf(const TVariable &v, const TDataBuff &data, bool received) const;

    // Set up by the symbol for its fallback and remote-request multiplexers.
    void SetupEmpty(bool rtr, int muxLength, uint16_t dataLength, bool validForAll, VtDisplayMode mode);

    TAutomationSlot &automation() { return m_auto; }

private:
    void createData(uint16_t length);
    void variableLines(char16_t *names, int namesCap, char16_t *values, int valuesCap, const TDataBuff &data,
                       int firstLine, int lineCount, bool expanded, bool received) const;

    TSymbols *m_symbols = nullptr;
    TSymbol *m_parent = nullptr;
    QString m_strName;
    QString m_strComment;
    int m_nLength = 0;
    int m_nStart = 0;
    std::unique_ptr<TDataBuff> m_data;
    TDataBuff64 m_MuxData;
    std::unique_ptr<TDataBuff> m_DefaultData;
    uint64_t m_llDataTime = 0;
    bool m_fRTR = false;
    bool m_fTrace = false;
    bool m_fIsMotorola = false;
    uint16_t m_wDataLength = 8;
    uint16_t m_wDefaultXmtDataLength = 8;
    bool m_bDynamicDataLength = false;
    bool m_bValidForAllDataLengths = false;
    uint32_t m_dwCycleTime = 0;
    bool m_fPaused = false;
    int m_nTimeout = 0;
    int m_nMinInterval = 0;
    int m_nRepetitionCount = 0;
    int m_nStartDelay = 0;
    TVariables m_variables;
    int m_nVisibleVariablesCount = 0;
    VtDisplayMode m_DisplayMode = vtDisplayAll;
    int m_nStandardVariable = 0;
    int m_nColor = -1;
    bool m_fNameAssigned = false;
    TAutomationSlot m_auto;
};

// The multiplexers of one symbol in file order.
class TMultiplexers
{
public:
    explicit TMultiplexers(TSymbol *parent) : m_parent(parent) {}
    void Add(std::unique_ptr<TMultiplexer> mux) { m_multiplexers.push_back(std::move(mux)); }
    void Clear() { m_multiplexers.clear(); }
    bool GetMultiplexerByName(const QString &name, TMultiplexer **mux) const;
    int GetMultiplexerIndexByName(const QString &name) const;
    int Count() const { return int(m_multiplexers.size()); }
    TMultiplexer *Item(int index) const
    {
        return index >= 0 && index < Count() ? m_multiplexers[size_t(index)].get() : nullptr;
    }
    TSymbol *Parent() const { return m_parent; }
    auto begin() const { return m_multiplexers.begin(); }
    auto end() const { return m_multiplexers.end(); }
    TAutomationSlot &automation() { return m_auto; }

private:
    TSymbol *m_parent;
    std::vector<std::unique_ptr<TMultiplexer>> m_multiplexers;
    TAutomationSlot m_auto;
};
