#include "platform/registry/Registry.h"
#include "veltrix/app/UserTools.h"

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
};

TEST_F(UserTools, ListSurvivesTheRegistryAndSkipsDamagedEntries)
{
    TUserTools tools;
    tools.Add({"Editor", "/opt/veltrix/SymEdit", "/opt/veltrix", "/f:\"a b.sym\"", true, false});
    tools.Add({"Status", "/opt/veltrix/MivoStat.exe", "/opt/veltrix", "", false, true});
    ASSERT_TRUE(tools.SaveToRegistry());
    {
        // A third entry without a command, and a value of the wrong type.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TUserTools::RegistryKey(), true));
        reg.WriteInteger("Count", 3);
        ASSERT_TRUE(reg.OpenKey(TUserTools::RegistryKey() + "\\Tool3", true));
        reg.WriteString("DisplayName", "Broken");
        ASSERT_TRUE(reg.OpenKey(TUserTools::RegistryKey() + "\\Tool2", false));
        reg.WriteInteger("Arguments", 5);
    }
    TUserTools read;
    EXPECT_TRUE(read.LoadFromRegistry());
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.Tool(0).DisplayName, "Editor");
    EXPECT_EQ(read.Tool(0).Arguments, "/f:\"a b.sym\"");
    EXPECT_TRUE(read.Tool(0).MultipleInstances);
    EXPECT_EQ(read.Tool(1).Command, "/opt/veltrix/MivoStat.exe");
    EXPECT_TRUE(read.Tool(1).Arguments.isEmpty());
    EXPECT_TRUE(read.Tool(1).AskArgument);

    // Programs are found by name, with or without folder and ".exe".
    const struct { const char *name; int index; } finds[] = {
        {"SymEdit.exe", 0}, {"symedit", 0}, {"MivoStat", 1}, {"C:\\Tools\\MIVOSTAT.EXE", 1}, {"NetConfig.exe", -1}};
    for (const auto &f : finds)
        EXPECT_EQ(read.FindExe(f.name), f.index) << f.name;
    ASSERT_EQ(read.CommandActions().size(), 2);
    EXPECT_EQ(read.CommandActions()[1]->objectName(), "ExternalTool2");
    EXPECT_EQ(read.CommandActions()[1]->text(), "Status");

    // A list whose count cannot be read is reported as unreadable, so that
    // nobody writes an empty or default list over it.
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TUserTools::RegistryKey(), false));
        reg.WriteString("Count", "two");
    }
    EXPECT_FALSE(read.LoadFromRegistry());
    EXPECT_EQ(read.GetCount(), 0);
}

TEST_F(UserTools, RunHandsTheArgumentsOverWithoutAShell)
{
    TUserTools tools;
    QStringList seen;
    bool starts = true;
    tools.SetStarter([&](const QString &program, const QStringList &args, const QString &folder, QString *error) {
        seen << program << args << folder;
        if (!starts)
            *error = "No such file or directory";
        return starts;
    });
    QString reported;
    tools.SetOnRunError([&](const QString &text) { reported = text; });
    tools.Add({"Editor", "/opt/SymEdit", "/work", "/f:\"my file.sym\" ;rm -rf $(HOME)", false, false});
    tools.CommandActions()[0]->trigger();
    EXPECT_EQ(seen, QStringList({"/opt/SymEdit", "/f:my file.sym", ";rm", "-rf", "$(HOME)", "/work"}));
    EXPECT_TRUE(reported.isEmpty());

    starts = false;
    tools.CommandActions()[0]->trigger();
    EXPECT_TRUE(reported.contains("/opt/SymEdit")) << reported.toStdString();
    EXPECT_TRUE(reported.contains("No such file")) << reported.toStdString();
    QString error;
    EXPECT_FALSE(tools.Run(3, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
