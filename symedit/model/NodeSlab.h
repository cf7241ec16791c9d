#pragma once

// Storage in slabs for what a large file brings by the ten thousand, the navigator's nodes and
// the model's variables: a rebuild makes tens of thousands of nodes at once, and one heap
// allocation each was a fifth of building the tree. A slab is freed when the last block in it
// is, on whichever thread frees it. Sanitizer builds allocate each block on its own, so that a
// use after free is still caught.

#include <cstddef>

namespace symedit {

class TNodeSlab
{
public:
    static void *Allocate(std::size_t size);
    static void Free(void *block) noexcept;
};

} // namespace symedit
