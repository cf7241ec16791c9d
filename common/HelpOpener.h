#pragma once

// Opens a program's help file (an HTML page) at a topic in the desktop's
// viewer; tests take the address in place of the viewer.

#include <QString>

#include <functional>

class QUrl;

// A missing file is said in a message box with missingFormat ("%s": the
// path) rather than doing nothing.
void ZentShowHelpFile(const QString &path, const QString &topic, const QString &missingFormat);

// Installs an opener in place of the desktop's viewer; returns the previous one.
using TZentHelpOpener = std::function<bool(const QUrl &)>;
TZentHelpOpener ZentSetHelpOpener(TZentHelpOpener opener);
