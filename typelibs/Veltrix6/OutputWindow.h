#pragma once
// Veltrix6 type library: the output window, its panes and one pane. Members
// are in slot order; DISPID_<Interface>_<Member> gives each member's dispid.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6Constants.h" // VtOutputWindowPaneType

struct IVTApplication;
struct IVTOutputWindowPane;
struct IVTOutputWindowPanes;

struct IVTOutputWindow : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IDispatch> Parent() = 0;                               // [2] the output window's window
    virtual ComPtr<IVTOutputWindowPanes> OutputWindowPanes() = 0;         // [3]
    virtual ComPtr<IVTOutputWindowPane> ActivePane() = 0;                 // [4]
};
VELTRIX_DECLARE_INTERFACE(IVTOutputWindow, IDispatch, "{76E27435-3DCA-4AF8-AD80-932600F1AEC0}")
inline constexpr DISPID DISPID_IVTOutputWindow_Application = 1;
inline constexpr DISPID DISPID_IVTOutputWindow_Parent = 2;
inline constexpr DISPID DISPID_IVTOutputWindow_OutputWindowPanes = 3;
inline constexpr DISPID DISPID_IVTOutputWindow_ActivePane = 4;

struct IVTOutputWindowPanes : IDispatch
{
    // index: a 1-based position.
    virtual ComPtr<IVTOutputWindowPane> Item(const Variant &index) = 0;   // [0]
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IDispatch> Parent() = 0;                               // [2]
    virtual int32_t Count() = 0;                                          // [3]
    virtual ComPtr<IVTOutputWindowPane> Add(const QString &szName) = 0;   // [4]
    virtual ComPtr<IVTOutputWindowPane> AddEx(const QString &szName, VtOutputWindowPaneType paneType) = 0; // [5]
    virtual ComPtr<IUnknown> NewEnum() = 0;                               // [-4]
};
VELTRIX_DECLARE_INTERFACE(IVTOutputWindowPanes, IDispatch, "{6CA975C0-FD4D-4809-996B-1C99D5F0145E}")
inline constexpr DISPID DISPID_IVTOutputWindowPanes_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTOutputWindowPanes_Application = 1;
inline constexpr DISPID DISPID_IVTOutputWindowPanes_Parent = 2;
inline constexpr DISPID DISPID_IVTOutputWindowPanes_Count = 3;
inline constexpr DISPID DISPID_IVTOutputWindowPanes_Add = 4;
inline constexpr DISPID DISPID_IVTOutputWindowPanes_AddEx = 5;
inline constexpr DISPID DISPID_IVTOutputWindowPanes_NewEnum = DISPID_NEWENUM;

struct IVTOutputWindowPane : IDispatch
{
    virtual QString Name() = 0;                                           // [0]
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IVTOutputWindowPanes> Collection() = 0;                // [2]
    virtual void OutputString(const QString &szText) = 0;                 // [3]
    virtual void Activate() = 0;                                          // [4]
    virtual void Clear() = 0;                                             // [5]
    // Colours are the 32-bit colour values of the suite's controls.
    virtual void DefineKeyword(const QString &bstrKeyword, int32_t foreColor, int32_t backColor,
                               bool bWholeWord) = 0;                      // [16]
};
VELTRIX_DECLARE_INTERFACE(IVTOutputWindowPane, IDispatch, "{8FAB1FD1-F85A-4F15-8DB6-F2BC77C972EF}")
inline constexpr DISPID DISPID_IVTOutputWindowPane_Name = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTOutputWindowPane_Application = 1;
inline constexpr DISPID DISPID_IVTOutputWindowPane_Collection = 2;
inline constexpr DISPID DISPID_IVTOutputWindowPane_OutputString = 3;
inline constexpr DISPID DISPID_IVTOutputWindowPane_Activate = 4;
inline constexpr DISPID DISPID_IVTOutputWindowPane_Clear = 5;
inline constexpr DISPID DISPID_IVTOutputWindowPane_DefineKeyword = 16;
