// The list export: the text file (header, staircase captions, padded cells),
// CSV separators and quoting, what the settings offer, and the cases that
// write no file or keep the old one.
#include "veltrix/connections/export/MsgListExport.h"
#include "veltrix/connections/export/MsgListExportSettings.h"

#include "veltrix/connections/tests/XmtFakes.h"

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

struct MsgListExportTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    TConnection *c1 = nullptr;
    TXmtProtocol *p1 = addXmtConnection(connections.all, QStringLiteral("One"), &c1);
    TXmtMessages list;
    QTemporaryDir dir;

    ~MsgListExportTest() override { list.ClearAll(); }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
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
        const QString file = path("list.csv");
        ASSERT_TRUE(MsgListExport::ExportMessagesCSV(list, s, file, false));
        const QStringList l = lines(file);
        ASSERT_EQ(l.size(), 3);
        const QString sep(c.separator);
        EXPECT_EQ(l[0], QStringList({"Bus", "ID (hex)", "Symbol", "Type", "Length", "Data", "Variables"}).join(sep))
            << int(c.decimal) << int(c.column);
        EXPECT_EQ(l[1], QStringList({"1", "123", "", "Data", "2", "11 AB", ""}).join(sep));
    }
}

TEST_F(MsgListExportTest, CsvQuotesOnlyFieldsThatNeedIt)
{
    EXPECT_EQ(MsgListExport::CsvField(QStringLiteral("plain text"), u','), QStringLiteral("plain text"));
    EXPECT_EQ(MsgListExport::CsvField(QStringLiteral("a;b"), u','), QStringLiteral("a;b"));
    EXPECT_EQ(MsgListExport::CsvField(QStringLiteral("a;b"), u';'), QStringLiteral("\"a;b\""));
    EXPECT_EQ(MsgListExport::CsvField(QStringLiteral("say \"hi\""), u','), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(MsgListExport::CsvField(QStringLiteral("two\nlines"), u','), QStringLiteral("\"two\nlines\""));

    addRows();
    TMsgListExportSettings s(list, false);
    s.SetDecimalSeparator(dsPoint);
    s.Columns(emMessagesCSV)->SetVisibleColumns(QStringLiteral("XPn"));
    const QString file = path("comments.csv");
    ASSERT_TRUE(MsgListExport::ExportMessagesCSV(list, s, file, false));
    const QStringList l = lines(file);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1], QStringLiteral("123,100,\"say \"\"hi\"\", then\""));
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
    EXPECT_FALSE(MsgListExport::ExportMessagesText(list, s, file, false)) << "an empty list";
    EXPECT_TRUE(s.LastErrorText().isEmpty()) << "it is not reported";
    addRows();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));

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
    EXPECT_EQ(s.Columns(emSignalsCSV), nullptr);
    EXPECT_EQ(s.Columns(emMessagesText)->AllowedColumns(), QStringLiteral("lbBgXIYLNSDPCxTcn"));
    EXPECT_EQ(TMsgListExportSettings::RegistryKey(false, true),
              QStringLiteral("Software\\Zent\\Veltrix\\6.0\\RcvXmt\\XmtExportSettingsJ1939"));
}
