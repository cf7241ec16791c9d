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

namespace WindowTexts {

// "deu" German, anything else English.
void ApplyLanguage(const QString &locale);

} // namespace WindowTexts
