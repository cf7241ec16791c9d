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
    default:
        // A box closed without a button keeps everything as it is.
        return mrCancel;
    }
}
