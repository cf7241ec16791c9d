#pragma once
// The add-in's own user-visible texts (German in ":/ZENTLOCALIZATION/DbcAddInUi";
// the core's texts are in its "DbcAddIn" resource).

#include "common/ZentResourceStrings.h"

namespace dbcaddin {

ZENT_RESOURCESTRING(AddIn_FileNewName, "CANdb Network file");
ZENT_RESOURCESTRING(AddIn_OpenFilterName, "CANdb Network files (*.dbc)");
ZENT_RESOURCESTRING(AddIn_HelpFile, "DbcAddIn_enu.html");
ZENT_RESOURCESTRING(DlgCANdbForm_CaptionImport, "CANdb Import");
ZENT_RESOURCESTRING(DlgCANdbForm_CaptionExport, "CANdb Export");
ZENT_RESOURCESTRING(DlgCANdbForm_ButtonApply, "Apply");
ZENT_RESOURCESTRING(DlgCANdbForm_ButtonImport, "Import");
ZENT_RESOURCESTRING(DlgCANdbForm_ButtonExport, "Export");
ZENT_RESOURCESTRING(DlgCANdbForm_ButtonCancel, "Cancel");
ZENT_RESOURCESTRING(DlgCANdbForm_ButtonSelectAll, "Select all");
ZENT_RESOURCESTRING(DlgCANdbForm_ButtonSelectNone, "Deselect all");
ZENT_RESOURCESTRING(DlgCANdbForm_LabelDatabase, "Database:");
ZENT_RESOURCESTRING(DlgCANdbForm_LabelStyle, "Style:");
ZENT_RESOURCESTRING(DlgCANdbForm_ItemStyle1, "Messages Definition");
ZENT_RESOURCESTRING(DlgCANdbForm_ItemStyle2, "Messages by Network nodes");
ZENT_RESOURCESTRING(DlgCANdbForm_LabelTitleMsg, "Messages in Database:");
ZENT_RESOURCESTRING(DlgCANdbForm_ColumnMsg, "Message");
ZENT_RESOURCESTRING(DlgCANdbForm_ColumnCanID, "CAN ID");
ZENT_RESOURCESTRING(DlgCANdbForm_ColumnPGN, "PGN");
ZENT_RESOURCESTRING(DlgCANdbForm_ColumnPriority, "Priority");
ZENT_RESOURCESTRING(DlgCANdbForm_ColumnSource, "Source");
ZENT_RESOURCESTRING(DlgCANdbForm_ColumnDestination, "Destination");
ZENT_RESOURCESTRING(DlgCANdbForm_ColumnType, "Type");
ZENT_RESOURCESTRING(DlgCANdbForm_ColumnComment, "Comment");
ZENT_RESOURCESTRING(Localize_SReloadFile, "Click or press Enter in the input field to read the file.");
ZENT_RESOURCESTRING(Localize_SSelMessagesFmt, "%d of %d messages selected");
ZENT_RESOURCESTRING(Localize_SSelNetworks, "%d networks selected");
ZENT_RESOURCESTRING(Localize_SFileNotFound, "File ''%s'' not found!");
ZENT_RESOURCESTRING(Localize_SParsingErrorFmt, "%s - Parsing Error! \r\n \r\n%s");
ZENT_RESOURCESTRING(Localize_SInvalidDBC, "Invalid Database file name!");
ZENT_RESOURCESTRING(Localize_SFileApplyWithNoProj,
                    "Please create or open a project before applying this kind of file, and make sure that you have "
                    "at least one connection in your project.");
ZENT_RESOURCESTRING(Localize_SProjectHasNoPath,
                    "The project must be saved to a directory before the file can be copied and added to the "
                    "project. \r\n \r\nWould you like to save the project now?");
ZENT_RESOURCESTRING(Localize_SFileAlreadyExistsFmt,
                    "%s \r\n \r\nThis file already exists in the project directory. Overwrite?");
ZENT_RESOURCESTRING(Localize_SFileCopyErrorFmt, "Error while copying file: \r\n \r\n%s");
ZENT_RESOURCESTRING(Localize_SWrongHostVersion, "This CANdb-Import Add-in requires Veltrix Version 6!");
ZENT_RESOURCESTRING(Localize_SFilter, "CANdb Network (*.dbc)|*.dbc");
ZENT_RESOURCESTRING(VTUtils_BytesFmt, "%u bytes");
ZENT_RESOURCESTRING(InterfaceHlp_LoadLibraryFailed, "Exception while TIInterfaceHelper.LoadInterface: LoadLibrary");

// Registers the texts (once).
void RegisterDbcAddInTexts();
// Switches the add-in's and the core's texts to a language number
// (ZENT_LANGUAGE_GERMAN or ZENT_LANGUAGE_ENGLISH) and reports the one now active.
int ApplyDbcAddInLanguage(int language);
int DbcAddInLanguage();
// True while the main program hosts the add-in: its language is the host's.
// Without a host (inside the symbol editor) each object follows the
// editor's own setting when it speaks.
void SetDbcAddInHosted(bool hosted);
bool DbcAddInHosted();

} // namespace dbcaddin
