#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Tests must never write into a real user's folders.
TEST(TestEnvironment, FoldersArePrivateToTheTestProcess)
{
    const QString root = TestEnvironment::root();
    ASSERT_FALSE(root.isEmpty());
    for (const char *name : {"VELTRIX_REGISTRY_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString value = QString::fromLocal8Bit(qgetenv(name));
        EXPECT_TRUE(value.startsWith(root)) << name << " = " << value.toStdString();
        EXPECT_TRUE(QDir(value).exists()) << name;
    }
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).startsWith(root));
}

TEST(TestEnvironment, ProgramFolderIsKnown)
{
    const QString bin = QString::fromLocal8Bit(qgetenv("VELTRIX_TEST_BIN"));
    ASSERT_FALSE(bin.isEmpty());
    EXPECT_TRUE(QDir(bin).exists()) << bin.toStdString();
}
