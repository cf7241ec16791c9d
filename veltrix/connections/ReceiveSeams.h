// The neighbours of the receive path that are built elsewhere: symbols,
// message filters, tracers, standard macros, the transmit list's automatic
// answers, callback libraries, the timing-error monitor, the connections
// window, the J1939 protocol and the add-connection dialog. Each registers
// its object here when it exists; a missing one is skipped. The dispatch
// reads these pointers once per frame and takes no lock.
#pragma once

#include "busaccess/MsgBuff.h"
#include "platform/com/ComPtr.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class TConnection;
class TConnectionProtocol;
class TRcvMsg;
class TSymbol;
class TMultiplexer;
class TReceivedMultiplexer;
struct IVTConnection;
struct IVTSymbols;

// The symbol collection a connection uses (the symbols manager's).
class IConnectionSymbols
{
public:
    virtual ~IConnectionSymbols() = default;
    virtual TSymbol *GetRcvSymbolById(uint32_t id, bool extended, bool j1939, bool fd) = 0;
    // The send symbol and multiplexer of a frame (transmit rows); false, both
    // none, when no send symbol takes it.
    virtual bool GetSendSymbol(const TMsgBuff &msg, bool j1939, TSymbol *&symbol, TMultiplexer *&mux)
    {
        (void)msg, (void)j1939;
        symbol = nullptr;
        mux = nullptr;
        return false;
    }
    // The received multiplexer of the frame's data, or none.
    virtual TReceivedMultiplexer *RegisterReceivedMultiplexer(TSymbol *symbol, int bus, const TMsgBuff &msg) = 0;
    virtual void UnregisterReceivedMultiplexer(TReceivedMultiplexer *mux) = 0;
    virtual TMultiplexer *MultiplexerOf(TReceivedMultiplexer *mux) = 0;
    // Hands the received multiplexer the frame's data; true when its decoded data changed.
    virtual bool SetRcvData(TReceivedMultiplexer *mux, const TMsgBuff &msg, uint64_t micros) = 0;
    // The row that shows a received multiplexer (the link is kept by the symbols).
    virtual TRcvMsg *LinkedRow(TReceivedMultiplexer *mux) = 0;
    virtual void LinkRow(TReceivedMultiplexer *mux, TRcvMsg *row) = 0;
    virtual bool IsJ1939Symbol(TSymbol *symbol) = 0;
    // The symbol or multiplexer belongs to this set (rows forget such
    // pointers before the set is freed).
    virtual bool Owns(const TSymbol *symbol, const TMultiplexer *mux) const
    {
        (void)symbol, (void)mux;
        return false;
    }
    virtual uint32_t SymbolPGN(TSymbol *symbol) = 0;
    virtual QString SymbolText(TSymbol *symbol, TMultiplexer *mux) = 0;
    // Multiplexer facts the rows need.
    virtual int VisibleVariableCount(TMultiplexer *mux) = 0;
    // The multiplexer's colour (red in the low byte), -1 when it has none.
    virtual int MuxColour(TMultiplexer *mux)
    {
        (void)mux;
        return -1;
    }
    virtual int DataLength(TMultiplexer *mux) = 0;
    virtual uint32_t TimeoutMs(TMultiplexer *mux) = 0;
    virtual uint32_t MinIntervalMs(TMultiplexer *mux) = 0;
    // A variable's physical value and value text from a row's data; false when
    // the multiplexer has no variable of that name.
    virtual bool VariableValue(TMultiplexer *mux, const QString &name, const TMsgBuff &msg, double &value) = 0;
    virtual bool VariableText(TMultiplexer *mux, const QString &name, const TMsgBuff &msg, QString &text) = 0;
    // Encodes a value or a value text into a row's data through the variable;
    // false (data unchanged) without such a variable or for a text it refuses.
    virtual bool SetVariableValue(TMultiplexer *mux, const QString &name, TMsgBuff &msg, double value)
    {
        (void)mux, (void)name, (void)msg, (void)value;
        return false;
    }
    virtual bool SetVariableText(TMultiplexer *mux, const QString &name, TMsgBuff &msg, const QString &text)
    {
        (void)mux, (void)name, (void)msg, (void)text;
        return false;
    }
    // The value texts of the multiplexer's variables over a row's data, in
    // variable order (only those marked for the trace with `markedOnly`):
    // the list exports write them.
    virtual QStringList VariableValueTexts(TMultiplexer *mux, const TMsgBuff &msg, bool markedOnly, bool aligned,
                                           bool qualified, QChar decimal)
    {
        (void)mux, (void)msg, (void)markedOnly, (void)aligned, (void)qualified, (void)decimal;
        return {};
    }
    // The lines of a decoded row's data cell: variable names and " = value"
    // texts, each line ending with a carriage return, from firstLine on and
    // at most lineCount lines (a received row reads its record, others the
    // frame's data); false when the multiplexer gives no lines.
    virtual bool DataCellLines(TReceivedMultiplexer *rcvMux, TMultiplexer *mux, const TMsgBuff &msg, int firstLine,
                               int lineCount, bool expanded, QString &names, QString &values)
    {
        (void)rcvMux, (void)mux, (void)msg, (void)firstLine, (void)lineCount, (void)expanded;
        names.clear();
        values.clear();
        return false;
    }
    // Hints over a row: the symbol's comment (and the multiplexer's when it
    // has a selector), and over a variable line (visibleIndex counts visible
    // variables; -1 is the one variable a collapsed row shows) its long name
    // and comment, or over its value the value table's comment.
    virtual QString SymbolHint(TSymbol *symbol, TMultiplexer *mux)
    {
        (void)symbol, (void)mux;
        return {};
    }
    virtual QString VariableHint(TMultiplexer *mux, int visibleIndex, bool canExpand, bool overValue,
                                 const TMsgBuff &msg)
    {
        (void)mux, (void)visibleIndex, (void)canExpand, (void)overValue, (void)msg;
        return {};
    }
    // The qualified name of the variable a data-cell line shows (the name the
    // watch window finds its signal by); empty when no variable is there.
    virtual QString VariableQualifiedName(TMultiplexer *mux, int visibleIndex, bool canExpand)
    {
        (void)mux, (void)visibleIndex, (void)canExpand;
        return {};
    }
    // "symbols.symbol.multiplexer" (the name the exports write with qualified names).
    virtual QString QualifiedName(TMultiplexer *mux)
    {
        (void)mux;
        return {};
    }
};

class IMessageFilter
{
public:
    virtual ~IMessageFilter() = default;
    virtual QString Name() const = 0;
    virtual bool Enabled() const = 0;
    virtual bool FilterRxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol) = 0;
    virtual bool FilterErrorFrame(int bus) = 0;
    virtual bool UsesBus(int bus) = 0;
};

// The named filters, as the receive dispatch finds them (the application's
// private message-filters interface is another one, for dialogs).
class IMessageFilterList
{
public:
    virtual ~IMessageFilterList() = default;
    // None for an empty or unknown name.
    virtual IMessageFilter *Find(const QString &name) = 0;
};

class ITraceManager
{
public:
    virtual ~ITraceManager() = default;
    virtual void ProcessTxMessage(TConnection *connection, const TMsgBuff &msg, uint64_t micros) = 0;
    virtual void ProcessErrorWarning(int bus, uint32_t status, uint64_t micros) = 0;
    virtual void ProcessRxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol,
                                  uint64_t micros) = 0;
    virtual void ProcessEventPnP(int bus, uint8_t hardware, uint32_t plugType, uint64_t micros) = 0;
    virtual void ProcessHardwareEventParam(int bus, uint8_t hardware, const QString &text, uint16_t param,
                                           uint64_t micros) = 0;
    // Whether a started tracer records the bus (self-reception is then on).
    virtual bool StartedTracerUsesBus(int bus) = 0;
    // Whether any tracer records at all: a caller that would have to ask
    // the driver for the time of what it hands in skips both without one.
    virtual bool AnyTracerRecording() { return true; }
};

class IStandardMacros
{
public:
    virtual ~IStandardMacros() = default;
    virtual void ProcessMessage(uint8_t bus, const TMsgBuff &msg) = 0;
};

// The transmit list's answers to remote frames and J1939 requests.
class ITransmitAnswers
{
public:
    virtual ~ITransmitAnswers() = default;
    virtual void AnswerRTR(int bus, uint32_t id, uint16_t dlc, bool extended) = 0;
    virtual void AnswerJ1939Request(int bus, uint32_t pgn, uint8_t source, uint8_t destination) = 0;
};

class ICallbackLibraries
{
public:
    virtual ~ICallbackLibraries() = default;
    virtual void OnReceive(TRcvMsg *row) = 0;
    virtual void OnTimingError(TRcvMsg *row) = 0;
};

class ITimingErrors
{
public:
    virtual ~ITimingErrors() = default;
    virtual bool Enabled() const = 0;
    virtual bool ChecksPermanently() const = 0;
    virtual bool CompletePreviousTimeout(int bus, TMultiplexer *mux, uint64_t period) = 0;
    virtual void Add(int bus, const TMsgBuff &msg, uint64_t micros, uint64_t period, TMultiplexer *mux) = 0;
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    // Shows the timing-error window with its list filtered to a multiplexer's
    // qualified name (the receive list's timing-error button).
    virtual void ShowFiltered(const QString &filter) { (void)filter; }
};

class IConnectionsTool
{
public:
    virtual ~IConnectionsTool() = default;
    virtual void UpdateErrorCounters(int bus) = 0;
    virtual void UpdateBusLoad(int bus) = 0;
    // A J1939 connection claimed, lost or released its address.
    virtual void UpdateJ1939Address(int bus) = 0;
};

struct TReceiveSeams {
    IMessageFilterList *filters = nullptr;
    ITraceManager *tracer = nullptr;
    IStandardMacros *macros = nullptr;
    ITransmitAnswers *answers = nullptr;
    ICallbackLibraries *callbackLibraries = nullptr;
    ITimingErrors *timingErrors = nullptr;
    IConnectionsTool *connectionsTool = nullptr;
    // Symbols of a bus when a symbols manager exists (row look-ups of CheckSymbol).
    std::function<IConnectionSymbols *(int bus)> busSymbols;
    // Rebuilds that bus table from the connections (a connection took another bus).
    std::function<void()> updateBusSymbols;
    // Drops the records of the received multiplexers of every collection
    // (the receive list was emptied).
    std::function<void()> unregisterAllReceivedSymbols;
    // Whether any symbol collection is loaded (the time-out check needs one).
    std::function<bool()> anySymbolsLoaded;
    // The symbols manager loads the collection of a connection's symbol file
    // when the name is set, and is told when the connection drops it.
    std::function<IConnectionSymbols *(TConnection *)> loadSymbols;
    std::function<void(TConnection *, IConnectionSymbols *)> releaseSymbols;
    // The automation object of a collection (IVTConnection.Symbols).
    std::function<ComPtr<IVTSymbols>(IConnectionSymbols *)> symbolsAutoObject;
    // The automation objects of a symbol and a multiplexer (searches by object).
    std::function<ComPtr<IUnknown>(TSymbol *)> symbolAutoObject;
    std::function<ComPtr<IUnknown>(TMultiplexer *)> multiplexerAutoObject;
    // Sets the variable values of the symbols of a bus (-1 all) back to their defaults.
    std::function<void(int bus)> resetVariableValues;
    // The J1939 protocol of the J1939 add-in for a connection; none while it is not there.
    std::function<TConnectionProtocol *(TConnection *)> createJ1939Protocol;
    // The add-connection dialog of the dialog package.
    std::function<IVTConnection *()> addConnectionDialog;
    std::function<bool(IVTConnection *)> changeConnectionDialog;
};

// The program's one set of seams.
TReceiveSeams &ReceiveSeams();
