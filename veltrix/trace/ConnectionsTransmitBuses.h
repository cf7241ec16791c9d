#pragma once
// TConnectionsTransmitBuses: the buses of the program's connections for players. Sources go
// to the program's transmit scheduler; without one (tools, tests) a pass every 10 ms of its
// own serves them while a source is registered.

#include "veltrix/trace/TransmitPass.h"

#include <QTimer>

#include <functional>

class TConnectionsTransmitBuses final : public ITransmitBuses
{
public:
    TConnectionsTransmitBuses();
    // The application's time stamp; without one the first enabled connection's driver time.
    std::function<bool(uint64_t &micros)> m_currentTime;
    std::function<void()> m_beep;
    uint32_t m_setupDelayMs = 500;

    uint64_t CurrentTime() override;
    uint32_t SetupDelayMs() override;
    bool HasActiveConnections() override;
    bool IsCompatible(int bus, const TMsgBuff &msg) override;
    int Protocol(int bus) override;
    bool Write(int bus, const TMsgBuff &msg, uint64_t sendTime) override;
    void RegisterSource(ITransmitSource *source) override;
    void RemoveSource(ITransmitSource *source) override;
    void Beep() override
    {
        if (m_beep)
            m_beep();
    }

private:
    TTransmitPass m_pass;
    QTimer m_timer;
};
