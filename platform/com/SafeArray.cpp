/*
 * Stores the elements of all dimensions in one flat buffer, m_bytes for VT_UI1 and m_items for
 * other types. The constructors settle type and bounds, and allocate() then checks the bounds and
 * sizes the buffer. Element access goes through offset(), which turns indices into a buffer
 * position; at and set wrap get and put and throw where those return an error code. The two
 * factories construct an array of the right size first and then fill it.
 */
#include "platform/com/SafeArray.h"

#include "platform/com/OleException.h"

SafeArray::SafeArray(VARTYPE elementType, uint32_t count, int32_t lower)
    : SafeArray(elementType, QList<Bound>{Bound{count, lower}})
{
}

// The mask strips flags such as VT_ARRAY and VT_BYREF, so that later comparisons with VT_UI1 or
// VT_VARIANT see the bare type.
SafeArray::SafeArray(VARTYPE elementType, const QList<Bound> &bounds)
    : m_elementType(elementType & VT_TYPEMASK), m_bounds(bounds)
{
    if (m_bounds.isEmpty())
        throw EOleSysError(E_INVALIDARG, QStringLiteral("A safe array needs at least one dimension"));
    allocate();
}

void SafeArray::allocate()
{
    uint64_t total = 1;
    for (const Bound &b : m_bounds) {
        // The last index of every dimension must itself be an index.
        if (static_cast<int64_t>(b.lower) + b.count - 1 > INT32_MAX)
            throw EOleSysError(E_INVALIDARG, QStringLiteral("Safe array bounds lie outside the index range"));
        // Cannot wrap: total is at most 0x7FFFFFFF before the step and count is below 2^32, so the
        // product fits in 64 bits. The limit is tested after each dimension, so 70000 by 70000
        // throws even if a later count is 0.
        total *= b.count;
        if (total > 0x7FFFFFFF)
            throw EOleSysError(E_OUTOFMEMORY, QStringLiteral("Safe array is too large"));
    }
    m_total = static_cast<uint32_t>(total);
    if (m_elementType == VT_UI1) {
        m_bytes = QByteArray(static_cast<qsizetype>(m_total), '\0');
        return;
    }
    m_items.assign(m_total, Variant());
    // An element type to which an empty Variant cannot be converted keeps empty Variants, without
    // an error.
    if (m_elementType != VT_VARIANT && m_elementType != VT_EMPTY) {
        // Typed arrays start with the zero value of their type.
        Variant zero;
        if (SUCCEEDED(Variant().changeType(zero, m_elementType)))
            std::fill(m_items.begin(), m_items.end(), zero);
    }
}

SafeArray SafeArray::fromBytes(const QByteArray &bytes)
{
    SafeArray a(VT_UI1, static_cast<uint32_t>(bytes.size()));
    // QByteArray copies on write, so the array shares the caller's buffer until one side changes
    // it.
    a.m_bytes = bytes;
    return a;
}

SafeArray SafeArray::fromList(const QList<Variant> &values)
{
    SafeArray a(VT_VARIANT, static_cast<uint32_t>(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i)
        a.m_items[static_cast<size_t>(i)] = values.at(i).dereferenced();
    return a;
}

HRESULT SafeArray::offset(const QList<int32_t> &indices, uint32_t &pos) const
{
    if (indices.size() != m_bounds.size())
        return DISP_E_BADPARAMCOUNT;
    // The first index varies fastest (column-major), as automation lays out arrays.
    uint64_t p = 0;
    uint64_t stride = 1;
    for (qsizetype d = 0; d < m_bounds.size(); ++d) {
        // Widened first, because the difference of two int32_t values can overflow, as with index
        // 2147483647 and lower bound -1.
        const int64_t rel = static_cast<int64_t>(indices.at(d)) - m_bounds.at(d).lower;
        if (rel < 0 || rel >= m_bounds.at(d).count)
            return DISP_E_BADINDEX;
        // With counts 3 and 4 and lower bounds 0 and 1, the indices (2, 3) give 2 * 1 + (3 - 1) *
        // 3 = 8.
        p += static_cast<uint64_t>(rel) * stride;
        stride *= m_bounds.at(d).count;
    }
    pos = static_cast<uint32_t>(p);
    return S_OK;
}

HRESULT SafeArray::get(const QList<int32_t> &indices, Variant &out) const
{
    uint32_t pos = 0;
    const HRESULT hr = offset(indices, pos);
    if (FAILED(hr))
        return hr;
    // The cast keeps bytes above 127 positive: where char is signed, 0xC8 would otherwise read as
    // -56 instead of 200.
    if (m_elementType == VT_UI1)
        out = Variant(static_cast<uint8_t>(m_bytes.at(pos)));
    else
        out = m_items[pos];
    return S_OK;
}

HRESULT SafeArray::put(const QList<int32_t> &indices, const Variant &value)
{
    uint32_t pos = 0;
    HRESULT hr = offset(indices, pos);
    if (FAILED(hr))
        return hr;
    if (m_elementType == VT_VARIANT) {
        m_items[pos] = value.dereferenced();
        return S_OK;
    }
    // Converted into a local first, so that a failed conversion leaves the element as it was.
    Variant c;
    hr = value.changeType(c, m_elementType);
    if (FAILED(hr))
        return hr;
    if (m_elementType == VT_UI1)
        m_bytes[pos] = static_cast<char>(c.toInt64());
    else
        m_items[pos] = std::move(c);
    return S_OK;
}

Variant SafeArray::at(int32_t index) const
{
    Variant v;
    const HRESULT hr = get({index}, v);
    if (FAILED(hr))
        throw EOleSysError(hr);
    return v;
}

void SafeArray::set(int32_t index, const Variant &value)
{
    const HRESULT hr = put({index}, value);
    if (FAILED(hr))
        throw EOleSysError(hr);
}

bool operator==(const SafeArray &a, const SafeArray &b)
{
    if (a.m_elementType != b.m_elementType || a.m_bounds.size() != b.m_bounds.size())
        return false;
    for (qsizetype i = 0; i < a.m_bounds.size(); ++i)
        if (a.m_bounds[i].count != b.m_bounds[i].count || a.m_bounds[i].lower != b.m_bounds[i].lower)
            return false;
    // Both buffers are compared without a look at the type, since allocate() fills just one of
    // them.
    return a.m_bytes == b.m_bytes && a.m_items == b.m_items;
}
