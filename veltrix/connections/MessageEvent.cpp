/*
 * Serves the message members that a callback calls on its event object, answering from the owning
 * row. Frame fields, counts and relative times are read straight from the row and its MsgBuff.
 * Writes, the array and variant forms and the absolute times go through the row's AutoObject
 * instead, so a change made in a callback follows the same path as one made through automation.
 * The template bodies are compiled here alone, through the two instantiations at the end.
 */
#include "veltrix/connections/MessageEvent.h"

#include "veltrix/connections/BaseMessage.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageAuto.h"

#include "typelibs/Veltrix6/Application.h"

template <class Intf> HRESULT TMessageEvent<Intf>::queryInterface(const IID &iid, const IID &own, void **object)
{
    if (!object)
        return E_POINTER;
    // `own` is passed in by the concrete event, so one body serves both interfaces. All three
    // identities answer with the same pointer, and no reference is taken because the count is
    // fixed.
    if (iid == IID_IUnknown || iid == IID_IVTMessageEvent || iid == own) {
        *object = static_cast<Intf *>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The data members share the row's automation rules (limits, changed marks);
// on the main thread, where callbacks run, they act at once.
template <class Intf> int32_t TMessageEvent<Intf>::Bus() { return m_owner->Bus(); }
template <class Intf> int32_t TMessageEvent<Intf>::ID() { return int32_t(m_owner->CanId()); }
template <class Intf> int32_t TMessageEvent<Intf>::MsgType() { return int32_t(m_owner->MsgBuff().Mivo4MsgType()); }
template <class Intf> int32_t TMessageEvent<Intf>::DataLength() { return m_owner->MsgBuff().DataLength(); }
template <class Intf> int32_t TMessageEvent<Intf>::DLC() { return m_owner->MsgBuff().DLC(); }

template <class Intf> int32_t TMessageEvent<Intf>::Data(int32_t index)
{
    const TMsgBuff &m = m_owner->MsgBuff();
    // An index outside the data reads as 0 and does not fail: with DataLength 8, index 7 gives the
    // last byte, while 8 and -1 give 0.
    return index >= 0 && index < m.DataLength() ? m.GetData8(index) : 0;
}

template <class Intf> void TMessageEvent<Intf>::setData(int32_t index, int32_t value)
{
    // Values that do not fit a byte are dropped silently, not truncated: 256 leaves the byte as it
    // was and does not write 0.
    if (value < 0 || value > 255)
        return;
    m_owner->AutoObject()->setData(index, value);
}

template <class Intf> int64_t TMessageEvent<Intf>::Data64() { return int64_t(m_owner->MsgBuff().GetData64()); }
template <class Intf> void TMessageEvent<Intf>::setData64(int64_t value) { m_owner->AutoObject()->setData64(value); }
template <class Intf> QByteArray TMessageEvent<Intf>::DataArray() { return m_owner->AutoObject()->DataArray(); }

template <class Intf> void TMessageEvent<Intf>::setDataArray(const QByteArray &value)
{
    m_owner->AutoObject()->setDataArray(value);
}

template <class Intf> Variant TMessageEvent<Intf>::DataVariant() { return m_owner->AutoObject()->DataVariant(); }

template <class Intf> void TMessageEvent<Intf>::setDataVariant(const Variant &value)
{
    m_owner->AutoObject()->setDataVariant(value);
}

template <class Intf> int32_t TMessageEvent<Intf>::EventCount() { return int32_t(m_owner->EventCount()); }
template <class Intf> QString TMessageEvent<Intf>::SymbolText() { return m_owner->SymbolText(); }
// Both times come from LastEvent; this one is divided by 1000 to suit 32 bits. A LastEvent of
// 1234567 reads as 1234 here and as 1234567 from Timestamp64.
template <class Intf> int32_t TMessageEvent<Intf>::Timestamp() { return int32_t(m_owner->LastEvent() / 1000); }
template <class Intf> int64_t TMessageEvent<Intf>::Timestamp64() { return int64_t(m_owner->LastEvent()); }
template <class Intf> double TMessageEvent<Intf>::TimestampAbs() { return m_owner->AutoObject()->TimestampAbs(); }

template <class Intf> QString TMessageEvent<Intf>::TimestampAbsString()
{
    return m_owner->AutoObject()->TimestampAbsString();
}

template <class Intf> int32_t TMessageEvent<Intf>::PGN() { return m_owner->PGN(); }
// The mask keeps the result in 0 to 255, so a row value of -1 would read as 255. PGN is passed on
// unmasked.
template <class Intf> int32_t TMessageEvent<Intf>::Priority() { return m_owner->Priority() & 0xFF; }
template <class Intf> int32_t TMessageEvent<Intf>::SourceAddress() { return m_owner->SourceAddress() & 0xFF; }
template <class Intf> int32_t TMessageEvent<Intf>::DestinationAddress() { return m_owner->DestinationAddress() & 0xFF; }

template <class Intf> void TMessageEvent<Intf>::PrintToOutputWindow(const QString &text)
{
    // Without an application object the text is dropped and the caller is not told.
    if (ComPtr<IVTApplication> app = ConnectionsHost().ApplicationObject())
        app->PrintToOutputWindow(text);
}

// The header declares these two as extern templates, so a further event interface needs a line in
// both places or it will not link.
template class TMessageEvent<IVTTransmitEvent>;
template class TMessageEvent<IVTReceiveEvent>;
