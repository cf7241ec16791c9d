// The shared part of the C function tables over the message events
// (typelibs/VTCallbackEvents/VTCallbackEventsC.h): the object behind a C
// face, the guards every member runs in, and FillMessageSlots, which fills
// slots 0 to 26 and the helper slots of either table. Members that fail
// return a failure HRESULT and keep its text for get_LastErrorText; null
// pointers, negative counts and wrong element sizes fail and change nothing.
#pragma once

#include "typelibs/VTCallbackEvents/CallbackEvents.h"
#include "typelibs/VTCallbackEvents/VTCallbackEventsC.h"

#include "platform/com/OleException.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <exception>

namespace MessageEventC {

// The object a C face points to: the face first, so the pointer handed to
// the library is the object's address.
template <class Face, class Event> struct TObject {
    Face face;
    // Not owned: Free deletes the object around it and leaves the event alone, so the event has to
    // outlive the face.
    Event *event;
    // Guard empties this before it runs a member, so after a guarded call that succeeds the text
    // is empty.
    QString lastError;
};

// Copies text into a new array that the caller owns and gives back through FreeString. The length
// leaves out the closing zero: "abc" takes 4 units and reports 3.
inline uint16_t *HostString(const QString &s, int32_t *length)
{
    auto *chars = new uint16_t[size_t(s.size()) + 1];
    std::memcpy(chars, s.utf16(), size_t(s.size()) * sizeof(uint16_t));
    chars[s.size()] = 0;
    *length = int32_t(s.size());
    return chars;
}

// Takes text by length, so no closing zero is needed. A null pointer with length 0 is empty text,
// but with length 3 it fails and leaves `out` alone.
inline bool TextIn(const uint16_t *chars, int32_t length, QString &out)
{
    // Negative lengths must stop here, since fromUtf16 takes -1 as a request to search for a
    // closing zero.
    if (length < 0 || (!chars && length > 0))
        return false;
    out = length ? QString::fromUtf16(reinterpret_cast<const char16_t *>(chars), length) : QString();
    return true;
}

// The guarded calls of the members of one kind of face.
template <class Face, class Event> struct TOps {
    using Object = TObject<Face, Event>;
    // Holds only for a face that came from Make, and only while `face` stays the first member of
    // TObject.
    static Object *Of(Face *self) { return reinterpret_cast<Object *>(self); }

    // Runs a member: a null object or out pointer fails, an exception of the
    // row becomes a failure with its text.
    template <class F> static VTHRESULT Guard(Face *self, const void *out, F &&work)
    {
        // With a null face there is no object to keep a text in, so this failure has the code
        // alone.
        if (!self || !out)
            return VT_E_POINTER;
        Object *e = Of(self);
        e->lastError.clear();
        // No exception may leave through the C function table, so every kind ends here as a
        // failure code.
        try {
            return work(*e->event);
        } catch (const EOleSysError &x) {
            e->lastError = x.message();
            // An exception that carries a success code, such as 0, is turned into VT_E_FAIL;
            // otherwise the caller would take a failed call for a good one.
            return FAILED(x.errorCode()) ? VTHRESULT(x.errorCode()) : VT_E_FAIL;
        } catch (const std::exception &x) {
            e->lastError = QString::fromLocal8Bit(x.what());
        } catch (...) {
            e->lastError = QStringLiteral("unknown error");
        }
        return VT_E_FAIL;
    }

    template <class T, class F> static VTHRESULT Get(Face *self, T *value, F &&read)
    {
        // The value is assigned only after `read` returns, so a member that throws leaves the
        // caller's variable as it was.
        return Guard(self, value, [&](Event &e) {
            *value = T(read(e));
            return VT_S_OK;
        });
    }

    template <class F> static VTHRESULT GetText(Face *self, uint16_t **chars, int32_t *length, F &&read)
    {
        // Guard checks a single out pointer, which is `length` here, so `chars` needs its own
        // test.
        if (!chars)
            return VT_E_POINTER;
        return Guard(self, length, [&](Event &e) {
            *chars = HostString(read(e), length);
            return VT_S_OK;
        });
    }

    template <class F> static VTHRESULT Act(Face *self, F &&work)
    {
        // Guard refuses a null out pointer; the address of this static satisfies it and is never
        // read or written.
        static const char any = 0;  // members without an out pointer
        return Guard(self, &any, [&](Event &e) {
            work(e);
            return VT_S_OK;
        });
    }

    // Reads a named variable: a name that is no text fails.
    template <class T, class F>
    static VTHRESULT GetNamed(Face *self, const uint16_t *name, int32_t nameLength, T *value, F &&read)
    {
        QString n;
        // The name is converted before the face is looked at, so a bad name gives VT_E_INVALIDARG
        // even when the face is null.
        if (!TextIn(name, nameLength, n))
            return VT_E_INVALIDARG;
        return Get(self, value, [&](Event &e) { return read(e, n); });
    }

    template <class F>
    static VTHRESULT GetNamedText(Face *self, const uint16_t *name, int32_t nameLength, uint16_t **chars,
                                  int32_t *length, F &&read)
    {
        QString n;
        if (!TextIn(name, nameLength, n))
            return VT_E_INVALIDARG;
        return GetText(self, chars, length, [&](Event &e) { return read(e, n); });
    }

    // Allocates the object and hands out the address of its face. Each face made here must go back
    // through Free, because AddRef and Release do not control its lifetime.
    static Face *Make(Event *event, decltype(Face::lpVtbl) table) { return &(new Object{{table}, event, {}})->face; }
    // Deletes through the full object type, as the face is only its first part. A null face does
    // nothing.
    static void Free(Face *face) { delete Of(face); }
};

// Fills the slots both tables share. The face answers QueryInterface for
// exactly the identities its C++ event answers for.
template <class Event, class Face, class Vtbl> constexpr void FillMessageSlots(Vtbl &t)
{
    using O = TOps<Face, Event>;
    // The slots are lambdas without captures, so they convert to plain function pointers and the
    // table holds no state; whatever a call needs is reached from its face argument.
    t.QueryInterface = [](Face *self, const uint8_t iid[16], void **object) {
        if (!self || !iid || !object)
            return VT_E_POINTER;
        GUID asked;
        // The bytes are copied rather than cast, because a byte array from C need not be aligned
        // for a GUID.
        std::memcpy(&asked, iid, sizeof asked);
        void *unused = nullptr;
        // The event is asked only whether it knows the identity. Its C++ pointer is of no use to a
        // C caller, so the caller gets the same face back, and the uncounted event leaves nothing
        // to release.
        const bool known = O::Of(self)->event->QueryInterface(asked, &unused) == S_OK;
        *object = known ? self : nullptr;
        return known ? VT_S_OK : VT_E_NOINTERFACE;
    };
    t.AddRef = [](Face *) { return 1u; };
    t.Release = [](Face *) { return 1u; };
    t.get_Bus = [](Face *s, int32_t *v) { return O::Get(s, v, [](Event &e) { return e.Bus(); }); };
    t.get_ID = [](Face *s, int32_t *v) { return O::Get(s, v, [](Event &e) { return e.ID(); }); };
    t.get_MsgType = [](Face *s, int32_t *v) { return O::Get(s, v, [](Event &e) { return e.MsgType(); }); };
    t.get_DataLength = [](Face *s, int32_t *v) { return O::Get(s, v, [](Event &e) { return e.DataLength(); }); };
    t.get_DLC = [](Face *s, int32_t *v) { return O::Get(s, v, [](Event &e) { return e.DLC(); }); };
    // With TMessageEvent behind the face, an index outside the data is no failure: the call
    // returns VT_S_OK and the value 0.
    t.get_Data = [](Face *s, int32_t i, int32_t *v) { return O::Get(s, v, [i](Event &e) { return e.Data(i); }); };
    // A value outside 0 to 255 is ignored by TMessageEvent::setData, yet the slot still returns
    // VT_S_OK.
    t.put_Data = [](Face *s, int32_t i, int32_t v) { return O::Act(s, [i, v](Event &e) { e.setData(i, v); }); };
    t.get_Data64 = [](Face *s, int64_t *v) { return O::Get(s, v, [](Event &e) { return e.Data64(); }); };
    t.put_Data64 = [](Face *s, int64_t v) { return O::Act(s, [v](Event &e) { e.setData64(v); }); };
    t.get_DataArray = [](Face *s, uint8_t *buffer, int32_t capacity, int32_t *count) {
        if (capacity < 0 || (!buffer && capacity > 0))
            return VT_E_INVALIDARG;
        return O::Guard(s, count, [&](Event &e) {
            const QByteArray bytes = e.DataArray();
            // Copies no more than fits, while `count` gets the full size, so a caller can tell
            // that data was cut: 8 bytes into a capacity of 4 copies 4 and reports 8.
            std::memcpy(buffer, bytes.constData(), size_t(std::min<qsizetype>(capacity, bytes.size())));
            *count = int32_t(bytes.size());
            return VT_S_OK;
        });
    };
    t.put_DataArray = [](Face *s, const uint8_t *bytes, int32_t count, int32_t elementSize) {
        // Tested ahead of the arguments because their failure text is stored in the object behind
        // this face.
        if (!s)
            return VT_E_POINTER;
        // A negative count must not get through, since QByteArray would then measure the data up
        // to a zero byte. An element size of 2 is refused even when the count is valid.
        if (count < 0 || elementSize != 1 || (!bytes && count > 0)) {
            // Returns directly after setting the text; going on through Act would clear it.
            O::Of(s)->lastError = QStringLiteral("Invalid byte array.");
            return VT_E_INVALIDARG;
        }
        // QByteArray makes its own copy, so the caller's buffer is needed only during the call.
        return O::Act(s, [&](Event &e) { e.setDataArray(QByteArray(reinterpret_cast<const char *>(bytes), count)); });
    };
    t.get_DataVariant = [](Face *s, VTDataVariant *v) {
        return O::Guard(s, v, [&](Event &e) {
            // Built from the byte array, not from the event's DataVariant, so the C side sees just
            // two forms: empty, or bytes.
            const QByteArray bytes = e.DataArray();
            v->tag = bytes.isEmpty() ? VT_VARIANT_EMPTY : VT_VARIANT_BYTES;
            v->count = int32_t(bytes.size());
            v->bytes = nullptr;
            if (!bytes.isEmpty()) {
                // The caller owns this array and gives it back through FreeBytes. An empty message
                // allocates nothing and reports a null pointer with count 0.
                v->bytes = new uint8_t[size_t(bytes.size())];
                std::memcpy(v->bytes, bytes.constData(), size_t(bytes.size()));
            }
            return VT_S_OK;
        });
    };
    t.put_DataVariant = [](Face *s, const VTDataVariant *v) {
        if (!s || !v)
            return VT_E_POINTER;
        if (v->tag != VT_VARIANT_EMPTY && v->tag != VT_VARIANT_BYTES)
            return VT_E_INVALIDARG;
        // Count and pointer are tested for the bytes tag only; with the empty tag neither is used
        // for reading data.
        if (v->tag == VT_VARIANT_BYTES && (v->count < 0 || (!v->bytes && v->count > 0)))
            return VT_E_INVALIDARG;
        // A variant write changes the row through its own rules, then marks it changed.
        return O::Act(s, [v](Event &e) {
            // The empty tag writes an array of length 0, whatever `count` holds.
            const int32_t n = v->tag == VT_VARIANT_BYTES ? v->count : 0;
            e.setDataArray(QByteArray(reinterpret_cast<const char *>(v->bytes), n));
        });
    };
    t.get_EventCount = [](Face *s, int32_t *v) { return O::Get(s, v, [](Event &e) { return e.EventCount(); }); };
    t.get_SymbolText = [](Face *s, uint16_t **c, int32_t *n) {
        return O::GetText(s, c, n, [](Event &e) { return e.SymbolText(); });
    };
    t.get_Timestamp = [](Face *s, int32_t *v) { return O::Get(s, v, [](Event &e) { return e.Timestamp(); }); };
    t.get_Timestamp64 = [](Face *s, int64_t *v) { return O::Get(s, v, [](Event &e) { return e.Timestamp64(); }); };
    t.get_TimestampAbs = [](Face *s, double *v) { return O::Get(s, v, [](Event &e) { return e.TimestampAbs(); }); };
    t.get_TimestampAbsString = [](Face *s, uint16_t **c, int32_t *n) {
        return O::GetText(s, c, n, [](Event &e) { return e.TimestampAbsString(); });
    };
    t.get_PGN = [](Face *s, int32_t *v) { return O::Get(s, v, [](Event &e) { return e.PGN(); }); };
    t.get_Priority = [](Face *s, int32_t *v) { return O::Get(s, v, [](Event &e) { return e.Priority(); }); };
    t.get_SourceAddress = [](Face *s, int32_t *v) { return O::Get(s, v, [](Event &e) { return e.SourceAddress(); }); };
    t.get_DestinationAddress = [](Face *s, int32_t *v) {
        return O::Get(s, v, [](Event &e) { return e.DestinationAddress(); });
    };
    t.PrintToOutputWindow = [](Face *s, const uint16_t *c, int32_t n) {
        QString text;
        if (!TextIn(c, n, text))
            return VT_E_INVALIDARG;
        return O::Act(s, [&](Event &e) { e.PrintToOutputWindow(text); });
    };
    // Memory from HostString was made with new[] on this side, so it has to be released here and
    // not with the caller's own allocator. Null is accepted.
    t.FreeString = [](uint16_t *chars) { delete[] chars; };
    t.FreeBytes = [](uint8_t *bytes) { delete[] bytes; };
    // Does not run in Guard, which would clear the text before it could be read. Reading it leaves
    // it in place, so a second call returns the same text.
    t.get_LastErrorText = [](Face *s, uint16_t **c, int32_t *n) {
        if (!s || !c || !n)
            return VT_E_POINTER;
        *c = HostString(O::Of(s)->lastError, n);
        return VT_S_OK;
    };
}

} // namespace MessageEventC
