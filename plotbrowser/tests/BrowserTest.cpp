/*
 * Drives the browser's main window in process and checks what the user would see: the loaded
 * chart, the message boxes, the names given to file dialogs and the files written. A typical test
 * writes bytes into the fixture's temporary folder, builds a window with Make, calls OpenPlotFile
 * or triggers an action, then reads the chart, often through a reference that stays bound across
 * later opens. Boxes and dialogs land in the fixture's lists, so boxes has to be cleared before a
 * second count. Whole charts are compared through PlotDump text, both sides in the Browser
 * profile.
 */
#include "common/automation/ThemeHelper.h"
#include "BrowserFixture.h"

#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/model/PlotCsvExport.h"
#include "addins/plot/model/PlotDump.h"
#include "common/FormatSettings.h"
#include "common/controls/ZentDropTarget.h"
#include "tests/support/FileSizeLimit.h"
#include "plotbrowser/DlgAbout.h"
#include "common/controls/ZentReflection.h"
#include "platform/win/VersionInfo.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <cstring>

using namespace PlotBrowser;

namespace {

// Seven lines that stand at the head of the files built by plot(). Adding or removing one shifts
// the line number that the damaged-file test expects.
const QByteArray Layout = "DataViewZHorz = 1\r\nDataViewZVert = 2\r\nToolBarZOrder = 0\r\nTitleZOrder = 0\r\n"
                          "TitleAlignment = 0\r\nTitleStartPercent = 0\r\nTitleStopPercent = 100\r\n";

// keys and rows must end in CRLF themselves, as nothing is put between the parts. The column
// header names A and B even when keys set ChannelCount to 1 and a row carries one pair.
QByteArray plot(const QByteArray &keys, const QByteArray &rows)
{
    return Layout + keys + "------ Channel Data ------\r\nA(X)\tA(Y)\tB(X)\tB(Y)\r\n" + rows;
}

QByteArray resaved(const TPlotChart &chart)
{
    QByteArray bytes;
    PlotComp::SavePlotToStream(chart, bytes);
    return PlotDump::DumpPlotFile(bytes, TPlotProfile::Browser);
}

} // namespace

TEST_F(BrowserFixture, APlotterFileOpensWithTheSameDumpAndTwiceGivesTheSameChart)
{
    const QByteArray original = PlotterFile();
    const QString path = Write("run.plt", original);
    TMainForm &f = Make();
    EXPECT_EQ(TzentThemeManager::mainForm(), &f) << "a style change repaints the main window";
    f.OpenPlotFile(path);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(f.FileName(), path);
    const TPlotChart &c = f.Chart();
    ASSERT_EQ(c.ChannelCount(), 2);
    EXPECT_EQ(c.Channel(0)->TitleText, "Speed");
    EXPECT_EQ(c.Channel(0)->Points().Count(), 3u);
    EXPECT_TRUE(c.Channel(0)->Points().IsNull(1));
    EXPECT_EQ(c.TitleText, "Engine run");
    EXPECT_EQ(c.UpdateDepth(), 0);
    EXPECT_EQ(c.LayoutDepth(), 0);
    const QByteArray expected = PlotDump::DumpPlotFile(original, TPlotProfile::Browser);
    EXPECT_EQ(resaved(c), expected);
    f.OpenPlotFile(path);
    EXPECT_EQ(resaved(c), expected) << "the second open replaces, it does not add";
    EXPECT_EQ(c.LimitCount(), 1);
}

TEST_F(BrowserFixture, OpeningTheFilesOfOtherWritersAndEncodings)
{
    // The literal is split before the C because C is a hex digit and would otherwise be read into
    // the escape \xB0.
    const QByteArray degreeTitle = "Channel0.TitleText = Temp \xC2\xB0" "C\r\nChannelCount = 1\r\n";
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        QString Title;
    } cases[] = {
        {"another product's FileType", "FileType = Scope 9.9\r\n" + plot(degreeTitle, "1\t2\r\n"), "Temp °C"},
        {"UTF-8 without BOM", plot(degreeTitle, "1\t2\r\n"), "Temp °C"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + plot(degreeTitle, "1\t2\r\n"), "Temp °C"},
        {"Windows-1252", plot("Channel0.TitleText = Temp \xB0" "C\r\nChannelCount = 1\r\n", "1\t2\r\n"), "Temp °C"},
        {"the host's CLSID line and BOM",
         "\xEF\xBB\xBF" "CLSID = {8E2F1C40-5B1D-4C7E-9A38-2F0D6B7C1E55}\r\nFileType = Plotter 6.0\r\n" +
             plot(degreeTitle, "1\t2\r\n"),
         "Temp °C"},
    };
    TMainForm &f = Make();
    for (const auto &c : cases) {
        boxes.clear();
        f.OpenPlotFile(Write("case.plt", c.Bytes));
        EXPECT_TRUE(boxes.isEmpty()) << c.Name << ": " << boxes.join('\n').toStdString();
        ASSERT_EQ(f.Chart().ChannelCount(), 1) << c.Name;
        EXPECT_EQ(f.Chart().Channel(0)->TitleText, c.Title) << c.Name;
        EXPECT_EQ(f.Chart().Channel(0)->Points().Count(), 1u) << c.Name;
    }
}

TEST_F(BrowserFixture, ADamagedPlotShowsTheReadersTextAndKeepsWhatWasRead)
{
    TMainForm &f = Make();
    const QString path = Write("damaged.plt", plot("ChannelCount = 1\r\n", "1\t10\r\n2\tabc\r\n3\t30\r\n"));
    f.OpenPlotFile(path);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QDir::toNativeSeparators(path) + "|")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("abc")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("Line 12")) << "the line of the cell: " << boxes[0].toStdString();
    EXPECT_EQ(f.Chart().Channel(0)->Points().Count(), 1u);
    EXPECT_EQ(f.Chart().LayoutDepth(), 0);
    EXPECT_EQ(f.Chart().UpdateDepth(), 0);
    EXPECT_EQ(f.FileName(), path) << "remembered also after a caught error";

    boxes.clear();
    f.OpenPlotFile(Write("nomarker.plt", "DataViewZHorz = 1\r\n"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("nomarker.plt"));
    EXPECT_EQ(f.Chart().Channel(0)->Points().Count(), 1u) << "rejected before the chart is touched";

    boxes.clear();
    f.OpenPlotFile(Write("empty.plt", ""));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("empty.plt|")) << "the reader's rejection, not a read error: " << boxes[0].toStdString();
    EXPECT_EQ(f.Chart().Channel(0)->Points().Count(), 1u);

    boxes.clear();
    f.OpenPlotFile(Write("badkey.plt", "DataViewZHorz = x\r\n------ Channel Data ------\r\n"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("DataViewZHorz")) << boxes[0].toStdString();
}

// A plot with curves as the plotter writes it: both channels with their
// points on their own Y axes, the legend shown, every point inside its axes.
// Cut short inside its data, the same file says where and shows the points
// before the cut on axes fitted to them.
TEST_F(BrowserFixture, APlotWithCurvesOpensOnItsAxesAndCutShortIsSaidAndFitted)
{
    QFile data(QStringLiteral(PLOTBROWSER_TEST_DATA "/curves.plt"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray bytes = data.readAll();
    TMainForm &f = Make();
    f.OpenPlotFile(Write("curves.plt", bytes));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    const TPlotChart &c = f.Chart();
    ASSERT_EQ(c.ChannelCount(), 2);
    EXPECT_EQ(c.Channel(0)->Name, "Speed");
    EXPECT_EQ(c.Channel(1)->Name, "Torque");
    EXPECT_NE(c.Channel(0)->Color, c.Channel(1)->Color);
    EXPECT_TRUE(c.Legend()->Visible);
    ASSERT_EQ(c.YAxisCount(), 2);
    EXPECT_EQ(c.Channel(1)->YAxisName, c.YAxis(1)->Name);
    EXPECT_EQ(c.XAxis()->LabelsFormatStyle, PlotEnums::tfDateTime);
    // Pairs channel n with Y axis n by index, which fits curves.plt, and takes both ends of Min to
    // Min + Span as inside. c is captured by reference, so the same lambda checks the chart again
    // after the cut file is opened.
    auto inside = [&](int channel, const QString &what) {
        const TPlotPointStore &points = c.Channel(channel)->Points();
        const TPlotYAxis *y = c.YAxis(channel);
        for (uint64_t i = 0; i < points.Count(); ++i) {
            EXPECT_GE(points.Y(i), y->Min) << what.toStdString() << " channel " << channel << " point " << i;
            EXPECT_LE(points.Y(i), y->Min + y->Span) << what.toStdString() << " channel " << channel << " point " << i;
            EXPECT_GE(points.X(i), c.XAxis()->Min) << what.toStdString();
            EXPECT_LE(points.X(i), c.XAxis()->Min + c.XAxis()->Span) << what.toStdString();
        }
    };
    EXPECT_EQ(c.Channel(0)->Points().Count(), 40u);
    EXPECT_EQ(c.Channel(1)->Points().Count(), 40u);
    inside(0, QStringLiteral("whole"));
    inside(1, QStringLiteral("whole"));

    // Cut inside the row of the 30th points, after that row's first pair.
    const qsizetype marker = bytes.indexOf("------ Channel Data ------");
    ASSERT_GT(marker, 0);
    qsizetype at = marker;
    // Steps over 31 line ends: the marker line, the column header and 29 rows. at is then the
    // first character of the 30th row.
    for (int line = 0; line < 2 + 29; ++line)
        at = bytes.indexOf('\n', at) + 1;
    // Line numbers count from 1, so the line ends before at are one fewer than the number of the
    // row's line.
    const int cutLine = int(bytes.left(at).count('\n')) + 1;
    // Finds the second tab of the row, after channel 0's X and Y, and keeps it with two characters
    // of channel 1's X. Channel 0 therefore has its 30th point and channel 1 stops at 29.
    const qsizetype cut = bytes.indexOf('\t', bytes.indexOf('\t', at) + 1) + 3;
    // The replacements below match exact text, so curves.plt must keep axis 0 at 900 with a span
    // of 1200. With the axis moved to 0 to 100, the last checks pass only if opening the cut file
    // refits it.
    QByteArray shortened = bytes.left(cut);
    // Axes of another plot, far from the curves.
    shortened.replace("YAxis0.Min = 900", "YAxis0.Min = 0").replace("YAxis0.Span = 1200", "YAxis0.Span = 100");
    boxes.clear();
    const QString path = Write("cut.plt", shortened);
    f.OpenPlotFile(path);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QDir::toNativeSeparators(path) + "|")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("line %1").arg(cutLine))) << cutLine << ": " << boxes[0].toStdString();
    EXPECT_EQ(c.Channel(0)->Points().Count(), 30u);
    EXPECT_EQ(c.Channel(1)->Points().Count(), 29u);
    inside(0, QStringLiteral("cut"));
    inside(1, QStringLiteral("cut"));
}

TEST_F(BrowserFixture, AnUnreadableFileNamesPathAndReasonAndChangesNothing)
{
    TMainForm &f = Make();
    const QString good = Write("good.plt", PlotterFile());
    f.OpenPlotFile(good);
    const QByteArray before = resaved(f.Chart());
    for (const QString &bad : {dir.filePath("missing.plt"), dir.path()}) {
        boxes.clear();
        f.OpenPlotFile(bad);
        ASSERT_EQ(boxes.size(), 1) << bad.toStdString();
        EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(bad))) << boxes[0].toStdString();
        // Unlike a damaged plot, whose path is remembered, a file that cannot be read leaves the
        // earlier name in place.
        EXPECT_EQ(f.FileName(), good);
        EXPECT_EQ(resaved(f.Chart()), before);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hour-glass is taken down on every path";
}

TEST_F(BrowserFixture, TheCommandLineOpensOnlyAnExistingFile)
{
    const QString path = Write("cmd.plt", PlotterFile());
    // No argument, an empty one, a folder and a missing file. Each leaves the start chart with its
    // one channel, while cmd.plt would give two.
    for (const QStringList &args : {QStringList{}, QStringList{""}, QStringList{dir.path()},
                                    QStringList{dir.filePath("none.plt")}}) {
        // Make replaces the window of the turn before, so a reference must not be kept from one
        // turn to the next.
        TMainForm &f = Make(args);
        EXPECT_TRUE(f.FileName().isEmpty()) << args.join(',').toStdString();
        EXPECT_EQ(f.Chart().ChannelCount(), 1);
    }
    EXPECT_TRUE(boxes.isEmpty()) << "ignored without a message";
    TMainForm &f = Make({path, "ignored"});
    EXPECT_EQ(f.FileName(), path);
    EXPECT_EQ(f.Chart().ChannelCount(), 2);
}

TEST_F(BrowserFixture, ADroppedPlotFileOpens)
{
    TMainForm &f = Make();
    f.resize(400, 300);
    const QString path = Write("dropped.PLT", PlotterFile());
    QMimeData mime;
    // The text file comes first in the list, so the drop has to look past it, and the upper-case
    // .PLT has to match too. mime must outlive both events, which keep a pointer to it.
    mime.setUrls({QUrl::fromLocalFile(dir.filePath("notes.txt")), QUrl::fromLocalFile(path)});
    QWidget *chart = f.ChartWidget();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &drop);
    EXPECT_EQ(f.FileName(), path);
    EXPECT_EQ(f.Chart().ChannelCount(), 2);
}

TEST_F(BrowserFixture, ZoomToFitIsOfferedWhereThereIsDataToFit)
{
    TMainForm &f = Make();
    TPlotChart &c = f.Chart();
    auto click = [](TPlotObjectKind kind, TPlotObject *object) {
        TPlotChartClick k;
        k.Kind = kind;
        k.Object = object;
        return k;
    };
    EXPECT_TRUE(f.PreparePopup(click(TPlotObjectKind::DataView, c.DataView())));
    EXPECT_FALSE(f.ZoomToFit->isEnabled()) << "the empty start chart";
    EXPECT_FALSE(f.PreparePopup(click(TPlotObjectKind::DataCursor, nullptr))) << "the chart's own menu stays";
    // Through the chart's signal: the program's popup in place of the chart's.
    TPlotChartClick onAxis = click(TPlotObjectKind::XAxis, c.XAxis());
    // The handler answers through the pointer: Cancel is read right after the emit, so the
    // connection has to run it directly.
    emit f.ChartWidget()->RightClicked(&onAxis);
    EXPECT_TRUE(onAxis.Cancel);
    EXPECT_TRUE(f.PopupMenu->isVisible());
    f.PopupMenu->hide();

    f.OpenPlotFile(Write("run.plt", PlotterFile()));
    c.AddYAxis();  // an axis no channel uses
    c.YAxis(2)->Name = "Unused";
    // Channel 1 keeps its place on axis 1 but has nothing to fit, which gives the table below an
    // axis with a channel and no points.
    c.Channel(1)->Points().Clear();
    const struct
    {
        const char *Name;
        TPlotObjectKind Kind;
        TPlotObject *Axis;
        bool Enabled;
    } cases[] = {
        {"data view", TPlotObjectKind::DataView, nullptr, true},
        {"x axis", TPlotObjectKind::XAxis, c.XAxis(), true},
        {"y axis of a channel with points", TPlotObjectKind::YAxis, c.YAxis(0), true},
        {"y axis of an empty channel", TPlotObjectKind::YAxis, c.YAxis(1), false},
        {"y axis no channel uses", TPlotObjectKind::YAxis, c.YAxis(2), false},
    };
    for (const auto &k : cases) {
        // A null Axis stands for a click on the data view: the data view is passed as the object,
        // and SelectedAxis is expected to be null.
        EXPECT_TRUE(f.PreparePopup(click(k.Kind, k.Axis ? k.Axis : c.DataView())));
        EXPECT_EQ(f.ZoomToFit->isEnabled(), k.Enabled) << k.Name;
        EXPECT_EQ(f.SelectedAxis(), k.Axis) << k.Name;
    }

    // With a selected axis only that one fits; without one all of them.
    c.YAxis(0)->Min = 1000;
    // Both axes now start far above the data, whose X runs from 0.5 to 2.5 and Y from -3 to 1.25.
    // Fitting the Y axis brings its Min to -3 or below and leaves X at 1000 until the second
    // trigger, made without an axis.
    c.XAxis()->Min = 1000;
    f.PreparePopup(click(TPlotObjectKind::YAxis, c.YAxis(0)));
    f.ZoomToFit->trigger();
    EXPECT_LE(c.YAxis(0)->Min, -3);
    EXPECT_EQ(c.XAxis()->Min, 1000);
    f.PreparePopup(click(TPlotObjectKind::DataView, c.DataView()));
    f.ZoomToFit->trigger();
    EXPECT_LE(c.XAxis()->Min, 0.5);
    EXPECT_EQ(c.UpdateDepth(), 0);
}

TEST_F(BrowserFixture, CsvExportCases)
{
    TPlotChart chart;
    const QString path = dir.filePath("out.csv");
    QString error;
    ASSERT_TRUE(ExportPlotToCSV(chart, path, dsPoint, csAuto, &error)) << error.toStdString();
    EXPECT_EQ(Read(path), "\r\n") << "no channels: one empty line";

    for (int i = 0; i < 2; ++i)
        chart.AddChannel();
    chart.Channel(0)->TitleText = "A";
    chart.Channel(1)->TitleText = "B";
    chart.Channel(0)->AddXY(1, 1.5);
    chart.Channel(0)->AddNull(2);
    chart.Channel(1)->AddXY(1, 7);
    // csAuto follows the decimal sign: a comma between columns for a decimal point, a semicolon
    // for a decimal comma. With comma forced for both, the value is quoted as "1,5". B has one
    // point against A's two, so its second row ends in two empty fields.
    const struct
    {
        TDecimalSeparator Decimal;
        TColumnSeparator Column;
        QByteArray Expected;
    } cases[] = {
        {dsPoint, csAuto, "A(X),A(Y),B(X),B(Y)\r\n1,1.5,1,7\r\n2,Null,,\r\n"},
        {dsComma, csAuto, "A(X);A(Y);B(X);B(Y)\r\n1;1,5;1;7\r\n2;Null;;\r\n"},
        {dsComma, csComma, "A(X),A(Y),B(X),B(Y)\r\n1,\"1,5\",1,7\r\n2,Null,,\r\n"},
        {dsPoint, csSemicolon, "A(X);A(Y);B(X);B(Y)\r\n1;1.5;1;7\r\n2;Null;;\r\n"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(ExportPlotToCSV(chart, path, c.Decimal, c.Column, &error));
        EXPECT_EQ(Read(path), c.Expected) << int(c.Decimal) << int(c.Column);
    }
    // dsAuto depends on the machine, so the expected text is chosen from the system locale: the
    // second case for a decimal comma, else the first.
    const QChar regional = QLocale::system().decimalPoint().at(0);
    ASSERT_TRUE(ExportPlotToCSV(chart, path, dsAuto, csAuto, &error));
    EXPECT_EQ(Read(path), regional == u',' ? cases[1].Expected : cases[0].Expected) << "the regional separator";
    EXPECT_EQ(chart.CsvOptions.DecimalSeparator, 0) << "the chart keeps its own options";
}

TEST_F(BrowserFixture, CsvCommandPresetsTheNameAndNamesTheFileItCannotWrite)
{
    TMainForm &f = Make();
    const QString plotPath = Write("engine run.plt", PlotterFile());
    f.OpenPlotFile(plotPath);
    f.DecimalSeparatorComma->trigger();
    f.ColumnSeparatorSemicolon->trigger();
    // A non-empty answer makes the fixture's dialog presenter accept with this path. The entry it
    // logs is the name preset before that, the plot's name without .plt.
    dialogAnswer = dir.filePath("engine.csv");
    f.FileExportCSV->trigger();
    EXPECT_EQ(dialogs, QStringList{"save:engine run"});
    TPlotChart &chart = f.Chart();
    chart.CsvOptions = TPlotCsvOptions{2, 2, 0, false};
    EXPECT_EQ(Read(dialogAnswer), PlotCsvExport::WriteCSVPerChannel(chart, {',', ';'}))
        << "the model's individual form with the browser's separators";
    EXPECT_TRUE(boxes.isEmpty());

    boxes.clear();
    f.ExportCSVTo(dir.path());
    ASSERT_EQ(boxes.size(), 1) << "a folder as the target";
    EXPECT_TRUE(boxes[0].contains(dir.path())) << boxes[0].toStdString();
}

TEST_F(BrowserFixture, AFailedCsvWriteKeepsTheOldFile)
{
    TMainForm &f = Make();
    f.OpenPlotFile(Write("run.plt", PlotterFile()));
    // Into a folder that cannot take the file: a box naming it and the reason.
    const QString blocked = dir.filePath("blocked");
    ASSERT_TRUE(QDir().mkpath(blocked));
    const QString target = blocked + "/old.csv";
    Write("blocked/old.csv", "old");
    // Without the folder's write right no new name can be created in it, while old.csv keeps its
    // own mode. A box here thus shows that the export needs a new file beside the target.
    QFile::setPermissions(blocked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    f.ExportCSVTo(target);
    // Given back before any check can return early, so that the temporary folder can be emptied at
    // the end.
    QFile::setPermissions(blocked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Rights that ignore the folder's mode (root) write it: that way is then not tested.
    if (!QFileInfo(blocked).isWritable() || !boxes.isEmpty()) {
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(target)) << boxes[0].toStdString();
        EXPECT_EQ(Read(target), "old");
        EXPECT_EQ(QDir(blocked).entryList(QDir::Files), QStringList{"old.csv"}) << "no partial file left";
    }

    // A full disk, for any rights: the process may write no file beyond 16 bytes.
    boxes.clear();
    const QString full = dir.filePath("full/old.csv");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("full")));
    Write("full/old.csv", "old");
    {
        TFileSizeLimit limit(16);
        f.ExportCSVTo(full);
    }
    ASSERT_EQ(boxes.size(), 1) << Read(full).toStdString();
    // Writing past a process's file size limit fails with EFBIG, so the box has to carry that
    // error's text and not a general one.
    EXPECT_TRUE(boxes[0].contains(full) && boxes[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << "the path and the system's reason: " << boxes[0].toStdString();
    EXPECT_EQ(Read(full), "old");
    EXPECT_EQ(QDir(dir.filePath("full")).entryList(QDir::Files), QStringList{"old.csv"}) << "no partial file left";
}

TEST_F(BrowserFixture, TheAboutBoxShowsTheFourPartVersion)
{
    TMainForm &f = Make();
    TAboutDialog about(&f);
    about.ProgramFile = qEnvironmentVariable("VELTRIX_TEST_BIN") + "/PlotBrowser";
    about.show();
    const QString version = about.Version->text();
    EXPECT_EQ(version, platform::VersionInfo::productVersion().text(4));
    EXPECT_EQ(version.split('.').size(), 4) << version.toStdString();
    EXPECT_EQ(about.Version->x(), about.VersionCaption->x() + about.VersionCaption->width() + 4);
    EXPECT_EQ(about.size(), QSize(360, 231));
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.Reflection->geometry(), QRect(16, 16 + 64 + 2, 96, 25)) << "below the picture, clear of the copyright";
    EXPECT_LT(about.Reflection->geometry().bottom(), about.Copyright->y());
}
