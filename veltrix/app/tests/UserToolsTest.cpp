/*
 * Checks the list of user-defined tools: how it is kept in the registry, how tools and their menu
 * actions are looked up, and how a tool is run. Saving writes numbered values from position 0, and
 * loading reads them until a position is missing. Running passes through replaceable callbacks for
 * asking, expanding, starting, and finding or raising a process, so no program is really started.
 * The registry key is shared by the tests and cleared before each.
 */
#include "platform/registry/Registry.h"
#include "veltrix/app/UserTools.h"

#include "common/Debug.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

class UserTools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRegistry reg;
        reg.DeleteKey(TUserTools::RegistryKey());
    }
    // Writes a bare entry of name and command; the remaining values stay absent, which loading
    // accepts.
    static void writeTool(TRegistry &reg, int n, const QString &name, const QString &command)
    {
        reg.WriteString(QStringLiteral("DisplayName#%1").arg(n), name);
        reg.WriteString(QStringLiteral("Command#%1").arg(n), command);
    }
};

TEST_F(UserTools, ListSurvivesTheRegistryAndReadsStopAtAGap)
{
    TUserTools tools;
    // The fields are display name, command, initial folder, arguments, multiple instances and ask
    // for arguments.
    tools.Add({"Editor", "/opt/veltrix/SymEdit", "/opt/veltrix", "/f:\"a b.sym\"", true, false});
    tools.Add({"Status", "/opt/veltrix/MivoStat.exe", "$(AppDir)", "", false, true});
    tools.Add({"Third", "/bin/true", "", "", true, false});
    ASSERT_TRUE(tools.SaveToRegistry());
    // Saving the shortened list must also delete the values of position 2, or the next load would
    // bring the removed tool back.
    tools.Remove(2);
    ASSERT_TRUE(tools.SaveToRegistry());
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TUserTools::RegistryKey(), false));
        EXPECT_FALSE(reg.ValueExists("DisplayName#2"));   // trailing positions go
        EXPECT_FALSE(reg.ValueExists("Command#2"));
        EXPECT_EQ(reg.ReadInteger("MultipleInstances#1"), 0);
        // Position 2 is now empty, so this entry lies behind a gap and must not be loaded.
        writeTool(reg, 3, "Beyond the gap", "/bin/false");
    }
    TUserTools read;
    EXPECT_TRUE(read.LoadFromRegistry());
    ASSERT_EQ(read.GetCount(), 2);   // positions 0, 1 and 3: the read stops at 2
    EXPECT_EQ(read.Tool(0).Arguments, "/f:\"a b.sym\"");
    EXPECT_TRUE(read.Tool(0).MultipleInstances);
    EXPECT_EQ(read.Tool(1).InitialFolder, "$(AppDir)");
    EXPECT_TRUE(read.Tool(1).AskArgument);

    // FindExe compares file names only: folder, letter case and an .exe ending on either side make
    // no difference, and -1 means not found.
    const struct { const char *name; int index; } finds[] = {
        {"SymEdit.exe", 0}, {"symedit", 0}, {"MivoStat", 1}, {"C:\\Tools\\MIVOSTAT.EXE", 1}, {"NetConfig.exe", -1}};
    for (const auto &f : finds)
        EXPECT_EQ(read.FindExe(f.name), f.index) << f.name;
    // Find, in contrast, takes the whole command path, again without regard to case.
    EXPECT_EQ(read.Find("/OPT/veltrix/symedit"), 0);

    // Sixteen actions with their ids; those beyond the list are hidden.
    const QList<QAction *> actions = read.CommandActions();
    ASSERT_EQ(actions.size(), 16);
    EXPECT_EQ(actions[1]->objectName(), "UserTool2");
    // Ids run from 520 by index while object names count from 1: index 1 is UserTool2 with id 521,
    // index 15 has 535.
    EXPECT_EQ(actions[1]->data().toInt(), 521);
    EXPECT_EQ(actions[15]->data().toInt(), 535);
    EXPECT_TRUE(actions[1]->isVisible());
    EXPECT_EQ(actions[1]->text(), "Status");
    EXPECT_FALSE(actions[2]->isVisible());
    // ExternalTool is accepted as a second prefix for the same numbers, and case does not matter.
    EXPECT_EQ(read.FindAction("ExternalTool2"), actions[1]);
    EXPECT_EQ(read.FindAction("usertool16"), actions[15]);
    EXPECT_EQ(read.FindAction("ExternalTool17"), nullptr);
}

TEST_F(UserTools, DamagedToolIsDroppedAloneAndEarlierLayoutMovesOnce)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TUserTools::RegistryKey(), true));
        writeTool(reg, 0, "Good", "/bin/true");
        writeTool(reg, 1, "Bad", "/bin/false");
        // An integer under this name makes tool 1 unreadable. Unlike a gap, it does not end the
        // read: position 2 is still loaded and becomes index 1.
        reg.WriteInteger("DefaultArgument#1", 5);
        writeTool(reg, 2, "Also good", "/bin/echo");
    }
    TUserTools tools;
    EXPECT_FALSE(tools.LoadFromRegistry());   // reported, so that nobody writes the list over unasked
    ASSERT_EQ(tools.GetCount(), 2);
    EXPECT_EQ(tools.Tool(1).DisplayName, "Also good");

    TRegistry reg;
    // The numbered values have to go first, so that the load finds only the earlier layout: a
    // Count, and subkeys numbered from 1.
    reg.DeleteKey(TUserTools::RegistryKey());
    ASSERT_TRUE(reg.OpenKey(TUserTools::RegistryKey(), true));
    reg.WriteInteger("Count", 2);
    ASSERT_TRUE(reg.OpenKey(TUserTools::RegistryKey() + "\\Tool1", true));
    reg.WriteString("DisplayName", "Old one");
    reg.WriteString("Command", "/opt/old");
    reg.WriteString("Arguments", "-v");
    reg.WriteBool("MultipleInstances", true);
    ASSERT_TRUE(reg.OpenKey(TUserTools::RegistryKey() + "\\Tool2", true));
    // An entry without a command is left out, yet the load still succeeds.
    reg.WriteString("DisplayName", "Without command");
    EXPECT_TRUE(tools.LoadFromRegistry());
    ASSERT_EQ(tools.GetCount(), 1);
    EXPECT_EQ(tools.Tool(0).Arguments, "-v");
    // The object still has the Tool2 subkey open, and value names are looked up in the open key.
    ASSERT_TRUE(reg.OpenKey(TUserTools::RegistryKey(), false));
    EXPECT_FALSE(reg.ValueExists("Count"));
    // The move renumbers from Tool1 to position 0 and removes the old count and subkey, so it
    // happens once.
    EXPECT_EQ(reg.ReadString("DisplayName#0"), "Old one");
    EXPECT_FALSE(reg.KeyExists(TUserTools::RegistryKey() + "\\Tool1"));
}

TEST_F(UserTools, StartsAskFirstAndSingleInstancesStartOnce)
{
    TUserTools tools;
    QList<QStringList> started;
    bool starts = true;
    tools.SetStarter([&](const QString &program, const QStringList &args, const QString &folder, QString *error,
                         int *code, qint64 *pid) {
        // Program, arguments and folder go into one list, so a single comparison covers the whole
        // start.
        started << (QStringList{program} + args + QStringList{folder});
        *pid = 4242;
        if (!starts) {
            *error = "No such file or directory";
            *code = 2;
        }
        return starts;
    });
    bool running = true;
    tools.SetIsRunning([&](qint64 pid) { return pid == 4242 && running; });
    QList<qint64> broughtUp;
    bool hasWindow = true;
    // The result tells whether the process had a window to bring up, which decides between raising
    // it and starting anew.
    tools.SetActivateWindow([&](qint64 pid) { broughtUp << pid; return hasWindow; });
    QString answer;
    bool ok = true;
    int asked = 0;
    // Returning false means the user cancelled; otherwise the answer replaces the tool's own
    // arguments.
    tools.SetAskArguments([&](QString *text, const TUserTool &) {
        ++asked;
        *text = answer;
        return ok;
    });
    tools.SetExpander([](const QString &text, const QString &file) { return QString(text).replace("$(FilePath)", file); });
    QString reported;
    tools.SetOnRunError([&](const QString &text) { reported = text; });
    tools.Add({"Asking", "/opt/Ask", "/work", "-a", true, true});
    tools.Add({"Single", "/opt/Single", "", "$(FilePath)", false, false});

    QString error;
    // A cancelled run returns false with an empty error, which sets it apart from a failed start.
    ok = false;
    EXPECT_FALSE(tools.Run(0, "/f.sym", &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(started.isEmpty());   // Cancel starts nothing
    ok = true;
    // The quotes keep the expanded path with its blank as one argument and are themselves removed;
    // the default "-a" is gone.
    answer = "-b \"$(FilePath)\"";
    EXPECT_TRUE(tools.Run(0, "/my f.sym", &error));
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], QStringList({"/opt/Ask", "-b", "/my f.sym", "/work"}));

    // No process of this tool has been started yet, so nothing is raised although the callback
    // would report 4242 as running.
    EXPECT_TRUE(tools.Run(1, "/x", &error));
    EXPECT_TRUE(broughtUp.isEmpty());
    EXPECT_FALSE(tools.Run(1, "/x", &error));   // still running: nothing more starts
    EXPECT_EQ(started.size(), 2);
    EXPECT_EQ(broughtUp, QList<qint64>{4242}) << "its window comes up instead";
    hasWindow = false;
    EXPECT_TRUE(tools.Run(1, "/x", &error)) << "running without a window to show: started anew";
    EXPECT_EQ(started.size(), 3);
    hasWindow = true;
    // With the earlier process ended, the window callback no longer matters and the tool starts
    // normally.
    running = false;
    EXPECT_TRUE(tools.Run(1, "/x", &error));
    EXPECT_EQ(started.size(), 4);

    // The process still counts as ended, so triggering the action reaches the starter, which now
    // fails with code 2.
    starts = false;
    QStringList debugLines;
    SetDebuggerOutput([&](const QString &text) { debugLines << text; });
    tools.CommandActions()[1]->trigger();
    // The output function refers to the local debugLines and must be removed before that goes out
    // of scope.
    SetDebuggerOutput({});
    EXPECT_EQ(debugLines, QStringList{"UserTool.RunProcess: Error in CreateProcess for user tool /opt/Single: "
                                      "No such file or directory (error code 2)"});
    EXPECT_TRUE(reported.contains("/opt/Single")) << reported.toStdString();
    EXPECT_TRUE(reported.contains("No such file")) << reported.toStdString();
    // Index 5 lies beyond the two tools; the run is refused.
    EXPECT_FALSE(tools.Run(5, QString(), &error));
}

} // namespace
