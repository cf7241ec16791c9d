#pragma once
// Veltrix6 type library: the add-in list and one add-in as other add-ins and
// scripts see them. Members are in slot order; DISPID_<Interface>_<Member>
// gives each member's dispid.

#include "typelibs/TypeLibDecl.h"

struct IVTAddIn;
struct IVTApplication;

struct IVTAddIns : IDispatch
{
    // index: a 1-based position or an add-in name.
    virtual ComPtr<IVTAddIn> Item(const Variant &index) = 0;              // [0]
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IDispatch> Parent() = 0;                               // [2]
    virtual int32_t Count() = 0;                                          // [3]
    virtual ComPtr<IUnknown> NewEnum() = 0;                               // [-4]
};
VELTRIX_DECLARE_INTERFACE(IVTAddIns, IDispatch, "{738E5267-E324-47C3-9C7D-A5D2AD49E38A}")
inline constexpr DISPID DISPID_IVTAddIns_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTAddIns_Application = 1;
inline constexpr DISPID DISPID_IVTAddIns_Parent = 2;
inline constexpr DISPID DISPID_IVTAddIns_Count = 3;
inline constexpr DISPID DISPID_IVTAddIns_NewEnum = DISPID_NEWENUM;

struct IVTAddIn : IDispatch
{
    virtual QString Name() = 0;                                           // [0]
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IVTAddIns> Collection() = 0;                           // [2]
    virtual QString FullName() = 0;                                       // [3]
    virtual QString ProgID() = 0;                                         // [4]
    virtual QString Guid() = 0;                                           // [5] the class id as text
    virtual bool IsConnected() = 0;                                       // [6]
    virtual QString Description() = 0;                                    // [7]
    virtual QString Version() = 0;                                        // [8]
    // The add-in's IVTExtensibility, given as IUnknown as the library does.
    virtual ComPtr<IUnknown> ExtensibilityObject() = 0;                   // [9]
};
VELTRIX_DECLARE_INTERFACE(IVTAddIn, IDispatch, "{C12B9635-194E-4617-B3F4-B5AED5C842C9}")
inline constexpr DISPID DISPID_IVTAddIn_Name = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTAddIn_Application = 1;
inline constexpr DISPID DISPID_IVTAddIn_Collection = 2;
inline constexpr DISPID DISPID_IVTAddIn_FullName = 3;
inline constexpr DISPID DISPID_IVTAddIn_ProgID = 4;
inline constexpr DISPID DISPID_IVTAddIn_Guid = 5;
inline constexpr DISPID DISPID_IVTAddIn_IsConnected = 6;
inline constexpr DISPID DISPID_IVTAddIn_Description = 7;
inline constexpr DISPID DISPID_IVTAddIn_Version = 8;
inline constexpr DISPID DISPID_IVTAddIn_ExtensibilityObject = 9;

// The host's private side of the add-in list, for the add-in manager dialog
// (reached by QueryInterface on the list that Application.AddIns gives).
struct IAddIns : IUnknown
{
    // Changes between the two are told to the main window once, at the end.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // Scans folder for modules not yet listed and registers them.
    virtual void UpdateAddIns(const QString &folder, bool showProgress, bool switchOn) = 0;
    virtual void SetAddInEnabled(const QString &fileName, bool on) = 0;
    // The new add-in, or null (the reason was shown).
    virtual ComPtr<IVTAddIn> RegisterAddIn(const QString &fileName, bool switchOn) = 0;
    virtual bool UnregisterAddIn(const QString &fileName) = 0;
};
VELTRIX_DECLARE_INTERFACE(IAddIns, IUnknown, "{5B0E7C52-3D4A-4F1B-9E21-7A6C8D3F0B14}")

// The host's private side of one add-in.
struct IAddIn : IUnknown
{
    // Switched on and connected.
    virtual bool GetEnabled() = 0;
    // A .NET assembly: listed from the settings, never loaded on this system.
    virtual bool GetIsAssembly() = 0;
};
VELTRIX_DECLARE_INTERFACE(IAddIn, IUnknown, "{9C4D2E81-6B7F-4A30-8D15-E2F94B6A0C37}")
