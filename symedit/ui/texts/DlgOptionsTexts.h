/*
 * Declares the wording of the options dialog, from page titles and headings to labels and list
 * entries, as constants that other code refers to by name. AddDlgOptionsTexts hands the same
 * constants to a string list, so a text added here also needs an entry in that function.
 */
#pragma once

// The texts of the options dialog (German in the program's localization resource).

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(DlgOptions_Caption, "Options");
ZENT_RESOURCESTRING(DlgOptions_Page_General, "General");
ZENT_RESOURCESTRING(DlgOptions_Page_Layout, "Layout Display");
ZENT_RESOURCESTRING(DlgOptions_Page_Items, "Items");
ZENT_RESOURCESTRING(DlgOptions_Page_Advanced, "Advanced");
ZENT_RESOURCESTRING(DlgOptions_Head_Environment, "Environment");
ZENT_RESOURCESTRING(DlgOptions_Head_Settings, "Settings");
ZENT_RESOURCESTRING(DlgOptions_Head_Colors, "Colors");
ZENT_RESOURCESTRING(DlgOptions_Head_Defaults, "Defaults");
ZENT_RESOURCESTRING(DlgOptions_Head_Advanced, "Avanced Settings");
ZENT_RESOURCESTRING(DlgOptions_Label_ShowStatusBar, "Show Status &Bar");
// The ampersand marks the next letter as the keyboard mnemonic, here U, and is not shown itself. A
// changed or translated wording needs its own ampersand, placed on a letter that does not clash
// with its neighbours on the same page.
ZENT_RESOURCESTRING(DlgOptions_Label_Language, "Lang&uage:");
ZENT_RESOURCESTRING(DlgOptions_Item_Automatic, "Automatic");
ZENT_RESOURCESTRING(DlgOptions_Item_English, "English");
ZENT_RESOURCESTRING(DlgOptions_Item_German, "German");
ZENT_RESOURCESTRING(DlgOptions_Label_StartBitFormat, "Display Format of Start Bit Position");
ZENT_RESOURCESTRING(DlgOptions_Label_Motorola, "Motorola:");
ZENT_RESOURCESTRING(DlgOptions_Label_Intel, "Intel:");
ZENT_RESOURCESTRING(DlgOptions_Item_ForwardLSB, "Forward LSB");
ZENT_RESOURCESTRING(DlgOptions_Item_ForwardMSB, "Forward MSB");
ZENT_RESOURCESTRING(DlgOptions_Item_Sequential, "Sequential");
ZENT_RESOURCESTRING(DlgOptions_Item_Standard, "Standard");
ZENT_RESOURCESTRING(DlgOptions_Label_NumberFormat, "CAN ID Number Format");
// The mnemonic sits on the second letter, E, while the hexadecimal choice uses X, so the two
// number formats can be told apart by key.
ZENT_RESOURCESTRING(DlgOptions_Label_Decimal, "D&ecimal");
ZENT_RESOURCESTRING(DlgOptions_Label_Hexadecimal, "He&xadecimal");
ZENT_RESOURCESTRING(DlgOptions_Label_DefaultFormat, "Default Symbols File Format:");
ZENT_RESOURCESTRING(DlgOptions_Label_BitIndex, "Bit &Index:");
ZENT_RESOURCESTRING(DlgOptions_Item_Inverted, "Inverted");
ZENT_RESOURCESTRING(DlgOptions_Label_ShowName, "Show Item &Name");
ZENT_RESOURCESTRING(DlgOptions_Label_ShowHint, "Show &Hint");
ZENT_RESOURCESTRING(DlgOptions_Label_AutoSize, "Auto-size &Layout Grid");
ZENT_RESOURCESTRING(DlgOptions_Label_AutoDataLen, "Automatic &Data Length Correction");
ZENT_RESOURCESTRING(DlgOptions_Label_TextColor, "&Text Color:");
ZENT_RESOURCESTRING(DlgOptions_Label_SelColor, "&Selected Color:");
ZENT_RESOURCESTRING(DlgOptions_Label_Items, "&Items:");
ZENT_RESOURCESTRING(DlgOptions_Label_Color, "&Color:");
ZENT_RESOURCESTRING(DlgOptions_Label_Warnings, "&Warnings:");
ZENT_RESOURCESTRING(DlgOptions_Button_ResetColors, "Reset Colors");
ZENT_RESOURCESTRING(DlgOptions_Item_BeyondDataLength, "Beyond Data Length");
ZENT_RESOURCESTRING(DlgOptions_Item_Unused, "Unused");
ZENT_RESOURCESTRING(DlgOptions_Item_Multiplexer, "Multiplexer");
// The %d stands for a number filled in at run time, so a translation has to keep it.
ZENT_RESOURCESTRING(DlgOptions_Item_VariableFmt, "Variable %d");
// The %s takes a string between the quotes; its type must match the argument passed, so it cannot
// be swapped for %d.
ZENT_RESOURCESTRING(DlgOptions_Label_AlreadyAssigned, "Already assigned from '%s'");
ZENT_RESOURCESTRING(DlgOptions_Label_TypeOfNewSym, "Type of new Symbol:");
ZENT_RESOURCESTRING(DlgOptions_Label_LenOfNewSym, "Data Length of new Symbol:");
ZENT_RESOURCESTRING(DlgOptions_Label_OptimizeEnums, "Enum optimization while importing of CANdb files");
ZENT_RESOURCESTRING(DlgOptions_Label_AssignMuxVtNames, "Use Value Tables for Multiplexer while importing of CANdb files");

void AddDlgOptionsTexts(TzentResourceStrings &strings);

} // namespace symedit
