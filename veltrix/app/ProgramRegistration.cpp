/*
 * Runs the registration function of each program part one after another in a fixed sequence;
 * nothing is returned or checked between the calls, so a part that throws keeps the parts after it
 * from being registered.
 */
#include "veltrix/app/ProgramRegistration.h"

#include "veltrix/app/ProgramOptionsPages.h"
#include "veltrix/connections/app/ConnectionsManager.h"
#include "veltrix/connections/export/MsgListExport.h"
#include "veltrix/macros/MacroRegistration.h"
#include "veltrix/stdmacros/app/StandardMacrosStartup.h"
#include "veltrix/symbols/app/SymbolsManagerRegistration.h"
#include "veltrix/toolwindows/app/ToolWindowsRegistration.h"
#include "veltrix/trace/app/TraceManagerRegistration.h"
#include "veltrix/ui/main/MainFormRegistration.h"
#include "veltrix/ui/views/ViewsRegistration.h"

void RegisterProgramParts()
{
    RegisterConnectionsManager();
    MsgListExport::RegisterWithTransmitWindows();
    RegisterSymbolsManager();
    RegisterTraceManager();
    RegisterMainForm();
    RegisterViews();
    RegisterToolWindows();
    RegisterMacros();
    RegisterStandardMacroFiles();
    RegisterOptionsPages();
}
