// Renders every page and sub-page of the properties dialog, and the trace
// import dialog, to PNG files in English or German
// (scripts/screenshots/plotprops.sh).
#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/props/DlgImport.h"
#include "addins/plot/props/DlgProps.h"
#include "addins/plot/props/PropsFrame.h"
#include "addins/plot/props/PropsHost.h"

#include "common/ZentLanguage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>

#include <cstdio>

namespace {

// Gives the import dialog fixed data, so the pictures do not depend on a running host or a real
// project.
class TShotImportHost final : public IImportHost
{
public:
    QString library;
    bool german = false;
    QList<TImportTracerRow> OpenTracers() override
    {
        // The second tracer has no description, so the picture also shows a row without one.
        return {{QStringLiteral("Trace1"), german ? QStringLiteral("Bremsentest") : QStringLiteral("Brake test")},
                {QStringLiteral("Trace2"), QString()}};
    }
    QList<TImportProjectFile> ProjectTraceFiles() override
    {
        return {{QStringLiteral("Runs\\Winter\\cold_start.trc"), library + QStringLiteral("/cold_start.trc")}};
    }
    QString LibraryFolder() override { return library; }
    bool German() override { return german; }
};

void save(QWidget &w, const QString &file)
{
    // Pending show, layout and paint events are handled first; otherwise the grab could show the
    // state before the last tab change. A failed write is reported and the run goes on.
    QApplication::processEvents();
    if (!w.grab().save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: plotprops_screenshots OUTPUT en|de\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString lang = QString::fromLatin1(argv[2]);
    // Only de selects German. Any other word gives English texts, but the file names still end in
    // the word as typed.
    const bool german = lang == QLatin1String("de");
    // The language is set before any dialog is created, so the captions are built in it.
    plotaddin::ApplyPlotAddInLanguage(german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH);

    TPlotter plotter;
    plotter.setCountedObject(false);
    TPlotChart &chart = plotter.Chart();
    // A limit, a cursor and a label are added so that their pages have an object to show.
    chart.AddLimit();
    chart.AddDataCursor();
    chart.AddLabel();
    {
        // The host is declared before the dialog that uses it, so it is destroyed after it.
        TPlotterPropsHost host(plotter);
        TPropertiesDialog dialog(host);
        dialog.show();
        for (int p = 0; p < TPropertiesDialog::PageCount; ++p) {
            TPropsFrame *frame = dialog.ShowFrame(p);
            const QList<QTabWidget *> tabSets = frame->findChildren<QTabWidget *>();
            // A page without tabs, such as the layout page, needs a single picture, for example
            // props_01_en.png for page index 0.
            if (tabSets.isEmpty()) {
                save(dialog, out.filePath(QStringLiteral("props_%1_%2.png").arg(p + 1, 2, 10, QLatin1Char('0')).arg(lang)));
                continue;
            }
            // findChildren lists a widget before its own descendants, so the first tab set found
            // is the outer one.
            QTabWidget *outer = tabSets.front();
            for (int t = 0; t < outer->count(); ++t) {
                outer->setCurrentIndex(t);
                // An inner tab set on this sub-page: every one of its tabs.
                QTabWidget *inner = nullptr;
                for (QTabWidget *candidate : tabSets)
                    if (candidate != outer && outer->widget(t)->isAncestorOf(candidate))
                        inner = candidate;
                // Without an inner tab set the loop still runs once, for the sub-page itself.
                const int innerCount = inner ? inner->count() : 1;
                for (int i = 0; i < innerCount; ++i) {
                    if (inner)
                        inner->setCurrentIndex(i);
                    // Numbers in the names count from 1 and the page has two digits: page index 4,
                    // tab 0 and inner tab 1 give props_05_1_2_en.png.
                    QString name = QStringLiteral("props_%1_%2").arg(p + 1, 2, 10, QLatin1Char('0')).arg(t + 1);
                    if (inner)
                        name += QStringLiteral("_%1").arg(i + 1);
                    save(dialog, out.filePath(name + QStringLiteral("_") + lang + QStringLiteral(".png")));
                }
            }
        }
        dialog.accept();
    }

    QDir library(out.filePath(QStringLiteral("library")));
    QDir().mkpath(library.path());
    // Small trace files give the import dialog a library to list. Cutting the four characters of
    // the extension turns brakes.trc into the description "brakes run, bus 1".
    for (const char *name : {"brakes.trc", "cold_start.trc", "highway.trc"}) {
        QFile f(library.filePath(QString::fromLatin1(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write(";   $DESCRIPTION=" + QByteArray(name).chopped(4) + " run, bus 1\r\n");
    }
    TShotImportHost importHost;
    importHost.library = library.path();
    importHost.german = german;
    TImportDialog import;
    import.Initialize(importHost, QStringLiteral("Trace1"));
    import.show();
    save(import, out.filePath(QStringLiteral("import_%1.png").arg(lang)));
    // The sample library is deleted only after the import dialog has been pictured.
    library.removeRecursively();
    return 0;
}
