#include "projectsystem/automation/KindAutomation.h"

#include "projectsystem/ProjectItems.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "projectsystem/automation/ProjectProperties.h"
#include "typelibs/Veltrix6/Application.h"

TKindAutomationCore::TKindAutomationCore(TProjectItemObject &object) : m_object(object) {}

TKindAutomationCore::~TKindAutomationCore() = default;

TProjectAutomation *TKindAutomationCore::projectAutomation() const
{
    TProject *p = m_object.project();
    return p ? qobject_cast<TProjectAutomation *>(p->automationObject()) : nullptr;
}

ComPtr<IVTProject> TKindAutomationCore::project() const
{
    TProjectAutomation *automation = projectAutomation();
    return automation ? ComPtr<IVTProject>(static_cast<IVTProject *>(automation)) : nullptr;
}

ComPtr<IVTProjectItem> TKindAutomationCore::parent() const
{
    return itemAutomation(m_object.parent());
}

ComPtr<VTAttributes> TKindAutomationCore::attributes()
{
    if (!m_attributes)
        m_attributes = std::make_unique<TVTAttributesAutomation>(m_object);
    return ComPtr<VTAttributes>(m_attributes.get());
}

ComPtr<IDispatch> kindAutomation(TProjectItemObject *object)
{
    if (!object)
        return nullptr;
    std::unique_ptr<QObject> &slot = object->automation();
    if (!slot) {
        switch (object->kind()) {
        case TProjectItemKind::File:
            slot = std::make_unique<TVTFileAutomation>(static_cast<TVTFile &>(*object));
            break;
        case TProjectItemKind::VirtualFolder:
            slot = std::make_unique<TVTFolderAutomation>(static_cast<TVTFolder &>(*object));
            break;
        case TProjectItemKind::Connection:
            slot = std::make_unique<TVTConnectionAutomation>(static_cast<TVTConnection &>(*object));
            break;
        case TProjectItemKind::MessageFilter:
            slot = std::make_unique<TVTMessageFilterAutomation>(*object);
            break;
        case TProjectItemKind::Macro:
            slot = std::make_unique<TVTMacroAutomation>(static_cast<TVTMacro &>(*object));
            break;
        default:
            slot = std::make_unique<TVTKindAutomation>(*object);
            break;
        }
    }
    // Every kind automation object is an IDispatch (through IDispatchEx, its one unambiguous base).
    IDispatch *dispatch = nullptr;
    if (auto *base = dynamic_cast<IDispatchEx *>(slot.get()))
        base->QueryInterface(IID_IDispatch, reinterpret_cast<void **>(&dispatch));
    return ComPtr<IDispatch>::attach(dispatch);
}

ComPtr<IVTDocument> TVTFileAutomation::Document()
{
    TProjectAutomation *project = m_core.projectAutomation();
    return project ? project->hostDocument(m_file.fullName()) : nullptr;
}

void TVTFileAutomation::Select()
{
    if (TProjectAutomation *project = m_core.projectAutomation())
        project->showInHost([this](const TPropertiesHost &h) { return ProjectProperties::file(*this, h); });
}

void TVTFolderAutomation::Select()
{
    if (TProjectAutomation *project = m_core.projectAutomation())
        project->showInHost([this](const TPropertiesHost &h) { return ProjectProperties::folder(*this, h); });
}

void TVTMacroAutomation::Select()
{
    if (TProjectAutomation *project = m_core.projectAutomation())
        project->showInHost([this](const TPropertiesHost &h) { return ProjectProperties::macro(*this, h); });
}
