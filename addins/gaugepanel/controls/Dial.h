#pragma once

#include "addins/gaugepanel/controls/AnalogCControl.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/GaugeTypes.h"
#include "addins/gaugepanel/controls/PaintCache.h"
#include "addins/gaugepanel/controls/ScaleSettings.h"
#include "addins/gaugepanel/controls/ValueTextCache.h"

// The round knob the user turns to set a value: a 270 degree dial scale
// around it, a value box with the unit above and the caption below. The
// knob, its bevel and everything but the pointer and the value text lie in
// the static layer.
class TDial : public TAnalogCControl
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Dial")
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(QObject *BevelOuter READ BevelOuterObject)
    Q_PROPERTY(QObject *BevelValue READ BevelValueObject)
    Q_PROPERTY(QObject *BevelDial READ BevelDialObject)
    Q_PROPERTY(QObject *FontValue READ FontValueObject)
    Q_PROPERTY(QObject *FontScale READ FontScaleObject)
    Q_PROPERTY(GaugeTypes::TControlOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QObject *ScaleSettings READ ScaleSettingsObject)
    Q_PROPERTY(TDialPointer PointerType READ PointerType WRITE SetPointerType)
    Q_PROPERTY(int PointerSize READ PointerSize WRITE SetPointerSize)
    Q_PROPERTY(bool SnapToScale READ SnapToScale WRITE SetSnapToScale)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption STORED false)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE SetShowUnit STORED false)
    Q_PROPERTY(bool ShowValue READ ShowValue WRITE SetShowValue STORED false)
    Q_CLASSINFO("default:Options", "254")
    Q_CLASSINFO("default:SnapToScale", "False")
public:
    enum TDialPointer { dpRound, dpLine, dpTriangle };
    Q_ENUM(TDialPointer)
    static constexpr int OptionMask = 0xFE;
    static constexpr int MaxPointWidth = 6;

    explicit TDial(QWidget *parent = nullptr);

    TGaugeFont Font{QStringLiteral("Arial"), 8, 0, QStringLiteral("Font"), &m_state};
    TControlBevel BevelOuter{QStringLiteral("BevelOuter"), &m_state};
    TControlBevel BevelValue{QStringLiteral("BevelValue"), &m_state};
    TControlBevel BevelDial{QStringLiteral("BevelDial"), &m_state};
    TGaugeFont FontValue{QStringLiteral("System"), 10, 0x00FF00, QStringLiteral("FontValue"), &m_state};
    TScaleSettings ScaleSettings{QStringLiteral("ScaleSettings"), &m_state};

    GaugeTypes::TControlOptions Options() const { return m_options; }
    void SetOptions(GaugeTypes::TControlOptions options);
    TDialPointer PointerType() const { return m_pointerType; }
    void SetPointerType(TDialPointer type);
    // The automation put: values outside 0..2 are ignored.
    void PutPointerType(int type);
    int PointerSize() const { return m_pointerSize; }
    // Clamped to 5..50.
    void SetPointerSize(int size);
    bool SnapToScale() const { return m_snapToScale; }
    void SetSnapToScale(bool on) { m_snapToScale = on; }
    QString Caption() const { return SignalSettings.Name1(); }
    void SetCaption(const QString &caption) { SignalSettings.SetName1(caption); }
    bool ShowUnit() const { return m_options.testFlag(GaugeTypes::opUnit); }
    void SetShowUnit(bool on) { SetOptions(GaugeTypes::TControlOptions(m_options).setFlag(GaugeTypes::opUnit, on)); }
    bool ShowValue() const { return m_options.testFlag(GaugeTypes::opValue); }
    void SetShowValue(bool on) { SetOptions(GaugeTypes::TControlOptions(m_options).setFlag(GaugeTypes::opValue, on)); }
    // A gradient face (elliptic, face to shadow) or the plain raised knob.
    void SetKnobGradient(bool on);

    // Where the last static paint put things (control coordinates).
    struct TLayout
    {
        AbMath::TRectEdges ValueBox; // inside the bevel and the padding
        AbMath::TRectEdges Knob;
        QPoint Centre;                // in knob coordinates
        int PointWidth = 2;
    };
    const TLayout &LastLayout() const { return m_layout; }
    // The pointer's angle along the arc for the shown value.
    double PointerAngle() const;

    // Panel files open the settings until the instrument is read.
    Q_INVOKABLE void BeginLoading() { TAnalogCControl::BeginLoading(); }
    Q_INVOKABLE void Loaded() override;
    void ParamChange(QObject *sender) override;
    void Paint(QPainter &painter);
    const TPaintCache &Cache() const { return m_cache; }

protected:
    void AdjustDigit(int &digit) override;
    void MouseSlide(Qt::KeyboardModifiers modifiers, int x, int y, QPoint &old) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }
    QObject *BevelOuterObject() const { return const_cast<TControlBevel *>(&BevelOuter); }
    QObject *BevelValueObject() const { return const_cast<TControlBevel *>(&BevelValue); }
    QObject *BevelDialObject() const { return const_cast<TControlBevel *>(&BevelDial); }
    QObject *FontValueObject() const { return const_cast<TGaugeFont *>(&FontValue); }
    QObject *FontScaleObject() const { return const_cast<TGaugeFont *>(&ScaleSettings.Font); }
    QObject *ScaleSettingsObject() const { return const_cast<TScaleSettings *>(&ScaleSettings); }
    bool Has(GaugeTypes::TControlOption o) const { return m_options.testFlag(o); }
    bool ShowsTemp() const { return m_mouseDown && !TrackValue(); }
    std::uint64_t SettingsGeneration() const;
    void PaintStatic(QPainter &painter);
    void PaintKnob(QPainter &painter, const AbMath::TRectEdges &knob) const;
    void PaintPointer(TAbCanvas &canvas) const;

    GaugeTypes::TControlOptions m_options;
    TDialPointer m_pointerType = dpRound;
    int m_pointerSize = 8;
    bool m_snapToScale = false;
    std::uint64_t m_generation = 0;
    TLayout m_layout;
    TPaintCache m_cache;
    TValueTextCache m_valueText;
};
