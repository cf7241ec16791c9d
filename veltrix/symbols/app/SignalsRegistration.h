// The signals collection's place in the main program: its manager slot, the
// application's "Signals" object, the signal server's signal list (a
// client's "listen" publishes a signal as an item of its full name), the
// trace export's choice of signals, and the clearing of the signals and
// watches when a project has closed.
#pragma once

void RegisterSignals();

class QString;

// The short and long name of the loaded signal of that J1939 SPN (the
// project settings list them beside the values computed when sending);
// false when no signal has it.
bool SignalNamesOfSPN(int spn, QString *shortName, QString *longName);
