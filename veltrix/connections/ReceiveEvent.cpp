/*
 * Gives callbacks a view of one received row. Values are fetched from the row's automation object
 * at each call and nothing is cached here, so a callback sees the row's current state. The C face
 * is made on demand and belongs to the event.
 */
#include "veltrix/connections/ReceiveEvent.h"

#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/RcvMsg.h"
#include "veltrix/connections/ReceiveEventC.h"

TReceiveEvent::TReceiveEvent(TRcvMsg *owner) : TMessageEvent(owner), m_row(owner) {}

// m_c is still null when CInterface was never called, so Free has to accept null.
TReceiveEvent::~TReceiveEvent() { ReceiveEventC::Free(m_c); }

VTReceiveEventC *TReceiveEvent::CInterface()
{
    // Later calls return the same face, which is valid as long as this event.
    if (!m_c)
        m_c = ReceiveEventC::Make(this);
    return m_c;
}

HRESULT TReceiveEvent::QueryInterface(const IID &iid, void **object)
{
    return queryInterface(iid, IID_IVTReceiveEvent, object);
}

// Each member answers as the row's automation member of the same name, so
// the units (milliseconds) and the neutral results are the same.
int32_t TReceiveEvent::RcvNet() { return m_row->AutoObject()->RcvNet(); }
int32_t TReceiveEvent::Timeout() { return m_row->AutoObject()->Timeout(); }
int32_t TReceiveEvent::TimingErrorCount() { return m_row->AutoObject()->TimingErrorCount(); }
double TReceiveEvent::VariableValue(const QString &name) { return m_row->AutoObject()->VariableValue(name); }

QString TReceiveEvent::VariableStringValue(const QString &name)
{
    return m_row->AutoObject()->VariableStringValue(name);
}

int32_t TReceiveEvent::MaxCycleTime() { return m_row->AutoObject()->MaxCycleTime(); }
int32_t TReceiveEvent::MinCycleTime() { return m_row->AutoObject()->MinCycleTime(); }
int32_t TReceiveEvent::MinInterval() { return m_row->AutoObject()->MinInterval(); }
