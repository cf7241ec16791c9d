#pragma once
// The model side of the navigator's Clone, Delete and Delete All commands and of the name
// check of a typed name; the tree follows what these report.

#include "symedit/views/core/NodeData.h"

#include <QString>

namespace symedit {

class TAppSymbols;

// Whether the Delete command asks for and deletes this kind.
bool IsDeletableKind(TNodeKind kind);
// The model's copy of the node's object, validated; nullptr for the kinds without a copy.
void *CloneNodeObject(TAppSymbols &model, const TTreeNodeData &node);
// Deletes the node's object and validates what depended on it. siblingIndex is the node's
// position among its siblings: a root's list is only deleted from within its count. A signal
// takes its placements with it. False when nothing was deleted.
bool DeleteNodeObject(TAppSymbols &model, const TTreeNodeData &node, int siblingIndex);
// True when the model rejects the name for the node's object (in use or invalid); the name
// then holds the object's current name again.
bool RejectNewName(const TTreeNodeData *node, QString &name);

} // namespace symedit
