#pragma once
// Class factories and the server side of a module (.so) that serves
// automation classes: the four exports DllGetClassObject, DllCanUnloadNow,
// DllRegisterServer and DllUnregisterServer come from
// VELTRIX_COM_SERVER_EXPORTS (ServerExports.h), backed by one TComServer
// per module.

#include "platform/com/ComPtr.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>

class TypeLib;

struct IClassFactory : IUnknown
{
    virtual HRESULT CreateInstance(IUnknown *outer, const IID &iid, void **object) = 0;
    virtual HRESULT LockServer(bool lock) = 0;
};
VELTRIX_DECLARE_INTERFACE(IClassFactory, IUnknown, "{00000001-0000-0000-C000-000000000046}")

using DllGetClassObjectFunc = HRESULT (*)(const CLSID &clsid, const IID &iid, void **object);
using DllCanUnloadNowFunc = HRESULT (*)();
using DllRegisterServerFunc = HRESULT (*)();

class TComServer
{
public:
    // Makes a new object and returns its IUnknown with no reference taken
    // yet (reference count 0 for counted objects).
    using Creator = std::function<IUnknown *(TComServer &server)>;
    // Makes a new object as a part of outer (ComAggregatable.h) and returns
    // its non-delegating unknown with no reference taken yet.
    using AggregateCreator = std::function<IUnknown *(TComServer &server, IUnknown *outer)>;

    struct ClassEntry
    {
        CLSID clsid;
        QString progId;      // "Veltrix.Application"; may be empty
        QString description; // default value of the class key
        Creator create;
        // Optional: the ProgID without version (its "CurVer" names progId).
        QString versionIndependentProgId = QString();
        // Optional: the class may be aggregated. Without it the factory
        // refuses an outer unknown with CLASS_E_NOAGGREGATION; with it an
        // outer must ask for IID_IUnknown (else CLASS_E_NOAGGREGATION, and
        // nothing is made) and gets the non-delegating unknown.
        AggregateCreator createAggregated = AggregateCreator();
    };

    void addClass(ClassEntry entry);
    // The type library the module carries; registration writes its key and
    // points each class at it.
    void setTypeLib(const TypeLib *lib) { m_typeLib = lib; }
    const QList<ClassEntry> &classes() const { return m_classes; }

    // DllGetClassObject: a factory for clsid (CLASS_E_CLASSNOTAVAILABLE for
    // a class the module does not serve).
    HRESULT getClassObject(const CLSID &clsid, const IID &iid, void **object);
    // DllCanUnloadNow: S_OK when no object of the module lives and no
    // client locked it.
    HRESULT canUnloadNow() const { return m_locks.load() == 0 ? S_OK : S_FALSE; }
    // Registration under the current user's classes: "CLSID\{...}" with the
    // description, "InprocServer32" (the module's absolute path, threading
    // model "Apartment"), "ProgID" and, with a type library, "TypeLib" and
    // "Version", the ProgID key with its "CLSID", and the type library's own
    // key (TypeLibRegistration.h); with a version-independent ProgID also
    // "VersionIndependentProgID" and that key with "CLSID" and "CurVer", and
    // with a type library "Programmable".
    HRESULT registerServer(const QString &modulePath);
    HRESULT unregisterServer();

    // Objects and LockServer hold the module loaded.
    void lock() { ++m_locks; }
    void unlock() { --m_locks; }
    int lockCount() const { return m_locks.load(); }

private:
    QList<ClassEntry> m_classes;
    const TypeLib *m_typeLib = nullptr;
    std::atomic<int> m_locks{0};
};
