// What start-up does so that a fresh installation, a new build or a new user
// finds a working environment: notice a new installation or build and drop
// the settings of the old one, provide the per-user default window layout,
// prepare the user's library folder, and keep the first-start levels.
#pragma once

#include <QString>

class TAppSettings;
class TUserTools;
class IDocumentTypes;

class TFirstStart
{
public:
    // A stored level above 1 or below 0 counts as 0 (first start to do).
    static int NormalisedLevel(int stored) { return stored == 1 ? 1 : 0; }

    // Compares the installation date and build with "InstallDate" and
    // "LastBuild"; true (and both written anew) when either is newer, after
    // which PerformPostInstallActions drops the "AddIns" and "Updater" keys.
    // installDate <= 0: the date is unknown and nothing happens.
    static bool DetectNewInstallation(int installDate, int buildNumber, bool debugLog);
    static void PerformPostInstallActions(bool debugLog);

    // Copies "Data/Veltrix.default.dsk" of the program folder to "Veltrix.dsk"
    // in the per-user data folder when that has none. False with *error when
    // the per-user folder cannot be made.
    static bool CheckDefaultLayoutFile(const QString &programDir, const QString &userDataDir, QString *error);

    // The user's library folder: "Veltrix 6" below the documents is made, and
    // an empty or missing library setting becomes "$(MyDocsDir)\Veltrix 6".
    // `expand` turns argument variables into a path.
    static void PrepareUserFolders(TAppSettings &settings, const QString &documentsDir,
                                   QString (*expand)(const QString &, const QString &documentsDir));
    static QString ExpandMyDocsDir(const QString &text, const QString &documentsDir);

    // Where a companion program or library of the suite lies in a folder: the
    // suite's tables keep Windows names ("SymEdit.exe", "Mivo4.dll"); on disk
    // a program may have no extension and a module may end in ".so". Empty
    // when none of them is there.
    static QString InstalledFile(const QString &folder, const QString &windowsName);

    // First start: the suite's symbol editor, driver status tool and nets
    // configuration as external tools, each that lies in the program folder.
    // True when any was added.
    static bool AddDefaultTools(TUserTools &tools, const QString &programDir);
    // Later starts: a tool whose program was moved away is pointed at the
    // program folder's copy again. True when any was repaired.
    static bool RepairDefaultTools(TUserTools &tools, const QString &programDir);

    // One document type's folder and sample: a default folder that no longer
    // exists is dropped; an existing one receives the sample when it lacks it
    // or has an older copy; without one, `subfolder` of the library becomes
    // the type's default folder and receives the sample when missing. False
    // when the type is unknown or the folder or sample could not be made.
    static bool InitializeDirectory(IDocumentTypes &types, const QString &extension, const QString &samplesDir,
                                    const QString &libraryDir, const QString &subfolder, const QString &sampleName,
                                    bool debugLog);
    // Every document type's row, the VBS sample macro enabled, the types
    // that keep recent-file lists. Without document types each row is noted
    // in the debug log as not found.
    static void PrepareDocumentFolders(IDocumentTypes *types, const QString &libraryDir, const QString &samplesDir,
                                       bool debugLog);
    // The J1939 symbol template in the symbols folder, refreshed when the
    // program brings a newer one (also over a read-only copy). True when copied.
    static bool CheckJ1939TemplateFile(const QString &symbolsDir, const QString &samplesDir, bool debugLog);
    // Copies over an existing file without ever leaving a half-written one:
    // the copy is made beside the target and renamed over it.
    static bool CopyReplacing(const QString &source, const QString &target);

    // Writes level 1 for what this start has done.
    static void StoreFirstTimeStartLevels(TAppSettings &settings, bool j1939Allowed);
};
