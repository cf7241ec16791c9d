#pragma once
// The trace window's search, in slices: each Step visits a bounded number of lines, so the
// window runs it from a timer and stays responsive without a nested event loop. It searches
// forward from the selected line; a line is searched from behind the previous match on, so
// a second match in the same line is found by the next search. Lines are cut to 256
// characters, the buffer a line is formed in.

#include <QString>

#include <functional>

class TTraceFinder
{
public:
    static constexpr int LineBuffer = 256;
    enum TState { fsIdle, fsSearching, fsFound, fsNotFound };

    // `line(i)` forms line i as displayed; `count()` the number of lines.
    TTraceFinder(std::function<QString(int)> line, std::function<int()> count)
        : m_line(std::move(line)), m_count(std::move(count))
    {
    }

    // Starts a search from `selectedLine` (-1: none); NotFound at once when it is the last line.
    TState Start(const QString &text, bool matchCase, int selectedLine);
    // Visits up to `maxLines` lines.
    TState Step(int maxLines);
    void Cancel() { m_state = fsIdle; }
    // Any key or mouse press: the next search starts at the beginning of the line.
    void ResetPosition() { m_nNextFindPos = 0; }

    TState State() const { return m_state; }
    int MatchLine() const { return m_matchLine; }
    int MatchPos() const { return m_matchPos; }
    int MatchLength() const { return int(m_text.size()); }

private:
    std::function<QString(int)> m_line;
    std::function<int()> m_count;
    QString m_text;
    Qt::CaseSensitivity m_case = Qt::CaseInsensitive;
    TState m_state = fsIdle;
    int m_current = 0, m_matchLine = -1, m_matchPos = -1;
    int m_nNextFindPos = 0;
};
