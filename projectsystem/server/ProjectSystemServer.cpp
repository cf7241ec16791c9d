// The ProjectSystem server module: serves the coclass Project. The main
// program loads it by file name and takes the class object straight from
// DllGetClassObject; registration is needed only by other clients.
#include "platform/com/ServerExports.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "projectsystem/ui/ProjectDialogs.h"

#include <QApplication>

namespace {

// The project as the server hands it out: with the server's own dialogs
// when the host runs a widget application.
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

void registerClasses(TComServer &server)
{
    server.addClass({CLSID_Project, QStringLiteral("VT6ProjectSystem.Project"), QStringLiteral("Veltrix project"),
                     automationCreator<TServerProject>(QStringLiteral("VT6ProjectSystem.Project"), IID_IVTProject)});
}

} // namespace

VELTRIX_COM_SERVER_EXPORTS(registerClasses)
