// libFuzzer entry for the automation endpoint's wire format: a reader never
// trusts a length, so any frame gives values or a bad frame, never a crash.
#include "platform/com/RemoteWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace RemoteWire;
    const QByteArray frame(reinterpret_cast<const char *>(data), qsizetype(size));
    ObjectCodec codec;
    codec.exportObject = [](IDispatch *, quint64 *handle) {
        *handle = 0;
        return S_OK;
    };
    codec.importObject = [](quint64) { return ComPtr<IDispatch>(); };
    Reader r(frame);
    // The shapes requests take: an operation, handles, a name, then values.
    r.u8();
    r.u64();
    r.string();
    r.guid();
    const quint32 n = r.count(1);
    for (quint32 i = 0; i < n && r.ok(); ++i) {
        VARTYPE vt = 0;
        const Variant v = r.variant(codec, &vt);
        // What was read travels back.
        Writer w;
        w.variant(v, codec);
    }
    while (r.ok() && !r.atEnd())
        r.variant(codec);
    return 0;
}
