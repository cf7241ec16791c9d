// Automation objects of the kind objects: VTProjectItem for every kind, and
// the kind interfaces of files, folders, connections, message filters and
// macros. Each belongs to its kind object, which disconnects it when it goes;
// callers' references keep it alive until they release them.
#pragma once

// ComObjEx.h uses handleSafeCallException without including its header.
#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "projectsystem/ProjectItem.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Documents.h" // VTFile.Document
#include "typelibs/Veltrix6/SelectableItem.h"

#include <QDateTime>

#include <memory>

// This header uses TProjectAutomation just as a pointer, so the forward declaration does and
// ProjectAutomation.h need not be included.
class TProjectAutomation;
class TVTAttributesAutomation;

// The kind object's automation object (made on first use) as IDispatch.
ComPtr<IDispatch> kindAutomation(TProjectItemObject *object);

// What every kind object answers (VTProjectItem). Every path to the kind
// object goes through object(), which throws RPC_E_DISCONNECTED once the
// owner (the automation object) has been disconnected from it: callers'
// references outlive the kind object.
class TKindAutomationCore
{
public:
    // The owning automation object passes itself as owner from its own initializer list. That
    // works because its base part, which the owner reference names, is built before the core
    // member.
    TKindAutomationCore(TProjectItemObject &object, const TAutoIntfObjectExBase &owner);
    ~TKindAutomationCore();
    ComPtr<IVTProject> project() const;
    // The project's automation object, null for an item of no project.
    TProjectAutomation *projectAutomation() const;
    ComPtr<IVTProjectItem> parent() const;
    // Goes through object() like the other accessors, so it throws after the disconnect instead of
    // reading a kind object that has gone.
    QString kind() const { return object().kindText(); }
    ComPtr<VTAttributes> attributes();
    // The check has to come before the reference is handed out. Use the result within the same
    // call and do not store it: a stored reference would skip the check next time.
    TProjectItemObject &object() const
    {
        m_owner.checkConnected();
        return m_object;
    }

private:
    // A plain reference that keeps nothing alive. It dangles once the kind object has gone, so
    // code in this class must reach it through object() and not directly.
    TProjectItemObject &m_object;
    // The object that contains this core as a member, so the reference stays valid for as long as
    // the core exists.
    const TAutoIntfObjectExBase &m_owner;
};

// The form for kinds that offer nothing beyond VTProjectItem. The shared behaviour sits in the
// core member and each kind class repeats the forwarders to it, so a change to the forwarded set
// has to be made in all of these classes.
class TVTKindAutomation final : public TAutoIntfObjectEx<VTProjectItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "VTProjectItem")
    Q_PROPERTY(QString Kind READ Kind)
    Q_PROPERTY(ComPtr<VTAttributes> Attributes READ Attributes)

public:
    explicit TVTKindAutomation(TProjectItemObject &object)
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTProjectItem), m_core(object, *this) {}
    // Project and Parent are invokable methods while Kind and Attributes are declared as Qt
    // properties; the kind classes below keep the same split.
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }

private:
    TKindAutomationCore m_core;
};

// Serves two interfaces: VTFile for callers that read or rename the file, and ISelectableItem for
// the host. The type information given to the base is that of VTFile alone.
class TVTFileAutomation final : public TAutoIntfObjectEx<VTFile, ISelectableItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "VTFile")
    Q_PROPERTY(QString Kind READ Kind)
    Q_PROPERTY(ComPtr<VTAttributes> Attributes READ Attributes)
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(ComPtr<IVTDocument> Document READ Document)
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(QString Extension READ Extension)
    Q_PROPERTY(QString RelativePath READ RelativePath)
    // Beside the interface, for the file's property set.
    Q_PROPERTY(QDateTime FileDate READ FileDate)
    Q_PROPERTY(QString FileSize READ FileSize)

public:
    // Taking a TVTFile here, and not just any kind object, is what makes the downcast in file()
    // valid.
    explicit TVTFileAutomation(TVTFile &file)
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTFile), m_core(file, *this) {}
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }
    QString Name() override { return file().name(); }
    // Hands on every assignment, even of the present name; whether that counts as a change is left
    // to the model. The folder, connection and message filter classes compare first.
    void setName(const QString &name) override { file().setName(name); }
    ComPtr<IVTDocument> Document() override;
    QString FullName() override { return file().fullName(); }
    QString Extension() override { return file().extension(); }
    QString RelativePath() override { return file().relativePath(); }
    // Not an override: VTFile has no such member, so it is reached through the Qt property or the
    // concrete class. The same holds for FileSize.
    QDateTime FileDate() const { return file().fileDate(); }
    QString FileSize() const { return file().fileSize(); }
    // The core's reference never changes after construction, so the static type is known and no
    // runtime check is needed. Throws once disconnected, as object() does.
    TVTFile &file() const { return static_cast<TVTFile &>(m_core.object()); }
    // ISelectableItem: the file's set in the host's properties window.
    void Select() override;

private:
    TKindAutomationCore m_core;
};

class TVTFolderAutomation final : public TAutoIntfObjectEx<VTFolder, ISelectableItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "VTFolder")
    Q_PROPERTY(QString Kind READ Kind)
    Q_PROPERTY(ComPtr<VTAttributes> Attributes READ Attributes)
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(QString Filter READ Filter WRITE setFilter)

public:
    explicit TVTFolderAutomation(TVTFolder &folder)
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTFolder), m_core(folder, *this) {}
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }
    QString Name() override { return folder().name(); }
    void setName(const QString &name) override
    {
        // An unchanged name stops here and never reaches the model's setName(). The comparison is
        // case-sensitive, so going from "data" to "Data" is still passed on as a rename.
        if (name != folder().name())
            folder().setName(name);
    }
    QString Filter() override { return folder().filter(); }
    // Unlike the name, the filter is handed on without a comparison.
    void setFilter(const QString &filter) override { folder().setFilter(filter); }
    // Valid because the constructor accepts nothing but a TVTFolder.
    TVTFolder &folder() const { return static_cast<TVTFolder &>(m_core.object()); }
    void Select() override;

private:
    TKindAutomationCore m_core;
};

// Has no ISelectableItem, so unlike files, folders and macros it offers the host no Select().
class TVTConnectionAutomation final : public TAutoIntfObjectEx<VTConnection>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "VTConnection")
    Q_PROPERTY(QString Kind READ Kind)
    Q_PROPERTY(ComPtr<VTAttributes> Attributes READ Attributes)
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(QString Connection READ Connection WRITE setConnection)

public:
    explicit TVTConnectionAutomation(TVTConnection &connection)
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTConnection), m_core(connection, *this) {}
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }
    QString Name() override { return connection().name(); }
    void setName(const QString &name) override
    {
        // Equal names are dropped here, so a caller that writes back what it read does not start a
        // rename.
        if (name != connection().name())
            connection().setName(name);
    }
    // The first connection() is the private accessor for the kind object, the second is that
    // object's own text.
    QString Connection() override { return connection().connection(); }
    // The parameter hides the accessor of the same name, so this-> is needed to call the accessor.
    void setConnection(const QString &connection) override { this->connection().setConnection(connection); }

private:
    TKindAutomationCore m_core;
    // Does the connected check through object() on each call, so the accessors above need none of
    // their own.
    TVTConnection &connection() const { return static_cast<TVTConnection &>(m_core.object()); }
};

class TVTMessageFilterAutomation final : public TAutoIntfObjectEx<VTMessageFilter>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "VTMessageFilter")
    Q_PROPERTY(QString Kind READ Kind)
    Q_PROPERTY(ComPtr<VTAttributes> Attributes READ Attributes)
    Q_PROPERTY(QString Name READ Name WRITE setName)

public:
    // Takes the general kind object, since name() and setName() of TProjectItemObject are all this
    // class needs. Hence there is no typed accessor and no downcast.
    explicit TVTMessageFilterAutomation(TProjectItemObject &filter)
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTMessageFilter), m_core(filter, *this) {}
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }
    QString Name() override { return m_core.object().name(); }
    void setName(const QString &name) override
    {
        // Each m_core.object() repeats the connected check, so a disconnected filter already
        // throws at the comparison.
        if (name != m_core.object().name())
            m_core.object().setName(name);
    }

private:
    TKindAutomationCore m_core;
};

// The name is read-only here: the property has no WRITE part, while the other named kinds have a
// setter.
class TVTMacroAutomation final : public TAutoIntfObjectEx<VTMacro, ISelectableItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "VTMacro")
    Q_PROPERTY(QString Kind READ Kind)
    Q_PROPERTY(ComPtr<VTAttributes> Attributes READ Attributes)
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(bool IsVBSMacro READ IsVBSMacro)
    // Beside the interface, for the macro's property set.
    Q_PROPERTY(QString RelativePath READ RelativePath)

public:
    explicit TVTMacroAutomation(TVTMacro &macro)
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTMacro), m_core(macro, *this) {}
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }
    QString Name() override { return macro().name(); }
    QString FullName() override { return macro().fullName(); }
    bool IsVBSMacro() override { return macro().isVBSMacro(); }
    // Outside VTMacro, so it is no override and callers of the interface do not see it.
    QString RelativePath() const { return macro().relativePath(); }
    void Select() override;

private:
    TKindAutomationCore m_core;
    // Sound because the constructor takes a TVTMacro; throws after the disconnect.
    TVTMacro &macro() const { return static_cast<TVTMacro &>(m_core.object()); }
};
