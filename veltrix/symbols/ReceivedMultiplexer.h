// The last received data of one multiplexer on one bus (and identifier, or
// J1939 source and destination), kept for the receive list's row.
#pragma once

#include "common/DataBuff.h"

#include <cstdint>
#include <memory>

class TMultiplexer;
class TRcvMsg;

class TReceivedMultiplexer
{
public:
    // A CAN record.
    TReceivedMultiplexer(int bus, uint32_t id, TMultiplexer *mux);
    // A J1939 record: no identifier, so that one record serves every priority.
    TReceivedMultiplexer(int bus, uint8_t source, uint8_t destination, uint16_t frameLength, TMultiplexer *mux);

    // The frame's data: true when it differed from the last. The multiplexer
    // takes the same data.
    bool SetRcvData(const uint8_t *bytes, uint16_t length, uint64_t micros);
    void ClearRcvData();

    int Bus() const { return m_nBus; }
    uint32_t ID() const { return m_dwID; }
    uint8_t Source() const { return m_bSource; }
    uint8_t Destination() const { return m_bDest; }
    TMultiplexer *Multiplexer() const { return m_mux; }
    const TDataBuff &RcvData() const { return *m_RcvData; }
    uint64_t RcvDataTime() const { return m_llRcvDataTime; }
    bool RcvChanged() const { return m_fRcvChanged; }
    void SetRcvChanged(bool v) { m_fRcvChanged = v; }
    TRcvMsg *RcvMsg() const { return m_RcvMsg; }
    void SetRcvMsg(TRcvMsg *row) { m_RcvMsg = row; }

    // The receive list's data column: the names and values texts of the
    // last received data, cached between frames and rebuilt when the data
    // changed or when forced; from firstLine on, at most lineCount lines.
    void GetAllRcvDataTextColumn(char16_t *names, int namesCap, char16_t *values, int valuesCap, int firstLine,
                                 int lineCount, bool force, bool expanded);
    // The capacities of the cached texts (0 before the first request).
    int NamesTextCapacity() const { return m_dwRcvNamesTextLen; }
    int ValuesTextCapacity() const { return m_dwRcvValuesTextLen; }

private:
    void allocateTexts();

    std::unique_ptr<char16_t[]> m_pszRcvNamesText;
    int m_dwRcvNamesTextLen = 0;
    std::unique_ptr<char16_t[]> m_pszRcvValuesText;
    int m_dwRcvValuesTextLen = 0;
    std::unique_ptr<TDataBuff> m_RcvData;
    uint64_t m_llRcvDataTime = 0;
    bool m_fRcvChanged = true;
    int m_nBus = 0;
    uint32_t m_dwID = 0;
    uint8_t m_bSource = 0;
    uint8_t m_bDest = 0;
    TMultiplexer *m_mux = nullptr;
    TRcvMsg *m_RcvMsg = nullptr;
};
