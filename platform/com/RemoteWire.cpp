#include "platform/com/RemoteWire.h"

#include "platform/com/SafeArray.h"

#include <algorithm>
#include <cstring>

namespace RemoteWire {

namespace {

// Arrays of Variants of arrays ...: deeper than this is no real value.
constexpr int MaxDepth = 16;

// Each index of a multi-dimensional array in turn, the first dimension
// fastest; false when every index was visited.
bool nextIndex(const SafeArray &a, QList<int32_t> &idx)
{
    for (int d = 0; d < a.dimensions(); ++d) {
        if (idx[d] < a.upperBound(d)) {
            ++idx[d];
            return true;
        }
        idx[d] = a.lowerBound(d);
    }
    return false;
}

QList<int32_t> firstIndex(const SafeArray &a)
{
    QList<int32_t> idx;
    for (int d = 0; d < a.dimensions(); ++d)
        idx.append(a.lowerBound(d));
    return idx;
}

// What the heap takes for a block of n bytes: glibc's chunks hold a size
// word and are rounded up to 16 bytes, 32 at least.
quint64 heapBlock(quint64 n)
{
    return std::max<quint64>(32, (n + 8 + 15) & ~quint64(15));
}

// What the heap takes for a Qt string, byte array or list of n bytes: a
// header, the items, and always two bytes more for a terminator.
quint64 sharedBlock(quint64 n)
{
    return heapBlock(sizeof(QArrayData) + n + 2);
}

Variant withType(const Variant &v, VARTYPE vt)
{
    Variant out;
    return SUCCEEDED(v.changeType(out, vt)) ? out : Variant();
}

} // namespace

void Writer::u16(quint16 v)
{
    u8(static_cast<quint8>(v));
    u8(static_cast<quint8>(v >> 8));
}

void Writer::u32(quint32 v)
{
    u16(static_cast<quint16>(v));
    u16(static_cast<quint16>(v >> 16));
}

void Writer::u64(quint64 v)
{
    u32(static_cast<quint32>(v));
    u32(static_cast<quint32>(v >> 32));
}

void Writer::f64(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    u64(bits);
}

void Writer::string(const QString &s)
{
    u32(static_cast<quint32>(s.size()));
    for (const QChar c : s)
        u16(c.unicode());
}

void Writer::guid(const GUID &g)
{
    u32(g.Data1);
    u16(g.Data2);
    u16(g.Data3);
    for (uint8_t b : g.Data4)
        u8(b);
}

HRESULT Writer::variant(const Variant &v, const ObjectCodec &codec)
{
    return value(v, codec, 0);
}

HRESULT Writer::value(const Variant &v, const ObjectCodec &codec, int depth)
{
    const VARTYPE vt = v.vt();
    u16(vt);
    if (!(vt & VT_BYREF))
        return payload(v, codec, depth);
    // The callee writes into a copy on its side; the reply carries it back.
    const Variant target = v.dereferenced();
    if ((vt & ~VT_BYREF) == VT_VARIANT)
        return value(target, codec, depth + 1);
    return target.vt() == (vt & ~VT_BYREF) ? payload(target, codec, depth) : DISP_E_BADVARTYPE;
}

HRESULT Writer::payload(const Variant &v, const ObjectCodec &codec, int depth)
{
    if (depth > MaxDepth)
        return DISP_E_BADVARTYPE;
    const VARTYPE vt = v.vt();
    if (vt & VT_ARRAY)
        return arrayPayload(v, codec, depth);
    switch (vt) {
    case VT_EMPTY: case VT_NULL: return S_OK;
    case VT_I1: case VT_UI1: u8(static_cast<quint8>(v.toInt64())); return S_OK;
    case VT_I2: case VT_UI2: u16(static_cast<quint16>(v.toInt64())); return S_OK;
    case VT_BOOL: u16(v.toBool() ? 0xFFFF : 0); return S_OK;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: u32(static_cast<quint32>(v.toInt64())); return S_OK;
    case VT_ERROR: i32(v.toError()); return S_OK;
    case VT_I8: case VT_UI8: u64(static_cast<quint64>(v.toInt64())); return S_OK;
    case VT_CY: u64(static_cast<quint64>(v.toCurrency())); return S_OK;
    case VT_R4: case VT_R8: f64(v.toDouble()); return S_OK;
    case VT_DATE: f64(v.toDate()); return S_OK;
    case VT_BSTR: string(v.toString()); return S_OK;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        ComPtr<IDispatch> object;
        if (ComPtr<IUnknown> unk = v.toUnknown()) {
            object = unk.as<IDispatch>();
            if (!object)
                return DISP_E_BADVARTYPE; // only late-bound objects travel
        }
        quint64 handle = 0;
        if (object) {
            const HRESULT hr = codec.exportObject ? codec.exportObject(object.get(), &handle) : DISP_E_BADVARTYPE;
            if (FAILED(hr))
                return hr;
        }
        u64(handle);
        return S_OK;
    }
    default:
        return DISP_E_BADVARTYPE;
    }
}

HRESULT Writer::arrayPayload(const Variant &v, const ObjectCodec &codec, int depth)
{
    const SafeArray &a = v.array();
    u8(static_cast<quint8>(a.dimensions()));
    for (int d = 0; d < a.dimensions(); ++d) {
        u32(a.bound(d).count);
        i32(a.bound(d).lower);
    }
    if (a.elementType() == VT_UI1) {
        u32(static_cast<quint32>(a.bytes().size()));
        m_data.append(a.bytes());
        return S_OK;
    }
    if (a.elementCount() == 0)
        return S_OK;
    QList<int32_t> idx = firstIndex(a);
    do {
        Variant item;
        HRESULT hr = a.get(idx, item);
        // Typed elements carry no type of their own; Variant elements do.
        if (SUCCEEDED(hr))
            hr = a.elementType() == VT_VARIANT ? value(item, codec, depth + 1) : payload(item, codec, depth + 1);
        if (FAILED(hr))
            return hr;
    } while (nextIndex(a, idx));
    return S_OK;
}

const char *Reader::take(qsizetype n)
{
    if (!m_ok || n < 0 || m_data.size() - m_pos < n) {
        m_ok = false;
        return nullptr;
    }
    const char *p = m_data.constData() + m_pos;
    m_pos += n;
    return p;
}

quint8 Reader::u8()
{
    const char *p = take(1);
    return p ? static_cast<quint8>(*p) : 0;
}

quint16 Reader::u16()
{
    const quint16 lo = u8();
    return static_cast<quint16>(lo | (u8() << 8));
}

quint32 Reader::u32()
{
    const quint32 lo = u16();
    return lo | (quint32(u16()) << 16);
}

quint64 Reader::u64()
{
    const quint64 lo = u32();
    return lo | (quint64(u32()) << 32);
}

double Reader::f64()
{
    const quint64 bits = u64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QString Reader::string()
{
    const quint32 n = count(2);
    if (n > 0)
        charge(sharedBlock(2 * quint64(n)), true);
    QString s(static_cast<qsizetype>(n), Qt::Uninitialized);
    for (quint32 i = 0; i < n && m_ok; ++i)
        s[i] = QChar(u16());
    return m_ok ? s : QString();
}

GUID Reader::guid()
{
    GUID g;
    g.Data1 = u32();
    g.Data2 = u16();
    g.Data3 = u16();
    for (uint8_t &b : g.Data4)
        b = u8();
    return g;
}

Reader::Reader(const QByteArray &data)
    : m_data(data), m_budget(std::min(static_cast<quint64>(data.size()) * 32u, MaxValueBytes))
{
}

quint32 Reader::count(quint32 minItemSize, quint64 itemMemory)
{
    const quint32 n = u32();
    if (m_ok && static_cast<quint64>(n) * minItemSize > static_cast<quint64>(m_data.size() - m_pos))
        m_ok = false;
    if (m_ok && itemMemory > 0)
        charge(n * itemMemory);
    return m_ok ? n : 0;
}

bool Reader::charge(quint64 bytes, bool shared)
{
    if (!shared)
        bytes *= m_copies;
    if (m_ok && bytes > m_budget - m_charged)
        m_ok = false;
    if (m_ok)
        m_charged += bytes;
    return m_ok;
}

Variant Reader::variant(const ObjectCodec &codec, VARTYPE *vt)
{
    const VARTYPE type = u16();
    if (vt)
        *vt = type;
    if (!(type & VT_BYREF))
        return value(type, codec, 0);
    VARTYPE target = type & ~VT_BYREF;
    if (target == VT_VARIANT) {
        // A referenced Variant goes out with its references followed.
        target = u16();
        if (target & VT_BYREF) {
            m_ok = false;
            return {};
        }
    }
    return value(target, codec, 0);
}

Variant Reader::value(VARTYPE vt, const ObjectCodec &codec, int depth)
{
    if (depth > MaxDepth || !m_ok) {
        m_ok = false;
        return {};
    }
    if (vt & VT_ARRAY)
        return arrayValue(vt & VT_TYPEMASK, codec, depth);
    switch (vt) {
    case VT_EMPTY: return {};
    case VT_NULL: return Variant::null();
    case VT_I1: return Variant::i1(static_cast<int8_t>(u8()));
    case VT_UI1: return Variant(static_cast<uint8_t>(u8()));
    case VT_I2: return Variant(static_cast<int16_t>(u16()));
    case VT_UI2: return Variant(static_cast<uint16_t>(u16()));
    case VT_BOOL: return Variant(u16() != 0);
    case VT_I4: return Variant(i32());
    case VT_UI4: return Variant(u32());
    case VT_INT: return withType(Variant(i32()), VT_INT);
    case VT_UINT: return withType(Variant(u32()), VT_UINT);
    case VT_ERROR: return Variant::error(i32());
    case VT_I8: return Variant(static_cast<int64_t>(u64()));
    case VT_UI8: return Variant(static_cast<uint64_t>(u64()));
    case VT_CY: return Variant::currency(static_cast<int64_t>(u64()));
    case VT_R4: return Variant(static_cast<float>(f64()));
    case VT_R8: return Variant(f64());
    case VT_DATE: return Variant::date(f64());
    case VT_BSTR: return Variant(string());
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        const quint64 handle = u64();
        if (!m_ok || handle == 0)
            return Variant(static_cast<IDispatch *>(nullptr));
        ComPtr<IDispatch> object = codec.importObject ? codec.importObject(handle) : nullptr;
        if (!object)
            m_ok = false; // a handle the peer never had
        return Variant(object);
    }
    default:
        m_ok = false;
        return {};
    }
}

Variant Reader::arrayValue(VARTYPE element, const ObjectCodec &codec, int depth)
{
    const int dims = u8();
    if (dims < 1 || dims > 8) {
        m_ok = false;
        return {};
    }
    QList<SafeArray::Bound> bounds;
    bounds.reserve(dims); // no room beyond them: the array keeps this block
    quint64 total = 1;
    for (int d = 0; d < dims; ++d) {
        SafeArray::Bound b;
        b.count = u32();
        b.lower = i32();
        total *= b.count;
        if (static_cast<qint64>(b.lower) + b.count - 1 > INT32_MAX)
            m_ok = false;
        // Every element takes a byte at least: more than the rest of the frame
        // holds is a lie.
        if (total > static_cast<quint64>(m_data.size() - m_pos))
            m_ok = false;
        bounds.append(b);
    }
    // Elements of some types take no bytes on the wire but a Variant each in
    // memory, so arrays are measured by the memory they will take, before
    // any of it is allocated: a few bytes, or one large frame of empties,
    // could otherwise make gigabytes. An array is a block of its own and one
    // for its bounds beside the block of its elements.
    const bool bytes = element == VT_UI1;
    if (!charge(heapBlock(sizeof(SafeArray)) + sharedBlock(dims * sizeof(SafeArray::Bound))
                + (bytes || total == 0 ? 0 : heapBlock(total * sizeof(Variant))))
        || (bytes && !charge(sharedBlock(total), true)))
        return {};
    if (element == VT_UI1) {
        const quint32 n = count(1);
        if (!m_ok || n != total) {
            m_ok = false;
            return {};
        }
        SafeArray a(VT_UI1, bounds);
        a.bytes() = QByteArray(take(n), n);
        return Variant(std::move(a));
    }
    SafeArray a(element, bounds);
    if (total == 0)
        return Variant(std::move(a));
    QList<int32_t> idx = firstIndex(a);
    do {
        const VARTYPE itemType = element == VT_VARIANT ? u16() : element;
        if (itemType & VT_BYREF) {
            m_ok = false;
            return {};
        }
        const Variant item = value(itemType, codec, depth + 1);
        if (!m_ok || FAILED(a.put(idx, item))) {
            m_ok = false;
            return {};
        }
    } while (nextIndex(a, idx));
    return Variant(std::move(a));
}

} // namespace RemoteWire
