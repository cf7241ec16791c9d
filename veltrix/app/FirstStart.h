// What start-up does so that a fresh installation, a new build or a new user
// finds a working environment: notice a new installation or build and drop
// the settings of the old one, provide the per-user default window layout,
// prepare the user's library folder, and keep the first-start levels.
#pragma once

#include <QString>

class TAppSettings;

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

    // Writes level 1 for what this start has done.
    static void StoreFirstTimeStartLevels(TAppSettings &settings, bool j1939Allowed);
};
