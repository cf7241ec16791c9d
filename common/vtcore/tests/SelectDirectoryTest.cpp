#include "common/vtcore/SelectDirectory.h"

#include "platform/win/ShellFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(SelectDirectory, StartFolderIsNearestExistingFolder)
{
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).absolutePath();
    QDir(root).mkpath(QStringLiteral("Logs/2026"));
    QFile(root + "/Logs/run.trc").open(QIODevice::WriteOnly);
    const QString documents = platform::ShellFolders::path(platform::ShellFolders::Documents);

    const struct
    {
        QString folder;
        QString expected;
    } cases[] = {
        {root + "/Logs/2026", root + "/Logs/2026"},
        {root + "/Logs/2026/", root + "/Logs/2026"},
        {root + "/Logs/missing/deeper", root + "/Logs"},
        {root + "/Logs/run.trc", root + "/Logs"},
        {QString(), documents},
        {QStringLiteral("no/such/relative"), documents},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SelectDirectoryStartFolder(c.folder), c.expected) << c.folder.toStdString();
}
