// The signals collection's place in the main program: its manager slot, the
// application's "Signals" object, the signal server's signal list (a
// client's "listen" publishes a signal as an item of its full name), the
// trace export's choice of signals, and the clearing of the signals and
// watches when a project has closed.
#pragma once

void RegisterSignals();
