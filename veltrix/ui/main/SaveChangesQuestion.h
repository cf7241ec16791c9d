// The question before a project closes or the program quits: the dialog
// package's list of what is unsaved, asked only where somebody can answer.
#pragma once

struct IVTApplication;

namespace SaveChangesQuestion {

// 6 save, 7 discard, 2 cancel; SaveModifiedQuestion::NobodyAsked without a
// desktop or a presenter of the dialog.
int Ask(IVTApplication *app);

} // namespace SaveChangesQuestion
