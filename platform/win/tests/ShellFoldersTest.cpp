#include "platform/win/ShellFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::ShellFolders;

namespace {

// Points an environment variable elsewhere for one test.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(ShellFolders, FollowXdgEnvironment)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    QDir().mkpath(root + "/config");
    QFile dirs(root + "/config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(QString("XDG_DOCUMENTS_DIR=\"%1/My Docs\"\nXDG_DESKTOP_DIR=\"%1/Desk\"\n").arg(root).toUtf8());
    dirs.close();
    QDir().mkpath(root + "/My Docs");
    QDir().mkpath(root + "/Desk");

    ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    ScopedEnv cache("XDG_CACHE_HOME", QFile::encodeName(root + "/cache"));
    ScopedEnv common("VELTRIX_COMMON_DATA_DIR", QFile::encodeName(root + "/common"));

    EXPECT_EQ(ShellFolders::path(ShellFolders::Documents), root + "/My Docs");
    EXPECT_EQ(ShellFolders::path(ShellFolders::Desktop), root + "/Desk");
    EXPECT_EQ(ShellFolders::path(ShellFolders::AppData), root + "/data");
    EXPECT_EQ(ShellFolders::path(ShellFolders::LocalAppData), root + "/cache");
    EXPECT_EQ(ShellFolders::path(ShellFolders::CommonAppData), root + "/common");
    EXPECT_EQ(ShellFolders::path(ShellFolders::CommonDocuments), root + "/common/Documents");

    // The numbered folder service and the registry value names reach the same folders.
    EXPECT_EQ(ShellFolders::folderPathByIndex(2), root + "/My Docs");
    EXPECT_EQ(ShellFolders::folderPathByIndex(3), root + "/My Docs");
    EXPECT_EQ(ShellFolders::folderPathByIndex(13), root + "/data");
    EXPECT_EQ(ShellFolders::folderPathByShellName("appdata"), root + "/data");
    EXPECT_EQ(ShellFolders::folderPathByShellName("Personal"), root + "/My Docs");
    EXPECT_EQ(ShellFolders::folderPathByShellName("Common AppData"), root + "/common");
}

TEST(ShellFolders, CommonDataWithoutOverrideStaysWithTheUser)
{
    QTemporaryDir dir;
    ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    qunsetenv("VELTRIX_COMMON_DATA_DIR");
    EXPECT_EQ(ShellFolders::path(ShellFolders::CommonAppData), dir.path() + "/veltrix-common");
}

TEST(ShellFolders, ProgramFolderIsTheExecutablesFolder)
{
    const QString expected = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    EXPECT_EQ(ShellFolders::path(ShellFolders::ProgramFolder), expected);
    EXPECT_EQ(ShellFolders::folderPathByIndex(19), expected);
}

TEST(ShellFolders, UnknownNamesAndIndicesAreEmpty)
{
    EXPECT_TRUE(ShellFolders::folderPathByIndex(0).isEmpty());
    EXPECT_TRUE(ShellFolders::folderPathByIndex(14).isEmpty());
    EXPECT_TRUE(ShellFolders::folderPathByShellName("Favorites").isEmpty());
    EXPECT_TRUE(ShellFolders::folderPathByShellName("").isEmpty());
}
