#include "veltrix/app/StyleColors.h"

namespace {

// 00BBGGRR, as the maker's controls store colours.
constexpr TColor rgb(int r, int g, int b)
{
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

constexpr TColor kSkin[] = {rgb(250, 250, 253), rgb(196, 203, 219), rgb(158, 203, 248),
                            ZentColors::clHighlight, rgb(226, 237, 248), ZentColors::clHighlight};

struct TDockColor {
    TColor standard;
    TColor dark;
};
constexpr TDockColor kDock[] = {
    {rgb(244, 247, 252), rgb(43, 59, 88)},       // 6
    {rgb(143, 173, 206), rgb(255, 240, 208)},    // 7
    {rgb(189, 211, 239), rgb(255, 240, 208)},    // 8
    {ZentColors::clBtnShadow, rgb(255, 232, 166)}, // 9
    {rgb(183, 202, 224), rgb(77, 96, 130)},      // 10
    {rgb(232, 240, 255), rgb(62, 83, 120)},      // 11
    {ZentColors::clBtnShadow, rgb(61, 82, 119)}, // 12
    {ZentColors::clBlack, ZentColors::clBlack},  // 13
    {ZentColors::clBlack, ZentColors::clWhite},  // 14
};
constexpr int kFirstDock = 6;

} // namespace

TColor StyleColors::GetStyleColor(int index, bool darkStyle)
{
    if (index >= 0 && index < kFirstDock)
        return kSkin[index];
    const int dock = index - kFirstDock;
    if (dock >= 0 && dock < int(std::size(kDock)))
        return darkStyle ? kDock[dock].dark : kDock[dock].standard;
    return 0;
}
