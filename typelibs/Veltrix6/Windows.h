/*
 * Declares the COM view of the window list as two pure interfaces: a collection and its element. A
 * client gets an element from the collection by Item, Add or enumeration, moves between elements
 * with Next and Previous, and returns to the list through Collection. Virtual order serves clients
 * that call through the vtable, while the DISPID constants serve callers of IDispatch::Invoke, so
 * both are part of the binary contract. Inserting, removing or reordering a virtual shifts the
 * later slots even when the dispids stay the same.
 */
#pragma once
// Veltrix6 type library: the window list of the application and its windows
// (document and tool windows, and the main window as item 1). Members are in
// slot order; DISPID_<Interface>_<Member> gives each member's dispid, which
// late-bound and dispid-bound clients rely on.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6Constants.h" // VtWindowState, VtWindowStyle, VtSaveStatus

// Names alone are enough here because these interfaces occur only as ComPtr arguments in pure
// virtual declarations. IVTWindow has to be announced early, since the collection and its element
// refer to each other.
struct IVTApplication;
struct IVTDocument;
struct IVTWindow;

struct IVTWindows : IDispatch
{
    // index: a 1-based position or a window caption.
    virtual ComPtr<IVTWindow> Item(const Variant &index) = 0;             // [0]
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IDispatch> Parent() = 0;                               // [2]
    virtual int32_t Count() = 0;                                          // [3]
    // Zero is a real style, vtCascade, so a zero value cannot double as a sign that no style was
    // given.
    virtual void Arrange(const Variant &vArrangeStyle) = 0;               // [4] a VtArrangeStyle
    virtual ComPtr<IVTWindow> Add(const QString &kind, const Variant &vtReserved) = 0; // [5]
    // Has the standard dispid -4, which automation clients such as a script's For Each loop use to
    // ask for an enumerator. The result is a plain IUnknown, which the client then queries for the
    // enumeration interface it wants.
    virtual ComPtr<IUnknown> NewEnum() = 0;                               // [-4]
};
VELTRIX_DECLARE_INTERFACE(IVTWindows, IDispatch, "{C4F64075-F612-4AC8-A082-92C76E0131EC}")
inline constexpr DISPID DISPID_IVTWindows_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTWindows_Application = 1;
inline constexpr DISPID DISPID_IVTWindows_Parent = 2;
inline constexpr DISPID DISPID_IVTWindows_Count = 3;
inline constexpr DISPID DISPID_IVTWindows_Arrange = 4;
inline constexpr DISPID DISPID_IVTWindows_Add = 5;
inline constexpr DISPID DISPID_IVTWindows_NewEnum = DISPID_NEWENUM;

struct IVTWindow : IDispatch
{
    virtual QString Caption() = 0;                                        // [0]
    // Getter and setter occupy two vtable slots but share one dispid, here 0. Invoke tells them
    // apart by its property-get or property-put flag, so a setter has no DISPID constant of its
    // own below.
    virtual void setCaption(const QString &value) = 0;
    virtual ComPtr<IVTApplication> Application() = 0;                     // [1]
    virtual ComPtr<IVTWindows> Collection() = 0;                          // [2]
    virtual bool IsVisible() = 0;                                         // [3]
    virtual void setIsVisible(bool value) = 0;
    virtual bool IsActive() = 0;                                          // [4]
    virtual void setIsActive(bool value) = 0;
    virtual int32_t Height() = 0;                                         // [5]
    virtual void setHeight(int32_t value) = 0;
    virtual int32_t Width() = 0;                                          // [6]
    virtual void setWidth(int32_t value) = 0;
    virtual int32_t Left() = 0;                                           // [7]
    virtual void setLeft(int32_t value) = 0;
    virtual int32_t Top() = 0;                                            // [8]
    virtual void setTop(int32_t value) = 0;
    virtual VtWindowState WindowState() = 0;                              // [9]
    virtual void setWindowState(VtWindowState value) = 0;
    // Both results are nonzero, so compare with vtSaveSucceeded; testing for truth would also
    // accept vtSaveCanceled, which is 2.
    virtual VtSaveStatus Close(const Variant &vSaveChanges) = 0;          // [10] a VtSaveChanges
    virtual QString Type() = 0;                                           // [11]
    virtual void SetType(const QString &bstrType) = 0;                    // [12] hidden
    virtual ComPtr<IVTWindow> Next() = 0;                                 // [13]
    virtual ComPtr<IVTWindow> Previous() = 0;                             // [14]
    virtual ComPtr<IVTDocument> Document() = 0;                           // [15]
    virtual ComPtr<IDispatch> Object() = 0;                               // [16]
    virtual QString ObjectKind() = 0;                                     // [17]
    // The handle travels as 32 bits. 64-bit Windows keeps window handles significant in their low
    // 32 bits, so a client there sign-extends the value to get an HWND.
    virtual int32_t HWnd() = 0;                                           // [18] hidden
    virtual QString Kind() = 0;                                           // [19]
    virtual VtWindowStyle WindowStyle() = 0;                              // [20]
    virtual void setWindowStyle(VtWindowStyle value) = 0;
};
// The IID is what clients pass to QueryInterface, so it stands for exactly this slot layout and
// must not be reused for a different one.
VELTRIX_DECLARE_INTERFACE(IVTWindow, IDispatch, "{EE295E24-32CC-4C1B-B42F-D2A6F9FD287E}")
inline constexpr DISPID DISPID_IVTWindow_Caption = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTWindow_Application = 1;
inline constexpr DISPID DISPID_IVTWindow_Collection = 2;
inline constexpr DISPID DISPID_IVTWindow_IsVisible = 3;
inline constexpr DISPID DISPID_IVTWindow_IsActive = 4;
inline constexpr DISPID DISPID_IVTWindow_Height = 5;
inline constexpr DISPID DISPID_IVTWindow_Width = 6;
inline constexpr DISPID DISPID_IVTWindow_Left = 7;
inline constexpr DISPID DISPID_IVTWindow_Top = 8;
inline constexpr DISPID DISPID_IVTWindow_WindowState = 9;
inline constexpr DISPID DISPID_IVTWindow_Close = 10;
inline constexpr DISPID DISPID_IVTWindow_Type = 11;
inline constexpr DISPID DISPID_IVTWindow_SetType = 12;
inline constexpr DISPID DISPID_IVTWindow_Next = 13;
inline constexpr DISPID DISPID_IVTWindow_Previous = 14;
inline constexpr DISPID DISPID_IVTWindow_Document = 15;
inline constexpr DISPID DISPID_IVTWindow_Object = 16;
inline constexpr DISPID DISPID_IVTWindow_ObjectKind = 17;
inline constexpr DISPID DISPID_IVTWindow_HWnd = 18;
inline constexpr DISPID DISPID_IVTWindow_Kind = 19;
inline constexpr DISPID DISPID_IVTWindow_WindowStyle = 20;
