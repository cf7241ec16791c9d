/*
 * Hands the reader's message records to the shared resource string repository.
 * RegisterComponentTextTexts passes AddStrings to it as a callback, and repeated calls register
 * nothing more.
 */
#include "addins/gaugepanel/controls/ComponentTextTexts.h"

namespace {

void AddStrings(TzentResourceStrings &s)
{
    // A message declared in the header also needs its entry here, or it is not added.
    for (const TResStringRec *r :
         {&ComponentText_EncodingExpected, &ComponentText_ObjectExpected, &ComponentText_IdentifierExpected,
          &ComponentText_EqualsExpected, &ComponentText_ValueExpected, &ComponentText_StringUnterminated,
          &ComponentText_StringExpected, &ComponentText_NumberRange, &ComponentText_BadBinary,
          &ComponentText_BinaryTooLarge, &ComponentText_LineTooLong, &ComponentText_TooDeep,
          &ComponentText_UnexpectedEnd, &ComponentText_EndExpected})
        s.Add(*r);
}

} // namespace

void RegisterComponentTextTexts()
{
    // A function-local static is initialised once, even with concurrent callers. The comma
    // expression supplies the bool whatever RegisterStrings returns.
    static const bool once = (ResourceStringsRepository().RegisterStrings(AddStrings), true);
    (void)once;
}
