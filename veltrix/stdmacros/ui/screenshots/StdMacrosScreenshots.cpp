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

#include "tests/support/Screenshots.h"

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
    const auto args = ScreenshotArgs(argc, argv, "stdmacros_screenshots");
    if (!args)
        return 2;
    const QString lang = args->Lang();
    StdMacroTexts::ApplyLanguage(args->Locale());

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
    if (!SaveScreenshot(&window, args->Path("macro-status-" + lang + ".png")))
        return 1;

    TMacroActionDialog action;
    action.show();
    return SaveScreenshot(&action, args->Path("macro-action-" + lang + ".png")) ? 0 : 1;
}
