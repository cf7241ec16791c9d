#include "veltrix/connections/ConnectionBusLoad.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionsHost.h"

#include <stdexcept>

TConnectionBusLoad::TConnectionBusLoad(TConnection &connection) : m_connection(connection)
{
    QString error;
    try {
        takeClient(ConnectionsHost().CreateMivoClient(&error));
    } catch (const std::exception &) {
        // Without the access server there is no meter; ConnectToNet says so.
    }
}

TConnectionBusLoad::TConnectionBusLoad(TConnection &connection, ComPtr<IMivoClient> client) : m_connection(connection)
{
    takeClient(std::move(client));
}

void TConnectionBusLoad::takeClient(ComPtr<IMivoClient> client)
{
    m_pClient = std::move(client);
    if (!m_pClient)
        return;
    // Registered only on the first connect, so naming it does not register it.
    m_pClient->setAutoRegister(false);
    m_pClient->setName(QStringLiteral("VTBusLoad"));
    m_p_Client = m_pClient.as<_IMivoClient>();
    m_pBusLoad = m_pClient.as<_IMivoBusLoad>();
}

TConnectionBusLoad::~TConnectionBusLoad()
{
    try {
        if (m_pClient)
            m_pClient->Remove();
    } catch (const std::exception &) {
        // The server may be gone at program end; nothing is left to undo.
    }
}

bool TConnectionBusLoad::ConnectToNet()
{
    if (!m_pClient)
        return false;
    m_pClient->setDevice(m_connection.Device());
    m_pClient->Register();
    if (!m_pConn)
        if (ComPtr<IMivoClientConnections> all = m_pClient->Connections())
            m_pConn = all->Add(m_connection.NetName());
    if (!m_pConn)
        return false;
    const bool connected = m_pConn->IsConnected();
    if (connected && m_pBusLoad) {
        m_pBusLoad->Reset();
        m_pBusLoad->SetEnabled(true);
    }
    return connected;
}

void TConnectionBusLoad::DisconnectFromNet()
{
    if (m_pConn)
        m_pConn->setIsConnected(false);
    if (m_pBusLoad)
        m_pBusLoad->SetEnabled(false);
    if (!m_pClient)
        return;
    m_pClient->Remove();
    if (m_pConn)
        if (ComPtr<IMivoClientConnections> all = m_pClient->Connections())
            all->Remove(m_pConn.get());
    m_pConn = nullptr;
}

void TConnectionBusLoad::Reset()
{
    if (m_pBusLoad)
        m_pBusLoad->Reset();
}

void TConnectionBusLoad::ResetPeakValue()
{
    if (m_pBusLoad)
        m_pBusLoad->ResetPeakValue();
}

void TConnectionBusLoad::OnBusLoadTimer()
{
    if (m_pBusLoad && m_pConn)
        m_pBusLoad->Sample();
}

void TConnectionBusLoad::OnPlugIn()
{
    if (m_p_Client)
        m_p_Client->OnPlugIn();
}

void TConnectionBusLoad::OnPlugOut()
{
    if (m_p_Client)
        m_p_Client->OnPlugOut();
}

double TConnectionBusLoad::Value() { return m_pBusLoad ? m_pBusLoad->GetValue() : 0.0; }
uint32_t TConnectionBusLoad::ValueTime() { return m_pBusLoad ? m_pBusLoad->GetValueTime() : 0; }
double TConnectionBusLoad::PeakValue() { return m_pBusLoad ? m_pBusLoad->GetPeakValue() : 0.0; }
uint64_t TConnectionBusLoad::PeakTime() { return m_pBusLoad ? m_pBusLoad->GetPeakTime() : 0; }
