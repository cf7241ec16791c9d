#include "common/vtcore/EnumDLLExports.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray fixtureBytes()
{
    QFile file(QStringLiteral(VTCORE_EXPORTS_FIXTURE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QString writeCopy(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("copy.so"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

} // namespace

TEST(EnumDLLExports, ListsDefinedVisibleFunctionsOnly)
{
    QStringList exports{QStringLiteral("stale entry")};
    EnumDLLExports(QStringLiteral(VTCORE_EXPORTS_FIXTURE), exports);
    EXPECT_TRUE(exports.contains(QStringLiteral("VtFixtureAlpha")));
    EXPECT_TRUE(exports.contains(QStringLiteral("VtFixtureBeta")));
    EXPECT_FALSE(exports.contains(QStringLiteral("VtFixtureData"))) << "a variable is no function";
    EXPECT_FALSE(exports.contains(QStringLiteral("VtFixtureHidden")));
    EXPECT_FALSE(exports.contains(QStringLiteral("puts"))) << "an import is no export";
    EXPECT_FALSE(exports.contains(QStringLiteral("stale entry")));
}

TEST(EnumDLLExports, ServerModuleHasTheFourServerExports)
{
    QStringList exports;
    EnumDLLExports(QStringLiteral(VTCORE_SERVER_MODULE), exports);
    for (const char *name : {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"})
        EXPECT_EQ(exports.count(QString::fromLatin1(name)), 1) << name;
}

// Every way a file can fail raises an error that names the file, and never
// reads past the end of what is there.
TEST(EnumDLLExports, BadFilesRaiseNamingTheFile)
{
    QTemporaryDir dir;
    const QByteArray good = fixtureBytes();
    QByteArray badSectionTable = good;
    // e_shoff of a 64-bit file points far past the end.
    for (int i = 0x28; i < 0x30; ++i)
        badSectionTable[i] = char(0x7f);
    QByteArray badClass = good;
    badClass[4] = 9;

    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"text file", QByteArray("just some text, not a library\n")},
        {"header only", good.left(20)},
        {"truncated before the section table", good.left(good.size() / 2)},
        {"section table outside the file", badSectionTable},
        {"unknown class", badClass},
    };
    for (const auto &c : cases) {
        const QString path = writeCopy(dir, c.bytes);
        QStringList exports;
        try {
            EnumDLLExports(path, exports);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EDLLExportsError &e) {
            EXPECT_TRUE(e.message().contains(path)) << c.what << ": " << e.what();
        }
        EXPECT_TRUE(exports.isEmpty()) << c.what;
    }

    QStringList exports;
    EXPECT_THROW(EnumDLLExports(dir.filePath(QStringLiteral("missing.so")), exports), EDLLExportsError);
}
