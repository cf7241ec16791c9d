// A receive event that answers defaults; the callback tests and the
// benchmark only pass it on.
#pragma once

#include "typelibs/VTCallbackEvents/CallbackEvents.h"

class TFakeReceiveEvent final : public IVTReceiveEvent
{
public:
    HRESULT QueryInterface(const IID &, void **object) override
    {
        *object = this;
        return S_OK;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    int32_t Bus() override { return 1; }
    int32_t ID() override { return 0x100; }
    int32_t MsgType() override { return 0; }
    int32_t DataLength() override { return 0; }
    int32_t DLC() override { return 0; }
    int32_t Data(int32_t) override { return 0; }
    void setData(int32_t, int32_t) override {}
    int64_t Data64() override { return 0; }
    void setData64(int64_t) override {}
    QByteArray DataArray() override { return {}; }
    void setDataArray(const QByteArray &) override {}
    Variant DataVariant() override { return {}; }
    void setDataVariant(const Variant &) override {}
    int32_t EventCount() override { return 0; }
    QString SymbolText() override { return {}; }
    int32_t Timestamp() override { return 0; }
    int64_t Timestamp64() override { return 0; }
    double TimestampAbs() override { return 0; }
    QString TimestampAbsString() override { return {}; }
    int32_t PGN() override { return 0; }
    int32_t Priority() override { return 0; }
    int32_t SourceAddress() override { return 0; }
    int32_t DestinationAddress() override { return 0; }
    void PrintToOutputWindow(const QString &) override {}
    int32_t RcvNet() override { return 0; }
    int32_t Timeout() override { return 0; }
    int32_t TimingErrorCount() override { return 0; }
    double VariableValue(const QString &) override { return 0; }
    QString VariableStringValue(const QString &) override { return {}; }
    int32_t MaxCycleTime() override { return 0; }
    int32_t MinCycleTime() override { return 0; }
    int32_t MinInterval() override { return 0; }
};
