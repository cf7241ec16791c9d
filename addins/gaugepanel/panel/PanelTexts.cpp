/*
 * Hands the add-in's texts over for registration and switches their language. A static
 * registration object is given the function that adds the texts of kTexts. ApplyPanelLanguage
 * touches that registration, lets the localizer apply the language, and then sets the gauge
 * controls to German only if German was really applied, so panel and gauges do not end up in
 * different languages.
 */
#include "addins/gaugepanel/panel/PanelTexts.h"

#include "addins/gaugepanel/panel/DlgPropTexts.h"

#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

namespace {

const TResStringRec *const kTexts[] = {
    &PanelTexts_Caption, &PanelTexts_LoadError, &PanelTexts_IncorrectFormat, &PanelTexts_ThreadSyncMissing,
    &PanelTexts_WrongVersion, &PanelTexts_DocTypeRefused, &PanelTexts_HelpFile, &PanelTexts_DocName,
    &PanelTexts_DocNewName, &PanelTexts_DocOpenFilter, &PanelTexts_DocSaveFilter, &PanelTexts_DocDescription,
    &PanelTexts_Design, &PanelTexts_Run, &PanelTexts_ObjectsSelected, &PanelTexts_MissingSignal,
    &PanelTexts_MissingBackImage, &PanelTexts_BrokenPicture, &PanelTexts_TooManyInstruments, &PanelTexts_TooManyPanelInstruments, &PanelTexts_StyleFileMissing,
    &PanelTexts_StyleBlockMissing, &PanelTexts_StyleBlockBroken,
    &PanelTexts_ClearAllAsk, &PanelTexts_ActControlCut, &PanelTexts_ActControlCopy,
    &PanelTexts_ActControlPaste, &PanelTexts_ActControlDelete, &PanelTexts_ActUndo, &PanelTexts_ActBringToFront,
    &PanelTexts_ActSendToBack, &PanelTexts_StructureCaption, &PanelTexts_ActMoveUp, &PanelTexts_ActMoveDown,
    &PanelTexts_ActShowStructure, &PanelTexts_ActSelectSignal, &PanelTexts_ActClearSignal, &PanelTexts_ActProperties,
    &PanelTexts_ActFitToImage, &PanelTexts_ActFitToBackground, &PanelTexts_PanelLocked, &PanelTexts_NoSignal, &PanelTexts_ActEditBitmaps,
    &PanelTexts_CmdShowStructure,
    &PanelTexts_CmdDesignMode,
    &PanelTexts_CmdRunMode,
    &PanelTexts_CmdAddValueIndicator,
    &PanelTexts_CmdAddBar,
    &PanelTexts_CmdAddVerticalBar,
    &PanelTexts_CmdAddHorizontalBar,
    &PanelTexts_CmdAddAnalog120Meter,
    &PanelTexts_CmdAddAnalog180Meter,
    &PanelTexts_CmdAddAnalog270Meter,
    &PanelTexts_CmdAddAnalog360Meter,
    &PanelTexts_CmdAddVerticalMeter,
    &PanelTexts_CmdAddHorizontalMeter,
    &PanelTexts_CmdAddLED,
    &PanelTexts_CmdAddTrend,
    &PanelTexts_CmdAddButton,
    &PanelTexts_CmdAddVerticalSlider,
    &PanelTexts_CmdAddHorizontalSlider,
    &PanelTexts_CmdAddDial,
    &PanelTexts_CmdAddToggleSwitch,
    &PanelTexts_CmdAddRockerSwitch,
    &PanelTexts_CmdAddValueEdit,
    &PanelTexts_CmdAddLabel,
    &PanelTexts_CmdAddClock,
    &PanelTexts_CmdAddPictureBox,
    &PanelTexts_CmdAddBitmapList,
    &PanelTexts_CmdAddShape,
    &PanelTexts_ActDesignMode,
    &PanelTexts_ActRunMode,
    &PanelTexts_ActInsertObject,
    &PanelTexts_ActResetAllMinMax,
    &PanelTexts_ActResetMinMaxLocked,
    &PanelTexts_ActStartPeriodicalTransmission,
    &PanelTexts_ActStopPeriodicalTransmission,
    &PanelTexts_ActAddScene,
    &PanelTexts_ActRemoveScene,
    &PanelTexts_ActNextScene,
    &PanelTexts_ActPreviousScene,
    &PanelTexts_ActFitToContents,
    &PanelTexts_ActScenes,
    &PanelTexts_ActSaveAsStyle,
    &PanelTexts_StyleFilter,
    &PanelTexts_StyleNotSaved,
    &PanelTexts_ActShowFullScreen,
    &PanelTexts_ActCancelFullScreen,
    &PanelTexts_NotHosted,
    &PanelTexts_ActRemoveSceneAsk,
    &PanelTexts_ActAddValInd,
    &PanelTexts_ActAddBar,
    &PanelTexts_ActAddVBar,
    &PanelTexts_ActAddHBar,
    &PanelTexts_ActAddAnalog120Meter,
    &PanelTexts_ActAddAnalog180Meter,
    &PanelTexts_ActAddAnalog270Meter,
    &PanelTexts_ActAddAnalog360Meter,
    &PanelTexts_ActAddVMeter,
    &PanelTexts_ActAddHMeter,
    &PanelTexts_ActAddLED,
    &PanelTexts_ActAddTrend,
    &PanelTexts_ActAddButton,
    &PanelTexts_ActAddVSlider,
    &PanelTexts_ActAddHSlider,
    &PanelTexts_ActAddDial,
    &PanelTexts_ActAddToggleSwitch,
    &PanelTexts_ActAddRockerSwitch,
    &PanelTexts_ActAddValueEdit,
    &PanelTexts_ActAddLabel,
    &PanelTexts_ActAddClock,
    &PanelTexts_ActAddPictureBox,
    &PanelTexts_ActAddBitmapList,
    &PanelTexts_ActAddShape, &PanelTexts_ActPanelProperties,
    &DlgProp_Caption, &DlgProp_TabGeneral, &DlgProp_TabScenes, &DlgProp_TabAbout, &DlgProp_GroupMode, &DlgProp_Design,
    &DlgProp_Run, &DlgProp_GroupFrameRate, &DlgProp_Automatic, &DlgProp_Hz, &DlgProp_GroupGrid, &DlgProp_GridShow,
    &DlgProp_GridSnap, &DlgProp_GridSize, &DlgProp_GridX, &DlgProp_GridY, &DlgProp_GridColor, &DlgProp_SceneSignal,
    &DlgProp_SceneList, &DlgProp_ColName, &DlgProp_ColSwitchValue, &DlgProp_Apply, &DlgProp_StringSignal,
    &DlgProp_InvalidName, &DlgProp_NameInUse, &DlgProp_Version, &DlgProp_Copyright, &DlgProp_AllRightsReserved, &DlgProp_HelpMissing, &DlgProp_SettingsNotWritten,
    &Dlg_OK, &Dlg_Cancel, &Dlg_Help};

// The pointers are dereferenced unchecked, so the table must not hold a null.
void addPanelTextsStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r : kTexts)
        s.Add(*r);
}

// Its constructor runs with this file's static initialization and takes the function, so no caller
// has to pass the texts by hand.
const TzentResourceStringsRegistration panelTextsRegistration(addPanelTextsStrings);

// The static is built on the first call, so it does not depend on the order in which static
// objects of different files are initialized. Later calls return the same object.
TzentLocalizer &localizer()
{
    static TzentLocalizer l(QStringLiteral("GaugePanelAddIn"));
    return l;
}

} // namespace

// The body only names the registration object. What counts is the reference to this function: it
// makes the linker take this object file, and the registration with it, out of a static library.
void RegisterPanelTexts() { (void)panelTextsRegistration; }

void ApplyPanelLanguage(int language)
{
    RegisterPanelTexts();
    // The call has to stay on the left: it must run for English too, while the comparison only
    // decides what the gauges get. If German is asked for and ZentApplyLanguage returns false, the
    // gauges get English.
    const bool german = ZentApplyLanguage(localizer(), language) && language == ZENT_LANGUAGE_GERMAN;
    ApplyGaugeLanguage(german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH);
}
