// One event line for a run of equal events: a transmit list that asks more
// of its bus than the driver's queue takes is refused up to a hundred
// thousand times a second, and a line for each refusal would keep the main
// thread writing the events pane instead of serving the user. The first
// event of a run is written at once; the repeats are counted and written as
// one line with the count per interval.
#pragma once

#include <cstdint>

class TRepeatedEventLine
{
public:
    // A line to write: the event itself (repeats 0), or that it came
    // `repeats` more times since its previous line.
    struct TLine {
        uint32_t code = 0;
        uint64_t repeats = 0;
    };
    // At most two lines: the count of the run an event ends and its own.
    struct TLines {
        int count = 0;
        TLine line[2];
        void add(TLine l) { line[count++] = l; }
    };

    explicit TRepeatedEventLine(uint64_t intervalMs = 1000) : m_intervalMs(intervalMs) {}

    // An event with `code` at `nowMs` (a steady clock).
    TLines Note(uint32_t code, uint64_t nowMs);
    // The count of a run whose interval is over (the events may have
    // stopped); a run that stays quiet for an interval ends, so the next
    // event is written at once again.
    TLines Flush(uint64_t nowMs);

private:
    bool intervalOver(uint64_t nowMs) const { return nowMs - m_sinceMs >= m_intervalMs; }

    uint64_t m_intervalMs;
    bool m_open = false;
    uint32_t m_code = 0;
    uint64_t m_repeats = 0;
    uint64_t m_sinceMs = 0;  // of the run's last line
};
