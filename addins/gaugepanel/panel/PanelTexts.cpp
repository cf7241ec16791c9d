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
    &PanelTexts_MissingBackImage};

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
