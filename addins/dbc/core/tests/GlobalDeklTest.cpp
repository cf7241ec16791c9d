/*
 * Checks the small shared helpers of the DBC code: keyword and attribute lookups, text filtering
 * and quoting, address texts, table fingerprints, stored settings and the translated messages.
 * Most tests are tables of inputs with expected results. The settings test writes to the registry
 * first and reads back through the functions under test, and the last test switches the localizer
 * between German and the built-in texts.
 */
#include "addins/dbc/core/DbcTexts.h"
#include "addins/dbc/core/GlobalDekl.h"
#include "common/ZentLocalizer.h"
#include "platform/registry/Registry.h"

#include <QFile>

#include <string>
#include <utility>

#include <gtest/gtest.h>

using namespace dbc;

TEST(DbcGlobalDekl, KeywordLookups)
{
    // Case does not matter, the closing underscore does; 0 means no keyword.
    EXPECT_EQ(LineKeywordId(u"bo_"), 3);
    EXPECT_EQ(LineKeywordId(u"BO"), 0);
    EXPECT_EQ(LineKeywordId("ba_def_def_", 11), kwBA_DEF_DEF);
    EXPECT_EQ(LineKeywordId("Signal_1", 8), 0);
    // The byte form rules names out by length, first and last letter: every
    // keyword in any case passes, a name that differs inside or at its end
    // does not.
    const std::pair<const char *, int> words[] = {
        {"BU_", kwBU}, {"VAL_TABLE_", kwVAL_TABLE}, {"BO_", kwBO}, {"SG_", kwSG}, {"BO_TX_BU_", kwBO_TX_BU},
        {"VAL_", kwVAL}, {"CM_", kwCM}, {"BA_", kwBA}, {"BA_DEF_", kwBA_DEF}, {"BA_DEF_DEF_", kwBA_DEF_DEF},
        {"GenMsgCycleTime", kwGenMsgCycleTime}, {"GenSigStartValue", kwGenSigStartValue},
        {"SIG_VALTYPE_", kwSIG_VALTYPE}, {"STRING", kwSTRING}, {"ENUM", kwENUM}, {"INT", kwINT}};
    for (const auto &[word, id] : words) {
        const std::string upper = QByteArray(word).toUpper().toStdString();
        const std::string lower = QByteArray(word).toLower().toStdString();
        for (const std::string &w : {std::string(word), upper, lower})
            EXPECT_EQ(LineKeywordId(w.data(), int(w.size())), id) << w;
        std::string inside = lower, end = lower;
        // The changed copy keeps its length and its first and last letters, so it gets past the
        // quick rule and only a full comparison can reject it.
        inside[1] = 'q';
        // Always a real change: x, or y should the word end in x already.
        end.back() = end.back() == 'x' ? 'y' : 'x';
        EXPECT_EQ(LineKeywordId(inside.data(), int(inside.size())), 0) << inside;
        EXPECT_EQ(LineKeywordId(end.data(), int(end.size())), 0) << end;
    }
    // Twelve characters and a leading S, just like SIG_VALTYPE_; the last character tells them
    // apart.
    EXPECT_EQ(LineKeywordId("Signal_100_1", 12), 0);
    EXPECT_EQ(AttributeId(u"canfd_brs"), atCANFD_BRS);
    // Identifiers are one above the place in the usual VFrameFormat list counted from 0: reserved
    // is first at 2, J1939PG at 3, ExtendedCAN_FD at 15.
    EXPECT_EQ(FrameFormatId(u"RESERVED"), 3);
    EXPECT_EQ(FrameFormatId(u"ExtendedCAN_FD"), 16);
    EXPECT_EQ(FrameFormatId(u"J1939PG"), 4);
}

TEST(DbcGlobalDekl, TextHelpers)
{
    // The tab, the backslash and the Chinese character go; line breaks and the Latin-1 letter
    // stay.
    EXPECT_EQ(FilterCommentText(QStringLiteral("a\tb\\c\u4E2Dd\r\n\u00E4")), QStringLiteral("abcd\r\n\u00E4"));
    struct Case
    {
        const char *in, *out;
    };
    // A quote gets a backslash unless it has one already, so quoting twice does no harm.
    // Backslashes at the end are dropped, both of them in the fourth case, since one left there
    // would escape the closing quote in the file.
    for (const Case &c : {Case{"a\"b", "a\\\"b"}, Case{"a\\\"b", "a\\\"b"}, Case{"end\\", "end"},
                          Case{"\"x\\\\", "\\\"x"}, Case{"plain", "plain"}})
        EXPECT_EQ(QuoteText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    // A closing NUL must not hide the backslash before it: both go.
    EXPECT_EQ(QuoteText(QStringLiteral("z\\") + QChar(0)), QStringLiteral("z"));
    EXPECT_EQ(SourceAddressText(254, false), QStringLiteral("Null"));
    EXPECT_EQ(SourceAddressText(255, false), QStringLiteral("Invalid"));
    EXPECT_EQ(SourceAddressText(10, true), QStringLiteral("0Ah"));
    EXPECT_EQ(SourceAddressText(253, false), QStringLiteral("253"));
    // 255 means Global for a destination but is invalid for a source.
    EXPECT_EQ(DestinationAddressText(255, true), QStringLiteral("Global"));
    EXPECT_EQ(DestinationAddressText(256, false), QStringLiteral("Invalid"));
    EXPECT_EQ(DestinationAddressText(171, true), QStringLiteral("ABh"));
}

TEST(DbcGlobalDekl, FingerprintsTellTablesApart)
{
    auto table = [](std::vector<TEnumValue> values) {
        TEnumLink t;
        t.Values = std::move(values);
        return t;
    };
    struct Pair
    {
        TEnumLink a, b;
        bool same;
    };
    // The later pairs aim at weak ways to hash: order, letter case, a value run together with its
    // text (1 and 2a against 12 and a), and values cut to 32 bits, where 4294967295 and -1 would
    // be equal.
    Pair pairs[] = {
        {table({{0, "Off"}, {1, "On"}}), table({{0, "Off"}, {1, "On"}}), true},
        {table({{0, "Off"}, {1, "On"}}), table({{0, "Off"}, {1, "Ok"}}), false},
        {table({{0, "Off"}, {1, "On"}}), table({{1, "On"}, {0, "Off"}}), false},
        {table({{0, "off"}}), table({{0, "Off"}}), false},
        {table({{1, "2a"}}), table({{12, "a"}}), false},
        {table({{4294967295LL, "x"}}), table({{-1, "x"}}), false},
    };
    for (Pair &p : pairs)
        EXPECT_EQ(EnumFingerprint(p.a) == EnumFingerprint(p.b), p.same) << p.a.Values[0].sValue.toStdString();
    // The call stores its result in the table, which is why the loop takes the pairs by non-const
    // reference.
    EXPECT_EQ(pairs[0].a.sHash.size(), 32);
}

TEST(DbcGlobalDekl, StoredSettingsAreClampedAndMovedOntoTheDesktop)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(SettingsKey(), true));
        reg.WriteInteger("Left", 100);
        reg.WriteInteger("Top", -50);
        reg.WriteInteger("Width", 2000);
        reg.WriteInteger("Height", 300);
        reg.WriteInteger("Column3", 7);
        reg.WriteInteger("MaxBufferSize", 5);
        reg.WriteInteger("OptimizeEnums", 0);
        reg.WriteString("Path", "/data/dbc");
    }
    TDialogSettings s;
    ReadDialogSettings(s, 0, 0, 1920, 1080, 0);
    // The stored width is wider than the 1920 desktop, so the window moves left until its right
    // edge fits: 1920 - 2000 = -80. The width itself is kept.
    EXPECT_EQ(s.Left, -80);
    EXPECT_EQ(s.Width, 2000);
    EXPECT_EQ(s.Top, 0);
    // Column3 in the registry is index 2 here, and its 7 is cut to 2.
    EXPECT_EQ(s.Columns[2], 2);
    EXPECT_EQ(s.Path, QStringLiteral("/data/dbc"));
    // The variables start with the opposite of what is expected, so each must really be written.
    // Nothing is stored for the second one, so true is its default.
    bool optimize = true, assign = false;
    int buffer = 65536;
    ReadParserOptions(optimize, assign, buffer);
    EXPECT_FALSE(optimize);
    EXPECT_TRUE(assign);
    EXPECT_EQ(buffer, 16384);

    s.Width = 500;
    s.Columns = {1, 0, 0, 0, 0, 0, 0, 2};
    WriteDialogSettings(s);
    TDialogSettings back;
    ReadDialogSettings(back, 0, 0, 1920, 1080, 0);
    EXPECT_EQ(back.Width, 500);
    EXPECT_EQ(back.Columns, s.Columns);
}

TEST(DbcTexts, EveryTextHasItsGermanOne)
{
    RegisterDbcTexts();
    TzentLocalizer localizer(QStringLiteral("DbcAddIn"));
    localizer.LoadFromResource(QStringLiteral("DbcAddIn"));
    EXPECT_TRUE(localizer.Problems().isEmpty());
    localizer.SetLocale(1031);
    QFile file(":/ZENTLOCALIZATION/DbcAddIn");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The resource is read as plain text, so that an entry missing from it shows up by name.
    const QString german = QString::fromUtf8(file.readAll());
    int checked = 0;
    ResourceStringsRepository().Strings().ForEach([&](const QString &name, const TResStringRec *) {
        if (name.startsWith(QLatin1String("Parser_")) || name.startsWith(QLatin1String("File_Impl_"))) {
            ++checked;
            // The line break in front ties the match to a whole name at the start of a line.
            EXPECT_TRUE(german.contains("\n" + name + "=\"")) << name.toStdString();
        }
    });
    // Guards against a loop that matched nothing; a new Parser_ or File_Impl_ text needs this
    // number raised.
    EXPECT_EQ(checked, 19);
    EXPECT_EQ(ZentGetResourceString(File_Impl_EmptyFile), QStringLiteral("Die Datei ist leer"));
    EXPECT_EQ(ZentGetResourceString(File_Impl_ImportError).count("\r\n"), 2);
    localizer.SetActive(false);
    EXPECT_EQ(ZentGetResourceString(File_Impl_EmptyFile), QStringLiteral("The file is empty"));
}
