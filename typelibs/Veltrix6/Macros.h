/*
 * Declares the automation view of the macro files: a list that is read by position or enumerated,
 * and a file whose one writable property is its enabled state. Adding, removing and running macros
 * are not offered here; those go through the private interfaces in MacrosPrivate.h, which are
 * reached from the same objects by QueryInterface.
 */
#pragma once
// Veltrix6 type library: the VBS macro files and one file. Members are in
// slot order; DISPID_<Interface>_<Member> gives each member's dispid.

#include "typelibs/TypeLibDecl.h"

struct IVTApplication;
struct IVTVBSMacroFile;

struct IVTVBSMacroFiles : IDispatch
{
    // index: a 1-based position.
    virtual ComPtr<IVTVBSMacroFile> Item(const Variant &index) = 0;       // [0]
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IDispatch> Parent() = 0;                               // [2]
    virtual int32_t Count() = 0;                                          // [3]
    virtual ComPtr<IUnknown> NewEnum() = 0;                               // [-4]
};
// The private IVBSMacroFiles is a separate interface with its own GUID, so adding to it leaves
// these slots alone.
VELTRIX_DECLARE_INTERFACE(IVTVBSMacroFiles, IDispatch, "{1687BACA-AA94-4F11-B3D2-DF01B7855BA4}")
inline constexpr DISPID DISPID_IVTVBSMacroFiles_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTVBSMacroFiles_Application = 1;
inline constexpr DISPID DISPID_IVTVBSMacroFiles_Parent = 2;
inline constexpr DISPID DISPID_IVTVBSMacroFiles_Count = 3;
inline constexpr DISPID DISPID_IVTVBSMacroFiles_NewEnum = DISPID_NEWENUM;

// No member has dispid 0, so a file has no default value; scripts must name the property they
// want.
struct IVTVBSMacroFile : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IVTVBSMacroFiles> Collection() = 0;                    // [2]
    virtual QString FullName() = 0;                                       // [3]
    virtual QString DisplayName() = 0;                                    // [4]
    virtual QString Description() = 0;                                    // [5]
    virtual bool IsEnabled() = 0;                                         // [6]
    // Shares dispid 6 with its getter but has its own slot. Storing the state is a separate call,
    // SaveEnabledState on IVBSMacroFile.
    virtual void setIsEnabled(bool value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTVBSMacroFile, IDispatch, "{919C4868-BB1C-4C8F-B7C2-31EF9D3EDF36}")
inline constexpr DISPID DISPID_IVTVBSMacroFile_Application = 1;
inline constexpr DISPID DISPID_IVTVBSMacroFile_Collection = 2;
inline constexpr DISPID DISPID_IVTVBSMacroFile_FullName = 3;
inline constexpr DISPID DISPID_IVTVBSMacroFile_DisplayName = 4;
inline constexpr DISPID DISPID_IVTVBSMacroFile_Description = 5;
inline constexpr DISPID DISPID_IVTVBSMacroFile_IsEnabled = 6;
