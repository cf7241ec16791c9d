/*
 * Checks how a command source turns the Subs of a project file into actions and runs them by
 * parameter or by key. Each test writes a macro file, adds it through the source and releases the
 * project at the end, while the fixture sets up and cleans the shared file list around it.
 */
#include "MacroFixture.h"

#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroCommandSource.h"

#include <QAction>

namespace {

class MacroCommandSourceTest : public MacroFixture
{
protected:
    void SetUp() override
    {
        MacroFixture::SetUp();
        TVBSMacroFiles::Initialize();
    }
    void TearDown() override
    {
        TVBSMacroFiles::Cleanup();
        MacroFixture::TearDown();
    }
};

TEST_F(MacroCommandSourceTest, ActionsFollowTheCommandsAndProceduresRunByParameter)
{
    TVBSMacroCommandSource source;
    // Take has a parameter, so only Go is expected among the actions.
    const QString path = Write("cmd.vtm", "Dim got\nSub Go()\nEnd Sub\nSub Take(p)\n  got = p\nEnd Sub\n");
    source.FileAdded(path);   // a project file
    TVBSMacroFile *file = TVBSMacroFiles::Instance()->FindMacroFile(path);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->IsProjectMacroFile());
    const QList<QAction *> actions = source.CommandActions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->objectName(), "Go");
    EXPECT_EQ(source.CommandActions(), actions);   // the same action stays

    // The name is given in another letter case than the file's on purpose.
    EXPECT_TRUE(source.RunProcedure("take", "v"));
    EXPECT_FALSE(source.RunProcedure("Take", ""));   // no parameterless Take
    EXPECT_FALSE(source.RunProcedure("Nope", "v"));

    source.ReleaseProject();
    EXPECT_EQ(TVBSMacroFiles::Instance()->Count(), 0);
    EXPECT_TRUE(source.CommandActions().isEmpty());
}

TEST_F(MacroCommandSourceTest, AKeyRunsTheFirstEnabledCommandBoundToIt)
{
    TVBSMacroCommandSource source;
    source.FileAdded(Write("keys.vtm", "Sub One()\nEnd Sub\nSub Two()\nEnd Sub\n"));
    QList<QAction *> actions = source.CommandActions();
    ASSERT_EQ(actions.size(), 2);
    int ran[2] = {0, 0};
    // Each handler counts in its own slot, which shows later which of the two actions was
    // triggered.
    for (int i = 0; i < 2; ++i)
        QObject::connect(actions[i], &QAction::triggered, actions[i], [&ran, i] { ++ran[i]; });
    const QKeySequence key(QStringLiteral("Ctrl+Shift+F7"));
    EXPECT_FALSE(source.IsShortCut(key)) << "no command has the key yet";
    actions[0]->setShortcut(key);
    actions[1]->setShortcut(key);
    actions[0]->setEnabled(false);
    // IsShortCut does more than ask: it triggers the matching action, so the counts below change
    // through this call.
    EXPECT_TRUE(source.IsShortCut(key));
    EXPECT_EQ(ran[0], 0);
    EXPECT_EQ(ran[1], 1);
    EXPECT_FALSE(source.IsShortCut(QKeySequence()));
    source.ReleaseProject();
}

} // namespace
