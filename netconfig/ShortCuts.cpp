/*
 * Turns a 16-bit shortcut into the text shown to the user. Both public functions share one table
 * of key names: LocalizeKeyNames overwrites six of its entries and ShortCutToDisplayText reads
 * them. A text made earlier keeps the old words, so localize first and build the texts afterwards.
 */
#include "netconfig/ShortCuts.h"

#include "netconfig/NetConfigTexts.h"

namespace NetConfig {

namespace {

// The run from kSpace to kDown follows the key codes 32 to 40, because ShortCutToDisplayText
// indexes it by offset: code 37 gives kSpace + 5, which is kLeft. g_names must keep the same
// order.
enum { kBkSp, kTab, kEsc, kEnter, kSpace, kPgUp, kPgDn, kEnd, kHome, kLeft, kUp, kRight, kDown, kIns, kDel,
       kShift, kCtrl, kAlt, kCount };

QString g_names[kCount] = {"BkSp", "Tab", "Esc", "Enter", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up",
                           "Right", "Down", "Ins", "Del", "Shift+", "Ctrl+", "Alt+"};

// The names the keyboard layer gives the keys the table has no entry for.
QString SystemKeyName(int vk)
{
    switch (vk) {
    case 19: return QStringLiteral("Pause");
    case 20: return QStringLiteral("Caps Lock");
    case 44: return QStringLiteral("Print Screen");
    case 106: return QStringLiteral("Num *");
    case 107: return QStringLiteral("Num +");
    case 109: return QStringLiteral("Num -");
    case 110: return QStringLiteral("Num Del");
    case 111: return QStringLiteral("Num /");
    case 144: return QStringLiteral("Num Lock");
    case 145: return QStringLiteral("Scroll Lock");
    case 186: return QStringLiteral(";");
    case 187: return QStringLiteral("=");
    case 188: return QStringLiteral(",");
    case 189: return QStringLiteral("-");
    case 190: return QStringLiteral(".");
    case 191: return QStringLiteral("/");
    default: return QString(); // no scan code
    }
}

} // namespace

// The other entries, such as Enter and Alt+, stay as the table sets them. Modifier texts must
// bring their own plus sign, since ShortCutToDisplayText joins the parts with nothing between
// them.
void LocalizeKeyNames()
{
    g_names[kBkSp] = ZentGetResourceString(ShortCuts_mkcBkSp);
    g_names[kCtrl] = ZentGetResourceString(ShortCuts_mkcCtrl);
    g_names[kDel] = ZentGetResourceString(ShortCuts_mkcDel);
    g_names[kIns] = ZentGetResourceString(ShortCuts_mkcIns);
    g_names[kShift] = ZentGetResourceString(ShortCuts_mkcShift);
    g_names[kSpace] = ZentGetResourceString(ShortCuts_mkcSpace);
}

QString ShortCutToDisplayText(uint16_t shortCut)
{
    const int vk = shortCut & 0xFF;
    QString name;
    if (vk == 8)
        name = g_names[kBkSp];
    else if (vk == 9)
        name = g_names[kTab];
    else if (vk == 13)
        name = g_names[kEnter];
    else if (vk == 27)
        name = g_names[kEsc];
    else if (vk >= 32 && vk <= 40)
        name = g_names[kSpace + (vk - 32)];
    else if (vk == 45)
        name = g_names[kIns];
    else if (vk == 46)
        name = g_names[kDel];
    else if ((vk >= 48 && vk <= 57) || (vk >= 65 && vk <= 90))
        name = QChar(vk);
    else if (vk >= 96 && vk <= 105)
        name = QChar('0' + vk - 96);
    else if (vk >= 112 && vk <= 135)
        name = QStringLiteral("F%1").arg(vk - 111);
    else
        name = SystemKeyName(vk);
    // A key without a name gives an empty text even when modifiers are set, so a bare Ctrl+ is not
    // returned.
    if (name.isEmpty())
        return QString();
    // Modifiers come in the fixed order Shift, Ctrl, Alt: 6041h with the built-in names becomes
    // Shift+Ctrl+A.
    QString text;
    if (shortCut & 0x2000)
        text += g_names[kShift];
    if (shortCut & 0x4000)
        text += g_names[kCtrl];
    if (shortCut & 0x8000)
        text += g_names[kAlt];
    return text + name;
}

} // namespace NetConfig
