/*
 * Checks one storage interface over two backings: a section of an ini file and a plain list of
 * "name=value" strings. The same reads and writes go through both, showing where they agree and
 * where the list has its own rules for booleans, empty values and sections.
 */
#include "common/IniFile.h"
#include "veltrix/app/StorageFile.h"

#include <gtest/gtest.h>

TEST(StorageFile, IniAndStringListModes)
{
    TMemIniFile ini;
    ini.SetText("[Window1]\nTop=5\nShown=1\nCaption=A b\n[Other]\nWidth=$10\nName=x\n");
    QStringList pairs{"Top=7", "Shown=true", "Caption=", "Name=y"};
    // Both wrappers work on the objects passed by address, so writes show up in ini and pairs. The
    // section is given in lower case and still finds [Window1].
    ComPtr<IStorageFile> inIni = makeComObject<TStorageFileWrapper>(&ini, QStringLiteral("window1"));
    ComPtr<IStorageFile> inList = makeComObject<TStorageFileWrapper>(&pairs);

    int32_t n = 0;
    bool b = false;
    QString s;
    EXPECT_EQ(inIni->ReadInteger("top", 0, &n), S_OK);
    EXPECT_EQ(n, 5);
    inList->ReadInteger("Top", 0, &n);
    EXPECT_EQ(n, 7);
    inList->ReadInteger("Missing", 9, &n);
    EXPECT_EQ(n, 9);
    inList->ReadBool("Shown", false, &b);
    EXPECT_FALSE(b);   // only "1" is true in a list
    inList->ReadBool("Missing", true, &b);
    EXPECT_TRUE(b);
    inIni->ReadBool("Shown", false, &b);
    EXPECT_TRUE(b);
    inList->ReadString("Caption", "def", &s);
    EXPECT_EQ(s, QStringLiteral("def"));   // empty reads as the default
    inIni->ReadSectionInteger("Other", "Width", &n);
    // The $ marks hexadecimal: $10 reads as 16.
    EXPECT_EQ(n, 16);
    // The list has no sections, so the 16 left in n is overwritten with 0.
    inList->ReadSectionInteger("Other", "Width", &n);
    EXPECT_EQ(n, 0);
    inIni->ReadSectionString("Other", "Name", &s);
    EXPECT_EQ(s, QStringLiteral("x"));
    inList->ReadSectionString("Other", "Name", &s);
    EXPECT_EQ(s, QString());

    inList->WriteString("Name", "");   // an empty value removes the pair
    inList->WriteBool("Docked", true);
    inList->WriteInteger("Top", -2);
    // Top is replaced in its place, Name is gone and Docked is appended as 1.
    EXPECT_EQ(pairs, (QStringList{"Top=-2", "Shown=true", "Caption=", "Docked=1"}));
    inIni->WriteString("Caption", "");   // the ini file keeps the key
    inIni->WriteBool("Docked", false);
    EXPECT_TRUE(ini.ValueExists("Window1", "Caption"));
    EXPECT_EQ(ini.ReadString("Window1", "Docked", ""), QStringLiteral("0"));
}
