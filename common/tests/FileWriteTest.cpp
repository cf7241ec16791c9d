#include "common/FileWrite.h"
#include "tests/support/FileSizeLimit.h"

#include <QSaveFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

// A write the system stops short ends in the system's reason, and the save
// file keeps the old content.
TEST(FileWrite, AShortWriteEndsInTheSystemsReasonAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("kept.txt");
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QByteArray big(64 * 1024, 'x');
    QSaveFile file(name);
    {
        TFileSizeLimit limit(4096);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_FALSE(FileWrite::WriteAll(file, big));
        // Read before commit(), which puts its own "Unknown error" there.
        EXPECT_EQ(file.errorString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_FALSE(file.commit());
    }
    QFile back(name);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("old"));
}

TEST(FileWrite, WritesEverythingWhenThereIsRoom)
{
    QTemporaryDir dir;
    QSaveFile file(dir.filePath("all.bin"));
    const QByteArray bytes(300 * 1024, 'y');
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(FileWrite::WriteAll(file, bytes));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(QFileInfo(dir.filePath("all.bin")).size(), bytes.size());
}
