#include "MacroFixture.h"

#include "tests/support/WaitFor.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroListBinding.h"
#include "veltrix/ui/main/MacroList.h"

namespace {

class MacroListBindingTest : public MacroFixture
{
protected:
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
    EXPECT_EQ(names, QStringList({"Spin", "Zeta"}));

    ASSERT_TRUE(box.Start(box.Entries()[1], QString()));
    EXPECT_TRUE(TestWait::until([&] { return !box.Running(); }));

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
    doc->SetIsSaved(false);
    TMacroList box;
    box.Rebuild(QString());
    ASSERT_EQ(box.Entries().size(), 1);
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
    EXPECT_EQ(commands(), QStringList({"Old"}));

    answer = true;
    ASSERT_TRUE(box.Start(box.Entries()[0], QString()));
    EXPECT_TRUE(TestWait::until([&] { return !box.Running(); }));
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(doc->IsSaved());
    EXPECT_EQ(commands(), QStringList({"Fresh", "Old"}));
    TDocuments::Cleanup();
}

} // namespace
