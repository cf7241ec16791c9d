// The tool windows of the connections in the main program: "Connections"
// and "Receive / Transmit" as window kinds, the application events they
// follow, the dialogs of the dialog package they open and the application's
// ConnectionsWindow object. The program calls RegisterConnectionsWindows
// once before start-up.
#pragma once

void RegisterConnectionsWindows();

class TMessageFilter;
// The filter dialog of the dialog package; true when the user confirmed.
bool ShowMessageFilterDialog(TMessageFilter *filter);
