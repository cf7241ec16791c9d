// What the J1939 add-in's protocol offers beside the protocol slots: the
// node's preferred address. Its protocol object derives from
// TConnectionProtocol and from this; a connection reaches the address
// through it (IJ1939Connection).
#pragma once

#include <cstdint>

class IJ1939Protocol
{
public:
    virtual ~IJ1939Protocol() = default;
    virtual uint8_t GetPreferredAddress() = 0;
    virtual void SetPreferredAddress(uint8_t address) = 0;
};
