#include "addins/plot/model/PlotNumber.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace PlotNumber {

namespace {

using u128 = unsigned __int128;

u128 pow10u(int k)
{
    u128 p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

const u128 *pow10Table()
{
    static const u128 *table = [] {
        static u128 t[40];
        for (int i = 0; i < 40; ++i)
            t[i] = pow10u(i);
        return t;
    }();
    return table;
}

struct TBits
{
    uint64_t M;  // with the hidden bit
    int Shift;   // value = M / 2^Shift
    bool Normal;
};

TBits bitsOf(double a)
{
    uint64_t b;
    std::memcpy(&b, &a, sizeof b);
    const int e = int((b >> 52) & 0x7FF);
    const uint64_t frac = b & ((uint64_t(1) << 52) - 1);
    return {frac | (uint64_t(1) << 52), 1075 - e, e != 0 && e != 0x7FF};
}

// Whether the decimal m / 10^k reads back as M / 2^shift (ties to even);
// u is M * 10^k.
bool readsBackAs(uint64_t m, int k, const TBits &c, u128 u);
bool readsBackAs(uint64_t m, int k, const TBits &c) { return readsBackAs(m, k, c, u128(c.M) * pow10Table()[k]); }

bool readsBackAs(uint64_t m, int k, const TBits &c, u128 u)
{
    const u128 t = u128(m) << c.Shift;
    const u128 p = pow10Table()[k];
    if (t >= u) {
        const u128 twice = (t - u) * 2;
        return twice < p || (twice == p && (c.M & 1) == 0);
    }
    // Below a power of two the gap to the next lower double is half as wide.
    const u128 times = (u - t) * (c.M == (uint64_t(1) << 52) ? 4 : 2);
    return times < p || (times == p && (c.M & 1) == 0);
}

int digitCount(uint64_t m)
{
    static const uint64_t pow10[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
                                     100000000ull, 1000000000ull, 10000000000ull, 100000000000ull,
                                     1000000000000ull, 10000000000000ull, 100000000000000ull,
                                     1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
                                     1000000000000000000ull, 10000000000000000000ull};
    const int bits = 64 - __builtin_clzll(m | 1);
    const int t = (bits * 1233) >> 12;
    return t + 1 - (m < pow10[t] ? 1 : 0);
}

// The decimal digits of m, ending just before end, two at a time.
void writeDigits(uint64_t m, char *end)
{
    static const char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                "8081828384858687888990919293949596979899";
    while (m >= 100) {
        const unsigned r = unsigned(m % 100);
        m /= 100;
        end -= 2;
        std::memcpy(end, pairs + 2 * r, 2);
    }
    if (m >= 10) {
        end -= 2;
        std::memcpy(end, pairs + 2 * m, 2);
    } else {
        *--end = char('0' + m);
    }
}

// m / 10^k in plain form, trailing zeros dropped; answers the length.
int writeDecimal(uint64_t m, int k, char *out, char decimalSeparator)
{
    // Trailing zeros go in large steps first (short values have many).
    while (k >= 8 && m % 100000000 == 0) {
        m /= 100000000;
        k -= 8;
    }
    while (k >= 2 && m % 100 == 0) {
        m /= 100;
        k -= 2;
    }
    if (k > 0 && m % 10 == 0) {
        m /= 10;
        --k;
    }
    const int len = digitCount(m);
    if (k == 0) {
        writeDigits(m, out + len);
        return len;
    }
    if (len > k) {
        // Digits one place to the right, then the integer part back over the gap.
        writeDigits(m, out + 1 + len);
        std::memmove(out, out + 1, size_t(len - k));
        out[len - k] = decimalSeparator;
        return len + 1;
    }
    out[0] = '0';
    out[1] = decimalSeparator;
    std::memset(out + 2, '0', size_t(k - len));
    writeDigits(m, out + 2 + k);
    return 2 + k;
}

// The plain form from exact integer arithmetic: the correctly rounded 15, 16
// or 17 significant digits, the first that read back, are the shortest text
// that reads back (and the one nearest the value). False where the integers
// would not hold the value (the caller then takes the library's digits).
// firstDigits: 16 when the caller knows that 15 do not hold the value.
int fastPlain(double a, char *out, char decimalSeparator, int firstDigits)
{
    const TBits c = bitsOf(a);
    if (!c.Normal || c.Shift < 1 || c.Shift > 80)
        return -1;
    // Digits before the point, 10^(p-1) <= a < 10^p, first estimated from the
    // binary exponent (never too high); the integer part below corrects it.
    const int e2 = 52 - c.Shift;
    int p = ((e2 * 1233) >> 12) + 1;
    const u128 *pow10 = pow10Table();
    for (int d = firstDigits; d <= 17; ++d) {
        int k = d - p;
        if (k < 0 || k > 22)
            return -1;
        u128 n = u128(c.M) * pow10[k];
        u128 q = n >> c.Shift;
        // The double bounds may misplace a value next to a power of ten: the
        // integer part decides exactly.
        if (q >= pow10[d]) {
            ++p;
            --d;
            continue;
        }
        if (q < pow10[d - 1] && p > -6) {
            --p;
            --d;
            continue;
        }
        const u128 rem = n - (q << c.Shift);
        const u128 half = u128(1) << (c.Shift - 1);
        if (rem > half || (rem == half && (q & 1)))
            ++q;
        const uint64_t m = uint64_t(q);
        if (!readsBackAs(m, k, c, n))
            continue;
        return writeDecimal(m, k, out, decimalSeparator);
    }
    return -1;
}

// Values that 15 significant digits hold (most measured values), found with
// doubles alone: a 15-digit decimal near the value is at most one, so the
// one that reads back is the shortest text. m/10^k reads back when the
// division (both operands exact, one correct rounding, as the reader does)
// gives the value; v*10^k is within 0.2 of that m, so rounding finds it.
// -1 when 15 digits do not hold the value (the exact path decides then).
int shortPlain(double a, char *out, char decimalSeparator)
{
    static constexpr double pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Digits before the point: 10^(p-1) <= a < 10^p; below 1, p <= 0.
    int p = 0;
    if (a >= 1.0) {
        while (p < 15 && a >= pow10[p])
            ++p;
    } else {
        // 1e-5 <= a < 1: p from -4 to 0, by the scaled value (exact powers only).
        while (p > -4 && a * pow10[-p + 1] < 1.0)
            --p;
    }
    const int k = 15 - p;
    if (k < 0 || k > 22)
        return -1;
    const double scaled = a * pow10[k];
    if (!(scaled < 1e15))
        return -1;
    const uint64_t m = uint64_t(scaled + 0.5);
    if (double(m) / pow10[k] != a)
        return -1;
    return writeDecimal(m, k, out, decimalSeparator);
}

// A plain decimal ([digits][.digits][e[sign]digits], sign handled by the caller)
// by exact integer arithmetic; -1 for texts it leaves to the library, 0 for
// texts that are no number, 1 with *value set.
int fastParse(const char *p, const char *end, double *value)
{
    uint64_t m = 0;
    int digits = 0;
    int exp10 = 0;
    bool any = false;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        any = true;
        if (m == 0 && *p == '0')
            continue;
        if (digits >= 19)
            return -1;
        m = m * 10 + uint64_t(*p - '0');
        ++digits;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
            any = true;
            if (m == 0 && *p == '0') {
                --exp10;
                continue;
            }
            if (digits >= 19)
                return -1;
            m = m * 10 + uint64_t(*p - '0');
            ++digits;
            --exp10;
        }
    }
    if (!any)
        return 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        if (p == end || *p < '0' || *p > '9')
            return 0;
        int e = 0;
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            if (e < 100000)
                e = e * 10 + (*p - '0');
        exp10 += negative ? -e : e;
    }
    if (p != end)
        return 0;
    if (m == 0) {
        *value = 0.0;
        return 1;
    }
    static const double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (m <= (uint64_t(1) << 53) && exp10 >= -22 && exp10 <= 22) {
        // Both operands exact: one rounding, the correct one.
        *value = exp10 >= 0 ? double(m) * exact[exp10] : double(m) / exact[-exp10];
        return 1;
    }
    if (exp10 >= 0 || exp10 < -22 || m >= uint64_t(100000000000000000ull))
        return -1;
    // Within a double's step of the answer; the exact check picks it.
    double candidate = double(m) / exact[-exp10];
    for (int attempt = 0; attempt < 3; ++attempt) {
        const TBits c = bitsOf(candidate);
        if (!c.Normal || c.Shift < 1 || c.Shift > 68)
            return -1;
        if (readsBackAs(m, -exp10, c)) {
            *value = candidate;
            return 1;
        }
        const bool above = (u128(m) << c.Shift) > u128(c.M) * pow10Table()[-exp10];
        candidate = std::nextafter(candidate, above ? HUGE_VAL : 0.0);
    }
    return -1;
}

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
    {
        int sign = 0;
        if (value < 0)
            out[sign++] = '-';
        int n = shortPlain(magnitude, out + sign, decimalSeparator);
        // From 1 on the digits before the point are known exactly there: a
        // failed short form means 15 digits do not hold the value.
        if (n < 0)
            n = fastPlain(magnitude, out + sign, decimalSeparator, magnitude >= 1.0 ? 16 : 15);
        if (n >= 0)
            return sign + n;
    }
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
    if (p == end)
        return false;
    // The writer's own texts for the values no digits give, exactly as written
    // (from_chars would take "inf", "nan", "-nan" and "infinity" in any case).
    if (const std::string_view rest(p, size_t(end - p)); rest == "INF" || rest == "-INF" || rest == "NAN") {
        if (rest == "NAN")
            *value = std::numeric_limits<double>::quiet_NaN();
        else
            *value = rest[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // Otherwise a number starts with a digit or a point.
    const char *digits = *p == '-' ? p + 1 : p;
    if (digits == end || (*digits != '.' && (*digits < '0' || *digits > '9')))
        return false;
    const bool negative = p != end && *p == '-';
    const int fast = fastParse(negative ? p + 1 : p, end, value);
    if (fast >= 0) {
        if (fast && negative)
            *value = -*value;
        return fast == 1;
    }
    const auto r = std::from_chars(p, end, *value, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == end;
}

// Key values are short: they are narrowed on the stack; a character beyond
// Latin-1 cannot be part of a number.
static bool narrow(const QString &text, char *buf, qsizetype room, std::string_view *out)
{
    if (text.size() > room)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7F)
            return false;
        buf[i] = char(c);
    }
    *out = std::string_view(buf, size_t(text.size()));
    return true;
}

bool ParseReal(const QString &text, double *value)
{
    char buf[400];
    std::string_view view;
    return narrow(text, buf, sizeof buf, &view) && ParseReal(view, value);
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
    char buf[64];
    std::string_view view;
    return narrow(text, buf, sizeof buf, &view) && ParseInt(view, value);
}

} // namespace PlotNumber
