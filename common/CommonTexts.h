/*
 * Ties the English wording of short interface texts to identifiers, one ZENT_RESOURCESTRING line
 * for each text. The message-box words stand alone, while the key names and modifier prefixes are
 * pieces to be joined into one shortcut text. The colour names can also be reached by position
 * through VTCommonColorNames. That table has the fixed bound 52, the same as the number of clName
 * entries here, so adding or removing a colour must be matched in the bound and in the table.
 */
#pragma once

#include "common/ZentResourceStrings.h"

// The localizable texts of the common library: the message-box words, the
// key names of shortcut texts, the font style words and the names of the
// standard colours. Their
// German texts are in the common library's localization resource.

ZENT_RESOURCESTRING(AfxTools_AfxMsgBoxWarning, "Warning");
ZENT_RESOURCESTRING(AfxTools_AfxMsgBoxError, "Error");
ZENT_RESOURCESTRING(AfxTools_AfxMsgBoxInformation, "Information");
ZENT_RESOURCESTRING(AfxTools_AfxMsgBoxConfirmation, "Confirm");

// The key names carry no separator of their own, so a name can stand alone or follow a modifier
// prefix: Del, or Ctrl+ and Del as Ctrl+Del.
ZENT_RESOURCESTRING(VTCommon_SmkcBkSp, "BkSp");
ZENT_RESOURCESTRING(VTCommon_SmkcTab, "Tab");
ZENT_RESOURCESTRING(VTCommon_SmkcEsc, "Esc");
ZENT_RESOURCESTRING(VTCommon_SmkcEnter, "Enter");
ZENT_RESOURCESTRING(VTCommon_SmkcSpace, "Space");
ZENT_RESOURCESTRING(VTCommon_SmkcPgUp, "PgUp");
ZENT_RESOURCESTRING(VTCommon_SmkcPgDn, "PgDn");
ZENT_RESOURCESTRING(VTCommon_SmkcEnd, "End");
ZENT_RESOURCESTRING(VTCommon_SmkcHome, "Home");
ZENT_RESOURCESTRING(VTCommon_SmkcLeft, "Left");
ZENT_RESOURCESTRING(VTCommon_SmkcUp, "Up");
ZENT_RESOURCESTRING(VTCommon_SmkcRight, "Right");
ZENT_RESOURCESTRING(VTCommon_SmkcDown, "Down");
ZENT_RESOURCESTRING(VTCommon_SmkcIns, "Ins");
ZENT_RESOURCESTRING(VTCommon_SmkcDel, "Del");
// The plus sign is part of the three modifier texts, so the pieces join by plain concatenation:
// Ctrl+ and Home give Ctrl+Home. A translation must keep the sign, or modifier and key run
// together as CtrlHome.
ZENT_RESOURCESTRING(VTCommon_SmkcShift, "Shift+");
ZENT_RESOURCESTRING(VTCommon_SmkcCtrl, "Ctrl+");
ZENT_RESOURCESTRING(VTCommon_SmkcAlt, "Alt+");
ZENT_RESOURCESTRING(VTCommon_SmkcPause, "Pause");
// The font style words of a font's description.
ZENT_RESOURCESTRING(VTCommon_SBold, "Bold");
ZENT_RESOURCESTRING(VTCommon_SItalic, "Italic");
ZENT_RESOURCESTRING(VTCommon_SUnderline, "Underline");
ZENT_RESOURCESTRING(VTCommon_SStrikeout, "Strikeout");

// Black to White are the sixteen basic colours. Each names a fixed colour, unlike the desktop
// colours further down.
ZENT_RESOURCESTRING(VTCommon_clNameBlack, "Black");
ZENT_RESOURCESTRING(VTCommon_clNameMaroon, "Maroon");
ZENT_RESOURCESTRING(VTCommon_clNameGreen, "Green");
ZENT_RESOURCESTRING(VTCommon_clNameOlive, "Olive");
ZENT_RESOURCESTRING(VTCommon_clNameNavy, "Navy");
ZENT_RESOURCESTRING(VTCommon_clNamePurple, "Purple");
ZENT_RESOURCESTRING(VTCommon_clNameTeal, "Teal");
ZENT_RESOURCESTRING(VTCommon_clNameGray, "Gray");
ZENT_RESOURCESTRING(VTCommon_clNameSilver, "Silver");
ZENT_RESOURCESTRING(VTCommon_clNameRed, "Red");
ZENT_RESOURCESTRING(VTCommon_clNameLime, "Lime");
ZENT_RESOURCESTRING(VTCommon_clNameYellow, "Yellow");
ZENT_RESOURCESTRING(VTCommon_clNameBlue, "Blue");
ZENT_RESOURCESTRING(VTCommon_clNameFuchsia, "Fuchsia");
ZENT_RESOURCESTRING(VTCommon_clNameAqua, "Aqua");
ZENT_RESOURCESTRING(VTCommon_clNameWhite, "White");
// Four more fixed colours, which brings their number to 20.
ZENT_RESOURCESTRING(VTCommon_clNameMoneyGreen, "Money Green");
ZENT_RESOURCESTRING(VTCommon_clNameSkyBlue, "Sky Blue");
ZENT_RESOURCESTRING(VTCommon_clNameCream, "Cream");
ZENT_RESOURCESTRING(VTCommon_clNameMedGray, "Medium Gray");
// None and Automatic name no particular colour. The second identifier says Default, but the text
// shown is Automatic.
ZENT_RESOURCESTRING(VTCommon_clNameNone, "None");
ZENT_RESOURCESTRING(VTCommon_clNameDefault, "Automatic");
// From here to Menu Bar the names stand for roles in the Windows colour scheme, 30 in all, and the
// colour behind each depends on the desktop settings. With the 20 fixed colours and the two
// entries above they make up the 52.
ZENT_RESOURCESTRING(VTCommon_clNameScrollBar, "Scroll Bar");
ZENT_RESOURCESTRING(VTCommon_clNameBackground, "Background");
ZENT_RESOURCESTRING(VTCommon_clNameActiveCaption, "Active Caption");
ZENT_RESOURCESTRING(VTCommon_clNameInactiveCaption, "Inactive Caption");
// Menu, Window and Highlight are worded with Background to set them apart from Menu Text, Window
// Text and Highlight Text.
ZENT_RESOURCESTRING(VTCommon_clNameMenu, "Menu Background");
ZENT_RESOURCESTRING(VTCommon_clNameWindow, "Window Background");
ZENT_RESOURCESTRING(VTCommon_clNameWindowFrame, "Window Frame");
ZENT_RESOURCESTRING(VTCommon_clNameMenuText, "Menu Text");
ZENT_RESOURCESTRING(VTCommon_clNameWindowText, "Window Text");
ZENT_RESOURCESTRING(VTCommon_clNameCaptionText, "Caption Text");
ZENT_RESOURCESTRING(VTCommon_clNameActiveBorder, "Active Border");
ZENT_RESOURCESTRING(VTCommon_clNameInactiveBorder, "Inactive Border");
ZENT_RESOURCESTRING(VTCommon_clNameAppWorkSpace, "Application Workspace");
ZENT_RESOURCESTRING(VTCommon_clNameHighlight, "Highlight Background");
ZENT_RESOURCESTRING(VTCommon_clNameHighlightText, "Highlight Text");
ZENT_RESOURCESTRING(VTCommon_clNameBtnFace, "Button Face");
ZENT_RESOURCESTRING(VTCommon_clNameBtnShadow, "Button Shadow");
ZENT_RESOURCESTRING(VTCommon_clNameGrayText, "Gray Text");
ZENT_RESOURCESTRING(VTCommon_clNameBtnText, "Button Text");
ZENT_RESOURCESTRING(VTCommon_clNameInactiveCaptionText, "Inactive Caption Text");
ZENT_RESOURCESTRING(VTCommon_clNameBtnHighlight, "Button Highlight");
ZENT_RESOURCESTRING(VTCommon_clName3DDkShadow, "3D Dark Shadow");
ZENT_RESOURCESTRING(VTCommon_clName3DLight, "3D Light");
ZENT_RESOURCESTRING(VTCommon_clNameInfoText, "Info Text");
ZENT_RESOURCESTRING(VTCommon_clNameInfoBk, "Info Background");
ZENT_RESOURCESTRING(VTCommon_clNameHotLight, "Hot Light");
ZENT_RESOURCESTRING(VTCommon_clNameGradientActiveCaption, "Gradient Active Caption");
ZENT_RESOURCESTRING(VTCommon_clNameGradientInactiveCaption, "Gradient Inactive Caption");
ZENT_RESOURCESTRING(VTCommon_clNameMenuHighlight, "Menu Highlight");
ZENT_RESOURCESTRING(VTCommon_clNameMenuBar, "Menu Bar");

// The 52 colour-name records in the order of the standard colour list.
extern const TResStringRec *const VTCommonColorNames[52];

// Registers the texts above (once; further calls do nothing).
void RegisterCommonTexts();
