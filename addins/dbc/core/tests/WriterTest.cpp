/*
 * Checks the DBC writer by building small models in memory and comparing the bytes that WriteDBC
 * returns, either whole or by searching for single lines. Other tests send text through ReadDBC
 * and WriteDBC, so that reader and writer must agree, and compare the number formatting with the
 * common formatter on fixed and generated values. The last test works on real files in a temporary
 * folder and covers stopped, failed and finished saves. The helpers at the top hold no state, so
 * each test builds its own model.
 */
#include "addins/dbc/core/DbcReader.h"
#include "addins/dbc/core/DbcWriter.h"
#include "addins/dbc/core/File_Impl.h"
#include "bench/dbc/DbcGenerator.h"
#include "common/Format.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace dbc;

namespace {

// A write that reports itself incomplete is recorded as a failure, but the text is still returned,
// so the caller's comparison also shows how far it got.
std::string write(TSymObject &model)
{
    TReadProgress progress;
    bool complete = false;
    const QByteArray bytes = WriteDBC(model, progress, complete);
    EXPECT_TRUE(complete);
    return bytes.toStdString();
}

// Comparisons are byte for byte. The breaks here are a line feed followed by a carriage return,
// while the attribute sections further down use plain line feeds, so neither can be made uniform
// without failing the exact tests.
const std::string kHeader = "VERSION \"\"\n\r\n\rNS_ :\n\rBS_:\n\rBU_: Vector__XXX\n\r";

// Fields not set here keep the defaults of TVariable, which the expected lines show as byte order
// @1, factor and offset (1,0), range [0|0] and an empty unit.
TVariable signal(const char *name, int start, int length)
{
    TVariable v;
    v.sName = QString::fromLatin1(name);
    v.nStart = start;
    v.nLength = length;
    v.fSigned = false;
    return v;
}

// The id is given without the extended mark. The writer adds that as bit 31: 0x18FEF100 with
// extended true becomes 0x98FEF100, printed as 2566844672, while 0x100 with extended false stays
// 256.
TSymbol message(std::int64_t id, bool extended, const char *name)
{
    TSymbol s;
    s.nCanID = id;
    s.fExtended = extended;
    s.sName = QString::fromLatin1(name);
    s.nDLC = 8;
    return s;
}

// The node list is filled by the read but not handed on: WriteDBC gets the model alone, so
// whatever should survive the trip has to be in the model.
QByteArray roundTrip(const QByteArray &text, TReadOptions options = {})
{
    TSymObject model;
    TNetworkNodes nodes;
    TReadProgress progress;
    TDbcError error;
    ReadDBC(text, options, model, nodes, progress, error);
    bool complete = false;
    return WriteDBC(model, progress, complete);
}

} // namespace

TEST(DbcWriter, AnEmptyModel)
{
    // Even without messages the bus type gets its definition, default and value. The cycle time
    // and start value attributes are absent here and appear in the next test, where a message and
    // a signal set them.
    TSymObject model;
    EXPECT_EQ(write(model), kHeader + "\nBA_DEF_  \"BusType\" STRING ;\n\nBA_DEF_DEF_  \"BusType\" \"CAN\";\n\n"
                                      "BA_ \"BusType\" \"CAN\";\n\n\n");
}

TEST(DbcWriter, SignalsCommentsAndQuotedTexts)
{
    TSymObject model;
    TSymbol s = message(0x18FEF100, true, "Eng");
    s.sComment = QStringLiteral("say \"hi\"");
    TVariable a = signal("A", 0, 8);
    // With this byte order the file gives the most significant bit as the start, so start 0 and
    // length 8 in the model are written as 7|8@0.
    a.fMotorola = true;
    // The inner quote gets a backslash. The final backslash is expected to vanish, since it would
    // otherwise stand before the closing quote and escape it.
    a.sUnit = QStringLiteral("in\"ch\\");
    a.dFactor = 0.125;
    a.dOffset = -40;
    // Expected as 1E-006, with a capital E and three exponent digits.
    a.dMax = 1e-6;
    TVariable b = signal("B", 8, 8);
    b.fSigned = true;
    // The table below is named with a small t, so the VAL_ line for B appears only if the link
    // between signal and table ignores case.
    b.sEnumName = QStringLiteral("T");
    // Only B has a start value, so only B gets a GenSigStartValue line. The definition and its
    // default of 0 are written once for the file.
    b.oDefaultValue = 5;
    s.Mux.GlVars = {a, b};
    s.Mux.CycleTime = {100, true};
    model.GlSyms.push_back(s);
    TEnumLink t;
    t.sEnumName = QStringLiteral("t");
    // 4294967295 does not fit a signed 32-bit integer and must not turn negative. The second text
    // already holds a backslash before its quote and must come out unchanged, not escaped twice.
    t.Values = {{0, QStringLiteral("Off")}, {4294967295LL, QStringLiteral("a\\\"b")}};
    model.Enums.push_back(t);
    EXPECT_EQ(write(model),
              kHeader
                  + "BO_ 2566844672 Eng: 8 Vector__XXX\n"
                    "SG_ A : 7|8@0+ (0.125,-40) [0|1E-006] \"in\\\"ch\" Vector__XXX\n"
                    "SG_ B : 8|8@1- (1,0) [0|0] \"\" Vector__XXX\n\n\r"
                    "CM_ BO_ 2566844672 \"say \\\"hi\\\"\";\n\n"
                    "BA_DEF_  \"BusType\" STRING ;\nBA_DEF_ BO_  \"GenMsgCycleTime\" INT 0 65535;\n"
                    "BA_DEF_ SG_  \"GenSigStartValue\" FLOAT -3.4E+038 3.4E+038;\n\n"
                    "BA_DEF_DEF_  \"BusType\" \"CAN\";\nBA_DEF_DEF_  \"GenMsgCycleTime\" 0;\n"
                    "BA_DEF_DEF_  \"GenSigStartValue\" 0;\n\n"
                    "BA_ \"BusType\" \"CAN\";\n\n"
                    "BA_ \"GenMsgCycleTime\" BO_ 2566844672 100;\n\n"
                    "BA_ \"GenSigStartValue\" SG_ 2566844672 B 5;\n\n"
                    "VAL_ 2566844672 B 0 \"Off\" 4294967295 \"a\\\"b\" ;\n\n");
}

// Texts are narrowed four characters at a time: one beyond ASCII at any
// place, inside or after a block of four, makes the whole text UTF-8.
TEST(DbcWriter, TextsBeyondAsciiAreWrittenInUtf8)
{
    // Nine characters make two blocks of four and one left over, so the loop visits each place in
    // a block as well as the remainder.
    for (qsizetype at = 0; at < 9; ++at) {
        QString name = QStringLiteral("abcdefghi");
        name[at] = QChar(0xE4);
        // The unit ends with the special character, so its length varies too: at 3 it is exactly
        // one full block, at 4 a block and one more character.
        const QString unit = name.left(at + 1);
        TSymObject model;
        TSymbol s = message(1, false, "M");
        TVariable v = signal("S", 0, 8);
        v.sName = name;
        v.sUnit = unit;
        s.Mux.GlVars = {v};
        model.GlSyms.push_back(s);
        const std::string text = write(model);
        EXPECT_NE(text.find("SG_ " + name.toStdString() + " : "), std::string::npos) << at;
        EXPECT_NE(text.find("\"" + unit.toStdString() + "\" "), std::string::npos) << at;
    }
}

TEST(DbcWriter, J1939AndFlexibleDataRate)
{
    TSymObject j;
    TSymbol pg = message(0x18FEF100, true, "PG");
    pg.Type_ = ftJ1939PG;
    TVariable v = signal("V", 0, 8);
    v.nSPN = 190;
    pg.Mux.GlVars = {v};
    j.GlSyms.push_back(pg);
    // The value 3 for VFrameFormat is the position of J1939PG in the ENUM list, counted from 0.
    // The ProtocolType lines come with the J1939 message and are absent from the plain CAN models
    // above.
    EXPECT_EQ(write(j), kHeader
                            + "BO_ 2566844672 PG: 8 Vector__XXX\nSG_ V : 0|8@1+ (1,0) [0|0] \"\" Vector__XXX\n\n\r\n"
                              "BA_DEF_  \"BusType\" STRING ;\nBA_DEF_  \"ProtocolType\" STRING ;\n"
                              "BA_DEF_ BO_  \"VFrameFormat\" ENUM  \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\";\n"
                              "BA_DEF_ SG_  \"SPN\" INT ;\n\n"
                              "BA_DEF_DEF_  \"BusType\" \"CAN\";\nBA_DEF_DEF_  \"ProtocolType\" \"J1939\";\n"
                              "BA_DEF_DEF_  \"VFrameFormat\" \"J1939PG\";\nBA_DEF_DEF_  \"SPN\" 0;\n\n"
                              "BA_ \"BusType\" \"CAN\";\nBA_ \"ProtocolType\" \"J1939\";\n\n"
                              "BA_ \"VFrameFormat\" BO_ 2566844672 3;\n\n"
                              "BA_ \"SPN\" SG_ 2566844672 V 190;\n\n\n");

    TSymObject fd;
    TSymbol a = message(0x100, false, "A");
    a.Type_ = ftStandardCAN_FD;
    // The default written for CANFD_BRS is 1, so only this message needs a line of its own. The
    // text searched for below runs straight from that line to the VFrameFormat lines, which proves
    // that message 257 has none.
    a.fBRS = false;
    a.nDLC = 64;
    TSymbol b = message(0x101, false, "B");
    b.Type_ = ftStandardCAN_FD;
    b.fBRS = true;
    fd.GlSyms = {a, b};
    const std::string out = write(fd);
    EXPECT_NE(out.find("BA_DEF_ BO_  \"CANFD_BRS\" ENUM  \"0\",\"1\";\n"), std::string::npos);
    EXPECT_NE(out.find("BA_DEF_DEF_  \"CANFD_BRS\" \"1\";\n"), std::string::npos);
    EXPECT_NE(out.find("BA_ \"BusType\" \"CAN FD\";\n\nBA_ \"CANFD_BRS\" BO_ 256 0;\n"
                       "BA_ \"VFrameFormat\" BO_ 256 14;\nBA_ \"VFrameFormat\" BO_ 257 14;\n\n"),
              std::string::npos)
        << out;
}

TEST(DbcWriter, LongValueTablesAreSplitOverLines)
{
    TSymObject model;
    TSymbol s = message(1, false, "M");
    TVariable v = signal("V", 0, 16);
    v.sEnumName = QStringLiteral("T");
    s.Mux.GlVars = {v};
    model.GlSyms.push_back(s);
    TEnumLink t;
    t.sEnumName = QStringLiteral("T");
    for (int i = 0; i < 200; ++i)
        t.Values.push_back({i, QStringLiteral("Value number %1").arg(i)});
    model.Enums.push_back(t);
    const std::string out = write(model);
    const std::size_t at = out.find("VAL_ 1 V ");
    // Must stop the test here, because substr throws when its start is npos.
    ASSERT_NE(at, std::string::npos);
    const std::string line = out.substr(at, out.find(";\n", at) - at);
    // The cut ends before the closing semicolon, so four breaks inside it mean that the table
    // covers at least five lines.
    EXPECT_GE(std::count(line.begin(), line.end(), '\n'), 4);
    const QByteArray back = roundTrip(QByteArray::fromStdString(out));
    // The reader has to join the broken lines again, and the writer has to break them at the same
    // places, or the text would not be found.
    EXPECT_NE(back.toStdString().find(line), std::string::npos);
}

// The writer's own %g must print what the common formatter prints.
TEST(DbcWriter, GeneralFloatEqualsTheCommonFormat)
{
    // Both 0 and -0.0 are listed because they compare equal yet differ in the sign bit.
    const double values[] = {0, 1, -1, 0.125, 0.1, -40.5, 1e-5, 1.5e-5, 9.99e-6, 1e-4, 123456.789, 1e14, 1e15,
                             1.23456789012345e14, 0.30000000000000004, 1.0 / 3, 2.675, 65535, -3.4e38, 3.4e38,
                             4294967295.0, 1e20, 1e-300, -0.0, 100.5, 655.35, 0.01};
    for (double v : values) {
        std::string out;
        AppendGeneralFloat(out, v);
        EXPECT_EQ(QString::fromStdString(out), Format(QStringLiteral("%g"), {v}, TFormatSettings::invariant()))
            << v;
    }
    // Decimals of every scale and digit count, near the edges of the
    // shortcuts, and doubles that are no short decimal at all.
    std::uint64_t seed = 12345;
    // Unsigned arithmetic wraps modulo 2^64, and the fixed seed gives the same sequence on every
    // run, so a failure can be repeated.
    auto next = [&] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL; };
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t r = next();
        const int scale = int(r % 12);
        // A whole number below 2000000000 divided by a power of ten: 1234567 with scale 3 gives
        // 1234.567.
        const double base = double((r >> 8) % 2000000000ULL) / std::pow(10.0, scale);
        double bits = 0;
        const std::uint64_t raw = next();
        std::memcpy(&bits, &raw, sizeof bits);
        // The sum and nextafter move slightly off the short decimal. For a base near 2000000000
        // the added 1e-9 is below the spacing of doubles and rounds away, while nextafter still
        // yields a different value.
        for (double v : {base, -base, base * 1e-3, base + 1e-9, std::nextafter(base, 1e300), bits}) {
            // Raw bit patterns can also be infinities or NaN, which are left out of the
            // comparison.
            if (!std::isfinite(v))
                continue;
            std::string out;
            AppendGeneralFloat(out, v);
            ASSERT_EQ(QString::fromStdString(out), Format(QStringLiteral("%g"), {v}, TFormatSettings::invariant()))
                << v;
        }
    }
}

TEST(DbcWriter, AWrittenFileReadsBackToTheSameBytes)
{
    // The literal with the degree sign is split before its C because a hex escape takes in every
    // hex digit that follows, and C is one.
    const QByteArray fixtures[] = {
        "BU_: N1\nBO_ 100 M: 8 N1\n SG_ Sw M : 0|2@1+ (1,0) [0|0] \"\" N1\n SG_ A m0 : 8|8@1+ (1,0) [0|0] \"\" N1\n"
        " SG_ A m1 : 8|8@1+ (2,0) [0|0] \"a\\\"b\\\\\" N1\nCM_ SG_ 100 Sw \"x\\\"y\";\n"
        "VAL_ 100 Sw 0 \"\" 1 \"\" 2 \"two\" ;\nVAL_ 100 A 0 \"z\"\"q\" ;\n",
        "BO_ 2566844672 E: 20 N1\n SG_ T : 7|16@0- (0.1,-3.5) [-10|10.5] \"\xC2\xB0" "C\" N1\n"
        "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\";\n"
        "BA_ \"VFrameFormat\" BO_ 2566844672 3;\nBA_ \"SPN\" SG_ 2566844672 T 100;\n"
        "BA_ \"GenSigStartValue\" SG_ 2566844672 T 1.5;\nSIG_VALTYPE_ 2566844672 T : 1;\n",
        "BO_ 1 F: 64 N1\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" N1\n"
        "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\",\"reserved\","
        "\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\","
        "\"reserved\",\"StandardCAN_FD\",\"ExtendedCAN_FD\";\nBA_DEF_DEF_ \"CANFD_BRS\" \"0\";\n"
        "BA_ \"VFrameFormat\" BO_ 1 14;\n",
        dbcbench::GenerateDbc(60),
        // Shapes the fuzzer found: multiplexed signals without a switch, switch
        // texts from two lines, a 0 character in a unit, a name that is no UTF-8.
        "BO_ 1 A: 8 N1\n SG_ X m1 : 0|8@1+ (1,0) [0|0] \"\" N1\n",
        "BO_ 1 A: 8 N1\n SG_ Sw M : 0|2@1+ (1,0) [0|0] \"\" N1\n SG_ V m1 : 8|8@1+ (1,0) [0|0] \"\" N1\n"
        "VAL_ 1 Sw 1 \"a\" ;\nVAL_ 1 Sw 0 \"A\" ;\n",
        "BO_ 1 A: 8 N1\n SG_ X : 0|8@1+ (1,0) [0|0] \"u\"#0 N1\n",
        "BO_ 1 \xC8\xDF\xB2\xCB: 8 N1\n",
        // An overlong UTF-8 form in a name: the name is Windows-1252 throughout.
        "BO_ 1 A: 8 N1\n SG_ S3\xE0\x92\x96\x9D : 0|8@1+ (1,0) [0|0] \"\" N1\n",
        // A multiplexed signal's table that the switch or a multiplexer's
        // name would take when read again: the signal named like its
        // switch, and one named like an earlier multiplexer.
        "BO_ 1 A: 8 N1\n SG_ S1 m1 : 8|8@1+ (1,0) [0|0] \"\" N1\nVAL_ 1 S1 0 \"A\" 1 \"a\" ;\n"
        " SG_ S1 M : 0|4@1+ (1,0) [0|0] \"\" N1\n",
        "BO_ 2 B: 8 N1\n SG_ Sw M : 0|2@1+ (1,0) [0|0] \"\" N1\n SG_ X m0 : 16|8@1+ (1,0) [0|0] \"\" N1\n"
        " SG_ Idle m1 : 8|8@1+ (1,0) [0|0] \"\" N1\nVAL_ 2 Idle 0 \"z\" ;\nVAL_ 2 Sw 0 \"Idle\" 1 \"Run\" ;\n",
        // A plain and a multiplexed signal of one name, each with its
        // attributes; and a switch whose comment a plain signal would take.
        "BO_ 3 C: 8 N1\n SG_ S1 m1 : 8|8@1+ (1,0) [0|0] \"\" N1\nVAL_ 3 S1 0 \"A\" ;\nCM_ SG_ 3 S1 \"mux\";\n"
        "BA_ \"SPN\" SG_ 3 S1 7;\n SG_ S1 : 0|8@1+ (1,0) [0|0] \"\" N1\nVAL_ 3 S1 1 \"B\" ;\nCM_ SG_ 3 S1 \"plain\";\n"
        "BO_ 4 D: 8 N1\n SG_ Sw M : 0|2@1+ (1,0) [0|0] \"\" N1\nCM_ SG_ 4 Sw \"switch\";\n"
        " SG_ Sw : 8|8@1+ (1,0) [0|0] \"\" N1\n SG_ V m0 : 16|8@1+ (1,0) [0|0] \"\" N1\n",
    };
    TReadOptions j1939;
    j1939.J1939Supported = true;
    for (const QByteArray &x : fixtures) {
        // The first pass brings the fixture into the writer's own form, so the second is compared
        // with w1 and not with x. Both passes use the same options, so that only the text can
        // cause a difference.
        const QByteArray w1 = roundTrip(x, j1939);
        EXPECT_EQ(roundTrip(w1, j1939).toStdString(), w1.toStdString());
    }
}

// A stop or a failure keeps the file that was there.
TEST(DbcFile, ASaveThatDoesNotFinishKeepsTheOldFile)
{
    // Declared before the QFile, so it is destroyed after it: the file is closed by the time the
    // folder is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.dbc");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    TDBCFile file;
    ASSERT_TRUE(file.LoadFromStream(dbcbench::GenerateDbc(5)));
    // Set after the load, so that it is the save that meets the stop request.
    file.SetUserTerminate(true);
    EXPECT_FALSE(file.SaveToFile(path));
    EXPECT_EQ(file.Result(), TReadResult::Stopped);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    f.close();
    // Without this reset the saves below would still be asked to stop, and the missing folder
    // would not be what is tested.
    file.SetUserTerminate(false);
    EXPECT_FALSE(file.SaveToFile(dir.filePath("no/such/folder/x.dbc")));
    EXPECT_FALSE(file.LastError().isEmpty());
    // The same object must still be able to save after a stop and an error, this time replacing
    // the old content.
    EXPECT_TRUE(file.SaveToFile(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("VERSION"));
}
