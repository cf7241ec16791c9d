#pragma once

#include "common/controls/ZentColors.h"

#include <QPixmap>

// The small colour square shown before a colour's name in lists and grids.
// It has a frame in the list's text colour, so that a colour as light as a
// light list (or as dark as a dark one) still shows; system colours are
// shown as they look now.
namespace ColorSwatch {

QPixmap Pixmap(TColor color, int size, const QColor &frame);

} // namespace ColorSwatch
