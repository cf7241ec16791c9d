/*
 * Ties the name of each dialog text to its English wording, and the dialogs fetch the text by that
 * name through ZentGetResourceString. DialogTexts.cpp lists the same names in a table, which
 * Register passes to the localizer, so a name changed here has to change there too.
 */
#pragma once
// The texts of the symbol editor's dialogs (German in ":/ZENTLOCALIZATION/SymEditDialogs").

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(DlgSearch_Caption, "Search...");
ZENT_RESOURCESTRING(DlgSearch_Label_TextToFind, "&Text to Find:");
ZENT_RESOURCESTRING(DlgSearch_Label_Location, "Location");
ZENT_RESOURCESTRING(DlgSearch_Label_InItemNavigator, "in Item Navigator");
ZENT_RESOURCESTRING(DlgSearch_Label_InObjects, "in Objects");
ZENT_RESOURCESTRING(DlgSearch_Label_Options, "Options");
ZENT_RESOURCESTRING(DlgSearch_Label_CaseSensitive, "Case Sensitive");
ZENT_RESOURCESTRING(DlgSearch_Label_WholeWordsOnly, "Whole Words Only");
ZENT_RESOURCESTRING(DlgSearch_Label_Direction, "Direction");
ZENT_RESOURCESTRING(DlgSearch_Label_Forward, "Forward");
ZENT_RESOURCESTRING(DlgSearch_Label_Backward, "Backward");
ZENT_RESOURCESTRING(DlgSearch_Label_Origin, "Origin");
ZENT_RESOURCESTRING(DlgSearch_Label_FromSelection, "From Selection");
ZENT_RESOURCESTRING(DlgSearch_Label_EntireScope, "Entire Scope");
ZENT_RESOURCESTRING(DlgSearch_Button_Search, "Search");
ZENT_RESOURCESTRING(Localize_Multiplexer, "Multiplexer");
ZENT_RESOURCESTRING(Localize_MessageSignals, "Assigned Signals");

ZENT_RESOURCESTRING(DlgInsight_Caption, "Symbols Insight");
ZENT_RESOURCESTRING(DlgInsight_ButtonedEdit_SearchTextHint, "Search (Ctrl+F)");
ZENT_RESOURCESTRING(DlgInsight_ButtonedEdit_SearchTextRightHint, "Press Escape to cancel searching");
ZENT_RESOURCESTRING(DlgAssignSignal_Caption, "Assign Signal");

ZENT_RESOURCESTRING(DlgEnum_Caption, "Edit Enum Value");
// The %s is filled in at run time, so a translation has to keep it.
ZENT_RESOURCESTRING(DlgEnum_Label_TitelFmt, "Name: %s");
ZENT_RESOURCESTRING(DlgEnum_Label_Value, "Value:");
ZENT_RESOURCESTRING(DlgEnum_Label_String, "String:");
ZENT_RESOURCESTRING(DlgEnum_Label_Comment, "Comment:");

ZENT_RESOURCESTRING(DlgEditJ1939ID_Caption, "Edit J1939 CAN ID");
ZENT_RESOURCESTRING(DlgEditJ1939ID_Label_HexValues, "&Hexadecimal Values");
ZENT_RESOURCESTRING(DlgEditJ1939ID_Label_PGN, "&PGN:");
// R is the mnemonic because P belongs to PGN in the same form; with P on both, Alt+P would be
// ambiguous.
ZENT_RESOURCESTRING(DlgEditJ1939ID_Label_Priority, "P&riority:");
ZENT_RESOURCESTRING(DlgEditJ1939ID_Label_Source, "&Source:");
ZENT_RESOURCESTRING(DlgEditJ1939ID_Label_Destination, "&Destination:");

ZENT_RESOURCESTRING(DlgEditVariables_Caption, "Edit Variables...");
// TKeyValuesModel::headerData lists these four titles in column order, so the order here does not
// decide the order in the grid.
ZENT_RESOURCESTRING(DlgEditVariables_Label_Column_Name, "Name");
ZENT_RESOURCESTRING(DlgEditVariables_Label_Column_Value, "Value");
ZENT_RESOURCESTRING(DlgEditVariables_Label_Column_DataType, "Data Type");
ZENT_RESOURCESTRING(DlgEditVariables_Label_Column_Range, "Range");
ZENT_RESOURCESTRING(DlgEditVariables_Label_HintCaption, "Hint:");
// The text names keys that are bound elsewhere: F2 comes from the grid's EditKeyPressed trigger
// and Escape from Qt's item delegate. Change them together.
ZENT_RESOURCESTRING(DlgEditVariables_Label_Hint, "Press F2 to edit a Variable value, press ESC to cancel editing");

ZENT_RESOURCESTRING(DlgColumns_Caption, "Configure Columns");
// The mnemonic Alt+C moves the focus to the column list, since the dialog makes the list the buddy
// of this label.
ZENT_RESOURCESTRING(DlgColumns_Label_Columns, "&Columns:");
ZENT_RESOURCESTRING(DlgColumns_Button_MoveUp, "Move Up");
ZENT_RESOURCESTRING(DlgColumns_Button_MoveDown, "Move Down");
ZENT_RESOURCESTRING(DlgColumns_Label_Description, "Description");

// The dialogs add their buttons with these texts and a separate role. The role decides what a
// button does, so a translation cannot change its effect.
ZENT_RESOURCESTRING(DlgDialogs_Button_Ok, "OK");
ZENT_RESOURCESTRING(DlgDialogs_Button_Cancel, "Cancel");
ZENT_RESOURCESTRING(DlgDialogs_Button_Help, "&Help");

// The window's messages these dialogs and the search steps show.
ZENT_RESOURCESTRING(Localize_SSearchNotFound, "Search string not found");
// The placeholder is followed by a line with a single space, which separates the message from the
// question.
ZENT_RESOURCESTRING(Localize_SSearchAgain, "%s \r\n \r\nRestart search from beginning?");
// The quotes belong to the text: 12G gives "'12G' is not a hexadecimal or decimal number."
ZENT_RESOURCESTRING(Localize_SErrEditEVVal, "'%s' is not a hexadecimal or decimal number.");
ZENT_RESOURCESTRING(Localize_SInvalidSourceAddress, "Invalid Source Address!");
// TKeyValuesModel::setData shows this when a value confirmed with Enter is refused.
ZENT_RESOURCESTRING(Localize_Error_InvalidValue, "Invalid value or value not within range!");
ZENT_RESOURCESTRING(Localize_SElementExists, "Name is already in use or invalid. \r\nPlease enter a different name.");
// A number takes the place of %d, so 3 gives "Enum3"; the next four work alike.
ZENT_RESOURCESTRING(Localize_SNewEnum, "Enum%d");
ZENT_RESOURCESTRING(Localize_SNewSymbol, "Symbol%d");
ZENT_RESOURCESTRING(Localize_SNewMux, "Multiplexer%d");
ZENT_RESOURCESTRING(Localize_SNewVar, "Variable%d");
ZENT_RESOURCESTRING(Localize_SNewViVar, "VirtualVar%d");
ZENT_RESOURCESTRING(Localize_Error_MsgKeySelection, "No Message Key is selected in the Item Navigator.");
ZENT_RESOURCESTRING(Localize_Error_MsgKeySymNotFound, "The assigned Symbol is not found.");
ZENT_RESOURCESTRING(Localize_Error_MsgKeyNoVariables, "No Variables defined in Symbol '%s'.");

namespace symedit::DialogTexts {
// Registers the texts above with the localizer (once).
void Register();
}
