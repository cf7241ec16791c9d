/*
 * Generates a MIME package and a desktop entry from the document types and stores them in the
 * user's data folder. Both texts take their type names from mimeName, which is what links the
 * entry to the package. Register builds the texts and leaves it to writeIfChanged to decide
 * whether a file is touched.
 */
#include "veltrix/app/ShellFileTypes.h"

#include "veltrix/app/DocTemplate.h"
#include "common/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// An id such as "App.Doc" becomes "application/x-app-doc".
QString mimeName(const TDocTemplate &t) { return QStringLiteral("application/x-") + t.RegFileTypeId().toLower().replace(u'.', u'-'); }

QString xmlEscaped(QString s)
{
    // The ampersand goes first; replaced later, it would also hit those of the entities just
    // inserted and turn "&lt;" into "&amp;lt;".
    return s.replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;")).replace(u'"', QLatin1String("&quot;"));
}

// True only when new content was committed. False covers both an unchanged file and a failed
// write, so callers cannot tell the two apart.
bool writeIfChanged(const QString &path, const QByteArray &bytes)
{
    QFile old(path);
    // A file that is missing or cannot be read counts as changed.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return false;
    old.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    TSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QString ShellFileTypes::MimeXml(const std::vector<std::unique_ptr<TDocTemplate>> &types)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (const auto &t : types) {
        // Types without an id are left out here and in DesktopEntry alike, so both files name the
        // same set.
        if (t->RegFileTypeId().isEmpty())
            continue;
        xml += QStringLiteral("  <mime-type type=\"%1\">\n    <comment>%2</comment>\n")
                   .arg(mimeName(*t), xmlEscaped(t->RegFileTypeName()));
        for (const QString &ext : t->OpenFilterExts())
            xml += QStringLiteral("    <glob pattern=\"%1\"/>\n").arg(xmlEscaped(ext));
        xml += QStringLiteral("  </mime-type>\n");
    }
    return xml + QStringLiteral("</mime-info>\n");
}

QString ShellFileTypes::DesktopEntry(const std::vector<std::unique_ptr<TDocTemplate>> &types, const QString &program)
{
    QStringList mimes;
    for (const auto &t : types)
        if (!t->RegFileTypeId().isEmpty())
            mimes << mimeName(*t);
    // The program path is quoted as the desktop entry rules ask; "%f" hands
    // one file, which the program opens like a command-line file.
    QString quoted = program;
    // The backslash is escaped first, otherwise the backslashes added for the other characters
    // would be doubled.
    quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\"")).replace(u'`', QLatin1String("\\`"))
        .replace(u'$', QLatin1String("\\$"));
    // Both values go into one arg call, so a "%2" inside the program path is not taken for a
    // placeholder. "%f" has no number and stays as it is.
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Veltrix\nExec=\"%1\" %f\nMimeType=%2;\n"
                          "Terminal=false\nCategories=Development;Engineering;\n")
        .arg(quoted, mimes.join(u';'));
}

int ShellFileTypes::Register(const std::vector<std::unique_ptr<TDocTemplate>> &types, const QString &program)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return 0;
    int written = 0;
    // Each true adds one, so the result runs from 0 to 2.
    written += writeIfChanged(data + QStringLiteral("/mime/packages/veltrix.xml"), MimeXml(types).toUtf8());
    written += writeIfChanged(data + QStringLiteral("/applications/veltrix.desktop"), DesktopEntry(types, program).toUtf8());
    return written;
}
