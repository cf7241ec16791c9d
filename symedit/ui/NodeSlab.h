#pragma once

// Storage for the navigator's nodes in slabs: a rebuild makes tens of thousands of nodes at
// once, and one heap allocation each was a fifth of building the tree. A slab is freed when the
// last node in it is, on whichever thread frees it. Sanitizer builds allocate each node on its
// own, so that a use after free is still caught.

#include <cstddef>

namespace symedit {

class TNodeSlab
{
public:
    static void *Allocate(std::size_t size);
    static void Free(void *block) noexcept;
};

} // namespace symedit
