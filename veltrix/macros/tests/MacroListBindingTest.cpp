#include "MacroFixture.h"

#include "tests/support/WaitFor.h"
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

} // namespace
