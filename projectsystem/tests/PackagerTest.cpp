/*
 * Packs a small project from disk into a folder or a ZIP file and checks the result in several
 * ways: the files that arrive, the packager's counters and messages, and a second project opened
 * from the package. The Packager fixture builds and saves the same project before each of its
 * tests, with a scripted UI that supplies answers and records messages and a fake host that
 * supplies connections. The TNetInfo tests need no project; they feed connection data and a fake
 * client's tables in and compare the texts that come out. ZipArchive is also tested alone, for
 * entry names and refused archives.
 */
#include "projectsystem/Packager.h"
#include "projectsystem/ZipArchive.h"
#include "typelibs/VT6ProjectSystem/Constants.h"

#include "ProjectTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <zip.h>

using namespace VT6ProjectSystem;

namespace {

// The project has nine file items: eight whose files exist and gone.sym, whose file is deleted.
// Many of the expected counts below follow from this set, so a file added in SetUp changes them in
// several tests.
class Packager : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TProject project;
    TScriptedUi ui;
    TFakeHost host;

    QString src(const QString &name) const { return dir.filePath(QStringLiteral("src/") + name); }
    // Without a name this gives the out folder itself, the target handed to CreateFolderPackage;
    // the package then lies in a folder below it named after the project, here Bench.
    QString out(const QString &name = {}) const { return dir.filePath(QStringLiteral("out/") + name); }

    void SetUp() override
    {
        QDir d(dir.path());
        for (const char *f : {"src/one", "src/two", "out"})
            d.mkpath(QString::fromLatin1(f));
        host.folder = dir.path();
        project.setApplication(&host);
        project.setUi(&ui);
        // Prompts are off by default, and the tests that compare ui.messages need them on.
        project.setMessagePromptsAllowed(true);
        // Each name is there for a case: X.SYM for an upper-case extension, the two same.dbc for a
        // name clash between folders, the others for the sorting by extension.
        for (const char *f : {"a.sym", "b.mcr", "c.trc", "d.xmt", "e.txt", "X.SYM", "one/same.dbc", "two/same.dbc"}) {
            writeFile(src(QString::fromLatin1(f)), QByteArray("content of ") + f);
            project.addItem(src(QString::fromLatin1(f)), QString::fromLatin1(vtProjectItemKindFile));
        }
        // The file exists while it is added and is deleted afterwards, which leaves the project
        // with an item that points at nothing.
        writeFile(src("gone.sym"), "x");
        project.addItem(src("gone.sym"), QString::fromLatin1(vtProjectItemKindFile));
        QFile::remove(src("gone.sym"));
        project.setInstructions(QStringLiteral("Plug in\nthen run"));
        // The project must have a file of its own before it is packed, and its base name Bench
        // names the package folder and the layout file.
        ASSERT_TRUE(project.saveAs(src("Bench.vtproj")));
        // The layout starts with a byte order mark and names one packed file in an open window,
        // one file outside the project and one packed file in a closed window, so each way of
        // rewriting a path is covered.
        writeFile(src("Bench.dsk"), "\xEF\xBB\xBF[Root]\r\nWindowCount=2\r\nClosedWindowsCount=1\r\n"
                                    "[0]\r\nFileName=c.trc\r\n[1]\r\nFileName=../elsewhere.txt\r\n"
                                    "[Closed0]\r\nIdent=one/same.dbc\r\n");
    }

    QStringList filesBelow(const QString &folder) const
    {
        // The iterator promises no order, so the names are sorted before they are compared. The
        // sort goes by character code: upper case comes before lower case, and "same (2).dbc"
        // before "same.dbc" because a space sorts before a dot. Empty folders don't show up.
        QStringList names;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QDir(folder).relativeFilePath(it.next());
        names.sort();
        return names;
    }
};

TEST_F(Packager, InventoryOfFilesConnectionsAndAddIns)
{
    TPackConnection j1939;
    j1939.name = QStringLiteral("J");
    j1939.device = QStringLiteral("USB1");
    j1939.netName = QStringLiteral("Net1");
    j1939.enabled = true;
    j1939.valid = true;
    j1939.j1939 = true;
    j1939.bus = 1;
    j1939.bitrate = QStringLiteral("250 kBit/s");
    j1939.hasHardware = true;
    j1939.hardwareName = QStringLiteral("Adapter");
    j1939.hasChannel = true;
    j1939.channel = 2;
    j1939.hasDeviceNo = true;
    j1939.deviceNo = 0x1A;
    // Left without the valid flag, this one counts as invalid, and its text ends in "(invalid)"
    // with no bit rate or hardware.
    TPackConnection invalid;
    invalid.device = QStringLiteral("USB1");
    invalid.netName = QStringLiteral("Net9");
    invalid.bus = 2;
    host.conns = {j1939, invalid};
    host.filters = 3;
    TPackager p(project);
    // The inventory keeps the missing file: nine items, of which missingFiles() names one.
    EXPECT_EQ(p.files().size(), 9);
    EXPECT_EQ(p.missingFiles(), QStringList({src("gone.sym")}));
    EXPECT_EQ(p.totalConnections(), 2);
    EXPECT_EQ(p.enabledConnections(), 1);
    EXPECT_EQ(p.invalidConnections(), 1);
    EXPECT_EQ(p.j1939Connections(), 1);
    // Both connections name USB1, and the device is listed once.
    EXPECT_EQ(p.devices(), QStringLiteral("USB1"));
    EXPECT_EQ(p.addIns(), QStringList({"CANdb", "J1939"}));
    EXPECT_EQ(p.unusedFilters(), 3);
    ASSERT_EQ(p.nets().size(), 2);
    // The device number is written in hexadecimal with an h behind it: 0x1A becomes 1Ah.
    EXPECT_EQ(p.nets()[0].second.AsString(), QStringLiteral("Bus 1: Net1 (250 kBit/s) on Adapter, Channel 2, Device 1Ah"));
    // This form puts the device behind the net name and leaves the adapter's name out.
    EXPECT_EQ(p.nets()[0].second.ConnectionString(), QStringLiteral("Bus 1: Net1@USB1 (250 kBit/s), Channel 2, Device 1Ah"));
    EXPECT_EQ(p.nets()[1].second.AsString(), QStringLiteral("Bus 2: Net9 (invalid)"));
}

TEST_F(Packager, FolderPackageSortsKeepsApartAndOpensAgain)
{
    TPackager p(project);
    ASSERT_TRUE(p.CreateFolderPackage(out())) << p.errorText().toStdString();
    // Files are sorted by extension with regard to case, so a.sym goes to Symbols but X.SYM to
    // Other. The deleted gone.sym is absent.
    EXPECT_EQ(filesBelow(out("Bench")),
              QStringList({"Bench.dsk", "Bench.vtproj", "Instructions.txt", "Macros/b.mcr", "Other/X.SYM",
                           "Other/e.txt", "Symbols/a.sym", "Symbols/same (2).dbc", "Symbols/same.dbc",
                           "Traces/c.trc", "TransmitLists/d.xmt"}));
    // Same-named files from two folders both arrive, each with its own content.
    EXPECT_EQ(readFile(out("Bench/Symbols/same.dbc")), QByteArray("content of one/same.dbc"));
    // The second file of the same name gets a number before its extension instead of replacing the
    // first.
    EXPECT_EQ(readFile(out("Bench/Symbols/same (2).dbc")), QByteArray("content of two/same.dbc"));
    EXPECT_EQ(p.copiedFiles(), 8);
    // The package folder itself counts: Bench, Macros, Other, Symbols, Traces and TransmitLists
    // make six.
    EXPECT_EQ(p.createdDirs(), 6);
    // The message says 10 where copiedFiles() says 8 and eleven files lie in the folder, so the
    // three numbers must not be taken for one another.
    EXPECT_EQ(ui.messages, QStringList({"Package successfully created: 10 files copied \n6 directories created"}));

    TProject opened;
    ASSERT_TRUE(opened.open(out("Bench/Bench.vtproj"))) << opened.lastError().toStdString();
    int inside = 0;
    opened.items().forEach([&](TProjectItem *item) {
        if (const TVTFile *f = item->objectAs<TVTFile>()) {
            // The slash at the end of the prefix keeps a sibling folder whose name merely starts
            // with Bench from matching.
            if (f->fullName().startsWith(QFileInfo(out("Bench")).absoluteFilePath() + QLatin1Char('/'))) {
                EXPECT_TRUE(QFileInfo::exists(f->fullName())) << f->fullName().toStdString();
                ++inside;
            }
        }
    });
    // Eight of the nine items now point into the package; the one for gone.sym does not.
    EXPECT_EQ(inside, 8);
    // The original project is untouched by packaging.
    EXPECT_TRUE(project.isSaved());
    EXPECT_TRUE(project.containsFile(src("a.sym")));

    EXPECT_TRUE(readFile(out("Bench/Bench.dsk")).startsWith("\xEF\xBB\xBF"));
    const QString layout = QString::fromUtf8(readFile(out("Bench/Bench.dsk")));
    // Paths of packed files are rewritten to their new place relative to the package, while the
    // path to a file outside the project stays as it was. The byte order mark and the line ends
    // are kept.
    EXPECT_TRUE(layout.contains(QStringLiteral("FileName=Traces/c.trc\r\n")));
    EXPECT_TRUE(layout.contains(QStringLiteral("FileName=../elsewhere.txt\r\n")));
    EXPECT_TRUE(layout.contains(QStringLiteral("Ident=Symbols/same.dbc\r\n")));

    const QStringList text = QString::fromUtf8(readFile(out("Bench/Instructions.txt"))).split(QStringLiteral("\r\n"));
    EXPECT_EQ(text[0], QStringLiteral("Veltrix Project Package Instructions"));
    // Lines of the instructions file end in CR LF, but the user's own text keeps its single LF, so
    // the split leaves it as one entry.
    EXPECT_TRUE(text.contains(QStringLiteral("Plug in\nthen run")));
    const int list = text.indexOf(QStringLiteral("File Package List"));
    ASSERT_GT(list, 0);
    // The list starts two lines below its heading, with the project file as number 1.
    EXPECT_TRUE(text[list + 2].startsWith(QStringLiteral("1. Bench.vtproj; size: ")));
    EXPECT_EQ(text.filter(QStringLiteral("gone.sym")).size(), 0);
    // The eight copied files take numbers 2 to 9. "content of one/same.dbc" has 11 + 12 = 23
    // characters, and so has the text of its namesake; either name may come last.
    EXPECT_TRUE(text.contains(QStringLiteral("9. same.dbc; size: 23 Bytes"))
                || text.contains(QStringLiteral("9. same (2).dbc; size: 23 Bytes")));
}

TEST_F(Packager, WithoutFolderStructureEverythingLandsInThePackageFolder)
{
    TPackager p(project);
    p.m_bCreateDefaultFolderStructure = false;
    // An empty file name turns the instructions file off, so ten files remain instead of eleven.
    p.m_strInstructionsFileName.clear();
    ASSERT_TRUE(p.CreateFolderPackage(out()));
    EXPECT_EQ(filesBelow(out("Bench")),
              QStringList({"Bench.dsk", "Bench.vtproj", "X.SYM", "a.sym", "b.mcr", "c.trc", "d.xmt", "e.txt",
                           "same (2).dbc", "same.dbc"}));
}

TEST_F(Packager, ZipPackageLiesBelowOneFolderAndOpensAgain)
{
    TPackager p(project);
    ASSERT_TRUE(p.CreateZipPackage(out("Bench.zip"))) << p.errorText().toStdString();
    const QStringList entries = ZipArchive::entryNames(out("Bench.zip"));
    // The entries match the eleven files of a folder package, with none for the directories.
    EXPECT_EQ(entries.size(), 11);
    for (const QString &e : entries)
        EXPECT_TRUE(e.startsWith(QStringLiteral("Bench/"))) << e.toStdString();
    // The folder the package was gathered in is removed after zipping, and its parent folder as
    // well.
    EXPECT_FALSE(QFileInfo::exists(p.packageDirectory()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(p.packageDirectory()).path()));
    EXPECT_EQ(ui.messages, QStringList({"Package successfully created: The created ZIP file contains 10 files in 6 directories."}));

    ZipArchive::extract(out("Bench.zip"), out("unpacked"));
    TProject opened;
    ASSERT_TRUE(opened.open(out("unpacked/Bench/Bench.vtproj")));
    EXPECT_TRUE(opened.containsFile(QFileInfo(out("unpacked/Bench/Traces/c.trc")).absoluteFilePath()));
}

TEST_F(Packager, CancelAtTheOverwriteQuestionWritesNothing)
{
    // The package folder has to exist already, or no overwrite question would come up.
    QDir().mkpath(out("Bench"));
    ui.answer = mrCancel;
    TPackager p(project);
    EXPECT_FALSE(p.CreateFolderPackage(out()));
    EXPECT_TRUE(filesBelow(out("Bench")).isEmpty());
    EXPECT_EQ(ui.messages.size(), 1); // the question, nothing after it
}

TEST_F(Packager, FailedCopiesAreReported)
{
    // A folder where a file should go makes that one copy fail.
    QDir().mkpath(out("Bench/Traces/c.trc"));
    // With prompts off the existing Bench folder raises no question, so the run reaches the
    // copies.
    project.setMessagePromptsAllowed(false);
    TPackager p(project);
    EXPECT_FALSE(p.CreateFolderPackage(out()));
    EXPECT_EQ(p.failedCopies(), QStringList({src("c.trc")}));
    // One failed copy doesn't stop the others: seven of the eight files arrive, though the call as
    // a whole returns false.
    EXPECT_EQ(p.copiedFiles(), 7);
    // The packaged project keeps the old path for the file that did not arrive.
    TProject opened;
    ASSERT_TRUE(opened.open(out("Bench/Bench.vtproj")));
    EXPECT_TRUE(opened.containsFile(src("c.trc")));
}

TEST_F(Packager, SettingsRoundTripThroughTheRegistry)
{
    {
        TPackager p(project);
        EXPECT_EQ(p.m_strInstructionsFileName, QStringLiteral("Instructions.txt"));
        EXPECT_TRUE(p.m_bCreateDefaultFolderStructure);
        p.m_strContact = QStringLiteral("Ann");
        p.m_bCreateZipFile = true;
        p.m_bCreateDefaultFolderStructure = false;
        p.writeSettings();
    }
    // A new packager starts with the stored settings without a call to load them, so this one must
    // be made after writeSettings().
    TPackager q(project);
    EXPECT_EQ(q.m_strContact, QStringLiteral("Ann"));
    EXPECT_TRUE(q.m_bCreateZipFile);
    EXPECT_FALSE(q.m_bCreateDefaultFolderStructure);
}

TEST_F(Packager, SizeTexts)
{
    // Each limit still belongs to the smaller unit: 1024 stays in bytes and 1048576 in kB, and
    // only larger sizes move on. The decimal sign of the MB text follows the locale, so the
    // expected text is built with QLocale too.
    EXPECT_EQ(TPackager::sizeText(1024), QStringLiteral("1024 Bytes"));
    EXPECT_EQ(TPackager::sizeText(1025), QStringLiteral("1 kB"));
    EXPECT_EQ(TPackager::sizeText(1048576), QStringLiteral("1024 kB"));
    EXPECT_EQ(TPackager::sizeText(1048576 * 3 / 2), QLocale().toString(1.5, 'f', 1) + QStringLiteral(" MB"));
}

TEST(ZipArchive, RefusesEntriesThatLeaveTheFolder)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("in/a"));
    writeFile(dir.filePath("in/a/x.txt"), "x");
    ZipArchive::writeFolder(dir.filePath("in"), dir.filePath("ok.zip"));
    // Entry names are relative to the zipped folder and leave out its own name, and the folder "a"
    // gets no entry of its own.
    EXPECT_EQ(ZipArchive::entryNames(dir.filePath("ok.zip")), QStringList({"a/x.txt"}));
    // An archive whose entry climbs out of the target folder.
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(dir.filePath("evil.zip")).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_TRUE(z);
    // libzip neither copies nor frees this buffer when the last argument of zip_source_buffer is
    // 0, and it reads the bytes only in zip_close, so they must live until then.
    static const char data[] = "owned";
    zip_file_add(z, "../escape.txt", zip_source_buffer(z, data, sizeof data - 1, 0), 0);
    // The archive is written to disk here; before the close there is no file to extract.
    ASSERT_EQ(zip_close(z), 0);
    EXPECT_THROW(ZipArchive::extract(dir.filePath("evil.zip"), dir.filePath("target")), EZipError);
    // Seen from the target folder, "../escape.txt" would be this path, beside the archive.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("escape.txt")));
    // An archive that doesn't exist throws as well and is not read as an empty one.
    EXPECT_THROW(ZipArchive::entryNames(dir.filePath("none.zip")), EZipError);
}

} // namespace

namespace {

// A CAN access client with fixed nets and hardware; it records which
// devices it was asked for.
class TFakeNetClient : public IPackNetClient
{
public:
    QString knownDevice = QStringLiteral("USB1");
    QMap<int, QMap<int, QVariant>> nets, hardware;
    QStringList selected;

    QString selectDevice(const QString &device) override
    {
        // Devices that are not known are recorded too, so the list shows each request and not only
        // those that succeed.
        selected << device;
        return device == knownDevice ? device : QString();
    }
    bool getNetParam(int net, int param, QVariant &value) override { return lookUp(nets, net, param, value); }
    bool getHardwareParam(int hw, int param, QVariant &value) override { return lookUp(hardware, hw, param, value); }

private:
    static bool lookUp(const QMap<int, QMap<int, QVariant>> &table, int handle, int param, QVariant &value)
    {
        // value() gives an empty map for an unknown handle, so an unknown net and a missing
        // parameter both end in false, with the caller's value unchanged.
        if (!table.value(handle).contains(param))
            return false;
        value = table.value(handle).value(param);
        return true;
    }
};

TEST(TNetInfo, HardwareOfTheNetFromTheCanAccessClient)
{
    TFakeNetClient client;
    client.nets[1] = {{3, QStringLiteral("Other")}, {19, 0}};
    client.nets[3] = {{3, QStringLiteral("NET2")}, {19, 5}};   // the name matches without regard to case
    client.nets[4] = {{3, QStringLiteral("Virtual")}, {19, 0}}; // a net without hardware
    client.nets[6] = {{3, QStringLiteral("Single")}, {19, 7}};
    // Net2 leads here: net 3 matches by name, and its 5 under parameter 19 is this entry's handle.
    // The 0x2B under 50 appears in the text as "Device 2Bh".
    client.hardware[5] = {{3, QStringLiteral("Adapter U2")}, {2, 600}, {129, 2}, {35, 1}, {50, 0x2B}};
    client.hardware[7] = {{3, QStringLiteral("Card P1")}, {2, 300}, {129, 1}, {35, 0}}; // one channel, no device number

    const auto conn = [](const char *net, const char *device = "USB1", bool valid = true) {
        TPackConnection c;
        c.netName = QString::fromLatin1(net);
        c.device = QString::fromLatin1(device);
        c.bitrate = QStringLiteral("500 kBit/s");
        c.valid = valid;
        c.bus = 1;
        return c;
    };
    // The net is known to the client as well, so "Host's adapter" in the result shows that the
    // host's data win.
    TPackConnection fromHost = conn("Net2");
    fromHost.hasHardware = true;
    fromHost.hardwareName = QStringLiteral("Host's adapter");

    // The summary is checked against AsString(), the instructions against ConnectionString() and
    // the kind against m_HardwareType. A net or device the client doesn't know reads as Internal
    // with kind 0, just like a net without hardware.
    struct Case {
        TPackConnection connection;
        QString summary;
        QString instructions;
        int kind;
    } cases[] = {
        {conn("Net2"), "Bus 1: Net2 (500 kBit/s) on Adapter U2, Channel 2, Device 2Bh",
         "Bus 1: Net2@USB1 (500 kBit/s), Channel 2, Device 2Bh", 3},
        {conn("Single"), "Bus 1: Single (500 kBit/s) on Card P1", "Bus 1: Single@USB1 (500 kBit/s)", 2},
        {conn("Virtual"), "Bus 1: Virtual (500 kBit/s), Internal", "Bus 1: Virtual@USB1 (500 kBit/s), Internal", 0},
        {conn("Unknown"), "Bus 1: Unknown (500 kBit/s), Internal", "Bus 1: Unknown@USB1 (500 kBit/s), Internal", 0},
        {conn("Net2", "USB9"), "Bus 1: Net2 (500 kBit/s), Internal", "Bus 1: Net2@USB9 (500 kBit/s), Internal", 0},
        {conn("Net2", "USB1", false), "Bus 1: Net2 (invalid)", "Bus 1: Net2@USB1 (invalid)", 0},
        {fromHost, "Bus 1: Net2 (500 kBit/s) on Host's adapter", "Bus 1: Net2@USB1 (500 kBit/s)", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.summary.toStdString());
        const TNetInfo info(c.connection, &client);
        EXPECT_EQ(info.AsString(), c.summary);
        EXPECT_EQ(info.ConnectionString(), c.instructions);
        EXPECT_EQ(info.m_HardwareType, c.kind);
    }
    // Invalid connections and nets whose hardware the host gave are not asked.
    EXPECT_EQ(client.selected, QStringList({"USB1", "USB1", "USB1", "USB1", "USB9"}));
}

TEST(TNetInfo, DriverNumbersGiveTheHardwareKind)
{
    // The numbers run in blocks of 256 that start at 1, and both ends of a block are tested: (256
    // - 1) / 256 is 0 and gives kind 1, (257 - 1) / 256 is 1 and gives kind 2. Block 3 (769 to
    // 1024) and numbers from 1281 give 0.
    const std::pair<int, int> kinds[] = {{1, 1}, {256, 1}, {257, 2}, {512, 2}, {513, 3}, {768, 3},
                                         {769, 0}, {1024, 0}, {1025, 4}, {1280, 4}, {1281, 0}};
    for (const auto &[driverNo, kind] : kinds) {
        TFakeNetClient client;
        client.nets[1] = {{3, QStringLiteral("Net1")}, {19, 2}};
        // The driver number is the only parameter this hardware answers, so the kind must not
        // depend on its name or channels.
        client.hardware[2] = {{2, driverNo}};
        TPackConnection c;
        c.netName = QStringLiteral("Net1");
        c.device = QStringLiteral("USB1");
        c.valid = true;
        EXPECT_EQ(TNetInfo(c, &client).m_HardwareType, kind) << driverNo;
    }
}

TEST_F(Packager, InventoryAsksTheClientForNetsTheHostLeavesOpen)
{
    TFakeNetClient client;
    client.nets[2] = {{3, QStringLiteral("Net1")}, {19, 1}};
    client.hardware[1] = {{3, QStringLiteral("Adapter U1")}, {129, 1}};
    TPackConnection c;
    c.netName = QStringLiteral("Net1");
    c.device = QStringLiteral("USB1");
    c.bitrate = QStringLiteral("250 kBit/s");
    c.valid = true;
    c.bus = 1;
    host.conns = {c};
    TPackager withClient(project, &client);
    ASSERT_EQ(withClient.nets().size(), 1);
    EXPECT_EQ(withClient.nets()[0].second.AsString(), QStringLiteral("Bus 1: Net1 (250 kBit/s) on Adapter U1"));
    // The same connection without a client has no source for its hardware and reads as Internal.
    TPackager without(project);
    EXPECT_EQ(without.nets()[0].second.AsString(), QStringLiteral("Bus 1: Net1 (250 kBit/s), Internal"));
}

} // namespace
