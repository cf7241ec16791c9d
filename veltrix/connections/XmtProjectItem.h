// The transmit list in the project: the project's own list keeps its
// user-created rows as child items of the project's transmit list item (one
// item per row, in display order) and its sort settings as that item's
// attributes; a transmit-list document keeps only its sort settings, on the
// file item of the project. Rows come back in the order they were written;
// an item without a bus, or an item of an older version without its
// identifier, type or length, is skipped.
#pragma once

class TMsgBuff;
class TConnection;
class TProjectItem;
class TVTAttributes;
class TXmtMessages;
class TXmtMsg;

namespace XmtProjectItem {

// One row into its item (its attributes are replaced).
void SaveRow(const TXmtMsg &row, TProjectItem &item);
// The frame and connection of a row item; false skips the item.
bool ReadRow(const TVTAttributes &attributes, TMsgBuff &msg, TConnection *&connection);

// "SortColumn" (only when sorted) and "SortDescending" (only when descending).
void SaveSort(const TXmtMessages &list, TVTAttributes &attributes);
// The sort settings; a column out of range reads as unsorted, the direction
// counts only when a column is set.
void LoadSort(TXmtMessages &list, const TVTAttributes &attributes);

} // namespace XmtProjectItem
