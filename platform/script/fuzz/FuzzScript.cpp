// libFuzzer entry for the script engine: any text must either be refused
// with a compile error that has a position, or run (within a step budget)
// to its end or to a run-time error with a number and a text; never a
// crash, a hang or a leak.
#include "platform/script/ScriptEngine.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char *what, const vbs::ScriptError &e, const QString &text)
{
    std::fprintf(stderr, "%s: error %d line %d column %d: %s\n--- text ---\n%s\n", what, int(e.number), e.line,
                 e.column, qPrintable(e.description), qPrintable(text));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    vbs::ScriptEngine engine;
    engine.setStepBudget(20000);
    engine.setTimeLimit(2000);
    try {
        engine.addCode(text);
        for (const vbs::ProcedureInfo &p : engine.procedures()) {
            if (p.argCount != 0)
                continue;
            try {
                engine.run(p.name);
            } catch (const vbs::ScriptError &e) {
                if (e.description.isEmpty())
                    broken("run-time error without text", e, text);
            }
        }
    } catch (const vbs::ScriptError &e) {
        if (e.compile && (e.line < 1 || e.column < 1 || e.offset < 0 || e.offset > text.size()))
            broken("compile error without position", e, text);
        if (e.description.isEmpty())
            broken("error without text", e, text);
    }
    return 0;
}
