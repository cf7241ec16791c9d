// UpdateCleanup: keeps the three newest downloaded updates of the suite and
// removes every other folder of the update folder. No arguments, no window;
// problems go to standard error and the exit code is always 0.
#include "tools/UpdateCleanup/UpdateCleanup.h"

int main()
{
    return UpdateCleanup::Run();
}
