#include "common/AfxTools.h"

#include "platform/win/VersionInfo.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

qsizetype lastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

// The drive ("C:") or UNC server and share ("\\server\share") a name starts with.
QString volumeOf(const QString &name)
{
    if (name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter())
        return name.left(2);
    if (name.size() >= 2 && isSeparator(name.at(0)) && isSeparator(name.at(1))) {
        qsizetype server = 2;
        while (server < name.size() && !isSeparator(name.at(server)))
            ++server;
        qsizetype share = server + 1;
        while (share < name.size() && !isSeparator(name.at(share)))
            ++share;
        return name.left(std::min(share, name.size()));
    }
    return QString();
}

} // namespace

bool AfxExtractSubString(QString &dest, const QString &source, int index, QChar separator)
{
    const QString text = source.left(source.indexOf(QChar(u'\0')) < 0 ? source.size() : source.indexOf(QChar(u'\0')));
    if (text.isEmpty())
        return false;
    qsizetype from = 0;
    for (int skipped = 0; skipped < index; ++skipped) {
        const qsizetype next = text.indexOf(separator, from);
        if (next < 0) {
            dest.clear();
            return false;
        }
        from = next + 1;
    }
    const qsizetype end = text.indexOf(separator, from);
    dest = text.mid(from, end < 0 ? -1 : end - from);
    return true;
}

QString AfxGetFileVersion(const QString &fileName, int parts)
{
    if (parts <= 0)
        return QString();
    return platform::VersionInfo::fileVersionText(fileName, std::min(parts, 4));
}

QString AfxGetCopyright(const QString &fileName)
{
    return platform::VersionInfo::fileVersion(fileName).valid ? platform::VersionInfo::copyright() : QString();
}

bool AfxCreateDir(const QString &path)
{
    // The suite builds paths with backslashes; on this system they separate
    // folders too.
    QString rest = path;
    rest.replace(u'\\', u'/');
    while (rest.size() > 1 && rest.endsWith(u'/'))
        rest.chop(1);
    if (rest.isEmpty())
        return true;
    QString prefix;
    const QStringList fields = rest.split(u'/');
    for (const QString &field : fields) {
        prefix += field;
        if (!prefix.isEmpty() && prefix != u"/" && !QFileInfo(prefix).isDir() && !QDir().mkdir(prefix))
            return false;
        prefix += u'/';
    }
    return true;
}

QString AfxExtractFileTitle(const QString &fileName)
{
    const QString name = fileName.mid(lastSeparator(fileName) + 1);
    if (name.isEmpty())
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

void AfxAbbreviateName(QString &name, int maxLength, bool atLeastName)
{
    const qsizetype length = name.size();
    const QString fileName = name.mid(lastSeparator(name) + 1);
    if (length <= maxLength)
        return;
    if (maxLength < fileName.size()) {
        name = atLeastName ? fileName : QString();
        return;
    }
    const QString volume = volumeOf(name);
    const qsizetype v = volume.size();
    if (maxLength < v + 5 + fileName.size()) {
        name = fileName;
        return;
    }
    for (qsizetype i = v; i < length; ++i) {
        if (!isSeparator(name.at(i)))
            continue;
        const QString rest = name.mid(i);
        if (v + 4 + rest.size() <= maxLength) {
            name = volume + rest.at(0) + QStringLiteral("...") + rest;
            return;
        }
    }
    // A UNC name without folders behind its share: nothing to drop.
    name = fileName;
}
