/*
 * Declares a slider base class and its vertical and horizontal forms, which differ in constructor
 * arguments, option mask and value box. The base runs the painting and calls two virtual hooks,
 * PaintValueBox in the static layer and PaintValueText over it; both are empty unless overridden,
 * as the vertical slider does. Setters that change the picture go through ParamChange, while those
 * for mouse behaviour just store their flag. The layout left by the static paint links painting
 * and mouse handling.
 */
#pragma once

#include "addins/gaugepanel/controls/AnalogCControl.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/GaugeTypes.h"
#include "addins/gaugepanel/controls/PaintCache.h"
#include "addins/gaugepanel/controls/ScaleSettings.h"
#include "addins/gaugepanel/controls/ValueTextCache.h"

// What the vertical and the horizontal slider share: a button dragged along
// a slot between two scales, snapping to the scale marks on request. The
// scales, the slot and the texts lie in the static layer; the button and the
// value text are drawn over it.
class THVSlider : public TAnalogCControl
{
    Q_OBJECT
    Q_PROPERTY(bool EnableMouseJump READ EnableMouseJump WRITE SetEnableMouseJump)
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(QObject *BevelOuter READ BevelOuterObject)
    Q_CLASSINFO("default:EnableMouseJump", "True")
public:
    // These sub-objects keep a pointer to m_state, which is inherited and therefore constructed
    // before them.
    TGaugeFont Font{QStringLiteral("Arial"), 8, 0, QStringLiteral("Font"), &m_state};
    TControlBevel BevelOuter{QStringLiteral("BevelOuter"), &m_state};
    TScaleSettings ScaleSettings{QStringLiteral("ScaleSettings"), &m_state};

    bool EnableMouseJump() const { return m_enableMouseJump; }
    // Needs no repaint: the slide area is worked out again at the next Paint or MouseSlide, and
    // the new setting counts from then on.
    void SetEnableMouseJump(bool on) { m_enableMouseJump = on; }
    int ButtonSize() const { return m_buttonSize; }
    // At least 18 (vertical) or 20 (horizontal), at most Width.
    void SetButtonSize(int size);
    TColor ColorTrench() const { return m_colorTrench; }
    void SetColorTrench(TColor c);
    GaugeTypes::TControlOptions Options() const { return m_options; }
    void SetOptions(GaugeTypes::TControlOptions options);
    bool SnapToScale() const { return m_snapToScale; }
    // Affects later digits only; the present digit is not moved to a mark, so nothing has to be
    // redrawn.
    void SetSnapToScale(bool on) { m_snapToScale = on; }
    QString Caption() const { return SignalSettings.Name1(); }
    // The caption is the signal's first name, not a copy of it. The Caption properties are
    // therefore marked STORED false, and changing one changes the other.
    void SetCaption(const QString &caption) { SignalSettings.SetName1(caption); }
    bool Vertical() const { return m_vertical; }

    // Where the last static paint put things (control coordinates).
    struct TLayout
    {
        // Test this before using Slot, Move or the button measures: when it is true they still
        // hold what an earlier paint left there.
        bool TooSmall = false;
        AbMath::TRectEdges ValueBox; // inside the bevel and the padding
        AbMath::TRectEdges Slot;     // inside its 3-D frame
        AbMath::TRectEdges Move;     // the button's travel area
        // The side across the slot is the full button size and the side along it 40 percent: size
        // 30 gives 30 by 12 on a vertical slider and 12 by 30 on a horizontal one.
        int BtnWidth = 0, BtnHeight = 0;
    };
    const TLayout &LastLayout() const { return m_layout; }
    // The button centre for the shown digit (control coordinates).
    QPoint ButtonCentre() const;

    // Redeclared only to make it invokable by name through the meta-object; it adds nothing to the
    // base call.
    Q_INVOKABLE void BeginLoading() { TAnalogCControl::BeginLoading(); }
    Q_INVOKABLE void Loaded() override;
    void ParamChange(QObject *sender) override;
    void Paint(QPainter &painter);
    const TPaintCache &Cache() const { return m_cache; }

protected:
    THVSlider(bool vertical, QSize size, int options, QWidget *parent);
    bool Has(GaugeTypes::TControlOption o) const { return m_options.testFlag(o); }
    void SetOption(GaugeTypes::TControlOption o, bool on)
    {
        // The flag is set on a copy and passed through SetOptions, so the mask and the test for no
        // change hold here too.
        SetOptions(GaugeTypes::TControlOptions(m_options).setFlag(o, on));
    }
    void AdjustDigit(int &digit) override;
    void MouseSlide(Qt::KeyboardModifiers modifiers, int x, int y, QPoint &old) override;
    void paintEvent(QPaintEvent *event) override;
    // An override must add to the base result, not replace it, or changes to the shared settings
    // would no longer refresh the static layer.
    virtual std::uint64_t SettingsGeneration() const;
    // The value box of the vertical slider; r.Top moves below it.
    virtual void PaintValueBox(TAbCanvas &, AbMath::TRectEdges &) {}
    // Called at each Paint after the static layer is in place, so it may use m_layout.ValueBox.
    virtual void PaintValueText(QPainter &, TAbCanvas &) {}
    // True while the mouse is held with tracking off, when the dragged digit is shown but the real
    // one has not followed yet.
    bool ShowsTemp() const { return m_mouseDown && !TrackValue(); }
    TLayout m_layout;

private:
    // A property getter is const but has to hand out a plain QObject pointer, hence the cast. The
    // object stays a member of the slider, so the caller must not delete it.
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }
    QObject *BevelOuterObject() const { return const_cast<TControlBevel *>(&BevelOuter); }
    // Lower limit used by SetButtonSize.
    int LowerButtonSize() const { return m_vertical ? 18 : 20; }
    int ShownDigit() const { return ShowsTemp() ? TempDigit() : Digit(); }
    void PaintStatic(QPainter &painter);
    void PaintCaption(QPainter &painter, AbMath::TRectEdges &r);
    void PrepareScale(TScaleSettings &scale, TAbCanvas &c);
    void LayOutVertical(TAbCanvas &c, AbMath::TRectEdges r, TScaleSettings &scale);
    void LayOutHorizontal(TAbCanvas &c, AbMath::TRectEdges r, TScaleSettings &scale);
    void PaintSlot(TAbCanvas &c, AbMath::TRectEdges slot);
    void UpdateSlideRect();

    // Fixed for the life of the slider, so the layout and mouse code can branch on it without
    // watching for changes.
    const bool m_vertical;
    // Bits outside this mask are dropped by SetOptions.
    const int m_optionMask;
    bool m_enableMouseJump = true;
    // Written by PaintStatic as well as by the setter, so the size read back can be smaller after
    // a paint at a small width.
    int m_buttonSize = 30;
    // The same number as 32768 in the vertical slider's default:ColorTrench; change both together.
    TColor m_colorTrench = 0x008000;
    GaugeTypes::TControlOptions m_options;
    bool m_snapToScale = false;
    // Counts the calls of ParamChange. Its value means nothing by itself; it only has to differ
    // from the one in the cached key.
    std::uint64_t m_generation = 0;
    // Each side's scale is painted from this copy, so placing the marks left
    // or right does not count as a change of the stored settings.
    TScaleSettings m_side;
    TPaintCache m_cache;
};

class TVerticalSlider : public THVSlider
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_VerticalSlider")
    Q_PROPERTY(QObject *BevelValue READ BevelValueObject)
    Q_PROPERTY(int ButtonSize READ ButtonSize WRITE SetButtonSize)
    Q_PROPERTY(quint32 ColorTrench READ ColorTrench WRITE SetColorTrench)
    Q_PROPERTY(QObject *FontValue READ FontValueObject)
    Q_PROPERTY(QObject *FontScale READ FontScaleObject)
    Q_PROPERTY(GaugeTypes::TControlOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QObject *ScaleSettings READ ScaleSettingsObject)
    Q_PROPERTY(bool SnapToScale READ SnapToScale WRITE SetSnapToScale)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption STORED false)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE SetShowUnit STORED false)
    Q_PROPERTY(bool ShowValue READ ShowValue WRITE SetShowValue STORED false)
    Q_CLASSINFO("default:ButtonSize", "30")
    Q_CLASSINFO("kind:ColorTrench", "colour")
    Q_CLASSINFO("default:ColorTrench", "32768")
    Q_CLASSINFO("default:Options", "190")
    Q_CLASSINFO("default:SnapToScale", "False")
public:
    // Both the permitted options and the starting set, and the same number as default:Options
    // above, so the two must be kept equal.
    static constexpr int OptionMask = 190;
    explicit TVerticalSlider(QWidget *parent = nullptr);

    TControlBevel BevelValue{QStringLiteral("BevelValue"), &m_state};
    TGaugeFont FontValue{QStringLiteral("System"), 10, 0x00FF00, QStringLiteral("FontValue"), &m_state};

    // ShowUnit and ShowValue are views of single bits in Options. They are not stored themselves,
    // since Options already carries them.
    bool ShowUnit() const { return Has(GaugeTypes::opUnit); }
    void SetShowUnit(bool on) { SetOption(GaugeTypes::opUnit, on); }
    bool ShowValue() const { return Has(GaugeTypes::opValue); }
    void SetShowValue(bool on) { SetOption(GaugeTypes::opValue, on); }
    void Loaded() override;

protected:
    std::uint64_t SettingsGeneration() const override;
    void PaintValueBox(TAbCanvas &c, AbMath::TRectEdges &r) override;
    void PaintValueText(QPainter &painter, TAbCanvas &c) override;

private:
    QObject *BevelValueObject() const { return const_cast<TControlBevel *>(&BevelValue); }
    QObject *FontValueObject() const { return const_cast<TGaugeFont *>(&FontValue); }
    TValueTextCache m_valueText;
    QObject *FontScaleObject() const { return const_cast<TGaugeFont *>(&ScaleSettings.Font); }
    QObject *ScaleSettingsObject() const { return const_cast<TScaleSettings *>(&ScaleSettings); }
};

class THorizontalSlider : public THVSlider
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_HorizontalSlider")
    Q_PROPERTY(int ButtonSize READ ButtonSize WRITE SetButtonSize)
    Q_PROPERTY(quint32 ColorTrench READ ColorTrench WRITE SetColorTrench)
    Q_PROPERTY(QObject *FontScale READ FontScaleObject)
    Q_PROPERTY(GaugeTypes::TControlOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QObject *ScaleSettings READ ScaleSettingsObject)
    Q_PROPERTY(bool SnapToScale READ SnapToScale WRITE SetSnapToScale)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption STORED false)
    Q_CLASSINFO("kind:ColorTrench", "colour")
    Q_CLASSINFO("default:Options", "142")
    Q_CLASSINFO("default:SnapToScale", "False")
public:
    // Lacks 48 of the vertical slider's 190, that is the bits 16 and 32, so SetOptions clears
    // those two here. It must equal default:Options above.
    static constexpr int OptionMask = 142;
    explicit THorizontalSlider(QWidget *parent = nullptr);

private:
    QObject *FontScaleObject() const { return const_cast<TGaugeFont *>(&ScaleSettings.Font); }
    QObject *ScaleSettingsObject() const { return const_cast<TScaleSettings *>(&ScaleSettings); }
};
