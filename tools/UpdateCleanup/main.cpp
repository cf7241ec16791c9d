// UpdateCleanup: keeps the three newest downloaded updates of the suite and
// removes every other folder of the update folder. No window; "--help" tells
// what it does, an unknown argument is an error, and problems go to standard
// error. The cleanup itself always ends with 0.
#include "tools/UpdateCleanup/UpdateCleanup.h"

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return UpdateCleanup::Main(arguments);
}
