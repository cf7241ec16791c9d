// The colours of the main program's style that add-ins and packages ask the
// host for (IApplication.GetStyleColor), so that their windows match the
// main window in the light and the dark style.
#pragma once

#include "common/controls/ZentColors.h"

namespace StyleColors {

// The colour of index in the style in force: 0 to 5 the standard skin's
// fixed colours (this program loads no other skin), 6 to 14 the dock
// palette, which follows the dark style; any other index 0.
TColor GetStyleColor(int index, bool darkStyle);

} // namespace StyleColors
