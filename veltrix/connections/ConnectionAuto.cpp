#include "veltrix/connections/ConnectionAuto.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProperties.h"
#include "veltrix/connections/ConnectionsProperties.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsgAuto.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "common/automation/Enum_Impl.h"
#include "common/automation/Properties.h"
#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/TypeLib.h"

TAutoConnection::TAutoConnection(TConnection *connection)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTConnection), m_conn(connection)
{
}

template <class F> void TAutoConnection::onMain(F work)
{
    platform::MainThread::run([this, &work] {
        if (TConnection *c = m_conn.load())
            work(*c);
    });
}

QString TAutoConnection::Name()
{
    TConnection *c = connection();
    return c ? c->Name() : QString();
}

void TAutoConnection::setName(const QString &value)
{
    if (value.compare(Name(), Qt::CaseInsensitive) == 0)
        return;
    onMain([&](TConnection &c) { c.SetName(value); });
}

ComPtr<IVTApplication> TAutoConnection::Application() { return ConnectionsHost().ApplicationObject(); }

ComPtr<IVTConnections> TAutoConnection::Collection()
{
    TConnection *c = connection();
    return c && c->Collection() ? ComPtr<IVTConnections>(c->Collection()->AutoObject()) : nullptr;
}

QString TAutoConnection::Connection()
{
    TConnection *c = connection();
    return c ? c->NetConnection() : QString();
}

QString TAutoConnection::Device()
{
    TConnection *c = connection();
    return c ? c->Device() : QString();
}

ComPtr<IDispatch> TAutoConnection::CommunicationObject()
{
    TConnection *c = connection();
    if (!c || !c->Enabled() || !c->ConnectionProtocol())
        return nullptr;
    return c->ConnectionProtocol()->GetCommunicationObject();
}

bool TAutoConnection::IsValid()
{
    TConnection *c = connection();
    return c && c->IsValid();
}

int32_t TAutoConnection::Bus()
{
    TConnection *c = connection();
    return c ? c->Bus() : 0;
}

void TAutoConnection::setBus(int32_t value)
{
    if (value < 1 || value > 16 || value == Bus())
        return;
    onMain([value](TConnection &c) { c.SetBus(value); });
}

bool TAutoConnection::IsEnabled()
{
    TConnection *c = connection();
    return c && c->Enabled();
}

void TAutoConnection::setIsEnabled(bool value)
{
    if (value == IsEnabled())
        return;
    onMain([value](TConnection &c) { c.SetEnabled(value); });
}

VtProtocol TAutoConnection::Protocol()
{
    TConnection *c = connection();
    return c ? c->Protocol() : vtProtocolCAN;
}

void TAutoConnection::setProtocol(VtProtocol value)
{
    if (value == Protocol())
        return;
    if (value == vtProtocolJ1939 && !ConnectionsHost().J1939AddInLoaded())
        return;
    onMain([value](TConnection &c) { c.SetProtocol(value); });
}

uint8_t TAutoConnection::GetPreferredAddress()
{
    TConnection *c = connection();
    return c ? c->GetPreferredAddress() : 0;
}

void TAutoConnection::SetPreferredAddress(uint8_t address)
{
    onMain([address](TConnection &c) { c.SetPreferredAddress(address); });
}

QString TAutoConnection::SymbolsFileName()
{
    TConnection *c = connection();
    return c ? c->GetSymbolsFileName() : QString();
}

void TAutoConnection::setSymbolsFileName(const QString &value)
{
    if (value.compare(SymbolsFileName(), Qt::CaseInsensitive) == 0)
        return;
    onMain([&](TConnection &c) { c.SetSymbolsFileName(value); });
}

ComPtr<IVTSymbols> TAutoConnection::Symbols()
{
    TConnection *c = connection();
    IConnectionSymbols *s = c ? c->Symbols() : nullptr;
    return s && ReceiveSeams().symbolsAutoObject ? ReceiveSeams().symbolsAutoObject(s) : nullptr;
}

bool TAutoConnection::CalculateBusLoad()
{
    TConnection *c = connection();
    return c && c->CalcBusLoad();
}

void TAutoConnection::setCalculateBusLoad(bool value)
{
    if (value == CalculateBusLoad())
        return;
    onMain([value](TConnection &c) { c.SetCalcBusLoad(value); });
}

void TAutoConnection::BeginUpdate()
{
    if (TConnection *c = connection())
        c->BeginUpdate();
}

void TAutoConnection::EndUpdate()
{
    if (TConnection *c = connection())
        c->EndUpdate();
}

// The sink list is read by the receive dispatch on the main thread, so it
// changes there too.
void TAutoConnection::AddMessageSink(IVTMessageSink *sink)
{
    onMain([sink](TConnection &c) { c.AddMessageSink(sink); });
}

void TAutoConnection::RemoveMessageSink(IVTMessageSink *sink)
{
    onMain([sink](TConnection &c) { c.RemoveMessageSink(sink); });
}

void TAutoConnection::setConnection(const QString &value)
{
    if (value.compare(Connection(), Qt::CaseInsensitive) == 0)
        return;
    onMain([&](TConnection &c) { c.SetNetConnection(value); });
}

void TAutoConnection::setFilter(IVTMessageFilter *value)
{
    const QString name = value ? value->Name() : QString();
    onMain([&](TConnection &c) { c.SetFilterName(name); });
}

QString TAutoConnection::GetNetName()
{
    QString net, device;
    TConnection::ParseNetConnectionString(Connection(), net, device);
    return net;
}

QString TAutoConnection::GetBitRate()
{
    TConnection *c = connection();
    return c ? c->BitRate() : QString();
}

QString TAutoConnection::GetSymbolsFullName()
{
    TConnection *c = connection();
    return c ? c->SymbolsFullName() : QString();
}

bool TAutoConnection::ShowChangeDialog()
{
    const auto &dialog = ReceiveSeams().changeConnectionDialog;
    return dialog && dialog(this);
}

ComPtr<IVTProperties> TAutoConnection::Properties()
{
    ComPtr<IVTProperties> result;
    platform::MainThread::run([&] {
        if (TConnection *c = connection()) {
            ComPtr<IVTApplication> app = ConnectionsHost().ApplicationObject();
            ComPtr<TProperties> set = ConnectionPropertySet(*c, app.get(), ConnectionsHost().J1939AddInLoaded());
            result = ComPtr<IVTProperties>(static_cast<IVTProperties *>(set.get()));
        }
    });
    if (!result)
        throw EOleSysError(RPC_E_DISCONNECTED, QStringLiteral("The connection has been removed"));
    return result;
}

void TAutoConnection::Select()
{
    ComPtr<IVTProperties> set = Properties();
    onMain([&](TConnection &c) { c.SetPropsCookie(ShowPropertySet(set.get())); });
}

// ---- the collection ----

TAutoConnections::TAutoConnections(TConnections *connections)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTConnections), m_all(connections)
{
}

ComPtr<IVTConnection> TAutoConnections::Item(const Variant &index)
{
    TConnections *all = m_all.load();
    if (!all)
        return nullptr;
    const Variant v = index.vt() == (VT_VARIANT | VT_BYREF) ? index.dereferenced() : index;
    TConnection *found = nullptr;
    platform::MainThread::run([&] {
        auto byNumber = [&](int n) { return n >= 1 && n <= all->Count() ? all->GetItem(n - 1) : nullptr; };
        const VARTYPE t = v.valueType();
        if (index.vt() == (VT_VARIANT | VT_BYREF)) {
            // A variant holding a variant: a number in text counts from 1, other text is a name.
            const QString text = v.valueType() == VT_BSTR ? v.toString() : v.converted(VT_BSTR).toString();
            bool ok = false;
            const int n = text.toInt(&ok);
            found = ok && n != 0 ? byNumber(n) : all->Find(text);
        } else if (t == VT_I2 || t == VT_I4) {
            found = byNumber(v.toInt());
        } else if (t == VT_BSTR) {
            found = all->Find(v.toString());
        }
    });
    return found ? ComPtr<IVTConnection>(found->AutoObject()) : nullptr;
}

ComPtr<IVTProperties> TAutoConnections::Properties()
{
    ComPtr<IVTProperties> result;
    platform::MainThread::run([&] {
        TConnections *all = m_all.load();
        if (!all)
            return;
        ComPtr<IVTApplication> app = ConnectionsHost().ApplicationObject();
        ComPtr<TProperties> set = ConnectionsPropertySet(*all, app.get(), ConnectionsHost().AdvancedPropertiesWanted());
        result = ComPtr<IVTProperties>(static_cast<IVTProperties *>(set.get()));
    });
    return result;
}

void TAutoConnections::BeginUpdateProperties()
{
    platform::MainThread::run([&] {
        if (TConnections *all = m_all.load())
            all->BeginUpdate();
    });
}

void TAutoConnections::EndUpdateProperties()
{
    platform::MainThread::run([&] {
        if (TConnections *all = m_all.load())
            all->EndUpdate();
    });
}

void TAutoConnections::Select()
{
    ComPtr<IVTProperties> set = Properties();
    platform::MainThread::run([&] { ShowPropertySet(set.get()); });
}

ComPtr<IVTApplication> TAutoConnections::Application() { return ConnectionsHost().ApplicationObject(); }
ComPtr<IDispatch> TAutoConnections::Parent() { return ConnectionsHost().ApplicationObject(); }

int32_t TAutoConnections::Count()
{
    TConnections *all = m_all.load();
    return all ? all->Count() : 0;
}

ComPtr<IVTConnection> TAutoConnections::Add(const QString &connection, const Variant &name)
{
    if (connection.isEmpty())
        return nullptr;
    const Variant n = name.dereferenced();
    const QString text = n.valueType() == VT_BSTR ? n.toString() : QString();
    TConnection *made = nullptr;
    platform::MainThread::run([&] {
        if (TConnections *all = m_all.load())
            made = all->AddConnection(connection, text);
    });
    return made ? ComPtr<IVTConnection>(made->AutoObject()) : nullptr;
}

void TAutoConnections::Remove(IVTConnection *connection)
{
    if (!connection)
        return;
    const QString name = connection->Name();
    platform::MainThread::run([&] {
        if (TConnections *all = m_all.load())
            all->RemoveConnection(name);
    });
}

ComPtr<IVTReceiveMessages> TAutoConnections::ReceiveMessages()
{
    TConnections *all = m_all.load();
    return all ? ComPtr<IVTReceiveMessages>(all->RcvMessages().AutoObject()) : nullptr;
}

ComPtr<IVTTransmitMessages> TAutoConnections::TransmitMessages()
{
    TConnections *all = m_all.load();
    return all ? ComPtr<IVTTransmitMessages>(all->XmtMessages().TransmitAutoObject()) : nullptr;
}

ComPtr<IUnknown> TAutoConnections::NewEnum()
{
    QList<IVTConnection *> items;
    platform::MainThread::run([&] {
        if (TConnections *all = m_all.load())
            for (TConnection *c : all->Items())
                items << c->AutoObject();
    });
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTConnections *>(this), items).get());
}
