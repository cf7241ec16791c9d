/*
 * Works on plain lists of lines and keeps no state. DecodeLines turns a file's bytes into the
 * lines that the other functions search, and they give back positions in that list or text taken
 * from it. An index from GetProcLine can go straight into SubDescription, whose bounds check takes
 * -1 as no Sub.
 */
#include "veltrix/macros/VBSMacroLayout.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace VBSMacroLayout {

namespace {

QString WithoutBlanks(const QString &line)
{
    QString s = line.trimmed();
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\t'));
    return s;
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// A rejected hit moves the search on by one character, so a later whole word still counts: for Go
// in "GoGo Go" the hits at 0 and 2 fail and the one at 5 succeeds.
bool HoldsWord(const QString &line, const QString &word)
{
    for (qsizetype at = line.indexOf(word); at >= 0; at = line.indexOf(word, at + 1)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || !IsWordChar(line[at - 1])) && (end >= line.size() || !IsWordChar(line[end])))
            return true;
    }
    return false;
}

int FirstText(const QString &line)
{
    int at = 0;
    while (at < line.size() && (line[at] == QLatin1Char(' ') || line[at] == QLatin1Char('\t')))
        ++at;
    return at < line.size() ? at : 0;
}

QString WordAt(const QString &line, int at)
{
    int end = at;
    while (end < line.size() && IsWordChar(line[end]))
        ++end;
    return line.mid(at, end - at);
}

} // namespace

QStringList DecodeLines(QByteArray bytes)
{
    // Taken off before decoding, since the Latin-1 fallback would turn these three bytes into
    // three characters of the first line.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless: a sequence cut off at the file's end is invalid UTF-8 (and
    // the file read as Latin-1), not bytes held back and lost on the next save.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // The pair comes first in the pattern; otherwise CR LF would count as two line ends with an
    // empty line between.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // An empty file splits into one empty line, so it ends up with no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString FileDescription(const QStringList &lines)
{
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QString line = lines[i];
        int start = 0;
        while (start < line.size() && (line[start] == QLatin1Char(' ') || line[start] == QLatin1Char('\t')))
            ++start;
        const QString rest = line.mid(start);
        if (!rest.startsWith(QLatin1Char('\'')))
            continue;
        // The text after the marker, wherever on the comment line it stands.
        const QLatin1String marker("'FILE DESCRIPTION:");
        const qsizetype at = rest.indexOf(marker, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return rest.mid(at + marker.size()).trimmed();
    }
    return {};
}

int GetProcLine(const QStringList &lines, const QString &name)
{
    // "Sub Go ()" shrinks to "SubGo()" and matches the head "SubGo("; "Private Sub Go()" does not,
    // since only the start is compared.
    const QString head = QStringLiteral("Sub") + name + QLatin1Char('(');
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (WithoutBlanks(lines[i]).left(head.size()).compare(head, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString SubDescription(const QStringList &lines, int subLine)
{
    if (subLine < 0 || subLine + 1 >= lines.size())
        return {};
    const QString line = lines[subLine + 1].trimmed();
    const QLatin1String marker("'DESCRIPTION:");
    const qsizetype at = line.indexOf(marker, 0, Qt::CaseInsensitive);
    return at >= 0 ? line.mid(at + marker.size()).trimmed() : QString();
}

TTextPosition SubBodyPosition(const QStringList &lines, const QString &name)
{
    // HoldsWord can find an empty word between two punctuation marks, such as the parentheses of
    // "Sub Go()".
    if (name.isEmpty())
        return {};
    for (int i = 0; i < lines.size(); ++i) {
        if (!HoldsWord(lines[i], name))
            continue;
        if (WordAt(lines[i], FirstText(lines[i])).compare(QLatin1String("Sub"), Qt::CaseInsensitive) != 0)
            continue;
        const int body = i + 1 < lines.size() ? i + 1 : i;
        return {body, FirstText(lines[body])};
    }
    return {};
}

} // namespace VBSMacroLayout
