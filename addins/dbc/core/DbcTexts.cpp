/*
 * Gathers the DBC texts in one function and passes it to a registration object built during static
 * initialization.
 */
#include "addins/dbc/core/DbcTexts.h"

namespace dbc {
namespace {

void addDbcTextsStrings(TzentResourceStrings &s)
{
    // Kept by hand: a text new in the header reaches s only once it is listed here.
    for (const TResStringRec *r :
         {&Parser_OnLine, &Parser_InvalidString, &Parser_LineTooLong, &Parser_UnterminatedComment,
          &Parser_IdentExpected, &Parser_StringExpected, &Parser_NumberExpected, &Parser_CharExpected,
          &Parser_SymbolExpected, &Parser_InvalidInteger, &Parser_InvalidFloat, &Parser_CutInSignalLine,
          &Parser_CutInMessageLine, &File_Impl_EmptyFile,
          &File_Impl_CannotRead, &File_Impl_CannotWrite, &File_Impl_ImportError, &File_Impl_ExportError,
          &File_Impl_StartValueDropped})
        s.Add(*r);
}

const TzentResourceStringsRegistration dbcTextsRegistration(addDbcTextsStrings);

} // namespace

// Calling this makes the linker keep this object file when it sits in a static library.
void RegisterDbcTexts() { (void)dbcTextsRegistration; }

} // namespace dbc
