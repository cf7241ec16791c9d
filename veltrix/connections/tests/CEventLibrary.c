/* A callback library's side of the transmit event, in plain C: what a user
 * library compiled against the C header does with the event it gets. */
#include "typelibs/VTCallbackEvents/VTCallbackEventsC.h"

#include <string.h>

/* Reads the identifier and doubles data byte 0; returns the HRESULT of the last call. */
int32_t c_event_double_byte0(VTTransmitEventC *e, int32_t *id)
{
    int32_t v = 0;
    VTHRESULT hr = e->lpVtbl->get_ID(e, id);
    if (hr < 0)
        return hr;
    hr = e->lpVtbl->get_Data(e, 0, &v);
    if (hr < 0)
        return hr;
    return e->lpVtbl->put_Data(e, 0, (v * 2) & 0xFF);
}

/* Writes a comment given as ASCII and reads it back into `out` (ASCII, at most 63 characters). */
int32_t c_event_comment(VTTransmitEventC *e, const char *text, char *out)
{
    uint16_t wide[64];
    int32_t n = (int32_t)strlen(text), i, length = 0;
    uint16_t *chars = 0;
    VTHRESULT hr;
    for (i = 0; i < n && i < 64; ++i)
        wide[i] = (uint16_t)text[i];
    hr = e->lpVtbl->put_Comment(e, wide, n);
    if (hr < 0)
        return hr;
    hr = e->lpVtbl->get_Comment(e, &chars, &length);
    if (hr < 0)
        return hr;
    for (i = 0; i < length && i < 63; ++i)
        out[i] = (char)chars[i];
    out[i] = 0;
    e->lpVtbl->FreeString(chars);
    return hr;
}

const VTTransmitEventVtbl *c_event_table(VTTransmitEventC *e) { return e->lpVtbl; }

/* The receive event as a library's OnReceive sees it: fills out[] with the
 * identifier, byte 0, the timing error count, the time-out, the net and the
 * minimum cycle time, then writes byte 0 plus one; returns the first failure. */
int32_t c_receive_read_and_bump(VTReceiveEventC *e, int32_t out[6])
{
    const VTReceiveEventVtbl *t = e->lpVtbl;
    VTHRESULT hr = t->get_ID(e, &out[0]);
    if (hr >= 0)
        hr = t->get_Data(e, 0, &out[1]);
    if (hr >= 0)
        hr = t->get_TimingErrorCount(e, &out[2]);
    if (hr >= 0)
        hr = t->get_Timeout(e, &out[3]);
    if (hr >= 0)
        hr = t->get_RcvNet(e, &out[4]);
    if (hr >= 0)
        hr = t->get_MinCycleTime(e, &out[5]);
    if (hr >= 0)
        hr = t->put_Data(e, 0, (out[1] + 1) & 0xFF);
    return hr;
}

/* Asks the event for an interface given as its 16 bytes. */
int32_t c_receive_query(VTReceiveEventC *e, const uint8_t iid[16])
{
    void *object = 0;
    return e->lpVtbl->QueryInterface(e, iid, &object);
}
