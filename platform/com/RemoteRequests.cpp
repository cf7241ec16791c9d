#include "platform/com/RemoteRequests.h"

#include <deque>
#include <vector>

using namespace RemoteWire;

namespace {

// The objects all clients hold, across connections and servers; changed on
// the main thread only, read anywhere.
std::atomic<int> g_held{0};
std::function<void()> &allReleasedHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

namespace RemoteRequests {

int HeldObjects() { return g_held.load(); }

void SetAllReleasedHandler(std::function<void()> handler) { allReleasedHandler() = std::move(handler); }

void HeldChanged(int delta)
{
    if (g_held.fetch_add(delta) + delta == 0 && delta < 0)
        if (const std::function<void()> handler = allReleasedHandler())
            handler();
}

// Appends the failure's error information (source, text) of the calling
// thread, as the client raises it.
void WriteErrorInfo(Writer &w, HRESULT hr)
{
    ComPtr<IErrorInfo> info;
    if (FAILED(hr) && GetErrorInfo(0, info.put()) == S_OK && info) {
        QString source, description;
        info->GetSource(&source);
        info->GetDescription(&description);
        w.u8(1);
        w.string(source);
        w.string(description);
        return;
    }
    w.u8(0);
}

} // namespace RemoteRequests

namespace {

// The callee's out parameters are written into these; the reply carries
// them back to the caller's variables.
struct RefSlot
{
    Variant value;
    int16_t i2 = 0;
    int32_t i4 = 0;
    int64_t i8 = 0;
    double r8 = 0;
    QString text;
    VARIANT_BOOL b = VARIANT_FALSE;

    // A reference of the caller's type (vt without VT_BYREF) to v or its value.
    Variant refer(VARTYPE vt, Variant &&v)
    {
        switch (vt) {
        case VT_I2: i2 = v.toShort(); return Variant::byRef(&i2);
        case VT_I4: i4 = v.toInt(); return Variant::byRef(&i4);
        case VT_I8: i8 = v.toInt64(); return Variant::byRef(&i8);
        case VT_R8: r8 = v.toDouble(); return Variant::byRef(&r8);
        case VT_BSTR: text = v.toString(); return Variant::byRef(&text);
        case VT_BOOL: b = v.toBool() ? VARIANT_TRUE : VARIANT_FALSE; return Variant::byRefBool(&b);
        default: value = std::move(v); return Variant::byRef(&value);
        }
    }
};

} // namespace

bool RemoteRequestHandler::invoke(Reader &r, Writer &w)
{
    ComPtr<IDispatch> object = target(r);
    const DISPID dispid = r.i32();
    const IID iid = r.guid();
    const LCID lcid = r.u32();
    const quint16 flags = r.u16();
    // The callee's dispatch copies the arguments once more: each takes its
    // memory twice, counted before either is made.
    r.setCopies(2);
    const quint32 cArgs = r.count(2, sizeof(Variant));
    std::vector<Variant> args(cArgs);
    std::deque<RefSlot> refSlots; // stays in place as it grows: the references point into it
    QList<quint32> refs;
    for (quint32 i = 0; i < cArgs && r.ok(); ++i) {
        VARTYPE vt = VT_EMPTY;
        Variant v = r.variant(m_codec, &vt);
        if (vt & VT_BYREF) {
            if (!r.charge(sizeof(RefSlot) + sizeof(quint32)))
                break;
            args[i] = refSlots.emplace_back().refer(vt & ~VT_BYREF, std::move(v));
            refs.append(i);
        } else {
            args[i] = std::move(v);
        }
    }
    r.setCopies(1);
    const quint32 cNamed = r.count(4, sizeof(DISPID));
    QList<DISPID> named;
    for (quint32 i = 0; i < cNamed && r.ok(); ++i)
        named.append(r.i32());
    const bool wantResult = r.u8() != 0;
    if (!r.ok() || cNamed > cArgs)
        return false;

    DISPPARAMS params;
    params.rgvarg = args.data();
    params.cArgs = cArgs;
    params.rgdispidNamedArgs = named.data();
    params.cNamedArgs = cNamed;
    Variant result;
    EXCEPINFO excep;
    uint32_t argErr = 0;
    HRESULT hr = object->Invoke(dispid, iid, lcid, flags, &params, wantResult ? &result : nullptr, &excep, &argErr);

    Writer body;
    HRESULT encoded = body.variant(result, m_codec);
    body.u32(static_cast<quint32>(refs.size()));
    for (quint32 i : refs) {
        body.u32(i);
        if (SUCCEEDED(encoded))
            encoded = body.variant(args[i].dereferenced(), m_codec);
    }
    if (FAILED(encoded) && SUCCEEDED(hr)) {
        // The call ran but its result cannot travel: say so, not "success".
        hr = encoded;
        setErrorInfo(GUID_NULL, QString(), QStringLiteral("The result of the call cannot be passed to another process"));
        body = Writer();
        body.u16(VT_EMPTY);
        body.u32(0);
    }
    w.i32(hr);
    w.u32(argErr);
    w.u16(excep.wCode);
    w.string(excep.bstrSource);
    w.string(excep.bstrDescription);
    w.string(excep.bstrHelpFile);
    w.u32(excep.dwHelpContext);
    w.i32(excep.scode);
    RemoteRequests::WriteErrorInfo(w, hr);
    w.raw(body.data());
    return true;
}
