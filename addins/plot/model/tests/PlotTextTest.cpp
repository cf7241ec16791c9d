/*
 * Checks the plot text format by writing charts to bytes, reading them back and comparing. Two
 * tests pin exact output: a new chart against a stored file, and a small data table against
 * literal text. The round trip fills one chart with awkward values, writes it, loads the bytes
 * into an empty chart and writes that again, so both directions have to agree. The last test looks
 * for single key lines in the header, including keys that must be absent.
 */
#include "addins/plot/model/PlotComp.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>

namespace {

QByteArray save(const TPlotChart &chart)
{
    QByteArray out;
    PlotComp::SavePlotToStream(chart, out);
    return out;
}

// The open check is EXPECT and not ASSERT because ASSERT macros need a function that returns void.
// A missing file is reported by name here, and the read then returns no bytes.
QByteArray readData(const char *name)
{
    QFile f(QStringLiteral(PLOT_TEST_DATA "/") + QLatin1StringView(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// A chart with something of every kind, and values that only exact writing keeps.
void fillChart(TPlotChart &chart)
{
    chart.TitleText = QStringLiteral("Messfahrt Ölpumpe — 測定 ") + QString(300, u'Ж');
    chart.AddLabel();
    chart.Label(1)->Caption = QStringLiteral("Remark = with \"=\" inside");
    chart.AddLabel();
    chart.Label(2)->Alignment = PlotEnums::haRight;
    chart.AddYAxis();
    chart.YAxis(1)->Name = QStringLiteral("Gear");
    chart.YAxis(1)->LabelShowEnumStrings = true;
    chart.YAxis(1)->ZOrder = 2;
    chart.YAxis(1)->Min = -3.25;
    chart.XAxis()->Min = 45000.123456789012;
    // The quotient has no finite binary or decimal form, so a writer that rounds to a few digits
    // would change it.
    chart.XAxis()->Span = 1.0 / 86400.0;
    chart.Legend()->Font.Name = QStringLiteral("Segoe UI");
    chart.Legend()->Font.Style = TPlotFont::Bold | TPlotFont::Italic;
    chart.BackGroundColor = -16777201;
    chart.UpdateFrameRate = 25;
    chart.Switches.AutoUpdate = true;
    chart.Title()->StartPercent = 12.5;
    for (int c = 0; c < 3; ++c) {
        TPlotChannel &ch = *chart.Channel(chart.AddChannel());
        ch.TitleText = QStringLiteral("Signal %1 °C").arg(c);
        ch.SignalName = QStringLiteral("CAN1::Engine::Temp%1").arg(c);
        // Shifts the full byte by channel: 255, 65280, 16711680.
        ch.Color = 255 << (8 * c);
        ch.YAxisName = c == 2 ? QStringLiteral("Gear") : QString();
        // The channels get 5, 8 and 11 points, so the shorter ones run out of rows before the
        // table ends.
        for (int i = 0; i < 5 + 3 * c; ++i) {
            const double x = 45000.123456789012 + i / 86400000.0;
            if (c == 1 && i == 2)
                ch.AddNull(x);
            else
                ch.AddXY(x, (i + 1) / 3.0 - c * 1e-7);
        }
    }
    chart.AddDataCursor();
    chart.DataCursor(0)->Style = PlotEnums::cursDeltaX;
    chart.DataCursor(0)->Pointer1Position = 33.3;
    chart.AddLimit();
    chart.Limit(0)->Line1Position = 0.000694444444444444;
    chart.AddAnnotation();
    chart.Annotation(0)->Text = QStringLiteral("peak");
    chart.AddAnnotation();
    chart.Annotation(1)->Style = PlotEnums::asEllipse;
    chart.Annotation(1)->X = 1E20;
}

TEST(PlotText, NewChartMatchesTheGoldenText)
{
    TPlotChart chart;
    const QByteArray text = save(chart);
    // This is a byte comparison, so an intended change to the header keys, their order or their
    // defaults needs a new stored file too.
    EXPECT_EQ(text, readData("NewChart.plt"));
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(text.endsWith("------ Channel Data ------\r\n\r\n"));
    // No bare LF: every line ends with CR LF.
    EXPECT_EQ(text.count("\n"), text.count("\r\n"));
}

TEST(PlotText, DataTableIsWrittenAsTheFormatShows)
{
    TPlotChart chart;
    chart.RemoveAllYAxes();
    // The reference stays in use after the second AddChannel, so the test relies on a channel
    // keeping its address while others are added.
    TPlotChannel &speed = *chart.Channel(chart.AddChannel());
    TPlotChannel &gear = *chart.Channel(chart.AddChannel());
    speed.TitleText = QStringLiteral("Speed");
    gear.TitleText = QStringLiteral("Gear");
    speed.AddXY(1, 12.5);
    speed.AddXY(2, 13);
    speed.AddXY(3, 13.25);
    gear.AddXY(1, 2);
    gear.AddNull(2);
    const QByteArray text = save(chart);
    // The null point keeps its X and writes Null as Y. Gear has two points against three of Speed,
    // so its cells in the third row are empty but their tabs remain.
    const QByteArray tail = "------ Channel Data ------\r\n"
                            "Speed(X)\tSpeed(Y)\tGear(X)\tGear(Y)\r\n"
                            "1\t12.5\t1\t2\r\n"
                            "2\t13\t2\tNull\r\n"
                            "3\t13.25\t\t\r\n";
    EXPECT_TRUE(text.endsWith(tail)) << text.right(200).constData();
}

TEST(PlotText, WriteReadWriteKeepsBytesAndPoints)
{
    TPlotChart chart;
    fillChart(chart);
    const QByteArray first = save(chart);
    TPlotChart back;
    PlotComp::LoadPlotFromStream(back, first);
    // Equal bytes alone would not notice a value that the writer drops both times, so the checks
    // below compare the loaded chart itself.
    EXPECT_EQ(save(back), first);

    // ASSERT stops the test here, since the loops index channels and points by these counts.
    ASSERT_EQ(back.ChannelCount(), 3);
    for (int c = 0; c < 3; ++c) {
        const TPlotPointStore &a = chart.Channel(c)->Points();
        const TPlotPointStore &b = back.Channel(c)->Points();
        ASSERT_EQ(a.Count(), b.Count()) << c;
        for (uint64_t i = 0; i < a.Count(); ++i) {
            // Comparing bytes is stricter than comparing doubles: 0.0 and -0.0 differ, and a NaN
            // equals its own copy.
            EXPECT_EQ(std::memcmp(&a.Point(i), &b.Point(i), sizeof(TPlotPoint)), 0) << c << ' ' << i;
            EXPECT_EQ(a.IsNull(i), b.IsNull(i));
        }
    }
    EXPECT_TRUE(back.Channel(1)->Points().IsNull(2));
    EXPECT_EQ(back.Channel(2)->SignalName, QStringLiteral("CAN1::Engine::Temp2"));
    // Long and non-Western texts come back whole.
    EXPECT_EQ(back.TitleText, chart.TitleText);
    // An axis showing value-table texts keeps showing them.
    EXPECT_TRUE(back.YAxis(1)->LabelShowEnumStrings);
    EXPECT_EQ(back.UpdateFrameRate, 25);
    EXPECT_TRUE(back.Switches.AutoUpdate);
    EXPECT_EQ(back.Annotation(1)->Style, PlotEnums::asEllipse);
    EXPECT_EQ(back.DataCursor(0)->Style, PlotEnums::cursDeltaX);
    EXPECT_EQ(back.Legend()->Font.Style, TPlotFont::Bold | TPlotFont::Italic);
    EXPECT_EQ(back.Title()->StartPercent, 12.5);
}

TEST(PlotText, KeyFormsThatReadersRelyOn)
{
    TPlotChart chart;
    fillChart(chart);
    chart.DataFileColumnSeparator = 1;
    // Each CR and each LF is expected to turn into one space: the CR LF after "two" gives two
    // spaces, the single LF after "lines" gives one.
    chart.Label(1)->Caption = QStringLiteral("two\r\nlines\n------ Channel Data ------");
    const QByteArray text = save(chart);
    // The count key has no spaces around "=", unlike the property keys below.
    EXPECT_TRUE(text.contains("\r\nAnnotationCount=2\r\n"));
    EXPECT_TRUE(text.contains("\r\nTitleText = " + chart.TitleText.toUtf8() + "\r\n"));
    EXPECT_TRUE(text.contains("\r\nYAxis0.LabelShowEnumStrings = 0\r\n"));
    EXPECT_TRUE(text.contains("\r\nYAxis1.LabelShowEnumStrings = 1\r\n"));
    EXPECT_TRUE(text.contains("\r\nUpdateFrameRate = 25\r\n"));
    EXPECT_FALSE(text.contains("DataFileColumnSeparator"));
    EXPECT_FALSE(text.contains("\r\nAnchors"));
    // A text never breaks its key line, so it cannot pose as the marker.
    EXPECT_TRUE(text.contains("\r\nLabel1.Caption = two  lines ------ Channel Data ------\r\n"));
    // The comma setting keeps its value but the table stays tab-separated.
    const qsizetype table = text.indexOf("------ Channel Data ------\r\n");
    EXPECT_TRUE(text.mid(table).contains("\t"));
    TPlotChart back;
    PlotComp::LoadPlotFromStream(back, text);
    // The marker text inside the caption must not start the table early; the first channel still
    // has its 5 points.
    EXPECT_EQ(back.Channel(0)->Points().Count(), 5u);

    // At 20 the key is expected to be absent, although 25 was written above; Anchors goes the
    // other way and appears once Align is set.
    chart.UpdateFrameRate = 20;
    chart.Align = PlotEnums::alTop;
    const QByteArray other = save(chart);
    EXPECT_FALSE(other.contains("UpdateFrameRate"));
    EXPECT_TRUE(other.contains("\r\nAnchors = 15\r\n"));
}

} // namespace
