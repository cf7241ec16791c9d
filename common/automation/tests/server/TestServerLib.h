#pragma once
// The type library of the test server module: a coclass with events.

#include "platform/com/ConnectionPoint.h"
#include "typelibs/TypeLibDecl.h"

VELTRIX_DECLARE_LIBID(TestServerLib, "{7C51A2E0-5E0B-4E8B-A1E4-3F2B6C9D0E00}")
VELTRIX_DECLARE_CLSID(TestServer, "{7C51A2E0-5E0B-4E8B-A1E4-3F2B6C9D0E01}")

struct ITestServerEvents : IDispatch
{
    virtual void OnTick(int32_t count, const QString &text) = 0;
};
VELTRIX_DECLARE_INTERFACE(ITestServerEvents, IDispatch, "{7C51A2E0-5E0B-4E8B-A1E4-3F2B6C9D0E02}")
inline constexpr DISPID DISPID_ITestServerEvents_OnTick = 1;

struct ITestServer : IDispatch
{
    virtual QString Greet(const QString &name) = 0;
    virtual void Tick(int32_t count) = 0;
    virtual int32_t Divide(int32_t a, int32_t b) = 0;
};
VELTRIX_DECLARE_INTERFACE(ITestServer, IDispatch, "{7C51A2E0-5E0B-4E8B-A1E4-3F2B6C9D0E03}")

inline const EventInterfaceInfo &TestServerEventsInfo()
{
    static const EventInterfaceInfo info{IID_ITestServerEvents, "ITestServerEvents",
                                         {{DISPID_ITestServerEvents_OnTick, "OnTick"}}};
    return info;
}

inline const TypeLib &TestServerTypeLib()
{
    static const TypeLib lib(LIBID_TestServerLib, "TestServerLib", 1, 0,
                             {{IID_ITestServer, "ITestServer"}, {IID_ITestServerEvents, "ITestServerEvents"}});
    return lib;
}
