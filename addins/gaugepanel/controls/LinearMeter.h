/*
 * Declares one base class that holds the behaviour of both meters and two thin subclasses that
 * choose direction, option mask and start values. The base tests m_vertical wherever the two
 * differ, and reaches the vertical meter's value box through pointers that stay null on the
 * horizontal one. The Show and Flash properties are views of single bits in Options and are not
 * stored, so Options alone carries them in a file. IFlashTarget is a private base: only the class
 * itself can hand itself to the blink timer.
 */
#pragma once

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/BlinkTimer.h"
#include "addins/gaugepanel/controls/MeterLayout.h"
#include "addins/gaugepanel/controls/PaintCache.h"

// The vertical and horizontal meter: a triangular pointer sliding along a
// linear scale, extreme markers, sector bands, caption, unit and (vertical)
// a value box. The pointer flashes on overflow or a limit violation.
class TLinearMeter : public TAnalogGControl, private IFlashTarget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QObject *FontUnit READ FontUnitObject)
    Q_PROPERTY(QObject *FontScale READ FontScaleObject STORED false)
    Q_PROPERTY(QObject *BevelInner READ BevelInnerObject)
    Q_PROPERTY(QObject *BevelOuter READ BevelOuterObject)
    Q_PROPERTY(GaugeTypes::TControlOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QObject *ScaleSettings READ ScaleSettingsObject)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption STORED false)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE SetShowUnit STORED false)
    Q_PROPERTY(bool PointerFlashPointer READ FlashPointer WRITE SetFlashPointer STORED false)
    Q_PROPERTY(bool ShowSectors READ ShowSectors WRITE SetShowSectors STORED false)
    Q_CLASSINFO("default:AutoSize", "False")
public:
    ~TLinearMeter() override;

    // The parts receive a pointer to the m_state inherited from the base class, so they share the
    // control's state, such as its loading flag, without keeping a copy.
    TControlBevel BevelInner{QStringLiteral("BevelInner"), &m_state};
    TControlBevel BevelOuter{QStringLiteral("BevelOuter"), &m_state};
    TGaugeFont FontUnit{QStringLiteral("System"), 10, 0, QStringLiteral("FontUnit"), &m_state};
    TScaleSettings ScaleSettings{QStringLiteral("ScaleSettings"), &m_state};

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    GaugeTypes::TControlOptions Options() const { return m_options; }
    // Keeps the members of the meter's mask only.
    void SetOptions(GaugeTypes::TControlOptions options);
    // Caption has no field of its own; it reads and writes the first signal name, so the two
    // cannot differ.
    QString Caption() const { return SignalSettings.Name1(); }
    void SetCaption(const QString &caption);
    bool ShowUnit() const { return Has(GaugeTypes::opUnit); }
    void SetShowUnit(bool on) { SetOption(GaugeTypes::opUnit, on); }
    bool FlashPointer() const { return Has(GaugeTypes::opOverflow); }
    void SetFlashPointer(bool on) { SetOption(GaugeTypes::opOverflow, on); }
    bool ShowSectors() const { return Has(GaugeTypes::opSector); }
    void SetShowSectors(bool on) { SetOption(GaugeTypes::opSector, on); }

    void Loaded() override;
    void ParamChange(QObject *sender) override;

    // Measures and computes afresh at each call; Paint goes through m_layout to avoid that.
    MeterLayout::TLayout Layout() const;
    void Paint(QPainter &painter);
    const TPaintCache &Cache() const { return m_cache; }

    bool Flashing() const { return m_flashing; }
    TColor FlashColor() const { return m_flashColor; }
    bool TooSmall() const { return m_tooSmall; }
    void SetBlinkTimer(TBlinkTimer *timer);

protected:
    TLinearMeter(bool vertical, int optionMask, QWidget *parent);
    bool Has(GaugeTypes::TControlOption o) const { return m_options.testFlag(o); }
    void SetOption(GaugeTypes::TControlOption o, bool on)
    {
        // Changes a copy and passes it to SetOptions, which compares it with the untouched
        // m_options; editing m_options directly would hide the change from that test.
        SetOptions(GaugeTypes::TControlOptions(m_options).setFlag(o, on));
    }
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void OverflowChanged(int ppt) override;
    void LimitStateChanged(bool lower, bool upper) override;

    // The vertical meter's value box (null on the horizontal one).
    TControlBevel *m_valueBevel = nullptr;
    // Set together with m_valueBevel, so testing either pointer for null is enough.
    TGaugeFont *m_valueFont = nullptr;

private:
    // These getters are const for the property system but give out a writable QObject pointer, so
    // that nested settings can be edited. The meter keeps ownership, as the objects are its own
    // members.
    QObject *FontUnitObject() const { return const_cast<TGaugeFont *>(&FontUnit); }
    QObject *FontScaleObject() const { return const_cast<TGaugeFont *>(&ScaleSettings.Font); }
    QObject *BevelInnerObject() const { return const_cast<TControlBevel *>(&BevelInner); }
    QObject *BevelOuterObject() const { return const_cast<TControlBevel *>(&BevelOuter); }
    QObject *ScaleSettingsObject() const { return const_cast<TScaleSettings *>(&ScaleSettings); }
    BarLayout::TTexts MeasureTexts() const;
    MeterLayout::TParts Parts() const;
    void MeasureScale() const;
    void CalcLayout();
    void PaintStatic(QPainter &painter, const MeterLayout::TLayout &l);
    void PaintPointer(TAbCanvas &canvas, const MeterLayout::TLayout &l) const;
    void UpdateFlashing();
    bool FlashVisible() const override { return isVisible(); }
    void Flash(std::int64_t counter, std::int64_t value) override;
    std::uint64_t SettingsGeneration() const;

    const bool m_vertical;
    // Bits outside this mask never reach m_options, as SetOptions is the only place that writes
    // it.
    const int m_optionMask;
    bool m_autoSize = false;
    GaugeTypes::TControlOptions m_options;
    // True when the minimum size must be worked out again. It starts true so that the first show
    // or paint does it.
    bool m_calcLayout = true;
    // Result of the last Paint, read by the flash code in between; it is not updated by a resize
    // alone.
    bool m_tooSmall = false;
    // True exactly while the meter counts as registered at m_timer; the unregister calls depend on
    // it.
    bool m_flashing = false;
    TColor m_flashColor = 0x0000FF;
    // Not owned. Null until a first violation or SetBlinkTimer; while m_flashing is true it must
    // stay alive, because the destructor calls it.
    TBlinkTimer *m_timer = nullptr;
    TPaintCache m_cache;
    TCachedLayout<MeterLayout::TLayout> m_layout;
    // Counts the changes seen by the meter itself; SettingsGeneration adds the counters of the
    // parts.
    std::uint64_t m_generation = 0;
};

// Adds the value box. The base class does the drawing and needs only the two pointers set in the
// constructor.
class TVerticalMeter : public TLinearMeter
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_VerticalMeter")
    Q_CLASSINFO("default:Options", "1855")
    Q_PROPERTY(QObject *FontValue READ FontValueObject)
    Q_PROPERTY(QObject *BevelValue READ BevelValueObject)
    Q_PROPERTY(bool ShowValue READ ShowValue WRITE SetShowValue STORED false)
public:
    explicit TVerticalMeter(QWidget *parent = nullptr);

    TControlBevel BevelValue{QStringLiteral("BevelValue"), &m_state};
    TGaugeFont FontValue{QStringLiteral("System"), 10, 0x00FF00, QStringLiteral("FontValue"), &m_state};

    bool ShowValue() const { return Has(GaugeTypes::opValue); }
    void SetShowValue(bool on) { SetOption(GaugeTypes::opValue, on); }

private:
    QObject *FontValueObject() const { return const_cast<TGaugeFont *>(&FontValue); }
    QObject *BevelValueObject() const { return const_cast<TControlBevel *>(&BevelValue); }
};

class THorizontalMeter : public TLinearMeter
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_HorizontalMeter")
    Q_CLASSINFO("default:Options", "1823")
public:
    explicit THorizontalMeter(QWidget *parent = nullptr);
};
