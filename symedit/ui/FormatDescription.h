#pragma once
// The small HTML page that tells what a symbol file format version offers, in the enabled
// (white) or disabled (grey) look of the file selection dialog.

#include <QString>

namespace symedit {

// version: 0x301, 0x500 or 0x600; any other shows "?" without the usable-in line.
QString BuildFormatDescriptionHtml(int version, bool enabled);

} // namespace symedit
