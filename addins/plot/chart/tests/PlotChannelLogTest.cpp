/*
 * Checks the channel log through the file it leaves behind: the exact text of the lines, the
 * errors for a bad name, a bad path and a full disk, and that a long run loses no point. Each test
 * activates a log, appends points and deactivates it before it reads the file or the last error.
 */
#include "addins/plot/chart/PlotChannelLog.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The marker text keeps a file that cannot be opened apart from an empty one, which the test of
// Activate relies on.
QByteArray read(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(PlotChannelLog, WritesEveryPointAsTabSeparatedLinesAndEmptiesOnActivate)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("log.txt");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content\r\n");
    }
    TPlotChannelLog log;
    ASSERT_TRUE(log.Activate(file, 2).isEmpty());
    EXPECT_EQ(read(file), QByteArray());
    log.Append(0, 1);
    log.Append(0.5, -2.25);
    log.Append(1, 1e20);
    log.Deactivate();
    // Pins the format: a tab between X and Y, CR LF after each line, and a capital E in exponents.
    EXPECT_EQ(read(file), QByteArray("0\t1\r\n0.5\t-2.25\r\n1\t1E20\r\n"));
    EXPECT_TRUE(log.LastError().isEmpty());
    log.Append(5, 5);  // inactive: ignored
    EXPECT_EQ(read(file).count('\n'), 3);
}

TEST(PlotChannelLog, BlankNameAndUnwritableFileAreErrors)
{
    TPlotChannelLog log;
    EXPECT_EQ(log.Activate(QStringLiteral("  "), 10), QStringLiteral("Log File Name not defined!"));
    EXPECT_FALSE(log.Active());
    QTemporaryDir dir;
    // The folder "missing" is never created, so the file cannot be opened.
    const QString bad = dir.filePath("missing/log.txt");
    EXPECT_TRUE(log.Activate(bad, 10).contains(bad));
    EXPECT_FALSE(log.Active());

    // A full disk while logging: the error names the file and the system's reason.
    const QString full = dir.filePath("full.txt");
    {
        // The 40 lines need 230 bytes, well over the limit of 64. Activate still succeeds, as
        // nothing has been written yet; the failure shows up in LastError. The block ends the
        // limit before the checks.
        TFileSizeLimit limit(64);
        ASSERT_TRUE(log.Activate(full, 4).isEmpty());
        for (int i = 0; i < 40; ++i)
            log.Append(i, 1);
        log.Deactivate();
    }
    EXPECT_TRUE(log.LastError().contains(full) && log.LastError().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << qPrintable(log.LastError());
}

TEST(PlotChannelLog, ManyPointsWhileTheWriterRuns)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("big.txt");
    TPlotChannelLog log;
    ASSERT_TRUE(log.Activate(file, 100).isEmpty());
    for (int i = 0; i < 200000; ++i)
        log.Append(i, i % 7);
    log.Deactivate();
    const QByteArray all = read(file);
    EXPECT_EQ(all.count('\n'), 200000);
    // The last point is 199999, and 199999 % 7 is 2; together with the line count this shows that
    // the end of the data was written too.
    EXPECT_TRUE(all.endsWith("199999\t2\r\n"));
}

} // namespace
