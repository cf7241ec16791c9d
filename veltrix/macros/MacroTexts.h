// The texts of the VBS macro files, their runs, their list and their editor
// language: resource strings with built-in English and German overrides.
#pragma once

#include "common/ZentResourceStrings.h"

#include <QString>

// Holds the wording of the macro dialogs and messages, plus the texts written into a new Sub.
// Other macro code names a string by its identifier and fetches it with ZentGetResourceString, or
// with ZentFormat when placeholders have to be filled. ApplyLanguage switches the wording while
// the identifiers stay the same.
ZENT_RESOURCESTRING(VBSMacro_MacroCategory, "VBS Macros");
ZENT_RESOURCESTRING(VBSMacro_ScriptError, "The VBS macro file contains an error.");
ZENT_RESOURCESTRING(VBSMacro_ScriptErrorLineFmt, "Line %d: %s");
ZENT_RESOURCESTRING(VBSMacro_NoDescription, "(no description)");
// NewSubLines writes this text into the body of the new Sub. The leading apostrophe makes it a VBS
// comment; a translation without it would put plain words where the script engine expects a
// statement.
ZENT_RESOURCESTRING(VBSMacro_ToDo, "' TODO: add the macro's statements here");
ZENT_RESOURCESTRING(VBSMacro_NoSuchSubFmt, "The file has no Sub named \"%s\".");
ZENT_RESOURCESTRING(VBSMacro_SubHasArgumentsFmt, "The Sub \"%s\" takes arguments and cannot be started as a macro.");
ZENT_RESOURCESTRING(VBSMacro_NoScriptModule, "The script module could not be created, so the macro cannot run.");
ZENT_RESOURCESTRING(VBSMacro_MacrosModified, "VBS macro files were changed outside Veltrix. Load them again?");
ZENT_RESOURCESTRING(VBSMacro_SaveBeforeRunFmt, "%s has changes that are not saved. Save them before the macro runs? No runs the file as it was saved.");
ZENT_RESOURCESTRING(VBSMacro_MacroFileExists, "A VBS macro file of this name exists already. Replace it?");
ZENT_RESOURCESTRING(VBSMacro_InvalidFileNameFmt, "\"%s\" cannot be the name of a macro file: it must not be empty nor contain \"/\", \"\\\" or \"..\".");
ZENT_RESOURCESTRING(VBSMacro_NewFileFailedFmt, "The macro file %s could not be made: %s");
ZENT_RESOURCESTRING(Macro_EditMacroFile, "Open the file in the editor?");
// AskReload puts the file's path above this question. After a No, Run stores the new file date, so
// the same change is not asked about again.
ZENT_RESOURCESTRING(Macro_MacroModified, "The macro file was changed outside Veltrix. Load it again?");
ZENT_RESOURCESTRING(VBSMacro_MacroAction_Title, "What should happen with this VBS macro file?");
ZENT_RESOURCESTRING(VBSMacro_MacroAction_Text, "The file belongs neither to the open project nor to the list of VBS macro files.");
ZENT_RESOURCESTRING(VBSMacro_MacroAction_AddGlobalMacroButton, "Add it to the VBS macro files of all projects");
ZENT_RESOURCESTRING(VBSMacro_MacroAction_CopyFileButton, "Copy it into the project folder and add the copy to the project");
ZENT_RESOURCESTRING(VBSMacro_MacroAction_AddFileButton, "Add the file to the project where it is");
ZENT_RESOURCESTRING(VBSMacro_MacroAction_Cancel, "Cancel");
ZENT_RESOURCESTRING(Macro_ProjectHasNoPath, "The project has not been saved yet, so it has no folder. Save it now?");
ZENT_RESOURCESTRING(Macro_FileAlreadyExists, "The project folder already holds a file of this name. Replace it?");
ZENT_RESOURCESTRING(VBSMacro_FileNotListed, "The VBS macro file is no longer in the list.");

namespace MacroTexts {
// Switches the texts to German for "deu", else back to English.
void ApplyLanguage(const QString &locale);
} // namespace MacroTexts
