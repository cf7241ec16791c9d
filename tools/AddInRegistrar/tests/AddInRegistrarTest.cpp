/*
 * Runs the registrar as a separate process for each table row and checks what shows from outside.
 * The first test compares the exit code and the export that ran, which the fixture modules write
 * to a trace file; the second looks for the reason on standard error. Both work in a temporary
 * folder of their own and use a text file as the module that cannot be loaded.
 */
#include "platform/win/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString registrar() { return QStringLiteral(ADDIN_REGISTRAR); }

// A file that cannot be opened gives an empty list, which stands for "no export ran" and matches
// the "" rows. Skipping empty parts drops the piece after the last line break, so "register\n"
// gives one entry.
QStringList traceOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(AddInRegistrar, ExitCodesFollowArgumentsFileTypeCommandAndTheModulesAnswer)
{
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("trace.txt"));
    // Must be set before the first child starts, since the fixture's exports find the trace file
    // through this variable.
    qputenv("VELTRIX_REG_TRACE", QFile::encodeName(trace));
    const QString ok = QStringLiteral(REG_OK), fails = QStringLiteral(REG_FAILS), none = QStringLiteral(REG_NONE);
    const QString text = dir.filePath(QStringLiteral("text.so"));
    {
        // The block ends the file's life, so its text is written and closed before a registrar
        // tries to load it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a module");
    }
    const QString missing = dir.filePath(QStringLiteral("missing.so"));
    // Some rows also fix the order of the checks: the missing file with type 7 gives 2, not 1,
    // because the file is looked up before the type is judged.
    struct Case {
        QStringList arguments;
        int exitCode;
        const char *trace; // the export that ran, or ""
    } cases[] = {
        {{ok, QStringLiteral("0"), QStringLiteral("/register")}, 0, "register"},
        {{ok, QStringLiteral("0"), QStringLiteral("/Register")}, 0, "register"},
        {{ok, QStringLiteral("x"), QStringLiteral("/register")}, 0, "register"},  // no number: type 0
        {{ok, QStringLiteral("0"), QStringLiteral("/UNREGISTER")}, 0, "unregister"},
        {{ok, QStringLiteral("0"), QStringLiteral("/register"), QStringLiteral("ignored")}, 0, "register"},
        {{ok, QStringLiteral("3"), QStringLiteral("/register")}, 1, ""},
        {{ok, QStringLiteral("-1"), QStringLiteral("/register")}, 1, ""},
        {{ok, QStringLiteral("0"), QStringLiteral("-register")}, 1, ""},
        {{ok, QStringLiteral("1"), QStringLiteral("/register")}, 1, ""},  // no .NET runtime here
        {{ok, QStringLiteral("2"), QStringLiteral("/unregister")}, 1, ""},
        {{fails, QStringLiteral("0"), QStringLiteral("/register")}, 1, "register"},
        {{none, QStringLiteral("0"), QStringLiteral("/register")}, 1, ""},
        {{text, QStringLiteral("0"), QStringLiteral("/register")}, 1, ""},
        {{ok, QStringLiteral("0")}, 13, ""},
        {{}, 13, ""},
        {{missing, QStringLiteral("7"), QStringLiteral("/register")}, 2, ""},
    };
    for (const Case &c : cases) {
        // The fixture appends to the trace, so a line left by the row before would be counted for
        // this one.
        QFile::remove(trace);
        QString error;
        const int code = platform::ChildProcess::execute(registrar(), c.arguments, 30000, QString(), &error);
        EXPECT_EQ(code, c.exitCode) << qPrintable(c.arguments.join(u' ')) << " " << qPrintable(error);
        const QStringList ran = traceOf(trace);
        // Joining keeps the number of calls visible: an export run twice would give
        // "register,register" and fail the row.
        EXPECT_EQ(ran.join(u','), QString::fromLatin1(c.trace)) << qPrintable(c.arguments.join(u' '));
    }
    qunsetenv("VELTRIX_REG_TRACE");
}

// The exit code is all the main program reads; a user at the command line
// reads what went wrong on standard error.
TEST(AddInRegistrar, AFailureSaysWhatWentWrong)
{
    QTemporaryDir dir;
    const QString none = QStringLiteral(REG_NONE), fails = QStringLiteral(REG_FAILS);
    const QString text = dir.filePath(QStringLiteral("text.so"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a module");
    }
    // The expected texts are fragments, because the full messages hold the temporary folder's path
    // or the loader's own words.
    struct Case { QStringList arguments; const char *said; } cases[] = {
        {{}, "Usage: AddInRegistrar FILE TYPE /register|/unregister"},
        {{dir.filePath(QStringLiteral("missing.so")), QStringLiteral("0"), QStringLiteral("/register")}, "missing.so: no such file"},
        {{none, QStringLiteral("3"), QStringLiteral("/register")}, "Add-in type 3 is not 0, 1 or 2"},
        {{none, QStringLiteral("0"), QStringLiteral("-register")}, "Unknown option \"-register\""},
        {{none, QStringLiteral("1"), QStringLiteral("/register")}, ".NET assemblies"},
        {{none, QStringLiteral("0"), QStringLiteral("/register")}, "has no DllRegisterServer"},
        {{fails, QStringLiteral("0"), QStringLiteral("/unregister")}, "DllUnregisterServer of "},
        {{text, QStringLiteral("0"), QStringLiteral("/register")}, "text.so cannot be loaded: "},
    };
    for (const Case &c : cases) {
        QProcess p;
        p.start(registrar(), c.arguments);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_NE(p.exitCode(), 0);
        const QString said = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_TRUE(said.startsWith(QLatin1String("AddInRegistrar: ")) && said.contains(QLatin1String(c.said)))
            << qPrintable(c.arguments.join(u' ')) << ": " << qPrintable(said);
    }
}
