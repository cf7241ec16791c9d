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

class TProjectAutomation;
class TVTAttributesAutomation;

// The kind object's automation object (made on first use) as IDispatch.
ComPtr<IDispatch> kindAutomation(TProjectItemObject *object);

// What every kind object answers (VTProjectItem).
class TKindAutomationCore
{
public:
    explicit TKindAutomationCore(TProjectItemObject &object);
    ~TKindAutomationCore();
    ComPtr<IVTProject> project() const;
    // The project's automation object, null for an item of no project.
    TProjectAutomation *projectAutomation() const;
    ComPtr<IVTProjectItem> parent() const;
    QString kind() const { return m_object.kindText(); }
    ComPtr<VTAttributes> attributes();
    TProjectItemObject &object() const { return m_object; }

private:
    TProjectItemObject &m_object;
};

class TVTKindAutomation final : public TAutoIntfObjectEx<VTProjectItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "VTProjectItem")
    Q_PROPERTY(QString Kind READ Kind)
    Q_PROPERTY(ComPtr<VTAttributes> Attributes READ Attributes)

public:
    explicit TVTKindAutomation(TProjectItemObject &object)
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTProjectItem), m_core(object) {}
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }

private:
    TKindAutomationCore m_core;
};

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
    explicit TVTFileAutomation(TVTFile &file)
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTFile), m_core(file), m_file(file) {}
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }
    QString Name() override { return m_file.name(); }
    void setName(const QString &name) override { m_file.setName(name); }
    ComPtr<IVTDocument> Document() override;
    QString FullName() override { return m_file.fullName(); }
    QString Extension() override { return m_file.extension(); }
    QString RelativePath() override { return m_file.relativePath(); }
    QDateTime FileDate() const { return m_file.fileDate(); }
    QString FileSize() const { return m_file.fileSize(); }
    TVTFile &file() const { return m_file; }
    // ISelectableItem: the file's set in the host's properties window.
    void Select() override;

private:
    TKindAutomationCore m_core;
    TVTFile &m_file;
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
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTFolder), m_core(folder), m_folder(folder) {}
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }
    QString Name() override { return m_folder.name(); }
    void setName(const QString &name) override
    {
        if (name != m_folder.name())
            m_folder.setName(name);
    }
    QString Filter() override { return m_folder.filter(); }
    void setFilter(const QString &filter) override { m_folder.setFilter(filter); }
    TVTFolder &folder() const { return m_folder; }
    void Select() override;

private:
    TKindAutomationCore m_core;
    TVTFolder &m_folder;
};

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
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTConnection), m_core(connection),
          m_connection(connection) {}
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }
    QString Name() override { return m_connection.name(); }
    void setName(const QString &name) override
    {
        if (name != m_connection.name())
            m_connection.setName(name);
    }
    QString Connection() override { return m_connection.connection(); }
    void setConnection(const QString &connection) override { m_connection.setConnection(connection); }

private:
    TKindAutomationCore m_core;
    TVTConnection &m_connection;
};

class TVTMessageFilterAutomation final : public TAutoIntfObjectEx<VTMessageFilter>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "VTMessageFilter")
    Q_PROPERTY(QString Kind READ Kind)
    Q_PROPERTY(ComPtr<VTAttributes> Attributes READ Attributes)
    Q_PROPERTY(QString Name READ Name WRITE setName)

public:
    explicit TVTMessageFilterAutomation(TProjectItemObject &filter)
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTMessageFilter), m_core(filter) {}
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }
    QString Name() override { return m_core.object().name(); }
    void setName(const QString &name) override
    {
        if (name != m_core.object().name())
            m_core.object().setName(name);
    }

private:
    TKindAutomationCore m_core;
};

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
        : TAutoIntfObjectEx(&VT6ProjectSystemTypeLib(), IID_VTMacro), m_core(macro), m_macro(macro) {}
    Q_INVOKABLE ComPtr<IVTProject> Project() override { return m_core.project(); }
    Q_INVOKABLE ComPtr<IVTProjectItem> Parent() override { return m_core.parent(); }
    QString Kind() override { return m_core.kind(); }
    ComPtr<VTAttributes> Attributes() override { return m_core.attributes(); }
    QString Name() override { return m_macro.name(); }
    QString FullName() override { return m_macro.fullName(); }
    bool IsVBSMacro() override { return m_macro.isVBSMacro(); }
    QString RelativePath() const { return m_macro.relativePath(); }
    void Select() override;

private:
    TKindAutomationCore m_core;
    TVTMacro &m_macro;
};
