/*
 * Implements the tagged script value, its array storage and the conversions to and from Variant.
 * Strings, arrays and objects go through copyHeap and releaseHeap, which copy the string or adjust
 * a reference count. Copied arrays are shared until mutableArray separates them for writing.
 * Elements lie in one flat list with the first index moving fastest, an order that at, redim and
 * both conversions depend on.
 */
#include "platform/script/ScriptValue.h"

#include "platform/com/SafeArray.h"
#include "platform/script/ScriptError.h"

namespace vbs {

// Adds its own reference, so the caller keeps the one it has. A null pointer still gives a value
// tagged as an object.
Value Value::object(IDispatch *object)
{
    Value r;
    r.m_vt = VT_DISPATCH;
    r.m_unk = object;
    if (object)
        object->AddRef();
    return r;
}

Value Value::unknown(IUnknown *object)
{
    if (!object)
        return nothing();
    IDispatch *disp = nullptr;
    // An object that offers IDispatch is stored under that tag, so later code can treat both
    // origins alike.
    if (SUCCEEDED(object->QueryInterface(IID_IDispatch, reinterpret_cast<void **>(&disp))) && disp) {
        Value r;
        r.m_vt = VT_DISPATCH;
        r.m_unk = disp; // QueryInterface took the reference
        return r;
    }
    Value r;
    r.m_vt = VT_UNKNOWN;
    r.m_unk = object;
    object->AddRef();
    return r;
}

// Takes over the caller's reference without adding one, unlike object(). The tag combines the
// array flag with the element type.
Value Value::array(ScriptArray *array)
{
    Value r;
    r.m_vt = VT_ARRAY | array->elementType();
    r.m_arr = array;
    return r;
}

// Fills the payload according to o's tag and leaves m_vt to the caller. This value must not own a
// payload at this point, since nothing is released first.
void Value::copyHeap(const Value &o)
{
    if (o.m_vt == VT_BSTR) {
        new (&m_s) QString(o.m_s);
    } else if (o.m_vt & VT_ARRAY) {
        m_arr = o.m_arr;
        ++m_arr->refs;
    } else {
        m_unk = o.m_unk;
        if (m_unk)
            m_unk->AddRef();
    }
}

void Value::releaseHeap() noexcept
{
    const VARTYPE vt = m_vt;
    // The tag is cleared before anything is released: Release can run script code that reaches
    // this value again, and it must then find Empty rather than a payload to release twice.
    m_vt = VT_EMPTY;
    if (vt == VT_BSTR) {
        m_s.~QString();
    } else if (vt & VT_ARRAY) {
        ScriptArray *a = m_arr;
        if (--a->refs == 0)
            delete a;
    } else if (IUnknown *u = m_unk) {
        u->Release(); // may run a script class's Terminate
    }
    m_i = 0;
}

ScriptArray *ScriptArray::clone() const
{
    auto *copy = new ScriptArray(*this);
    // The copy constructor duplicated the counters too, but the holds and locks belong to the
    // original; the copy starts with one owner.
    copy->refs = 1;
    copy->locks = 0;
    copy->byRefHolds = 0;
    return copy;
}

// Gives the array for writing, or null if this is not an array. With refs 2 and no holds, another
// value shares it, so this one moves to a clone and the old count drops to 1. With refs 2 and one
// hold, the only owner writes in place.
ScriptArray *Value::mutableArray()
{
    if (!(m_vt & VT_ARRAY))
        return nullptr;
    if (m_arr->refs - m_arr->byRefHolds > 1) {
        ScriptArray *copy = m_arr->clone();
        --m_arr->refs;
        m_arr = copy;
    }
    return m_arr;
}

Value Value::fromVariant(const Variant &in)
{
    // References are resolved first, so the switch sees only the types of actual values.
    const Variant v = in.isByRef() ? in.dereferenced() : in;
    switch (v.vt()) {
    case VT_EMPTY: return Value();
    case VT_NULL: return null();
    case VT_I1: case VT_I2: return integer(v.toShort());
    // An unsigned 16-bit value can reach 65535, which does not fit a signed 16-bit integer, hence
    // the wider type.
    case VT_I4: case VT_INT: case VT_UI2: return lng(v.toInt());
    case VT_UI4: case VT_UINT: {
        const int64_t x = v.toInt64();
        // 3000000000 exceeds INT32_MAX and becomes a 64-bit value; 7 stays a 32-bit one.
        return x <= INT32_MAX ? lng(int32_t(x)) : i8(x);
    }
    case VT_I8: return i8(v.toInt64());
    case VT_UI8: {
        const int64_t x = v.toInt64(); // overflows are the host's to avoid
        return i8(x);
    }
    case VT_UI1: return byte(uint8_t(v.toInt()));
    case VT_R4: return single(float(v.toDouble()));
    case VT_R8: return dbl(v.toDouble());
    case VT_CY: return currency(v.toCurrency());
    case VT_DATE: return date(v.toDate());
    case VT_BOOL: return boolean(v.toBool());
    case VT_BSTR: return str(v.toString());
    case VT_ERROR: return error(int32_t(v.toError()));
    case VT_DISPATCH: {
        ComPtr<IDispatch> d = v.toDispatch();
        return object(d.get());
    }
    case VT_UNKNOWN: {
        ComPtr<IUnknown> u = v.toUnknown();
        return unknown(u.get());
    }
    default: break;
    }
    if (v.isArray()) {
        const SafeArray &sa = v.array();
        std::vector<ScriptArray::Bound> bounds;
        for (int d = 0; d < sa.dimensions(); ++d)
            bounds.push_back({sa.bound(d).lower, int32_t(sa.bound(d).count)});
        // Automation keeps the first index moving fastest; so do we.
        const bool bytes = sa.elementType() == VT_UI1;
        auto *arr = new ScriptArray(bounds, bytes ? VT_UI1 : VT_VARIANT);
        if (bytes) {
            const QByteArray &b = sa.bytes();
            // Stops at the shorter of the two lengths, so neither buffer is overrun.
            for (qsizetype i = 0; i < b.size() && i < arr->count(); ++i)
                arr->flat(i) = byte(uint8_t(b[i]));
        } else {
            std::vector<int32_t> idx(size_t(sa.dimensions()));
            for (int64_t i = 0; i < arr->count(); ++i) {
                // Splits the flat position into one index per dimension. With counts 3 and 2 and
                // lower bounds 0, position 4 gives 4 % 3 = 1, then 4 / 3 = 1 and 1 % 2 = 1, so the
                // indices are (1, 1).
                int64_t rest = i;
                QList<int32_t> list;
                for (int d = 0; d < sa.dimensions(); ++d) {
                    const int64_t c = sa.bound(d).count;
                    list.append(int32_t(sa.bound(d).lower + rest % c));
                    rest /= c;
                }
                Variant e;
                // An element that cannot be read stays Empty instead of failing the whole
                // conversion.
                if (SUCCEEDED(sa.get(list, e)))
                    arr->flat(i) = fromVariant(e);
            }
        }
        return array(arr);
    }
    throw ScriptError(458);
}

Variant Value::toVariant() const
{
    switch (m_vt) {
    case VT_EMPTY: return Variant();
    case VT_NULL: return Variant::null();
    case VT_I2: return Variant(int16_t(m_i));
    case VT_I4: return Variant(int32_t(m_i));
    case VT_I8: return Variant(int64_t(m_i));
    case VT_UI1: return Variant(uint8_t(m_i));
    case VT_BOOL: return Variant(m_i != 0);
    case VT_R4: return Variant(float(m_d));
    case VT_R8: return Variant(m_d);
    case VT_DATE: return Variant::date(m_d);
    case VT_CY: return Variant::currency(m_i);
    case VT_ERROR: return Variant::error(HRESULT(m_i));
    case VT_BSTR: return Variant(m_s);
    // The cast is valid because this tag is set together with an IDispatch pointer in object() and
    // unknown().
    case VT_DISPATCH: return Variant(static_cast<IDispatch *>(m_unk));
    case VT_UNKNOWN: return Variant(m_unk);
    default: break;
    }
    if (m_vt & VT_ARRAY) {
        ScriptArray *a = m_arr;
        // Only one-dimensional byte arrays travel as a byte block. Byte arrays with more
        // dimensions take the general path below and become arrays of variants.
        if (a->elementType() == VT_UI1 && a->dimensions() == 1) {
            QByteArray bytes(qsizetype(a->count()), Qt::Uninitialized);
            for (int64_t i = 0; i < a->count(); ++i)
                bytes[qsizetype(i)] = char(a->flat(i).m_i);
            return Variant::fromBytes(bytes);
        }
        QList<SafeArray::Bound> bounds;
        for (int d = 0; d < a->dimensions(); ++d)
            bounds.append({uint32_t(a->bound(d).count), a->bound(d).lower});
        SafeArray sa(VT_VARIANT, bounds);
        for (int64_t i = 0; i < a->count(); ++i) {
            // The same index split as in fromVariant, so an array keeps its layout in both
            // directions.
            int64_t rest = i;
            QList<int32_t> list;
            for (int d = 0; d < a->dimensions(); ++d) {
                const int64_t c = a->bound(d).count;
                list.append(int32_t(a->bound(d).lower + rest % c));
                rest /= c;
            }
            // Recurses, so an array held in an element is converted as well.
            sa.put(list, a->flat(i).toVariant());
        }
        return Variant(std::move(sa));
    }
    return Variant();
}

ScriptArray::ScriptArray(std::vector<Bound> bounds, VARTYPE elementType)
    : m_bounds(std::move(bounds)), m_elementType(elementType)
{
    int64_t total = 1;
    for (const Bound &b : m_bounds) {
        if (b.count < 0)
            throw ScriptError(ErrSubscript);
        total *= b.count;
        // Tested after each dimension, so an excessive size is refused before the next
        // multiplication and before any memory is requested.
        if (total > kMaxElements)
            throw ScriptError(ErrOutOfMemory);
    }
    // The product over no dimensions would be 1, but an array without dimensions has no elements.
    if (m_bounds.empty())
        total = 0;
    m_items.resize(size_t(total), elementType == VT_UI1 ? Value::byte(0) : Value());
}

ScriptArray *ScriptArray::fromValues(std::vector<Value> values)
{
    auto *a = new ScriptArray({Bound{0, int32_t(values.size())}});
    // Replaces the Empty elements the constructor made; the bound was taken from the same vector,
    // so size and bound agree.
    a->m_items = std::move(values);
    return a;
}

Value &ScriptArray::at(const int32_t *indices, int n)
{
    // An array without elements (Dim a(), Erase) has nothing to index.
    if (n != dimensions() || m_items.empty())
        throw ScriptError(ErrSubscript);
    // Each index is weighted by the product of the counts before it. With counts 3 and 2 and lower
    // bounds 0, (1, 1) lands at 1 + 1 * 3 = 4.
    int64_t pos = 0;
    int64_t stride = 1;
    // The first index moves fastest, as in automation arrays.
    for (int d = 0; d < n; ++d) {
        const Bound &b = m_bounds[size_t(d)];
        // Subtracting in 64 bits keeps extreme indices and lower bounds from overflowing.
        const int64_t i = int64_t(indices[d]) - b.lower;
        if (i < 0 || i >= b.count)
            throw ScriptError(ErrSubscript);
        pos += i * stride;
        stride *= b.count;
    }
    return m_items[size_t(pos)];
}

void ScriptArray::redim(const std::vector<Bound> &bounds, bool preserve)
{
    // The new size is validated before any member changes, so a refused request leaves the array
    // as it was.
    int64_t total = 1;
    for (const Bound &b : bounds) {
        if (b.count < 0)
            throw ScriptError(ErrSubscript);
        total *= b.count;
        if (total > kMaxElements)
            throw ScriptError(ErrOutOfMemory);
    }
    const Value fill = m_elementType == VT_UI1 ? Value::byte(0) : Value();
    // With nothing to keep, any shape is accepted, even a different number of dimensions.
    if (!preserve || m_items.empty()) {
        m_bounds = bounds;
        m_items.assign(size_t(total), fill);
        return;
    }
    if (bounds.size() != m_bounds.size())
        throw ScriptError(ErrSubscript);
    // Every dimension but the last must match, because its count is part of the stride of those
    // after it.
    for (size_t d = 0; d + 1 < bounds.size(); ++d)
        if (bounds[d].count != m_bounds[d].count || bounds[d].lower != m_bounds[d].lower)
            throw ScriptError(ErrSubscript);
    // The last dimension moves slowest, so keeping a prefix keeps the elements.
    m_bounds = bounds;
    // Growing counts (3, 2) to (3, 4) goes from 6 to 12 elements, and (1, 1) stays at position 4.
    // Shrinking drops elements from the end.
    m_items.resize(size_t(total), fill);
}

} // namespace vbs
