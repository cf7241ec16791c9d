/*
 * Checks first that the dialog can be answered, then hands its result back unchanged.
 */
#include "veltrix/ui/main/SaveChangesQuestion.h"

#include "packages/dialogs/DlgSaveModified.h"
#include "veltrix/app/SaveModifiedQuestion.h"

int SaveChangesQuestion::Ask(IVTApplication *app)
{
    if (!SaveModifiedDialogCanBeAnswered())
        return SaveModifiedQuestion::NobodyAsked;
    return SaveModifiedDialog(app);
}
