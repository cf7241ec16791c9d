#pragma once

#include "common/ZentResourceStrings.h"

// The localized texts of the panel add-in; German in
// :/ZENTLOCALIZATION/GaugePanelAddIn.
ZENT_RESOURCESTRING(PanelTexts_Caption, "Instruments Panel");
ZENT_RESOURCESTRING(PanelTexts_LoadError, "Error: %s");
ZENT_RESOURCESTRING(PanelTexts_IncorrectFormat, "Incorrect file format!");
ZENT_RESOURCESTRING(PanelTexts_ThreadSyncMissing,
                    "The Instruments Panel was called from another thread, but the host gave no thread synchronization");
ZENT_RESOURCESTRING(PanelTexts_WrongVersion, "This Instruments Panel Add-in requires Veltrix Version 6.0 !");
ZENT_RESOURCESTRING(PanelTexts_DocTypeRefused,
                    "Cannot register document type *.IPF for Instruments Panel Add-in. \r\nIs an older version of the "
                    "Instruments Panel Add-in already loaded?");
ZENT_RESOURCESTRING(PanelTexts_HelpFile, "GaugePanel_enu.html");
ZENT_RESOURCESTRING(PanelTexts_DocName, "Panel");
ZENT_RESOURCESTRING(PanelTexts_DocNewName, "Instruments Panel file");
ZENT_RESOURCESTRING(PanelTexts_DocOpenFilter, "Instruments Panel files (*.ipf)");
ZENT_RESOURCESTRING(PanelTexts_DocSaveFilter, "Instruments Panel file (*.ipf)");
ZENT_RESOURCESTRING(PanelTexts_DocDescription, "Creates an Instruments Panel file.");
ZENT_RESOURCESTRING(PanelTexts_Design, "Design");
ZENT_RESOURCESTRING(PanelTexts_Run, "Run");
ZENT_RESOURCESTRING(PanelTexts_ObjectsSelected, "%d objects selected");
ZENT_RESOURCESTRING(PanelTexts_MissingSignal, "Instruments Panel - %s: Missing signal '%s'");
ZENT_RESOURCESTRING(PanelTexts_MissingBackImage, "Instruments Panel - %s: Missing background picture '%s'");

void RegisterPanelTexts();
// Switches the add-in's texts to the language (7 German, else English).
void ApplyPanelLanguage(int language);
