/*
 * Feeds registry text to the parser and checks the resulting tree and error list, then writes
 * trees out and parses them again. Comparisons of whole trees use RegKey's operator==, so they
 * also cover the case of names and the order of values. The damaged inputs are table driven: each
 * row names the line the first error must point at and the values that must survive.
 */
#include "platform/registry/RegistryFormat.h"

#include <gtest/gtest.h>

namespace {

// Holds one line of each value form: a string, a number, binary data and, under @, the default
// value, which is looked up by the empty name.
const char kGood[] =
    "; Veltrix registry HKEY_CURRENT_USER\n"
    "[Software\\Zent\\Veltrix\\6.0\\General]\n"
    "\"Language\"=\"deu\"\n"
    "\"StartAction\"=dword:00000005\n"
    "\"Colors\"=hex:02,ff\n"
    "@=\"1\"\n"
    "; end\n";

// Gives nullptr for a missing key as well as a missing value. The result points into r, so r has
// to outlive it.
const RegValue *valueAt(const RegistryFormat::ParseResult &r, const QString &key, const QString &name)
{
    const RegKey *k = r.root.find(splitKeyPath(key));
    return k ? k->value(name) : nullptr;
}

} // namespace

TEST(RegistryFormat, ReadsTheWrittenForm)
{
    const auto r = RegistryFormat::parse(kGood, "reg.ini");
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join('\n').toStdString();
    const QString general = "Software\\Zent\\Veltrix\\6.0\\General";
    ASSERT_TRUE(valueAt(r, general, "Language"));
    EXPECT_EQ(valueAt(r, general, "Language")->text, "deu");
    EXPECT_EQ(valueAt(r, general, "StartAction")->number, 5);
    // The explicit length 2 fixes the expected bytes at 0x02 and 0xff, independent of any
    // terminator.
    EXPECT_EQ(valueAt(r, general, "Colors")->bytes, QByteArray("\x02\xff", 2));
    EXPECT_EQ(valueAt(r, general, "")->text, "1");
    // Writing what was read gives the same tree again.
    const QByteArray again = RegistryFormat::write(r.root, "HKEY_CURRENT_USER");
    const auto r2 = RegistryFormat::parse(again, "reg.ini");
    EXPECT_TRUE(r2.errors.isEmpty());
    EXPECT_TRUE(r2.root == r.root);
}

TEST(RegistryFormat, AcceptsHandEditedLayout)
{
    // CRLF line ends, a byte-order mark, blank lines, spaces around '=',
    // comments, no header and no end line, a key repeated further down.
    const char text[] =
        "\xEF\xBB\xBF# settings\r\n"
        "\r\n"
        "[Software\\Zent]\r\n"
        "  \"A\" = dword:0000000A  \r\n"
        "[Software\\Zent\\Sub]\r\n"
        "[Software\\Zent]\r\n"
        "\"B\"=hex:\r\n";
    const auto r = RegistryFormat::parse(text, "reg.ini");
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join('\n').toStdString();
    // The digits are hexadecimal: 0000000A is 10.
    EXPECT_EQ(valueAt(r, "Software\\Zent", "A")->number, 10);
    EXPECT_TRUE(valueAt(r, "Software\\Zent", "B")->bytes.isEmpty());
    // A header with no values below it still creates its key.
    EXPECT_TRUE(r.root.find(splitKeyPath("Software\\Zent\\Sub")));
}

// Each damaged file keeps every good line, and names the bad line.
TEST(RegistryFormat, DamagedFilesAreReadAsFarAsValid)
{
    // badLine counts from 1. kept is listed in sorted order, because the names found are sorted
    // before the comparison.
    struct Case
    {
        const char *what;
        QByteArray text;
        int badLine;
        QStringList kept;   // value names that must survive in [K]
    };
    const Case cases[] = {
        {"cut inside a string", "; Veltrix registry X\n[K]\n\"a\"=\"1\"\n\"b\"=\"unterminat", 4, {"a"}},
        {"cut inside a number", "[K]\n\"a\"=\"1\"\n\"b\"=dword:0000", 3, {"a"}},
        {"cut inside binary data", "[K]\n\"a\"=\"1\"\n\"b\"=hex:01,0", 3, {"a"}},
        {"cut inside a name", "[K]\n\"a\"=\"1\"\n\"na", 3, {"a"}},
        {"cut at a line end without the end line", "; Veltrix registry X\n[K]\n\"a\"=\"1\"\n", 3, {"a"}},
        {"garbage line", "[K]\n\"a\"=\"1\"\nthis is not a value\n\"c\"=\"3\"\n", 3, {"a", "c"}},
        {"unknown type", "[K]\n\"a\"=qword:0000000000000001\n\"c\"=\"3\"\n", 2, {"c"}},
        {"number too long", "[K]\n\"a\"=dword:000000001\n\"c\"=\"3\"\n", 2, {"c"}},
        {"bad hex digit", "[K]\n\"a\"=hex:0g\n\"c\"=\"3\"\n", 2, {"c"}},
        {"bad escape", "[K]\n\"a\"=\"\\q\"\n\"c\"=\"3\"\n", 2, {"c"}},
        {"text after the value", "[K]\n\"a\"=\"1\" \"2\"\n\"c\"=\"3\"\n", 2, {"c"}},
        {"no '='", "[K]\n\"a\" \"1\"\n\"c\"=\"3\"\n", 2, {"c"}},
        {"value before any key", "\"a\"=\"1\"\n[K]\n\"c\"=\"3\"\n", 1, {"c"}},
        {"invalid UTF-8", "[K]\n\"a\xff\"=\"1\"\n\"c\"=\"3\"\n", 2, {"c"}},
        {"broken header skips its values", "[K]\n\"c\"=\"3\"\n[L\n\"d\"=\"4\"\n[K]\n\"e\"=\"5\"\n", 3,
         {"c", "e"}},
        {"bad key escape", "[K]\n\"c\"=\"3\"\n[K\\%zz]\n\"d\"=\"4\"\n", 3, {"c"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = RegistryFormat::parse(c.text, "/tmp/reg.ini");
        ASSERT_FALSE(r.errors.isEmpty());
        // Only the first error is pinned to a line; further ones may follow it.
        EXPECT_TRUE(r.errors.first().startsWith(QStringLiteral("/tmp/reg.ini:%1: ").arg(c.badLine)))
            << r.errors.first().toStdString();
        const RegKey *k = r.root.find({"K"});
        ASSERT_TRUE(k);
        QStringList kept = k->valueNames();
        kept.sort();
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(RegistryFormat, QuotingKeepsEveryCharacter)
{
    QString all;
    for (int u = 0; u < 0x10000; ++u)
        all.append(QChar(char16_t(u)));   // including every surrogate on its own
    RegKey root;
    RegValue v;
    // Name and text are copied before remove() below changes all in place, so they keep the
    // backslash and only the key name loses it.
    v.name = all;
    v.text = all;
    root.make({all.remove('\\'), "x"}).setValue(v);
    const QByteArray text = RegistryFormat::write(root, "T");
    const auto r = RegistryFormat::parse(text, "reg.ini");
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.value(0).toStdString();
    // The name and the text both contain a line feed, so the line count below also shows that
    // neither is written raw.
    EXPECT_TRUE(r.root == root);
    // Each value stays on its own line.
    EXPECT_EQ(text.count('\n'), 7);
}
