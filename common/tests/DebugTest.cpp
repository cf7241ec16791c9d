/*
 * Tests the debug log by sending messages through DebugOut, DebugOutFmt and DebugOutError and
 * reading them back from two places: a log file in a temporary folder and a list filled by a
 * debugger callback. The log file path and the callback are process-wide state, so the fixture
 * redirects both before a test and puts them back afterwards. Lines in the file carry a time
 * stamp, while the callback gets the bare text.
 */
#include "common/Debug.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class Debug : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the ASSERT, since GoogleTest runs TearDown even when SetUp fails, and
        // TearDown restores this path.
        m_original = DebugLogFile();
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("Debug.log"));
        SetDebugLogFile(m_file);
        SetDebuggerOutput([this](const QString &text) { m_debugger << text; });
    }

    void TearDown() override
    {
        // The callback holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        SetDebuggerOutput({});
        SetDebugLogFile(m_original);
    }

    // Returns the logged lines without their line ends, or an empty list if the file cannot be
    // opened. The file is opened without text translation, so the CR LF pairs can be checked.
    // Since the text ends in CR LF, split() yields an empty last element, which is dropped.
    QStringList lines() const
    {
        QFile file(m_file);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromLocal8Bit(file.readAll());
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        QStringList result = text.split(QStringLiteral("\r\n"));
        result.removeLast();
        return result;
    }

    QTemporaryDir m_dir;
    QString m_file;
    QString m_original;
    QStringList m_debugger;
};

// Matches a stamp such as "Tue Mar 03 14:05:09 2026". It is left open at the end so that the tests
// can examine what follows.
const QRegularExpression kStamp(QStringLiteral("^\\w{3} \\w{3} \\d\\d \\d\\d:\\d\\d:\\d\\d \\d{4}"));

TEST_F(Debug, LogFileLiesBelowTheUsersApplicationData)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(m_original, QDir::cleanPath(data) + QStringLiteral("/Zent/Veltrix/6.0/Debug.log"));
    EXPECT_TRUE(QDir(QDir::cleanPath(data) + QStringLiteral("/Zent/Veltrix/6.0")).exists());
}

TEST_F(Debug, WritesStampedLinesAndTheDebuggerOutput)
{
    DebugOut(QStringLiteral("Project.LoadFromFile"), QStringLiteral("file not found"));
    // An empty message still takes a line, with the stamp alone and no " > " after it.
    DebugOut(QString());
    DebugOut(QStringLiteral("Project"), QStringLiteral("BackupFile"), QStringLiteral("disk full"));
    DebugOutFmt(QStringLiteral("ConnectionProtocolJ1939.Write"), QStringLiteral("PGN %.5X"), {0xFEF1});
    DebugOutError(QStringLiteral("Application.Initialize"), 5);

    const QStringList logged = lines();
    ASSERT_EQ(logged.size(), 5);
    const QStringList texts = {QStringLiteral("Project.LoadFromFile: file not found"), QString(),
                               QStringLiteral("Project.BackupFile: disk full"),
                               QStringLiteral("ConnectionProtocolJ1939.Write: PGN 0FEF1"),
                               QStringLiteral("Application.Initialize: error 5")};
    for (int i = 0; i < logged.size(); ++i) {
        const QRegularExpressionMatch stamp = kStamp.match(logged[i]);
        ASSERT_TRUE(stamp.hasMatch()) << logged[i].toStdString();
        const QString rest = logged[i].mid(stamp.capturedLength());
        EXPECT_EQ(rest, texts[i].isEmpty() ? QString() : QStringLiteral(" > ") + texts[i]);
    }
    EXPECT_EQ(m_debugger, texts);
}

TEST_F(Debug, BadFormatLogsTheFormatErrorInsteadOfRaising)
{
    EXPECT_NO_THROW(DebugOutFmt(QStringLiteral("Trace.Export"), QStringLiteral("%d of %d"), {1}));
    ASSERT_EQ(m_debugger.size(), 1);
    EXPECT_TRUE(m_debugger[0].startsWith(QStringLiteral("Trace.Export: No argument for format '%d of %d'")));
}

TEST_F(Debug, UnwritableFileLosesTheLineButNotTheDebuggerOutput)
{
    // Redirected before the first message, so the check at the end can expect that m_file was
    // never created.
    SetDebugLogFile(m_dir.path()); // a folder cannot be opened as a file
    EXPECT_NO_THROW(DebugOut(QStringLiteral("lost")));
    SetDebugLogFile(QString());    // no application data folder
    EXPECT_NO_THROW(DebugOut(QStringLiteral("debugger only")));
    EXPECT_EQ(m_debugger, QStringList({QStringLiteral("lost"), QStringLiteral("debugger only")}));
    EXPECT_FALSE(QFile::exists(m_file));
}

TEST_F(Debug, LinesOfConcurrentThreadsStayWhole)
{
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                DebugOut(QStringLiteral("Thread%1").arg(t), QStringLiteral("line %1 %2").arg(i).arg(QString(40, u'x')));
        });
    for (std::thread &thread : threads)
        thread.join();
    const QStringList logged = lines();
    ASSERT_EQ(logged.size(), kThreads * kLines);
    // Anchored at both ends, so a line with a piece of another thread's text in it fails. The
    // count of 8 * 200 = 1600 catches lost or split lines; the order between threads is left open.
    const QRegularExpression whole(kStamp.pattern() + QStringLiteral(" > Thread\\d: line \\d+ x{40}$"));
    for (const QString &line : logged)
        ASSERT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
}

} // namespace
