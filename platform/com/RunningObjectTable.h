#pragma once
// The running-object table: where a program publishes its active
// application object so that automation clients attach to it instead of
// starting another.
//
// The seam for other processes is RunningObjectEndpoint: the main program
// installs LocalObjectEndpoint, which publishes each registered class on a
// local socket below the user's runtime folder (folder mode 0700, socket
// reachable by the user only) and answers lookups of classes that no object
// of this process serves.

#include "platform/com/ComPtr.h"

#include <memory>

enum : uint32_t {
    ACTIVEOBJECT_STRONG = 0,
    ACTIVEOBJECT_WEAK = 1,
};

class RunningObjectEndpoint
{
public:
    virtual ~RunningObjectEndpoint() = default;
    virtual void published(const CLSID &clsid) = 0;
    virtual void revoked(const CLSID &clsid) = 0;
    // An object of clsid in another process, or null.
    virtual ComPtr<IUnknown> lookup(const CLSID &clsid) = 0;
    // The class object of clsid served by another process (a local server),
    // as CoGetClassObject asks for CLSCTX_LOCAL_SERVER.
    virtual HRESULT classObject(const CLSID &, const IID &, void **object)
    {
        *object = nullptr;
        return REGDB_E_CLASSNOTREG;
    }
};

// Registers object as the active object of clsid. The table holds a
// reference until the registration is revoked, for strong and weak
// registrations alike, so that a lookup never returns a freed object.
HRESULT RegisterActiveObject(IUnknown *object, const CLSID &clsid, uint32_t flags, uint32_t *cookie);
HRESULT RevokeActiveObject(uint32_t cookie);
// The active object of clsid (the most recent registration); MK_E_UNAVAILABLE
// when none.
HRESULT GetActiveObject(const CLSID &clsid, IUnknown **object);
// The same from this process's own registrations only: what the endpoint
// serves to other processes, which must never be handed on from a third one.
HRESULT getLocalActiveObject(const CLSID &clsid, IUnknown **object);

void setRunningObjectEndpoint(std::shared_ptr<RunningObjectEndpoint> endpoint);
// The endpoint's class object of clsid; REGDB_E_CLASSNOTREG without endpoint.
HRESULT getRemoteClassObject(const CLSID &clsid, const IID &iid, void **object);
bool hasRunningObjectEndpoint();
