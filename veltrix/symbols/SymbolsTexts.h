// The localized texts of the symbols model.
#pragma once

#include "common/ZentResourceStrings.h"

// Reported for a value that opens with a quote but does not close it, including a lone quote
// character.
ZENT_RESOURCESTRING(Symbols_InvalidStringValue, "A text value must end with a double quote.");
// Takes the variable's name, then its capacity in whole bytes: a variable of 20 bits holds 20 / 8
// = 2 characters.
ZENT_RESOURCESTRING(Symbols_StringValueTooLongFmt, "The text for %s is too long: it holds at most %d characters.");
// The general refusal: text that is no number, malformed hexadecimal bytes, a variable without a
// position, or characters for a variable of fewer than 8 bits.
ZENT_RESOURCESTRING(Symbols_InvalidValue, "The value is not valid.");
// Given for a typed number outside minimum and maximum. Limits of 0 and 0 count as not given and
// do not lead here.
ZENT_RESOURCESTRING(Symbols_ValueNotWithinRange, "The value is outside the range of the variable.");
// This and the next text form the range shown for string and raw variables, which have a size in
// place of limits.
ZENT_RESOURCESTRING(Symbols_NumberOfCharactersFmt, "%d characters");
ZENT_RESOURCESTRING(Symbols_NumberOfBytesFmt, "%d bytes");
// The trace shows this in place of the bytes of a raw variable wider than 64 bits.
ZENT_RESOURCESTRING(Veltrix_NotAvailableAbbrev, "n/a");
ZENT_RESOURCESTRING(Symbols_NoConnection, "There is no connection.");
ZENT_RESOURCESTRING(Symbols_AddConnectionBeforeApplyingFile,
                    "Add a connection to the project before you apply a symbols file.");
ZENT_RESOURCESTRING(Symbols_LibraryNotAvailable, "The symbols library is not available.");
// Used with a line number; the following text is the form without one. Keep the order of the
// placeholders when rewording either.
ZENT_RESOURCESTRING(Symbols_SymbolsFileErrorFmt, "%s in %s, line %d");
ZENT_RESOURCESTRING(Symbols_SymbolsFileErrorNoLineFmt, "%s in %s");
ZENT_RESOURCESTRING(Symbols_TypeStandard, "Standard");
ZENT_RESOURCESTRING(Symbols_TypeExtended, "Extended");
ZENT_RESOURCESTRING(Symbols_TypeJ1939PG, "J1939 parameter group");
ZENT_RESOURCESTRING(Symbols_TypeFDStandard, "CAN FD standard");
ZENT_RESOURCESTRING(Symbols_TypeFDExtended, "CAN FD extended");
ZENT_RESOURCESTRING(Symbols_NoProject, "There is no open project.");
ZENT_RESOURCESTRING(Symbols_CreateProjectAndConnectionBeforeApplyingFile,
                    "Create a project with a connection before you apply a symbols file.");
ZENT_RESOURCESTRING(Symbols_ProjectHasNoPath, "The project has not been saved yet. Save it now?");
ZENT_RESOURCESTRING(Symbols_FileAlreadyExists, "The file already exists in the project folder. Replace it?");
ZENT_RESOURCESTRING(Symbols_AddToProject_Title, "Add the symbols file to the project");
ZENT_RESOURCESTRING(Symbols_AddToProject_Text1, "The file lies outside the project folder.");
ZENT_RESOURCESTRING(Symbols_AddToProject_Text2, "Copy it into the project folder, or link it where it is?");
ZENT_RESOURCESTRING(Symbols_AddToProject_CopyFileButton, "Copy the file into the project folder");
ZENT_RESOURCESTRING(Symbols_AddToProject_AddFileButton, "Link the file where it is");
ZENT_RESOURCESTRING(Symbols_AddToProject_CancelButton, "Cancel");
ZENT_RESOURCESTRING(Symbols_CompileErrorFmt, "Error %d: %s");
ZENT_RESOURCESTRING(Symbols_ErrBadValueLength, "The value does not fit the variable.");
ZENT_RESOURCESTRING(Symbols_ErrNoDecValue, "A decimal value is expected.");
ZENT_RESOURCESTRING(Symbols_ErrSymbolNotFound, "Unknown symbol");
ZENT_RESOURCESTRING(Symbols_ErrMultiplexerNotFound, "Unknown multiplexer");
ZENT_RESOURCESTRING(MsgList_DoubleClickToEditData, "(double-click to edit the data)");
ZENT_RESOURCESTRING(MsgList_DoubleClickToInspectData, "(double-click to inspect the data)");
ZENT_RESOURCESTRING(Symbols_RemoteRequestFmt, "Remote Request/%d");
ZENT_RESOURCESTRING(Symbols_NoInterfacePointer, "No object was given.");
ZENT_RESOURCESTRING(Symbols_CANSymbolsCategory, "CAN symbols");
ZENT_RESOURCESTRING(Symbols_VirtualCategory, "Virtual variables");

namespace SymbolsTexts {
// Registers the texts and switches them to the language (7 German, else English).
void ApplyLanguage(int language);
} // namespace SymbolsTexts
