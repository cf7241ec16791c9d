#pragma once
// Identifier texts in hexadecimal editing: shown as digits with "h", edited without it.

#include <QString>

namespace symedit {

// Mode 0 (for editing): a text with "h" loses it and, when the rest is a hexadecimal number,
// becomes its digits with the field's least digit count. Mode 1 (after editing): a text
// without "h" that is a hexadecimal number becomes its digits with the least count and "h".
// Other texts stay. field is the editor's tag (5 and 6 identifiers, 80, 103, 109, 106, 107,
// 110); extended is the object's own flag (a value above 2047 counts as extended too);
// treeNode chooses the navigator's counts for field 80 (the Elements list's otherwise).
// False when the text stayed unchanged.
bool ConvertIdText(QString &text, int mode, int field, bool extended, bool treeNode);

} // namespace symedit
