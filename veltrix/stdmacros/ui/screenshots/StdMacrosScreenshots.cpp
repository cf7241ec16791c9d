// stdmacros_screenshots OUT LANG: runs a sample standard macro against a
// host without a bus and renders the macro status window with its lines
// (normal, printed and error lines) offscreen, and the question what to do
// with a macro file outside the project, for a check by eye.
#include "veltrix/stdmacros/MacroCompiler.h"
#include "veltrix/stdmacros/StandardMacroRun.h"
#include "veltrix/stdmacros/StdMacroTexts.h"
#include "veltrix/stdmacros/ui/MacroActionDialog.h"
#include "veltrix/stdmacros/ui/MacroStatusWindow.h"
#include "veltrix/stdmacros/ui/TextOutputWindow.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace StdMacro;

namespace {

class SampleHost : public IMacroRunHost
{
public:
    explicit SampleHost(TMacroStatusWindow &w) : window(w) {}
    TMacroStatusWindow &window;
    uint64_t now = 0;
    uint64_t Now() override { return now += 1250; }
    void Sleep(uint32_t ms) override { now += uint64_t(ms) * 1000; }
    bool Wait(TMacroWakeEvent &event, int64_t timeoutMs) override
    {
        now += uint64_t(timeoutMs < 0 ? 10 : timeoutMs) * 1000;
        return event.TryReset();
    }
    QString StartTimeText() override { return "16.12.2026 09:30:00.000"; }
    TDefaultConnection DefaultConnection(bool, int) override { return {true, true, 1}; }
    TSendResult Send(int bus, const TMacroMessage &) override
    {
        return bus == 3 ? TSendResult::NoConnection : TSendResult::Sent;
    }
    void Status(const QString &line) override { window.AddEvent(line); }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: stdmacros_screenshots OUT LANG\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString lang = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    StdMacroTexts::ApplyLanguage(lang == "de" ? "deu" : "enu");

    TMacroStatusWindow window;
    window.resize(420, 260);
    const QString source = "FormatVersion=6.0\r\nsend 1 123h 2 11h 22h\r\nwaitid 200 1 100h\r\nif false\r\n"
                           "print \"no answer\"\r\nsend 3 18FEF100h 8 r0102030405060708\r\nwaitkey 500\r\n"
                           "repeat\r\n";
    TStandardMacroHeader header;
    TMacroErrorInfo err;
    TCompiledMacro m;
    const IMacroCompileContext none;
    if (!PreCompileMacro(source, header, none, true, err) || !CompileMacro(source, header, none, true, m, err)) {
        std::fprintf(stderr, "sample macro: error %d\n", err.nType);
        return 1;
    }
    // The sample repeats; 16 lines fill the window.
    struct Counting : SampleHost {
        using SampleHost::SampleHost;
        TStandardMacroRun *run = nullptr;
        int count = 0;
        void Status(const QString &line) override
        {
            SampleHost::Status(line);
            if (++count >= 16 && run)
                run->RequestStop();
        }
    } counting(window);
    TStandardMacroRun sample(m.header, m.program, counting, {});
    counting.run = &sample;
    sample.Execute();
    window.show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    const QString file = QDir(out).filePath("macro-status-" + lang + ".png");
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }

    TMacroActionDialog action;
    action.show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    const QString actionFile = QDir(out).filePath("macro-action-" + lang + ".png");
    if (!action.grab().save(actionFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(actionFile));
        return 1;
    }
    return 0;
}
