#pragma once
// The powers of ten up to 10^19, shared by the trace file's line writer and its fast line
// reader (both turn digit groups into numbers and back without a division per digit).
#include <cstdint>

namespace tracefile {

inline constexpr uint64_t kPow10[20] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
                                        100000000ull, 1000000000ull, 10000000000ull, 100000000000ull,
                                        1000000000000ull, 10000000000000ull, 100000000000000ull,
                                        1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
                                        1000000000000000000ull, 10000000000000000000ull};

} // namespace tracefile
