/*
 * Drives the package wizard's dialog without showing it, on a real project and packager behind a
 * fake host. A test prepares the host's connections or the project's items, then builds a packager
 * and a dialog from them, and works the widgets and button handlers directly. Results are read
 * from the dialog itself or, after accept, from the packager and the project. The last two tests
 * leave the wizard and check how the project dialogs centre a window and pass messages on, the
 * latter through a presenter that is swapped in and put back.
 */
#include "projectsystem/ui/DlgPackage.h"

#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentMemo.h"
#include "projectsystem/Packager.h"
#include "projectsystem/Project_Impl.h"
#include "projectsystem/ui/ProjectDialogs.h"
#include "typelibs/VT6ProjectSystem/Constants.h"

#include "projectsystem/tests/ProjectTestSupport.h"

#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

// Each test gets a new folder, project and host, so items and connections do not carry over from
// one test to the next.
class DlgPackage : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TProject project;
    TFakeHost host;

    void SetUp() override { project.setApplication(&host); }
    // Appends to the host's list and does not replace it; a caller that wants an exact count
    // clears the list first.
    void connections(int j1939)
    {
        for (int i = 0; i < j1939; ++i) {
            TPackConnection c;
            c.j1939 = true;
            c.enabled = true;
            c.valid = true;
            host.conns << c;
        }
    }
};

TEST_F(DlgPackage, SummaryUsesSingularAndPluralJ1939Texts)
{
    for (int n : {1, 2}) {
        // Without this the second pass would count 1 + 2 = 3 connections.
        host.conns.clear();
        connections(n);
        TPackager packager(project);
        TPackageDialog dialog(packager);
        // value(0) gives an empty string when no line matches, so a missing line fails the check
        // below and does not index out of range.
        const QString line = dialog.summaryLines().filter(QStringLiteral("Connections")).value(0);
        EXPECT_TRUE(line.endsWith(n == 1 ? QStringLiteral(", 1 uses J1939 protocol")
                                         : QStringLiteral(", 2 use J1939 protocol")))
            << line.toStdString();
    }
}

TEST_F(DlgPackage, MissingFilesGiveAWarningLine)
{
    {
        // The counter-check: a project without items must not warn.
        TPackager packager(project);
        TPackageDialog dialog(packager);
        EXPECT_FALSE(dialog.hasWarningLine());
    }
    // The file is there when it is added and gone when the dialog is built, which is the case the
    // warning is for.
    writeFile(dir.filePath("gone.sym"), "x");
    project.addItem(dir.filePath("gone.sym"), QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile));
    QFile::remove(dir.filePath("gone.sym"));
    TPackager packager(project);
    TPackageDialog dialog(packager);
    EXPECT_TRUE(dialog.hasWarningLine());
    // The full path of the missing file is a summary line of its own.
    EXPECT_TRUE(dialog.summaryLines().contains(dir.filePath("gone.sym")));
}

TEST_F(DlgPackage, StepsAndTheirButtons)
{
    TPackager packager(project);
    TPackageDialog dialog(packager);
    EXPECT_FALSE(dialog.PreviousButton->isEnabled());
    dialog.NextButtonClick();
    EXPECT_EQ(dialog.Notebook->currentIndex(), 1);
    EXPECT_TRUE(dialog.PreviousButton->isEnabled());
    dialog.PreviousButtonClick();
    EXPECT_EQ(dialog.step(), TPackageStep::stepSummary);
    dialog.NextButtonClick();
    dialog.NextButtonClick();
    EXPECT_EQ(dialog.Notebook->currentIndex(), 2);
    // On the last page, index 2, Next no longer moves on but accepts the dialog.
    dialog.NextButtonClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(DlgPackage, OkWritesBackAndCancelDoesNot)
{
    TPackager packager(project);
    // With an empty name in the packager the dialog proposes its default name, as the check on the
    // edit shows.
    packager.m_strInstructionsFileName.clear();
    project.setInstructions(QStringLiteral("old"));
    {
        TPackageDialog dialog(packager);
        EXPECT_EQ(dialog.FileNameEdit->text(), QStringLiteral("Instructions.txt"));
        dialog.ContactEdit->setText(QStringLiteral("Ann"));
        dialog.InstructionsMemo->setPlainText(QStringLiteral("one\ntwo\nthree"));
        // Rejecting must drop the edits: packager and project still hold their old values after
        // the block.
        dialog.reject();
    }
    EXPECT_TRUE(packager.m_strContact.isEmpty());
    EXPECT_EQ(project.instructions(), QStringLiteral("old"));

    TPackageDialog dialog(packager);
    dialog.ContactEdit->setText(QStringLiteral("Ann"));
    // Mixed line ends on purpose; the project gets them back with a plain line feed throughout.
    dialog.InstructionsMemo->setPlainText(QStringLiteral("one\r\ntwo\nthree"));
    dialog.ZipCheckBox->SetAsBoolean(true);
    // Accepting is the step that copies the widgets' contents to the packager and the project.
    dialog.accept();
    EXPECT_EQ(packager.m_strContact, QStringLiteral("Ann"));
    EXPECT_EQ(project.instructions(), QStringLiteral("one\ntwo\nthree"));
    EXPECT_TRUE(packager.m_bCreateZipFile);
}

TEST_F(DlgPackage, ResetKeepsTheOptions)
{
    TPackager packager(project);
    // Set before the dialog is built, so that the zip box starts ticked and a reset that cleared
    // it would show.
    packager.m_bCreateZipFile = true;
    TPackageDialog dialog(packager);
    dialog.FileNameEdit->setText(QStringLiteral("x.txt"));
    dialog.EMailEdit->setText(QStringLiteral("a@b"));
    dialog.InstructionsMemo->setPlainText(QStringLiteral("text"));
    dialog.ResetButtonClick();
    // The file name returns to its default and not to an empty text, unlike the mail address and
    // the instructions.
    EXPECT_EQ(dialog.FileNameEdit->text(), QStringLiteral("Instructions.txt"));
    EXPECT_TRUE(dialog.EMailEdit->text().isEmpty());
    EXPECT_TRUE(dialog.InstructionsMemo->toPlainText().isEmpty());
    EXPECT_TRUE(dialog.ZipCheckBox->AsBoolean());
}

TEST(ProjectDialogs, CentringOnTheHostWindow)
{
    // Left is 100 + (1000 - 400) / 2 = 400, top is 50 + (700 - 300) / 2 = 250.
    EXPECT_EQ(TProjectDialogs::CenterOnHostWindow(QRect(100, 50, 1000, 700), QSize(400, 300)), QPoint(400, 250));
    // One spare pixel: 1 / 2 is rounded down, so the window stays at 0.
    EXPECT_EQ(TProjectDialogs::CenterOnHostWindow(QRect(0, 0, 101, 101), QSize(100, 100)), QPoint(0, 0));
}

// The server's messages go through the suite's message box: the overwrite
// question in the instruction form, a type word where there is no instruction.
TEST(ProjectDialogs, MessagesGoThroughTheSuitesMessageBox)
{
    QList<TMessageBoxRequest> shown;
    // The presenter refers to the local list, so the previous one has to be back before this test
    // returns. For that reason the checks up to the restoring call are EXPECTs, which do not leave
    // the function.
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &request) {
        shown << request;
        return int(mrCancel);
    });
    TProjectDialogs dialogs;
    EXPECT_EQ(dialogs.messageBox(QStringLiteral("Directory already exists. Overwrite?"), QStringLiteral("/p"),
                                 mtConfirmation, MsgButtons({mbOK, mbCancel})),
              mrCancel);
    // The box offers just OK, yet mrCancel comes back: the presenter's answer is passed on as it
    // is.
    EXPECT_EQ(dialogs.messageBox(QString(), QStringLiteral("Disk full"), mtError, MsgButtons({mbOK})), mrCancel);
    SetMessageBoxPresenter(previous);

    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].TaskDialog);
    EXPECT_EQ(shown[0].Instruction, QStringLiteral("Directory already exists. Overwrite?"));
    EXPECT_EQ(shown[0].Content, QStringLiteral("/p"));
    EXPECT_EQ(shown[0].Type, mtConfirmation);
    EXPECT_EQ(shown[0].Buttons, MsgButtons({mbOK, mbCancel}));
    EXPECT_FALSE(shown[1].Instruction.isEmpty()); // the localized "Error"
    EXPECT_EQ(shown[1].Content, QStringLiteral("Disk full"));
}

} // namespace
