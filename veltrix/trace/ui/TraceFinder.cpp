/*
 * Searches lines in slices: Start sets the first line, and repeated Step calls advance until a
 * match or the end.
 */
#include "veltrix/trace/ui/TraceFinder.h"

TTraceFinder::TState TTraceFinder::Start(const QString &text, bool matchCase, int selectedLine)
{
    m_text = text;
    m_case = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    m_matchLine = m_matchPos = -1;
    if (text.isEmpty() || selectedLine + 1 >= m_count()) {
        m_nNextFindPos = 0;
        return m_state = fsNotFound;
    }
    m_current = std::max(selectedLine, 0);
    return m_state = fsSearching;
}

TTraceFinder::TState TTraceFinder::Step(int maxLines)
{
    if (m_state != fsSearching)
        return m_state;
    // Read anew for each slice, so lines added in between are searched too.
    const int count = m_count();
    for (int n = 0; n < maxLines && m_current < count; ++n, ++m_current) {
        const QString line = m_line(m_current).left(LineBuffer);
        if (m_nNextFindPos < line.size()) {
            const int at = int(line.indexOf(m_text, m_nNextFindPos, m_case));
            if (at >= 0) {
                m_matchLine = m_current;
                m_matchPos = at;
                // For "ab" in "ab ab" the first match is at 0 and the next search starts at 2,
                // finding 3.
                m_nNextFindPos = at + int(m_text.size());
                return m_state = fsFound;
            }
        }
        m_nNextFindPos = 0;
    }
    if (m_current >= count) {
        m_nNextFindPos = 0;
        m_state = fsNotFound;
    }
    return m_state;
}
