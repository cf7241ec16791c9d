/*
 * Declares the contracts by which a property set passes from the object that owns it to the window
 * that shows it; the interfaces hold no state of their own. A provider hands out an IVTProperties,
 * whose Item gives single IVTProperty objects, and Collection leads back from a property to its
 * set. In-process owners fill a set through IProperties and IProperty, which have no dispids and
 * are called by slot. Slot order and dispid numbers are both part of the contract, so moving a
 * member or changing a number breaks clients already built. VTPropertiesTypeLib gathers the
 * dispatch interfaces into one library.
 */
#pragma once
// Veltrix6 type library: property sets, the unit of exchange between the
// suite's objects and the properties window.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6Constants.h" // VtPropertyType

#include <QObject>

// The kind of project items that are files.
inline constexpr GUID GUID_ProjectItemKindFile = "{BD403830-4B7E-450f-95F5-29DBCEFC83A0}"_guid;

// Members are in slot order; DISPID_<Interface>_<Member> gives each member's
// dispid. Application is the host's application object (an IVTApplication
// when the host is the main program): property sets are also built by the
// project system, which knows its host only as IDispatch.

// The font of a Font property. BeginUpdate and EndUpdate bracket several
// changes so that the owner redraws once.
struct IVTFont : IDispatch
{
    virtual QString Name() = 0;                                           // [1] the face
    virtual void setName(const QString &value) = 0;
    // Slots and dispids count differently: a read and a write accessor take a slot each but share
    // one dispid. Color is therefore the third member slot while its dispid is 2, and the kind of
    // call, get or put, picks the accessor.
    virtual int32_t Color() = 0;                                          // [2]
    virtual void setColor(int32_t value) = 0;
    virtual int32_t Size() = 0;                                           // [3]
    virtual void setSize(int32_t value) = 0;
    virtual bool Bold() = 0;                                              // [4]
    virtual void setBold(bool value) = 0;
    virtual bool Italic() = 0;                                            // [5]
    virtual void setItalic(bool value) = 0;
    virtual bool Underline() = 0;                                         // [6]
    virtual void setUnderline(bool value) = 0;
    virtual bool Strikeout() = 0;                                         // [7]
    virtual void setStrikeout(bool value) = 0;
    // The dispids go from 7 straight to 10, so a number cannot be found by counting members. An
    // EndUpdate left out on an early return leaves the bracket open.
    virtual void BeginUpdate() = 0;                                       // [10]
    virtual void EndUpdate() = 0;                                         // [11]
};
VELTRIX_DECLARE_INTERFACE(IVTFont, IDispatch, "{ADC37801-083D-4939-80C2-8E4E3CEEF7D9}")
inline constexpr DISPID DISPID_IVTFont_Name = 1;
inline constexpr DISPID DISPID_IVTFont_Color = 2;
inline constexpr DISPID DISPID_IVTFont_Size = 3;
inline constexpr DISPID DISPID_IVTFont_Bold = 4;
inline constexpr DISPID DISPID_IVTFont_Italic = 5;
inline constexpr DISPID DISPID_IVTFont_Underline = 6;
inline constexpr DISPID DISPID_IVTFont_Strikeout = 7;
inline constexpr DISPID DISPID_IVTFont_BeginUpdate = 10;
inline constexpr DISPID DISPID_IVTFont_EndUpdate = 11;

// Needed because the two interfaces refer to each other: IVTProperty::Collection returns an
// IVTProperties, and IVTProperties::Item returns an IVTProperty.
struct IVTProperties;

struct IVTProperty : IDispatch
{
    // Dispid 0 makes this the default member: a script that uses the property object without
    // naming a member gets the name, not Value, which has dispid 12.
    virtual QString Name() = 0;                                           // [0] the full name
    virtual ComPtr<IDispatch> Application() = 0;                          // [1]
    virtual ComPtr<IVTProperties> Collection() = 0;                       // [2]
    virtual VtPropertyType Type() = 0;                                    // [3]
    virtual QString DisplayName() = 0;                                    // [4]
    virtual QString Category() = 0;                                       // [5]
    virtual QString Help() = 0;                                           // [6]
    virtual bool IsReadOnly() = 0;                                        // [7]
    virtual bool AsBoolean() = 0;                                         // [8]
    virtual void setAsBoolean(bool value) = 0;
    virtual int32_t AsInteger() = 0;                                      // [9]
    virtual void setAsInteger(int32_t value) = 0;
    virtual QString AsString() = 0;                                       // [10]
    virtual void setAsString(const QString &value) = 0;
    // Fonts travel as objects. The getter returns a counted reference, while the setter takes a
    // plain pointer that the caller keeps alive for the length of the call.
    virtual ComPtr<IVTFont> AsFont() = 0;                                 // [11]
    virtual void setAsFont(IVTFont *font) = 0;
    virtual Variant Value() = 0;                                          // [12]
    virtual void setValue(const Variant &value) = 0;
    // The limits can only be read here; the matching setMin and setMax are on IProperty. A Variant
    // can hold a limit of whatever type the property has, or be empty.
    virtual Variant Min() = 0;                                            // [13]
    virtual Variant Max() = 0;                                            // [14]
    // Indices run from 1 to EnumCount, so a loop over 3 entries asks for 1, 2 and 3; counting from
    // 0 would miss the last one. ProjectItem and ProjectItemCount go together in the same way.
    virtual QString Enum(int32_t index) = 0;                              // [15] 1-based
    virtual int32_t EnumCount() = 0;                                      // [16]
    virtual ComPtr<IVTProperty> Parent() = 0;                             // [17]
    virtual ComPtr<IDispatch> Object() = 0;                               // [18]
    virtual QString ProjectItem(int32_t index) = 0;                       // [19] 1-based
    virtual int32_t ProjectItemCount() = 0;                               // [20]
    virtual bool HasEditButton() = 0;                                     // [21]
    virtual QString EditButtonCaption() = 0;                              // [22]
    // The caller relies on this result to know that it must read the value again, so an
    // implementation that changes the value has to return true.
    virtual bool OnEditButtonClick() = 0;                                 // [23] true: the value changed
    // The wide form of AsInteger: 3,000,000,000 is above the int32_t limit of 2,147,483,647 but
    // fits here. Moving the pair next to AsInteger would shift the slots of all members from
    // AsString on.
    virtual int64_t AsInt64() = 0;                                        // [24]
    virtual void setAsInt64(int64_t value) = 0;
    virtual QString EditButtonHint() = 0;                                 // [25]
};
VELTRIX_DECLARE_INTERFACE(IVTProperty, IDispatch, "{9CAF141F-E007-4A10-8895-301EB015B1F0}")
inline constexpr DISPID DISPID_IVTProperty_Name = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTProperty_Application = 1;
inline constexpr DISPID DISPID_IVTProperty_Collection = 2;
inline constexpr DISPID DISPID_IVTProperty_Type = 3;
inline constexpr DISPID DISPID_IVTProperty_DisplayName = 4;
inline constexpr DISPID DISPID_IVTProperty_Category = 5;
inline constexpr DISPID DISPID_IVTProperty_Help = 6;
inline constexpr DISPID DISPID_IVTProperty_IsReadOnly = 7;
inline constexpr DISPID DISPID_IVTProperty_AsBoolean = 8;
inline constexpr DISPID DISPID_IVTProperty_AsInteger = 9;
inline constexpr DISPID DISPID_IVTProperty_AsString = 10;
inline constexpr DISPID DISPID_IVTProperty_AsFont = 11;
inline constexpr DISPID DISPID_IVTProperty_Value = 12;
inline constexpr DISPID DISPID_IVTProperty_Min = 13;
inline constexpr DISPID DISPID_IVTProperty_Max = 14;
inline constexpr DISPID DISPID_IVTProperty_Enum = 15;
inline constexpr DISPID DISPID_IVTProperty_EnumCount = 16;
inline constexpr DISPID DISPID_IVTProperty_Parent = 17;
inline constexpr DISPID DISPID_IVTProperty_Object = 18;
inline constexpr DISPID DISPID_IVTProperty_ProjectItem = 19;
inline constexpr DISPID DISPID_IVTProperty_ProjectItemCount = 20;
inline constexpr DISPID DISPID_IVTProperty_HasEditButton = 21;
inline constexpr DISPID DISPID_IVTProperty_EditButtonCaption = 22;
inline constexpr DISPID DISPID_IVTProperty_OnEditButtonClick = 23;
inline constexpr DISPID DISPID_IVTProperty_AsInt64 = 24;
inline constexpr DISPID DISPID_IVTProperty_EditButtonHint = 25;

struct IVTProperties : IDispatch
{
    // Being the default member, it lets a script write props(x) for props.Item(x). The index is a
    // Variant, so an implementation must look at its type before using it.
    virtual ComPtr<IVTProperty> Item(const Variant &index) = 0;           // [0]
    virtual ComPtr<IDispatch> Application() = 0;                          // [1]
    virtual int32_t Count() = 0;                                          // [2]
    virtual QString ObjectName() = 0;                                     // [3]
    virtual QString ObjectType() = 0;                                     // [4]
    // Automation clients look for the standard dispid -4 when they run a For Each loop. They get a
    // bare IUnknown and query it for the enumerator interface they need.
    virtual ComPtr<IUnknown> NewEnum() = 0;                               // [-4]
};
VELTRIX_DECLARE_INTERFACE(IVTProperties, IDispatch, "{CC074C89-0B58-44D5-9FC7-0F6E96E61AF6}")
inline constexpr DISPID DISPID_IVTProperties_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTProperties_Application = 1;
inline constexpr DISPID DISPID_IVTProperties_Count = 2;
inline constexpr DISPID DISPID_IVTProperties_ObjectName = 3;
inline constexpr DISPID DISPID_IVTProperties_ObjectType = 4;
inline constexpr DISPID DISPID_IVTProperties_NewEnum = DISPID_NEWENUM;

// Derives from IDispatch and not from IVTProperties, so a caller has to query a set for it and
// cope with a set that lacks it. The dispids start again at 1: that number is
// CanShowPropertiesDialog here but Application on IVTProperties.
struct IVTProperties2 : IDispatch
{
    virtual bool CanShowPropertiesDialog() = 0;                           // [1]
    virtual bool ShowPropertiesDialog() = 0;                              // [2]
    virtual QString ShowPropertiesDialogHint() = 0;                       // [3]
};
VELTRIX_DECLARE_INTERFACE(IVTProperties2, IDispatch, "{2AB08881-CD4C-48B4-B85B-4998D8AE70E0}")
inline constexpr DISPID DISPID_IVTProperties2_CanShowPropertiesDialog = 1;
inline constexpr DISPID DISPID_IVTProperties2_ShowPropertiesDialog = 2;
inline constexpr DISPID DISPID_IVTProperties2_ShowPropertiesDialogHint = 3;

// Implemented by the objects that have property sets.
struct IVTPropertiesProvider : IDispatch
{
    virtual ComPtr<IVTProperties> Properties() = 0;                       // [1]
    // The update bracket is on the provider, so it can be opened before Properties is fetched.
    // IProperties has a separate pair, BeginChangeProperties and EndChangeProperties.
    virtual void BeginUpdateProperties() = 0;                             // [2]
    virtual void EndUpdateProperties() = 0;                               // [3]
};
VELTRIX_DECLARE_INTERFACE(IVTPropertiesProvider, IDispatch, "{D118A74D-0B06-442C-AE5B-857221825E05}")
inline constexpr DISPID DISPID_IVTPropertiesProvider_Properties = 1;
inline constexpr DISPID DISPID_IVTPropertiesProvider_BeginUpdateProperties = 2;
inline constexpr DISPID DISPID_IVTPropertiesProvider_EndUpdateProperties = 3;

// Private interface of one property, for the properties window.
struct IProperty : IUnknown
{
    virtual QString EnumGUID() = 0;
    virtual void setEnumGUID(const QString &guid) = 0;
    // The font passes as IUnknown here, whereas IVTProperty::AsFont gives an IVTFont; a receiver
    // must query for the interface it wants.
    virtual ComPtr<IUnknown> Font() = 0;
    virtual void setFont(IUnknown *font) = 0;
    virtual Variant Min() = 0;
    virtual void setMin(const Variant &value) = 0;
    virtual Variant Max() = 0;
    virtual void setMax(const Variant &value) = 0;
    virtual QString FileFilter() = 0;
    virtual void setFileFilter(const QString &filter) = 0;
    virtual int32_t HelpContext() = 0;
    virtual void setHelpContext(int32_t context) = 0;
    virtual QString HelpFile() = 0;
    virtual void setHelpFile(const QString &file) = 0;
};
VELTRIX_DECLARE_INTERFACE(IProperty, IUnknown, "{FAABD053-36D7-4389-9218-2D8E4D5855C9}")

// Private interface of a property set, for in-process owners.
struct IProperties : IUnknown
{
    virtual void EnumProperties() = 0;
    // Returns the private interface of the property, through which the owner can go on to set
    // limits, file filter or help. The QObject pointer carries no reference count, so its lifetime
    // is not tied to the returned ComPtr.
    virtual ComPtr<IProperty> AddProperty(QObject *object, const QString &category, const QString &fullName,
                                          const QString &displayName, const QString &help,
                                          VtPropertyType type) = 0;
    // Takes the arguments of AddProperty plus an existing set, props, in second place.
    virtual ComPtr<IProperty> AddObjectProperties(QObject *object, IVTProperties *props, const QString &category,
                                                  const QString &fullName, const QString &displayName,
                                                  const QString &help, VtPropertyType type) = 0;
    virtual void AddSubProperties(QObject *object, IVTProperty *prop, IVTProperties *props) = 0;
    virtual void Sort() = 0;
    virtual QObject *GetOwner() = 0;
    virtual void NotifyAllChanged() = 0;
    virtual void SetAllReadOnly() = 0;
    virtual void BeginChangeProperties() = 0;
    virtual void EndChangeProperties() = 0;
};
// Differs from the IID of IProperty in one digit only, 4 for 3 at the end of the first group.
VELTRIX_DECLARE_INTERFACE(IProperties, IUnknown, "{FAABD054-36D7-4389-9218-2D8E4D5855C9}")

// The dispatch interfaces of this header, for objects built on them. The
// host's full Veltrix6 library lists them too.
inline const TypeLib &VTPropertiesTypeLib()
{
    // Built on the first call, which C++ makes thread-safe for a local static, and kept until the
    // program ends, so the returned reference stays valid. IProperty and IProperties are not
    // listed because they are not dispatch interfaces; a new dispatch interface needs its own
    // entry here.
    static const TypeLib lib("{8A3D0F10-6B2E-4C61-9D7A-5E4B3C2A1F00}"_guid, "Veltrix6Properties", 6, 0,
                             {{IID_IVTFont, "IVTFont"},
                              {IID_IVTProperty, "IVTProperty"},
                              {IID_IVTProperties, "IVTProperties"},
                              {IID_IVTProperties2, "IVTProperties2"},
                              {IID_IVTPropertiesProvider, "IVTPropertiesProvider"}});
    return lib;
}
