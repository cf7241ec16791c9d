#include "veltrix/symbols/ReceivedMultiplexer.h"

#include "veltrix/symbols/Multiplexer.h"

#include <algorithm>
#include <cstring>

TReceivedMultiplexer::TReceivedMultiplexer(int bus, uint32_t id, TMultiplexer *mux)
    : m_RcvData(TDataBuff::Create(mux->DataLength())), m_nBus(bus), m_dwID(id), m_mux(mux)
{
    m_RcvData->ParentIsMsg = true;
}

TReceivedMultiplexer::TReceivedMultiplexer(int bus, uint8_t source, uint8_t destination, uint16_t frameLength,
                                           TMultiplexer *mux)
    : m_RcvData(TDataBuff::Create(std::max(mux->DataLength(), frameLength))), m_nBus(bus), m_bSource(source),
      m_bDest(destination), m_mux(mux)
{
    m_RcvData->ParentIsMsg = true;
}

bool TReceivedMultiplexer::SetRcvData(const uint8_t *bytes, uint16_t length, uint64_t micros)
{
    if (m_mux->IsRTR())
        return false;
    const uint16_t size = m_RcvData->Size();
    const bool differs = size != length || (length && std::memcmp(m_RcvData->GetDataPointer(), bytes, length) != 0);
    if (differs) {
        if ((m_mux->ValidForAllDataLengths() || m_mux->DynamicDataLength()) && size != length)
            m_RcvData->SetSize(length);
        const uint16_t n = std::min(length, m_RcvData->Size());
        if (n)
            std::memcpy(m_RcvData->GetDataPointer(), bytes, n);
        m_fRcvChanged = true;
    }
    m_llRcvDataTime = micros;
    m_mux->SetData(bytes, length, micros);
    return differs;
}

void TReceivedMultiplexer::ClearRcvData()
{
    m_fRcvChanged = true;
    m_RcvData->ZeroData();
    m_llRcvDataTime = 0;
}
