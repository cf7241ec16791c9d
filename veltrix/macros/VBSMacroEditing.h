// Opening VBS macro files in the text editor: at a Sub, at an error's line
// and column, and adding a new Sub to a file or to the macro document of
// the active window.
#pragma once

#include <QString>

class TTextDocument;
class TVBSMacroFile;

namespace VBSMacroEditing {

// Opens the file with a window; null when it cannot be opened as text.
TTextDocument *Open(const QString &fullName);
// Opens the file and puts the caret on the 1-based line (and column, when
// at least 1), the line above shown where possible.
TTextDocument *OpenAt(const QString &fullName, int line, int column);
// Opens the file at the Sub of that name (the top when none).
TTextDocument *EditMacro(const QString &fullName, const QString &subName);
// Opens the file with the caret on the first text of the Sub's body, the
// Sub found as the project manager's Edit finds it (the top when none).
TTextDocument *EditSubBody(const QString &fullName, const QString &subName);

// The lines a new Sub adds: an empty line, "Sub name()" (blanks become
// underscores), the description comment, an empty line, the to-do line
// (indented by a tab when asked) and "End Sub".
QStringList NewSubLines(const QString &name, const QString &description, bool indentToDo);

// Appends a new Sub to the file, saves it and loads it again; false when
// the file cannot be opened or saved.
bool AddNewMacro(TVBSMacroFile *file, const QString &name, const QString &description);
// The main window's add-macro command: asks for name and description and
// appends the Sub to the document's editor, the line before the to-do
// selected. The file is not saved. False when cancelled or not a VBS macro document.
bool AddMacro(TTextDocument *doc);
// Before a run: a file open in an editor with unsaved changes is saved
// when the user says Yes (and read again); No runs it as it lies on disk.
// False when the save failed: the macro does not run.
bool SaveBeforeRun(TVBSMacroFile *file);

} // namespace VBSMacroEditing
