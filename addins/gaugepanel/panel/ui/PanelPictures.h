#pragma once

#include <QIcon>
#include <QPixmap>

// The panel window's own pictures, each in a light and a dark form: the
// status bar's items and the structure pane's header buttons. Drawn here
// rather than taken from the host, whose bitmaps the add-in cannot reach.
namespace PanelPictures {

// The status bar's pictures by their numbers: 0 and 1 position, 2 and 3
// size, 4 and 5 structure pane hidden, 6 and 7 shown (the odd ones for the
// dark style), 8 signal. An empty picture for any other number.
enum TStatusPicture {
    spPosition = 0,
    spPositionDark = 1,
    spSize = 2,
    spSizeDark = 3,
    spStructureHidden = 4,
    spStructureHiddenDark = 5,
    spStructureShown = 6,
    spStructureShownDark = 7,
    spSignal = 8
};
QPixmap StatusPicture(int number);

// The structure pane's close button and its dock button (the picture of
// the mode the pane is in: a click changes it).
QIcon CloseButton(bool dark);
QIcon DockButton(bool docked, bool dark);

// The pictures of the panel properties' pages: 0 General (sliders),
// 1 Scenes (stacked pages), 2 About (an information sign).
QIcon TabPicture(int page);

} // namespace PanelPictures
