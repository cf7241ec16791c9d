/*
 * Defines the DBC core's parser and file messages as named resource strings with their English
 * wording. Texts with placeholders are templates, so a reworded one must keep their number, types
 * and order to match the arguments supplied where it is used.
 */
#pragma once
// The DBC core's user-visible texts (German in ":/ZENTLOCALIZATION/DbcAddIn").

#include "common/ZentResourceStrings.h"

namespace dbc {

ZENT_RESOURCESTRING(Parser_OnLine, "%s on line %d");
ZENT_RESOURCESTRING(Parser_InvalidString, "Invalid string constant");
ZENT_RESOURCESTRING(Parser_LineTooLong, "Line too long");
ZENT_RESOURCESTRING(Parser_UnterminatedComment, "Unterminated comment");
ZENT_RESOURCESTRING(Parser_IdentExpected, "Identifier expected");
ZENT_RESOURCESTRING(Parser_StringExpected, "String expected");
ZENT_RESOURCESTRING(Parser_NumberExpected, "Number expected");
ZENT_RESOURCESTRING(Parser_CharExpected, "''%s'' expected");
ZENT_RESOURCESTRING(Parser_SymbolExpected, "%s expected");
ZENT_RESOURCESTRING(Parser_InvalidInteger, "'%s' is not a valid integer value");
ZENT_RESOURCESTRING(Parser_CutInSignalLine, "The file ends inside a signal line: its remaining fields are missing");
ZENT_RESOURCESTRING(Parser_CutInMessageLine, "The file ends inside a message line: its data length is missing");
ZENT_RESOURCESTRING(Parser_InvalidFloat, "'%s' is not a valid floating point value");
ZENT_RESOURCESTRING(File_Impl_EmptyFile, "The file is empty");
// The file comes first, the reason second.
ZENT_RESOURCESTRING(File_Impl_CannotRead, "The file %s cannot be read: %s");
ZENT_RESOURCESTRING(File_Impl_CannotWrite, "The file %s cannot be written: %s");
// The detail starts its own line, below one holding a single space.
ZENT_RESOURCESTRING(File_Impl_ImportError,
                    "The following error occurred while symbols were copied from the database : \r\n \r\n%s ");
ZENT_RESOURCESTRING(File_Impl_ExportError,
                    "The following error occurred when symbols were copied for the database: \r\n \r\n%s ");
// With factor 0, physical = raw * 0 + offset, so no raw start value can be derived from a physical
// one.
ZENT_RESOURCESTRING(File_Impl_StartValueDropped,
                    "The start value of the signal %s in %s is left out: its factor is 0.");

// Registers the texts (once); the resource strings need no call otherwise.
void RegisterDbcTexts();

} // namespace dbc
