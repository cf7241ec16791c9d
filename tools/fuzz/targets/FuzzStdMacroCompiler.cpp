// libFuzzer entry for the standard macro compiler: any source, read as a
// .mcr file is read, runs the three passes against a program with
// connections, symbols and signals. An error must point inside the text; a
// success must give a program that the compiled-file reader accepts.
#include "veltrix/stdmacros/MacroCompiler.h"
#include "veltrix/stdmacros/MacroParameter.h"
#include "veltrix/stdmacros/MacroSource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace StdMacro;

namespace {

// Holds no state: each answer comes from the arguments alone, so one shared object serves all runs
// and an input repeats its result.
class FuzzContext : public IMacroCompileContext
{
public:
    bool ConnectionBus(const QString &name, int &bus) const override
    {
        if (name.size() != 4 || !name.startsWith(QLatin1String("bus")))
            return false;
        // The bus comes from the fourth character's code and stays within 0 to 16: "bus1" gives 49
        // % 17 = 15, "bus3" gives 51 % 17 = 0.
        bus = name[3].unicode() % 17;
        return true;
    }
    std::vector<int> EnabledBuses() const override { return {3, 1, 2}; }
    // Of the enabled buses 3, 1 and 2, only bus 2 is without symbols, so both answers can occur.
    bool HasSymbols(int bus) const override { return bus % 2 == 1; }
    bool FindReceiveSymbol(int, const QString &name, uint32_t &lowest, uint32_t &highest,
                           bool &extended) const override
    {
        if (name.isEmpty() || name[0] != u'S')
            return false;
        // The name's length sets the range and the identifier kind: "Speed" gives 0x50 to 0x5F,
        // not extended, while a sixth character gives 0x60 to 0x6F, extended.
        lowest = uint32_t(name.size()) * 0x10;
        highest = lowest + 0xF;
        extended = name.size() > 5;
        return true;
    }
    bool BuildSymbolMessage(int, const TParameter &p, int first, bool, TMacroMessage &msg, uint8_t *mask,
                            TMacroErrorInfo &err) const override
    {
        // The value at first must name the symbol; a refusal marks exactly that value's place in
        // the text. The data bytes are read from the value after it.
        if (p.Value(first).name.isEmpty() || p.Value(first).name[0] != u'S') {
            err.Set(240, p.Value(first).start, p.Value(first).length);
            return false;
        }
        msg = TMacroMessage();
        msg.id = 0x123;
        msg.SetDataLength(8);
        if (mask)
            std::memset(mask, 0, 64);
        return p.GetDataBytes(first + 1, msg.data, mask, 8, false, err);
    }
    bool FindSignal(const QString &name, QString &canonical) const override
    {
        // The lower-case form is set even when the name is then refused.
        canonical = name.toLower();
        return name.startsWith(u'V', Qt::CaseInsensitive);
    }
    int DefaultBusSetting() const override { return 1; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzContext context;
    const QString text = DecodeMacroSource(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (bool check : {true, false}) {
        TStandardMacroHeader header;
        TMacroErrorInfo err;
        TCompiledMacro m;
        // CompileMacro runs only after PreCompileMacro succeeds, with the same header, so err
        // tells of whichever pass failed.
        const bool ok = PreCompileMacro(text, header, context, check, err) &&
                        CompileMacro(text, header, context, check, m, err);
        if (!ok) {
            // The sum is formed in 64 bits so that a large index cannot wrap back into range. In a
            // text of 10 characters, index 10 with length 0 passes, but 8 with length 3 aborts.
            if (err.nType == 0 || uint64_t(err.dwIndex) + err.dwLength > uint64_t(text.size())) {
                std::fprintf(stderr, "error %d at %u+%u outside a text of %lld\n", err.nType, err.dwIndex,
                             err.dwLength, (long long)text.size());
                std::abort();
            }
            int line = 0, column = 0;
            // Reached only with an index already known to lie inside the text; the position itself
            // is not used.
            TextPosition(text, err.dwIndex, line, column);
            continue;
        }
        QString reason;
        if (m.header.dwProgramSize != m.program.size() ||
            !ValidateProgram(m.program.data(), uint32_t(m.program.size()), true, &reason)) {
            std::fprintf(stderr, "compiled program refused: %s\n", qPrintable(reason));
            std::abort();
        }
        TStandardMacroHeader h;
        std::vector<uint8_t> program;
        // The program also goes through the file image and back; only the Damaged result aborts.
        if (ReadCompiledImage(CompiledImage(m.header, m.program), h, program, &reason) == TCompiledRead::Damaged) {
            std::fprintf(stderr, "compiled file refused: %s\n", qPrintable(reason));
            std::abort();
        }
        (void)Disassemble(m.program);
    }
    return 0;
}
