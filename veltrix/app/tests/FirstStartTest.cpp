#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/FirstStart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kRoot = "\\Software\\Zent\\Veltrix\\6.0";

class FirstStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRegistry reg;
        reg.DeleteKey("\\Software\\Zent\\Veltrix");
    }
};

TEST_F(FirstStart, NewBuildDropsAddInAndUpdaterKeys)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kRoot + "\\General", true));
    reg.WriteInteger("InstallDate", 45000);
    reg.WriteInteger("LastBuild", 300);
    reg.CloseKey();
    reg.CreateKey(kRoot + "\\AddIns\\Some.AddIn");
    reg.CreateKey(kRoot + "\\Updater");

    EXPECT_FALSE(TFirstStart::DetectNewInstallation(0, 400, false));        // date unknown
    EXPECT_FALSE(TFirstStart::DetectNewInstallation(45000, 200, false));    // older build
    EXPECT_TRUE(reg.KeyExists(kRoot + "\\AddIns"));
    ASSERT_TRUE(TFirstStart::DetectNewInstallation(45000, 301, false));
    TFirstStart::PerformPostInstallActions(false);
    EXPECT_FALSE(reg.KeyExists(kRoot + "\\AddIns"));
    EXPECT_FALSE(reg.KeyExists(kRoot + "\\Updater"));
    ASSERT_TRUE(reg.OpenKeyReadOnly(kRoot + "\\General"));
    EXPECT_EQ(reg.ReadInteger("LastBuild"), 301);
}

TEST_F(FirstStart, LevelsAndLibraryFolder)
{
    const struct { int stored; int level; } levels[] = {{0, 0}, {1, 1}, {5, 0}, {-2, 0}};
    for (const auto &l : levels)
        EXPECT_EQ(TFirstStart::NormalisedLevel(l.stored), l.level) << l.stored;

    QTemporaryDir docs;
    TAppSettings s;
    s.m_strLibraryDir = "/no/such/folder";
    TFirstStart::PrepareUserFolders(s, docs.path(), &TFirstStart::ExpandMyDocsDir);
    EXPECT_EQ(s.m_strLibraryDir, "$(MyDocsDir)\\Veltrix 6");
    EXPECT_TRUE(QFileInfo(docs.filePath("Veltrix 6")).isDir());
    EXPECT_EQ(TFirstStart::ExpandMyDocsDir(s.m_strLibraryDir, docs.path()), docs.path() + "/Veltrix 6");
    s.m_strLibraryDir = docs.path();   // an existing folder stays
    TFirstStart::PrepareUserFolders(s, docs.path(), &TFirstStart::ExpandMyDocsDir);
    EXPECT_EQ(s.m_strLibraryDir, docs.path());

    s.m_nFirstTimeStartLevel = 5;
    TFirstStart::StoreFirstTimeStartLevels(s, false);
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kRoot + "\\General"));
    EXPECT_EQ(reg.ReadInteger("FirstTimeStartLevel"), 1);
    EXPECT_FALSE(reg.ValueExists("J1939FirstTimeStartLevel"));
}

TEST_F(FirstStart, DefaultLayoutIsCopiedOnceAndNeverOverwritten)
{
    QTemporaryDir program, user;
    QDir(program.path()).mkpath("Data");
    QFile src(program.filePath("Data/Veltrix.default.dsk"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write("[Main]\n");
    src.close();
    const QString dataDir = user.filePath("Zent/Veltrix/6.0/");
    QString error;
    ASSERT_TRUE(TFirstStart::CheckDefaultLayoutFile(program.path(), dataDir, &error));
    QFile dsk(dataDir + "Veltrix.dsk");
    ASSERT_TRUE(dsk.open(QIODevice::ReadWrite));
    EXPECT_EQ(dsk.readAll(), "[Main]\n");
    dsk.write("user's own");
    dsk.close();
    ASSERT_TRUE(TFirstStart::CheckDefaultLayoutFile(program.path(), dataDir, &error));
    ASSERT_TRUE(dsk.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dsk.readAll().contains("user's own"));
    EXPECT_FALSE(TFirstStart::CheckDefaultLayoutFile(program.path(), "", &error));
}

} // namespace
