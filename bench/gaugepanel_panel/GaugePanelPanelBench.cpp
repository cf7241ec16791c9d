// The instruments panel on the real symbols model: 200 meters bound to 200
// signals of 50 messages. The cost from a signal's callback to the
// instrument's state and its allocations, repaint passes per second under
// values at 1 kHz per signal, one frame pass over 200 changed meters, and
// loading and saving a panel of 10 scenes with 100 instruments each, and
// the structure pane's fill and selection over 1,000 instruments.
#include "bench/support/AllocationCounter.h"
#include "bench/support/ThreadSeconds.h"

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/ui/StructureData.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/VariableSignal.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

std::unique_ptr<TSymbols> makeSymbols()
{
    TSymbolFileDesc file;
    for (int m = 0; m < 50; ++m) {
        TSymbolDesc sym;
        sym.name = QStringLiteral("Msg%1").arg(m);
        TMultiplexerDesc mux;
        for (int i = 0; i < 4; ++i) {
            TVariableDesc v;
            v.name = QStringLiteral("S%1").arg(i);
            v.bitStart = i * 16;
            v.bitCount = 16;
            v.max = 65535;
            mux.variables.push_back(v);
        }
        sym.multiplexers.push_back(mux);
        file.symbols.push_back(sym);
    }
    return std::make_unique<TSymbols>(file, QStringLiteral("Panel"));
}

double ms(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// One frame of each message: every signal gets a new value.
void allFrames(TSymbols &symbols, uint64_t n)
{
    uint8_t bytes[8];
    for (int m = 0; m < 50; ++m) {
        const uint64_t v = n * 50 + uint64_t(m);
        std::memcpy(bytes, &v, sizeof v);
        symbols.Item(m)->Multiplexers().Item(0)->SetData(bytes, 8, n);
    }
}

// Design mode: one mouse move of a drag with 50 instruments selected (only
// the overlay should repaint) and one paint of a 1920 x 1080 scene's grid.
void editingBench()
{
    TInstrumentsPanel panel;
    panel.resize(1920, 1120);
    panel.show();
    QCoreApplication::processEvents();
    TPanelEditor &editor = panel.Editor();
    for (int i = 0; i < 50; ++i) {
        QWidget *w = panel.AddInstrument(GaugeTypes::ctLED);
        w->move(16 + (i % 10) * 64, 16 + (i / 10) * 64);
        editor.Select(w, true);
    }
    QCoreApplication::processEvents();
    TScene *scene = panel.ActiveScene();
    const QPoint grip = editor.SelectedControls().first()->geometry().center();
    editor.MousePress(scene, grip, Qt::LeftButton, Qt::NoModifier);
    constexpr int kMoves = 200;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kMoves; ++i) {
        editor.MouseMove(grip + QPoint(10 + i % 300, 5 + i % 200), Qt::NoModifier);
        QCoreApplication::processEvents(); // the paint the move asked for
    }
    std::printf("BENCH gaugepanel_panel.drag_move_us %.1f us\n", ms(t0) * 1000.0 / kMoves);
    editor.MouseRelease(grip, Qt::NoModifier);

    TInstrumentsPanel empty;
    empty.resize(1920, 1120);
    empty.show();
    QCoreApplication::processEvents();
    QWidget *canvas = empty.ActiveScene()->Canvas();
    canvas->resize(1920, 1080);
    QPixmap target(canvas->size());
    constexpr int kPaints = 50;
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kPaints; ++i)
        canvas->render(&target);
    std::printf("BENCH gaugepanel_panel.grid_paint_ms %.3f ms\n", ms(t0) / kPaints);
}

// The structure pane over 1,000 instruments on 10 scenes: filling the tree
// once, and one click's selection reaching the tree (no rebuild).
void structureBench()
{
    TInstrumentsPanel panel;
    panel.resize(1280, 800);
    panel.show();
    QList<QWidget *> first;
    for (int s = 0; s < 10; ++s) {
        TScene *scene = s == 0 ? panel.ActiveScene() : panel.AddScene();
        for (int i = 0; i < 100; ++i) {
            QWidget *w = panel.AddInstrument(GaugeTypes::ctLED, scene);
            w->move(8 + (i % 20) * 40, 8 + (i / 20) * 40);
            if (s == 0)
                first << w;
        }
    }
    TStructureData &structure = panel.Structure();
    structure.SetIsDocked(true);
    constexpr int kBuilds = 20;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBuilds; ++i)
        structure.InitStructure();
    std::printf("BENCH gaugepanel_panel.structure_build_ms %.3f ms\n", ms(t0) / kBuilds);
    structure.SetVisible(true);
    QCoreApplication::processEvents();
    constexpr int kClicks = 500;
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kClicks; ++i)
        panel.Editor().Select(first[i % first.size()], false);
    std::printf("BENCH gaugepanel_panel.structure_select_us %.1f us\n", ms(t0) * 1000.0 / kClicks);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TSignals::Initialize();
    auto symbols = makeSymbols();
    TVariableSignal::BindAll(*symbols, *TSignals::Instance());
    auto *signalsAuto = new TAutoSignals(TSignals::Instance());
    {
        TInstrumentsPanel panel;
        panel.SetSignals(signalsAuto);
        panel.SetAutoFrameRate(false);
        panel.SetUpdateFrameRate(20);
        qint64 clock = 0;
        panel.SetClock([&clock] { return clock; });
        panel.resize(1280, 960);
        panel.show();
        for (int m = 0; m < 50; ++m)
            for (int i = 0; i < 4; ++i) {
                auto *meter = static_cast<TAnalogGControl *>(panel.AddInstrument(GaugeTypes::ctVMeter));
                meter->SignalSettings.SetValueTo(65535);
                meter->move(16 + (m % 10) * 120, 16 + (m / 10) * 180 + i * 8);
                TSignal *s = symbols->Item(m)->Multiplexers().Item(0)->Variables().Item(i)->Signal();
                panel.SetControlSignal(meter, signalsAuto->Item(Variant(s->Name())).get());
            }
        panel.RunModeAction();
        QCoreApplication::processEvents();

        // The callbacks' share: the decoding of the same frames without a panel bound is subtracted.
        constexpr uint64_t kRounds = 20000;
        for (uint64_t n = 0; n < 1000; ++n)
            allFrames(*symbols, n);
        bench::AllocationCounter::reset();
        bench::AllocationCounter::countThisThread(true);
        double c0 = bench::threadSeconds();
        for (uint64_t n = 0; n < kRounds; ++n)
            allFrames(*symbols, n);
        const double bound = bench::threadSeconds() - c0;
        bench::AllocationCounter::countThisThread(false);
        const double allocs = double(bench::AllocationCounter::count()) / double(kRounds * 200);
        for (QWidget *w : panel.AllInstruments())
            panel.SetControlSignal(w, nullptr);
        c0 = bench::threadSeconds();
        for (uint64_t n = 0; n < kRounds; ++n)
            allFrames(*symbols, n);
        const double bare = bench::threadSeconds() - c0;
        std::printf("BENCH gaugepanel_panel.update_ns %.1f ns\n", (bound - bare) * 1e9 / double(kRounds * 200));
        std::printf("BENCH gaugepanel_panel.update_allocs %.4f allocations\n", allocs);

        // One second of values at 1 kHz for every signal: repaint passes.
        for (QWidget *w : panel.AllInstruments()) {
            const QString name = w->property("SignalName").toString();
            panel.SetControlSignal(w, signalsAuto->Item(Variant(name)).get());
        }
        const int before = panel.FramePasses();
        for (uint64_t n = 0; n < 1000; ++n) {
            clock = qint64(n);
            allFrames(*symbols, n);
            if (n % 100 == 0)
                panel.Timer1Tick();
        }
        std::printf("BENCH gaugepanel_panel.paints_per_s %d 1/s\n", panel.FramePasses() - before);

        // A frame pass over 200 changed meters, painted (after a first pass that lays them out).
        double frame = 0;
        for (int pass = 0; pass < 6; ++pass) {
            clock += 1000;
            allFrames(*symbols, uint64_t(2000 + pass));
            const auto t0 = std::chrono::steady_clock::now();
            panel.Timer1Tick();
            QCoreApplication::processEvents();
            if (pass > 0)
                frame = std::max(frame, ms(t0));
        }
        std::printf("BENCH gaugepanel_panel.frame_ms %.3f ms\n", frame);
    }
    {
        // 10 scenes of 100 instruments.
        TInstrumentsPanel panel;
        for (int s = 0; s < 10; ++s) {
            TScene *scene = s == 0 ? panel.ActiveScene() : panel.AddScene();
            for (int i = 0; i < 100; ++i)
                panel.AddInstrument(i % 2 ? GaugeTypes::ctVMeter : GaugeTypes::ctValInd, scene);
        }
        panel.Save(); // the first save also builds what the instruments compute once
        // The best of five: a loaded machine's pauses are no part of the save.
        QByteArray text;
        double save = 1e9;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) {
            t0 = std::chrono::steady_clock::now();
            text = panel.Save();
            save = std::min(save, ms(t0));
        }
        TInstrumentsPanel reread;
        t0 = std::chrono::steady_clock::now();
        const bool ok = reread.Load(text);
        const double load = ms(t0);
        if (!ok || reread.AllInstruments().size() != 1000)
            std::fprintf(stderr, "the panel did not load again\n");
        std::printf("BENCH gaugepanel_panel.save_ms %.1f ms\n", save);
        std::printf("BENCH gaugepanel_panel.load_ms %.1f ms\n", load);
        std::printf("BENCH gaugepanel_panel.file_kib %.0f KiB\n", double(text.size()) / 1024.0);
    }
    editingBench();
    structureBench();
    delete signalsAuto;
    TVariableSignal::UnbindAll(*symbols);
    TSignals::Cleanup();
    return 0;
}
