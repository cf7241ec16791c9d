// Writes the factory defaults file (PlotDat/Defaults.dat beside the programs)
// from a new chart at build time, so that resetting the settings gives what a
// new plot has.
#include "addins/plot/model/PlotDefaults.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: plot_factory_defaults OUTPUT\n");
        return 2;
    }
    const QString fileName = QString::fromLocal8Bit(argv[1]);
    TPlotChart chart;
    QString error;
    if (!PlotDefaults::SaveUserDefaults(chart, QFileInfo(fileName).absolutePath() + u'/', &error)) {
        std::fprintf(stderr, "plot_factory_defaults: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
