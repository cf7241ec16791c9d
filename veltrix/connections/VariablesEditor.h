// The variables dialog as the transmit and receive windows reach it: the
// symbols' windows fill the seam at start-up; without them nothing opens.
// Edit mode writes the accepted data into the message; inspect mode only
// shows it.
#pragma once

#include <functional>

class QWidget;
class TConnection;
class TMsgBuff;

namespace VariablesEditor {

// True when the dialog opened for a message with a symbol of variables and,
// in edit mode, was left with OK (the message then holds the new data).
using TOpen = std::function<bool(TConnection *connection, TMsgBuff &msg, bool readOnly, QWidget *parent)>;
// Whether a message has a symbol whose variables the dialog can show.
using TCanOpen = std::function<bool(TConnection *connection, const TMsgBuff &msg)>;

void Set(TOpen open, TCanOpen canOpen);
bool CanOpen(TConnection *connection, const TMsgBuff &msg);
bool Open(TConnection *connection, TMsgBuff &msg, bool readOnly, QWidget *parent);

} // namespace VariablesEditor
