#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The user's and the machine's well-known folders, as the suite's modules ask
// for them. Every folder comes from the XDG base and user directories (through
// QStandardPaths), so setting XDG_DATA_HOME, XDG_CONFIG_HOME (user-dirs.dirs)
// or VELTRIX_COMMON_DATA_DIR moves them; tests rely on that.
// Paths are absolute, use '/' and carry no trailing separator. Nothing is
// created: callers make the subfolders they write into.
class ShellFolders
{
public:
    enum Folder {
        Documents,          // "My Documents"
        AppData,            // per-user application data (roaming on Windows)
        LocalAppData,       // per-user data that is not carried to other machines
        CommonAppData,      // application data shared by all users of the machine
        CommonDocuments,    // documents shared by all users
        Desktop,
        ProgramFolder,      // folder of the running executable
        System,             // where the driver libraries lie (the program folder here)
        Temp,
    };

    static QString path(Folder folder);

    // The folder service of the core runtime package numbers its folders:
    // 2 and 3 the user's documents, 13 the user's application data, 19 the
    // system folder. Empty for any other number.
    static QString folderPathByIndex(int index);

    // The value names of the per-user "Shell Folders" registry key ("AppData",
    // "Local AppData", "Personal", "Desktop", "Common AppData", "Common
    // Documents"), compared without regard to case. Empty for other names.
    static QString folderPathByShellName(const QString &valueName);

    // The value names that folderPathByShellName answers, for a registry layer
    // that wants to list them.
    static QStringList shellFolderNames();
};

} // namespace platform
