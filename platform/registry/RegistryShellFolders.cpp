/*
 * Answers the questions a registry lookup asks about one fixed key: whether a path is that key or
 * lies above it, and which values it has, with paths and names taken from platform::ShellFolders.
 */
#include "platform/registry/RegistryShellFolders.h"

#include "platform/registry/RegistryTree.h"
#include "platform/win/ShellFolders.h"

namespace RegistryShellFolders {
namespace {

const QStringList &keyPath()
{
    static const QStringList path = splitKeyPath(
        QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Zudizovi\\Shell Folders"));
    return path;
}

// True only when path has exactly count names and they match the key's first ones; count must not
// exceed the key's length.
bool startsWith(const QStringList &path, qsizetype count)
{
    const QStringList &key = keyPath();
    if (path.size() != count)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        if (RegKey::foldName(path[i]) != RegKey::foldName(key[i]))
            return false;
    }
    return true;
}

} // namespace

bool isKey(const QStringList &path)
{
    return startsWith(path, keyPath().size());
}

bool isAncestor(const QStringList &path, QString *child)
{
    // An empty path counts as an ancestor, with SOFTWARE as child.
    if (path.size() >= keyPath().size() || !startsWith(path, path.size()))
        return false;
    if (child)
        *child = keyPath().at(path.size());
    return true;
}

std::optional<QString> value(const QString &name)
{
    const QString path = platform::ShellFolders::folderPathByShellName(name);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QStringList valueNames()
{
    return platform::ShellFolders::shellFolderNames();
}

} // namespace RegistryShellFolders
