// The automation faces of message rows (IVTMessage, IVTReceiveMessage) and
// of message collections (IVTMessages, IVTReceiveMessages). A face belongs to
// its row or list and outlives it while clients hold it; after the row is
// gone its members answer as for an empty row. Members may be called from
// any thread: getters read on the calling thread, every write runs on the
// main thread.
#pragma once

#include "typelibs/Veltrix6/Properties.h"

#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Connections.h"

#include <atomic>
#include <functional>
#include <memory>

class TBaseMessage;
class TRcvMsg;
class TMessages;
class TRcvMessages;

// The members every message face shares (IVTMessage), over a row that a
// derived face names: the receive/transmit rows' TAutoMessage and the
// tracer's message face. Writes run on the main thread, through the row's
// own virtual operations, so a derived row sees every change.
template <class Intf>
class TAutoMessageFace : public TAutoIntfObjectEx<Intf>
{
public:
    void detach() { m_row.store(nullptr); }
    TBaseMessage *row() const { return m_row.load(); }

    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTMessages> Collection() override;
    ComPtr<IVTConnection> Connection() override;
    void setConnection(IVTConnection *value) override;
    int32_t ID() override;
    void setID(int32_t value) override;
    int32_t MsgType() override;
    void setMsgType(int32_t value) override;
    int32_t DataLength() override;
    void setDataLength(int32_t value) override;
    int32_t DLC() override;
    void setDLC(int32_t value) override;
    int32_t Data(int32_t index) override;
    void setData(int32_t index, int32_t value) override;
    int64_t Data64() override;
    void setData64(int64_t value) override;
    QByteArray DataArray() override;
    void setDataArray(const QByteArray &value) override;
    Variant DataVariant() override;
    void setDataVariant(const Variant &value) override;
    int32_t Timestamp() override;
    int32_t EventCount() override;
    ComPtr<IVTSymbol> Symbol() override { return {}; }
    ComPtr<IVTMultiplexer> Multiplexer() override { return {}; }
    int64_t Timestamp64() override;
    double TimestampAbs() override;
    QString TimestampAbsString() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    int32_t PGN() override;
    void setPGN(int32_t value) override;
    int32_t Priority() override;
    void setPriority(int32_t value) override;
    int32_t SourceAddress() override;
    void setSourceAddress(int32_t value) override;
    int32_t DestinationAddress() override;
    void setDestinationAddress(int32_t value) override;

protected:
    TAutoMessageFace(TBaseMessage *row, const IID &iid);

    // The data bytes of an automation write, checked against the row's limits.
    void putData(const QByteArray &bytes, bool changedOnMainThread);
    void runOnMain(const std::function<void(TBaseMessage &)> &work);
    // A variable of the row's multiplexer, decoded from the row's data (0 or
    // empty without one).
    double variableValue(const QString &name);
    QString variableText(const QString &name);

private:
    std::atomic<TBaseMessage *> m_row;
};

class TAutoMessage final : public TAutoMessageFace<IVTReceiveMessage>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTReceiveMessage")
    Q_PROPERTY(int ID READ ID WRITE setID)
    Q_PROPERTY(int MsgType READ MsgType WRITE setMsgType)
    Q_PROPERTY(int DataLength READ DataLength WRITE setDataLength)
    Q_PROPERTY(int DLC READ DLC WRITE setDLC)
    Q_PROPERTY(qint64 Data64 READ Data64 WRITE setData64)
    Q_PROPERTY(int Timestamp READ Timestamp)
    Q_PROPERTY(int EventCount READ EventCount)
    Q_PROPERTY(qint64 Timestamp64 READ Timestamp64)
    Q_PROPERTY(int PGN READ PGN WRITE setPGN)
    Q_PROPERTY(int Priority READ Priority WRITE setPriority)
    Q_PROPERTY(int SourceAddress READ SourceAddress WRITE setSourceAddress)
    Q_PROPERTY(int DestinationAddress READ DestinationAddress WRITE setDestinationAddress)
    Q_PROPERTY(int Timeout READ Timeout)
    Q_PROPERTY(int TimingErrorCount READ TimingErrorCount)

public:
    explicit TAutoMessage(TBaseMessage *row);

    HRESULT QueryInterface(const IID &iid, void **object) override;

    Q_INVOKABLE void BeginUpdate() override { TAutoMessageFace::BeginUpdate(); }
    Q_INVOKABLE void EndUpdate() override { TAutoMessageFace::EndUpdate(); }

    int32_t RcvNet() override;
    int32_t Timeout() override;
    int32_t TimingErrorCount() override;
    Q_INVOKABLE double VariableValue(const QString &name) override { return variableValue(name); }
    Q_INVOKABLE QString VariableStringValue(const QString &name) override { return variableText(name); }
    int32_t MaxCycleTime() override;
    int32_t MinCycleTime() override;
    int32_t MinInterval() override;

private:
    TRcvMsg *rcv() const;
};

class TAutoMessages final : public TAutoIntfObjectEx<IVTReceiveMessages, IVTPropertiesProvider>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTMessages")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(int Count READ Count)

public:
    // receive: the receive list (grid order, no Add); owned: a search result
    // the face owns and frees.
    TAutoMessages(TMessages *list, bool receive, std::unique_ptr<TMessages> owned = nullptr);
    ~TAutoMessages() override;
    void detach() { m_list.store(nullptr); }
    TMessages *list() const { return m_list.load(); }

    HRESULT QueryInterface(const IID &iid, void **object) override;

    Q_INVOKABLE ComPtr<IVTMessage> Item(int32_t index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    Q_INVOKABLE void Clear() override;
    Q_INVOKABLE ComPtr<IVTMessage> Add() override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;
    Q_INVOKABLE ComPtr<IVTMessages> FindID(int32_t canId) override;
    ComPtr<IVTMessages> FindSymbol(IVTSymbol *symbol) override;
    ComPtr<IVTMessages> FindMultiplexer(IVTMultiplexer *mux) override;
    void Remove(IVTMessage *message) override;
    ComPtr<IVTMessageFilter> Filter() override;
    void setFilter(IVTMessageFilter *value) override;
    void RegisterCallback(IVTReceiveCallback *callback) override;
    void UnregisterCallback(IVTReceiveCallback *callback) override;

    // ---- IVTPropertiesProvider, of the receive list only (not of a search
    // result): the list's set, built on the main thread ----
    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override {}
    void EndUpdateProperties() override {}

    // The storage-order search of a collection (also IVTReceiveMessages.FindID).
    ComPtr<IVTMessages> findStored(int32_t canId);

private:
    std::vector<TBaseMessage *> rowsInOrder() const;
    // The rows in grid (or storage) order that match, as a new collection.
    ComPtr<IVTMessages> findRows(const std::function<bool(TBaseMessage &)> &match);
    ComPtr<IVTMessages> resultOf(const std::vector<TBaseMessage *> &rows);

    std::atomic<TMessages *> m_list;
    bool m_fReceive;
    std::unique_ptr<TMessages> m_owned;
};
