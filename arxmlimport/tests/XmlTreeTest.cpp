// The XML tree: structure, texts, namespaces, and hostile documents, which
// end with an error naming line and column, quickly, in little memory, and
// without opening any file an entity or DTD names.
#include "arxmlimport/XmlTree.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace arxml;

namespace {

// Reads one figure, in kB, from the process status. A line looks like "VmRSS:   1234 kB": the
// field name is cut off, the rest trimmed, and the part before the blank converted. The field has
// to include its colon. The result is -1 when the file or the field is missing, so callers must
// check before they calculate with it.
long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').front().toLong();
    return -1;
}

// Resets the peak resident size, so that the next VmHWM is the parse's own.
bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

} // namespace

// The document covers the forms a text can take: plain, mixed with an entity and CDATA, empty, and
// a lone blank.
TEST(XmlTree, ElementsTextsAndNamespaces)
{
    const QByteArray xml =
        "<?xml version=\"1.0\"?>\n"
        "<ar:AUTOSAR xmlns:ar=\"http://autosar.org/schema/r4.0\">\n"
        "  <ar:SHORT-NAME>Pkg</ar:SHORT-NAME>\n"
        "  <!-- note -->\n"
        "  <ar:DESC><ar:L-2 L=\"DE\" UUID=\"x\">Hallo &amp; <![CDATA[<Welt>]]></ar:L-2></ar:DESC>\n"
        "  <ar:EMPTY/><ar:BLANK> </ar:BLANK>\n"
        "</ar:AUTOSAR>\n";
    TXmlTree t;
    TXmlError e;
    // The list names the attributes to keep. Others are dropped while reading and later look the
    // same as absent ones, so an attribute needed by a caller must be listed here.
    ASSERT_TRUE(t.Parse(xml, &e, {"L"})) << e.message.toStdString();
    const NodeId root = t.Root();
    // A node holds keys for its names, and Name() turns them into text. The full name keeps its
    // prefix, the local name lacks it, and the namespace is the address the prefix is bound to.
    EXPECT_EQ(t.Name(t.At(root).name), "ar:AUTOSAR");
    EXPECT_EQ(t.Name(t.At(root).localName), "AUTOSAR");
    EXPECT_EQ(t.Name(t.At(root).ns), "http://autosar.org/schema/r4.0");
    EXPECT_FALSE(t.IsTextElement(root));
    EXPECT_TRUE(t.Text(root).empty());  // indentation is no text of a container

    const NodeId sn = t.FirstChild(root);
    EXPECT_TRUE(t.IsTextElement(sn));
    EXPECT_EQ(t.Text(sn), "Pkg");
    EXPECT_EQ(t.Line(sn), 3);
    // The comment between the two elements is no sibling: the step from SHORT-NAME leads straight
    // to DESC.
    const NodeId desc = t.NextSibling(sn);
    const NodeId l2 = t.FirstChild(desc);
    // The text before the entity, the entity itself and the CDATA section arrive as one joined
    // text.
    EXPECT_EQ(t.TextString(l2), QStringLiteral("Hallo & <Welt>"));
    EXPECT_EQ(t.Attribute(l2, "L"), "DE");
    EXPECT_EQ(t.Attribute(l2, "UUID"), "");  // not kept
    EXPECT_EQ(t.Parent(l2), desc);
    // An element without content is not a text element, while one that holds a single blank is,
    // and its blank is neither trimmed nor dropped.
    const NodeId empty = t.NextSibling(desc);
    EXPECT_FALSE(t.HasChildNodes(empty));
    EXPECT_FALSE(t.IsTextElement(empty));
    const NodeId blank = t.NextSibling(empty);
    EXPECT_TRUE(t.IsTextElement(blank));
    EXPECT_EQ(t.Text(blank), " ");
    EXPECT_EQ(t.NextSibling(blank), kNoNode);
    EXPECT_TRUE(t.HasChildNodes(root));
}

// A comment counts as a child node although it has no node in the tree. "B" therefore has children
// but is not a pure text element, despite its text "1".
TEST(XmlTree, CommentMakesNoTextElement)
{
    TXmlTree t;
    ASSERT_TRUE(t.Parse("<A><B>1<!--c--></B></A>", nullptr));
    const NodeId b = t.FirstChild(t.Root());
    EXPECT_TRUE(t.HasChildNodes(b));
    EXPECT_FALSE(t.IsTextElement(b));
}

TEST(XmlTree, HostileDocumentsEndWithAnErrorAndOpenNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file declares the entity that the "parameter entity" case uses. If the parser loaded
        // it, &leak; would resolve and the document could be accepted.
        f.write("<!ENTITY leak \"gotcha\">");
    }
    const QByteArray path = QFile::encodeName(secret);
    // The watch is set after the file has been written and closed, or the test's own access would
    // be reported. IN_NONBLOCK lets the final read return at once when nothing happened, instead
    // of waiting.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, path.constData(), IN_OPEN | IN_ACCESS), 0);

    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    // Each entity repeats the one before it ten times; the first refers to "lol", as there is no
    // "lol0". The ninth thus stands for 10^9 copies of three letters, about 3 GB, from a document
    // of little size.
    for (int i = 1; i < 10; ++i)
        laughs += QByteArray("<!ENTITY lol") + QByteArray::number(i) + " \"" +
                  QByteArray("&lol") .append(i == 1 ? "" : QByteArray::number(i - 1)).append(";").repeated(10) + "\">\n";
    laughs += "]>\n<lolz>&lol9;</lolz>\n";
    // There is no nesting here: one entity of 100000 letters is used 10000 times, which makes 10^9
    // bytes. A limit on entity depth alone would not stop it.
    const QByteArray quadratic = "<!DOCTYPE r [<!ENTITY a \"" + QByteArray(100000, 'a') + "\">]><r>" +
                                 QByteArray("&a;").repeated(10000) + "</r>";
    QByteArray deep = QByteArray("<a>").repeated(1000000) + QByteArray("</a>").repeated(1000000);
    const QByteArray valid = "<AUTOSAR><SHORT-NAME>x</SHORT-NAME></AUTOSAR>";

    struct Case { const char *name; QByteArray xml; };
    const Case cases[] = {
        {"billion laughs", laughs},
        {"quadratic", quadratic},
        {"external entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"" + path + "\">]>\n<r>&x;</r>"},
        {"parameter entity", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + path + "\"> %p; ]>\n<r>&leak;</r>"},
        {"external DTD", "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"" + path + "\">\n<r/>"},
        {"undeclared entity", "<r>\n&x;</r>"},
        {"deep nesting", deep},
        {"invalid UTF-8", "<r>\n  <a>\xC3\x28</a></r>"},
        {"truncated", valid.left(valid.size() - 5)},
        {"mismatched tag", "<r>\n<a></b></r>"},
        {"empty", ""},
    };
    for (const Case &c : cases) {
        // The resident size is read first and the peak reset after it, so that peak minus size is
        // what this parse added. Both are in kB, so the bound is 64 MiB. Where the peak cannot be
        // reset, the memory check is left out, because an earlier case could have set the peak.
        const long before = statusKb("VmRSS:");
        const bool peakKnown = resetPeak();
        QElapsedTimer timer;
        timer.start();
        TXmlTree t;
        TXmlError e;
        EXPECT_FALSE(t.Parse(c.xml, &e, {"L"})) << c.name;
        EXPECT_LT(timer.elapsed(), 1000) << c.name;
        if (peakKnown && before > 0) {
            EXPECT_LT(statusKb("VmHWM:") - before, 64 * 1024) << c.name;
        }
        EXPECT_FALSE(e.message.isEmpty()) << c.name;
        // An empty document has no place to point to, so for it a message is enough.
        if (c.xml.size()) {
            EXPECT_GT(e.line, 0) << c.name << ": " << e.message.toStdString();
            EXPECT_GT(e.column, 0) << c.name << ": " << e.message.toStdString();
        }
        // A failed parse leaves no partial tree behind, even when the error comes late, as in the
        // truncated document.
        EXPECT_EQ(t.Root(), kNoNode) << c.name;
        if (c.xml == laughs)
            EXPECT_TRUE(e.message.startsWith(QLatin1String("The file defines entities"))) << e.message.toStdString();
    }
    char events[4096];
    // Without events the non-blocking read returns -1; a positive count would mean that the file
    // was touched in one of the cases.
    EXPECT_LT(read(watch, events, sizeof events), 1) << "an entity or DTD file was opened";
    close(watch);
}

// A DOCTYPE is refused even when it declares nothing. Its message differs from the one for entity
// definitions, so both wordings have to be kept apart.
TEST(XmlTree, DoctypeIsRefusedByName)
{
    TXmlTree t;
    TXmlError e;
    EXPECT_FALSE(t.Parse("<?xml version=\"1.0\"?>\n<!DOCTYPE AUTOSAR>\n<AUTOSAR/>", &e));
    EXPECT_EQ(e.message, QStringLiteral("DTD not allowed"));
    EXPECT_EQ(e.line, 2);
}

TEST(XmlTree, StopFlagEndsTheParse)
{
    // The flag is set before Parse starts, so the outcome does not depend on timing. Being stopped
    // counts as a failure with its own message, which lets a caller tell it from a broken
    // document.
    std::atomic_bool stop{true};
    TXmlTree t;
    TXmlError e;
    EXPECT_FALSE(t.Parse("<r>" + QByteArray("<a>1</a>").repeated(10000) + "</r>", &e, {}, &stop));
    EXPECT_EQ(e.message, QStringLiteral("Reading was stopped"));
}

// The parser's limits are told in the reader's words, at their line, not in
// the parser's (its option names and internals).
TEST(XmlTree, LimitsOfTheParserAreSaidInTheReadersWords)
{
    // Both documents are well formed and fail only by size: 300 elements nested inside the root,
    // and a name of 60000 letters. The offending part starts on the second line, so an error that
    // merely pointed to the start of the document would be noticed.
    const struct {
        const char *what;
        QByteArray document;
    } cases[] = {
        {"nested too deep", "<r>\n" + QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300) + "</r>"},
        {"name too long", "<r>\n<" + QByteArray(60000, 'n') + "/></r>"},
    };
    for (const auto &c : cases) {
        TXmlTree t;
        TXmlError e;
        EXPECT_FALSE(t.Parse(c.document, &e)) << c.what;
        EXPECT_EQ(e.line, 2) << c.what;
        EXPECT_TRUE(e.message.startsWith(QStringLiteral("The file is beyond what the reader takes")))
            << c.what << ": " << e.message.toStdString();
        // These fragments belong to the parser's own messages. Passing such a message on, even
        // after the reader's opening words, fails the test.
        for (const char *internal : {"XML_PARSE_HUGE", "internal error", "Huge"})
            EXPECT_FALSE(e.message.contains(QLatin1String(internal))) << c.what << ": " << e.message.toStdString();
    }
}
