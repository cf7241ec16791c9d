// libFuzzer entry for the automation endpoint's requests beyond their wire
// form: a client's whole conversation decoded and dispatched over a small
// object published as an active object and by a class object, as the server
// runs it on the main thread. The input is a run of requests, each behind a
// 16-bit length (little endian). Every request gets a reply or is refused,
// never a crash; a refused request ends the conversation as the server ends
// the connection; at the end every handed-out object is given back.
#include "platform/com/ClassFactory.h"
#include "platform/com/ComObject.h"
#include "platform/com/MetaTypeInfo.h"
#include "platform/com/RemoteRequests.h"
#include "platform/com/RunningObjectTable.h"

#include <QObject>

#include <cstdio>
#include <cstdlib>

namespace {

// {6B1D3C2A-0F4E-4A51-9D1E-5C7A2B8E9F10}
constexpr CLSID FuzzClsid = {0x6B1D3C2A, 0x0F4E, 0x4A51, {0x9D, 0x1E, 0x5C, 0x7A, 0x2B, 0x8E, 0x9F, 0x10}};

class Target : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(int Count READ Count WRITE setCount)

public:
    QString Name() const { return m_name; }
    void setName(const QString &name) { m_name = name.left(64); }
    int Count() const { return m_count; }
    void setCount(int v) { m_count = v; }
    Q_INVOKABLE Variant Echo(const Variant &v) { return v; }
    Q_INVOKABLE double Add(double a, double b) { return a + b; }
    Q_INVOKABLE void Fill(int &number, QString &text, Variant &any)
    {
        number = int(unsigned(number) * 2u); // a caller's any number doubles without overflow
        text = text.left(64) + QStringLiteral("!");
        any = Variant(2.5);
    }
    Q_INVOKABLE ComPtr<IDispatch> Child(const QString &name);
    Q_INVOKABLE bool Same(IDispatch *object) { return object != nullptr; }

private:
    QString m_name = QStringLiteral("root");
    int m_count = 0;
};

class TargetDispatch : public ComObject<IDispatch>
{
public:
    HRESULT GetTypeInfoCount(uint32_t *count) override
    {
        *count = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **info) override
    {
        *info = MetaTypeInfo::create(&Target::staticMetaObject, IID_IDispatch).detach();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids) override
    {
        return MetaTypeInfo::idsOfNames(&Target::staticMetaObject, names, count, ids);
    }
    HRESULT Invoke(DISPID id, const IID &, LCID, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *info, uint32_t *argErr) override
    {
        return MetaTypeInfo::invoke(&m_target, IID_IDispatch, id, flags, params, result, info, argErr);
    }

    Target m_target;
};

ComPtr<IDispatch> Target::Child(const QString &name)
{
    auto child = makeComObject<TargetDispatch>();
    child->m_target.setName(name);
    return child;
}

class TargetFactory : public ComObject<IClassFactory>
{
public:
    HRESULT CreateInstance(IUnknown *, const IID &iid, void **object) override
    {
        return makeComObject<TargetDispatch>()->QueryInterface(iid, object);
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static ComPtr<IDispatch> root = makeComObject<TargetDispatch>();
    static ComPtr<IClassFactory> factory = makeComObject<TargetFactory>();
    uint32_t rot = 0, cls = 0;
    if (FAILED(RegisterActiveObject(root.get(), FuzzClsid, ACTIVEOBJECT_STRONG, &rot)) ||
        FAILED(CoRegisterClassObject(FuzzClsid, factory.get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cls))) {
        std::fprintf(stderr, "cannot publish the fuzz object\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int heldBefore = RemoteRequests::HeldObjects();
    {
        RemoteExportTable table;
        RemoteRequestHandler handler(table);
        size_t at = 0;
        while (at + 2 <= size) {
            const size_t length = size_t(data[at]) | size_t(data[at + 1]) << 8;
            at += 2;
            const QByteArray request(reinterpret_cast<const char *>(data + at), qsizetype(std::min(length, size - at)));
            at += size_t(request.size());
            bool needsReply = true;
            const QByteArray reply = handler.handle(request, &needsReply);
            if (needsReply && reply.isEmpty())
                break;
        }
        table.clear();
    }
    if (RemoteRequests::HeldObjects() != heldBefore) {
        std::fprintf(stderr, "the held-object count is %d after the conversation, %d before\n",
                     RemoteRequests::HeldObjects(), heldBefore);
        std::abort();
    }
    return 0;
}

#include "FuzzRemoteRequests.moc"
