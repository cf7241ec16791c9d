/* A callback library written in C against the C header alone, as a user
 * writes one: its receive export reads the row and inverts data byte 0, its
 * timing-error export reads the count. What it saw is read back through
 * RcvSeen. */
#include "typelibs/VTCallbackEvents/VTCallbackEventsC.h"

#define EXPORT __attribute__((visibility("default")))

static int32_t g_seen[4]; /* calls, last identifier, last byte 0, timing errors */

EXPORT int32_t OnReceive(VTReceiveEventC *e)
{
    int32_t v = 0;
    VTHRESULT hr = e->lpVtbl->get_ID(e, &g_seen[1]);
    if (hr >= 0)
        hr = e->lpVtbl->get_Data(e, 0, &v);
    if (hr >= 0)
        hr = e->lpVtbl->put_Data(e, 0, v ^ 0xFF);
    g_seen[2] = v;
    ++g_seen[0];
    return hr;
}

EXPORT int32_t OnTimingError(VTReceiveEventC *e) { return e->lpVtbl->get_TimingErrorCount(e, &g_seen[3]); }

EXPORT int32_t RcvSeen(int32_t what) { return what >= 0 && what < 4 ? g_seen[what] : -1; }
