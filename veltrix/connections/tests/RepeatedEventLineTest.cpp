// A run of equal events makes one line at once and then one line with the
// count per interval, however many events come; another event or a quiet
// interval ends the run.
#include "veltrix/connections/RepeatedEventLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An event (code, ms) or a flush (code 0, ms) and the lines it writes, as
// "code:repeats" joined by spaces.
struct TStep {
    uint32_t code;
    uint64_t ms;
    const char *lines;
};

std::string text(const TRepeatedEventLine::TLines &lines)
{
    std::string s;
    for (int i = 0; i < lines.count; ++i)
        s += (s.empty() ? "" : " ") + std::to_string(lines.line[i].code) + ":" + std::to_string(lines.line[i].repeats);
    return s;
}

} // namespace

TEST(RepeatedEventLine, RunsOfEqualEventsAreCountedPerInterval)
{
    const struct {
        const char *name;
        std::vector<TStep> steps;
    } cases[] = {
        {"repeats within the interval wait for the flush",
         {{7, 0, "7:0"}, {7, 10, ""}, {7, 999, ""}, {0, 999, ""}, {0, 1000, "7:2"}, {0, 1500, ""}, {0, 2000, ""}, {7, 2001, "7:0"}}},
        {"an event that closes the interval carries the count",
         {{7, 0, "7:0"}, {7, 500, ""}, {7, 1000, "7:2"}, {7, 1500, ""}, {7, 2000, "7:2"}}},
        {"another code ends the run with its count",
         {{7, 0, "7:0"}, {7, 1, ""}, {7, 2, ""}, {9, 3, "7:2 9:0"}, {7, 4, "7:0"}}},
        {"lone events far apart are written as they are",
         {{7, 0, "7:0"}, {7, 5000, "7:0"}, {0, 7000, ""}, {7, 7001, "7:0"}}},
        {"a flush before any event writes nothing", {{0, 5000, ""}, {7, 5001, "7:0"}}},
    };
    for (const auto &c : cases) {
        TRepeatedEventLine run(1000);
        for (const TStep &s : c.steps)
            EXPECT_EQ(text(s.code ? run.Note(s.code, s.ms) : run.Flush(s.ms)), s.lines)
                << c.name << ", " << (s.code ? "event " : "flush ") << s.code << " at " << s.ms << " ms";
    }
}

TEST(RepeatedEventLine, AHundredThousandEventsASecondMakeALinePerSecond)
{
    TRepeatedEventLine run(1000);
    uint64_t lines = 0, counted = 0;
    for (uint64_t i = 0; i < 300000; ++i) {
        const TRepeatedEventLine::TLines l = run.Note(0x80, i / 100);
        lines += uint64_t(l.count);
        for (int k = 0; k < l.count; ++k)
            counted += l.line[k].repeats ? l.line[k].repeats : 1;
    }
    const TRepeatedEventLine::TLines last = run.Flush(3000 + 1000);
    lines += uint64_t(last.count);
    counted += last.count ? last.line[0].repeats : 0;
    EXPECT_LE(lines, 5u);
    EXPECT_EQ(counted, 300000u) << "every event is in a line or a count";
}
