// The Environment page: status bar, desktop saving, event sound and window
// border snapping.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QCheckBox>
#include <QFormLayout>

#include <algorithm>

using namespace OptionsWidgets;

// Builds the controls for the start action, language, style, status bar, desktop saving, splash
// screen, event sound and debug log. It only creates them and lays them out; no stored value is
// read or written here. Three of the boxes are greyed when the dialog has no main window.
void TOptionsDialog::buildEnvironment()
{
    QWidget *body = page(pgEnvironment, DlgOptions_PageEnvironment);
    auto *form = new QFormLayout(body);
    // The entries are known by position, so a new one in the middle would shift the meaning of the
    // later indexes.
    m_startAction = combo(body, "StartActionComboBox",
                          {&DlgOptions_StartActionShowStartPage, &DlgOptions_StartActionLoadLastProject,
                           &DlgOptions_StartActionShowOpenProjectDialog, &DlgOptions_StartActionShowEmptyProject,
                           &DlgOptions_StartActionShowEmptyEnvironment});
    m_language = combo(body, "LanguageComboBox", {&DlgOptions_LanguageEnglish, &DlgOptions_LanguageGerman});
    m_style = combo(body, "StyleComboBox", {&DlgOptions_StyleWindows, &DlgOptions_StyleDark});
    m_showStatusBar = check(body, "ShowStatusbarCheckBox", DlgOptions_ShowStatusbar);
    m_autoSaveDesktop = check(body, "AutoSaveProjectDesktopCheckBox", DlgOptions_AutoSaveProjectDesktop);
    m_showSplash = check(body, "ShowSplashScreenCheckBox", DlgOptions_ShowSplashScreen);
    m_playSound = check(body, "PlaySoundOnEventCheckBox", DlgOptions_PlaySoundOnEvent);
    m_debugLog = check(body, "DebugLogCheckBox", DlgOptions_DebugLog);
    form->addRow(text(DlgOptions_StartAction), m_startAction);
    form->addRow(text(DlgOptions_Language), m_language);
    form->addRow(text(DlgOptions_Style), m_style);
    for (QCheckBox *c : {m_showStatusBar, m_autoSaveDesktop, m_showSplash, m_playSound, m_debugLog})
        form->addRow(c);
    // Status bar, desktop saving and event sound need the main window; the remaining controls stay
    // usable without it.
    const bool main = m_owners.mainWindow != nullptr;
    m_showStatusBar->setEnabled(main);
    m_autoSaveDesktop->setEnabled(main);
    m_playSound->setEnabled(main);
}
