#pragma once

#include "common/J1939.h"
#include "platform/com/Guid.h"

#include <cstdint>

// The J1939 helpers of the runtime package.

// Class ID of the J1939 add-in; the application allows its J1939 features
// only when this add-in is registered and enabled.
inline constexpr CLSID J1939AddInCLSID = GUID::parse("{261461CD-BDE5-46E9-8BC5-D2E887C67A3E}");

// True for a PDU1 identifier (PDU format below 240), which carries a
// destination address in bits 8 to 15.
constexpr bool IsPDU1(std::uint32_t identifier)
{
    return J1939::IDtoPDUFormat(identifier) < J1939::PDU2Start;
}
