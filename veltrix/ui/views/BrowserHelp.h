// F1 in a window that shows HTML (the HTML document window, the news
// window): the program's help at the browser's help context, the integer
// property "HelpContext" of the browser widget (0, the help's first page,
// when it has none).
#pragma once

class QTextBrowser;

namespace BrowserHelp {

void Install(QTextBrowser *browser);

} // namespace BrowserHelp
