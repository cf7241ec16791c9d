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

class TMsgList;
class TBaseMessage;
// Shows the set of a list's one selected message, or of the list itself
// without one, in the properties window in place of what it showed.
void ShowListItemProperties(TMsgList &list, TBaseMessage *message);

class TXmtWindow;
// A transmit-list document's window follows the application's connection
// and time-format events and the receive/transmit fonts and colours.
void AttachTransmitWindow(TXmtWindow *window);

class QMenu;
class QString;
// The popup of the receive (received) or transmit list of the
// receive/transmit window: first, when the mouse is over a variable, the
// item that adds it to the watch window, then the program's list commands.
QMenu *BuildListPopup(bool received, const QString &variable);
