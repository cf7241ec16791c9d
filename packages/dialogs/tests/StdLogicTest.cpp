// The logic of the standard dialogs without their windows: the recent find
// texts, which document types are offered, the checks of a new item, the
// signal search, the remembered rectangle, the project templates and the
// save-changes lines.
#include "FakeHost.h"

#include "packages/dialogs/DlgFind.h"
#include "packages/dialogs/DlgNewItem.h"
#include "packages/dialogs/DlgNewProject.h"
#include "packages/dialogs/DlgSaveModified.h"
#include "packages/dialogs/DocTemplateList.h"
#include "packages/dialogs/SignalList.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

const QString FindKey = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\Dialogs\\FindText");

// Creates the missing folders first, since QFile does not make them. A failed assertion leaves
// just this helper, and the calling test goes on.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(FindRecent, CaseInsensitiveDedupeCapAndGaps)
{
    QStringList texts{"speed", "rpm"};
    // The new text goes to the front and removes an entry that differs just in case, so the newest
    // spelling wins.
    AddRecentFindText(texts, "Speed");
    EXPECT_EQ(texts, QStringList({"Speed", "rpm"}));
    QStringList full;
    for (int i = 1; i <= 16; ++i)
        full << QStringLiteral("t%1").arg(i);
    // The list is full with t1 to t16. The new text takes the front and t16 drops off the end,
    // which keeps the size at 16.
    AddRecentFindText(full, "new");
    ASSERT_EQ(full.size(), 16);
    EXPECT_EQ(full.first(), "new");
    EXPECT_EQ(full.last(), "t15");

    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(FindKey, true));
        reg.WriteString("Item1", "a");
        // An empty value and the missing numbers between 3 and 9 are gaps: reading skips them and
        // goes on, so Item9 is still found.
        reg.WriteString("Item2", "");
        reg.WriteString("Item3", "c");
        reg.WriteString("Item9", "x");
    }
    EXPECT_EQ(ReadRecentFindTexts(), QStringList({"a", "c", "x"}));
    WriteRecentFindTexts({"a", "c"});
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(FindKey));
    // Writing numbers the texts without gaps, so c moves from Item3 to Item2, and the values
    // beyond the new end are deleted. Otherwise the old x would come back at the next reading.
    EXPECT_EQ(reg.ReadString("Item2"), "c");
    EXPECT_FALSE(reg.ValueExists("Item3"));
    EXPECT_FALSE(reg.ValueExists("Item9"));
}

TEST(DocTemplates, WhichTypesAreListed)
{
    TFakeDocuments docs;
    struct Case { const char *what; std::function<void(TFakeDocTemplate &)> change; TTemplateCheck fileNew; TTemplateCheck newItem; };
    // Each case changes a complete type in one respect, so the result names that one reason. The
    // two columns differ for the missing description, which keeps a type out of the new file list
    // but not out of the new item list.
    const Case cases[] = {
        {"complete", [](TFakeDocTemplate &) {}, tlListed, tlListed},
        {"project", [](TFakeDocTemplate &t) { t.f_Kind = GUID::fromString(ProjectDocumentKind); }, tlProjectType, tlProjectType},
        {"no window", [](TFakeDocTemplate &t) { t.f_HasWindow = false; }, tlNoWindow, tlNoWindow},
        {"no icon", [](TFakeDocTemplate &t) { t.f_IconNo = -1; }, tlNoIcon, tlNoIcon},
        {"no name", [](TFakeDocTemplate &t) { t.f_FileNewName.clear(); }, tlNoNewName, tlNoNewName},
        {"no filter", [](TFakeDocTemplate &t) { t.f_OpenFilterCount = 0; }, tlNoFilter, tlNoFilter},
        {"no description", [](TFakeDocTemplate &t) { t.f_CreationDescription.clear(); }, tlNoDescription, tlListed},
        {"no module", [](TFakeDocTemplate &t) { t.f_ModuleName.clear(); }, tlNoModuleName, tlNoModuleName},
        {"icon from the lookup", [](TFakeDocTemplate &t) { t.f_IconHandle = 0; }, tlListed, tlListed},
        {"unloaded module", [](TFakeDocTemplate &t) { t.f_IconHandle = 0; t.f_ModuleName = "Gone"; }, tlModuleNotLoaded, tlModuleNotLoaded},
        {"missing icon", [](TFakeDocTemplate &t) { t.f_IconHandle = 0; t.f_IconNo = 99; }, tlIconNotFound, tlIconNotFound},
    };
    // The lookup is shared by the whole process, so the previous one is kept and put back after
    // the loop. This one knows icons below 10 and treats the module Gone as not loaded, which
    // makes icon number 99 a missing icon.
    const TTemplateIconLookup previous = SetTemplateIconLookup([](const QString &module, int iconNo) {
        TTemplateIcon r;
        r.moduleLoaded = module != "Gone";
        if (iconNo < 10)
            r.icon = QIcon(QPixmap(16, 16));
        return r;
    });
    for (const Case &c : cases) {
        // A fresh type for each case keeps the change of one case out of the next.
        TFakeDocTemplate &t = docs.addType("Text", ".txt");
        c.change(t);
        EXPECT_EQ(CheckDocTemplate(&t, true), c.fileNew) << c.what;
        EXPECT_EQ(CheckDocTemplate(&t, false), c.newItem) << c.what;
    }
    SetTemplateIconLookup(previous);
}

// Without an icon of its own a type is left out: the default lookup knows
// whether its module is loaded, but never offers a placeholder picture.
TEST(DocTemplates, ATypeWithoutItsIconIsNotListed)
{
    TFakeDocuments docs;
    Dl_info info {};
    // The file that holds qVersion is certainly loaded, as this test calls into Qt. It serves as a
    // loaded module that has no icon for the type.
    ASSERT_NE(dladdr(reinterpret_cast<void *>(&qVersion), &info), 0);
    const struct { QString module; TTemplateCheck expected; } cases[] = {
        {QString::fromLocal8Bit(info.dli_fname), tlIconNotFound},
        {QStringLiteral("/nowhere/Gone.so"), tlModuleNotLoaded},
    };
    for (const auto &c : cases) {
        TFakeDocTemplate &t = docs.addType("Plot", ".plt");
        t.f_IconHandle = 0;
        t.f_ModuleName = c.module;
        QIcon icon;
        EXPECT_EQ(CheckDocTemplate(&t, true, &icon), c.expected) << c.module.toStdString();
        // The caller's icon stays null in both cases, so no substitute picture is handed out along
        // with the refusal.
        EXPECT_TRUE(icon.isNull());
    }
}

TEST(NewItem, ChecksInOrderAndNeverOverwrites)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    struct Case { bool type; QString name, location; TNewItemCheck expected; };
    writeFile(base + "/exists.txt", "old");
    // The order of the cases matters because the check creates a missing last folder. The case
    // /one/two must fail while /one is still absent, and the final case then creates /one.
    const Case cases[] = {
        {false, "", "", niSelectTemplate},
        {true, "", base, niEnterName},
        {true, "../evil", base, niNameHasPath},
        {true, "sub\\x", base, niNameHasPath},
        {true, "new", "", niSelectLocation},
        {true, "new", base + "/one/two", niCannotCreateFolder},
        {true, "exists", base, niFileExists},
        {true, "new", base + "/one", niOk},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckNewItem(c.type, c.name, c.location, ".txt"), c.expected) << qPrintable(c.name + "@" + c.location);
    EXPECT_TRUE(QFileInfo(base + "/one").isDir()); // one level was made
    QString file;
    EXPECT_EQ(CheckNewItem(true, "x", base + "/", ".sym", &file), niOk);
    // The slash at the end of the location is not doubled, and the extension is appended to the
    // name.
    EXPECT_EQ(file, base + "/x.sym");
}

TEST(SignalList, SearchesNamesAndSPNsAndSortsWithoutCase)
{
    // The vector owns the items. SearchAndSort hands back pointers to them, so its result must not
    // outlive the vector.
    std::vector<std::unique_ptr<TListItemData>> items;
    items.push_back(std::make_unique<TListItemData>("speed", 0));
    items.push_back(std::make_unique<TListItemData>("EngineTorque", 1234));
    items.push_back(std::make_unique<TListItemData>("Rpm12", 0));
    items.push_back(std::make_unique<TListItemData>("Brake", 500));
    auto names = [&](const QString &text) {
        QStringList out;
        for (auto *i : SearchAndSort(items, text))
            out << i->m_strDisplayName;
        return out;
    };
    EXPECT_EQ(names(""), QStringList({"Brake", "EngineTorque", "Rpm12", "speed"}));
    EXPECT_EQ(names("12"), QStringList({"EngineTorque", "Rpm12"})); // SPN 1234 and the name
    EXPECT_EQ(names("SPEED"), QStringList({"speed"}));
    // The 5 is found in Brake's SPN 500. An item built with SPN 0 has to match by its name.
    EXPECT_EQ(names("5"), QStringList({"Brake"}));
    EXPECT_EQ(names("zzz"), QStringList());
}

TEST(SignalList, NameKindsAndDisplayModes)
{
    TFakeSignal s;
    s.f_ShortName = "Speed";
    s.f_Name = "Car.Speed";
    EXPECT_EQ(TListItemData(&s, nkShort).m_strDisplayName, "Speed");
    EXPECT_EQ(TListItemData(&s, nkQualified).m_strDisplayName, "Car.Speed");
    // An empty long name falls back to the short one, so a row is not left blank.
    EXPECT_EQ(TListItemData(&s, nkLong).m_strDisplayName, "Speed"); // no long name
    s.f_LongName = "Vehicle speed";
    EXPECT_EQ(TListItemData(&s, nkLong).m_strDisplayName, "Vehicle speed");
    EXPECT_EQ(ConvertDisplayMode(dmShort, 2), nkShort);
    EXPECT_EQ(ConvertDisplayMode(dmQualified, 0), nkQualified);
    EXPECT_EQ(ConvertDisplayMode(dmLong, 0), nkLong);
    // The second argument is the default and counts just when the mode asks for it: 2 gives long
    // names. The unknown mode 200 is treated the same way, and a default out of range, such as 9,
    // ends at short names.
    EXPECT_EQ(ConvertDisplayMode(dmDefault, 2), nkLong);
    EXPECT_EQ(ConvertDisplayMode(200, 1), nkQualified);
    EXPECT_EQ(ConvertDisplayMode(dmDefault, 9), nkShort);
}

TEST(SignalList, GeometryAndFilterClamps)
{
    const QRect desktop(0, 0, 1000, 800);
    EXPECT_EQ(ClampToDesktop(QRect(100, 100, 300, 400), desktop), QRect(100, 100, 300, 400));
    // The size is kept and the position moves: 900 + 300 passes the right edge at 1000, so left
    // becomes 700, and 700 + 400 passes the bottom at 800, so top becomes 400.
    EXPECT_EQ(ClampToDesktop(QRect(900, 700, 300, 400), desktop), QRect(700, 400, 300, 400));
    EXPECT_EQ(ClampToDesktop(QRect(-50, -20, 300, 400), desktop), QRect(0, 0, 300, 400));
    // Wider than the desktop: aligned to its right edge.
    EXPECT_EQ(ClampToDesktop(QRect(10, 0, 1200, 400), desktop).left(), -200);
    EXPECT_EQ(CheckFilterMode(-3, 4), 0);
    EXPECT_EQ(CheckFilterMode(9, 4), 3);
    EXPECT_EQ(CheckFilterMode(2, 4), 2);
    // With no entries the highest index would be -1, so the result is held at 0.
    EXPECT_EQ(CheckFilterMode(5, 0), 0);
}

TEST(NewProject, TemplateListing)
{
    QTemporaryDir dir;
    const QString t = dir.path() + "/Templates";
    writeFile(t + "/Basic/Basic.vtproj", "Basic");
    writeFile(t + "/.hidden/Hidden.vtproj", "Hidden");
    writeFile(t + "/Empty/readme.txt", "x");
    writeFile(t + "/Two/a.vtproj", "A");
    writeFile(t + "/Two/b.vtproj", "B");
    // Of the four folders two count: the hidden one and the one without a project file are
    // skipped, and Two contributes just its first file by name.
    const QStringList files = FindProjectTemplates(dir.path());
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].endsWith("Basic/Basic.vtproj"));
    EXPECT_TRUE(files[1].endsWith("Two/a.vtproj"));
    EXPECT_TRUE(FindProjectTemplates(QString()).isEmpty());
    EXPECT_TRUE(FindProjectTemplates(dir.path() + "/none").isEmpty());
}

TEST(SaveModified, ProjectDocumentsFirstThenOthers)
{
    // The heading for the other files comes from the text resources, so they are registered before
    // it is looked up.
    StdDialogsTexts::Register();
    TFakeProject project;   // before the app: the app's reference to it goes first
    TFakeApp app;
    project.f_Name = "Untitled";
    project.files = {"/p/a.sym"};
    app.f_ActiveProject = ComPtr<IDispatch>(static_cast<IVTProject *>(&project));
    // The path differs from the project's /p/a.sym just in case and still has to count as the
    // project's own file.
    app.documents.addDoc("a.sym", "/p/A.SYM", false);
    app.documents.addDoc("saved.xmt", "/p/saved.xmt", true);
    app.documents.addDoc("other.txt", "/q/other.txt", false);
    const QString other = ZentGetResourceString(DlgSaveModified_OtherFiles);
    // The project's name heads its indented documents, then the heading and the remaining ones
    // follow. The saved document is left out. The name Untitled is used because the project has no
    // path yet.
    EXPECT_EQ(SaveModifiedLines(&app), QStringList({"Untitled", "   a.sym", other, "   other.txt"}));
    project.f_FullName = "/p/Car.vtproj";
    EXPECT_EQ(SaveModifiedLines(&app).first(), "Car.vtproj");
    app.f_ActiveProject = nullptr;
    // Without a project there is nothing to group by, so the headings and the indentation
    // disappear.
    EXPECT_EQ(SaveModifiedLines(&app), QStringList({"a.sym", "other.txt"}));
}
