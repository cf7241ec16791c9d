// The project manager window as the rest of the program reaches it
// (IProjectManager.ShowFile): shows an item of the open project, selected in
// its tree, and takes the mark that the next change of the project comes
// from a command of the main window (what such a command adds is selected).
// The window enters itself while it exists; without it nothing happens.
#pragma once

#include <functional>

class TProjectItem;

namespace ProjectManagerHost {
inline std::function<bool(const TProjectItem *item)> &Slot()
{
    static std::function<bool(const TProjectItem *item)> show;
    return show;
}
inline void Set(std::function<bool(const TProjectItem *item)> show) { Slot() = std::move(show); }
// True when the window exists and shows the item.
inline bool ShowFile(const TProjectItem *item) { return item && Slot() && Slot()(item); }

inline std::function<void(bool userAction)> &UserActionSlot()
{
    static std::function<void(bool userAction)> mark;
    return mark;
}
inline void SetUserAction(std::function<void(bool userAction)> mark) { UserActionSlot() = std::move(mark); }
inline void MarkUserAction(bool userAction)
{
    if (UserActionSlot())
        UserActionSlot()(userAction);
}
} // namespace ProjectManagerHost
