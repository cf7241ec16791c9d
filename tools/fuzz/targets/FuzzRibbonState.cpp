// libFuzzer entry for the ribbon's saved state: any block is refused or
// read without a crash, and a block that reads saves back to itself.
#include "platform/ribbon/RibbonState.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));
    TRibbonState state;
    if (state.Load(block) && state.Save() != block)
        abort();
    return 0;
}
