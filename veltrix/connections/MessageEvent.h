// TMessageEvent: the part that the transmit and the receive event share,
// the message members of the row that owns the event. It holds no data:
// every member reads or changes the owning row. It is not reference counted
// (AddRef and Release answer 1); the row makes it on first use and frees it
// with itself, so every callback about a row gets the same pointer.
#pragma once

#include "typelibs/VTCallbackEvents/CallbackEvents.h"

class TBaseMessage;

template <class Intf> class TMessageEvent : public Intf
{
public:
    explicit TMessageEvent(TBaseMessage *owner) : m_owner(owner) {}
    TMessageEvent(const TMessageEvent &) = delete;
    TMessageEvent &operator=(const TMessageEvent &) = delete;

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

protected:
    ~TMessageEvent() = default;
    // Answers IUnknown, the message event and the event's own interface.
    HRESULT queryInterface(const IID &iid, const IID &own, void **object);

    TBaseMessage *m_owner;
};

extern template class TMessageEvent<IVTTransmitEvent>;
extern template class TMessageEvent<IVTReceiveEvent>;
