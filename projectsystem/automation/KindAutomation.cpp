/*
 * Gives project items their automation objects, one wrapper per item and one for its attributes,
 * made on first request and kept in slots of the item. kindAutomation() picks the wrapper class by
 * the item's kind, and TKindAutomationCore answers what the wrappers share: project, parent and
 * attributes. Calls that need the host go from the item to its project and on to the project's
 * automation object; without one they return null or do nothing.
 */
#include "projectsystem/automation/KindAutomation.h"

#include "projectsystem/ProjectItems.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "projectsystem/automation/ProjectProperties.h"
#include "typelibs/Veltrix6/Application.h"

TKindAutomationCore::TKindAutomationCore(TProjectItemObject &object, const TAutoIntfObjectExBase &owner)
    : m_object(object), m_owner(owner)
{
}

TKindAutomationCore::~TKindAutomationCore() = default;

TProjectAutomation *TKindAutomationCore::projectAutomation() const
{
    TProject *p = object().project();
    // The cast also gives null when no automation object is set or when it is of another class, so
    // callers test only this result.
    return p ? qobject_cast<TProjectAutomation *>(p->automationObject()) : nullptr;
}

ComPtr<IVTProject> TKindAutomationCore::project() const
{
    TProjectAutomation *automation = projectAutomation();
    return automation ? ComPtr<IVTProject>(static_cast<IVTProject *>(automation)) : nullptr;
}

ComPtr<IVTProjectItem> TKindAutomationCore::parent() const
{
    return itemAutomation(object().parent());
}

ComPtr<VTAttributes> TKindAutomationCore::attributes()
{
    TAutomationSlot &slot = object().attributesAutomation();
    if (!slot)
        (new TVTAttributesAutomation(m_object))->adoptInto(slot);
    // The cast back is unchecked, so this slot must hold nothing but a TVTAttributesAutomation.
    return ComPtr<VTAttributes>(static_cast<TVTAttributesAutomation *>(slot.get()));
}

ComPtr<IDispatch> kindAutomation(TProjectItemObject *object)
{
    if (!object)
        return nullptr;
    TAutomationSlot &slot = object->automation();
    if (!slot) {
        TAutoIntfObjectExBase *made = nullptr;
        // The casts below are unchecked and rely on kind() matching the object's real class. A
        // kind without a case of its own gets the general wrapper.
        switch (object->kind()) {
        case TProjectItemKind::File:
            made = new TVTFileAutomation(static_cast<TVTFile &>(*object));
            break;
        case TProjectItemKind::VirtualFolder:
            made = new TVTFolderAutomation(static_cast<TVTFolder &>(*object));
            break;
        case TProjectItemKind::Connection:
            made = new TVTConnectionAutomation(static_cast<TVTConnection &>(*object));
            break;
        case TProjectItemKind::MessageFilter:
            made = new TVTMessageFilterAutomation(*object);
            break;
        case TProjectItemKind::Macro:
            made = new TVTMacroAutomation(static_cast<TVTMacro &>(*object));
            break;
        default:
            made = new TVTKindAutomation(*object);
            break;
        }
        // Once the slot is filled, later calls skip the switch and hand out the same wrapper.
        made->adoptInto(slot);
    }
    // Every kind automation object is an IDispatch (through IDispatchEx, its one unambiguous base).
    IDispatch *dispatch = nullptr;
    if (auto *base = dynamic_cast<IDispatchEx *>(slot.get()))
        base->QueryInterface(IID_IDispatch, reinterpret_cast<void **>(&dispatch));
    // QueryInterface() has already counted a reference for the caller, so the pointer is attached
    // rather than counted again. It is null when the cast or the query fails.
    return ComPtr<IDispatch>::attach(dispatch);
}

ComPtr<IVTDocument> TVTFileAutomation::Document()
{
    TProjectAutomation *project = m_core.projectAutomation();
    return project ? project->hostDocument(file().fullName()) : nullptr;
}

void TVTFileAutomation::Select()
{
    // The lambda uses this wrapper through a captured pointer, so the wrapper must be alive
    // whenever showInHost() runs it. The folder and macro versions below follow the same pattern
    // with their own property function.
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
