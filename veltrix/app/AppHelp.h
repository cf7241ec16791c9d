// The main program's help: one HTML page per language in the "Help" folder
// of the program, with an anchor for each help context ("#10401"), and a
// page of its own for the dialogs that have one ("Help/Topics/10600_enu.html").
// A page opens in the desktop's browser, or in the program's own HTML
// window where the desktop has none.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace AppHelp {

// "Help/<page of the language>" of the program folder.
QString HelpFilePath();
// The page of a context: its own page in the language when the program has
// one, else the index page at the context's anchor (none for 0).
QUrl ContextUrl(int context);
// Opens the context's page; a missing index page is a warning naming it.
// False when nothing was opened.
bool ShowContext(int context);
bool ShowFile(const QString &path, int context);
// Tests see the address instead of a browser; returns the previous opener.
using TOpener = std::function<bool(const QUrl &)>;
TOpener SetOpener(TOpener opener);
// What shows a page when the desktop has no browser (the program's HTML
// window, installed by the views); returns the previous one.
TOpener SetViewer(TOpener viewer);
// Whether the desktop can show a page itself: a desktop and its opener.
bool DesktopBrowserAvailable();

} // namespace AppHelp
