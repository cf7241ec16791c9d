// The split of the receive/transmit window between its two lists: the
// split state (1 both, 2 receive maximized, 3 transmit maximized) and the
// receive list's share of the height in permille, with the rules that keep
// each list at least 42 pixels high and fold a list dragged below 40.
#pragma once

enum TSplitState : int { spsNone = 0, spsBoth = 1, spsReceive = 2, spsTransmit = 3 };

class TRcvXmtLayout
{
public:
    static constexpr int MinPanelHeight = 42;
    static constexpr int FoldHeight = 40;

    TSplitState SplitState() const { return m_state; }
    // False (and nothing changes) for the current state or one outside 1..3.
    bool SetSplitState(int state);
    int RcvSize() const { return m_nRcvSize; }
    void SetRcvSize(int permille) { m_nRcvSize = permille; }

    // The receive panel's height for the shared height `h` (both panels
    // without bars); with `adjust` recomputed from the permille. In state 1
    // each list keeps 42 pixels and the permille follows a clamp. -1 when
    // there is no room to lay out (h <= 0).
    int ReceiveHeight(int h, bool adjust, int current = 0);
    // The split bar was dragged: the receive panel is `rcvHeight` high.
    // Folds a list below 40 pixels; in state 1 the permille follows.
    void SplitBarMoved(int rcvHeight, int h);

private:
    TSplitState m_state = spsNone;
    int m_nRcvSize = 500;
};
