// Reader and writer of project files (".vtproj"), with the "~" backup made
// before a save and the ".v<major><minor>" copies made before an upgrade.
#pragma once

#include "projectsystem/ProjectItem.h"

#include <QString>

class TProject;

class TProjectFile
{
public:
    // Writes the project; true on success. On failure the project's last
    // error names the file and the cause, and an existing file is left as it was.
    static bool save(TProject &project, const QString &fileName, bool createBackup,
                     const TProjectFileContext &context);
    // Replaces the project's content by the file's; true on success. On
    // failure the project is left empty and its last error names the file,
    // the line and the cause.
    static bool load(TProject &project, const QString &fileName);
    // Larger files are refused before anything is read: a real project file
    // takes some hundred KiB, and the reader keeps some 40 times a file's size.
    static constexpr qint64 MaxFileBytes = qint64(8) << 20;

    // Copies a file over `destination` through a temporary file; false with
    // `error` set when it fails.
    static bool backupFile(const TProject &project, const QString &source, const QString &destination,
                           QString *error);
    // "Name.dsk.v51" for version 5.1.
    static QString upgradeBackupName(const QString &fileName, quint16 version);
    static QString layoutFileName(const QString &projectFileName);
    // Parses "major.minor"; false when a field is not a number.
    static bool parseVersion(const QString &text, quint16 *version);

private:
    static TXmlElement build(TProject &project, const TProjectFileContext &context);
    static void read(TProject &project, const TXmlElement &root, const TProjectFileContext &context);
    static bool upgrade(TProject &project, const QString &fileName, QString *error);
};
