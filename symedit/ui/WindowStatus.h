#pragma once
// What the main window's status bar says about the open file and the selected navigator
// node. Kept apart from the window so the rules are tested without it.

#include "symedit/model/SymTypes.h"

#include <QString>

class QTreeWidgetItem;

namespace symedit {

// The status bar's panels: item count (and the preview's texts), "Modified", "Read-only",
// the file name.
enum TStatusPanel { spItemCount, spModified, spReadOnly, spFileName };

struct TFileStatus
{
    QString Modified;     // panel 1
    QString ReadOnly;     // panel 2
    bool SaveEnabled = false;
};

// Save stays enabled for a new file (it was never written); an open file is saved only
// when it is modified and of the normal type.
TFileStatus FileStatusFor(TFileState state, TFileType type, bool modified);

// The item count of a navigator node for the first panel; empty for kinds without one.
QString ItemCountOf(const QTreeWidgetItem *node);

} // namespace symedit
