#pragma once
// The automation faces of a tracer's entries: TAutoTraceMessage (IVTTraceMessage, the
// shared message members over a trace message it owns) and TAutoTraceMessages (IVTMessages
// over an attached or detached TTraceMessages, plus ITraceMessages (typelibs) for the plotter's
// look-up of a point in time). Both live by their references; a message face frees its
// message with the last release. Getters read on the calling thread; writes run on the
// main thread.

#include "veltrix/connections/MessageAuto.h"
#include "veltrix/trace/TraceMessages.h"

#include "typelibs/Veltrix6/Tracer.h"

#include <memory>
#include <vector>

class TAutoTracer;
class TAutoTraceMessages;

class TAutoTraceMessage final : public TAutoMessageFace<IVTTraceMessage>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTTraceMessage")
    Q_CLASSINFO("PutMethod:VariableValue", "setVariableValue")
    Q_CLASSINFO("PutMethod:VariableStringValue", "setVariableStringValue")
    Q_PROPERTY(int ID READ ID WRITE setID)
    Q_PROPERTY(int MsgType READ MsgType WRITE setMsgType)
    Q_PROPERTY(int DataLength READ DataLength WRITE setDataLength)
    Q_PROPERTY(int DLC READ DLC WRITE setDLC)
    Q_PROPERTY(qint64 Data64 READ Data64 WRITE setData64)
    Q_PROPERTY(int Timestamp READ Timestamp)
    Q_PROPERTY(int EventCount READ EventCount)
    Q_PROPERTY(qint64 Timestamp64 READ Timestamp64)
    Q_PROPERTY(double TimestampAbs READ TimestampAbs)
    Q_PROPERTY(QString TimestampAbsString READ TimestampAbsString)
    Q_PROPERTY(int PGN READ PGN WRITE setPGN)
    Q_PROPERTY(int Priority READ Priority WRITE setPriority)
    Q_PROPERTY(int SourceAddress READ SourceAddress WRITE setSourceAddress)
    Q_PROPERTY(int DestinationAddress READ DestinationAddress WRITE setDestinationAddress)
    Q_PROPERTY(int Type READ typeValue)
    Q_PROPERTY(bool IsReceived READ IsReceived WRITE setIsReceived)
    Q_PROPERTY(QString Comment READ Comment WRITE setComment)
    Q_PROPERTY(QString ErrorText READ ErrorText)
    Q_PROPERTY(bool IsTimeout READ IsTimeout WRITE setIsTimeout)
    Q_PROPERTY(bool IsMinIntervalError READ IsMinIntervalError WRITE setIsMinIntervalError)

public:
    // A counted face over the message; owner: the collection it belongs to (or none).
    static ComPtr<IVTTraceMessage> Create(std::unique_ptr<TTraceMessage> message, TAutoTraceMessages *owner);
    ~TAutoTraceMessage() override;

    TTraceMessage *message() const { return static_cast<TTraceMessage *>(row()); }
    void leaveOwner() { m_owner = nullptr; }

    ComPtr<IVTMessages> Collection() override;
    ComPtr<IVTSymbol> Symbol() override;
    ComPtr<IVTMultiplexer> Multiplexer() override;
    double TimestampAbs() override;
    QString TimestampAbsString() override;
    Q_INVOKABLE void BeginUpdate() override { TAutoMessageFace::BeginUpdate(); }
    Q_INVOKABLE void EndUpdate() override { TAutoMessageFace::EndUpdate(); }

    VtTraceEntryType Type() override;
    int typeValue() { return int(Type()); }
    bool IsReceived() override;
    void setIsReceived(bool value) override;
    Q_INVOKABLE double VariableValue(const QString &name) override;
    Q_INVOKABLE void setVariableValue(const QString &name, double value) override;
    Q_INVOKABLE QString VariableStringValue(const QString &name) override;
    Q_INVOKABLE void setVariableStringValue(const QString &name, const QString &value) override;
    QString Comment() override;
    void setComment(const QString &value) override;
    QString ErrorText() override;
    bool IsTimeout() override;
    void setIsTimeout(bool value) override;
    bool IsMinIntervalError() override;
    void setIsMinIntervalError(bool value) override;

private:
    TAutoTraceMessage(std::unique_ptr<TTraceMessage> message, TAutoTraceMessages *owner);
    void onMessage(const std::function<void(TTraceMessage &)> &work);

    std::unique_ptr<TTraceMessage> m_message;
    // An attached collection is kept alive by its messages; a detached one holds its
    // messages and lets go of them before it goes.
    TAutoTraceMessages *m_owner;
    ComPtr<IVTMessages> m_keepOwner;
};

class TAutoTraceMessages final : public TAutoIntfObjectEx<IVTMessages, ITraceMessages>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTMessages")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(int Count READ Count)

public:
    // The collection of the tracer behind tracerFace (attached), counted.
    static ComPtr<IVTMessages> Create(TAutoTracer *tracerFace);
    ~TAutoTraceMessages() override;


    bool isAttached() const { return m_tracerFace != nullptr; }

    Q_INVOKABLE ComPtr<IVTMessage> Item(int32_t index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    Q_INVOKABLE void Clear() override;
    Q_INVOKABLE ComPtr<IVTMessage> Add() override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;
    Q_INVOKABLE ComPtr<IVTMessages> FindID(int32_t canId) override;
    Q_INVOKABLE ComPtr<IVTMessages> FindSymbol(IVTSymbol *symbol) override;
    Q_INVOKABLE ComPtr<IVTMessages> FindMultiplexer(IVTMultiplexer *mux) override;
    Q_INVOKABLE void Remove(IVTMessage *message) override;

    HRESULT FindTimestamp(double dateTime, int32_t *index) override;

private:
    TAutoTraceMessages(TAutoTracer *tracerFace, std::unique_ptr<TTraceMessages> model);
    // The model while its tracer lives (attached) or always (detached); none after the
    // tracer is gone.
    TTraceMessages *model() const;
    ComPtr<IVTMessages> detachedResult(std::unique_ptr<TTraceMessages> found);
    ComPtr<IVTMessages> findSymbol(const QString &symbolName, const QString &muxName);
    ComPtr<IVTMessage> faceOf(std::unique_ptr<TTraceMessage> message);

    TAutoTracer *m_tracerFace;
    ComPtr<IVTTracer> m_keepTracer;
    std::unique_ptr<TTraceMessages> m_model;
    std::vector<ComPtr<IVTTraceMessage>> m_held;
};
