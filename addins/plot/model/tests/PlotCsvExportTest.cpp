/*
 * Exports a small chart to a temporary CSV file, reads it back with an independent parser and
 * compares cells and raw bytes. One fixture supplies awkward titles, fractions, a null point and
 * an empty channel. The first test runs it through the combinations of separator options, locale
 * and column form; the second checks column names, the choice of encoding and the report of a
 * failed write.
 */
#include "addins/plot/model/PlotCsvExport.h"

#include "addins/plot/model/PlotNumber.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstring>

namespace {

// An RFC 4180 reader: quoted fields may hold separators, doubled quotes and line breaks.
std::vector<QStringList> readCsv(const QString &text, QChar sep)
{
    // A row is stored when its CR LF is reached, so the row counts checked below also show that
    // the last line ends with one.
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Has to come before the test for a closing quote, or the first half of a doubled
            // quote would end the field. The title's "km/h" arrives as ""km/h"" and loses one
            // quote of each pair here.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == sep) {
            row << field;
            // Only the pair CR LF ends a row; a lone CR or LF is kept as part of the field.
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

void fill(TPlotChart &chart)
{
    // Five points here, two in the next channel and none in the third, so the export has to pad
    // the shorter ones.
    TPlotChannel &a = *chart.Channel(chart.AddChannel());
    a.TitleText = QStringLiteral("Speed, \"km/h\"; front");
    a.SignalName = QStringLiteral("CAN1::Speed");
    // Steps of a half are exact in binary, so the third time is exactly 0 and can share a row with
    // the second channel's first point. The thirds in Y have no exact form and test that the
    // written digits restore the same double.
    for (int i = 0; i < 4; ++i)
        a.AddXY(-1.0 + i * 0.5, 12.5 + i / 3.0);  // times -1, -0.5, 0, 0.5
    a.AddNull(1.0);
    TPlotChannel &b = *chart.Channel(chart.AddChannel());
    b.TitleText = QStringLiteral("Gear");
    b.AddXY(0.0, 2);
    // Small enough to test that a number with an exponent survives the way through the file.
    b.AddXY(0.75, 1.5E-7);
    chart.AddChannel();  // no points
    chart.Channel(2)->TitleText = QStringLiteral("Empty");
}

double number(const QString &text, char decimal)
{
    QString t = text;
    // ParseReal is given a point as decimal sign whatever the file uses.
    if (decimal == ',')
        t.replace(u',', u'.');
    double d = 0;
    EXPECT_TRUE(PlotNumber::ParseReal(t, &d)) << text.toStdString();
    return d;
}

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PlotCsvExport, SeparatorsByOptionsAndLocale)
{
    const TFormatSettings english = TFormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const TFormatSettings german = TFormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    // [decimal option][column option] -> decimal and column separator.
    const char *englishWant[3][3] = {{".,", ".,", ".;"}, {".,", ".,", ".;"}, {",;", ",,", ",;"}};
    // Option 0 follows the locale for the decimal sign, 1 is a point and 2 a comma. For columns, 1
    // is a comma and 2 a semicolon, while 0 gives a comma unless the decimal sign is one, then a
    // semicolon. The two tables therefore differ only in their first row.
    const char *germanWant[3][3] = {{",;", ",,", ",;"}, {".,", ".,", ".;"}, {",;", ",,", ",;"}};
    QTemporaryDir dir;
    for (int locale = 0; locale < 2; ++locale)
        for (int d = 0; d < 3; ++d)
            for (int c = 0; c < 3; ++c)
                for (int form = 0; form < 2; ++form) {
                    SCOPED_TRACE(testing::Message() << "locale " << locale << " decimal " << d << " column " << c
                                                    << " form " << form);
                    TPlotChart chart;
                    fill(chart);
                    chart.CsvOptions.DecimalSeparator = d;
                    chart.CsvOptions.ColumnSeparator = c;
                    chart.CsvOptions.TimeColumn = form;
                    const char *want = (locale ? germanWant : englishWant)[d][c];
                    const PlotCsvExport::TSeparators s =
                        PlotCsvExport::ChooseSeparators(chart.CsvOptions, locale ? german : english);
                    EXPECT_EQ(s.Decimal, want[0]);
                    EXPECT_EQ(s.Column, want[1]);
                    // The same name in each pass, so an export also has to replace the file of the
                    // pass before.
                    const QString file = dir.filePath(QStringLiteral("out.csv"));
                    QString error;
                    ASSERT_TRUE(PlotCsvExport::ExportCSV(chart, file, locale ? german : english, &error));
                    QFile f(file);
                    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                    const QByteArray bytes = f.readAll();
                    // All texts of the fixture fit Latin-1, so no byte order mark is expected and
                    // the bytes are decoded as Latin-1.
                    ASSERT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
                    // With a comma for both decimals and columns, this splits correctly only if
                    // the export quotes numbers that contain a comma.
                    const auto rows = readCsv(QString::fromLatin1(bytes), QLatin1Char(s.Column));
                    const QString name = QStringLiteral("Speed, \"km/h\"; front");
                    if (form == 0) {
                        // Each channel has its own X and Y columns and rows go by point number,
                        // not by time: the longest channel has 5 points, plus the header.
                        ASSERT_EQ(rows.size(), 6u);
                        EXPECT_EQ(rows[0], (QStringList{name + "(X)", name + "(Y)", "Gear(X)", "Gear(Y)", "Empty(X)",
                                                        "Empty(Y)"}));
                        for (size_t r = 1; r < rows.size(); ++r)
                            ASSERT_EQ(rows[r].size(), 6) << r;
                        EXPECT_TRUE(same(number(rows[2][1], s.Decimal), 12.5 + 1 / 3.0));
                        EXPECT_TRUE(same(number(rows[2][3], s.Decimal), 1.5E-7));
                        EXPECT_EQ(rows[5][1], QStringLiteral("Null"));
                        // Gear ended after its second point, so its cells are empty here, unlike
                        // the null point above, which is written as a word.
                        EXPECT_EQ(rows[4][2], QString());
                        EXPECT_EQ(rows[3][4], QString());
                    } else {
                        // Times -1, -0.5, 0 (shared), 0.5, 0.75, 1: none is dropped.
                        ASSERT_EQ(rows.size(), 7u);
                        EXPECT_EQ(rows[0], (QStringList{"Time", name + "(Y)", "Gear(Y)", "Empty(Y)"}));
                        const double times[] = {-1, -0.5, 0, 0.5, 0.75, 1};
                        for (int r = 0; r < 6; ++r) {
                            ASSERT_EQ(rows[size_t(r) + 1].size(), 4);
                            EXPECT_TRUE(same(number(rows[size_t(r) + 1][0], s.Decimal), times[r])) << r;
                            EXPECT_EQ(rows[size_t(r) + 1][3], QString());
                        }
                        EXPECT_TRUE(same(number(rows[3][2], s.Decimal), 2.0));
                        EXPECT_TRUE(same(number(rows[3][1], s.Decimal), 13.166666666666666));
                        // At 0.5 Gear has no point of its own. The cell stays empty; its earlier
                        // value 2 is not carried on.
                        EXPECT_EQ(rows[4][2], QString());
                        EXPECT_EQ(rows[5][1], QString());
                        EXPECT_EQ(rows[6][1], QStringLiteral("Null"));
                    }
                }
}

TEST(PlotCsvExport, QualifiedNamesAndEncoding)
{
    TPlotChart chart;
    fill(chart);
    chart.CsvOptions.QualifiedSignalNames = true;
    EXPECT_EQ(PlotCsvExport::ColumnName(chart, *chart.Channel(0)), QStringLiteral("CAN1::Speed"));
    // Gear has no signal name, so the title is used even with qualified names switched on.
    EXPECT_EQ(PlotCsvExport::ColumnName(chart, *chart.Channel(1)), QStringLiteral("Gear"));
    chart.Channel(1)->SignalName = QStringLiteral("CAN1::Gang °");
    QTemporaryDir dir;
    QString error;
    const QString file = dir.filePath(QStringLiteral("q.csv"));
    ASSERT_TRUE(PlotCsvExport::ExportCSV(chart, file, TFormatSettings(), &error));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The degree sign is the single byte B0 in Latin-1, so this name does not yet force another
    // encoding.
    EXPECT_TRUE(f.readAll().startsWith("CAN1::Speed(X),CAN1::Speed(Y),CAN1::Gang \xB0(X)"));
    chart.Channel(1)->SignalName = QStringLiteral("CAN1::速度");
    ASSERT_TRUE(PlotCsvExport::ExportCSV(chart, file, TFormatSettings(), &error));
    // QFile refuses to open while it is still open, so the first handle is closed before the new
    // content is read.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One character outside Latin-1 switches the whole file to UTF-8 with a byte order mark. The
    // literal is split because the C and A of CAN1 are hex digits and would be taken into the
    // escape before them.
    EXPECT_TRUE(f.readAll().startsWith("\xEF\xBB\xBF" "CAN1::Speed(X),CAN1::Speed(Y),CAN1::\xE9\x80\x9F"));

    // The directory does not exist, so the export has to return false and name the path in its
    // error.
    EXPECT_FALSE(PlotCsvExport::ExportCSV(chart, dir.filePath(QStringLiteral("none/x.csv")), TFormatSettings(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none/x.csv")));
}

} // namespace
