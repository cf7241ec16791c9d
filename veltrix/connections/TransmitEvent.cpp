/*
 * Passes property reads and writes on to the transmit row, without caching the values here.
 * Variable reads go through the row's connection to its symbols, which work on the row's message
 * buffer. The C face is made on first request and lives as long as the event.
 */
#include "veltrix/connections/TransmitEvent.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/TransmitEventC.h"
#include "veltrix/connections/XmtMsg.h"

TTransmitEvent::TTransmitEvent(TXmtMsg *owner) : TMessageEvent(owner), m_row(owner) {}

TTransmitEvent::~TTransmitEvent() { TransmitEventC::Free(m_c); }

VTTransmitEventC *TTransmitEvent::CInterface()
{
    // Later calls answer the same pointer; it is valid only until the destructor frees it.
    if (!m_c)
        m_c = TransmitEventC::Make(this);
    return m_c;
}

HRESULT TTransmitEvent::QueryInterface(const IID &iid, void **object)
{
    return queryInterface(iid, IID_IVTTransmitEvent, object);
}

int32_t TTransmitEvent::CycleTime() { return int32_t(m_row->CycleTimeMillis()); }

void TTransmitEvent::setCycleTime(int32_t value)
{
    // A negative value is ignored without an error: cast to unsigned, -1 would become a cycle of
    // 4294967295 ms, about 49 days.
    if (value >= 0)
        m_row->SetCycleTimeMillis(uint32_t(value));
}

bool TTransmitEvent::IsPaused() { return m_row->IsPaused(); }
void TTransmitEvent::setIsPaused(bool value) { m_row->SetIsPaused(value); }
QString TTransmitEvent::Creator() { return m_row->Creator(); }
QString TTransmitEvent::Comment() { return m_row->Comment(); }
void TTransmitEvent::setComment(const QString &value) { m_row->SetComment(value); }
int32_t TTransmitEvent::LastError() { return m_row->LastError(); }
int32_t TTransmitEvent::LastErrorType() { return m_row->LastErrorType(); }

double TTransmitEvent::VariableValue(const QString &name)
{
    double value = 0.0;
    IConnectionSymbols *s = m_row->Connection() ? m_row->Connection()->Symbols() : nullptr;
    // A row without connection, symbols or multiplexer, or a failed lookup, answers 0.0, the same
    // as a variable whose value is zero.
    if (!s || !m_row->Multiplexer() || !s->VariableValue(m_row->Multiplexer(), name, m_row->MsgBuff(), value))
        return 0.0;
    return value;
}

// Encoding a value into the row's data is the symbols' work; until their
// transmit face exists there is no variable to write.
void TTransmitEvent::setVariableValue(const QString &name, double value)
{
    (void)name;
    (void)value;
}

QString TTransmitEvent::VariableStringValue(const QString &name)
{
    QString text;
    IConnectionSymbols *s = m_row->Connection() ? m_row->Connection()->Symbols() : nullptr;
    // A failed lookup answers an empty string, whatever it may have left in text.
    if (!s || !m_row->Multiplexer() || !s->VariableText(m_row->Multiplexer(), name, m_row->MsgBuff(), text))
        return {};
    return text;
}

void TTransmitEvent::setVariableStringValue(const QString &name, const QString &value)
{
    (void)name;
    (void)value;
}
