#pragma once

#include <QString>

// True when the text holds a character that the ANSI code page (Windows-1252)
// cannot represent, so that a file holding it has to be written as UTF-8.
bool DetectUTF8Required(const QString &text);
