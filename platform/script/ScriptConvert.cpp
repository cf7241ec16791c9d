/*
 * Converts script values between the language's types: numbers, text, dates, Booleans, currency,
 * and the names of those types. The to… functions switch on the variant type; an object is first
 * replaced by its default member through defaultValue and then converted again, and text goes
 * through the parse… functions, which report failure by their result instead of raising. Failed
 * conversions raise a ScriptError. Dates are doubles counting days from 1899-12-30 with the time
 * as the fraction, and currency is a 64-bit integer scaled by 10000; the parsing, splitting and
 * formatting code all depend on these two forms.
 */
#include "platform/script/ScriptConvert.h"

#include "platform/com/DispatchCall.h"
#include "platform/script/ScriptError.h"

#include <QDate>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vbs {

namespace {

constexpr double kMinDate = -657434.0;  // 100-01-01
constexpr double kMaxDate = 2958465.99999; // 9999-12-31 23:59:59

// Rounds first and checks the range afterwards, so for a 16-bit target 32767.4 passes as 32767
// while 32767.5 becomes 32768 and overflows. Under the default rounding mode halves go to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. NaN needs its own test because both range comparisons
// are false for it, and the callers' integer casts would then be undefined.
double checkedRound(double d, double lo, double hi)
{
    if (std::isnan(d))
        raise(ErrOverflow);
    const double r = std::nearbyint(d);
    if (r < lo || r > hi)
        raise(ErrOverflow);
    return r;
}


} // namespace

// Reads an object's default member by invoking DISPID_VALUE without arguments, as property get and
// method at once because the caller can't know which one the object offers. Other values come back
// unchanged, so callers may pass anything. An empty object reference raises an error instead of
// being invoked.
Value defaultValue(const Value &v)
{
    if (!v.isObject())
        return v;
    IDispatch *d = v.rawObject();
    if (!d)
        raise(v.vt() == VT_DISPATCH ? ErrObjectNotSet : ErrNoMember);
    Variant result;
    EXCEPINFO info;
    uint32_t argErr = 0;
    const HRESULT hr = tryDispatchInvoke(d, DISPID_VALUE, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}, &result,
                                         &info, &argErr);
    if (FAILED(hr)) {
        if (hr == DISP_E_EXCEPTION) {
            // The object raised an error of its own, so its description and source are passed on
            // to the script. An scode that is not a failure code can't be turned into an error
            // number, so E_FAIL stands in for it.
            ScriptError e(errorNumberOfHResult(FAILED(info.scode) ? info.scode : E_FAIL), info.bstrDescription,
                          info.bstrSource);
            throw e;
        }
        raise(hr == DISP_E_MEMBERNOTFOUND || hr == DISP_E_UNKNOWNNAME ? ErrNoMember : errorNumberOfHResult(hr));
    }
    Value r = Value::fromVariant(result);
    if (r.isObject())
        raise(ErrNoMember);
    return r;
}

namespace {

bool asciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads &H (base 16) and &O (base 8) numbers; the caller guarantees at least three characters, so
// t[1] exists. Any other letter after the & is not a number.
bool parseRadixNumber(const QString &t, double &out)
{
    const QChar k = t[1].toUpper();
    const int base = k == QLatin1Char('H') ? 16 : k == QLatin1Char('O') ? 8 : 0;
    if (!base)
        return false;
    bool ok = false;
    const qulonglong v = t.mid(2).toULongLong(&ok, base);
    if (!ok)
        return false;
    // The number of digits written decides the width, and the top bit of that width is the sign.
    // &HFFFF has four digits and gives -1, while &H0FFFF has five, skips this case and gives
    // 65535. &HFFFFFFFF gives -1 as a 32-bit value, and anything larger stays positive.
    if (v <= 0xFFFF && t.size() - 2 <= (base == 16 ? 4 : 6))
        out = double(int16_t(uint16_t(v)));
    else if (v <= 0xFFFFFFFFull)
        out = double(int32_t(uint32_t(v)));
    else
        out = double(v);
    return true;
}

} // namespace

NumberText parseNumberText(const QString &raw, double &out)
{
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return NumberText::NotNumber;
    if (t.size() > 2 && t[0] == QLatin1Char('&'))
        return parseRadixNumber(t, out) ? NumberText::Number : NumberText::NotNumber;
    // The language's number form only: no "inf", "nan" or hexadecimal floats.
    const int n = int(t.size());
    int i = 0;
    bool negative = false, signSeen = false, parens = false, currency = false;
    // Before the digits: one sign or an opening parenthesis, and a currency
    // symbol on either side of it; blanks after them ("- 5").
    for (bool more = true; more && i < n;) {
        const QChar c = t[i];
        // A sign and an opening parenthesis exclude each other, so "(-5)" stops here at the minus,
        // finds no digits and is not a number.
        if ((c == u'+' || c == u'-') && !signSeen && !parens) {
            signSeen = true;
            negative = c == u'-';
        } else if (c == u'(' && !signSeen && !parens) {
            parens = true;
        } else if (c == u'$' && !currency) {
            currency = true;
        } else if (c == u' ') {
        } else {
            more = false;
            continue;
        }
        ++i;
    }
    QByteArray digits;
    int count = 0;
    // Commas are dropped wherever they follow a digit, with no check of the group size: "1,2,3"
    // reads as 123. A leading comma ends the scan.
    while (i < n && (asciiDigit(t[i]) || (t[i] == u',' && count > 0))) {
        if (t[i] != u',') {
            digits += char(t[i].unicode());
            ++count;
        }
        ++i;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        digits += '.';
        ++i;
        while (i < n && asciiDigit(t[i])) {
            digits += char(t[i++].unicode());
            ++count;
        }
    }
    // count covers the digits on both sides of the point, so "5." and ".5" are numbers but a lone
    // "." or "$" is not.
    if (!count)
        return NumberText::NotNumber;
    // Both exponent letters, E and D, are written as E, the one from_chars understands: "1d3" is
    // 1000. A letter with no digits after it makes the whole text invalid.
    if (i < n && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        digits += 'E';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            digits += char(t[i++].unicode());
        int exponentDigits = 0;
        while (i < n && asciiDigit(t[i])) {
            digits += char(t[i++].unicode());
            ++exponentDigits;
        }
        if (!exponentDigits)
            return NumberText::NotNumber;
    }
    // After the digits: the closing parenthesis, or a sign when none came first.
    while (i < n && t[i] == u' ')
        ++i;
    if (parens) {
        if (i >= n || t[i] != u')')
            return NumberText::NotNumber;
        ++i;
        negative = true;
    } else if (!signSeen && i < n && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i++] == u'-';
    }
    // Anything left over rejects the text, so "12abc" is not read as 12.
    if (i != n)
        return NumberText::NotNumber;
    // from_chars reads the invariant form whatever the process locale is.
    double v = 0;
    const char *first = digits.constData();
    const auto [end, ec] = std::from_chars(first, first + digits.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Too small to tell from zero is zero; too large is Overflow.
        if (digits.contains("E-"))
            v = 0;
        else
            return NumberText::Overflow;
    } else if (ec != std::errc() || end != first + digits.size() || std::isinf(v)) {
        return NumberText::Overflow;
    }
    out = negative ? -v : v;
    return NumberText::Number;
}

bool parseNumber(const QString &raw, double &out)
{
    return parseNumberText(raw, out) == NumberText::Number;
}

bool isNumeric(const Value &v)
{
    switch (v.vt()) {
    case VT_EMPTY: case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_R4: case VT_R8: case VT_CY:
    case VT_BOOL:
        return true;
    case VT_BSTR: {
        double d;
        return parseNumber(v.rawString(), d);
    }
    case VT_DISPATCH:
        try {
            return isNumeric(defaultValue(v));
        } catch (const ScriptError &) {
            return false;
        }
    default:
        return false;
    }
}

// The common path to a number for most conversions below. Empty counts as 0, Null raises an error,
// and currency is scaled back, so a stored 12345 gives 1.2345.
double toDouble(const Value &v)
{
    switch (v.vt()) {
    case VT_EMPTY: return 0;
    case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_BOOL: return double(v.rawInt());
    case VT_R4: case VT_R8: case VT_DATE: return v.rawDouble();
    case VT_CY: return double(v.rawInt()) / 10000.0;
    case VT_NULL: raise(ErrInvalidNull);
    case VT_BSTR: {
        double d;
        const NumberText read = parseNumberText(v.rawString(), d);
        if (read == NumberText::Overflow)
            raise(ErrOverflow);
        // A text is a number or nothing: a date text ("1/2/2000") is read
        // as a date by CDate alone, never as a number here.
        if (read == NumberText::NotNumber)
            raise(ErrTypeMismatch);
        return d;
    }
    case VT_DISPATCH: case VT_UNKNOWN: return toDouble(defaultValue(v));
    default: raise(ErrTypeMismatch);
    }
}

int32_t toLong(const Value &v)
{
    if (v.vt() == VT_I4 || v.vt() == VT_I2 || v.vt() == VT_BOOL || v.vt() == VT_UI1)
        return int32_t(v.rawInt());
    if (v.vt() == VT_CY) {
        const long double x = std::nearbyintl((long double)v.rawInt() / 10000.0L);
        if (x < INT32_MIN || x > INT32_MAX)
            raise(ErrOverflow);
        return int32_t(x);
    }
    return int32_t(checkedRound(toDouble(v), INT32_MIN, INT32_MAX));
}

int16_t toInteger(const Value &v)
{
    if (v.vt() == VT_I2 || v.vt() == VT_BOOL || v.vt() == VT_UI1)
        return int16_t(v.rawInt());
    // Wider integers are compared as integers, before the cast could cut off their upper bits.
    if (v.vt() == VT_I4 || v.vt() == VT_I8) {
        if (v.rawInt() < INT16_MIN || v.rawInt() > INT16_MAX)
            raise(ErrOverflow);
        return int16_t(v.rawInt());
    }
    return int16_t(checkedRound(toDouble(v), INT16_MIN, INT16_MAX));
}

uint8_t toByte(const Value &v)
{
    // A Boolean becomes the byte of its bit pattern: True (all bits set) is 255.
    if (v.vt() == VT_BOOL)
        return v.rawInt() ? 255 : 0;
    // Rounding comes before the check: 255.4 gives 255, 255.5 overflows, and -0.5 still gives 0.
    return uint8_t(checkedRound(toDouble(v), 0, 255));
}

// Returns the scaled form, so 2.5 becomes 25000.
int64_t toCurrency(const Value &v)
{
    if (v.vt() == VT_CY)
        return v.rawInt();
    if (v.isIntegral()) {
        // The limits are tested before multiplying, since signed overflow in the product would be
        // undefined behaviour.
        if (v.rawInt() > INT64_MAX / 10000 || v.rawInt() < INT64_MIN / 10000)
            raise(ErrOverflow);
        return v.rawInt() * 10000;
    }
    const double d = toDouble(v) * 10000.0;
    // Written as a negated test so that NaN, for which both comparisons are false, also overflows.
    // The bounds lie just inside the 64-bit range, which keeps the cast below defined.
    if (!(d > -9.2233720368547e18 && d < 9.2233720368547e18))
        raise(ErrOverflow);
    return int64_t(std::nearbyint(d));
}

bool toBool(const Value &v)
{
    switch (v.vt()) {
    case VT_EMPTY: return false;
    case VT_BOOL: case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_CY: return v.rawInt() != 0;
    case VT_R4: case VT_R8: case VT_DATE: return v.rawDouble() != 0;
    case VT_NULL: raise(ErrInvalidNull);
    // The words true and false are tried first, in any case, and then the text must be a number:
    // "0" is False, "2" is True and "abc" is a type mismatch. A number too large for a double is a
    // type mismatch here too, because parseNumber doesn't tell the two apart.
    case VT_BSTR: {
        const QString t = v.rawString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        double d;
        if (!parseNumber(t, d))
            raise(ErrTypeMismatch);
        return d != 0;
    }
    case VT_DISPATCH: case VT_UNKNOWN: return toBool(defaultValue(v));
    default: raise(ErrTypeMismatch);
    }
}

namespace {

// The language writes a number with `precision` significant digits, in
// fixed form only while that needs no more than `precision` digits after
// the point (1/30 is 3.33333333333333E-02, 0.05 stays 0.05) and the
// exponent lies between -4 and precision - 1.
QString formatSignificant(double d, int precision)
{
    // Negative zero also compares equal to 0, so it prints without a sign.
    if (d == 0)
        return QStringLiteral("0");
    char buf[64];
    // Printing in exponent form first gives the exponent after rounding to the precision, which
    // can be one higher than that of d itself.
    std::snprintf(buf, sizeof buf, "%.*E", precision - 1, d);
    const char *e = std::strchr(buf, 'E');
    const int exponent = e ? std::atoi(e + 1) : 0;
    int digits = 0;
    for (const char *p = buf; p < e; ++p)
        if (*p >= '0' && *p <= '9')
            ++digits;
    // Takes trailing zeros off the count, leaving the digits that matter: 100 is printed as
    // 1.00000000000000E+02 and counts one digit. The first digit is never removed.
    for (const char *p = e - 1; p > buf && (*p == '0' || *p == '.'); --p)
        if (*p == '0')
            --digits;
    // digits - 1 - exponent is the number of places fixed form needs after the point. At precision
    // 15, 1/30 has 15 digits and exponent -2, needs 16 places and goes scientific; 0.05 has one
    // digit, needs 2 and stays fixed.
    const bool scientific = exponent < -4 || exponent >= precision || digits - 1 - exponent > precision;
    // %E writes the exponent with its sign and two digits at least, as the language does.
    std::snprintf(buf, sizeof buf, scientific ? "%.*E" : "%.*G", scientific ? digits - 1 : precision, d);
    return QString::fromLatin1(buf);
}

} // namespace

// Fifteen digits hide the binary rounding noise, so 0.1 + 0.2 prints as 0.3.
QString formatDouble(double d)
{
    return formatSignificant(d, 15);
}

// Seven digits are what a Single holds reliably; more would show the noise of widening it to a
// double.
QString formatSingle(float f)
{
    return formatSignificant(double(f), 7);
}

QString formatCurrency(int64_t scaled)
{
    const bool neg = scaled < 0;
    // The magnitude is taken in unsigned arithmetic because the lowest 64-bit value has no
    // positive signed counterpart.
    const uint64_t a = neg ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    QString s = QString::number(a / 10000);
    uint64_t frac = a % 10000;
    if (frac) {
        // The fraction is padded to four places before its trailing zeros go. 10500 leaves 500,
        // which becomes "0500" and then "05", so the result is 1.05; without the padding it would
        // read 1.5.
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return neg ? QLatin1Char('-') + s : s;
}

// Splits a date serial into calendar and clock fields. The fraction counts forward within the day
// even for negative serials: -1.25 is 1899-12-29 at 06:00, not a quarter day before it.
DateParts splitDate(double date)
{
    DateParts p;
    double days = std::trunc(date);
    double frac = std::fabs(date - days);
    int64_t secs = int64_t(std::llround(frac * 86400.0));
    // Rounding to the nearest second can give a full day, which would show as hour 24. 1.999999
    // therefore becomes day 2 at 00:00:00.
    if (secs >= 86400) {
        secs -= 86400;
        days += date < 0 ? -1 : 1;
    }
    const QDate d = QDate(1899, 12, 30).addDays(qint64(days));
    p.year = d.year();
    p.month = d.month();
    p.day = d.day();
    // Qt numbers Monday 1 to Sunday 7; the result runs from Sunday 1 to Saturday 7.
    p.weekday = d.dayOfWeek() % 7 + 1;
    p.hour = int(secs / 3600);
    p.minute = int(secs / 60 % 60);
    p.second = int(secs % 60);
    return p;
}

// Builds a serial and lets month and day run past their ranges: month 13 of 1999 is January 2000,
// and day 0 is the last day of the month before. Years 0 to 29 mean 2000 to 2029, and 30 to 99
// mean 1930 to 1999. Code that must refuse such days calls validDay first.
double makeDate(int year, int month, int day)
{
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // Counting months from year 0 turns the overflow into a plain division: year 2000, month 0
    // gives 23999, which is year 1999, month 12. The division below rounds down for negative
    // counts as well.
    int64_t m0 = int64_t(year) * 12 + (month - 1);
    const int y = int(m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
    const int m = int(m0 - int64_t(y) * 12) + 1;
    if (y < 100 || y > 9999)
        raise(ErrInvalidCall);
    const QDate first(y, m, 1);
    const double serial = double(QDate(1899, 12, 30).daysTo(first)) + (day - 1);
    // The range is checked again because the day offset can move a valid month past either end.
    if (serial < kMinDate || serial > kMaxDate)
        raise(ErrInvalidCall);
    return serial;
}

// Returns a fraction of a day, 06:00 being 0.25. The parts are not limited, so 25 hours give more
// than 1; parseTime checks its ranges before calling.
double makeTime(int hour, int minute, int second)
{
    const double secs = double(hour) * 3600.0 + double(minute) * 60.0 + second;
    return secs / 86400.0;
}

namespace {

// A date and a time combine so that the time counts away from day zero.
double combine(double date, double time)
{
    // Day -1 at 06:00 becomes -1.25, the form that splitDate takes apart again.
    return date < 0 ? date - time : date + time;
}

// Compares only the first three letters, so "Jun" and "June" are alike and later letters are not
// checked. Returns 0 when no month matches.
int monthOfName(const QString &name)
{
    static const char *names[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString l = name.left(3).toLower();
    for (int i = 0; i < 12; ++i)
        if (l == QLatin1String(names[i]))
            return i + 1;
    return 0;
}

bool parseTime(const QString &text, double &out)
{
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{1,2})(?::(\\d{1,2}))?(?::(\\d{1,2}))?\\s*([AaPp][Mm]?)?$"));
    const auto m = re.match(text.trimmed());
    // A bare number is not a time: "5" is refused here, while "5:00" and "5 PM" are accepted.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(4).isEmpty()))
        return false;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const int s = m.captured(3).toInt();
    const QString ap = m.captured(4).toLower();
    // With AM or PM the hour must be 1 to 12. 12 AM becomes hour 0 and 12 PM stays 12.
    if (!ap.isEmpty()) {
        if (h < 1 || h > 12)
            return false;
        if (ap.startsWith(QLatin1Char('p')) && h != 12)
            h += 12;
        if (ap.startsWith(QLatin1Char('a')) && h == 12)
            h = 0;
    }
    if (h > 23 || mi > 59 || s > 59)
        return false;
    out = makeTime(h, mi, s);
    return true;
}

// Expands short years by the same rule as makeDate, so that February 29 is judged in the year that
// will be stored. Without this check makeDate would silently roll February 30 into March.
bool validDay(int y, int m, int d)
{
    return m >= 1 && m <= 12 && d >= 1 && QDate(y < 100 ? (y < 30 ? y + 2000 : y + 1900) : y, m, 1).isValid() &&
           d <= QDate(y < 100 ? (y < 30 ? y + 2000 : y + 1900) : y, m, 1).daysInMonth();
}

bool parseDatePart(const QString &text, double &out)
{
    const QString t = text.trimmed();
    // The \2 demands the same separator both times, so "1/2-2000" does not match.
    static const QRegularExpression numeric(QStringLiteral("^(\\d{1,4})([-/.])(\\d{1,2})(?:\\2(\\d{1,4}))?$"));
    auto m = numeric.match(t);
    if (m.hasMatch()) {
        const int a = m.captured(1).toInt(), b = m.captured(3).toInt();
        if (m.captured(4).isEmpty()) {
            // month/day of the current year
            const int y = QDate::currentDate().year();
            if (!validDay(y, a, b))
                return false;
            out = makeDate(y, a, b);
            return true;
        }
        const int c = m.captured(4).toInt();
        // The length of the first part decides, not its value: three or four digits can only be a
        // year.
        if (m.captured(1).size() >= 3) { // year first
            if (!validDay(a, b, c))
                return false;
            out = makeDate(a, b, c);
            return true;
        }
        if (validDay(c, a, b)) { // month/day/year
            out = makeDate(c, a, b);
            return true;
        }
        // "3/4/2000" was already taken as March 4 above; "13/2/2000" has no month 13 and is read
        // here as February 13.
        if (validDay(c, b, a)) { // day/month/year when the month cannot be first
            out = makeDate(c, b, a);
            return true;
        }
        return false;
    }
    static const QRegularExpression named(QStringLiteral("^(?:(\\d{1,2})[ -])?([A-Za-z]{3,})\\.?[ -]?(\\d{1,2})?,?[ -]?(\\d{2,4})?$"));
    m = named.match(t);
    if (m.hasMatch()) {
        const int month = monthOfName(m.captured(2));
        if (!month)
            return false;
        // A day before the month name wins over one after it, and with neither the first of the
        // month is meant: "March" is March 1 of the current year.
        const int day = !m.captured(1).isEmpty() ? m.captured(1).toInt() : m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
        const int year = m.captured(4).isEmpty() ? QDate::currentDate().year() : m.captured(4).toInt();
        if (!validDay(year, month, day))
            return false;
        out = makeDate(year, month, day);
        return true;
    }
    return false;
}

} // namespace

// Tries a time alone, a date alone, and then both together. A time alone yields just the fraction,
// on day zero. Errors raised by makeDate are caught, so callers see only true or false.
bool parseDate(const QString &text, double &out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    try {
        double d = 0, tm = 0;
        if (parseTime(t, tm)) {
            out = tm;
            return true;
        }
        if (parseDatePart(t, d)) {
            out = d;
            return true;
        }
        // date and time separated by a blank (or an ISO "T")
        const QString iso = QString(t).replace(QLatin1Char('T'), QLatin1Char(' '));
        // Tries each blank from the right, because the time may contain one itself. For "1/2/2000
        // 5:30 PM" the last blank leaves "PM", which is no time; the one before it splits the text
        // correctly.
        for (int i = int(iso.size()) - 1; i > 0; --i) {
            if (iso[i] != QLatin1Char(' '))
                continue;
            if (parseDatePart(iso.left(i), d) && parseTime(iso.mid(i + 1), tm)) {
                out = combine(d, tm);
                return true;
            }
        }
    } catch (const ScriptError &) {
        return false;
    }
    return false;
}

double toDate(const Value &v)
{
    switch (v.vt()) {
    case VT_DATE: return v.rawDouble();
    case VT_BSTR: {
        double d;
        // The date reading comes before the number reading, and the order matters: "1.5" is
        // January 5 of the current year, while "0.5" has no valid month and falls through to the
        // number, which is noon on day zero.
        if (parseDate(v.rawString(), d))
            return d;
        if (parseNumber(v.rawString(), d))
            return d;
        raise(ErrTypeMismatch);
    }
    case VT_NULL: raise(ErrInvalidNull);
    default: {
        const double d = toDouble(v);
        if (d < kMinDate || d > kMaxDate)
            raise(ErrOverflow);
        return d;
    }
    }
}

QString formatDatePart(double date)
{
    const DateParts p = splitDate(date);
    return QStringLiteral("%1/%2/%3").arg(p.month).arg(p.day).arg(p.year);
}

QString formatTimePart(double date)
{
    const DateParts p = splitDate(date);
    // Hours 0 and 12 both show as 12 on the twelve-hour clock.
    const int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h12)
        .arg(p.minute, 2, 10, QLatin1Char('0'))
        .arg(p.second, 2, 10, QLatin1Char('0'))
        .arg(p.hour < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

QString formatDate(double date)
{
    const double days = std::trunc(date);
    // Rounds to seconds in the same way as splitDate, so a fraction that rounds to midnight counts
    // as no time. Serial 36526.25 prints as 1/1/2000 6:00:00 AM, 36526 as the date alone, 0.25 as
    // the time alone, and 0 as 12/30/1899.
    const bool hasTime = std::llround(std::fabs(date - days) * 86400.0) % 86400 != 0;
    if (days == 0 && hasTime)
        return formatTimePart(date);
    if (!hasTime)
        return formatDatePart(date);
    return formatDatePart(date) + QLatin1Char(' ') + formatTimePart(date);
}

// Text goes out unchanged and Empty becomes an empty string, but Null raises an error. Numbers and
// dates use the fixed formats above, not the user's locale.
QString toStr(const Value &v)
{
    switch (v.vt()) {
    case VT_BSTR: return v.rawString();
    case VT_EMPTY: return QString();
    case VT_I2: case VT_I4: case VT_I8: case VT_UI1: return QString::number(v.rawInt());
    case VT_BOOL: return v.rawInt() ? QStringLiteral("True") : QStringLiteral("False");
    case VT_R8: return formatDouble(v.rawDouble());
    case VT_R4: return formatSingle(float(v.rawDouble()));
    case VT_CY: return formatCurrency(v.rawInt());
    case VT_DATE: return formatDate(v.rawDouble());
    case VT_NULL: raise(ErrInvalidNull);
    case VT_ERROR: return QStringLiteral("Error %1").arg(errorNumberOfHResult(HRESULT(v.rawInt())));
    case VT_DISPATCH: case VT_UNKNOWN: return toStr(defaultValue(v));
    default: raise(ErrTypeMismatch);
    }
}

Value toNumber(const Value &v)
{
    switch (v.vt()) {
    case VT_EMPTY: return Value::integer(0);
    case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_BOOL: case VT_R4: case VT_R8: case VT_CY:
    case VT_DATE: case VT_NULL:
        return v;
    case VT_BSTR: return Value::dbl(toDouble(v));
    case VT_DISPATCH: case VT_UNKNOWN: return toNumber(defaultValue(v));
    default: raise(ErrTypeMismatch);
    }
}

QChar windows1252(uint8_t b)
{
    static const char16_t high[32] = {0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                      0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C,
                                      0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,
                                      0x017E, 0x0178};
    // Only 0x80 to 0x9F need the table; all other bytes equal their Unicode code point.
    return b >= 0x80 && b < 0xA0 ? QChar(high[b - 0x80]) : QChar(char16_t(b));
}

QString decodeWindows1252(const QByteArray &bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes)
        s += windows1252(uint8_t(c));
    return s;
}

QString typeName(const Value &v)
{
    if (v.isArray())
        return v.rawArray()->elementType() == VT_UI1 ? QStringLiteral("Byte()") : QStringLiteral("Variant()");
    switch (v.vt()) {
    case VT_EMPTY: return QStringLiteral("Empty");
    case VT_NULL: return QStringLiteral("Null");
    case VT_I2: return QStringLiteral("Integer");
    case VT_I4: return QStringLiteral("Long");
    case VT_I8: return QStringLiteral("LongLong");
    case VT_UI1: return QStringLiteral("Byte");
    case VT_R4: return QStringLiteral("Single");
    case VT_R8: return QStringLiteral("Double");
    case VT_CY: return QStringLiteral("Currency");
    case VT_DATE: return QStringLiteral("Date");
    case VT_BSTR: return QStringLiteral("String");
    case VT_BOOL: return QStringLiteral("Boolean");
    case VT_ERROR: return QStringLiteral("Error");
    case VT_UNKNOWN: return QStringLiteral("Unknown");
    case VT_DISPATCH: {
        IDispatch *d = v.rawObject();
        if (!d)
            return QStringLiteral("Nothing");
        ITypeInfo *info = nullptr;
        if (SUCCEEDED(d->GetTypeInfo(0, 0, &info)) && info) {
            QString name;
            info->GetTypeName(&name);
            info->Release();
            if (!name.isEmpty())
                return name;
        }
        return QStringLiteral("Object");
    }
    default: return QStringLiteral("Unknown");
    }
}

} // namespace vbs
