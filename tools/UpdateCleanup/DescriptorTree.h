#pragma once

#include <QByteArray>
#include <QString>

// Removal of a folder tree that never leaves the folder it starts in. Every
// step goes through the descriptor of the folder it works in (openat with
// O_NOFOLLOW, fdopendir, unlinkat), never through a path: a folder that is
// swapped for a link while the walk runs is removed as the link it has become,
// and what the link points to is never reached. No path length limit applies.
namespace DescriptorTree {

// What a failed removal reports: the entry (relative to the removed folder,
// "." for the folder itself) and the system's reason.
struct TRemoveFailure
{
    QByteArray Entry;
    QString Reason;
};

// Whether `name` names an entry of a folder itself: not empty, not "." or
// "..", without '/' or a null character.
bool IsEntryName(const QByteArray &name);

// Removes the folder `name` inside the open folder `parentFd` with all it
// holds. Links inside are removed, never followed. When `name` is no longer a
// folder (a link or a file took its place), nothing is touched. On failure
// as much as could be removed is gone, the rest stays, and *failure (when
// given) names the first entry that could not be removed. A name that is not
// an entry name (IsEntryName) is refused and nothing is touched.
bool RemoveFolder(int parentFd, const QByteArray &name, TRemoveFailure *failure = nullptr);

} // namespace DescriptorTree
