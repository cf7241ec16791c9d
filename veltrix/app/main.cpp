#include "veltrix/app/Veltrix.h"

int main(int argc, char **argv)
{
    return VeltrixMain(argc, argv);
}
