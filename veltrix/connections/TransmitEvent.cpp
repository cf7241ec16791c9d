#include "veltrix/connections/TransmitEvent.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/TransmitEventC.h"
#include "veltrix/connections/XmtMsg.h"

#include "typelibs/Veltrix6/Application.h"

TTransmitEvent::TTransmitEvent(TXmtMsg *owner) : m_owner(owner) {}

TTransmitEvent::~TTransmitEvent() { TransmitEventC::Free(m_c); }

VTTransmitEventC *TTransmitEvent::CInterface()
{
    if (!m_c)
        m_c = TransmitEventC::Make(this);
    return m_c;
}

HRESULT TTransmitEvent::QueryInterface(const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IVTMessageEvent || iid == IID_IVTTransmitEvent) {
        *object = static_cast<IVTTransmitEvent *>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The data members share the row's automation rules (limits, changed marks);
// on the main thread, where callbacks run, they act at once.
int32_t TTransmitEvent::Bus() { return m_owner->Bus(); }
int32_t TTransmitEvent::ID() { return int32_t(m_owner->CanId()); }
int32_t TTransmitEvent::MsgType() { return int32_t(m_owner->MsgBuff().Mivo4MsgType()); }
int32_t TTransmitEvent::DataLength() { return m_owner->MsgBuff().DataLength(); }
int32_t TTransmitEvent::DLC() { return m_owner->MsgBuff().DLC(); }

int32_t TTransmitEvent::Data(int32_t index)
{
    const TMsgBuff &m = m_owner->MsgBuff();
    return index >= 0 && index < m.DataLength() ? m.GetData8(index) : 0;
}

void TTransmitEvent::setData(int32_t index, int32_t value)
{
    if (value < 0 || value > 255)
        return;
    m_owner->AutoObject()->setData(index, value);
}

int64_t TTransmitEvent::Data64() { return int64_t(m_owner->MsgBuff().GetData64()); }
void TTransmitEvent::setData64(int64_t value) { m_owner->AutoObject()->setData64(value); }
QByteArray TTransmitEvent::DataArray() { return m_owner->AutoObject()->DataArray(); }
void TTransmitEvent::setDataArray(const QByteArray &value) { m_owner->AutoObject()->setDataArray(value); }
Variant TTransmitEvent::DataVariant() { return m_owner->AutoObject()->DataVariant(); }
void TTransmitEvent::setDataVariant(const Variant &value) { m_owner->AutoObject()->setDataVariant(value); }
int32_t TTransmitEvent::EventCount() { return int32_t(m_owner->EventCount()); }
QString TTransmitEvent::SymbolText() { return m_owner->SymbolText(); }
int32_t TTransmitEvent::Timestamp() { return int32_t(m_owner->LastEvent() / 1000); }
int64_t TTransmitEvent::Timestamp64() { return int64_t(m_owner->LastEvent()); }
double TTransmitEvent::TimestampAbs() { return m_owner->AutoObject()->TimestampAbs(); }
QString TTransmitEvent::TimestampAbsString() { return m_owner->AutoObject()->TimestampAbsString(); }
int32_t TTransmitEvent::PGN() { return m_owner->PGN(); }
int32_t TTransmitEvent::Priority() { return m_owner->Priority() & 0xFF; }
int32_t TTransmitEvent::SourceAddress() { return m_owner->SourceAddress() & 0xFF; }
int32_t TTransmitEvent::DestinationAddress() { return m_owner->DestinationAddress() & 0xFF; }

void TTransmitEvent::PrintToOutputWindow(const QString &text)
{
    if (ComPtr<IVTApplication> app = ConnectionsHost().ApplicationObject())
        app->PrintToOutputWindow(text);
}

int32_t TTransmitEvent::CycleTime() { return int32_t(m_owner->CycleTimeMillis()); }

void TTransmitEvent::setCycleTime(int32_t value)
{
    if (value >= 0)
        m_owner->SetCycleTimeMillis(uint32_t(value));
}

bool TTransmitEvent::IsPaused() { return m_owner->IsPaused(); }
void TTransmitEvent::setIsPaused(bool value) { m_owner->SetIsPaused(value); }
QString TTransmitEvent::Creator() { return m_owner->Creator(); }
QString TTransmitEvent::Comment() { return m_owner->Comment(); }
void TTransmitEvent::setComment(const QString &value) { m_owner->SetComment(value); }
int32_t TTransmitEvent::LastError() { return m_owner->LastError(); }
int32_t TTransmitEvent::LastErrorType() { return m_owner->LastErrorType(); }

double TTransmitEvent::VariableValue(const QString &name)
{
    double value = 0.0;
    IConnectionSymbols *s = m_owner->Connection() ? m_owner->Connection()->Symbols() : nullptr;
    if (!s || !m_owner->Multiplexer() || !s->VariableValue(m_owner->Multiplexer(), name, m_owner->MsgBuff(), value))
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
    IConnectionSymbols *s = m_owner->Connection() ? m_owner->Connection()->Symbols() : nullptr;
    if (!s || !m_owner->Multiplexer() || !s->VariableText(m_owner->Multiplexer(), name, m_owner->MsgBuff(), text))
        return {};
    return text;
}

void TTransmitEvent::setVariableStringValue(const QString &name, const QString &value)
{
    (void)name;
    (void)value;
}
