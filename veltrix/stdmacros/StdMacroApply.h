// Applying a macro document adds its file to the open project: a file in
// the project folder joins it at once; any other file is copied into the
// project folder or added where it lies, as the user chooses.
#pragma once

#include <functional>

class TTextDocument;

namespace StdMacroApply {

enum TAction { maCancel = 0, maCopyToProject = 6, maAddToProject = 7 };

// The user's choice for a file outside the project folder (the windowed
// part installs its dialog); without one nothing happens.
void SetChooseAction(std::function<int()> choose);

// True when the file is part of the project afterwards without asking; false
// when there is no project, the document could not be saved, or the user
// was asked (whatever the answer).
bool Apply(TTextDocument *doc);

} // namespace StdMacroApply
