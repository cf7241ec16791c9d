/*
 * Tests TMemIniFile, which holds an INI text in memory, answers look-ups without regard to case,
 * and writes the text to disk in UpdateFile. The tests compare whole files byte by byte to show
 * that comments, order, line ends and odd lines survive a save. They also cover typed reads with
 * defaults, many and duplicate sections, and files that cannot be loaded or saved.
 */
#include "common/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Opens without text translation, so line ends and the byte order mark take part in comparisons. A
// file that cannot be opened gives an empty array.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves just this helper; the calling test goes on, with the failure recorded.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(IniFile, RoundTripKeepsOrderCommentsUnknownSectionsAndMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.ini");
    const QByteArray original = "\xEF\xBB\xBF; written by hand\r\n[Window1]\r\nKind={80FD}\r\nFile=C:\\a b\\\"x\".sym\r\n"
                                "\r\n[Zeta]\r\nb=2\r\na=1\r\n[Alpha]\r\nOdd line without equals\r\n";
    writeAll(path, original);
    TMemIniFile ini(path);
    EXPECT_TRUE(ini.LoadError().isEmpty());
    EXPECT_TRUE(ini.HasByteOrderMark());
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Window1", "Zeta", "Alpha"}));
    EXPECT_EQ(ini.ReadSection("zeta"), (QStringList{"b", "a"}));
    // Values as they stand: no unquoting, no escapes.
    EXPECT_EQ(ini.ReadString("WINDOW1", "file", ""), QStringLiteral("C:\\a b\\\"x\".sym"));
    // Saved with no change made, so the result must equal the input to the byte.
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(readAll(path), original);

    // The lower-case name must find [Window1] rather than add a second section. A section not yet
    // there, like New below, goes to the end of the text.
    ini.WriteString("window1", "Top", "12");   // goes after the last key, before the blank line
    ini.WriteInteger("New", "n", -3);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(readAll(path), QByteArray("\xEF\xBB\xBF; written by hand\r\n[Window1]\r\nKind={80FD}\r\n"
                                        "File=C:\\a b\\\"x\".sym\r\nTop=12\r\n\r\n[Zeta]\r\nb=2\r\na=1\r\n"
                                        "[Alpha]\r\nOdd line without equals\r\n[New]\r\nn=-3\r\n"));
}

TEST(IniFile, TypedReadsAndDefaults)
{
    TMemIniFile ini;
    // Both "$" and "0x" mark hexadecimal. "12a" is no number, so it gives the default as a whole,
    // not 12.
    ini.SetText("[S]\nhex=$1F\nhex2=0x10\nbad=12a\nzero=0\nyes=1\nempty=\n");
    struct Case {
        const char *key;
        int value;
    } cases[] = {{"hex", 31}, {"hex2", 16}, {"bad", 7}, {"zero", 0}, {"missing", 7}, {"empty", 7}};
    for (const Case &c : cases)
        EXPECT_EQ(ini.ReadInteger("s", c.key, 7), c.value) << c.key;
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "yes", false));
    EXPECT_TRUE(ini.ReadBool("S", "bad", true));
    EXPECT_TRUE(ini.ValueExists("s", "EMPTY"));
    // The key exists, so its empty text is returned and not the default; ReadInteger, by contrast,
    // falls back to 7 for the same key.
    EXPECT_EQ(ini.ReadString("S", "empty", "d"), QString());
    ini.DeleteKey("S", "HEX");
    ini.EraseSection("nothing");
    EXPECT_FALSE(ini.ValueExists("S", "hex"));
    ini.WriteBool("S", "b", true);
    EXPECT_EQ(ini.ReadSectionValues("S").last(), QStringLiteral("b=1"));
    EXPECT_TRUE(ini.Text().endsWith("b=1\n"));   // the line ends of the text kept
}

TEST(IniFile, SectionsAreFoundByNameWhateverTheirNumberAndChanges)
{
    // The first section of a name answers, in any case, also after sections
    // are added and erased between look-ups.
    TMemIniFile ini;
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("[Sect%1]\nv=%1\n").arg(i);
    // A second section that differs from Sect7 in case alone; "7" rather than "second" shows that
    // the first one answers.
    text += QStringLiteral("[sect7]\nv=second\n");
    ini.SetText(text);
    EXPECT_EQ(ini.ReadString("SECT7", "v", ""), QStringLiteral("7"));
    EXPECT_EQ(ini.ReadInteger("sect19999", "v", -1), 19999);
    ini.WriteString("New", "k", "1");
    EXPECT_EQ(ini.ReadString("new", "k", ""), QStringLiteral("1"));
    // If just the first were erased, the look-up below would find the second. Sect8 and New are
    // read afterwards because erasing shifts the sections behind the gap.
    ini.EraseSection("Sect7");   // both of that name
    EXPECT_FALSE(ini.SectionExists("sect7"));
    EXPECT_EQ(ini.ReadString("Sect8", "v", ""), QStringLiteral("8"));
    EXPECT_EQ(ini.ReadString("NEW", "k", ""), QStringLiteral("1"));
    ini.Clear();
    EXPECT_FALSE(ini.SectionExists("Sect8"));
}

TEST(IniFile, BadFilesGiveAClearErrorAndKeepTheOldFile)
{
    QTemporaryDir dir;
    TMemIniFile folder(dir.path());
    EXPECT_TRUE(folder.LoadError().contains("folder")) << folder.LoadError().toStdString();

    const QString binary = dir.filePath("bin.ini");
    // The length is given because the text holds a zero byte, where a plain literal would end: 8
    // bytes of text and 3 binary ones. The readable [A] before them must not be loaded either.
    writeAll(binary, QByteArray("[A]\nx=1\n\0\x01\x02", 11));
    TMemIniFile bin(binary);
    EXPECT_TRUE(bin.LoadError().contains("binary"));
    EXPECT_TRUE(bin.ReadSections().isEmpty());

    // Not UTF-8: taken as Windows-1252, written back as UTF-8.
    const QString ansi = dir.filePath("ansi.ini");
    // A lone byte FC is not valid UTF-8, but is "ü" in Windows-1252.
    writeAll(ansi, "[A]\nName=M\xFC" "ller\n");
    TMemIniFile a(ansi);
    EXPECT_EQ(a.ReadString("A", "Name", ""), QStringLiteral("Müller"));

    // A write that cannot happen leaves the old file alone (the superuser
    // writes into any folder, so there the case cannot be made).
    if (geteuid() == 0)
        return;
    const QString locked = dir.filePath("ro/keep.ini");
    QDir().mkpath(dir.filePath("ro"));
    writeAll(locked, "[K]\nv=1\n");
    // Takes write permission from the folder, not the file, so no new file can be created beside
    // the old one.
    QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
    TMemIniFile k(locked);
    k.WriteString("K", "v", "2");
    QString error;
    EXPECT_FALSE(k.UpdateFile(&error));
    EXPECT_TRUE(error.contains("keep.ini"));
    // Given back so that QTemporaryDir can delete the contents at the end.
    QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readAll(locked), QByteArray("[K]\nv=1\n"));
}
