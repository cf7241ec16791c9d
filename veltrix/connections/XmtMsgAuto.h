// The automation faces of the transmit list: IVTTransmitMessage for a row and
// IVTTransmitMessagesEx for a list. A row's message members are those of its
// plain message face; the transmit members read on the calling thread and
// change the row on the main thread. A face outlives its row or list while
// clients hold it and then answers as for an empty row or list.
#pragma once

#include "typelibs/Veltrix6/Properties.h"

#include "common/automation/ComObjEx.h"
#include "veltrix/connections/MessageAuto.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Connections.h"

#include <atomic>
#include <functional>

class TXmtMsg;
class TXmtMessages;

class TAutoXmtMessage final : public TAutoMessageFace<IVTTransmitMessage>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTTransmitMessage")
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
    Q_PROPERTY(int CycleTime READ CycleTime WRITE setCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE setIsPaused)
    Q_PROPERTY(int LastError READ LastError)
    Q_PROPERTY(int LastErrorType READ lastErrorType)
    Q_PROPERTY(QString Creator READ Creator WRITE setCreator)
    Q_PROPERTY(int SendPeriod READ SendPeriod WRITE setSendPeriod)
    Q_PROPERTY(QString Comment READ Comment WRITE setComment)
    Q_PROPERTY(int RepetitionCount READ RepetitionCount WRITE setRepetitionCount)
    Q_PROPERTY(int StartDelay READ StartDelay WRITE setStartDelay)

public:
    explicit TAutoXmtMessage(TXmtMsg *row);
    TXmtMsg *row() const;

    // ---- IVTMessage: the shared members, with the transmit list as collection ----
    ComPtr<IVTMessages> Collection() override;
    Q_INVOKABLE void BeginUpdate() override { TAutoMessageFace::BeginUpdate(); }
    Q_INVOKABLE void EndUpdate() override { TAutoMessageFace::EndUpdate(); }

    // ---- IVTTransmitMessage ----
    int32_t CycleTime() override;
    void setCycleTime(int32_t value) override;
    bool IsPaused() override;
    void setIsPaused(bool value) override;
    int32_t LastError() override;
    VtErrorType LastErrorType() override;
    int lastErrorType() { return int(LastErrorType()); }
    Q_INVOKABLE bool Write(int32_t timestamp) override;
    QString Creator() override;
    void setCreator(const QString &value) override;
    int32_t SendPeriod() override { return CycleTime(); }
    void setSendPeriod(int32_t value) override { setCycleTime(value); }
    QString Comment() override;
    void setComment(const QString &value) override;
    Q_INVOKABLE double VariableValue(const QString &name) override { return variableValue(name); }
    Q_INVOKABLE void setVariableValue(const QString &name, double value) override;
    Q_INVOKABLE QString VariableStringValue(const QString &name) override { return variableText(name); }
    Q_INVOKABLE void setVariableStringValue(const QString &name, const QString &value) override;
    int32_t RepetitionCount() override;
    void setRepetitionCount(int32_t value) override;
    int32_t StartDelay() override;
    void setStartDelay(int32_t value) override;

private:
    void runOnRow(const std::function<void(TXmtMsg &)> &work);
};

class TAutoXmtMessages final : public TAutoIntfObjectEx<IVTTransmitMessagesEx, IVTPropertiesProvider>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTTransmitMessagesEx")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(int Count READ Count)

public:
    explicit TAutoXmtMessages(TXmtMessages *list);
    void detach() { m_list.store(nullptr); }
    TXmtMessages *list() const { return m_list.load(); }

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
    Q_INVOKABLE void PauseAll() override;
    Q_INVOKABLE void ResumeAll() override;
    void RegisterCallback(IVTTransmitCallback *callback, VtTransmitCallbackMask mask) override;
    void UnregisterCallback(IVTTransmitCallback *callback) override;

    // ---- IVTPropertiesProvider: the list's set, built on the main thread;
    // the updates are the list's ----
    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override;
    void EndUpdateProperties() override;

private:
    ComPtr<IVTMessages> resultOf(const std::function<bool(TXmtMsg &)> &test);

    std::atomic<TXmtMessages *> m_list;
};
