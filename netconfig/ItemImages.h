#pragma once

// The pictures of the tree: device and hardware kinds (0 to 5), nets (6 to
// 10), the collapsed and expanded glyphs (12, 13), driver not started (14),
// net in use (15), computer (16) and CAN FD net (17), drawn in code.

#include <QPixmap>

#include <vector>

namespace NetConfig {

QPixmap ItemImage(int index);
// All of them in order, as an image list for controls that index into one.
std::vector<QPixmap> ItemImageList();

} // namespace NetConfig
