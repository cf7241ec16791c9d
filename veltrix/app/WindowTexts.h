// The texts of the window layer: add-in documents, the about window, the
// start page and the project settings dialog. English is built in; German
// replaces it when the user interface is German (WindowTexts::ApplyLanguage).
#pragma once

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(AddInDoc_InvalidFileFormat, "The file has an invalid format and cannot be opened.");
ZENT_RESOURCESTRING(Window_ErrorLoadingFile, "The add-in could not load the file.");
ZENT_RESOURCESTRING(Window_ErrorReadingData, "Error while reading the data of the file.");
ZENT_RESOURCESTRING(Main_AboutWindowCaption, "About Veltrix");
ZENT_RESOURCESTRING(App_AboutHtml, "About.html");

ZENT_RESOURCESTRING(DlgProjectSettings_Caption, "Project Settings");
ZENT_RESOURCESTRING(DlgProjectSettings_Settings, "Settings");
ZENT_RESOURCESTRING(DlgProjectSettings_PageGeneral, "General");
ZENT_RESOURCESTRING(DlgProjectSettings_PageCAN, "CAN");
ZENT_RESOURCESTRING(DlgProjectSettings_PageConnections, "Connections");
ZENT_RESOURCESTRING(DlgProjectSettings_PageTracers, "Tracers");
ZENT_RESOURCESTRING(DlgProjectSettings_ProjectNameLabel, "Name:");
ZENT_RESOURCESTRING(DlgProjectSettings_DescriptionLabel, "Description:");
ZENT_RESOURCESTRING(DlgProjectSettings_PostLoadCommandLabel, "Execute command after loading project:");
ZENT_RESOURCESTRING(DlgProjectSettings_HintLabel, "Pressing [Shift] while loading project skips command execution.");
ZENT_RESOURCESTRING(DlgProjectSettings_RTR, "Remote Transmit Requests");
ZENT_RESOURCESTRING(DlgProjectSettings_ProcessRTR, "Process Remote Request Frames");
ZENT_RESOURCESTRING(DlgProjectSettings_IgnoreRTRLength, "Ignore Data Length Code");
ZENT_RESOURCESTRING(DlgProjectSettings_ErrorWarnings, "Error Warnings");
ZENT_RESOURCESTRING(DlgProjectSettings_AutoReset, "Auto-reset on BUSOFF");
ZENT_RESOURCESTRING(DlgProjectSettings_SelectConnectionLabel, "Please select a connection from the Connections node in the category list.");
ZENT_RESOURCESTRING(DlgProjectSettings_SelectTracerLabel, "Please select a tracer from the Tracers node in the category list.");
ZENT_RESOURCESTRING(DlgProjectSettings_OKButton, "OK");
ZENT_RESOURCESTRING(DlgProjectSettings_CancelButton, "Cancel");
ZENT_RESOURCESTRING(DlgProjectSettings_HelpButton, "Help");

namespace WindowTexts {

// "deu" German, anything else English.
void ApplyLanguage(const QString &locale);

} // namespace WindowTexts
