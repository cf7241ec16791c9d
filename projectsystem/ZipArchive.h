// ZIP archives of project packages, over libzip.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

class EZipError : public std::runtime_error
{
public:
    explicit EZipError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

namespace ZipArchive {
// Writes every file below `folder` as one deflated entry named by its path
// relative to `folder` with '/' between names (folders get no entry). The
// archive replaces `zipFile` only when complete. Throws EZipError.
void writeFolder(const QString &folder, const QString &zipFile);
// Names of the entries, in archive order. Throws EZipError.
QStringList entryNames(const QString &zipFile);
// Extracts every entry below `folder`. Entries whose names would leave the
// folder (absolute or with "..") are refused. Throws EZipError.
void extract(const QString &zipFile, const QString &folder);
}
