#pragma once
// TCOMObjectLoader: creates objects of a server module loaded by file name,
// without registration. The main program loads its own servers this way
// from its folder.

#include "platform/com/ComPtr.h"

#include <QString>

class TCOMObjectLoader
{
public:
    // Never fails, also for a missing file; a bare name (no folder) means
    // the program's folder.
    explicit TCOMObjectLoader(const QString &dllFileName);

    const QString &fileName() const { return m_fileName; }

    // Loads the module on first use, takes its class object through
    // DllGetClassObject, creates an instance and asks it for iid. False and
    // no object when the module, the export or the class is missing or the
    // object lacks the interface; lastError() then says why.
    bool GetObjectInterface(const CLSID &clsid, const IID &iid, void **object);

    template <class I>
    bool GetObjectInterface(const CLSID &clsid, ComPtr<I> &object)
    {
        return GetObjectInterface(clsid, iidOf<I>(), object.putVoid());
    }

    const QString &lastError() const { return m_lastError; }
    // The last failure was the module itself: missing or not loadable.
    bool moduleNotLoaded() const { return m_notLoaded; }

private:
    QString m_fileName;
    QString m_lastError;
    bool m_notLoaded = false;
};
