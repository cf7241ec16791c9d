// Where the help pages appear when the desktop has no browser: the
// program's own HTML window, at the topic's anchor. The dialog packages'
// Help buttons and F1 reach the program's help through here too.
#pragma once

class QUrl;
class THtmlWindow;

namespace HelpViewer {

// Installs the viewer of the program's help and takes the help requests of
// the dialog packages.
void Install();
void Uninstall();
// Shows a help page in the program's HTML window: the document window when
// the program has a main window, else a window of its own. The window, or
// none when the page cannot be read.
THtmlWindow *Show(const QUrl &page);

} // namespace HelpViewer
