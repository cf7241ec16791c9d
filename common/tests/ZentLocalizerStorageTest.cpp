/*
 * Checks the reader and writer of localisation text, where a section named by a locale number
 * holds one language and [Resource Strings] holds the source texts. Value escaping is tested alone
 * first, then loading in several encodings, the round trip and damaged input. Loading fills a
 * TzentLanguages passed in by the caller and returns a list of problems instead of stopping at the
 * first, so both the list and the loaded entries matter. Data without a byte order mark is decoded
 * in the code page of the language section, which makes section order matter.
 */
#include "common/ZentLocalizerStorage.h"

#include "common/CodePage.h"

#include <QBuffer>

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct EscapeCase
{
    const char *text;    // the text in memory
    const char *written; // the value as it stands in the resource

    friend void PrintTo(const EscapeCase &c, std::ostream *os) { *os << c.written; }
};

class ZentLocalizerStorageEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ZentLocalizerStorageEscape, WritesAndReadsBack)
{
    const QString text = QString::fromUtf8(GetParam().text);
    const QString written = QString::fromUtf8(GetParam().written);
    EXPECT_EQ(TzentLocalizerStorage::EscapeValue(text), written);
    EXPECT_EQ(TzentLocalizerStorage::UnescapeValue(written), text);
}

// A real line break and a typed backslash-n must stay distinct in the file: CR LF becomes space,
// backslash, n, while a typed backslash-n gets a second backslash. Inner quotes need no escape
// because the reader strips just the first and last character.
INSTANTIATE_TEST_SUITE_P(ZentLocalizerStorage, ZentLocalizerStorageEscape, ::testing::Values(
    EscapeCase{"Confirm", "\"Confirm\""},
    EscapeCase{"a\\nb", "\"a\\\\nb\""},                 // backslash-n doubled
    EscapeCase{"line 1\r\nline 2", "\"line 1 \\nline 2\""}, // CR LF as space-backslash-n
    EscapeCase{"a \\nb", "\"a \\\\nb\""},               // space, backslash, n
    EscapeCase{"say \"hi\"", "\"say \"hi\"\""},         // quotes stay as they are
    EscapeCase{"", "\"\""},
    EscapeCase{"W\u00fcrfel", "\"W\u00fcrfel\""}));

// Values the reader accepts although EscapeValue would write their text differently, so they are
// tested in one direction.
struct UnescapeCase
{
    const char *written;
    const char *text;

    friend void PrintTo(const UnescapeCase &c, std::ostream *os) { *os << (*c.written ? c.written : "empty"); }
};

class ZentLocalizerStorageUnescape : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(ZentLocalizerStorageUnescape, ReadsHandEditedValues)
{
    EXPECT_EQ(TzentLocalizerStorage::UnescapeValue(QString::fromUtf8(GetParam().written)),
              QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(ZentLocalizerStorage, ZentLocalizerStorageUnescape, ::testing::Values(
    UnescapeCase{"'%u Bytes'", "%u Bytes"},  // any delimiters
    UnescapeCase{"abc", "b"},                // no quotes: first and last are lost
    UnescapeCase{"\"A \\Nb\"", "A\r\nb"},     // capital N counts as n
    UnescapeCase{"\"x", ""},                 // one character after trimming the quote pair
    UnescapeCase{"x", ""},                   // one character: empty, no read beyond the value
    UnescapeCase{"", ""},
    UnescapeCase{"\"a\\\\Nb\"", "a\\nb"}));   // capital N reads back small

QByteArray sampleText()
{
    // The umlauts are spelled as UTF-8 bytes. The literal is split before "e", which would
    // otherwise be taken as another digit of the escape for 9F.
    return QByteArray("[1031]\r\n"
                      "Dlg_Confirm=\"Best\xC3\xA4tigen\"\r\n"
                      "Dlg_Size=\"Gr\xC3\xB6\xC3\x9F" "e\"\r\n"
                      "\r\n"
                      "[Resource Strings]\r\n"
                      "Dlg_Confirm=\"Confirm\"\r\n"
                      "Dlg_Size=\"Size\"\r\n"
                      "\r\n");
}

// Puts the byte order mark in front and splits each code unit by hand, so the result does not
// depend on the byte order of the host.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        out += littleEndian ? low : high;
        out += littleEndian ? high : low;
    }
    return out;
}

struct EncodingCase
{
    // Also the suffix of the test name, for which GoogleTest accepts letters, digits and
    // underscores.
    const char *name;
    QByteArray bytes;

    friend void PrintTo(const EncodingCase &c, std::ostream *os) { *os << c.name; }
};

class ZentLocalizerStorageEncodings : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ZentLocalizerStorageEncodings, ReadUmlautsOfTheGermanSection)
{
    TzentLanguages languages;
    const QList<TLocalizationProblem> problems = TzentLocalizerStorage::LoadFromData(GetParam().bytes, languages);
    EXPECT_TRUE(problems.isEmpty()) << problems.value(0).Text.toStdString();
    // [Resource Strings] goes to CustomResStrings and is not counted as a language.
    ASSERT_EQ(languages.Count(), 1);
    EXPECT_EQ(languages.Item(0).LocaleID, 1031u);
    EXPECT_EQ(languages.Item(0).Name(), QStringLiteral("German (Germany)"));
    QString value;
    // The data has Dlg_Confirm: names are found regardless of case.
    EXPECT_TRUE(languages.Item(0).FindTranslation(QStringLiteral("dlg_confirm"), value));
    EXPECT_EQ(value, QString::fromUtf8("Bestätigen"));
    EXPECT_TRUE(languages.Item(0).FindTranslation(QStringLiteral("Dlg_Size"), value));
    EXPECT_EQ(value, QString::fromUtf8("Größe"));
    EXPECT_TRUE(languages.CustomResStrings.Find(QStringLiteral("Dlg_Size"), value));
    EXPECT_EQ(value, QStringLiteral("Size"));
}

const QString kSample = QString::fromUtf8(sampleText());

// The same text in four encodings, which must all load to the same result. The ANSI row has no
// mark and relies on [1031] selecting code page 1252.
INSTANTIATE_TEST_SUITE_P(ZentLocalizerStorage, ZentLocalizerStorageEncodings, ::testing::Values(
    EncodingCase{"ansi", CodePage::Encode(kSample, 1252)},
    EncodingCase{"utf8bom", "\xEF\xBB\xBF" + sampleText()},
    EncodingCase{"utf16le", utf16(kSample, true)},
    EncodingCase{"utf16be", utf16(kSample, false)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ZentLocalizerStorage, Utf8WithoutMarkIsReadInTheLocalesCodePage)
{
    TzentLanguages languages;
    // Without a mark the bytes C3 A4 are two characters of code page 1252, not one umlaut; the
    // reader does not guess UTF-8.
    TzentLocalizerStorage::LoadFromData(sampleText(), languages);
    QString value;
    languages.Item(0).FindTranslation(QStringLiteral("Dlg_Confirm"), value);
    EXPECT_EQ(value, QString::fromUtf8("BestÃ¤tigen")); // the bytes as Windows-1252
}

TEST(ZentLocalizerStorage, CodePageFollowsTheLanguageSections)
{
    // Russian in Windows-1251, then the source texts, which are read in the
    // code page of the section before them; a German section after it in 1252.
    QByteArray data = "[1049]\r\nX_Yes=\"" + CodePage::Encode(QString::fromUtf8("Да"), 1251) + "\"\r\n\r\n";
    data += "[Resource Strings]\r\nX_Yes=\"Yes\"\r\n\r\n";
    // E4 is a Cyrillic letter in 1251 and an umlaut in 1252, so this shows that the code page
    // changes again with the new section.
    data += "[1031]\r\nX_Yes=\"J\xE4\"\r\n";
    TzentLanguages languages;
    EXPECT_TRUE(TzentLocalizerStorage::LoadFromData(data, languages).isEmpty());
    ASSERT_EQ(languages.Count(), 2);
    QString value;
    languages.Item(0).FindTranslation(QStringLiteral("X_Yes"), value);
    EXPECT_EQ(value, QString::fromUtf8("Да"));
    languages.Item(1).FindTranslation(QStringLiteral("X_Yes"), value);
    EXPECT_EQ(value, QString::fromUtf8("Jä"));
}

TEST(ZentLocalizerStorage, SaveAndLoadRoundTripInBothFormats)
{
    TzentLanguages languages;
    // The reference is used again after the next Add, so Add has to leave references to earlier
    // languages valid.
    TzentLanguage &german = languages.Add();
    german.LocaleID = 1031;
    // Holds both a real line break and a typed backslash-n, and is set before A_Text, so that the
    // sorting of the output can be seen below.
    german.SetTranslation(QStringLiteral("B_Text"), QString::fromUtf8("Zwei\r\nZeilen mit \\n und Ü"));
    german.SetTranslation(QStringLiteral("A_Text"), QString::fromUtf8("Übersicht"));
    TzentLanguage &russian = languages.Add();
    russian.LocaleID = 1049;
    russian.SetTranslation(QStringLiteral("A_Text"), QString::fromUtf8("Обзор"));
    languages.SetCustomResStringOriginalValue(QStringLiteral("A_Text"), QStringLiteral("Overview"));

    for (bool ansi : {true, false}) {
        // With ansi set, each language is written in the code page of its locale, since neither
        // 1251 nor 1252 holds both the German and the Russian letters; otherwise the whole text is
        // UTF-16 with a mark.
        const QByteArray data = TzentLocalizerStorage::SaveToData(languages, ansi);
        EXPECT_EQ(data.startsWith("\xFF\xFE"), !ansi);
        TzentLanguages back;
        EXPECT_TRUE(TzentLocalizerStorage::LoadFromData(data, back).isEmpty());
        ASSERT_EQ(back.Count(), 2);
        EXPECT_TRUE(back.Item(0).Dictionary == german.Dictionary) << ansi;
        EXPECT_TRUE(back.Item(1).Dictionary == russian.Dictionary) << ansi;
        EXPECT_TRUE(back.CustomResStrings == languages.CustomResStrings);
    }
    // The ANSI text: sorted key lines, CR LF, an empty line after each section.
    const QByteArray ansi = TzentLocalizerStorage::SaveToData(languages, true);
    EXPECT_TRUE(ansi.startsWith("[1031]\r\nA_Text=\"\xDC" "bersicht\"\r\nB_Text=\"Zwei \\nZeilen mit \\\\n und \xDC\"\r\n\r\n[1049]\r\n"));
    EXPECT_TRUE(ansi.endsWith("[Resource Strings]\r\nA_Text=\"Overview\"\r\n\r\n"));
}

TEST(ZentLocalizerStorage, LoadingTwiceAddsTheLanguagesTwice)
{
    TzentLanguages languages;
    TzentLocalizerStorage::LoadFromData(sampleText(), languages);
    // Loading appends to what the caller passes in, and a locale already there from an earlier
    // load is no obstacle; within one load a repeated section is a problem.
    TzentLocalizerStorage::LoadFromData(sampleText(), languages);
    EXPECT_EQ(languages.Count(), 2);
}

struct DamagedCase
{
    const char *name;
    QByteArray bytes;
    // Counted from 1; just the first problem is compared.
    int problemLine;
    const char *problemPart;

    friend void PrintTo(const DamagedCase &c, std::ostream *os) { *os << c.name; }
};

class ZentLocalizerStorageDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(ZentLocalizerStorageDamaged, ReadAsFarAsValidAndReportTheLine)
{
    const DamagedCase &c = GetParam();
    TzentLanguages languages;
    const QList<TLocalizationProblem> problems = TzentLocalizerStorage::LoadFromData(c.bytes, languages);
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_EQ(problems[0].Line, c.problemLine) << problems[0].Text.toStdString();
    EXPECT_NE(problems[0].Text.indexOf(QString::fromUtf8(c.problemPart)), -1) << problems[0].Text.toStdString();
    // What is valid is there.
    ASSERT_GE(languages.Count(), 1);
    QString value;
    // Each row has this entry intact, before or after the damage, so one bad line must not cost
    // the valid ones.
    EXPECT_TRUE(languages.Item(0).FindTranslation(QStringLiteral("A"), value));
    EXPECT_EQ(value, QStringLiteral("Eins"));
}

INSTANTIATE_TEST_SUITE_P(ZentLocalizerStorage, ZentLocalizerStorageDamaged, ::testing::Values(
    DamagedCase{"truncated", QByteArray("[1031]\r\nA=\"Eins\"\r\nB=\"Zw"), 3, "not enclosed in quotes"},
    DamagedCase{"unknown_section", QByteArray("[1031]\r\nA=\"Eins\"\r\n[Extra]\r\nC=\"x\"\r\n"), 3, "[Extra]"},
    DamagedCase{"duplicate_key", QByteArray("[1031]\r\nA=\"Eins\"\r\na=\"Zwei\"\r\n"), 3, "repeated"},
    DamagedCase{"outside_section", QByteArray("A=\"x\"\r\n[1031]\r\nA=\"Eins\"\r\n"), 1, "outside"},
    DamagedCase{"no_equals", QByteArray("[1031]\r\nA=\"Eins\"\r\nJunk\r\n"), 3, "without \"=\""},
    DamagedCase{"bad_utf8", QByteArray("\xEF\xBB\xBF[1031]\r\nA=\"Eins\"\r\nB=\"\xC3\x28\"\r\n"), 3, "not valid"},
    DamagedCase{"bad_cp1252", QByteArray("[1031]\r\nA=\"Eins\"\r\nB=\"\x81\"\r\n"), 3, "code page 1252"},
    DamagedCase{"odd_utf16", utf16(QStringLiteral("[1031]\r\nA=\"Eins\"\r\n"), true) + QByteArray(1, 'x'), 3, "not valid"},
    DamagedCase{"repeated_section", QByteArray("[1031]\r\nA=\"Eins\"\r\n[1031]\r\nB=\"Zwei\"\r\n"), 3, "repeated"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ZentLocalizerStorage, ValuesOfZeroOrOneCharacterGiveEmptyTexts)
{
    TzentLanguages languages;
    TzentLocalizerStorage::LoadFromData("[1031]\r\nA=\r\nB=\"\r\nC=x\r\n", languages);
    ASSERT_EQ(languages.Count(), 1);
    for (const char *name : {"A", "B", "C"}) {
        // The preset shows that FindTranslation really stored an empty text and did not leave
        // value untouched.
        QString value = QStringLiteral("unset");
        EXPECT_TRUE(languages.Item(0).FindTranslation(QString::fromLatin1(name), value));
        EXPECT_EQ(value, QString()) << name;
    }
}

TEST(ZentLocalizerStorage, ReadsFromTheStreamPosition)
{
    QByteArray data = "garbage" + sampleText();
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // Skips the 7 bytes of "garbage"; read from the start, they would spoil the [1031] line.
    buffer.seek(7);
    TzentLanguages languages;
    EXPECT_TRUE(TzentLocalizerStorage::LoadFromStream(buffer, languages).isEmpty());
    EXPECT_EQ(languages.Count(), 1);
}

} // namespace
