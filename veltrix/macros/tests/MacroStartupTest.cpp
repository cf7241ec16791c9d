// The VBS macro files inside the running application: loaded at the macro
// step of start-up, reached by name through ExecuteCommand and the
// automation object, opened for editing, and put into use by the editor's
// apply step.
#include "MacroFixture.h"

#include "common/AfxMessageBox.h"
#include "projectsystem/Project_Impl.h"
#include "tests/support/WaitFor.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/CommandsPrivate.h"
#include "typelibs/Veltrix6/MacrosPrivate.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppMessages.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/FrmMinimalMain.h"
#include "veltrix/app/Language.h"
#include "veltrix/app/OutputTool.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/macros/MacroRegistration.h"
#include "veltrix/macros/MacroTexts.h"
#include "veltrix/macros/VBSMacroApply.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/ui/main/MacroList.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

// The two Subs cover both ways a command runs: Main takes no argument, Greet takes one. The FILE
// DESCRIPTION line is where the tests get "greetings" from, and the three header lines put Sub
// Main() on the fourth line, which the editing test counts on.
const QByteArray kGreet = "'------------------------------------------------------------------------------\n"
                          "'FILE DESCRIPTION: greetings\n"
                          "'------------------------------------------------------------------------------\n"
                          "Sub Main()\n"
                          "  Application.PrintToOutputWindow \"hello from Main\"\n"
                          "End Sub\n"
                          "\n"
                          "Sub Greet(who)\n"
                          "  Application.PrintToOutputWindow \"Hi \" & who\n"
                          "End Sub\n";

// Builds and starts a whole application for each test, with Greet.vtm as its one listed and
// enabled macro file. Message boxes are answered No and their texts kept, so a test can check both
// what was asked and that nothing was.
class MacroStartupTest : public MacroFixture
{
protected:
    void SetUp() override
    {
        MacroFixture::SetUp();
        // Set before the application starts, so that a box shown during start-up is also answered
        // and recorded instead of waiting for a click.
        SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r.Content;
            return int(mrNo);
        });
        TDocuments::Install();
        RegisterMacros();
        greet = Write("Greet.vtm", kGreet);
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(TVBSMacroFile::kMacrosKey), true));
        // The value's name is the file's full path and "1" means enabled. It has to be written
        // before Initialize, because the list is filled from it during start-up.
        reg.WriteString(greet, QStringLiteral("1"));
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
    }
    void TearDown() override
    {
        // There is no application here when an assertion in SetUp failed before creating it, or
        // when the test has already cleaned up and released it itself.
        if (app)
            app->CleanUp();
        app.reset();
        // The presenter set in SetUp captures the fixture, so it must not stay installed after the
        // test.
        SetMessageBoxPresenter({});
    }
    // Gives an empty text when the main window is of another class. A test that expects silence
    // takes the text beforehand and compares, since earlier runs may have printed already.
    QString Output() const
    {
        auto *main = dynamic_cast<TFrmMinimalMain *>(app->GetMainWnd());
        return main ? main->OutputText() : QString();
    }
    // A failed open and a document of another class both come back as null, so callers assert the
    // result before using it.
    TTextDocument *OpenDocument(const QString &path)
    {
        return qobject_cast<TTextDocument *>(TDocuments::Instance()->DoFileOpen(path, false));
    }

    std::unique_ptr<TApplication> app;
    QString greet;
    // Filled only by the presenter from SetUp; a test that installs its own presenter adds nothing
    // here.
    QStringList boxes;
};

TEST_F(MacroStartupTest, StartUpListsTheFileAndCommandsRunItsSubsByName)
{
    TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_TRUE(list->GetItem(0)->IsEnabled());

    // With a parameter the Sub taking one runs at once; without, the
    // parameterless Sub runs on a worker that calls back into the application.
    app->ExecuteCommand(QStringLiteral("Greet"), Variant("Bob"));
    EXPECT_TRUE(Output().contains(QLatin1String("Hi Bob"))) << Output().toStdString();
    app->ExecuteCommand(QStringLiteral("Main"));
    EXPECT_TRUE(TestWait::until([&] { return Output().contains(QLatin1String("hello from Main")); }));
    // The text can arrive while the worker is still finishing, so the end of the run is waited for
    // separately. Otherwise the IsRunning check further down could see this run.
    EXPECT_TRUE(TestWait::until([&] { return !list->GetItem(0)->IsRunning(); }));
    // Names that match nothing run nothing and fail nothing.
    const QString before = Output();
    EXPECT_NO_THROW(app->ExecuteCommand(QStringLiteral("NoSuchSub")));
    // The name exists but the argument count does not match, which has to be treated like an
    // unknown name.
    EXPECT_NO_THROW(app->ExecuteCommand(QStringLiteral("Main"), Variant("x"))) << "Main takes no argument";
    EXPECT_NO_THROW(app->ExecuteCommand(QStringLiteral("NoSuchSub"), Variant("x")));
    // A run started by mistake would print from its worker through posted events, so these are
    // handled before the output is compared.
    TestWait::drainPostedEvents();
    EXPECT_FALSE(list->GetItem(0)->IsRunning());
    EXPECT_EQ(Output(), before);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

// A macro's MsgBox is the program's message box (its buttons in the
// program's language), with the style's buttons, icon, title and default.
TEST_F(MacroStartupTest, MsgBoxIsTheProgramsMessageBox)
{
    TMessageBoxRequest seen;
    int asked = 0;
    SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        seen = r;
        ++asked;
        return int(mrNo);
    });
    // A box of the toolkit's own would wait for a click: close it, so that
    // such a box fails here rather than hangs.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    // The timer repeats, so a second unexpected box would be closed as well; with no modal window
    // open a tick does nothing.
    closer.start(200);
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    ASSERT_TRUE(host.msgBox);
    // The style is a sum, as in VBScript: 4 asks for Yes and No, 32 for the question icon, and 256
    // makes the second button the default, hence mrNo below. The presenter's mrNo goes back to the
    // script as 7.
    EXPECT_EQ(host.msgBox(QStringLiteral("Go on?"), 4 + 32 + 256, QStringLiteral("Ask")), 7);
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(seen.Title, QStringLiteral("Ask"));
    EXPECT_EQ(seen.Content, QStringLiteral("Go on?"));
    EXPECT_EQ(seen.Type, mtConfirmation);
    EXPECT_EQ(seen.Buttons, MsgButtons({mbYes, mbNo}));
    EXPECT_EQ(seen.DefaultResult, int(mrNo));

    // Without a title the program's name; an answer the box does not offer
    // (closed without a button) is the style's unanswered result.
    SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        seen = r;
        return int(mrCancel);
    });
    // Style 0 offers only OK, so the presenter's mrCancel matches no button and the result becomes
    // 1, the value for OK.
    EXPECT_EQ(host.msgBox(QStringLiteral("Done"), 0, QString()), 1);
    EXPECT_EQ(seen.Title, app->Name());
    EXPECT_EQ(seen.Buttons, MsgButtons({mbOK}));
    EXPECT_EQ(seen.Type, mtCustom);
    // Here 5 gives Retry and Cancel and 48 the warning icon. Cancel is one of the buttons this
    // time, so mrCancel is a real answer and comes back as 2.
    EXPECT_EQ(host.msgBox(QStringLiteral("Retry?"), 5 + 48, QString()), 2);
    EXPECT_EQ(seen.Buttons, MsgButtons({mbRetry, mbCancel}));
    EXPECT_EQ(seen.Type, mtWarning);
}

TEST_F(MacroStartupTest, TheApplicationHandsOutTheListByPositionAndName)
{
    ComPtr<IVTVBSMacroFiles> files = app->AutomationObject()->VBSMacroFiles();
    ASSERT_TRUE(files);
    EXPECT_EQ(files->Count(), 1);
    // Positions in the automation object start at 1, while GetItem on the list itself starts at 0:
    // Item(1) and GetItem(0) are the same file.
    ComPtr<IVTVBSMacroFile> byPosition = files->Item(Variant(int32_t(1)));
    ASSERT_TRUE(byPosition);
    EXPECT_EQ(byPosition->DisplayName(), "Greet");
    EXPECT_EQ(byPosition->Description(), "greetings");
    EXPECT_TRUE(byPosition->IsEnabled());
    // Pointers are compared, not contents: each way of looking the file up has to hand out the
    // same object as long as one is held.
    EXPECT_EQ(files->Item(Variant("greet")).get(), byPosition.get()) << "the display name, case ignored";
    EXPECT_EQ(files->Item(Variant(greet)).get(), byPosition.get()) << "the full path";
    EXPECT_FALSE(files->Item(Variant(int32_t(2)))) << "out of range is no object, not an error";
    EXPECT_FALSE(files->Item(Variant("1"))) << "a text is a name";

    // Switching the file off through automation has to reach both the list's own item and the
    // registry, where the value under the path turns from "1" to "0".
    byPosition->setIsEnabled(false);
    EXPECT_FALSE(TVBSMacroFiles::Instance()->GetItem(0)->IsEnabled());
    EXPECT_EQ(RegValue(greet), "0");
    const QString before = Output();
    EXPECT_NO_THROW(app->ExecuteCommand(QStringLiteral("Main")));
    TestWait::drainPostedEvents();
    EXPECT_FALSE(TVBSMacroFiles::Instance()->GetItem(0)->IsRunning());
    EXPECT_EQ(Output(), before) << "a disabled file has no commands";

    // Once the list has gone, a held object answers with an error, not a crash.
    app->CleanUp();
    EXPECT_THROW(byPosition->DisplayName(), std::exception);
    // Released here because CleanUp has already run; TearDown then finds no application and does
    // not clean up a second time.
    app.reset();
}

TEST_F(MacroStartupTest, AFileChangedOnDiskIsLoadedAgainWhenTheProgramIsActivated)
{
    TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    ASSERT_TRUE(list);
    QByteArray changed = kGreet;
    changed.replace("hello from Main", "hello again");
    QFile f(greet);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(changed);
    f.flush();
    // The date is moved 100 seconds ahead because a rewrite right after loading might not differ
    // noticeably in time. The flush comes first, since data written out later, on closing, would
    // set the date back to now.
    f.setFileTime(QDateTime::currentDateTime().addSecs(100), QFileDevice::FileModificationTime);
    f.close();
    // Waits for the run to end and for its posted output to arrive, so that a check for missing
    // text afterwards is not merely too early.
    auto runMain = [&] {
        app->ExecuteCommand(QStringLiteral("Main"));
        EXPECT_TRUE(TestWait::until([&] { return !list->GetItem(0)->IsRunning(); }));
        TestWait::drainPostedEvents();
    };
    // "Ask", answered No: the loaded code stays, and the question is not
    // repeated until the file changes again.
    list->SetReloadMode(rmAsk);
    // The message is handed over directly, so the test does not depend on a window really being
    // activated. The presenter from SetUp gives the No.
    app->HandleAppMessage(TAppMessageEvent(amFileDateCheck));
    EXPECT_EQ(boxes, QStringList{ZentGetResourceString(VBSMacro_MacrosModified)});
    app->HandleAppMessage(TAppMessageEvent(amFileDateCheck));
    EXPECT_EQ(boxes.size(), 1);
    runMain();
    EXPECT_TRUE(TestWait::until([&] { return Output().contains(QLatin1String("hello from Main")); }));
    EXPECT_FALSE(Output().contains(QLatin1String("hello again")));
    // "Always": the next activation after a change loads the file.
    list->SetReloadMode(rmAlways);
    // The added line break changes no code, only the file and its date. "hello again" has been on
    // disk since the first write and was kept out by the No, so seeing it now proves that the file
    // was loaded again. The 200 seconds make the date differ from the earlier 100.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\n");
    f.flush();
    f.setFileTime(QDateTime::currentDateTime().addSecs(200), QFileDevice::FileModificationTime);
    f.close();
    app->HandleAppMessage(TAppMessageEvent(amFileDateCheck));
    // Still the one box from the "Ask" part: this mode loads without a question.
    EXPECT_EQ(boxes.size(), 1);
    runMain();
    EXPECT_TRUE(TestWait::until([&] { return Output().contains(QLatin1String("hello again")); })) << Output().toStdString();
}

TEST_F(MacroStartupTest, TheDialogsReachTheFilesPrivateFacesThroughTheApplication)
{
    ComPtr<IVTVBSMacroFiles> files = app->AutomationObject()->VBSMacroFiles();
    ASSERT_TRUE(files && files.as<IVBSMacroFiles>());
    ComPtr<IVBSMacroFile> file = files->Item(Variant(int32_t(1))).as<IVBSMacroFile>();
    ASSERT_TRUE(file);
    ComPtr<ICommands> commands = file->GetCommands();
    // Of the file's two Subs only Main is listed, because Greet needs an argument that the
    // dialog's list cannot supply.
    ASSERT_EQ(commands->Count(), 1);
    EXPECT_EQ(commands->Item(Variant(int32_t(1)))->Name(), "Main");
    // A true result means that the run was started, not that it has ended, so both the output and
    // the end are waited for.
    ASSERT_TRUE(file->RunMacro(QStringLiteral("Main")));
    EXPECT_TRUE(TestWait::until([&] { return Output().contains(QLatin1String("hello from Main")); }));
    EXPECT_TRUE(TestWait::until([&] { return !TVBSMacroFiles::Instance()->GetItem(0)->IsRunning(); }));
}

namespace {

// Records what reaches the output window's editor page.
class TRecordingOutput final : public IOutputTool
{
public:
    // Filled in step with errors: the same index in both lists belongs to the same call.
    QStringList files;
    QList<TParseErrorInfo> errors;
    // Stays at -1 until a page is selected, so the test can tell that the editor page was really
    // chosen.
    int pane = -1;
    bool shown = false;
    void ClearMessagesPane() override {}
    void PrintToMessagesPane(const QString &, int) override {}
    void ClearEditorPane() override {}
    // The error is copied, so the record stays valid after the caller's object has gone; the
    // pointer must not be null.
    void AddErrorToEditorPane(const QString &fileName, const TParseErrorInfo *error) override
    {
        files << fileName;
        errors << *error;
    }
    void ClearMacroPane() override {}
    void PrintToMacroPane(const QString &) override {}
    void ClearEventsPane() override {}
    void PrintToEventsPane(const QString &, int, quint64) override {}
    int GetActivePaneIndex() override { return pane; }
    void SetActivePaneIndex(int index) override { pane = index; }
    void ProcessEvents() override {}
    void ShowTool() override { shown = true; }
};

} // namespace

TEST_F(MacroStartupTest, ASyntaxErrorIsListedInTheOutputsEditorPage)
{
    const QString broken = Write("Broken.vtm", "Sub Main()\n  x = 1 +* 2\nEnd Sub\n");
    TTextDocument *doc = OpenDocument(broken);
    ASSERT_TRUE(doc && doc->Language());
    TRecordingOutput output;
    // The recorder is swapped in only after the document has been opened, so it holds nothing but
    // what Parse reports.
    IOutputTool *previous = std::exchange(OutputTool::CurrentRef(), &output);
    TParseErrorInfo error;
    const bool passed = doc->Language()->Parse(&error);
    // Put back before the first assertion that can leave the test; otherwise the global would go
    // on pointing at a local object.
    OutputTool::CurrentRef() = previous;
    ASSERT_FALSE(passed);
    ASSERT_EQ(output.files, QStringList({broken}));
    // Parse error lines count from 1: the faulty expression is in the second line of the text.
    EXPECT_EQ(output.errors[0].line, 2);
    EXPECT_EQ(output.errors[0].text, error.text);
    EXPECT_EQ(output.pane, opEditor);
    EXPECT_TRUE(output.shown);
}

TEST_F(MacroStartupTest, EditOpensTheFileAtTheSubAndAddAppendsOne)
{
    TMacroList box;
    box.Rebuild(QString());
    ASSERT_EQ(box.Entries().size(), 1);   // Greet takes an argument: Main only
    const TMacroList::TFileCommands &commands = TMacroList::FileCommands(TMacroEntry::mkVBS);
    ASSERT_TRUE(commands.edit && commands.edit(box.Entries()[0]));
    TTextDocument *doc = qobject_cast<TTextDocument *>(TDocuments::Instance()->Find(greet));
    ASSERT_TRUE(doc && doc->Editor());
    // The caret's line counts from 0, so 3 is the fourth line, after the three header lines.
    EXPECT_EQ(doc->Editor()->CaretLine(), 3) << "the line of Sub Main()";

    // Takes the place of the dialog. Mode 0 is passed when a Sub is added to an open file, 1 when
    // a new document is made; returning true accepts the name and description.
    TVBSMacroHost::Instance().askNewMacro = [](int mode, QString *name, QString *description) {
        EXPECT_EQ(mode, 0);
        *name = QStringLiteral("Say Bye");
        *description = QStringLiteral("waves");
        return true;
    };
    ASSERT_TRUE(commands.add && commands.add(doc));
    const QString text = doc->Editor()->toPlainText();
    // The name given was "Say Bye"; a space is not allowed in a Sub's name, so it is written as
    // Say_Bye. The description becomes a comment line under the Sub.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nSub Say_Bye()\n'DESCRIPTION: waves\n\n\t")
                              + ZentGetResourceString(VBSMacro_ToDo) + QStringLiteral("\nEnd Sub")))
        << text.toStdString();
    EXPECT_FALSE(doc->IsSaved()) << "added, not saved";
}

// The program's own save of a macro file is no change made outside: the
// next run asks nothing and knows the Subs just saved.
TEST_F(MacroStartupTest, SavingTheFileInTheEditorIsNoChangeMadeOutside)
{
    TTextDocument *doc = OpenDocument(greet);
    ASSERT_TRUE(doc);
    const QString text = QString::fromLatin1(kGreet)
        + QStringLiteral("\nSub Wave(who)\n  Application.PrintToOutputWindow \"Wave \" & who\nEnd Sub\n");
    // The text goes through the editor when the document has one, as typing would, and directly
    // into the document otherwise.
    if (doc->Editor())
        doc->Editor()->setPlainText(text);
    else
        doc->SetText(text);
    ASSERT_TRUE(doc->SaveDocument());
    // Only questions raised by the run itself are to count, not any from opening or saving.
    boxes.clear();
    EXPECT_NO_THROW(app->ExecuteCommand(QStringLiteral("Wave"), Variant("Ann")));
    EXPECT_TRUE(Output().contains(QLatin1String("Wave Ann"))) << Output().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(MacroStartupTest, ApplyingAFileOutsideProjectAndListOffersThreeChoices)
{
    QDir projectDir(dir.filePath(QStringLiteral("project")));
    ASSERT_TRUE(projectDir.mkpath(QStringLiteral(".")));
    app->NewProject(QStringLiteral("Macros"), projectDir.path());
    ASSERT_TRUE(app->ActiveProject());
    TProject *project = app->ActiveProject();
    // One answer to the question and what must follow from it. The three flags are checked against
    // the file finally used: for Copy that is Copy.vtm in the project's folder, for the others the
    // file where it was written.
    struct Case {
        const char *name;
        int choice;
        bool listed, inProject, copied;
    };
    const Case cases[] = {
        {"Global", 1, true, false, false},
        {"Copy", 6, true, true, true},   // the copy joins the project and, as a project file, the list
        {"InPlace", 7, true, true, false},
        {"Cancel", 0, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QString::fromLatin1(c.name) + ".vtm", "Sub Run" + QByteArray(c.name) + "()\nEnd Sub\n");
        int asked = 0;
        // Set again in each pass, because it captures that pass's counter and case by reference.
        TVBSMacroHost::Instance().chooseMacroAction = [&] { ++asked; return c.choice; };
        TTextDocument *doc = OpenDocument(path);
        ASSERT_TRUE(doc && doc->Language());
        TParseErrorInfo error;
        ASSERT_TRUE(doc->Language()->Parse(&error));
        // False is expected for all four choices, so the return value does not show whether the
        // file was taken; the list and the project are checked for that.
        EXPECT_FALSE(doc->Language()->Apply());
        EXPECT_EQ(asked, 1);
        const QString copy = projectDir.filePath(QString::fromLatin1(c.name) + ".vtm");
        const QString used = c.copied ? copy : path;
        // The project tells its new items after the call.
        if (c.listed)
            EXPECT_TRUE(TestWait::until([&] { return TVBSMacroFiles::Instance()->FindMacroFile(used) != nullptr; }));
        TVBSMacroFile *file = TVBSMacroFiles::Instance()->FindMacroFile(used);
        EXPECT_EQ(file != nullptr, c.listed);
        if (file)
            EXPECT_TRUE(file->IsEnabled());
        EXPECT_EQ(project->containsFile(used), c.inProject);
        EXPECT_EQ(QFileInfo::exists(copy), c.copied);
        // Choice 1 is the one that must enter the file in the registry under its path, as SetUp
        // does for Greet.vtm.
        if (c.choice == 1)
            EXPECT_EQ(RegValue(path), "1");
    }

    // A file in the project's folder joins the project unasked.
    const QString inFolder = projectDir.filePath(QStringLiteral("Here.vtm"));
    QFile f(inFolder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Sub Here()\nEnd Sub\n");
    f.close();
    int asked = 0;
    // Answers 0, the cancel choice, so that a question asked by mistake would also keep the file
    // out of the project.
    TVBSMacroHost::Instance().chooseMacroAction = [&] { ++asked; return 0; };
    TTextDocument *doc = OpenDocument(inFolder);
    ASSERT_TRUE(doc);
    doc->Language()->Apply();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(project->containsFile(inFolder));
    // The project knows the file at once, but the list hears of it only afterwards, so this check
    // has to wait.
    EXPECT_TRUE(TestWait::until([&] { return TVBSMacroFiles::Instance()->FindMacroFile(inFolder) != nullptr; }));

    // Without a project nothing is asked and nothing happens.
    ASSERT_TRUE(app->CloseProject(2));
    const QString alone = Write("Alone.vtm", "Sub Alone()\nEnd Sub\n");
    doc = OpenDocument(alone);
    ASSERT_TRUE(doc);
    doc->Language()->Apply();
    // The chooser and counter from the previous part are still in place, so 0 covers both calls of
    // Apply.
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(TVBSMacroFiles::Instance()->FindMacroFile(alone));
}

} // namespace

// Opening an existing macro file asks nothing; a new macro document asks for
// the first macro's name and description.
TEST_F(MacroStartupTest, OnlyANewMacroDocumentAsksForItsFirstMacro)
{
    int asked = 0;
    TVBSMacroHost::Instance().askNewMacro = [&](int mode, QString *name, QString *description) {
        ++asked;
        EXPECT_EQ(mode, 1);
        *name = QStringLiteral("Start");
        *description = QStringLiteral("first");
        return true;
    };
    TDocuments *docs = TDocuments::Instance();
    ASSERT_TRUE(docs->DoFileOpen(greet, false));
    EXPECT_EQ(asked, 0) << "an opened file is no new macro";
    TDocTemplate *type = docs->FindDocTemplateByFileExt(QStringLiteral(".vtm"));
    ASSERT_TRUE(type);
    // Creates an untitled document from the type registered for .vtm. The question is asked inside
    // this call, which is why the counter can be checked right after it.
    auto *fresh = qobject_cast<TTextDocument *>(docs->Add(type->Kind(), type->Reserved()));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(fresh->GetIsEmpty()) << "the file header was written";
    EXPECT_FALSE(fresh->IsSaved());
}
