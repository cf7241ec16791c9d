/*
 * Hands the command line, less the program name, to Run, prints its message on standard error
 * after a failure and returns its code.
 */
#include "tools/AddInRegistrar/AddInRegistrar.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QString message;
    const int code = AddInRegistrar::Run(arguments, &message);
    if (code != AddInRegistrar::ecDone)
        std::fprintf(stderr, "AddInRegistrar: %s\n", qPrintable(message));
    return code;
}
