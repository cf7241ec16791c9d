#pragma once
// Safe arrays: typed, bounded, possibly multi-dimensional arrays that travel
// inside a Variant. Byte arrays keep their bytes in one QByteArray, so that
// raw data (frames, file contents) costs no per-element overhead.

#include "platform/com/Variant.h"

#include <QByteArray>
#include <QList>

#include <vector>

class SafeArray
{
public:
    struct Bound
    {
        uint32_t count = 0;
        int32_t lower = 0;
    };

    // One dimension of count elements starting at lower.
    SafeArray(VARTYPE elementType, uint32_t count, int32_t lower = 0);
    SafeArray(VARTYPE elementType, const QList<Bound> &bounds);
    static SafeArray fromBytes(const QByteArray &bytes);
    static SafeArray fromList(const QList<Variant> &values); // VT_VARIANT elements

    VARTYPE elementType() const { return m_elementType; }
    int dimensions() const { return static_cast<int>(m_bounds.size()); }
    const Bound &bound(int dim) const { return m_bounds.at(dim); }
    int32_t lowerBound(int dim = 0) const { return m_bounds.at(dim).lower; }
    int32_t upperBound(int dim = 0) const
    {
        const Bound &b = m_bounds.at(dim);
        return static_cast<int32_t>(static_cast<int64_t>(b.lower) + b.count - 1);
    }
    uint32_t elementCount() const { return m_total; }

    // Element access by one index per dimension; DISP_E_BADINDEX outside the
    // bounds, DISP_E_BADPARAMCOUNT for the wrong number of indices. put
    // converts the value to the element type (a VT_VARIANT array keeps it).
    HRESULT get(const QList<int32_t> &indices, Variant &out) const;
    HRESULT put(const QList<int32_t> &indices, const Variant &value);
    // One-dimensional forms that throw EOleSysError on failure.
    Variant at(int32_t index) const;
    void set(int32_t index, const Variant &value);

    // The bytes of a VT_UI1 array (empty for other element types).
    const QByteArray &bytes() const { return m_bytes; }
    QByteArray &bytes() { return m_bytes; }

    friend bool operator==(const SafeArray &a, const SafeArray &b);

private:
    HRESULT offset(const QList<int32_t> &indices, uint32_t &pos) const;
    void allocate();

    VARTYPE m_elementType;
    QList<Bound> m_bounds;
    uint32_t m_total = 0;
    QByteArray m_bytes;           // VT_UI1
    std::vector<Variant> m_items; // every other element type
};
