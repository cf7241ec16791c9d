/*
 * Loads small plot documents built in memory and checks the resulting chart, the error raised and
 * the printed dump. plot() puts a document together, runCases() loads it once per profile into a
 * fresh chart, and points() turns the channels' points into one string to compare. The plotter and
 * browser profiles differ in which file types they accept, which keys they take over and how they
 * treat a bad Y value. A load that fails keeps what it had read, so charts are inspected after
 * errors too.
 */
#include "addins/plot/model/PlotComp.h"
#include "addins/plot/model/PlotDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

const QByteArray Layout = "DataViewZHorz = 1\r\nDataViewZVert = 2\r\nToolBarZOrder = 0\r\nTitleZOrder = 0\r\n"
                          "TitleAlignment = 0\r\nTitleStartPercent = 0\r\nTitleStopPercent = 100\r\n";

QByteArray plot(const QByteArray &keys, const QByteArray &rows, const QByteArray &fileType = "Plotter 6.0")
{
    QByteArray text;
    if (!fileType.isEmpty())
        text += "FileType = " + fileType + "\r\n";
    text += Layout + keys + "------ Channel Data ------\r\nA(X)\tA(Y)\tB(X)\tB(Y)\r\n" + rows;
    return text;
}

// Points are joined by blanks and channels by a bar, as in "1:10 3:null | 1:20". A null point is
// shown by its flag, so it cannot be mistaken for a Y of 0.
QString points(const TPlotChart &chart)
{
    QStringList out;
    for (int c = 0; c < chart.ChannelCount(); ++c) {
        QStringList pts;
        const TPlotPointStore &s = chart.Channel(c)->Points();
        for (uint64_t i = 0; i < s.Count(); ++i)
            pts << (s.IsNull(i) ? QStringLiteral("%1:null").arg(s.X(i)) : QStringLiteral("%1:%2").arg(s.X(i)).arg(s.Y(i)));
        out << pts.join(u' ');
    }
    return out.join(QStringLiteral(" | "));
}

const TPlotProfile Profiles[] = {TPlotProfile::Plotter, TPlotProfile::Browser};

// One document with its expected outcome in each profile. Check may be empty; when set, it runs
// after a failed load as well, with the profile passed in for cases where the two differ.
struct TLoadCase
{
    const char *Name;
    QByteArray Text;
    // Expected per profile: empty check means "loads"; else the error kind name.
    const char *PlotterError;
    const char *BrowserError;
    std::function<void(const TPlotChart &, TPlotProfile)> Check;
};

void runCases(const std::vector<TLoadCase> &cases)
{
    for (const TLoadCase &c : cases)
        for (TPlotProfile profile : Profiles) {
            SCOPED_TRACE(std::string(c.Name) + (profile == TPlotProfile::Plotter ? " (plotter)" : " (browser)"));
            TPlotChart chart;
            const char *want = profile == TPlotProfile::Plotter ? c.PlotterError : c.BrowserError;
            try {
                PlotComp::LoadPlotFromStream(chart, c.Text, profile);
                // Reached only when nothing was thrown, so an expected error that never came is
                // reported here.
                EXPECT_EQ(want, nullptr) << "loaded";
            } catch (const EPlotFileError &e) {
                // If the case expects a clean load, want is null and EXPECT_STREQ fails against
                // the kind's name, so an unexpected error is not swallowed.
                EXPECT_STREQ(EPlotFileError::KindName(e.Kind()), want) << e.Message().toStdString();
                EXPECT_FALSE(e.Message().isEmpty());
            }
            // The chart is usable and no suspension is left behind on any path.
            EXPECT_EQ(chart.UpdateDepth(), 0);
            // Depths other than 0 would mean that an error left the load without undoing its
            // suspension, and the chart would stay frozen for its next user.
            EXPECT_EQ(chart.LayoutDepth(), 0);
            EXPECT_FALSE(chart.Initializing);
            if (c.Check)
                c.Check(chart, profile);
        }
}

TEST(PlotReader, KeysAndRowsInBothProfiles)
{
    using P = TPlotProfile;
    // Rows are read as one X and Y pair per channel. With one channel, "1 10 2 20" gives 1:10 and
    // the second pair is dropped. A pair with an empty cell adds no point, while the word null, in
    // any case, adds a null point at that X.
    runCases({
        {"counts with and without blanks, any case", plot("AnnotationCount=3\r\nlimitcount = 2\r\n", ""), nullptr,
         nullptr,
         [](const TPlotChart &c, P) {
             // No keys for single annotations or limits follow, so the counts alone must create
             // the objects.
             EXPECT_EQ(c.AnnotationCount(), 3);
             EXPECT_EQ(c.LimitCount(), 2);
         }},
        {"first of two equal keys wins, the second is taken next",
         plot("TitleText = one\r\ntitletext = two\r\nLabelCount = 1\r\nLabel1.Caption = a\r\n", ""), nullptr, nullptr,
         [](const TPlotChart &c, P) {
             EXPECT_EQ(c.TitleText, QStringLiteral("one"));
             // The repeated title must not throw the reader off: the keys after it are still
             // found. Labels are numbered from 1 here, unlike channels and limits, which start at
             // 0.
             EXPECT_EQ(c.Label(1)->Caption, QStringLiteral("a"));
         }},
        {"texts keep inner blanks and =, lose outer blanks", plot("TitleText =   a = b  c \t\r\n", ""), nullptr, nullptr,
         [](const TPlotChart &c, P) { EXPECT_EQ(c.TitleText, QStringLiteral("a = b  c")); }},
        {"a decimal comma in a key line", plot("XAxis.Min = 12,5\r\nPrintMarginLeft = -3.25\r\n", ""), nullptr,
         nullptr,
         [](const TPlotChart &c, P) {
             // Key lines take a comma or a point as decimal sign, even within one file. Data cells
             // do not: 12,5 in a row is no number.
             EXPECT_EQ(c.XAxis()->Min, 12.5);
             EXPECT_EQ(c.PrintMarginLeft, -3.25);
         }},
        {"odd cells and pairs beyond the channels",
         plot("ChannelCount = 1\r\n", "1\t10\t2\t20\r\n3\t30\t4\r\n\t\t5\t50\r\n6\t\r\n7\tnull\r\n"), nullptr, nullptr,
         [](const TPlotChart &c, P) { EXPECT_EQ(points(c), QStringLiteral("1:10 3:30 7:null")); }},
        {"shorter channels leave their cells empty",
         plot("ChannelCount = 2\r\n", "1\t1\t1\t2\r\n2\t2\t\t\r\n3\tNULL\t\t\r\n"), nullptr, nullptr,
         [](const TPlotChart &c, P) { EXPECT_EQ(points(c), QStringLiteral("1:1 2:2 3:null | 1:2")); }},
        {"a Y that is no number", plot("ChannelCount = 1\r\n", "1\t1\r\n2\t12,5\r\n3\tnan\r\n4\t4\r\n"), nullptr,
         "bad-number",
         [](const TPlotChart &c, P p) {
             // The plotter profile skips the points with Y 12,5 and nan and reads on to 4:4. The
             // browser profile stops at the first of them and keeps 1:1. A bad X, in the next
             // case, stops both.
             EXPECT_EQ(points(c), p == P::Plotter ? QStringLiteral("1:1 4:4") : QStringLiteral("1:1"));
         }},
        {"an X that is no number keeps the points before it",
         plot("ChannelCount = 1\r\n", "1\t1\r\n12,5\t2\r\n3\t3\r\n"), "bad-number", "bad-number",
         [](const TPlotChart &c, P) { EXPECT_EQ(points(c), QStringLiteral("1:1")); }},
        {"an X of nan", plot("ChannelCount = 1\r\n", "nan\t1\r\n"), "bad-number", "bad-number", nullptr},
        {"the writer's infinities and NaN read back",
         plot("ChannelCount = 1\r\nXAxis.Min = -INF\r\n", "1\tINF\r\n2\t-INF\r\n3\tNAN\r\nINF\t4\r\n"), nullptr,
         nullptr,
         [](const TPlotChart &c, P) {
             EXPECT_EQ(c.XAxis()->Min, -HUGE_VAL);
             // The lower-case inf and nan come from QString::arg, not from the file, where only
             // the upper-case spellings are read.
             EXPECT_EQ(points(c), QStringLiteral("1:inf 2:-inf 3:nan inf:4"));
         }},
        {"a bad key value keeps what was read", plot("TitleText = kept\r\nChannelCount = 1\r\nChannel0.Layer = x1\r\n", ""),
         "bad-number", "bad-number",
         [](const TPlotChart &c, P) {
             // The bad Layer value comes last, so the title and the channel count before it have
             // already taken effect and are not rolled back.
             EXPECT_EQ(c.TitleText, QStringLiteral("kept"));
             EXPECT_EQ(c.ChannelCount(), 1);
         }},
        {"an ordinal the enumeration lacks", plot("XAxis.ScaleType = 7\r\n", ""), "bad-number", "bad-number", nullptr},
        {"a malformed alignment counts 0", plot("", "").replace("TitleAlignment = 0", "TitleAlignment = right"),
         nullptr, nullptr, [](const TPlotChart &c, P) { EXPECT_EQ(c.Title()->Alignment, PlotEnums::haCenter); }},
        {"a count above the lines present", plot("ChannelCount = 5000\r\n", ""), "count-too-large", "count-too-large",
         [](const TPlotChart &c, P) { EXPECT_EQ(c.ChannelCount(), 0); }},
        {"a count above the bound", plot("YAxisCount = 2000000000\r\n", ""), "count-too-large", "count-too-large",
         nullptr},
        {"Plotter 1.7 is accepted", plot("", "", "Plotter 1.7"), nullptr, nullptr, nullptr},
        {"Plotter 6.1", plot("", "", "Plotter 6.1"), "file-type", nullptr, nullptr},
        {"Plot 6.0", plot("", "", "Plot 6.0"), "file-type", nullptr, nullptr},
        {"a file type without version", plot("", "", "Plotter"), "file-type", nullptr, nullptr},
        {"no file type", plot("", "", ""), "file-type", nullptr, nullptr},
        {"no marker", Layout, "no-marker", "no-marker", nullptr},
        {"an empty file", QByteArray(), "no-marker", "no-marker", nullptr},
        {"junk", QByteArray("\x00\x01\xff\xfe junk\r\n=\r\n", 14), "no-marker", "no-marker", nullptr},
        {"the marker first",
         "------ Channel Data ------\r\n\r\n", "file-type", "bad-number", nullptr},
        {"the browser ignores the plotter's own lines",
         plot("AutoUpdate = 1\r\nUpdateFrameRate = 30\r\nChannelCount = 1\r\nChannel0.SignalName = CAN1::A\r\n", ""),
         nullptr, nullptr,
         [](const TPlotChart &c, P p) {
             // AutoUpdate and SignalName are present in the text for both profiles, but only the
             // plotter profile applies them.
             EXPECT_EQ(c.Switches.AutoUpdate, p == P::Plotter);
             EXPECT_EQ(c.Channel(0)->SignalName, p == P::Plotter ? QStringLiteral("CAN1::A") : QString());
             EXPECT_EQ(c.UpdateFrameRate, 30);
         }},
        {"the host's header line before the document",
         "\xEF\xBB\xBF" "CLSID = {0B2A4C2E-1111-2222-3333-444455556666}\r\n" + plot("TitleText = Öl\r\n", ""), nullptr,
         nullptr, [](const TPlotChart &c, P) { EXPECT_EQ(c.TitleText, QStringLiteral("Öl")); }},
    });
}

TEST(PlotReader, BrowserDecodesByMarkElseUtf8ElseWindows1252)
{
    // The C is a literal of its own because it is also a hex digit: written straight after \xB0 it
    // would become part of the escape.
    const QByteArray utf8 = plot("TitleText = 20 \xC2\xB0" "C\r\n", "");
    // A lone B0 is not valid UTF-8, which is what makes the reader fall back to Windows-1252,
    // where B0 is the degree sign.
    const QByteArray ansi = plot("TitleText = 20 \xB0" "C\r\n", "");
    QByteArray utf16 = "\xFF\xFE";
    for (const QChar c : QString::fromUtf8(utf8))
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    for (const QByteArray &text : {utf8, QByteArray("\xEF\xBB\xBF") + utf8, ansi, utf16}) {
        TPlotChart chart;
        PlotComp::LoadPlotFile(chart, text);
        EXPECT_EQ(chart.TitleText, QStringLiteral("20 °C"));
    }
}

TEST(PlotReader, LoadingTwiceGivesTheSameChart)
{
    const QByteArray text = plot("LimitCount = 1\r\nLimit0.Line1Position = 5\r\nChannelCount = 1\r\n", "1\t2\r\n");
    TPlotChart chart;
    PlotComp::LoadPlotFile(chart, text);
    // The second load has to replace the first. If it added to the chart, there would be two
    // limits and the points would read "1:2 1:2".
    PlotComp::LoadPlotFile(chart, text);
    EXPECT_EQ(chart.LimitCount(), 1);
    EXPECT_EQ(chart.Limit(0)->Line1Position, 5.0);
    EXPECT_EQ(points(chart), QStringLiteral("1:2"));
}

// Rows end in a line break and hold a pair per channel: a last row without
// both was cut short, which the read says after taking its points. A short
// row with its line break, or a whole last row without one, reads as before.
TEST(PlotReader, ALastRowCutShortIsSaidAfterItsPoints)
{
    const QByteArray two = "ChannelCount = 2\r\n";
    // Builds a check that compares the points with want. The inner lambda copies just the pointer,
    // which stays valid because string literals live as long as the program.
    auto expect = [](const char *want) {
        return [want](const TPlotChart &chart, TPlotProfile) { EXPECT_EQ(points(chart), QString::fromLatin1(want)); };
    };
    // In the first case channel A keeps 2:11 from the cut row, since that pair is whole, and
    // channel B loses its X without a Y. The break decides for short rows: "1 10" followed by one
    // loads without error and simply gives channel B no point.
    runCases({
        {"cut inside the second pair", plot(two, "1\t10\t1\t20\r\n2\t11\t2"), "cut-short", "cut-short",
         expect("1:10 2:11 | 1:20")},
        {"cut inside the first X", plot(two, "1\t10\t1\t20\r\n2"), "cut-short", "cut-short", expect("1:10 | 1:20")},
        {"whole last row without a line break", plot(two, "1\t10\t1\t20\r\n2\t11\t2\t21"), nullptr, nullptr,
         expect("1:10 2:11 | 1:20 2:21")},
        {"short row with its line break", plot(two, "1\t10\r\n2\t11\t2\t21\r\n"), nullptr, nullptr,
         expect("1:10 2:11 | 2:21")},
    });
    TPlotChart chart;
    try {
        PlotComp::LoadPlotFromStream(chart, plot(two, "1\t10\t1\t20\r\n2\t11\t2"));
        FAIL();
    } catch (const EPlotFileError &e) {
        EXPECT_EQ(e.Line(), 13) << "the cut row";
        EXPECT_TRUE(e.Message().contains(QStringLiteral("line 13"))) << e.Message().toStdString();
    }
}

TEST(PlotReader, ErrorsNameLineAndKeyOrCell)
{
    TPlotChart chart;
    try {
        PlotComp::LoadPlotFromStream(chart, plot("XAxis.Span = 1x\r\n", ""));
        FAIL();
    } catch (const EPlotFileError &e) {
        EXPECT_EQ(e.Line(), 9);
        // For a key line the detail is the key, and the refused text appears in the message. For a
        // data cell, below, there is no key and the detail is the cell's own text.
        EXPECT_EQ(e.Detail(), QStringLiteral("XAxis.Span"));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("1x")));
    }
    try {
        // The chart that just failed to load is used again, so an error must leave it fit for
        // another load.
        PlotComp::LoadPlotFromStream(chart, plot("ChannelCount = 1\r\n", "1\t1\r\n2x\t1\r\n"));
        FAIL();
    } catch (const EPlotFileError &e) {
        EXPECT_EQ(e.Line(), 13);
        EXPECT_EQ(e.Detail(), QStringLiteral("2x"));
    }
}

TEST(PlotReader, RefusesOverlongLines)
{
    QByteArray text = plot("TitleText = ", "");
    text.insert(text.indexOf("TitleText = ") + 12, QByteArray(PlotComp::MaxLineBytes + 1, 'a'));
    TPlotChart chart;
    try {
        PlotComp::LoadPlotFromStream(chart, text);
        FAIL();
    } catch (const EPlotFileError &e) {
        EXPECT_EQ(e.Kind(), TPlotErrorKind::Unreadable);
        EXPECT_EQ(e.Line(), 9);
    }
}

TEST(PlotDump, PrintsWhatTheFileSet)
{
    // The title holds a real backslash and a real tab. The dump has to escape both, or a value
    // could not be told from the layout around it.
    const QByteArray text = plot("TitleText = a\\b\tc\r\nTitleFont.Color = 255\r\nXAxis.Min = 0.1\r\n"
                                 "ChannelCount = 1\r\nChannel0.Visible = 0\r\nChannel0.SignalName = S\r\n",
                                 "1\t0.5\r\n2\tNull\r\n");
    const QByteArray dump = PlotDump::DumpPlotFile(text, TPlotProfile::Plotter);
    // Objects are listed even when the file set nothing on them, as with Legend and DataView, but
    // only properties the file set appear below them. 0.1 is printed with 17 significant digits,
    // and a complete read ends in ok.
    const QByteArray want = "profile plotter\n"
                            "filetype Plotter 6.0\n"
                            "header DataViewZHorz 1\nheader DataViewZVert 2\nheader ToolBarZOrder 0\n"
                            "header TitleZOrder 0\nheader TitleAlignment 0\nheader TitleStartPercent 0\n"
                            "header TitleStopPercent 100\n"
                            "object Chart\n  TitleText a\\\\b\\tc\n  TitleFont.Color 255\n"
                            "object Legend\nobject XAxis\n  Min 0.10000000000000001\n"
                            "object DataView\nobject Channel0\n  Visible 0\n  SignalName S\n"
                            "points Channel0 2\n  1 0.5\n  2 null\nok\n";
    EXPECT_EQ(dump, want) << dump.constData();
    const QByteArray failed = PlotDump::DumpPlotFile(plot("", "", "Plotter 9"), TPlotProfile::Plotter);
    EXPECT_TRUE(failed.endsWith("\nerror file-type 1 Plotter 9\n")) << failed.constData();
    // The browser profile does not reject the type, so its dump gets past the point where the
    // plotter's ended.
    EXPECT_TRUE(PlotDump::DumpPlotFile(plot("", "", "Plotter 9"), TPlotProfile::Browser)
                    .startsWith("profile browser\nfiletype Plotter 9\n"));
    // Errors end the dump with their kind, line and key or text.
    const std::pair<QByteArray, const char *> errors[] = {
        {"------ Channel Data ------\r\n", "error bad-number 0 DataViewZHorz\n"},
        {"", "error no-marker 0 ------ Channel Data ------\n"},
        {plot("ChannelCount = 1\r\n", "1\t2\r\n1\tx\ty\r\n"), "points Channel0 1\n  1 2\nerror bad-number 13 x\n"},
        {plot("LabelCount = 99\r\n", ""), "error count-too-large 9 LabelCount\n"},
    };
    for (const auto &[text, tail] : errors) {
        const QByteArray out = PlotDump::DumpPlotFile(text, TPlotProfile::Browser);
        EXPECT_TRUE(out.endsWith(tail)) << out.constData();
    }
}

} // namespace
