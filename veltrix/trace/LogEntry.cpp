/*
 * Keeps an entry's type and its inline message in step and fills an entry from one frame.
 */
#include "veltrix/trace/LogEntry.h"

void TLogEntry::SetType(TLogEntryType t)
{
    m_type = t;
    if (t == ltMessage) {
        if (!m_MsgBuff)
            m_MsgBuff.emplace();
    } else {
        m_MsgBuff.reset();
    }
}

void TLogEntry::InitializeMessage(uint32_t index, uint64_t micros, uint8_t bus, const TMsgBuff &msg, bool received)
{
    m_dwIndex = index;
    SetType(ltMessage);
    m_time = micros;
    m_bBus = bus;
    // The caller may pass the entry's own buffer; then nothing needs copying.
    if (&*m_MsgBuff != &msg)
        m_MsgBuff->Assign(msg);
    SetIsReceived(received);
    SetIsTimeout(false);
    SetIsMinIntervalError(false);
}
