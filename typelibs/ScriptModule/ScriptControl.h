#pragma once
// The type library of the script module: the script control that the VBS
// macro runner creates on its worker thread for each run.

#include "typelibs/TypeLibDecl.h"

VELTRIX_DECLARE_LIBID(ScriptModule, "{2A707415-D3BC-4AF1-B8B6-85A2D9F21CC8}")
VELTRIX_DECLARE_CLSID(VTScriptControl, "{69C67A46-ED29-4AB7-8A0C-C08381AD7413}")

inline constexpr const char *kScriptControlProgId = "ScriptModule.ScriptControl.1";
inline constexpr const char *kScriptControlVersionIndependentProgId = "ScriptModule.ScriptControl";

// Declared for the Error property; no object implements it.
struct IVTScriptError : IDispatch
{
    virtual int32_t Number() = 0;
    virtual QString Source() = 0;
    virtual QString Description() = 0;
    virtual int32_t Line() = 0;
    virtual int32_t Column() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTScriptError, IDispatch, "{A87ABE17-BDFF-4F4D-9D3F-4445F1BEFDD1}")

struct IVTScriptControl : IDispatch
{
    // Adds a named item; throws E_FAIL when the engine refuses it.
    virtual void AddObject(const QString &name, IUnknown *item, bool addMembers) = 0;
    // Loads and starts code; errors only reach the error properties.
    virtual void AddCode(const QString &code) = 0;
    // Runs a parameterless procedure by its exact name; E_FAIL when there is
    // none, the script's failure otherwise (details in the error properties).
    virtual void Run(const QString &procedureName) = 0;
    // From any thread: stops the running script. E_FAIL without an engine.
    virtual void Break() = 0;
    // Always nothing.
    virtual ComPtr<IVTScriptError> Error() = 0;
    virtual int32_t ErrorNumber() = 0;
    virtual QString ErrorSource() = 0;
    virtual QString ErrorDescription() = 0;
    virtual QString ErrorText() = 0;
    virtual int32_t ErrorLine() = 0;   // zero-based
    virtual int32_t ErrorColumn() = 0; // zero-based
    virtual void Reset() = 0;
    virtual void AddTypeLib(const GUID &libid) = 0;
    virtual void AttachHostWindow(int32_t hWnd) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTScriptControl, IDispatch, "{6CC29503-A6C3-4E4A-A101-916C9D63A85B}")

inline const TypeLib &ScriptModuleTypeLib()
{
    static const TypeLib lib(LIBID_ScriptModule, "ScriptModule", 1, 0,
                             {{IID_IVTScriptControl, "IVTScriptControl"}, {IID_IVTScriptError, "IVTScriptError"}}, {},
                             QStringLiteral("Veltrix 6 Script Control"));
    return lib;
}
