#pragma once
// The key lines of a plot text or defaults file ("Key = value") for lookup by
// key: a key's lines queue up in file order under the key folded to lower
// case (letters A to Z only), so that TakeKeyValue finds the first line of a
// key and removes it without scanning the other lines. Lines without "="
// match no key.

#include <QHash>
#include <QString>

#include <vector>

struct TPlotKeyValue
{
    QString Value;
    int Line = 0;  // 1-based line number in the file
};

class TPlotKeyLines
{
public:
    // Splits a line at its first "="; key and value lose leading and trailing
    // blanks and control characters.
    void AddLine(const QString &line, int lineNumber);

    // The first remaining line of the key (compared without regard to the case
    // of A to Z), which is removed; false when there is none.
    bool TakeKeyValue(const QString &key, TPlotKeyValue *value);
    // The same for a key already folded with FoldKey.
    bool TakeFoldedKeyValue(const QString &foldedKey, TPlotKeyValue *value);
    // The same without removing the line.
    bool PeekKeyValue(const QString &key, TPlotKeyValue *value) const;

    // Lines read that have an "=", taken or not.
    int LineCount() const { return m_lineCount; }

    static QString TrimBlanks(const QString &text);
    static QString FoldKey(const QString &key);

private:
    struct TQueue
    {
        std::vector<TPlotKeyValue> Lines;
        size_t Next = 0;
    };
    QHash<QString, TQueue> m_keys;
    int m_lineCount = 0;
};
