#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Tests must never write into a real user's folders.
TEST(TestEnvironment, FoldersArePrivateToTheTestProcess)
{
    const QString root = TestEnvironment::root();
    ASSERT_FALSE(root.isEmpty());
    for (const char *name : {"VELTRIX_REGISTRY_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "HOME"}) {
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

// A settings folder named by the caller (one shared by several runs) is not
// taken over: an earlier run's leftovers would decide this one's results.
// A test program started by a test keeps its parent's, which that marked.
TEST(TestEnvironment, ACallersSettingsFolderIsReplacedUnlessAParentTestMadeIt)
{
    const QString shared = TestEnvironment::root() + "/shared-registry";
    const auto child = [&](bool markedByParent) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRIX_REGISTRY_DIR", shared);
        env.insert("VELTRIX_TEST_REGISTRY_DIR", markedByParent ? shared : QString());
        env.insert("VELTRIX_TEST_EXPECT_REGISTRY", shared);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TestEnvironment.ChildSeesItsRegistry"});
        p.waitForFinished(30000);
        return p.exitCode();
    };
    EXPECT_EQ(child(false), 1) << "the child must have a folder of its own";
    EXPECT_EQ(child(true), 0) << "the child must keep its parent test's folder";
}

// The child's half of the test above; alone it has nothing to compare.
TEST(TestEnvironment, ChildSeesItsRegistry)
{
    const QByteArray expected = qgetenv("VELTRIX_TEST_EXPECT_REGISTRY");
    if (expected.isEmpty())
        GTEST_SKIP() << "run by ACallersSettingsFolderIsReplacedUnlessAParentTestMadeIt";
    EXPECT_EQ(qgetenv("VELTRIX_REGISTRY_DIR"), expected);
}
