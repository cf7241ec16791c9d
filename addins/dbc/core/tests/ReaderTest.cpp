#include "addins/dbc/core/DbcDump.h"
#include "addins/dbc/core/DbcReader.h"
#include "addins/dbc/core/File_Impl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using namespace dbc;

namespace {

struct TRead
{
    TSymObject model;
    TNetworkNodes nodes;
    TDbcError error;
    TReadResult result = TReadResult::Ok;
    std::string dump() const { return DumpModel(model, nodes).toStdString(); }
    const TSymbol &msg(std::int64_t id) const
    {
        for (const TSymbol &s : model.GlSyms)
            if (s.nCanID == id)
                return s;
        throw std::runtime_error("no message");
    }
};

TRead read(const QByteArray &text, TReadOptions options = {})
{
    TRead r;
    TReadProgress progress;
    r.result = ReadDBC(text, options, r.model, r.nodes, progress, r.error);
    return r;
}

const QByteArray kHead = "VERSION \"\"\n\nBS_:\n\nBU_: N1 N2\n\n";
// A message with a switch, a plain and a multiplexed signal, and the
// switch's table (multiplexer 0 "Idle", 1 "Run"): the owners that comment,
// value and attribute lines are given to.
const QByteArray kSwitchBody = kHead + "BO_ 100 M: 8 N1\n SG_ Sw M : 0|2@1+ (1,0) [0|0] \"\" N1\n"
                                       " SG_ A : 8|8@1+ (1,0) [0|0] \"\" N1\n SG_ B m1 : 16|8@1+ (1,0) [0|0] \"\" N1\n"
                                       "VAL_ 100 Sw 0 \"Idle\" 1 \"Run\" ;\n";

} // namespace

TEST(DbcReader, TheNamespaceSectionChangesNothing)
{
    const QByteArray body = "BU_: N1 N2\nBO_ 100 M: 8 N1\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" N2\n"
                            "CM_ SG_ 100 A \"c\";\nBA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 100;\n"
                            "BA_ \"GenMsgCycleTime\" BO_ 100 20;\nVAL_ 100 A 0 \"x\" ;\nBO_TX_BU_ 100 : N2;\n";
    const QByteArray ns = "VERSION \"\"\nNS_ :\n\tNS_DESC_\n\tCM_\n\tBA_DEF_\n\tBA_\n\tVAL_\n\tBO_TX_BU_\n"
                          "\tSIG_VALTYPE_\n\nBS_:\n";
    const TRead with = read(ns + body), without = read(body);
    EXPECT_EQ(with.dump(), without.dump());
    EXPECT_EQ(with.dump(), "N N1\nN N2\nM 64s M 8 N1,N2 -\nS A 0 8 le u 1 0 0 0 \"\" N2 -\nV 0 \"x\"\n");
    EXPECT_EQ(with.msg(100).Mux.CycleTime.nValue, 20);
    EXPECT_EQ(with.msg(100).Mux.GlVars[0].sComment, QStringLiteral("c"));
}

TEST(DbcReader, IdentifiersAndDataLengths)
{
    const TRead r = read(kHead + "BO_ 2147484672 M1: 8 N1\nBO_ 536870912 Bad: 8 N1\n SG_ X : 0|8@1+ (1,0) [0|0] \"\" N1\n"
                         "BO_ 4294967296 Wrap: 8 N1\nBO_ 1 Long: 1785 N1\nBO_ 2 TooLong: 1786 N1\n"
                         " SG_ Y : 0|8@1+ (1,0) [0|0] \"\" N1\n");
    EXPECT_EQ(r.dump(), "N N1\nN N2\nM 1s Long 1785 N1 -\nM 400x M1 8 N1 -\n");
    EXPECT_TRUE(r.msg(0x400).fExtended);
}

// A message line that makes no message (its name no identifier, no number
// before it, cut off) ends the message before it: the signal lines after it
// are passed over, as after an invalid identifier, and do not join that
// message as foreign signals of repeated names.
TEST(DbcReader, SignalsOfAMessageLineThatMakesNoMessageArePassedOver)
{
    const char *const lines[] = {
        "BO_ 200 2017_3: 8 N1\n",
        "BO_ 200 3Speed: 8 N1\n",
        "BO_ Name: 8 N1\n",
        "BO_ 536870912 Bad: 8 N1\n",
    };
    const QByteArray first = kHead + "BO_ 100 M: 8 N1\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1\n";
    const QByteArray signalsAfter = " SG_ A : 8|8@1+ (1,0) [0|0] \"\" N1\n SG_ B : 16|8@1+ (1,0) [0|0] \"\" N1\n";
    for (const char *line : lines) {
        const TRead r = read(first + line + signalsAfter + "BO_ 300 Next: 8 N1\n" + signalsAfter);
        ASSERT_EQ(r.model.GlSyms.size(), 2u) << line;
        EXPECT_EQ(r.msg(100).Mux.GlVars.size(), 1u) << line << r.dump();
        EXPECT_EQ(r.msg(300).Mux.GlVars.size(), 2u) << line << "the next message reads as ever";
    }
    const TRead cut = read(first + "BO_ 200 Cut" + signalsAfter);
    EXPECT_EQ(cut.msg(100).Mux.GlVars.size(), 1u) << cut.dump();
}

// A "+" directly before a number is that number's sign: "[-128|+127]" keeps
// its maximum and the signal's sign from "@1-"; a lone "+" still counts as
// the sign field.
TEST(DbcReader, APlusBeforeANumberIsItsSign)
{
    const TRead r = read(kHead + "BO_ 100 M: 8 N1\n"
                                 " SG_ T : 0|8@1- (1,0) [-128|+127] \"\" N1\n"
                                 " SG_ U : 8|8@1+ (+2,+0.5) [+0|+100] \"km/h\" N1\n"
                                 " SG_ L : 16|8@1 - (1,0) [0|9] \"\" N1\n");
    const std::vector<TVariable> &v = r.msg(100).Mux.GlVars;
    ASSERT_EQ(v.size(), 3u) << r.dump();
    EXPECT_TRUE(v[0].fSigned);
    EXPECT_EQ(v[0].dMin, -128);
    EXPECT_EQ(v[0].dMax, 127);
    EXPECT_FALSE(v[1].fSigned);
    EXPECT_EQ(v[1].dFactor, 2);
    EXPECT_EQ(v[1].dOffset, 0.5);
    EXPECT_EQ(v[1].dMin, 0);
    EXPECT_EQ(v[1].dMax, 100);
    EXPECT_EQ(v[1].sUnit, QStringLiteral("km/h"));
    EXPECT_TRUE(v[2].fSigned) << "a lone sign is the signal's";
}

// A value line without its semicolon ends at the next line's keyword: the
// table keeps its pairs and the next line is read as its own.
TEST(DbcReader, AValueLineWithoutItsSemicolonEndsAtTheNextKeyword)
{
    const TRead r = read(kSwitchBody + "VAL_ 100 A 0 \"Off\" 1 \"On\"\nVAL_ 100 B 2 \"Two\" ;\n");
    EXPECT_EQ(r.error.Message, QString());
    EXPECT_EQ(r.dump(), "N N1\nN N2\nM 64s M 8 N1 mux\nS A 8 8 le u 1 0 0 0 \"\" N1 -\nV 0 \"Off\"\nV 1 \"On\"\n"
                        "S B 16 8 le u 1 0 0 0 \"\" N1 m1\nV 2 \"Two\"\nS Sw 0 2 le u 1 0 0 0 \"\" N1 M\n"
                        "V 0 \"Idle\"\nV 1 \"Run\"\n");
}

TEST(DbcReader, MultiplexingAndByteOrder)
{
    const TRead r = read(kHead + "BO_ 100 M: 8 N1\n SG_ S1 M : 0|4@1+ (1,0) [0|15] \"\" N2\n"
                         " SG_ S2 m1 : 8|8@1- (0.5,-10) [0|0] \"km/h\" N1,N2\n"
                         " SG_ Mo7 : 7|1@0+ (1,0) [0|0] \"\" N1\n SG_ Mo15 : 15|1@0+ (1,0) [0|0] \"\" N1\n"
                         " SG_ Mo0 : 0|1@0+ (1,0) [0|0] \"\" N1\n"
                         "BO_ 200 E: 8 N1\n SG_ S3 m1M : 0|8@1+ (1,0) [0|0] \"\" N1\n SG_ S4 m2 : 8|8@1+ (1,0) [0|0] \"\" N1\n");
    const TSymbol &m = r.msg(100);
    EXPECT_EQ(m.Mux.MuxType, mtMux);
    EXPECT_EQ(m.Mux.sName, QStringLiteral("S1"));
    EXPECT_EQ(m.Mux.nLength, 4);
    ASSERT_EQ(m.Mux.Muxs.size(), 1u);
    const TVariable &s2 = m.Mux.Muxs[0].Vars.at(0);
    EXPECT_EQ(m.Mux.Muxs[0].nValue, 1);
    EXPECT_TRUE(s2.fSigned);
    EXPECT_EQ(s2.dFactor, 0.5);
    EXPECT_EQ(s2.dOffset, -10);
    EXPECT_EQ(s2.sUnit, QStringLiteral("km/h"));
    ASSERT_EQ(m.Mux.GlVars.size(), 3u);
    EXPECT_EQ(m.Mux.GlVars[0].nStart, 0);
    EXPECT_EQ(m.Mux.GlVars[1].nStart, 8);
    EXPECT_EQ(m.Mux.GlVars[2].nStart, 7);
    // Both receivers link to the multiplexer and the signal in it.
    for (const TNetwork &n : r.nodes) {
        ASSERT_FALSE(n.SymLnks.empty()) << n.sName.toStdString();
        const TSymLink &link = n.SymLnks[0];
        ASSERT_EQ(link.MuxLnks.size(), 1u);
        EXPECT_EQ(link.MuxLnks[0].VarLnks.size(), 1u);
    }
    const TSymbol &e = r.msg(200);
    EXPECT_EQ(e.Mux.MuxType, mtExtMux);
    ASSERT_EQ(e.Mux.Muxs.size(), 1u);  // S3 dropped, S4 kept
    EXPECT_EQ(e.Mux.Muxs[0].Vars[0].sName, QStringLiteral("S4"));
}

TEST(DbcReader, ACopiedModelOwnsItsSwitchLines)
{
    // The switch line is held apart from the message: a copy must take its
    // own, both when made and when assigned over a model that has one.
    TRead r = read(kSwitchBody);
    const std::string listing = r.dump();
    ASSERT_NE(listing.find("S Sw 0 2 le u"), std::string::npos) << listing;
    TRead made;
    made.model = r.model;
    made.nodes = r.nodes;
    TRead assigned = read(kHead + "BO_ 100 M: 8 N1\n SG_ Other M : 4|2@1+ (1,0) [0|0] \"\" N2\n");
    assigned.model = r.model;
    assigned.nodes = r.nodes;
    r.model.Clear();
    r.nodes.clear();
    EXPECT_EQ(made.dump(), listing);
    EXPECT_EQ(assigned.dump(), listing);
    TRead moved;
    moved.model = std::move(made.model);
    moved.nodes = assigned.nodes;
    EXPECT_EQ(moved.dump(), listing);
}

namespace {

// Two reads of one text by both ways: the same listing, the same error
// place and as many messages (false when the messages cannot be compared).
bool readAlike(const TRead &a, const TRead &b, const char *line)
{
    EXPECT_EQ(a.dump(), b.dump()) << line;
    EXPECT_EQ(a.error.Line, b.error.Line) << line;
    EXPECT_EQ(a.error.Column, b.error.Column) << line;
    EXPECT_EQ(a.model.GlSyms.size(), b.model.GlSyms.size()) << line;
    return a.model.GlSyms.size() == b.model.GlSyms.size();
}

// Reads a text both ways: with blanks after each keyword (the quick way) and
// with a comment as wide (the token way; error columns stay alike), each
// ending plainly and before another message; check gets reads that are alike.
template <class F>
void readBothWays(const QByteArray &text, std::initializer_list<const char *> keywords, const char *line, F &&check)
{
    QByteArray quick = text, tokens = text;
    for (const char *k : keywords) {
        quick.replace(k, QByteArray(k) + "    ");
        tokens.replace(k, QByteArray(k) + "/**/");
    }
    for (const QByteArray &tail : {QByteArray(), QByteArray("\nBO_ 200 N: 8 N1")}) {
        const TRead a = read(quick + tail), b = read(tokens + tail);
        if (readAlike(a, b, line))
            check(a, b);
    }
}

} // namespace

// Common signal lines are read straight from the bytes; a comment after the
// keyword sends the same line through the tokens. Both must agree on every
// shape, also on what follows the line.
TEST(DbcReader, SignalLinesReadAlikeBothWays)
{
    const char *const lines[] = {
        " SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1,N2",
        " SG_ A M : 0|4@1+ (1,0) [0|15] \"\" N2\n SG_ B m3 : 8|8@0- (0.5,-10) [-1|1] \"km/h\" N1",
        " SG_ A m12345678901234567890 : 0|8@1+ (1,0) [0|0] \"\" N1",
        " SG_ A m1M : 0|8@1+ (1,0) [0|0] \"\" N1\n SG_ B x : 8|8@1+ (1,0) [0|0] \"\" N1",
        "\tSG_\tA:0|8@1-\t(1E+038,-1e-5) [ -0 | 0 ] \"u\"\tN2 , N1\r",
        " SG_ A : 1A|8@1+ (1,0) [0|0] \"\" N1\n SG_ B : 1.5|8@1+ (1,0) [0|0] \"\" N1",
        " SG_ A : 0|8@1+(2,3)[4|5]\"\"N1",
        " SG_ A : 0|8@1+ (1.0F,0) [0|0] \"\" N1\n SG_ B : 0|8@1+ (1,0) [0|0] \"a\"\"b\" N1",
        " SG_ A : 0|8@1+ (1,0) [0|0] \"\xC2\xB0" "C\" N1\n SG_ B : 0|8@1+ (1,0) [0|0] \"\xB0" "C\" N1",
        " SG_ A : 0|8@1+ (1,0) [0|0] \"a unit text longer than thirty-two bytes\" N1",
        " SG_ ABh : 0|8@1+ (1,0) [0|0] \"\" N1\n SG_ BO_ : 0|8@1+ (1,0) [0|0] \"\" N1",
        " SG_ A : 0|8@1+ (1,0) [0|0] \"\" Vector__XXX N2\n SG_ B : 8|8@1+ (1,0) [0|0] \"\" N1 Other,N2",
        " SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1 BO_ 7 Late: 8 N2",
        " SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1;\n SG_ B : 8|8@1+ (1,0) [0|0] \"\\\"\" N2",
        " SG_ A : 0|8@1 + (1,0) [0|0] \"\" N1\n SG_ B : 8|8@1+ (1,0) [0|0] \"\" N\xC3\xA9",
        " SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1 // the end",
        " SG_ A : 99999999999|8@1+ (1,0) [0|0] \"\" N1",
        // Names read sixteen bytes at a time: about that long, and with what
        // ends them at either side of the sixteenth byte.
        " SG_ ABCDEFGHIJKLMNO : 0|8@1+ (1,0) [0|0] \"\" N1\n SG_ ABCDEFGHIJKLMNOP : 8|8@1+ (1,0) [0|0] \"\" N1\n"
        " SG_ ABCDEFGHIJKLMNOPQ : 16|8@1+ (1,0) [0|0] \"\" N1\n SG_ A_2345678901234567890123456789_z : 24|8@1+ (1,0) [0|0] \"\" N1",
        " SG_ ABCDEFGHIJKLMNO\xC3\xA4 : 0|8@1+ (1,0) [0|0] \"\" N1\n SG_ ABCDEFGHIJKLMNOP\xC3\xA4 : 8|8@1+ (1,0) [0|0] \"\" N1\n"
        " SG_ ABCDEFGHIJKLMN` : 16|8@1+ (1,0) [0|0] \"\" N1\n SG_ ABCDEFGHIJKLMNOPQRSTUVWXYZ[ : 24|8@1+ (1,0) [0|0] \"\" N1",
        " SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1\n SG_ ABCDEFGHIJ_0123",
        // Receivers repeated from the line before, and ones that only look alike.
        " SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1,N2\n SG_ B : 8|8@1+ (1,0) [0|0] \"\" N1,N2\n"
        " SG_ C : 16|8@1+ (1,0) [0|0] \"\" N1\n SG_ D : 24|8@1+ (1,0) [0|0] \"\" N1,N2x\n"
        " SG_ E : 32|8@1+ (1,0) [0|0] \"\" N1,N2x\r\n SG_ F : 40|8@1+ (1,0) [0|0] \"\" N2",
        // Lists as long as the words they are compared by, apart in one byte.
        " SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1,N2,N1,N2\n SG_ B : 8|8@1+ (1,0) [0|0] \"\" N1,N2,N2,N2\n"
        " SG_ C : 16|8@1+ (1,0) [0|0] \"\" N1,N2\n SG_ D : 24|8@1+ (1,0) [0|0] \"\" N1 N2\n"
        " SG_ E : 32|8@1+ (1,0) [0|0] \"\" N2,N1,N2\n SG_ F : 40|8@1+ (1,0) [0|0] \"\" N2,N2,N2\n"
        " SG_ G : 48|8@1+ (1,0) [0|0] \"\" N1,N2,N1,N2,N1,N2\n SG_ H : 56|8@1+ (1,0) [0|0] \"\" N1,N2,N1,N1,N1,N2",
        // A line that only the tokens read (an escape in the unit) between two alike.
        " SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1,N2\n SG_ B : 8|8@1+ (1,0) [0|0] \"a\\\"b\" N2\n"
        " SG_ C : 16|8@1+ (1,0) [0|0] \"\" N1,N2",
    };
    // Whole texts: nodes named by signal lines before the node line are
    // looked up again after it.
    const char *const texts[] = {
        "BO_ 100 M: 8 N1\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1\nBU_: N1\nBO_ 200 N: 8 N1\n SG_ B : 0|8@1+ (1,0) [0|0] \"\" N1",
    };
    std::vector<QByteArray> cases;
    for (const char *line : lines)
        cases.push_back(kHead + "BO_ 100 M: 8 N1\n" + line);
    for (const char *text : texts)
        cases.emplace_back(text);
    for (const QByteArray &quick : cases) {
        const char *line = quick.constData();
        QByteArray tokens = quick;
        tokens.replace("SG_", "SG_ /**/");
        for (const QByteArray &tail : {QByteArray(), QByteArray("\nCM_ SG_ 100 A \"c\";\nCM_ \"open"),
                                       QByteArray("\n SG_ Z : 0|8@1+ (1,0) [0|0] \"\" N1")}) {
            const TRead a = read(quick + tail), b = read(tokens + tail);
            if (!readAlike(a, b, line))
                continue;
            for (std::size_t i = 0; i < a.model.GlSyms.size(); ++i) {
                const TMuxObject &x = a.model.GlSyms[i].Mux, &y = b.model.GlSyms[i].Mux;
                EXPECT_EQ(x.MuxType, y.MuxType) << line;
                ASSERT_EQ(x.GlVars.size(), y.GlVars.size()) << line;
                for (std::size_t k = 0; k < x.GlVars.size(); ++k)
                    EXPECT_EQ(x.GlVars[k].sComment, y.GlVars[k].sComment) << line;
            }
        }
    }
}

// Message lines of the common shape are read straight from the bytes too;
// the same line behind a comment goes through the tokens. Both must agree on
// the messages kept (numbers, names, lengths, a number met again), their
// senders' links, the shapes left to the tokens and what follows the line.
TEST(DbcReader, MessageLinesReadAlikeBothWays)
{
    const char *const lines[] = {
        "BO_ 101 A: 8 N1\nBO_ 102 B : 4 N2\nBO_ 103 C:0 N1\nBO_\t104\tD\t:\t64\tN2\t\r",
        "BO_ 2147483749 Ext: 8 N1\nBO_ 0101 Zeros: 8 N1\nBO_ 65h Hex: 8 N1\nBO_ $66 Dollar: 8 N1",
        "BO_ 99999999999999999999 Large: 8 N1\nBO_ 4294967397 Wide: 8 N1\nBO_ -5 Minus: 8 N1",
        "BO_ 101 A: 1785 N1\nBO_ 102 B: 1786 N1\nBO_ 103 C: 1234567890 N1\nBO_ 104 D: -1 N1\nBO_ 105 E: 8h N1",
        "BO_ 101 A: 8 Vector__XXX\nBO_ 102 B: 8 Other\nBO_ 103 C: 8 N\xC3\xA9\nBO_ 104 D: 8 N1 N2",
        "BO_ 101 A: 8\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" N2\nBO_ 102 B: 8 SG_\nBO_ 103 C: 8 N1 // note",
        "BO_ 101 SG_: 8 N1\nBO_ 102 FFh: 8 N1\nBO_ 103 \xC3\xA4: 8 N1\nBO_ 104 D:: 8 N1\nBO_ 105 E 8 N1",
        "BO_ 100 Again: 2 N2\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" N1\nBO_ 101 A: 8 N1\nBO_ 101 B: 4 N2",
        "BO_ 101 A: 8 N1 /* open",
    };
    for (const char *line : lines) {
        readBothWays(kSwitchBody + line, {"BO_ ", "BO_\t"}, line, [&](const TRead &a, const TRead &b) {
            for (std::size_t i = 0; i < a.model.GlSyms.size(); ++i) {
                const TSymbol &x = a.model.GlSyms[i], &y = b.model.GlSyms[i];
                EXPECT_EQ(x.sName, y.sName) << line;
                EXPECT_EQ(x.dbcId(), y.dbcId()) << line;
                EXPECT_EQ(x.nDLC, y.nDLC) << line;
            }
            ASSERT_EQ(a.nodes.size(), b.nodes.size()) << line;
            for (std::size_t n = 0; n < a.nodes.size(); ++n) {
                ASSERT_EQ(a.nodes[n].SymLnks.size(), b.nodes[n].SymLnks.size()) << line;
                for (std::size_t k = 0; k < a.nodes[n].SymLnks.size(); ++k) {
                    EXPECT_EQ(a.nodes[n].SymLnks[k].nIdx, b.nodes[n].SymLnks[k].nIdx) << line;
                    EXPECT_EQ(a.nodes[n].SymLnks[k].xfDirect, b.nodes[n].SymLnks[k].xfDirect) << line;
                    EXPECT_EQ(a.nodes[n].SymLnks[k].GlVarLnks.size(), b.nodes[n].SymLnks[k].GlVarLnks.size()) << line;
                }
            }
        });
    }
}

// Comment lines of the common shape are read straight from the bytes too;
// the same line behind a comment goes through the tokens. Both must agree on
// every shape: message, signal and switch comments, ids that name no message,
// escapes, texts over two lines, and what follows the line.
TEST(DbcReader, CommentLinesReadAlikeBothWays)
{
    const char *const lines[] = {
        "CM_ BO_ 100 \"message\";\nCM_ SG_ 100 A \"plain\";\nCM_ SG_ 100 sw \"switch\";",
        "CM_ SG_ 100 a \"case\" ;\nCM_ SG_ 100 B \"muxed\";\nCM_ SG_ 100 Idle \"mux name\";",
        "CM_ BO_\t100\t\"tabs\";\nCM_ BO_ 0100 \"zeros\";\nCM_ BO_ 64h \"hex\";\nCM_ BO_ $64 \"dollar\";",
        "CM_ BO_ 101 \"no such message\";\nCM_ BO_ 99999999999999999999 \"too large\";",
        "CM_ SG_ 100 A \"two\nlines\";\nCM_ SG_ 100 A \"a\\\"b\";\nCM_ SG_ 100 A \"q\"\"q\";",
        "CM_ SG_ 100 A \"\xC3\xA4 \xE4 cr\rin\";\nCM_ SG_ 100 A \"back\\\\\";",
        "CM_ SG_ 100 A \"x\" // note\n;\nCM_ SG_ 100 A\n\"next line\";",
        "CM_ SG_ 100 BO_ \"keyword\";\nCM_ SG_ 100 FFh \"hex name\";\nCM_ SG_ 100 A 5;",
        "cm_ bo_ 100 \"lower\";\nCM_ \"database\";\nCM_ BU_ N1 \"node\";\nCM_ SG_ 100 A \"open",
        // Long numbers and texts, with what ends or escapes a text at either
        // side of eight bytes.
        "BO_ 2147483748 E: 8 N1\nCM_ BO_ 2147483748 \"ten\";\nCM_ BO_ 12345678 \"eight\";\nCM_ BO_ 2147483748x \"x\";"
        "\nCM_ BO_ 1234567890123456789012 \"long\";\nCM_ BO_ 0000000100 \"zeros\";",
        "CM_ SG_ 100 A \"1234567\\\"89abcdefgh\";\nCM_ SG_ 100 A \"123456789abcdef\x7F-\";\nCM_ SG_ 100 A \"12345678\\\\\";",
        "CM_ SG_ 100 A \"1234567\t89abcdefgh\";\nCM_ SG_ 100 A \"12345678\xC3\xA4xyz\";\nCM_ SG_ 100 A \"abcdefgh\r\nijklmnop\";",
        "CM_ SG_ 100 A \"12345678\"\"9\";\nCM_ SG_ 100 A \"abcdefgh\"; CM_ SG_ 100 A \"12345678901234",
        // And at either side of sixteen, read at once.
        "CM_ SG_ 100 A \"123456789abcdef\\\"g\";\nCM_ SG_ 100 A \"123456789abcdefg\\\"\";\nCM_ SG_ 100 A \"123456789abcde\xC3\xA4\";",
        "CM_ SG_ 100 A \"123456789abcdefghijklmnopqrstu\tv\";\nCM_ SG_ 100 A \"123456789abcdefghijklmnopqrstuv\";",
        "CM_ SG_ 100 A \"123456789abcdefghijklmnopqrstuvwxyz~\x7F\";\nCM_ SG_ 100 A \"123456789abcdef",
    };
    for (const char *line : lines) {
        readBothWays(kSwitchBody + line, {"CM_ ", "cm_ "}, line, [&](const TRead &a, const TRead &b) {
            for (std::size_t i = 0; i < a.model.GlSyms.size(); ++i) {
                const TSymbol &x = a.model.GlSyms[i], &y = b.model.GlSyms[i];
                EXPECT_EQ(x.sComment, y.sComment) << line;
                EXPECT_EQ(x.Mux.sComment, y.Mux.sComment) << line;
                ASSERT_EQ(x.Mux.GlVars.size(), y.Mux.GlVars.size()) << line;
                for (std::size_t k = 0; k < x.Mux.GlVars.size(); ++k)
                    EXPECT_EQ(x.Mux.GlVars[k].sComment, y.Mux.GlVars[k].sComment) << line;
                ASSERT_EQ(x.Mux.Muxs.size(), y.Mux.Muxs.size()) << line;
                for (std::size_t m = 0; m < x.Mux.Muxs.size(); ++m)
                    for (std::size_t k = 0; k < x.Mux.Muxs[m].Vars.size(); ++k)
                        EXPECT_EQ(x.Mux.Muxs[m].Vars[k].sComment, y.Mux.Muxs[m].Vars[k].sComment) << line;
            }
        });
    }
}

// Value table lines of the common shape are read straight from the bytes
// too; the same line behind a comment goes through the tokens. Both must
// agree on the tables kept, their names (the shared counter included), which
// signal or switch names them, and on shapes left to the tokens.
TEST(DbcReader, ValueLinesReadAlikeBothWays)
{
    const char *const lines[] = {
        "VAL_ 100 A 0 \"Off\" 1 \"On\" ;\nVAL_ 100 B -1 \"Minus\" 2 \"Two\";\nVAL_ 100 Sw 0 \"Idle\" 1 \"Run\" ;",
        "VAL_ 100 A 0 \"x\" ;\nVAL_ 100 A 1 \"again\" ;\nVAL_ 101 A 2 \"no message\" ;\nVAL_ 100 a 3 \"case\" ;",
        "VAL_ 100 A 0 \"Same\" 1 \"Table\" ;\nVAL_ 100 B 0 \"Same\" 1 \"Table\" ;\nVAL_ 100 Idle 0 \"mux name\" ;",
        "VAL_\t100\tA\t0\t\"tabs\"\t;\nVAL_ 0100 A 0 \"zeros\" ;\nVAL_ 64h A 0 \"hex id\" ;\nVAL_ $64 B 0 \"dollar\" ;",
        "VAL_ 100 A 5h \"hex\" 1.5 \"float\" 2 \"two\" ;\nVAL_ 100 B 1 2 \"no text\" 3 \"x\" ;",
        "VAL_ 100 A 99999999999999999999 \"too large\" ;",
        "VAL_ 99999999999999999999 A 0 \"large id\" ;\nVAL_ 100 B 0 \"\" 1 \"a text longer than thirty-two bytes\" ;",
        "VAL_ 100 A 0 \"\xC3\xA4\" 1 \"\xE4\" 2 \"cr\rin\" ;\nVAL_ 100 B 0 \"a\\\"b\" 1 \"q\"\"q\" ;",
        "VAL_ 100 A 0 \"two\nlines\" ;\nVAL_ 100 B 0 \"x\" // note\n;\nVAL_ 100 Sw\n0 \"next line\" ;",
        "VAL_ 100 BO_ 0 \"keyword\" ;\nVAL_ 100 FFh 0 \"hex name\" ;\nVAL_ 100 A ;\nval_ 100 B 0 \"lower\" ;",
        "VAL_ 100 A 0 \"no semicolon\"\nVAL_ 100 B 0\"close\" 1 \"x\";VAL_ 100 Sw 0 \"Idle\" ;",
        "VAL_ 100 A 0 \"open",
    };
    for (const char *line : lines) {
        readBothWays(kSwitchBody + line, {"VAL_ ", "VAL_\t", "val_ "}, line, [&](const TRead &a, const TRead &b) {
            ASSERT_EQ(a.model.Enums.size(), b.model.Enums.size()) << line;
            for (std::size_t i = 0; i < a.model.Enums.size(); ++i) {
                const TEnumLink &x = a.model.Enums[i], &y = b.model.Enums[i];
                EXPECT_EQ(x.sEnumName, y.sEnumName) << line;
                ASSERT_EQ(x.Values.size(), y.Values.size()) << line;
                for (std::size_t k = 0; k < x.Values.size(); ++k) {
                    EXPECT_EQ(x.Values[k].nOrdinal, y.Values[k].nOrdinal) << line;
                    EXPECT_EQ(x.Values[k].sValue, y.Values[k].sValue) << line;
                }
            }
            for (std::size_t i = 0; i < a.model.GlSyms.size(); ++i) {
                const TMuxObject &x = a.model.GlSyms[i].Mux, &y = b.model.GlSyms[i].Mux;
                EXPECT_EQ(x.sEnumName, y.sEnumName) << line;
                ASSERT_EQ(x.GlVars.size(), y.GlVars.size()) << line;
                for (std::size_t k = 0; k < x.GlVars.size(); ++k)
                    EXPECT_EQ(x.GlVars[k].sEnumName, y.GlVars[k].sEnumName) << line;
                ASSERT_EQ(x.Muxs.size(), y.Muxs.size()) << line;
                for (std::size_t m = 0; m < x.Muxs.size(); ++m) {
                    EXPECT_EQ(x.Muxs[m].sName, y.Muxs[m].sName) << line;
                    for (std::size_t k = 0; k < x.Muxs[m].Vars.size(); ++k)
                        EXPECT_EQ(x.Muxs[m].Vars[k].sEnumName, y.Muxs[m].Vars[k].sEnumName) << line;
                }
            }
        });
    }
}

// Attribute value lines of messages and signals are read straight from the
// bytes too; the same line behind a comment goes through the tokens. Both
// must agree on what each attribute sets, also for values that do not fit,
// objects that do not want the attribute and shapes left to the tokens.
TEST(DbcReader, AttributeLinesReadAlikeBothWays)
{
    const char *const lines[] = {
        "BA_ \"GenMsgCycleTime\" BO_ 100 50;\nBA_ \"GenSigStartValue\" SG_ 100 A 7;\nBA_ \"GenSigStartValue\" SG_ 100 B 2.5;",
        "BA_ \"GenSigStartValue\" SG_ 100 Sw 1;\nBA_ \"GenSigStartValue\" SG_ 100 Idle 1;\nBA_ \"GenSigStartValue\" SG_ 101 A 1;",
        "BA_ \"VFrameFormat\" BO_ 100 1;\nBA_ \"CANFD_BRS\" BO_ 100 0;\nBA_ \"SigType\" SG_ 100 A 1;\nBA_ \"SigType\" SG_ 100 B 5;",
        "BA_ \"GenMsgCycleTime\" BO_ 100 -5;\nBA_ \"GenMsgCycleTime\" BO_ 100 99999999999;\nBA_ \"CANFD_BRS\" BO_ 100 1.5;",
        "BA_ \"GenMsgCycleTime\" BO_ 100 64h;\nBA_ \"GenMsgCycleTime\" BO_ 64h 5;\nBA_ \"GenSigStartValue\" SG_ 100 A 1e3;",
        "BA_ \"GenSigStartValue\" SG_ 100 A -1.5E-2;\nBA_ \"GenSigStartValue\" SG_ 100 B 1.;\nBA_ \"GenSigStartValue\" SG_ 100 Sw 2.5F;",
        "BA_ \"GenSigStartValue\" SG_ 100 A \"12\";\nBA_ \"BusType\" \"CAN FD\";\nBA_ \"ProtocolType\" \"J1939\";",
        "BA_ \"SPN\" SG_ 100 A 1234;\nBA_ \"GenMsgCycleTime\" SG_ 100 A 5;\nBA_ \"GenSigStartValue\" BO_ 100 5;",
        "BA_\t\"GenMsgCycleTime\"\tBO_\t100\t20\t;\nBA_ \"genmsgcycletime\" BO_ 0100 30;\nba_ \"GenMsgCycleTime\" BO_ 100 40;",
        "BA_ \"GenMsgCycleTime\" BO_ 100 50\n;\nBA_ \"GenMsgCycleTime\" BO_ 100 60 // note\n;\nBA_ \"GenMsgCycleTime\" BO_ 100 70;BA_ \"GenMsgCycleTime\" BO_ 100 80;",
        "BA_ \"Gen\xC3\xA4\" BO_ 100 5;\nBA_ \"a\\\"b\" BO_ 100 5;\nBA_ \"GenSigStartValue\" SG_ 100 BO_ 5;\nBA_ \"GenSigStartValue\" SG_ 100 FFh 5;",
        "BA_ \"GenMsgCycleTime\" BU_ N1 5;\nBA_ \"GenMsgCycleTime\" BO_ 100;\nBA_ \"GenMsgCycleTime\" BO_ 99999999999999999999 5;",
        "BA_ \"GenMsgCycleTime\" BO_ 100 5",
        // Start values at and beyond 32 bits, and other ways to write a whole number.
        "BA_ \"GenSigStartValue\" SG_ 100 A -7;\nBA_ \"GenSigStartValue\" SG_ 100 B 2147483648;",
        "BA_ \"GenSigStartValue\" SG_ 100 A -2147483648;\nBA_ \"GenSigStartValue\" SG_ 100 B 007;",
        "BA_ \"GenSigStartValue\" SG_ 100 A -0;\nBA_ \"GenSigStartValue\" SG_ 100 B 99999999999999999999;",
    };
    const QByteArray body = kSwitchBody
                            + "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\";\n"
                              "BA_DEF_ BO_ \"CANFD_BRS\" ENUM \"0\",\"1\";\n"
                              "BA_DEF_ SG_ \"SigType\" ENUM \"Default\",\"ASCII\";\n";
    auto sameVariable = [](const TVariable &x, const TVariable &y, const char *line) {
        EXPECT_EQ(x.oDefaultValue, y.oDefaultValue) << line;
        EXPECT_EQ(x.oDefaultValue.typeId(), y.oDefaultValue.typeId()) << line;  // a whole number stays one
        EXPECT_EQ(x.dDataType, y.dDataType) << line;
        EXPECT_EQ(x.nSPN, y.nSPN) << line;
    };
    for (const char *line : lines) {
        readBothWays(body + line, {"BA_ ", "BA_\t", "ba_ "}, line, [&](const TRead &a, const TRead &b) {
            EXPECT_EQ(a.model.Bus.Type, b.model.Bus.Type) << line;
            EXPECT_EQ(a.model.Protocol.Type, b.model.Protocol.Type) << line;
            for (std::size_t i = 0; i < a.model.GlSyms.size(); ++i) {
                const TSymbol &x = a.model.GlSyms[i], &y = b.model.GlSyms[i];
                EXPECT_EQ(x.Mux.CycleTime.IsDefined, y.Mux.CycleTime.IsDefined) << line;
                EXPECT_EQ(x.Mux.CycleTime.nValue, y.Mux.CycleTime.nValue) << line;
                EXPECT_EQ(x.Type_, y.Type_) << line;
                EXPECT_EQ(x.fBRS, y.fBRS) << line;
                ASSERT_EQ(bool(x.Mux.Switch), bool(y.Mux.Switch)) << line;
                if (x.Mux.Switch) {
                    sameVariable(x.Mux.Switch->Var, y.Mux.Switch->Var, line);
                    EXPECT_EQ(x.Mux.Switch->Receivers, y.Mux.Switch->Receivers) << line;
                }
                ASSERT_EQ(x.Mux.GlVars.size(), y.Mux.GlVars.size()) << line;
                for (std::size_t k = 0; k < x.Mux.GlVars.size(); ++k)
                    sameVariable(x.Mux.GlVars[k], y.Mux.GlVars[k], line);
                ASSERT_EQ(x.Mux.Muxs.size(), y.Mux.Muxs.size()) << line;
                for (std::size_t m = 0; m < x.Mux.Muxs.size(); ++m)
                    for (std::size_t k = 0; k < x.Mux.Muxs[m].Vars.size(); ++k)
                        sameVariable(x.Mux.Muxs[m].Vars[k], y.Mux.Muxs[m].Vars[k], line);
            }
        });
    }
}

// Short decimals take a shortcut; every text must still give the nearest double.
TEST(DbcReader, NumbersReadToTheNearestDouble)
{
    for (const char *text : {"0.1", "0.125", "-40", "-0", "1.", "3.0000000000001", "123456789012345",
                             "1234567890123456", "0.000000000000001", "9007199254740993", "1e-5", "2.5E+3",
                             "0.30000000000000004", "-999999999999999.9"}) {
        const QByteArray line = QByteArray(" SG_ A : 0|8@1+ (") + text + ",0) [0|0] \"\" N1";
        const TRead r = read(kHead + "BO_ 1 M: 8 N1\n" + line);
        ASSERT_EQ(r.msg(1).Mux.GlVars.size(), 1u) << text;
        const double want = std::strtod(text, nullptr);
        EXPECT_EQ(std::memcmp(&r.msg(1).Mux.GlVars[0].dFactor, &want, sizeof want), 0) << text;
    }
}

TEST(DbcReader, ValueTablesAreSharedAndNamed)
{
    const QByteArray text = kHead
                            + "BO_ 1 A: 8 N1\n SG_ Speed : 0|8@1+ (1,0) [0|0] \"\" N1\n SG_ Other : 8|8@1+ (1,0) [0|0] \"\" N1\n"
                              "BO_ 2 B: 8 N1\n SG_ Speed : 0|8@1+ (1,0) [0|0] \"\" N1\n SG_ Big : 8|32@1+ (1,0) [0|0] \"\" N1\n"
                              "VAL_ 1 Speed 0 \"Off\" 1 \"On\" ;\nVAL_ 1 Other 0 \"Off\" 1 \"On\" ;\n"
                              "VAL_ 2 Speed 0 \"Off\" 1 \"Ok\" ;\nVAL_ 2 Big 4294967295 \"max\" ;\n";
    const TRead on = read(text);
    ASSERT_EQ(on.model.Enums.size(), 3u);
    EXPECT_EQ(on.msg(1).Mux.GlVars[1].sEnumName, QStringLiteral("VtSig_Speed"));
    EXPECT_EQ(on.msg(2).Mux.GlVars[0].sEnumName, QStringLiteral("VtSig_Speed1"));
    EXPECT_EQ(on.model.Enums[2].Values[0].nOrdinal, 4294967295LL);
    TReadOptions off;
    off.OptimizeEnums = false;
    EXPECT_EQ(read(text, off).model.Enums.size(), 4u);
    // Plain concatenation of value and text made {1:"2a"} and {12:"a"} one table.
    const TRead print = read(kHead + "BO_ 1 A: 8 N1\n SG_ X : 0|8@1+ (1,0) [0|0] \"\" N1\n SG_ Y : 8|8@1+ (1,0) [0|0] \"\" N1\n"
                                     "VAL_ 1 X 1 \"2a\" ;\nVAL_ 1 Y 12 \"a\" ;\n");
    EXPECT_EQ(print.model.Enums.size(), 2u);
}

// Table names stay within 32 characters: a signal name that fills them, one
// that is cut, and each taken a second time (the shared counter is cut in).
TEST(DbcReader, ValueTableNamesAreCutToThirtyTwo)
{
    const QByteArray fills(26, 'F'), cut = QByteArray(26, 'C') + "X";
    QByteArray text = kHead;
    for (const char *id : {"1", "2"})
        text += QByteArray("BO_ ") + id + " M" + id + ": 8 N1\n SG_ " + fills + " : 0|8@1+ (1,0) [0|0] \"\" N1\n SG_ "
                + cut + " : 8|8@1+ (1,0) [0|0] \"\" N1\n";
    for (const char *id : {"1", "2"})
        text += QByteArray("VAL_ ") + id + " " + fills + " 0 \"" + id + "\" ;\nVAL_ " + id + " " + cut + " 1 \"" + id
                + "\" ;\n";
    const TRead r = read(text);
    const QString f = QString::fromLatin1("VtSig_" + fills), c = QString::fromLatin1("VtSig_" + cut);
    EXPECT_EQ(r.msg(1).Mux.GlVars[0].sEnumName, f);
    EXPECT_EQ(r.msg(1).Mux.GlVars[1].sEnumName, c.left(32));
    EXPECT_EQ(r.msg(2).Mux.GlVars[0].sEnumName, f.left(31) + u'1');
    EXPECT_EQ(r.msg(2).Mux.GlVars[1].sEnumName, c.left(31) + u'2');
}

TEST(DbcReader, SwitchTablesNameTheMultiplexers)
{
    const TRead r = read(kHead + "BO_ 1 A: 8 N1\n SG_ Sw M : 0|2@1+ (1,0) [0|0] \"\" N1\n SG_ V m0 : 8|8@1+ (1,0) [0|0] \"\" N1\n"
                         "VAL_ 1 Sw 0 \"Idle\" 1 \"idle\" 2 \"Run\" ;\n");
    const TMuxObject &mux = r.msg(1).Mux;
    ASSERT_EQ(mux.Muxs.size(), 3u);
    EXPECT_EQ(mux.Muxs[0].sName, QStringLiteral("Idle"));
    EXPECT_EQ(mux.Muxs[1].nValue, 1);
    EXPECT_EQ(mux.Muxs[1].sName, QStringLiteral("idle2"));
    EXPECT_EQ(mux.Muxs[2].sName, QStringLiteral("Run"));
}

// The comment, value and attribute lines find their signal by its name
// among names of the same length and last character: each line must reach
// the one signal whose name differs from the others in one place, wherever
// that place is (names compared a word at a time).
TEST(DbcReader, LinesFindTheSignalOfTheirName)
{
    for (const std::size_t length : {2, 7, 8, 9, 15, 16, 17, 24, 25}) {
        QByteArray lines = kHead + "BO_ 100 M: 8 N1\n";
        QByteArray comments;
        std::vector<QByteArray> names;
        for (std::size_t at = 0; at + 1 < length; ++at) {
            QByteArray name(qsizetype(length), 'a');
            name[qsizetype(at)] = 'b';
            names.push_back(name);
            lines += " SG_ " + name + " : " + QByteArray::number(qsizetype(at)) + "|1@1+ (1,0) [0|0] \"\" N1\n";
            comments += "CM_ SG_ 100 " + name + " \"" + QByteArray::number(qsizetype(at)) + "\";\n";
            comments += "VAL_ 100 " + name + " " + QByteArray::number(qsizetype(at)) + " \"v\" ;\n";
        }
        const TRead r = read(lines + comments);
        const std::vector<TVariable> &vars = r.msg(100).Mux.GlVars;
        ASSERT_EQ(vars.size(), names.size()) << length;
        for (std::size_t k = 0; k < vars.size(); ++k) {
            EXPECT_EQ(vars[k].sName, QString::fromLatin1(names[k])) << length;
            EXPECT_EQ(vars[k].sComment, QString::number(k)) << length << " " << k;
            EXPECT_FALSE(vars[k].sEnumName.isEmpty()) << length << " " << k;
        }
    }
}

TEST(DbcReader, CommentsAndAttributes)
{
    const QByteArray defs = "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\";\n"
                            "BA_DEF_ BO_ \"Same\" ENUM \"J1939PG\",\"reserved\",\"StandardCAN\",\"ExtendedCAN\";\n"
                            "BA_DEF_ BO_ \"CANFD_BRS\" ENUM \"0\",\"1\";\n"
                            "BA_DEF_ SG_ \"SigType\" ENUM \"Default\",\"Range\",\"RangeSigned\",\"ASCII\";\n";
    const QByteArray text = kHead
                            + "BO_ 100 A: 8 N1\n SG_ Sw M : 0|2@1+ (1,0) [0|0] \"\" N1\n SG_ Sig : 8|8@1+ (1,0) [0|0] \"\" N1\n"
                              " SG_ Txt : 16|8@1+ (1,0) [0|0] \"\" N1\n"
                              "BO_ 200 Long: 16 N1\n"
              + defs
              + "CM_ SG_ 100 Sig \"a\\\"b\";\nCM_ SG_ 100 Sw \"a\\\"b\";\nCM_ BO_ 100 \"tab\there\";\n"
                "BA_ \"VFrameFormat\" BO_ 100 3;\nBA_ \"VFrameFormat\" BO_ 200 3;\nBA_ \"SigType\" SG_ 100 Txt 3;\n"
                "BA_ \"SPN\" SG_ 100 Sig 190;\nBA_ \"CANFD_BRS\" BO_ 200 0;\nBA_ \"GenSigStartValue\" SG_ 100 Sig 0FFh;\n";
    const TRead no = read(text);
    const TSymbol &m = no.msg(100);
    EXPECT_EQ(m.Mux.GlVars[0].sComment, QStringLiteral("a\"b"));
    EXPECT_EQ(m.Mux.sComment, QStringLiteral("a\\\"b"));
    EXPECT_EQ(m.sComment, QStringLiteral("tabhere"));
    EXPECT_EQ(m.Type_, ftExtendedCAN);
    EXPECT_EQ(no.msg(200).Type_, ftJ1939PG);  // more than 8 bytes stays a parameter group
    EXPECT_EQ(m.Mux.GlVars[1].dDataType, dtString);
    EXPECT_EQ(m.Mux.GlVars[0].nSPN, 190);
    EXPECT_EQ(m.Mux.GlVars[0].oDefaultValue, QVariant(255));
    EXPECT_FALSE(no.msg(200).fBRS);
    EXPECT_TRUE(m.fBRS);  // no attribute: the database's default
    TReadOptions j1939;
    j1939.J1939Supported = true;
    EXPECT_EQ(read(text, j1939).msg(100).Type_, ftJ1939PG);
}

namespace {

// The largest room of a list of the model that holds more than twice what
// the list holds (as much is what growing a list by doubling leaves).
std::size_t largestLooseRoom(const TRead &r)
{
    std::size_t most = 0;
    auto note = [&](const auto &list) {
        if (list.capacity() > 2 * list.size())
            most = std::max(most, list.capacity());
    };
    for (const TSymbol &s : r.model.GlSyms) {
        note(s.Mux.GlVars);
        note(s.Mux.Muxs);
        for (const TMultiplexer &m : s.Mux.Muxs)
            note(m.Vars);
    }
    for (const TNetwork &n : r.nodes)
        for (const TSymLink &l : n.SymLnks) {
            note(l.GlVarLnks);
            note(l.MuxLnks);
            for (const TMuxLink &m : l.MuxLnks)
                note(m.VarLnks);
        }
    return most;
}

QByteArray signalLine(const QByteArray &name, const QByteArray &role, const QByteArray &receivers)
{
    return " SG_ " + name + role + " : 0|1@1+ (1,0) [0|0] \"\" " + receivers + "\n";
}

} // namespace

TEST(DbcReader, ListsClaimNoRoomThatTheirLinesDoNotFill)
{
    // Room for a message's lists comes from the lines after its message
    // line or from the message before; neither may make a short text claim
    // memory far beyond what it fills.
    QByteArray large = "BU_: N1 N2\nBO_ 1 Big: 8\n";  // read by tokens: no sender
    for (int i = 0; i < 300; ++i)
        large += signalLine("P" + QByteArray::number(i), "", "N1")
                 + signalLine("X" + QByteArray::number(i), " m" + QByteArray::number(i % 100), "N2");
    for (int i = 2; i < 40; ++i)
        large += "BO_ " + QByteArray::number(i) + " Small: 8\n" + signalLine("A", "", "N1")
                 + signalLine("B", " m1", "N2");
    QByteArray lookalikes = "BU_: N1\nBO_ 1 M: 8 N1\n" + signalLine("A", "", "N1");
    for (int i = 0; i < 5000; ++i)
        lookalikes += " SG_ this line is padded to look like a signal line\n";
    QByteArray receivers = "BU_:";
    QByteArray many = "BO_ 1 M: 8 N0\n";
    for (int i = 0; i < 200; ++i) {
        receivers += " N" + QByteArray::number(i);
        many += signalLine("S" + QByteArray::number(i), "", "N" + QByteArray::number(i));
    }
    const struct
    {
        const char *what;
        QByteArray text;
        std::size_t most;
    } cases[] = {
        {"short messages after a large one", large, 16},
        {"lines that only start like signal lines", lookalikes, 512},
        {"a long message with a link per signal", receivers + "\n" + many, 16},
    };
    for (const auto &c : cases) {
        const TRead r = read(c.text);
        ASSERT_FALSE(r.model.GlSyms.empty()) << c.what;
        EXPECT_LE(largestLooseRoom(r), c.most) << c.what;
    }
}

TEST(DbcReader, BrokenTextKeepsWhatWasRead)
{
    // A file cut short keeps what its last line gave and says where it ends.
    const TRead cut = read(kHead + "BO_ 1 A: 8 N1\n SG_ X : 0|8@1+ (1,0) [0|0] \"\" N1\n SG_ Y : 8|8@1+ (1,");
    EXPECT_EQ(cut.result, TReadResult::ReadWithErrors);
    EXPECT_EQ(cut.error.Message,
              QStringLiteral("The file ends inside a signal line: its remaining fields are missing on line 9"));
    EXPECT_EQ(cut.msg(1).Mux.GlVars.size(), 2u);

    const TRead open = read(kHead + "BO_ 1 A: 8 N1\n SG_ X : 0|8@1+ (1,0) [0|0] \"\" N1\nCM_ BO_ 1 \"never closed;\n");
    EXPECT_EQ(open.result, TReadResult::ReadWithErrors);
    EXPECT_EQ(open.error.Message, QStringLiteral("Invalid string constant on line 9"));
    EXPECT_EQ(open.error.Column, 11);
    EXPECT_EQ(open.msg(1).Mux.GlVars.size(), 1u);

    const TRead overflow = read(kHead + "BO_ 1 A: 8 N1\n SG_ X : 0|8@1+ (1,0) [0|0] \"\" N1\n"
                                "VAL_ 1 X 99999999999999999999 \"big\" ;\n");
    EXPECT_EQ(overflow.result, TReadResult::ReadWithErrors);
    EXPECT_EQ(overflow.error.Line, 9);

    // Cut right after the byte order: nothing behind the text is read (the
    // fuzzer's find; an address checker sees the difference).
    for (const char *tail : {"0|4@0", "0|4@1+", "0|4@"}) {
        const TRead end = read(kHead + "BO_ 1 A: 8 N1\n SG_ S1 M : " + tail);
        EXPECT_EQ(end.result, TReadResult::ReadWithErrors) << tail;
        EXPECT_EQ(end.error.Line, 8) << tail;
        EXPECT_EQ(end.msg(1).Mux.sName, QStringLiteral("S1")) << tail;
    }

    // The largest start bits mirror without an overflow.
    const TRead far = read(kHead + "BO_ 1 A: 8 N1\n SG_ X : 2147483640|1@0+ (1,0) [0|0] \"\" N1\n"
                                   " SG_ Y : 2147483647|1@0+ (1,0) [0|0] \"\" N1\n");
    ASSERT_EQ(far.msg(1).Mux.GlVars.size(), 2u);
    EXPECT_EQ(far.msg(1).Mux.GlVars[0].nStart, 2147483647);
    EXPECT_EQ(far.msg(1).Mux.GlVars[1].nStart, 2147483640);

    QByteArray binary = kHead + "BO_ 1 A: 8 N1\n";
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919) & 0xFF));
    read(binary);  // must simply not crash
}

// A message line and a run of signal or comment lines pass from one line to
// the next without the tokens: the line count must still follow every line
// end, also for the line-length check, whatever ends a line and indents the
// next.
TEST(DbcReader, ErrorsAfterARunOfSignalLinesNameTheirLine)
{
    const QByteArray run = kHead + "BO_ 1 A: 8 N1 \r\n SG_ X : 0|8@1+ (1,0) [0|0] \"\" N1\n"
                           "\tSG_ Y : 8|8@1+ (1,0) [0|0] \"\" N1\r\n  SG_\tZ : 16|8@1+ (1,0) [0|0] \"\" N2\n";
    const TRead open = read(run + "CM_ BO_ 1 \"never closed;\n");
    EXPECT_EQ(open.error.Message, QStringLiteral("Invalid string constant on line 11"));
    EXPECT_EQ(open.error.Column, 11);
    EXPECT_EQ(open.msg(1).Mux.GlVars.size(), 3u);
    // Comment lines pass from one to the next the same way.
    const TRead comments = read(run + "CM_ SG_ 1 X \"x\" ;\r\nCM_ SG_ 1 Y \"y\";\n  CM_ BO_ 1 \"never closed;\n");
    EXPECT_EQ(comments.error.Message, QStringLiteral("Invalid string constant on line 13"));
    EXPECT_EQ(comments.error.Column, 13);
    EXPECT_EQ(comments.msg(1).Mux.GlVars[1].sComment, QStringLiteral("y"));

    TReadOptions small;
    small.MaxBufferSize = 16384;  // lines of up to 16382 bytes
    const QByteArray longLine = " SG_ W : 24|8@1+ (1,0) [0|0] \"" + QByteArray(16400, 'u') + "\" N1\n";
    // A signal line ends only where the next one starts: a fault there must
    // not take the signal before it along, read either way.
    for (const QByteArray &lines : {run, QByteArray(run).replace("SG_\tZ", "SG_/**/Z")}) {
        const TRead tooLong = read(lines + longLine, small);
        EXPECT_EQ(tooLong.result, TReadResult::ReadWithErrors);
        EXPECT_EQ(tooLong.error.Message, QStringLiteral("Line too long on line 11"));
        EXPECT_EQ(tooLong.msg(1).Mux.GlVars.size(), 3u) << lines.constData();
        const TRead unclosed = read(lines + "\"never closed\n");
        EXPECT_EQ(unclosed.error.Message, QStringLiteral("Invalid string constant on line 11"));
        EXPECT_EQ(unclosed.msg(1).Mux.GlVars.size(), 3u) << lines.constData();
    }
}

TEST(DbcFile, ResultsOfALoad)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.dbc");
    QFile(empty).open(QIODevice::WriteOnly);
    TDBCFile file;
    EXPECT_FALSE(file.LoadFromFile(empty));
    EXPECT_TRUE(file.Opened());
    EXPECT_EQ(file.LastError(), QStringLiteral("The file is empty"));
    EXPECT_FALSE(file.LoadFromFile(dir.filePath("missing.dbc")));
    EXPECT_FALSE(file.LastError().isEmpty());

    EXPECT_FALSE(file.LoadFromStream(kHead + "CM_ \"open"));
    EXPECT_EQ(file.Result(), TReadResult::ReadWithErrors);
    EXPECT_TRUE(file.Modified());
    EXPECT_TRUE(file.LoadFromStream(kHead));
    EXPECT_TRUE(file.OpenResult());
    EXPECT_EQ(file.Networks().size(), 2u);
}

// The window stops a running read from its own thread.
TEST(DbcFile, AStopEndsARunningRead)
{
    QByteArray big = kHead;
    for (int i = 0; i < 200000; ++i)
        big += "BO_ " + QByteArray::number(i + 1) + " M: 8 N1\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" N1\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("big.dbc");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(big);
    f.close();
    TDBCFile file;
    {
        TWorkThread thread(file, ttOpen, path);
        thread.Start();
        while (file.Percent() == 0 && !thread.IsFinished())
            std::this_thread::yield();
        file.SetUserTerminate(true);
        while (!thread.IsFinished())
            std::this_thread::yield();
    }
    EXPECT_TRUE(file.Opened());
    EXPECT_FALSE(file.OpenResult());
    EXPECT_EQ(file.Result(), TReadResult::Stopped);
    EXPECT_LT(file.SymbolObjects().GlSyms.size(), 200000u);
}

// A stop belongs to the run it was asked of: the export after a cancelled one
// writes the whole file, and a thread freed once its work is done (as its
// owner's continuation does) leaves no stop behind for the next save.
TEST(DbcFile, AStopDoesNotCarryOverToTheNextRun)
{
    TDBCFile file;
    ASSERT_TRUE(file.LoadFromStream(kHead + "BO_ 1 M: 8 N1\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" N1\n"));
    const QByteArray whole = file.WriteToBytes();
    QTemporaryDir dir;
    file.SetUserTerminate(true);  // as a cancelled export leaves it
    {
        TWorkThread thread(file, ttExport, dir.filePath("out.dbc"));
        thread.Start();
        while (!thread.IsFinished())
            std::this_thread::yield();
    }
    QFile out(dir.filePath("out.dbc"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), whole);
    QObject owner;
    auto thread = std::make_unique<TWorkThread>(file, ttExport, dir.filePath("again.dbc"));
    thread->Start(&owner, [&] { thread.reset(); });
    QElapsedTimer waited;
    waited.start();
    while (thread && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(thread);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("again.dbc")));
    bool complete = false;
    EXPECT_EQ(file.WriteToBytes(&complete), whole);
    EXPECT_TRUE(complete);
}

// The end of a load reaches its owner as a queued call on the owner's thread.
TEST(DbcFile, TheEndOfALoadIsQueuedToTheOwner)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("small.dbc");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kHead + "BO_ 1 M: 8 N1\n");
    f.close();
    TDBCFile file;
    QObject owner;
    bool called = false;
    bool openedWhenCalled = false;
    TWorkThread thread(file, ttImport, path);
    thread.Start(&owner, [&] {
        called = true;
        openedWhenCalled = file.Opened();
    });
    while (!thread.IsFinished())
        std::this_thread::yield();
    EXPECT_FALSE(called);  // not on the worker
    QCoreApplication::processEvents();
    EXPECT_TRUE(called);
    EXPECT_TRUE(openedWhenCalled);
    EXPECT_EQ(file.SymbolObjects().GlSyms.size(), 1u);
}
