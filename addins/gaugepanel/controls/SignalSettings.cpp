/*
 * Keeps a value range and a digit range and derives the factors that convert between them. Setters
 * store a value and call Change, which recomputes the factors before passing the notification on.
 * Setting a value bound also rebuilds the value format to fit the new range.
 */
#include "addins/gaugepanel/controls/SignalSettings.h"

#include "addins/gaugepanel/controls/AbMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Integer digits of a bound for the value format. The magnitude is used, so
// a negative bound (a -50..50 range) counts like its positive twin instead of
// taking the logarithm of a negative number.
int IntDigits(double x)
{
    // Zero and infinite bounds have no usable logarithm to convert to int. Otherwise 500 gives 2
    // and 50 gives 1.
    if (x == 0 || !std::isfinite(x))
        return 0;
    return int(std::trunc(std::log10(std::fabs(x))));
}

} // namespace

TSignalSettings::TSignalSettings(const QString &propName, const TControlState *state, QObject *parent)
    : TPanelPersistent(propName, state, parent)
{
}

int TSignalSettings::DecimalPlaces() const
{
    return AbMath::PatternDecimals(m_valueFormat);
}

void TSignalSettings::SetDecimalPlaces(int places)
{
    if (!m_valueFormat.isEmpty())
        SetValueFormat(AbMath::PatternWithDecimals(m_valueFormat, places));
}

void TSignalSettings::UpdateDecimalPlaces(int places)
{
    const QString before = m_valueFormat;
    if (m_valueFormat.isEmpty())
        m_valueFormat = QStringLiteral("0");
    m_valueFormat = AbMath::PatternWithDecimals(m_valueFormat, places);
    // Works on the field directly, so the format is complete before the single Change.
    ChangeValueFormat();
    if (m_valueFormat != before)
        Change();
}

#define VT_SETTER(Name, Type, field)          \
    void TSignalSettings::Set##Name(Type v)   \
    {                                         \
        if (field == v)                       \
            return;                           \
        field = v;                            \
        Change();                             \
    }
VT_SETTER(DigitalFrom, int, m_digitalFrom)
VT_SETTER(DigitalTo, int, m_digitalTo)
VT_SETTER(Name1, const QString &, m_name1)
VT_SETTER(Name2, const QString &, m_name2)
VT_SETTER(ValueFormat, const QString &, m_valueFormat)
VT_SETTER(ValueUnit, const QString &, m_valueUnit)
#undef VT_SETTER

void TSignalSettings::SetValueFrom(double v)
{
    // A NaN bound would poison every derived quantity; it is refused.
    if (std::isnan(v) || v == m_valueFrom || v == m_valueTo)
        return;
    // While loading, a reversed range is let through, because the other bound may still follow.
    if (v > m_valueTo && !IsLoading())
        return;
    // A log scale holds only powers of ten as bounds.
    m_valueFrom = LogScale ? AbMath::RoundPow10(v) : v;
    ChangeValueFormat();
    Change();
}

void TSignalSettings::SetValueTo(double v)
{
    if (std::isnan(v) || v == m_valueFrom || v == m_valueTo)
        return;
    if (v <= m_valueFrom && !IsLoading())
        return;
    m_valueTo = LogScale ? AbMath::RoundPow10(v) : v;
    ChangeValueFormat();
    Change();
}

void TSignalSettings::ChangeValueFormat()
{
    // Only the decimals of the old pattern survive. A range of -50 to 5000 with one decimal gives
    // "###0.0"; smaller ranges still get two "#".
    const int d = std::max(IntDigits(m_valueFrom), IntDigits(m_valueTo));
    const int places = DecimalPlaces();
    QString format(std::max(2, d), QLatin1Char('#'));
    format += QLatin1Char('0');
    if (places >= 1)
        format += QLatin1Char('.') + QString(places, QLatin1Char('0'));
    m_valueFormat = format;
}

void TSignalSettings::Change()
{
    // Inside an update block the derived quantities are not refreshed either.
    if (UpdateCount() > 0)
        return;
    Recompute();
    TPanelPersistent::Change();
}

void TSignalSettings::Recompute()
{
    // A range such as the initial 0..0 leaves the total as it was.
    if (!(m_valueFrom >= 0 && m_valueTo <= 0))
        TotalValue = m_valueTo - m_valueFrom;
    if (!(m_digitalFrom >= 0 && m_digitalTo <= 0))
        TotalDigit = m_digitalTo - m_digitalFrom;
    if (TotalDigit > 0)
        ValuePerDigit = TotalValue / TotalDigit;
    // Guards the divisions. A range of 0 to 50 gives 20 permille per unit, so GetPPT(25) is 500.
    if (TotalValue > 0) {
        DigitPerValue = TotalDigit / TotalValue;
        PPTPerValue = 1000.0 / TotalValue;
        ValueSizeStr = AbGetValueFormat(m_valueFormat);
    }
}

int TSignalSettings::GetPPT(double value) const
{
    return AbMath::Round((value - m_valueFrom) * PPTPerValue);
}

void TSignalSettings::Assign(const TSignalSettings &o)
{
    SetDigitalFrom(o.m_digitalFrom);
    SetDigitalTo(o.m_digitalTo);
    // Comes before the bounds, whose setters rebuild the format from its decimals.
    SetValueFormat(o.m_valueFormat);
    SetValueFrom(o.m_valueFrom);
    SetValueTo(o.m_valueTo);
    SetValueUnit(o.m_valueUnit);
    SetName1(o.m_name1);
    SetName2(o.m_name2);
}

QString TSignalSettings::AbGetValueFormat(const QString &format)
{
    const int semi = format.indexOf(QLatin1Char(';'));
    if (semi < 0)
        return format;
    // Splits at the first ";" only: "0;-0.0" yields "-0.0".
    const QString first = format.left(semi), rest = format.mid(semi + 1);
    return first.size() > rest.size() ? first : rest;
}
