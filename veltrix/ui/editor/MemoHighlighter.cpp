#include "veltrix/ui/editor/MemoHighlighter.h"

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

bool wordBoundary(const QString &line, int start, int length)
{
    return (start == 0 || !isWordChar(line[start - 1])) &&
           (start + length >= line.size() || !isWordChar(line[start + length]));
}

} // namespace

TMemoHighlighter::TMemoHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) {}

void TMemoHighlighter::Clear()
{
    m_formats.clear();
    m_words.clear();
    m_chars.clear();
    m_longOps.clear();
    m_keys.clear();
}

int TMemoHighlighter::formatIndex(const QTextCharFormat &format)
{
    const int at = int(m_formats.indexOf(format));
    if (at >= 0)
        return at;
    m_formats.append(format);
    return int(m_formats.size() - 1);
}

void TMemoHighlighter::AddKeyword(const QString &word, const QTextCharFormat &format, bool wholeWord)
{
    if (word.isEmpty())
        return;
    const int f = formatIndex(format);
    if (!wholeWord && word.size() == 1)
        m_chars.insert(word[0], f);
    else if (!wholeWord || !isWordChar(word[0]))
        m_longOps.append({word, f});
    else
        m_words.insert(word.toLower(), f);
}

void TMemoHighlighter::AddStartStopKey(const QString &start, const QString &stop, const QTextCharFormat &format,
                                       bool wholeWord)
{
    if (!start.isEmpty())
        m_keys.append(TKey{start, stop, formatIndex(format), wholeWord});
}

QVector<TMemoHighlighter::TSpan> TMemoHighlighter::Spans(const QString &line, int inState, int *outState) const
{
    QVector<TSpan> spans;
    int i = 0;
    const int n = int(line.size());
    int state = inState;
    // The span of the open key from `from`, its closing text searched from `search`.
    auto closeKey = [&](int from, int search) {
        const TKey &key = m_keys[state];
        const int end = key.stop.isEmpty() ? -1 : int(line.indexOf(key.stop, search));
        if (end < 0) {
            spans.append({from, n - from, key.format});
            i = n;
            if (key.stop.isEmpty())
                state = -1;   // a key without closing text ends with its line
        } else {
            spans.append({from, end + int(key.stop.size()) - from, key.format});
            i = end + int(key.stop.size());
            state = -1;
        }
    };
    if (state >= 0 && state < m_keys.size())
        closeKey(0, 0);
    else
        state = -1;
    while (i < n) {
        const QChar c = line[i];
        bool matched = false;
        for (int k = 0; k < m_keys.size() && !matched; ++k) {
            const TKey &key = m_keys[k];
            if (key.start[0] != c || !QStringView(line).mid(i).startsWith(key.start))
                continue;
            if (key.wholeWord && !wordBoundary(line, i, int(key.start.size())))
                continue;
            state = k;
            closeKey(i, i + int(key.start.size()));
            matched = true;
        }
        if (matched)
            continue;
        if (isWordChar(c)) {
            int j = i + 1;
            while (j < n && isWordChar(line[j]))
                ++j;
            if (!m_words.isEmpty()) {
                const auto it = m_words.constFind(line.mid(i, j - i).toLower());
                if (it != m_words.constEnd())
                    spans.append({i, j - i, it.value()});
            }
            i = j;
            continue;
        }
        bool op = false;
        for (const auto &o : m_longOps)
            if (QStringView(line).mid(i).startsWith(o.first)) {
                spans.append({i, int(o.first.size()), o.second});
                i += int(o.first.size());
                op = true;
                break;
            }
        if (op)
            continue;
        const auto ch = m_chars.constFind(c);
        if (ch != m_chars.constEnd())
            spans.append({i, 1, ch.value()});
        ++i;
    }
    if (outState)
        *outState = state;
    return spans;
}

void TMemoHighlighter::highlightBlock(const QString &text)
{
    int state = -1;
    for (const TSpan &s : Spans(text, previousBlockState(), &state))
        setFormat(s.start, s.length, m_formats[s.format]);
    setCurrentBlockState(state);
}
