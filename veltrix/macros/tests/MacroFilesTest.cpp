/*
 * Checks how TVBSMacroFiles keeps its entries in step with the registry, a macro folder and the
 * open project. Start takes the recorded paths with their enabled state and then looks through the
 * folder; later calls add, find, create and drop entries. Project files are treated apart: they
 * come enabled, follow the project's renames and removals, leave when it closes and are not
 * recorded.
 */
#include "MacroFixture.h"

#include "veltrix/macros/VBSMacroFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Empty text or a leading 0 means disabled, anything else enabled. So "01" is off although it is
// not zero alone, and "10" is on.
TEST(MacroFilesValues, EnabledStateFromRegistryText)
{
    struct Case { const char *data; bool enabled; };
    const Case cases[] = {{"1", true}, {"0", false}, {"01", false}, {"", false}, {"yes", true}, {"10", true}};
    for (const Case &c : cases)
        EXPECT_EQ(TVBSMacroFiles::IsEnabledValue(c.data), c.enabled) << c.data;
}

class MacroFilesTest : public MacroFixture
{
protected:
    // A list of the test's own, not the shared Instance, so no Initialize or Cleanup is needed.
    TVBSMacroFiles list;
};

TEST_F(MacroFilesTest, StartLoadsRecordedFilesDropsMissingOnesAndAddsNewFolderFilesDisabled)
{
    const QString on = Write("on.vtm", "Sub A()\nEnd Sub\n");
    const QString off = Write("off.vtm", "Sub B()\nEnd Sub\n");
    const QString fresh = Write("fresh.vtm", "Sub C()\nEnd Sub\n");
    {
        // The value names are full paths, and the reload mode lies in the same key under "Reload",
        // so the start must not take that value for a file. The block ends the registry object
        // before the list reads the key.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(TVBSMacroFile::kMacrosKey), true));
        reg.WriteString(on, "1");
        reg.WriteString(off, "0x");
        reg.WriteString(dir.filePath("gone.vtm"), "1");
        reg.WriteInteger("Reload", rmNever);
    }
    list.InitializeFromPath(dir.path());
    // The three are on, off and fresh; gone.vtm has no file and loses its registry value as well.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ReloadMode(), rmNever);
    EXPECT_TRUE(list.FindMacroFile(on)->IsEnabled());
    EXPECT_FALSE(list.FindMacroFile(off)->IsEnabled());
    EXPECT_FALSE(list.FindMacroFile(fresh)->IsEnabled());
    EXPECT_EQ(RegValue(fresh), "0");
    EXPECT_EQ(RegValue(dir.filePath("gone.vtm")), "<none>");
    // The lookup ignores case: "a" finds Sub A.
    EXPECT_EQ(list.FindMacroProc("a"), list.FindMacroFile(on));
    EXPECT_EQ(list.FindMacroProc("B"), nullptr);   // disabled files are not searched
    TVBSMacroFile *owner = nullptr;
    EXPECT_NE(list.FindAction("A", &owner), nullptr);
    EXPECT_EQ(owner, list.FindMacroFile(on));
    EXPECT_EQ(list.FindAction("", &owner), nullptr);
}

TEST_F(MacroFilesTest, ItemTakesNumbersOneBasedAndTextsAsNames)
{
    list.AddMacro(Write("a.vtm", "\n"));
    list.AddMacro(Write("b.vtm", "\n"));
    TVBSMacroFile *three = list.AddMacro(Write("c.vtm", "\n"));
    TVBSMacroFile *named3 = list.AddMacro(Write("3.vtm", "\n"));
    // The type of the argument decides, not its look: the number 3 is the third entry, while the
    // text "3" is the file named 3.vtm, which is the fourth. Zero, a number past the end and a
    // double give null.
    EXPECT_EQ(list.Item(3), three);
    EXPECT_EQ(list.Item(QVariant::fromValue<short>(3)), three);
    EXPECT_EQ(list.Item(QStringLiteral("3")), named3);
    EXPECT_EQ(list.Item(QStringLiteral("C")), three);
    EXPECT_EQ(list.Item(0), nullptr);
    EXPECT_EQ(list.Item(5), nullptr);
    EXPECT_EQ(list.Item(QStringLiteral("none")), nullptr);
    EXPECT_EQ(list.Item(2.0), nullptr);
}

TEST_F(MacroFilesTest, NewMacroFileRefusesNamesThatAreNoPlainFileName)
{
    // Blank names, both kinds of slash and a leading ".." are refused, even in "..x", which would
    // stay inside the folder. A refusal must leave neither an entry nor a file behind.
    for (const char *name : {"", "  ", "a/b", "a\\b", "..", "..x", "sub/../../x"}) {
        QString error;
        EXPECT_EQ(list.NewMacroFile(name, "d", dir.path(), &error), nullptr) << name;
        EXPECT_TRUE(error.contains("cannot be the name")) << name;
    }
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(dir.entryList(QDir::Files).size(), 0);
}

TEST_F(MacroFilesTest, NewMacroFileAsksBeforeReplacingAListedOrAnUnlistedFile)
{
    const QString existing = Write("Mine.vtm", "Sub Keep()\nEnd Sub\n");
    answer = false;
    // The file is on disk but not in the list, and that is enough for the question. No must leave
    // its bytes untouched.
    EXPECT_EQ(list.NewMacroFile("Mine", "d", dir.path()), nullptr);
    ASSERT_EQ(questions.size(), 1);
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "Sub Keep()\nEnd Sub\n");
    f.close();

    TVBSMacroFile *listed = list.AddMacro(existing);
    (void)listed;
    answer = true;
    // The old entry gives way to a new one, so a pointer to the replaced file must not be used
    // after this call.
    TVBSMacroFile *made = list.NewMacroFile("Mine", "", dir.path());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(list.Count(), 1);   // the old entry was replaced
    EXPECT_EQ(made->Code().size(), 3);
    // The first line is a comment rule of 79 characters, the quote and 78 dashes.
    EXPECT_EQ(made->Code()[0], "'" + QString(78, '-'));
    EXPECT_EQ(made->Description(), "(no description)");
    EXPECT_FALSE(made->IsEnabled());

    EXPECT_NE(list.NewMacroFile("Other", "Says hi", dir.path()), nullptr);
    EXPECT_EQ(questions.size(), 2);   // a new name is not asked for
    EXPECT_EQ(list.FindMacro("other")->Description(), "Says hi");
}

// A project saved where its macro folder was never made: the folder is made
// and the file lies in it; a folder that cannot be made names the file and why.
TEST_F(MacroFilesTest, NewMacroFileMakesAMissingFolderAndNamesTheFileWhenItCannot)
{
    // Neither Car nor Macros exists, so both levels have to be made.
    const QString missing = dir.filePath("Car/Macros");
    TVBSMacroFile *made = list.NewMacroFile("Blink", "d", missing);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->FullName(), QDir(missing).filePath("Blink.vtm"));
    EXPECT_TRUE(QFileInfo::exists(made->FullName()));

    // Below a plain file no folder can be made: the program's folder is taken.
    const QString blocker = Write("blocker", "x");
    EXPECT_EQ(TVBSMacroFiles::NewFileFolder(blocker + "/Macros"), QCoreApplication::applicationDirPath());
}

TEST_F(MacroFilesTest, ProjectFilesFollowRenameRemoveAndClosing)
{
    const QString p = Write("proj.vtm", "Sub P()\nEnd Sub\n");
    list.AddMacro(Write("global.vtm", "\n"));
    TVBSMacroFile *proj = list.AddProjectMacro(p);
    EXPECT_TRUE(proj->IsEnabled());
    list.OnProjectRenameFile(p.toUpper(), "x");   // only the exact path follows
    EXPECT_EQ(proj->FullName(), p);
    // The list is told of the new name while the file on disk keeps its old one, which is why p
    // can be added again further down.
    list.OnProjectRenameFile(p, dir.filePath("renamed.vtm"));
    EXPECT_EQ(proj->DisplayName(), "renamed");
    // Removal ignores case in the path, whereas the rename above needs the exact text.
    list.OnProjectRemoveFile(dir.filePath("RENAMED.vtm"));
    EXPECT_EQ(list.Count(), 1);
    list.AddProjectMacro(p);
    list.ProjectBeforeClosing();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->DisplayName(), "global");
    EXPECT_EQ(RegValue(p), "<none>");   // project files are not recorded
}

} // namespace
