// TMemoHighlighter: the editor's syntax highlighting. Languages give it
// keywords (whole words, case-insensitive), one-character operators (any
// place), and start/stop keys: an opening text (optionally a whole word)
// whose span runs to its closing text, across lines when the closing text
// is not on the same line (block comments, strings). Each rule carries its
// own text format.
#pragma once

#include <QHash>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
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

    // The spans the rules give one line, for tests and the benchmark:
    // (start, length, format index) with 0-based format indices in the
    // order the formats were added. state: the open start/stop key or -1.
    struct TSpan {
        int start;
        int length;
        int format;
    };
    QVector<TSpan> Spans(const QString &line, int inState, int *outState) const;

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

    QVector<QTextCharFormat> m_formats;
    QHash<QString, int> m_words;       // lower-cased whole words
    QHash<QChar, int> m_chars;         // one-character operators
    QVector<QPair<QString, int>> m_longOps;  // longer operators not bound to words
    QVector<TKey> m_keys;
};
