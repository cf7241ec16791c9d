#include "platform/script/ScriptOperators.h"

#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptError.h"

#include <cmath>

namespace vbs {

namespace {

// The order carries meaning: the larger rank of two operands decides the result type, and tests
// such as rank <= RI8 select all integer types at once.
constexpr int RByte = 1, RInt = 2, RLong = 3, RI8 = 4, RSingle = 5, RDouble = 6, RCurrency = 7, RDate = 8;

// Boolean shares the Integer rank, so True + True gives the Integer -2. Null has no rank and
// raises a type mismatch, so callers must deal with Null first.
int rankOf(VARTYPE vt)
{
    switch (vt) {
    case VT_UI1: return RByte;
    case VT_I2: case VT_BOOL: return RInt;
    case VT_I4: return RLong;
    case VT_I8: return RI8;
    case VT_R4: return RSingle;
    case VT_R8: return RDouble;
    case VT_CY: return RCurrency;
    case VT_DATE: return RDate;
    default: raise(ErrTypeMismatch);
    }
}

// An integer result in the narrowest of the rank's widening steps that holds it.
Value fitInteger(int64_t r, int rank)
{
    // A result that does not fit falls to the next test. Byte 200 + Byte 100 fails here and
    // becomes the Integer 300, and Byte 1 - Byte 2 becomes the Integer -1. A Long result is not
    // narrowed, however small it is.
    if (rank == RByte && r >= 0 && r <= 255)
        return Value::byte(uint8_t(r));
    if (rank <= RInt && r >= INT16_MIN && r <= INT16_MAX)
        return Value::integer(int16_t(r));
    if (rank <= RLong && r >= INT32_MIN && r <= INT32_MAX)
        return Value::lng(int32_t(r));
    if (rank == RI8)
        return Value::i8(r);
    return Value::dbl(double(r));
}

Value checkedDate(double d)
{
    // Written as a negated range test so that NaN, which fails both comparisons, also raises the
    // error.
    if (!(d >= -657434.0 && d < 2958466.0))
        raise(ErrOverflow);
    return Value::date(d);
}

Value operandOf(const Value &v)
{
    return v.isObject() ? defaultValue(v) : v;
}

enum class Arith { Add, Sub, Mul };

// Shared body of +, - and *. The caller has already replaced objects by their default values.
Value arith(Arith op, const Value &a0, const Value &b0)
{
    const Value x = toNumber(a0), y = toNumber(b0);
    // Must come before rankOf(), which raises a type mismatch on Null instead of passing it on.
    if (x.isNull() || y.isNull())
        return Value::null();
    int rx = rankOf(x.vt()), ry = rankOf(y.vt());
    int rank = std::max(rx, ry);
    // A Single has 24 bits of precision and cannot hold every Long, for example 16777217, so this
    // mix is computed as a Double.
    if (rank == RSingle && (rx == RLong || ry == RLong || rx == RI8 || ry == RI8))
        rank = RDouble;
    if (rank <= RI8) {
        int64_t r;
        bool overflow = false;
        switch (op) {
        case Arith::Add: overflow = __builtin_add_overflow(x.rawInt(), y.rawInt(), &r); break;
        case Arith::Sub: overflow = __builtin_sub_overflow(x.rawInt(), y.rawInt(), &r); break;
        default: overflow = __builtin_mul_overflow(x.rawInt(), y.rawInt(), &r); break;
        }
        // This needs a 64-bit operand, since two Longs multiply to at most 2^62. The result is
        // then recomputed as a Double, at the cost of exact digits.
        if (overflow) {
            const double dx = double(x.rawInt()), dy = double(y.rawInt());
            return Value::dbl(op == Arith::Add ? dx + dy : op == Arith::Sub ? dx - dy : dx * dy);
        }
        return fitInteger(r, rank);
    }
    if (rank == RCurrency) {
        // Currency is an integer scaled by 10000, so a product carries the scale twice and is
        // divided once: 1.5 * 2 is 15000 * 20000 / 10000 = 30000, which reads as 3.
        const long double cx = (long double)toCurrency(x), cy = (long double)toCurrency(y);
        long double r = op == Arith::Add ? cx + cy : op == Arith::Sub ? cx - cy : cx * cy / 10000.0L;
        r = std::nearbyintl(r);
        // Checked before the cast, because converting an out-of-range floating value to int64_t is
        // undefined.
        if (r < -9.2233720368547758e18L || r > 9.2233720368547758e18L)
            raise(ErrOverflow);
        return Value::currency(int64_t(r));
    }
    const double dx = toDouble(x), dy = toDouble(y);
    const double r = op == Arith::Add ? dx + dy : op == Arith::Sub ? dx - dy : dx * dy;
    if (rank == RDate) {
        // The difference of two dates is a number of days, so it is a Double. A date plus or minus
        // a plain number stays a date and has to pass the range check.
        if (op == Arith::Mul || (op == Arith::Sub && rx == RDate && ry == RDate))
            return Value::dbl(r);
        return checkedDate(r);
    }
    if (std::isinf(r) || std::isnan(r))
        raise(ErrOverflow);
    if (rank == RSingle) {
        // The sum is computed in double precision and then narrowed. 3e38 + 3e38 exceeds the
        // largest Single, so it is returned as a Double rather than as an error.
        const float f = float(r);
        if (std::isinf(f))
            return Value::dbl(r);
        return Value::single(f);
    }
    return Value::dbl(r);
}

// An operand of \, Mod and the logical operators: rounded to a whole
// number; reports whether it stays in the Integer width.
int64_t wholeOperand(const Value &v, int &rank)
{
    // The words true and false count as -1 and 0 here, in any case and with surrounding blanks.
    // Other text goes through toNumber().
    if (v.isString()) {
        const QString t = v.rawString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            rank = RInt;
            return -1;
        }
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            rank = RInt;
            return 0;
        }
    }
    const Value n = toNumber(v);
    rank = rankOf(n.vt());
    if (rank <= RI8)
        return n.rawInt();
    rank = RLong;
    return toLong(n);
}

} // namespace

// Null joined to Null is Null, but a single Null counts as empty text. Operands go straight to
// toStr() without operandOf(), and the length limit is tested before the joined text is built.
Value concat(const Value &a0, const Value &b0)
{
    if (a0.isNull() && b0.isNull())
        return Value::null();
    if (a0.isArray() || b0.isArray())
        raise(ErrTypeMismatch);
    if (a0.isString() && b0.isString()) {
        if (a0.rawString().size() + b0.rawString().size() > kMaxStringLength)
            raise(14);
        return Value::str(a0.rawString() + b0.rawString());
    }
    QString s = a0.isNull() ? QString() : toStr(a0);
    const QString t = b0.isNull() ? QString() : toStr(b0);
    if (s.size() + t.size() > kMaxStringLength)
        raise(14);
    s += t;
    return Value::str(std::move(s));
}

// Two texts are joined, while a text and a number are added, so "1" + 2 is 3. The inline add()
// also lands here when two Longs overflow: 2147483647 + 1 comes out of arith() as a Double.
Value addSlow(const Value &a0, const Value &b0)
{
    const Value a = operandOf(a0), b = operandOf(b0);
    if (a.isNull() || b.isNull())
        return Value::null();
    if (a.isString() && b.isString())
        return concat(a, b);
    // Adding Empty hands the text back unchanged. Going on to arith() would try to read it as a
    // number.
    if (a.isString() && b.isEmpty())
        return a;
    if (b.isString() && a.isEmpty())
        return b;
    return arith(Arith::Add, a, b);
}

Value subSlow(const Value &a0, const Value &b0)
{
    return arith(Arith::Sub, operandOf(a0), operandOf(b0));
}

Value mulSlow(const Value &a0, const Value &b0)
{
    return arith(Arith::Mul, operandOf(a0), operandOf(b0));
}

Value divide(const Value &a0, const Value &b0)
{
    const Value x = toNumber(operandOf(a0)), y = toNumber(operandOf(b0));
    if (x.isNull() || y.isNull())
        return Value::null();
    const double dx = toDouble(x), dy = toDouble(y);
    // Zero divided by zero raises an overflow, and any other number divided by zero raises
    // division by zero.
    if (dy == 0)
        raise(dx == 0 ? ErrOverflow : ErrDivByZero);
    const double r = dx / dy;
    if (std::isinf(r))
        raise(ErrOverflow);
    if (x.vt() == VT_R4 && y.vt() == VT_R4)
        return Value::single(float(r));
    return Value::dbl(r);
}

Value intDivide(const Value &a0, const Value &b0)
{
    const Value a = operandOf(a0), b = operandOf(b0);
    if (a.isNull() || b.isNull())
        return Value::null();
    int ra, rb;
    const int64_t x = wholeOperand(a, ra), y = wholeOperand(b, rb);
    if (y == 0)
        raise(ErrDivByZero);
    const int rank = std::max(std::max(ra, rb), RInt);
    // This quotient does not fit in 64 bits, and C++ leaves the division undefined.
    if (x == INT64_MIN && y == -1)
        raise(ErrOverflow);
    return fitInteger(x / y, ra == RByte && rb == RByte ? RByte : rank);
}

Value modSlow(const Value &a0, const Value &b0)
{
    const Value a = operandOf(a0), b = operandOf(b0);
    if (a.isNull() || b.isNull())
        return Value::null();
    int ra, rb;
    const int64_t x = wholeOperand(a, ra), y = wholeOperand(b, rb);
    if (y == 0)
        raise(ErrDivByZero);
    const int rank = std::max(std::max(ra, rb), RInt);
    // A remainder by -1 is 0 in any case; skipping the division avoids the undefined INT64_MIN %
    // -1. The sign follows the left operand, so -7 Mod 3 is -1.
    return fitInteger(y == -1 ? 0 : x % y, ra == RByte && rb == RByte ? RByte : rank);
}

Value power(const Value &a0, const Value &b0)
{
    const Value x = toNumber(operandOf(a0)), y = toNumber(operandOf(b0));
    if (x.isNull() || y.isNull())
        return Value::null();
    const double dx = toDouble(x), dy = toDouble(y);
    // Both tests precede std::pow() because it would answer with NaN or infinity, which the check
    // below would report as an overflow instead of these more exact errors.
    if (dx < 0 && dy != std::trunc(dy))
        raise(ErrInvalidCall);
    if (dx == 0 && dy < 0)
        raise(ErrDivByZero);
    const double r = std::pow(dx, dy);
    if (std::isinf(r) || std::isnan(r))
        raise(ErrOverflow);
    return Value::dbl(r);
}

Value negate(const Value &a0)
{
    const Value a = toNumber(operandOf(a0));
    switch (a.vt()) {
    case VT_NULL: return a;
    // Negating may need a wider type: Byte 200 becomes the Integer -200, Integer -32768 the Long
    // 32768, and True the Integer 1.
    case VT_UI1: case VT_I2: case VT_BOOL: return fitInteger(-a.rawInt(), RInt);
    case VT_I4: return fitInteger(-a.rawInt(), RLong);
    case VT_I8:
        if (a.rawInt() == INT64_MIN)
            return Value::dbl(-double(a.rawInt()));
        return Value::i8(-a.rawInt());
    case VT_R4: return Value::single(-float(a.rawDouble()));
    case VT_R8: return Value::dbl(-a.rawDouble());
    case VT_DATE: return checkedDate(-a.rawDouble());
    case VT_CY:
        if (a.rawInt() == INT64_MIN)
            raise(ErrOverflow);
        return Value::currency(-a.rawInt());
    default: raise(ErrTypeMismatch);
    }
}

Value logicalNot(const Value &a0)
{
    const Value a = operandOf(a0);
    if (a.isNull())
        return a;
    if (a.vt() == VT_BOOL)
        return Value::boolean(a.rawInt() == 0);
    // Handled before wholeOperand(), which would turn these words into integers and lose the
    // Boolean result.
    if (a.isString()) {
        const QString t = a.rawString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return Value::boolean(false);
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return Value::boolean(true);
    }
    int rank;
    const int64_t x = wholeOperand(a, rank);
    // The cast keeps the low eight bits: Not on Byte 5 computes -6 and returns 250, whereas
    // Integer 5 gives -6.
    if (rank == RByte)
        return Value::byte(uint8_t(~x));
    if (rank == RI8)
        return Value::i8(~x);
    return fitInteger(~x, std::max(rank, RInt));
}

Value logical(BinOp op, const Value &a0, const Value &b0)
{
    const Value a = operandOf(a0), b = operandOf(b0);
    if (a.isNull() || b.isNull()) {
        // With one Null the result is known only when the other operand settles every bit: 0 And
        // Null is 0, and -1 Or Null is -1. Xor and Eqv have no such operand and give Null.
        const Value &other = a.isNull() ? b : a;
        if (other.isNull())
            return Value::null();
        int rank;
        const int64_t o = wholeOperand(other, rank);
        switch (op) {
        case BinOp::And:
            if (o == 0)
                return other.vt() == VT_BOOL ? Value::boolean(false) : fitInteger(0, std::max(rank, RInt));
            return Value::null();
        case BinOp::Or:
            if (o == -1)
                return other.vt() == VT_BOOL ? Value::boolean(true) : fitInteger(-1, std::max(rank, RInt));
            return Value::null();
        case BinOp::Imp:
            // False Imp Null is True; Null Imp True is True.
            if (a.isNull() ? o == -1 : o == 0)
                return other.vt() == VT_BOOL ? Value::boolean(true) : fitInteger(-1, std::max(rank, RInt));
            return Value::null();
        default: return Value::null();
        }
    }
    int ra, rb;
    const int64_t x = wholeOperand(a, ra), y = wholeOperand(b, rb);
    int64_t r = 0;
    switch (op) {
    case BinOp::And: r = x & y; break;
    case BinOp::Or: r = x | y; break;
    case BinOp::Xor: r = x ^ y; break;
    case BinOp::Eqv: r = ~(x ^ y); break;
    default: r = ~x | y; break;
    }
    if (a.vt() == VT_BOOL && b.vt() == VT_BOOL)
        return Value::boolean(r != 0);
    if (ra == RByte && rb == RByte)
        return Value::byte(uint8_t(r));
    const int rank = std::max(std::max(ra, rb), RInt);
    if (rank == RI8)
        return Value::i8(r);
    // Bit operations on sign-extended operands stay within the wider operand's width, so these
    // casts drop nothing.
    return rank == RInt ? Value::integer(int16_t(r)) : Value::lng(int32_t(r));
}

bool sameObject(const Value &a0, const Value &b0)
{
    if (!a0.isObject() || !b0.isObject())
        raise(ErrObjectRequired);
    IUnknown *a = a0.rawUnknown(), *b = b0.rawUnknown();
    if (!a || !b)
        return a == b;
    if (a == b)
        return true;
    // Pointers to two interfaces of one object may differ. COM guarantees a single IUnknown
    // pointer per object, so that is what gets compared, and each reference obtained is released.
    IUnknown *ia = nullptr, *ib = nullptr;
    a->QueryInterface(IID_IUnknown, reinterpret_cast<void **>(&ia));
    b->QueryInterface(IID_IUnknown, reinterpret_cast<void **>(&ib));
    const bool same = ia == ib;
    if (ia)
        ia->Release();
    if (ib)
        ib->Release();
    return same;
}

namespace {

int sign(long double d)
{
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

long double numericOf(const Value &v)
{
    switch (v.vt()) {
    case VT_CY: return (long double)v.rawInt() / 10000.0L;
    case VT_R4: case VT_R8: case VT_DATE: return v.rawDouble();
    case VT_EMPTY: return 0;
    default:
        if (v.isIntegral())
            return (long double)v.rawInt();
        raise(ErrTypeMismatch);
    }
}

int textCompare(const QString &a, const QString &b, bool text)
{
    // The result is cut down to -1, 0 or 1 because compareSlow() uses 2 to mean Null, and
    // QString::compare() may return any integer.
    const int c = text ? a.compare(b, Qt::CaseInsensitive) : a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace

int compareSlow(const Value &a0, const Value &b0, bool hardA, bool hardB, bool text)
{
    const Value a = operandOf(a0), b = operandOf(b0);
    if (a.isNull() || b.isNull())
        return 2;
    if (a.isArray() || b.isArray() || a.vt() == VT_ERROR || b.vt() == VT_ERROR)
        raise(ErrTypeMismatch);
    const bool sa = a.isString(), sb = b.isString();
    if (sa && sb)
        return textCompare(a.rawString(), b.rawString(), text);
    if (a.isEmpty() && b.isEmpty())
        return 0;
    // Empty takes the other operand's kind: it compares as "" with a text and as 0 with a number.
    if (a.isEmpty())
        return sb ? textCompare(QString(), b.rawString(), text) : sign(0 - numericOf(b));
    if (b.isEmpty())
        return sa ? textCompare(a.rawString(), QString(), text) : sign(numericOf(a));
    if (!sa && !sb)
        return sign(numericOf(a) - numericOf(b));
    // One number, one text.
    const Value &s = sa ? a : b;
    const Value &n = sa ? b : a;
    const bool hardNumber = sa ? hardB : hardA;
    const bool hardText = sa ? hardA : hardB;
    int r;
    // From here r orders the text against the number. With s = "10", the test s > 9 parses 10 and
    // yields 1. When both are variables, a number sorts below any text, so 5 and "5" are unequal.
    if (hardNumber) {
        double d;
        // a literal number reads the text as a number when it is one
        r = parseNumber(s.rawString(), d) ? sign((long double)d - numericOf(n)) : 1;
    } else if (hardText) {
        r = textCompare(s.rawString(), toStr(n), text);
    } else {
        r = 1; // a number is less than a text
    }
    // Flips the order when the number stood on the left.
    return sa ? r : -r;
}

Value binary(BinOp op, const Value &a, const Value &b, bool hardA, bool hardB)
{
    switch (op) {
    case BinOp::Add: return add(a, b);
    case BinOp::Sub: return sub(a, b);
    case BinOp::Mul: return mul(a, b);
    case BinOp::Div: return divide(a, b);
    case BinOp::IntDiv: return intDivide(a, b);
    case BinOp::Mod: return mod(a, b);
    case BinOp::Pow: return power(a, b);
    case BinOp::Concat: return concat(a, b);
    case BinOp::Is: return Value::boolean(sameObject(a, b));
    case BinOp::Eq: case BinOp::Ne: case BinOp::Lt: case BinOp::Gt: case BinOp::Le: case BinOp::Ge: {
        const int c = compare(a, b, hardA, hardB);
        // Tested first, since 2 would otherwise satisfy <>, > and >=.
        if (c == 2)
            return Value::null();
        bool r = false;
        switch (op) {
        case BinOp::Eq: r = c == 0; break;
        case BinOp::Ne: r = c != 0; break;
        case BinOp::Lt: r = c < 0; break;
        case BinOp::Gt: r = c > 0; break;
        case BinOp::Le: r = c <= 0; break;
        default: r = c >= 0; break;
        }
        return Value::boolean(r);
    }
    default: return logical(op, a, b);
    }
}

} // namespace vbs
