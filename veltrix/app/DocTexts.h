// The texts of the document layer: the built-in document types' document
// strings (13 fields joined by line feeds), the save and open questions and
// errors, and the lines of the DDE server. English is built in; German
// replaces it when the user interface is German (DocTexts::ApplyLanguage).
#pragma once

#include "common/ZentResourceStrings.h"

#include <QString>

// Also the last resort for a document without a usable name: SetName puts it in for an empty name,
// and the save dialog proposes it when nothing is left of the shown name.
ZENT_RESOURCESTRING(Document_Untitled, "Untitled");
ZENT_RESOURCESTRING(Document_CategoryMisc, "Miscellaneous");
ZENT_RESOURCESTRING(Document_CategoryGeneral, "General");
ZENT_RESOURCESTRING(Document_PropertyFullName, "Full Name");
ZENT_RESOURCESTRING(Document_PropertyFullNameHelp, "The full path of the document's file.");
ZENT_RESOURCESTRING(Document_PropertyName, "Name");
ZENT_RESOURCESTRING(Document_PropertyNameHelp, "The name under which the document is shown.");
ZENT_RESOURCESTRING(Document_PropertyFileDate, "File Date");
ZENT_RESOURCESTRING(Document_PropertyFileDateHelp, "When the file was last written, as read or saved last.");
// Serves as the heading of the message box and, followed by a line feed and the path, as the text
// of the exception thrown off the main thread.
ZENT_RESOURCESTRING(Document_FileNotFound, "File not found");
// The one-line form for the output window, used when the main window exists but is not visible.
ZENT_RESOURCESTRING(Main_OutputFileNotFoundFmt, "File not found: %s");
ZENT_RESOURCESTRING(Document_FileNameAlreadyInUse, "File name already in use");
ZENT_RESOURCESTRING(Document_FileNameAlreadyInUseMessage, "Another open document already has this file name. Close it or choose another name.");
ZENT_RESOURCESTRING(Document_ReadOnlyFile, "Read-only file");
ZENT_RESOURCESTRING(Document_ReadOnlyFileFmt, "The file %s cannot be written: it is read-only for you. Save the document under another name.");
ZENT_RESOURCESTRING(Document_SaveModifiedDocumentFmt, "Save changes to %s?");
// This text and the next two end in a colon because CreateBackup puts the path after them on a new
// line.
ZENT_RESOURCESTRING(Document_ErrorCreateDir, "The backup folder could not be created:");
// Reads the same as Document_ErrorCopyFile; CreateBackup picks one of the two by its rename flag,
// so the wording can be made to differ without a change in the code.
ZENT_RESOURCESTRING(Document_ErrorRenameFile, "The backup copy could not be made:");
ZENT_RESOURCESTRING(Document_ErrorCopyFile, "The backup copy could not be made:");
ZENT_RESOURCESTRING(Document_SaveNeedsFileName, "The document was not saved: it needs a file name, and nobody is there to choose one. Give the file name to Save.");
// The first %s is the file, the second the reason, such as the system's error text when the
// finished file cannot be moved into place.
ZENT_RESOURCESTRING(Document_SaveFailedFmt, "The file %s could not be written: %s");
ZENT_RESOURCESTRING(Document_ReadFailedFmt, "The file %s could not be read: %s");
ZENT_RESOURCESTRING(Document_NotAFileFmt, "%s is a folder, not a file.");
ZENT_RESOURCESTRING(Document_LineTooLongFmt, "%s, line %d: the line is longer than 64 KiB; the file was not opened.");
ZENT_RESOURCESTRING(Document_BinaryFileFmt, "%s holds binary data and cannot be opened as text.");
ZENT_RESOURCESTRING(Documents_FileModifiedFmt, "The file %s was changed outside %s.\r\n\r\nDo you want to reload it?");
ZENT_RESOURCESTRING(Documents_VTFilterVistaFmt, "%s files|%s");
// A filter is a name and a pattern joined by a bar. The save dialog appends this pair to the
// type's own filter and later splits the whole at the bars, so a further bar in this text would
// shift the pairs.
ZENT_RESOURCESTRING(Documents_AllFilesFilter, "All files (*.*)|*");
ZENT_RESOURCESTRING(TextDoc_LanguageName, "Language");
ZENT_RESOURCESTRING(TextDoc_EncodingName, "Encoding");

// The ten built-in document strings, in registration order.
ZENT_RESOURCESTRING(DocTemplate_Project, "{396418BD-5B27-43D6-B07C-266FBCDD8376}\nNew Project\nProject file\nProject files (*.vtproj)\n.vtproj\nProject file (*.vtproj)\n.vtproj\nCreates a new Project.\nVeltrix.Project\nVeltrix Project\n7\nProjects\n");
// Field 12 names the editor language here, and it is what tells this type from the other ones that
// share the text kind GUID.
ZENT_RESOURCESTRING(DocTemplate_Symbols, "{80FDDCF6-A897-4A13-8893-1450FCB1754F}\nSymbols file\nSymbols file\nSymbols files (*.sym)\n.sym\nSymbols file (*.sym)\n.sym\nCreates a Symbols file.\nVeltrix.Symbols\nVeltrix Symbols\n1\nSymbols\nCAN Symbols");
// Field 2 is empty, so there is no name for the new-file dialog, and field 6 gives no save
// extension. Field 11 is empty as well, which leaves the type without a settings key.
ZENT_RESOURCESTRING(DocTemplate_EncryptedSymbols, "{80FDDCF6-A897-4A13-8893-1450FCB1754F}\nSymbols file\n\nEncrypted Symbols files (*.csym)\n.csym\nEncrypted Symbols file (*.csym)\n\n\nVeltrix.EncryptedSymbols\nVeltrix Encrypted Symbols\n8\n\nCAN Symbols (Encrypted)");
ZENT_RESOURCESTRING(DocTemplate_TransmitList, "{9B06D6BC-2C36-41CC-8633-E7CFDE493D4F}\nTransmit List\nTransmit List\nTransmit List files (*.xmt)\n.xmt\nTransmit List file (*.xmt)\n.xmt\nCreates a Transmit List.\nVeltrix.Transmitlist\nVeltrix Transmit list\n3\nRcvXmt\n");
ZENT_RESOURCESTRING(DocTemplate_VBSMacro, "{80FDDCF6-A897-4A13-8893-1450FCB1754F}\nMacro\nVBS Macro file\nVBS Macro files (*.vtm)\n.vtm\nVBS Macro file (*.vtm)\n.vtm\nCreates a VBS Macro file.\nVeltrix.VBSMacro\nVeltrix VBS Macro\n6\nVBS Macro\nVBS Macro");
// Fields 3 and 4 are parallel lists: the third name, for ASCII CAN logging files, belongs to the
// third extension, .asc. An extension added to one list needs its name at the same place in the
// other.
ZENT_RESOURCESTRING(DocTemplate_Trace, "{ABF79C99-1166-4A10-90D3-5058EB7E94C5}\nTrace\nTrace file\nTrace files (*.trc)|MivoCord files (*.crd)|ASCII CAN logging files (*.asc)\n.trc|.crd|.asc\nTrace file (*.trc)\n.trc\nCreates a Trace file.\n\n\n5\nTrace\n");
ZENT_RESOURCESTRING(DocTemplate_StandardMacro, "{80FDDCF6-A897-4A13-8893-1450FCB1754F}\nMacro\nStandard Macro\nMacro files (*.mcr)\n.mcr\nMacro file (*.mcr)\n.mcr\nCreates a Standard Macro file.\nVeltrix.Macros\nVeltrix Macro\n2\nMacro\nMacro");
// Ends in a line feed because field 12 is empty: twelve line feeds make 13 fields, and the last
// one must be kept even when nothing follows it.
ZENT_RESOURCESTRING(DocTemplate_Text, "{80FDDCF6-A897-4A13-8893-1450FCB1754F}\nUntitled\nText file\nText files (*.txt)\n.txt\nText file (*.txt)\n.txt\nCreates a plain text file.\n\n\n4\nText\n");
// Everything from field 5 on is empty: no save filter, no icon number and no settings subkey. The
// eight line feeds at the end still count, as they bring the string to its 13 fields.
ZENT_RESOURCESTRING(DocTemplate_Html, "{E76D8F30-5131-43C7-91E8-41CAC563CD90}\nUntitled\n\nWeb files (*.html,*.htm)\n.html|.htm\n\n\n\n\n\n\n\n");
// The seven line feeds after ".so" skip the empty fields 5 to 10, so that "CallbackLibraries"
// lands in field 11, the settings subkey.
ZENT_RESOURCESTRING(DocTemplate_CallbackLibrary, "{87684723-0EE3-46E4-A1EA-6573F90DCC4D}\nUntitled\nCallback Library\nCallback Libraries (*.so)\n.so\n\n\n\n\n\n\nCallbackLibraries\n");

namespace DocTexts {

// "deu" German, anything else English; the app's language switch calls it.
void ApplyLanguage(const QString &locale);

} // namespace DocTexts
