// TMemoHighlighter: the editor's syntax highlighting. Languages give it
// keywords (whole words, case-insensitive), one-character operators (any
// place), and start/stop keys: an opening text (optionally a whole word)
// whose span runs to its closing text, across lines when the closing text
// is not on the same line (block comments, strings). Each rule carries its
// own text format.
//
// A pass over a large text (opening a file, a new language) would hold up
// the first paint for all of its lines: past the first kEagerBlocks blocks
// of one pass only the blocks' states are worked out (each block needs its
// predecessor's), and their formats follow at idle, kIdleBlocks at a time.
// HighlightPending gives every block its formats at once, for what reads
// them all (export, copy as formatted text).
//
// A change of many blocks at once (a text set or opened, a whole text
// commented or indented) would run the base class over every block, with a
// format per character of each and a layout made for every block. Such a
// change is taken over: the changed blocks' states are worked out in one
// walk, the first kEagerBlocks get their formats at once and the rest wait
// as above. Smaller changes go the base class's way. The highlighter stays
// with the document it was made for (the base class's setDocument would
// bypass this).
#pragma once

#include <QHash>
#include <QMetaMethod>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QVector>

class TMemoHighlighter : public QSyntaxHighlighter
{
public:
    explicit TMemoHighlighter(QTextDocument *document);

    void Clear();
    // wholeWord false: the text is marked wherever it stands (operators).
    void AddKeyword(const QString &word, const QTextCharFormat &format, bool wholeWord = true);
    void AddStartStopKey(const QString &start, const QString &stop, const QTextCharFormat &format, bool wholeWord);
    bool IsEmpty() const { return m_words.isEmpty() && m_chars.isEmpty() && m_keys.isEmpty() && m_longOps.isEmpty(); }

    static constexpr int kEagerBlocks = 500;
    static constexpr int kIdleBlocks = 4000;
    // Whether blocks still wait for their formats.
    bool HasPending() const { return !m_pendingFrom.isNull(); }
    void HighlightPending();

    // The spans the rules give one line, for tests and the benchmark:
    // (start, length, format index) with 0-based format indices in the
    // order the formats were added. state: the open start/stop key or -1.
    struct TSpan {
        int start;
        int length;
        int format;
    };
    QVector<TSpan> Spans(const QString &line, int inState, int *outState) const;
    // Only the state at the line's end, as Spans would give it.
    int StateAfter(QStringView line, int inState) const;

protected:
    void highlightBlock(const QString &text) override;

private:
    struct TKey {
        QString start;
        QString stop;
        int format;
        bool wholeWord;
    };
    int formatIndex(const QTextCharFormat &format);
    void scan(QStringView line, int inState, int *outState, QVector<TSpan> *out) const;
    bool deferBlock();
    void markPending();
    void markPending(int position);
    void takeOverChanges();
    void contentsChanged(int from, int removed, int added);
    void highlightChange(QTextBlock first, int lastBlock);
    void postIdle();
    // Formats for up to `count` waiting blocks (all for -1).
    void catchUp(int count);
    void applyFormats(QTextBlock block);

    // The pass that highlightBlock runs in: its block count, and the last block.
    int m_passBlocks = 0;
    int m_lastBlock = -2;
    bool m_idlePosted = false;
    // The base class's handler of the document's changes, for small ones.
    QMetaMethod m_baseReformat;
    // The waiting blocks: from the block at m_pendingFrom to the one at m_pendingTo.
    QTextCursor m_pendingFrom, m_pendingTo;

    QVector<QTextCharFormat> m_formats;
    QHash<QString, int> m_words;       // lower-cased whole words
    QHash<QChar, int> m_chars;         // one-character operators
    QVector<QPair<QString, int>> m_longOps;  // longer operators not bound to words
    QVector<TKey> m_keys;
};
