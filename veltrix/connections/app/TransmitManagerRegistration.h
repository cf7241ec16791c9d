// The transmit scheduler's manager slot: made at start-up with its settings
// read, freed at shutdown after the connections and tracers have let go.
#pragma once

void RegisterTransmitManager();
