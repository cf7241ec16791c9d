/*
 * Starts with top byte 1Ch: 1Ch >> 2 is priority 7.
 */
#include "addins/j1939/server/MivoJ1939MsgID.h"

CMivoJ1939MsgID::CMivoJ1939MsgID() : TAutoObjectEx(&J1939AddIn6TypeLib(), IID_IMivoJ1939MsgID)
{
    m_id.top = 0x1C;
}
