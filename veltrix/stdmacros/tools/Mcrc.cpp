// mcrc: compiles standard macro sources and shows compiled macros.
//   mcrc FILE.mcr [OUT.cm]   compile (without connections, symbols or signals);
//                            writes OUT.cm when given
//   mcrc --dump FILE         the header and the instructions of a .cm, or of a
//                            .mcr compiled on the fly
// Errors: "FILE(line, column): Error NNN: text", exit code 1.
#include "veltrix/stdmacros/MacroCompiler.h"
#include "veltrix/stdmacros/MacroSource.h"
#include "veltrix/stdmacros/StdMacroTexts.h"
#include "common/SaveFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace StdMacro;

namespace {

int fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

bool compileFile(const QString &path, TCompiledMacro &result, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: cannot be read: %2").arg(path, f.errorString());
        return false;
    }
    const QString text = DecodeMacroSource(f.readAll());
    const IMacroCompileContext none;
    TStandardMacroHeader header;
    TMacroErrorInfo err;
    if (PreCompileMacro(text, header, none, true, err) && CompileMacro(text, header, none, true, result, err))
        return true;
    StdMacroTexts::FormatMacroError(err);
    int line = 0, column = 0;
    TextPosition(text, err.dwIndex, line, column);
    error = QStringLiteral("%1(%2, %3): %4").arg(path).arg(line).arg(column).arg(err.strText);
    return false;
}

void dump(const TStandardMacroHeader &h, const std::vector<uint8_t> &program)
{
    std::printf("receive=%d code=%08x mask=%08x size=%u version=%x bus=%d status=%d\n", int(h.fReceiveMessages),
                h.dwRcvFilterCode, h.dwRcvFilterMask, unsigned(program.size()), unsigned(h.uFormatVersion),
                int(h.nDefaultBus), int(h.bStatusOutput));
    for (const QString &line : Disassemble(program))
        std::printf("%s\n", qPrintable(line));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2)
        return fail(QStringLiteral("usage: mcrc FILE.mcr [OUT.cm] | mcrc --dump FILE"));
    QString error;
    if (args[0] == QLatin1String("--dump")) {
        if (args.size() != 2)
            return fail(QStringLiteral("usage: mcrc --dump FILE"));
        if (args[1].endsWith(QLatin1String(".cm"), Qt::CaseInsensitive)) {
            QFile f(args[1]);
            if (!f.open(QIODevice::ReadOnly))
                return fail(QStringLiteral("%1: cannot be read: %2").arg(args[1], f.errorString()));
            TStandardMacroHeader h;
            std::vector<uint8_t> program;
            QString reason;
            if (ReadCompiledImage(f.readAll(), h, program, &reason) == TCompiledRead::Damaged)
                return fail(QStringLiteral("%1: %2").arg(args[1], reason));
            dump(h, program);
            return 0;
        }
        TCompiledMacro m;
        if (!compileFile(args[1], m, error))
            return fail(error);
        dump(m.header, m.program);
        return 0;
    }
    TCompiledMacro m;
    if (!compileFile(args[0], m, error))
        return fail(error);
    if (args.size() == 2) {
        TSaveFile out(args[1]);
        if (!out.open(QIODevice::WriteOnly) || out.write(CompiledImage(m.header, m.program)) < 0 || !out.commit())
            return fail(QStringLiteral("%1: cannot be written: %2").arg(args[1], out.errorString()));
    }
    return 0;
}
