// The top visible row of a tree view as a position among all of its rows in
// display order (depth first, children of collapsed rows included), so that
// a tree rebuilt with the same shape scrolls back to where it was.
#pragma once

class QTreeView;

namespace TreeTopRow {

// The position of the row at the top of the view; -1 when the view shows no row.
int Position(const QTreeView *view);
// Scrolls the row at that position to the top; false (and nothing scrolled)
// when the tree holds no row there.
bool Restore(QTreeView *view, int position);

} // namespace TreeTopRow
