// The bus-load meter of a connection: a client of its own ("VTBusLoad") on
// the connection's net whose bus-load object measures everything it
// receives. The main program switches it on and off, samples it every 50 ms
// and reads the mean since the previous read for the connections window.
// Main thread only.
#pragma once

#include "typelibs/Mivo4.h"
#include "busaccess/Mivo4Private.h"

#include <QString>

#include <cstdint>

class TConnection;

class TConnectionBusLoad
{
public:
    // Creates the client through the connections' host; none without the
    // access server (the meter then connects nowhere and measures nothing).
    explicit TConnectionBusLoad(TConnection &connection);
    // A meter over a given client (tests).
    TConnectionBusLoad(TConnection &connection, ComPtr<IMivoClient> client);
    ~TConnectionBusLoad();
    TConnectionBusLoad(const TConnectionBusLoad &) = delete;
    TConnectionBusLoad &operator=(const TConnectionBusLoad &) = delete;

    bool HasClient() const { return m_pClient != nullptr; }
    bool IsConnected() const { return m_pConn != nullptr; }
    // True when the net connection became active (the meter is then reset and on).
    bool ConnectToNet();
    void DisconnectFromNet();
    void Reset();
    void ResetPeakValue();
    void OnBusLoadTimer();
    void OnPlugIn();
    void OnPlugOut();

    // Reading Value hands out the mean of the samples since the previous read.
    double Value();
    uint32_t ValueTime();
    double PeakValue();
    uint64_t PeakTime();

private:
    void takeClient(ComPtr<IMivoClient> client);

    TConnection &m_connection;
    ComPtr<IMivoClient> m_pClient;
    ComPtr<IMivoClientConnection> m_pConn;
    ComPtr<_IMivoClient> m_p_Client;
    ComPtr<_IMivoBusLoad> m_pBusLoad;
};
