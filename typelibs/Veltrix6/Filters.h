/*
 * Declares a three-level automation model for message filters: the list holds filters, a filter
 * holds items, and each item carries the criteria for one item type. Clients walk down with Item
 * and back up with Collection, and Application is reachable from every level. A single item
 * interface carries the properties of all item types, so Type tells which group of them matters.
 * Slot order and dispid order differ here, so a new member needs care with both.
 */
#pragma once
// Veltrix6 type library: message filters and their items. Members are in slot
// order, each with its dispatch identifier (DISPID_<Interface>_<Member>);
// an item's dispids are grouped by the item type they belong to.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6Constants.h"

struct IVTApplication;
struct IVTMessageFilter;
struct IVTMessageFilters;

// There is no member with dispid 0, so an item has no default value for scripts, unlike a filter,
// whose default is its name.
struct IVTMessageFilterItem : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    // The collection of an item is its filter, not the filter list; the list is one more
    // Collection call up.
    virtual ComPtr<IVTMessageFilter> Collection() = 0; // [2]
    virtual int32_t Bus() = 0; // [3]
    virtual void setBus(int32_t value) = 0;
    // Selects the dispid group that applies: the groups start at 16, 32, 48 and 64, while 1 to 5
    // are common to all items.
    virtual VtMessageFilterItemType Type() = 0; // [4]
    virtual void setType(VtMessageFilterItemType value) = 0;
    virtual bool IsEnabled() = 0; // [5]
    virtual void setIsEnabled(bool value) = 0;
    virtual int32_t AccCode() = 0; // [16]
    virtual void setAccCode(int32_t value) = 0;
    // Signed like all 32-bit values here, so a mask with all 32 bits set, 0xFFFFFFFF, is passed as
    // -1; compare bits, not magnitudes.
    virtual int32_t AccMask() = 0; // [17]
    virtual void setAccMask(int32_t value) = 0;
    // CAN identifiers have 11 bits, or 29 when extended, so even the largest, 0x1FFFFFFF, stays
    // positive in an int32_t.
    virtual int32_t IDfrom() = 0; // [18]
    virtual void setIDfrom(int32_t value) = 0;
    virtual int32_t IDto() = 0; // [19]
    virtual void setIDto(int32_t value) = 0;
    virtual bool IsExtended() = 0; // [20]
    virtual void setIsExtended(bool value) = 0;
    virtual VtJ1939FilterFlags J1939FilterFlags() = 0; // [32]
    virtual void setJ1939FilterFlags(VtJ1939FilterFlags value) = 0;
    // A J1939 parameter group number has 18 bits and would not fit a 16-bit type.
    virtual int32_t PGN() = 0; // [33]
    virtual void setPGN(int32_t value) = 0;
    // J1939 gives the priority 3 bits, so its values run from 0 to 7, while the two addresses
    // below use the full 8 bits.
    virtual uint8_t Priority() = 0; // [34]
    virtual void setPriority(uint8_t value) = 0;
    virtual uint8_t SourceAddress() = 0; // [35]
    virtual void setSourceAddress(uint8_t value) = 0;
    virtual uint8_t DestinationAddress() = 0; // [36]
    virtual void setDestinationAddress(uint8_t value) = 0;
    virtual bool RTREnabled() = 0; // [48]
    virtual void setRTREnabled(bool value) = 0;
    virtual bool ErrorWarningsEnabled() = 0; // [49]
    virtual void setErrorWarningsEnabled(bool value) = 0;
    virtual bool ErrorFramesEnabled() = 0; // [50]
    virtual void setErrorFramesEnabled(bool value) = 0;
    virtual bool ExcludeMode() = 0; // [64]
    virtual void setExcludeMode(bool value) = 0;
    virtual QString SelectedSymbols() = 0; // [65]
    virtual void setSelectedSymbols(const QString &value) = 0;
    // Last in slot order but numbered 51, next to the other values of the 48 group. Moving it up
    // beside them would shift the slots of ExcludeMode and SelectedSymbols.
    virtual bool EventsEnabled() = 0; // [51]
    virtual void setEventsEnabled(bool value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTMessageFilterItem, IDispatch, "{42C1B6DE-FBC1-4864-BB32-B35A7316EDBD}")
inline constexpr DISPID DISPID_IVTMessageFilterItem_Application = 1;
inline constexpr DISPID DISPID_IVTMessageFilterItem_Collection = 2;
inline constexpr DISPID DISPID_IVTMessageFilterItem_Bus = 3;
inline constexpr DISPID DISPID_IVTMessageFilterItem_Type = 4;
inline constexpr DISPID DISPID_IVTMessageFilterItem_IsEnabled = 5;
// The jump from 5 to 16 starts a new group; the unused numbers between groups let one grow without
// renumbering the next.
inline constexpr DISPID DISPID_IVTMessageFilterItem_AccCode = 16;
inline constexpr DISPID DISPID_IVTMessageFilterItem_AccMask = 17;
inline constexpr DISPID DISPID_IVTMessageFilterItem_IDfrom = 18;
inline constexpr DISPID DISPID_IVTMessageFilterItem_IDto = 19;
inline constexpr DISPID DISPID_IVTMessageFilterItem_IsExtended = 20;
inline constexpr DISPID DISPID_IVTMessageFilterItem_J1939FilterFlags = 32;
inline constexpr DISPID DISPID_IVTMessageFilterItem_PGN = 33;
inline constexpr DISPID DISPID_IVTMessageFilterItem_Priority = 34;
inline constexpr DISPID DISPID_IVTMessageFilterItem_SourceAddress = 35;
inline constexpr DISPID DISPID_IVTMessageFilterItem_DestinationAddress = 36;
inline constexpr DISPID DISPID_IVTMessageFilterItem_RTREnabled = 48;
inline constexpr DISPID DISPID_IVTMessageFilterItem_ErrorWarningsEnabled = 49;
inline constexpr DISPID DISPID_IVTMessageFilterItem_ErrorFramesEnabled = 50;
inline constexpr DISPID DISPID_IVTMessageFilterItem_ExcludeMode = 64;
inline constexpr DISPID DISPID_IVTMessageFilterItem_SelectedSymbols = 65;
inline constexpr DISPID DISPID_IVTMessageFilterItem_EventsEnabled = 51;

struct IVTMessageFilter : IDispatch
{
    // Dispid 0 is the name, so a script that uses a filter as a plain value gets its name and must
    // call Item explicitly to reach an item.
    virtual QString Name() = 0; // [0]
    virtual void setName(const QString &value) = 0;
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IVTMessageFilters> Collection() = 0; // [2]
    virtual bool IsEnabled() = 0; // [3]
    virtual void setIsEnabled(bool value) = 0;
    // BeginUpdate and EndUpdate are separate calls without a token, so a client has to reach
    // EndUpdate on its error paths too.
    virtual void BeginUpdate() = 0; // [4]
    virtual void EndUpdate() = 0; // [5]
    virtual QString Description() = 0; // [6]
    virtual void setDescription(const QString &value) = 0;
    // Takes a number only, unlike the filter list's Item, whose Variant can also carry other kinds
    // of key. With no NewEnum on this interface, items are walked with ItemCount and Item.
    virtual ComPtr<IVTMessageFilterItem> Item(int32_t Index) = 0; // [16]
    virtual int32_t ItemCount() = 0; // [17]
    virtual void ClearItems() = 0; // [18]
    virtual ComPtr<IVTMessageFilterItem> AddItem() = 0; // [19]
    // Names the item by object, not by position, so the call does not depend on indexes that shift
    // as items are removed. By COM rules the raw pointer passes no ownership.
    virtual void RemoveItem(IVTMessageFilterItem *pItem) = 0; // [20]
    virtual bool ShowFilterDialog() = 0; // [21]
};
VELTRIX_DECLARE_INTERFACE(IVTMessageFilter, IDispatch, "{30037876-4BE6-4798-B989-A1FAEE3991BA}")
inline constexpr DISPID DISPID_IVTMessageFilter_Name = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTMessageFilter_Application = 1;
inline constexpr DISPID DISPID_IVTMessageFilter_Collection = 2;
inline constexpr DISPID DISPID_IVTMessageFilter_IsEnabled = 3;
inline constexpr DISPID DISPID_IVTMessageFilter_BeginUpdate = 4;
inline constexpr DISPID DISPID_IVTMessageFilter_EndUpdate = 5;
inline constexpr DISPID DISPID_IVTMessageFilter_Description = 6;
inline constexpr DISPID DISPID_IVTMessageFilter_Item = 16;
inline constexpr DISPID DISPID_IVTMessageFilter_ItemCount = 17;
inline constexpr DISPID DISPID_IVTMessageFilter_ClearItems = 18;
inline constexpr DISPID DISPID_IVTMessageFilter_AddItem = 19;
inline constexpr DISPID DISPID_IVTMessageFilter_RemoveItem = 20;
inline constexpr DISPID DISPID_IVTMessageFilter_ShowFilterDialog = 21;

struct IVTMessageFilters : IDispatch
{
    virtual ComPtr<IVTMessageFilter> Item(const Variant &Index) = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual int32_t Count() = 0; // [3]
    virtual ComPtr<IVTMessageFilter> Add(const Variant &vName) = 0; // [4]
    virtual void Remove(IVTMessageFilter *pFilter) = 0; // [5]
    // Its slot lies between Remove and Duplicate, so Duplicate is method 7 counted from Item as 0,
    // although its dispid is 6.
    virtual ComPtr<IUnknown> NewEnum() = 0; // [-4]
    virtual ComPtr<IVTMessageFilter> Duplicate(IVTMessageFilter *pFilter) = 0; // [6]
};
// Identifies the automation interface only; the private IMessageFilters has a GUID of its own and
// is asked for separately by QueryInterface.
VELTRIX_DECLARE_INTERFACE(IVTMessageFilters, IDispatch, "{00C00AF7-76C4-436E-B41A-200188430390}")
inline constexpr DISPID DISPID_IVTMessageFilters_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTMessageFilters_Application = 1;
inline constexpr DISPID DISPID_IVTMessageFilters_Parent = 2;
inline constexpr DISPID DISPID_IVTMessageFilters_Count = 3;
inline constexpr DISPID DISPID_IVTMessageFilters_Add = 4;
inline constexpr DISPID DISPID_IVTMessageFilters_Remove = 5;
inline constexpr DISPID DISPID_IVTMessageFilters_NewEnum = DISPID_NEWENUM;
inline constexpr DISPID DISPID_IVTMessageFilters_Duplicate = 6;
