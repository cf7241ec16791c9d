/*
 * Implements the functions and named constants that VBScript code can use without declaring them.
 * The functions of the table share one shape: they take the running frame and the argument list,
 * hand back a Value, and report failure through raise, which does not return. A name is looked up
 * in lower case by findBuiltin, which gives an index into one static table; builtinAt turns that
 * index into the function with its argument limits. Named constants come from a separate table
 * through builtinConstant. Most functions work on their arguments alone; the random generator
 * keeps state per thread, and a few reach the host or the runtime through the frame.
 */
#include "platform/script/ScriptBuiltins.h"

#include "platform/com/ComRuntime.h"
#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptHost.h"
#include "platform/script/ScriptObjects.h"
#include "platform/script/ScriptParser.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <cmath>
#include <cstring>

namespace vbs {

namespace {

using A = ArgList;

// An argument skipped in the middle of a call is inside the count but marked missing, so both
// tests are needed for it to take its default like one left off the end.
bool has(A &a, int i)
{
    return i < a.count && !a.at(i).isMissing();
}

// Required positions are read straight through this, relying on the minimum count in kBuiltins;
// optional ones need has or intArg first.
const Value &arg(A &a, int i)
{
    return a.at(i);
}

// Returns a Value and not a reference because an object's default member yields a temporary.
// Functions that ask about the object itself, such as TypeName and IsObject, use arg instead.
Value arg0(A &a)
{
    const Value &v = a.at(0);
    return v.isObject() ? defaultValue(v) : v;
}

// The default stands in for a missing argument but not for Null: Round(2.5) uses 0 digits, while
// Round(2.5, Null) raises.
int32_t intArg(A &a, int i, int32_t def)
{
    if (!has(a, i))
        return def;
    const Value &v = arg(a, i);
    if (v.isNull())
        raise(ErrInvalidNull);
    return toLong(v);
}

// Just the value 1 selects the comparison that ignores case; a missing argument or another number
// such as 0 or 2 compares exactly.
bool textCompareArg(A &a, int i)
{
    return has(a, i) && intArg(a, i, 0) == 1;
}

// Null passes through before fn is called, so the text functions handed in here deal with real
// text alone.
Value strOrNull(const Value &v, const std::function<QString(const QString &)> &fn)
{
    if (v.isNull())
        return Value::null();
    return Value::str(fn(toStr(v)));
}

// ---- conversions

Value fCBool(Frame &, A &a) { const Value v = arg0(a); if (v.isNull()) raise(ErrInvalidNull); return Value::boolean(toBool(v)); }
// Null is refused before toByte sees it, and the numeric and date conversions below follow the
// same order.
Value fCByte(Frame &, A &a) { const Value v = arg0(a); if (v.isNull()) raise(ErrInvalidNull); return Value::byte(toByte(v)); }
Value fCCur(Frame &, A &a) { const Value v = arg0(a); if (v.isNull()) raise(ErrInvalidNull); return Value::currency(toCurrency(v)); }
Value fCDate(Frame &, A &a) { const Value v = arg0(a); if (v.isNull()) raise(ErrInvalidNull); return Value::date(toDate(v)); }
Value fCDbl(Frame &, A &a) { const Value v = arg0(a); if (v.isNull()) raise(ErrInvalidNull); return Value::dbl(toDouble(v)); }
Value fCInt(Frame &, A &a) { const Value v = arg0(a); if (v.isNull()) raise(ErrInvalidNull); return Value::integer(toInteger(v)); }
Value fCLng(Frame &, A &a) { const Value v = arg0(a); if (v.isNull()) raise(ErrInvalidNull); return Value::lng(toLong(v)); }
Value fCSng(Frame &, A &a)
{
    const Value v = arg0(a);
    if (v.isNull())
        raise(ErrInvalidNull);
    const double d = toDouble(v);
    // The range is tested while the number is still a double, because narrowing one that a float
    // cannot hold is undefined in C++. 1e38 passes and 1e39 raises.
    if (std::fabs(d) > 3.402823466e38)
        raise(ErrOverflow);
    return Value::single(float(d));
}
// Unlike its neighbours this has no Null check of its own; what Null gives is up to toStr.
Value fCStr(Frame &, A &a) { return Value::str(toStr(arg0(a))); }

// ---- tests

Value fIsArray(Frame &, A &a) { return Value::boolean(arg(a, 0).isArray()); }
// True for a value that already has the date type or a text that parses as one. A plain number
// gives False. The parsed date in d is discarded.
Value fIsDate(Frame &, A &a)
{
    const Value &v = arg(a, 0);
    double d;
    return Value::boolean(v.vt() == VT_DATE || (v.isString() && parseDate(v.rawString(), d)));
}
Value fIsEmpty(Frame &, A &a) { return Value::boolean(arg(a, 0).isEmpty()); }
Value fIsNull(Frame &, A &a) { return Value::boolean(arg(a, 0).isNull()); }
// Dates are held as numbers but must answer False here, so the type is tested before isNumeric.
Value fIsNumeric(Frame &, A &a) { return Value::boolean(arg(a, 0).vt() != VT_DATE && isNumeric(arg(a, 0))); }
Value fIsObject(Frame &, A &a) { return Value::boolean(arg(a, 0).isObject()); }

// Names the object itself, so its default member is not applied. Script class instances report
// their class name and native objects their own type name; foreign objects, Nothing and plain
// values fall through to the general typeName.
Value fTypeName(Frame &, A &a)
{
    const Value &v = arg(a, 0);
    if (IDispatch *d = v.rawObject()) {
        if (ClassInstance *i = ClassInstance::from(d))
            return Value::str(i->cls->name);
        if (NativeObject *n = NativeObject::from(d))
            return Value::str(n->typeName());
    }
    return Value::str(typeName(v));
}

Value fVarType(Frame &, A &a)
{
    const Value &v = arg(a, 0);
    // The array flag is combined with one of two element types: 8192 + 17 = 8209 for an array of
    // bytes, and 8192 + 12 = 8204 for other arrays, whatever their elements hold.
    if (v.isArray())
        return Value::integer(int16_t(VT_ARRAY | (v.rawArray()->elementType() == VT_UI1 ? VT_UI1 : VT_VARIANT)));
    // An object reports the type of its default member's value. When reading that member fails,
    // the error is swallowed and the object type, 9, is reported instead.
    if (v.vt() == VT_DISPATCH && v.rawObject()) {
        try {
            return Value::integer(int16_t(defaultValue(v).vt()));
        } catch (const ScriptError &) {
            return Value::integer(VT_DISPATCH);
        }
    }
    return Value::integer(int16_t(v.vt() == VT_I8 ? 20 : v.vt()));
}

// ---- math

Value fAbs(Frame &, A &a)
{
    const Value v = toNumber(arg0(a));
    switch (v.vt()) {
    case VT_NULL: return v;
    case VT_R8: return Value::dbl(std::fabs(v.rawDouble()));
    case VT_R4: return Value::single(float(std::fabs(v.rawDouble())));
    // The date type is dropped: the absolute value of a date comes back as a Double.
    case VT_DATE: return Value::dbl(std::fabs(v.rawDouble()));
    // Currency is held as an integer count of ten-thousandths, so -1.5 is stored as -15000 and
    // becomes 15000 without passing through floating point.
    case VT_CY: return Value::currency(v.rawInt() < 0 ? -v.rawInt() : v.rawInt());
    // A negative integer goes through the same negate as the unary minus of the language, so its
    // type rules at the edge of a range match. A Boolean that is not negative is turned into an
    // Integer.
    default: return v.rawInt() < 0 ? negate(v) : (v.vt() == VT_BOOL ? Value::integer(int16_t(v.rawInt())) : v);
    }
}

Value fSgn(Frame &, A &a)
{
    const Value v = toNumber(arg0(a));
    if (v.isNull())
        return v;
    const double d = toDouble(v);
    return Value::integer(d < 0 ? -1 : d > 0 ? 1 : 0);
}

// Shared by Int and Fix, which differ for negative fractions alone: Int(-2.5) rounds down to -3
// and Fix(-2.5) cuts to -2. The result keeps the type of the number, except that a Boolean becomes
// an Integer.
Value wholePart(const Value &in, bool floorIt)
{
    const Value v = toNumber(in);
    switch (v.vt()) {
    case VT_NULL: case VT_I2: case VT_I4: case VT_I8: case VT_UI1: return v;
    case VT_BOOL: return Value::integer(int16_t(v.rawInt()));
    case VT_R4: return Value::single(float(floorIt ? std::floor(v.rawDouble()) : std::trunc(v.rawDouble())));
    case VT_DATE: return Value::date(floorIt ? std::floor(v.rawDouble()) : std::trunc(v.rawDouble()));
    case VT_CY: {
        const int64_t c = v.rawInt();
        // Integer division cuts towards zero, so -2.5, stored as -25000, gives -20000, which is
        // what Fix wants. Int takes off another 10000 to reach -3. The test w != c keeps an exact
        // -2 from dropping to -3.
        int64_t w = c / 10000 * 10000;
        if (floorIt && c < 0 && w != c)
            w -= 10000;
        return Value::currency(w);
    }
    default: return Value::dbl(floorIt ? std::floor(v.rawDouble()) : std::trunc(v.rawDouble()));
    }
}

Value fInt(Frame &, A &a) { return wholePart(arg0(a), true); }
Value fFix(Frame &, A &a) { return wholePart(arg0(a), false); }

// The functions built on this have no use for Null, so it raises here and does not pass through as
// it does in Abs or Round.
double mathArg(A &a)
{
    const Value v = arg0(a);
    if (v.isNull())
        raise(ErrInvalidNull);
    return toDouble(v);
}

// Keeps NaN and infinity out of script values: a result without meaning, such as the sine of
// infinity, is an invalid call, and an infinite one is an overflow.
Value checkedDouble(double d)
{
    if (std::isnan(d))
        raise(ErrInvalidCall);
    if (std::isinf(d))
        raise(ErrOverflow);
    return Value::dbl(d);
}

Value fAtn(Frame &, A &a) { return checkedDouble(std::atan(mathArg(a))); }
Value fCos(Frame &, A &a) { return checkedDouble(std::cos(mathArg(a))); }
Value fSin(Frame &, A &a) { return checkedDouble(std::sin(mathArg(a))); }
Value fTan(Frame &, A &a) { return checkedDouble(std::tan(mathArg(a))); }
Value fExp(Frame &, A &a)
{
    const double r = std::exp(mathArg(a));
    // Exp(710) is beyond the range of a Double and raises. A large negative argument merely
    // underflows to 0, which is a valid result.
    if (std::isinf(r))
        raise(ErrOverflow);
    return Value::dbl(r);
}
Value fLog(Frame &, A &a)
{
    const double d = mathArg(a);
    // Zero is refused as well as negative numbers, since the logarithm would be minus infinity.
    // Sqr below accepts zero.
    if (d <= 0)
        raise(ErrInvalidCall);
    return Value::dbl(std::log(d));
}
Value fSqr(Frame &, A &a)
{
    const double d = mathArg(a);
    if (d < 0)
        raise(ErrInvalidCall);
    return Value::dbl(std::sqrt(d));
}

Value fRound(Frame &, A &a)
{
    const Value v = toNumber(arg0(a));
    // A Null number returns before the digit count is looked at, so Round(Null, -1) gives Null and
    // not an error.
    if (v.isNull())
        return v;
    const int n = intArg(a, 1, 0);
    if (n < 0)
        raise(ErrInvalidCall);
    // Whole numbers need no rounding. This comes after the check of n, so a negative digit count
    // raises for them too.
    if (v.isIntegral())
        return v.vt() == VT_BOOL ? Value::integer(int16_t(v.rawInt())) : v;
    const double d = toDouble(v);
    // A Double carries only about 15 to 17 significant digits, so scaling by more than 10^15 could
    // add error but no useful rounding.
    if (n > 15)
        return v;
    const double scale = std::pow(10.0, n);
    // nearbyint follows the current rounding mode, by default half to even: Round(2.5) is 2,
    // Round(3.5) is 4, and Round(0.125, 2) goes 12.5, 12, 0.12. FormatNumber rounds halves away
    // from zero instead, so the two can differ.
    double r = std::nearbyint(d * scale) / scale;
    // Currency needs its raw ten-thousandths back: 1.2345 rounded to 2 digits is 1.23 and is
    // stored as 12300. A Single also keeps its type; other kinds, dates included, end as a Double.
    if (v.vt() == VT_CY)
        return Value::currency(int64_t(std::nearbyint(r * 10000)));
    if (v.vt() == VT_R4)
        return Value::single(float(r));
    return Value::dbl(r);
}

// The generator of the language: a 24-bit linear congruence.
struct RandomState
{
    // The start is fixed, so a thread whose scripts do not reseed draws the same series on each
    // run; the first number is 11837123 / 16777216, about 0.7055475.
    uint32_t seed = 327680;
    // The latest number drawn, kept so that Rnd(0) can repeat it.
    double last = 0;
};

// The state belongs to the thread and not to a Runtime, so scripts run one after another on the
// same thread continue one series.
RandomState &randomState()
{
    static thread_local RandomState s;
    return s;
}

Value fRnd(Frame &, A &a)
{
    RandomState &r = randomState();
    if (has(a, 0)) {
        // Narrowed to a float on purpose: the reseeding below works on the 32 bits of the Single.
        const float n = float(toDouble(arg0(a)));
        // Repeats the latest number without moving the series on; it is 0 if nothing has been
        // drawn yet.
        if (n == 0)
            return Value::single(float(r.last));
        // A negative argument replaces the seed, so the same argument gives the same number each
        // time. The top byte is folded into the low bits before masking: -1 has the bits BF800000,
        // which give the seed 8000BF. A positive argument leaves the seed alone and acts like
        // none.
        if (n < 0) {
            uint32_t bits;
            std::memcpy(&bits, &n, 4);
            r.seed = (bits + (bits >> 24)) & 0xFFFFFF;
        }
    }
    // The unsigned product wraps at 32 bits, which does no harm as only the low 24 are kept.
    r.seed = (r.seed * 1140671485u + 12820163u) & 0xFFFFFF;
    // Dividing a 24-bit seed by 2^24 keeps the result from 0 up to but not including 1. A float
    // holds 24 significant bits, so the later narrowing cannot round it up to 1.
    r.last = double(r.seed) / 16777216.0;
    return Value::single(float(r.last));
}

Value fRandomize(Frame &, A &a)
{
    RandomState &r = randomState();
    double n;
    if (has(a, 0))
        n = toDouble(arg0(a));
    else
        n = double(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0;
    // Only the upper half of the Double is used for the seed. memcpy reads the bits without
    // breaking the aliasing rules.
    uint64_t bits;
    std::memcpy(&bits, &n, 8);
    const uint32_t hi = uint32_t(bits >> 32);
    // The two 16-bit halves of hi are mixed and placed above the low byte of the old seed, which
    // survives. Randomize 1 has hi = 3FF00000, so the fresh seed 050000 becomes 3FF000. Because
    // that low byte is kept, calling Randomize with the same number need not restart the same
    // series.
    r.seed = (r.seed & 0xFF) | (((hi & 0xFFFF) ^ (hi >> 16)) << 8);
    r.seed &= 0xFFFFFF;
    return Value();
}

// Serves Hex and Oct. Null is passed on, and Empty is answered as 0 before conversion to a number.
Value radix(const Value &in, int base)
{
    const Value v = in.isObject() ? defaultValue(in) : in;
    if (v.isNull())
        return v;
    if (v.isEmpty())
        return Value::str(QStringLiteral("0"));
    Value n = toNumber(v);
    uint64_t bits;
    // The width follows the type, so a negative number shows its two's complement at its own size:
    // an Integer -1 gives FFFF in hexadecimal, a Long -1 gives FFFFFFFF. Going through int16_t
    // first stops the sign from spreading into the upper bits.
    if (n.vt() == VT_I2 || n.vt() == VT_UI1 || n.vt() == VT_BOOL)
        bits = uint16_t(int16_t(n.rawInt()));
    else if (n.vt() == VT_I8)
        bits = uint64_t(n.rawInt());
    else
        bits = uint32_t(toLong(n));
    return Value::str(QString::number(bits, base).toUpper());
}

Value fHex(Frame &, A &a) { return radix(arg(a, 0), 16); }
Value fOct(Frame &, A &a) { return radix(arg(a, 0), 8); }

// ---- texts

Value fLen(Frame &, A &a)
{
    const Value v = arg0(a);
    if (v.isNull())
        return v;
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    return Value::lng(int32_t(toStr(v).size()));
}

Value fLenB(Frame &, A &a)
{
    const Value v = arg0(a);
    if (v.isNull())
        return v;
    // A byte array already counts in bytes. Other values are measured as text with two bytes for
    // each UTF-16 unit, so "abc" gives 6.
    if (v.isArray() && v.rawArray()->elementType() == VT_UI1)
        return Value::lng(int32_t(v.rawArray()->count()));
    return Value::lng(int32_t(toStr(v).size() * 2));
}

// Zero is a valid length, while Null and negative numbers raise different errors.
int32_t lengthArg(A &a, int i)
{
    const Value &v = arg(a, i);
    if (v.isNull())
        raise(ErrInvalidNull);
    const int32_t n = toLong(v);
    if (n < 0)
        raise(ErrInvalidCall);
    return n;
}

// A length of a text to be made.
int32_t newLengthArg(A &a, int i)
{
    const int32_t n = lengthArg(a, i);
    // The limit is checked here so that Space and String refuse an oversized length before they
    // allocate the text.
    if (n > kMaxStringLength)
        raise(14);
    return n;
}

Value fLeft(Frame &, A &a)
{
    const Value v = arg0(a);
    // The length is read before the Null test, so a bad length raises even when the text is Null.
    // A length beyond the end gives the whole text.
    const int32_t n = lengthArg(a, 1);
    if (v.isNull())
        return v;
    return Value::str(toStr(v).left(n));
}

Value fRight(Frame &, A &a)
{
    const Value v = arg0(a);
    const int32_t n = lengthArg(a, 1);
    if (v.isNull())
        return v;
    return Value::str(toStr(v).right(n));
}

Value fMid(Frame &, A &a)
{
    const Value v = arg0(a);
    const Value &sv = arg(a, 1);
    if (sv.isNull())
        raise(ErrInvalidNull);
    const int32_t start = toLong(sv);
    if (start < 1)
        raise(ErrInvalidCall);
    // -1 marks a length that was not given, meaning up to the end. It cannot clash with a real
    // one, as lengthArg refuses negatives.
    const int32_t n = has(a, 2) ? lengthArg(a, 2) : -1;
    if (v.isNull())
        return v;
    const QString s = toStr(v);
    // Script positions start at 1 and QString positions at 0: Mid("abcdef", 3, 2) reads mid(2, 2)
    // and gives "cd". A start past the end gives an empty text.
    return Value::str(n < 0 ? s.mid(start - 1) : s.mid(start - 1, n));
}

// Packs bytes back into UTF-16 units, two to a character, in memory order. An odd count is rounded
// up, so 3 bytes make 2 characters.
QString bytesToText(const QByteArray &b)
{
    QString s;
    s.resize((b.size() + 1) / 2);
    std::memcpy(s.data(), b.constData(), size_t(b.size()));
    // With an odd count the copy fills half of the last character, and resize leaves the other
    // half unset. Writing the whole character from the last byte clears it.
    if (b.size() % 2)
        s.data()[s.size() - 1] = QChar(uint8_t(b.back()));
    return s;
}

// The byte view on which LeftB, RightB and MidB count. The constructor copies the data, so the
// result does not depend on s staying alive.
QByteArray textBytes(const QString &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

Value fLeftB(Frame &, A &a)
{
    const Value v = arg0(a);
    const int32_t n = lengthArg(a, 1);
    if (v.isNull())
        return v;
    // Cutting can split a character: "ab" has the bytes 61 00 62 00 on a little-endian machine,
    // and the first 3 of them become "ab" again because bytesToText fills up the last one.
    return Value::str(bytesToText(textBytes(toStr(v)).left(n)));
}

Value fRightB(Frame &, A &a)
{
    const Value v = arg0(a);
    const int32_t n = lengthArg(a, 1);
    if (v.isNull())
        return v;
    return Value::str(bytesToText(textBytes(toStr(v)).right(n)));
}

Value fMidB(Frame &, A &a)
{
    const Value v = arg0(a);
    const int32_t start = intArg(a, 1, 1);
    if (start < 1)
        raise(ErrInvalidCall);
    const int32_t n = has(a, 2) ? lengthArg(a, 2) : -1;
    if (v.isNull())
        return v;
    // Start and length count bytes here, so start 3 is the second character.
    const QByteArray b = textBytes(toStr(v));
    return Value::str(bytesToText(n < 0 ? b.mid(start - 1) : b.mid(start - 1, n)));
}

Value fLCase(Frame &, A &a) { return strOrNull(arg0(a), [](const QString &s) { return s.toLower(); }); }
Value fUCase(Frame &, A &a) { return strOrNull(arg0(a), [](const QString &s) { return s.toUpper(); }); }

// Strips the space character alone. Tabs, line breaks and other white space stay, which is why
// QString::trimmed would not do.
QString trimLeft(const QString &s)
{
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString trimRight(const QString &s)
{
    int i = int(s.size());
    while (i > 0 && s[i - 1] == QLatin1Char(' '))
        --i;
    return s.left(i);
}

Value fLTrim(Frame &, A &a) { return strOrNull(arg0(a), trimLeft); }
Value fRTrim(Frame &, A &a) { return strOrNull(arg0(a), trimRight); }
Value fTrim(Frame &, A &a) { return strOrNull(arg0(a), [](const QString &s) { return trimRight(trimLeft(s)); }); }
Value fStrReverse(Frame &, A &a)
{
    const Value v = arg0(a);
    // Null raises here, whereas LCase, UCase and the trimming functions hand it back.
    if (v.isNull())
        raise(ErrInvalidNull);
    QString s = toStr(v);
    std::reverse(s.begin(), s.end());
    return Value::str(s);
}

Value fSpace(Frame &, A &a) { return Value::str(QString(newLengthArg(a, 0), QLatin1Char(' '))); }

Value fString(Frame &, A &a)
{
    const int32_t n = newLengthArg(a, 0);
    // The count has been checked by now, so a bad count raises even when the character is Null.
    const Value c = arg(a, 1);
    if (c.isNull())
        return c;
    QChar ch;
    // From a text, just the first character is repeated: String(3, "xyz") gives "xxx". An empty
    // text has none to give and raises.
    if (c.isString()) {
        if (c.rawString().isEmpty())
            raise(ErrInvalidCall);
        ch = c.rawString()[0];
    } else {
        // A number is reduced to its low byte, so 65 and 321 (256 + 65) both give "A".
        ch = QChar(char16_t(toLong(c) & 0xFF));
    }
    return Value::str(QString(n, ch));
}

Value fAsc(Frame &, A &a)
{
    const Value v = arg0(a);
    if (v.isNull())
        raise(ErrInvalidNull);
    const QString s = toStr(v);
    if (s.isEmpty())
        raise(ErrInvalidCall);
    const char16_t c = s[0].unicode();
    // In these two ranges Windows-1252 and Unicode share their codes, so no lookup is needed.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return Value::integer(int16_t(c));
    // The codes 128 to 159 differ from Unicode and are found by searching the code page backwards:
    // the euro sign, U+20AC, gives 128. A character that is not in the page falls through to the
    // question mark, 63.
    for (int i = 0x80; i < 0xA0; ++i)
        if (windows1252(uint8_t(i)).unicode() == c)
            return Value::integer(int16_t(i));
    return Value::integer(int16_t('?'));
}

Value fAscW(Frame &, A &a)
{
    const Value v = arg0(a);
    if (v.isNull())
        raise(ErrInvalidNull);
    const QString s = toStr(v);
    if (s.isEmpty())
        raise(ErrInvalidCall);
    // The result is a signed 16-bit Integer, so characters from U+8000 up come out negative:
    // U+FFFF gives -1.
    return Value::integer(int16_t(s[0].unicode()));
}

// The counterpart of Asc: codes 0 to 255 are read as Windows-1252, so Chr(128) is the euro sign
// and not U+0080.
Value fChr(Frame &, A &a)
{
    const int32_t n = intArg(a, 0, 0);
    if (n < 0 || n > 255)
        raise(ErrInvalidCall);
    return Value::str(QString(windows1252(uint8_t(n))));
}

Value fChrW(Frame &, A &a)
{
    const int32_t n = intArg(a, 0, 0);
    // Negative codes are accepted so that what AscW returns can be fed back: -1 masked with FFFF
    // is U+FFFF again.
    if (n < -32768 || n > 65535)
        raise(ErrInvalidCall);
    return Value::str(QString(QChar(char16_t(n & 0xFFFF))));
}

Value fInStr(Frame &, A &a)
{
    int i = 0;
    int32_t start = 1;
    // The optional start comes first in the call, so the number of arguments decides what the
    // first one means: with two it is the text to search, with three or four it is the start. A
    // comparison mode can thus be given only together with a start.
    if (a.count >= 3) {
        const Value &s = arg(a, 0);
        if (s.isNull())
            raise(ErrInvalidNull);
        start = toLong(s);
        if (start < 1)
            raise(ErrInvalidCall);
        i = 1;
    }
    const Value s1 = arg(a, i), s2 = arg(a, i + 1);
    const bool text = a.count == 4 && textCompareArg(a, 3);
    if (s1.isNull() || s2.isNull())
        return Value::null();
    const QString h = toStr(s1), n = toStr(s2);
    // This comes before the test for an empty search text, so searching an empty text gives 0 even
    // for an empty needle.
    if (start > h.size())
        return Value::lng(0);
    if (n.isEmpty())
        return Value::lng(start);
    // indexOf counts from 0 and gives -1 for no match; adding 1 yields both the script position
    // and the 0 for not found. InStr(2, "abcabc", "a") searches from index 1, hits index 3 and
    // returns 4.
    return Value::lng(int32_t(h.indexOf(n, start - 1, text ? Qt::CaseInsensitive : Qt::CaseSensitive) + 1));
}

Value fInStrRev(Frame &, A &a)
{
    const Value s1 = arg(a, 0), s2 = arg(a, 1);
    // -1 stands for the end of the text, both as the default and when written by the script.
    int32_t start = intArg(a, 2, -1);
    if (start == 0 || start < -1)
        raise(ErrInvalidCall);
    const bool text = textCompareArg(a, 3);
    if (s1.isNull() || s2.isNull())
        return Value::null();
    const QString h = toStr(s1), n = toStr(s2);
    if (start == -1)
        start = int32_t(h.size());
    if (start > h.size())
        return Value::lng(0);
    if (n.isEmpty())
        return Value::lng(start);
    // The match must end at or before start, so the search begins that much earlier.
    // InStrRev("abcabc", "bc", 5) starts at index 3, skips the match at 4 and returns 2.
    const qsizetype from = start - n.size();
    // A negative index must be caught here, since lastIndexOf would take it as counted from the
    // end of the text.
    if (from < 0)
        return Value::lng(0);
    return Value::lng(int32_t(h.lastIndexOf(n, from, text ? Qt::CaseInsensitive : Qt::CaseSensitive) + 1));
}

Value fReplace(Frame &, A &a)
{
    const Value e = arg0(a), fnd = arg(a, 1), rep = arg(a, 2);
    // Null in the text, the search text or the replacement raises; InStr and StrComp return Null
    // instead.
    if (e.isNull() || fnd.isNull() || rep.isNull())
        raise(ErrInvalidNull);
    const int32_t start = intArg(a, 3, 1);
    const int32_t count = intArg(a, 4, -1);
    if (start < 1 || count < -1)
        raise(ErrInvalidCall);
    const bool text = textCompareArg(a, 5);
    // The part before start is cut off and does not come back in the result: Replace("abcabc",
    // "a", "x", 4) gives "xbc".
    const QString s = toStr(e).mid(start - 1), f = toStr(fnd), r = toStr(rep);
    // An empty search text would match without moving forward, so it is handled before the loop.
    if (f.isEmpty() || count == 0)
        return Value::str(s);
    QString out;
    qsizetype pos = 0;
    int done = 0;
    while (count < 0 || done < count) {
        const qsizetype hit = s.indexOf(f, pos, text ? Qt::CaseInsensitive : Qt::CaseSensitive);
        if (hit < 0)
            break;
        out += QStringView(s).mid(pos, hit - pos);
        out += r;
        // Checked after each replacement, so a long replacement text stops the growth early and
        // not after the whole result is built.
        if (out.size() > kMaxStringLength)
            raise(14);
        // The search goes on behind the match in the source, so replaced text is not searched
        // again: Replace("aaa", "aa", "a") gives "aa".
        pos = hit + f.size();
        ++done;
    }
    out += QStringView(s).mid(pos);
    return Value::str(out);
}

Value fStrComp(Frame &, A &a)
{
    const Value s1 = arg(a, 0), s2 = arg(a, 1);
    if (s1.isNull() || s2.isNull())
        return Value::null();
    const bool text = textCompareArg(a, 2);
    const int c = toStr(s1).compare(toStr(s2), text ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // compare promises only the sign of its result, so it is brought down to -1, 0 or 1.
    return Value::integer(int16_t(c < 0 ? -1 : c > 0 ? 1 : 0));
}

Value fSplit(Frame &, A &a)
{
    const Value e = arg0(a);
    if (e.isNull())
        raise(ErrInvalidNull);
    const QString s = toStr(e);
    const QString d = has(a, 1) ? toStr(arg(a, 1)) : QStringLiteral(" ");
    const int32_t count = intArg(a, 2, -1);
    if (count < -1)
        raise(ErrInvalidCall);
    const bool text = textCompareArg(a, 3);
    std::vector<Value> parts;
    // An empty text or a count of 0 skips the splitting and gives an array without elements.
    if (!s.isEmpty() && count != 0) {
        // An empty delimiter would match at the same position for ever, so the whole text becomes
        // the one element.
        if (d.isEmpty()) {
            parts.push_back(Value::str(s));
        } else {
            qsizetype pos = 0;
            // The loop stops one short of count, leaving room for the unsplit rest: Split("a,b,c",
            // ",", 2) gives "a" and "b,c". A count of -1 means no limit.
            while (count < 0 || int(parts.size()) < count - 1) {
                const qsizetype hit = s.indexOf(d, pos, text ? Qt::CaseInsensitive : Qt::CaseSensitive);
                if (hit < 0)
                    break;
                parts.push_back(Value::str(s.mid(pos, hit - pos)));
                pos = hit + d.size();
            }
            // The rest is added even when it is empty, so "a," gives "a" and an empty text.
            parts.push_back(Value::str(s.mid(pos)));
        }
    }
    return Value::array(ScriptArray::fromValues(std::move(parts)));
}

Value fJoin(Frame &, A &a)
{
    const Value &v = arg(a, 0);
    if (!v.isArray() || v.rawArray()->dimensions() > 1)
        raise(ErrTypeMismatch);
    const QString d = has(a, 1) ? toStr(arg(a, 1)) : QStringLiteral(" ");
    QString out;
    ScriptArray *arr = v.rawArray();
    for (int64_t i = 0; i < arr->count(); ++i) {
        if (i)
            out += d;
        const Value &e = arr->flat(i);
        // A Null element adds no text but keeps its delimiters: 1, Null and 3 joined with a comma
        // give "1,,3".
        if (!e.isNull())
            out += toStr(e);
    }
    return Value::str(out);
}

Value fFilter(Frame &, A &a)
{
    const Value &v = arg(a, 0);
    if (!v.isArray() || v.rawArray()->dimensions() != 1)
        raise(ErrTypeMismatch);
    const QString match = toStr(arg(a, 1));
    // Matches are kept unless the script asks otherwise. Comparing contains with this flag lets
    // one loop serve both cases.
    const bool include = !has(a, 2) || toBool(arg(a, 2));
    const bool text = textCompareArg(a, 3);
    std::vector<Value> out;
    ScriptArray *arr = v.rawArray();
    for (int64_t i = 0; i < arr->count(); ++i) {
        const QString s = toStr(arr->flat(i));
        if (s.contains(match, text ? Qt::CaseInsensitive : Qt::CaseSensitive) == include)
            out.push_back(Value::str(s));
    }
    return Value::array(ScriptArray::fromValues(std::move(out)));
}

// ---- arrays

Value fArray(Frame &, A &a)
{
    std::vector<Value> values;
    for (int i = 0; i < a.count; ++i)
        values.push_back(a.at(i));
    return Value::array(ScriptArray::fromValues(std::move(values)));
}

Value bound(A &a, bool upper)
{
    const Value &v = arg(a, 0);
    if (!v.isArray())
        raise(ErrTypeMismatch);
    const int32_t dim = intArg(a, 1, 1);
    ScriptArray *arr = v.rawArray();
    if (dim < 1 || dim > arr->dimensions())
        raise(ErrSubscript);
    // Scripts number dimensions from 1, the array from 0.
    const ScriptArray::Bound &b = arr->bound(dim - 1);
    // An array without elements has an upper bound one below its lower one, for example -1 for
    // lower bound 0, so a loop from LBound to UBound does not run.
    return Value::lng(upper ? b.lower + b.count - 1 : b.lower);
}

Value fLBound(Frame &, A &a) { return bound(a, false); }
Value fUBound(Frame &, A &a) { return bound(a, true); }

// ---- dates

double nowDate()
{
    return Variant::dateFromDateTime(QDateTime::currentDateTime());
}

// On Null the flag is set and the Null itself is returned, so a caller can pass the result
// straight on. Otherwise the result has the date type and rawDouble can be read from it.
Value dateArg(A &a, int i, bool &isNull)
{
    const Value v = a.at(i).isObject() ? defaultValue(a.at(i)) : a.at(i);
    isNull = v.isNull();
    if (isNull)
        return v;
    return Value::date(toDate(v));
}

Value fNow(Frame &, A &) { return Value::date(nowDate()); }
// A date is a count of days with the time of day as its fraction, so dropping the fraction leaves
// midnight today.
Value fDate(Frame &, A &) { return Value::date(std::floor(nowDate())); }
Value fTime(Frame &, A &)
{
    // The clock is read once, so the fraction and the day it is taken from belong to the same
    // instant even around midnight.
    const double n = nowDate();
    return Value::date(n - std::floor(n));
}
Value fTimer(Frame &, A &)
{
    const QTime t = QTime::currentTime();
    // The integer division cuts the milliseconds to whole hundredths before the value becomes a
    // Single.
    return Value::single(float(t.msecsSinceStartOfDay() / 10) / 100.0f);
}

// One body for Year, Month, Day, Hour, Minute and Second; kBuiltins picks the field through the
// template argument.
template <int DateParts::*Field>
Value datePartOf(Frame &, A &a)
{
    bool isNull;
    const Value d = dateArg(a, 0, isNull);
    if (isNull)
        return d;
    return Value::integer(int16_t(splitDate(d.rawDouble()).*Field));
}

int weekdayOf(double date, int firstDay)
{
    const int w = splitDate(date).weekday; // 1 = Sunday
    if (firstDay == 0)
        firstDay = 1;
    // Numbers the days from 1 to 7, starting at firstDay. With Monday (2) first, Monday gives (2 -
    // 2 + 7) % 7 + 1 = 1 and Sunday (1 - 2 + 7) % 7 + 1 = 7. Adding 7 keeps the remainder from
    // going negative.
    return (w - firstDay + 7) % 7 + 1;
}

Value fWeekday(Frame &, A &a)
{
    bool isNull;
    const Value d = dateArg(a, 0, isNull);
    if (isNull)
        return d;
    const int first = intArg(a, 1, 1);
    if (first < 0 || first > 7)
        raise(ErrInvalidCall);
    return Value::integer(int16_t(weekdayOf(d.rawDouble(), first)));
}

Value fDateSerial(Frame &, A &a)
{
    return Value::date(makeDate(intArg(a, 0, 0), intArg(a, 1, 1), intArg(a, 2, 1)));
}

Value fTimeSerial(Frame &, A &a)
{
    const double t = makeTime(intArg(a, 0, 0), intArg(a, 1, 0), intArg(a, 2, 0));
    if (t >= 0)
        return Value::date(t);
    // Before day zero the date form counts the day back and the time forward.
    const double days = std::floor(t);
    const double frac = t - days;
    // For t = -0.25, days is -1 and frac is 0.75, giving -1.75: day -1 at 18:00. A plain -0.25
    // would read as day 0 at 06:00.
    return Value::date(frac > 0 ? days - frac : days);
}

Value fDateValue(Frame &, A &a)
{
    bool isNull;
    const Value d = dateArg(a, 0, isNull);
    if (isNull)
        return d;
    // Cuts towards zero because the fraction of a negative date is a time counted forward: -1.75
    // belongs to day -1, while floor would give -2.
    return Value::date(std::trunc(d.rawDouble()));
}

Value fTimeValue(Frame &, A &a)
{
    bool isNull;
    const Value d = dateArg(a, 0, isNull);
    if (isNull)
        return d;
    const double v = d.rawDouble();
    // The time is the size of the fraction whatever the sign of the date, so -1.75 gives 0.75, or
    // 18:00.
    return Value::date(std::fabs(v - std::trunc(v)));
}

QString intervalArg(A &a)
{
    return toStr(arg(a, 0)).toLower();
}

double addMonths(double date, int64_t months)
{
    DateParts p = splitDate(date);
    const double time = std::fabs(date - std::trunc(date));
    // Months are counted in one run with January as 0, so year changes need no special case.
    // January 2024 plus 1 is 2024 * 12 + 0 + 1 = 24289, which splits into year 2024 and month 2.
    const int64_t m0 = int64_t(p.year) * 12 + (p.month - 1) + months;
    const int y = int(m0 / 12), m = int(m0 % 12) + 1;
    // Must stay ahead of the QDate below: a count that went negative would leave a month outside 1
    // to 12, and this test stops it first.
    if (y < 100 || y > 9999)
        raise(ErrInvalidCall);
    // A day that the target month lacks becomes its last day: 31 January 2024 plus one month is 29
    // February.
    const int day = std::min(p.day, QDate(y, m, 1).daysInMonth());
    const double d = makeDate(y, m, day);
    // The time of day was taken as a plain size, so it has to be put back with the sign of the
    // date.
    return d < 0 ? d - time : d + time;
}

Value fDateAdd(Frame &, A &a)
{
    const QString iv = intervalArg(a);
    // A fraction in the count is cut towards zero: adding 1.9 days adds 1.
    const double n = std::trunc(toDouble(arg(a, 1)));
    bool isNull;
    const Value dv = dateArg(a, 2, isNull);
    if (isNull)
        return dv;
    const double d = dv.rawDouble();
    double r;
    // Years and quarters go through addMonths so that the day is fitted to the target month. The
    // other intervals have a fixed length and are added as days or parts of a day; y, d and w all
    // mean plain days here.
    if (iv == QLatin1String("yyyy"))
        r = addMonths(d, int64_t(n) * 12);
    else if (iv == QLatin1String("q"))
        r = addMonths(d, int64_t(n) * 3);
    else if (iv == QLatin1String("m"))
        r = addMonths(d, int64_t(n));
    else if (iv == QLatin1String("y") || iv == QLatin1String("d") || iv == QLatin1String("w"))
        r = d + n;
    else if (iv == QLatin1String("ww"))
        r = d + n * 7;
    else if (iv == QLatin1String("h"))
        r = d + n / 24.0;
    else if (iv == QLatin1String("n"))
        r = d + n / 1440.0;
    else if (iv == QLatin1String("s"))
        r = d + n / 86400.0;
    else
        raise(ErrInvalidCall);
    // Written as a negated range so that NaN, which fails every comparison, raises too. The bounds
    // span the years 100 to 9999, as in addMonths.
    if (!(r >= -657434.0 && r < 2958466.0))
        raise(ErrInvalidCall);
    return Value::date(r);
}

int64_t serialSeconds(double d)
{
    const double days = std::trunc(d);
    const double frac = std::fabs(d - days);
    // A second is not an exact binary fraction of a day, so the time is rounded; cutting could
    // lose a second. For 1.5 the result is 86400 + 43200 = 129600.
    return int64_t(days) * 86400 + (d < 0 ? -1 : 1) * int64_t(std::llround(frac * 86400.0));
}

Value fDateDiff(Frame &, A &a)
{
    const QString iv = intervalArg(a);
    bool n1, n2;
    const Value v1 = dateArg(a, 1, n1), v2 = dateArg(a, 2, n2);
    if (n1 || n2)
        return Value::null();
    const double d1 = v1.rawDouble(), d2 = v2.rawDouble();
    const DateParts p1 = splitDate(d1), p2 = splitDate(d2);
    // Days are taken from the rounded seconds and not from the raw date, so a value a hair below
    // midnight counts as the next day: 1.9999999999 rounds to 172800 seconds, which is day 2.
    const int64_t days1 = int64_t(std::floor(double(serialSeconds(d1)) / 86400.0));
    const int64_t days2 = int64_t(std::floor(double(serialSeconds(d2)) / 86400.0));
    int64_t r;
    // Most intervals count the calendar borders crossed, not the time elapsed: 31 December to 1
    // January is one year, one quarter and one month, and 10:59 to 11:00 is one hour. The
    // exception is w, which counts full spans of seven days.
    if (iv == QLatin1String("yyyy"))
        r = p2.year - p1.year;
    else if (iv == QLatin1String("q"))
        r = (p2.year * 4 + (p2.month - 1) / 3) - (p1.year * 4 + (p1.month - 1) / 3);
    else if (iv == QLatin1String("m"))
        r = (p2.year * 12 + p2.month) - (p1.year * 12 + p1.month);
    else if (iv == QLatin1String("y") || iv == QLatin1String("d"))
        r = days2 - days1;
    else if (iv == QLatin1String("w"))
        r = (days2 - days1) / 7;
    else if (iv == QLatin1String("ww")) {
        const int first = intArg(a, 3, 1);
        auto weekStart = [&](int64_t day) { // days since day zero of the start of its week
            const int wd = weekdayOf(double(day), first == 0 ? 1 : first) - 1;
            return day - wd;
        };
        // Counts week starts crossed, unlike w. From a Saturday to the next day, w gives 1 / 7 =
        // 0, while ww with Sunday first finds starts 7 days apart and gives 1.
        r = (weekStart(days2) - weekStart(days1)) / 7;
    } else if (iv == QLatin1String("h"))
        r = int64_t(std::floor(double(serialSeconds(d2)) / 3600.0)) - int64_t(std::floor(double(serialSeconds(d1)) / 3600.0));
    else if (iv == QLatin1String("n"))
        r = int64_t(std::floor(double(serialSeconds(d2)) / 60.0)) - int64_t(std::floor(double(serialSeconds(d1)) / 60.0));
    else if (iv == QLatin1String("s"))
        r = serialSeconds(d2) - serialSeconds(d1);
    else
        raise(ErrInvalidCall);
    // The result is a Long when it fits; a difference in seconds outgrows that after about 68
    // years and is returned as a Double.
    if (r >= INT32_MIN && r <= INT32_MAX)
        return Value::lng(int32_t(r));
    return Value::dbl(double(r));
}

Value fDatePart(Frame &, A &a)
{
    const QString iv = intervalArg(a);
    bool isNull;
    const Value dv = dateArg(a, 1, isNull);
    if (isNull)
        return dv;
    const double d = dv.rawDouble();
    const DateParts p = splitDate(d);
    const int first = intArg(a, 2, 1);
    if (iv == QLatin1String("yyyy")) return Value::integer(int16_t(p.year));
    if (iv == QLatin1String("q")) return Value::integer(int16_t((p.month - 1) / 3 + 1));
    if (iv == QLatin1String("m")) return Value::integer(int16_t(p.month));
    // daysTo gives 0 for 1 January, hence the 1 added.
    if (iv == QLatin1String("y")) return Value::integer(int16_t(QDate(p.year, 1, 1).daysTo(QDate(p.year, p.month, p.day)) + 1));
    if (iv == QLatin1String("d")) return Value::integer(int16_t(p.day));
    if (iv == QLatin1String("w")) return Value::integer(int16_t(weekdayOf(d, first)));
    if (iv == QLatin1String("ww")) {
        const double jan1 = makeDate(p.year, 1, 1);
        // The number of days by which the week holding 1 January began before it, 0 to 6.
        const int offset = weekdayOf(jan1, first) - 1;
        const int doy = int(std::trunc(d) - jan1);
        // Week 1 is the one that holds 1 January. If that is a Wednesday and weeks begin on
        // Sunday, offset is 3: Saturday the 4th gives (3 + 3) / 7 + 1 = 1 and Sunday the 5th gives
        // (4 + 3) / 7 + 1 = 2.
        return Value::integer(int16_t((doy + offset) / 7 + 1));
    }
    if (iv == QLatin1String("h")) return Value::integer(int16_t(p.hour));
    if (iv == QLatin1String("n")) return Value::integer(int16_t(p.minute));
    if (iv == QLatin1String("s")) return Value::integer(int16_t(p.second));
    raise(ErrInvalidCall);
}

const char *kMonths[] = {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                         "October", "November", "December"};
// Starts with Sunday, so a weekday number from splitDate, where 1 is Sunday, needs 1 taken off.
// The names are English whatever the locale of the system.
const char *kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

Value fMonthName(Frame &, A &a)
{
    const int m = intArg(a, 0, 0);
    if (m < 1 || m > 12)
        raise(ErrInvalidCall);
    const QString s = QString::fromLatin1(kMonths[m - 1]);
    // The short form is the first three letters, so May stays as it is.
    return Value::str(has(a, 1) && toBool(arg(a, 1)) ? s.left(3) : s);
}

Value fWeekdayName(Frame &, A &a)
{
    const int w = intArg(a, 0, 0);
    int first = intArg(a, 2, 1);
    if (first == 0)
        first = 1;
    if (w < 1 || w > 7 || first < 1 || first > 7)
        raise(ErrInvalidCall);
    // w counts from the chosen first day, so both numbers are made zero-based before they are
    // added: day 1 with Monday (2) first gives (0 + 1) % 7 = 1, Monday.
    const QString s = QString::fromLatin1(kDays[(w - 1 + first - 1) % 7]);
    return Value::str(has(a, 1) && toBool(arg(a, 1)) ? s.left(3) : s);
}

Value fFormatDateTime(Frame &, A &a)
{
    bool isNull;
    const Value dv = dateArg(a, 0, isNull);
    // The other date functions hand Null back; formatting raises.
    if (isNull)
        raise(ErrInvalidNull);
    const double d = dv.rawDouble();
    const int kind = intArg(a, 1, 0);
    const DateParts p = splitDate(d);
    // The kinds match the values of vbgeneraldate to vbshorttime in constants().
    switch (kind) {
    case 0: return Value::str(formatDate(d));
    case 1:
        return Value::str(QStringLiteral("%1, %2 %3, %4")
                              .arg(QString::fromLatin1(kDays[p.weekday - 1]), QString::fromLatin1(kMonths[p.month - 1]))
                              .arg(p.day)
                              .arg(p.year));
    case 2: return Value::str(formatDatePart(d));
    case 3: return Value::str(formatTimePart(d));
    // Hours run to 23 and both parts are padded to two digits, as in 09:05.
    case 4: return Value::str(QStringLiteral("%1:%2").arg(p.hour, 2, 10, QLatin1Char('0')).arg(p.minute, 2, 10, QLatin1Char('0')));
    default: raise(ErrInvalidCall);
    }
}

// ---- formatting numbers

QString groupDigits(const QString &whole)
{
    QString out;
    const int n = int(whole.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in where the number of digits left is a multiple of three: 1234567 gets one
        // with 6 and one with 3 left. The test of i prevents a leading comma in 123456. The text
        // must be bare digits, as a sign would be counted.
        if (i && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += whole[i];
    }
    return out;
}

// The common part of FormatNumber, FormatCurrency and FormatPercent:
// digits after the point (-1 = 2), leading zero, parentheses, grouping
// (each -2 = the default: yes, no, yes).
QString formatFixed(double d, int digits, int leading, int parens, int group, bool &negative)
{
    if (digits == -1)
        digits = 2;
    if (digits < -1 || digits > 255)
        raise(ErrInvalidCall);
    const double scale = std::pow(10.0, digits);
    double r = std::round(std::fabs(d) * scale) / scale; // half away from zero, as formatting rounds
    // Judged after rounding, so -0.001 with 2 digits comes out as 0.00 without a minus sign.
    negative = d < 0 && r != 0;
    QString s = QString::number(r, 'f', digits);
    QString whole = s.section(QLatin1Char('.'), 0, 0);
    const QString frac = digits > 0 ? s.section(QLatin1Char('.'), 1, 1) : QString();
    // Only an explicit 0 turns grouping off; both -1 and the default -2 leave it on.
    if (group != 0)
        whole = groupDigits(whole);
    // With the leading zero turned off, 0.5 becomes ".50". As with grouping, only 0 turns it off.
    if (whole == QLatin1String("0") && leading == 0)
        whole.clear();
    // Sign and parentheses are left to the callers, which learn from negative whether to add them:
    // they differ in the default and in the symbol that belongs inside.
    Q_UNUSED(parens);
    return digits > 0 ? whole + QLatin1Char('.') + frac : whole;
}

// The settings shared by the three formatting functions. -2 marks an option not given, so each
// function can choose its own default; for the digits that mark is -1.
struct FormatArgs
{
    double value = 0;
    int digits = -1, leading = -2, parens = -2, group = -2;
    bool isNull = false;
};

FormatArgs formatArgs(A &a)
{
    FormatArgs f;
    const Value v = arg0(a);
    // Null raises a type mismatch here, not the invalid Null error used by the conversions.
    if (v.isNull())
        raise(ErrTypeMismatch);
    f.value = toDouble(v);
    f.digits = intArg(a, 1, -1);
    f.leading = intArg(a, 2, -2);
    f.parens = intArg(a, 3, -2);
    f.group = intArg(a, 4, -2);
    return f;
}

Value fFormatNumber(Frame &, A &a)
{
    const FormatArgs f = formatArgs(a);
    bool neg;
    const QString s = formatFixed(f.value, f.digits, f.leading, f.parens, f.group, neg);
    if (!neg)
        return Value::str(s);
    // Parentheses need an explicit -1; by default a minus sign is used.
    return Value::str(f.parens == -1 ? QLatin1Char('(') + s + QLatin1Char(')') : QLatin1Char('-') + s);
}

Value fFormatCurrency(Frame &, A &a)
{
    const FormatArgs f = formatArgs(a);
    bool neg;
    const QString s = QLatin1Char('$') + formatFixed(f.value, f.digits, f.leading, f.parens, f.group, neg);
    if (!neg)
        return Value::str(s);
    // The default is the reverse of FormatNumber: a negative amount is put in parentheses, as in
    // ($5.00), unless 0 asks for -$5.00.
    return Value::str(f.parens == 0 ? QLatin1Char('-') + s : QLatin1Char('(') + s + QLatin1Char(')'));
}

Value fFormatPercent(Frame &, A &a)
{
    FormatArgs f = formatArgs(a);
    bool neg;
    // The value is scaled before rounding, so the digits apply to the percentage: 0.256 gives
    // 25.60%. The sign or parentheses then go around the percent sign as well.
    const QString s = formatFixed(f.value * 100, f.digits, f.leading, f.parens, f.group, neg) + QLatin1Char('%');
    if (!neg)
        return Value::str(s);
    return Value::str(f.parens == -1 ? QLatin1Char('(') + s + QLatin1Char(')') : QLatin1Char('-') + s);
}

Value fRGB(Frame &, A &a)
{
    auto part = [&](int i) {
        const int32_t v = intArg(a, i, 0);
        if (v < 0)
            raise(ErrInvalidCall);
        // A part above 255 is cut to 255, while a negative one raises.
        return std::min(v, 255);
    };
    // Red sits in the lowest byte: RGB(255, 0, 0) is 255, the value of vbred, and RGB(0, 0, 255)
    // is 16711680, the value of vbblue.
    return Value::lng(part(0) + part(1) * 256 + part(2) * 65536);
}

// ---- the host and the engine

Value fMsgBox(Frame &f, A &a)
{
    const QString prompt = toStr(arg0(a));
    const int buttons = intArg(a, 1, 0);
    const QString title = has(a, 2) ? toStr(arg(a, 2)) : QString();
    // Without a host there is no one to ask, so the answer is 1, the same as vbok.
    const int r = f.rt->host ? f.rt->host->msgBox(prompt, buttons, title) : 1;
    return Value::integer(int16_t(r));
}

Value fInputBox(Frame &f, A &a)
{
    const QString prompt = toStr(arg0(a));
    const QString title = has(a, 1) ? toStr(arg(a, 1)) : QString();
    const QString def = has(a, 2) ? toStr(arg(a, 2)) : QString();
    bool cancelled = false;
    const QString r = f.rt->host ? f.rt->host->inputBox(prompt, title, def, cancelled) : def;
    // Cancelling gives Empty, so a script can tell it from an empty text that was confirmed.
    // Without a host the default text counts as the answer.
    return cancelled ? Value() : Value::str(r);
}

Value fCreateObject(Frame &f, A &a)
{
    const QString progId = toStr(arg0(a));
    // The host is asked first, then the COM classes registered on the system, and the dictionary
    // and regular expression objects built in here come last. Changing the order changes which
    // implementation a script gets.
    if (f.rt->host) {
        if (IDispatch *d = f.rt->host->createObject(progId)) {
            Value v = Value::object(d);
            // The Value keeps a reference of its own, so the one received from createObject is
            // given up here. The COM branch below does the same.
            d->Release();
            return v;
        }
    }
    const QString l = progId.toLower();
    CLSID clsid;
    if (SUCCEEDED(CLSIDFromProgID(progId, &clsid))) {
        IDispatch *d = nullptr;
        const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void **>(&d));
        if (SUCCEEDED(hr) && d) {
            Value v = Value::object(d);
            d->Release();
            return v;
        }
    }
    if (l == QLatin1String("scripting.dictionary"))
        return Value::object(createDictionary());
    if (l == QLatin1String("vbscript.regexp"))
        return Value::object(createRegExp());
    raiseNamed(ErrCannotCreate, progId);
}

Value fEval(Frame &f, A &a)
{
    const QString text = toStr(arg0(a));
    Runtime &rt = *f.rt;
    // Gives code compiled at run time a negative block number: -2 for the first entry of
    // dynamicCode, -3 for the next. The number depends on the length of the list, so it must be
    // taken before the push below.
    const int block = -2 - int(rt.dynamicCode.size());
    // Compiled in the scope of the calling procedure and class, so the text can use their names;
    // outside a class instance there is no class to pass.
    std::unique_ptr<CompiledCode> cc = ScriptParser::compile(rt, text, block, const_cast<Procedure *>(f.proc),
                                                             f.me ? f.me->cls.get() : nullptr, true);
    CompiledCode *c = cc.get();
    // The runtime takes ownership before the expression runs, so the tree outlives this call. The
    // plain pointer taken above stays valid because moving the unique_ptr does not move the tree.
    rt.dynamicCode.push_back(std::move(cc));
    return c->expression->eval(f);
}

// A procedure wrapped as an object, the result of GetRef. It holds plain pointers and owns
// neither, so the runtime and its procedure must outlive it.
class ProcRef final : public NativeObject
{
public:
    ProcRef(Runtime *rt, const Procedure *p) : m_rt(rt), m_proc(p) {}
    Value call(const QString &lname, std::vector<Value> &args, const Value *) override
    {
        // The empty name stands for the default member, which runs the procedure; a named member
        // raises.
        if (!lname.isEmpty())
            raise(ErrNoMember);
        return m_rt->callFromHost(*m_proc, args, nullptr);
    }
    QStringList memberNames() const override { return {}; }
    QString typeName() const override { return QStringLiteral("Object"); }

private:
    Runtime *m_rt;
    const Procedure *m_proc;
};

Value fGetRef(Frame &f, A &a)
{
    const QString name = toStr(arg0(a)).toLower();
    // Only global names are searched, and only one bound to a procedure is accepted; a global
    // variable of that name raises.
    Binding *b = f.rt->findGlobal(name);
    if (!b || b->kind != Binding::Proc)
        raise(ErrInvalidCall);
    return Value::object(new ProcRef(f.rt, f.rt->procedures[size_t(b->index)].get()));
}

// Hands out the runtime's one error object, so calls of Err within a program all see the same
// state.
Value fErr(Frame &f, A &) { return Value::object(f.rt->errObject); }
Value fScriptEngine(Frame &, A &) { return Value::str(QStringLiteral("VBScript")); }
Value fScriptMajor(Frame &, A &) { return Value::lng(5); }
Value fScriptMinor(Frame &, A &) { return Value::lng(8); }
Value fScriptBuild(Frame &, A &) { return Value::lng(1); }

// An upper limit for Array that stands for no real limit.
constexpr int kMany = 1 << 20;

// Lower-case name, least and greatest number of arguments, and function. Names must be in lower
// case, as lookups compare them exactly. The functions read required arguments without checking
// the count, so a minimum must cover what its function reads. The order of the rows carries no
// meaning, as the index is built from it.
const BuiltinFunction kBuiltins[] = {
    {"abs", 1, 1, fAbs}, {"array", 0, kMany, fArray}, {"asc", 1, 1, fAsc}, {"ascb", 1, 1, fAsc}, {"ascw", 1, 1, fAscW},
    {"atn", 1, 1, fAtn}, {"cbool", 1, 1, fCBool}, {"cbyte", 1, 1, fCByte}, {"ccur", 1, 1, fCCur},
    {"cdate", 1, 1, fCDate}, {"cdbl", 1, 1, fCDbl}, {"chr", 1, 1, fChr}, {"chrb", 1, 1, fChr}, {"chrw", 1, 1, fChrW},
    {"cint", 1, 1, fCInt}, {"clng", 1, 1, fCLng}, {"cos", 1, 1, fCos}, {"createobject", 1, 2, fCreateObject},
    {"csng", 1, 1, fCSng}, {"cstr", 1, 1, fCStr}, {"date", 0, 0, fDate}, {"dateadd", 3, 3, fDateAdd},
    {"datediff", 3, 5, fDateDiff}, {"datepart", 2, 4, fDatePart}, {"dateserial", 3, 3, fDateSerial},
    {"datevalue", 1, 1, fDateValue}, {"day", 1, 1, datePartOf<&DateParts::day>}, {"err", 0, 0, fErr},
    {"eval", 1, 1, fEval}, {"exp", 1, 1, fExp}, {"filter", 2, 4, fFilter}, {"fix", 1, 1, fFix},
    {"formatcurrency", 1, 5, fFormatCurrency}, {"formatdatetime", 1, 2, fFormatDateTime},
    {"formatnumber", 1, 5, fFormatNumber}, {"formatpercent", 1, 5, fFormatPercent}, {"getref", 1, 1, fGetRef},
    {"hex", 1, 1, fHex}, {"hour", 1, 1, datePartOf<&DateParts::hour>}, {"inputbox", 1, 7, fInputBox},
    {"instr", 2, 4, fInStr}, {"instrrev", 2, 4, fInStrRev}, {"int", 1, 1, fInt}, {"isarray", 1, 1, fIsArray},
    {"isdate", 1, 1, fIsDate}, {"isempty", 1, 1, fIsEmpty}, {"isnull", 1, 1, fIsNull},
    {"isnumeric", 1, 1, fIsNumeric}, {"isobject", 1, 1, fIsObject}, {"join", 1, 2, fJoin},
    {"lbound", 1, 2, fLBound}, {"lcase", 1, 1, fLCase}, {"left", 2, 2, fLeft}, {"leftb", 2, 2, fLeftB},
    {"len", 1, 1, fLen}, {"lenb", 1, 1, fLenB}, {"log", 1, 1, fLog}, {"ltrim", 1, 1, fLTrim}, {"mid", 2, 3, fMid},
    {"midb", 2, 3, fMidB}, {"minute", 1, 1, datePartOf<&DateParts::minute>},
    {"month", 1, 1, datePartOf<&DateParts::month>}, {"monthname", 1, 2, fMonthName}, {"msgbox", 1, 5, fMsgBox},
    {"now", 0, 0, fNow}, {"oct", 1, 1, fOct}, {"randomize", 0, 1, fRandomize}, {"replace", 3, 6, fReplace},
    {"rgb", 3, 3, fRGB}, {"right", 2, 2, fRight}, {"rightb", 2, 2, fRightB}, {"rnd", 0, 1, fRnd},
    {"round", 1, 2, fRound}, {"rtrim", 1, 1, fRTrim}, {"scriptengine", 0, 0, fScriptEngine},
    {"scriptenginebuildversion", 0, 0, fScriptBuild}, {"scriptenginemajorversion", 0, 0, fScriptMajor},
    {"scriptengineminorversion", 0, 0, fScriptMinor}, {"second", 1, 1, datePartOf<&DateParts::second>},
    {"sgn", 1, 1, fSgn}, {"sin", 1, 1, fSin}, {"space", 1, 1, fSpace}, {"split", 1, 4, fSplit},
    {"sqr", 1, 1, fSqr}, {"strcomp", 2, 3, fStrComp}, {"string", 2, 2, fString},
    {"strreverse", 1, 1, fStrReverse}, {"tan", 1, 1, fTan}, {"time", 0, 0, fTime}, {"timer", 0, 0, fTimer},
    {"timeserial", 3, 3, fTimeSerial}, {"timevalue", 1, 1, fTimeValue}, {"trim", 1, 1, fTrim},
    {"typename", 1, 1, fTypeName}, {"ubound", 1, 2, fUBound}, {"ucase", 1, 1, fUCase},
    {"vartype", 1, 1, fVarType}, {"weekday", 1, 2, fWeekday}, {"weekdayname", 1, 3, fWeekdayName},
    {"year", 1, 1, datePartOf<&DateParts::year>},
};

const QHash<QString, int> &builtinIndex()
{
    // Built on first use and not changed after, with the thread-safe start that C++ gives local
    // statics.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < int(std::size(kBuiltins)); ++i)
            h.insert(QString::fromLatin1(kBuiltins[i].name), i);
        return h;
    }();
    return index;
}

const QHash<QString, Value> &constants()
{
    static const QHash<QString, Value> table = [] {
        QHash<QString, Value> h;
        // The three helpers fix the type as well as the value: Integer, Long or String. Scripts
        // can see the type through TypeName and VarType, so the choice of helper matters.
        auto i = [&](const char *n, int v) { h.insert(QString::fromLatin1(n), Value::integer(int16_t(v))); };
        auto l = [&](const char *n, int32_t v) { h.insert(QString::fromLatin1(n), Value::lng(v)); };
        auto s = [&](const char *n, QString v) { h.insert(QString::fromLatin1(n), Value::str(std::move(v))); };
        l("vbblack", 0); l("vbred", 255); l("vbgreen", 65280); l("vbyellow", 65535); l("vbblue", 16711680);
        l("vbmagenta", 16711935); l("vbcyan", 16776960); l("vbwhite", 16777215);
        i("vbbinarycompare", 0); i("vbtextcompare", 1);
        i("vbsunday", 1); i("vbmonday", 2); i("vbtuesday", 3); i("vbwednesday", 4); i("vbthursday", 5);
        i("vbfriday", 6); i("vbsaturday", 7); i("vbusesystemdayofweek", 0); i("vbfirstjan1", 1);
        i("vbfirstfourdays", 2); i("vbfirstfullweek", 3);
        i("vbgeneraldate", 0); i("vblongdate", 1); i("vbshortdate", 2); i("vblongtime", 3); i("vbshorttime", 4);
        // The constant does not fit a positive 32-bit Long, so it is converted to the negative
        // number with the same bits, -2147221504.
        l("vbobjecterror", int32_t(0x80040000u));
        i("vbokonly", 0); i("vbokcancel", 1); i("vbabortretryignore", 2); i("vbyesnocancel", 3); i("vbyesno", 4);
        i("vbretrycancel", 5); i("vbcritical", 16); i("vbquestion", 32); i("vbexclamation", 48);
        i("vbinformation", 64); i("vbdefaultbutton1", 0); i("vbdefaultbutton2", 256); i("vbdefaultbutton3", 512);
        i("vbdefaultbutton4", 768); i("vbapplicationmodal", 0); i("vbsystemmodal", 4096);
        i("vbok", 1); i("vbcancel", 2); i("vbabort", 3); i("vbretry", 4); i("vbignore", 5); i("vbyes", 6); i("vbno", 7);
        s("vbcr", QStringLiteral("\r")); s("vbcrlf", QStringLiteral("\r\n")); s("vbformfeed", QStringLiteral("\f"));
        s("vblf", QStringLiteral("\n")); s("vbnewline", QStringLiteral("\r\n")); s("vbnullchar", QString(QChar(0)));
        s("vbnullstring", QString()); s("vbtab", QStringLiteral("\t")); s("vbverticaltab", QStringLiteral("\v"));
        i("vbusedefault", -2); i("vbtrue", -1); i("vbfalse", 0);
        i("vbempty", 0); i("vbnull", 1); i("vbinteger", 2); i("vblong", 3); i("vbsingle", 4); i("vbdouble", 5);
        i("vbcurrency", 6); i("vbdate", 7); i("vbstring", 8); i("vbobject", 9); i("vberror", 10);
        i("vbboolean", 11); i("vbvariant", 12); i("vbdataobject", 13); i("vbbyte", 17); i("vbarray", 8192);
        return h;
    }();
    return table;
}

} // namespace

// Expects a name already in lower case and gives -1 when there is no such function.
int findBuiltin(const QString &lname)
{
    return builtinIndex().value(lname, -1);
}

// The index is not checked, so it must come from findBuiltin and the -1 must be sorted out first.
const BuiltinFunction &builtinAt(int index)
{
    return kBuiltins[index];
}

// When the name is no constant, out is left untouched, so the caller must go by the result.
bool builtinConstant(const QString &lname, Value &out)
{
    const auto it = constants().find(lname);
    if (it == constants().end())
        return false;
    out = *it;
    return true;
}

} // namespace vbs
