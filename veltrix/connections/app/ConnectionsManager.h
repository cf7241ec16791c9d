// The connections' place in the main program: the manager slot (created,
// cleaned up, idle work, bus time), the project participant and the
// application's Connections and ReceiveMessages objects. The program calls
// RegisterConnectionsManager once before start-up.
#pragma once

void RegisterConnectionsManager();
