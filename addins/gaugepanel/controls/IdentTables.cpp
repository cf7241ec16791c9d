/*
 * Translates between colour numbers and their identifiers through one constant table, searched
 * from the top in both directions. Because both functions read the same rows, a name written for a
 * colour reads back as the same number.
 */
#include "addins/gaugepanel/controls/IdentTables.h"

#include <iterator>

namespace IdentTables {

namespace {

// Value holds red in the lowest byte, as clRed 0x0000FF and clBlue 0xFF0000 show.
struct TColorName
{
    std::uint32_t Value;
    const char *Name;
};

// System colours carry FF in the top byte and their index below it: Sys(15), clBtnFace, is
// 0xFF00000F.
constexpr std::uint32_t Sys(int index) { return 0xFF000000u | std::uint32_t(index); }

// The first match wins, so a second name for an existing value would be read but never written.
// Index 25 has no row and therefore no name.
const TColorName Colors[] = {
    {0x000000, "clBlack"},     {0x000080, "clMaroon"},    {0x008000, "clGreen"},
    {0x008080, "clOlive"},     {0x800000, "clNavy"},      {0x800080, "clPurple"},
    {0x808000, "clTeal"},      {0x808080, "clGray"},      {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},       {0x00FF00, "clLime"},      {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},      {0xFF00FF, "clFuchsia"},   {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},     {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},     {0xA4A0A0, "clMedGray"},   {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"}, {Sys(0), "clScrollBar"},   {Sys(1), "clBackground"},
    {Sys(2), "clActiveCaption"}, {Sys(3), "clInactiveCaption"}, {Sys(4), "clMenu"},
    {Sys(5), "clWindow"},      {Sys(6), "clWindowFrame"}, {Sys(7), "clMenuText"},
    {Sys(8), "clWindowText"},  {Sys(9), "clCaptionText"}, {Sys(10), "clActiveBorder"},
    {Sys(11), "clInactiveBorder"}, {Sys(12), "clAppWorkSpace"}, {Sys(13), "clHighlight"},
    {Sys(14), "clHighlightText"}, {Sys(15), "clBtnFace"}, {Sys(16), "clBtnShadow"},
    {Sys(17), "clGrayText"},   {Sys(18), "clBtnText"},    {Sys(19), "clInactiveCaptionText"},
    {Sys(20), "clBtnHighlight"}, {Sys(21), "cl3DDkShadow"}, {Sys(22), "cl3DLight"},
    {Sys(23), "clInfoText"},   {Sys(24), "clInfoBk"},     {Sys(26), "clHotLight"},
    {Sys(27), "clGradientActiveCaption"}, {Sys(28), "clGradientInactiveCaption"},
    {Sys(29), "clMenuHighlight"}, {Sys(30), "clMenuBar"},
};

} // namespace

bool ColorToIdent(std::uint32_t color, QString &name)
{
    for (const TColorName &c : Colors)
        if (c.Value == color) {
            name = QString::fromLatin1(c.Name);
            return true;
        }
    // With no match the name is left untouched, and the caller has to write the number itself.
    return false;
}

bool IdentToColor(const QString &name, std::uint32_t &color)
{
    for (const TColorName &c : Colors)
        if (name.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0) {
            // Set on a match alone, so a caller's earlier colour survives an unknown name.
            color = c.Value;
            return true;
        }
    return false;
}

} // namespace IdentTables
