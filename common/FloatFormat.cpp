#include "common/FloatFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxPrecision = 18;

QString specialText(const TFloatRec &rec)
{
    if (rec.IsNan)
        return QStringLiteral("NAN");
    return rec.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString exponentText(int exponent, int minDigits, bool alwaysSign)
{
    QString text = QString::number(std::abs(exponent));
    if (text.size() < minDigits)
        text.prepend(QString(minDigits - text.size(), u'0'));
    if (exponent < 0)
        return u'-' + text;
    return alwaysSign ? u'+' + text : text;
}

QString digitsAt(const QByteArray &digits, int from, int count)
{
    QString out;
    for (int i = from; i < from + count; ++i)
        out += (i >= 0 && i < digits.size()) ? QChar::fromLatin1(digits.at(i)) : QChar(u'0');
    return out;
}

// Integer part of a fixed-point rendering: the digits before the point, or "0".
QString integerDigits(const TFloatRec &rec)
{
    return rec.Exponent > 0 ? digitsAt(rec.Digits, 0, rec.Exponent) : QStringLiteral("0");
}

QString groupThousands(const QString &digits, QChar separator)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        out += digits.at(i);
        const int remaining = digits.size() - i - 1;
        if (remaining > 0 && remaining % 3 == 0)
            out += separator;
    }
    return out;
}

QString formatGeneral(const TFloatRec &rec, int precision, int digits, const TFormatSettings &s)
{
    if (rec.Digits.isEmpty())
        return QStringLiteral("0");
    QString out = rec.Negative ? QStringLiteral("-") : QString();
    if (rec.Exponent > precision || rec.Exponent < -3) {
        out += QChar::fromLatin1(rec.Digits.at(0));
        if (rec.Digits.size() > 1)
            out += s.DecimalSeparator + QString::fromLatin1(rec.Digits.mid(1));
        return out + u'E' + exponentText(rec.Exponent - 1, std::clamp(digits, 0, 4), false);
    }
    out += integerDigits(rec);
    const int fraction = int(rec.Digits.size()) - rec.Exponent;
    if (fraction > 0)
        out += s.DecimalSeparator + digitsAt(rec.Digits, rec.Exponent, fraction);
    return out;
}

QString formatExponent(const TFloatRec &rec, int precision, int digits, const TFormatSettings &s)
{
    QString out = rec.Negative ? QStringLiteral("-") : QString();
    out += digitsAt(rec.Digits, 0, 1);
    if (precision > 1)
        out += s.DecimalSeparator + digitsAt(rec.Digits, 1, precision - 1);
    const int exponent = rec.Digits.isEmpty() ? 0 : rec.Exponent - 1;
    return out + u'E' + exponentText(exponent, std::clamp(digits, 0, 4), true);
}

QString formatFixed(const TFloatRec &rec, int digits, bool thousands, const TFormatSettings &s)
{
    QString out = rec.Negative ? QStringLiteral("-") : QString();
    const QString whole = integerDigits(rec);
    out += thousands ? groupThousands(whole, s.ThousandSeparator) : whole;
    if (digits > 0)
        out += s.DecimalSeparator + digitsAt(rec.Digits, rec.Exponent, digits);
    return out;
}

} // namespace

TFloatRec FloatToDecimal(double value, int precision, int decimals)
{
    TFloatRec rec;
    if (std::isnan(value)) {
        rec.IsNan = true;
        return rec;
    }
    rec.Negative = std::signbit(value);
    if (std::isinf(value)) {
        rec.IsInfinite = true;
        return rec;
    }
    if (value == 0) {
        rec.Negative = false;
        return rec;
    }
    precision = std::clamp(precision, 1, kMaxPrecision);
    // The digits printf's "%.17e" gives (both round the exact binary value
    // correctly); to_chars does it without the locale and format parsing,
    // which instruments feel, as they format a value on every paint.
    char buffer[40];
    *std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value), std::chars_format::scientific, 17).ptr = 0;
    // buffer: d.ddddddddddddddddde[+-]xx; the 18 digits without the point.
    constexpr int kAll = 18;
    char all[kAll];
    all[0] = buffer[0];
    std::memcpy(all + 1, buffer + 2, kAll - 1);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1) + 1;

    const long long cut = std::min<long long>(precision, (long long)exponent + decimals);
    if (cut < 0) {
        rec.Negative = false;
        return rec;
    }
    // One place in front for a carry out of the first digit.
    char room[kAll + 1];
    char *digits = room + 1;
    int count = int(cut);
    std::memcpy(digits, all, size_t(count));
    rec.Exponent = exponent;
    if (count < kAll && all[count] >= '5') {
        int i = count - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            *--digits = '1';
            ++count;
            ++rec.Exponent;
        }
    }
    while (count > 0 && digits[count - 1] == '0')
        --count;
    if (count == 0) {
        rec.Exponent = 0;
        rec.Negative = false;
    }
    rec.Digits = QByteArray(digits, count);
    return rec;
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &settings)
{
    precision = std::clamp(precision, 1, kMaxPrecision);
    switch (format) {
    case ffGeneral: {
        const TFloatRec rec = FloatToDecimal(value, precision);
        return rec.IsNan || rec.IsInfinite ? specialText(rec) : formatGeneral(rec, precision, digits, settings);
    }
    case ffExponent: {
        const TFloatRec rec = FloatToDecimal(value, precision);
        return rec.IsNan || rec.IsInfinite ? specialText(rec) : formatExponent(rec, precision, digits, settings);
    }
    case ffFixed:
    case ffNumber: {
        digits = std::clamp(digits, 0, kMaxPrecision);
        const TFloatRec rec = FloatToDecimal(value, precision, digits);
        if (rec.IsNan || rec.IsInfinite)
            return specialText(rec);
        // Too many integer digits for the precision: scientific, as general does.
        if (rec.Exponent > precision)
            return formatGeneral(rec, precision, 0, settings);
        return formatFixed(rec, digits, format == ffNumber, settings);
    }
    }
    return QString();
}

QString FloatToStr(double value)
{
    return FloatToStr(value, FormatSettings());
}

QString FloatToStr(double value, const TFormatSettings &settings)
{
    return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

// ---------------------------------------------------------------------------
// FormatFloat pictures

namespace {

struct TPicture
{
    int intPlaceholders = 0;
    int minInt = 0;        // '0' placeholders from the first '0' up to the point
    int fracPlaceholders = 0;
    int minFrac = 0;       // position of the last '0' after the point
    bool thousands = false;
    bool scientific = false;
};

QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

TPicture analyse(const QString &section)
{
    TPicture p;
    bool point = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = section.indexOf(c, i + 1);
            i = end < 0 ? section.size() : end;
        } else if (c == u'0' || c == u'#') {
            if (!point) {
                if (c == u'0' && firstZero < 0)
                    firstZero = p.intPlaceholders;
                ++p.intPlaceholders;
            } else {
                ++p.fracPlaceholders;
                if (c == u'0')
                    p.minFrac = p.fracPlaceholders;
            }
        } else if (c == u'.') {
            point = true;
        } else if (c == u',') {
            p.thousands = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size()
                   && (section.at(i + 1) == u'+' || section.at(i + 1) == u'-')) {
            p.scientific = true;
            break;
        }
    }
    p.minInt = firstZero < 0 ? 0 : p.intPlaceholders - firstZero;
    return p;
}

class TPictureWriter
{
public:
    TPictureWriter(const QString &section, const TPicture &picture, const TFormatSettings &s)
        : m_section(section), m_picture(picture), m_settings(s) {}

    QString write(double magnitude, bool negative)
    {
        prepareDigits(magnitude);
        const bool allZero = std::all_of(m_int.begin(), m_int.end(), [](QChar c) { return c == u'0'; })
                             && std::all_of(m_frac.begin(), m_frac.end(), [](QChar c) { return c == u'0'; });
        QString out = negative && !allZero ? QStringLiteral("-") : QString();
        walk(out);
        return out;
    }

private:
    void prepareDigits(double magnitude)
    {
        const TPicture &p = m_picture;
        if (p.scientific) {
            const int precision = std::clamp(p.intPlaceholders + p.fracPlaceholders, 1, kMaxPrecision);
            const TFloatRec rec = FloatToDecimal(magnitude, precision);
            m_exponent = rec.Digits.isEmpty() ? 0 : rec.Exponent - p.intPlaceholders;
            m_int = digitsAt(rec.Digits, 0, p.intPlaceholders);
            m_frac = digitsAt(rec.Digits, p.intPlaceholders, p.fracPlaceholders);
        } else {
            const TFloatRec rec = FloatToDecimal(magnitude, kMaxPrecision, p.fracPlaceholders);
            m_int = rec.Exponent > 0 ? digitsAt(rec.Digits, 0, rec.Exponent) : QString();
            m_frac = digitsAt(rec.Digits, rec.Exponent, p.fracPlaceholders);
        }
        if (m_int.size() < p.minInt)
            m_int.prepend(QString(p.minInt - m_int.size(), u'0'));
        while (m_frac.size() > p.minFrac && m_frac.endsWith(u'0'))
            m_frac.chop(1);
    }

    void emitIntDigit(QString &out, int index)
    {
        out += m_int.at(index);
        const int remaining = int(m_int.size()) - index - 1;
        if (m_picture.thousands && !m_picture.scientific && remaining > 0 && remaining % 3 == 0)
            out += m_settings.ThousandSeparator;
    }

    void walk(QString &out)
    {
        const int offset = int(m_int.size()) - m_picture.intPlaceholders;
        int intPos = 0;
        int fracPos = 0;
        bool point = false;
        for (qsizetype i = 0; i < m_section.size(); ++i) {
            const QChar c = m_section.at(i);
            if (c == u'"' || c == u'\'') {
                qsizetype end = m_section.indexOf(c, i + 1);
                if (end < 0)
                    end = m_section.size();
                out += m_section.mid(i + 1, end - i - 1);
                i = end;
            } else if ((c == u'0' || c == u'#') && !point) {
                if (intPos == 0)
                    for (int k = 0; k < offset; ++k)
                        emitIntDigit(out, k);
                const int index = intPos + offset;
                if (index >= 0)
                    emitIntDigit(out, index);
                ++intPos;
            } else if (c == u'0' || c == u'#') {
                if (fracPos < m_frac.size())
                    out += m_frac.at(fracPos);
                ++fracPos;
            } else if (c == u'.') {
                if (!point && !m_frac.isEmpty())
                    out += m_settings.DecimalSeparator;
                point = true;
            } else if (c == u',') {
                // placement of separators comes from the digit count
            } else if (m_picture.scientific && (c == u'E' || c == u'e') && i + 1 < m_section.size()
                       && (m_section.at(i + 1) == u'+' || m_section.at(i + 1) == u'-')) {
                const bool alwaysSign = m_section.at(i + 1) == u'+';
                int digits = 0;
                i += 2;
                while (i < m_section.size() && m_section.at(i) == u'0') {
                    ++digits;
                    ++i;
                }
                --i;
                out += c + exponentText(m_exponent, std::min(digits, 4), alwaysSign);
                // digit placeholders after the exponent are consumed by it
                point = true;
                fracPos = int(m_frac.size());
            } else {
                out += c;
            }
        }
    }

    const QString &m_section;
    const TPicture &m_picture;
    const TFormatSettings &m_settings;
    QString m_int;
    QString m_frac;
    int m_exponent = 0;
};

} // namespace

QString FormatFloat(const QString &format, double value)
{
    return FormatFloat(format, value, FormatSettings());
}

QString FormatFloat(const QString &format, double value, const TFormatSettings &settings)
{
    if (std::isnan(value) || std::isinf(value))
        return FloatToStr(value, settings);
    const QStringList sections = splitSections(format);
    QString section = sections.at(0);
    bool negative = value < 0;
    if (value == 0 && sections.size() >= 3 && !sections.at(2).isEmpty()) {
        section = sections.at(2);
    } else if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        negative = false; // the negative section writes its own sign, if any
    }
    if (section.isEmpty())
        return FloatToStr(value, settings);
    const TPicture picture = analyse(section);
    if (!picture.scientific) {
        // Beyond 18 integer digits a picture cannot show the value exactly.
        const TFloatRec probe = FloatToDecimal(std::fabs(value), kMaxPrecision, picture.fracPlaceholders);
        if (probe.Exponent > kMaxPrecision)
            return FloatToStr(value, settings);
    }
    return TPictureWriter(section, picture, settings).write(std::fabs(value), negative);
}
