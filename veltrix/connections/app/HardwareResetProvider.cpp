/*
 * Answers the program's hardware reset interface from the list of connections, through one static
 * object that Install puts into the provider slot. Without connections the item list is empty and
 * the other calls leave the hardware alone.
 */
#include "veltrix/connections/app/HardwareResetProvider.h"

#include "veltrix/app/HardwareResetIntf.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ReceiveSeams.h"

namespace {

class TProvider final : public IHardwareReset
{
public:
    QList<THardwareResetItem> ResetItems() const override
    {
        QList<THardwareResetItem> items;
        if (TConnections *all = TConnections::Instance())
            for (TConnection *c : all->Items())
                items.append({c->Name(), c->IncludeInReset()});
        return items;
    }

    void SetIncludedInReset(int index, bool included) override
    {
        TConnections *all = TConnections::Instance();
        // An index for which GetItem returns null is ignored.
        if (TConnection *c = all ? all->GetItem(index) : nullptr)
            c->SetIncludeInReset(included);
    }

    void ResetHardware(bool signalValues) override
    {
        if (TConnections *all = TConnections::Instance())
            all->Reset(true);
        // Values are reset after the hardware, and only if the caller wants it and the hook is
        // filled.
        if (signalValues && ReceiveSeams().resetVariableValues)
            ReceiveSeams().resetVariableValues(-1);
    }
};
TProvider g_provider;

} // namespace

void HardwareResetProvider::Install() { HardwareReset::Provider() = &g_provider; }

void HardwareResetProvider::Uninstall()
{
    // Clears the slot only while it still holds this object, so another provider installed since
    // stays in place.
    if (HardwareReset::Provider() == &g_provider)
        HardwareReset::Provider() = nullptr;
}
