/*
 * Declares the common base of the needle meters and its four concrete kinds, which differ in
 * angles, size and scale steps. The look is held in public settings members that share the control
 * state, and the STORED false properties give further names for parts of it. Layout is a pure
 * calculation on its arguments once the scale is measured, which lets the needle, markers and ring
 * be worked out apart from painting. Painting and flashing both work on the state kept at the end
 * of the base class.
 */
#pragma once

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/Arrow.h"
#include "addins/gaugepanel/controls/BarLayout.h"
#include "addins/gaugepanel/controls/BlinkTimer.h"
#include "addins/gaugepanel/controls/PaintCache.h"
#include "addins/gaugepanel/controls/PointerSettings.h"
#include "addins/gaugepanel/controls/ScaleSettings.h"

#include <vector>

// The needle instruments of 120, 180, 270 and 360 degrees: a round scale,
// a needle of eight shapes with its caps, extreme markers at the rim, a
// ring of sectors, the unit inside the dial and the caption below.
class TRoundMeter : public TAnalogGControl, private IFlashTarget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QObject *ArrowSettings READ PointerSettingsObject STORED false)
    Q_PROPERTY(QObject *FontUnit READ FontUnitObject)
    Q_PROPERTY(QObject *FontScale READ FontScaleObject STORED false)
    Q_PROPERTY(QObject *BevelInner READ BevelInnerObject)
    Q_PROPERTY(QObject *BevelOuter READ BevelOuterObject)
    Q_PROPERTY(GaugeTypes::TControlOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QObject *PointerSettings READ PointerSettingsObject)
    Q_PROPERTY(QObject *ScaleSettings READ ScaleSettingsObject)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption STORED false)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE SetShowUnit STORED false)
    Q_PROPERTY(bool PointerFlashPointer READ FlashPointer WRITE SetFlashPointer STORED false)
    Q_PROPERTY(bool ShowSectors READ ShowSectors WRITE SetShowSectors STORED false)
    Q_CLASSINFO("default:AutoSize", "False")
    Q_CLASSINFO("default:Options", "1823")
public:
    enum TMeterType { Ab360Meter, Ab270Meter, Ab180Meter, Ab120Meter };
    // Bits 0 to 4 and 8 to 10. SetOptions drops all others, so a new option takes effect only when
    // its bit is added here.
    static constexpr int OptionMask = 0x71F;

    ~TRoundMeter() override;

    // m_state comes from the base class, which is constructed before these members, so its address
    // is valid when they receive it.
    TPointerSettings PointerSettings{QStringLiteral("PointerSettings"), &m_state};
    TControlBevel BevelInner{QStringLiteral("BevelInner"), &m_state};
    TControlBevel BevelOuter{QStringLiteral("BevelOuter"), &m_state};
    TGaugeFont FontUnit{QStringLiteral("System"), 10, 0, QStringLiteral("FontUnit"), &m_state};
    TScaleSettings ScaleSettings{QStringLiteral("ScaleSettings"), &m_state};

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    GaugeTypes::TControlOptions Options() const { return m_options; }
    void SetOptions(GaugeTypes::TControlOptions options);
    // There is no caption field; a change of the first signal name is a change of the caption.
    QString Caption() const { return SignalSettings.Name1(); }
    void SetCaption(const QString &caption);
    bool ShowUnit() const { return Has(GaugeTypes::opUnit); }
    void SetShowUnit(bool on) { SetOption(GaugeTypes::opUnit, on); }
    // Stands for the overflow alarm alone. With this off, the needle can still flash through the
    // limit option.
    bool FlashPointer() const { return Has(GaugeTypes::opOverflow); }
    void SetFlashPointer(bool on) { SetOption(GaugeTypes::opOverflow, on); }
    bool ShowSectors() const { return Has(GaugeTypes::opSector); }
    void SetShowSectors(bool on) { SetOption(GaugeTypes::opSector, on); }

    int StartAngle() const { return m_startAngle; }
    int RotAngle() const { return m_rotAngle; }
    TMeterType MeterType() const { return m_type; }

    // Holds all rectangles of one layout in control coordinates. The Has and Paint flags tell
    // whether the rectangle after them was filled in; without its flag it stays as constructed.
    struct TLayout
    {
        // The whole size including bevels and caption, which CalcLayout applies when AutoSize is
        // on.
        QSize MinSize;
        bool PaintOuter = false;
        AbMath::TRectEdges Outer;
        bool HasName1 = false;
        AbMath::TRectEdges Name1;
        bool HasInner = false;
        AbMath::TRectEdges Inner;
        // Set when less than 2 pixels remain in either direction. The remaining fields are still
        // computed, so the painters have to check this flag themselves.
        bool TooSmall = false;
        AbMath::TRectEdges ScaleRect; // handed to the scale painter
        AbMath::TRectEdges Dial;      // the square inside the labels
        AbMath::TRectEdges Pointer;   // the needle area
        AbMath::TRectEdges Ring;      // the sector ring's outer ellipse
        // Comes from the scale's round geometry; it sizes the marker triangles and insets the
        // ring.
        int Sl1 = 0;
        QPoint UnitPos;
    };
    struct TMetrics
    {
        TMeterType Type;
        int StartAngle, RotAngle;
        bool AutoSize;
        // Divides the width of the dial to get its height, so 2.0 suits a half circle and 1.0 a
        // whole one.
        double HeightFactor = 2.0;
    };
    // The scale must be measured (CalcRSize) before.
    static TLayout ComputeLayout(QSize size, const BarLayout::TParts &parts, const BarLayout::TTexts &texts,
                                 const TScaleSettings &scale, const TSectorSettings &sectors, const TMetrics &m);
    // Measures and computes anew on each call; Paint goes through m_layout to avoid that while the
    // key is unchanged.
    TLayout Layout() const;

    // The needle at a permille position, in control coordinates.
    TArrow Needle(const TLayout &l, int ppt) const;
    // A marker triangle at a permille position.
    std::array<QPoint, 3> Marker(const TLayout &l, int ppt, bool maximum) const;

    // One coloured piece of the ring, already cut to the range of the scale. Start may exceed 360,
    // since it is the start angle plus the sector's offset.
    struct TRingSector
    {
        int Start, Sweep; // degrees clockwise from 12 o'clock
        TColor Color;
    };
    // Sectors of 4 permille or less are left out of the ring.
    static std::vector<TRingSector> RingSectors(const TSectorSettings &sectors, int startAngle, int rotAngle);

    void Loaded() override;
    void ParamChange(QObject *sender) override;
    void Paint(QPainter &painter);
    const TPaintCache &Cache() const { return m_cache; }

    bool Flashing() const { return m_flashing; }
    TColor FlashColor() const { return m_flashColor; }
    bool TooSmall() const { return m_tooSmall; }
    // The timer stays the property of the caller. It has to live as long as the meter may be
    // registered with it, because the destructor still calls it when the needle is flashing.
    void SetBlinkTimer(TBlinkTimer *timer);

protected:
    // Protected, so a meter is created only through a class that fixes its kind and sweep.
    TRoundMeter(TMeterType type, int startAngle, int rotAngle, QSize size, int steps, QWidget *parent);
    bool Has(GaugeTypes::TControlOption o) const { return m_options.testFlag(o); }
    void SetOption(GaugeTypes::TControlOption o, bool on)
    {
        // Works on a copy of the flags and changes one bit; if the bit already has that value,
        // SetOptions returns without a repaint.
        SetOptions(GaugeTypes::TControlOptions(m_options).setFlag(o, on));
    }
    void SetStartAngleValue(int angle);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void OverflowChanged(int ppt) override;
    void LimitStateChanged(bool lower, bool upper) override;

private:
    // The property system needs a non-const object to write into the nested settings, while the
    // READ methods are const; hence the casts here and below.
    QObject *PointerSettingsObject() const { return const_cast<TPointerSettings *>(&PointerSettings); }
    QObject *FontUnitObject() const { return const_cast<TGaugeFont *>(&FontUnit); }
    QObject *FontScaleObject() const { return const_cast<TGaugeFont *>(&ScaleSettings.Font); }
    QObject *BevelInnerObject() const { return const_cast<TControlBevel *>(&BevelInner); }
    QObject *BevelOuterObject() const { return const_cast<TControlBevel *>(&BevelOuter); }
    QObject *ScaleSettingsObject() const { return const_cast<TScaleSettings *>(&ScaleSettings); }
    BarLayout::TTexts MeasureTexts() const;
    BarLayout::TParts Parts() const;
    // The automatic height of the half-circle kinds is half the scale's
    // width; the 270 and 360 degree dials need the whole circle, or the
    // grown meter cuts its own dial and lays the caption over it.
    TMetrics Metrics() const
    {
        const bool whole = m_type == Ab270Meter || m_type == Ab360Meter;
        return {m_type, m_startAngle, m_rotAngle, m_autoSize, whole ? 1.0 : 2.0};
    }
    void MeasureScale() const;
    void CalcLayout();
    void PaintStatic(QPainter &painter, const TLayout &l);
    void PaintRing(QPainter &painter, const TLayout &l) const;
    void PaintPointer(TAbCanvas &canvas, const TLayout &l) const;
    void UpdateFlashing();
    // Lets the timer ask about visibility through the flash interface, which is a private base.
    bool FlashVisible() const override { return isVisible(); }
    void Flash(std::int64_t counter, std::int64_t value) override;
    std::uint64_t SettingsGeneration() const;

    // Kind and sweep are fixed for life. Only the start angle can change, because the full circle
    // offers it as a property.
    const TMeterType m_type;
    int m_startAngle;
    const int m_rotAngle;
    bool m_autoSize = false;
    // Starts empty, so the constructor's SetOptions call sees a difference and takes full effect.
    GaugeTypes::TControlOptions m_options;
    // True from the start, so the first paint runs the layout pass and an auto-sized meter gets
    // its size then.
    bool m_calcLayout = true;
    bool m_tooSmall = false;
    bool m_flashing = false;
    TColor m_flashColor = 0x0000FF;
    // Null until the first alarm or a call to SetBlinkTimer; a meter that never alarms does not
    // ask for the shared timer.
    TBlinkTimer *m_timer = nullptr;
    // This cache and m_layout are asked with the same key, so the static picture and the
    // rectangles always belong together.
    TPaintCache m_cache;
    TCachedLayout<TLayout> m_layout;
    // Counts the changes that no settings object counts itself, such as angle and options;
    // SettingsGeneration adds the objects' own counters.
    std::uint64_t m_generation = 0;
};

// This kind and the next two add no state: their constructors pass the angles, the size and the
// steps to the base. The class info gives the name used in streams, which is separate from the C++
// name.
class TAnalog120Meter : public TRoundMeter
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Analog120Meter")
public:
    explicit TAnalog120Meter(QWidget *parent = nullptr);
};

class TAnalog180Meter : public TRoundMeter
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Analog180Meter")
public:
    explicit TAnalog180Meter(QWidget *parent = nullptr);
};

class TAnalog270Meter : public TRoundMeter
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Analog270Meter")
public:
    explicit TAnalog270Meter(QWidget *parent = nullptr);
};

// The only kind that publishes its start angle, as a full circle can begin anywhere: 0 puts the
// start of the scale at 12 o'clock, while the constructor's 180 puts it at the bottom.
class TAnalog360Meter : public TRoundMeter
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Analog360Meter")
    Q_PROPERTY(int StartAngle READ StartAngle WRITE SetStartAngle)
public:
    explicit TAnalog360Meter(QWidget *parent = nullptr);
    // Any value is taken (the properties window offers 0..359).
    void SetStartAngle(int angle) { SetStartAngleValue(angle); }
};
