#pragma once
// What an in-process creator of the script control gives it beyond the
// automation interface: the host that shows the script's message and input
// boxes (the VBS macro runner's shows them on the main thread and gives up
// waiting when its run is stopped), and type-library constants as objects of
// its own, for libraries that live in modules which may be unloaded while a
// run goes on. Both objects stay the caller's: the host must outlive the
// control's engine (Reset, or the control's last release). And the whole
// table of procedures, with their arguments, so that the caller can tell a
// missing entry point from one that takes arguments, and find it in any case.

#include "platform/com/TypeLib.h"
#include "platform/script/ScriptEngine.h"
#include "typelibs/TypeLibDecl.h"

#include <QList>

struct IVTScriptHostSite : IUnknown
{
    // Null: the engine's own answers (OK, the default text).
    virtual void SetScriptHost(vbs::ScriptHost *host) = 0;
    // The library's enumeration constants, as AddTypeLib adds a registered one's.
    virtual void AddConstants(const TypeLib &lib) = 0;
    // Every Sub and Function after the last AddCode; empty without an engine.
    virtual QList<vbs::ProcedureInfo> Procedures() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTScriptHostSite, IUnknown, "{9B034F6E-A2AB-4E0C-AC31-CCEBC8551B61}")
