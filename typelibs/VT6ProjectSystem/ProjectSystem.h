#pragma once
// The VT6ProjectSystem type library: the project, its item collections and
// items, the kind objects with their attributes, and the project's events.

#include "platform/com/ConnectionPoint.h"
#include "typelibs/TypeLibDecl.h"
#include "typelibs/VT6ProjectSystem/Constants.h"

VELTRIX_DECLARE_LIBID(VT6ProjectSystem, "{B4DF4A73-A4A9-4DD4-A647-3BADEB405AA3}")
VELTRIX_DECLARE_CLSID(Project, "{1C69D3F8-8E92-4C50-9880-C449B540E26C}")
inline constexpr GUID GUID_VT6ProjectSystemConstants = GUID::parse("{F525C028-51B5-4DB4-BF73-7D304872035B}");

struct IVTProject;
struct IVTProjectItem;
struct VTProjectItem;

struct VTAttributes : IDispatch
{
    // Index: a 1-based position (the whole line name=value) or a name (its value).
    virtual QString Item(const Variant &index) = 0;
    virtual ComPtr<VTProjectItem> Parent() = 0;
    virtual int32_t Count() = 0;
    virtual void Clear() = 0;
    virtual QString GetStringAttribute(const Variant &index, bool &found) = 0;
    virtual void SetStringAttribute(const QString &name, const QString &value) = 0;
    virtual bool GetBoolAttribute(const Variant &index, bool &found) = 0;
    virtual void SetBoolAttribute(const QString &name, bool value) = 0;
    virtual int32_t GetIntAttribute(const Variant &index, bool &found) = 0;
    virtual void SetIntAttribute(const QString &name, int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(VTAttributes, IDispatch, "{07CA86DD-027A-4080-A800-EA041B14FCAB}")

// The base of every kind object.
struct VTProjectItem : IDispatch
{
    virtual ComPtr<IVTProject> Project() = 0;
    virtual ComPtr<IVTProjectItem> Parent() = 0;
    virtual QString Kind() = 0;
    virtual ComPtr<VTAttributes> Attributes() = 0;
};
VELTRIX_DECLARE_INTERFACE(VTProjectItem, IDispatch, "{654D1611-367C-4ADA-AD85-6DA545B4AF85}")

struct IVTDocument; // the host's document, typelibs/Veltrix6/Documents.h

struct VTFile : VTProjectItem
{
    virtual QString Name() = 0;
    virtual void setName(const QString &name) = 0;
    // The host's open document of this file; none when it is not open or
    // there is no host.
    virtual ComPtr<IVTDocument> Document() = 0;
    virtual QString FullName() = 0;
    virtual QString Extension() = 0;
    virtual QString RelativePath() = 0;
};
VELTRIX_DECLARE_INTERFACE(VTFile, VTProjectItem, "{E3C48E6B-ED8B-4CC7-B95F-6FFB0881CC52}")

struct VTFolder : VTProjectItem
{
    virtual QString Name() = 0;
    virtual void setName(const QString &name) = 0;
    virtual QString Filter() = 0;
    virtual void setFilter(const QString &filter) = 0;
};
VELTRIX_DECLARE_INTERFACE(VTFolder, VTProjectItem, "{6D7AC4FE-C76E-4417-9C45-B8EF766F1A35}")

struct VTConnection : VTProjectItem
{
    virtual QString Name() = 0;
    virtual void setName(const QString &name) = 0;
    virtual QString Connection() = 0;
    virtual void setConnection(const QString &connection) = 0;
};
VELTRIX_DECLARE_INTERFACE(VTConnection, VTProjectItem, "{DB274B0B-64B5-4AD6-ABFB-410A63E9862E}")

struct VTMessageFilter : VTProjectItem
{
    virtual QString Name() = 0;
    virtual void setName(const QString &name) = 0;
};
VELTRIX_DECLARE_INTERFACE(VTMessageFilter, VTProjectItem, "{7A3A6871-4676-4FEF-B027-DABCC325EB49}")

// A shortcut of the project (its key and the command it runs). Declared for
// clients of the library; the project's shortcut items answer only
// VTProjectItem. The IID is this suite's own.
struct VTShortcut : VTProjectItem
{
    virtual QString Name() = 0;
    virtual void setName(const QString &name) = 0;
    virtual QString ShortcutKey() = 0;
    virtual void setShortcutKey(const QString &key) = 0;
    virtual QString Command() = 0;
    virtual void setCommand(const QString &command) = 0;
};
VELTRIX_DECLARE_INTERFACE(VTShortcut, VTProjectItem, "{B24E1D92-F1D3-4590-B89C-5A779B6876BD}")

struct VTMacro : VTProjectItem
{
    virtual QString Name() = 0;
    virtual QString FullName() = 0;
    virtual bool IsVBSMacro() = 0;
};
VELTRIX_DECLARE_INTERFACE(VTMacro, VTProjectItem, "{E26FCE62-7F83-4EFE-98DD-1CCEF776F572}")

struct IVTProjectItems : IDispatch
{
    // Index: a 1-based position or a name (without regard to case); null when none.
    virtual ComPtr<IVTProjectItem> Item(const Variant &index) = 0;
    virtual ComPtr<IDispatch> Application() = 0;
    virtual ComPtr<IDispatch> Parent() = 0;
    virtual int32_t Count() = 0;
    virtual ComPtr<IVTProject> Project() = 0;
    virtual bool CanAddItem(const QString &name, const QString &kind) = 0;
    virtual ComPtr<IVTProjectItem> AddItem(const QString &name, const QString &kind) = 0;
    virtual void RemoveItem(IVTProjectItem *item) = 0;
    virtual void RenameItem(const QString &oldName, const QString &newName) = 0;
    virtual void Clear() = 0;
    virtual ComPtr<IUnknown> NewEnum() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTProjectItems, IDispatch, "{D511D272-625F-401F-B223-ECA77F395C7E}")
inline constexpr DISPID DISPID_IVTProjectItems_Item = DISPID_VALUE;

struct IVTProjectItem : IDispatch
{
    virtual QString Name() = 0;
    virtual ComPtr<IDispatch> Application() = 0;
    virtual ComPtr<IVTProjectItems> Collection() = 0;
    virtual ComPtr<IVTProject> Project() = 0;
    virtual ComPtr<IVTProjectItems> ProjectItems() = 0;
    virtual QString Kind() = 0;
    virtual ComPtr<IDispatch> Object() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTProjectItem, IDispatch, "{0B43E279-BD7C-440D-83EB-7586F92E643B}")

struct IVTProject : IDispatch
{
    virtual QString Name() = 0;
    virtual void setName(const QString &name) = 0;
    virtual QString FullName() = 0;
    virtual ComPtr<IDispatch> Application() = 0;
    virtual ComPtr<IDispatch> Parent() = 0;
    virtual ComPtr<IVTProjectItems> ProjectItems() = 0;
    virtual bool IsSaved() = 0;
    virtual void setIsSaved(bool saved) = 0;
    virtual bool Save(const Variant &fileName, const Variant &prompt) = 0;
    virtual bool SaveAs(const QString &fileName) = 0;
    virtual bool Open(const QString &fileName) = 0;
    virtual bool Close(const Variant &saveChanges) = 0;
    virtual void GetVersion(int32_t &major, int32_t &minor) = 0;
    virtual ComPtr<IVTProjectItem> AddItem(const QString &name, const QString &kind) = 0;
    virtual void RemoveItem(IVTProjectItem *item) = 0;
    virtual QString Description() = 0;
    virtual void setDescription(const QString &text) = 0;
    virtual QString PostLoadCommand() = 0;
    virtual void setPostLoadCommand(const QString &text) = 0;
    virtual QString Path() = 0;
    virtual ComPtr<IVTProjectItems> Connections() = 0;
    virtual ComPtr<IVTProjectItems> MessageFilters() = 0;
    virtual ComPtr<IVTProjectItem> ReceiveList() = 0;
    virtual ComPtr<IVTProjectItem> TransmitList() = 0;
    virtual ComPtr<IVTProjectItems> Macros() = 0;
    virtual ComPtr<IVTProjectItems> Signals() = 0;
    virtual ComPtr<IVTProjectItem> Timings() = 0;
    virtual ComPtr<IVTProjectItems> Shortcuts() = 0;
    virtual QString LastErrorText() = 0;
    virtual bool MessageBoxesAllowed() = 0;
    virtual void setMessageBoxesAllowed(bool allowed) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTProject, IDispatch, "{A4B49DA6-0306-4C01-94B2-70D5532DB3F6}")

// IVTProjectEvents, the project's default source interface. Typed sinks
// implement it; sinks that bind by name get its dispids.
enum VTProjectEventsDispId : DISPID {
    DISPID_IVTProjectEvents_Opened = 1,
    DISPID_IVTProjectEvents_BeforeSaving = 2,
    DISPID_IVTProjectEvents_AfterSaving = 3,
    DISPID_IVTProjectEvents_BeforeClosing = 4,
    DISPID_IVTProjectEvents_AfterClosing = 5,
    DISPID_IVTProjectEvents_QueryCloseProject = 6,
    DISPID_IVTProjectEvents_Renamed = 7,
    DISPID_IVTProjectEvents_ItemAdded = 8,
    DISPID_IVTProjectEvents_ItemRemoved = 9,
    DISPID_IVTProjectEvents_ItemRenamed = 10,
    DISPID_IVTProjectEvents_ItemChanged = 11,
    DISPID_IVTProjectEvents_PropertyChanged = 12,
};

struct IVTProjectEvents : IDispatch
{
    virtual void Opened() = 0;
    virtual void BeforeSaving() = 0;
    virtual void AfterSaving() = 0;
    virtual void BeforeClosing() = 0;
    virtual void AfterClosing() = 0;
    // True cancels the close.
    virtual bool QueryCloseProject() = 0;
    virtual void Renamed(const QString &oldName) = 0;
    virtual void ItemAdded(IVTProjectItem *item) = 0;
    virtual void ItemRemoved(IVTProjectItem *item) = 0;
    virtual void ItemRenamed(IVTProjectItem *item, const QString &oldName) = 0;
    virtual void ItemChanged(IVTProjectItem *item) = 0;
    virtual void PropertyChanged() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTProjectEvents, IDispatch, "{C4714956-49D7-4D61-ABD2-D28D4AD08502}")

inline const EventInterfaceInfo &VTProjectEventsInfo()
{
    static const EventInterfaceInfo info{IID_IVTProjectEvents, QStringLiteral("IVTProjectEvents"),
                                         {{1, QStringLiteral("Opened")},
                                          {2, QStringLiteral("BeforeSaving")},
                                          {3, QStringLiteral("AfterSaving")},
                                          {4, QStringLiteral("BeforeClosing")},
                                          {5, QStringLiteral("AfterClosing")},
                                          {6, QStringLiteral("QueryCloseProject")},
                                          {7, QStringLiteral("Renamed")},
                                          {8, QStringLiteral("ItemAdded")},
                                          {9, QStringLiteral("ItemRemoved")},
                                          {10, QStringLiteral("ItemRenamed")},
                                          {11, QStringLiteral("ItemChanged")},
                                          {12, QStringLiteral("PropertyChanged")}}};
    return info;
}

// The host's private interface of the project (not in the type library's dual interfaces).
struct IVTApplication; // the host, typelibs/Veltrix6/Application.h

struct IProject : IUnknown
{
    // Ignored for nil or when a host is already set.
    virtual void SetApplication(IVTApplication *app) = 0;
    virtual bool QuerySave() = 0;
    virtual bool ContainsFile(const QString &fileName) = 0;
    virtual bool ContainsFolder(const QString &name) = 0;
    virtual ComPtr<VTFile> FindFileItem(const QString &fileName) = 0;
    virtual void DisableEvents() = 0;
    virtual void EnableEvents() = 0;
    // The package wizard on this project; nothing without a host main window.
    virtual void CreatePackage() = 0;
    virtual bool IsProjectUpgraded() = 0;
};
VELTRIX_DECLARE_INTERFACE(IProject, IUnknown, "{BACDB103-DCEC-4C86-8E78-F1AC966EBD66}")

inline const TypeLib &VT6ProjectSystemTypeLib()
{
    static const TypeLib lib(LIBID_VT6ProjectSystem, QStringLiteral("VT6ProjectSystem"), 1, 0,
                             {{IID_IVTProject, QStringLiteral("IVTProject")},
                              {IID_IVTProjectItems, QStringLiteral("IVTProjectItems")},
                              {IID_IVTProjectItem, QStringLiteral("IVTProjectItem")},
                              {IID_VTProjectItem, QStringLiteral("VTProjectItem")},
                              {IID_VTAttributes, QStringLiteral("VTAttributes")},
                              {IID_VTFile, QStringLiteral("VTFile")},
                              {IID_VTFolder, QStringLiteral("VTFolder")},
                              {IID_VTConnection, QStringLiteral("VTConnection")},
                              {IID_VTMessageFilter, QStringLiteral("VTMessageFilter")},
                              {IID_VTShortcut, QStringLiteral("VTShortcut")},
                              {IID_VTMacro, QStringLiteral("VTMacro")}});
    return lib;
}
