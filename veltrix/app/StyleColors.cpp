/*
 * Answers colour requests by index from two constant tables, and builds the dark widget palette
 * from the same dark constants, so that both agree. An index below kFirstDock picks from the skin
 * arrays; the next ones pick a row of kDock, with one column per style. Nothing here keeps state:
 * the caller passes the style in.
 */
#include "veltrix/app/StyleColors.h"

namespace {

// 00BBGGRR, as the maker's controls store colours.
constexpr TColor rgb(int r, int g, int b)
{
    // Red sits in the lowest byte: rgb(250, 250, 253) gives 0x00FDFAFA.
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

// The position in the array is the public index, so the order here and in kDarkSkin must stay as
// it is, and both need kFirstDock entries.
constexpr TColor kSkin[] = {rgb(250, 250, 253), rgb(196, 203, 219), rgb(158, 203, 248),
                            ZentColors::clHighlight, rgb(226, 237, 248), ZentColors::clHighlight};

// The dark style's own colours: window body, text, selection, hot item.
constexpr QRgb kDarkWindow = qRgb(45, 45, 48);
constexpr QRgb kDarkBase = qRgb(30, 30, 30);
constexpr QRgb kDarkButton = qRgb(62, 62, 66);
constexpr QRgb kDarkText = qRgb(241, 241, 241);
constexpr QRgb kDarkDisabledText = qRgb(128, 128, 128);
constexpr QRgb kDarkHighlight = qRgb(51, 153, 255);
constexpr QRgb kDarkSelectedBody = qRgb(38, 79, 120);
constexpr QRgb kDarkHotBody = qRgb(80, 80, 84);

// QRgb has red above blue, the reverse of TColor, so the channels are taken apart and reassembled;
// the alpha byte drops out.
constexpr TColor fromRgb(QRgb c) { return rgb(qRed(c), qGreen(c), qBlue(c)); }

constexpr TColor kDarkSkin[] = {fromRgb(kDarkWindow),    fromRgb(kDarkWindow),    fromRgb(kDarkSelectedBody),
                                fromRgb(kDarkHighlight), fromRgb(kDarkHotBody), fromRgb(kDarkHighlight)};

struct TDockColor {
    TColor standard;
    TColor dark;
};
// Rows are found by position, the index less kFirstDock: index 9 reads row 3. A row inserted in
// the middle would renumber those after it.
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
        return darkStyle ? kDarkSkin[index] : kSkin[index];
    const int dock = index - kFirstDock;
    if (dock >= 0 && dock < int(std::size(kDock)))
        return darkStyle ? kDock[dock].dark : kDock[dock].standard;
    // Zero is also black in this format, so a caller cannot tell an unknown index from a black
    // entry.
    return 0;
}

QPalette StyleColors::DarkPalette()
{
    QPalette pal;
    pal.setColor(QPalette::Window, kDarkWindow);
    pal.setColor(QPalette::WindowText, kDarkText);
    pal.setColor(QPalette::Base, kDarkBase);
    pal.setColor(QPalette::AlternateBase, kDarkWindow);
    pal.setColor(QPalette::ToolTipBase, kDarkButton);
    pal.setColor(QPalette::ToolTipText, kDarkText);
    pal.setColor(QPalette::PlaceholderText, kDarkDisabledText);
    pal.setColor(QPalette::Text, kDarkText);
    pal.setColor(QPalette::Button, kDarkButton);
    pal.setColor(QPalette::ButtonText, kDarkText);
    pal.setColor(QPalette::BrightText, Qt::white);
    pal.setColor(QPalette::Light, kDarkHotBody);
    pal.setColor(QPalette::Mid, kDarkButton);
    pal.setColor(QPalette::Dark, kDarkBase);
    pal.setColor(QPalette::Shadow, Qt::black);
    pal.setColor(QPalette::Highlight, kDarkHighlight);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::Link, kDarkHighlight);
    // Setting a role without a group fills all colour groups, so the disabled variants must come
    // after the general ones or they would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, kDarkDisabledText);
    return pal;
}
