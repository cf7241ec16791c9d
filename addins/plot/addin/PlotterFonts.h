#pragma once
// Plot fonts (pixel heights, style bits, stored colours) as the font
// picker's fonts (point sizes, a font and its colour), and back.

#include "addins/plot/model/PlotGroups.h"
#include "common/controls/MyFontDialog.h"

namespace PlotterFonts {

TzentFont ToPickerFont(const TPlotFont &font);
// Keeps what the picker does not carry (character set, pitch, quality, orientation) from base.
TPlotFont FromPickerFont(const TzentFont &font, const TPlotFont &base);

} // namespace PlotterFonts
