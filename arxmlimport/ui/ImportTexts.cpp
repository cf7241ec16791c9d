/*
 * Gathers the dialog's texts and the message box words in one table and hands them to the shared
 * resource string repository through a callback, so that a single call registers them all.
 */
#include "arxmlimport/ui/ImportTexts.h"

#include "common/CommonTexts.h"

namespace arxml {
namespace {

const TResStringRec *const kTexts[] = {
    &DlgImport_Caption, &DlgImport_Label_Database, &DlgImport_Label_Bus, &DlgImport_Label_Symbols,
    &DlgImport_Button_SelectAll, &DlgImport_Button_SelectNone, &DlgImport_Button_Apply, &DlgImport_Button_Cancel,
    &DlgImport_Column_Symbol, &DlgImport_Column_CanID, &DlgImport_Column_Type, &DlgImport_Column_Comment,
    &Localize_ErrorOpenFrmt, &Localize_OpenFilter,
    // the message box's words, which this library's resource translates too
    &AfxTools_AfxMsgBoxConfirmation, &AfxTools_AfxMsgBoxError, &AfxTools_AfxMsgBoxInformation,
    &AfxTools_AfxMsgBoxWarning,
};

void addImportTextsStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r : kTexts)
        s.Add(*r);
}

} // namespace

void RegisterImportTexts()
{
    // The initializer of a function-local static runs once, so further calls register nothing
    // again.
    static const bool done = [] {
        ResourceStringsRepository().RegisterStrings(addImportTextsStrings);
        return true;
    }();
    (void)done;
}

} // namespace arxml
