#include "projectsystem/server/ProjectClass.h"

#include "platform/com/OleException.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "projectsystem/ui/ProjectDialogs.h"

#include "common/MyHintWindow.h"

#include <QApplication>

namespace {

// The dialogs need widgets: a host without a widget application (a console
// client) gets a project that shows nothing and takes every dialog as
// cancelled.
class TServerProject : public TProjectAutomation
{
public:
    TServerProject()
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            project().setUi(&m_dialogs);
    }
    ~TServerProject() override { project().setUi(nullptr); }

private:
    TProjectDialogs m_dialogs;
};

TComServer &linkedServer()
{
    static TComServer *server = [] {
        auto *s = new TComServer;
        ProjectClass::Register(*s);
        return s;
    }();
    return *server;
}

void check(HRESULT hr)
{
    if (FAILED(hr))
        throw EOleSysError(hr, hresultText(hr));
}

} // namespace

void ProjectClass::Register(TComServer &server)
{
    // The server's windows (the package wizard) show their hints in the
    // suite's hint window, as the program's own windows do.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        InstallHintWindow();
    server.setTypeLib(&VT6ProjectSystemTypeLib());
    server.addClass({CLSID_Project, QStringLiteral("VT6ProjectSystem.Project"), QStringLiteral("Veltrix project"),
                     automationCreator<TServerProject>(QStringLiteral("VT6ProjectSystem.Project"), IID_IVTProject)});
}

ComPtr<IVTProject> ProjectClass::CreateLinked()
{
    IClassFactory *factory = nullptr;
    check(linkedServer().getClassObject(CLSID_Project, IID_IClassFactory, reinterpret_cast<void **>(&factory)));
    const ComPtr<IClassFactory> holdFactory = ComPtr<IClassFactory>::attach(factory);
    IVTProject *project = nullptr;
    check(factory->CreateInstance(nullptr, IID_IVTProject, reinterpret_cast<void **>(&project)));
    return ComPtr<IVTProject>::attach(project);
}
