#pragma once

#include "common/controls/ZentColors.h"

#include <QPixmap>

// The small colour square shown before a colour's name in lists and grids.
// It has a dark frame, so that white and other light colours still show on
// a white list; system colours are shown as they look now.
namespace ColorSwatch {

QPixmap Pixmap(TColor color, int size);

} // namespace ColorSwatch
