/*
 * Feeds argument lists to the command line parser and compares the files, command, warning count
 * and start mode it leaves in its fields.
 */
#include "veltrix/app/CmdLine.h"

#include <gtest/gtest.h>

namespace {

struct TCase {
    const char *name;
    QStringList args;
    QStringList files;
    // True once the ex switch is seen, even with no word after it: {"-ex"} gives true, an empty
    // command and one warning.
    bool execute;
    QString command;
    int warnings;
};

TEST(CmdLine, Table)
{
    const TCase cases[] = {
        {"files only", {"a.trc", "b.xmt"}, {"a.trc", "b.xmt"}, false, "", 0},
        {"file, ex, command, file: the last word is the command",
         {"first.trc", "-ex", "Connect", "second.trc"}, {"first.trc"}, true, "second.trc", 1},
        {"ex alone runs nothing", {"-ex"}, {}, true, "", 1},
        {"slash form", {"/ex", "Connect"}, {}, true, "Connect", 0},
        {"capital switch is ignored", {"-EX", "Connect"}, {"Connect"}, false, "", 0},
        {"unknown switch ignored", {"-nosplash", "x.vtproj"}, {"x.vtproj"}, false, "", 0},
        {"absolute path is a file", {"/tmp/some/run.trc"}, {"/tmp/some/run.trc"}, false, "", 0},
    };
    for (const TCase &c : cases) {
        TCommandLineInfo info;
        // The program name comes first, as in a real argument list; no row expects it among the
        // files, so the parser has to skip it.
        info.ParseCommandLine(QStringList{"Veltrix"} + c.args);
        EXPECT_EQ(info.m_files, c.files) << c.name;
        EXPECT_EQ(info.m_fExecute, c.execute) << c.name;
        EXPECT_EQ(info.m_strCommand, c.command) << c.name;
        EXPECT_EQ(info.m_warnings.size(), c.warnings) << c.name;
    }
}

TEST(CmdLine, StartModeSwitches)
{
    TCommandLineInfo a;
    a.ParseCommandLine({"Veltrix", "-Embedding"});
    EXPECT_EQ(a.m_startMode, TStartMode::Automation);
    TCommandLineInfo r;
    // Mixes both switch prefixes in one call: the debug log flag is set beside the start mode, not
    // instead of it.
    r.ParseCommandLine({"Veltrix", "/regserver", "-debuglog"});
    EXPECT_EQ(r.m_startMode, TStartMode::RegServer);
    EXPECT_TRUE(r.m_fDebugLog);
    EXPECT_EQ(StartModeText(TStartMode::Standalone), "StartMode=Standalone");
}

} // namespace
