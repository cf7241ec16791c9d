#pragma once

// The argument variables of the external tools as the dialogs offer them:
// the two menus (arguments, initial folder) with the variable number of
// each item, the test whether a text holds a variable, and the insertion
// of "$(name)" at the caret.

#include "common/ZentResourceStrings.h"

#include <QString>
#include <QVector>

struct TToolVariableItem
{
    enum TKind { ikVariable, ikSeparator, ikSubmenuBegin, ikSubmenuEnd } Kind = ikVariable;
    int Number = -1;                      // the host's variable number
    const TResStringRec *Text = nullptr;  // also the submenu's caption
};

namespace ToolVariables {

// In menu order; the "Default Directories" submenu lies between its begin
// and end items.
const QVector<TToolVariableItem> &ArgumentsMenu();
const QVector<TToolVariableItem> &DirectoryMenu();

// Whether the text holds "$(" letters ")" (at least one letter).
bool HasVariable(const QString &text);
// "$(name)" inserted at the caret (clamped to the text); *caret moves
// behind the insertion.
QString Insert(const QString &text, int *caret, const QString &name);

} // namespace ToolVariables
