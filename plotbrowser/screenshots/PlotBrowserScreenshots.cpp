// plotbrowser_screenshots <output folder> <en|de>: the plot browser's empty
// window, a loaded plot with its legend and the data cursor, the File menu
// with the CSV settings submenu, and the about box, as PNG files.

#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/model/PlotChart.h"
#include "addins/plot/model/PlotComp.h"
#include "plotbrowser/DlgAbout.h"
#include "plotbrowser/Main.h"
#include "tests/support/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace {

// A plot as the plotter writes it: three channels over ten seconds on two Y
// axes, with the legend shown.
QByteArray SamplePlot()
{
    TPlotChart chart;
    chart.TitleText = QStringLiteral("Engine test bench");
    // One added axis is enough for two: index 0 is set up without being added, so a new chart
    // already carries its first Y axis.
    chart.AddYAxis();
    chart.YAxis(0)->Title = QStringLiteral("rpm");
    chart.YAxis(1)->Name = QStringLiteral("Y-Axis 2");
    chart.YAxis(1)->Title = QStringLiteral("\u00B0C");
    const char *names[] = {"EngineSpeed", "CoolantTemp", "OilTemp"};
    for (int c = 0; c < 3; ++c) {
        chart.AddChannel();
        chart.Channel(c)->TitleText = QString::fromLatin1(names[c]);
        // A channel finds its axis by name, so axis 1 needs its Name before this loop. Channel 0
        // takes axis 0; channels 1 and 2 share axis 1.
        chart.Channel(c)->YAxisName = chart.YAxis(c == 0 ? 0 : 1)->Name;
    }
    chart.Channel(0)->Color = 0x00FFFF;
    chart.Channel(1)->Color = 0x00FF00;
    chart.Channel(2)->Color = 0xFF80FF;
    // X values count days, so a second is 1/86400. Sample i = 200 gives t = 10 and lands on Min +
    // Span, the right edge of the axis.
    const double day = 1.0 / 86400;
    const double start = 46000.5;
    for (int i = 0; i <= 200; ++i) {
        const double t = i * 0.05;
        chart.Channel(0)->AddXY(start + t * day, 2000 + 800 * std::sin(t * 0.9) + 150 * std::sin(t * 5));
        chart.Channel(1)->AddXY(start + t * day, 60 + 2.5 * t);
        chart.Channel(2)->AddXY(start + t * day, 70 + 10 * (1 - std::exp(-t / 3)));
    }
    chart.Legend()->Visible = true;
    chart.XAxis()->LabelsFormatStyle = PlotEnums::tfDateTime;
    chart.XAxis()->Min = start;
    chart.XAxis()->Span = 10 * day;
    chart.XAxis()->Title = QStringLiteral("Time");
    chart.XAxis()->TitleShow = true;
    chart.DataView()->BackgroundTransparent = false;
    chart.DataView()->BackgroundColor = 0;
    QByteArray bytes;
    PlotComp::SavePlotToStream(chart, bytes);
    return bytes;
}

// The menu bar's menu and its submenu drawn over the window where they open.
QPixmap WithMenus(PlotBrowser::TMainForm &form)
{
    QPixmap canvas = form.grab();
    QPainter p(&canvas);
    // Neither menu is popped up, so both get their size here, before they are grabbed and before
    // width() and actionGeometry() are read.
    form.MenuFile->adjustSize();
    form.MenuExportSettings->adjustSize();
    const QPoint menuAt(2, form.menuBar() ? form.menuBar()->height() : 20);
    p.drawPixmap(menuAt, form.MenuFile->grab());
    // The row that opens the submenu, in the File menu's own coordinates; its top is added to
    // menuAt. The 4 pixels taken off the width let the submenu overlap the menu's right edge.
    const QRect item = form.MenuFile->actionGeometry(form.MenuExportSettings->menuAction());
    p.drawPixmap(menuAt + QPoint(form.MenuFile->width() - 4, item.top()), form.MenuExportSettings->grab());
    return canvas;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Plot Browser"));
    const auto args = ScreenshotArgs(argc, argv, "plotbrowser_screenshots");
    if (!args)
        return 2;
    QTemporaryDir dir;
    bool ok = dir.isValid();
    PlotBrowser::TMainForm form;
    (args->german ? form.LanguageGerman : form.LanguageEnglish)->trigger();
    form.setGeometry(20, 20, 800, 520);
    form.show();
    // The save stands left of && so that it still runs after an earlier failure; a single false
    // keeps ok false to the end and makes the exit code 1.
    ok = SaveScreenshot(&form, args->Path(QStringLiteral("plotbrowser_empty_%1.png").arg(args->Lang()))) && ok;

    const QString plot = dir.filePath(QStringLiteral("EngineTest.plt"));
    QFile file(plot);
    ok = file.open(QIODevice::WriteOnly) && file.write(SamplePlot()) > 0 && ok;
    // Closing writes out what QFile still buffers, so OpenPlotFile reads the whole plot.
    file.close();
    form.OpenPlotFile(plot);
    form.ChartWidget()->SetCursorActive(true);
    ok = SaveScreenshot(&form, args->Path(QStringLiteral("plotbrowser_plot_%1.png").arg(args->Lang()))) && ok;

    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    const QString menus = args->Path(QStringLiteral("plotbrowser_filemenu_%1.png").arg(args->Lang()));
    ok = WithMenus(form).save(menus) && ok;
    std::printf("%s\n", qPrintable(menus));

    // Declared after the form and so destroyed before it: the dialog leaves its parent's child
    // list before the parent would delete it.
    PlotBrowser::TAboutDialog about(&form);
    about.ProgramFile = QCoreApplication::applicationDirPath() + QStringLiteral("/PlotBrowser");
    about.show();
    ok = SaveScreenshot(&about, args->Path(QStringLiteral("plotbrowser_about_%1.png").arg(args->Lang()))) && ok;
    return ok ? 0 : 1;
}
