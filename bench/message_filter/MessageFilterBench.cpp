// The message filter's per-frame decision: a filter of ten enabled rules of
// mixed kinds over a million generated frames, and the unmatched default
// path (a frame no rule decides). Prints the time per decision and the heap
// allocations per decision on this thread.
#include "bench/support/AllocationCounter.h"
#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilters.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

namespace {

// Also the divisor of every printed figure, so the loop and the averages have to share it.
constexpr int kFrames = 1000000;

// Does not set a type, so it relies on the kind that a new filter item starts with.
void addRange(TMessageFilter &f, int bus, bool exclude, uint32_t from, uint32_t to, bool extended)
{
    TMessageFilterItem *i = f.AddFilterItem();
    i->SetBus(bus);
    i->SetExclude(exclude);
    i->SetIsExtended(extended);
    i->SetIDfrom(from);
    i->SetIDto(to);
}

void buildFilter(TMessageFilter &f)
{
    // Set before the J1939 rule below is added, and answers yes each time.
    TMessageFilters::Host().j1939Allowed = [] { return true; };
    addRange(f, 0, true, 0x700, 0x7FF, false);
    addRange(f, 1, false, 0x100, 0x1FF, false);
    addRange(f, 2, false, 0x200, 0x2FF, false);
    addRange(f, 0, false, 0x10000, 0x1FFFF, true);
    TMessageFilterItem *code = f.AddFilterItem();
    code->SetType(fikCodeMask);
    // The shift by 18 moves an 11-bit identifier to the top of the 29-bit layout, so bits 0 to 10
    // become bits 18 to 28. The mask is shifted alike to line up with the code.
    code->SetAccCode(0x300u << 18);
    code->SetAccMask(0x0Fu << 18);
    code->SetBus(3);
    TMessageFilterItem *j1939 = f.AddFilterItem();
    j1939->SetType(fikJ1939);
    // Both flags are given because the rule sets both a PGN and a source. PGN 61444 is 0xF004, so
    // an identifier such as 0x18F00421 carries the two values.
    j1939->SetJ1939FilterFlags(jffPGN | jffSource);
    j1939->SetPGN(61444);
    j1939->SetSource(0x21);
    TMessageFilterItem *options = f.AddFilterItem();
    options->SetType(fikOptions);
    options->SetErrorFrames(true);
    options->SetBus(4);
    addRange(f, 5, true, 0x400, 0x4FF, false);
    TMessageFilterItem *all = f.AddFilterItem();
    all->SetType(fikAllSymbols);
    all->SetBus(6);
    addRange(f, 7, false, 0x500, 0x5FF, false);
}

std::vector<TMsgBuff> frames(bool unmatched)
{
    // The fixed seed yields the same frames on every run, which keeps results comparable.
    std::mt19937 random(42);
    std::vector<TMsgBuff> out(256);  // in cache, as the frame being dispatched is
    for (TMsgBuff &m : out) {
        // About a quarter of the mixed frames are extended. For unmatched frames the test stops
        // early and draws no random number here.
        const bool extended = !unmatched && random() % 4 == 0;
        m.SetIsExtended(extended);
        // Unmatched: standard identifiers 0x600..0x6FF, which no rule covers.
        m.SetID(unmatched ? 0x600 + random() % 0x100 : extended ? random() % 0x20000000 : random() % 0x800);
    }
    return out;
}

double run(TMessageFilter &f, const std::vector<TMsgBuff> &msgs, long &allocations, int &passed)
{
    passed = 0;
    bench::AllocationCounter::reset();
    bench::AllocationCounter::countThisThread(true);
    const auto start = std::chrono::steady_clock::now();
    // Buses run from 1 to 16 and the index mask wraps at the 256 frames, so the two sizes must
    // change together. As 256 is a multiple of 16, a frame always meets the same bus: n = 5 and n
    // = 261 both give frame 5 on bus 6.
    for (int n = 0; n < kFrames; ++n)
        passed += f.FilterRxMessage(1 + n % 16, msgs[size_t(n) & 255], nullptr, nullptr);
    const auto end = std::chrono::steady_clock::now();
    bench::AllocationCounter::countThisThread(false);
    allocations = bench::AllocationCounter::count();
    return std::chrono::duration<double, std::nano>(end - start).count() / kFrames;
}

} // namespace

int main()
{
    TMessageFilter filter(nullptr, "Bench");
    buildFilter(filter);
    const std::vector<TMsgBuff> mixed = frames(false), unmatched = frames(true);
    long allocMixed = 0, allocUnmatched = 0;
    int passedMixed = 0, passedUnmatched = 0;
    // The next call overwrites both results, so nothing of this round reaches the output.
    run(filter, mixed, allocMixed, passedMixed);  // warm the caches
    const double nsMixed = run(filter, mixed, allocMixed, passedMixed);
    const double nsUnmatched = run(filter, unmatched, allocUnmatched, passedUnmatched);
    std::printf("BENCH message_filter.ns_per_decision %.2f ns\n", nsMixed);
    std::printf("BENCH message_filter.allocs_per_decision %.4f allocations\n", double(allocMixed) / kFrames);
    std::printf("BENCH message_filter.unmatched_ns_per_decision %.2f ns\n", nsUnmatched);
    std::printf("BENCH message_filter.unmatched_allocs_per_decision %.4f allocations\n",
                double(allocUnmatched) / kFrames);
    std::printf("BENCH message_filter.passed_share %.3f fraction\n", double(passedMixed) / kFrames);
    // The sum of passes is not negative, so the exit code is 0. It also uses the unmatched total,
    // which is not printed.
    return passedMixed + passedUnmatched >= 0 ? 0 : 1;
}
