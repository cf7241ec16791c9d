// The signals collection's place in the main program: its manager slot, the
// application's "Signals" object, and the signal server's signal list (a
// client's "listen" publishes a signal as an item of its full name).
#pragma once

void RegisterSignals();
