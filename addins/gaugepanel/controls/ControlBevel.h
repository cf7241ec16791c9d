/*
 * Holds the settings of a bevel (spacing, width, line, colours and surface gradient) and paints
 * from them while shrinking the caller's rectangle. The setters for the bevel's own plain fields
 * go through Set, which stores a value and calls Change when it differs. Some properties are two
 * names for one field, with one of the pair marked as not stored. Offset and SurfaceGrad are
 * nested objects with state of their own, edited in place. Flatness has no field; it follows from
 * the shading colours.
 */
#pragma once

#include "addins/gaugepanel/controls/AbCanvas.h"
#include "addins/gaugepanel/controls/GradientSettings.h"
#include "addins/gaugepanel/controls/Offset.h"

// The framed, optionally gradient-filled background of an instrument or of
// one of its parts. A flat bevel is one whose four shading colours are equal.
class TControlBevel : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(QObject *Offset READ OffsetObject)
    Q_PROPERTY(TBevelStyle Style READ Style WRITE SetStyle STORED false)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing STORED false)
    Q_PROPERTY(int BorderSpacing READ Spacing WRITE SetSpacing)
    Q_PROPERTY(TBevelLine BevelLine READ BevelLine WRITE SetBevelLine)
    Q_PROPERTY(int Width READ Width WRITE SetWidth STORED false)
    Q_PROPERTY(int BorderWidth READ Width WRITE SetWidth)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor STORED false)
    Q_PROPERTY(quint32 BkColor READ Color WRITE SetColor)
    Q_PROPERTY(quint32 ColorShadowFrom READ ColorShadowFrom WRITE SetColorShadowFrom)
    Q_PROPERTY(quint32 ColorShadowTo READ ColorShadowTo WRITE SetColorShadowTo)
    Q_PROPERTY(quint32 ColorHighLightFrom READ ColorHighLightFrom WRITE SetColorHighLightFrom)
    Q_PROPERTY(quint32 ColorHighLightTo READ ColorHighLightTo WRITE SetColorHighLightTo)
    Q_PROPERTY(quint32 PenColor READ PenColor WRITE SetPenColor STORED false)
    Q_PROPERTY(quint32 BorderColor READ PenColor WRITE SetBorderColor)
    // After the shading colours and the border colour, so a flat bevel reads back flat.
    Q_PROPERTY(TVtBorderStyle BorderStyle READ BorderStyleEnum WRITE SetBorderStyleEnum)
    Q_PROPERTY(QObject *SurfaceGrad READ SurfaceGradObject)
    // The surface gradient as the bevel's own settings, for the properties
    // window's rows of a frame (never stored: SurfaceGrad carries them).
    Q_PROPERTY(bool EnableGradient READ EnableGradient WRITE SetEnableGradient STORED false)
    Q_PROPERTY(TGradientSettings::TGradientStyle GradientStyle READ GradientStyle WRITE SetGradientStyle STORED false)
    Q_PROPERTY(quint32 StartColor READ StartColor WRITE SetStartColor STORED false)
    Q_PROPERTY(quint32 StopColor READ StopColor WRITE SetStopColor STORED false)
    Q_CLASSINFO("default:BorderSpacing", "5")
    Q_CLASSINFO("default:BorderWidth", "2")
    Q_CLASSINFO("kind:BkColor", "colour")
    Q_CLASSINFO("default:BkColor", "4278190095")
    Q_CLASSINFO("kind:ColorShadowFrom", "colour")
    Q_CLASSINFO("default:ColorShadowFrom", "4278190096")
    Q_CLASSINFO("kind:ColorShadowTo", "colour")
    Q_CLASSINFO("default:ColorShadowTo", "4278190096")
    Q_CLASSINFO("kind:ColorHighLightFrom", "colour")
    Q_CLASSINFO("default:ColorHighLightFrom", "4278190100")
    Q_CLASSINFO("kind:ColorHighLightTo", "colour")
    Q_CLASSINFO("default:ColorHighLightTo", "4278190100")
    Q_CLASSINFO("kind:BorderColor", "colour")
    Q_CLASSINFO("default:BorderColor", "0")
public:
    // The values 0 and 1 must stay in step with the first two of TVtBorderStyle, because
    // BorderStyle() hands m_style out as a plain int.
    enum TBevelStyle { bsLowered, bsRaised };
    Q_ENUM(TBevelStyle)
    enum TBevelLine { blNone, blOuter, blInner, blBoth };
    Q_ENUM(TBevelLine)
    enum TVtBorderStyle { vtBorderStyleLowered, vtBorderStyleRaised, vtBorderStyleFlat };
    Q_ENUM(TVtBorderStyle)

    explicit TControlBevel(const QString &propName = {}, const TControlState *state = nullptr,
                           QObject *parent = nullptr);

    TOffset Offset{QString(), nullptr};
    // TDial reads and changes this gradient directly. The private accessors from EnableGradient to
    // SetStopColor work on the same object, so there is no second copy to keep in step.
    TGradientSettings SurfaceGrad{QString(), nullptr};

    TBevelStyle Style() const { return m_style; }
    int Spacing() const { return m_spacing; }
    TBevelLine BevelLine() const { return m_bevelLine; }
    int Width() const { return m_width; }
    TColor Color() const { return m_color; }
    TColor ColorShadowFrom() const { return m_shadowFrom; }
    TColor ColorShadowTo() const { return m_shadowTo; }
    TColor ColorHighLightFrom() const { return m_highFrom; }
    TColor ColorHighLightTo() const { return m_highTo; }
    TColor PenColor() const { return m_penColor; }
    // Flatness wins over m_style, which keeps its value underneath. With the default colours the
    // shadow and highlight pairs differ, so the bevel is not flat and bsRaised gives 1.
    int BorderStyle() const { return IsFlat() ? 2 : int(m_style); }
    bool IsFlat() const;

    void SetStyle(TBevelStyle v) { Set(m_style, v); }
    // The clamp comes before the comparison in Set: with 20 already stored, a request for 25
    // becomes 20 and raises no Change.
    void SetSpacing(int v) { Set(m_spacing, std::clamp(v, 0, 20)); }
    void SetBevelLine(TBevelLine v) { Set(m_bevelLine, v); }
    void SetWidth(int v) { Set(m_width, std::clamp(v, 0, 10)); }
    void SetColor(TColor v) { Set(m_color, v); }
    void SetColorShadowFrom(TColor v) { Set(m_shadowFrom, v); }
    void SetColorShadowTo(TColor v) { Set(m_shadowTo, v); }
    void SetColorHighLightFrom(TColor v) { Set(m_highFrom, v); }
    void SetColorHighLightTo(TColor v) { Set(m_highTo, v); }
    // Touches the pen colour alone, so the shading colours of a flat bevel stay as they are.
    // SetBorderColor is the setter that carries them along.
    void SetPenColor(TColor v) { Set(m_penColor, v); }
    // A flat border follows its new colour.
    void SetBorderColor(TColor v);
    // 2 flat, 0 lowered, 1 raised; other values are ignored.
    void SetBorderStyle(int v);
    void SetFlat(bool flat);

    // Copies the look, offset and surface gradient included; one Change.
    void Assign(const TControlBevel &other);

    // The space the bevel takes on each side; kept current from construction on.
    int TotalWidth() const { return m_totalWidth; }
    void Change() override;

    // Both leave r as the content area inside the bevel.
    void PaintFilledBevel(TAbCanvas &canvas, AbMath::TRectEdges &r) const;
    // The rectangle is changed in place. A caller that needs the outer edges afterwards must read
    // them first, as TDial::PaintStatic does with the height of its value box.
    void PaintBevel(TAbCanvas &canvas, AbMath::TRectEdges &r) const;

private:
    // The cast holds because BorderStyle() returns 0, 1 or 2, the three values of the enum.
    TVtBorderStyle BorderStyleEnum() const { return TVtBorderStyle(BorderStyle()); }
    void SetBorderStyleEnum(TVtBorderStyle v) { SetBorderStyle(int(v)); }
    // The property has no WRITE, so the nested object can't be replaced, only edited through the
    // pointer. The const_cast is needed because the getter is const while its users must be able
    // to change the object.
    QObject *OffsetObject() const { return const_cast<TOffset *>(&Offset); }
    QObject *SurfaceGradObject() const { return const_cast<TGradientSettings *>(&SurfaceGrad); }
    bool EnableGradient() const { return SurfaceGrad.Visible(); }
    // This and the three gradient setters below bypass Set and rely on the setters of SurfaceGrad,
    // so no field of the bevel itself changes here.
    void SetEnableGradient(bool v) { SurfaceGrad.SetVisible(v); }
    TGradientSettings::TGradientStyle GradientStyle() const { return TGradientSettings::TGradientStyle(SurfaceGrad.Style()); }
    void SetGradientStyle(TGradientSettings::TGradientStyle v) { SurfaceGrad.SetStyle(int(v)); }
    TColor StartColor() const { return SurfaceGrad.ColorFrom(); }
    void SetStartColor(TColor v) { SurfaceGrad.SetColorFrom(v); }
    TColor StopColor() const { return SurfaceGrad.ColorTo(); }
    void SetStopColor(TColor v) { SurfaceGrad.SetColorTo(v); }
    void ComputeTotalWidth();
    void Frame(TAbCanvas &canvas, AbMath::TRectEdges &r, bool fill) const;
    // The field is assigned before Change runs, so whatever Change computes or notifies sees the
    // new value. An equal value does nothing. T is deduced from both arguments, so they must have
    // exactly the same type.
    template<typename T> void Set(T &field, T v)
    {
        if (field != v)
            field = v, Change();
    }

    TBevelStyle m_style = bsRaised;
    // Stored under the name BorderSpacing; Spacing is an unstored alias. The initial values here
    // and below repeat the "default:" class infos and must be changed together with them.
    int m_spacing = 5;
    TBevelLine m_bevelLine = blNone;
    int m_width = 2;
    // The same number as the class info for BkColor: 0xFF00000F is 4278190095 in decimal. In the
    // same way 0xFF000010 is 4278190096 and 0xFF000014 is 4278190100.
    TColor m_color = 0xFF00000F;      // clBtnFace
    TColor m_shadowFrom = 0xFF000010, m_shadowTo = 0xFF000010; // clBtnShadow
    TColor m_highFrom = 0xFF000014, m_highTo = 0xFF000014;     // clBtnHighlight
    TColor m_penColor = 0;
    // Derived from other settings and not a property; ComputeTotalWidth refreshes it.
    int m_totalWidth = 0;
};
