/*
 * Takes a chart's settings through a defaults file and back, and checks what a save or load must
 * leave alone. The round-trip tests change one chart, write it out through PlotDefaults, load the
 * result into a second chart and compare. The others cover saves that fail, the factory file and
 * the folder path. Files are written below a QTemporaryDir of the test's own, so no test depends
 * on another's output.
 */
#include "addins/plot/model/PlotComp.h"
#include "addins/plot/model/PlotDefaults.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike to the caller.
QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT_TRUE leaves just this helper, and the calling test runs on. The QFile destructor
// closes the file, so the bytes can be read back once this returns.
void writeAll(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(PlotDefaults, ChannelsWithoutOwnKeysTakeChannel0ButKeepTheirColour)
{
    QTemporaryDir dir;
    TPlotChart source;
    source.AddChannel();
    source.Channel(0)->TraceLineWidth = 3;
    source.Channel(0)->Color = 111;
    source.Channel(0)->TitleText = QStringLiteral("not applied");
    source.YAxis(0)->Span = 42.5;
    source.Legend()->Visible = false;
    source.Switches.SetAutoUpdateInterval(20);
    QString error;
    const QString folder = dir.path() + QStringLiteral("/a/b/");
    ASSERT_TRUE(PlotDefaults::SaveUserDefaults(source, folder, &error)) << error.toStdString();
    const QString file = folder + QStringLiteral("Defaults.dat");
    const QByteArray bytes = readAll(file);
    // Channel 0 was given a title above, so the key is absent because the save leaves it out, not
    // for want of a value.
    EXPECT_FALSE(bytes.contains("TitleText"));
    EXPECT_FALSE(bytes.contains("FileType"));
    EXPECT_FALSE(bytes.contains("SignalName"));
    EXPECT_TRUE(bytes.contains("\r\nDataCursorCount = 0\r\n"));
    EXPECT_FALSE(bytes.contains("XAxis.Min ="));

    TPlotChart target;
    target.AddYAxis();
    target.YAxis(1)->Span = 7;
    // Colours 1000 to 1003 tell the channels apart. Channel 3 has no keys in the file, so it ends
    // with line width 3 from channel 0 and its own colour 1003, while channel 0 takes 111.
    for (int i = 0; i < 4; ++i)
        target.Channel(target.AddChannel())->Color = 1000 + i;
    PlotDefaults::LoadUserDefaults(target, file);
    EXPECT_EQ(target.YAxis(0)->Span, 42.5);
    EXPECT_EQ(target.YAxis(1)->Span, 7.0);  // no YAxis1.Visible in the file: unchanged
    EXPECT_FALSE(target.Legend()->Visible);
    EXPECT_EQ(target.Switches.AutoUpdateInterval, 100);
    EXPECT_EQ(target.Channel(0)->Color, 111);
    EXPECT_EQ(target.Channel(0)->TraceLineWidth, 3);
    EXPECT_EQ(target.Channel(3)->TraceLineWidth, 3);
    EXPECT_EQ(target.Channel(3)->Color, 1003);
    EXPECT_EQ(target.Channel(3)->TitleText, QStringLiteral("Channel 4"));
    EXPECT_EQ(target.UpdateDepth(), 0);
    EXPECT_FALSE(target.Initializing);

    // A new Y axis takes its own keys when the file marks them, not while loading.
    TPlotYAxis &axis = *target.YAxis(target.AddYAxis());
    EXPECT_TRUE(PlotDefaults::LoadYAxisDefaults(axis, QStringLiteral("YAxis"), 0, file));
    EXPECT_EQ(axis.Span, 42.5);
    EXPECT_FALSE(PlotDefaults::LoadYAxisDefaults(axis, QStringLiteral("YAxis"), 5, file));
    // While the flag is set the call must return false and touch nothing: the span stays 1
    // although the file holds 42.5.
    target.Initializing = true;
    axis.Span = 1;
    EXPECT_FALSE(PlotDefaults::LoadYAxisDefaults(axis, QStringLiteral("YAxis"), 0, file));
    EXPECT_EQ(axis.Span, 1.0);
}

TEST(PlotDefaults, EncodingByContentAndByteOrderMark)
{
    QTemporaryDir dir;
    TPlotChart chart;
    chart.XAxis()->Title = QStringLiteral("Zeit °");
    const QString text = PlotDefaults::DefaultsText(chart);
    // The degree sign fits in one byte, B0, so the text is written without a mark. The Japanese
    // title below does not fit, which switches the output to UTF-8 with a mark.
    EXPECT_FALSE(PlotDefaults::EncodeDefaults(text).startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(PlotDefaults::EncodeDefaults(text).contains("XAxis.Title = Zeit \xB0\r\n"));
    chart.XAxis()->Title = QStringLiteral("時間");
    const QString wide = PlotDefaults::DefaultsText(chart);
    EXPECT_TRUE(PlotDefaults::EncodeDefaults(wide).startsWith("\xEF\xBB\xBF"));

    // UTF-16 is built by hand, low byte first after the mark: U+6642 becomes 42 66.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : wide)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    const QByteArray forms[] = {PlotDefaults::EncodeDefaults(wide), utf16};
    for (const QByteArray &bytes : forms) {
        const QString file = dir.filePath(QStringLiteral("d.dat"));
        writeAll(file, bytes);
        TPlotChart back;
        PlotDefaults::LoadUserDefaults(back, file);
        EXPECT_EQ(back.XAxis()->Title, QStringLiteral("時間"));
    }
    TPlotChart untouched;
    PlotDefaults::LoadUserDefaults(untouched, dir.filePath(QStringLiteral("absent.dat")));
    EXPECT_EQ(untouched.XAxis()->Title, QStringLiteral("X-Axis"));
}

TEST(PlotDefaults, UnwritableFolderReportsAndWritesNothing)
{
    QTemporaryDir dir;
    // A plain file stands where the save needs a directory, so creating the path fails whatever
    // rights the user has.
    writeAll(dir.filePath(QStringLiteral("file")), "x");
    const QString folder = dir.filePath(QStringLiteral("file/Plotter/"));
    QString error;
    TPlotChart chart;
    EXPECT_FALSE(PlotDefaults::SaveUserDefaults(chart, folder, &error));
    EXPECT_TRUE(error.startsWith(folder + QStringLiteral("\n\n")));
    EXPECT_TRUE(error.endsWith(QStringLiteral("Error: Cannot create directory.")));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("file"))), QByteArray("x"));
    EXPECT_TRUE(PlotDefaults::SaveUserDefaults(chart, QString(), &error));  // no folder: nothing to do

    // A full disk: the system's reason, and the old file stays.
    const QString full = dir.filePath(QStringLiteral("full/"));
    ASSERT_TRUE(QDir().mkpath(full));
    writeAll(full + QLatin1StringView(PlotDefaults::FileName), "old");
    {
        // The inner block ends the limit's life before the files are read back and checked.
        TFileSizeLimit limit(64);
        EXPECT_FALSE(PlotDefaults::SaveUserDefaults(chart, full, &error));
    }
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << qPrintable(error);
    // The old bytes must survive and no second file may remain, so a save cannot truncate the
    // target before the new content is complete.
    EXPECT_EQ(readAll(full + QLatin1StringView(PlotDefaults::FileName)), QByteArray("old"));
    EXPECT_EQ(QDir(full).entryList(QDir::Files).size(), 1) << "no partial file left";
}

TEST(PlotDefaults, FactoryFileIsANewChartsDefaults)
{
    const QByteArray factory = readAll(QStringLiteral(PLOT_FACTORY_DEFAULTS));
    ASSERT_FALSE(factory.isEmpty());
    // The comparison is byte for byte: changing a default value, the key order or the encoding
    // means the factory file must change too.
    EXPECT_EQ(factory, PlotDefaults::EncodeDefaults(PlotDefaults::DefaultsText(TPlotChart())));
}

TEST(PlotDefaults, FolderLiesUnderApplicationData)
{
    const QString folder = PlotDefaults::GetDefaultsFolder();
    // The start of the path depends on the user and platform, so only the tail is compared. The
    // closing slash matters because file names are appended to folders directly.
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Zent/Veltrix/6.0/Plotter/"))) << folder.toStdString();
}

} // namespace
