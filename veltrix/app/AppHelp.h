// The main program's help: one HTML page per language in the "Help" folder
// of the program, with an anchor for each help context ("#10401"), opened in
// the desktop's browser.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace AppHelp {

// "Help/<page of the language>" of the program folder.
QString HelpFilePath();
// The page at the context's anchor (none for 0); a missing page is a warning
// naming it. False when nothing was opened.
bool ShowContext(int context);
bool ShowFile(const QString &path, int context);
// Tests see the address instead of a browser; returns the previous opener.
using TOpener = std::function<bool(const QUrl &)>;
TOpener SetOpener(TOpener opener);

} // namespace AppHelp
