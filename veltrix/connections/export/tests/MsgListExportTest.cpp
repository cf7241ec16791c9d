// The list export: the text file (header, staircase captions, padded cells),
// CSV separators and quoting, what the settings offer, and the cases that
// write no file or keep the old one.
#include "veltrix/connections/export/MsgListExport.h"
#include "veltrix/connections/export/MsgListExportSettings.h"

#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/tests/FakeSymbols.h"
#include "veltrix/connections/tests/XmtFakes.h"

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Member order matters here: the scopes and the connection are built before the list and destroyed
// after it. c1 must also stand before p1, because p1's initializer fills it; declared later, its
// own initializer would set it back to null.
struct MsgListExportTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    TConnection *c1 = nullptr;
    TXmtProtocol *p1 = addXmtConnection(connections.all, QStringLiteral("One"), &c1);
    TXmtMessages list;
    QTemporaryDir dir;

    // Runs before any member is destroyed, so the rows are gone while the connection they were
    // added for still exists.
    ~MsgListExportTest() override { list.ClearAll(); }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Reads a written file back as lines and checks that it ends with CR LF. That last line end is
    // cut off before the split, as it would otherwise give an extra empty line. A file that cannot
    // be opened gives an empty list.
    static QStringList lines(const QString &p)
    {
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }
    // Two rows for the writers. The first has a cycle time and a comment with both quotes and a
    // comma, which CSV has to quote; the second has the full eight data bytes and neither of the
    // two. Data is given as a number with its lowest byte first, so 0xAB11 with length 2 is shown
    // as "11 AB".
    void addRows()
    {
        TXmtMsg *a = list.UpdateMsg(c1, xmtFrame(0x123, 2, false, 0xAB11));
        a->StoreCycleTime(100000);
        a->StoreComment(QStringLiteral("say \"hi\", then"));
        list.UpdateMsg(c1, xmtFrame(0x7FF, 8, false, 0x0807060504030201ull));
    }
};

} // namespace

TEST_F(MsgListExportTest, TextFileHasHeaderStaircaseAndPaddedRows)
{
    addRows();
    TMsgListExportSettings s(list, false);
    const QString file = path("list.txt");
    ASSERT_TRUE(MsgListExport::ExportMessagesText(list, s, file, false)) << qPrintable(s.LastErrorText());
    const QStringList l = lines(file);
    const QString dashes = QLatin1Char(';') + QString(78, u'-');
    // Each cell is padded to its column width plus one blank, which makes a row 3 + 4 + 2 + 5 + 2
    // + 24 = 40 characters long. Eight bytes need 8 * 2 digits and 7 blanks, hence the 23 for
    // Data. Symbol is empty in both rows but still takes its one character and the blank.
    const QStringList expected = {
        QStringLiteral("; ") + file,
        dashes,
        QStringLiteral("; Bus  Connection  Net Connection    Protocol  Bit rate"),
        QStringLiteral("; 1    One         One@mivo_virtual  CAN       "),
        dashes,
        // Bus 2, ID 3, Symbol 1, Type 4, Length 1 and Data 23 wide.
        QStringLiteral(";Bus"),
        QStringLiteral(";| ID (hex)"),
        QStringLiteral(";| |   Symbol"),
        QStringLiteral(";| |   | Type Length"),
        QStringLiteral(";| |   | |    | Data"),
        QStringLiteral(";+ +-- + +--- + +---------------------- "),
        QStringLiteral("1  123   Data 2 11 AB                   "),
        QStringLiteral("1  7FF   Data 8 01 02 03 04 05 06 07 08 "),
    };
    EXPECT_EQ(l, expected);
}

TEST_F(MsgListExportTest, CsvSeparatorsFollowTheSettings)
{
    addRows();
    // The automatic separator depends on the decimal separator: a decimal comma gives a semicolon,
    // a decimal point a comma. An explicit choice wins in both directions, as the last two cases
    // show.
    struct Case {
        TExportDecimalSeparator decimal;
        TCSVColumnSeparator column;
        QChar separator;
    } cases[] = {
        {dsPoint, csAuto, u','}, {dsComma, csAuto, u';'}, {dsComma, csComma, u','}, {dsPoint, csSemicolon, u';'},
    };
    for (const Case &c : cases) {
        TMsgListExportSettings s(list, false);
        s.SetDecimalSeparator(c.decimal);
        s.SetColumnSeparator(c.column);
        // Every round writes the same name, so from the second round on the export also has to
        // replace an existing file.
        const QString file = path("list.csv");
        ASSERT_TRUE(MsgListExport::ExportMessagesCSV(list, s, file, false));
        const QStringList l = lines(file);
        ASSERT_EQ(l.size(), 3);
        const QString sep(c.separator);
        EXPECT_EQ(l[0], QStringList({"Bus", "ID (hex)", "Symbol", "Type", "Length", "Data", "Variables"}).join(sep))
            << int(c.decimal) << int(c.column);
        // Empty cells keep their place: the missing symbol leaves two separators in a row and the
        // missing variables one at the end of the line.
        EXPECT_EQ(l[1], QStringList({"1", "123", "", "Data", "2", "11 AB", ""}).join(sep));
    }
}

TEST_F(MsgListExportTest, CsvQuotesOnlyFieldsThatNeedIt)
{
    EXPECT_EQ(MsgListExport::CsvField(QStringLiteral("plain text"), u','), QStringLiteral("plain text"));
    // The same text needs quotes or not depending on the separator in use.
    EXPECT_EQ(MsgListExport::CsvField(QStringLiteral("a;b"), u','), QStringLiteral("a;b"));
    EXPECT_EQ(MsgListExport::CsvField(QStringLiteral("a;b"), u';'), QStringLiteral("\"a;b\""));
    // Each inner quote is doubled and the whole field then enclosed, so the field ends in three
    // quotes.
    EXPECT_EQ(MsgListExport::CsvField(QStringLiteral("say \"hi\""), u','), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(MsgListExport::CsvField(QStringLiteral("two\nlines"), u','), QStringLiteral("\"two\nlines\""));

    addRows();
    TMsgListExportSettings s(list, false);
    s.SetDecimalSeparator(dsPoint);
    // Identifier, cycle time and comment. The stored cycle time of 100000 comes out as 100.
    s.Columns(emMessagesCSV)->SetVisibleColumns(QStringLiteral("XPn"));
    const QString file = path("comments.csv");
    ASSERT_TRUE(MsgListExport::ExportMessagesCSV(list, s, file, false));
    const QStringList l = lines(file);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1], QStringLiteral("123,100,\"say \"\"hi\"\", then\""));
    // The second row has no cycle time and no comment; both stay empty fields rather than zeros or
    // quotes.
    EXPECT_EQ(l[2], QStringLiteral("7FF,,"));
}

TEST_F(MsgListExportTest, NothingToWriteOrAFailedWriteKeepsTheOldFile)
{
    const QString file = path("old.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    TMsgListExportSettings s(list, false);
    // An export with no rows returns false without an error text, so callers cannot take false
    // alone as a failure to report.
    EXPECT_FALSE(MsgListExport::ExportMessagesText(list, s, file, false)) << "an empty list";
    EXPECT_TRUE(s.LastErrorText().isEmpty()) << "it is not reported";
    addRows();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));

    // The list has rows by now and the set a column, so this export gets as far as the file
    // itself, which fails because the folder does not exist. That case does leave an error text.
    s.Columns(emMessagesText)->SetVisibleColumns(QStringLiteral("X"));
    EXPECT_FALSE(MsgListExport::ExportMessagesText(list, s, path("missing/folder/x.txt"), false));
    EXPECT_FALSE(s.LastErrorText().isEmpty());
}

TEST_F(MsgListExportTest, TransmitListsOfferTheirModesOutputsAndColumns)
{
    TMsgListExportSettings s(list, false);
    EXPECT_FALSE(s.IsReceive());
    EXPECT_EQ(s.ExportModeMask(), maskBit(emMessagesText) | maskBit(emMessagesCSV));
    EXPECT_EQ(s.TimeFormatMask(), maskBit(etfAbsoluteFormatted) | maskBit(etfAbsoluteRaw));
    EXPECT_EQ(s.MessagesOutputMask(), maskBit(moDataFrames) | maskBit(moRTRFrames));
    EXPECT_EQ(s.TimeFormat(), etfAbsoluteFormatted);
    EXPECT_EQ(s.TextFileExt(), QStringLiteral(".txt"));
    // A mode that lists do not offer has no column set, so the result of Columns can be null.
    EXPECT_EQ(s.Columns(emSignalsCSV), nullptr);
    EXPECT_EQ(s.Columns(emMessagesText)->AllowedColumns(), QStringLiteral("lbBgXIYLNSDPCxTcn"));
    // The key can be asked for without a list or a settings object.
    EXPECT_EQ(TMsgListExportSettings::RegistryKey(false, true),
              QStringLiteral("Software\\Zent\\Veltrix\\6.0\\RcvXmt\\XmtExportSettingsJ1939"));
}

// Rows decoded by a symbol carry their variable values: inline behind the
// data or at the end of the line, or on lines of their own under the data.
TEST_F(MsgListExportTest, VariableValuesFollowTheChosenAlignment)
{
    TFakeSymbols symbols;
    symbols.sendSymbols = true;
    // The symbols are reachable in two ways, through the connection and through the global receive
    // seam. The seam's function holds a reference to the local object, so it must be cleared
    // before this test ends.
    c1->SetSymbols(&symbols);
    ReceiveSeams().busSymbols = [&](int) -> IConnectionSymbols * { return &symbols; };
    // The bytes are 05 and 01, which the fake symbol decodes as Level=5 and On=1. The second row's
    // identifier has no symbol and shows what a row without variables looks like.
    list.UpdateMsg(c1, xmtFrame(0x300, 2, false, 0x0105));
    list.UpdateMsg(c1, xmtFrame(0x123, 1, false, 0x07));
    // Makes sure the first row really was decoded; without that the cases below would fail for a
    // less obvious reason.
    ASSERT_TRUE(list.XmtRow(0)->Multiplexer());

    TMsgListExportSettings s(list, false);
    s.SetHeader(false);
    // The columns are copied, changed and handed back, the other way to set them besides changing
    // the object behind Columns directly.
    TMsgListColumns columns(*s.Columns(emMessagesText));
    columns.SetVisibleColumns(QStringLiteral("XD"));
    s.SetColumns(emMessagesText, columns);
    s.SetOutputVariables(true);
    // Identifier 3 wide, Data 23: each cell is padded to its width and one blank.
    auto row = [](const char *id, const QString &data) {
        return QString::fromLatin1(id).leftJustified(4) + data.leftJustified(24);
    };
    const QString decoded = row("300", QStringLiteral("05 01")), plain = row("123", QStringLiteral("07"));
    // With marked set, only On is written, so Level is missing from the second and fourth case.
    // Inline values behind the data count as part of the Data cell and are padded with it. At the
    // end of the line they follow the padded cell after one more blank, which a row without
    // variables gets too. Separate rows are indented by 2, or by 4 when aligned with Data, the
    // width of the identifier cell and its blank. The names are padded so that the equals signs
    // line up.
    struct Case {
        TExportVariablesAlignment alignment;
        bool marked;
        QStringList lines;
    } const cases[] = {
        {vaInlineBehindData, false, {row("300", QStringLiteral("05 01 Level=5 On=1 ")), plain}},
        {vaInlineEndOfLine, true, {decoded + QStringLiteral(" On=1"), plain + u' '}},
        {vaSeparateRows, false, {decoded, QStringLiteral("  Level   = 5"), QStringLiteral("  On      = 1"), plain}},
        {vaSeparateRowsDataAligned, true, {decoded, QStringLiteral("    On      = 1"), plain}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(int(k.alignment));
        s.SetVariablesAlignment(k.alignment);
        s.SetMarkedVariables(k.marked);
        ASSERT_TRUE(MsgListExport::ExportMessagesText(list, s, path("vars.txt"), false));
        EXPECT_EQ(lines(path("vars.txt")), k.lines);
    }

    // CSV: the Variables column holds the inline values; qualified names reach
    // the symbol cell and the variable names.
    s.SetQualifiedNames(true);
    // The last case above left this on, which would drop Level from the CSV values.
    s.SetMarkedVariables(false);
    TMsgListColumns csvColumns(*s.Columns(emMessagesCSV));
    csvColumns.SetVisibleColumns(QStringLiteral("XSV"));
    s.SetColumns(emMessagesCSV, csvColumns);
    s.SetColumnSeparator(csSemicolon);
    s.SetColumnHeadings(false);
    ASSERT_TRUE(MsgListExport::ExportMessagesCSV(list, s, path("vars.csv"), false));
    // With the headings off, the file has the two rows only. The row without a symbol ends in two
    // empty fields.
    EXPECT_EQ(lines(path("vars.csv")),
              QStringList({QStringLiteral("300;Engine.Engine.Run;Engine.Level=5 On=1"), QStringLiteral("123;;")}));
    // The order matters: the seam lets go of the symbols first, then the rows decoded with them
    // are removed, then the connection forgets them. The local symbols are destroyed before the
    // fixture's destructor runs, so leaving this to its ClearAll would be too late.
    ReceiveSeams().busSymbols = nullptr;
    list.ClearAll();
    c1->SetSymbols(nullptr);
}

TEST_F(MsgListExportTest, SettingsSurviveInTheRegistryPerListKind)
{
    {
        // The inner block ends the life of this object, and its destructor is what writes the
        // registry. The next object then reads the values in its constructor.
        TMsgListExportSettings s(list, true);
        s.SetExportMode(emMessagesCSV);
        s.SetTimeFormat(etfAbsoluteRaw);
        s.SetDecimalSeparator(dsComma);
        s.SetRTRFrames(false);
        s.SetHeader(false);
        s.SetOutputVariables(true);
        s.SetVariablesAlignment(vaSeparateRowsDataAligned);
        s.SetMarkedVariables(true);
        s.SetQualifiedNames(true);
        s.SetColumnSeparator(csSemicolon);
        s.SetTimeColumn(tcCommon);
        s.SetColumnHeadings(false);
        TMsgListColumns columns(*s.Columns(emMessagesText));
        columns.SetVisibleColumns(QStringLiteral("XN"));
        s.SetColumns(emMessagesText, columns);
    }
    TMsgListExportSettings back(list, true);
    EXPECT_EQ(back.ExportMode(), emMessagesCSV);
    EXPECT_EQ(back.TimeFormat(), etfAbsoluteRaw);
    EXPECT_EQ(back.DecimalSeparator(), dsComma);
    // Not set above, so this is the default after a store and a read.
    EXPECT_TRUE(back.DataFrames());
    EXPECT_FALSE(back.RTRFrames());
    EXPECT_FALSE(back.Header());
    EXPECT_TRUE(back.OutputVariables());
    EXPECT_EQ(back.VariablesAlignment(), vaSeparateRowsDataAligned);
    EXPECT_TRUE(back.MarkedVariables());
    EXPECT_TRUE(back.QualifiedNames());
    EXPECT_EQ(back.ColumnSeparator(), csSemicolon);
    EXPECT_EQ(back.TimeColumn(), tcCommon);
    EXPECT_FALSE(back.ColumnHeadings());
    EXPECT_EQ(back.Columns(emMessagesText)->VisibleColumns(), QStringLiteral("XN"));

    // A receive list keeps its own key.
    TRcvMessages receive;
    TMsgListExportSettings other(receive, false);
    EXPECT_EQ(other.ExportMode(), emMessagesText);
}

// The transmit export command: its proposed name and the program's recent
// list, and the writer on the expanded name.
TEST_F(MsgListExportTest, TheTransmitCommandProposesANameAndExpandsItsVariables)
{
    // Stands in for the program. It knows a single path variable, $(Desktop), which it maps to the
    // temporary folder, and keeps the recent exports newest first. Any other variable stays in the
    // name as it is.
    struct THost final : IConnectionsHost {
        bool project = false;
        QStringList recent;
        QString ExpandPathVariables(const QString &t) const override
        {
            return QString(t).replace(QStringLiteral("$(Desktop)"), folder);
        }
        bool ProjectHasFile() const override { return project; }
        QStringList RecentTransmitExports() const override { return recent; }
        void AddRecentTransmitExport(const QString &f) override { recent.prepend(f); }
        QStringList RecentReceiveExports() const override { return recentRcv; }
        void AddRecentReceiveExport(const QString &f) override { recentRcv.prepend(f); }
        QString folder;
        QStringList recentRcv;
    } host;
    host.folder = dir.path();
    SetConnectionsHost(&host);
    // The receive list proposes from its own recent exports, with the same fallbacks.
    const struct {
        QString (*name)(const QString &);
        QStringList THost::*recent;
        const char *file;
    } lists[] = {{MsgListExport::TransmitExportName, &THost::recent, "XmtMsgs.txt"},
                 {MsgListExport::ReceiveExportName, &THost::recentRcv, "RcvMsgs.txt"}};
    for (const auto &l : lists) {
        SCOPED_TRACE(l.file);
        host.project = false;
        host.recent.clear();
        host.recentRcv.clear();
        // The steps below go up in priority: the desktop without a project file, the project
        // folder with one, then the most recent export, and a given name before all of them.
        EXPECT_EQ(l.name(QString()), QStringLiteral("$(Desktop)/") + QLatin1String(l.file));
        host.project = true;
        EXPECT_EQ(l.name(QString()), QStringLiteral("$(PrjDir)/") + QLatin1String(l.file));
        host.*l.recent = QStringList{QStringLiteral("$(PrjDir)/last.txt")};
        EXPECT_EQ(l.name(QString()), QStringLiteral("$(PrjDir)/last.txt"));
        EXPECT_EQ(l.name(QStringLiteral("/x/list.txt")), QStringLiteral("/x/list.txt"));
    }
    // The loop's last round left an entry here, which would otherwise become the proposed name of
    // the receive export below.
    host.recentRcv.clear();

    addRows();
    QString name = QStringLiteral("$(Desktop)/out.txt");
    // The dialog is confirmed as it opens.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    bool confirmed = false;
    EXPECT_TRUE(MsgListExport::Export(list, name, host.recent, &confirmed));
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(QFile::exists(path("out.txt"))) << "written under the expanded name";

    // A confirmed receive export joins the receive list's recent exports, unexpanded.
    host.project = false;
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    // A transmit list serves here as well: the name and the recent list come from the command that
    // is called, not from the type of the list.
    EXPECT_TRUE(MsgListExport::ExportReceiveList(list, QString()));
    EXPECT_EQ(host.recentRcv, QStringList{QStringLiteral("$(Desktop)/RcvMsgs.txt")});
    EXPECT_TRUE(QFile::exists(path("RcvMsgs.txt")));
    // The host is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    SetConnectionsHost(nullptr);
}
