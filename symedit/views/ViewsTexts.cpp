/*
 * Hands the view texts to the resource string repository through a callback that walks one table.
 */
#include "symedit/views/ViewsTexts.h"

namespace symedit::ViewsTexts {

namespace {

// A new text in the header must be added here too, or Register does not pass it on.
const TResStringRec *const kAll[] = {
    &GlobalMisc_AskAutoDataLength, &DragDrop_InsertAllowed, &DragDrop_InsertExists, &DragDrop_InsertSameName,
    &DragDrop_InsertNotSupported, &DragDrop_CopyAllowed, &DragDrop_CopyExists, &DragDrop_CopySameName,
    &DragDrop_CopyNotSupported, &DragDrop_MoveAllowed, &DragDrop_MoveExists, &DragDrop_MoveSameName,
    &DragDrop_MoveNotSupported, &DragDrop_NotSupported,
};

void addViewsTextsStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r : kAll)
        s.Add(*r);
}

} // namespace

void Register()
{
    // The initializer of a function static runs once, even with concurrent callers, so repeated
    // calls register nothing twice.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addViewsTextsStrings);
        return true;
    }();
    (void)registered;
}

} // namespace symedit::ViewsTexts
