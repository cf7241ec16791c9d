/*
 * Converts between Variant and the C++ types known to Qt's meta-type system, working on untyped
 * storage whose layout is given by a QMetaType. variantToMeta writes into storage that already
 * holds a constructed value, and metaToVariant reads it back. Both try Variant itself, then the
 * built-in type ids, then the COM pointer types, enumerations by size, and last the interface
 * types recorded by name. That record is shared by all threads behind a read-write lock, and an
 * interface type must be registered before a conversion can recognise it.
 */
#include "platform/com/MetaConvert.h"

#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"

#include <QDateTime>
#include <QHash>
#include <QReadWriteLock>
#include <QStringList>

#include <cstring>

namespace {

// changeType does the conversion to vt, so T must have the width and sign of vt; the closing cast
// then only restores the type. When the conversion fails, storage keeps the value it had.
template <class T>
HRESULT convertInto(const Variant &v, VARTYPE vt, void *storage)
{
    Variant c;
    const HRESULT hr = v.changeType(c, vt);
    if (FAILED(hr))
        return hr;
    *static_cast<T *>(storage) = static_cast<T>(c.toInt64());
    return S_OK;
}

// An enumeration has no type here that the code could name, so its integer is copied in by size.
// Enumerations of 8 bytes go through VT_I8, smaller ones through VT_I4. A size other than 1, 2, 4
// or 8 is refused before storage is touched.
HRESULT enumInto(const Variant &v, QMetaType type, void *storage)
{
    Variant c;
    const HRESULT hr = v.changeType(c, type.sizeOf() == 8 ? VT_I8 : VT_I4);
    if (FAILED(hr))
        return hr;
    const int64_t value = c.toInt64();
    switch (type.sizeOf()) {
    case 1: { const int8_t x = static_cast<int8_t>(value); std::memcpy(storage, &x, 1); break; }
    case 2: { const int16_t x = static_cast<int16_t>(value); std::memcpy(storage, &x, 2); break; }
    case 4: { const int32_t x = static_cast<int32_t>(value); std::memcpy(storage, &x, 4); break; }
    case 8: std::memcpy(storage, &value, 8); break;
    default: return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

// Reads the stored integer with the width of the enumeration and widens it with its sign: a single
// byte 0xFF gives -1. Sizes other than 1, 2 and 4 are read as 8 bytes.
int64_t enumValue(QMetaType type, const void *storage)
{
    switch (type.sizeOf()) {
    case 1: { int8_t x; std::memcpy(&x, storage, 1); return x; }
    case 2: { int16_t x; std::memcpy(&x, storage, 2); return x; }
    case 4: { int32_t x; std::memcpy(&x, storage, 4); return x; }
    default: { int64_t x; std::memcpy(&x, storage, 8); return x; }
    }
}

// What it takes to fill a parameter of an interface type: the IID to query for, and whether
// storage is a bare pointer, which is borrowed, or a ComPtr, which owns a reference.
struct InterfaceType
{
    IID iid;
    bool rawPointer = false;
};

// Built on first use, so a registration that runs during static initialisation finds the lock
// ready. Hold it for every access to interfaceTypes().
QReadWriteLock &interfaceTypesLock()
{
    static QReadWriteLock lock;
    return lock;
}

// The interface types by meta type name, as VELTRIX_DECLARE_INTERFACE
// records them, and by meta type id once met.
struct InterfaceTypes
{
    QHash<QByteArray, InterfaceType> byName;
    QHash<int, InterfaceType> byId;
};

InterfaceTypes &interfaceTypes()
{
    static InterfaceTypes types;
    return types;
}

// Looks the type up by id first and falls back to its name, which is hashed as text. A hit by name
// is stored under the id, so the next lookup of this type ends at the first step. The entry is
// copied to out while the lock is held, because a later insert may move it.
bool findInterfaceType(QMetaType type, InterfaceType &out)
{
    const int id = type.id();
    {
        QReadLocker lock(&interfaceTypesLock());
        const InterfaceTypes &types = interfaceTypes();
        auto it = types.byId.constFind(id);
        if (it != types.byId.constEnd()) {
            out = *it;
            return true;
        }
        const char *name = type.name();
        if (!name)
            return false;
        // fromRawData wraps the name without copying it; the key is needed just for this lookup.
        auto named = types.byName.constFind(QByteArray::fromRawData(name, qstrlen(name)));
        if (named == types.byName.constEnd())
            return false;
        out = *named;
    }
    // The read lock had to be released first: QReadWriteLock cannot be upgraded, and asking for
    // the write lock while holding the read lock would deadlock. Two threads may both get here for
    // one type, and the second insert then simply replaces the first entry.
    QWriteLocker lock(&interfaceTypesLock());
    interfaceTypes().byId.insert(id, out);
    return true;
}

// Interface pointers are single-inheritance chains from IUnknown, so the
// stored pointer of a ComPtr<I> or I* is an IUnknown* at the same address.
HRESULT interfaceInto(const Variant &v, const InterfaceType &t, void *storage,
                      ComPtr<IUnknown> *keepAlive)
{
    Variant c;
    HRESULT hr = v.changeType(c, VT_UNKNOWN);
    if (FAILED(hr))
        return DISP_E_TYPEMISMATCH;
    // A null interface skips the query and is stored as null with S_OK. Otherwise typed carries
    // the reference QueryInterface gave, and each path below must hand it on or release it.
    ComPtr<IUnknown> unk = c.toUnknown();
    IUnknown *typed = nullptr;
    if (unk && FAILED(unk->QueryInterface(t.iid, reinterpret_cast<void **>(&typed))))
        return DISP_E_TYPEMISMATCH;
    IUnknown **slot = static_cast<IUnknown **>(storage);
    // For a bare pointer the reference goes to keepAlive, and storage merely borrows it for as
    // long as keepAlive lives. Without a keepAlive nobody would own the reference, so it is given
    // back and the call fails.
    if (t.rawPointer) {
        if (!keepAlive) {
            if (typed)
                typed->Release();
            return DISP_E_BADVARTYPE;
        }
        *keepAlive = ComPtr<IUnknown>::attach(typed);
        *slot = typed;
        return S_OK;
    }
    // Storage is a ComPtr that may already own an object. Its old reference is released and the
    // new one moves in without another AddRef, which relies on ComPtr being laid out as a single
    // pointer.
    if (*slot)
        (*slot)->Release();
    *slot = typed;
    return S_OK;
}

// Prefers IDispatch, so that a late-bound caller can go on to use the object's members, and falls
// back to IUnknown. A null pointer becomes a null IDispatch value. Works for ComPtr and bare
// pointer storage alike, since both are read as one pointer.
Variant interfaceVariant(const void *storage)
{
    IUnknown *p = *static_cast<IUnknown *const *>(storage);
    if (!p)
        return Variant(static_cast<IDispatch *>(nullptr));
    ComPtr<IDispatch> d;
    if (SUCCEEDED(p->QueryInterface(IID_IDispatch, d.putVoid())) && d)
        return Variant(d.get());
    return Variant(p);
}

} // namespace

// Copies of the names: a module that declared them may be unloaded.
void registerInterfaceNames(const char *comPtrName, const char *pointerName, const IID &iid)
{
    // Both spellings of the type lead to the same IID and differ in the rawPointer flag, which
    // decides who owns the reference in interfaceInto. Registering a name again replaces its
    // entry.
    QWriteLocker lock(&interfaceTypesLock());
    interfaceTypes().byName.insert(QByteArray(comPtrName), InterfaceType{iid, false});
    interfaceTypes().byName.insert(QByteArray(pointerName), InterfaceType{iid, true});
}

// Each branch converts into the temporary c and assigns to storage only on success, so a failed
// conversion leaves the constructed value there intact for its later destruction.
HRESULT variantToMeta(const Variant &v, QMetaType type, void *storage, ComPtr<IUnknown> *keepAlive)
{
    const int id = type.id();
    // Ids of types that are not built into Qt are assigned at run time and cannot be case labels,
    // hence the comparisons outside the switch.
    if (id == qMetaTypeId<Variant>()) {
        *static_cast<Variant *>(storage) = v;
        return S_OK;
    }
    Variant c;
    HRESULT hr = S_OK;
    switch (id) {
    case QMetaType::Bool:
        hr = v.changeType(c, VT_BOOL);
        if (SUCCEEDED(hr))
            *static_cast<bool *>(storage) = c.toBool();
        return hr;
    case QMetaType::Char: case QMetaType::SChar: return convertInto<int8_t>(v, VT_I1, storage);
    case QMetaType::UChar: return convertInto<uint8_t>(v, VT_UI1, storage);
    case QMetaType::Short: return convertInto<int16_t>(v, VT_I2, storage);
    case QMetaType::UShort: return convertInto<uint16_t>(v, VT_UI2, storage);
    case QMetaType::Int: return convertInto<int32_t>(v, VT_I4, storage);
    case QMetaType::UInt: return convertInto<uint32_t>(v, VT_UI4, storage);
    // Long shares the 64-bit case, which fits platforms where long has 8 bytes, such as 64-bit
    // Linux.
    case QMetaType::Long: case QMetaType::LongLong: return convertInto<int64_t>(v, VT_I8, storage);
    case QMetaType::ULong: case QMetaType::ULongLong:
        hr = v.changeType(c, VT_UI8);
        // The number passes through a signed 64-bit value and the cast restores the unsigned
        // reading: -1 from toInt64() is stored as 18446744073709551615.
        if (SUCCEEDED(hr))
            *static_cast<uint64_t *>(storage) = static_cast<uint64_t>(c.toInt64());
        return hr;
    case QMetaType::Double:
        hr = v.changeType(c, VT_R8);
        if (SUCCEEDED(hr))
            *static_cast<double *>(storage) = c.toDouble();
        return hr;
    case QMetaType::Float:
        hr = v.changeType(c, VT_R4);
        if (SUCCEEDED(hr))
            *static_cast<float *>(storage) = static_cast<float>(c.toDouble());
        return hr;
    case QMetaType::QString:
        hr = v.changeType(c, VT_BSTR, VARIANT_ALPHABOOL);
        if (SUCCEEDED(hr))
            *static_cast<QString *>(storage) = c.toString();
        return hr;
    case QMetaType::QByteArray:
        hr = v.changeType(c, VT_ARRAY | VT_UI1);
        if (SUCCEEDED(hr))
            *static_cast<QByteArray *>(storage) = c.toBytes();
        return hr;
    case QMetaType::QDateTime:
        hr = v.changeType(c, VT_DATE);
        if (SUCCEEDED(hr))
            *static_cast<QDateTime *>(storage) = c.toDateTime();
        return hr;
    default: break;
    }
    if (id == qMetaTypeId<ComPtr<IDispatch>>() || id == qMetaTypeId<IDispatch *>()) {
        // In OLE terms the flag asks for the object itself, not for the value of its default
        // property.
        hr = v.changeType(c, VT_DISPATCH, VARIANT_NOVALUEPROP);
        if (FAILED(hr))
            return hr;
        ComPtr<IDispatch> d = c.toDispatch();
        if (id == qMetaTypeId<IDispatch *>()) {
            // A borrowed pointer: the caller keeps the object alive for the call.
            if (!keepAlive)
                return DISP_E_BADVARTYPE;
            *static_cast<IDispatch **>(storage) = d.get();
            *keepAlive = ComPtr<IUnknown>(d.get());
            return S_OK;
        }
        *static_cast<ComPtr<IDispatch> *>(storage) = d;
        return S_OK;
    }
    if (id == qMetaTypeId<ComPtr<IUnknown>>()) {
        hr = v.changeType(c, VT_UNKNOWN);
        if (SUCCEEDED(hr))
            *static_cast<ComPtr<IUnknown> *>(storage) = c.toUnknown();
        return hr;
    }
    if (type.flags() & QMetaType::IsEnumeration)
        return enumInto(v, type, storage);
    InterfaceType itf;
    if (findInterfaceType(type, itf))
        return interfaceInto(v, itf, storage, keepAlive);
    // This code means that the type is unknown, not that the value is unfit. writeProperty and
    // callMethod report it to their callers as DISP_E_TYPEMISMATCH.
    return DISP_E_BADVARTYPE;
}

bool metaToVariant(QMetaType type, const void *storage, Variant &out)
{
    const int id = type.id();
    if (id == qMetaTypeId<Variant>()) {
        out = *static_cast<const Variant *>(storage);
        return true;
    }
    switch (id) {
    // Void yields an empty Variant without reading storage.
    case QMetaType::Void: out = Variant(); return true;
    case QMetaType::Bool: out = Variant(*static_cast<const bool *>(storage)); return true;
    case QMetaType::Char: case QMetaType::SChar: out = Variant::i1(*static_cast<const int8_t *>(storage)); return true;
    case QMetaType::UChar: out = Variant(*static_cast<const uint8_t *>(storage)); return true;
    case QMetaType::Short: out = Variant(*static_cast<const int16_t *>(storage)); return true;
    case QMetaType::UShort: out = Variant(*static_cast<const uint16_t *>(storage)); return true;
    case QMetaType::Int: out = Variant(*static_cast<const int32_t *>(storage)); return true;
    case QMetaType::UInt: out = Variant(*static_cast<const uint32_t *>(storage)); return true;
    case QMetaType::Long: case QMetaType::LongLong: out = Variant(*static_cast<const int64_t *>(storage)); return true;
    case QMetaType::ULong: case QMetaType::ULongLong: out = Variant(*static_cast<const uint64_t *>(storage)); return true;
    case QMetaType::Double: out = Variant(*static_cast<const double *>(storage)); return true;
    case QMetaType::Float: out = Variant(*static_cast<const float *>(storage)); return true;
    case QMetaType::QString: out = Variant(*static_cast<const QString *>(storage)); return true;
    case QMetaType::QByteArray: out = Variant::fromBytes(*static_cast<const QByteArray *>(storage)); return true;
    case QMetaType::QDateTime: out = Variant(*static_cast<const QDateTime *>(storage)); return true;
    // A string list leaves as a zero-based array of strings: a list of 3 gives elements 0 to 2, an
    // empty list an array of length 0.
    case QMetaType::QStringList: {
        const QStringList &list = *static_cast<const QStringList *>(storage);
        SafeArray a(VT_BSTR, static_cast<uint32_t>(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i)
            a.set(static_cast<int32_t>(i), Variant(list.at(i)));
        out = Variant(std::move(a));
        return true;
    }
    default: break;
    }
    if (id == qMetaTypeId<ComPtr<IDispatch>>()) {
        out = Variant(static_cast<const ComPtr<IDispatch> *>(storage)->get());
        return true;
    }
    if (id == qMetaTypeId<IDispatch *>()) {
        out = Variant(*static_cast<IDispatch *const *>(storage)); // takes its own reference
        return true;
    }
    if (id == qMetaTypeId<ComPtr<IUnknown>>()) {
        out = Variant(static_cast<const ComPtr<IUnknown> *>(storage)->get());
        return true;
    }
    if (type.flags() & QMetaType::IsEnumeration) {
        const int64_t value = enumValue(type, storage);
        // Mirrors the widths of enumInto: a one-byte enumeration holding 3 comes out as the 32-bit
        // integer 3, and only 8-byte ones give a 64-bit value.
        out = type.sizeOf() == 8 ? Variant(value) : Variant(static_cast<int32_t>(value));
        return true;
    }
    InterfaceType itf;
    if (findInterfaceType(type, itf)) {
        out = interfaceVariant(storage);
        return true;
    }
    return false;
}

// Finds the answer by trying: a default value of the type is built in a local buffer and passed to
// metaToVariant, so a type added there is covered here too. The result depends on the type and not
// on the value; a null interface pointer converts as well.
bool isAutomationType(QMetaType type)
{
    if (!type.isValid())
        return false;
    alignas(16) unsigned char buffer[64];
    // Must come before the construction, which would otherwise write past the buffer. Types larger
    // than 64 bytes are therefore reported as not reachable.
    if (type.sizeOf() > static_cast<qsizetype>(sizeof buffer))
        return false;
    void *p = type.construct(buffer);
    Variant v;
    const bool ok = metaToVariant(type, p, v);
    type.destruct(p);
    return ok;
}
