// The fonts and colours a message list or the connections grid takes from
// the program's fonts-and-colours settings. An invalid colour keeps the
// widget's own (the style's) colour; without a selection colour the
// selection is drawn by the style.
#pragma once

#include <QColor>
#include <QFont>

struct TListAppearance {
    QFont font;
    QColor text, back;
    QColor selectedText, selectedBack;
    // The connections grid's meter: bar, its background, the peak mark.
    QColor meter, meterBack, peak;
};
