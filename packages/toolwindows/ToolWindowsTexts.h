// The texts of the tool windows (project manager, properties window, tree
// node data), with their German texts.
#pragma once

#include "common/ZentResourceStrings.h"

#include <QString>

// The first argument names the constant that code and the German table refer to, the second is its
// English wording. A change to the placeholders here has to be made in the German row too, since
// the same arguments fill either text.
ZENT_RESOURCESTRING(PrjMngr_Caption, "Project Manager");
ZENT_RESOURCESTRING(PrjMngr_TabProjectFiles, "Files");
ZENT_RESOURCESTRING(PrjMngr_TabProjectItems, "Items");
// Takes the project name: Vehicle test bench gives Project 'Vehicle test bench'. The quotes belong
// to the text, so the name is passed without them.
ZENT_RESOURCESTRING(PrjMngr_ProjectNodeFmt, "Project '%s'");
// The brackets set this apart from the name of a real project.
ZENT_RESOURCESTRING(PrjMngr_NoProject, "(no project open)");
ZENT_RESOURCESTRING(PrjMngr_Connections, "Connections");
ZENT_RESOURCESTRING(PrjMngr_MessageFilters, "Message Filters");
ZENT_RESOURCESTRING(PrjMngr_Macros, "Macros");
ZENT_RESOURCESTRING(PrjMngr_ActiveSymbols, "Active Symbol Files");
ZENT_RESOURCESTRING(PrjMngr_Signals, "Signals");

ZENT_RESOURCESTRING(PrjMngr_ActionFileOpen, "Open");
ZENT_RESOURCESTRING(PrjMngr_ActionItemRemove, "Remove");
ZENT_RESOURCESTRING(PrjMngr_ActionRename, "Rename");
ZENT_RESOURCESTRING(PrjMngr_ActionOpenInSymbolEditor, "Open in Symbol Editor");
ZENT_RESOURCESTRING(PrjMngr_ActionSymbolsDeactivate, "Deactivate");
ZENT_RESOURCESTRING(PrjMngr_ActionItemProperties, "Properties");
ZENT_RESOURCESTRING(PrjMngr_ActionOpenInExplorer, "Open Containing Folder");
ZENT_RESOURCESTRING(PrjMngr_ActionFolderNew, "New Folder");
ZENT_RESOURCESTRING(PrjMngr_ActionItemAdd, "Add");
ZENT_RESOURCESTRING(PrjMngr_ActionItemNew, "New");
ZENT_RESOURCESTRING(PrjMngr_ActionProjectSettings, "Settings");
ZENT_RESOURCESTRING(PrjMngr_ActionAddConnection, "Add Connection");
ZENT_RESOURCESTRING(PrjMngr_ActionChangeConnection, "Change");
// Connections and message filters have constants of their own for Enable and Disable, so the
// wording of one can change without touching the other.
ZENT_RESOURCESTRING(PrjMngr_ActionEnableConnection, "Enable");
ZENT_RESOURCESTRING(PrjMngr_ActionDisableConnection, "Disable");
ZENT_RESOURCESTRING(PrjMngr_ActionAddMessageFilter, "Add Message Filter");
ZENT_RESOURCESTRING(PrjMngr_ActionEditMessageFilter, "Edit");
// Names its object, unlike PrjMngr_ActionEditMessageFilter, whose plain Edit leaves it to the
// context.
ZENT_RESOURCESTRING(PrjMngr_ActionEditConnectionMessageFilter, "Edit Message Filter");
ZENT_RESOURCESTRING(PrjMngr_ActionEnableMessageFilter, "Enable");
ZENT_RESOURCESTRING(PrjMngr_ActionDisableMessageFilter, "Disable");
ZENT_RESOURCESTRING(PrjMngr_ActionDuplicateMessageFilter, "Duplicate");
// Reads Open although the constant speaks of editing, so search by the constant and not by the
// word when tracing this command.
ZENT_RESOURCESTRING(PrjMngr_ActionEditSymbols, "Open");
ZENT_RESOURCESTRING(PrjMngr_ActionMacroEdit, "Edit");
ZENT_RESOURCESTRING(PrjMngr_ActionMacroRun, "Run");
ZENT_RESOURCESTRING(PrjMngr_ActionWatchSignal, "Add to Watch Window");
ZENT_RESOURCESTRING(PrjMngr_ActionFileApply, "Apply");
// Same words as PrjMngr_ActionFolderNew but a separate constant, so rewording the command leaves
// this text as it is.
ZENT_RESOURCESTRING(PrjMngr_NewFolderName, "New Folder");
ZENT_RESOURCESTRING(PrjMngr_AddExistingItem, "Add Existing Item");
ZENT_RESOURCESTRING(PrjMngr_ButtonItemNew, "New");
ZENT_RESOURCESTRING(PrjMngr_ButtonItemAdd, "Add");
// One full sentence per kind of object instead of a shared pattern with the noun filled in,
// because German changes the word before the noun: Diese Verbindung, Diesen Nachrichtenfilter,
// Dieses Element.
ZENT_RESOURCESTRING(PrjMngr_RemoveSelectedConnection, "Remove this connection from the project?");
ZENT_RESOURCESTRING(PrjMngr_RemoveSelectedFilter, "Remove this message filter from the project?");
ZENT_RESOURCESTRING(PrjMngr_RemoveSelectedItem, "Remove this item from the project?");
ZENT_RESOURCESTRING(PrjMngr_RemoveSelectedFile, "Remove this file from the project?");
ZENT_RESOURCESTRING(PrjMngr_DeactivateSymbols, "Deactivate these symbols?");
ZENT_RESOURCESTRING(PrjMngr_FileNotFoundFmt, "The file %s does not exist.");
// Only the file has a placeholder; the text ends in a colon, and the connection names have to be
// added after it.
ZENT_RESOURCESTRING(PrjMngr_SymbolsFileUsedByConnectionsFmt, "The symbol file %s is used by these connections:");
// The editor comes first and the reason second. Both are %s, so swapped arguments would still
// format and only read wrongly.
ZENT_RESOURCESTRING(PrjMngr_SymbolEditorNotStartedFmt, "The symbol editor %s cannot be started: %s");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DirectionSend, "Send");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DirectionReceive, "Receive");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DirectionBiDir, "Send and Receive");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DisplayOff, "Off");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DisplayValue, "Value");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_DisplayAll, "All");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_OutputDecimal, "Decimal");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_OutputHexadecimal, "Hexadecimal");
ZENT_RESOURCESTRING(ToolWindowsTreeNodeData_OutputBinary, "Binary");

ZENT_RESOURCESTRING(PropertiesWindow_Caption, "Properties");
ZENT_RESOURCESTRING(PropertiesWindow_ActionAlphabetical, "Alphabetical");
ZENT_RESOURCESTRING(PropertiesWindow_ActionAlphabeticalHint, "Lists the properties in alphabetical order");
ZENT_RESOURCESTRING(PropertiesWindow_ActionCategorized, "Categorized");
ZENT_RESOURCESTRING(PropertiesWindow_ActionCategorizedHint, "Lists the properties by category");
// Needs a whole number, unlike the %s texts of this window: three objects give All selected
// objects (3).
ZENT_RESOURCESTRING(PropertiesWindow_AllSelectedObjectsFmt, "All selected objects (%d)");
ZENT_RESOURCESTRING(PropertiesWindow_ShowPropertiesDialog, "Properties Dialog Box");
ZENT_RESOURCESTRING(PropertiesWindow_None, "(None)");
ZENT_RESOURCESTRING(PropertiesWindow_CustomColor, "Custom colour");
ZENT_RESOURCESTRING(PropertiesWindow_ChooseFileButtonHint, "Choose a file");
ZENT_RESOURCESTRING(PropertiesWindow_SelectSignalButtonHint, "Select a signal");
ZENT_RESOURCESTRING(PropertiesWindow_Yes, "Yes");
ZENT_RESOURCESTRING(PropertiesWindow_No, "No");
// The rejected input comes first, then the property: 'abc' is not a valid number for Bit rate.
ZENT_RESOURCESTRING(PropertiesWindow_InvalidNumberFmt, "'%s' is not a valid number for %s.");
// The order is value, property, lower limit, upper limit. All four are %s, so numbers are turned
// into text beforehand and one sentence serves whole numbers and fractions: The value 120 of
// Sample point is outside the range 0 to 100.
ZENT_RESOURCESTRING(PropertiesWindow_OutOfRangeFmt, "The value %s of %s is outside the range %s to %s.");

ZENT_RESOURCESTRING(LibBrws_Caption, "Library Browser");
ZENT_RESOURCESTRING(LibBrws_Projects, "Projects");
ZENT_RESOURCESTRING(LibBrws_SymbolsFiles, "Symbol Files");
ZENT_RESOURCESTRING(LibBrws_VBSMacroFiles, "VBS Macro Files");
ZENT_RESOURCESTRING(LibBrws_StandardMacros, "Standard Macros");
ZENT_RESOURCESTRING(LibBrws_TransmitLists, "Transmit Lists");
ZENT_RESOURCESTRING(LibBrws_TraceFiles, "Trace Files");
ZENT_RESOURCESTRING(LibBrws_CallbackLibraries, "Callback Libraries");
ZENT_RESOURCESTRING(LibBrws_CANdbFiles, "CANdb Files");
ZENT_RESOURCESTRING(LibBrws_PlotterFiles, "Plot Files");
ZENT_RESOURCESTRING(LibBrws_PanelFiles, "Instrument Panels");
ZENT_RESOURCESTRING(LibBrws_NoSymbols, "(no symbols)");
ZENT_RESOURCESTRING(LibBrws_SymbolsError, "The symbol file contains an error:");
// The message comes first, then the line as a whole number. The full stop is part of the text.
ZENT_RESOURCESTRING(LibBrws_SymbolsErrorLineFmt, "%s in line %d.");
ZENT_RESOURCESTRING(LibBrws_EditFile, "Do you want to edit the file?");
ZENT_RESOURCESTRING(LibBrws_ActionFileOpen, "Open");
ZENT_RESOURCESTRING(LibBrws_ActionFileDelete, "Delete");
ZENT_RESOURCESTRING(LibBrws_ActionEditWithSymbolEditor, "Edit with Symbol Editor");
ZENT_RESOURCESTRING(LibBrws_ActionAddToProject, "Add to Project");
ZENT_RESOURCESTRING(LibBrws_ActionCopyAndAddToProject, "Copy and Add to Project");
ZENT_RESOURCESTRING(LibBrws_ActionMacroEdit, "Edit");
ZENT_RESOURCESTRING(LibBrws_ActionMacroExecute, "Run");
ZENT_RESOURCESTRING(LibBrws_ErrorDeleteFile, "The file cannot be deleted.");
// Two questions for two outcomes: this one promises the trash, LibBrws_ConfirmDeleteForGood a
// permanent deletion, so the one shown must match what will be done.
ZENT_RESOURCESTRING(LibBrws_ConfirmDelete, "Move this file to the trash?");
ZENT_RESOURCESTRING(LibBrws_ConfirmDeleteForGood, "Delete this file for good?");
// Gives the reason only; the question that needs an answer is LibBrws_ProjectHasNoPath2.
ZENT_RESOURCESTRING(LibBrws_ProjectHasNoPath1, "The project has not been saved yet, so it has no folder.");
ZENT_RESOURCESTRING(LibBrws_ProjectHasNoPath2, "Do you want to save it now?");
ZENT_RESOURCESTRING(LibBrws_FileAlreadyExists, "The file already exists in the project folder. Replace it?");
ZENT_RESOURCESTRING(LibBrws_FileCopyError, "The file cannot be copied.");

namespace ToolWindowsTexts {
// "deu" switches to the German texts, any other locale back to English.
void ApplyLanguage(const QString &locale);
} // namespace ToolWindowsTexts
