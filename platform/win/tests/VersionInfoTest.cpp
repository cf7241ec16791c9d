#include "platform/win/VersionInfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::ModuleVersion;
using platform::VersionInfo;

TEST(VersionInfo, ProductVersionIsSixZero)
{
    const ModuleVersion v = VersionInfo::productVersion();
    ASSERT_TRUE(v.valid);
    EXPECT_EQ(v.major, 6);
    EXPECT_EQ(v.minor, 0);
    EXPECT_EQ(v.build, VersionInfo::buildNumber());
    EXPECT_EQ(v.text(2), "6.0");
    EXPECT_EQ(v.text(4), QString("6.0.%1.%2").arg(v.release).arg(v.build));
    EXPECT_FALSE(VersionInfo::copyright().isEmpty());
}

TEST(VersionInfo, ModulesByName)
{
    const QString product = VersionInfo::productVersion().text();
    EXPECT_EQ(VersionInfo::moduleVersion("SymEdit.exe").text(), product);
    EXPECT_EQ(VersionInfo::moduleVersion("/opt/veltrix/dbcaddin.DLL").text(), product);
    EXPECT_EQ(VersionInfo::moduleVersion("Mivo4.so").text(), product);
    EXPECT_EQ(VersionInfo::moduleVersion("NetConfig.exe").major, 4);
    EXPECT_TRUE(VersionInfo::moduleVersion("Mivo_virtual.sys").atLeast(4, 0, 4));
    EXPECT_FALSE(VersionInfo::moduleVersion("notepad.exe").valid);
    EXPECT_TRUE(VersionInfo::moduleVersion("notepad.exe").text(4).isEmpty());
}

TEST(VersionInfo, FileVersionNeedsTheFile)
{
    QTemporaryDir dir;
    EXPECT_TRUE(VersionInfo::fileVersionText(dir.path() + "/Mivo4.dll", 4).isEmpty());
    QFile lib(dir.path() + "/Mivo4.so");
    ASSERT_TRUE(lib.open(QIODevice::WriteOnly));
    lib.close();
    // Callers name the Windows file; the Linux module beside it answers.
    EXPECT_EQ(VersionInfo::fileVersionText(dir.path() + "/Mivo4.dll", 3), VersionInfo::productVersion().text(3));
}

TEST(VersionInfo, AtLeastComparesFieldByField)
{
    const ModuleVersion v {true, 3, 10, 1, 0};
    struct Case {
        int major, minor, release, build;
        bool expected;
    } cases[] = {
        {3, 10, 1, 0, true}, {3, 10, 0, 99, true}, {3, 9, 9, 9, true}, {2, 99, 0, 0, true},
        {3, 10, 1, 1, false}, {3, 10, 2, 0, false}, {3, 11, 0, 0, false}, {4, 0, 0, 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(v.atLeast(c.major, c.minor, c.release, c.build), c.expected)
            << c.major << "." << c.minor << "." << c.release << "." << c.build;
    EXPECT_FALSE(ModuleVersion().atLeast(0, 0));
}
