/*
 * Checks the text form of component trees in both directions. Trees built by hand are written and
 * compared byte for byte with expected text; texts are parsed and compared field by field or
 * through a dump; several go through write, read and write again. The parser fills a TTextObject
 * tree or, when it fails, a TTextError with message, line and column. The writer has a panel form
 * and a style form that differ in numbers, escapes and in which properties they write.
 */
#include "addins/gaugepanel/controls/ComponentTextDump.h"
#include "addins/gaugepanel/controls/ComponentTextParser.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TTextProperty Prop(const char *name, TTextValue v)
{
    TTextProperty p;
    p.Name = QString::fromUtf8(name);
    p.Value = std::move(v);
    return p;
}

// A scene with one instrument that uses every value form the writer has.
TTextObject Scene()
{
    TTextObject scene;
    scene.Name = QStringLiteral("Scene1");
    scene.ClassName = QStringLiteral("_Scene");
    scene.Properties.push_back(Prop("Index", TTextValue::MakeInt(-3)));
    scene.Properties.push_back(Prop("Color", TTextValue::MakeIdent(QStringLiteral("clBtnFace"))));

    TTextObject bar;
    bar.Name = QStringLiteral("Bar1");
    bar.ClassName = QStringLiteral("_Bar");
    bar.Properties.push_back(Prop("SignalSettings.ValueTo", TTextValue::MakeFloat(1.5)));
    bar.Properties.push_back(Prop("Unit", TTextValue::MakeString(QStringLiteral("Speed\r\nkm/h"))));
    // Takes three paths through the string writer: the umlaut goes out as #228, the blank in
    // quotes and the quote mark as #39.
    bar.Properties.push_back(Prop("Caption", TTextValue::MakeString(QStringLiteral("\u00e4 '"))));
    bar.Properties.push_back(Prop("Empty", TTextValue::MakeString(QString())));
    // 100 characters, more than one literal takes. The writer cuts after 64, starts the value on a
    // line of its own and joins the parts with +.
    bar.Properties.push_back(Prop("Long", TTextValue::MakeString(QString(64, QLatin1Char('a')) + QString(36, QLatin1Char('b')))));
    TTextValue set;
    set.Kind = TTextValue::vkSet;
    set.Members = {QStringLiteral("fsBold"), QStringLiteral("fsItalic")};
    bar.Properties.push_back(Prop("Font.Style", set));
    QByteArray bytes;
    // 34 bytes make one full line of 32 and a rest of two: 32 * 7 = 224 is E0 and 33 * 7 = 231 is
    // E7.
    for (int i = 0; i < 34; ++i)
        bytes += char(i * 7);
    bar.Properties.push_back(Prop("Picture.Data", TTextValue::MakeBinary(bytes)));
    bar.Properties.push_back(Prop("Small", TTextValue::MakeBinary(QByteArray("\x01\xAB", 2))));
    TTextValue list;
    list.Kind = TTextValue::vkList;
    list.Items = {TTextValue::MakeString(QStringLiteral("x")), TTextValue::MakeInt(2)};
    bar.Properties.push_back(Prop("Items.Strings", list));
    TTextValue coll;
    coll.Kind = TTextValue::vkCollection;
    coll.CollectionItems.push_back({Prop("Width", TTextValue::MakeInt(50))});
    // An item without properties must still be written as an item and end pair, or the count of
    // items would change on reading.
    coll.CollectionItems.push_back({});
    bar.Properties.push_back(Prop("Columns", coll));
    // With a type letter the number is written short, as 2.5s; without one it gets 18 decimals, as
    // ValueTo above does.
    bar.Properties.push_back(Prop("Single", TTextValue::MakeFloat(2.5, 's')));
    // bar is copied into the scene here, so a property added to it later would be missing from the
    // result.
    scene.Children.push_back(bar);
    return scene;
}

// The exact bytes expected: CR LF line ends, two blanks per level, child objects after the
// properties of their parent. A closing }, ) or > stands on the line of the last entry instead of
// its own.
const char GoldenScene[] =
    "object Scene1: _Scene\r\n"
    "  Index = -3\r\n"
    "  Color = clBtnFace\r\n"
    "  object Bar1: _Bar\r\n"
    "    SignalSettings.ValueTo = 1.500000000000000000\r\n"
    "    Unit = 'Speed'#13#10'km/h'\r\n"
    "    Caption = #228' '#39\r\n"
    "    Empty = ''\r\n"
    "    Long = \r\n"
    "      'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' +\r\n"
    "      'bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb'\r\n"
    "    Font.Style = [fsBold, fsItalic]\r\n"
    "    Picture.Data = {\r\n"
    "      00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9\r\n"
    "      E0E7}\r\n"
    "    Small = {01AB}\r\n"
    "    Items.Strings = (\r\n"
    "      'x'\r\n"
    "      2)\r\n"
    "    Columns = <\r\n"
    "      item\r\n"
    "        Width = 50\r\n"
    "      end\r\n"
    "      item\r\n"
    "      end>\r\n"
    "    Single = 2.5s\r\n"
    "  end\r\n"
    "end\r\n";

TEST(ComponentText, PanelWriterGolden)
{
    EXPECT_EQ(ComponentTextWriter::WritePanel(Scene()), QByteArray(GoldenScene));
}

TEST(ComponentText, WriteReadWriteIsIdentical)
{
    const QByteArray first = ComponentTextWriter::WritePanel(Scene());
    TTextObject read;
    TTextError error;
    ASSERT_TRUE(TComponentTextParser::ParseOne(first, read, error)) << error.Message.toStdString();
    EXPECT_EQ(ComponentTextWriter::WritePanel(read), first);
    // The property was written as "Unit", so Find matches names without regard to case. The line
    // break inside the value has come back from #13#10.
    EXPECT_EQ(read.Children.at(0).Find(QStringLiteral("unit"))->Value.Text, QStringLiteral("Speed\r\nkm/h"));
}

TEST(ComponentText, ByteOrderMarkOnlyForWideNames)
{
    TTextObject o;
    o.ClassName = QStringLiteral("_FormData");
    o.Properties.push_back(Prop("Caption", TTextValue::MakeString(QStringLiteral("\u00fc"))));
    // The value is escaped as #252, which leaves plain ASCII, so no mark is needed.
    EXPECT_EQ(ComponentTextWriter::WritePanel(o), QByteArray("object _FormData\r\n  Caption = #252\r\nend\r\n"));
    o.Name = QStringLiteral("Gr\u00f6\u00dfe");
    // A name cannot be escaped like a value, so it goes out as UTF-8 behind a mark. The literal is
    // split before the final "e" because that letter is a hex digit and would be taken into the
    // \x9F escape.
    EXPECT_TRUE(ComponentTextWriter::WritePanel(o).startsWith("\xEF\xBB\xBF" "object Gr\xC3\xB6\xC3\x9F" "e: _FormData"));
}

// A byte-order mark inside a UTF-8 text is a character of the name it
// starts, not a mark to drop: dropped, the name "\uFEFFobject" came back as
// the keyword "object", and the written panel no longer read.
TEST(ComponentText, AByteOrderMarkInsideANameStaysInIt)
{
    // There is no mark at the start, but the bytes are valid UTF-8 and are read as such, which
    // turns the three bytes inside into the character U+FEFF.
    const QByteArray text = "object _FormData\r\n  \xEF\xBB\xBFobject = 50\r\nend\r\n";
    TTextObject read;
    TTextError error;
    ASSERT_TRUE(TComponentTextParser::ParseOne(text, read, error)) << error.Message.toStdString();
    ASSERT_EQ(read.Properties.size(), 1u);
    EXPECT_EQ(read.Properties[0].Name, QStringLiteral("\uFEFFobject"));
    TTextObject back;
    ASSERT_TRUE(TComponentTextParser::ParseOne(ComponentTextWriter::WritePanel(read), back, error))
        << error.Message.toStdString();
    ASSERT_EQ(back.Properties.size(), 1u);
    EXPECT_EQ(back.Properties[0].Name, read.Properties[0].Name);
    EXPECT_TRUE(back.Children.empty());
}

// A name of bytes that start a UTF-8 sequence but end before it does keeps a
// character for them; read as nothing, the written line "object A: " no
// longer read.
TEST(ComponentText, ACutOffSequenceStaysACharacterOfItsName)
{
    // The mark at the start is essential: without it, bytes that are not valid UTF-8 would be read
    // as Windows-1252 and no sequence would count as cut off. E0 A0 are the first two bytes of a
    // three-byte sequence.
    const QByteArray text = "\xEF\xBB\xBFobject A:\xE0\xA0\r\n  N\xE0 = 1\r\nend\r\n";
    TTextObject read;
    TTextError error;
    ASSERT_TRUE(TComponentTextParser::ParseOne(text, read, error)) << error.Message.toStdString();
    // Leaves open how many replacement characters the two bytes become; the name just must not be
    // empty or hold anything else. The single byte after N below gives exactly one.
    EXPECT_TRUE(!read.ClassName.isEmpty() && read.ClassName.count(QChar::ReplacementCharacter) == read.ClassName.size());
    ASSERT_EQ(read.Properties.size(), 1u);
    EXPECT_EQ(read.Properties[0].Name, QStringLiteral("N") + QChar::ReplacementCharacter);
    TTextObject back;
    ASSERT_TRUE(TComponentTextParser::ParseOne(ComponentTextWriter::WritePanel(read), back, error))
        << error.Message.toStdString();
    EXPECT_EQ(back.ClassName, read.ClassName);
    ASSERT_EQ(back.Properties.size(), 1u);
    EXPECT_EQ(back.Properties[0].Name, read.Properties[0].Name);
}

TEST(ComponentText, PanelFloats)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // Fixed notation has 18 decimals, so a value below 5e-19 would round to 0 there and gets an
    // exponent instead; 4.9e-19 sits just under that limit. Large values such as 1e20 stay fixed.
    // One third gets sixteen 3s and then zeros, enough to read the same double back.
    const Case cases[] = {
        {1.5, "1.500000000000000000"},
        {-0.001, "-0.001000000000000000"},
        {0, "0.000000000000000000"},
        {1.0 / 3, "0.333333333333333300"},
        {1e20, "100000000000000000000.000000000000000000"},
        {1e-20, "1E-20"}, // fixed notation would write 0
        {4.9e-19, "4.9E-19"},
    };
    for (const Case &c : cases) {
        const QByteArray text = ComponentTextWriter::PanelFloat(c.value, 0);
        EXPECT_EQ(text, QByteArray(c.text)) << c.value;
        TTextObject o;
        TTextError e;
        // Bare line feeds and a last line without a line end are accepted as well, though the
        // writer produces CR LF.
        ASSERT_TRUE(TComponentTextParser::ParseOne("object A\n V = " + text + "\nend", o, e));
        EXPECT_DOUBLE_EQ(o.Properties.at(0).Value.Float, c.value) << text.constData();
    }
}

// What the reader accepts beyond the writer, by its dump.
TEST(ComponentText, ReaderForms)
{
    struct Case
    {
        const char *value;
        const char *dump;
    };
    const Case cases[] = {
        {"$FF", "255"},
        {"-$10", "-16"},
        {"+7", "7"},
        {"1.5E3", "1500"},
        {"2e-2", "0.02"},
        {"12.5c", "12.5c"},
        {"45000.25D", "45000.25D"},
        {"'Speed'#13#10'km/h'", "\"Speed\\u000D\\u000Akm/h\""},
        {"'ab' +\r\n   'cd'+'e'", "\"abcde\""},
        {"'it''s'#$41", "\"it'sA\""},
        {"#8364", "\"\xE2\x82\xAC\""},
        {"'\\ \"'", "\"\\u005C \\u0022\""},
        {"''", "\"\""},
        {"[ a , b ]", "[a,b]"},
        {"[]", "[]"},
        {"{ 0a FF\r\n 10 }", "{0AFF10}"},
        {"(\r\n 'x'\r\n 1 (2 3))", "(\"x\", 1, (2, 3))"},
        {"Form1.Button1", "Form1.Button1"},
        {"1e-400", "0"},
    };
    for (const Case &c : cases) {
        TTextObject o;
        TTextError e;
        const QByteArray text = QByteArray("object A\r\n  V = ") + c.value + "\r\nend\r\n";
        ASSERT_TRUE(TComponentTextParser::ParseOne(text, o, e)) << c.value << ": " << e.Message.toStdString();
        EXPECT_EQ(ComponentTextDump::DumpObject(o), QByteArray("object A\n  V = ") + c.dump + "\nend\n") << c.value;
    }
}

TEST(ComponentText, EncodingPerObject)
{
    std::vector<TTextObject> objects;
    TTextError e;
    // Windows-1252 bytes (not valid UTF-8), then an object with a mark.
    ASSERT_TRUE(TComponentTextParser::Parse("object A\r\n C = 'caf\xE9'\r\nend\r\n"
                                            "\xEF\xBB\xBF" "object \xC3\xA4: B\r\nend\r\n",
                                            objects, e));
    ASSERT_EQ(objects.size(), 2u);
    // The byte E9 followed by a quote is not valid UTF-8, so this object was read as Windows-1252.
    // The mark before the second object applies to that one and does not change the first.
    EXPECT_EQ(objects[0].Properties[0].Value.Text, QStringLiteral("caf\u00e9"));
    EXPECT_EQ(objects[1].Name, QStringLiteral("\u00e4"));

    // Emptied so that objects[0] can only come from the next call.
    objects.clear();
    // No mark again, but C3 A9 is valid UTF-8 and must give one character, not two Windows-1252
    // ones.
    ASSERT_TRUE(TComponentTextParser::Parse("object A\r\n C = 'caf\xC3\xA9'\r\nend\r\n", objects, e));
    EXPECT_EQ(objects[0].Properties[0].Value.Text, QStringLiteral("caf\u00e9"));

    objects.clear();
    // FF FE is the byte-order mark of little-endian UTF-16, which is refused with a message of its
    // own.
    EXPECT_FALSE(TComponentTextParser::Parse("\xFF\xFEo\0b", objects, e));
    EXPECT_EQ(e.Message, QStringLiteral("ANSI or UTF8 encoding expected"));
}

TEST(ComponentText, BadInputIsReportedWithPosition)
{
    // Opens one object per line and closes them afterwards, so the object at depth n starts at
    // line n, column 1. That is where the case with 33 levels expects its error.
    auto nested = [](int depth) {
        QByteArray t;
        for (int i = 0; i < depth; ++i)
            t += "object A\n";
        for (int i = 0; i < depth; ++i)
            t += "end\n";
        return t;
    };
    struct Case
    {
        QByteArray text;
        const char *message;
        int line, column;
    };
    // Lines and columns count from 1. A number out of range is reported at its first character: "
    // V = " takes six columns, so column 7. An unterminated string is reported where its line
    // ends, an odd count of hex digits at the closing brace, and a wrong digit at the digit
    // itself. $12345678901234567 has 17 hex digits, one more than 64 bits hold. For the long line
    // the column is the first one past the limit.
    const Case cases[] = {
        {"object A\n  V = 99999999999999999999\nend", "Number out of range", 2, 7},
        {"object A\n  V = 1e999\nend", "Number out of range", 2, 7},
        {"object A\n  V = $12345678901234567\nend", "Number out of range", 2, 7},
        {"object A\n  V = 'abc\nend", "Unterminated string", 2, 11},
        {"object A\n  V = {0A1}\nend", "Invalid binary value", 2, 11},
        {"object A\n  V = {0G}\nend", "Invalid binary value", 2, 9},
        {"object A\n  V 5\nend", "'=' expected", 2, 5},
        {"object A\n  V = 5\n", "'end' expected", 3, 1},
        {"object A\n  V = ?\nend", "Invalid property value", 2, 7},
        {"object A\n  V = 12abc\nend", "Invalid property value", 2, 7},
        {"thing A\nend", "'object' expected", 1, 1},
        {nested(33), "Nesting deeper than 32 levels", 33, 1},
        {"object A\n  V = " + QByteArray(TComponentTextParser::MaxLine, '1') + "\nend", "Line longer than 1 MiB", 2,
         int(TComponentTextParser::MaxLine) + 1},
    };
    for (const Case &c : cases) {
        std::vector<TTextObject> objects;
        TTextError e;
        EXPECT_FALSE(TComponentTextParser::Parse(c.text, objects, e)) << c.message;
        EXPECT_EQ(e.Message, QString::fromUtf8(c.message));
        EXPECT_EQ(e.Line, c.line) << c.message;
        EXPECT_EQ(e.Column, c.column) << c.message;
    }
    std::vector<TTextObject> objects;
    TTextError e;
    // Exactly 32 levels still pass; together with the case of 33 this pins the limit from both
    // sides.
    EXPECT_TRUE(TComponentTextParser::Parse(nested(32), objects, e));

    // Deep lists count too.
    EXPECT_FALSE(TComponentTextParser::Parse("object A\n V = " + QByteArray(40, '(') + QByteArray(40, ')') + "\nend",
                                             objects, e));
    EXPECT_EQ(e.Message, QStringLiteral("Nesting deeper than 32 levels"));
}

TEST(ComponentText, StyleDialect)
{
    const QLocale saved;
    // German uses a decimal comma, so a writer that followed the default locale would give 2,5
    // instead of 2.5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TTextObject o;
    o.Name = o.ClassName = QStringLiteral("_Bar");
    o.Properties.push_back(Prop("SignalSettings.ValueFrom", TTextValue::MakeFloat(2.5)));
    o.Properties.push_back(Prop("Caption", TTextValue::MakeString(QStringLiteral("first\rsecond\nit's \u00e4"))));
    // Left out of the expected block because it is empty; the binary Picture.Data below is left
    // out too. Four of the six properties remain.
    o.Properties.push_back(Prop("Hint", TTextValue::MakeString(QString())));
    TTextValue set;
    set.Kind = TTextValue::vkSet;
    set.Members = {QStringLiteral("hoAutoHint"), QStringLiteral("hoValue")};
    o.Properties.push_back(Prop("HintOptions", set));
    o.Properties.push_back(Prop("Font.Color", TTextValue::MakeIdent(QStringLiteral("clNavy"))));
    o.Properties.push_back(Prop("Picture.Data", TTextValue::MakeBinary("ab")));
    const QByteArray block = ComponentTextWriter::WriteStyleBlock(o);
    // Put back before the first check, since a failed ASSERT leaves the function at once and later
    // tests would run with the German locale.
    QLocale::setDefault(saved);
    // Compared with the panel form, the float is short, the umlaut stays as raw UTF-8 without a
    // mark, the quote is doubled and set members have no blank after the comma.
    EXPECT_EQ(block, QByteArray("object _Bar: _Bar\r\n"
                                "  SignalSettings.ValueFrom = 2.5\r\n"
                                "  Caption = 'first'#13'second'#10'it''s \xC3\xA4'\r\n"
                                "  HintOptions = [hoAutoHint,hoValue]\r\n"
                                "  Font.Color = clNavy\r\n"
                                "end\r\n"));
    TTextObject back;
    TTextError e;
    ASSERT_TRUE(TComponentTextParser::ParseOne(block, back, e)) << e.Message.toStdString();
    EXPECT_EQ(back.Properties[0].Value.Float, 2.5);
    EXPECT_EQ(back.Properties[1].Value.Text, QStringLiteral("first\rsecond\nit's \u00e4"));
}

TEST(ComponentText, DumpOfCollectionsAndPartialRead)
{
    std::vector<TTextObject> objects;
    TTextError e;
    ASSERT_TRUE(TComponentTextParser::Parse("object P: _Scene\n C = <\n item\n W = 1\n end>\n"
                                            " object X\n end\nend\n",
                                            objects, e));
    // The dump has its own layout, with plain line feeds and the closing > on a separate line, so
    // it cannot be compared with writer output.
    EXPECT_EQ(ComponentTextDump::Dump(objects), QByteArray("object P: _Scene\n"
                                                           "  C = <\n"
                                                           "    item\n"
                                                           "      W = 1\n"
                                                           "    end\n"
                                                           "  >\n"
                                                           "  object X\n"
                                                           "  end\n"
                                                           "end\n"));
    objects.clear();
    // The text stops where the value of X should be. Parse fails, yet A and the part of B read up
    // to then stay in the list.
    EXPECT_FALSE(TComponentTextParser::Parse("object A\n V = 1\nend\nobject B\n W = 2\n X = \n", objects, e));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[1].Properties.at(0).Name, QStringLiteral("W"));
}

} // namespace
