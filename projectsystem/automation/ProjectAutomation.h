// The automation surface of the project server: the coclass Project
// (TProjectAutomation, IVTProject and the private IProject) over a TProject,
// and the objects of its item tree. Item objects are not counted: each
// belongs to the model object it stands for and is freed with it.
#pragma once

// ComObjEx.h uses handleSafeCallException without including its header.
#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "projectsystem/Project_Impl.h"
#include "projectsystem/ProjectTexts.h"
#include "projectsystem/automation/ProjectProperties.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/SelectableItem.h"

#include <functional>
#include <memory>

class TProjectItemsAutomation;
class TProjectItemAutomation;

// The automation object of a model object, made on first use.
ComPtr<IVTProjectItems> itemsAutomation(TProjectItems *items);
ComPtr<IVTProjectItem> itemAutomation(TProjectItem *item);
// The model item behind an item interface of this server, or null.
TProjectItem *modelItem(IVTProjectItem *item);

class TProjectAutomation
    : public TAutoObjectEx<IVTProject, IProject, IConnectionPointContainer, IVTPropertiesProvider, ISelectableItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTProject")
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(ComPtr<IVTProjectItems> ProjectItems READ ProjectItems)
    Q_PROPERTY(bool IsSaved READ IsSaved WRITE setIsSaved)
    Q_PROPERTY(QString Description READ Description WRITE setDescription)
    Q_PROPERTY(QString PostLoadCommand READ PostLoadCommand WRITE setPostLoadCommand)
    Q_PROPERTY(QString Path READ Path)
    Q_PROPERTY(ComPtr<IVTProjectItems> Connections READ Connections)
    Q_PROPERTY(ComPtr<IVTProjectItems> MessageFilters READ MessageFilters)
    Q_PROPERTY(ComPtr<IVTProjectItem> ReceiveList READ ReceiveList)
    Q_PROPERTY(ComPtr<IVTProjectItem> TransmitList READ TransmitList)
    Q_PROPERTY(ComPtr<IVTProjectItems> Macros READ Macros)
    Q_PROPERTY(ComPtr<IVTProjectItems> Signals READ Signals)
    Q_PROPERTY(ComPtr<IVTProjectItem> Timings READ Timings)
    Q_PROPERTY(ComPtr<IVTProjectItems> Shortcuts READ Shortcuts)
    Q_PROPERTY(QString LastErrorText READ LastErrorText)
    Q_PROPERTY(bool MessageBoxesAllowed READ MessageBoxesAllowed WRITE setMessageBoxesAllowed)
    // Published for the properties window beside the library's members: the
    // instructions for the receiver of a package, and the locale of the
    // server's texts (1031 German, 1033 English).
    Q_PROPERTY(QString Instructions READ Instructions WRITE setInstructions)
    Q_PROPERTY(int Localizer READ Localizer)

public:
    TProjectAutomation();
    ~TProjectAutomation() override;

    TProject &project() { return *m_project; }

    QString Name() override { return m_project->name(); }
    void setName(const QString &name) override { m_project->setName(name); }
    QString FullName() override { return m_project->fullName(); }
    // The host; nil until SetApplication and after Close.
    Q_INVOKABLE ComPtr<IDispatch> Application() override;
    Q_INVOKABLE ComPtr<IDispatch> Parent() override { return Application(); }
    ComPtr<IVTProjectItems> ProjectItems() override { return itemsAutomation(&m_project->items()); }
    bool IsSaved() override { return m_project->isSaved(); }
    void setIsSaved(bool saved) override { m_project->setIsSaved(saved); }
    Q_INVOKABLE bool Save(const Variant &fileName, const Variant &prompt) override;
    Q_INVOKABLE bool SaveAs(const QString &fileName) override { return m_project->saveAs(fileName); }
    Q_INVOKABLE bool Open(const QString &fileName) override { return m_project->open(fileName); }
    Q_INVOKABLE bool Close(const Variant &saveChanges) override;
    Q_INVOKABLE void GetVersion(int32_t &major, int32_t &minor) override;
    Q_INVOKABLE ComPtr<IVTProjectItem> AddItem(const QString &name, const QString &kind) override;
    Q_INVOKABLE void RemoveItem(IVTProjectItem *item) override;
    QString Description() override { return m_project->description(); }
    void setDescription(const QString &text) override { m_project->setDescription(text); }
    QString PostLoadCommand() override { return m_project->postLoadCommand(); }
    void setPostLoadCommand(const QString &text) override { m_project->setPostLoadCommand(text); }
    QString Path() override { return m_project->path(); }
    ComPtr<IVTProjectItems> Connections() override { return children(m_project->connections()); }
    ComPtr<IVTProjectItems> MessageFilters() override { return children(m_project->messageFilters()); }
    ComPtr<IVTProjectItem> ReceiveList() override { return itemAutomation(&m_project->receiveList()); }
    ComPtr<IVTProjectItem> TransmitList() override { return itemAutomation(&m_project->transmitList()); }
    ComPtr<IVTProjectItems> Macros() override { return children(m_project->macros()); }
    ComPtr<IVTProjectItems> Signals() override { return children(m_project->signalItems()); }
    ComPtr<IVTProjectItem> Timings() override { return itemAutomation(&m_project->timings()); }
    ComPtr<IVTProjectItems> Shortcuts() override { return children(m_project->shortcuts()); }
    QString LastErrorText() override { return m_project->lastError(); }
    bool MessageBoxesAllowed() override { return m_project->messagePromptsAllowed(); }
    void setMessageBoxesAllowed(bool allowed) override { m_project->setMessagePromptsAllowed(allowed); }
    QString Instructions() const { return m_project->instructions(); }
    void setInstructions(const QString &text) { m_project->setInstructions(text); }
    int Localizer() const { return ProjectTexts::isGerman() ? 1031 : 1033; }

    // IProject
    void SetApplication(IVTApplication *app) override;
    void CreatePackage() override;
    bool QuerySave() override { return m_project->querySave(); }
    bool ContainsFile(const QString &fileName) override { return m_project->containsFile(fileName); }
    bool ContainsFolder(const QString &name) override { return m_project->containsFolder(name); }
    ComPtr<VTFile> FindFileItem(const QString &fileName) override;
    void DisableEvents() override { m_project->disableEvents(); }
    void EnableEvents() override { m_project->enableEvents(); }
    bool IsProjectUpgraded() override { return m_project->isProjectUpgraded(); }

    // IVTPropertiesProvider. The set needs the host's type library: without a
    // host it cannot be built and the call fails.
    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override { m_project->beginUpdateProperties(); }
    void EndUpdateProperties() override { m_project->endUpdateProperties(); }

    // ISelectableItem (the project manager selected the project): its set in
    // the host's properties window.
    void Select() override
    {
        showInHost([this](const TPropertiesHost &h) { return ProjectProperties::project(*this, h); });
    }

    // For the item kinds: hands the set that build makes for the host to the
    // host's properties window; nothing without a host or a properties window
    // (a host without its private interface has none).
    void showInHost(const std::function<ComPtr<IVTProperties>(const TPropertiesHost &)> &build);
    // The host's open document of a file; none when it is not open or there
    // is no host.
    ComPtr<IVTDocument> hostDocument(const QString &fullName);

    // IConnectionPointContainer: one point, for IVTProjectEvents.
    HRESULT FindConnectionPoint(const IID &iid, IConnectionPoint **point) override
    {
        return m_points.find(iid, point);
    }

private:
    class TEventBridge;
    class THostAdapter;
    IVTApplication *host() const;
    ComPtr<IVTProjectItems> children(TProjectItem &container)
    {
        return itemsAutomation(container.projectItems());
    }
    std::unique_ptr<TProject> m_project;
    TConnectionPoints m_points;
    TConnectionPoint *m_events = nullptr;
    std::unique_ptr<TEventBridge> m_bridge;
    std::unique_ptr<THostAdapter> m_host;
};

class TProjectItemsAutomation final : public TAutoIntfObjectEx<IVTProjectItems>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTProjectItems")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(ComPtr<IVTProject> Project READ Project)

public:
    explicit TProjectItemsAutomation(TProjectItems &items);

    Q_INVOKABLE ComPtr<IVTProjectItem> Item(const Variant &index) override;
    // The project's host.
    Q_INVOKABLE ComPtr<IDispatch> Application() override;
    Q_INVOKABLE ComPtr<IDispatch> Parent() override;
    int32_t Count() override { return items().count(); }
    ComPtr<IVTProject> Project() override;
    Q_INVOKABLE bool CanAddItem(const QString &name, const QString &kind) override;
    Q_INVOKABLE ComPtr<IVTProjectItem> AddItem(const QString &name, const QString &kind) override;
    Q_INVOKABLE void RemoveItem(IVTProjectItem *item) override;
    Q_INVOKABLE void RenameItem(const QString &oldName, const QString &newName) override
    {
        items().renameItem(oldName, newName);
    }
    Q_INVOKABLE void Clear() override { items().clear(); }
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

private:
    // The collection; throws RPC_E_DISCONNECTED once it has gone.
    TProjectItems &items() const
    {
        checkConnected();
        return m_items;
    }
    TProjectItems &m_items;
};

class TProjectItemAutomation final : public TAutoIntfObjectEx<IVTProjectItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTProjectItem")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(ComPtr<IVTProjectItems> Collection READ Collection)
    Q_PROPERTY(ComPtr<IVTProject> Project READ Project)
    Q_PROPERTY(ComPtr<IVTProjectItems> ProjectItems READ ProjectItems)
    Q_PROPERTY(QString Kind READ Kind)
    Q_PROPERTY(ComPtr<IDispatch> Object READ Object)

public:
    explicit TProjectItemAutomation(TProjectItem &item);
    // The item; throws RPC_E_DISCONNECTED once it has gone.
    TProjectItem &item() const
    {
        checkConnected();
        return m_item;
    }

    QString Name() override { return item().name(); }
    // The project's host.
    Q_INVOKABLE ComPtr<IDispatch> Application() override;
    ComPtr<IVTProjectItems> Collection() override { return itemsAutomation(item().collection()); }
    ComPtr<IVTProject> Project() override;
    ComPtr<IVTProjectItems> ProjectItems() override { return itemsAutomation(item().projectItems()); }
    QString Kind() override { return item().kindText(); }
    ComPtr<IDispatch> Object() override;
    Q_INVOKABLE void BeginUpdate() override { item().beginUpdate(); }
    Q_INVOKABLE void EndUpdate() override { item().endUpdate(); }

private:
    TProjectItem &m_item;
};

class TVTAttributesAutomation final : public TAutoIntfObjectEx<VTAttributes>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "VTAttributes")
    Q_CLASSINFO("DispId:Item", "0")
    Q_PROPERTY(int Count READ Count)

public:
    explicit TVTAttributesAutomation(TProjectItemObject &object);

    Q_INVOKABLE QString Item(const Variant &index) override;
    Q_INVOKABLE ComPtr<VTProjectItem> Parent() override;
    int32_t Count() override { return attributes().count(); }
    Q_INVOKABLE void Clear() override { attributes().clear(); }
    Q_INVOKABLE QString GetStringAttribute(const Variant &index, bool &found) override;
    Q_INVOKABLE void SetStringAttribute(const QString &name, const QString &value) override
    {
        attributes().setStringAttribute(name, value);
    }
    Q_INVOKABLE bool GetBoolAttribute(const Variant &index, bool &found) override;
    Q_INVOKABLE void SetBoolAttribute(const QString &name, bool value) override
    {
        attributes().setBoolAttribute(name, value);
    }
    Q_INVOKABLE int32_t GetIntAttribute(const Variant &index, bool &found) override;
    Q_INVOKABLE void SetIntAttribute(const QString &name, int32_t value) override
    {
        attributes().setIntAttribute(name, value);
    }

private:
    QString textOf(const Variant &index, bool &found) const;
    // The kind object and its attributes; throw RPC_E_DISCONNECTED once the
    // kind object has gone.
    TProjectItemObject &object() const
    {
        checkConnected();
        return m_object;
    }
    TVTAttributes &attributes() const
    {
        checkConnected();
        return m_attributes;
    }
    TProjectItemObject &m_object;
    TVTAttributes &m_attributes;
};
