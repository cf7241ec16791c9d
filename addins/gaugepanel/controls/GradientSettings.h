/*
 * Holds a gradient's colours, style and visibility as published properties, with each setter going
 * through one template that reports a change when the value differs. The style is kept as an int,
 * and the private enum accessors convert it so that the property can be published by name.
 */
#pragma once

#include "addins/gaugepanel/controls/PanelPersistent.h"

// A two-colour gradient (styles of AbProc::GradientFill).
class TGradientSettings : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(quint32 ColorFrom READ ColorFrom WRITE SetColorFrom)
    Q_PROPERTY(quint32 ColorTo READ ColorTo WRITE SetColorTo)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(TGradientStyle Style READ StyleEnum WRITE SetStyleEnum)
    Q_CLASSINFO("kind:ColorFrom", "colour")
    Q_CLASSINFO("kind:ColorTo", "colour")
    Q_CLASSINFO("default:ColorFrom", "14869218")
    Q_CLASSINFO("default:ColorTo", "9408399")
public:
    // The file's names of the styles (AbProc::TGradientStyle's numbers).
    enum TGradientStyle {
        gsHorizontal1, gsHorizontal2, gsHorizontal3, gsVertical1, gsVertical2, gsVertical3, gsElliptic1,
        gsElliptic2, gsElliptic3, gsRectangle, gsDiamond1, gsDiamond2, gsTopLeft, gsTopRight
    };
    Q_ENUM(TGradientStyle)

    using TPanelPersistent::TPanelPersistent;

    TColor ColorFrom() const { return m_from; }
    TColor ColorTo() const { return m_to; }
    bool Visible() const { return m_visible; }
    int Style() const { return m_style; }
    void SetColorFrom(TColor v) { Set(m_from, v); }
    void SetColorTo(TColor v) { Set(m_to, v); }
    void SetVisible(bool v) { Set(m_visible, v); }
    void SetStyle(int v) { Set(m_style, v); }
    void Assign(const TGradientSettings &o)
    {
        // Brackets the four setters as one update; every BeginUpdate needs its EndUpdate.
        BeginUpdate();
        SetColorFrom(o.m_from), SetColorTo(o.m_to), SetVisible(o.m_visible), SetStyle(o.m_style);
        EndUpdate();
    }

private:
    TGradientStyle StyleEnum() const { return TGradientStyle(m_style); }
    void SetStyleEnum(TGradientStyle v) { SetStyle(int(v)); }
    template<typename T> void Set(T &field, T v)
    {
        // Writing an equal value does nothing, so setting ColorFrom to 0xE2E2E2 on a new object
        // raises no Change.
        if (field != v)
            field = v, Change();
    }
    // These must agree with the decimal defaults published above: 0xE2E2E2 is 14869218 and
    // 0x8F8F8F is 9408399.
    TColor m_from = 0xE2E2E2, m_to = 0x8F8F8F;
    bool m_visible = false;
    int m_style = 0;
};
