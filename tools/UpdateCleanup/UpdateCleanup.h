#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

// Removal of old downloaded updates: the update folder keeps its three newest
// "Update a.b.c" folders and loses every other folder; files and links in it
// are never touched.
namespace UpdateCleanup {

struct TUpdateVersion
{
    int Major = 0;
    int Minor = 0;
    int Build = 0;

    auto operator<=>(const TUpdateVersion &) const = default;
};

// The version of a folder name read as "Update %d.%d.%d": "Update" exactly,
// then three decimal numbers joined by points (blanks before a number are
// skipped, a sign is allowed, text after the third number is ignored). False
// for names that do not give all three, for numbers that do not fit 32 bits
// and for names holding a line break.
bool ParseUpdateVersion(const QString &name, TUpdateVersion &version);

// The folders to delete, in listing order, of the folder names given in the
// order the file system lists them: all but the three newest versions, and
// never "." or "..". Equal versions keep the folder listed first; a folder
// named "0" stays while a kept slot has stayed empty.
QStringList CollectFoldersToDelete(const QStringList &folderNames);

// The suite's update folder below the machine-wide program data folder, with
// a trailing '/'; empty when there is no program data folder.
QString UpdateFolderPath();

// The update folder's path below the program data folder.
inline constexpr const char *kUpdateSubPath = "Zent/Veltrix/Updates/6.0";

// Opens the update folder below programData. The program data folder itself
// is the machine's and may be a link; below it no link is followed, so that
// a link planted in a shared folder cannot move the cleanup elsewhere.
// -1 with errno (ELOOP for a link) when it cannot be opened.
int OpenUpdateFolder(const QString &programData);

// The names of an open folder's sub-folders in listing order ("." and ".."
// included), raw as the file system keeps them. Links and files are left out.
std::vector<QByteArray> ListFolders(int folderFd);

// Deletes the named folders of the open folder, in list order, and empties
// the list. A folder that cannot be deleted stays and gets one line on
// `errors`, naming it below `shownPath`. Gives the number of folders deleted.
int DeleteFolders(int folderFd, const QString &shownPath, std::vector<QByteArray> &names,
                  std::FILE *errors = stderr);

// The whole run: collect, then delete. Always 0, the program's exit code.
int Run();

// The exit code for an argument the program does not know.
inline constexpr int kExitUnknownArgument = 2;

// The program with its arguments (the program's name left out): none runs
// the cleanup; "--help" (or "-h", "/?") prints what it does on `out`; any
// other argument is an error on `errors`. Only the cleanup deletes anything.
int Main(const QStringList &arguments, std::FILE *out = stdout, std::FILE *errors = stderr);

} // namespace UpdateCleanup
