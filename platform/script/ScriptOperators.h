#pragma once
// The language's operators on values. Integer subtypes keep their width and
// widen on overflow (Byte, Integer, Long, then Double), Null propagates, a
// text operand of an arithmetic operator is read as a Double, and the
// comparison rules tell numbers from texts as the language does. The common
// Long and Double cases are inline so that a loop of arithmetic allocates
// nothing and calls nothing.

#include "platform/script/ScriptValue.h"

namespace vbs {

enum class BinOp : uint8_t {
    Add, Sub, Mul, Div, IntDiv, Mod, Pow, Concat,
    Eq, Ne, Lt, Gt, Le, Ge, Is,
    And, Or, Xor, Eqv, Imp,
};

Value addSlow(const Value &a, const Value &b);
Value subSlow(const Value &a, const Value &b);
Value mulSlow(const Value &a, const Value &b);
Value divide(const Value &a, const Value &b);
Value intDivide(const Value &a, const Value &b);
Value modSlow(const Value &a, const Value &b);
Value power(const Value &a, const Value &b);
Value concat(const Value &a, const Value &b);
Value negate(const Value &a);
Value logicalNot(const Value &a);
Value logical(BinOp op, const Value &a, const Value &b);
bool sameObject(const Value &a, const Value &b);

// Comparison result: -1, 0, 1, or 2 when an operand is Null. hardA/hardB
// tell that an operand is a literal of the program text, which the language
// converts to the other operand's kind instead of ordering numbers before
// texts. textCompare compares texts without regard to case.
int compareSlow(const Value &a, const Value &b, bool hardA, bool hardB, bool textCompare = false);

inline Value add(const Value &a, const Value &b)
{
    if (a.vt() == VT_I4 && b.vt() == VT_I4) {
        const int64_t r = a.rawInt() + b.rawInt();
        if (r >= INT32_MIN && r <= INT32_MAX)
            return Value::lng(int32_t(r));
    } else if (a.vt() == VT_R8 && b.vt() == VT_R8) {
        return Value::dbl(a.rawDouble() + b.rawDouble());
    }
    return addSlow(a, b);
}

inline Value sub(const Value &a, const Value &b)
{
    if (a.vt() == VT_I4 && b.vt() == VT_I4) {
        const int64_t r = a.rawInt() - b.rawInt();
        if (r >= INT32_MIN && r <= INT32_MAX)
            return Value::lng(int32_t(r));
    } else if (a.vt() == VT_R8 && b.vt() == VT_R8) {
        return Value::dbl(a.rawDouble() - b.rawDouble());
    }
    return subSlow(a, b);
}

inline Value mul(const Value &a, const Value &b)
{
    if (a.vt() == VT_I4 && b.vt() == VT_I4) {
        const int64_t r = a.rawInt() * b.rawInt();
        if (r >= INT32_MIN && r <= INT32_MAX)
            return Value::lng(int32_t(r));
    } else if (a.vt() == VT_R8 && b.vt() == VT_R8) {
        return Value::dbl(a.rawDouble() * b.rawDouble());
    }
    return mulSlow(a, b);
}

inline Value mod(const Value &a, const Value &b)
{
    if ((a.vt() == VT_I4 || a.vt() == VT_I2) && (b.vt() == VT_I4 || b.vt() == VT_I2) && b.rawInt() != 0) {
        const int64_t r = a.rawInt() % b.rawInt();
        return a.vt() == VT_I2 && b.vt() == VT_I2 ? Value::integer(int16_t(r)) : Value::lng(int32_t(r));
    }
    return modSlow(a, b);
}

inline int compare(const Value &a, const Value &b, bool hardA = false, bool hardB = false)
{
    if (a.vt() == VT_I4 && b.vt() == VT_I4)
        return a.rawInt() < b.rawInt() ? -1 : a.rawInt() > b.rawInt() ? 1 : 0;
    return compareSlow(a, b, hardA, hardB);
}

Value binary(BinOp op, const Value &a, const Value &b, bool hardA = false, bool hardB = false);

} // namespace vbs
