#pragma once

#include "addins/gaugepanel/controls/AnalogMapping.h"
#include "addins/gaugepanel/controls/GaugeFont.h"
#include "addins/gaugepanel/controls/PanelGraphicControl.h"

// Base of the analog display instruments: value range, sectors and extremes
// as settings objects, the value mapping, and Qt signals for what the
// mapping reports. Settings changes reach ParamChange once loading is over.
class TAnalogGControl : public TPanelGraphicControl, private IAnalogEvents
{
    Q_OBJECT
    Q_PROPERTY(QObject *SignalSettings READ SignalSettingsObject)
    Q_PROPERTY(QObject *SectorSettings READ SectorSettingsObject)
    Q_PROPERTY(QObject *MinMax READ MinMaxObject)
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(double LimitUpper READ LimitUpper WRITE SetLimitUpper)
    Q_PROPERTY(double LimitLower READ LimitLower WRITE SetLimitLower)
    Q_PROPERTY(bool LogScale READ LogScale WRITE SetLogScale)
    Q_PROPERTY(THintOptions HintOptions READ HintOptions WRITE SetHintOptions)
    Q_CLASSINFO("default:LogScale", "False")
    Q_CLASSINFO("default:HintOptions", "255")
public:
    enum THintOption {
        hoAutoHint = 1 << 0, hoValue = 1 << 1, hoName1 = 1 << 2, hoName2 = 1 << 3, hoMin = 1 << 4, hoMax = 1 << 5,
        hoMinMaxDate = 1 << 6, hoMinMaxTime = 1 << 7
    };
    Q_DECLARE_FLAGS(THintOptions, THintOption)
    Q_FLAG(THintOptions)

    explicit TAnalogGControl(QWidget *parent = nullptr);

    THintOptions HintOptions() const { return m_hintOptions; }
    void SetHintOptions(THintOptions options) { m_hintOptions = options; }
    // The hint lines, joined by a carriage return; empty without hoAutoHint
    // or in design state. Formatted when read (shown), never per value.
    QString HintText() const;

    TSignalSettings SignalSettings{QStringLiteral("SignalSettings"), &m_state};
    TSectorSettings SectorSettings{QStringLiteral("SectorSettings"), &m_state};
    TMinMax MinMax{QStringLiteral("MinMax"), &m_state};
    // The captions' font.
    TGaugeFont Font{QStringLiteral("Arial"), 8, 0, QStringLiteral("Font"), &m_state};

    const TAnalogMapping &Mapping() const { return m_map; }
    double Value() const { return m_map.Value(); }
    void SetValue(double v) { m_map.SetValue(v); }
    double LimitUpper() const { return m_map.LimitUpper(); }
    void SetLimitUpper(double v) { m_map.SetLimitUpper(v); }
    double LimitLower() const { return m_map.LimitLower(); }
    void SetLimitLower(double v) { m_map.SetLimitLower(v); }
    bool LogScale() const { return m_map.LogScale(); }
    void SetLogScale(bool b);
    void ResetMinMax() { m_map.ResetMinMax(); }

    // A newly placed instrument: lower limit -1, value 0, extremes reset.
    virtual void InitNewControl();

    // The alarm colours descendants blink between (yellow, red).
    TColor cAlarm0 = 0x00FFFF, cAlarm1 = 0x0000FF;

    Q_INVOKABLE void BeginLoading() { TPanelGraphicControl::BeginLoading(); }
    Q_INVOKABLE void Loaded() override;
    void ParamChange(QObject *sender) override;

protected:
    // An overflow began or ended (ppt before it was limited).
    virtual void OverflowChanged(int /*ppt*/) {}
    // The value went beyond a limit or came back.
    virtual void LimitStateChanged(bool /*lower*/, bool /*upper*/) {}

signals:
    void OnSectorChange(int sector, bool enter);
    void OnOverflow(int ppt);
    void OnLimit(bool lower, bool upper);
    void OnMinMaxChange();
    void OnValueChange();
    void OnSettingsChange();

private:
    QObject *SignalSettingsObject() const { return const_cast<TSignalSettings *>(&SignalSettings); }
    QObject *SectorSettingsObject() const { return const_cast<TSectorSettings *>(&SectorSettings); }
    QObject *MinMaxObject() const { return const_cast<TMinMax *>(&MinMax); }
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }

    void SectorChange(int index, bool enter) override { emit OnSectorChange(index, enter); }
    void Overflow(int ppt) override
    {
        OverflowChanged(ppt);
        emit OnOverflow(ppt);
    }
    void LimitChanged(bool lower, bool upper) override
    {
        LimitStateChanged(lower, upper);
        emit OnLimit(lower, upper);
    }
    void MinMaxChanged() override { emit OnMinMaxChange(); }
    void ValueChanged() override { emit OnValueChange(); }
    void SettingsChanged() override { emit OnSettingsChange(); }
    void RequestRepaint() override { UpdateView(); }
    bool event(QEvent *event) override;
    THintOptions m_hintOptions = THintOptions(0xFF);

    TAnalogMapping m_map{SignalSettings, SectorSettings, MinMax, m_state, this};
    bool m_logScaleStored = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TAnalogGControl::THintOptions)
