// A callback library that needs a symbol nobody provides: it cannot load.
#include "platform/com/HResult.h"

extern "C" void veltrix_test_symbol_that_nobody_defines();

extern "C" __attribute__((visibility("default"))) HRESULT CbReceive(void *)
{
    veltrix_test_symbol_that_nobody_defines();
    return S_OK;
}
