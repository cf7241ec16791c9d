#pragma once
// The virtual-table slot of an interface member, as a compiled client that
// calls by position sees it. On the Itanium C++ ABI (GCC and Clang on Linux)
// a pointer to a virtual member function holds 1 plus the member's byte
// offset in the virtual table; slots 0 to 2 are IUnknown's and 3 to 6
// IDispatch's.

#include <cstddef>
#include <cstring>

template <class Member>
int slotOf(Member member)
{
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer expected");
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &member, sizeof raw);
    if ((raw[0] & 1) == 0)
        return -1; // not virtual
    return static_cast<int>((raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void *)));
}
