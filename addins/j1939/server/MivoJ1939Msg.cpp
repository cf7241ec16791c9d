/*
 * Holds a message to send and keeps its identifier in step with the originator and responder,
 * which are also stored separately. The data buffer's size is the message length.
 */
#include "addins/j1939/server/MivoJ1939Msg.h"

#include "addins/j1939/J1939Msg.h"
#include "addins/j1939/server/J1939ArrayArgs.h"
#include "platform/com/OleException.h"

#include <cstring>

void J1939ResizeData(QByteArray &data, int64_t length)
{
    if (length < 0 || length > J1939MaxLength)
        throw EOleSysError(E_INVALIDARG);
    const qsizetype old = data.size();
    if (length == old)
        return;
    data.resize(qsizetype(length));
    if (length > old)
        std::fill(data.begin() + old, data.end(), char(0xFF));
}

CMivoJ1939Msg::CMivoJ1939Msg() : TAutoObjectEx(&J1939AddIn6TypeLib(), IID_IMivoJ1939Msg) {}

void CMivoJ1939Msg::setDataArray(const QByteArray &data)
{
    if (data.size() > J1939MaxLength)
        throw EOleSysError(E_INVALIDARG);
    // A copy into the own buffer: the caller's bytes may be borrowed, and
    // the buffer's room is reused from one message to the next.
    m_data.resize(data.size());
    if (!data.isEmpty())
        std::memcpy(m_data.data(), data.constData(), size_t(data.size()));
}

void CMivoJ1939Msg::setDataArrayVariant(const Variant &v)
{
    QByteArray data;
    const HRESULT hr = J1939MessageDataFromArray(v, data);
    if (FAILED(hr))
        throw EOleSysError(hr);
    setDataArray(data);
}

// Reading outside the data returns -1, which no byte value can equal; writing there throws.
int32_t CMivoJ1939Msg::Data(int32_t index)
{
    return index >= 0 && index < m_data.size() ? uint8_t(m_data.at(index)) : -1;
}

void CMivoJ1939Msg::setData(int32_t index, int32_t value)
{
    if (index < 0 || index >= m_data.size())
        throw EOleSysError(E_INVALIDARG);
    m_data[index] = char(value & 0xFF);
}

void CMivoJ1939Msg::setLength(int32_t length)
{
    // The length is taken unsigned: -1 is far above the limit.
    J1939ResizeData(m_data, int64_t(uint32_t(length)));
}

void CMivoJ1939Msg::setOriginator(uint8_t a)
{
    m_originator = a;
    m_id.sa = a;
}

// Only a PDU1 identifier has room for a destination, so for PDU2 the responder is remembered here
// alone.
void CMivoJ1939Msg::setResponder(uint8_t a)
{
    m_responder = a;
    if (m_id.pdu1())
        m_id.ps = a;
}

// A PDU1 PGN has no low byte of its own; the stored responder is put back into that place.
void CMivoJ1939Msg::setPGN(int32_t pgn)
{
    m_id.setPgn(uint32_t(pgn));
    if (m_id.pdu1())
        m_id.ps = m_responder;
}

// 18EA2100h has PDU format EAh, below 240, so the responder becomes 21h and the originator 0. With
// 18FEF100h the F1h belongs to the PGN and the responder becomes 255.
void CMivoJ1939Msg::setID(int32_t id)
{
    m_id.setId(uint32_t(id));
    m_responder = m_id.pdu1() ? m_id.ps : 255;
    m_originator = m_id.sa;
}
