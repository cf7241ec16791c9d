// The program's own small icons of its document types, drawn once from the
// SVG files of the program's resources (":/doctypes/<name>.svg"). A built-in
// type names its icon by the number in field 10 of its document string; a
// window whose type has none shows the icon of its document kind, so that no
// document window is left with the toolkit's placeholder.
#pragma once

#include <QIcon>
#include <QString>

namespace DocTypeIcons {

// The icon numbers of the built-in types.
enum TIconNo : int {
    inSymbols = 1, inMacro = 2, inTransmitList = 3, inText = 4, inTrace = 5, inVBSMacro = 6,
    inProject = 7, inEncryptedSymbols = 8
};

// The icon of a built-in icon number, 16 and 32 pixels; null for a number
// the program has no icon for.
QIcon ProgramIcon(int iconNo);
// An SVG file drawn at the same sizes; null when there is no such file.
QIcon SvgIcon(const QString &path);
// The icon a document window of that kind shows when its type brings none:
// the HTML and callback-library kinds have their own, every other kind a
// plain page.
QIcon KindIcon(const QString &kind);

} // namespace DocTypeIcons
