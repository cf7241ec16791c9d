// Renders the plotter window with live-looking data (two signals over a
// minute of wall-clock time, logging on) to PNG files in English or German
// (scripts/screenshots/plotter.sh).
#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/chart/PlotChartTexts.h"

#include "common/ZentLanguage.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cmath>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: plotter_screenshots OUTPUT en|de\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool german = qstrcmp(argv[2], "de") == 0;
    plotaddin::ApplyPlotAddInLanguage(german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH);
    TPlotter plotter;
    plotter.setCountedObject(false);
    TPlotChart &chart = plotter.Chart();
    TChannels &channels = plotter.ChannelList();
    const double t0 = chart.XAxis()->Min;
    TChannel *speed = channels.At(0);
    TChannel *torque = channels.AddChannel(QString());
    speed->PlotChannel()->Name = speed->PlotChannel()->TitleText = german ? "Drehzahl" : "Speed";
    torque->PlotChannel()->Name = torque->PlotChannel()->TitleText = german ? "Moment" : "Torque";
    torque->PlotChannel()->Color = 0x00FF00;
    for (int i = 0; i <= 600; ++i) {
        const double t = t0 + i * 0.1 / 86400.0;
        speed->PlotChannel()->AddXY(t, 50 + 40 * std::sin(i / 40.0));
        torque->PlotChannel()->AddXY(t, 30 + 20 * std::cos(i / 25.0) + (i % 50 == 0 ? 10 : 0));
    }
    plotter.Start();
    QWidget *window = plotter.Widget();
    window->resize(900, 520);
    window->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString file = QDir(out).filePath(german ? "plotter-window-de.png" : "plotter-window-en.png");
    if (!window->grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    plotter.Stop();
    return 0;
}
