#pragma once
// The byte form of cross-process object calls: requests, replies and the
// Variants they carry. Numbers are little-endian; strings are UTF-16 with a
// 32-bit length. A reader never trusts a length: anything that would run
// past the frame, nest too deep or name an unknown type marks the frame bad,
// and the connection that sent it is dropped.
//
// Objects travel as handles into the serving process's table; both sides
// supply how an object becomes a handle and back (ObjectCodec), so the same
// Variant code serves the server and its clients. Only objects with IDispatch
// travel, and they arrive as VT_DISPATCH (a VT_UNKNOWN value too): the
// other side can only call them late-bound.

#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace RemoteWire {

enum class Op : quint8 {
    Lookup = 1,       // clsid -> handle of the active object
    Create = 2,       // class object handle -> handle of a new instance
    TypeInfoCount = 3,
    IdsOfNames = 4,
    Invoke = 5,
    Release = 6,      // handle, count; no reply
    ClassObject = 7,  // clsid -> handle of the class object (taking a single-use one)
    Reply = 0x80,
    Refused = 0x81,   // the greeting to a peer that may not connect
    Hello = 0x82,     // the greeting to an admitted peer: protocol version
    Busy = 0x83,      // the greeting when the server serves all the peers it can
};

// Raised when the byte form changes in a way an older peer cannot read.
inline constexpr quint32 ProtocolVersion = 1;

// How objects cross: export gives the handle of an object (0 for a null
// object) or fails with the code to report; import gives the object of a
// handle, or null when the handle is unknown.
struct ObjectCodec
{
    std::function<HRESULT(IDispatch *object, quint64 *handle)> exportObject;
    std::function<ComPtr<IDispatch>(quint64 handle)> importObject;
};

class Writer
{
public:
    void u8(quint8 v) { m_data.append(static_cast<char>(v)); }
    void u16(quint16 v);
    void u32(quint32 v);
    void u64(quint64 v);
    void i32(qint32 v) { u32(static_cast<quint32>(v)); }
    void f64(double v);
    void string(const QString &s);
    void guid(const GUID &g);
    void raw(const QByteArray &bytes) { m_data.append(bytes); }
    // The value as it is (a reference is written as its referenced value
    // under its own VT_BYREF type); DISP_E_BADVARTYPE or the codec's code
    // for what cannot travel.
    HRESULT variant(const Variant &v, const ObjectCodec &codec);

    const QByteArray &data() const { return m_data; }

private:
    HRESULT value(const Variant &v, const ObjectCodec &codec, int depth);
    HRESULT payload(const Variant &v, const ObjectCodec &codec, int depth);
    HRESULT arrayPayload(const Variant &v, const ObjectCodec &codec, int depth);

    QByteArray m_data;
};

class Reader
{
public:
    // The memory the values of one frame may take once read: 32 bytes for
    // each byte of the frame, and never more than MaxValueBytes (a frame of
    // the largest size, all bytes, still fits).
    static constexpr quint64 MaxValueBytes = 128ull * 1024 * 1024;
    explicit Reader(const QByteArray &data);

    quint8 u8();
    quint16 u16();
    quint32 u32();
    quint64 u64();
    qint32 i32() { return static_cast<qint32>(u32()); }
    double f64();
    QString string();
    GUID guid();
    // A Variant; *vt receives the type as written (with VT_BYREF when the
    // sender passed a reference), the Variant itself holds the value.
    Variant variant(const ObjectCodec &codec, VARTYPE *vt = nullptr);

    // A count of items of at least minItemSize bytes each that the rest of
    // the frame can hold, each taking itemMemory bytes once read; marks the
    // frame bad when the frame cannot hold them or the memory is not left.
    quint32 count(quint32 minItemSize, quint64 itemMemory = 0);
    // Counts memory about to be taken for what the frame holds against its
    // budget, before it is allocated; false (and the frame bad) past it.
    // Shared memory (the characters of strings, the bytes of byte arrays)
    // copies of a value share; the rest each copy takes again.
    bool charge(quint64 bytes, bool shared = false);
    // How many times the values read from here on will be held: a call's
    // arguments are copied once more by the callee's dispatch.
    void setCopies(quint32 copies) { m_copies = copies; }
    // The memory counted so far.
    quint64 charged() const { return m_charged; }

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_data.size(); }
    void fail() { m_ok = false; }

private:
    const char *take(qsizetype n);
    Variant value(VARTYPE vt, const ObjectCodec &codec, int depth);
    Variant arrayValue(VARTYPE element, const ObjectCodec &codec, int depth);

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    quint64 m_budget; // bytes the values of the frame may take
    quint64 m_charged = 0;
    quint32 m_copies = 1;
    bool m_ok = true;
};

} // namespace RemoteWire
