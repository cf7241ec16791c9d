// PlotBrowser: shows the plotter's plot files outside the main program. The
// first argument, when it names an existing file, is opened at start.

#include "plotbrowser/Main.h"
#include "common/controls/FileDialogSizing.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FileDialogSizing::Install(app);
    QApplication::setApplicationName(QStringLiteral("Plot Browser"));
    QApplication::setApplicationDisplayName(QStringLiteral("Plot Browser"));
    PlotBrowser::TMainForm form(QApplication::arguments().mid(1));
    form.show();
    return app.exec();
}
