/*
 * Declares the common bar class and its two concrete forms, which differ in orientation, start
 * size and default options. The settings objects are public members that share the base's m_state
 * and are also published as QObject pointers, so streaming and the properties window reach the
 * same objects as code does. Options is the one store behind ShowUnit, ShowValue and ShowOverflow.
 * Layout flag, generation count and caches work together: a setter marks the change and the next
 * paint acts on it.
 */
#pragma once

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/BarLayout.h"
#include "addins/gaugepanel/controls/BlinkTimer.h"
#include "addins/gaugepanel/controls/PaintCache.h"

// The vertical and horizontal bar: caption, value box with unit, inner and
// outer bevel, the bar, overflow triangles that blink while the value is
// out of range, and minimum/maximum markers.
class THVBar : public TAnalogGControl, private IFlashTarget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QObject *FontUnit READ FontUnitObject)
    Q_PROPERTY(QObject *FontValue READ FontValueObject)
    Q_PROPERTY(QObject *BarSettings READ BarSettingsObject)
    Q_PROPERTY(QObject *BevelInner READ BevelInnerObject)
    Q_PROPERTY(QObject *BevelOuter READ BevelOuterObject)
    Q_PROPERTY(QObject *BevelValue READ BevelValueObject)
    Q_PROPERTY(GaugeTypes::TControlOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption STORED false)
    Q_PROPERTY(bool ShowValue READ ShowValue WRITE SetShowValue STORED false)
    Q_PROPERTY(bool ShowOverflow READ ShowOverflow WRITE SetShowOverflow STORED false)
    Q_CLASSINFO("default:AutoSize", "False")
public:
    // The options a bar keeps (bevels, names, unit, value, overflow).
    static constexpr int OptionMask = 0x23F;

    ~THVBar() override;

    // The settings receive the address of m_state, which lives in the base class and therefore
    // exists before them and outlasts them.
    TBarSettings BarSettings{QStringLiteral("BarSettings"), &m_state};
    TControlBevel BevelInner{QStringLiteral("BevelInner"), &m_state};
    TControlBevel BevelOuter{QStringLiteral("BevelOuter"), &m_state};
    TControlBevel BevelValue{QStringLiteral("BevelValue"), &m_state};
    TGaugeFont FontUnit{QStringLiteral("System"), 10, 0, QStringLiteral("FontUnit"), &m_state};
    TGaugeFont FontValue{QStringLiteral("System"), 10, 0x00FF00, QStringLiteral("FontValue"), &m_state};

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    GaugeTypes::TControlOptions Options() const { return m_options; }
    // Keeps only the mask's members.
    void SetOptions(GaugeTypes::TControlOptions options);
    QString Caption() const { return SignalSettings.Name1(); }
    void SetCaption(const QString &caption);
    bool ShowUnit() const { return m_options.testFlag(GaugeTypes::opUnit); }
    // Changes one bit in a copy and passes the whole set to SetOptions, so masking, blinking,
    // layout and repaint are handled in one place. The other two switches do the same.
    void SetShowUnit(bool on) { SetOptions(GaugeTypes::TControlOptions(m_options).setFlag(GaugeTypes::opUnit, on)); }
    bool ShowValue() const { return m_options.testFlag(GaugeTypes::opValue); }
    void SetShowValue(bool on) { SetOptions(GaugeTypes::TControlOptions(m_options).setFlag(GaugeTypes::opValue, on)); }
    bool ShowOverflow() const { return m_options.testFlag(GaugeTypes::opOverflow); }
    void SetShowOverflow(bool on) { SetOptions(GaugeTypes::TControlOptions(m_options).setFlag(GaugeTypes::opOverflow, on)); }

    void Loaded() override;
    void ParamChange(QObject *sender) override;

    // The layout for the current size, settings and texts (measured afresh).
    BarLayout::THVBarLayout Layout() const;
    // Public so that the bar can be drawn on any painter; paintEvent is a thin caller of it. It
    // may resize the widget first when AutoSize is on.
    void Paint(QPainter &painter);
    const TPaintCache &Cache() const { return m_cache; }

    // The colours the triangles have now (clBtnFace unless blinking).
    TColor LowTriangleColor() const { return m_lowColor; }
    TColor HighTriangleColor() const { return m_highColor; }
    // The bar keeps the pointer without owning it, so the timer has to outlive the bar or be
    // replaced before it goes.
    void SetBlinkTimer(TBlinkTimer *timer);
    bool Blinking() const { return m_blinking; }

protected:
    THVBar(bool vertical, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void OverflowChanged(int ppt) override;

private:
    // The READ accessors must be const, yet readers of the property need an object they can
    // change, hence the const_cast in this group. The returned objects belong to the bar.
    QObject *FontUnitObject() const { return const_cast<TGaugeFont *>(&FontUnit); }
    QObject *FontValueObject() const { return const_cast<TGaugeFont *>(&FontValue); }
    QObject *BarSettingsObject() const { return const_cast<TBarSettings *>(&BarSettings); }
    QObject *BevelInnerObject() const { return const_cast<TControlBevel *>(&BevelInner); }
    QObject *BevelOuterObject() const { return const_cast<TControlBevel *>(&BevelOuter); }
    QObject *BevelValueObject() const { return const_cast<TControlBevel *>(&BevelValue); }
    BarLayout::TTexts MeasureTexts() const;
    BarLayout::TParts Parts() const;
    void CalcLayout();
    void PaintStatic(QPainter &painter, const BarLayout::THVBarLayout &l) const;
    void PaintMarkers(TAbCanvas &canvas, const BarLayout::THVBarLayout &l);
    void UpdateBlinking();
    void StopBlinking();
    bool FlashVisible() const override { return isVisible(); }
    void Flash(std::int64_t counter, std::int64_t value) override;
    std::uint64_t SettingsGeneration() const;

    // Fixed at construction, because it selects between the VBar and HBar layout functions
    // throughout.
    const bool m_vertical;
    bool m_autoSize = false;
    GaugeTypes::TControlOptions m_options;
    // Starts true so that the first show or paint works out the size.
    bool m_calcLayout = true;
    // True while this bar is registered with m_timer; StopBlinking relies on it to know whether
    // there is something to undo.
    bool m_blinking = false;
    TColor m_lowColor, m_highColor;
    TBlinkTimer *m_timer = nullptr;
    TPaintCache m_cache;
    TCachedLayout<BarLayout::THVBarLayout> m_layout;
    // Counts the bar's own changes, such as new options; SettingsGeneration adds the counts of the
    // settings objects to it.
    std::uint64_t m_generation = 0;
};

class TVerticalBar : public THVBar
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_VerticalBar")
    Q_CLASSINFO("default:Options", "572")
    Q_CLASSINFO("default:ShowUnit", "False")
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE SetShowUnit)
public:
    explicit TVerticalBar(QWidget *parent = nullptr);
};

class THorizontalBar : public THVBar
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_HorizontalBar")
    Q_CLASSINFO("default:Options", "575")
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE SetShowUnit STORED false)
public:
    // The parent class takes the orientation as a bool: false here, true for the vertical bar.
    explicit THorizontalBar(QWidget *parent = nullptr);
};
