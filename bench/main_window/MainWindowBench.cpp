// The main window offscreen: one idle update pass over all its actions with
// a fake active content that offers every command interface, and reading a
// layout of 40 windows (tabbed documents and docked tools).
#include "veltrix/app/App.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/CommandTargets.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormRegistration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Stands in for the updater and launches nothing: both calls report failure. Run writes its
// message without a check, so its error pointer must not be null, while Start leaves its own
// untouched.
struct TNoUpdates : IUpdaterRunner {
    bool Run(const QString &, const QStringList &, const QString &, quint32 *, QString *error) override
    {
        *error = "not installed";
        return false;
    }
    bool Start(const QString &, const QStringList &, const QString &, QString *) override { return false; }
};

// Makes an override that succeeds without doing anything. It fits only commands without
// parameters, so those that take an argument are written out in the class.
#define BENCH_STUB(name) HRESULT name() override { return S_OK; }

// A content offering every command interface, every other command enabled.
class TFakeContent : public QLabel, public IFileCommands, public IEditCommands, public IEditCommands2, public ITraceCommands
{
public:
    // The owner becomes the Qt parent, which deletes this label along with itself.
    explicit TFakeContent(QWidget *owner) : QLabel(QStringLiteral("content"), owner) {}
    // Refuses every interface and clears the output pointer, so the command interfaces can be
    // reached only through C++ casts.
    HRESULT QueryInterface(const IID &, void **o) override { *o = nullptr; return E_NOINTERFACE; }
    // The constant counts mean that references do not control the lifetime. If Release deleted the
    // object, the Qt parent would delete it a second time.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    // Even ids are enabled and odd ones disabled, so id 4 is on and id 5 is off. The other three
    // queries follow the same rule, which gives an update pass both states to handle.
    HRESULT QueryFileCommandEnabled(int32_t id, bool &e) override { e = id % 2 == 0; return S_OK; }
    HRESULT QueryEditCommandEnabled(int32_t id, bool &e) override { e = id % 2 == 0; return S_OK; }
    HRESULT QueryEditCommand2Enabled(int32_t id, bool &e) override { e = id % 2 == 0; return S_OK; }
    HRESULT QueryTraceCommandEnabled(int32_t id, bool &e) override { e = id % 2 == 0; return S_OK; }
    HRESULT Apply(bool &done) override { done = true; return S_OK; }
    BENCH_STUB(Save) BENCH_STUB(Import) BENCH_STUB(Export) BENCH_STUB(Print)
    BENCH_STUB(ClearAll) BENCH_STUB(Cut) BENCH_STUB(Copy) BENCH_STUB(Paste) BENCH_STUB(Delete) BENCH_STUB(Undo)
    BENCH_STUB(Redo) BENCH_STUB(Find) BENCH_STUB(FindNext) BENCH_STUB(FindPrevious) BENCH_STUB(SelectAll)
    BENCH_STUB(Properties)
    HRESULT Home(bool) override { return S_OK; }
    BENCH_STUB(Comment) BENCH_STUB(Uncomment) BENCH_STUB(Indent) BENCH_STUB(Unindent) BENCH_STUB(MakeUppercase)
    BENCH_STUB(MakeLowercase)
    BENCH_STUB(Start) BENCH_STUB(Pause) BENCH_STUB(Stop) BENCH_STUB(Play)
};

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    const QString kinds[] = {QStringLiteral("{66666666-0000-4000-8000-000000000001}"),
                             QStringLiteral("{66666666-0000-4000-8000-000000000002}")};
    TWindowKinds::Register({kinds[0], QStringLiteral("TBenchView"), [](TWindow *o) -> QWidget * { return new TFakeContent(o); }, {}, true});
    TWindowKinds::Register({kinds[1], QStringLiteral("TBenchTool"), [](TWindow *o) -> QWidget * { return new QLabel(QStringLiteral("tool"), o); }, {}, true});
    RegisterMainForm();
    TMainForm::SetUpdaterRunnerFactory([] { return std::make_shared<TNoUpdates>(); });
    TApplication app;
    if (!app.Initialize())
        return 1;
    if (!TWindows::WindowsExist())
        TWindows::Initialize();
    TMainForm *form = TMainForm::Instance();
    form->resize(1280, 800);
    form->show();
    const char *const panels[] = {"LeftDockPanel", "RightDockPanel", "TopDockPanel", "BottomDockPanel"};
    // Every fourth window, from i = 0 to 36, is a docked tool, which makes 10 tools and 30 tabbed
    // documents. The tools go round the panels: i = 0 left, 4 right, 8 top, 12 bottom, 16 left
    // again.
    for (int i = 0; i < 40; ++i) {
        auto *w = new TWindow(form);
        TWindows::Instance()->Add(w);
        w->setObjectName(QStringLiteral("Window%1_Bench").arg(i + 1));
        w->SetObjectKind(kinds[i % 4 == 0 ? 1 : 0]);
        w->SetCaption(w->objectName());
        if (i % 4 == 0)
            w->SetDockedTo(QLatin1String(panels[(i / 4) % 4]));
        w->SetWindowStyle(i % 4 == 0 ? wsDockable : wsTabbed);
    }
    form->ActivateWindow(TWindows::Instance()->GetWindow(1));
    // Handles the events pending from showing and activating, so that they do not fall into the
    // timed passes.
    QCoreApplication::processEvents();

    constexpr int passes = 2000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < passes; ++i)
        form->Commands()->UpdateAll();
    // Nanoseconds become microseconds, then an average: 100 ms for all 2000 passes would print
    // 50.0.
    std::printf("BENCH main_window.update_pass_us %.1f us\n", double(t.nsecsElapsed()) / 1000.0 / passes);

    const QString file = dir.filePath("Bench.dsk");
    QString error;
    // Written once while all 40 windows are open, because the rounds below close them and restore
    // them from this file.
    form->Layout().WriteLayoutFile(file, &error);
    // Starts far above a real load time, so the first round replaces it. Taking the fastest of
    // three rounds keeps a chance delay in one of them out of the figure.
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        TWindows::Instance()->CloseAll(caaForceCloseAll, nullptr);
        // Events left over from closing are handled before the clock restarts, so only the reading
        // of the layout is timed.
        QCoreApplication::processEvents();
        t.restart();
        const int n = form->Layout().ReadLayoutFile(file);
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
        // A wrong count is only reported; the time of that round still takes part in the best
        // value.
        if (n != 40)
            std::fprintf(stderr, "restored %d windows\n", n);
    }
    std::printf("BENCH main_window.layout_load_ms %.1f ms\n", best);
    // Destroys the windows while both application objects still exist.
    TWindows::Instance()->DestroyAllWindows();
    return 0;
}
