#include "addins/plot/model/PlotNumber.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace PlotNumber {

namespace {

// "d.ddde-07" (shortest digits) to "d.dddE-7".
int exponentForm(double value, char *out, char decimalSeparator)
{
    char buf[MaxRealChars];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char *e = static_cast<const char *>(std::memchr(buf, 'e', size_t(r.ptr - buf)));
    int n = 0;
    for (const char *p = buf; p < e; ++p)
        out[n++] = *p == '.' ? decimalSeparator : *p;
    out[n++] = 'E';
    const char *p = e + 1;
    if (*p == '-')
        out[n++] = '-';
    if (*p == '-' || *p == '+')
        ++p;
    while (p + 1 < r.ptr && *p == '0')
        ++p;
    while (p < r.ptr)
        out[n++] = *p++;
    return n;
}

} // namespace

int FormatReal(double value, char *out, char decimalSeparator)
{
    if (std::isnan(value)) {
        std::memcpy(out, "NAN", 3);
        return 3;
    }
    if (std::isinf(value)) {
        std::memcpy(out, value < 0 ? "-INF" : "INF", value < 0 ? 4 : 3);
        return value < 0 ? 4 : 3;
    }
    if (value == 0.0) {
        if (std::signbit(value)) {
            std::memcpy(out, "-0", 2);
            return 2;
        }
        out[0] = '0';
        return 1;
    }
    const double magnitude = std::fabs(value);
    if (magnitude < 1e-5 || magnitude >= 1e15)
        return exponentForm(value, out, decimalSeparator);
    const auto r = std::to_chars(out, out + MaxRealChars, value, std::chars_format::fixed);
    const int n = int(r.ptr - out);
    if (decimalSeparator != '.')
        if (char *dot = static_cast<char *>(std::memchr(out, '.', size_t(n))))
            *dot = decimalSeparator;
    return n;
}

QByteArray RealText(double value, char decimalSeparator)
{
    char buf[MaxRealChars];
    return QByteArray(buf, FormatReal(value, buf, decimalSeparator));
}

QString RealString(double value, char decimalSeparator)
{
    return QString::fromLatin1(RealText(value, decimalSeparator));
}

bool ParseReal(std::string_view text, double *value)
{
    const char *p = text.data();
    const char *end = p + text.size();
    if (p != end && *p == '+') {
        ++p;
        if (p != end && *p == '-')
            return false;
    }
    // from_chars takes "inf", "nan" and "-nan" too: a number starts with a digit or a point.
    const char *digits = *p == '-' ? p + 1 : p;
    if (digits == end || (*digits != '.' && (*digits < '0' || *digits > '9')))
        return false;
    const auto r = std::from_chars(p, end, *value, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == end;
}

bool ParseReal(const QString &text, double *value)
{
    if (text.size() > 400)
        return false;
    const QByteArray latin = text.toLatin1();
    return ParseReal(std::string_view(latin.constData(), size_t(latin.size())), value);
}

bool ParseInt(std::string_view text, int *value)
{
    const char *p = text.data();
    const char *end = p + text.size();
    if (p != end && *p == '+') {
        ++p;
        if (p != end && *p == '-')
            return false;
    }
    const auto r = std::from_chars(p, end, *value, 10);
    return r.ec == std::errc() && r.ptr == end && p != end;
}

bool ParseInt(const QString &text, int *value)
{
    if (text.size() > 64)
        return false;
    const QByteArray latin = text.toLatin1();
    return ParseInt(std::string_view(latin.constData(), size_t(latin.size())), value);
}

} // namespace PlotNumber
