// The colours of the main program's style that add-ins and packages ask the
// host for (IApplication.GetStyleColor), so that their windows match the
// main window in the light and the dark style.
#pragma once

#include "common/controls/ZentColors.h"

#include <QPalette>

namespace StyleColors {

// The colour of index in the style in force: 0 to 5 the standard skin's
// fixed colours, or in the dark style the colours of its palette (window
// body 0 and 1, selected body 2, selected border 3 and 5, hot body 4);
// 6 to 14 the dock palette, which follows the dark style; any other index 0.
TColor GetStyleColor(int index, bool darkStyle);

// The palette of the dark style (with the Fusion widget style).
QPalette DarkPalette();

} // namespace StyleColors
