#include "symedit/views/ViewsTexts.h"

namespace symedit::ViewsTexts {

namespace {

const TResStringRec *const kAll[] = {
    &GlobalMisc_AskAutoDataLength, &DragDrop_HintCopy, &DragDrop_HintMove, &DragDrop_HintAssign, &DragDrop_HintRefused,
};

void addStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r : kAll)
        s.Add(*r);
}

} // namespace

void Register()
{
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addStrings);
        return true;
    }();
    (void)registered;
}

} // namespace symedit::ViewsTexts
