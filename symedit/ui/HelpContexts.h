#pragma once
// Which help topic F1 opens: in the property area the kind of the selected navigator node
// decides, elsewhere the "helpContext" of the focused widget or its nearest parent.

#include "symedit/model/SymTypes.h"

#include <QString>

class QWidget;

namespace symedit {

// The property page's context for a node kind; 0 for kinds without one.
int PropertyHelpContext(TNodeKind kind);
// The "helpContext" property of the widget or its nearest parent that has one; 0 for none.
int WidgetHelpContext(const QWidget *widget);
// The help page's anchor of a context ("ctx13500"); empty for 0 (the contents).
QString HelpTopic(int context);

} // namespace symedit
