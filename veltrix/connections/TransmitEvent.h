// TTransmitEvent: the event object of a transmit row, handed to the transmit
// callbacks (callback libraries and automation sinks). Every member reads or
// changes the owning row, so a change made in OnBeforeTransmit is in the
// frame sent now.
#pragma once

#include "veltrix/connections/MessageEvent.h"

class TXmtMsg;
struct VTTransmitEventC;

class TTransmitEvent final : public TMessageEvent<IVTTransmitEvent>
{
public:
    explicit TTransmitEvent(TXmtMsg *owner);
    ~TTransmitEvent();

    TXmtMsg *Owner() const { return m_row; }
    IVTTransmitEvent *TransmitInterface() { return this; }
    // The plain C face of the same event, for callback libraries.
    VTTransmitEventC *CInterface();

    HRESULT QueryInterface(const IID &iid, void **object) override;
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
    TXmtMsg *m_row;
    VTTransmitEventC *m_c = nullptr;
};
