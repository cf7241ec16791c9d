/*
 * Makes project objects through the linked-in server and hands out their model objects, then
 * reaches the host side of a project through IProject.
 */
#include "veltrix/app/ProjectBinding.h"

#include "platform/com/OleException.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "veltrix/app/ServerLoaders.h"

ComPtr<IUnknown> ProjectBinding::NewProject(TProject *&project)
{
    const ComPtr<IDispatch> object = ServerLoaders::CreateProject();
    // The server is linked in: its project object is ours to look into.
    auto *automation = dynamic_cast<TProjectAutomation *>(object.get());
    if (!automation)
        throw EOleSysError(E_NOINTERFACE, QStringLiteral("The project system made no project object"));
    project = &automation->project();
    return object.as<IUnknown>();
}

void ProjectBinding::SetHost(IUnknown *project, IVTApplication *app)
{
    // The interface is asked for on each call; a project without IProject gives a null pointer and
    // the call is left out silently.
    if (const ComPtr<IProject> host = queryInterface<IProject>(project))
        host->SetApplication(app);
}

void ProjectBinding::CreatePackage(IUnknown *project)
{
    if (const ComPtr<IProject> host = queryInterface<IProject>(project))
        host->CreatePackage();
}
