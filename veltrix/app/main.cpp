#include "veltrix/app/Veltrix.h"
#include "veltrix/connections/app/ConnectionsManager.h"
#include "veltrix/symbols/app/SymbolsManagerRegistration.h"

int main(int argc, char **argv)
{
    RegisterConnectionsManager();
    RegisterSymbolsManager();
    return VeltrixMain(argc, argv);
}
