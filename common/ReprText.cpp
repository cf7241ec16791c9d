/*
 * Turns numbers and texts into one fixed spelling that does not depend on the locale. Numbers are
 * first split into bare digits and a decimal exponent, then laid out again as fixed or exponent
 * form; texts are escaped byte by byte after conversion to UTF-8.
 */
#include "common/ReprText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string ReprNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // Also catches -0.0, which compares equal to zero, so no sign is written.
    if (value == 0)
        return "0";
    char buf[64];
    // Without a precision, to_chars gives the fewest digits that read back as the same double; 64
    // bytes are ample.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    // buf: [-]d[.ddd]e±XX
    const char *p = buf;
    std::string out;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    std::string digits;
    while (p < r.ptr && *p != 'e') {
        if (*p != '.')
            digits += *p;
        ++p;
    }
    int exponent = 0;
    // from_chars accepts a minus but no plus sign, so a plus is stepped over.
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
    const int size = int(digits.size());
    if (exponent >= -4 && exponent < 16) {
        // 0.00015 has the digits "15" and exponent -4: "0.", three zeros, then "15".
        if (exponent < 0) {
            out += "0.";
            out.append(std::size_t(-exponent - 1), '0');
            out += digits;
        } else if (size <= exponent + 1) {
            out += digits;
            // 1500 has the digits "15" and exponent 3, so two zeros are added.
            out.append(std::size_t(exponent + 1 - size), '0');
        } else {
            // 1234.5 has exponent 3, so four digits stand before the point.
            out.append(digits, 0, std::size_t(exponent + 1));
            out += '.';
            out.append(digits, std::size_t(exponent + 1));
        }
        return out;
    }
    out += digits[0];
    if (size > 1) {
        out += '.';
        out.append(digits, 1);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
}

std::string ReprQuoted(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::string out = "\"";
    for (const char ch : bytes) {
        // Where char is signed, the bytes of non-ASCII characters would be negative and be taken
        // for control bytes below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += ch;
            }
        }
    }
    return out + '"';
}
