#pragma once

#include <QString>

// Text and file helpers every program of the suite uses. Paths may use '/'
// or '\' as separator.

// Field `index` (0-based; 0 or below: the first) of `source` split at `separator`.
// False, with dest empty, when there are fewer fields; false with dest
// unchanged for an empty source. The source counts up to a NUL character.
bool AfxExtractSubString(QString &dest, const QString &source, int index, QChar separator);

// The first `parts` (1..4) numbers of a file's version ("6.0.2.134"); empty
// when the file has none or parts is 0 or less.
QString AfxGetFileVersion(const QString &fileName, int parts);
// The file's copyright text; empty when it has no version information.
QString AfxGetCopyright(const QString &fileName);

// Creates every missing folder of the path; false at the first one that
// cannot be made (those made before it stay). True for an empty path.
bool AfxCreateDir(const QString &path);

// The file name without folders and without the extension of the path.
QString AfxExtractFileTitle(const QString &fileName);

// Shortens a path for menus and messages to at most maxLength characters by
// putting "\..." (or "/...") for leading folders: C:\Program Files\Data\Sub\file.txt
// with 25 becomes C:\...\Data\Sub\file.txt. When not even the file name with
// the volume fits, the file name alone; when the file name does not fit, the
// file name with atLeastName, else an empty text.
void AfxAbbreviateName(QString &name, int maxLength, bool atLeastName);
