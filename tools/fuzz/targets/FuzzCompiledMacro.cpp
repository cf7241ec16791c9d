// libFuzzer entry for the compiled macro reader: any bytes are read as a
// .cm file; what the reader accepts is disassembled and run for a bounded
// number of steps against a host that answers at once, which must never
// read past the program.
#include "veltrix/stdmacros/MacroProgram.h"
#include "veltrix/stdmacros/MacroSource.h"
#include "veltrix/stdmacros/StandardMacroRun.h"

using namespace StdMacro;

namespace {

class BoundedHost : public IMacroRunHost
{
public:
    TStandardMacroRun *run = nullptr;
    uint64_t now = 0;
    int steps = 0;

    uint64_t Now() override
    {
        if (++steps > 2000 && run)
            run->RequestStop();
        return now += 700;
    }
    void Sleep(uint32_t ms) override { now += uint64_t(ms) * 1000; }
    bool Wait(TMacroWakeEvent &event, int64_t timeoutMs) override
    {
        if (event.TryReset())
            return true;
        if (run && (steps & 1)) {
            TMacroMessage m;
            m.id = uint32_t(steps) * 0x35u & 0x7FF;
            m.SetDataLength(uint32_t(steps % 9));
            run->ProcessMessage(uint8_t(steps % 3), m);
        }
        now += timeoutMs < 0 ? 1000 : uint64_t(timeoutMs) * 1000;
        if (timeoutMs < 0 && run)
            run->RequestStop();
        return event.TryReset();
    }
    TDefaultConnection DefaultConnection(bool, int bus) override { return {true, true, bus}; }
    TSendResult Send(int, const TMacroMessage &) override { return TSendResult::Sent; }
    int MessageBox(const QString &, const QString &, uint32_t style) override { return int(style % 8); }
    void Status(const QString &) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TStandardMacroHeader header;
    std::vector<uint8_t> program;
    QString reason;
    if (ReadCompiledImage(bytes, header, program, &reason) != TCompiledRead::Ok) {
        // The interpreter must cope with unvalidated bytes too.
        if (size <= HeaderSize)
            return 0;
        program.assign(data + HeaderSize, data + size);
        header = TStandardMacroHeader();
    }
    (void)Disassemble(program);
    BoundedHost host;
    TMacroRunOptions options;
    options.signalNames = {QStringLiteral("a"), QStringLiteral("b")};
    TStandardMacroRun run(header, program, host, options);
    host.run = &run;
    run.Execute();
    return 0;
}
