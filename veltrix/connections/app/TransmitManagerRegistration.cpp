/*
 * Fills the transmit scheduler's manager slot with the functions that make and free it;
 * registering alone makes nothing.
 */
#include "veltrix/connections/app/TransmitManagerRegistration.h"

#include "veltrix/connections/TransmitManager.h"

#include "veltrix/app/App.h"

void RegisterTransmitManager()
{
    TManagerSlot slot;
    slot.initialize = [] {
        TTransmitManager::Initialize();
        TTransmitManager::ReadSettingsFromRegistry();
        // The application's ResetAdvancedOptions and WriteAdvancedSettings reach the scheduler's values.
        if (TApplication *app = TApplication::Instance()) {
            // Both lists take plain functions, so they are called without holding a scheduler
            // object; each start-up adds one entry.
            app->Settings().AdvancedOptionResets.push_back(&TTransmitManager::ResetAdvancedOptions);
            app->Settings().AdvancedSettingsWriters.push_back(&TTransmitManager::WriteAdvancedSettingsToRegistry);
        }
    };
    slot.cleanup = [] { TTransmitManager::Cleanup(); };
    TApplication::SetManager(mkTransmitManager, std::move(slot));
}
