// The symbol editor's shell, offscreen, with private registry folders:
//   symedit.startup_ms          main() to the painted main window (target 120 ms on one core)
//   symedit.ribbon_load_ms      markup to every command made and bound (target 20 ms)
//   symedit.language_switch_ms  every registered text and the window, one switch (target 30 ms)
// Later parts of the editor add their figures here; the document's are in
// DocumentBench.cpp, the format conversion's in ConvertBench.cpp, the printout's in PrintBench.cpp.

#include "bench/symedit/DocumentBench.h"
#include "common/AfxMessageBox.h"
#include "common/ZentLanguage.h"
#include "platform/ribbon/RibbonBar.h"
#include "symedit/model/AppSymbols.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/ImagesModule.h"
#include "symedit/ui/SymEditRibbonMarkup.h"
#include "symedit/views/GlobalMisc.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace symedit;

void BenchConversion(); // ConvertBench.cpp
void BenchPrinting();   // PrintBench.cpp

namespace {

class TPaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QTemporaryDir folders;
    qputenv("VELTRIX_REGISTRY_DIR", QDir(folders.path()).filePath(QStringLiteral("registry")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(folders.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetMessageBoxPresenter([](const TMessageBoxRequest &r) {
        std::fprintf(stderr, "box: %s %s\n", qPrintable(r.Instruction), qPrintable(r.Content));
        return int(mrOk);
    });

    TIInterfaceHelper finder(false, QStringLiteral(VELTRIX_MIVOSYM_MODULE));
    TAppSymbols model;
    model.SetLibraryFactory([&](ComPtr<ISymbols> &lib, QString &error) { return finder.GetISymbolsObject(lib, error); });
    TGLMisc misc(&model);
    TImagesModule images;
    TMainForm form({nullptr, &model, nullptr, &misc, &images});
    TPaintWatch watch;
    form.installEventFilter(&watch);
    form.show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("BENCH symedit.startup_ms %.1f ms\n", sinceMain.nsecsElapsed() / 1e6);

    std::vector<double> loads;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        form.LoadRibbon();
        loads.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("BENCH symedit.ribbon_load_ms %.2f ms\n", median(loads));

    std::vector<double> switches;
    for (int i = 0; i < 20; ++i) {
        misc.m_nLanguage = i % 2 ? ZENT_LANGUAGE_ENGLISH : ZENT_LANGUAGE_GERMAN;
        QElapsedTimer t;
        t.start();
        form.ApplyLanguage(false);
        QCoreApplication::processEvents();
        switches.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("BENCH symedit.language_switch_ms %.2f ms\n", median(switches));
    RunDocumentBench(form, folders.path());
    BenchConversion();
    BenchPrinting();
    return 0;
}
