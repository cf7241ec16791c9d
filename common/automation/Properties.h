#pragma once
// Property sets: the typed, categorised list of an object's user-editable
// settings that the properties window shows and edits.
//
// Values are not stored in the set: each TProperty is bound by name to a
// published property (Q_PROPERTY) of its owner object, or of a sub-object
// reached through a dotted name ("Font.Size"), and reads and writes it
// through the meta-object system, so the owner's setters run with their
// normal side effects. A set is usually made fresh when an object is asked
// for its properties, and lives by its references; its properties belong to
// it (not counted).

#include "common/automation/ComObjEx.h"
#include "common/automation/Properties2Dispatch.h"
#include "typelibs/Veltrix6/Properties.h"

#include <QList>
#include <QMetaProperty>
#include <QPointer>
#include <QStringList>

#include <functional>

class TProperties;

class TProperty final : public TAutoIntfObjectEx<IVTProperty, IProperty>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTProperty")
    // The library's dispids, for clients that bind by number.
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Collection", "2")
    Q_CLASSINFO("DispId:Type", "3")
    Q_CLASSINFO("DispId:DisplayName", "4")
    Q_CLASSINFO("DispId:Category", "5")
    Q_CLASSINFO("DispId:Help", "6")
    Q_CLASSINFO("DispId:IsReadOnly", "7")
    Q_CLASSINFO("DispId:AsBoolean", "8")
    Q_CLASSINFO("DispId:AsInteger", "9")
    Q_CLASSINFO("DispId:AsString", "10")
    Q_CLASSINFO("DispId:AsFont", "11")
    Q_CLASSINFO("DispId:Value", "12")
    Q_CLASSINFO("DispId:Min", "13")
    Q_CLASSINFO("DispId:Max", "14")
    Q_CLASSINFO("DispId:Enum", "15")
    Q_CLASSINFO("DispId:EnumCount", "16")
    Q_CLASSINFO("DispId:Parent", "17")
    Q_CLASSINFO("DispId:Object", "18")
    Q_CLASSINFO("DispId:ProjectItem", "19")
    Q_CLASSINFO("DispId:ProjectItemCount", "20")
    Q_CLASSINFO("DispId:HasEditButton", "21")
    Q_CLASSINFO("DispId:EditButtonCaption", "22")
    Q_CLASSINFO("DispId:OnEditButtonClick", "23")
    Q_CLASSINFO("DispId:AsInt64", "24")
    Q_CLASSINFO("DispId:EditButtonHint", "25")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(int Type READ typeNumber)
    Q_PROPERTY(QString DisplayName READ DisplayName)
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Help READ Help)
    Q_PROPERTY(bool IsReadOnly READ IsReadOnly)
    Q_PROPERTY(bool AsBoolean READ AsBoolean WRITE setAsBoolean)
    Q_PROPERTY(int AsInteger READ AsInteger WRITE setAsInteger)
    Q_PROPERTY(QString AsString READ AsString WRITE setAsString)
    Q_PROPERTY(Variant Value READ Value WRITE setValue)
    Q_PROPERTY(Variant Min READ Min)
    Q_PROPERTY(Variant Max READ Max)
    Q_PROPERTY(int EnumCount READ EnumCount)
    Q_PROPERTY(int ProjectItemCount READ ProjectItemCount)
    Q_PROPERTY(bool HasEditButton READ HasEditButton)
    Q_PROPERTY(QString EditButtonCaption READ EditButtonCaption)
    Q_PROPERTY(qint64 AsInt64 READ AsInt64 WRITE setAsInt64)
    Q_PROPERTY(QString EditButtonHint READ EditButtonHint)

public:
    using NotifyEvent = std::function<void(TProperty *sender)>;
    using ButtonClickEvent = std::function<void(TProperty *sender, bool &changed)>;
    using ButtonCaptionEvent = std::function<void(TProperty *sender, QString &caption)>;

    // IVTProperty
    QString Name() override { return m_strFullName; }
    Q_INVOKABLE ComPtr<IDispatch> Application() override;
    Q_INVOKABLE ComPtr<IVTProperties> Collection() override;
    VtPropertyType Type() override { return m_type; }
    QString DisplayName() override { return m_strDisplayName; }
    QString Category() override { return m_strCategory; }
    QString Help() override { return m_strHelp; }
    bool IsReadOnly() override { return !m_fPut; }
    bool AsBoolean() override;
    void setAsBoolean(bool value) override;
    int32_t AsInteger() override;
    void setAsInteger(int32_t value) override;
    QString AsString() override;
    void setAsString(const QString &value) override;
    ComPtr<IVTFont> AsFont() override { return nullptr; }
    void setAsFont(IVTFont *) override {}
    Variant Value() override { return Variant(AsString()); }
    void setValue(const Variant &value) override;
    Variant Min() override { return m_vMin; }
    Variant Max() override { return m_vMax; }
    Q_INVOKABLE QString Enum(int32_t index) override;
    int32_t EnumCount() override { return m_nEnumCount; }
    Q_INVOKABLE ComPtr<IVTProperty> Parent() override { return ComPtr<IVTProperty>(m_parent); }
    Q_INVOKABLE ComPtr<IDispatch> Object() override;
    Q_INVOKABLE QString ProjectItem(int32_t index) override;
    int32_t ProjectItemCount() override { return static_cast<int32_t>(m_ProjectItems.size()); }
    bool HasEditButton() override { return m_fHasEditButton; }
    QString EditButtonCaption() override;
    Q_INVOKABLE bool OnEditButtonClick() override;
    int64_t AsInt64() override;
    void setAsInt64(int64_t value) override;
    QString EditButtonHint() override { return m_strEditButtonHint; }

    // IProperty
    QString EnumGUID() override { return m_guidEnum.isNull() ? QString() : m_guidEnum.toString(); }
    void setEnumGUID(const QString &guid) override;
    ComPtr<IUnknown> Font() override { return m_pFont; }
    void setFont(IUnknown *font) override { m_pFont = ComPtr<IUnknown>(font); }
    void setMin(const Variant &value) override { m_vMin = value; }
    void setMax(const Variant &value) override { m_vMax = value; }
    QString FileFilter() override { return m_strFileFilter; }
    void setFileFilter(const QString &filter) override { m_strFileFilter = filter; }
    int32_t HelpContext() override { return m_nHelpContext; }
    void setHelpContext(int32_t context) override { m_nHelpContext = context; }
    QString HelpFile() override { return m_strHelpFile; }
    void setHelpFile(const QString &file) override { m_strHelpFile = file; }

    // For in-process owners.
    TProperties *collection() const { return m_collection; }
    QObject *object() const { return m_object; }
    TProperty *parentProperty() const { return m_parent; }
    void setParentProperty(TProperty *parent) { m_parent = parent; }
    const QString &shortName() const { return m_strName; }
    const GUID &enumGuid() const { return m_guidEnum; }
    // lib: where the enumeration is described (else the set's library).
    void applyEnumGuid(const GUID &guid, const TypeLib *lib = nullptr);
    const TypeLib *enumTypeLib() const;
    void SetProjectItemKind(const QString &kind, const QString &filter);
    void setWritable(bool writable) { m_fPut = writable; }
    void setHasEditButton(bool has) { m_fHasEditButton = has; }
    void setEditButtonCaption(const QString &caption) { m_strEditButtonCaption = caption; }
    void setEditButtonHint(const QString &hint) { m_strEditButtonHint = hint; }
    void setRefType(uint32_t refType) { m_vtRefType = refType; }
    uint32_t refType() const { return m_vtRefType; }
    NotifyEvent OnChanged;
    ButtonClickEvent OnButtonClick;
    ButtonCaptionEvent OnGetButtonCaption;

    // What AsBoolean does when the kind is not Bool (it returns false): the
    // GUI host shows the error message box; the default only logs.
    static void setTypeErrorReporter(std::function<void(const QString &text)> reporter);

private:
    friend class TProperties;
    TProperty(TProperties *collection, QObject *object, VtPropertyType type, const QString &fullName);
    int typeNumber() const { return m_type; }
    QMetaProperty metaProperty() const;
    QVariant readValue() const;
    void writeValue(const QVariant &value);
    int64_t ordinal() const;
    void writeOrdinal(int64_t value);
    double floatValue() const;
    // The value of a DateTime or Timestamp property; raises for any other kind.
    double dateTimeValue() const;
    QString memberText(int64_t ordinal) const;
    QString className() const;

    TProperties *m_collection;
    QPointer<QObject> m_object;
    TProperty *m_parent = nullptr;
    QString m_strName;
    QString m_strFullName;
    QString m_strDisplayName;
    QString m_strValue;
    QString m_strHelp;
    int32_t m_nHelpContext = 0;
    QString m_strHelpFile;
    QString m_strCategory;
    VtPropertyType m_type;
    uint32_t m_vtRefType = 0;
    bool m_fPut = false;
    Variant m_vMin;
    Variant m_vMax;
    GUID m_guidEnum;
    const TypeLib *m_pEnumLib = nullptr;
    int32_t m_nEnumCount = 0;
    ComPtr<IUnknown> m_pFont;
    QString m_strProjectItemKind;
    QString m_strFileFilter;
    QStringList m_ProjectItems;
    bool m_fHasEditButton = false;
    QString m_strEditButtonCaption;
    QString m_strEditButtonHint;
};

class TProperties final : public TAutoIntfObjectEx<IVTProperties, IProperties>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTProperties")
    // The library's dispids of IVTProperties. The members of IVTProperties2
    // are published here too (by name, after these numbers); a caller that
    // asks for IVTProperties2 gets m_second, which answers by that
    // interface's own numbers.
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Count", "2")
    Q_CLASSINFO("DispId:ObjectName", "3")
    Q_CLASSINFO("DispId:ObjectType", "4")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(QString ObjectName READ ObjectName)
    Q_PROPERTY(QString ObjectType READ ObjectType)
    Q_PROPERTY(bool CanShowPropertiesDialog READ CanShowPropertiesDialog)
    Q_PROPERTY(QString ShowPropertiesDialogHint READ ShowPropertiesDialogHint)

public:
    using PropertyEvent = std::function<void(TProperty *property)>;
    using SetEvent = std::function<void(TProperties *sender)>;
    using DialogEvent = std::function<void(TProperties *sender, bool &res)>;

    // A counted set (hand out its first reference at once). appTypeLib
    // describes IVTProperties; objectTypeLib (else appTypeLib) the
    // enumerations named by GUID. An empty objectName binds the parent's
    // published property "name"; an empty objectType is the parent's class
    // name without its first letter.
    TProperties(QObject *parent, IDispatch *app, const TypeLib *appTypeLib,
                const TypeLib *objectTypeLib, const QString &objectName = QString(),
                const QString &objectType = QString(), SetEvent enumProperties = nullptr);
    ~TProperties() override;

    HRESULT QueryInterface(const IID &iid, void **object) override;

    // IVTProperties
    Q_INVOKABLE ComPtr<IVTProperty> Item(const Variant &index) override;
    Q_INVOKABLE ComPtr<IDispatch> Application() override { return m_pApp; }
    int32_t Count() override { return static_cast<int32_t>(m_items.size()); }
    QString ObjectName() override;
    QString ObjectType() override { return m_strObjectType; }
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;
    // IVTProperties2 (through m_second)
    bool CanShowPropertiesDialog() { return static_cast<bool>(OnShowPropertiesDialog); }
    Q_INVOKABLE bool ShowPropertiesDialog();
    QString ShowPropertiesDialogHint() { return m_ShowPropertiesDialogHint; }
    // IProperties
    void EnumProperties() override;
    ComPtr<IProperty> AddProperty(QObject *object, const QString &category, const QString &fullName,
                                  const QString &displayName, const QString &help,
                                  VtPropertyType type) override;
    ComPtr<IProperty> AddObjectProperties(QObject *object, IVTProperties *props, const QString &category,
                                          const QString &fullName, const QString &displayName,
                                          const QString &help, VtPropertyType type) override;
    void AddSubProperties(QObject *object, IVTProperty *prop, IVTProperties *props) override;
    void Sort() override;
    QObject *GetOwner() override { return m_parent; }
    void NotifyAllChanged() override;
    void SetAllReadOnly() override;
    void BeginChangeProperties() override;
    void EndChangeProperties() override;

    // In-process building.
    TProperty *Add(QObject *object, const QString &category, const QString &fullName,
                   const QString &displayName, const QString &help, VtPropertyType type,
                   const QString &data1 = QString(), const QString &filter = QString());
    TProperty *Add(TProperty *copyOf);
    TProperty *AddObject(QObject *object, TProperties *objectProps, const QString &category,
                         const QString &name, const QString &displayName, const QString &help,
                         VtPropertyType type);
    // As AddSubProperties, but each child stays bound to its member's own
    // object: for a helper object (a font wrapper) that the parent's owner
    // does not publish. Children are named props' object name, ".", member.
    void AddBoundSubProperties(TProperty *parent, TProperties &props);
    TProperty *Find(const QString &fullName) const;
    int FindIndex(const QString &fullName) const;
    TProperty *at(int index) const { return m_items.at(index); }
    void Clear();
    void IgnoreNameProp() { m_nameProperty = -1; }
    void PropertyChange(TProperty *property);
    void PropertyChanged(TProperty *property);
    // Whether a window's change is open on any set (main thread). An object
    // that a window changes past its rows (the font dialog sets a font
    // through its automation object) tells its row only then, so a script's
    // put stays a script's.
    static bool ChangeOpen();

    QObject *parentObject() const { return m_parent; }
    const TypeLib *typeLib() const { return m_pTypeLib; }
    IDispatch *applicationDispatch() const { return m_pApp.get(); }
    bool OwnsParent() const { return m_fOwnsParent; }
    void setOwnsParent(bool owns) { m_fOwnsParent = owns; }
    void setObjectType(const QString &type) { m_strObjectType = type; }
    void setShowPropertiesDialogHint(const QString &hint) { m_ShowPropertiesDialogHint = hint; }

    PropertyEvent OnPropertyChange;
    PropertyEvent OnPropertyChanged;
    SetEvent OnEnumProperties;
    SetEvent OnBeginChangeProperties;
    SetEvent OnEndChangeProperties;
    DialogEvent OnShowPropertiesDialog;

private:
    QObject *m_parent;
    ComPtr<IDispatch> m_pApp;
    const TypeLib *m_pTypeLib;
    QList<TProperty *> m_items;
    QString m_strObjectName;
    QString m_strObjectType;
    int m_nameProperty = -1; // the parent's published "name", when bound
    bool m_fOwnsParent = false;
    QString m_ShowPropertiesDialogHint = QStringLiteral("Properties Dialog Box");
    TProperties2Dispatch m_second{*this};
};
