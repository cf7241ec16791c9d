#pragma once
// Which help topic F1 opens: in the property area the kind of the selected navigator node
// decides, elsewhere the "helpContext" of the focused widget or its nearest parent.

#include "symedit/model/SymTypes.h"
#include "symedit/ui/dialogs/DialogHelp.h"

#include <QString>

namespace symedit {

// The property page's context for a node kind; 0 for kinds without one.
int PropertyHelpContext(TNodeKind kind);
// The help page's anchor of a context ("ctx13500"); empty for 0 (the contents).
QString HelpTopic(int context);

} // namespace symedit
