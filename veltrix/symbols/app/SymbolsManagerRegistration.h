// The symbols manager's place in the main program: the manager slot, the
// connections' hooks that load and drop a connection's symbol file, the
// symbol-file languages of text documents, and the host through which the
// manager reaches projects and the output window. The program calls
// RegisterSymbolsManager once before start-up.
#pragma once

void RegisterSymbolsManager();
