/*
 * Checks the way from the application's macro box and its other starting points to the macro
 * files. VBSMacroListBinding joins TMacroList to the shared TVBSMacroFiles, so files added there
 * show up as entries after a Rebuild. Starts return before the Sub has ended, so the tests wait on
 * the running state. Where the file is open in an editor with unsaved text, the question about
 * saving comes before the run and decides which text is used.
 */
#include "MacroFixture.h"

#include "tests/support/WaitFor.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/macros/AutoVBSMacroFile.h"
#include "veltrix/macros/VBSMacroCommandSource.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroListBinding.h"
#include "veltrix/ui/main/MacroList.h"

namespace {

class MacroListBindingTest : public MacroFixture
{
protected:
    // The host has to be in place first, then the shared list, then the binding that serves it.
    // TearDown goes the opposite way, so that the binding is gone before its list.
    void SetUp() override
    {
        MacroFixture::SetUp();
        TVBSMacroFiles::Initialize();
        VBSMacroListBinding::Install();
    }
    void TearDown() override
    {
        VBSMacroListBinding::Uninstall();
        TVBSMacroFiles::Cleanup();
        MacroFixture::TearDown();
    }
};

TEST_F(MacroListBindingTest, TheMacroBoxListsEnabledCommandsAndRunsAndStopsThem)
{
    TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    list->AddMacro(Write("a.vtm", "Sub Zeta()\nEnd Sub\nSub Spin()\n  Do: Loop\nEnd Sub\n"))->SetEnabled(true);
    list->AddMacro(Write("b.vtm", "Sub Alpha()\nEnd Sub\n"));   // disabled: no entries
    TMacroList box;
    box.Rebuild(QString());
    QStringList names;
    for (const TMacroEntry &e : box.Entries())
        names << e.name;
    // The entries are sorted by name: Zeta stands before Spin in the file.
    EXPECT_EQ(names, QStringList({"Spin", "Zeta"}));

    ASSERT_TRUE(box.Start(box.Entries()[1], QString()));
    EXPECT_TRUE(TestWait::until([&] { return !box.Running(); }));

    // Spin never ends by itself, so the box stays in the running state until Stop. The stopped run
    // must leave no error message, which the last check of questions shows.
    ASSERT_TRUE(box.Start(box.Entries()[0], QString()));
    EXPECT_TRUE(box.Running());
    box.Stop();
    EXPECT_TRUE(TestWait::until([&] { return !box.Running(); }));
    EXPECT_FALSE(list->GetItem(0)->IsRunning());
    EXPECT_TRUE(questions.isEmpty());
}

// Running a macro whose file is open with unsaved changes asks first: No
// runs the file as it was saved, Yes saves the editor's text and runs that.
TEST_F(MacroListBindingTest, ARunAsksToSaveTheChangesOfTheFilesEditorFirst)
{
    TDocuments::Initialize();
    const QString path = Write("c.vtm", "Sub Old()\nEnd Sub\n");
    TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    list->AddMacro(path)->SetEnabled(true);
    auto *doc = qobject_cast<TTextDocument *>(TDocuments::Instance()->OpenFileByName(path));
    ASSERT_TRUE(doc);
    // Typed into its editor, not saved.
    doc->CreateNewWindow();
    ASSERT_TRUE(doc->Editor());
    doc->Editor()->setPlainText(QStringLiteral("Sub Old()\nEnd Sub\nSub Fresh()\nEnd Sub\n"));
    // The document is marked as unsaved by hand once the text is in; this is the state in which a
    // run has to ask.
    doc->SetIsSaved(false);
    TMacroList box;
    box.Rebuild(QString());
    ASSERT_EQ(box.Entries().size(), 1);
    // Read from the macro file, not from the box, whose entries date from the Rebuild before the
    // runs. The names are sorted so that their order in the file does not matter.
    const auto commands = [&] {
        QStringList names;
        for (const TVBSMacroCommand &c : list->GetItem(0)->Commands())
            names << c.name;
        names.sort();
        return names;
    };

    answer = false;
    ASSERT_TRUE(box.Start(box.Entries()[0], QString()));
    EXPECT_TRUE(TestWait::until([&] { return !box.Running(); }));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QLatin1String("c.vtm"))) << questions[0].toStdString();
    EXPECT_FALSE(doc->IsSaved());
    // Fresh is missing because No leaves the editor's text out of the file, and the document stays
    // unsaved.
    EXPECT_EQ(commands(), QStringList({"Old"}));

    answer = true;
    ASSERT_TRUE(box.Start(box.Entries()[0], QString()));
    EXPECT_TRUE(TestWait::until([&] { return !box.Running(); }));
    // Two questions over two runs: the save changes the file on disk, but no second question about
    // loading it again follows.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(doc->IsSaved());
    EXPECT_EQ(commands(), QStringList({"Fresh", "Old"}));
    TDocuments::Cleanup();
}

// The other roads that start a Sub ask the same question: the Macro
// dialog's Run and a command started by its name.
TEST_F(MacroListBindingTest, EveryRoadThatRunsASubAsksToSaveTheEditorsChangesFirst)
{
    TDocuments::Initialize();
    const QString path = Write("d.vtm", "Sub Old()\nEnd Sub\n");
    TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    TVBSMacroFile *file = list->AddMacro(path);
    file->SetEnabled(true);
    auto *doc = qobject_cast<TTextDocument *>(TDocuments::Instance()->OpenFileByName(path));
    ASSERT_TRUE(doc);
    doc->CreateNewWindow();
    ASSERT_TRUE(doc->Editor());
    TVBSMacroCommandSource commands;
    struct Road { const char *name; std::function<bool(const QString &sub)> run; };
    // Both take the Sub's name and return whether it was started, so one loop can put them through
    // the same checks.
    const Road roads[] = {
        {"Macro dialog", [&](const QString &sub) { return TAutoVBSMacroFile::Of(file)->RunMacro(sub); }},
        {"command by name", [&](const QString &sub) { return commands.RunProcedure(sub, QString()); }},
    };
    const auto has = [&](const QString &sub) {
        return std::any_of(file->Commands().begin(), file->Commands().end(),
                           [&](const TVBSMacroCommand &c) { return c.name == sub; });
    };
    int round = 0;
    for (const Road &road : roads) {
        // A Sub typed into the editor and not saved yet.
        const QString sub = QStringLiteral("Fresh%1").arg(++round);
        doc->Editor()->setPlainText(QStringLiteral("Sub Old()\nEnd Sub\nSub %1()\nEnd Sub\n").arg(sub));
        doc->SetIsSaved(false);
        questions.clear();
        answer = true;
        EXPECT_TRUE(road.run(QStringLiteral("Old"))) << road.name;
        EXPECT_EQ(questions.size(), 1) << road.name;
        EXPECT_TRUE(doc->IsSaved()) << road.name;
        EXPECT_TRUE(has(sub)) << road.name << ": the saved text runs";
        // A file has one run at a time, so the next round must not start before this one has
        // ended.
        EXPECT_TRUE(TestWait::until([&] { return !file->IsRunning(); }));
    }
    TDocuments::Cleanup();
}

} // namespace
