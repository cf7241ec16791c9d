#pragma once
// Renaming a navigator node in place, without the tree: which nodes may be edited, the text
// the editor starts with (a symbol's name without its CAN ID part), the model's name check,
// and the node text after the rename. The name itself goes through TPropertyCommit.

#include "symedit/views/core/NodeData.h"

#include <QString>

namespace symedit {

// Roots (level 0) never; enums, symbols, multiplexers, variables, virtual variables and
// signals on the other levels.
bool CanEditLabel(const TTreeNodeData *node, int level);
// The text the label editor holds.
QString LabelEditorText(const TTreeNodeData &node, const QString &nodeText);
// The tag of the name field of the node's page (enum 70, symbol 4, multiplexer 16, variable
// 28, signal 300); -1 for the kinds without one.
int LabelNameTag(TNodeKind kind);
// Empty when the model takes the name, else the message to show (the editor stays open).
QString CheckLabelName(const TTreeNodeData &node, const QString &name);
// The node's text after its object was renamed: a symbol's name with its CAN ID part.
QString RenamedNodeText(const TTreeNodeData &node);

} // namespace symedit
