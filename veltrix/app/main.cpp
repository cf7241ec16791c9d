/*
 * Registers the program's parts before VeltrixMain runs and passes on its exit code.
 */
#include "veltrix/app/ProgramRegistration.h"
#include "veltrix/app/Veltrix.h"

int main(int argc, char **argv)
{
    RegisterProgramParts();
    return VeltrixMain(argc, argv);
}
