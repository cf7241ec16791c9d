// The program's save-changes question: the common message box with Yes, No
// and Cancel, installed as the application's save-modified dialog until the
// dialog packages bring their own (TApplication::SetSaveModifiedDialog
// replaces it).
#pragma once

namespace SaveModifiedQuestion {

// The answer that stands for "nobody could be asked": no desktop and no
// presenter in its place (a run for automation or a script without a
// desktop). The application then writes nothing and discards nothing.
constexpr int NobodyAsked = 0;

// 6 save, 7 discard, 2 cancel, or NobodyAsked.
int Ask();

} // namespace SaveModifiedQuestion
