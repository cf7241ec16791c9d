#pragma once

#include "addins/gaugepanel/controls/MinMax.h"
#include "addins/gaugepanel/controls/SectorSettings.h"
#include "addins/gaugepanel/controls/SignalSettings.h"

#include <QString>

#include <cstdint>

// What the value path tells its instrument. Every hook is cheap to ignore;
// the defaults do nothing.
class IAnalogEvents
{
public:
    virtual ~IAnalogEvents() = default;
    // Sector `index` (0..2) was entered or left.
    virtual void SectorChange(int /*index*/, bool /*enter*/) {}
    // An overflow began or ended; ppt is the position before it was limited.
    virtual void Overflow(int /*ppt*/) {}
    virtual void LimitChanged(bool /*lower*/, bool /*upper*/) {}
    virtual void MinMaxChanged() {}
    virtual void ValueChanged() {}
    virtual void SettingsChanged() {}
    virtual void RequestRepaint() {}
};

// The value mapping of an analog display instrument: value to digit
// (linear or logarithmic), digit to permille position, sector, limit and
// overflow state and the tracked extremes. The settings objects belong to
// the instrument; this holds them and its own numbers. Nothing on the value
// path allocates: texts are formatted when they are read.
class TAnalogMapping
{
public:
    TAnalogMapping(TSignalSettings &signal, TSectorSettings &sectors, TMinMax &minMax,
                   TControlState &state, IAnalogEvents *events = nullptr);

    double Value() const { return m_value; }
    int Digit() const { return m_digit; }
    int PPT() const { return m_ppt; }
    bool LogScale() const { return m_logScale; }

    // A NaN value is shown as "n/a" and leaves digit, permille position,
    // limits and extremes as they were.
    void SetValue(double v);
    void SetDigit(int d);
    void SetLogScale(bool b);

    double LimitUpper() const { return m_limitUpper; }
    double LimitLower() const { return m_limitLower; }
    // Stored 0.0001 for exactly 0, so "below the lower limit" stays meaningful.
    void SetLimitUpper(double v);
    void SetLimitLower(double v);
    int UpperLimitPPT() const { return m_uLimitPPT; }
    int LowerLimitPPT() const { return m_lLimitPPT; }
    bool UpperLimit() const { return m_upper; }
    bool LowerLimit() const { return m_lower; }

    bool InSector(int index) const { return m_inSector[index]; }
    TColor SectorColor() const { return m_sectorColor; }
    bool LowerOverflow() const { return m_lowOverflow; }
    bool UpperOverflow() const { return m_highOverflow; }

    int MinPPT() const { return m_minPPT; }
    int MaxPPT() const { return m_maxPPT; }
    void ResetMinMax();
    void SetMin(double v, qint64 time);
    void SetMax(double v, qint64 time);

    // Reaction to a change of a settings object (the instruments' ParamChange).
    void ParamChange();
    // The recomputation after a value or digit change (nothing while loading).
    void UpdateView();
    // End of stream reading: the extremes start afresh.
    void Loaded();

    QString ValueStr() const;
    QString DigitStr() const { return QString::number(m_digit); }

    double LogFactor1() const { return m_logFactor1; }
    double LogFactor2() const { return m_logFactor2; }

    // The wall clock for the extremes' time stamps (milliseconds since the epoch).
    using TNow = qint64 (*)();
    void SetNow(TNow now) { m_now = now; }

private:
    double LogFrom() const;
    int LinearDigit(double v) const;
    int LogDigit(double v) const;
    void UpdateLogFactors();
    void AfterChange();
    void UpdateSectors();
    void UpdateLimits();
    void UpdateOverflow();
    void UpdateMinMax();

    TSignalSettings &m_signal;
    TSectorSettings &m_sectors;
    TMinMax &m_minMax;
    TControlState &m_state;
    IAnalogEvents *m_events;
    TNow m_now;

    // Half way on the default range of 0 to 100; a new instrument starts
    // at 0 (InitNewControl), one read from a file at its stored value.
    double m_value = 50;
    int m_digit = 500;
    int m_ppt = 500;
    bool m_logScale = false;
    double m_logFactor1 = 1, m_logFactor2 = 0;
    double m_limitUpper = 90.0, m_limitLower = 10.0;
    int m_uLimitPPT = 900, m_lLimitPPT = 100;
    bool m_upper = false, m_lower = false;
    bool m_inSector[TSectorSettings::Count] = {};
    TColor m_sectorColor = 0;
    bool m_lowOverflow = false, m_highOverflow = false;
    int m_minPPT = 0, m_maxPPT = 0;
};
