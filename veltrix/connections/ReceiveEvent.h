// TReceiveEvent: the event object of a received row, handed to the receive
// exports of the callback libraries (OnReceive, OnTimingError). Its own
// members only read; a callback changes the row through the data members,
// which in the callback state of the receive list re-decode the row and
// mark it for the steps that follow.
#pragma once

#include "veltrix/connections/MessageEvent.h"

class TRcvMsg;
struct VTReceiveEventC;

class TReceiveEvent final : public TMessageEvent<IVTReceiveEvent>
{
public:
    explicit TReceiveEvent(TRcvMsg *owner);
    ~TReceiveEvent();

    TRcvMsg *Owner() const { return m_row; }
    // The plain C face of the same event, for callback libraries.
    VTReceiveEventC *CInterface();

    HRESULT QueryInterface(const IID &iid, void **object) override;
    int32_t RcvNet() override;
    int32_t Timeout() override;
    int32_t TimingErrorCount() override;
    double VariableValue(const QString &name) override;
    QString VariableStringValue(const QString &name) override;
    int32_t MaxCycleTime() override;
    int32_t MinCycleTime() override;
    int32_t MinInterval() override;

private:
    TRcvMsg *m_row;
    VTReceiveEventC *m_c = nullptr;
};
