// Applying a checked VBS macro document puts its file into use: a file of
// the open project or of the macro list is loaded again; a file in the
// project's folder joins the project; any other file, with a project open,
// goes where the user chooses (the list of all projects, a copy in the
// project folder, or the project where it lies).
#pragma once

#include <QString>

class TTextDocument;

namespace VBSMacroApply {

enum TMacroAction { maCancel = 0, maAddGlobal = 1, maCopyToProject = 6, maAddToProject = 7 };

// The editor's apply step after a successful check. False when the
// document could not be saved.
bool Apply(TTextDocument *doc);

// Loads the listed file again and refreshes the macro box; false when the
// list does not hold it.
bool ReloadMacroFile(const QString &fullName);

} // namespace VBSMacroApply
