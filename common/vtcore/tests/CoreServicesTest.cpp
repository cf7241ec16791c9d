#include "common/vtcore/DetectUTF8Required.h"
#include "common/vtcore/Environment.h"
#include "common/vtcore/GetInstallDate.h"
#include "common/vtcore/GetLongPathName.h"
#include "common/vtcore/VTJ1939.h"

#include "platform/registry/Registry.h"
#include "platform/win/ShellFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::ShellFolders;

TEST(Environment, FolderNumbers)
{
    const struct
    {
        int index;
        QString expected;
    } cases[] = {
        {2, ShellFolders::path(ShellFolders::Documents)},
        {3, ShellFolders::path(ShellFolders::Documents)},
        {13, ShellFolders::path(ShellFolders::AppData)},
        {19, ShellFolders::path(ShellFolders::System)},
        {0, QString()},
        {14, QString()},
        {-1, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Environment::GetFolderPath(c.index), c.expected) << c.index;
    EXPECT_FALSE(Environment::GetFolderPath(2).isEmpty());
}

TEST(GetLongPathName, CanonicalForExistingPathsOnly)
{
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    QDir(root).mkdir(QStringLiteral("Real Folder"));
    QFile(root + "/Real Folder/file.txt").open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(root + "/Real Folder", root + "/link"));

    const struct
    {
        QString path;
        QString expected;
    } cases[] = {
        {root + "/link/file.txt", root + "/Real Folder/file.txt"},
        {root + "/Real Folder/../Real Folder/./file.txt", root + "/Real Folder/file.txt"},
        {root + "/link", root + "/Real Folder"},
        {root + "/link/missing.txt", root + "/link/missing.txt"},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetLongPathName(c.path), c.expected) << c.path.toStdString();
}

TEST(GetInstallDate, ReadsTheInstallRecord)
{
    const QString code = QStringLiteral("{B22DC296-9D4E-41E1-AEE4-D1357FC1E05B}");
    const QString key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + code;
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);

    EXPECT_LE(GetInstallDate(code), 0) << "no record yet";

    const struct
    {
        const char *what;
        QVariant value;
        int expected;
    } cases[] = {
        {"text date", QStringLiteral("20261215"), 20261215},
        {"number date", 20250301, 20250301},
        {"text with a separator", QStringLiteral("2026-12-15"), 0},
        {"impossible month", QStringLiteral("20261315"), 0},
        {"impossible number", 20260230, 0},
        {"empty text", QString(), 0},
        {"negative number", -20261215, 0},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(reg.OpenKey(key, true));
        if (c.value.typeId() == QMetaType::Int)
            reg.WriteInteger(QStringLiteral("InstallDate"), c.value.toInt());
        else
            reg.WriteString(QStringLiteral("InstallDate"), c.value.toString());
        reg.CloseKey();
        EXPECT_EQ(GetInstallDate(code), c.expected) << c.what;
        // The product code is matched without regard to case, as key names are.
        EXPECT_EQ(GetInstallDate(code.toLower()), c.expected) << c.what;
    }
}

// A text that is no product code must not steer the lookup to another key.
TEST(GetInstallDate, OnlyProductCodesFormTheKey)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Other"), true));
    reg.WriteString(QStringLiteral("InstallDate"), QStringLiteral("20261215"));
    reg.CloseKey();
    for (const char *code : {"..\\Other", "Other", "", "{B22DC296-9D4E-41E1-AEE4}"})
        EXPECT_LE(GetInstallDate(QString::fromLatin1(code)), 0) << code;
}

TEST(DetectUTF8Required, AnsiCodePageLimits)
{
    const struct
    {
        QString text;
        bool required;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("Plain ASCII ?"), false},
        {QStringLiteral("Grüße, café, 20 €"), false},  // all in Windows-1252
        {QStringLiteral("Œuvre „quoted“ …"), false},    // the 0x80-0x9F range
        {QStringLiteral("Łódź"), true},
        {QStringLiteral("Ω resistor"), true},
        {QStringLiteral("日本"), true},
        {QString::fromUcs4(U"emoji \U0001F600"), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DetectUTF8Required(c.text), c.required) << c.text.toStdString();
}

TEST(VTJ1939, PDUFormatBoundary)
{
    const struct
    {
        std::uint32_t id;
        bool pdu1;
    } cases[] = {
        {0x18EFFF00u, true},  // PF 239, last PDU1 format
        {0x18F00400u, false}, // PF 240, first PDU2 format
        {0x0CFEF100u, false},
        {0x00000000u, true},
        {0x1CEBFF80u, true},  // transport data, PF 235
        {0xFFFFFFFFu, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsPDU1(c.id), c.pdu1) << std::hex << c.id;
    EXPECT_EQ(J1939AddInCLSID.toString(), QStringLiteral("{261461CD-BDE5-46E9-8BC5-D2E887C67A3E}"));
}
