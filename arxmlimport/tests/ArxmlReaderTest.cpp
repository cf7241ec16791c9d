// The AUTOSAR reader on hand-written version 3 and 4 files, in the default
// namespace and with a prefix, with clusters ignored and by cluster; the
// dump states everything a read found per frame and signal.
#include "arxmlimport/ArxmlDump.h"
#include "arxmlimport/arxml_impl.h"
#include "arxmlimport/formats_impl.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace arxml;
using namespace canmatrix;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A file that cannot
// be opened is recorded as a failure and the test goes on with empty data.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(ARXML_TEST_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The same document with every element in the "ar:" prefix, or without it.
QByteArray prefixed(QByteArray xml)
{
    QString s = QString::fromUtf8(xml);
    // Asking for a capital letter after the bracket, or after bracket and slash, catches element
    // names and leaves the XML declaration and comments alone: SHORT-NAME becomes ar:SHORT-NAME in
    // opening and closing tags alike.
    s.replace(QRegularExpression(QStringLiteral("<(/?)([A-Z])")), QStringLiteral("<\\1ar:\\2"));
    // The namespace must now be bound to the prefix, or the renamed elements would belong to none.
    // Declarations that already have a prefix do not match this text.
    s.replace(QStringLiteral("xmlns=\""), QStringLiteral("xmlns:ar=\""));
    return s.toUtf8();
}
QByteArray unprefixed(QByteArray xml)
{
    QString s = QString::fromUtf8(xml);
    // The three steps build on each other. The first strips the prefix from the elements but
    // leaves xmlns:ar= as it is, the second turns that into xmlns=ar=, and the third into xmlns=.
    // A second prefix declaration would come out malformed, so the input may declare ar alone.
    s.replace(QStringLiteral("ar:"), QString());
    s.replace(QStringLiteral("xmlns:"), QStringLiteral("xmlns="));
    s.replace(QStringLiteral("xmlns=ar="), QStringLiteral("xmlns="));
    return s.toUtf8();
}

// Result and log of one read, kept together so that a test can look at both.
struct TRead
{
    TcanClusters clusters;
    TcanLogger log;
    bool ok = false;
    // Texts of one severity in the order logged, so a test can compare the whole list and notice
    // an extra message as well as a missing one.
    QStringList messages(TcanLogType type) const
    {
        QStringList r;
        for (const auto &e : log.Entries())
            if (e.type == type)
                r << e.text;
        return r;
    }
};

// Reads from memory, without progress counter or stop flag. The result lives on the heap because a
// TcanMatrix can point back to its TcanClusters, whose address must therefore stay the same. An
// EArxmlError passes through to the caller; tests that expect one call ReadArxmlData themselves.
std::unique_ptr<TRead> read(const QByteArray &xml, bool ignoreCluster)
{
    auto r = std::make_unique<TRead>();
    TReadOptions options;
    options.insert(QStringLiteral("arxmlIgnoreClusterInfo"), ignoreCluster);
    // The context merely points to the log, which is why r has to exist before the read starts.
    TReadContext ctx{&r->log, nullptr, nullptr};
    r->ok = ReadArxmlData(xml, QStringLiteral("test.arxml"), options, r->clusters, ctx);
    return r;
}

// Expected dump, one line per item: F for a frame, S for a signal, V for a value label of the
// signal above. A frame has its identifier in hexadecimal with s for standard or x for extended,
// then name, length and sender. A signal has start bit, size, byte order, sign, factor, offset,
// minimum, maximum, unit, receiver and multiplex mark, where M is the selector and m1 a signal
// present at selector value 1. A dash means none. Frames stand by identifier, signals by name.
const char *const kAr4Frames =
    "F 5s NoPdu 2 -\n"
    "F 7s FdFrame 64 -\n"
    "S FdInit 500 8 le u 1 0 - - \"\" - -\n"
    "F 1As MuxFrame 8 -\n"
    "S A1 8 8 le u 1 0 - - \"\" - m0\n"
    "S B1 8 8 le s 1 0 - - \"\" - m1\n"
    "S Counter 56 8 le u 1 0 - - \"\" - -\n"
    "S Multiplexer 0 4 le s 1 0 - - \"\" - M\n"
    "F 100s Engine 8 Engine_ECU\n"
    "S Gear 20 4 le u 1 0 - - \"\" - -\n"
    "V 0 \"Neutral\"\n"
    "V 1 \"First\"\n"
    "S Speed 0 16 le s 0.5 10 - - \"km/h\" %1 -\n"
    "S Temp 31 8 be u 1 0 - - \"\" - -\n"
    "F 1A0x EngineGw 8 Engine_ECU\n"
    "S Gear 20 4 le u 1 0 - - \"\" - -\n"
    "V 0 \"Neutral\"\n"
    "V 1 \"First\"\n"
    "S Speed 0 16 le s 0.5 10 - - \"km/h\" %1 -\n"
    "S Temp 31 8 be u 1 0 - - \"\" - -\n";

// The two ways of reading differ in two places: the cluster name is empty when clusters are
// ignored, and the receiver of Speed is known only by cluster. A single arg() call fills every %1,
// so both Speed lines change together.
QByteArray ar4Dump(bool clusters)
{
    return (clusters ? QStringLiteral("C \"CAN1\"\n") : QStringLiteral("C \"\"\n")).toUtf8() +
           QString::fromLatin1(kAr4Frames).arg(clusters ? QStringLiteral("Dash") : QStringLiteral("-")).toUtf8();
}

// Door shows how the numbers belong together: with factor 0.5 and offset 10, the limits 10 and 110
// are the physical values of raw 0 and 200. Pos occurs twice in SeatFrame under one name, told
// apart by selector value and start bit, so a lookup by name alone cannot tell which of them it
// returns.
const char *const kAr3Dump =
    "C \"Body\"\n"
    "F 20s BodyFrame 8 Body_ECU\n"
    "S Door 15 8 be u 0.5 10 10 110 \"percent\" Lamp -\n"
    "S Level 16 1 le u 1 0 - - \"\" - -\n"
    "V 0 \"FALSE\"\n"
    "V 1 \"TRUE\"\n"
    "F 40s SeatFrame 4 -\n"
    "S Heat 24 4 be u 1 0 - - \"\" - -\n"
    "S Multiplexer 7 2 be s 1 0 - - \"\" - M\n"
    "S Pos 8 8 le u 1 0 - - \"\" - m1\n"
    "S Pos 16 8 le u 1 0 - - \"\" - m2\n";

} // namespace

TEST(ArxmlReader, Version4DumpInBothNamespaceForms)
{
    const QByteArray xml = fixture("ar4.arxml");
    for (bool clusters : {false, true})
        for (const QByteArray &doc : {xml, prefixed(xml)}) {
            // The second parameter of read() says whether to ignore clusters, hence the negation.
            auto r = read(doc, !clusters);
            ASSERT_TRUE(r->ok);
            EXPECT_EQ(DumpClusters(r->clusters, clusters).toStdString(), ar4Dump(clusters).toStdString())
                << (clusters ? "by cluster" : "clusters ignored");
        }
}

TEST(ArxmlReader, Version3DumpInBothNamespaceForms)
{
    const QByteArray xml = fixture("ar3.arxml");
    // This fixture is written with the prefix, so here the variant is made by removing it; the
    // version 4 fixture goes the other way.
    for (const QByteArray &doc : {xml, unprefixed(xml)}) {
        auto r = read(doc, false);
        ASSERT_TRUE(r->ok);
        EXPECT_EQ(DumpClusters(r->clusters, true).toStdString(), std::string(kAr3Dump));
        auto ignored = read(doc, true);
        ASSERT_TRUE(ignored->ok);
        // With clusters ignored, the frames are gathered in a single matrix with an empty name;
        // both frames of Body must turn up there.
        EXPECT_EQ(ignored->clusters.Name(0), QString());
        EXPECT_EQ(ignored->clusters.Matrix(0)->Frames().Count(), 2);
    }
}

// Faults within a frame must not end the read: it still succeeds, and the log tells what was
// mended or left out.
TEST(ArxmlReader, Version4FaultsAreWarnedAndMended)
{
    auto r = read(fixture("ar4.arxml"), true);
    ASSERT_TRUE(r->ok);
    const TcanMatrix *m = r->clusters.Matrix(0);
    // The frame without a PDU keeps its name, identifier and length, with an error.
    const TcanFrame *noPdu = m->FrameByName(QStringLiteral("NoPdu"));
    ASSERT_TRUE(noPdu);
    EXPECT_TRUE(noPdu->Signals().empty());
    EXPECT_EQ(noPdu->Size(), 2);
    EXPECT_TRUE(r->messages(cltError).contains(QStringLiteral("PDU missing")));
    const QStringList warnings = r->messages(cltWaring);
    // Each of the two faults is warned about twice. The texts are searched for a fragment, so
    // wording around it may change without breaking the test.
    EXPECT_TRUE(warnings.filter(QStringLiteral("denominator is 0")).size() == 2) << warnings.join('\n').toStdString();
    // AddValue() keeps the first label given to a raw value, which is why the dump shows "First"
    // for value 1 of Gear.
    EXPECT_TRUE(warnings.filter(QStringLiteral("\"First\" is kept")).size() == 2) << warnings.join('\n').toStdString();

    const TcanFrame *engine = m->FrameByName(QStringLiteral("Engine"));
    EXPECT_EQ(engine->Comment(), QStringLiteral("Engine data"));
    EXPECT_EQ(engine->CycleTime(), 100);
    EXPECT_EQ(engine->Attributes().value(QStringLiteral("GenMsgSendType")).toInt(), 0);
    // Speed starts at bit 0, is little endian and has start value 3, so its low byte comes first:
    // 03 00, followed by six zero bytes.
    EXPECT_EQ(engine->Attributes().value(QStringLiteral("GenMsgStartValue")).toString(), QStringLiteral("0300000000000000"));
    // The name is written in lower case on purpose: the lookup has to find Speed regardless of
    // case.
    const TcanSignal *speed = engine->SignalByName(QStringLiteral("speed"));
    EXPECT_EQ(speed->Comment(), QStringLiteral("Geschwindigkeit"));
    EXPECT_EQ(speed->InitValue(), 3);
    // BitStart() uses another numbering than the dump, which gives 31 for the same signal. Temp
    // fills byte 3, bits 24 to 31, and the two numbers are the two ends of that byte.
    EXPECT_EQ(engine->SignalByName(QStringLiteral("Temp"))->BitStart(), 24);
    EXPECT_EQ(engine->SignalByName(QStringLiteral("Gear"))->Comment(), QStringLiteral("Vitesse"));
    // The dump marks B1 as signed and says nothing of floating point, so this is asked of the
    // signal itself.
    EXPECT_TRUE(m->FrameByName(QStringLiteral("MuxFrame"))->SignalByName(QStringLiteral("B1"))->IsFloat());

    // A start value of a 64-byte frame lands beyond the eighth byte.
    const QString fd = m->FrameByName(QStringLiteral("FdFrame"))->Attributes().value(QStringLiteral("GenMsgStartValue")).toString();
    // Two hexadecimal digits for each of the 64 bytes. The size is asserted because the checks
    // below rely on these positions.
    ASSERT_EQ(fd.size(), 128);
    // FdInit starts at bit 500, which is bit 4 of byte 62 (62 * 8 + 4). Byte 62 takes the digits
    // 124 and 125, and a start value of 5 shifted up by four bits gives 50.
    EXPECT_EQ(fd.mid(124, 2), QStringLiteral("50"));
    // All digits but that 5 are zero, so nothing else was written into the frame.
    EXPECT_EQ(fd.count(QLatin1Char('0')), 127);
    EXPECT_EQ(m->BoardUnits().Count(), 2);
    EXPECT_EQ(m->BoardUnits().ByName(QStringLiteral("Engine_ECU"))->Comment(), QStringLiteral("Engine controller"));
}

TEST(ArxmlReader, Version3TimingAndStations)
{
    auto r = read(fixture("ar3.arxml"), false);
    ASSERT_TRUE(r->ok);
    // Read by cluster, so the matrix is found under the cluster's own name.
    const TcanMatrix *m = r->clusters.ByName(QStringLiteral("Body"));
    ASSERT_NE(m, nullptr);
    const TcanFrame *f = m->FrameByName(QStringLiteral("BodyFrame"));
    EXPECT_EQ(f->Comment(), QStringLiteral("Karosserie"));
    EXPECT_EQ(f->CycleTime(), 100);
    EXPECT_EQ(f->Attributes().value(QStringLiteral("GenMsgSendType")).toInt(), 0);
    // As with Temp in the version 4 test: Door fills byte 1, bits 8 to 15; the dump gives 15,
    // BitStart() gives 8.
    EXPECT_EQ(f->SignalByName(QStringLiteral("Door"))->BitStart(), 8);
    EXPECT_EQ(f->SignalByName(QStringLiteral("Door"))->Attributes().value(QStringLiteral("GenSigStartValue")).toInt(), 1);
    const TcanBoardUnit *ecu = m->BoardUnits().ByName(QStringLiteral("Body_ECU"));
    EXPECT_EQ(ecu->Attributes().value(QStringLiteral("NWM-Stationsadresse")).toString(), QStringLiteral("5"));
    // Body_ECU, which has a station address, is marked 1 as a network management node; Lamp below
    // is marked 0.
    EXPECT_EQ(ecu->Attributes().value(QStringLiteral("NWM-Knoten")).toString(), QStringLiteral("1"));
    EXPECT_EQ(m->BoardUnits().ByName(QStringLiteral("Lamp"))->Attributes().value(QStringLiteral("NWM-Knoten")).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(m->BoardUnits().Count(), 2);  // the I-PDU group beside them is no ECU
}

TEST(ArxmlReader, DocumentsWithoutFramesOrClusters)
{
    // Well-formed XML with another root element is refused as a whole, in a message that carries
    // the name passed to the read.
    auto foreign = read("<?xml version=\"1.0\"?><CATALOG><SHORT-NAME>x</SHORT-NAME></CATALOG>", true);
    EXPECT_FALSE(foreign->ok);
    EXPECT_EQ(foreign->messages(cltError), QStringList{QStringLiteral("File 'test.arxml' not supported")});

    // No cluster, by cluster or not: an ECU extract, and a file in a namespace not read here.
    const QByteArray empty = "<AUTOSAR xmlns=\"http://autosar.org/schema/r4.0\"><AR-PACKAGES/></AUTOSAR>";
    // An ECU on its own gives no cluster, although the document is valid and has elements.
    const QByteArray extract =
        "<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>P</SHORT-NAME><ELEMENTS>"
        "<ECU-INSTANCE><SHORT-NAME>Ecu</SHORT-NAME></ECU-INSTANCE></ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>";
    QByteArray foreignNamespace = prefixed(fixture("ar4.arxml"));
    // Moves each element whose name starts with CAN- into another namespace, declared on the root,
    // while the rest stays as it was. The local names are unchanged, so a reader that looked at
    // them alone would still find the cluster and return true.
    foreignNamespace.replace("<ar:AUTOSAR", "<ar:AUTOSAR xmlns:x=\"urn:other\"").replace("ar:CAN-", "x:CAN-");
    for (const QByteArray &xml : {empty, extract, foreignNamespace})
        for (bool ignore : {true, false}) {
            auto r = read(xml, ignore);
            EXPECT_FALSE(r->ok);
            EXPECT_EQ(r->clusters.Count(), 0);
            EXPECT_EQ(r->messages(cltError), QStringList{QStringLiteral("File 'test.arxml': no CAN cluster found")});
        }

    // Here a cluster exists but is empty. The errors then name the elements that were looked for
    // in it, not the lack of a cluster.
    const QByteArray noChannels =
        "<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>P</SHORT-NAME><ELEMENTS>"
        "<CAN-CLUSTER><SHORT-NAME>C</SHORT-NAME></CAN-CLUSTER></ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>";
    auto byCluster = read(noChannels, false);
    EXPECT_FALSE(byCluster->ok);
    EXPECT_EQ(byCluster->messages(cltError),
              (QStringList{"PHYSICAL-CHANNELS not found", "CAN-FRAME-TRIGGERING not found"}));
}

// Integers are written in AUTOSAR's notation: decimal, 0x hexadecimal, 0b binary, leading-0 octal.
TEST(ArxmlReader, TriggeringWithoutFrameTakesThePduLength)
{
    // The triggering has no FRAME-REF, so the way to the length leads from the triggering over the
    // PDU triggering to the PDU. The reference /p/pdu is in lower case while the names are P and
    // Pdu, so it also relies on case being ignored.
    auto doc = [](const char *identifier, const char *length) {
        return QByteArray("<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>P</SHORT-NAME><ELEMENTS>"
                          "<CAN-FRAME-TRIGGERING><SHORT-NAME>T</SHORT-NAME><IDENTIFIER>") + identifier +
               "</IDENTIFIER>"
               "<I-PDU-TRIGGERING-REFS><I-PDU-TRIGGERING-REF>/P/PT</I-PDU-TRIGGERING-REF></I-PDU-TRIGGERING-REFS>"
               "</CAN-FRAME-TRIGGERING>"
               "<PDU-TRIGGERING><SHORT-NAME>PT</SHORT-NAME><I-PDU-REF>/p/pdu</I-PDU-REF></PDU-TRIGGERING>"
               "<I-SIGNAL-I-PDU><SHORT-NAME>Pdu</SHORT-NAME>" +
               length + "</I-SIGNAL-I-PDU></ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>";
    };
    struct Case { const char *identifier, *length; int id, dlc; };
    // LENGTH counts bits and the frame size bytes: 64 gives 8, 16 gives 2, and a missing LENGTH
    // gives 1. The notations matter here: 0100 is octal for 64 and gives 8, where decimal 100
    // would not; 013 is 11, 0b1000000 is 64, and 0B10000 with blanks around it is 16. An empty
    // identifier counts as 0.
    for (const Case &c : {Case{"256", "<LENGTH>64</LENGTH>", 256, 8}, Case{"0x1A", "", 26, 1},
                          Case{"0X1a", "<LENGTH>0b1000000</LENGTH>", 26, 8}, Case{"013", "<LENGTH>0100</LENGTH>", 11, 8},
                          Case{"0", "<LENGTH> 0B10000 </LENGTH>", 0, 2}, Case{"", "<LENGTH>16</LENGTH>", 0, 2}}) {
        auto r = read(doc(c.identifier, c.length), true);
        ASSERT_TRUE(r->ok);
        ASSERT_EQ(r->clusters.Matrix(0)->Frames().Count(), 1) << c.length;
        const TcanFrame *f = r->clusters.Matrix(0)->Frames().Frame(0);
        // Without a frame to take a name from, the frame gets that of its triggering.
        EXPECT_EQ(f->Name(), QStringLiteral("T"));
        EXPECT_EQ(f->Id(), c.id) << c.identifier;
        EXPECT_EQ(f->Size(), c.dlc) << c.length;
    }
}

TEST(ArxmlReader, TextThatIsNoIntegerIsReportedWithElementAndLine)
{
    const QByteArray signalDoc =
        "<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>P</SHORT-NAME><ELEMENTS>\n"
        "<CAN-FRAME-TRIGGERING><SHORT-NAME>T</SHORT-NAME><FRAME-REF>/P/F</FRAME-REF><IDENTIFIER>1</IDENTIFIER>"
        "</CAN-FRAME-TRIGGERING>\n"
        "<CAN-FRAME><SHORT-NAME>F</SHORT-NAME><FRAME-LENGTH>8</FRAME-LENGTH><PDU-TO-FRAME-MAPPINGS><PDU-TO-FRAME-MAPPING>"
        "<SHORT-NAME>m</SHORT-NAME><PDU-REF>/P/Pdu</PDU-REF></PDU-TO-FRAME-MAPPING></PDU-TO-FRAME-MAPPINGS></CAN-FRAME>\n"
        "<I-SIGNAL-I-PDU><SHORT-NAME>Pdu</SHORT-NAME><I-SIGNAL-TO-PDU-MAPPINGS><I-SIGNAL-TO-I-PDU-MAPPING>"
        "<SHORT-NAME>M</SHORT-NAME><I-SIGNAL-REF>/P/S</I-SIGNAL-REF>"
        "<PACKING-BYTE-ORDER>MOST-SIGNIFICANT-BYTE-LAST</PACKING-BYTE-ORDER><START-POSITION>%START%</START-POSITION>"
        "</I-SIGNAL-TO-I-PDU-MAPPING></I-SIGNAL-TO-PDU-MAPPINGS></I-SIGNAL-I-PDU>\n"
        "<I-SIGNAL><SHORT-NAME>S</SHORT-NAME>\n<LENGTH>%LENGTH%</LENGTH></I-SIGNAL>"
        "</ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>";
    auto doc = [&](const char *start, const char *length) {
        // Works on a copy, because replace() changes the array in place and the placeholders are
        // needed again for the next case.
        return QByteArray(signalDoc).replace("%START%", start).replace("%LENGTH%", length);
    };
    // The good case first: octal 010 is start bit 8 and binary 0b11 is length 3, as the signal
    // line of the dump shows.
    auto r = read(doc("010", "0b11"), true);
    ASSERT_TRUE(r->ok);
    EXPECT_EQ(DumpClusters(r->clusters, false).toStdString(),
              "C \"\"\n"
              "F 1s F 8 -\n"
              "S S 8 3 le u 1 0 - - \"\" - -\n");

    struct Case { const char *start, *length, *message; int line; };
    // The digit 2 does not exist in binary, nor 8 in octal; the text must be refused whole instead
    // of being read up to the bad digit.
    for (const Case &c : {Case{"0", "0b12", "LENGTH: \"0b12\" is no integer", 6},
                          Case{"08", "3", "START-POSITION: \"08\" is no integer", 4},
                          Case{"7", "three", "LENGTH: \"three\" is no integer", 6}}) {
        TcanClusters clusters;
        TcanLogger log;
        TReadContext ctx{&log, nullptr, nullptr};
        try {
            ReadArxmlData(doc(c.start, c.length), QStringLiteral("d"), {{QStringLiteral("arxmlIgnoreClusterInfo"), true}},
                          clusters, ctx);
            // Reached when the read did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const EArxmlError &e) {
            EXPECT_EQ(e.Message().toStdString(), c.message);
            EXPECT_EQ(e.Line(), c.line) << c.message;
        }
    }
}

// Names of clusters are unique in TcanClusters, so the second C cannot be stored and the read
// throws.
TEST(ArxmlReader, DuplicateClusterEndsTheReadAndKeepsTheFirst)
{
    const QByteArray cluster =
        "<CAN-CLUSTER><SHORT-NAME>C</SHORT-NAME><PHYSICAL-CHANNELS><CAN-PHYSICAL-CHANNEL><SHORT-NAME>X</SHORT-NAME>"
        "<FRAME-TRIGGERINGS/></CAN-PHYSICAL-CHANNEL></PHYSICAL-CHANNELS></CAN-CLUSTER>";
    const QByteArray xml = "<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>P</SHORT-NAME><ELEMENTS>" + cluster + cluster +
                           "</ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>";
    TcanClusters clusters;
    TcanLogger log;
    TReadContext ctx{&log, nullptr, nullptr};
    EXPECT_THROW(ReadArxmlData(xml, QStringLiteral("d"), {}, clusters, ctx), EArxmlError);
    // The clusters were handed in by reference, so the one stored before the exception is still
    // there afterwards.
    EXPECT_EQ(clusters.Count(), 1);
}

TEST(ArxmlReader, FrontEndReportsBrokenXmlWithLineAndColumn)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("broken.arxml"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<AUTOSAR>\n  <AR-PACKAGES>\n  </AR-PACKAGE>\n</AUTOSAR>\n");
    f.close();
    TcmFormats formats;
    EXPECT_FALSE(formats.LoadARXML(file, true));
    // The exception of the parser gives exactly one entry, without copies from the log.
    ASSERT_EQ(formats.LastErrors().size(), 1u);
    // Refers into the error list, which the next LoadARXML empties, so it must not be used after
    // that call.
    const TcmError &e = formats.LastErrors().front();
    EXPECT_EQ(e.Type_(), cmeError);
    EXPECT_EQ(e.Line(), 3);
    EXPECT_GT(e.Column(), 0);
    // The text names the column alone; the line is added by JoinErrors, as the next check shows.
    EXPECT_TRUE(e.Text().startsWith(QStringLiteral("column %1: ").arg(e.Column()))) << e.Text().toStdString();
    EXPECT_TRUE(JoinErrors(formats.LastErrors()).startsWith(QStringLiteral("\r\n3: column ")));
    // A failed read ends at 100 as well, so a progress display does not stand still halfway.
    EXPECT_EQ(formats.Percent(), 100);

    EXPECT_FALSE(formats.LoadARXML(dir.filePath(QStringLiteral("missing.arxml")), true));
    // Still one entry: the error of the previous read was cleared at the start of this one. A file
    // that cannot be opened has no position, hence line -1.
    ASSERT_EQ(formats.LastErrors().size(), 1u);
    EXPECT_EQ(formats.LastErrors().front().Line(), -1);

    // A failed read hands on its log; a good one keeps no errors.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Well-formed but with a foreign root, so the read returns false instead of throwing, and the
    // errors come from the log.
    f.write("<NOT-AUTOSAR/>");
    f.close();
    EXPECT_FALSE(formats.LoadARXML(file, true));
    EXPECT_EQ(JoinErrors(formats.LastErrors()), QStringLiteral("\r\nFile '%1' not supported").arg(file));
    const QString good = dir.filePath(QStringLiteral("good.arxml"));
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(fixture("ar4.arxml"));
    g.close();
    EXPECT_TRUE(formats.LoadARXML(good, true));
    EXPECT_TRUE(formats.LastErrors().empty());
    EXPECT_EQ(formats.Count(), 1);
    // With one cluster, index 1 is just past the end and -1 before the start; both are answered
    // with an empty result instead of reaching the vector.
    EXPECT_EQ(formats.ClusterName(1), QString());
    EXPECT_EQ(formats.Cluster(-1), nullptr);
}

TEST(ArxmlReader, ReferencesResolveByShortNamesIgnoringCase)
{
    // Builds packages a and B, one inside the other, holding a PDU triggering c. The reference
    // under test leads to c, and the one from there to the PDU is fixed.
    auto doc = [](const char *ref) {
        return QByteArray("<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>a</SHORT-NAME><ELEMENTS>"
                          "<AR-PACKAGE><SHORT-NAME>B</SHORT-NAME><ELEMENTS>"
                          "<CAN-FRAME-TRIGGERING><SHORT-NAME>T</SHORT-NAME><I-PDU-TRIGGERING-REFS><I-PDU-TRIGGERING-REF>") +
               ref +
               "</I-PDU-TRIGGERING-REF></I-PDU-TRIGGERING-REFS></CAN-FRAME-TRIGGERING>"
               "<PDU-TRIGGERING><SHORT-NAME>c</SHORT-NAME><I-PDU-REF>/A/B/Pdu</I-PDU-REF></PDU-TRIGGERING>"
               "<I-SIGNAL-I-PDU><SHORT-NAME>Pdu</SHORT-NAME><LENGTH>16</LENGTH></I-SIGNAL-I-PDU>"
               "</ELEMENTS></AR-PACKAGE></ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>";
    };
    struct Case { const char *ref; bool resolves; };
    // Blanks around a part and empty parts between slashes are ignored, as is case. The others
    // fail for different reasons: an unknown package, a path that ends at a package, no path at
    // all, and one part too many behind c.
    const Case cases[] = {{"/A/b/C", true}, {" /a/ B //c/ ", true}, {"/A/X/C", false}, {"/A/B", false},
                          {"/", false}, {"", false}, {"/A/B/C/D", false}};
    for (const Case &c : cases) {
        auto r = read(doc(c.ref), true);
        ASSERT_TRUE(r->ok) << c.ref;
        const TcanFrames &frames = r->clusters.Matrix(0)->Frames();
        ASSERT_EQ(frames.Count(), 1) << c.ref;
        EXPECT_EQ(frames.Frame(0)->Name(), "T") << c.ref;
        // A reference that resolves is recognised by the size, 16 bits making 2 bytes. One that
        // does not still leaves the frame T in place, together with an error.
        if (c.resolves)
            EXPECT_EQ(frames.Frame(0)->Size(), 2) << c.ref;
        else
            EXPECT_TRUE(r->messages(cltError).contains(QStringLiteral("PDU missing"))) << c.ref;
    }
}

TEST(ArxmlReader, SharedIPdusStartBitsOutsideAndStop)
{
    // Two multiplexed PDUs name the same alternative; a signal starts before bit 0.
    const QByteArray pdus =
        "<I-SIGNAL-I-PDU><SHORT-NAME>Alt</SHORT-NAME><I-SIGNAL-TO-PDU-MAPPINGS>"
        "<I-SIGNAL-TO-I-PDU-MAPPING><SHORT-NAME>M1</SHORT-NAME><I-SIGNAL-REF>/P/S</I-SIGNAL-REF>"
        "<PACKING-BYTE-ORDER>MOST-SIGNIFICANT-BYTE-LAST</PACKING-BYTE-ORDER><START-POSITION>8</START-POSITION></I-SIGNAL-TO-I-PDU-MAPPING>"
        "<I-SIGNAL-TO-I-PDU-MAPPING><SHORT-NAME>M2</SHORT-NAME><I-SIGNAL-REF>/P/S</I-SIGNAL-REF>"
        "<PACKING-BYTE-ORDER>MOST-SIGNIFICANT-BYTE-LAST</PACKING-BYTE-ORDER><START-POSITION>-3</START-POSITION></I-SIGNAL-TO-I-PDU-MAPPING>"
        "</I-SIGNAL-TO-PDU-MAPPINGS></I-SIGNAL-I-PDU>"
        "<I-SIGNAL><SHORT-NAME>S</SHORT-NAME><LENGTH>4</LENGTH></I-SIGNAL>";
    // Builds a triggering T, a frame F and a multiplexed PDU X, told apart by the number added to
    // their names. Each such PDU names Alt as its alternative, under a selector value of its own.
    auto mux = [](const char *name, const char *code) {
        return QByteArray("<CAN-FRAME-TRIGGERING><SHORT-NAME>T") + name + "</SHORT-NAME><FRAME-REF>/P/F" + name +
               "</FRAME-REF></CAN-FRAME-TRIGGERING>"
               "<CAN-FRAME><SHORT-NAME>F" + name + "</SHORT-NAME><PDU-TO-FRAME-MAPPINGS><PDU-TO-FRAME-MAPPING>"
               "<SHORT-NAME>m</SHORT-NAME><PDU-REF>/P/X" + name + "</PDU-REF></PDU-TO-FRAME-MAPPING></PDU-TO-FRAME-MAPPINGS></CAN-FRAME>"
               "<MULTIPLEXED-I-PDU><SHORT-NAME>X" + name + "</SHORT-NAME><DYNAMIC-PART><DYNAMIC-PART-ALTERNATIVES>"
               "<DYNAMIC-PART-ALTERNATIVE><I-PDU-REF>/P/Alt</I-PDU-REF><SELECTOR-FIELD-CODE>" + code +
               "</SELECTOR-FIELD-CODE></DYNAMIC-PART-ALTERNATIVE></DYNAMIC-PART-ALTERNATIVES></DYNAMIC-PART>"
               "<SELECTOR-FIELD-LENGTH>4</SELECTOR-FIELD-LENGTH><SELECTOR-FIELD-START-POSITION>0</SELECTOR-FIELD-START-POSITION>"
               "</MULTIPLEXED-I-PDU>";
    };
    // Alt is shared under selector value 2 in the first frame and 5 in the second.
    const QByteArray xml = "<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>P</SHORT-NAME><ELEMENTS>" + mux("1", "2") +
                           mux("2", "5") + pdus + "</ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>";
    auto r = read(xml, true);
    ASSERT_TRUE(r->ok);
    // S has to appear as m2 in F1 and as m5 in F2: the selector value belongs to the use of the
    // alternative, not to the shared PDU. The mapping M2, starting at -3, gives no signal, since
    // SetBitstart() refuses a negative result.
    EXPECT_EQ(DumpClusters(r->clusters, false).toStdString(),
              // without a byte order the selector is big endian; without a base type a signal is unsigned
              "C \"\"\n"
              "F 0s F1 8 -\n"
              "S Multiplexer 0 4 be s 1 0 - - \"\" - M\n"
              "S S 8 4 le u 1 0 - - \"\" - m2\n"
              "F 0s F2 8 -\n"
              "S Multiplexer 0 4 be s 1 0 - - \"\" - M\n"
              "S S 8 4 le u 1 0 - - \"\" - m5\n");
    const QStringList warnings = r->messages(cltWaring);
    // The sharing is reported once, for the pair of PDUs.
    EXPECT_EQ(warnings.filter(QStringLiteral("I-PDU Alt belongs to X1 and X2")).size(), 1) << warnings.join('\n').toStdString();
    // This one comes twice, once for each frame that takes in Alt.
    EXPECT_EQ(warnings.filter(QStringLiteral("start bit -3 lies outside")).size(), 2) << warnings.join('\n').toStdString();

    // Raised before the read begins, so that it ends at its first check whatever the speed of the
    // machine. Stopping shows as an exception, not as a plain false.
    std::atomic_bool stop{true};
    TcanClusters clusters;
    TcanLogger log;
    TReadContext ctx{&log, nullptr, &stop};
    EXPECT_THROW(ReadArxmlData(fixture("ar4.arxml"), QStringLiteral("d"), {}, clusters, ctx), EArxmlError);
}

// A frame triggering whose frame reference leads nowhere is named with its
// line, and a file with no frame at all fails with its name, so the import
// dialog has something to say instead of an empty list.
TEST(ArxmlReader, ADanglingFrameReferenceIsNamedAndAFileWithoutFramesFails)
{
    const QByteArray xml =
        "<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>P</SHORT-NAME><ELEMENTS>\n"
        "<CAN-CLUSTER><SHORT-NAME>CAN1</SHORT-NAME><PHYSICAL-CHANNELS><CAN-PHYSICAL-CHANNEL>"
        "<SHORT-NAME>Ch</SHORT-NAME><FRAME-TRIGGERINGS><CAN-FRAME-TRIGGERING><SHORT-NAME>T1</SHORT-NAME>\n"
        "<FRAME-REF DEST=\"CAN-FRAME\">/PackageDoesNotExist/Message1</FRAME-REF><IDENTIFIER>5</IDENTIFIER>"
        "</CAN-FRAME-TRIGGERING></FRAME-TRIGGERINGS></CAN-PHYSICAL-CHANNEL></PHYSICAL-CHANNELS></CAN-CLUSTER>"
        "</ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>";
    for (bool ignore : {true, false}) {
        auto r = read(xml, ignore);
        EXPECT_FALSE(r->ok) << ignore;
        // Both errors are expected in this order: first the reference, then the lack of frames
        // that follows from it. Unlike a triggering without any FRAME-REF, which becomes a frame
        // under its own name, one whose reference leads nowhere is left out.
        EXPECT_EQ(r->messages(cltError),
                  (QStringList{"File 'test.arxml', line 3: the reference '/PackageDoesNotExist/Message1' leads nowhere",
                               "File 'test.arxml': no frame found"}))
            << ignore;
    }
}
