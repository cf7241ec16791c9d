#include "veltrix/ui/editor/MemoHighlighter.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QTimer>

namespace {

bool isWordChar(QChar c)
{
    // Most text is ASCII: answered without the Unicode tables.
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    return c.isLetterOrNumber();
}

bool wordBoundary(QStringView line, int start, int length)
{
    return (start == 0 || !isWordChar(line[start - 1])) &&
           (start + length >= line.size() || !isWordChar(line[start + length]));
}

} // namespace

TMemoHighlighter::TMemoHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) { takeOverChanges(); }

// The base class hears of the document's changes through this connection
// only. Should its handler not be found, every change goes the base class's
// way: slower on large changes, the same colours.
void TMemoHighlighter::takeOverChanges()
{
    static const int slot = QSyntaxHighlighter::staticMetaObject.indexOfSlot("_q_reformatBlocks(int,int,int)");
    if (!document() || slot < 0 ||
        !disconnect(document(), SIGNAL(contentsChange(int, int, int)), this, SLOT(_q_reformatBlocks(int, int, int))))
        return;
    m_baseReformat = QSyntaxHighlighter::staticMetaObject.method(slot);
    connect(document(), &QTextDocument::contentsChange, this, &TMemoHighlighter::contentsChanged);
}

void TMemoHighlighter::contentsChanged(int from, int removed, int added)
{
    // The blocks the base class would run over.
    const QTextBlock first = document()->findBlock(from);
    QTextBlock last = document()->findBlock(from + added + (removed > 0 ? 1 : 0));
    if (!last.isValid())
        last = document()->lastBlock();
    if (first.isValid() && last.blockNumber() - first.blockNumber() >= kEagerBlocks)
        highlightChange(first, last.blockNumber());
    else
        m_baseReformat.invoke(this, Qt::DirectConnection, Q_ARG(int, from), Q_ARG(int, removed), Q_ARG(int, added));
}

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
    scan(line, inState, outState, &spans);
    return spans;
}

int TMemoHighlighter::StateAfter(QStringView line, int inState) const
{
    if (m_keys.isEmpty())
        return -1;
    int state = -1;
    scan(line, inState, &state, nullptr);
    return state;
}

// One walk over a line: the spans when `out` is given, else only the open
// key at its end (words are then skipped without looking them up).
void TMemoHighlighter::scan(QStringView line, int inState, int *outState, QVector<TSpan> *out) const
{
    QVector<TSpan> none;
    QVector<TSpan> &spans = out ? *out : none;
    // One buffer for the lower-case words looked up, not a new string per word.
    QString word;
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
            if (key.start[0] != c || !line.mid(i).startsWith(key.start))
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
            if (out && !m_words.isEmpty()) {
                bool ascii = true;
                word.resize(j - i);
                for (int k = i; k < j; ++k) {
                    const char16_t u = line[k].unicode();
                    ascii = ascii && u < 0x80;
                    word[k - i] = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
                }
                if (!ascii)
                    word = line.mid(i, j - i).toString().toLower();
                const auto it = m_words.constFind(word);
                if (it != m_words.constEnd())
                    spans.append({i, j - i, it.value()});
            }
            i = j;
            continue;
        }
        bool op = false;
        for (const auto &o : m_longOps)
            if (line.mid(i).startsWith(o.first)) {
                spans.append({i, int(o.first.size()), o.second});
                i += int(o.first.size());
                op = true;
                break;
            }
        if (op)
            continue;
        if (out) {
            const auto ch = m_chars.constFind(c);
            if (ch != m_chars.constEnd())
                spans.append({i, 1, ch.value()});
        }
        ++i;
    }
    if (outState)
        *outState = state;
}

bool TMemoHighlighter::deferBlock()
{
    // A pass goes block by block; any other block starts a new one.
    const int block = currentBlock().blockNumber();
    m_passBlocks = block == m_lastBlock + 1 ? m_passBlocks + 1 : 1;
    m_lastBlock = block;
    return m_passBlocks > kEagerBlocks;
}

void TMemoHighlighter::postIdle()
{
    if (m_idlePosted)
        return;
    m_idlePosted = true;
    QTimer::singleShot(0, this, [this] {
        m_idlePosted = false;
        catchUp(kIdleBlocks);
    });
}

void TMemoHighlighter::markPending() { markPending(currentBlock().position()); }

void TMemoHighlighter::markPending(int position)
{
    if (m_pendingFrom.isNull() || !document() || m_pendingFrom.document() != document()) {
        m_pendingFrom = QTextCursor(document());
        m_pendingTo = QTextCursor(document());
        m_pendingFrom.setPosition(position);
        m_pendingTo.setPosition(position);
    } else {
        if (position < m_pendingFrom.position())
            m_pendingFrom.setPosition(position);
        if (position > m_pendingTo.position())
            m_pendingTo.setPosition(position);
    }
    postIdle();
}

void TMemoHighlighter::catchUp(int count)
{
    if (m_pendingFrom.isNull() || !document() || m_pendingFrom.document() != document()) {
        m_pendingFrom = m_pendingTo = QTextCursor();
        return;
    }
    QTextDocument *doc = document();
    QTextBlock block = doc->findBlock(m_pendingFrom.position());
    const int last = doc->findBlock(m_pendingTo.position()).blockNumber();
    {
        // The states are known: each block takes its formats here, and the
        // layout hears of them once for the whole run. The document keeps
        // quiet meanwhile, so that its change does not start a new pass.
        const QSignalBlocker quiet(doc);
        QTextCursor run(doc);
        run.beginEditBlock();
        for (int n = 0; block.isValid() && block.blockNumber() <= last && (count < 0 || n < count); ++n) {
            applyFormats(block);
            block = block.next();
        }
        run.endEditBlock();
    }
    if (!block.isValid() || block.blockNumber() > last) {
        m_pendingFrom = m_pendingTo = QTextCursor();
        return;
    }
    m_pendingFrom.setPosition(block.position());
    postIdle();
}

void TMemoHighlighter::applyFormats(QTextBlock block)
{
    const QTextBlock previous = block.previous();
    const QVector<TSpan> spans = Spans(block.text(), previous.isValid() ? previous.userState() : -1, nullptr);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(spans.size());
    for (const TSpan &s : spans)
        ranges.append({s.start, s.length, m_formats[s.format]});
    block.layout()->setFormats(ranges);
}

void TMemoHighlighter::HighlightPending() { catchUp(-1); }

void TMemoHighlighter::highlightChange(QTextBlock block, int lastBlock)
{
    if (IsEmpty())
        return;   // without rules every block stays without formats
    // Each block's state needs its predecessor's; a state changed at the
    // range's end carries on into the blocks after it, as far as it differs.
    int state = block.previous().isValid() ? block.previous().userState() : -1;
    const int from = block.position();
    int to = from;
    // Most of a text is read at once rather than block by block.
    const bool whole = lastBlock - block.blockNumber() > document()->blockCount() / 4;
    const QString raw = whole ? document()->toRawText() : QString();
    for (int n = block.blockNumber(), at = from; block.isValid(); block = block.next(), ++n) {
        const int before = block.userState();
        const int length = block.length() - 1;
        const QString text = whole ? QString() : block.text();
        state = StateAfter(whole ? QStringView(raw).mid(at, length) : QStringView(text), state);
        block.setUserState(state);
        to = at;
        at += length + 1;
        if (n >= lastBlock && state == before)
            break;
    }
    markPending(from);
    markPending(to);
    // What the first paint shows gets its formats now, the rest at idle.
    catchUp(kEagerBlocks);
}

void TMemoHighlighter::highlightBlock(const QString &text)
{
    if (deferBlock()) {
        markPending();
        setCurrentBlockState(StateAfter(text, previousBlockState()));
        return;
    }
    int state = -1;
    for (const TSpan &s : Spans(text, previousBlockState(), &state))
        setFormat(s.start, s.length, m_formats[s.format]);
    setCurrentBlockState(state);
}
