#include "veltrix/app/Veltrix.h"
#include "veltrix/connections/app/ConnectionsManager.h"

int main(int argc, char **argv)
{
    RegisterConnectionsManager();
    return VeltrixMain(argc, argv);
}
