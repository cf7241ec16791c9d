// The ProjectSystem server module: serves the coclass Project. The main
// program takes the class object straight from DllGetClassObject;
// registration is needed only by other clients.
#include "platform/com/ServerExports.h"
#include "projectsystem/server/ProjectClass.h"

VELTRIX_COM_SERVER_EXPORTS(ProjectClass::Register)
