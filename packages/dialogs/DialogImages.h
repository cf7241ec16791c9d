#pragma once

// The pictures of the dialog packages, drawn in code (our own pictures):
// small symbols on transparent ground, in the sizes the forms ask for.
#include <QPixmap>

namespace DialogImages {

enum TPicture {
    piHelp, piAdd, piDelete, piMoveDown, piMoveUp, piRefresh, piBrowse,
    piLargeIcons, piSmallIcons, piSearch, piClear, piSignal, piVirtualSignal,
    piNetCAN, piNetFD, piHardwareVirtual, piHardwareCard, piHardwareUSB, piHardwareDongle,
    piHardwarePCCard, piHardwareLAN, piHardwareOther, piDocument, piProject, piQuestion, piWarning,
    piVariable, piCopy, piMacroFile, piKey
};

// The picture in size x size pixels; disabled gives the greyed form.
QPixmap Picture(TPicture picture, int size = 16, bool disabled = false);

} // namespace DialogImages
