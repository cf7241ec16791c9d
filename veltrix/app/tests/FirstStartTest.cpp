#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/DocumentTypesIntf.h"
#include "veltrix/app/FirstStart.h"
#include "veltrix/app/UserTools.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString kRoot = "\\Software\\Zent\\Veltrix\\6.0";

class FirstStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRegistry reg;
        reg.DeleteKey("\\Software\\Zent\\Veltrix");
    }
};

TEST_F(FirstStart, NewBuildDropsAddInAndUpdaterKeys)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kRoot + "\\General", true));
    reg.WriteInteger("InstallDate", 45000);
    reg.WriteInteger("LastBuild", 300);
    reg.CloseKey();
    reg.CreateKey(kRoot + "\\AddIns\\Some.AddIn");
    reg.CreateKey(kRoot + "\\Updater");

    EXPECT_FALSE(TFirstStart::DetectNewInstallation(0, 400, false));        // date unknown
    EXPECT_FALSE(TFirstStart::DetectNewInstallation(45000, 200, false));    // older build
    EXPECT_TRUE(reg.KeyExists(kRoot + "\\AddIns"));
    ASSERT_TRUE(TFirstStart::DetectNewInstallation(45000, 301, false));
    TFirstStart::PerformPostInstallActions(false);
    EXPECT_FALSE(reg.KeyExists(kRoot + "\\AddIns"));
    EXPECT_FALSE(reg.KeyExists(kRoot + "\\Updater"));
    ASSERT_TRUE(reg.OpenKeyReadOnly(kRoot + "\\General"));
    EXPECT_EQ(reg.ReadInteger("LastBuild"), 301);
}

TEST_F(FirstStart, LevelsAndLibraryFolder)
{
    const struct { int stored; int level; } levels[] = {{0, 0}, {1, 1}, {5, 0}, {-2, 0}};
    for (const auto &l : levels)
        EXPECT_EQ(TFirstStart::NormalisedLevel(l.stored), l.level) << l.stored;

    QTemporaryDir docs;
    TAppSettings s;
    s.m_strLibraryDir = "/no/such/folder";
    TFirstStart::PrepareUserFolders(s, docs.path(), &TFirstStart::ExpandMyDocsDir);
    EXPECT_EQ(s.m_strLibraryDir, "$(MyDocsDir)\\Veltrix 6");
    EXPECT_TRUE(QFileInfo(docs.filePath("Veltrix 6")).isDir());
    EXPECT_EQ(TFirstStart::ExpandMyDocsDir(s.m_strLibraryDir, docs.path()), docs.path() + "/Veltrix 6");
    s.m_strLibraryDir = docs.path();   // an existing folder stays
    TFirstStart::PrepareUserFolders(s, docs.path(), &TFirstStart::ExpandMyDocsDir);
    EXPECT_EQ(s.m_strLibraryDir, docs.path());

    s.m_nFirstTimeStartLevel = 5;
    TFirstStart::StoreFirstTimeStartLevels(s, false);
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kRoot + "\\General"));
    EXPECT_EQ(reg.ReadInteger("FirstTimeStartLevel"), 1);
    EXPECT_FALSE(reg.ValueExists("J1939FirstTimeStartLevel"));
}

TEST_F(FirstStart, DefaultLayoutIsCopiedOnceAndNeverOverwritten)
{
    QTemporaryDir program, user;
    QDir(program.path()).mkpath("Data");
    QFile src(program.filePath("Data/Veltrix.default.dsk"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write("[Main]\n");
    src.close();
    const QString dataDir = user.filePath("Zent/Veltrix/6.0/");
    QString error;
    ASSERT_TRUE(TFirstStart::CheckDefaultLayoutFile(program.path(), dataDir, &error));
    QFile dsk(dataDir + "Veltrix.dsk");
    ASSERT_TRUE(dsk.open(QIODevice::ReadWrite));
    EXPECT_EQ(dsk.readAll(), "[Main]\n");
    dsk.write("user's own");
    dsk.close();
    ASSERT_TRUE(TFirstStart::CheckDefaultLayoutFile(program.path(), dataDir, &error));
    ASSERT_TRUE(dsk.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dsk.readAll().contains("user's own"));
    EXPECT_FALSE(TFirstStart::CheckDefaultLayoutFile(program.path(), "", &error));
}


// Document types of the test: extension -> default folder; "$(Lib)" stands
// for the library folder in stored folders.
struct TFakeTypes : IDocumentTypes {
    struct TType : IDocumentType {
        QString folder;
        bool keepRecent = false;
        QString DefaultFolder() const override { return folder; }
        void SetDefaultFolder(const QString &f) override { folder = f; }
        void SetKeepRecentList(bool keep) override { keepRecent = keep; }
        IRecentFileList *RecentFiles() override { return nullptr; }
    };
    QString library;
    std::map<QString, TType> types;
    int written = 0;
    IDocumentType *FindByExtension(const QString &ext) override
    {
        auto it = types.find(ext);
        return it == types.end() ? nullptr : &it->second;
    }
    IDocumentType *ProjectType() override { return FindByExtension(".vtproj"); }
    void WriteDocumentSettings() override { ++written; }
    QString ExpandVariables(const QString &t) const override { return QString(t).replace("$(Lib)", library); }
    QString CollapseToVariables(const QString &p) const override { return QString(p).replace(library, "$(Lib)"); }
    bool OpenFile(const QString &, QString *) override { return false; }
    bool HasModifiedDocuments(const QObject *) const override { return false; }
    int SaveAllDocuments(const QObject *) override { return 1; }
};

void writeFile(const QString &path, const QByteArray &content, int secondsAgo = 0)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    if (secondsAgo) {
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
    }
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST_F(FirstStart, DefaultToolsAreAddedOnceAndRepairedWhenMoved)
{
    QTemporaryDir program;
    for (const char *f : {"SymEdit", "NetConfig"})   // the driver status tool is not installed
        writeFile(program.filePath(f), "#!");
    TUserTools tools;
    ASSERT_TRUE(TFirstStart::AddDefaultTools(tools, program.path()));
    ASSERT_EQ(tools.GetCount(), 2);
    EXPECT_EQ(tools.Tool(0).Command, program.filePath("SymEdit"));
    EXPECT_EQ(tools.Tool(0).InitialFolder, program.path());
    EXPECT_TRUE(tools.Tool(0).MultipleInstances);
    EXPECT_FALSE(tools.Tool(1).MultipleInstances);
    EXPECT_FALSE(tools.Tool(0).DisplayName.isEmpty());
    EXPECT_FALSE(TFirstStart::RepairDefaultTools(tools, program.path()));   // nothing moved

    // The programs moved away from where the tools point; one user tool of
    // another program stays as it is.
    TUserTools old;
    old.Add({"Editor", "/old/place/SymEdit.exe", "/old/place", "", true, false});
    old.Add({"Nets", "/old/place/NetConfig.exe", "/old/place", "", false, false});
    old.Add({"Mine", "/old/place/mytool", "/old/place", "", false, false});
    old.Add({"Status", "/old/place/MivoStat.exe", "/old/place", "", false, false});   // not installed
    ASSERT_TRUE(TFirstStart::RepairDefaultTools(old, program.path()));
    const struct { int index; QString command; } expected[] = {
        {0, program.filePath("SymEdit")}, {1, program.filePath("NetConfig")},
        {2, "/old/place/mytool"}, {3, "/old/place/MivoStat.exe"}};
    for (const auto &e : expected)
        EXPECT_EQ(old.Tool(e.index).Command, e.command) << e.index;
    EXPECT_EQ(old.Tool(1).InitialFolder, program.path());
}

TEST_F(FirstStart, DocumentFoldersReceiveTheirSamples)
{
    QTemporaryDir program, library, elsewhere;
    QDir(program.path()).mkpath("Samples");
    const QString samples = program.filePath("Samples");
    writeFile(samples + "/Sample.sym", "new sym");
    writeFile(samples + "/Sample.vtm", "vtm");
    writeFile(samples + "/Sample.mcr", "mcr");
    writeFile(elsewhere.filePath("Sample.mcr"), "user's old mcr", 3600);

    TFakeTypes types;
    types.library = library.path();
    for (const char *ext : {".sym", ".vtm", ".vtproj", ".mcr", ".xmt", ".trc"})
        types.types[ext];
    types.types[".sym"].folder = "$(Lib)/Gone";        // no longer exists: dropped
    types.types[".mcr"].folder = elsewhere.path();     // exists: an older sample is replaced
    TFirstStart::PrepareDocumentFolders(&types, library.path(), samples, false);

    const struct { const char *ext; const char *folder; const char *sample; QByteArray content; } rows[] = {
        {".sym", "$(Lib)/Symbols", "Sample.sym", "new sym"},
        {".vtm", "$(Lib)/Macros", "Sample.vtm", "vtm"},
        {".vtproj", "$(Lib)/Projects", nullptr, {}},
        {".xmt", "$(Lib)/Transmit Lists", nullptr, {}},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(types.types[r.ext].folder, r.folder) << r.ext;
        EXPECT_TRUE(QFileInfo(types.ExpandVariables(r.folder)).isDir()) << r.ext;
        if (r.sample) {
            EXPECT_EQ(readFile(types.ExpandVariables(r.folder) + "/" + r.sample), r.content) << r.ext;
        }
    }
    EXPECT_EQ(types.types[".mcr"].folder, elsewhere.path());
    EXPECT_EQ(readFile(elsewhere.filePath("Sample.mcr")), "mcr");
    EXPECT_TRUE(types.types[".sym"].keepRecent && types.types[".trc"].keepRecent && types.types[".xmt"].keepRecent);
    EXPECT_FALSE(types.types[".vtm"].keepRecent);
    EXPECT_EQ(types.written, 1);

    // The sample macro is enabled; a second run keeps the user's edits.
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kRoot + "\\Macros"));
    EXPECT_EQ(reg.ReadString(library.filePath("Macros/Sample.vtm")), "1");
    writeFile(library.filePath("Symbols/Sample.sym"), "edited");
    TFirstStart::PrepareDocumentFolders(&types, library.path(), samples, false);
    EXPECT_EQ(readFile(library.filePath("Symbols/Sample.sym")), "edited");

    // An unknown type is reported, not created.
    TFakeTypes none;
    EXPECT_FALSE(TFirstStart::InitializeDirectory(none, ".plt", samples, library.path(), "Plotter", "", false));
    EXPECT_FALSE(QFileInfo::exists(library.filePath("Plotter")));
}

TEST_F(FirstStart, NewerJ1939TemplateReplacesAReadOnlyCopy)
{
    QTemporaryDir samples, symbols;
    writeFile(symbols.filePath("J1939Template.sym"), "old", 7200);
    QFile::setPermissions(symbols.filePath("J1939Template.sym"), QFileDevice::ReadOwner);
    writeFile(samples.filePath("J1939Template.sym"), "new", 60);
    EXPECT_TRUE(TFirstStart::CheckJ1939TemplateFile(symbols.path(), samples.path(), false));
    EXPECT_EQ(readFile(symbols.filePath("J1939Template.sym")), "new");
    // Now as new as the sample: left alone; a missing folder does nothing.
    EXPECT_FALSE(TFirstStart::CheckJ1939TemplateFile(symbols.path(), samples.path(), false));
    EXPECT_FALSE(TFirstStart::CheckJ1939TemplateFile(symbols.filePath("none"), samples.path(), false));
    EXPECT_FALSE(QFileInfo::exists(symbols.filePath("J1939Template.sym.copying")));
}

} // namespace
