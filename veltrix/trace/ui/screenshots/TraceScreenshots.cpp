// Renders the trace window (recording, paused with the hex view, J1939 columns, playback),
// the export dialog's three pages, the old-style export dialog's two pages, the overwrite question and the progress window with two rows to PNG files, in
// English or German (take-screenshots.sh).
#include "veltrix/trace/ui/ExportDataDialog.h"
#include "veltrix/trace/ui/ExportDialogTexts.h"
#include "veltrix/trace/ui/TraceExportDialog.h"
#include "veltrix/trace/ui/TraceExportDialogTexts.h"
#include "veltrix/trace/ui/MultiProgressForm.h"
#include "veltrix/trace/ui/OverwriteDialog.h"
#include "veltrix/trace/ui/TraceFindDialog.h"
#include "veltrix/trace/ui/TraceWindow.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"

#include "veltrix/trace/TraceExportTexts.h"
#include "veltrix/trace/TraceTexts.h"
#include "veltrix/trace/TraceWndTexts.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"

#include "busaccess/MsgBuff.h"
#include "common/ZentLanguage.h"
#include "common/controls/ControlsTexts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTabWidget>

#include <cstdio>

namespace {

// Writes one picture and prints its path. The language goes into the file name, so trace-j1939
// becomes trace-j1939-de.png or trace-j1939-en.png and two runs can share a directory.
bool save(QWidget &w, const QString &out, const QString &name, bool german)
{
    // Pending layout and paint events are handled first, so the grab shows the window as it
    // finally looks.
    QApplication::processEvents();
    const QString file = QDir(out).filePath(name + (german ? "-de.png" : "-en.png"));
    if (!w.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// Fills the trace with 60 messages computed from the index alone, so each run gives the same
// content. It leaves the tracer recording; callers pause or stop it where the picture needs that.
void fill(TTracer &t, bool j1939)
{
    t.ClearBuffer();
    t.TraceStart(false);
    for (int i = 0; i < 60; ++i) {
        TMsgBuff m;
        // The plain IDs run through seven values from 0x100 to 0x166 in steps of 0x11, and the
        // symbol picture relies on this pattern. The J1939 IDs differ only in their last byte, 0
        // to 2.
        m.m_dwID = j1939 ? (0x0CF00400u + uint32_t(i % 3)) : uint32_t(0x100 + (i % 7) * 0x11);
        if (j1939)
            m.m_MsgType = mtExtended | mtJ1939;
        m.SetDLC(8);
        // The cast wraps at 256: for i = 40 and b = 0 the value 280 is stored as 24.
        for (int b = 0; b < 8; ++b)
            m.SetData8(b, uint8_t(i * 7 + b));
        // Messages alternate between buses 1 and 2, every fifth one passes false as the third
        // argument, and times are 10250 apart. Message 3 lies at the start time plus 30750.
        t.LogMsg(uint8_t(1 + i % 2), m, i % 5 != 0, t.StartTime() + uint64_t(i) * 10250);
        // The extra status and event lines get times slightly after their message, 5 and 7 units,
        // so they fall before the next message in time order.
        if (i == 20)
            t.LogStatus(1, 0x10, t.StartTime() + uint64_t(i) * 10250 + 5);
        if (i == 30)
            t.LogEvent(2, QStringLiteral("Hardware plugged in"), t.StartTime() + uint64_t(i) * 10250 + 7);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The application object must exist before any widget is created.
    QApplication app(argc, argv);
    // The first argument is the output directory, by default the current one. The second selects
    // German if it is exactly "de"; anything else gives English.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool german = argc > 2 && QByteArray(argv[2]) == "de";
    QDir().mkpath(out);
    const int lang = german ? 7 : 9;
    // The languages are set before the first window is built, because captions are fetched from
    // the resources as the widgets are created.
    TraceWndTexts::ApplyLanguage(lang);
    TraceTexts::ApplyLanguage(lang);
    ZentApplyLanguage(ControlsTexts::Localizer(), lang);
    ExportDialogTexts::ApplyLanguage(lang);
    TraceExportDialogTexts::ApplyLanguage(lang);
    TraceExportTexts::ApplyLanguage(lang);
    MsgListColumnTexts::ApplyLanguage(lang);
    RcvXmtTexts::ApplyLanguage(lang);
    TranslateMsgBuffStrings();
    // Results are gathered with &=, so one failed file does not keep the remaining pictures from
    // being made.
    bool ok = true;
    TTraceWindowHost host;
    host.filterNames = [] { return QStringList{QStringLiteral("Engine"), QStringLiteral("Body")}; };
    // The filter buttons show as the program offers them.
    host.applyFilter = [](TTracer *, const QString &) {};
    host.editFilter = [](TTracer *) {};
    host.addFilter = [] { return QString(); };

    {
        // Each picture has its own scope. The tracer is declared before the window that points to
        // it, so the window is destroyed first.
        TTracer t;
        fill(t, false);
        t.SetDescription(QStringLiteral("Bench run 3, engine warm"));
        TTraceWindow w(&t, host);
        w.resize(900, 420);
        w.show();
        w.UpdateTrace();
        ok &= save(w, out, QStringLiteral("trace-recording"), german);
        t.TracePause();
        // The state is handed to the window directly, without waiting for it to notice the pause
        // by itself.
        w.OnSetState(t.State());
        w.View()->SetSelLine(12);
        // Called explicitly so that the picture does not depend on the delayed handling of a
        // selection.
        w.ShowHexMessage(12);
        w.View()->scrollTo(w.Model()->index(12, 0));
        ok &= save(w, out, QStringLiteral("trace-paused-hex"), german);
        TTraceFindDialog *find = TTraceFindDialog::Show(&w);
        find->TextEdit()->setText(QStringLiteral("1C 1D"));
        find->adjustSize();
        ok &= save(*find, out, QStringLiteral("trace-find"), german);
        find->close();
    }
    {
        // Symbols of several lengths: the columns after the symbol column stay in line.
        TTracer t;
        fill(t, false);
        t.TracePause();
        // A copy of the host keeps the symbol callbacks out of the other pictures.
        TTraceWindowHost s = host;
        s.symbol = [](const TLogEntry &e, QString &text, int &colour) {
            colour = -1;
            static const char *names[] = {"brake_controls", "Engine.Run", "", "Body.Doors", "", "wheel_speeds_front", ""};
            // Undoes the ID pattern of fill: 0x133 - 0x100 = 0x33, divided by 0x11 is 3, which
            // gives Body.Doors. The empty names return false, so lines with and without a symbol
            // are mixed.
            text = QString::fromLatin1(names[(e.MsgBuff()->ID() - 0x100) / 0x11 % 7]);
            return !text.isEmpty();
        };
        // Must match the longest name in the table above: wheel_speeds_front has 18 characters.
        s.longestSymbolText = [] { return 18; };
        TTraceWindow w(&t, s);
        w.resize(1000, 420);
        w.show();
        w.UpdateTrace();
        w.OnSetState(t.State());
        w.View()->SetSelLine(12);
        w.ShowHexMessage(12);
        w.View()->scrollTo(w.Model()->index(12, 0));
        ok &= save(w, out, QStringLiteral("trace-symbols"), german);
    }
    {
        // A file-type trace with entries warns before Start overwrites its file.
        const bool ownManager = !TTraceManager::Instance();
        if (ownManager)
            TTraceManager::Initialize(false);
        // Declared before the tracer, so the directory is removed only after the tracer using a
        // file in it has been destroyed.
        QTemporaryDir dir;
        TTracer t;
        t.ClearBuffer();
        // Buffer type and file name are set before the trace starts, so that the recording goes to
        // this file.
        t.SetBufferType(TCANLogBuffer::btFile);
        t.SetFileName(dir.filePath(QStringLiteral("bench.trc")));
        t.TraceStart(false);
        TMsgBuff m;
        m.m_dwID = 0x100;
        m.SetDLC(2);
        for (int i = 0; i < 5; ++i)
            t.LogMsg(1, m, true, t.StartTime() + uint64_t(i) * 1000);
        t.UpdateTraceStatus();
        t.TraceStop();
        TTraceWindow w(&t, host);
        w.resize(900, 300);
        w.show();
        w.UpdateTrace();
        w.OnSetState(t.State());
        ok &= save(w, out, QStringLiteral("trace-file-warning"), german);
        if (ownManager)
            TTraceManager::Cleanup();
    }
    {
        TTracer t;
        // The tracer's J1939 display options are in place before the entries are logged and the
        // window is built.
        t.SetJ1939(true);
        t.SetShowHexPGNs(true);
        t.SetShowHexAddresses(true);
        TTraceWindowHost j = host;
        // Reports J1939 for whatever bus is asked, as fill logs to both buses 1 and 2.
        j.busRunsJ1939 = [](int) { return true; };
        fill(t, true);
        t.TraceStop();
        TTraceWindow w(&t, j);
        w.resize(1000, 420);
        w.show();
        w.UpdateTrace();
        ok &= save(w, out, QStringLiteral("trace-j1939"), german);
    }
    {
        TTracer t;
        fill(t, false);
        t.TraceStop();
        TTraceWindow w(&t, host);
        w.resize(900, 420);
        w.show();
        w.UpdateTrace();
        // Only the window is told that a playback runs; the tracer stays stopped, so nothing moves
        // while the picture is taken.
        w.OnSetState(vtTracePlaying);
        w.View()->SetTopIndex(14);
        w.View()->SetCurrentIndex(25);
        w.View()->SetShowIndicators(true);
        ok &= save(w, out, QStringLiteral("trace-playback"), german);
    }
    {
        TTraceExportSettings s;
        TExportDataDialog dlg;
        dlg.SetSettings(&s);
        dlg.SetFilename(QStringLiteral("/home/user/Projects/Bench/Trace1.log"));
        dlg.Prepare();
        dlg.show();
        // The names follow the order of the dialog's tabs, since the index is used for both.
        const char *pages[3] = {"export-text", "export-csv", "export-signals"};
        for (int p = 0; p < 3; ++p) {
            dlg.Pages()->setCurrentIndex(p);
            // The size is adjusted again for each page, because the pages differ in content.
            dlg.adjustSize();
            ok &= save(dlg, out, QLatin1String(pages[p]), german);
        }
    }
    {
        // The old-style export dialog with symbols loaded: the symbolic columns, then the CSV page.
        TTraceExportSettings s;
        s.SetOldStyleExport(true);
        s.SetWriteMode(2);
        TTraceExportDialog dlg;
        dlg.SetSettings(&s);
        dlg.SetFilename(QStringLiteral("/home/user/Projects/Bench/Trace1.log"));
        // Symbolic writing is allowed before Prepare, as the other inputs of the dialog are.
        dlg.SetCanWriteSymbolic(true);
        dlg.Prepare();
        dlg.show();
        dlg.adjustSize();
        ok &= save(dlg, out, QStringLiteral("trace-export-text"), german);
        dlg.Pages()->setCurrentIndex(1);
        ok &= save(dlg, out, QStringLiteral("trace-export-csv"), german);
    }
    {
        TOverwriteDialog d(QStringLiteral("/home/user/Projects/Bench/Long measurement run 2026-12-16.trc"),
                           TCANLogBuffer::btRing);
        d.show();
        d.adjustSize();
        ok &= save(d, out, QStringLiteral("overwrite-question"), german);
    }
    {
        const uint32_t a = TMultiProgressForm::AddProgress(QStringLiteral("Long measurement run 2026-12-16.trc"),
                                                           ZentGetResourceString(Progress_Loading), {}, false);
        const uint32_t b = TMultiProgressForm::AddProgress(QStringLiteral("Trace1.trc"),
                                                           ZentGetResourceString(Progress_Exporting), {}, false);
        // The two rows get different values, 42 and 7, through the ids returned by AddProgress.
        TMultiProgressForm::UpdateProgress(a, 42);
        TMultiProgressForm::UpdateProgress(b, 7);
        ok &= save(*TMultiProgressForm::Instance(), out, QStringLiteral("progress-two-rows"), german);
        // Completed only after the grab, so both rows are still there in the picture.
        TMultiProgressForm::CompleteProgress(a);
        TMultiProgressForm::CompleteProgress(b);
    }
    // The exit code is 1 if any picture could not be written, so a calling script can notice it.
    return ok ? 0 : 1;
}
