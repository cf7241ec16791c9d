/*
 * Converts between a plot font, which has a pixel height and style bits, and the picker's QFont
 * with its colour, rounding sizes to whole points and pixels on the way.
 */
#include "addins/plot/addin/PlotterFonts.h"

#include <cmath>

namespace PlotterFonts {

// The suite's plots are laid out for 96 pixels per inch.
TzentFont ToPickerFont(const TPlotFont &font)
{
    TzentFont result;
    result.Font = QFont(font.Name);
    // The sign of the height is dropped and zero counts as 11 pixels: 11 * 72 / 96 is 8.25, which
    // becomes 8 points.
    const int pixels = font.Height == 0 ? 11 : std::abs(font.Height);
    result.Font.setPointSize(qMax(1, int(std::lround(pixels * 72.0 / 96.0))));
    result.Font.setBold(font.Style & TPlotFont::Bold);
    result.Font.setItalic(font.Style & TPlotFont::Italic);
    result.Font.setUnderline(font.Style & TPlotFont::Underline);
    result.Font.setStrikeOut(font.Style & TPlotFont::StrikeOut);
    result.Color = TColor(font.Color);
    return result;
}

TPlotFont FromPickerFont(const TzentFont &font, const TPlotFont &base)
{
    TPlotFont result = base;
    result.Name = font.Font.family();
    // 8 points give 10.67 pixels, stored as -11. A height of 10 becomes 8 points and so also
    // returns as -11.
    result.Height = -int(std::lround(font.Font.pointSize() * 96.0 / 72.0));
    result.Style = (font.Font.bold() ? TPlotFont::Bold : 0) | (font.Font.italic() ? TPlotFont::Italic : 0)
                   | (font.Font.underline() ? TPlotFont::Underline : 0)
                   | (font.Font.strikeOut() ? TPlotFont::StrikeOut : 0);
    result.Color = int(font.Color);
    return result;
}

} // namespace PlotterFonts
