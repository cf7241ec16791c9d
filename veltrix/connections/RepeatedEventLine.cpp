/*
 * Note and Flush turn a stream of event codes into lines to write, sharing one run state: its
 * code, its unwritten repeats and the time of its last line.
 */
#include "veltrix/connections/RepeatedEventLine.h"

TRepeatedEventLine::TLines TRepeatedEventLine::Note(uint32_t code, uint64_t nowMs)
{
    TLines out;
    if (m_open && code == m_code) {
        // With a 1000 ms interval, equal events at 0, 300, 600 and 1000 give a plain line at 0 and
        // a count of 3 at 1000.
        if (!intervalOver(nowMs)) {
            ++m_repeats;
            return out;
        }
        // This event closes the interval: its line carries the count.
        out.add({code, m_repeats ? m_repeats + 1 : 0});
        m_repeats = 0;
        m_sinceMs = nowMs;
        return out;
    }
    if (m_open && m_repeats)
        out.add({m_code, m_repeats});
    out.add({code, 0});
    m_open = true;
    m_code = code;
    m_repeats = 0;
    m_sinceMs = nowMs;
    return out;
}

TRepeatedEventLine::TLines TRepeatedEventLine::Flush(uint64_t nowMs)
{
    TLines out;
    if (!m_open || !intervalOver(nowMs))
        return out;
    if (!m_repeats) {
        m_open = false;
        return out;
    }
    out.add({m_code, m_repeats});
    m_repeats = 0;
    m_sinceMs = nowMs;
    return out;
}
