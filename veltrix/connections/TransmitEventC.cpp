#include "veltrix/connections/TransmitEventC.h"

#include "veltrix/connections/TransmitEvent.h"

#include "platform/com/OleException.h"

#include <QString>

#include <cstring>
#include <exception>

namespace {

struct TCEvent {
    VTTransmitEventC face;
    TTransmitEvent *event;
    QString lastError;
};

TCEvent *of(VTTransmitEventC *self) { return reinterpret_cast<TCEvent *>(self); }

uint16_t *hostString(const QString &s, int32_t *length)
{
    auto *chars = new uint16_t[size_t(s.size()) + 1];
    std::memcpy(chars, s.utf16(), size_t(s.size()) * sizeof(uint16_t));
    chars[s.size()] = 0;
    *length = int32_t(s.size());
    return chars;
}

bool textIn(const uint16_t *chars, int32_t length, QString &out)
{
    if (length < 0 || (!chars && length > 0))
        return false;
    out = length ? QString::fromUtf16(reinterpret_cast<const char16_t *>(chars), length) : QString();
    return true;
}

// Runs a member: a null object or out pointer fails, an exception of the row
// becomes a failure with its text.
template <class F> VTHRESULT guard(VTTransmitEventC *self, const void *out, F &&work)
{
    if (!self || !out)
        return VT_E_POINTER;
    TCEvent *e = of(self);
    e->lastError.clear();
    try {
        return work(*e->event);
    } catch (const EOleSysError &x) {
        e->lastError = x.message();
        return FAILED(x.errorCode()) ? VTHRESULT(x.errorCode()) : VT_E_FAIL;
    } catch (const std::exception &x) {
        e->lastError = QString::fromLocal8Bit(x.what());
    } catch (...) {
        e->lastError = QStringLiteral("unknown error");
    }
    return VT_E_FAIL;
}

const void *const kAny = reinterpret_cast<const void *>(1);  // members without an out pointer

template <class T, class F> VTHRESULT get(VTTransmitEventC *self, T *value, F &&read)
{
    return guard(self, value, [&](TTransmitEvent &e) {
        *value = T(read(e));
        return VT_S_OK;
    });
}

template <class F> VTHRESULT getText(VTTransmitEventC *self, uint16_t **chars, int32_t *length, F &&read)
{
    if (!chars)
        return VT_E_POINTER;
    return guard(self, length, [&](TTransmitEvent &e) {
        *chars = hostString(read(e), length);
        return VT_S_OK;
    });
}

template <class F> VTHRESULT act(VTTransmitEventC *self, F &&work)
{
    return guard(self, kAny, [&](TTransmitEvent &e) {
        work(e);
        return VT_S_OK;
    });
}

const uint8_t kIidUnknown[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};

VTHRESULT queryInterface(VTTransmitEventC *self, const uint8_t iid[16], void **object)
{
    if (!self || !iid || !object)
        return VT_E_POINTER;
    // The C face answers only for itself (IUnknown and the two event identifiers).
    static const GUID ids[] = {IID_IVTMessageEvent, IID_IVTTransmitEvent};
    GUID asked;
    std::memcpy(&asked, iid, sizeof asked);
    bool known = std::memcmp(iid, kIidUnknown, 16) == 0;
    for (const GUID &g : ids)
        known = known || asked == g;
    *object = known ? self : nullptr;
    return known ? VT_S_OK : VT_E_NOINTERFACE;
}

uint32_t one(VTTransmitEventC *) { return 1; }

const VTTransmitEventVtbl kTable = {
    queryInterface,
    one,
    one,
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.Bus(); }); },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.ID(); }); },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.MsgType(); }); },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.DataLength(); }); },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.DLC(); }); },
    [](VTTransmitEventC *s, int32_t i, int32_t *v) {
        return get(s, v, [i](TTransmitEvent &e) { return e.Data(i); });
    },
    [](VTTransmitEventC *s, int32_t i, int32_t v) { return act(s, [i, v](TTransmitEvent &e) { e.setData(i, v); }); },
    [](VTTransmitEventC *s, int64_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.Data64(); }); },
    [](VTTransmitEventC *s, int64_t v) { return act(s, [v](TTransmitEvent &e) { e.setData64(v); }); },
    [](VTTransmitEventC *s, uint8_t *buffer, int32_t capacity, int32_t *count) {
        if (capacity < 0 || (!buffer && capacity > 0))
            return VT_E_INVALIDARG;
        return guard(s, count, [&](TTransmitEvent &e) {
            const QByteArray bytes = e.DataArray();
            std::memcpy(buffer, bytes.constData(), size_t(std::min<qsizetype>(capacity, bytes.size())));
            *count = int32_t(bytes.size());
            return VT_S_OK;
        });
    },
    [](VTTransmitEventC *s, const uint8_t *bytes, int32_t count, int32_t elementSize) {
        if (!s)
            return VT_E_POINTER;
        if (count < 0 || elementSize != 1 || (!bytes && count > 0)) {
            of(s)->lastError = QStringLiteral("Invalid byte array.");
            return VT_E_INVALIDARG;
        }
        return act(s, [&](TTransmitEvent &e) {
            e.setDataArray(QByteArray(reinterpret_cast<const char *>(bytes), count));
        });
    },
    [](VTTransmitEventC *s, VTDataVariant *v) {
        return guard(s, v, [&](TTransmitEvent &e) {
            const QByteArray bytes = e.DataArray();
            v->tag = bytes.isEmpty() ? VT_VARIANT_EMPTY : VT_VARIANT_BYTES;
            v->count = int32_t(bytes.size());
            v->bytes = nullptr;
            if (!bytes.isEmpty()) {
                v->bytes = new uint8_t[size_t(bytes.size())];
                std::memcpy(v->bytes, bytes.constData(), size_t(bytes.size()));
            }
            return VT_S_OK;
        });
    },
    [](VTTransmitEventC *s, const VTDataVariant *v) {
        if (!s || !v)
            return VT_E_POINTER;
        if (v->tag != VT_VARIANT_EMPTY && v->tag != VT_VARIANT_BYTES)
            return VT_E_INVALIDARG;
        if (v->tag == VT_VARIANT_BYTES && (v->count < 0 || (!v->bytes && v->count > 0)))
            return VT_E_INVALIDARG;
        // A variant write changes the row through its own rules, then marks it changed.
        return act(s, [v](TTransmitEvent &e) {
            const int32_t n = v->tag == VT_VARIANT_BYTES ? v->count : 0;
            e.setDataArray(QByteArray(reinterpret_cast<const char *>(v->bytes), n));
        });
    },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.EventCount(); }); },
    [](VTTransmitEventC *s, uint16_t **c, int32_t *n) {
        return getText(s, c, n, [](TTransmitEvent &e) { return e.SymbolText(); });
    },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.Timestamp(); }); },
    [](VTTransmitEventC *s, int64_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.Timestamp64(); }); },
    [](VTTransmitEventC *s, double *v) { return get(s, v, [](TTransmitEvent &e) { return e.TimestampAbs(); }); },
    [](VTTransmitEventC *s, uint16_t **c, int32_t *n) {
        return getText(s, c, n, [](TTransmitEvent &e) { return e.TimestampAbsString(); });
    },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.PGN(); }); },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.Priority(); }); },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.SourceAddress(); }); },
    [](VTTransmitEventC *s, int32_t *v) {
        return get(s, v, [](TTransmitEvent &e) { return e.DestinationAddress(); });
    },
    [](VTTransmitEventC *s, const uint16_t *c, int32_t n) {
        QString text;
        if (!textIn(c, n, text))
            return VT_E_INVALIDARG;
        return act(s, [&](TTransmitEvent &e) { e.PrintToOutputWindow(text); });
    },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.CycleTime(); }); },
    [](VTTransmitEventC *s, int32_t v) { return act(s, [v](TTransmitEvent &e) { e.setCycleTime(v); }); },
    [](VTTransmitEventC *s, int16_t *v) {
        return get(s, v, [](TTransmitEvent &e) { return e.IsPaused() ? -1 : 0; });
    },
    [](VTTransmitEventC *s, int16_t v) { return act(s, [v](TTransmitEvent &e) { e.setIsPaused(v != 0); }); },
    [](VTTransmitEventC *s, uint16_t **c, int32_t *n) {
        return getText(s, c, n, [](TTransmitEvent &e) { return e.Creator(); });
    },
    [](VTTransmitEventC *s, uint16_t **c, int32_t *n) {
        return getText(s, c, n, [](TTransmitEvent &e) { return e.Comment(); });
    },
    [](VTTransmitEventC *s, const uint16_t *c, int32_t n) {
        QString text;
        if (!textIn(c, n, text))
            return VT_E_INVALIDARG;
        return act(s, [&](TTransmitEvent &e) { e.setComment(text); });
    },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.LastError(); }); },
    [](VTTransmitEventC *s, int32_t *v) { return get(s, v, [](TTransmitEvent &e) { return e.LastErrorType(); }); },
    [](VTTransmitEventC *s, const uint16_t *name, int32_t nameLength, double *v) {
        QString n;
        if (!textIn(name, nameLength, n))
            return VT_E_INVALIDARG;
        return get(s, v, [&](TTransmitEvent &e) { return e.VariableValue(n); });
    },
    [](VTTransmitEventC *s, const uint16_t *name, int32_t nameLength, double v) {
        QString n;
        if (!textIn(name, nameLength, n))
            return VT_E_INVALIDARG;
        return act(s, [&](TTransmitEvent &e) { e.setVariableValue(n, v); });
    },
    [](VTTransmitEventC *s, const uint16_t *name, int32_t nameLength, uint16_t **c, int32_t *len) {
        QString n;
        if (!textIn(name, nameLength, n))
            return VT_E_INVALIDARG;
        return getText(s, c, len, [&](TTransmitEvent &e) { return e.VariableStringValue(n); });
    },
    [](VTTransmitEventC *s, const uint16_t *name, int32_t nameLength, const uint16_t *c, int32_t len) {
        QString n, text;
        if (!textIn(name, nameLength, n) || !textIn(c, len, text))
            return VT_E_INVALIDARG;
        return act(s, [&](TTransmitEvent &e) { e.setVariableStringValue(n, text); });
    },
    [](uint16_t *chars) { delete[] chars; },
    [](uint8_t *bytes) { delete[] bytes; },
    [](VTTransmitEventC *s, uint16_t **c, int32_t *n) {
        if (!s || !c || !n)
            return VT_E_POINTER;
        *c = hostString(of(s)->lastError, n);
        return VT_S_OK;
    },
};

} // namespace

VTTransmitEventC *TransmitEventC::Make(TTransmitEvent *event)
{
    auto *e = new TCEvent{{&kTable}, event, {}};
    return &e->face;
}

void TransmitEventC::Free(VTTransmitEventC *object) { delete of(object); }
