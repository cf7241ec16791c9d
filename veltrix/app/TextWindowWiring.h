// The moment a text document's window is bound to it: the views give the
// window its status bar, keys, context menu and commands then. A seam, so
// the document layer needs nothing of the views.
#pragma once

#include <functional>

class TTextDocument;
class TTextWindow;
struct TParseErrorInfo;

namespace TextWindowWiring {

using TWired = std::function<void(TTextDocument *doc, TTextWindow *window)>;
void Set(TWired wired);
// Called by the document once its window shows it.
void Notify(TTextDocument *doc, TTextWindow *window);

// How a text window shows a parse error (places the caret or selects the
// error, beeps when asked, keeps the record). Answers whether it showed
// something; false also when no views are there to do it.
using TShowError = std::function<bool(TTextWindow *window, const TParseErrorInfo &error, bool beep)>;
void SetShowError(TShowError show);
bool ShowError(TTextWindow *window, const TParseErrorInfo &error, bool beep);

} // namespace TextWindowWiring
