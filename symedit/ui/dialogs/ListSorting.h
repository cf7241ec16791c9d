#pragma once
// How the element list and the navigator order their rows and nodes: the cell comparison by
// column (numbers for the numeric tags, else character codes), the header click's next sort
// order, and the comparison of two navigator nodes.

#include <QString>

namespace symedit {

class TObjectData;

enum TListSortOrder { lsoNone, lsoAscending, lsoDescending };

// The tags whose columns sort as numbers.
bool IsNumericSortTag(int tag);
// -1, 0 or 1. A hidden column, or one without sort order, compares equal; in a numeric
// column "-" and texts that are no number compare as text.
int CompareListCells(const QString &a, const QString &b, int tag, TListSortOrder order, bool columnVisible = true);
// A header click: none and descending become ascending, ascending becomes descending.
TListSortOrder NextSortOrder(TListSortOrder order);
// Element nodes by their texts without regard to case in the user's locale; nodes without
// data or of the roots compare equal.
int CompareNavigatorNodes(const TObjectData *a, const QString &textA, const TObjectData *b, const QString &textB);

} // namespace symedit
