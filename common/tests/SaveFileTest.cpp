#include "common/SaveFile.h"

#include "common/FileWrite.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

// A save that the system stops short keeps the old file, whether the bytes
// were still in the buffer at commit, went out in one large write, or were
// written unbuffered; one that fits replaces it.
TEST(SaveFile, ACutWriteKeepsTheOldFileAndSaysWhy)
{
    struct Case { int size; bool unbuffered; } cases[] = {{8, false}, {100, false}, {40000, false}, {100, true}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file.bin"));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        bool committed = true;
        QString why;
        {
            const TFileSizeLimit limit(4);
            TSaveFile file(path);
            ASSERT_TRUE(file.open(c.unbuffered ? QIODevice::WriteOnly | QIODevice::Unbuffered : QIODevice::WriteOnly));
            FileWrite::WriteAll(file, QByteArray(c.size, 'x'));
            committed = file.commit();
            why = file.errorString();
        }
        EXPECT_FALSE(committed) << c.size;
        EXPECT_TRUE(why.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << c.size << ' ' << why.toStdString();
        EXPECT_EQ(readAll(path), QByteArray("old")) << c.size;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("file.bin")}) << c.size;

        TSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(c.size, 'y'));
        EXPECT_TRUE(file.commit()) << c.size;
        EXPECT_EQ(readAll(path), QByteArray(c.size, 'y')) << c.size;
    }
}
