/*
 * Turns a value or a digit into what an analog instrument shows: digit, permille position, sector,
 * limit and overflow states, and extremes. SetValue and SetDigit each derive the other number and
 * go through AfterChange to UpdateView, which updates the states in a fixed order and reports
 * changes through m_events. ParamChange is the longer path for changed settings: it refreshes the
 * derived factors and limit marks, then runs UpdateView. While m_state.Loading is set UpdateView
 * does nothing, so Loaded clears it before recomputing.
 */
#include "addins/gaugepanel/controls/AnalogMapping.h"

#include "addins/gaugepanel/controls/AbMath.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "common/FloatFormat.h"

#include <cmath>
#include <limits>

namespace {

IAnalogEvents &NoEvents()
{
    static IAnalogEvents none;
    return none;
}

qint64 WallClock() { return QDateTime::currentMSecsSinceEpoch(); }

} // namespace

TAnalogMapping::TAnalogMapping(TSignalSettings &signal, TSectorSettings &sectors, TMinMax &minMax,
                               TControlState &state, IAnalogEvents *events)
    : m_signal(signal), m_sectors(sectors), m_minMax(minMax), m_state(state),
      m_events(events ? events : &NoEvents()), m_now(WallClock)
{
}

// A logarithmic range needs a positive start; one read from a file may lack
// it, and then the start LogScale would have chosen stands in.
double TAnalogMapping::LogFrom() const
{
    return m_signal.ValueFrom() > 0 ? m_signal.ValueFrom() : 0.001;
}

int TAnalogMapping::LinearDigit(double v) const
{
    return AbMath::Round((v - m_signal.ValueFrom()) * m_signal.DigitPerValue + m_signal.DigitalFrom());
}

int TAnalogMapping::LogDigit(double v) const
{
    // Counts decades above the range start, so v must be positive; the callers see to that. With a
    // range of 0.01 to 100 on 1000 digits starting at 0, m_logFactor1 is 250 and the value 1 gives
    // log10(100) * 250 = digit 500.
    return AbMath::Round(std::log10(v * (1.0 / LogFrom())) * m_logFactor1) + m_signal.DigitalFrom();
}

void TAnalogMapping::UpdateLogFactors()
{
    const double from = LogFrom(), to = m_signal.ValueTo();
    // An end at or below zero, or equal to the start, spans no decades; the factor then falls back
    // to TotalDigit instead of dividing by zero.
    const double decades = to > 0 && to != from ? std::log10(to / from) : 0.0;
    m_logFactor1 = decades != 0 ? m_signal.TotalDigit / decades : double(m_signal.TotalDigit);
    m_logFactor2 = std::log10(1.0 / from);
}

void TAnalogMapping::SetValue(double v)
{
    // An infinite value has no position either: like NaN it shows "n/a"
    // and leaves pointer, limits and extremes where they were.
    if (!std::isfinite(v))
        v = std::numeric_limits<double>::quiet_NaN();
    if (std::isnan(v)) {
        if (std::isnan(m_value))
            return;
        m_value = v;
        m_events->ValueChanged();
        m_events->RequestRepaint();
        return;
    }
    // A finite value never equals NaN, so the first one after "n/a" is taken even if it repeats
    // the last number shown. A logarithmic scale drops zero and negative values, which have no
    // logarithm.
    if (v == m_value || (m_logScale && v <= 0))
        return;
    m_value = v;
    m_digit = m_logScale ? LogDigit(v) : LinearDigit(v);
    AfterChange();
}

void TAnalogMapping::SetDigit(int d)
{
    if (d == m_digit)
        return;
    m_digit = d;
    // Inverts the digit formulas. On the logarithmic range 0.01 to 100 with 1000 digits,
    // m_logFactor2 is 2, so 500 steps give 10^(500 / 250 - 2) = 1.
    const double steps = double(d) - m_signal.DigitalFrom();
    if (!m_logScale)
        m_value = steps * m_signal.ValuePerDigit + m_signal.ValueFrom();
    else if (m_logFactor1 != 0 && m_logFactor1 - m_logFactor2 != 0)
        m_value = std::pow(10.0, steps / m_logFactor1 - m_logFactor2);
    AfterChange();
}

void TAnalogMapping::AfterChange()
{
    if (m_state.Designing)
        ParamChange();
    else
        UpdateView();
}

void TAnalogMapping::SetLogScale(bool b)
{
    m_logScale = b;
    m_signal.LogScale = b;
    m_sectors.LogScale = b;
    if (b) {
        // The negated test also catches NaN, which a comparison with <= 0 would let through to the
        // logarithm.
        if (!(m_value > 0))
            m_value = 0.001;
        // Through the setters, which round to powers of ten now; the end
        // first, so a range without one yet (0..0) can still take its start.
        // The derived numbers follow in ParamChange.
        const double from = m_signal.ValueFrom() > 0 ? AbMath::RoundPow10(m_signal.ValueFrom()) : 0.001;
        m_signal.BeginUpdate();
        m_signal.SetValueTo(AbMath::RoundPow10(m_signal.ValueTo()));
        m_signal.SetValueFrom(from);
        m_signal.EndUpdate();
        UpdateLogFactors();
        m_digit = LogDigit(m_value);
    } else {
        m_digit = LinearDigit(m_value);
    }
    ParamChange();
}

void TAnalogMapping::ParamChange()
{
    m_signal.Recompute();
    // The limit marks follow the range: limits read from a file before the
    // range was complete would otherwise keep positions of an empty range.
    m_uLimitPPT = m_signal.GetPPT(m_limitUpper);
    m_lLimitPPT = m_signal.GetPPT(m_limitLower);
    if (m_logScale) {
        UpdateLogFactors();
        if (!(m_value > 0))
            m_value = 1.0;
        m_digit = LogDigit(m_value);
    } else if (!std::isnan(m_value)) {
        m_digit = LinearDigit(m_value);
    }
    m_events->SettingsChanged();
    UpdateView();
}

void TAnalogMapping::UpdateView()
{
    if (m_state.Loading)
        return;
    if (!std::isnan(m_value)) {
        // With an empty digit range the position stays where it was.
        if (m_signal.TotalDigit != 0)
            m_ppt = AbMath::Round(1000.0 / m_signal.TotalDigit * (double(m_digit) - m_signal.DigitalFrom()));
        // Sectors see the raw position, since UpdateOverflow cuts m_ppt to 0..1000 only
        // afterwards; UpdateMinMax runs last and so stores the limited one. With 4000 digits
        // starting at 0, digit 5000 is 1250 permille: a sector ending at 1000 is left, while the
        // pointer stops at 1000.
        UpdateSectors();
        UpdateLimits();
        UpdateOverflow();
        UpdateMinMax();
    }
    m_events->ValueChanged();
    m_events->RequestRepaint();
}

void TAnalogMapping::UpdateSectors()
{
    for (int i = 0; i < TSectorSettings::Count; ++i) {
        const TSectorSettings::TSector &s = m_sectors.Sector(i);
        const bool inside = s.From <= m_ppt && m_ppt <= s.To;
        // Both ends belong to a sector, and where sectors overlap the highest index gives the
        // colour. The colour stays after the last sector is left, so readers must ask InSector
        // first.
        if (inside)
            m_sectorColor = s.Color;
        if (inside != m_inSector[i]) {
            m_inSector[i] = inside;
            m_events->SectorChange(i, inside);
        }
    }
}

void TAnalogMapping::UpdateLimits()
{
    // Compares values, not positions, and a value equal to a limit is still within it.
    const bool upper = m_value > m_limitUpper;
    const bool lower = !(m_value >= m_limitLower);
    if (upper == m_upper && lower == m_lower)
        return;
    m_upper = upper;
    m_lower = lower;
    m_events->LimitChanged(lower, upper);
}

void TAnalogMapping::UpdateOverflow()
{
    // Events fire only when an overflow begins, changes side or ends, and carry the uncut
    // position: 1050 reports 1050 and shows 1000, a following 1100 is silent, and 980 then reports
    // 980.
    const int ppt = m_ppt;
    if (ppt < 0) {
        m_ppt = 0;
        if (!m_lowOverflow) {
            m_lowOverflow = true, m_highOverflow = false;
            m_events->Overflow(ppt);
        }
    } else if (ppt > 1000) {
        m_ppt = 1000;
        if (!m_highOverflow) {
            m_highOverflow = true, m_lowOverflow = false;
            m_events->Overflow(ppt);
        }
    } else if (m_lowOverflow || m_highOverflow) {
        m_lowOverflow = m_highOverflow = false;
        m_events->Overflow(ppt);
    }
}

void TAnalogMapping::UpdateMinMax()
{
    if (m_state.Designing) {
        m_minPPT = m_maxPPT = m_ppt;
        return;
    }
    if (m_minMax.Min() > m_value) {
        // The first value after a fresh start replaces the placeholder without an event. It can
        // set both extremes, hence two separate tests.
        const bool first = m_minMax.Min() == TMinMax::NoMin;
        m_minMax.StoreMin(m_value, m_now());
        m_minPPT = m_ppt;
        if (!first)
            m_events->MinMaxChanged();
    }
    if (m_minMax.Max() < m_value) {
        const bool first = m_minMax.Max() == TMinMax::NoMax;
        m_minMax.StoreMax(m_value, m_now());
        m_maxPPT = m_ppt;
        if (!first)
            m_events->MinMaxChanged();
    }
}

void TAnalogMapping::SetLimitUpper(double v)
{
    if (v == m_limitUpper || std::isnan(v))
        return;
    m_limitUpper = v;
    m_uLimitPPT = m_signal.GetPPT(v);
    UpdateView();
}

void TAnalogMapping::SetLimitLower(double v)
{
    // Applies to the lower limit only. With 0 stored as 0.0001, a value of 0 counts as below it.
    if (v == 0)
        v = 0.0001;
    if (v == m_limitLower || std::isnan(v))
        return;
    m_limitLower = v;
    m_lLimitPPT = m_signal.GetPPT(v);
    UpdateView();
}

void TAnalogMapping::ResetMinMax()
{
    m_minMax.BeginUpdate();
    m_minMax.SetMin(m_value);
    m_minMax.SetMax(m_value);
    m_minMax.EndUpdate();
    m_minPPT = m_maxPPT = m_ppt;
    m_events->MinMaxChanged();
    m_events->RequestRepaint();
}

void TAnalogMapping::SetMin(double v, qint64 time)
{
    if (v == m_minMax.Min())
        return;
    m_minMax.StoreMin(v, time);
    m_minPPT = m_signal.GetPPT(v);
    m_events->MinMaxChanged();
}

void TAnalogMapping::SetMax(double v, qint64 time)
{
    if (v == m_minMax.Max())
        return;
    m_minMax.StoreMax(v, time);
    m_maxPPT = m_signal.GetPPT(v);
    m_events->MinMaxChanged();
}

void TAnalogMapping::Loaded()
{
    // Cleared before ParamChange, whose UpdateView would otherwise return at once.
    m_state.Loading = false;
    ParamChange();
    // After the recomputation, so the value the instrument was loaded with
    // does not count as seen.
    m_minMax.StoreMin(TMinMax::NoMin, m_minMax.MinTime());
    m_minMax.StoreMax(TMinMax::NoMax, m_minMax.MaxTime());
}

QString TAnalogMapping::ValueStr() const
{
    if (std::isnan(m_value))
        return ZentGetResourceString(GaugeTexts_NotAvailable);
    return FormatFloat(m_signal.ValueFormat(), m_value);
}
