#include "addins/gaugepanel/panel/PanelTexts.h"

#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

namespace {

const TResStringRec *const kTexts[] = {
    &PanelTexts_Caption, &PanelTexts_LoadError, &PanelTexts_IncorrectFormat, &PanelTexts_ThreadSyncMissing,
    &PanelTexts_WrongVersion, &PanelTexts_DocTypeRefused, &PanelTexts_HelpFile, &PanelTexts_DocName,
    &PanelTexts_DocNewName, &PanelTexts_DocOpenFilter, &PanelTexts_DocSaveFilter, &PanelTexts_DocDescription,
    &PanelTexts_Design, &PanelTexts_Run, &PanelTexts_ObjectsSelected, &PanelTexts_MissingSignal,
    &PanelTexts_MissingBackImage,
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
    &PanelTexts_CmdAddShape};

void addStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r : kTexts)
        s.Add(*r);
}

const TzentResourceStringsRegistration registration(addStrings);

TzentLocalizer &localizer()
{
    static TzentLocalizer l(QStringLiteral("GaugePanelAddIn"));
    return l;
}

} // namespace

void RegisterPanelTexts() { (void)registration; }

void ApplyPanelLanguage(int language)
{
    RegisterPanelTexts();
    const bool german = ZentApplyLanguage(localizer(), language) && language == ZENT_LANGUAGE_GERMAN;
    ApplyGaugeLanguage(german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH);
}
