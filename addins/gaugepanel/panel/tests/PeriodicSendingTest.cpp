// Periodic sending of actors over a host of our own (connections, transmit
// list, symbols): the decision table of one check, the sharing of send
// parameters, J1939 addressing and the last binding of a multiplexer.
#include "addins/gaugepanel/controls/AnalogCControl.h"
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/controls/Switch.h"
#include "addins/gaugepanel/panel/ControlData.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PeriodicSending.h"
#include "addins/gaugepanel/panel/Scene.h"

#include "platform/com/ComObject.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Connections.h"
#include "typelibs/Veltrix6/Messages.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Late-binding half of IDispatch for the fakes that are called through their typed interface only.
// GetTypeInfoCount assigns 0 and then returns S_OK through the comma operator; a lookup or call by
// name fails with E_NOTIMPL. A fake that has to answer by name, like TNode, writes these four
// methods itself.
#define DISPATCH_STUBS                                                                                              \
    HRESULT GetTypeInfoCount(uint32_t *c) override { return *c = 0, S_OK; }                                         \
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }                                \
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return E_NOTIMPL; }    \
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override \
    {                                                                                                               \
        return E_NOTIMPL;                                                                                           \
    }

// A J1939 node answering its two addresses by name.
class TNode final : public ComObject<IDispatch>
{
public:
    // The two addresses differ so that a result shows which one was read: the J1939 test expects
    // 7, the claimed one, and a 9 would mean the preferred address was used.
    int claimed = 7, preferred = 9;
    HRESULT GetTypeInfoCount(uint32_t *c) override { return *c = 0, S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    // Only the first name is looked at. "ClaimedAddress" gets id 1 and whatever else is asked for
    // gets id 2, so a misspelt name does not fail here but ends up as the preferred address.
    HRESULT GetIDsOfNames(const IID &, const QString *names, uint32_t, LCID, DISPID *ids) override
    {
        *ids = names[0] == QLatin1String("ClaimedAddress") ? 1 : 2;
        return S_OK;
    }
    // The ids handed out by GetIDsOfNames come back here. The call flags and parameters are
    // ignored, so a property read and a method call get the same 32-bit integer.
    HRESULT Invoke(DISPID id, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *result, EXCEPINFO *, uint32_t *) override
    {
        *result = Variant(int32_t(id == 1 ? claimed : preferred));
        return S_OK;
    }
};

// A connection that answers just its bus, protocol, enabled state and node. The other members
// throw EOleSysError, here and in the fakes below, so that a call the tests do not provide for
// shows up as an exception instead of passing with an invented value. When the panel needs one
// more member, give that member a real answer here.
class TConn final : public ComObject<IVTConnection>
{
public:
    // Bus numbers count from 1 and serve as an index into TList::connections after subtracting 1,
    // so this connection has to be the first one in that vector.
    int bus = 1;
    // With this default the connection is not a J1939 one; the addressing test sets the value 1
    // and expects TAddress::J1939 to be true.
    VtProtocol protocol = VtProtocol(0);
    // Null unless a test puts a TNode here; CommunicationObject hands it out as it is.
    ComPtr<IDispatch> node;
    int32_t Bus() override { return bus; }
    VtProtocol Protocol() override { return protocol; }
    bool IsEnabled() override { return true; }
    ComPtr<IDispatch> CommunicationObject() override { return node; }
    DISPATCH_STUBS
    QString Name() override { throw EOleSysError(E_NOTIMPL); }
    void setName(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTApplication> Application() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTConnections> Collection() override { throw EOleSysError(E_NOTIMPL); }
    QString Connection() override { throw EOleSysError(E_NOTIMPL); }
    QString Device() override { throw EOleSysError(E_NOTIMPL); }
    bool IsValid() override { throw EOleSysError(E_NOTIMPL); }
    void setBus(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    void setIsEnabled(bool value) override { throw EOleSysError(E_NOTIMPL); }
    void setProtocol(VtProtocol value) override { throw EOleSysError(E_NOTIMPL); }
    QString SymbolsFileName() override { throw EOleSysError(E_NOTIMPL); }
    void setSymbolsFileName(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTSymbols> Symbols() override { throw EOleSysError(E_NOTIMPL); }
    bool CalculateBusLoad() override { throw EOleSysError(E_NOTIMPL); }
    void setCalculateBusLoad(bool value) override { throw EOleSysError(E_NOTIMPL); }
    VtConnectionType Type() override { throw EOleSysError(E_NOTIMPL); }
    void setType(VtConnectionType value) override { throw EOleSysError(E_NOTIMPL); }
    void BeginUpdate() override { throw EOleSysError(E_NOTIMPL); }
    void EndUpdate() override { throw EOleSysError(E_NOTIMPL); }
    void AddMessageSink(IVTMessageSink *pSink) override { throw EOleSysError(E_NOTIMPL); }
    void RemoveMessageSink(IVTMessageSink *pSink) override { throw EOleSysError(E_NOTIMPL); }
    void setConnection(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTMessageFilter> Filter() override { throw EOleSysError(E_NOTIMPL); }
    void setFilter(IVTMessageFilter *value) override { throw EOleSysError(E_NOTIMPL); }
};

// A symbol whose answers are plain fields. The tests change them between two calls to move the
// same symbol from one case to the next, without building a new signal chain.
class TSym final : public ComObject<IVTSymbol>
{
public:
    // Direction 1 lets the panel send, while the receive-only test sets 2 and expects no message.
    // The mask starts at 0, so the symbol's own addresses below are not picked until a test sets
    // bits in it.
    int direction = 1, type = 0, canId = 0x100, mask = 0;
    VtXferDirection XferDirection() override { return VtXferDirection(direction); }
    VtSymbolType Type() override { return VtSymbolType(type); }
    int32_t CanId() override { return canId; }
    // Source 3 and destination 4 occur nowhere else among the addresses in the tests (7 and 9 from
    // the node, 5 and 0x22 from the caller), so an expected number identifies where it came from.
    int32_t SourceAddress() override { return 3; }
    int32_t DestinationAddress() override { return 4; }
    VtJ1939SymbolMask J1939Mask() override { return VtJ1939SymbolMask(mask); }
    DISPATCH_STUBS
    QString Name() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTApplication> Application() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTSymbols> Collection() override { throw EOleSysError(E_NOTIMPL); }
    int32_t CanIdHi() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTMultiplexers> Multiplexers() override { throw EOleSysError(E_NOTIMPL); }
    int32_t MuxLength() override { throw EOleSysError(E_NOTIMPL); }
    int32_t MuxStart() override { throw EOleSysError(E_NOTIMPL); }
    bool IsExtended() override { throw EOleSysError(E_NOTIMPL); }
    QString Comment() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTMultiplexer> DefaultMultiplexer() override { throw EOleSysError(E_NOTIMPL); }
    int32_t PGN() override { throw EOleSysError(E_NOTIMPL); }
    uint8_t Priority() override { throw EOleSysError(E_NOTIMPL); }
};

// The fakes refer to each other in a ring: a multiplexer adds to the list, the list holds
// messages, and a message holds its multiplexer. The declarations let TMux name the list before it
// is defined.
class TMsg;
class TList;

// A message definition. Its Parent leads to the symbol, and its Send methods do what the host
// would do: they put a new running message into the transmit list, where the panel and the test
// can both find it.
class TMux final : public ComObject<IVTMultiplexer>
{
public:
    ComPtr<TSym> symbol;
    // A plain pointer on purpose: the list holds messages and these hold their multiplexer, so a
    // counting pointer back would close a ring that is never released. It must be set before Send
    // is called, and the list must outlive its use; the fixture sees to both.
    TList *list = nullptr;
    // Eight bytes fit one classic CAN frame; the addressing test raises the length to 20 to get a
    // multi-packet message. The send period is the definition's own, used by actors that follow
    // the signal's cycle time.
    int dataLength = 8, sendPeriod = 100;
    bool paused = false;
    // One step of the way up from a signal: TSig::Source gives the variable, its Parent gives the
    // multiplexer, and this gives the symbol. Each step returns an IDispatch, so the caller has to
    // query for the interface it wants.
    ComPtr<IDispatch> Parent() override { return ComPtr<IDispatch>(symbol.get()); }
    int32_t DataLength() override { return dataLength; }
    int32_t SendPeriod() override { return sendPeriod; }
    bool IsPaused() override { return paused; }
    // Both Send methods are defined after TList, because their bodies need the complete class.
    ComPtr<IVTTransmitMessage> Send(int32_t nBus, const Variant &, const Variant &vCycleTime) override;
    ComPtr<IVTTransmitMessage> SendEx(int32_t nBus, int32_t Source, int32_t Destination, const Variant &,
                                      const Variant &vCycleTime) override;
    DISPATCH_STUBS
    QString Name() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTApplication> Application() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTMultiplexers> Collection() override { throw EOleSysError(E_NOTIMPL); }
    int32_t MuxData(int32_t Index) override { throw EOleSysError(E_NOTIMPL); }
    int32_t MuxLength() override { throw EOleSysError(E_NOTIMPL); }
    int32_t MuxStart() override { throw EOleSysError(E_NOTIMPL); }
    VtDisplayMode DisplayMode() override { throw EOleSysError(E_NOTIMPL); }
    bool IsRTR() override { throw EOleSysError(E_NOTIMPL); }
    int32_t CycleTime() override { throw EOleSysError(E_NOTIMPL); }
    int32_t Timeout() override { throw EOleSysError(E_NOTIMPL); }
    bool IsTraced() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTVariables> Variables() override { throw EOleSysError(E_NOTIMPL); }
    int32_t VisibleVariablesCount() override { throw EOleSysError(E_NOTIMPL); }
    int32_t DefaultData(int32_t Index) override { throw EOleSysError(E_NOTIMPL); }
    QString Comment() override { throw EOleSysError(E_NOTIMPL); }
    bool IsMotorola() override { throw EOleSysError(E_NOTIMPL); }
    int32_t MuxValue() override { throw EOleSysError(E_NOTIMPL); }
    int32_t Color() override { throw EOleSysError(E_NOTIMPL); }
};

// A transmit message that keeps what is written to it, so that a test can read the panel's effect
// from its fields. Nothing is sent, and no timer runs.
class TMsg final : public ComObject<IVTTransmitMessage>
{
public:
    ComPtr<IVTConnection> connection;
    ComPtr<TSym> symbol;
    ComPtr<TMux> mux;
    int source = 0, destination = 0, period = 0;
    bool paused = false;
    QString creator;
    ComPtr<IVTConnection> Connection() override { return connection; }
    ComPtr<IVTSymbol> Symbol() override { return ComPtr<IVTSymbol>(symbol.get()); }
    ComPtr<IVTMultiplexer> Multiplexer() override { return ComPtr<IVTMultiplexer>(mux.get()); }
    int32_t SourceAddress() override { return source; }
    int32_t DestinationAddress() override { return destination; }
    // CycleTime and SendPeriod read the same field, but only setSendPeriod can change it;
    // setCycleTime throws. Code that changes the period of a listed message therefore has to go
    // through SendPeriod.
    int32_t CycleTime() override { return period; }
    int32_t SendPeriod() override { return period; }
    void setSendPeriod(int32_t v) override { period = v; }
    bool IsPaused() override { return paused; }
    void setIsPaused(bool v) override { paused = v; }
    // The creator tells the panel's messages from those of others. Send leaves it empty, so the
    // decision table finds a newly made message only if the panel has written "Panel" into it
    // after the Send call.
    QString Creator() override { return creator; }
    void setCreator(const QString &v) override { creator = v; }
    DISPATCH_STUBS
    ComPtr<IVTApplication> Application() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTMessages> Collection() override { throw EOleSysError(E_NOTIMPL); }
    void setConnection(IVTConnection *value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t ID() override { throw EOleSysError(E_NOTIMPL); }
    void setID(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t MsgType() override { throw EOleSysError(E_NOTIMPL); }
    void setMsgType(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t DataLength() override { throw EOleSysError(E_NOTIMPL); }
    void setDataLength(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t DLC() override { throw EOleSysError(E_NOTIMPL); }
    void setDLC(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t Data(int32_t Index) override { throw EOleSysError(E_NOTIMPL); }
    void setData(int32_t Index, int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    int64_t Data64() override { throw EOleSysError(E_NOTIMPL); }
    void setData64(int64_t value) override { throw EOleSysError(E_NOTIMPL); }
    QByteArray DataArray() override { throw EOleSysError(E_NOTIMPL); }
    void setDataArray(const QByteArray &value) override { throw EOleSysError(E_NOTIMPL); }
    Variant DataVariant() override { throw EOleSysError(E_NOTIMPL); }
    void setDataVariant(const Variant &value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t Timestamp() override { throw EOleSysError(E_NOTIMPL); }
    int32_t EventCount() override { throw EOleSysError(E_NOTIMPL); }
    int64_t Timestamp64() override { throw EOleSysError(E_NOTIMPL); }
    double TimestampAbs() override { throw EOleSysError(E_NOTIMPL); }
    QString TimestampAbsString() override { throw EOleSysError(E_NOTIMPL); }
    void BeginUpdate() override { throw EOleSysError(E_NOTIMPL); }
    void EndUpdate() override { throw EOleSysError(E_NOTIMPL); }
    int32_t PGN() override { throw EOleSysError(E_NOTIMPL); }
    void setPGN(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t Priority() override { throw EOleSysError(E_NOTIMPL); }
    void setPriority(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    void setSourceAddress(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    void setDestinationAddress(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    void setCycleTime(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t LastError() override { throw EOleSysError(E_NOTIMPL); }
    VtErrorType LastErrorType() override { throw EOleSysError(E_NOTIMPL); }
    bool Write(int32_t Timestamp) override { throw EOleSysError(E_NOTIMPL); }
    QString Comment() override { throw EOleSysError(E_NOTIMPL); }
    void setComment(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    double VariableValue(const QString &bstrVarName) override { throw EOleSysError(E_NOTIMPL); }
    void setVariableValue(const QString &bstrVarName, double value) override { throw EOleSysError(E_NOTIMPL); }
    QString VariableStringValue(const QString &bstrVarName) override { throw EOleSysError(E_NOTIMPL); }
    void setVariableStringValue(const QString &bstrVarName, const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t RepetitionCount() override { throw EOleSysError(E_NOTIMPL); }
    void setRepetitionCount(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t StartDelay() override { throw EOleSysError(E_NOTIMPL); }
    void setStartDelay(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
};

// The transmit list, filled by the tests through add and by the panel through TMux::Send. Clear
// and Remove throw, so a message that is no longer wanted can only be paused; that is why the
// tests count entries and check their paused state separately.
class TList final : public ComObject<IVTTransmitMessages>
{
public:
    // Messages stand in the order they were made. The vector holds pointers, so when it grows the
    // messages stay where they are, and a TMsg pointer from add remains usable until the test
    // clears the vector.
    std::vector<ComPtr<TMsg>> items;
    std::vector<ComPtr<IVTConnection>> connections; // by bus, for messages the list makes
    // Counts from 1 as COM collections usually do: Item(1) is items[0]. Item(0) turns into a huge
    // index and makes at() throw std::out_of_range, as does an index beyond Count.
    ComPtr<IVTMessage> Item(int32_t i) override { return ComPtr<IVTMessage>(items.at(size_t(i - 1)).get()); }
    int32_t Count() override { return int32_t(items.size()); }
    // Appends without looking for an existing message of the same multiplexer, so a needless
    // second Send shows up in the count. The symbol is taken from the multiplexer, which therefore
    // must not be null. The caller gets a borrowed pointer; the list keeps the message.
    TMsg *add(IVTConnection *conn, TMux *mux, int period, bool paused, const QString &creator, int src = 0, int dst = 0)
    {
        ComPtr<TMsg> m(new TMsg);
        m->connection = ComPtr<IVTConnection>(conn);
        m->mux = ComPtr<TMux>(mux);
        m->symbol = mux->symbol;
        m->period = period, m->paused = paused, m->creator = creator, m->source = src, m->destination = dst;
        items.push_back(m);
        return m.get();
    }
    DISPATCH_STUBS
    ComPtr<IVTApplication> Application() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IDispatch> Parent() override { throw EOleSysError(E_NOTIMPL); }
    void Clear() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTMessage> Add() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IUnknown> NewEnum() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTMessages> FindID(int32_t CanId) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTMessages> FindSymbol(IVTSymbol *pSymbol) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTMessages> FindMultiplexer(IVTMultiplexer *pMux) override { throw EOleSysError(E_NOTIMPL); }
    void Remove(IVTMessage *pMessage) override { throw EOleSysError(E_NOTIMPL); }
    void PauseAll() override { throw EOleSysError(E_NOTIMPL); }
    void ResumeAll() override { throw EOleSysError(E_NOTIMPL); }
};

ComPtr<IVTTransmitMessage> TMux::Send(int32_t nBus, const Variant &, const Variant &vCycleTime)
{
    // Bus 1 picks connections[0]; a bus without a connection throws std::out_of_range. The message
    // starts running with the given cycle, without a creator and with both addresses 0. The data
    // argument is dropped, since no test looks at the bytes.
    return ComPtr<IVTTransmitMessage>(list->add(list->connections.at(size_t(nBus - 1)).get(), this, vCycleTime.toInt(), false, QString()));
}

ComPtr<IVTTransmitMessage> TMux::SendEx(int32_t nBus, int32_t Source, int32_t Destination, const Variant &,
                                        const Variant &vCycleTime)
{
    // Like Send, but the source and destination given by the caller are kept in the message.
    return ComPtr<IVTTransmitMessage>(
        list->add(list->connections.at(size_t(nBus - 1)).get(), this, vCycleTime.toInt(), false, QString(), Source, Destination));
}

// The host object the panel is given. It stores its connections in the transmit list, because
// TMux::Send has to find one by bus number and knows only the list.
class TConns final : public ComObject<IVTConnections>
{
public:
    // Made together with the host, so the fixture can give every multiplexer this same list before
    // the panel sees anything.
    ComPtr<TList> list {new TList};
    // Looks up by position only, counting from 1; a connection name in the Variant is not
    // supported.
    ComPtr<IVTConnection> Item(const Variant &i) override { return list->connections.at(size_t(i.toInt() - 1)); }
    int32_t Count() override { return int32_t(list->connections.size()); }
    ComPtr<IVTTransmitMessages> TransmitMessages() override { return ComPtr<IVTTransmitMessages>(list.get()); }
    DISPATCH_STUBS
    ComPtr<IVTApplication> Application() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IDispatch> Parent() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTConnection> Add(const QString &bstrConnection, const Variant &vtName) override { throw EOleSysError(E_NOTIMPL); }
    void Remove(IVTConnection *pConnection) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTReceiveMessages> ReceiveMessages() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IUnknown> NewEnum() override { throw EOleSysError(E_NOTIMPL); }
};

// A variable is needed only as the link between a signal and its multiplexer, so Parent is the one
// thing it answers.
class TVar final : public ComObject<IVTVariable>
{
public:
    ComPtr<TMux> mux;
    ComPtr<IDispatch> Parent() override { return ComPtr<IDispatch>(mux.get()); }
    DISPATCH_STUBS
    QString Name() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTApplication> Application() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTVariables> Collection() override { throw EOleSysError(E_NOTIMPL); }
    double Value() override { throw EOleSysError(E_NOTIMPL); }
    void setValue(double value) override { throw EOleSysError(E_NOTIMPL); }
    QString Unit() override { throw EOleSysError(E_NOTIMPL); }
    VtDataType DataType() override { throw EOleSysError(E_NOTIMPL); }
    VtDisplayMode DisplayMode() override { throw EOleSysError(E_NOTIMPL); }
    double Factor() override { throw EOleSysError(E_NOTIMPL); }
    double Offset() override { throw EOleSysError(E_NOTIMPL); }
    QString QualifiedName() override { throw EOleSysError(E_NOTIMPL); }
    QString Comment() override { throw EOleSysError(E_NOTIMPL); }
    double Min() override { throw EOleSysError(E_NOTIMPL); }
    double Max() override { throw EOleSysError(E_NOTIMPL); }
    bool IsTraced() override { throw EOleSysError(E_NOTIMPL); }
    bool IsMotorola() override { throw EOleSysError(E_NOTIMPL); }
    double MessageToValue(IVTMessage *pMessage) override { throw EOleSysError(E_NOTIMPL); }
    int32_t BitCount() override { throw EOleSysError(E_NOTIMPL); }
    int32_t BitStart() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTSignal> Signal() override { throw EOleSysError(E_NOTIMPL); }
    Variant DefaultValue() override { throw EOleSysError(E_NOTIMPL); }
    QString EnumName() override { throw EOleSysError(E_NOTIMPL); }
    bool IsStandard() override { throw EOleSysError(E_NOTIMPL); }
    VtOutputFormat OutputFormat() override { throw EOleSysError(E_NOTIMPL); }
    bool AutoTransmit() override { throw EOleSysError(E_NOTIMPL); }
    void setAutoTransmit(bool value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t DecimalPlaces() override { throw EOleSysError(E_NOTIMPL); }
    QString LongName() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTEnum> Enum() override { throw EOleSysError(E_NOTIMPL); }
    int32_t SPN() override { throw EOleSysError(E_NOTIMPL); }
    int32_t AttributeCount() override { throw EOleSysError(E_NOTIMPL); }
    QString Attribute(int32_t Index) override { throw EOleSysError(E_NOTIMPL); }
};

// A signal with a settable value, type and range. Its Source is where the panel's way to a message
// begins, so binding a control to this signal ties it to one multiplexer.
class TSig final : public ComObject<IVTSignal>
{
public:
    // Signals made by signalOfAnotherMessage start with this same name. The pausing test leaves it
    // so, which means that its two messages can only be told apart by their multiplexers.
    QString name = QStringLiteral("Bus.Msg.Setpoint");
    ComPtr<TVar> variable;
    double value = 0;
    int dataType = 6;
    // The range starts empty; the label test sets it, because the digit counts are worked out from
    // it.
    double min = 0, max = 0;
    QString Name() override { return name; }
    double Value() override { return value; }
    void setValue(double v) override { value = v; }
    // The source and destination addresses are ignored; a write through here ends in the same
    // field as setValue.
    void SetValue(double v, int32_t, int32_t) override { value = v; }
    QString StringValue() override { return QString::number(value); }
    void setStringValue(const QString &v) override { value = v.toDouble(); }
    VtDataType DataType() override { return VtDataType(dataType); }
    // The fake keeps no callback and never announces a change. A test that wants a control to show
    // a value sets it before binding, as the label test does.
    void RegisterCallback(IVTSignalCallback *) override {}
    void UnregisterCallback(IVTSignalCallback *) override {}
    ComPtr<IDispatch> Source() override { return ComPtr<IDispatch>(variable.get()); }
    QString SourceKind() override { return QStringLiteral("{D06316E7-0150-4C37-AB49-0ED2E3EB03C1}"); }
    DISPATCH_STUBS
    void setName(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTApplication> Application() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTSignals> Collection() override { throw EOleSysError(E_NOTIMPL); }
    QString Unit() override { return QString(); }
    void setUnit(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    void setDataType(VtDataType value) override { throw EOleSysError(E_NOTIMPL); }
    QString Comment() override { throw EOleSysError(E_NOTIMPL); }
    void setComment(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    double Min() override { return min; }
    void setMin(double value) override { throw EOleSysError(E_NOTIMPL); }
    double Max() override { return max; }
    void setMax(double value) override { throw EOleSysError(E_NOTIMPL); }
    QString RawValue() override { throw EOleSysError(E_NOTIMPL); }
    void setRawValue(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    Variant InitValue() override { throw EOleSysError(E_NOTIMPL); }
    void setEnumName(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    QString EnumName() override { throw EOleSysError(E_NOTIMPL); }
    double ValueChangeTime() override { throw EOleSysError(E_NOTIMPL); }
    QString ShortName() override { throw EOleSysError(E_NOTIMPL); }
    int32_t DecimalPlaces() override { throw EOleSysError(E_NOTIMPL); }
    void setDecimalPlaces(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    void setLongName(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    QString LongName() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTEnum> Enum() override { return {}; }
    bool StatisticsEnabled() override { throw EOleSysError(E_NOTIMPL); }
    void setStatisticsEnabled(bool value) override { throw EOleSysError(E_NOTIMPL); }
    double RunningMin() override { throw EOleSysError(E_NOTIMPL); }
    double RunningMinTime() override { throw EOleSysError(E_NOTIMPL); }
    double RunningMax() override { throw EOleSysError(E_NOTIMPL); }
    double RunningMaxTime() override { throw EOleSysError(E_NOTIMPL); }
    double RunningMean() override { throw EOleSysError(E_NOTIMPL); }
    void BeginUpdate() override { throw EOleSysError(E_NOTIMPL); }
    void EndUpdate() override { throw EOleSysError(E_NOTIMPL); }
    void SetStringValue(const QString &bstr, int32_t Source, int32_t Destination) override { throw EOleSysError(E_NOTIMPL); }
    void SetRawValue(const QString &bstr, int32_t Source, int32_t Destination) override { throw EOleSysError(E_NOTIMPL); }
    void CalculateStatisticsFromTracer(IVTTracer *pTracer) override { throw EOleSysError(E_NOTIMPL); }
    bool AutoTransmit() override { throw EOleSysError(E_NOTIMPL); }
    void setAutoTransmit(bool value) override { throw EOleSysError(E_NOTIMPL); }
    QString Category() override { throw EOleSysError(E_NOTIMPL); }
    void setCategory(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t Timeout() override { throw EOleSysError(E_NOTIMPL); }
    void setTimeout(int32_t value) override { throw EOleSysError(E_NOTIMPL); }
    int32_t SPN() override { throw EOleSysError(E_NOTIMPL); }
    int32_t SourceAddress() override { throw EOleSysError(E_NOTIMPL); }
    int32_t DestinationAddress() override { throw EOleSysError(E_NOTIMPL); }
    int32_t AttributeCount() override { throw EOleSysError(E_NOTIMPL); }
    QString Attribute(int32_t Index) override { throw EOleSysError(E_NOTIMPL); }
};

// An actor as the panel sees one: an analog actor base with its send properties.
TAnalogCControl *actor(TInstrumentsPanel &panel, int cycle, bool paused, bool useSignal)
{
    // The control is created on the active scene's canvas and is still unbound, so these settings
    // touch no message; the check happens later, in SetControlSignal. UseSignalCycleTime goes off
    // first, so that the cycle is written while the actor uses its own number, and gets the wanted
    // value last.
    auto *a = new TAnalogCControl(panel.ActiveScene()->Canvas());
    a->setProperty("UseSignalCycleTime", false);
    a->setProperty("CycleTime", cycle);
    a->setProperty("IsPaused", paused);
    a->setProperty("UseSignalCycleTime", useSignal);
    return a;
}

// Gives each test a fresh host with one connection, one signal chain and a panel. Tests that
// expect a running message switch the panel to run mode themselves with SetLocked(true).
class Sending : public ::testing::Test
{
protected:
    // Builds the chain from the symbol up to the signal, each object pointing to the one before
    // it. The connection enters the list before SetConnections, so the panel meets a host that
    // already has bus 1.
    void SetUp() override
    {
        sym = ComPtr<TSym>(new TSym);
        mux = ComPtr<TMux>(new TMux);
        mux->symbol = sym;
        // This must be the list that the host returns from TransmitMessages. With another one, a
        // message made by Send would never be found by the panel or by the checks.
        mux->list = conns->list.get();
        var = ComPtr<TVar>(new TVar);
        var->mux = mux;
        sig = ComPtr<TSig>(new TSig);
        sig->variable = var;
        conn = ComPtr<TConn>(new TConn);
        conns->list->connections.push_back(ComPtr<IVTConnection>(conn.get()));
        panel.SetConnections(conns.get());
    }
    TList &list() { return *conns->list; }
    // A signal of a second multiplexer of the same symbol.
    ComPtr<TSig> signalOfAnotherMessage(ComPtr<TMux> &otherMux)
    {
        // Symbol and list are shared with the first chain and only the multiplexer is new, so a
        // panel that went by symbol would mix the two messages up. The multiplexer goes back to
        // the caller, who needs it to recognise its message.
        otherMux = ComPtr<TMux>(new TMux);
        otherMux->symbol = sym;
        otherMux->list = conns->list.get();
        ComPtr<TVar> otherVar(new TVar);
        otherVar->mux = otherMux;
        ComPtr<TSig> otherSig(new TSig);
        otherSig->variable = otherVar;
        return otherSig;
    }
    ComPtr<TConns> conns {new TConns};
    ComPtr<TSym> sym;
    ComPtr<TMux> mux;
    ComPtr<TVar> var;
    ComPtr<TSig> sig;
    ComPtr<TConn> conn;
    // Declared last and so destroyed first: the panel goes while the host, the signals and the
    // multiplexers it was given still exist. Keep it below them.
    TInstrumentsPanel panel;
};

} // namespace

// Each row starts from an empty list, sets the mode, puts in the messages that are there
// beforehand, binds one actor and compares the list with the row. Binding is what sets off the
// check under test.
TEST_F(Sending, TheDecisionTableOfOneCheck)
{
    struct TCase {
        const char *what;
        bool run;
        int foreignPeriod;   // a running message of someone else (0: none)
        bool panelMessage;   // a paused message of the panel
        int cycle;
        bool paused;
        // what the transmit list holds after binding
        size_t count;
        bool foreignPaused;
        // Zero means that no panel message is expected, and the checks of its period and paused
        // state are then skipped; such a row rests on the message count alone.
        int panelPeriod;
        bool panelPaused;
    };
    // In the fifth row the actor's own 50 is replaced by the 200 of the running foreign message;
    // the panel then adds its message with 200 and the foreign one is paused, which makes two
    // entries. The sixth row ends the same, because the actor takes over the running state as
    // well. In the seventh the waiting message is reused, so the count stays 1 while its period
    // goes from 10 to 80.
    const TCase cases[] = {
        {"run, nothing there, c > 0: a panel message", true, 0, false, 50, false, 1, false, 50, false},
        {"run, c = 0: nothing is made", true, 0, false, 0, false, 0, false, 0, false},
        {"run, paused: nothing is made", true, 0, false, 50, true, 0, false, 0, false},
        {"design: nothing is made", false, 0, false, 50, false, 0, false, 0, false},
        {"run, a foreign message runs: the panel's takes over with its cycle", true, 200, false, 50, false, 2, true, 200, false},
        {"run, a paused actor adopts a running foreign message", true, 200, false, 50, true, 2, true, 200, false},
        {"run, the panel's message resumes", true, 0, true, 80, false, 1, false, 80, false},
        {"design pauses the panel's message", false, 0, true, 80, false, 1, false, 80, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        list().items.clear();
        // The mode changes while the list is empty, so the switch itself cannot pause or resume
        // the messages put in below.
        panel.SetLocked(c.run);
        TMsg *foreign = c.foreignPeriod ? list().add(conn.get(), mux.get(), c.foreignPeriod, false, QStringLiteral("User")) : nullptr;
        // Period 10 and paused both differ from what the seventh row expects (80, running), so a
        // message the panel left untouched would fail there.
        TMsg *own = c.panelMessage ? list().add(conn.get(), mux.get(), 10, true, QStringLiteral("Panel")) : nullptr;
        TAnalogCControl *a = actor(panel, c.cycle, c.paused, false);
        panel.SetControlSignal(a, sig.get());
        // Binding shares the parameters of a running foreign message.
        EXPECT_EQ(list().items.size(), c.count);
        if (foreign)
            EXPECT_EQ(foreign->paused, c.foreignPaused);
        // Starts with the message put in by the row, if there is one, and otherwise finds the one
        // the panel made by its creator. It stays null when the panel made nothing.
        TMsg *panelMsg = own;
        for (auto &m : list().items)
            if (m->creator == QLatin1String("Panel"))
                panelMsg = m.get();
        if (c.panelPeriod) {
            // ASSERT leaves the whole test, not just this row. It has to, since the next lines
            // follow the pointer.
            ASSERT_TRUE(panelMsg);
            EXPECT_EQ(panelMsg->period, c.panelPeriod);
            EXPECT_EQ(panelMsg->paused, c.panelPaused);
        }
        // Without this the actor would still be bound in the next row, and the next actor would
        // take its cycle and paused state instead of using those of its own row.
        panel.RemoveInstrument(a);
    }
}

TEST_F(Sending, AnActorTakesTheParametersOfAnotherOnTheSameMessageAndTheLastOneLeavingPauses)
{
    panel.SetLocked(true);
    TAnalogCControl *first = actor(panel, 40, false, false);
    panel.SetControlSignal(first, sig.get());
    ASSERT_EQ(list().items.size(), 1u);
    // Both settings contradict the first actor's, so the checks below prove that binding overwrote
    // them: 999 becomes 40 and paused becomes running.
    TAnalogCControl *second = actor(panel, 999, true, false);
    panel.SetControlSignal(second, sig.get());
    EXPECT_EQ(second->property("CycleTime").toInt(), 40) << "shared from the first actor";
    EXPECT_FALSE(second->property("IsPaused").toBool());
    EXPECT_EQ(list().items.size(), 1u);
    // The actor that made the message leaves first. The message must go on, because what counts is
    // whether any binding of the multiplexer is left, not who started it.
    panel.RemoveInstrument(first);
    EXPECT_FALSE(list().items[0]->paused) << "another binding of the multiplexer stands";
    panel.RemoveInstrument(second);
    EXPECT_TRUE(list().items[0]->paused) << "the last binding paused the panel's message";
}

TEST_F(Sending, ReBindingToAnotherMessagePausesTheOldOneWhenNoOtherBindingUsesIt)
{
    ComPtr<TMux> otherMux;
    ComPtr<TSig> otherSig = signalOfAnotherMessage(otherMux);
    otherSig->name = QStringLiteral("Bus.Other.Level");
    panel.SetLocked(true);
    TAnalogCControl *slider = actor(panel, 50, false, false);
    TAnalogCControl *stays = actor(panel, 50, false, false);
    panel.SetControlSignal(slider, sig.get());
    panel.SetControlSignal(stays, otherSig.get());
    // The actor moves from the other message to the first one. It was the only one on the other
    // message, so that one is paused but stays in the list, and the count remains 2.
    panel.SetControlSignal(stays, sig.get());
    ASSERT_EQ(list().items.size(), 2u);
    for (auto &m : list().items)
        EXPECT_EQ(m->paused, m->mux.get() == otherMux.get()) << "the old message has no binding left";
    // Now the slider changes over. The first message still has the other actor and keeps running,
    // and the paused one is resumed, so neither may be paused at the end.
    panel.SetControlSignal(slider, otherSig.get());
    for (auto &m : list().items)
        EXPECT_FALSE(m->paused) << "another binding still uses the first message; the second runs again";
}

// A label on a multiplexer variable keeps as many hex and binary digits as
// the range needs, and a new format shows at once, not at the next value.
TEST_F(Sending, ALabelOnAVariableTakesItsDigitsFromTheRangeAndReformatsAtOnce)
{
    // The largest value decides the digits: 1000 lies between 512 and 1023 and needs 10 binary
    // digits, and as 0x3E8 it needs 3 hex digits. The value 0x2AB is 683, or 1010101011 in binary,
    // which fills both widths exactly, so no leading zeros appear in the captions.
    sig->dataType = vtDataTypeUnsigned;
    sig->min = 0;
    sig->max = 1000;
    sig->value = 0x2AB;
    auto *label = new TPanelLabel(panel.ActiveScene()->Canvas());
    panel.SetControlSignal(label, sig.get());
    EXPECT_EQ(label->BinLength(), 10);
    EXPECT_EQ(label->HexLength(), 3);
    label->SetValueFormat(TPanelLabel::vtValueFormatHex);
    EXPECT_EQ(label->Caption(), "2AB");
    label->SetValueFormat(TPanelLabel::vtValueFormatBin);
    EXPECT_EQ(label->Caption(), "1010101011");
    label->SetValueFormat(TPanelLabel::vtValueFormatFixed);
    label->SetDecimalPlaces(2);
    // The expected text is built with the default locale, so the check holds whether the decimal
    // separator is a point or a comma.
    EXPECT_EQ(label->Caption(), QLocale().toString(683.0, 'f', 2));
}

TEST_F(Sending, UsingTheSignalsCycleTimeTakesTheMultiplexersPeriod)
{
    panel.SetLocked(true);
    mux->sendPeriod = 250;
    // The actor's own cycle is 0, which by itself makes no message, as the decision table shows.
    // That one appears with 250 proves the period came from the multiplexer.
    TAnalogCControl *a = actor(panel, 0, false, true);
    panel.SetControlSignal(a, sig.get());
    ASSERT_EQ(list().items.size(), 1u);
    EXPECT_EQ(list().items[0]->period, 250);
    EXPECT_TRUE(a->property("UseSignalCycleTime").toBool());
}

// The first half asks TSendTarget directly for the addresses and changes the fakes between the
// calls; the second half shows that the panel obeys the answer.
TEST_F(Sending, J1939AddressingDecidesWhatIsSentFromWhere)
{
    sym->type = 2; // a parameter group
    // In J1939 the PDU format is the third byte from the right: 0xEF is 239. Values below 240
    // carry a destination address in the identifier; from 240 on the message is a broadcast.
    sym->canId = 0x18EF0000; // PDU format 239: destination specific
    conn->protocol = VtProtocol(1);
    conn->node = ComPtr<IDispatch>(new TNode);
    // Built once and used for all the calls below, while the symbol changes underneath. The
    // results can only follow if Address reads the symbol anew each time.
    TSendTarget target(sig.get());
    // Minus one means that the caller names no address. The source then comes from the node, while
    // the given destination 0x22 is kept because the format is destination specific.
    TSendTarget::TAddress a = target.Address(conn.get(), -1, 0x22);
    EXPECT_TRUE(a.J1939);
    EXPECT_EQ(a.Source, 7) << "the node's claimed address";
    EXPECT_EQ(a.Destination, 0x22);
    // With both bits set, the symbol's own addresses stand in for those the caller left out:
    // source 3 instead of the node's 7, and destination 4.
    sym->mask = 8 | 4;
    a = target.Address(conn.get(), -1, -1);
    EXPECT_EQ(a.Source, 3) << "the symbol's source";
    EXPECT_EQ(a.Destination, 4);
    sym->canId = 0x18FE0000; // PDU format 254: broadcast
    // A broadcast has no room for the caller's destination, so 0x22 is ignored and the symbol's 4
    // is reported.
    EXPECT_EQ(target.Address(conn.get(), 5, 0x22).Destination, 4);
    // Twenty bytes do not fit one frame and need the transport protocol. Source 5 is not the
    // node's claimed address and is refused; 7 is accepted.
    mux->dataLength = 20;
    EXPECT_FALSE(target.Address(conn.get(), 5, -1).CanSend) << "multi-packet only from the node's address";
    EXPECT_TRUE(target.Address(conn.get(), 7, -1).CanSend);

    panel.SetLocked(true);
    TAnalogCControl *actorOn5 = actor(panel, 50, false, false);
    // Set before binding, because binding already runs the check. The multiplexer still has 20
    // bytes here, so an actor with cycle 50 that would otherwise get a message in run mode gets
    // none.
    actorOn5->setProperty("Source", 5);
    panel.SetControlSignal(actorOn5, sig.get());
    EXPECT_TRUE(list().items.empty()) << "not sent periodically on that connection";
}

TEST_F(Sending, AReceiveOnlySignalIsNeverMadePeriodic)
{
    // Everything else matches the first row of the decision table, run mode with cycle 50 and not
    // paused, so the direction alone keeps the list empty.
    sym->direction = 2;
    panel.SetLocked(true);
    panel.SetControlSignal(actor(panel, 50, false, false), sig.get());
    EXPECT_TRUE(list().items.empty());
}

TEST_F(Sending, DesignModePausesThePanelsMessageAndRunModeResumesIt)
{
    panel.SetLocked(true);
    TAnalogCControl *a = actor(panel, 60, false, false);
    panel.SetControlSignal(a, sig.get());
    ASSERT_EQ(list().items.size(), 1u);
    // The actor stays bound through both mode changes. The same list entry is paused and resumed
    // with its period of 60, without a second binding.
    panel.DesignModeAction();
    EXPECT_TRUE(list().items[0]->paused);
    panel.RunModeAction();
    EXPECT_FALSE(list().items[0]->paused);
    EXPECT_EQ(list().items[0]->period, 60);
}

TEST_F(Sending, PausingOneActorPausesTheOthersOfItsMessageOnly)
{
    ComPtr<TMux> otherMux;
    ComPtr<TSig> otherSig = signalOfAnotherMessage(otherMux);
    panel.SetLocked(true);
    TAnalogCControl *a = actor(panel, 50, false, false);
    TAnalogCControl *b = actor(panel, 50, false, false);
    // The third actor's message shares the symbol and even the signal name with the first, which
    // checks that a pause spreads by multiplexer and no further.
    TAnalogCControl *c = actor(panel, 50, false, false);
    panel.SetControlSignal(a, sig.get());
    panel.SetControlSignal(b, sig.get());
    panel.SetControlSignal(c, otherSig.get());
    // Set after binding, so the change has to travel from the control through the panel to the
    // other actor and to the message in the list.
    a->setProperty("IsPaused", true);
    EXPECT_TRUE(b->property("IsPaused").toBool());
    EXPECT_FALSE(c->property("IsPaused").toBool()) << "another message keeps its state";
    for (auto &m : list().items)
        EXPECT_EQ(m->paused, m->mux.get() == mux.get());
}

TEST_F(Sending, ASwitchsPauseReachesTheOtherActorsOfItsMessageAndTheirMessage)
{
    panel.SetLocked(true);
    TAnalogCControl *dial = actor(panel, 60, false, false);
    panel.SetControlSignal(dial, sig.get());
    auto *sw = new TToggleSwitch(panel.ActiveScene()->Canvas());
    // Puts the switch on a cycle time of its own, so that the 60 read below is a number taken over
    // from the dial and not the multiplexer's period, which is 100 here.
    sw->SetUseSignalCycleTime(false);
    panel.SetControlSignal(sw, sig.get());
    EXPECT_EQ(sw->CycleTime(), 60) << "a new actor takes the send parameters of the message's other actor";
    ASSERT_EQ(list().items.size(), 1u);
    sw->SetIsPaused(true);
    EXPECT_TRUE(dial->IsPaused());
    EXPECT_TRUE(list().items[0]->paused);
    // The message is paused at this moment, and the new cycle must reach both the dial and the
    // list entry all the same.
    sw->SetCycleTime(80);
    EXPECT_EQ(dial->CycleTime(), 80);
    EXPECT_EQ(list().items[0]->period, 80);
}

TEST_F(Sending, AnActorOnTheSignalsCycleTimeReadsItsMessagesPeriod)
{
    mux->sendPeriod = 250;
    auto *button = new TButtonInstrument(panel.ActiveScene()->Canvas());
    auto *box = new TPictureBox(panel.ActiveScene()->Canvas());
    // The cycle settings of both controls are left at their defaults. Without a signal there is no
    // period to read, and the getter has to cope with that and return 0.
    EXPECT_EQ(button->CycleTime(), 0) << "unbound";
    // Bound before the panel goes into run mode, so no message is made and the box has only the
    // multiplexer's 250 to go by.
    panel.SetControlSignal(box, sig.get());
    EXPECT_EQ(box->CycleTime(), 250) << "no message in the list: the definition's period";
    panel.SetLocked(true);
    panel.SetControlSignal(button, sig.get());
    ASSERT_EQ(list().items.size(), 1u);
    // Written straight into the list entry, past the panel. Both controls must then return 400, so
    // CycleTime has to look at the message when it is called and not keep a number from the time
    // of binding.
    list().items[0]->period = 400;
    EXPECT_EQ(button->CycleTime(), 400) << "the panel's message in the transmit list";
    EXPECT_EQ(box->CycleTime(), 400);
}
