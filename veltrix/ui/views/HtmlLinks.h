// THtmlLinks: what the HTML window does with a link the user clicked. A
// local page is shown, a web address opens in the desktop's browser, an
// "execute:" link names a command of the program, anything else is refused.
// Plain rules over the link's text, so that any page's links can be checked
// without a window.
#pragma once

#include <QString>
#include <QUrl>

namespace THtmlLinks {

enum TAction { laShowLocal, laOpenExternal, laExecute, laRefuse };

struct TDecision {
    TAction action = laRefuse;
    QUrl url;        // the resolved address (show, open)
    QString command; // execute: the command string
};

// base: the page that holds the link.
TDecision Decide(const QUrl &link, const QUrl &base);

} // namespace THtmlLinks
