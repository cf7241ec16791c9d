/*
 * Declares an instrument that shows one value as text. The bevels, the value font and the option
 * flags are its settings; static functions turn measured texts and box parts into a TLayout, and
 * painting works from that layout. Two caches hold results between paints, one for pictures and
 * one for the layout, and a generation counter is kept beside them.
 */
#pragma once

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/BarLayout.h"
#include "addins/gaugepanel/controls/PaintCache.h"

// The value as a number in a sunken box, its unit to the right and a
// caption line below.
class TValueIndicator : public TAnalogGControl
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_ValueIndicator")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QObject *FontValue READ FontValueObject)
    Q_PROPERTY(QObject *BevelInner READ BevelInnerObject)
    Q_PROPERTY(QObject *BevelOuter READ BevelOuterObject)
    Q_PROPERTY(QObject *BevelValue READ BevelValueObject)
    Q_PROPERTY(GaugeTypes::TControlOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption STORED false)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE SetShowUnit STORED false)
    Q_CLASSINFO("default:AutoSize", "False")
    Q_CLASSINFO("default:Options", "28")
public:
    // Bevels, names and unit: the members up to opUnit.
    static constexpr int OptionMask = 0x1F;

    explicit TValueIndicator(QWidget *parent = nullptr);

    // The bevels and the font are handed the address of the inherited m_state on construction, so
    // they must not outlive this object.
    TControlBevel BevelInner{QStringLiteral("ControlBevelInner"), &m_state};
    TControlBevel BevelOuter{QStringLiteral("ControlBevelOuter"), &m_state};
    TControlBevel BevelValue{QStringLiteral("ControlBevelValue"), &m_state};
    TGaugeFont FontValue{QStringLiteral("System"), 10, 0x00FF00, QStringLiteral("FontValue"), &m_state};

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    GaugeTypes::TControlOptions Options() const { return m_options; }
    void SetOptions(GaugeTypes::TControlOptions options);
    QString Caption() const { return SignalSettings.Name1(); }
    void SetCaption(const QString &caption);
    bool ShowUnit() const { return m_options.testFlag(GaugeTypes::opUnit); }
    // Changes one flag in a copy of the options and passes it through SetOptions, so whatever
    // follows a change of options has a single way in.
    void SetShowUnit(bool on) { SetOptions(GaugeTypes::TControlOptions(m_options).setFlag(GaugeTypes::opUnit, on)); }

    // Rectangles of one layout. Name1 and Inner go with HasName1 and HasInner, Outer with
    // PaintOuter; test the flag before using the rectangle.
    struct TLayout
    {
        QSize MinSize;
        bool PaintOuter = false;
        AbMath::TRectEdges Outer;
        bool HasName1 = false;
        AbMath::TRectEdges Name1;
        bool HasInner = false;
        AbMath::TRectEdges Inner;
        AbMath::TRectEdges ValueBox, ValueText;
        QPoint UnitPos;
    };
    // Static, as is ComputeLayout: the result rests on the arguments, so a layout can be worked
    // out for a given size without a widget.
    static QSize MinSize(const BarLayout::TParts &parts, const BarLayout::TTexts &texts);
    static TLayout ComputeLayout(QSize size, const BarLayout::TParts &parts, const BarLayout::TTexts &texts);
    TLayout Layout() const;

    void Loaded() override;
    void ParamChange(QObject *sender) override;
    void Paint(QPainter &painter);
    const TPaintCache &Cache() const { return m_cache; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The property system wants a const getter that returns a plain QObject pointer, hence the
    // cast. With no WRITE function the object itself can't be exchanged, while its own properties
    // stay editable.
    QObject *FontValueObject() const { return const_cast<TGaugeFont *>(&FontValue); }
    QObject *BevelInnerObject() const { return const_cast<TControlBevel *>(&BevelInner); }
    QObject *BevelOuterObject() const { return const_cast<TControlBevel *>(&BevelOuter); }
    QObject *BevelValueObject() const { return const_cast<TControlBevel *>(&BevelValue); }
    BarLayout::TTexts MeasureTexts() const;
    BarLayout::TParts Parts() const;
    void CalcLayout();
    void PaintStatic(QPainter &painter, const TLayout &l) const;
    std::uint64_t SettingsGeneration() const;

    bool m_autoSize = false;
    GaugeTypes::TControlOptions m_options = GaugeTypes::opName1 | GaugeTypes::opName2 | GaugeTypes::opUnit;
    bool m_calcLayout = true;
    TPaintCache m_cache;
    TCachedLayout<TLayout> m_layout;
    std::uint64_t m_generation = 0;
};
