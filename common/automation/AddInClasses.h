#pragma once
// The class table of an add-in module and the two steps every add-in's
// server takes with it: the classes added under "<ProgID>.1" with their
// version-independent ProgID, and registration that also marks the module's
// window class as a control.

#include "common/automation/ComObjEx.h"
#include "platform/com/ClassFactory.h"
#include "platform/registry/Registry.h"

#include <QString>

namespace addinclasses {

struct TClassRow {
    CLSID clsid;
    const char *progId; // version-independent
    const char *description;
    TComServer::Creator (*creator)(const QString &progId);
};

template <class T, const IID &Iid> TComServer::Creator creator(const QString &progId)
{
    return automationCreator<T>(progId, Iid);
}

template <std::size_t N> void AddClasses(TComServer &server, const TClassRow (&rows)[N])
{
    for (const TClassRow &c : rows) {
        const QString progId = QString::fromLatin1(c.progId);
        TComServer::ClassEntry entry {c.clsid, progId + QStringLiteral(".1"), QString::fromLatin1(c.description),
                                      c.creator(progId + QStringLiteral(".1"))};
        entry.versionIndependentProgId = progId;
        server.addClass(entry);
    }
}

// The server's own registration, then "\CLSID\{control}\Control".
inline HRESULT RegisterWithControl(TComServer &server, const QString &modulePath, const CLSID &control)
{
    const HRESULT hr = server.registerServer(modulePath);
    if (FAILED(hr))
        return hr;
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (!reg.OpenKey(QStringLiteral("\\CLSID\\") + control.toString() + QStringLiteral("\\Control"), true))
        return SELFREG_E_CLASS;
    reg.CloseKey();
    return S_OK;
}

} // namespace addinclasses
