// TTransmitEvent: the event object of a transmit row, handed to the transmit
// callbacks (callback libraries and automation sinks). It holds no data: every
// member reads or changes the owning row, so a change made in OnBeforeTransmit
// is in the frame sent now. It is not reference counted (AddRef and Release
// answer 1); the row makes it on first use and frees it with itself, so every
// callback about a row gets the same pointer.
#pragma once

#include "typelibs/VTCallbackEvents/CallbackEvents.h"

class TXmtMsg;
struct VTTransmitEventC;

class TTransmitEvent final : public IVTTransmitEvent
{
public:
    explicit TTransmitEvent(TXmtMsg *owner);
    ~TTransmitEvent();
    TTransmitEvent(const TTransmitEvent &) = delete;
    TTransmitEvent &operator=(const TTransmitEvent &) = delete;

    TXmtMsg *Owner() const { return m_owner; }
    IVTTransmitEvent *TransmitInterface() { return this; }
    // The plain C face of the same event, for callback libraries.
    VTTransmitEventC *CInterface();

    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    int32_t Bus() override;
    int32_t ID() override;
    int32_t MsgType() override;
    int32_t DataLength() override;
    int32_t DLC() override;
    int32_t Data(int32_t index) override;
    void setData(int32_t index, int32_t value) override;
    int64_t Data64() override;
    void setData64(int64_t value) override;
    QByteArray DataArray() override;
    void setDataArray(const QByteArray &value) override;
    Variant DataVariant() override;
    void setDataVariant(const Variant &value) override;
    int32_t EventCount() override;
    QString SymbolText() override;
    int32_t Timestamp() override;
    int64_t Timestamp64() override;
    double TimestampAbs() override;
    QString TimestampAbsString() override;
    int32_t PGN() override;
    int32_t Priority() override;
    int32_t SourceAddress() override;
    int32_t DestinationAddress() override;
    void PrintToOutputWindow(const QString &text) override;

    int32_t CycleTime() override;
    void setCycleTime(int32_t value) override;
    bool IsPaused() override;
    void setIsPaused(bool value) override;
    QString Creator() override;
    QString Comment() override;
    void setComment(const QString &value) override;
    int32_t LastError() override;
    int32_t LastErrorType() override;
    double VariableValue(const QString &name) override;
    void setVariableValue(const QString &name, double value) override;
    QString VariableStringValue(const QString &name) override;
    void setVariableStringValue(const QString &name, const QString &value) override;

private:
    TXmtMsg *m_owner;
    VTTransmitEventC *m_c = nullptr;
};
