#include "veltrix/ui/views/TextWindowRules.h"

#include <algorithm>

#include "veltrix/app/Language.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QStringList>

namespace TextWindowRules {

QString BookmarksText(const QMap<int, int> &marks)
{
    QStringList entries;
    for (auto it = marks.begin(); it != marks.end(); ++it)
        entries << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return entries.join(u',');
}

QMap<int, int> ParseBookmarks(const QString &text, int maxPosition)
{
    QMap<int, int> marks;
    for (const QString &entry : text.split(u',', Qt::SkipEmptyParts)) {
        const int eq = entry.indexOf(u'=');
        if (eq < 0)
            continue;
        bool okNumber = false;
        bool okPosition = false;
        const int number = entry.left(eq).trimmed().toInt(&okNumber);
        const int position = entry.mid(eq + 1).trimmed().toInt(&okPosition);
        if (!okNumber || !okPosition || number < 0 || number > 9 || position < 0 || position > maxPosition)
            continue;
        marks.insert(number, position);
    }
    return marks;
}

bool IsComment(const QString &text, int position)
{
    const int lineStart = text.lastIndexOf(u'\n', position - 1) + 1;
    const QStringView before = QStringView(text).mid(lineStart, position - lineStart);
    return before.contains(u';') || before.contains(QLatin1String("//"));
}

int DoFind(const QString &text, int from, const QString &what, bool includeComments)
{
    if (what.isEmpty())
        return -1;
    for (int pos = text.indexOf(what, qMax(0, from)); pos >= 0; pos = text.indexOf(what, pos + 1))
        if (includeComments || !IsComment(text, pos))
            return pos;
    return -1;
}

QString ExportFileName(const QString &typed, const QString &filterExtension)
{
    if (filterExtension.isEmpty() || filterExtension == QLatin1String(".*") ||
        typed.endsWith(filterExtension, Qt::CaseInsensitive))
        return typed;
    return typed + filterExtension;
}

QString FilterExtension(const QString &filters, int index)
{
    const QStringList parts = filters.split(u'|');
    const int at = (index - 1) * 2 + 1;
    if (index < 1 || at >= parts.size())
        return QString();
    const QString pattern = parts[at].section(u';', 0, 0).trimmed();
    return pattern.startsWith(u'*') ? pattern.mid(1) : pattern;
}

int HomeColumn(const QString &line, int caretColumn)
{
    int first = 0;
    while (first < line.size() && line[first].isSpace())
        ++first;
    return caretColumn == first ? 0 : first;
}

QString DialogFilters(const QString &filters)
{
    const QStringList parts = filters.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i];
        // The text usually names its patterns already ("Rich Text (*.rtf)").
        out << (text.contains(u'(') ? text : QStringLiteral("%1 (%2)").arg(text, parts[i + 1]));
    }
    return out.join(QStringLiteral(";;"));
}

bool ShowError(TPlusMemo *memo, const TParseErrorInfo &error)
{
    if (error.type == 0)
        return false;
    if (error.type == 300) {
        memo->MoveCaret(error.index, error.length, false);
    } else {
        memo->SetSelection(error.index + error.length, -error.length);
    }
    memo->ensureCursorVisible();
    memo->setFocus();
    return true;
}

QString LeadingBlanks(const QString &lineBeforeCaret)
{
    int n = 0;
    while (n < lineBeforeCaret.size() && (lineBeforeCaret[n] == u' ' || lineBeforeCaret[n] == u'\t'))
        ++n;
    return lineBeforeCaret.left(n);
}

int UnindentCount(const QString &lineBeforeCaret, int tabSize)
{
    if (lineBeforeCaret.isEmpty() || LeadingBlanks(lineBeforeCaret).size() != lineBeforeCaret.size())
        return 0;
    if (lineBeforeCaret.endsWith(u'\t'))
        return 1;
    // The column where the caret stands, tabs counted to their stops.
    const int size = std::max(tabSize, 1);
    int column = 0;
    for (QChar c : lineBeforeCaret)
        column = c == u'\t' ? (column / size + 1) * size : column + 1;
    const int previousStop = (column - 1) / size * size;
    int spaces = 0;
    for (int i = int(lineBeforeCaret.size()) - 1; i >= 0 && lineBeforeCaret[i] == u' ' && column - spaces > previousStop; --i)
        ++spaces;
    return std::max(spaces, 1);
}

QString CommentMarker(const QString &language)
{
    if (language == QLatin1String("VBS Macro"))
        return QStringLiteral("'");
    if (language == QLatin1String("Macro") || language == QLatin1String("CAN Symbols"))
        return QStringLiteral("//");
    return QStringLiteral(";");
}

} // namespace TextWindowRules
