/*
 * Each read builds the next frame from a running count and leaves it in the inherited last-message
 * fields, where a receive time of zero marks a read that found none left.
 */
#include "bench/support/MemoryProtocol.h"

// An idCount of zero or less becomes 1, because it is the divisor in the identifier's modulo.
TMemoryProtocol::TMemoryProtocol(TConnection *owner, int bus, int idCount, uint64_t dataFactor)
    : TConnectionProtocol(owner), m_bus(bus), m_idCount(idCount > 0 ? idCount : 1), m_dataFactor(dataFactor)
{
    m_strName = QStringLiteral("CAN");
    m_LastRcvMsg.SetDLC(8);
}

void TMemoryProtocol::ReadNextMessageFromQueue()
{
    m_llLastRcvTime = 0;
    if (left == 0)
        return;
    --left;
    // Counted up before use, so the first frame is number 1 and its time stamp is not zero even on
    // bus 0.
    ++m_n;
    m_LastRcvMsg.SetID(0x100 + uint32_t(m_n % uint64_t(m_idCount)));
    m_LastRcvMsg.SetData64(m_n * m_dataFactor);
    m_llLastRcvTime = m_n * 16 + uint64_t(m_bus);
}
