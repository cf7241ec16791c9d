#include "common/DateTimeFormat.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace {

// 30 December 1899 as a Julian day: a constant, so that date-times built
// during static initialisation of other units are right.
constexpr qint64 kEpochJulianDay = 2415019;

QDate dayFromEpoch(qint64 days)
{
    return QDate::fromJulianDay(kEpochJulianDay + days);
}

qint64 daysFromEpoch(QDate date)
{
    return date.toJulianDay() - kEpochJulianDay;
}
constexpr qint64 kMicrosPerDay = 86400000000LL;
constexpr qint64 kMillisPerDay = 86400000LL;
constexpr int kMaxMicroResult = 256;

QString number(qint64 value, int minDigits)
{
    QString text = QString::number(value);
    if (text.size() < minDigits)
        text.prepend(QString(minDigits - text.size(), u'0'));
    return text;
}

bool startsWithNoCase(const QString &text, qsizetype at, QLatin1String what)
{
    return text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

class TDateTimeWriter
{
public:
    TDateTimeWriter(TDateTime value, const TFormatSettings &settings, bool micro)
        : m_value(value), m_settings(settings), m_micro(micro) {}

    QString write(const QString &format)
    {
        append(format.isEmpty() ? QStringLiteral("C") : format, 0);
        if (m_micro && m_out.size() > kMaxMicroResult)
            m_out.truncate(kMaxMicroResult);
        return m_out;
    }

private:
    void split()
    {
        if (m_split)
            return;
        m_split = true;
        double days = std::trunc(m_value);
        const double fraction = std::fabs(m_value - days);
        if (m_micro) {
            qint64 u = qint64(std::llround(fraction * double(kMicrosPerDay)));
            if (u >= kMicrosPerDay) { // rounding reached midnight
                u -= kMicrosPerDay;
                days += m_value < 0 ? -1 : 1;
            }
            m_microsecond = int(u % 1000);
            u /= 1000;
            m_millisecond = int(u % 1000);
            u /= 1000;
            m_second = int(u % 60);
            m_minute = int((u / 60) % 60);
            m_hour = int(u / 3600);
        } else {
            qint64 ms = qint64(std::llround(fraction * double(kMillisPerDay)));
            if (ms >= kMillisPerDay) {
                ms -= kMillisPerDay;
                days += m_value < 0 ? -1 : 1;
            }
            m_millisecond = int(ms % 1000);
            ms /= 1000;
            m_second = int(ms % 60);
            m_minute = int((ms / 60) % 60);
            m_hour = int(ms / 3600);
        }
        m_date = dayFromEpoch(qint64(days));
    }

    QString name(const QStringList &names, int index) const
    {
        return index >= 0 && index < names.size() ? names.at(index) : QString();
    }

    int dayOfWeekIndex() const { return m_date.dayOfWeek() % 7; } // Sunday = 0

    // Whether the h field that ends before `from` is followed by a day-half
    // field before any further h.
    static bool twelveHour(const QString &format, qsizetype from)
    {
        QChar quote;
        for (qsizetype i = from; i < format.size(); ++i) {
            const QChar c = format.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'h' || c == u'H') {
                return false;
            } else if (c == u'a' || c == u'A') {
                return startsWithNoCase(format, i, QLatin1String("AM/PM"))
                       || startsWithNoCase(format, i, QLatin1String("A/P"))
                       || startsWithNoCase(format, i, QLatin1String("AMPM"));
            }
        }
        return false;
    }

    void append(const QString &format, int depth)
    {
        // The top level and one expansion (c, ddddd, t, ...); deeper ones add nothing.
        if (depth >= 2)
            return;
        QChar lastLetter;
        for (qsizetype i = 0; i < format.size();) {
            const QChar c = format.at(i);
            QChar token = isAsciiLetter(c) ? c.toUpper() : c;
            if (isAsciiLetter(c)) {
                if (token == u'M' && lastLetter == u'H')
                    token = u'N';
                lastLetter = token;
            }
            qsizetype count = 1;
            while (i + count < format.size() && format.at(i + count) == c)
                ++count;
            i += field(format, i, token, int(count), depth);
        }
    }

    // Writes the field at `at` and returns how many characters it took.
    qsizetype field(const QString &format, qsizetype at, QChar token, int count, int depth)
    {
        switch (token.unicode()) {
        case u'Y':
            split();
            m_out += count <= 2 ? number(m_date.year() % 100, 2) : number(m_date.year(), 4);
            return count;
        case u'E':
            // No alternative calendar here: the era year is the year.
            split();
            if (count >= 3)
                m_out += number(m_date.year(), 4);
            else
                m_out += number(m_date.year() % 100, count == 1 ? 1 : 2);
            return count;
        case u'G':
            m_out += QStringLiteral("A.D.");
            return count;
        case u'M':
            split();
            if (count <= 2)
                m_out += number(m_date.month(), count);
            else
                m_out += name(count == 3 ? m_settings.ShortMonthNames : m_settings.LongMonthNames, m_date.month() - 1);
            return count;
        case u'D':
            split();
            if (count <= 2)
                m_out += number(m_date.day(), count);
            else if (count == 3)
                m_out += name(m_settings.ShortDayNames, dayOfWeekIndex());
            else if (count == 4)
                m_out += name(m_settings.LongDayNames, dayOfWeekIndex());
            else
                append(count == 5 ? m_settings.ShortDateFormat : m_settings.LongDateFormat, depth + 1);
            return count;
        case u'H': {
            split();
            int hour = m_hour;
            if (twelveHour(format, at + count)) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            m_out += number(hour, count == 1 ? 1 : 2);
            return count;
        }
        case u'N':
            split();
            m_out += number(m_minute, count == 1 ? 1 : 2);
            return count;
        case u'S':
            split();
            m_out += number(m_second, count == 1 ? 1 : 2);
            return count;
        case u'Z':
            split();
            m_out += number(m_millisecond, qMin(count, 3));
            return count;
        case u'X':
            if (!m_micro)
                break;
            split();
            m_out += number(m_microsecond, 3).left(qMin(count, 3));
            return count;
        case u'T':
            append(count == 1 ? m_settings.ShortTimeFormat : m_settings.LongTimeFormat, depth + 1);
            return count;
        case u'C':
            split();
            append(m_settings.ShortDateFormat, depth + 1);
            if (m_hour != 0 || m_minute != 0 || m_second != 0) {
                m_out += u' ';
                append(m_settings.LongTimeFormat, depth + 1);
            }
            return count;
        case u'A':
            return dayHalf(format, at);
        case u'/':
            m_out += m_settings.DateSeparator;
            return 1;
        case u':':
            m_out += m_settings.TimeSeparator;
            return 1;
        case u'"':
        case u'\'': {
            qsizetype end = format.indexOf(format.at(at), at + 1);
            if (end < 0)
                end = format.size();
            m_out += format.mid(at + 1, end - at - 1);
            return end - at + 1;
        }
        default:
            break;
        }
        m_out += format.at(at);
        return 1;
    }

    qsizetype dayHalf(const QString &format, qsizetype at)
    {
        split();
        const bool morning = m_hour < 12;
        if (startsWithNoCase(format, at, QLatin1String("AM/PM"))) {
            m_out += morning ? format.mid(at, 2) : format.mid(at + 3, 2);
            return 5;
        }
        if (startsWithNoCase(format, at, QLatin1String("A/P"))) {
            m_out += morning ? format.at(at) : format.at(at + 2);
            return 3;
        }
        if (startsWithNoCase(format, at, QLatin1String("AMPM"))) {
            m_out += morning ? m_settings.TimeAMString : m_settings.TimePMString;
            return 4;
        }
        if (startsWithNoCase(format, at, QLatin1String("AAAA"))) {
            m_out += name(m_settings.LongDayNames, dayOfWeekIndex());
            return 4;
        }
        if (startsWithNoCase(format, at, QLatin1String("AAA"))) {
            m_out += name(m_settings.ShortDayNames, dayOfWeekIndex());
            return 3;
        }
        m_out += format.at(at);
        return 1;
    }

    TDateTime m_value;
    const TFormatSettings &m_settings;
    bool m_micro;
    bool m_split = false;
    QDate m_date;
    int m_hour = 0, m_minute = 0, m_second = 0, m_millisecond = 0, m_microsecond = 0;
    QString m_out;
};

} // namespace

TDateTime DateTimeFromQDateTime(const QDateTime &dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    const qint64 days = daysFromEpoch(local.date());
    const double fraction = double(local.time().msecsSinceStartOfDay()) / double(kMillisPerDay);
    // Days before the epoch keep the time of day as a positive fraction.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime QDateTimeFromDateTime(TDateTime value)
{
    const double days = std::trunc(value);
    qint64 ms = qint64(std::llround(std::fabs(value - days) * double(kMillisPerDay)));
    QDate date = dayFromEpoch(qint64(days));
    if (ms >= kMillisPerDay) {
        ms -= kMillisPerDay;
        date = date.addDays(value < 0 ? -1 : 1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    const qint64 days = daysFromEpoch(QDate(year, month, day));
    const double fraction = double(((hour * 60LL + minute) * 60 + second) * 1000 + millisecond) / double(kMillisPerDay);
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

TDateTime Now()
{
    return DateTimeFromQDateTime(QDateTime::currentDateTime());
}

QString FormatDateTime(const QString &format, TDateTime value)
{
    return FormatDateTime(format, value, FormatSettings());
}

QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &settings)
{
    return FormatDateTimeFields(format, value, settings, false);
}

QString FormatDateTimeFields(const QString &format, TDateTime value, const TFormatSettings &settings,
                             bool withMicroseconds)
{
    return TDateTimeWriter(value, settings, withMicroseconds).write(format);
}
