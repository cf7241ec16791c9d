// The compiled format: fixture sources against their compiled files byte for
// byte, one size table for label pass, code and skip, and the damage a
// compiled file read from disk is refused for.
#include "veltrix/stdmacros/MacroCompiler.h"
#include "veltrix/stdmacros/MacroSource.h"

#include "FakeCompileContext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace StdMacro;

namespace {

// A failed open is recorded with EXPECT_TRUE, since ASSERT cannot be used in a function that
// returns a value. The test then goes on with an empty array, so the comparison in the caller
// fails as well.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Both steps work on one header, which is why it is declared here and passed through. When
// PreCompileMacro fails, the && skips CompileMacro: m stays as the caller left it and err tells
// why. The default context is a temporary that lives only until the call is over.
bool compileText(const QString &text, TCompiledMacro &m, TMacroErrorInfo &err,
                 const IMacroCompileContext &context = IMacroCompileContext())
{
    TStandardMacroHeader header;
    return PreCompileMacro(text, header, context, true, err) && CompileMacro(text, header, context, true, m, err);
}

} // namespace

TEST(CompiledFormat, FixtureSourcesGiveTheirCompiledFilesByteForByte)
{
    const QDir dir(QStringLiteral(STDMACRO_FIXTURES));
    const QStringList sources = dir.entryList({"*.mcr"}, QDir::Files, QDir::Name);
    // entryList gives an empty list for a missing folder, and the loop would then pass without
    // comparing a single file. The lower bound turns a wrong fixture path into a failure.
    ASSERT_GE(sources.size(), 10);
    for (const QString &name : sources) {
        const QString text = DecodeMacroSource(readFile(dir.filePath(name)));
        TCompiledMacro m;
        TMacroErrorInfo err;
        ASSERT_TRUE(compileText(text, m, err)) << name.toStdString() << ": error " << err.nType;
        // completeBaseName cuts off the last suffix only, so a source "a.b.mcr" is paired with
        // "a.b.cm".
        const QByteArray golden = readFile(dir.filePath(QFileInfo(name).completeBaseName() + ".cm"));
        // Compared as hex text so that a mismatch prints readable bytes in the test log.
        EXPECT_EQ(CompiledImage(m.header, m.program).toHex().toStdString(), golden.toHex().toStdString())
            << name.toStdString();
        // And the compiled file reads back to the same header and program.
        TStandardMacroHeader h;
        std::vector<uint8_t> program;
        QString reason;
        EXPECT_EQ(ReadCompiledImage(golden, h, program, &reason), TCompiledRead::Ok) << reason.toStdString();
        EXPECT_EQ(program, m.program);
    }
}

TEST(CompiledFormat, LabelPassCodeAndSkipAgreeOnEverySize)
{
    static const TFakeCompileContext context;
    const QStringList lines = {
        "send 1 1h 0", "wait 1", "waitmsg 1", "waitid 1 1 1h", "waitrtr 1 1 1h", "waitdata 1 1 1h 1 1",
        "waitkey", "if true", "L: goto L", "repeat", "end", "stop", "L: call L", "return", "starttrace",
        "starttrace abcdefghij", "pausetrace", "stoptrace", "playtrace", "opentrace x", "savetrace \"a b\"",
        "print x", "printtooutputwindow x", "clearqueue", "executecommand x", "checkdata 1 1", "msgbox x",
        "setsignal Speed 1", "incsignal Speed", "decsignal Speed", "checkid 1h", "checkmsgtype FD", "clearoutput"};
    // Each line has to give exactly one instruction, because InstructionSize at offset 0 is
    // compared with the size of the whole program. The lines with a label jump to themselves, so
    // the name is defined within the same line.
    for (const QString &line : lines) {
        const QString text = "FormatVersion=6.0\r\n" + line;
        TStandardMacroHeader header;
        TMacroErrorInfo err;
        ASSERT_TRUE(PreCompileMacro(text, header, context, true, err));
        // One compiler object makes both passes, the label pass first. Its program size is copied
        // before the code pass runs on the same object. If the two sizes differed, label offsets
        // taken in the first pass would miss their instructions in the second.
        TMacroCompiler compiler(header, context, true);
        ASSERT_TRUE(compiler.Compile(text, csGetLabels, err)) << line.toStdString();
        const uint32_t labelPass = compiler.Header().dwProgramSize;
        ASSERT_TRUE(compiler.Compile(text, csMain, err)) << line.toStdString() << " " << err.nType;
        const auto &p = compiler.Program();
        EXPECT_EQ(p.size(), labelPass) << line.toStdString();
        EXPECT_EQ(InstructionSize(p.data(), uint32_t(p.size()), 0), labelPass) << line.toStdString();
        // The first byte is the opcode. An instruction with variable text has no size that follows
        // from the opcode alone, so the fixed table is asked only for the others.
        if (!HasVariableText(p[0])) {
            EXPECT_EQ(FixedInstructionSize(p[0]), labelPass) << line.toStdString();
        }
    }
    // A file name of 10 characters makes a 23-byte instruction.
    TCompiledMacro m;
    TMacroErrorInfo err;
    ASSERT_TRUE(compileText("FormatVersion=6.0\r\nopentrace abcdefghij", m, err));
    // One opcode byte and eleven 16-bit characters, the closing NUL included: 1 + 2 * 11 = 23.
    EXPECT_EQ(m.program.size(), 23u);
}

TEST(CompiledFormat, DamagedFilesAreRefusedWithAReason)
{
    TCompiledMacro m;
    TMacroErrorInfo err;
    // The mix of instructions gives each damage below a place to hit: a data length in send and
    // waitrtr, a fixed text field in msgbox, a jump target in goto. Changing this source moves the
    // offsets that the cases use.
    ASSERT_TRUE(compileText("FormatVersion=6.0\r\nL: send 1 1h 0\r\nwaitrtr 10 1 5h\r\nstarttrace ab\r\n"
                            "print hi\r\nmsgbox x\r\ngoto L",
                            m, err));
    const QByteArray good = CompiledImage(m.header, m.program);
    // Offsets in the file: header 36, send 36..109, waitrtr 110..121,
    // starttrace 122..128, print 129..191, msgbox 192..770, goto 771..775.
    struct Case {
        const char *what;
        // Takes the array by reference because a case may shorten it, lengthen it or replace it as
        // a whole.
        std::function<void(QByteArray &)> damage;
        const char *reason;   // a word of the reason
    };
    // Writes at a file offset without checking the range. 772 is the byte after the goto opcode at
    // 771, so the jump target is overwritten and the opcode stays.
    auto put32 = [](QByteArray &b, int at, uint32_t v) { Put32(reinterpret_cast<uint8_t *>(b.data()) + at, v); };
    // The file is 36 + 740 = 776 bytes long. "cut program" leaves 775 and "longer" makes 777 while
    // the size in the header stays 740, so both fail on the size. "text without NUL" fills the 512
    // bytes after the msgbox opcode, which leaves no zero among 256 characters.
    const Case cases[] = {
        {"short", [](QByteArray &b) { b.truncate(20); }, "shorter"},
        {"cut program", [](QByteArray &b) { b.chop(1); }, "size"},
        {"longer", [](QByteArray &b) { b.append('\0'); }, "size"},
        {"version", [](QByteArray &b) { b[16] = 0x01; b[17] = 0x06; }, "version"},
        {"reserved", [](QByteArray &b) { b[30] = 1; }, "reserved"},
        {"padding", [](QByteArray &b) { b[2] = 1; }, "reserved"},
        {"boolean", [](QByteArray &b) { b[0] = 1; }, "boolean"},
        {"unknown opcode", [](QByteArray &b) { b[36] = 33; }, "opcode"},
        {"nop", [](QByteArray &b) { b[36] = 0; }, "opcode"},
        {"bus", [](QByteArray &b) { b[37] = 17; }, "bus"},
        {"classic dlc", [](QByteArray &b) { b[44] = 9; }, "length"},
        {"rtr dlc", [](QByteArray &b) { b[110 + 10] = 9; }, "length"},
        {"text without NUL", [](QByteArray &b) { for (int i = 193; i < 705; ++i) b[i] = 'x'; }, "NUL"},
        {"jump into an instruction", [=](QByteArray &b) { put32(b, 772, 3); }, "boundary"},
        {"jump past the end", [=](QByteArray &b) { put32(b, 772, 100000); }, "boundary"},
        {"variable text runs off", [](QByteArray &b) {
             // Keeps the header, send and waitrtr, 36 + 86 = 122 bytes, then adds a starttrace
             // whose text "ab" has no end mark. The size field at offset 12 is set to 127 - 36 =
             // 91 to match; otherwise the size check would refuse the file before the text is
             // looked at.
             QByteArray p = b.left(36 + 86);
             p.append(char(opStartTrace));
             p.append("a\0b\0", 4);
             Put32(reinterpret_cast<uint8_t *>(p.data()) + 12, uint32_t(p.size() - 36));
             b = p;
         }, "NUL"},
    };
    for (const Case &c : cases) {
        // A fresh copy for each case keeps the damages apart. The array detaches on its first
        // write, so good keeps its bytes for the last check.
        QByteArray bytes = good;
        c.damage(bytes);
        TStandardMacroHeader h;
        std::vector<uint8_t> program;
        QString reason;
        EXPECT_EQ(ReadCompiledImage(bytes, h, program, &reason), TCompiledRead::Damaged) << c.what;
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << c.what << ": " << reason.toStdString();
    }
    TStandardMacroHeader h;
    std::vector<uint8_t> program;
    QString reason;
    // The undamaged bytes must pass, which shows that the refusals above come from the damages and
    // not from the program they start with.
    EXPECT_EQ(ReadCompiledImage(good, h, program, &reason), TCompiledRead::Ok) << reason.toStdString();

    // A program that changes signals is sound but is compiled again.
    static const TFakeCompileContext context;
    // The fake context is passed because it knows the signal "Speed". The result is HasSignals and
    // not Damaged, so a reader can tell a file it must not use from a broken one.
    ASSERT_TRUE(compileText("FormatVersion=6.0\r\nincsignal Speed", m, err, context));
    EXPECT_EQ(ReadCompiledImage(CompiledImage(m.header, m.program), h, program, &reason), TCompiledRead::HasSignals);
}
