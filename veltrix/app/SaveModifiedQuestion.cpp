/*
 * Asks whether to save changes and reduces the outcome to yes, no, cancel or NobodyAsked, checking
 * first whether a message box can be answered at all.
 */
#include "veltrix/app/SaveModifiedQuestion.h"

#include "common/AfxMessageBox.h"
#include "veltrix/app/AppTexts.h"

int SaveModifiedQuestion::Ask()
{
    if (!MessageBoxCanBeAnswered())
        return NobodyAsked;
    const int answer = AfxMessageBox(ZentGetResourceString(App_SaveModifiedCaption),
                                     ZentGetResourceString(App_SaveModifiedText), mtConfirmation,
                                     MsgButtons({mbYes, mbNo, mbCancel}));
    switch (answer) {
    case mrYes:
    case mrNo:
    case mrCancel:
        return answer;
    case mrNone:
        // Shown where nobody answers it (written to standard error).
        return NobodyAsked;
    // Any other result counts as cancel, so an unexpected answer neither saves nor discards.
    default:
        return mrCancel;
    }
}
