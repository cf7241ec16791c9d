/*
 * Holds four edge margins and applies them to a rectangle by value. The single setters go through
 * Set, which limits the value and calls Change only when the field really differs; Write skips
 * both steps, and Assign adds one Change for all four.
 */
#pragma once

#include "addins/gaugepanel/controls/AbMath.h"
#include "addins/gaugepanel/controls/PanelPersistent.h"

#include <algorithm>

// Four margins that move the edges of a rectangle inward.
class TOffset : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Right READ Right WRITE SetRight)
    Q_PROPERTY(int Bottom READ Bottom WRITE SetBottom)
    Q_CLASSINFO("default:Top", "0")
    Q_CLASSINFO("default:Left", "0")
    Q_CLASSINFO("default:Right", "0")
    Q_CLASSINFO("default:Bottom", "0")
public:
    using TPanelPersistent::TPanelPersistent;

    int Top() const { return m_top; }
    int Left() const { return m_left; }
    int Right() const { return m_right; }
    int Bottom() const { return m_bottom; }
    void SetTop(int v) { Set(m_top, v); }
    void SetLeft(int v) { Set(m_left, v); }
    void SetRight(int v) { Set(m_right, v); }
    void SetBottom(int v) { Set(m_bottom, v); }
    // All four without notification.
    void Write(int top, int left, int right, int bottom) { m_top = top, m_left = left, m_right = right, m_bottom = bottom; }
    // Margins of 10 left and right and 5 top and bottom turn the edges 0, 0, 100, 50 into 10, 5,
    // 90, 45. A negative margin moves its edge outward.
    AbMath::TRectEdges SetOffset(const AbMath::TRectEdges &r) const
    {
        return {r.Left + m_left, r.Top + m_top, r.Right - m_right, r.Bottom - m_bottom};
    }
    void Assign(const TOffset &o)
    {
        // Write takes top before left, unlike the edges in SetOffset; all are int, so a swap would
        // still compile.
        Write(o.m_top, o.m_left, o.m_right, o.m_bottom);
        Change();
    }

private:
    // Margins beyond any widget's size are limited, so a file cannot make
    // rectangle arithmetic overflow.
    void Set(int &field, int v)
    {
        // Limiting comes before the comparison: 40000 on a field already at 32767 causes no
        // Change.
        v = std::clamp(v, -32767, 32767);
        if (field != v)
            field = v, Change();
    }
    int m_top = 0, m_left = 0, m_right = 0, m_bottom = 0;
};
