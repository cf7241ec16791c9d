// The script runner: what a script writes through WScript, its exit code,
// and the one-line error report.
#include "ScriptRunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One row of the table. The test body writes script to a file, hands args to the runner and
// compares out, code and err exactly, so a changed space or line end in a row fails it.
struct RunCase
{
    const char *name;
    // Raw bytes up to the first NUL, not decoded text, which lets a row choose the file's
    // encoding.
    const char *script;
    std::vector<const char *> args;
    const char *out;
    int code;
    const char *err; // start of the error line after "FILE", or null for none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RunCase.
// Without it a failing row would be shown as a dump of the struct's bytes.
void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.name;
}

// Returns what was written from the start of the stream, wherever its position stood, and leaves
// the position at the end.
QByteArray readAll(std::FILE *f)
{
    std::fflush(f);
    std::rewind(f);
    QByteArray out;
    char buf[4096];
    size_t n;
    // A short block is normal: 5000 bytes arrive as 4096, then 904, and the following 0 ends the
    // loop.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, qsizetype(n));
    return out;
}

class Runner : public testing::TestWithParam<RunCase>
{
};

TEST_P(Runner, WritesExitsAndReportsAsDocumented)
{
    const RunCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.vbs"));
    QFile f(path);
    // Opened without the Text flag, so the \r\n and lone \r of the line_ends row reach the runner
    // unchanged.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.script);
    // The runner gets only the path, so the buffered script must be on disk before the call.
    f.close();
    QStringList args;
    for (const char *a : c.args)
        args << QString::fromUtf8(a);
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    const int code = ScriptRunner::run(path, args, out, err);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(readAll(out), QByteArray(c.out));
    const QByteArray e = readAll(err);
    // The temporary directory differs between runs, so a row holds only what follows the path. The
    // runtime error row expects the path, then "(3, 1) error 11: Division by zero" and one
    // newline.
    if (c.err)
        EXPECT_EQ(e, (path + QString::fromUtf8(c.err)).toUtf8() + '\n');
    else
        EXPECT_TRUE(e.isEmpty()) << e.constData();
    std::fclose(out);
    std::fclose(err);
}

INSTANTIATE_TEST_SUITE_P(Table, Runner, testing::Values(
    RunCase{"echo_kinds",
            "WScript.Echo Empty, True, False, 1, 100000, 2.5, 3.0, #1/2/2000#, \"s\"\n"
            "WScript.Echo CInt(7), CLng(7), CDbl(0.1), TypeName(3.0)\nWScript.Echo",
            {}, " True False 1 100000 2.5 3 1/2/2000 s\n7 7 0.1 Double\n\n", 0, nullptr},
    RunCase{"echo_null_is_refused", "WScript.Echo \"before\"\nWScript.Echo Null", {}, "before\n", 1,
            "(2, 1) error 94: Invalid use of Null"},
    RunCase{"quit_code", "WScript.Echo 1\nWScript.Quit 3\nWScript.Echo 2", {}, "1\n", 3, nullptr},
    RunCase{"quit_inside_resume_next", "On Error Resume Next\nWScript.Quit 4\nWScript.Echo 2", {}, "", 4, nullptr},
    RunCase{"quit_without_code", "WScript.Quit", {}, "", 0, nullptr},
    RunCase{"arguments",
            "Set a = WScript.Arguments\nWScript.Echo a.Count, a(0), a.Item(1)\nFor Each x In a : WScript.StdOut.Write x & \";\" : Next\n"
            "WScript.StdOut.WriteLine \"!\"",
            {"one", "two words"}, "2 one two words\none;two words;!\n", 0, nullptr},
    RunCase{"syntax_error", "x = 1\nIf x Then\n  y = (1 + \nEnd If", {}, "", 1,
            "(3, 12) error 1023: Expected expression"},
    RunCase{"runtime_error_keeps_output", "WScript.Echo \"a\"\nWScript.StdOut.Write \"b\"\nx = 1 / 0\nWScript.Echo \"c\"", {},
            "a\nb", 1, "(3, 1) error 11: Division by zero"},
    RunCase{"line_ends", "x = 1\r\ny = 2\rWScript.Echo x + y\n", {}, "3\n", 0, nullptr},
    RunCase{"bom_and_utf8", "\xEF\xBB\xBFWScript.Echo \"\xC3\xA4\"", {}, "\xC3\xA4\n", 0, nullptr},
    RunCase{"windows_1252", "WScript.Echo \"\xE4\x80\"", {}, "\xC3\xA4\xE2\x82\xAC\n", 0, nullptr},
    RunCase{"option_explicit", "Option Explicit\nDim a\na = 1\nb = 2", {}, "", 1,
            "(4, 1) error 500: Variable is undefined: 'b'"},
    RunCase{"classes_and_regexp",
            "Class P\nPublic N\nFunction Hi() : Hi = \"hi \" & N : End Function\nEnd Class\n"
            "Set o = New P : o.N = \"x\" : WScript.Echo o.Hi()\n"
            "Set r = New RegExp : r.Pattern = \"b+\" : WScript.Echo r.Replace(\"abbbc\", \"-\")",
            {}, "hi x\na-c\n", 0, nullptr}));

TEST(Runner, MissingFileIsReported)
{
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    // An unreadable script gives exit code 1, as script errors do, but the report has no line and
    // column.
    EXPECT_EQ(ScriptRunner::run(QStringLiteral("/nonexistent/x.vbs"), {}, out, err), 1);
    EXPECT_TRUE(readAll(err).startsWith("/nonexistent/x.vbs: cannot read"));
    std::fclose(out);
    std::fclose(err);
}

} // namespace
