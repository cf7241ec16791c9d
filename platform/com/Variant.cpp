/*
 * Implements a tagged union for automation values and the conversions between its types. Except
 * for a few direct cases, a conversion runs through changeType, which follows references, turns
 * the source into an intermediate Scalar with toScalar and builds the target with fromScalar;
 * arrays repeat this for each element. The typed accessors return the stored member when the tag
 * already fits and otherwise go through converted, which turns a failure code into an exception.
 * The tag m_vt decides which union member is live and whether the variant owns it, so copy, move
 * and clear must agree on the order in which they test it.
 */
#include "platform/com/Variant.h"

#include "platform/com/Dispatch.h"
#include "platform/com/OleException.h"
#include "platform/com/SafeArray.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

// Divisor between milliseconds and the day fraction of a date. It is a double so that dividing an
// integer millisecond count by it keeps the fraction: 21600000 / 86400000.0 is 0.25, six in the
// morning.
constexpr double kMsecsPerDay = 86400000.0;
constexpr int64_t kCurrencyScale = 10000;

// Gate through which fromScalar sends a target to makeInteger. The set has to match the cases of
// integerRange and makeInteger: both handle VT_UI8 in their default branch, so a type added only
// here would be treated as an unsigned 64-bit integer.
bool isIntegerType(VARTYPE t)
{
    switch (t) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8: case VT_UINT:
        return true;
    default:
        return false;
    }
}

// Limits of an integer target type as (min, max) in long double, wide enough
// to compare 64-bit values and doubles without losing the sign.
void integerRange(VARTYPE t, long double &lo, long double &hi)
{
    switch (t) {
    case VT_I1: lo = INT8_MIN; hi = INT8_MAX; break;
    case VT_I2: lo = INT16_MIN; hi = INT16_MAX; break;
    case VT_I4: case VT_INT: lo = INT32_MIN; hi = INT32_MAX; break;
    case VT_I8: lo = static_cast<long double>(INT64_MIN); hi = static_cast<long double>(INT64_MAX); break;
    case VT_UI1: lo = 0; hi = UINT8_MAX; break;
    case VT_UI2: lo = 0; hi = UINT16_MAX; break;
    case VT_UI4: case VT_UINT: lo = 0; hi = UINT32_MAX; break;
    default: lo = 0; hi = static_cast<long double>(UINT64_MAX); break;
    }
}

// Round half to even, as automation does when a double becomes an integer.
long double roundHalfEven(long double v)
{
    long double r = std::nearbyint(v); // default rounding mode is to nearest even
    return r;
}

// An intermediate form of every scalar value, so that each conversion is
// written once: from the source kind to this, from this to the target.
struct Scalar
{
    enum Kind { Empty, Int, UInt, Real, Bool, Text, Currency, Date } kind = Int;
    int64_t i = 0;
    uint64_t u = 0;
    long double r = 0;
    QString s;
};

// Tries the strictest reading first: prefixed literal, decimal integer, then floating point. On
// success out is Int or Real and nothing else, which scalarNumber relies on. Blank text is no
// number, unlike an empty variant, which reads as 0.
bool parseNumberText(const QString &raw, Scalar &out)
{
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return false;
    // VB hexadecimal and octal literals ("&H1F", "&O17").
    if (t.size() > 2 && t[0] == QLatin1Char('&')) {
        const QChar k = t[1].toUpper();
        const int base = k == QLatin1Char('H') ? 16 : k == QLatin1Char('O') ? 8 : 0;
        if (!base)
            return false;
        bool ok = false;
        const qulonglong v = t.mid(2).toULongLong(&ok, base);
        if (!ok)
            return false;
        out.kind = Scalar::Int;
        // Up to 32 bits the literal is a signed 32-bit value (&HFFFF FFFF = -1).
        out.i = v <= 0xFFFFFFFFull ? static_cast<int32_t>(static_cast<uint32_t>(v))
                                   : static_cast<int64_t>(v);
        return true;
    }
    bool ok = false;
    // Integers are tried before doubles so that long values keep all their digits:
    // 1234567890123456789 has more than a double can hold. A number beyond the signed 64-bit range
    // fails here and is read as a double below.
    const qlonglong iv = t.toLongLong(&ok, 10);
    if (ok) {
        out.kind = Scalar::Int;
        out.i = iv;
        return true;
    }
    // The C locale makes the decimal separator a point whatever the user's settings, so the same
    // text gives the same number on every machine.
    const double dv = QLocale::c().toDouble(t, &ok);
    if (ok) {
        out.kind = Scalar::Real;
        out.r = dv;
        return true;
    }
    return false;
}

// Formats with 15 significant digits, which hides binary rounding noise: 0.1 + 0.2 comes out as
// "0.3". The exponent letter is made upper case, so 1e20 gives "1E+20". NaN and the infinities
// leave early with fixed names, before that replacement could touch them.
QString realText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString s = QString::number(d, 'g', 15);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

// Leaves out the part that carries no information: 2.0 gives "1900-01-01", 0.75 gives "18:00:00"
// and 1.5 gives "1899-12-31 12:00:00". The whole-day test comes first, so exactly 0 prints as the
// date "1899-12-30" and not as midnight. Milliseconds are not written. A value out of range has an
// invalid date and time and gives empty text.
QString dateText(double oleDate)
{
    const QDateTime dt = Variant::dateTimeFromDate(oleDate);
    const double whole = std::trunc(oleDate);
    if (oleDate == whole)
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (whole == 0)
        return dt.time().toString(QStringLiteral("HH:mm:ss"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Accepts just the layouts listed here, with surrounding blanks ignored. On failure out is left
// untouched, and fromScalar goes on to read the text as a plain day number.
bool parseDateText(const QString &raw, double &out)
{
    const QString t = raw.trimmed();
    static const char *const formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm",
                                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"};
    for (const char *f : formats) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) {
            out = Variant::dateFromDateTime(dt);
            return true;
        }
    }
    // A time alone lands on day 0 and becomes a bare fraction, so "06:00" gives 0.25. This is the
    // counterpart of the time-only form written by dateText.
    for (const char *f : {"HH:mm:ss", "HH:mm"}) {
        const QTime tm = QTime::fromString(t, QLatin1String(f));
        if (tm.isValid()) {
            out = tm.msecsSinceStartOfDay() / kMsecsPerDay;
            return true;
        }
    }
    return false;
}

HRESULT toScalar(const Variant &v, Scalar &out, unsigned flags);

// Reads the default member of an object without arguments. Nothing (a null object pointer) has no
// value and counts as a type mismatch.
HRESULT defaultValueOf(const Variant &v, Variant &value)
{
    ComPtr<IDispatch> d = v.toDispatch();
    if (!d)
        return DISP_E_TYPEMISMATCH;
    DISPPARAMS none;
    EXCEPINFO info;
    // Both flags are passed because the default member may be a property or a method.
    const HRESULT hr = d->Invoke(DISPID_VALUE, GUID_NULL, 0,
                                 DISPATCH_PROPERTYGET | DISPATCH_METHOD, &none, &value, &info,
                                 nullptr);
    // An exception raised by the object keeps its own code from the exception record. Other
    // failures, such as an object with no default member, become a type mismatch, since to the
    // caller the object simply cannot be converted.
    if (FAILED(hr))
        return hr == DISP_E_EXCEPTION ? info.scode : DISP_E_TYPEMISMATCH;
    return S_OK;
}

// Classifies a value by its tag. The accessors used below each meet the tag they return directly,
// so they do not go back through changeType, which would call this function again without end.
// Null, error, array and unknown values end in DISP_E_TYPEMISMATCH; changeType turns them away
// earlier, but a default member can still deliver one.
HRESULT toScalar(const Variant &v, Scalar &out, unsigned flags)
{
    const Variant d = v.dereferenced();
    const VARTYPE t = d.vt();
    switch (t) {
    case VT_EMPTY: out.kind = Scalar::Empty; return S_OK;
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT:
        out.kind = Scalar::Int; out.i = d.toInt64(); return S_OK;
    case VT_UI8:
        // toInt64 hands back the raw 64 bits for VT_UI8, so UINT64_MAX arrives as -1 and the cast
        // restores it. A separate kind is needed because the value may not fit the signed member
        // i.
        out.kind = Scalar::UInt; out.u = static_cast<uint64_t>(d.toInt64()); return S_OK;
    default: break;
    }
    if (t == VT_R4 || t == VT_R8) {
        out.kind = Scalar::Real;
        out.r = d.toDouble();
        return S_OK;
    }
    if (t == VT_BOOL) {
        out.kind = Scalar::Bool;
        out.i = d.toBool() ? -1 : 0;
        return S_OK;
    }
    if (t == VT_BSTR) {
        out.kind = Scalar::Text;
        out.s = d.toString();
        return S_OK;
    }
    if (t == VT_CY) {
        out.kind = Scalar::Currency;
        out.i = d.toCurrency();
        return S_OK;
    }
    if (t == VT_DATE) {
        out.kind = Scalar::Date;
        out.r = d.toDate();
        return S_OK;
    }
    if ((t == VT_DISPATCH) && !(flags & VARIANT_NOVALUEPROP)) {
        Variant value;
        // The object is replaced by its default value, one level deep only. Following an object
        // that returns another object could go on forever, for instance when it returns itself.
        const HRESULT hr = defaultValueOf(d, value);
        if (FAILED(hr))
            return hr;
        if (value.valueType() == VT_DISPATCH)
            return DISP_E_TYPEMISMATCH; // a default member that is an object again
        return toScalar(value, out, flags);
    }
    return DISP_E_TYPEMISMATCH;
}

// The Scalar as a number in long double (text parsed), or an error.
HRESULT scalarNumber(const Scalar &s, long double &n, bool &isReal)
{
    // isReal tells makeInteger whether the number may have a fraction and needs rounding. It stays
    // false for whole-number kinds, so those are not passed through the rounding step.
    isReal = false;
    switch (s.kind) {
    case Scalar::Empty: n = 0; return S_OK;
    case Scalar::Int: case Scalar::Bool: n = s.i; return S_OK;
    case Scalar::UInt: n = static_cast<long double>(s.u); return S_OK;
    case Scalar::Real: case Scalar::Date: n = s.r; isReal = true; return S_OK;
    case Scalar::Currency: n = static_cast<long double>(s.i) / kCurrencyScale; isReal = true; return S_OK;
    case Scalar::Text: {
        // Text is parsed into a second Scalar and read by a recursive call. The recursion ends
        // after one step, because the parser yields only Int or Real. With "2.5" the call returns
        // 2.5 and sets isReal.
        Scalar parsed;
        if (!parseNumberText(s.s, parsed)) {
            // Text "True"/"False" reads as a Boolean number, as scripts expect.
            const QString t = s.s.trimmed();
            if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) { n = -1; return S_OK; }
            if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) { n = 0; return S_OK; }
            return DISP_E_TYPEMISMATCH;
        }
        return scalarNumber(parsed, n, isReal);
    }
    }
    return DISP_E_TYPEMISMATCH;
}

// Turns any scalar kind into one integer type: read as a number, round, check the range, then
// cast. Casting an out-of-range floating value to an integer is undefined in C++, so the check has
// to come before the casts. VT_INT and VT_UINT targets produce variants tagged VT_I4 and VT_UI4.
HRESULT makeInteger(const Scalar &s, VARTYPE target, Variant &dst)
{
    long double n = 0;
    bool isReal = false;
    const HRESULT hr = scalarNumber(s, n, isReal);
    if (FAILED(hr))
        return hr;
    // NaN needs its own test, because both range comparisons below are false for it and it would
    // reach the cast. Infinities are caught by the range check.
    if (std::isnan(n))
        return DISP_E_OVERFLOW;
    // Rounding comes before the range check, so the rounded value decides. For VT_UI1, 255.4
    // becomes 255 and fits, 255.5 becomes 256 and overflows, and -0.5 becomes zero and fits.
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    if (isReal)
        n = roundHalfEven(n);
    long double lo, hi;
    integerRange(target, lo, hi);
    if (n < lo || n > hi)
        return DISP_E_OVERFLOW;
    switch (target) {
    case VT_I1: dst = Variant::i1(static_cast<int8_t>(n)); break;
    case VT_I2: dst = Variant(static_cast<int16_t>(n)); break;
    case VT_I4: case VT_INT: dst = Variant(static_cast<int32_t>(n)); break;
    case VT_I8:
        // Signed integers and Booleans are taken straight from the Scalar, so their exact value
        // does not depend on the precision of long double. The default branch does the same for
        // unsigned 64-bit values.
        dst = s.kind == Scalar::Int || s.kind == Scalar::Bool ? Variant(s.i)
                                                              : Variant(static_cast<int64_t>(n));
        break;
    case VT_UI1: dst = Variant(static_cast<uint8_t>(n)); break;
    case VT_UI2: dst = Variant(static_cast<uint16_t>(n)); break;
    case VT_UI4: case VT_UINT: dst = Variant(static_cast<uint32_t>(n)); break;
    default:
        dst = s.kind == Scalar::UInt ? Variant(s.u) : Variant(static_cast<uint64_t>(n));
        break;
    }
    return S_OK;
}

// Second half of a scalar conversion. Target types without a case here end in DISP_E_TYPEMISMATCH,
// and dst is written only on success.
HRESULT fromScalar(const Scalar &s, VARTYPE target, unsigned flags, Variant &dst)
{
    if (isIntegerType(target))
        return makeInteger(s, target, dst);
    long double n = 0;
    bool isReal = false;
    switch (target) {
    case VT_R4: case VT_R8: {
        const HRESULT hr = scalarNumber(s, n, isReal);
        if (FAILED(hr))
            return hr;
        if (target == VT_R4) {
            // Only a finite value can overflow: 1e39 is beyond float and is refused, while an
            // infinity passes through as an infinity.
            if (std::isfinite(n) && std::fabs(n) > std::numeric_limits<float>::max())
                return DISP_E_OVERFLOW;
            dst = Variant(static_cast<float>(n));
        } else {
            dst = Variant(static_cast<double>(n));
        }
        return S_OK;
    }
    case VT_BOOL: {
        const HRESULT hr = scalarNumber(s, n, isReal);
        if (FAILED(hr))
            return hr;
        // The comparison is made without rounding, so 0.4 is true although it would become 0 as an
        // integer.
        dst = Variant(n != 0);
        return S_OK;
    }
    case VT_CY: {
        // changeType returns early when source and target types are equal, so a currency value
        // gets here only as the default member of an object. Copying the scaled integer avoids a
        // trip through division and multiplication.
        if (s.kind == Scalar::Currency) {
            dst = Variant::currency(s.i);
            return S_OK;
        }
        const HRESULT hr = scalarNumber(s, n, isReal);
        if (FAILED(hr))
            return hr;
        // Keeps four decimals: 1.23456 scales to 12345.6 and is stored as 12346, that is 1.2346.
        const long double scaled = roundHalfEven(n * kCurrencyScale);
        // The condition is written as a negated "in range" so that NaN, for which both comparisons
        // are false, also counts as overflow.
        if (!(scaled >= static_cast<long double>(INT64_MIN) && scaled <= static_cast<long double>(INT64_MAX)))
            return DISP_E_OVERFLOW;
        dst = Variant::currency(static_cast<int64_t>(scaled));
        return S_OK;
    }
    case VT_DATE: {
        // Text is tried as a date first and as a number second, so "1.5" still converts and means
        // day 1 at noon. Numbers are taken as days directly; an empty value gives day 0.
        if (s.kind == Scalar::Text) {
            double d = 0;
            if (parseDateText(s.s, d)) {
                dst = Variant::date(d);
                return S_OK;
            }
        }
        const HRESULT hr = scalarNumber(s, n, isReal);
        if (FAILED(hr))
            return hr;
        // The range of dates automation accepts: years 100 to 9999.
        if (n < -657434.0L || n >= 2958466.0L)
            return DISP_E_OVERFLOW;
        dst = Variant::date(static_cast<double>(n));
        return S_OK;
    }
    case VT_BSTR:
        switch (s.kind) {
        case Scalar::Empty: dst = Variant(QString()); return S_OK;
        case Scalar::Int: dst = Variant(QString::number(s.i)); return S_OK;
        case Scalar::UInt: dst = Variant(QString::number(s.u)); return S_OK;
        case Scalar::Real: dst = Variant(realText(static_cast<double>(s.r))); return S_OK;
        case Scalar::Bool:
            if (flags & VARIANT_ALPHABOOL)
                dst = Variant(s.i ? QStringLiteral("True") : QStringLiteral("False"));
            else
                dst = Variant(QString::number(s.i));
            return S_OK;
        case Scalar::Text: dst = Variant(s.s); return S_OK;
        case Scalar::Currency: dst = Variant(realText(static_cast<double>(s.i) / kCurrencyScale)); return S_OK;
        case Scalar::Date: dst = Variant(dateText(static_cast<double>(s.r))); return S_OK;
        }
        break;
    default: break;
    }
    return DISP_E_TYPEMISMATCH;
}

// Converts an array to another element type, keeping its dimensions and bounds. A single element
// that cannot be converted fails the whole call, and dst then stays unwritten, so no
// half-converted array gets out.
HRESULT changeArray(const Variant &src, VARTYPE target, unsigned flags, Variant &dst)
{
    const VARTYPE elementTarget = target & VT_TYPEMASK;
    const Variant d = src.dereferenced();
    if (!(d.vt() & VT_ARRAY))
        return DISP_E_TYPEMISMATCH;
    // from refers into d, so d has to live as long as from is used.
    const SafeArray &from = d.array();
    if (from.elementType() == elementTarget) {
        dst = d;
        return S_OK;
    }
    QList<SafeArray::Bound> bounds;
    for (int i = 0; i < from.dimensions(); ++i)
        bounds << from.bound(i);
    SafeArray to(elementTarget, bounds);
    // Element-wise conversion over the flattened index space.
    QList<int32_t> idx;
    for (int i = 0; i < from.dimensions(); ++i)
        idx << from.lowerBound(i);
    for (uint32_t n = 0; n < from.elementCount(); ++n) {
        Variant e, c;
        from.get(idx, e);
        // An array of variants takes each element as it is, with its own type. Any other element
        // type goes through changeType with the caller's flags.
        const HRESULT hr = elementTarget == VT_VARIANT ? (c = e, S_OK) : e.changeType(c, elementTarget, flags);
        if (FAILED(hr))
            return hr;
        to.put(idx, c);
        // Advances the index like an odometer whose first dimension turns fastest. With bounds
        // 0..1 and 0..2 the order is (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). A dimension that
        // passes its upper bound, which is inclusive, returns to its lower bound and carries into
        // the next one.
        for (int dim = 0; dim < idx.size(); ++dim) {
            if (++idx[dim] <= from.upperBound(dim))
                break;
            idx[dim] = from.lowerBound(dim);
        }
    }
    dst = Variant(std::move(to));
    return S_OK;
}

} // namespace

// Takes its own reference, which clear gives back. A null pointer keeps the VT_DISPATCH tag and
// stands for Nothing, which is different from an empty variant.
Variant::Variant(IDispatch *v) : m_vt(VT_DISPATCH)
{
    m_unk = v;
    if (v)
        v->AddRef();
}

Variant::Variant(IUnknown *v) : m_vt(VT_UNKNOWN)
{
    m_unk = v;
    if (v)
        v->AddRef();
}

Variant::Variant(const SafeArray &array) : m_vt(VT_ARRAY | array.elementType())
{
    m_arr = new SafeArray(array);
}

// The tag is computed in the initializer list, before the body moves the array away, so
// elementType is read while the array still has its contents.
Variant::Variant(SafeArray &&array) : m_vt(VT_ARRAY | array.elementType())
{
    m_arr = new SafeArray(std::move(array));
}

Variant::Variant(const QDateTime &v) : m_vt(VT_DATE)
{
    m_d = dateFromDateTime(v);
}

// Gives the copy its own string, array object or interface reference. The VT_BYREF test must come
// before the VT_ARRAY test: a reference holds a pointer that it does not own, whatever other bits
// are set, so only the pointer is copied.
Variant::Variant(const Variant &o) : m_vt(o.m_vt)
{
    if (m_vt == VT_BSTR) {
        new (&m_s) QString(o.m_s);
    } else if (m_vt & VT_BYREF) {
        m_ref = o.m_ref;
    } else if (m_vt & VT_ARRAY) {
        m_arr = new SafeArray(*o.m_arr);
    } else if (m_vt == VT_DISPATCH || m_vt == VT_UNKNOWN) {
        m_unk = o.m_unk;
        if (m_unk)
            m_unk->AddRef();
    } else {
        m_i = o.m_i;
    }
}

// Takes over the content without touching reference counts. Members other than the string fit in
// 64 bits and move as a plain copy of m_i. The source must then be tagged empty, or both variants
// would release the same pointer.
Variant::Variant(Variant &&o) noexcept : m_vt(o.m_vt)
{
    if (m_vt == VT_BSTR) {
        new (&m_s) QString(std::move(o.m_s));
        // The moved-from string still needs its destructor here, because once the source is tagged
        // VT_EMPTY its own clear no longer knows that a string lives in the union.
        o.m_s.~QString();
    } else {
        m_i = o.m_i;
    }
    o.m_vt = VT_EMPTY;
    o.m_i = 0;
}

Variant &Variant::operator=(const Variant &o)
{
    if (this != &o) {
        // The copy is made first and then moved in, so if copying throws, this variant keeps its
        // old value.
        Variant copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Variant &Variant::operator=(Variant &&o) noexcept
{
    if (this != &o) {
        // clear leaves a variant that owns nothing, so constructing a new one over it leaks
        // nothing. The self-check matters: without it, clear would destroy the value about to be
        // moved.
        clear();
        new (this) Variant(std::move(o));
    }
    return *this;
}

// Releases what the variant owns and leaves it empty; the destructor calls it too. It may be
// called repeatedly, since an empty variant has nothing to release. References are skipped because
// the variable belongs to the caller.
void Variant::clear()
{
    if (m_vt == VT_BSTR) {
        m_s.~QString();
    } else if (!(m_vt & VT_BYREF)) {
        if (m_vt & VT_ARRAY)
            delete m_arr;
        else if ((m_vt == VT_DISPATCH || m_vt == VT_UNKNOWN) && m_unk)
            m_unk->Release();
    }
    m_vt = VT_EMPTY;
    m_i = 0;
}

Variant Variant::null()
{
    Variant v;
    v.m_vt = VT_NULL;
    return v;
}

Variant Variant::missing()
{
    return error(DISP_E_PARAMNOTFOUND);
}

Variant Variant::error(HRESULT code)
{
    Variant v;
    v.m_vt = VT_ERROR;
    v.m_i = code;
    return v;
}

Variant Variant::date(double oleDate)
{
    Variant v;
    v.m_vt = VT_DATE;
    v.m_d = oleDate;
    return v;
}

Variant Variant::currency(int64_t scaled)
{
    Variant v;
    v.m_vt = VT_CY;
    v.m_i = scaled;
    return v;
}

Variant Variant::i1(int8_t value)
{
    Variant v;
    v.m_vt = VT_I1;
    v.m_i = value;
    return v;
}

Variant Variant::fromBytes(const QByteArray &bytes)
{
    return Variant(SafeArray::fromBytes(bytes));
}


// Stores the bare address together with a tag naming its type. The pointer is untyped from then
// on, so dereferenced and assignRef choose the cast from the tag alone. A new referenced type
// needs a case in both; without one, reading gives an empty variant and assigning gives an error.
#define VELTRIX_BYREF(Type, Vt)                                                                   \
    Variant Variant::byRef(Type *target)                                                          \
    {                                                                                             \
        Variant v;                                                                                \
        v.m_vt = VT_BYREF | (Vt);                                                                 \
        v.m_ref = target;                                                                         \
        return v;                                                                                 \
    }
VELTRIX_BYREF(Variant, VT_VARIANT)
VELTRIX_BYREF(int16_t, VT_I2)
VELTRIX_BYREF(int32_t, VT_I4)
VELTRIX_BYREF(int64_t, VT_I8)
VELTRIX_BYREF(double, VT_R8)
VELTRIX_BYREF(QString, VT_BSTR)
#undef VELTRIX_BYREF

Variant Variant::byRefBool(VARIANT_BOOL *target)
{
    // This has a name of its own because VARIANT_BOOL is the same C++ type as int16_t, so an
    // overload of byRef could not tell the two apart.
    Variant v;
    v.m_vt = VT_BYREF | VT_BOOL;
    v.m_ref = target;
    return v;
}

// Follows references to variants through any number of steps and merely drops the flag for the
// others. A null reference to a variant counts as empty, whereas a null reference to an int32_t
// still reports VT_I4, although dereferenced gives an empty variant for it.
VARTYPE Variant::valueType() const
{
    if (m_vt == (VT_BYREF | VT_VARIANT))
        return m_ref ? static_cast<const Variant *>(m_ref)->valueType() : VARTYPE(VT_EMPTY);
    return m_vt & ~VT_BYREF;
}

bool Variant::isMissing() const
{
    const Variant d = dereferenced();
    return d.m_vt == VT_ERROR && d.m_i == DISP_E_PARAMNOTFOUND;
}

// The result never carries VT_BYREF, so callers can look at its tag and members directly. Chains
// of references to variants are followed by recursion, and a null pointer on the way gives an
// empty variant.
Variant Variant::dereferenced() const
{
    if (!(m_vt & VT_BYREF))
        return *this;
    if (!m_ref)
        return Variant();
    switch (m_vt & ~VT_BYREF) {
    case VT_VARIANT: return static_cast<const Variant *>(m_ref)->dereferenced();
    case VT_I2: return Variant(*static_cast<const int16_t *>(m_ref));
    case VT_I4: return Variant(*static_cast<const int32_t *>(m_ref));
    case VT_I8: return Variant(*static_cast<const int64_t *>(m_ref));
    case VT_R8: return Variant(*static_cast<const double *>(m_ref));
    case VT_BSTR: return Variant(*static_cast<const QString *>(m_ref));
    case VT_BOOL: return Variant(*static_cast<const VARIANT_BOOL *>(m_ref) != 0);
    default: return Variant();
    }
}

// Is const because it changes the variable referred to, not this variant.
HRESULT Variant::assignRef(const Variant &v) const
{
    if (!(m_vt & VT_BYREF) || !m_ref)
        return E_INVALIDARG;
    const VARTYPE t = m_vt & ~VT_BYREF;
    if (t == VT_VARIANT) {
        Variant *target = static_cast<Variant *>(m_ref);
        // The dereferenced value is stored, not v itself, so the target does not end up pointing
        // at a variable that may be gone later.
        if (target->isByRef())
            return target->assignRef(v); // a reference passed on by reference
        *target = v.dereferenced();
        return S_OK;
    }
    // Converts into a temporary first, so a failure leaves the caller's variable as it was:
    // writing "abc" through an int32_t reference returns DISP_E_TYPEMISMATCH and changes nothing.
    // After success the tag of c matches t, which tells which union member to read below.
    Variant c;
    const HRESULT hr = v.changeType(c, t);
    if (FAILED(hr))
        return hr;
    switch (t) {
    case VT_I2: *static_cast<int16_t *>(m_ref) = static_cast<int16_t>(c.m_i); break;
    case VT_I4: *static_cast<int32_t *>(m_ref) = static_cast<int32_t>(c.m_i); break;
    case VT_I8: *static_cast<int64_t *>(m_ref) = c.m_i; break;
    case VT_R8: *static_cast<double *>(m_ref) = c.m_d; break;
    case VT_BSTR: *static_cast<QString *>(m_ref) = c.m_s; break;
    case VT_BOOL: *static_cast<VARIANT_BOOL *>(m_ref) = static_cast<VARIANT_BOOL>(c.m_i); break;
    default: return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

// Central conversion; the order of the branches matters. Equal types come first, so null, error
// and unknown values can still be copied to their own type before the later branches refuse them.
// The result is built in out and moved to dst at the very end, so dst may be the variant being
// converted. On failure it is cleared even then.
HRESULT Variant::changeType(Variant &dst, VARTYPE type, unsigned flags) const
{
    Variant out;
    HRESULT hr = S_OK;
    const Variant src = dereferenced();
    const VARTYPE from = src.m_vt;
    if (type & VT_BYREF) {
        hr = DISP_E_BADVARTYPE;
    } else if (type == from || type == VT_VARIANT) {
        out = src;
    } else if (type & VT_ARRAY) {
        hr = changeArray(src, type, flags, out);
    } else if (type == VT_EMPTY) {
        // clearing is always allowed
    } else if (type == VT_NULL) {
        if (from == VT_EMPTY)
            out = Variant::null();
        else
            hr = DISP_E_TYPEMISMATCH;
    } else if (type == VT_DISPATCH || type == VT_UNKNOWN) {
        // Interface types convert only among themselves, and a scalar never becomes an object.
        // Casting the pointer would not do, since the object itself must say through
        // QueryInterface whether it supports the other interface.
        if (from != VT_DISPATCH && from != VT_UNKNOWN) {
            hr = DISP_E_TYPEMISMATCH;
        } else if (!src.m_unk) {
            out.m_vt = type; // Nothing stays Nothing
        } else if (type == VT_UNKNOWN) {
            ComPtr<IUnknown> u;
            hr = src.m_unk->QueryInterface(IID_IUnknown, u.putVoid());
            // The new variant takes its own reference, so it stays valid after the local smart
            // pointer has gone.
            if (SUCCEEDED(hr))
                out = Variant(u.get());
        } else {
            ComPtr<IDispatch> d;
            hr = src.m_unk->QueryInterface(IID_IDispatch, d.putVoid());
            if (SUCCEEDED(hr))
                out = Variant(d.get());
            else
                hr = DISP_E_TYPEMISMATCH;
        }
    } else if (type == VT_ERROR) {
        if (from == VT_I4 || from == VT_I2 || from == VT_UI4)
            out = Variant::error(static_cast<HRESULT>(src.m_i));
        else
            hr = DISP_E_TYPEMISMATCH;
    } else if (from == VT_NULL || from == VT_ERROR || (from & VT_ARRAY) || from == VT_UNKNOWN) {
        // Null, errors, arrays and bare unknown pointers have no scalar value. Null in particular
        // does not turn into 0 or empty text, as an empty variant does.
        hr = DISP_E_TYPEMISMATCH;
    } else {
        Scalar s;
        hr = toScalar(src, s, flags);
        if (SUCCEEDED(hr))
            hr = fromScalar(s, type, flags, out);
    }
    if (FAILED(hr)) {
        dst.clear();
        return hr;
    }
    dst = std::move(out);
    return S_OK;
}

// On failure the exception carries the code changeType returned. The accessors below may therefore
// read the union member of the requested type without checking the tag again.
Variant Variant::converted(VARTYPE type, unsigned flags) const
{
    Variant out;
    const HRESULT hr = changeType(out, type, flags);
    if (FAILED(hr))
        throw EOleSysError(hr);
    return out;
}

// The shortcut applies only to the plain tag. A reference to a Boolean has VT_BYREF set as well,
// so it takes the conversion path, which follows the reference. The other accessors work the same
// way.
bool Variant::toBool() const
{
    if (m_vt == VT_BOOL)
        return m_i != 0;
    return converted(VT_BOOL).m_i != 0;
}

int16_t Variant::toShort() const
{
    if (m_vt == VT_I2)
        return static_cast<int16_t>(m_i);
    return static_cast<int16_t>(converted(VT_I2).m_i);
}

int32_t Variant::toInt() const
{
    if (m_vt == VT_I4)
        return static_cast<int32_t>(m_i);
    return static_cast<int32_t>(converted(VT_I4).m_i);
}

// Every integer width is kept in the 64-bit member, so no conversion is needed. For VT_UI8 the
// bits are returned unchecked and values above INT64_MAX appear negative; toScalar depends on
// this. Converting to VT_I8 with changeType reports an overflow for UINT64_MAX instead.
int64_t Variant::toInt64() const
{
    switch (m_vt) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT: case VT_UI8:
        return m_i;
    default:
        return converted(VT_I8).m_i;
    }
}

uint32_t Variant::toUInt() const
{
    return static_cast<uint32_t>(converted(VT_UI4).m_i);
}

double Variant::toDouble() const
{
    // Floats are widened when stored and dates are day counts in the same member, so all three can
    // be returned directly.
    if (m_vt == VT_R8 || m_vt == VT_R4 || m_vt == VT_DATE)
        return m_d;
    return converted(VT_R8).m_d;
}

QString Variant::toString() const
{
    if (m_vt == VT_BSTR)
        return m_s;
    return converted(VT_BSTR, VARIANT_ALPHABOOL).m_s;
}

double Variant::toDate() const
{
    if (m_vt == VT_DATE)
        return m_d;
    return converted(VT_DATE).m_d;
}

QDateTime Variant::toDateTime() const
{
    return dateTimeFromDate(toDate());
}

int64_t Variant::toCurrency() const
{
    if (m_vt == VT_CY)
        return m_i;
    return converted(VT_CY).m_i;
}

ComPtr<IDispatch> Variant::toDispatch() const
{
    // The constructor stores an IDispatch pointer under this tag, which is what makes the downcast
    // from IUnknown valid.
    if (m_vt == VT_DISPATCH)
        return ComPtr<IDispatch>(static_cast<IDispatch *>(m_unk));
    const Variant c = converted(VT_DISPATCH);
    return ComPtr<IDispatch>(static_cast<IDispatch *>(c.m_unk));
}

ComPtr<IUnknown> Variant::toUnknown() const
{
    if (m_vt == VT_UNKNOWN)
        return ComPtr<IUnknown>(m_unk);
    const Variant c = converted(VT_UNKNOWN);
    return ComPtr<IUnknown>(c.m_unk);
}

// Besides error values this accepts VT_I2, VT_I4 and VT_UI4, the types changeType allows as a
// source for VT_ERROR. Others throw.
HRESULT Variant::toError() const
{
    return static_cast<HRESULT>(converted(VT_ERROR).m_i);
}

// An array of another element type is converted element by element, so integers {1, 2} work while
// {1, 300} throws for overflow, since 300 does not fit a byte.
QByteArray Variant::toBytes() const
{
    const Variant d = dereferenced();
    if (d.m_vt == (VT_ARRAY | VT_UI1))
        return d.m_arr->bytes();
    return converted(VT_ARRAY | VT_UI1).m_arr->bytes();
}

// Returns a reference into the variant that holds the array, so it is valid only until that
// variant is changed or destroyed. References to variants are followed to the innermost one.
const SafeArray &Variant::array() const
{
    if (m_vt == (VT_BYREF | VT_VARIANT) && m_ref)
        return static_cast<const Variant *>(m_ref)->array();
    if (!(m_vt & VT_ARRAY) || (m_vt & VT_BYREF))
        throw EOleSysError(DISP_E_TYPEMISMATCH);
    return *m_arr;
}

// No conversion takes place: VT_I4 1 and VT_I8 1 differ. References are equal when they point to
// the same variable, not when the variables hold equal values, and that test must precede the
// array test because such a variant owns no array. Floating values compare as usual, so NaN is
// unequal to itself.
bool operator==(const Variant &a, const Variant &b)
{
    if (a.m_vt != b.m_vt)
        return false;
    const VARTYPE t = a.m_vt;
    if (t == VT_BSTR)
        return a.m_s == b.m_s;
    if (t & VT_BYREF)
        return a.m_ref == b.m_ref;
    if (t & VT_ARRAY)
        return *a.m_arr == *b.m_arr;
    if (t == VT_DISPATCH || t == VT_UNKNOWN)
        return sameObject(a.m_unk, b.m_unk);
    if (t == VT_R4 || t == VT_R8 || t == VT_DATE)
        return a.m_d == b.m_d;
    return a.m_i == b.m_i;
}

QString Variant::debugText() const
{
    // Indexed by the numeric type code, so the order must follow the VT_ constants. The entry "15"
    // fills a code without a constant and keeps VT_I1 at index 16.
    static const char *const names[] = {"VT_EMPTY", "VT_NULL", "VT_I2", "VT_I4", "VT_R4",
                                        "VT_R8", "VT_CY", "VT_DATE", "VT_BSTR", "VT_DISPATCH",
                                        "VT_ERROR", "VT_BOOL", "VT_VARIANT", "VT_UNKNOWN",
                                        "VT_DECIMAL", "15", "VT_I1", "VT_UI1", "VT_UI2",
                                        "VT_UI4", "VT_I8", "VT_UI8", "VT_INT", "VT_UINT"};
    const VARTYPE base = m_vt & VT_TYPEMASK;
    QString name = base < std::size(names) ? QLatin1String(names[base]) : QString::number(base);
    if (m_vt & VT_ARRAY)
        name.prepend(QLatin1String("VT_ARRAY|"));
    // The referenced value is printed by a recursive call, for example "VT_BYREF|VT_I4 -> VT_I4
    // 42".
    if (m_vt & VT_BYREF)
        return QLatin1String("VT_BYREF|") + name + QLatin1String(" -> ") + dereferenced().debugText();
    Variant text;
    if (base == VT_DISPATCH || base == VT_UNKNOWN)
        return name + QString::asprintf(" %p", static_cast<void *>(m_unk));
    // Values that have no text form, such as null, fail to convert and are shown by their type
    // name alone.
    if (SUCCEEDED(changeType(text, VT_BSTR, VARIANT_ALPHABOOL | VARIANT_NOVALUEPROP)))
        return name + QLatin1Char(' ') + text.m_s;
    return name;
}

// Date and time are taken as they stand, without a time zone conversion. Six in the morning on
// 1899-12-29 has days = -1 and fraction = 0.25 and gives -1.25, not -0.75.
double Variant::dateFromDateTime(const QDateTime &dt)
{
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(dt.date());
    const double fraction = dt.time().msecsSinceStartOfDay() / kMsecsPerDay;
    // Before the epoch the fraction still counts forward from midnight, so
    // the value is the day minus the fraction (automation's own layout).
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime Variant::dateTimeFromDate(double oleDate)
{
    static const QDate epoch(1899, 12, 30);
    // The range automation's dates cover (100-01-01 to 9999-12-31); beyond
    // it the day count would not fit an integer.
    if (!(oleDate >= -657434.0 && oleDate < 2958466.0))
        return {};
    // Truncation and the absolute value undo the layout used before the epoch: -1.25 splits into
    // day -1 and fraction 0.25, which is 1899-12-29 06:00. Using floor would give day -2 instead.
    const double whole = std::trunc(oleDate);
    const double fraction = std::fabs(oleDate - whole);
    // Rounding to whole milliseconds removes the small error of the binary fraction. A fraction
    // just below 1 can round up to a full day, which addMSecs carries into the next date.
    const qint64 msecs = std::llround(fraction * kMsecsPerDay);
    QDateTime dt(epoch.addDays(static_cast<qint64>(whole)), QTime(0, 0));
    return dt.addMSecs(msecs);
}

void PrintTo(const Variant &v, std::ostream *os)
{
    *os << v.debugText().toStdString();
}
