/*
 * Translates shortcuts between Qt key combinations and the stored words, both ways over the one
 * table kKeys. FromKey reduces the key to a byte with codeOf and then adds the modifier bits;
 * ToKey splits the word again and looks the byte up by range first, by table second. The two
 * sequence functions only wrap these. No state is kept, but a change to a range in codeOf needs
 * the same change in ToKey, or shortcuts stop surviving the round trip.
 */
#include "veltrix/ui/services/VirtualKeys.h"

#include <iterator>

namespace {

struct TKeyPair {
    quint8 vk;
    Qt::Key key;
    // Qt gives a keypad key the same code as its twin and marks it with KeypadModifier, so this
    // flag is what separates 0x61 from the digit 1.
    bool keypad;
};

// Letters and digits keep their codes; everything else is listed.
const TKeyPair kKeys[] = {
    {0x08, Qt::Key_Backspace, false}, {0x09, Qt::Key_Tab, false},     {0x0D, Qt::Key_Return, false},
    {0x10, Qt::Key_Shift, false},     {0x11, Qt::Key_Control, false}, {0x12, Qt::Key_Alt, false},
    {0x13, Qt::Key_Pause, false},     {0x14, Qt::Key_CapsLock, false}, {0x1B, Qt::Key_Escape, false},
    {0x20, Qt::Key_Space, false},     {0x21, Qt::Key_PageUp, false},  {0x22, Qt::Key_PageDown, false},
    {0x23, Qt::Key_End, false},       {0x24, Qt::Key_Home, false},    {0x25, Qt::Key_Left, false},
    {0x26, Qt::Key_Up, false},        {0x27, Qt::Key_Right, false},   {0x28, Qt::Key_Down, false},
    {0x2C, Qt::Key_Print, false},     {0x2D, Qt::Key_Insert, false},  {0x2E, Qt::Key_Delete, false},
    {0x2F, Qt::Key_Help, false},      {0x5D, Qt::Key_Menu, false},
    {0x60, Qt::Key_0, true}, {0x61, Qt::Key_1, true}, {0x62, Qt::Key_2, true}, {0x63, Qt::Key_3, true},
    {0x64, Qt::Key_4, true}, {0x65, Qt::Key_5, true}, {0x66, Qt::Key_6, true}, {0x67, Qt::Key_7, true},
    {0x68, Qt::Key_8, true}, {0x69, Qt::Key_9, true},
    {0x6A, Qt::Key_Asterisk, true},   {0x6B, Qt::Key_Plus, true},     {0x6D, Qt::Key_Minus, true},
    {0x6E, Qt::Key_Period, true},     {0x6F, Qt::Key_Slash, true},
    {0x90, Qt::Key_NumLock, false},   {0x91, Qt::Key_ScrollLock, false},
    {0xBA, Qt::Key_Semicolon, false}, {0xBB, Qt::Key_Equal, false},   {0xBC, Qt::Key_Comma, false},
    {0xBD, Qt::Key_Minus, false},     {0xBE, Qt::Key_Period, false},  {0xBF, Qt::Key_Slash, false},
    {0xC0, Qt::Key_QuoteLeft, false}, {0xDB, Qt::Key_BracketLeft, false}, {0xDC, Qt::Key_Backslash, false},
    {0xDD, Qt::Key_BracketRight, false}, {0xDE, Qt::Key_Apostrophe, false},
};

quint8 codeOf(Qt::Key key, bool keypad)
{
    // Keypad digits must not be taken here: Key_5 alone gives 0x35, with the keypad flag it falls
    // through to the table and gives 0x65.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (!keypad && key >= Qt::Key_0 && key <= Qt::Key_9))
        return quint8(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return quint8(0x70 + (key - Qt::Key_F1));
    // Qt's separate keypad Enter shares the code of Return, so ToKey gives it back as Key_Return.
    if (key == Qt::Key_Enter)
        return 0x0D;
    // Qt reports Shift+Tab as Key_Backtab; with the Shift bit added by FromKey it becomes 0x2009.
    if (key == Qt::Key_Backtab)
        return 0x09;
    for (const TKeyPair &p : kKeys)
        if (p.key == key && p.keypad == keypad)
            return p.vk;
    // Home pressed on the keypad, for example, still finds 0x24.
    for (const TKeyPair &p : kKeys)   // a key that exists only on one of them
        if (p.key == key)
            return p.vk;
    return 0;
}

} // namespace

TShortCut VirtualKeys::FromKey(QKeyCombination key)
{
    const Qt::KeyboardModifiers mods = key.keyboardModifiers();
    const quint8 vk = codeOf(key.key(), mods.testFlag(Qt::KeypadModifier));
    if (vk == 0 || vk == 0x10 || vk == 0x11 || vk == 0x12)
        return 0;
    TShortCut sc = vk;
    if (mods.testFlag(Qt::ShiftModifier))
        sc |= kShift;
    if (mods.testFlag(Qt::ControlModifier))
        sc |= kCtrl;
    if (mods.testFlag(Qt::AltModifier))
        sc |= kAlt;
    return sc;
}

TShortCut VirtualKeys::FromSequence(const QKeySequence &sequence)
{
    return sequence.isEmpty() ? 0 : FromKey(sequence[0]);
}

QKeyCombination VirtualKeys::ToKey(TShortCut shortcut)
{
    const quint8 vk = quint8(shortcut & 0xFF);
    Qt::KeyboardModifiers mods;
    if (shortcut & kShift)
        mods |= Qt::ShiftModifier;
    if (shortcut & kCtrl)
        mods |= Qt::ControlModifier;
    if (shortcut & kAlt)
        mods |= Qt::AltModifier;
    Qt::Key key = Qt::Key_unknown;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        key = Qt::Key(vk);
    else if (vk >= 0x70 && vk <= 0x87)
        key = Qt::Key(Qt::Key_F1 + (vk - 0x70));
    else
        for (const TKeyPair &p : kKeys)
            if (p.vk == vk) {
                key = p.key;
                if (p.keypad)
                    mods |= Qt::KeypadModifier;
                break;
            }
    return QKeyCombination(mods, key);
}

QKeySequence VirtualKeys::ToSequence(TShortCut shortcut)
{
    const QKeyCombination key = ToKey(shortcut);
    // A word with modifier bits alone, such as 0x4000, has no key and gives an empty sequence too.
    return shortcut == 0 || key.key() == Qt::Key_unknown ? QKeySequence() : QKeySequence(key);
}

bool VirtualKeys::IsShortcutKey(TShortCut shortcut)
{
    const int vk = shortcut & 0xFF;
    // The modifier bits are masked off first, so Ctrl+Tab (0x4009) is refused just like Tab.
    return vk >= 32 || vk == 0x13;
}
