#pragma once

// Display texts of keyboard shortcuts with localized key names: a 16-bit
// shortcut holds the virtual key in its low byte and the modifiers in bits
// 2000h (Shift), 4000h (Ctrl) and 8000h (Alt).

#include <QString>

#include <cstdint>

namespace NetConfig {

// Takes the current localized texts of BkSp, Ctrl+, Del, Ins, Shift+ and Space.
void LocalizeKeyNames();
QString ShortCutToDisplayText(uint16_t shortCut);

} // namespace NetConfig
