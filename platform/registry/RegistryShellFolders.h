#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The current user's "SOFTWARE\Microsoft\Windows\CurrentVersion\Zudizovi\Shell
// Folders" key, which the suite reads to find the user's application data and
// documents folders. Windows keeps it up to date by itself; here its values
// are answered from the shell folder layer (platform/win), so the key always
// exists and tells the real folders. Values stored in the key win.
namespace RegistryShellFolders {

// Whether the path (key names below the current user's root) is the key.
bool isKey(const QStringList &path);

// Whether the path is one of the keys above it; then child is the name of
// the next key on the way down.
bool isAncestor(const QStringList &path, QString *child = nullptr);

std::optional<QString> value(const QString &name);
QStringList valueNames();

} // namespace RegistryShellFolders
