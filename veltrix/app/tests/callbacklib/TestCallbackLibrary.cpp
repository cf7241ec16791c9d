// A callback library of the tests. Built twice: with CALLBACK_FAILS the
// receive export fails. Every call is counted, and the last argument kept,
// so the tests can read what the host called through the exports below.
#include "common/vtcore/ModuleInfo.h"
#include "platform/com/HResult.h"

#include <stdexcept>

VELTRIX_MODULE_INFO("FileVersion=6.2.1.7\nFileDescription=Test callbacks\nFileDescription[1031]=Testrückrufe\n"
                    "CompanyName=Zent\nLegalCopyright=(c) Zent\n");

namespace {
int g_calls[9];
void *g_last[9];

HRESULT count(int event, void *argument)
{
    ++g_calls[event];
    g_last[event] = argument;
    return S_OK;
}
} // namespace

#define CB extern "C" __attribute__((visibility("default")))

CB HRESULT CbEnable(void *e) { return count(0, e); }
CB HRESULT CbDisable(void *e) { return count(1, e); }
CB HRESULT CbBeforeTransmit(void *e) { return count(2, e); }
CB HRESULT CbResume(void *e) { return count(4, e); }
CB HRESULT CbReceive(void *e)
{
    count(7, e);
#ifdef CALLBACK_FAILS
    return E_FAIL;
#else
    return S_OK;
#endif
}
CB HRESULT CbTimingErrorThrows(void *e)
{
    count(8, e);
    throw std::runtime_error("timing error export threw");
}
CB int CbCalls(int event) { return g_calls[event]; }
CB void *CbLast(int event) { return g_last[event]; }
CB void CbReset()
{
    for (int i = 0; i < 9; ++i) {
        g_calls[i] = 0;
        g_last[i] = nullptr;
    }
}
