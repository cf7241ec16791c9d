#include "platform/com/ComRuntime.h"

#include "platform/com/ErrorInfo.h"
#include "platform/com/OleException.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/com/ServerModules.h"
#include "platform/registry/Registry.h"
#include "platform/win/ChildProcess.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>

namespace {

struct RegisteredClass
{
    uint32_t cookie;
    CLSID clsid;
    ComPtr<IUnknown> factory;
    uint32_t flags;
};

QMutex &classesMutex()
{
    static QMutex mutex;
    return mutex;
}

QList<RegisteredClass> &registeredClasses()
{
    static QList<RegisteredClass> classes;
    return classes;
}

// The default value of a key below the classes of the current user, else of
// the local machine ("Software\Classes").
QString classesValue(const QString &key)
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (reg.OpenKeyReadOnly(key))
        return reg.ReadString(QString());
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg.OpenKeyReadOnly(QStringLiteral("\\Software\\Classes") + key))
        return reg.ReadString(QString());
    return QString();
}

// How long a started local server has to register its class object.
constexpr int LocalServerStartMs = 15000;

// The class object of a local server: the one a running process of the user
// serves, else the program of the class's "LocalServer32" key started for
// automation, once it has registered its class object. A single-use class
// object that another client took counts as not served, so that client gets
// a process of its own.
HRESULT localServerClassObject(const CLSID &clsid, const IID &iid, void **object)
{
    HRESULT hr = getRemoteClassObject(clsid, iid, object);
    if (hr != REGDB_E_CLASSNOTREG || !hasRunningObjectEndpoint())
        return hr;
    QString program;
    try {
        program = classesValue(QStringLiteral("\\CLSID\\") + clsid.toString() + QStringLiteral("\\LocalServer32"));
    } catch (...) {
        return handleSafeCallException(IID_IClassFactory);
    }
    if (program.isEmpty())
        return REGDB_E_CLASSNOTREG;
    // The key names the program file alone; it is started without a shell.
    QString error;
    if (!platform::ChildProcess::startDetached(program, {QStringLiteral("/automation")}, QString(), &error)) {
        setErrorInfo(IID_IClassFactory, QString(), error);
        return CO_E_SERVER_EXEC_FAILURE;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < LocalServerStartMs) {
        QThread::msleep(50);
        hr = getRemoteClassObject(clsid, iid, object);
        if (hr != REGDB_E_CLASSNOTREG)
            return hr;
    }
    setErrorInfo(IID_IClassFactory, QString(),
                 QStringLiteral("%1 was started for class %2 but did not offer it in time").arg(program, clsid.toString()));
    return CO_E_SERVER_EXEC_FAILURE;
}

} // namespace

HRESULT getRegisteredClassObject(const CLSID &clsid, const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    QMutexLocker lock(&classesMutex());
    for (RegisteredClass &c : registeredClasses()) {
        if (c.clsid != clsid)
            continue;
        ComPtr<IUnknown> factory = c.factory;
        if (c.flags == REGCLS_SINGLEUSE)
            c.clsid = GUID_NULL; // served once
        lock.unlock();
        return factory->QueryInterface(iid, object);
    }
    return REGDB_E_CLASSNOTREG;
}

HRESULT CoGetClassObject(const CLSID &clsid, uint32_t context, const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    const HRESULT registered = getRegisteredClassObject(clsid, iid, object);
    if (registered != REGDB_E_CLASSNOTREG)
        return registered;
    if (!(context & CLSCTX_INPROC_SERVER))
        return (context & CLSCTX_LOCAL_SERVER) ? localServerClassObject(clsid, iid, object) : REGDB_E_CLASSNOTREG;
    QString path;
    try {
        path = classesValue(QStringLiteral("\\CLSID\\") + clsid.toString() + QStringLiteral("\\InprocServer32"));
    } catch (...) {
        return handleSafeCallException(IID_IClassFactory);
    }
    if (path.isEmpty())
        return (context & CLSCTX_LOCAL_SERVER) ? localServerClassObject(clsid, iid, object) : REGDB_E_CLASSNOTREG;
    QString error;
    DllGetClassObjectFunc entry = ServerModules::classObjectEntry(path, &error);
    if (!entry) {
        setErrorInfo(IID_IClassFactory, QString(), error);
        return CO_E_DLLNOTFOUND;
    }
    return entry(clsid, iid, object);
}

HRESULT CoCreateInstance(const CLSID &clsid, IUnknown *outer, uint32_t context, const IID &iid,
                         void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    ComPtr<IClassFactory> factory;
    HRESULT hr = CoGetClassObject(clsid, context, IID_IClassFactory, factory.putVoid());
    if (FAILED(hr))
        return hr;
    return factory->CreateInstance(outer, iid, object);
}

HRESULT CLSIDFromProgID(const QString &progId, CLSID *clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = GUID_NULL;
    if (progId.isEmpty() || progId.contains(QLatin1Char('\\')))
        return CO_E_CLASSSTRING;
    QString text;
    try {
        text = classesValue(QLatin1Char('\\') + progId + QStringLiteral("\\CLSID"));
    } catch (...) {
        return handleSafeCallException(GUID_NULL);
    }
    return GUID::tryParse(text, *clsid) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT CoRegisterClassObject(const CLSID &clsid, IUnknown *factory, uint32_t, uint32_t flags,
                              uint32_t *cookie)
{
    if (!factory || !cookie)
        return E_POINTER;
    static uint32_t nextCookie = 1;
    QMutexLocker lock(&classesMutex());
    *cookie = nextCookie++;
    registeredClasses().append(RegisteredClass{*cookie, clsid, ComPtr<IUnknown>(factory), flags});
    return S_OK;
}

HRESULT CoRevokeClassObject(uint32_t cookie)
{
    ComPtr<IUnknown> released;
    QMutexLocker lock(&classesMutex());
    auto &classes = registeredClasses();
    for (qsizetype i = 0; i < classes.size(); ++i) {
        if (classes[i].cookie == cookie) {
            released = std::move(classes[i].factory);
            classes.removeAt(i);
            lock.unlock();
            return S_OK;
        }
    }
    return E_INVALIDARG;
}

void CoFreeUnusedLibraries()
{
    ServerModules::freeUnused();
}

void throwClassError(HRESULT hr, const CLSID &clsid)
{
    ComPtr<IErrorInfo> info;
    QString detail;
    if (GetErrorInfo(0, info.put()) == S_OK && info)
        info->GetDescription(&detail);
    QString text = QStringLiteral("Cannot create an object of class %1: %2").arg(clsid.toString(), hresultText(hr));
    if (!detail.isEmpty())
        text += QLatin1Char(' ') + detail;
    throw EOleSysError(hr, text);
}
