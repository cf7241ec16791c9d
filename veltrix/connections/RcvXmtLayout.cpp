/*
 * Keeps the split state and the receive list's share consistent while the window is resized or its
 * bar dragged.
 */
#include "veltrix/connections/RcvXmtLayout.h"

bool TRcvXmtLayout::SetSplitState(int state)
{
    // The state starts as spsNone, so a first call with spsBoth counts as a change.
    if (state == m_state || state < spsBoth || state > spsTransmit)
        return false;
    m_state = TSplitState(state);
    return true;
}

int TRcvXmtLayout::ReceiveHeight(int h, bool adjust, int current)
{
    // A window with no room would divide by zero and store a negative share.
    if (h <= 0)
        return -1;
    switch (m_state) {
    case spsReceive:
        return h;
    case spsTransmit:
        return 0;
    default: {
        int rcv = adjust ? int(long(h) * m_nRcvSize / 1000) : current;
        if (rcv < MinPanelHeight) {
            // With h = 400 and a share of 50, rcv is 20; it becomes 42 and the share 105.
            rcv = MinPanelHeight;
            m_nRcvSize = MinPanelHeight * 1000 / h;
        } else if (h - rcv < MinPanelHeight) {
            rcv = h - MinPanelHeight;
            m_nRcvSize = int(long(rcv) * 1000 / h);
        }
        return rcv;
    }
    }
}

void TRcvXmtLayout::SplitBarMoved(int rcvHeight, int h)
{
    if (h <= 0)
        return;
    // Folding leaves m_nRcvSize alone, so the earlier share returns with spsBoth.
    if (rcvHeight < FoldHeight)
        SetSplitState(spsTransmit);
    else if (h - rcvHeight < FoldHeight)
        SetSplitState(spsReceive);
    else if (m_state == spsBoth)
        m_nRcvSize = int(long(rcvHeight) * 1000 / h);
}
