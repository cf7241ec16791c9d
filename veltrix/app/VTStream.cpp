#include "veltrix/app/VTStream.h"

#include <algorithm>
#include <cstring>

ComPtr<IVTStream> TVTStream::Clone()
{
    auto clone = makeComObject<TVTStream>(m_bytes);
    clone->m_pos = m_pos;
    return ComPtr<IVTStream>(clone);
}

int32_t TVTStream::CopyTo(IVTStream *pStream, int32_t cb, int32_t &pcbRead)
{
    const qsizetype count = std::clamp<qsizetype>(cb, 0, m_bytes.size() - m_pos);
    pcbRead = int32_t(count);
    const int32_t written =
        pStream && count > 0 ? pStream->Write(reinterpret_cast<const uint8_t *>(m_bytes.constData() + m_pos), int32_t(count)) : 0;
    m_pos += count;
    return written;
}

int32_t TVTStream::Read(uint8_t *pByte, int32_t cb)
{
    const qsizetype count = std::clamp<qsizetype>(cb, 0, m_bytes.size() - m_pos);
    if (count > 0 && pByte)
        std::memcpy(pByte, m_bytes.constData() + m_pos, size_t(count));
    m_pos += count;
    return int32_t(count);
}

int32_t TVTStream::Seek(int32_t dlibMove, int32_t dwOrigin)
{
    const qsizetype base = dwOrigin == 1 ? m_pos : dwOrigin == 2 ? m_bytes.size() : 0;
    m_pos = std::clamp<qsizetype>(base + dlibMove, 0, m_bytes.size());
    return int32_t(m_pos);
}

void TVTStream::setSize(int32_t value)
{
    m_bytes.resize(std::max<int32_t>(value, 0), '\0');
    m_pos = std::min(m_pos, m_bytes.size());
}

int32_t TVTStream::Write(const uint8_t *pByte, int32_t cb)
{
    if (!pByte || cb <= 0)
        return 0;
    if (m_pos + cb > m_bytes.size())
        m_bytes.resize(m_pos + cb);
    std::memcpy(m_bytes.data() + m_pos, pByte, size_t(cb));
    m_pos += cb;
    return cb;
}
