#include "veltrix/symbols/ReceivedMultiplexer.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/TextBuffer.h"

#include "veltrix/connections/RcvMsg.h"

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

void TReceivedMultiplexer::allocateTexts()
{
    const int visible = m_mux->VisibleVariablesCount();
    if (visible == 0) {
        m_dwRcvNamesTextLen = 255;
        m_dwRcvValuesTextLen = m_mux->ValidForAllDataLengths() ? 5455 : std::max(3 * m_mux->DataLength() + 100, 255);
    } else {
        m_dwRcvNamesTextLen = 134 * visible;
        m_dwRcvValuesTextLen = m_mux->VisibleVariablesValuesBufferLength();
    }
    // Room for the terminating zero on top of the capacity.
    m_pszRcvNamesText = std::make_unique<char16_t[]>(size_t(m_dwRcvNamesTextLen) + 1);
    m_pszRcvValuesText = std::make_unique<char16_t[]>(size_t(m_dwRcvValuesTextLen) + 1);
    m_fRcvChanged = true;
}

void TReceivedMultiplexer::GetAllRcvDataTextColumn(char16_t *names, int namesCap, char16_t *values, int valuesCap,
                                                   int firstLine, int lineCount, bool force, bool expanded)
{
    if (!m_pszRcvNamesText)
        allocateTexts();
    TTextBuffer outNames(names, namesCap), outValues(values, valuesCap);
    if (m_mux->ValidForAllDataLengths() && m_mux->VisibleVariablesCount() == 0) {
        if (force || m_fRcvChanged) {
            // The row's frame as the list shows it: the record may be longer
            // (a J1939 record keeps at least the multiplexer's length).
            TTextBuffer cache(m_pszRcvValuesText.get(), m_dwRcvValuesTextLen + 1);
            if (m_RcvMsg)
                cache.appendHexBytes(m_RcvMsg->MsgBuff().GetDataPointer(), m_RcvMsg->MsgBuff().DataLength());
            cache.append(u'\r');
            m_fRcvChanged = false;
        }
        outNames.append(QString::fromUtf16(m_pszRcvValuesText.get()));
        return;
    }
    if (expanded || m_mux->VisibleVariablesCount() == 1) {
        if (force || m_fRcvChanged) {
            m_mux->GetAllRcvDataText(m_pszRcvNamesText.get(), m_dwRcvNamesTextLen + 1, m_pszRcvValuesText.get(),
                                     m_dwRcvValuesTextLen + 1, *m_RcvData, firstLine, lineCount, expanded);
            m_fRcvChanged = false;
        }
        outNames.append(QString::fromUtf16(m_pszRcvNamesText.get()));
        outValues.append(QString::fromUtf16(m_pszRcvValuesText.get()));
        return;
    }
    // The standard variable alone, not cached.
    m_mux->GetAllRcvDataText(names, namesCap, values, valuesCap, *m_RcvData, 0, 1, false);
}
