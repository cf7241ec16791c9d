// Fills the connections' variables-dialog seam: a message's symbol and
// multiplexer are found in its connection's symbols, and the dialog edits
// or shows the message's data.
#pragma once

class TConnection;
class TMsgBuff;
class TMultiplexer;

namespace VariablesEditorSource {

void Install();
void Uninstall();
// The multiplexer whose variables the dialog shows for the message; none
// without a matching symbol or when it has no variables.
TMultiplexer *MultiplexerOf(TConnection *connection, const TMsgBuff &msg);

} // namespace VariablesEditorSource
