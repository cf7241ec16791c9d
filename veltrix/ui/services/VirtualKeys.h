// The shortcuts the keyboard map stores (a virtual-key code in the low byte,
// 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt) and the Qt keys they stand for.
// Stored maps and "ShortCuts.dat" keep the virtual-key codes, so that files
// of other installations read the same.
#pragma once

#include "veltrix/app/KeyboardMapIntf.h"

#include <QKeyCombination>
#include <QKeySequence>

namespace VirtualKeys {

constexpr TShortCut kShift = 0x2000;
constexpr TShortCut kCtrl = 0x4000;
constexpr TShortCut kAlt = 0x8000;

// 0 when the key has no virtual-key code (or is a modifier alone).
TShortCut FromKey(QKeyCombination key);
TShortCut FromSequence(const QKeySequence &sequence);   // its first key
// Key_unknown for a code without a Qt key.
QKeyCombination ToKey(TShortCut shortcut);
QKeySequence ToSequence(TShortCut shortcut);            // empty for 0
// Whether the key code alone makes a shortcut: not below 32 (a lone
// modifier, Tab, Enter, Escape), except Pause.
bool IsShortcutKey(TShortCut shortcut);

} // namespace VirtualKeys
