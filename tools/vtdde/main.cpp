/*
 * Runs VtDde::Run on the standard streams and returns its exit code.
 */
#include "tools/vtdde/VtDde.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return VtDde::Run(QCoreApplication::arguments(), out, err);
}
