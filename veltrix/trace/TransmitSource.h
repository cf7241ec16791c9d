#pragma once
// What a player needs of the buses. ITransmitSource, the scheduler's view of a player, is
// the transmit scheduler's own (veltrix/connections/TransmitSource.h).

#include "busaccess/MsgBuff.h"
#include "veltrix/connections/TransmitSource.h"

#include <cstdint>

class ITransmitBuses
{
public:
    virtual ~ITransmitBuses() = default;
    // µs of the application's clock, the time base of every send time.
    virtual uint64_t CurrentTime() = 0;
    // Messages go to the driver this long before they are due ("TransmitSetupTimeDelay").
    virtual uint32_t SetupDelayMs() { return 500; }
    virtual bool HasActiveConnections() = 0;
    // The bus has an enabled connection that can send the message.
    virtual bool IsCompatible(int bus, const TMsgBuff &msg) = 0;
    // The protocol of the bus's connection (0 CAN, 1 J1939), -1 when there is none.
    virtual int Protocol(int bus) = 0;
    // Hands the message to the driver, to go out at `sendTime`.
    virtual bool Write(int bus, const TMsgBuff &msg, uint64_t sendTime) = 0;
    virtual void RegisterSource(ITransmitSource *source) = 0;
    virtual void RemoveSource(ITransmitSource *source) = 0;
    virtual void Beep() {}
};
