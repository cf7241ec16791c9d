/*
 * Checks file, registry, text encoding and digest helpers against small fixed inputs. Tables cover
 * the byte-pattern cases, and the directory and stream tests build their input in a temporary
 * folder or a buffer. The registry test writes values and reads them back by type, so it depends
 * on what is stored before it runs.
 */
#include "common/Crypt_Impl.h"
#include "common/VTUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(VTUtils, IsUTF8String)
{
    struct Case
    {
        QByteArray bytes;
        bool utf8;
    };
    // Pure ASCII answers false, because the function asks for at least one multi-byte sequence. C0
    // AF and E0 80 AF are overlong forms of "/", and F4 90 would lie beyond U+10FFFF, so they are
    // refused.
    const Case cases[] = {
        {"plain ascii text", false},
        {"\xC3\xA4", true},
        {"ab\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xC3", false},
        {"\xC0\xAF", false},
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", true},  // E1..EF take any two continuation bytes
        {"\xF4\x90\x80\x80", false},
        {"\xE4\x20", false},
        {"longer ascii before \xC3\xA4 and after", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVTUtils::IsUTF8String(c.bytes), c.utf8) << c.bytes.toHex().toStdString();
}

TEST(VTUtils, SizesAndFileKinds)
{
    // Units step by 1000, not 1024, and end at MB: five thousand million bytes stay 5000.0 MB.
    EXPECT_EQ(TVTUtils::SizeToText(999), QStringLiteral("999 bytes"));
    EXPECT_EQ(TVTUtils::SizeToText(1500), QStringLiteral("1.5 kB"));
    EXPECT_EQ(TVTUtils::SizeToText(2500000), QStringLiteral("2.5 MB"));
    EXPECT_EQ(TVTUtils::SizeToText(5000000000ULL), QStringLiteral("5000.0 MB"));
    EXPECT_TRUE(TVTUtils::IsSymbolsFile("a.CSYM"));
    EXPECT_TRUE(TVTUtils::IsEncryptedSymbolsFile("a.csym"));
    EXPECT_FALSE(TVTUtils::IsEncryptedSymbolsFile("a.sym"));
    EXPECT_TRUE(TVTUtils::IsMacroFile("m.mcr"));
    EXPECT_FALSE(TVTUtils::IsVBSMacroFile("m.mcr"));
    EXPECT_TRUE(TVTUtils::IsCANdbFile("x.Dbc"));
}

// A link back up the tree once made the sum run forever.
TEST(VTUtils, DirectorySizeDoesNotFollowLinks)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("sub/deeper");
    QDir(dir.path()).mkpath(".hidden");
    auto put = [&](const QString &name, int size) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    };
    put("a.bin", 100);
    put("sub/b.bin", 20);
    put("sub/deeper/c.bin", 3);
    put(".hidden/x", 1000);  // folders beginning with "." are left out
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("sub/loop")));
    // 100 + 20 + 3; the file in .hidden would add 1000, and following sub/loop would count the
    // tree again.
    EXPECT_EQ(TVTUtils::GetDirectorySize(dir.path(), true), 123u);
    EXPECT_EQ(TVTUtils::GetDirectorySize(dir.path(), false), 100u);
    // QDir takes an empty path for the current directory, so the empty name must be caught to give
    // 0.
    EXPECT_EQ(TVTUtils::GetDirectorySize(QString(), true), 0u);
    std::uint64_t size = 0;
    EXPECT_TRUE(TVTUtils::GetFileSize(dir.filePath("a.bin"), size));
    EXPECT_EQ(size, 100u);
    // A folder is refused even though it exists.
    EXPECT_FALSE(TVTUtils::GetFileSize(dir.path(), size));
    EXPECT_EQ(TVTUtils::GetFileSizeText(dir.filePath("missing")), QString());
}

TEST(VTUtils, RegistryValues)
{
    const QString key = QStringLiteral("Software\\Zent\\Test\\VTUtils");
    int i = 0;
    EXPECT_FALSE(TVTUtils::ReadFromRegistry(key, "I", i));
    EXPECT_TRUE(TVTUtils::WriteToRegistry(key, "I", 42));
    EXPECT_TRUE(TVTUtils::WriteToRegistry(key, "S", QStringLiteral("text")));
    EXPECT_TRUE(TVTUtils::WriteToRegistry(key, "B", true));
    EXPECT_TRUE(TVTUtils::ReadFromRegistry(key, "I", i));
    EXPECT_EQ(i, 42);
    QString s;
    bool b = false;
    EXPECT_TRUE(TVTUtils::ReadFromRegistry(key, "S", s));
    EXPECT_TRUE(TVTUtils::ReadFromRegistry(key, "B", b));
    EXPECT_EQ(s, QStringLiteral("text"));
    EXPECT_TRUE(b);
}

TEST(VTUtils, StringListChoosesItsEncoding)
{
    struct Case
    {
        QByteArray bytes;
        TTextEncoding encoding;
        QString text;
    };
    // A byte order mark decides the encoding and is left out of the text. Without one, valid
    // multi-byte UTF-8 gives UTF8 and the rest falls back to Ansi, where E4 is decoded as the same
    // letter that C3 A4 stands for in UTF-8. The UTF-16 row states its length because its bytes
    // contain zeros.
    const Case cases[] = {
        {"plain", TTextEncoding::Ansi, "plain"},
        {"\xC3\xA4", TTextEncoding::UTF8, QString::fromUtf8("\xC3\xA4")},
        {"\xE4", TTextEncoding::Ansi, QString::fromUtf8("\xC3\xA4")},
        {"\xEF\xBB\xBF" "a", TTextEncoding::UTF8, "a"},
        {QByteArray("\xFF\xFE" "a\0", 4), TTextEncoding::UTF16LE, "a"},
    };
    for (const Case &c : cases) {
        TUTF8AwareStringList list;
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        list.LoadFromStream(buffer);
        EXPECT_EQ(list.Encoding(), c.encoding) << c.bytes.toHex().toStdString();
        EXPECT_EQ(list.Text(), c.text) << c.bytes.toHex().toStdString();
    }
}

TEST(CryptImpl, Digests)
{
    // Selectors 0 and 1 give 32 hex digits, 2 and 3 the same 40. An unknown selector or a zero
    // length gives an empty text instead of a digest.
    EXPECT_EQ(HashToHex(1, "abc", 3), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(HashToHex(0, "abc", 3), QStringLiteral("a448017aaf21d8525fc10ae87aa6729d"));
    EXPECT_EQ(HashToHex(2, "abc", 3), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(HashToHex(3, "abc", 3), HashToHex(2, "abc", 3));
    EXPECT_EQ(HashToHex(4, "abc", 3), QString());
    EXPECT_EQ(HashToHex(1, "abc", 0), QString());
    EXPECT_EQ(HashTextToHex(QString()), QString());
    // UTF-16 little-endian: "a" is the bytes 61 00.
    EXPECT_EQ(HashTextToHex(QStringLiteral("a")), HashToHex(1, "a\0", 2));
}
