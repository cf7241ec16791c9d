// The private faces of the VBS macro files and their list, as the macro
// dialogs use them, over real files.
#include "MacroFixture.h"

#include "tests/support/WaitFor.h"
#include "typelibs/Veltrix6/CommandsPrivate.h"
#include "veltrix/macros/AutoVBSMacroFile.h"
#include "veltrix/macros/AutoVBSMacroFiles.h"
#include "veltrix/macros/VBSMacroFiles.h"

namespace {

class MacroPrivateTest : public MacroFixture
{
protected:
    // A is added before B and both have a Sub Hello; the tests of lookup and of running a given
    // file depend on this.
    void SetUp() override
    {
        MacroFixture::SetUp();
        a = list.AddMacro(Write("A.vtm", "Sub Hello()\n'DESCRIPTION: greets\nEnd Sub\nSub Other()\nEnd Sub\n"));
        // B's Hello fails on purpose: its error message tells which file ran.
        b = list.AddMacro(Write("B.vtm", "Sub Hello()\n  Err.Raise 5\nEnd Sub\nSub WithArg(x)\nEnd Sub\n"));
        a->SetEnabled(true);
        b->SetEnabled(true);
    }
    ComPtr<IVBSMacroFile> privateOf(TVBSMacroFile *file)
    {
        // Of gives the public interface, and the private one is asked for on the same object.
        return ComPtr<IVTVBSMacroFile>(TAutoVBSMacroFile::Of(file)).as<IVBSMacroFile>();
    }
    TVBSMacroFiles list;
    TVBSMacroFile *a = nullptr;
    TVBSMacroFile *b = nullptr;
};

TEST_F(MacroPrivateTest, CommandsAreTheFilesParameterlessSubsInItsOrder)
{
    ComPtr<ICommands> commands = privateOf(a)->GetCommands();
    // The items count from one or go by name without regard to case. An index past the end throws,
    // where the list's own Item gives null.
    ASSERT_EQ(commands->Count(), 2);
    EXPECT_EQ(commands->Item(Variant(int32_t(1)))->Name(), "Hello");
    EXPECT_EQ(commands->Item(Variant(int32_t(1)))->Description(), "greets");
    EXPECT_EQ(commands->Item(Variant(QString("other")))->Name(), "Other");
    EXPECT_THROW(commands->Item(Variant(int32_t(3))), std::exception);
    EXPECT_EQ(privateOf(b)->GetCommands()->Count(), 1);   // WithArg takes an argument
    EXPECT_FALSE(privateOf(a)->IsProjectMacroFile());
}

TEST_F(MacroPrivateTest, RunMacroStartsThatFilesSubAlthoughAnotherFileHasOneOfTheName)
{
    int finished = 0;
    // The error has been asked about by the time the run is reported as finished, so the questions
    // can be counted right after the wait.
    b->SetOnThreadFinished([&](TMacroFile *) { ++finished; });
    answer = true;
    ASSERT_TRUE(privateOf(b)->RunMacro("Hello"));
    ASSERT_TRUE(TestWait::until([&] { return finished > 0; }));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains("B.vtm")) << questions[0].toStdString();
    // No such Sub, or one with arguments: nothing starts.
    EXPECT_FALSE(privateOf(a)->RunMacro("Missing"));
    EXPECT_FALSE(privateOf(b)->RunMacro("WithArg"));
    EXPECT_FALSE(a->IsRunning());
}

TEST_F(MacroPrivateTest, ListAddsDisabledRemovesOnlyItsOwnFilesAndFindsProcedures)
{
    ComPtr<IVBSMacroFiles> files = ComPtr<IVTVBSMacroFiles>(TAutoVBSMacroFiles::Of(&list)).as<IVBSMacroFiles>();
    ASSERT_TRUE(files);
    ComPtr<IVTVBSMacroFile> added = files->AddMacro(Write("C.vtm", "Sub C()\nEnd Sub\n"));
    ASSERT_TRUE(added);
    EXPECT_FALSE(added->IsEnabled());
    EXPECT_EQ(RegValue(added->FullName()), "<none>");
    EXPECT_EQ(list.Count(), 3);
    // B has a Hello too; the file added first wins.
    EXPECT_EQ(files->FindMacroProc("hello")->FullName(), a->FullName());
    EXPECT_FALSE(files->FindMacroProc("C"));   // disabled
    TVBSMacroFiles other;
    // Same path as A, but an entry of another list. Removal goes by the object and not by its
    // name, so this call and the one with null leave the count at 3.
    TVBSMacroFile *foreign = other.AddMacro(dir.filePath("A.vtm"));
    files->RemoveMacro(TAutoVBSMacroFile::Of(foreign));
    files->RemoveMacro(nullptr);
    EXPECT_EQ(list.Count(), 3);
    // The ComPtr keeps the interface object alive after its file has gone, so a later call has to
    // fail with an exception instead of reaching the file.
    files->RemoveMacro(added.get());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_THROW(added->FullName(), std::exception);   // disconnected with its file
}

} // namespace
