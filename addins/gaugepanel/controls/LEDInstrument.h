#pragma once

#include "addins/gaugepanel/controls/BinGControl.h"
#include "addins/gaugepanel/controls/GaugeFont.h"
#include "addins/gaugepanel/controls/LEDSettings.h"

// A lamp with a caption beside it, on when its signal says so. The binding
// decides by Threshold (or v > 0 for a Bit signal); a flashing lamp shows
// its off colour in the blink timer's off phase.
class TLEDInstrument : public TBinGControl
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_LED")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(QObject *LED READ LEDObject)
    Q_PROPERTY(TLEDPos LED_Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool Flashing READ Flashing WRITE SetFlashing)
    Q_PROPERTY(TFlashFreq Frequency READ Frequency WRITE SetFrequency)
    Q_PROPERTY(int StatusInt READ StatusInt WRITE SetStatusInt)
    Q_PROPERTY(int StatusBit READ StatusBit WRITE SetStatusBit)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(TMode Mode READ Mode WRITE SetMode)
    Q_PROPERTY(double Threshold READ Threshold WRITE SetThreshold)
    Q_PROPERTY(double SigMin READ SigMin WRITE SetSigMin)
    Q_PROPERTY(double SigMax READ SigMax WRITE SetSigMax)
    Q_PROPERTY(QString SigUnit READ SigUnit WRITE SetSigUnit)
    Q_PROPERTY(bool BinarySignal READ BinarySignal WRITE SetBinarySignal)
    Q_PROPERTY(int LEDOrientation READ Orientation WRITE PutOrientation STORED false)
    Q_PROPERTY(bool LEDFlashing READ Flashing WRITE SetFlashing)
    Q_PROPERTY(double LEDThreshold READ Threshold WRITE SetThreshold STORED false)
    Q_CLASSINFO("default:LEDFlashing", "False")
public:
    enum TLEDPos { lpLeft, lpRight, lpTop, lpBottom };
    Q_ENUM(TLEDPos)

    explicit TLEDInstrument(QWidget *parent = nullptr);

    TGaugeFont Font{QStringLiteral("Arial"), 8, 0, QStringLiteral("Font"), &m_state};
    TLED LED{QStringLiteral("LED"), &m_state};

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    TLEDPos Position() const { return m_position; }
    void SetPosition(TLEDPos position);
    int Orientation() const { return int(m_position); }
    // Numbers outside 0..3 are ignored: the panel file could not name them.
    void PutOrientation(int orientation);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing);
    double Threshold() const { return m_threshold; }
    void SetThreshold(double t) { m_threshold = t; }
    double SigMin() const { return m_sigMin; }
    void SetSigMin(double v) { m_sigMin = v; }
    double SigMax() const { return m_sigMax; }
    void SetSigMax(double v) { m_sigMax = v; }
    QString SigUnit() const { return m_sigUnit; }
    void SetSigUnit(const QString &v) { m_sigUnit = v; }
    bool BinarySignal() const { return m_binarySignal; }
    void SetBinarySignal(bool on) { m_binarySignal = on; }

    // The status a signal value gives (the binding writes it to StatusInt).
    int StatusFor(double value) const;
    // Whether the lamp shows its on colour now.
    bool Lit() const;
    // Where the lamp goes for the current size and settings.
    AbMath::TRectEdges LampRect() const;

    Q_INVOKABLE void BeginLoading() { TBinGControl::BeginLoading(); }
    Q_INVOKABLE void Loaded() override;
    void ParamChange(QObject *sender) override;
    void Paint(QPainter &painter);

protected:
    void StatusChanged() override;
    void Flash(bool on) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }
    QObject *LEDObject() const { return const_cast<TLED *>(&LED); }

    QString m_caption;
    TLEDPos m_position = lpLeft;
    int m_spacing = 5;
    double m_threshold = 0, m_sigMin = 0, m_sigMax = 0;
    QString m_sigUnit;
    bool m_binarySignal = false;
    bool m_flashPhase = true;
};
