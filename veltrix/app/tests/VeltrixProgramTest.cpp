// Runs the built program as a shell would, with the test's private folders.
#include "platform/com/TypeLibRegistration.h"
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/UserTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The programs lie in bin/ beside the tests' folder; VELTRIX_TEST_BIN,
// where set, names it.
QString program()
{
    QString bin = qEnvironmentVariable("VELTRIX_TEST_BIN");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return bin + QStringLiteral("/Veltrix");
}

// A program built with AddressSanitizer spends seconds of its start in the
// sanitizer's check of every loaded library's globals, several times that
// while the whole suite runs beside it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kRunLimitMs = 90000;
#else
constexpr int kRunLimitMs = 20000;
#endif

struct TRun {
    int exitCode;
    QString err;
    QString out;
};

TRun run(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(program(), args);
    if (!p.waitForStarted(10000))
        return {-1, p.errorString() + " " + program(), {}};
    if (!p.waitForFinished(kRunLimitMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, "timed out", {}};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromLocal8Bit(p.readAllStandardError()),
            QString::fromLocal8Bit(p.readAllStandardOutput())};
}

TEST(VeltrixProgram, ExCommandExitCodes)
{
    const TRun ok = run({"-ex", "ApplicationExit"});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    const TRun slash = run({"/ex", "ApplicationExit"});
    EXPECT_EQ(slash.exitCode, 0) << slash.err.toStdString();
    // A name that matches nothing runs nothing: the program does not end
    // with an error but starts as usual.
    QProcess unknown;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    unknown.setProcessEnvironment(env);
    unknown.start(program(), {"-ex", "NoSuchCommand"});
    ASSERT_TRUE(unknown.waitForStarted(10000));
    EXPECT_FALSE(unknown.waitForFinished(3000)) << "exit code " << unknown.exitCode();
    unknown.kill();
    unknown.waitForFinished();
    EXPECT_FALSE(QString::fromLocal8Bit(unknown.readAllStandardError()).contains("NoSuchCommand"));
}

TEST(VeltrixProgram, ProjectFromCommandLineThenCommand)
{
    QTemporaryDir dir;
    // Files that cannot be opened are named on standard error; the command still runs.
    const TRun r = run({dir.filePath("missing.vtproj"), dir.filePath("list.xyz"), "-ex", "ApplicationExit"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("missing.vtproj")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("list.xyz")) << r.err.toStdString();
    // Each is also an error box (without a desktop the box is its line on
    // standard error), not only a line in the Messages pane.
    EXPECT_TRUE(r.err.contains(QRegularExpression("Veltrix: error: [^\n]*list\\.xyz"))) << r.err.toStdString();
}

// A refused file says why once, in the program's words: the line names its
// kind itself, not again in a caption made of the kind's word.
TEST(VeltrixProgram, ARefusedTextFileIsOneErrorLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("binary.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    static const char bytes[] = "text\0\1\2\3 and bytes";
    file.write(bytes, sizeof bytes - 1);
    file.close();
    const TRun r = run({path, "-ex", "ApplicationExit"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QRegularExpression("Veltrix: error: [^\n]*binary\\.txt"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QRegularExpression("error: (Error|Fehler):"))) << r.err.toStdString();
}

// "--help" and its kin print the usage in the user's language and end,
// without a window and without a desktop.
TEST(VeltrixProgram, HelpPrintsTheUsageInTheUsersLanguage)
{
    for (const char *option : {"--help", "-h", "/?"}) {
        const TRun r = run({option});
        EXPECT_EQ(r.exitCode, 0) << option << r.err.toStdString();
        for (const char *part : {"-ex", "/automation", "/regserver", "/unregserver"})
            EXPECT_TRUE(r.out.contains(part)) << option << " " << part << "\n" << r.out.toStdString();
    }
    const QString general = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General");
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(general, true));
        reg.WriteString("Language", "deu");
    }
    const TRun german = run({"--help"});
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(general, true));
        reg.DeleteValue("Language");
    }
    EXPECT_EQ(german.exitCode, 0);
    EXPECT_TRUE(german.out.contains("Aufruf")) << german.out.toStdString();
}

// "--version" prints the program's version and ends, without a window.
TEST(VeltrixProgram, VersionPrintsTheVersionAndEnds)
{
    const TRun r = run({"--version"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.trimmed().contains(QRegularExpression("^Veltrix \\d+(\\.\\d+)+$"))) << r.out.toStdString();
    EXPECT_TRUE(run({"--help"}).out.contains("--version"));
}

// Without a desktop the project's error box is written to standard error
// instead of waiting for a click; the command still runs.
TEST(VeltrixProgram, BrokenProjectFileIsReportedWithoutADesktop)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("broken.vtproj");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<VTProject version=\"6.0\"><Items>");
    }
    const TRun r = run({file, "-ex", "ApplicationExit"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("broken.vtproj")) << r.err.toStdString();
}

TEST(VeltrixProgram, UnreadableToolsListIsReportedAndKept)
{
    // Only the earlier layout's count: a list that an earlier start of the
    // program wrote would be read instead of it.
    TRegistry().DeleteKey(TUserTools::RegistryKey());
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TUserTools::RegistryKey(), true));
        reg.WriteString("Count", "many");
    }
    const TRun r = run({"-ex", "ApplicationExit"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Count") && r.err.contains("Tools")) << r.err.toStdString();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(TUserTools::RegistryKey()));
    EXPECT_EQ(reg.ReadString("Count"), "many");
    TRegistry().DeleteKey(TUserTools::RegistryKey());
}


// "/regserver" registers the application class and the program's type
// library (add-ins and the symbol editor find the program's folder through
// it); "/unregserver" takes both away. A plain start registers them too when
// they are missing or name another program file, as after a moved build.
TEST(VeltrixProgram, RegServerAndEveryStartWriteTheTypeLibrary)
{
    const QString self = QFileInfo(program()).canonicalFilePath();
    const TRun reg = run({"/regserver"});
    ASSERT_EQ(reg.exitCode, 0) << reg.err.toStdString();
    const QString path = RegisteredTypeLibPath(LIBID_Veltrix6, 1, 0);
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(), self) << path.toStdString();
    const TRun unreg = run({"/unregserver"});
    ASSERT_EQ(unreg.exitCode, 0) << unreg.err.toStdString();
    EXPECT_TRUE(RegisteredTypeLibPath(LIBID_Veltrix6, 1, 0).isEmpty());

    const TRun start = run({"-ex", "ApplicationExit"});
    ASSERT_EQ(start.exitCode, 0) << start.err.toStdString();
    EXPECT_EQ(QFileInfo(RegisteredTypeLibPath(LIBID_Veltrix6, 1, 0)).canonicalFilePath(), self);
    QTemporaryDir moved;
    ASSERT_TRUE(RegisterTypeLib(Veltrix6TypeLib(), moved.filePath("Veltrix")));
    const TRun again = run({"-ex", "ApplicationExit"});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(QFileInfo(RegisteredTypeLibPath(LIBID_Veltrix6, 1, 0)).canonicalFilePath(), self);
    run({"/unregserver"});
}

} // namespace
