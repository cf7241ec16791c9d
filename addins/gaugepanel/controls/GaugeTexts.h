#pragma once

#include "common/ZentResourceStrings.h"

// The localized texts of the instrument controls; German in
// :/ZENTLOCALIZATION/GaugePanel.
ZENT_RESOURCESTRING(GaugeTexts_NotAvailable, "n/a");

// Registers the texts with the process-wide repository (once).
void RegisterGaugeTexts();
