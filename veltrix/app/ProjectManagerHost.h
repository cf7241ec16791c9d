// The project manager window as the rest of the program reaches it
// (IProjectManager.ShowFile): shows an item of the open project, selected in
// its tree. The window enters itself while it exists; without it nothing is
// shown.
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
} // namespace ProjectManagerHost
