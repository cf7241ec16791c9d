/*
 * Gives each caption, label and message of the dialog a resource name and an English text. An
 * ampersand in a label makes the letter after it the Alt shortcut in Qt, and %s marks the place
 * for a name filled in at run time.
 */
#pragma once
// The texts of the panel properties dialog.

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(DlgProp_Caption, "Panel Properties");
ZENT_RESOURCESTRING(DlgProp_TabGeneral, "General");
ZENT_RESOURCESTRING(DlgProp_TabScenes, "Scenes");
ZENT_RESOURCESTRING(DlgProp_TabAbout, "About");
ZENT_RESOURCESTRING(DlgProp_GroupMode, "Mode");
ZENT_RESOURCESTRING(DlgProp_Design, "&Design");
ZENT_RESOURCESTRING(DlgProp_Run, "&Run");
ZENT_RESOURCESTRING(DlgProp_GroupFrameRate, "Update Frame Rate");
ZENT_RESOURCESTRING(DlgProp_Automatic, "Automatic");
ZENT_RESOURCESTRING(DlgProp_Hz, "Hz");
ZENT_RESOURCESTRING(DlgProp_GroupGrid, "Grid");
// The letters S and C serve twice, here and in the color label on "General" and again in the two
// scene labels on "Scenes". Within one page each letter must stay unique, and A is taken by the
// Apply button below all pages.
ZENT_RESOURCESTRING(DlgProp_GridShow, "&Show");
ZENT_RESOURCESTRING(DlgProp_GridSnap, "Snap to &Grid");
ZENT_RESOURCESTRING(DlgProp_GridSize, "Si&ze:");
ZENT_RESOURCESTRING(DlgProp_GridX, "&X:");
ZENT_RESOURCESTRING(DlgProp_GridY, "&Y:");
ZENT_RESOURCESTRING(DlgProp_GridColor, "&Color:");
ZENT_RESOURCESTRING(DlgProp_SceneSignal, "&Scene switching Signal:");
ZENT_RESOURCESTRING(DlgProp_SceneList, "S&cenes:");
ZENT_RESOURCESTRING(DlgProp_ColName, "Name");
ZENT_RESOURCESTRING(DlgProp_ColSwitchValue, "Switch Value");
ZENT_RESOURCESTRING(DlgProp_Apply, "&Apply");
ZENT_RESOURCESTRING(DlgProp_StringSignal, "Signals of type 'String' cannot be used as Scene switching signal.");
// The %s takes the refused name. By this wording "Scene_1" is valid and "1Scene" is not; change
// the text together with the check it describes.
ZENT_RESOURCESTRING(DlgProp_InvalidName,
                    "'%s' is not a valid Scene name! \n \nA valid Scene name begins with one of the characters "
                    "'A'..'Z','a'..'z', '_', followed by zero or more of the characters 'A'..'Z', 'a'..'z', '0'..'9', '_'");
ZENT_RESOURCESTRING(DlgProp_NameInUse, "The name '%s' is already in use by another Scene!");
ZENT_RESOURCESTRING(DlgProp_Version, "Version");
ZENT_RESOURCESTRING(DlgProp_Copyright, "Copyright");
ZENT_RESOURCESTRING(DlgProp_AllRightsReserved, "All rights reserved.");
ZENT_RESOURCESTRING(DlgProp_HelpMissing, "The help file %s was not found.");
ZENT_RESOURCESTRING(DlgProp_SettingsNotWritten, "The settings of the Instruments Panel could not be saved.");
ZENT_RESOURCESTRING(Dlg_OK, "OK");
ZENT_RESOURCESTRING(Dlg_Cancel, "Cancel");
ZENT_RESOURCESTRING(Dlg_Help, "Help");
