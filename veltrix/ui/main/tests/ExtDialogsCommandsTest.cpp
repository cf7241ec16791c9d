// The external tools as the extended dialogs reach them: the host's list
// and its working copy, and the arguments prompt on the real run path.
#include "common/controls/ZentButton.h"
#include "packages/dialogs/DlgArgs.h"
#include "packages/dialogs/tests/DialogTestSupport.h"
#include "packages/dialogs/tests/FakeHost.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/ui/main/ExtDialogsCommands.h"
#include "veltrix/ui/services/UserToolsObjects.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The argument text keeps its $(FilePath) macro unexpanded, so a test can tell raw text from
// expanded text.
TUserTool tool(const QString &title, const QString &command, bool ask = false)
{
    TUserTool t;
    t.DisplayName = title;
    t.Command = command;
    t.Arguments = QStringLiteral("-f $(FilePath)");
    t.AskArgument = ask;
    return t;
}

} // namespace

TEST(UserToolsObjects, TheCopyIsEditedMovedAndAssignedWithoutTouchingTheHostUntilAssign)
{
    TUserTools tools;
    tools.SetTools({tool("A", "/bin/a"), tool("B", "/bin/b"), tool("C", "/bin/c")});
    tools.SetExpander([](const QString &text, const QString &) { return QString(text).replace("$(FilePath)", "/f"); });
    auto host = makeComObject<TUserToolsObject>(&tools);
    ComPtr<IUserTools> copy = host->Clone();
    // Items of the copy count from 1, so 3 is C, while tools.Tool() below counts from 0.
    ComPtr<IUserTool> c = copy->Item(Variant(int32_t(3)));
    EXPECT_TRUE(c->IsSaved());
    c->SetDisplayName("C2");
    EXPECT_FALSE(c->IsSaved());
    // Moving C from 3 to 1 pushes the others down: C2, A, B.
    c->SetIndex(1);
    EXPECT_EQ(c->GetIndex(), 1);
    EXPECT_EQ(copy->Item(Variant(int32_t(2)))->GetDisplayName(), "A");
    // The new tool goes to the end, giving C2, A, B, New; removing item 2 then leaves C2, B, New.
    ComPtr<IUserTool> added = copy->Add();
    EXPECT_FALSE(added->IsSaved());
    added->SetDisplayName("New");
    copy->Remove(2);   // A
    EXPECT_EQ(c->ExpandArguments("x $(FilePath)"), "x /f");
    EXPECT_EQ(tools.Tool(0).DisplayName, "A");   // the host is untouched
    host->Assign(copy.get());
    // The count was 3 before Assign as well, so it is the names below that prove the copy arrived.
    ASSERT_EQ(tools.GetCount(), 3);
    EXPECT_EQ(tools.Tool(0).DisplayName, "C2");
    EXPECT_EQ(tools.Tool(1).DisplayName, "B");
    EXPECT_EQ(tools.Tool(2).DisplayName, "New");
    // A copy's tool outlives its list without reaching back into it.
    copy = nullptr;
    // Positions start at 1, so 0 means the tool is in no list; c's own reference keeps it alive.
    EXPECT_EQ(c->GetIndex(), 0);
}

TEST(ExtDialogsCommands, APromptingToolStartsOnlyWhenItsArgumentsAreConfirmed)
{
    TUserTools tools;
    tools.Add(tool("Editor", "/opt/fake/editor", true));
    QStringList started;
    // Records the command line instead of launching a process, and reports success with a made-up
    // process id.
    tools.SetStarter([&](const QString &program, const QStringList &args, const QString &, QString *, int *, qint64 *pid) {
        started << program + " " + args.join(' ');
        *pid = 1;
        return true;
    });
    TFakeApp app;
    ExtDialogsCommands::InstallToolPrompt(&tools, [&app] { return static_cast<IVTApplication *>(&app); });
    QString error;
    // The answer must be set up before Run, because the dialog opens and closes inside that call.
    WhenModal([](QWidget *w) {
        auto *f = qobject_cast<TAskArgsDialog *>(w);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->ArgsMemo->toPlainText(), "-f $(FilePath)");
        QTest::mouseClick(f->CancelButton, Qt::LeftButton);
    });
    // A cancelled prompt returns false with an empty error, which sets it apart from a failed
    // start.
    EXPECT_FALSE(tools.Run(0, "/doc.txt", &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(started.isEmpty());
    WhenModal([](QWidget *w) {
        auto *f = qobject_cast<TAskArgsDialog *>(w);
        f->ArgsMemo->setPlainText("-v");
        QTest::mouseClick(f->OKButton, Qt::LeftButton);
    });
    EXPECT_TRUE(tools.Run(0, "/doc.txt", &error));
    // A single entry shows that the cancelled run started nothing and that "-v" replaced the
    // tool's stored arguments entirely.
    EXPECT_EQ(started, QStringList({"/opt/fake/editor -v"}));
}
