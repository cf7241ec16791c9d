/*
 * Gathers the records of the dialog texts in one table and gives the localizer a function that
 * adds them. Register may be called from several places, as the registration happens once.
 */
#include "symedit/ui/dialogs/DialogTexts.h"

namespace symedit::DialogTexts {

namespace {

// A text declared in the header reaches the localizer through this function only when its address
// is listed here, so a new text needs an entry in both places.
const TResStringRec *const kAll[] = {
    &DlgSearch_Caption, &DlgSearch_Label_TextToFind, &DlgSearch_Label_Location, &DlgSearch_Label_InItemNavigator,
    &DlgSearch_Label_InObjects, &DlgSearch_Label_Options, &DlgSearch_Label_CaseSensitive,
    &DlgSearch_Label_WholeWordsOnly, &DlgSearch_Label_Direction, &DlgSearch_Label_Forward, &DlgSearch_Label_Backward,
    &DlgSearch_Label_Origin, &DlgSearch_Label_FromSelection, &DlgSearch_Label_EntireScope, &DlgSearch_Button_Search,
    &Localize_Multiplexer, &Localize_MessageSignals,
    &DlgInsight_Caption, &DlgInsight_ButtonedEdit_SearchTextHint, &DlgInsight_ButtonedEdit_SearchTextRightHint,
    &DlgAssignSignal_Caption,
    &DlgEnum_Caption, &DlgEnum_Label_TitelFmt, &DlgEnum_Label_Value, &DlgEnum_Label_String, &DlgEnum_Label_Comment,
    &DlgEditJ1939ID_Caption, &DlgEditJ1939ID_Label_HexValues, &DlgEditJ1939ID_Label_PGN,
    &DlgEditJ1939ID_Label_Priority, &DlgEditJ1939ID_Label_Source, &DlgEditJ1939ID_Label_Destination,
    &DlgEditVariables_Caption, &DlgEditVariables_Label_Column_Name, &DlgEditVariables_Label_Column_Value,
    &DlgEditVariables_Label_Column_DataType, &DlgEditVariables_Label_Column_Range,
    &DlgEditVariables_Label_HintCaption, &DlgEditVariables_Label_Hint,
    &DlgColumns_Caption, &DlgColumns_Label_Columns, &DlgColumns_Button_MoveUp, &DlgColumns_Button_MoveDown,
    &DlgColumns_Label_Description,
    &DlgDialogs_Button_Ok, &DlgDialogs_Button_Cancel, &DlgDialogs_Button_Help,
    &Localize_SSearchNotFound, &Localize_SSearchAgain, &Localize_SErrEditEVVal, &Localize_SInvalidSourceAddress,
    &Localize_Error_InvalidValue, &Localize_Error_MsgKeySelection, &Localize_Error_MsgKeySymNotFound,
    &Localize_Error_MsgKeyNoVariables, &Localize_SElementExists, &Localize_SNewEnum, &Localize_SNewSymbol, &Localize_SNewMux, &Localize_SNewVar,
    &Localize_SNewViVar,
};

// RegisterStrings takes this as a callback; it keeps no state and adds the whole table to the
// collection it is given.
void addDialogTextsStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r : kAll)
        s.Add(*r);
}

} // namespace

void Register()
{
    // The initializer of a local static runs on the first call and is skipped later, also with
    // several threads calling. If it threw, the next call would try again.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addDialogTextsStrings);
        return true;
    }();
    (void)registered;
}

} // namespace symedit::DialogTexts
