/*
 * Exercises TRegistry through its public calls: typed values, names, paths, enumeration, deletion,
 * access modes and separate roots. The fixture gives each test an empty registry folder of its
 * own, so a test has to create the keys it needs. Where a test calls reload(), the cached trees
 * are dropped and the checks that follow see what reached the file, not what is still in memory.
 * Several tests use two or more TRegistry objects to show that they work on the same stored data
 * while each keeps its own open key and access.
 */
#include "platform/registry/tests/RegistryTestSupport.h"

#include "platform/win/ShellFolders.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {

// Has no leading backslash, so it names this key only while no other key is open; otherwise it
// would be taken as a path below the open one.
const QString kGeneral = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General");

// Names the suite stores or that break naive ini files.
QStringList awkwardNames()
{
    return {
        QString(),                                            // the default value
        QStringLiteral("Language"),
        QStringLiteral("C:\\Users\\anna\\Documents\\Veltrix 6\\Macros\\Sample.vtm"),
        QStringLiteral("/home/anna/Veltrix 6/Macros/Sample.vtm"),
        QStringLiteral("\\\\server\\share\\"),
        QStringLiteral("a=b=c"),
        QStringLiteral("[General]"),
        QStringLiteral("]["),
        QStringLiteral("\"quoted\""),
        QStringLiteral("line1\nline2\r\n"),
        QStringLiteral("tab\there"),
        QStringLiteral("; not a comment"),
        QStringLiteral("# not a comment"),
        QStringLiteral("@"),
        QStringLiteral("  spaces around  "),
        QStringLiteral("%41%%"),
        QStringLiteral("\\u0041 \\n"),
        QString::fromUtf8("Größe Ölstand 日本語 \xF0\x9F\x9A\x97"),
        QString(QChar(0)) + QStringLiteral("nul") + QChar(1) + QChar(0x7F),
        QString(QChar(0xD800)) + QStringLiteral("lone surrogate"),
        QString(QChar(0xFEFF)) + QChar(0x2028) + QStringLiteral("bom and separator"),
    };
}

} // namespace

using Registry = RegistryFixture;

TEST_F(Registry, ValueTypesRoundTrip)
{
    // -1 and the minimum have the top bit set, so they return intact only if all 32 bits and the
    // sign survive.
    const qint32 numbers[] = {0, 1, -1, std::numeric_limits<qint32>::min(),
                              std::numeric_limits<qint32>::max(), 0x1C};
    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(char(i));
    // Includes the values a decimal text form loses most easily: negative zero, the smallest
    // subnormal number and infinity.
    const double floats[] = {0.0, -0.0, 1.5, -1e308, 4.9e-324, std::numeric_limits<double>::infinity()};

    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kGeneral, true));
        reg.WriteString("Empty", "");
        reg.WriteString("TimeFormat", "hh:nn:ss.zzz.x");
        reg.WriteExpandString("Expand", "%HOME%/x");
        for (size_t i = 0; i < std::size(numbers); ++i)
            reg.WriteInteger(QStringLiteral("N%1").arg(i), numbers[i]);
        reg.WriteBool("True", true);
        reg.WriteBool("False", false);
        reg.WriteBinaryData("AllBytes", allBytes);
        reg.WriteBinaryData("NoBytes", QByteArray());
        for (size_t i = 0; i < std::size(floats); ++i)
            reg.WriteFloat(QStringLiteral("F%1").arg(i), floats[i]);
    }
    // From here on the values come from the file, not from the tree the writer filled.
    reload();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKey(kGeneral, false));
    EXPECT_EQ(reg.ReadString("Empty"), QString());
    // ReadString() gives an empty string for a missing value too, so only ValueExists() shows that
    // the empty one was stored.
    EXPECT_TRUE(reg.ValueExists("Empty"));
    EXPECT_EQ(reg.ReadString("TimeFormat"), "hh:nn:ss.zzz.x");
    // The variable reference comes back unexpanded; only the type tells it from a plain string.
    EXPECT_EQ(reg.ReadString("Expand"), "%HOME%/x");
    EXPECT_EQ(reg.GetDataType("Expand"), TRegDataType::rdExpandString);
    for (size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("N%1").arg(i)), numbers[i]);
    EXPECT_TRUE(reg.ReadBool("True"));
    EXPECT_FALSE(reg.ReadBool("False"));
    // A bool is stored as an integer, so true reads as 1.
    EXPECT_EQ(reg.ReadInteger("True"), 1);
    EXPECT_EQ(reg.ReadBinaryData("AllBytes"), allBytes);
    EXPECT_TRUE(reg.ValueExists("NoBytes"));
    EXPECT_EQ(reg.GetDataSize("NoBytes"), 0);
    for (size_t i = 0; i < std::size(floats); ++i) {
        const double d = reg.ReadFloat(QStringLiteral("F%1").arg(i));
        // Compares the bytes because == would accept 0.0 for -0.0.
        EXPECT_EQ(std::memcmp(&d, &floats[i], sizeof d), 0) << i;
    }
    // 14 characters and the terminating zero make 15 UTF-16 units, or 30 bytes.
    EXPECT_EQ(reg.GetDataSize("TimeFormat"), 30);   // UTF-16 with its terminating zero
    EXPECT_EQ(reg.GetDataSize("N0"), 4);
    // -1 marks a missing value, whereas the stored but empty NoBytes above reports 0.
    EXPECT_EQ(reg.GetDataSize("Missing"), -1);
    EXPECT_TRUE(TRegistry::LoadErrors(HKEY_CURRENT_USER).isEmpty());
}

// Stores each awkward name both as a value name and inside the value's text, then as a key name
// where that is possible, and reads them all back from the file.
TEST_F(Registry, AwkwardNamesRoundTrip)
{
    const QStringList names = awkwardNames();
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\Macros", true));
        for (const QString &name : names)
            reg.WriteString(name, QStringLiteral("value of ") + name);
        // Key names may hold everything but the separator.
        for (const QString &name : names) {
            // Skips the empty name and those with a backslash, which would be split into several
            // keys.
            if (name.trimmed().isEmpty() || name.contains('\\'))
                continue;
            ASSERT_TRUE(reg.CreateKey(QStringLiteral("Keys\\") + name)) << name.toStdString();
        }
    }
    reload();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\Macros", false));
    // Compares the order as well: values are listed in the order they were written, even after a
    // reload.
    EXPECT_EQ(reg.GetValueNames(), names);
    for (const QString &name : names)
        EXPECT_EQ(reg.ReadString(name), QStringLiteral("value of ") + name) << name.toStdString();
    // Relative to the Macros key, which is still open.
    ASSERT_TRUE(reg.OpenKey("Keys", false));
    for (const QString &name : names) {
        if (!name.trimmed().isEmpty() && !name.contains('\\')) {
            // Checks membership only, since key names are listed in sorted order and not in the
            // order of the list.
            EXPECT_TRUE(reg.GetKeyNames().contains(name)) << name.toStdString();
        }
    }
    EXPECT_TRUE(TRegistry::LoadErrors(HKEY_CURRENT_USER).isEmpty());
}

TEST_F(Registry, KeysAndValuesIgnoreCaseAndKeepTheirCase)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kGeneral, true));
    reg.WriteString("Language", "deu");
    // Replaces the text but not the stored spelling, so one value named Language remains, now
    // holding enu.
    reg.WriteString("LANGUAGE", "enu");     // the same value
    reg.CloseKey();

    // The earlier CloseKey() matters: this path has no leading backslash and would otherwise be
    // looked up below the General key.
    ASSERT_TRUE(reg.OpenKey("SOFTWARE\\zent\\VELTRIX\\6.0\\general", false));
    EXPECT_EQ(reg.GetValueNames(), QStringList{"Language"});
    EXPECT_EQ(reg.ReadString("language"), "enu");
    EXPECT_TRUE(reg.KeyExists("\\software\\ZENT"));
    reg.CloseKey();

    // Asking to create a key that exists in another case opens the existing one and leaves its
    // name alone, as the listing of Zent below shows.
    ASSERT_TRUE(reg.OpenKey("software\\zent\\veltrix", true));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{"6.0"});
    // The leading backslash starts at the root again; without it the path would continue below the
    // open veltrix key.
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zent", false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{"Veltrix"});

    // Non-ASCII names fold as well.
    ASSERT_TRUE(reg.OpenKey(QString::fromUtf8("\\Software\\Ölstand"), true));
    EXPECT_TRUE(reg.KeyExists(QString::fromUtf8("\\SOFTWARE\\ÖLSTAND")));
}

TEST_F(Registry, EnumerationOrder)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\AddIns", true));
    // Created out of order on purpose, so that the listing below can only be right if it is
    // sorted.
    for (const char *name : {"Plot.AddIn", "dbc.addin", "GaugePanel.AddIn", "J1939.AddIn"})
        ASSERT_TRUE(reg.CreateKey(name));
    for (const char *name : {"CheckNew", "b", "A"})
        reg.WriteInteger(name, 1);
    // Sorted by the folded names: DBC comes before GAUGEPANEL, while a plain comparison would put
    // the capital G before the small d.
    EXPECT_EQ(reg.GetKeyNames(),
              (QStringList{"dbc.addin", "GaugePanel.AddIn", "J1939.AddIn", "Plot.AddIn"}));
    // Values are not sorted; they keep the order in which they were written.
    EXPECT_EQ(reg.GetValueNames(), (QStringList{"CheckNew", "b", "A"}));
    EXPECT_TRUE(reg.HasSubKeys());
    ASSERT_TRUE(reg.OpenKey("Plot.AddIn", false));
    // A relative open extends the path, and the result carries no leading backslash.
    EXPECT_EQ(reg.CurrentPath(), "Software\\Zent\\Veltrix\\6.0\\AddIns\\Plot.AddIn");
    EXPECT_FALSE(reg.HasSubKeys());
    EXPECT_TRUE(reg.GetKeyNames().isEmpty());
    EXPECT_TRUE(reg.GetValueNames().isEmpty());
}

TEST_F(Registry, DeleteValuesAndKeysWithSubkeys)
{
    TRegistry reg;
    // Creates every missing key on the way, so AddIns later has a subtree several levels deep to
    // delete.
    ASSERT_TRUE(reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\AddIns\\Plot.AddIn\\Deep\\Deeper", true));
    reg.WriteString("x", "1");
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zent\\Veltrix\\6.0\\AddIns", false));
    reg.WriteInteger("CheckNew", 1);
    reg.WriteInteger("Keep", 2);

    // Deleting ignores case too. The second attempt finds nothing and reports that through its
    // result and LastError(), without raising.
    EXPECT_TRUE(reg.DeleteValue("checknew"));
    EXPECT_FALSE(reg.DeleteValue("CheckNew"));
    EXPECT_EQ(reg.LastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(reg.GetValueNames(), QStringList{"Keep"});

    // With AddIns still open, the checks below that lack a leading backslash would be looked up
    // beneath it and would not test the deletion.
    reg.CloseKey();
    // The leading backslash the suite writes before its keys.
    EXPECT_TRUE(reg.DeleteKey("\\Software\\Zent\\Veltrix\\6.0\\AddIns"));
    EXPECT_FALSE(reg.KeyExists("Software\\Zent\\Veltrix\\6.0\\AddIns"));
    EXPECT_FALSE(reg.KeyExists("Software\\Zent\\Veltrix\\6.0\\AddIns\\Plot.AddIn\\Deep"));
    // Deleting a key takes its subkeys along but leaves its parent.
    EXPECT_TRUE(reg.KeyExists("Software\\Zent\\Veltrix\\6.0"));
    EXPECT_FALSE(reg.DeleteKey("\\Software\\Zent\\Veltrix\\6.0\\AddIns"));
    EXPECT_EQ(reg.LastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(reg.DeleteKey(""));   // the root itself stays

    // Repeats the checks against the file, since a deletion made only in memory would bring the
    // keys back here.
    reload();
    EXPECT_FALSE(reg.KeyExists("Software\\Zent\\Veltrix\\6.0\\AddIns"));
    EXPECT_TRUE(reg.KeyExists("Software\\Zent\\Veltrix\\6.0"));
}

// An open TRegistry does not keep its key alive. When another object deletes the key, a write
// through the first one has to raise instead of quietly creating the key again.
TEST_F(Registry, WritingToADeletedKeyFails)
{
    TRegistry writer, other;
    ASSERT_TRUE(writer.OpenKey("Software\\Zent\\Veltrix\\6.0\\Updater", true));
    ASSERT_TRUE(other.DeleteKey("Software\\Zent\\Veltrix\\6.0\\Updater"));
    EXPECT_THROW(writer.WriteInteger("UpdaterState", 1), ERegistryException);
    EXPECT_FALSE(writer.ValueExists("UpdaterState"));
    // Asked through the other object, so the answer does not depend on the writer's open key.
    EXPECT_FALSE(other.KeyExists("Software\\Zent\\Veltrix\\6.0\\Updater"));
}

// Covers three ways of reading: the plain reads, which raise on a wrong type; the reads into a
// caller's buffer; and the reads with a default, which do not raise for a missing value or a wrong
// type.
TEST_F(Registry, TypedReadsOfMissingOrOtherTypes)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kGeneral, true));
    reg.WriteString("Style", "Dark");
    reg.WriteInteger("DecimalPlaces", 3);
    reg.WriteBinaryData("Blob", QByteArray("\x01\x02\x03", 3));

    // Missing: strings and blocks read empty, numbers raise.
    EXPECT_EQ(reg.ReadString("Missing"), QString());
    EXPECT_TRUE(reg.ReadBinaryData("Missing").isEmpty());
    EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);
    EXPECT_THROW(reg.ReadBool("Missing"), ERegistryException);
    EXPECT_THROW(reg.ReadFloat("Missing"), ERegistryException);

    // Another type raises, with the value, key and both types named.
    try {
        reg.ReadInteger("Style");
        // Reached only if the read above did not raise.
        FAIL() << "no exception";
    } catch (const ERegistryException &e) {
        EXPECT_TRUE(e.Message().contains("'Style'"));
        EXPECT_TRUE(e.Message().contains("HKEY_CURRENT_USER\\" + kGeneral));
        EXPECT_TRUE(e.Message().contains("stored as string"));
    }
    EXPECT_THROW(reg.ReadString("DecimalPlaces"), ERegistryException);
    EXPECT_THROW(reg.ReadBinaryData("Style"), ERegistryException);
    EXPECT_THROW(reg.ReadFloat("Blob"), ERegistryException);   // not 8 bytes

    char small[2];
    // Three stored bytes do not fit into two, so the call raises and does not return a shortened
    // block.
    EXPECT_THROW(reg.ReadBinaryData("Blob", small, sizeof small), ERegistryException);
    char buffer[8] = {};
    // Returns the stored size, 3, not the size of the buffer, 8.
    EXPECT_EQ(reg.ReadBinaryData("Blob", buffer, sizeof buffer), 3);
    EXPECT_EQ(buffer[2], 3);
    // A missing value counts as zero bytes here, in line with the empty block read above.
    EXPECT_EQ(reg.ReadBinaryData("Missing", buffer, sizeof buffer), 0);

    // The ...Def helpers give the default for both.
    EXPECT_EQ(reg.ReadIntegerDef("Missing", 7), 7);
    // A string where a number is expected gives the default, just like a missing value.
    EXPECT_EQ(reg.ReadIntegerDef("Style", 7), 7);
    EXPECT_EQ(reg.ReadIntegerDef("DecimalPlaces", 7), 3);
    EXPECT_EQ(reg.ReadStringDef("DecimalPlaces", "x"), "x");
    EXPECT_EQ(reg.ReadStringDef("Style", "x"), "Dark");
    // Style is a string, so true is the default coming back. DecimalPlaces on the next line holds
    // 3, and any nonzero number reads as true despite the default false.
    EXPECT_TRUE(reg.ReadBoolDef("Style", true));
    EXPECT_TRUE(reg.ReadBoolDef("DecimalPlaces", false));
    // Blob has three bytes and a float needs eight, so the default is returned.
    EXPECT_EQ(reg.ReadFloatDef("Blob", 2.5), 2.5);
    EXPECT_EQ(reg.ReadBinaryDataDef("Style", "d"), QByteArray("d"));
}

TEST_F(Registry, ReadOnlyOpenRefusesChanges)
{
    {
        // The key has to be created by a writer first, because the reader below opens it without
        // the right to create anything.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kGeneral, true));
        reg.WriteString("Language", "deu");
    }
    TRegistry reg(KEY_READ);
    EXPECT_FALSE(reg.OpenKey("Software\\Zent\\Nowhere", false));
    EXPECT_EQ(reg.LastError(), ERROR_FILE_NOT_FOUND);
    ASSERT_TRUE(reg.OpenKey(kGeneral, false));
    EXPECT_THROW(reg.WriteString("Language", "enu"), ERegistryException);

    // This object was made with the default access, but opening the key with OpenKeyReadOnly() is
    // enough to refuse changes through it.
    TRegistry full;
    ASSERT_TRUE(full.OpenKeyReadOnly(kGeneral));
    EXPECT_THROW(full.WriteInteger("X", 1), ERegistryException);
    // Refused through the result, while the write above raises; a caller has to check for both.
    EXPECT_FALSE(full.DeleteValue("Language"));
    EXPECT_EQ(full.ReadString("Language"), "deu");
}

TEST_F(Registry, RelativeAndAbsolutePaths)
{
    TRegistry reg;
    // The trailing backslash adds no empty part, as the path checked below shows.
    ASSERT_TRUE(reg.OpenKey("Software\\Zent\\", true));
    ASSERT_TRUE(reg.OpenKey("Veltrix\\6.0", true));       // below the open key
    EXPECT_EQ(reg.CurrentPath(), "Software\\Zent\\Veltrix\\6.0");
    // The leading backslash leaves the open key and starts at the root, so the new path is not
    // appended to the old one.
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zent\\Plot Browser\\1.0", true));   // from the root
    EXPECT_EQ(reg.CurrentPath(), "Software\\Zent\\Plot Browser\\1.0");
    EXPECT_TRUE(reg.KeyExists("\\Software\\Zent\\Veltrix\\6.0"));
    EXPECT_FALSE(reg.KeyExists("Veltrix"));               // relative to Plot Browser\1.0
    reg.CloseKey();
    // Doubled and trailing backslashes are dropped when the path is split.
    EXPECT_TRUE(reg.KeyExists("Software\\\\Zent\\Veltrix\\"));

    // No key open: values belong to the root key.
    reg.WriteString("AtRoot", "r");
    EXPECT_EQ(reg.GetValueNames(), QStringList{"AtRoot"});
    // Everything created above lies below Software, so it is the root's only subkey.
    EXPECT_EQ(reg.GetKeyNames(), QStringList{"Software"});
}

TEST_F(Registry, RenameValue)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kGeneral, true));
    reg.WriteInteger("Old", 5);
    reg.WriteInteger("Taken", 6);
    // A name already in use is refused and nothing is lost: Old can still be renamed on the next
    // line.
    EXPECT_FALSE(reg.RenameValue("Old", "Taken"));
    EXPECT_TRUE(reg.RenameValue("Old", "New"));
    EXPECT_FALSE(reg.ValueExists("Old"));
    // The value moves with its type and content, so it still reads as the integer 5.
    EXPECT_EQ(reg.ReadInteger("New"), 5);
}

TEST_F(Registry, RootsAreSeparate)
{
    TRegistry user;
    ASSERT_TRUE(user.OpenKey("Software\\Zent\\BusApi2", true));
    user.WriteString("Device", "user");

    TRegistry machine;
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    // The user root already has this key, so finding it here would mean that the two roots share a
    // tree.
    EXPECT_FALSE(machine.KeyExists("Software\\Zent\\BusApi2"));
    ASSERT_TRUE(machine.OpenKey("Software\\Zent\\BusApi2", true));
    machine.WriteString("Device", "machine");
    // Reads through the object opened first, to show that the machine's write to the same path did
    // not reach it.
    EXPECT_EQ(user.ReadString("Device"), "user");

    TRegistry classes;
    classes.SetRootKey(HKEY_CLASSES_ROOT);
    EXPECT_TRUE(classes.GetKeyNames().isEmpty());
    ASSERT_TRUE(classes.OpenKey(".trc", true));
    classes.WriteString("", "Veltrix.Trace");
    EXPECT_EQ(user.ReadStringDef("Missing", "-"), "-");
    // The classes root has no tree of its own: what was written there as .trc is found in the
    // user's root below Software\Classes, here in another case.
    ASSERT_TRUE(user.OpenKey("\\Software\\Classes\\.TRC", false));
    EXPECT_EQ(user.ReadString(""), "Veltrix.Trace");

    EXPECT_EQ(TRegistry::FileName(HKEY_CURRENT_USER), dir() + "/CurrentUser/registry.ini");
    EXPECT_EQ(TRegistry::FileName(HKEY_LOCAL_MACHINE), dir() + "/LocalMachine/registry.ini");
    // Written by the machine object above; each of these two roots has its own folder and file.
    EXPECT_TRUE(QFileInfo::exists(TRegistry::FileName(HKEY_LOCAL_MACHINE)));
}

TEST_F(Registry, UnchangedWritesLeaveTheFileAlone)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kGeneral, true));
    reg.WriteInteger("DecimalPlaces", 1);
    const QString file = TRegistry::FileName(HKEY_CURRENT_USER);
    // Holds the file's modification time, compared at the end to show that the file was not
    // written again.
    const auto inode = QFileInfo(file).fileTime(QFileDevice::FileModificationTime);
    const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // Same value under another spelling. The stored name keeps its case and the number is equal,
    // so the tree does not change and there is nothing to write.
    reg.WriteInteger("decimalplaces", 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QFileInfo(file).fileTime(QFileDevice::FileModificationTime), inode);
}

// The key the suite reads for the user's folders answers the real folders
// without anything stored; a stored value wins.
TEST_F(Registry, ShellFoldersKeyTellsTheUserFolders)
{
    const QString key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Zudizovi\\Shell Folders";
    TRegistry reg(KEY_READ);
    // Opens although create is false and nothing has been stored, because the key is supplied
    // without a file.
    ASSERT_TRUE(reg.OpenKey(key, false));
    const QString appData = platform::ShellFolders::path(platform::ShellFolders::AppData);
    // An empty path would make the next check pointless, since ReadString() also returns an empty
    // string for a missing value.
    ASSERT_FALSE(appData.isEmpty());
    EXPECT_EQ(reg.ReadString("AppData"), appData);
    EXPECT_EQ(reg.ReadString("appdata"), appData);
    EXPECT_EQ(reg.ReadString("Personal"),
              platform::ShellFolders::path(platform::ShellFolders::Documents));
    EXPECT_TRUE(reg.GetValueNames().contains("AppData"));
    EXPECT_FALSE(reg.ValueExists("NoSuchFolder"));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Microsoft\\Windows\\CurrentVersion\\Zudizovi", false));
    // The parent key lists the supplied key like a stored one.
    EXPECT_EQ(reg.GetKeyNames(), QStringList{"Shell Folders"});
    EXPECT_FALSE(QFileInfo::exists(TRegistry::FileName(HKEY_CURRENT_USER)));   // nothing written

    TRegistry writer;
    // Opens for writing without asking to create the key, so it is accepted as existing here too.
    ASSERT_TRUE(writer.OpenKey(key, false));
    writer.WriteString("AppData", "/elsewhere");
    EXPECT_EQ(writer.ReadString("AppData"), "/elsewhere");
    // The stored value takes the place of the supplied one in the listing, so the name does not
    // appear twice.
    EXPECT_EQ(writer.GetValueNames().count("AppData"), 1);
    TRegistry machine(KEY_READ);
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    // Only the user's root supplies this key; the machine root does not have it.
    EXPECT_FALSE(machine.KeyExists(key));
}
