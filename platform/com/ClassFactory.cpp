#include "platform/com/ClassFactory.h"

#include "platform/com/ComObject.h"
#include "platform/com/OleException.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/registry/Registry.h"

#include <QFileInfo>

namespace {

class ClassFactoryObject final : public ComObject<IClassFactory>
{
public:
    ClassFactoryObject(TComServer &server, TComServer::ClassEntry entry)
        : m_server(server), m_entry(std::move(entry))
    {
    }

    HRESULT CreateInstance(IUnknown *outer, const IID &iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // An outer holds its part by the non-delegating unknown alone.
        if (outer && (!m_entry.createAggregated || iid != IID_IUnknown))
            return CLASS_E_NOAGGREGATION;
        try {
            IUnknown *created = outer ? m_entry.createAggregated(m_server, outer) : m_entry.create(m_server);
            if (!created)
                return E_OUTOFMEMORY;
            // The temporary reference frees the object when the interface
            // asked for is missing.
            ComPtr<IUnknown> hold(created);
            return created->QueryInterface(iid, object);
        } catch (...) {
            return handleSafeCallException(iid, m_entry.progId);
        }
    }
    HRESULT LockServer(bool lock) override
    {
        lock ? m_server.lock() : m_server.unlock();
        return S_OK;
    }

private:
    TComServer &m_server;
    TComServer::ClassEntry m_entry;
};

QString classKey(const CLSID &clsid)
{
    return QStringLiteral("\\CLSID\\") + clsid.toString();
}

} // namespace

void TComServer::addClass(ClassEntry entry)
{
    m_classes.append(std::move(entry));
}

HRESULT TComServer::getClassObject(const CLSID &clsid, const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (const ClassEntry &entry : m_classes) {
        if (entry.clsid != clsid)
            continue;
        ComPtr<ClassFactoryObject> factory = makeComObject<ClassFactoryObject>(*this, entry);
        return factory->QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

namespace {

bool writeKey(TRegistry &reg, const QString &key, const QString &name, const QString &value)
{
    if (!reg.OpenKey(key, true))
        return false;
    reg.WriteString(name, value);
    reg.CloseKey();
    return true;
}

bool registerOptional(TRegistry &reg, const TComServer::ClassEntry &entry, const QString &key, bool programmable)
{
    if (programmable) {
        if (!reg.OpenKey(key + QStringLiteral("\\Programmable"), true))
            return false;
        reg.CloseKey();
    }
    const QString vi = entry.versionIndependentProgId;
    if (vi.isEmpty())
        return true;
    const QString viKey = QLatin1Char('\\') + vi;
    return writeKey(reg, key + QStringLiteral("\\VersionIndependentProgID"), QString(), vi) &&
           writeKey(reg, viKey, QString(), entry.description) &&
           writeKey(reg, viKey + QStringLiteral("\\CLSID"), QString(), entry.clsid.toString()) &&
           writeKey(reg, viKey + QStringLiteral("\\CurVer"), QString(), entry.progId);
}

} // namespace

HRESULT TComServer::registerServer(const QString &path)
{
    // Registered paths are absolute: loading never searches for a module.
    const QString modulePath = QFileInfo(path).absoluteFilePath();
    try {
        TRegistry reg;
        reg.SetRootKey(HKEY_CLASSES_ROOT);
        for (const ClassEntry &entry : m_classes) {
            const QString key = classKey(entry.clsid);
            if (!reg.OpenKey(key, true))
                return SELFREG_E_CLASS;
            reg.WriteString(QString(), entry.description);
            reg.CloseKey();
            if (!reg.OpenKey(key + QStringLiteral("\\InprocServer32"), true))
                return SELFREG_E_CLASS;
            reg.WriteString(QString(), modulePath);
            reg.WriteString(QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
            reg.CloseKey();
            if (m_typeLib) {
                if (!reg.OpenKey(key + QStringLiteral("\\TypeLib"), true))
                    return SELFREG_E_CLASS;
                reg.WriteString(QString(), m_typeLib->libid().toString());
                reg.CloseKey();
                if (!reg.OpenKey(key + QStringLiteral("\\Version"), true))
                    return SELFREG_E_CLASS;
                reg.WriteString(QString(),
                                QStringLiteral("%1.%2").arg(m_typeLib->majorVersion()).arg(m_typeLib->minorVersion()));
                reg.CloseKey();
            }
            if (entry.progId.isEmpty())
                continue;
            if (!reg.OpenKey(key + QStringLiteral("\\ProgID"), true))
                return SELFREG_E_CLASS;
            reg.WriteString(QString(), entry.progId);
            reg.CloseKey();
            if (!reg.OpenKey(QLatin1Char('\\') + entry.progId, true))
                return SELFREG_E_CLASS;
            reg.WriteString(QString(), entry.description);
            reg.CloseKey();
            if (!reg.OpenKey(QLatin1Char('\\') + entry.progId + QStringLiteral("\\CLSID"), true))
                return SELFREG_E_CLASS;
            reg.WriteString(QString(), entry.clsid.toString());
            reg.CloseKey();
            if (!registerOptional(reg, entry, key, m_typeLib != nullptr))
                return SELFREG_E_CLASS;
        }
        if (m_typeLib && !RegisterTypeLib(*m_typeLib, modulePath))
            return SELFREG_E_TYPELIB;
        return S_OK;
    } catch (...) {
        handleSafeCallException(GUID_NULL);
        return SELFREG_E_CLASS;
    }
}

HRESULT TComServer::unregisterServer()
{
    try {
        TRegistry reg;
        reg.SetRootKey(HKEY_CLASSES_ROOT);
        for (const ClassEntry &entry : m_classes) {
            reg.DeleteKey(classKey(entry.clsid));
            if (!entry.progId.isEmpty())
                reg.DeleteKey(QLatin1Char('\\') + entry.progId);
            if (!entry.versionIndependentProgId.isEmpty())
                reg.DeleteKey(QLatin1Char('\\') + entry.versionIndependentProgId);
        }
        if (m_typeLib)
            UnregisterTypeLib(*m_typeLib);
        return S_OK;
    } catch (...) {
        handleSafeCallException(GUID_NULL);
        return SELFREG_E_CLASS;
    }
}
