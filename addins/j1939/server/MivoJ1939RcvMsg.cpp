/*
 * Fills a received message from either of two sources: separate values given through SetAll, or an
 * engine record given to Fill. Both paths store the header fields through setHeader and then
 * replace the data bytes.
 */
#include "addins/j1939/server/MivoJ1939RcvMsg.h"

#include "addins/j1939/J1939Msg.h"
#include "addins/j1939/server/J1939ArrayArgs.h"
#include "platform/com/OleException.h"

#include <cstring>

CMivoJ1939RcvMsg::CMivoJ1939RcvMsg() : TAutoObjectEx(&J1939AddIn6TypeLib(), IID_IMivoJ1939RcvMsg)
{
    m_id.top = 0x1C;
}

void CMivoJ1939RcvMsg::setHeader(bool isEcho, uint8_t msgType, uint8_t originator, uint8_t responder, int32_t id,
                                 uint32_t millis, uint16_t micros, uint16_t overflow)
{
    m_echo = isEcho;
    m_millis = millis;
    m_micros = micros;
    m_overflow = overflow;
    // The identifier as the message's ID setter stores it; the addresses
    // given then override the ones it derived.
    m_id.setId(uint32_t(id));
    // Originator and Responder answer from these members, while ID, PGN and Priority come from
    // m_id, so the two groups can differ.
    m_msgType = msgType;
    m_originator = originator;
    m_responder = responder;
}

void CMivoJ1939RcvMsg::SetAll(bool isEcho, uint8_t msgType, uint8_t originator, uint8_t responder, int32_t id,
                              uint32_t millis, uint16_t micros, uint16_t overflow, const QByteArray &data)
{
    setHeader(isEcho, msgType, originator, responder, id, millis, micros, overflow);
    // A length of exactly J1939MaxLength is still accepted.
    if (data.size() > J1939MaxLength)
        throw EOleSysError(E_INVALIDARG);
    m_data = data;
}

void CMivoJ1939RcvMsg::SetAll(bool isEcho, uint8_t msgType, uint8_t originator, uint8_t responder, int32_t id,
                              uint32_t millis, uint16_t micros, uint16_t overflow, const Variant &data)
{
    setHeader(isEcho, msgType, originator, responder, id, millis, micros, overflow);
    // Decoding into a local keeps m_data untouched when the array is rejected.
    QByteArray bytes;
    const HRESULT hr = J1939ReceivedDataFromArray(data, bytes);
    if (FAILED(hr))
        throw EOleSysError(hr);
    m_data = bytes;
}

void CMivoJ1939RcvMsg::Fill(const clsJ1939RcvMsg &msg)
{
    // The record packs two 16-bit parts into one word, microseconds high and overflow low:
    // 0x00FA0001 gives 250 microseconds and overflow 1.
    setHeader(msg.m_echo != 0, msg.m_msgType, msg.m_originator, msg.m_responder, int32_t(msg.GetID()), msg.m_millis,
              uint16_t(msg.m_overflowMicros >> 16), uint16_t(msg.m_overflowMicros & 0xFFFF));
    m_data.resize(msg.Length());
    // An empty message has nothing to copy, and the resize has already cleared the old bytes.
    if (msg.Length())
        std::memcpy(m_data.data(), msg.Data(), size_t(msg.Length()));
}
