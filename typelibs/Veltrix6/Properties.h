#pragma once
// Veltrix6 type library: property sets, the unit of exchange between the
// suite's objects and the properties window.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6Constants.h" // VtPropertyType

#include <QObject>

// The font object of a Font property; its members come with the fonts and
// colours of the main window.
struct IVTFont;
inline constexpr IID IID_IVTFont = "{ADC37801-083D-4939-80C2-8E4E3CEEF7D9}"_guid;

// The kind of project items that are files.
inline constexpr GUID GUID_ProjectItemKindFile = "{BD403830-4B7E-450f-95F5-29DBCEFC83A0}"_guid;

struct IVTProperties;

struct IVTProperty : IDispatch
{
    virtual QString Name() = 0; // the full name
    virtual ComPtr<IDispatch> Application() = 0;
    virtual ComPtr<IVTProperties> Collection() = 0;
    virtual VtPropertyType Type() = 0;
    virtual QString DisplayName() = 0;
    virtual QString Category() = 0;
    virtual QString Help() = 0;
    virtual bool IsReadOnly() = 0;
    virtual bool AsBoolean() = 0;
    virtual void setAsBoolean(bool value) = 0;
    virtual int32_t AsInteger() = 0;
    virtual void setAsInteger(int32_t value) = 0;
    virtual QString AsString() = 0;
    virtual void setAsString(const QString &value) = 0;
    virtual ComPtr<IDispatch> AsFont() = 0; // always nothing: fonts go through IProperty
    virtual void setAsFont(IDispatch *font) = 0;
    virtual Variant Value() = 0;
    virtual void setValue(const Variant &value) = 0;
    virtual Variant Min() = 0;
    virtual Variant Max() = 0;
    virtual QString Enum(int32_t index) = 0; // 1-based
    virtual int32_t EnumCount() = 0;
    virtual ComPtr<IVTProperty> Parent() = 0;
    virtual ComPtr<IDispatch> Object() = 0;
    virtual QString ProjectItem(int32_t index) = 0; // 1-based
    virtual int32_t ProjectItemCount() = 0;
    virtual bool HasEditButton() = 0;
    virtual QString EditButtonCaption() = 0;
    virtual void OnEditButtonClick(bool &changed) = 0;
    virtual int64_t AsInt64() = 0;
    virtual void setAsInt64(int64_t value) = 0;
    virtual QString EditButtonHint() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTProperty, IDispatch, "{9CAF141F-E007-4A10-8895-301EB015B1F0}")

struct IVTProperties : IDispatch
{
    virtual ComPtr<IVTProperty> Item(const Variant &index) = 0;
    virtual ComPtr<IDispatch> Application() = 0;
    virtual int32_t Count() = 0;
    virtual QString ObjectName() = 0;
    virtual QString ObjectType() = 0;
    virtual ComPtr<IUnknown> NewEnum() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTProperties, IDispatch, "{CC074C89-0B58-44D5-9FC7-0F6E96E61AF6}")
inline constexpr DISPID DISPID_IVTProperties_Item = DISPID_VALUE;

struct IVTProperties2 : IDispatch
{
    virtual bool CanShowPropertiesDialog() = 0;
    virtual bool ShowPropertiesDialog() = 0;
    virtual QString ShowPropertiesDialogHint() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTProperties2, IDispatch, "{2AB08881-CD4C-48B4-B85B-4998D8AE70E0}")

// Implemented by the objects that have property sets.
struct IVTPropertiesProvider : IDispatch
{
    virtual ComPtr<IVTProperties> Properties() = 0;
    virtual void BeginUpdateProperties() = 0;
    virtual void EndUpdateProperties() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTPropertiesProvider, IDispatch, "{D118A74D-0B06-442C-AE5B-857221825E05}")

// Private interface of one property, for the properties window.
struct IProperty : IUnknown
{
    virtual QString EnumGUID() = 0;
    virtual void setEnumGUID(const QString &guid) = 0;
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
    virtual ComPtr<IProperty> AddProperty(QObject *object, const QString &category, const QString &fullName,
                                          const QString &displayName, const QString &help,
                                          VtPropertyType type) = 0;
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
VELTRIX_DECLARE_INTERFACE(IProperties, IUnknown, "{FAABD054-36D7-4389-9218-2D8E4D5855C9}")

// The dispatch interfaces of this header, for objects built on them. The
// host's full Veltrix6 library lists them too.
inline const TypeLib &VTPropertiesTypeLib()
{
    static const TypeLib lib("{8A3D0F10-6B2E-4C61-9D7A-5E4B3C2A1F00}"_guid, "Veltrix6Properties", 6, 0,
                             {{IID_IVTProperty, "IVTProperty"},
                              {IID_IVTProperties, "IVTProperties"},
                              {IID_IVTProperties2, "IVTProperties2"},
                              {IID_IVTPropertiesProvider, "IVTPropertiesProvider"}});
    return lib;
}
