/*
 * Holds the look of a meter needle as a group of streamable properties. Every setter goes through
 * one of the two Set helpers, which store the value and call Change from the base class only when
 * it differs. The range of a value is not checked here, so a shape outside 0..7 is stored as
 * given.
 */
#pragma once

#include "addins/gaugepanel/controls/PanelPersistent.h"

// The needle of the round meters: shape (0..7), size (0 = automatic) and
// the colours of the needle and its two pivot caps.
class TPointerSettings : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(int Shape READ Shape WRITE SetShape)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Length READ Length WRITE SetLength)
    Q_PROPERTY(quint32 ColorPen READ ColorPen WRITE SetColorPen)
    Q_PROPERTY(quint32 ColorBrush READ ColorBrush WRITE SetColorBrush)
    Q_PROPERTY(quint32 ColorCP1Pen READ ColorCP1Pen WRITE SetColorCP1Pen)
    Q_PROPERTY(quint32 ColorCP1Brush READ ColorCP1Brush WRITE SetColorCP1Brush)
    Q_PROPERTY(quint32 ColorCP2Pen READ ColorCP2Pen WRITE SetColorCP2Pen)
    Q_PROPERTY(quint32 ColorCP2Brush READ ColorCP2Brush WRITE SetColorCP2Brush)
    Q_CLASSINFO("default:Shape", "0")
    Q_CLASSINFO("default:Width", "0")
    Q_CLASSINFO("default:Length", "0")
    Q_CLASSINFO("kind:ColorPen", "colour")
    Q_CLASSINFO("default:ColorPen", "0")
    Q_CLASSINFO("kind:ColorBrush", "colour")
    Q_CLASSINFO("default:ColorBrush", "65280")
    Q_CLASSINFO("kind:ColorCP1Pen", "colour")
    Q_CLASSINFO("default:ColorCP1Pen", "0")
    Q_CLASSINFO("kind:ColorCP1Brush", "colour")
    Q_CLASSINFO("default:ColorCP1Brush", "0")
    Q_CLASSINFO("kind:ColorCP2Pen", "colour")
    Q_CLASSINFO("default:ColorCP2Pen", "0")
    Q_CLASSINFO("kind:ColorCP2Brush", "colour")
    Q_CLASSINFO("default:ColorCP2Brush", "4278190095")
public:
    using TPanelPersistent::TPanelPersistent;

    int Shape() const { return m_shape; }
    int Width() const { return m_width; }
    int Length() const { return m_length; }
    TColor ColorPen() const { return m_pen; }
    TColor ColorBrush() const { return m_brush; }
    TColor ColorCP1Pen() const { return m_cp1Pen; }
    TColor ColorCP1Brush() const { return m_cp1Brush; }
    TColor ColorCP2Pen() const { return m_cp2Pen; }
    TColor ColorCP2Brush() const { return m_cp2Brush; }

    void SetShape(int v) { Set(m_shape, v); }
    void SetWidth(int v) { Set(m_width, v); }
    void SetLength(int v) { Set(m_length, v); }
    void SetColorPen(TColor v) { Set(m_pen, v); }
    void SetColorBrush(TColor v) { Set(m_brush, v); }
    void SetColorCP1Pen(TColor v) { Set(m_cp1Pen, v); }
    void SetColorCP1Brush(TColor v) { Set(m_cp1Brush, v); }
    void SetColorCP2Pen(TColor v) { Set(m_cp2Pen, v); }
    void SetColorCP2Brush(TColor v) { Set(m_cp2Brush, v); }

    // Copies the shape and the six colours, not the size.
    void Assign(const TPointerSettings &o)
    {
        // The update bracket encloses up to seven Change calls. Width and Length of the target
        // stay: a needle of width 6 is still 6 wide after taking over another one's look.
        BeginUpdate();
        SetShape(o.m_shape), SetColorPen(o.m_pen), SetColorBrush(o.m_brush);
        SetColorCP1Pen(o.m_cp1Pen), SetColorCP1Brush(o.m_cp1Brush), SetColorCP2Pen(o.m_cp2Pen);
        SetColorCP2Brush(o.m_cp2Brush);
        EndUpdate();
    }

private:
    // Setting the value a field already has causes no Change, so writing a property again with the
    // same value costs no new layout or repaint.
    void Set(int &field, int v)
    {
        if (field != v)
            field = v, Change();
    }
    // Needed as a second overload because a non-const int reference cannot bind to a TColor field.
    void Set(TColor &field, TColor v)
    {
        if (field != v)
            field = v, Change();
    }

    // These initial values must agree with the default: class infos above. Those are written in
    // decimal: 0x00FF00 is 65280 and 0xFF00000F is 4278190095.
    int m_shape = 0, m_width = 0, m_length = 0;
    TColor m_pen = 0, m_brush = 0x00FF00;
    TColor m_cp1Pen = 0, m_cp1Brush = 0, m_cp2Pen = 0, m_cp2Brush = 0xFF00000F;
};
