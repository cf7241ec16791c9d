// The cookie of the property set an automation object of the symbols model
// handed to the properties window. The model object withdraws that set when
// it goes (WithdrawShownProperties), so the window never keeps showing an
// object that no longer exists.
#pragma once

#include <cstdint>

class TAutomationSlot;

class TShownPropertySet
{
public:
    virtual ~TShownPropertySet() = default;
    // 0 while no set was shown.
    int32_t PropertiesCookie() const { return m_nPropsCookie; }

protected:
    int32_t m_nPropsCookie = 0;
};

namespace SymbolsAuto {
// The set shown by the object in the slot leaves the properties window;
// nothing when the slot is empty or its object showed none.
void WithdrawShownProperties(const TAutomationSlot &slot);
} // namespace SymbolsAuto
