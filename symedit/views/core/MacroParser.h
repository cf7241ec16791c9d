#pragma once
// The procedures a macro file offers to function keys: the names after "Sub", without the
// event procedures of the main program's automation objects.

#include <QString>
#include <QStringList>

namespace symedit {

// Empty for an empty name, a missing or unreadable file. File order, duplicates kept.
QStringList ParseMacroFile(const QString &fileName);
// The same over a file's bytes (one character per byte).
QStringList ParseMacroText(const QByteArray &bytes);

} // namespace symedit
