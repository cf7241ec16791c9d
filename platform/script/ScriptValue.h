#pragma once
// The value of every script variable: a variant of the language's subtypes.
//
// Numbers, Booleans, dates and Empty/Null live in the value itself, so that
// arithmetic never allocates; texts share Qt's implicitly shared strings,
// objects hold one reference, and arrays are counted and copied on the first
// write through a second holder, which gives the language's value semantics
// for arrays (assignment copies) at the cost of a copy only when one is
// needed. The subtype codes are the automation VARTYPE codes, so VarType
// answers them directly and values cross to hosts unchanged.

#include "platform/com/Dispatch.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vbs {

class ScriptArray;

// The longest text a script may build; beyond it Out of string space (14)
// instead of the machine's memory.
inline constexpr qsizetype kMaxStringLength = 64 * 1024 * 1024;

class Value
{
public:
    Value() noexcept : m_vt(VT_EMPTY) { m_i = 0; }
    Value(const Value &o) : m_vt(o.m_vt)
    {
        if (o.isHeap())
            copyHeap(o);
        else
            m_i = o.m_i;
    }
    Value(Value &&o) noexcept : m_vt(o.m_vt)
    {
        if (o.m_vt == VT_BSTR) {
            new (&m_s) QString(std::move(o.m_s));
            o.m_s.~QString();
        } else {
            m_i = o.m_i;
        }
        o.m_vt = VT_EMPTY;
        o.m_i = 0;
    }
    Value &operator=(const Value &o)
    {
        if (this != &o) {
            if (!isHeap() && !o.isHeap()) {
                m_vt = o.m_vt;
                m_i = o.m_i;
            } else {
                Value copy(o);
                *this = std::move(copy);
            }
        }
        return *this;
    }
    Value &operator=(Value &&o) noexcept
    {
        if (this != &o) {
            if (isHeap())
                releaseHeap();
            m_vt = o.m_vt;
            if (o.m_vt == VT_BSTR) {
                new (&m_s) QString(std::move(o.m_s));
                o.m_s.~QString();
            } else {
                m_i = o.m_i;
            }
            o.m_vt = VT_EMPTY;
            o.m_i = 0;
        }
        return *this;
    }
    ~Value()
    {
        if (isHeap())
            releaseHeap();
    }

    static Value null() { return Value(VT_NULL, int64_t(0)); }
    static Value boolean(bool b) { return Value(VT_BOOL, b ? int64_t(-1) : int64_t(0)); }
    static Value integer(int16_t v) { return Value(VT_I2, int64_t(v)); }
    static Value lng(int32_t v) { return Value(VT_I4, int64_t(v)); }
    static Value byte(uint8_t v) { return Value(VT_UI1, int64_t(v)); }
    static Value i8(int64_t v) { return Value(VT_I8, v); }
    static Value dbl(double v) { Value r; r.m_vt = VT_R8; r.m_d = v; return r; }
    static Value single(float v) { Value r; r.m_vt = VT_R4; r.m_d = v; return r; }
    static Value date(double v) { Value r; r.m_vt = VT_DATE; r.m_d = v; return r; }
    static Value currency(int64_t scaled) { return Value(VT_CY, scaled); }
    static Value error(int32_t code) { return Value(VT_ERROR, int64_t(code)); }
    static Value missing() { return error(int32_t(DISP_E_PARAMNOTFOUND)); }
    static Value str(QString s) { Value r; r.m_vt = VT_BSTR; new (&r.m_s) QString(std::move(s)); return r; }
    // Takes a new reference to object; a null object is Nothing.
    static Value object(IDispatch *object);
    static Value unknown(IUnknown *object);
    static Value nothing() { return object(nullptr); }
    // Takes over one reference to array.
    static Value array(ScriptArray *array);

    VARTYPE vt() const { return m_vt; }
    bool isEmpty() const { return m_vt == VT_EMPTY; }
    bool isNull() const { return m_vt == VT_NULL; }
    bool isString() const { return m_vt == VT_BSTR; }
    bool isObject() const { return m_vt == VT_DISPATCH || m_vt == VT_UNKNOWN; }
    bool isArray() const { return (m_vt & VT_ARRAY) != 0; }
    bool isMissing() const { return m_vt == VT_ERROR && int32_t(m_i) == int32_t(DISP_E_PARAMNOTFOUND); }
    // The integer subtypes held in m_i (Boolean included).
    bool isIntegral() const
    {
        return m_vt == VT_I4 || m_vt == VT_I2 || m_vt == VT_BOOL || m_vt == VT_UI1 || m_vt == VT_I8;
    }
    bool isFloating() const { return m_vt == VT_R8 || m_vt == VT_R4 || m_vt == VT_DATE; }

    int64_t rawInt() const { return m_i; }
    double rawDouble() const { return m_d; }
    const QString &rawString() const { return m_s; }
    IDispatch *rawObject() const { return m_vt == VT_DISPATCH ? static_cast<IDispatch *>(m_unk) : nullptr; }
    IUnknown *rawUnknown() const { return m_unk; }
    ScriptArray *rawArray() const { return m_arr; }
    // The array for writing: a shared array is copied first.
    ScriptArray *mutableArray();

    // Automation variants: in for results and arguments of host calls (a
    // reference is followed, a safe array becomes a script array), out for
    // arguments passed to hosts.
    static Value fromVariant(const Variant &v);
    Variant toVariant() const;

private:
    Value(VARTYPE vt, int64_t i) : m_vt(vt) { m_i = i; }
    // Texts, objects and arrays own something; every other subtype is plain bits.
    // (Stored subtypes below VT_ARRAY are all under 32.)
    bool isHeap() const { return m_vt >= VT_ARRAY || ((0x2300u >> m_vt) & 1u); }
    void copyHeap(const Value &o);
    void releaseHeap() noexcept;

    VARTYPE m_vt;
    union {
        int64_t m_i;
        double m_d;
        IUnknown *m_unk;
        ScriptArray *m_arr;
        QString m_s;
    };
};

// The language's arrays: up to 60 dimensions of Variants (or of bytes, for a
// host's byte array), each from its lower bound (0 for arrays the script
// makes). Counted by its holders; see Value.
class ScriptArray
{
public:
    struct Bound
    {
        int32_t lower = 0;
        int32_t count = 0;
    };
    // The largest element count one array may have; beyond it ReDim gives
    // Out of memory instead of taking the machine's memory.
    static constexpr int64_t kMaxElements = 16 * 1024 * 1024;

    explicit ScriptArray(std::vector<Bound> bounds, VARTYPE elementType = VT_VARIANT);
    static ScriptArray *fromValues(std::vector<Value> values);
    // A copy of the elements and bounds with one holder and no locks.
    ScriptArray *clone() const;

    int dimensions() const { return int(m_bounds.size()); }
    const Bound &bound(int dim) const { return m_bounds[size_t(dim)]; }
    int64_t count() const { return int64_t(m_items.size()); }
    VARTYPE elementType() const { return m_elementType; }
    // Element by one index per dimension; Subscript out of range outside.
    Value &at(const int32_t *indices, int n);
    Value &flat(int64_t i) { return m_items[size_t(i)]; }
    std::vector<Value> &items() { return m_items; }
    // ReDim: new bounds; Preserve keeps the elements while only the last
    // dimension changes (the language's rule).
    void redim(const std::vector<Bound> &bounds, bool preserve);

    bool fixedSize = false; // declared with bounds by Dim: ReDim refuses it
    int locks = 0;          // For Each over it, or an element passed ByRef: Erase and ReDim refuse it
    int refs = 1;
    // Of refs, the holds of calls that got an element by reference: they
    // keep the array alive but do not share it, so writes still go to it.
    int byRefHolds = 0;

private:
    std::vector<Bound> m_bounds;
    std::vector<Value> m_items;
    VARTYPE m_elementType;
};

} // namespace vbs
