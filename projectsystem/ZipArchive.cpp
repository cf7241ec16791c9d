/*
 * Packs a folder into a ZIP archive, lists the entries of an archive and unpacks one, all through
 * libzip. Each operation opens its own handle with openZip() and keeps it in a smart pointer that
 * discards it, so an exception on the way frees the handle without writing the archive. Failures
 * of libzip are turned into EZipError with the name of the archive or entry in front.
 */
#include "projectsystem/ZipArchive.h"
#include "common/SaveFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace {

// zip_discard() drops pending changes, whereas zip_close() would write them; a half-built archive
// must take the first way.
struct TZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using TZipPtr = std::unique_ptr<zip_t, TZipCloser>;

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini() frees it.
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

TZipPtr openZip(const QString &zipFile, int flags)
{
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(zipFile).constData(), flags, &code);
    if (!z)
        throw EZipError(zipFile + QStringLiteral(": ") + zipErrorText(code));
    return TZipPtr(z);
}

// Only a whole part ".." is refused: "a/../b" fails, "a..b" passes.
bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    for (const QString &part : name.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

} // namespace

void ZipArchive::writeFolder(const QString &folder, const QString &zipFile)
{
    // libzip writes its own temporary file beside the archive and renames it
    // on close, so an existing archive survives a failure.
    TZipPtr z = openZip(zipFile, ZIP_CREATE | ZIP_TRUNCATE);
    const QDir base(folder);
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << base.relativeFilePath(it.next());
    // The directory iterator promises no order; sorting gives the same entry order for the same
    // set of files.
    files.sort();
    for (const QString &name : files) {
        const QByteArray path = QFile::encodeName(base.filePath(name));
        // The source only names the file; its content is read during zip_close(), so the files
        // must stay in place until then.
        zip_source_t *source = zip_source_file(z.get(), path.constData(), 0, -1);
        if (!source)
            throw EZipError(name + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(z.get())));
        const zip_int64_t index = zip_file_add(z.get(), name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when the add succeeds, so after a failure it
            // must be freed here.
            zip_source_free(source);
            throw EZipError(name + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(z.get())));
        }
        zip_set_file_compression(z.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
    // A successful close has already freed the handle, hence the release() below. A failed one
    // leaves it open, and the exception lets the smart pointer discard it.
    if (zip_close(z.get()) != 0)
        throw EZipError(zipFile + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(z.get())));
    (void)z.release();
}

QStringList ZipArchive::entryNames(const QString &zipFile)
{
    TZipPtr z = openZip(zipFile, ZIP_RDONLY);
    QStringList names;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        names << QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), 0));
    return names;
}

void ZipArchive::extract(const QString &zipFile, const QString &folder)
{
    TZipPtr z = openZip(zipFile, ZIP_RDONLY);
    const QDir base(folder);
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), 0));
        // The check runs before anything is created for this entry, but entries already extracted
        // stay on disk. A name that libzip cannot deliver arrives empty and is refused too.
        if (!isSafeEntryName(name))
            throw EZipError(zipFile + QStringLiteral(": unsafe entry name \"") + name + QLatin1Char('"'));
        if (name.endsWith(QLatin1Char('/'))) {
            base.mkpath(name);
            continue;
        }
        // Archives made by writeFolder() have no folder entries, so the parent is made from the
        // file name: "sub/a.txt" needs "sub".
        base.mkpath(QFileInfo(name).path());
        zip_file_t *entry = zip_fopen_index(z.get(), zip_uint64_t(i), 0);
        if (!entry)
            throw EZipError(name + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(z.get())));
        TSaveFile out(base.filePath(name));
        bool ok = out.open(QIODevice::WriteOnly);
        char buffer[65536];
        zip_int64_t got = 0;
        while (ok && (got = zip_fread(entry, buffer, sizeof buffer)) > 0)
            ok = out.write(buffer, got) == got;
        zip_fclose(entry);
        // The order matters: commit() is reached only when all writes succeeded and the last read
        // returned 0, the end of the entry, rather than a negative error.
        if (!ok || got < 0 || !out.commit())
            throw EZipError(name + QStringLiteral(": ") + out.errorString());
    }
}
