#include "veltrix/connections/app/TransmitManagerRegistration.h"

#include "veltrix/connections/TransmitManager.h"

#include "veltrix/app/App.h"

void RegisterTransmitManager()
{
    TManagerSlot slot;
    slot.initialize = [] {
        TTransmitManager::Initialize();
        TTransmitManager::ReadSettingsFromRegistry();
    };
    slot.cleanup = [] { TTransmitManager::Cleanup(); };
    TApplication::SetManager(mkTransmitManager, std::move(slot));
}
