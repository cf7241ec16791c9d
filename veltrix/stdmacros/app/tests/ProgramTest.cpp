// Standard macros inside the running application: the macro step of
// start-up creates the list beside the VBS macro files, a ".mcr" file added
// to the project becomes a macro of the macro box, and the editor's apply
// step adds a macro document to the project (in place, copied, or not).
#include "common/AfxMessageBox.h"
#include "platform/registry/Registry.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/ProjectManagerHost.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/Language.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/macros/MacroRegistration.h"
#include "veltrix/stdmacros/MacroDocTemplate.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/stdmacros/StdMacroApply.h"
#include "veltrix/stdmacros/app/StandardMacrosStartup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Starts the whole application for each test, with two folders in a temporary directory: one for
// the project and one for files that lie outside it.
class InProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every message box is answered with No, so none can block the run. It is set before the
        // application starts and removed only after it is gone, which covers boxes shown during
        // start-up and clean-up.
        SetMessageBoxPresenter([](const TMessageBoxRequest &) { return int(mrNo); });
        // Removes stored macro settings before the list is created, so an earlier run cannot
        // influence this one.
        TRegistry().DeleteKey(QString::fromLatin1(TStandardMacroFiles::kMacrosKey));
        TDocuments::Install();
        RegisterMacros();
        // Both registrations must come before Initialize, which runs the registered macro step,
        // and the standard macros follow the VBS ones.
        RegisterStandardMacroFiles();
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        ASSERT_TRUE(projectDir.mkpath(QStringLiteral(".")));
        ASSERT_TRUE(outside.mkpath(QStringLiteral(".")));
    }
    void TearDown() override
    {
        // The chooser set by a test captures that test's local variables, which no longer exist
        // here, so it is dropped before clean-up can call it.
        StdMacroApply::SetChooseAction({});
        if (app)
            app->CleanUp();
        app.reset();
        SetMessageBoxPresenter({});
    }
    // Writes the same valid macro text whatever the name. "notes.txt" therefore holds a macro too,
    // and only its extension keeps it out of the project's macros. The file is closed when f goes
    // out of scope, before the caller uses the path.
    static QString write(const QDir &in, const char *name)
    {
        const QString path = in.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("FormatVersion=6.0\r\nprint \"hi\"\r\n");
        return path;
    }

    // Must stay ahead of the two folders: members are initialised in the order of declaration, and
    // both paths are built from tmp.
    QTemporaryDir tmp;
    QDir projectDir{tmp.filePath(QStringLiteral("project"))};
    QDir outside{tmp.filePath(QStringLiteral("elsewhere"))};
    std::unique_ptr<TApplication> app;
};

} // namespace

TEST_F(InProgram, AProjectMacroFileJoinsTheListAndApplyAddsDocumentsToTheProject)
{
    ASSERT_TRUE(TStandardMacroFiles::Instance()) << "the macro step created the list";
    app->NewProject(QStringLiteral("Macros"), projectDir.path());
    TProject *project = app->ActiveProject();
    ASSERT_TRUE(project);

    const QString blink = write(projectDir, "Blink.mcr");
    ASSERT_TRUE(project->addItem(blink, TProjectItemKind::File));
    // Adding the project item is enough to create the macro; it is found by its file name without
    // the extension.
    TStandardMacroFile *file = TStandardMacroFiles::Instance()->FindMacro(QStringLiteral("Blink"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->IsValid());
    EXPECT_TRUE(file->IsProjectMacroFile());

    // Opening a project walks its items, folders included; other files and
    // a second item of the same file are no macros of their own.
    TProjectItem *folder = project->items().addFolder(QStringLiteral("Sub"));
    ASSERT_TRUE(folder);
    const QString nested = write(projectDir, "Nested.mcr");
    ASSERT_TRUE(folder->projectItemsRequired().addFile(nested));
    ASSERT_TRUE(folder->projectItemsRequired().addFile(write(projectDir, "notes.txt")));
    EXPECT_EQ(StandardMacrosStartup::ProjectMacroFiles(project), (QStringList{blink, nested}));

    // One answer to the question that Apply asks for a document outside the project folder, with
    // its result: whether the project holds the file, and whether a copy was made in the project
    // folder.
    struct Case {
        const char *name;
        int choice;
        bool inProject, copied;
    };
    const Case cases[] = {
        {"InPlace.mcr", StdMacroApply::maAddToProject, true, false},
        {"Copied.mcr", StdMacroApply::maCopyToProject, true, true},
        {"Cancelled.mcr", StdMacroApply::maCancel, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        StdMacroApply::SetChooseAction([&] { return ++asked, c.choice; });
        const QString path = write(outside, c.name);
        auto *doc = qobject_cast<TTextDocument *>(TDocuments::Instance()->DoFileOpen(path, false));
        ASSERT_TRUE(doc && doc->Language());
        // Apply returns false for all three choices, even the two that put a file into the
        // project, so the outcome is read from the project and the disk instead.
        EXPECT_FALSE(doc->Language()->Apply());
        EXPECT_EQ(asked, 1);
        const QString copy = projectDir.filePath(QString::fromLatin1(c.name));
        // A copied document joins under its new path: for Copied.mcr the project must contain the
        // file in "project", while InPlace.mcr stays in "elsewhere" and is listed from there.
        EXPECT_EQ(project->containsFile(c.copied ? copy : path), c.inProject);
        EXPECT_EQ(QFileInfo::exists(copy), c.copied);
    }

    // A document in the project folder joins without a question, and the
    // project manager shows its new item.
    QStringList shown;
    // Set only now, so the items added above are not recorded and the list must end up with
    // exactly one name.
    ProjectManagerHost::Set([&](const TProjectItem *item) { return shown << item->name(), true; });
    int asked = 0;
    StdMacroApply::SetChooseAction([&] { return ++asked, 0; });
    const QString local = write(projectDir, "Local.mcr");
    auto *doc = qobject_cast<TTextDocument *>(TDocuments::Instance()->DoFileOpen(local, false));
    ASSERT_TRUE(doc && doc->Language());
    EXPECT_TRUE(doc->Language()->Apply());
    EXPECT_TRUE(project->containsFile(local));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(TStandardMacroFiles::Instance()->FindMacro(QStringLiteral("Local")));
    EXPECT_EQ(shown, QStringList{QFileInfo(local).fileName()});
    // The callback writes to the local list shown, so it must not outlive this test.
    ProjectManagerHost::Set(nullptr);
}

TEST_F(InProgram, TheProjectsDefaultBusAttributeOfItsMacrosIsTheSetting)
{
    app->NewProject(QStringLiteral("Buses"), projectDir.path());
    TProject *project = app->ActiveProject();
    ASSERT_TRUE(project);
    EXPECT_EQ(StandardMacrosStartup::ProjectDefaultBus(project), 0);
    // Both ends of the range are covered: 16 is accepted and 17 is not. Zero, a negative number
    // and plain text count as no setting.
    const struct {
        const char *text;
        int bus;
    } cases[] = {{"3", 3}, {"16", 16}, {"17", 0}, {"0", 0}, {"-2", 0}, {"bus", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The attribute is overwritten in each pass, so "17" following "16" also shows that a
        // rejected value gives 0 and not the previous bus.
        project->macros().object()->attributes().setStringAttribute(QStringLiteral("DefaultBus"), QString::fromLatin1(c.text));
        EXPECT_EQ(StandardMacrosStartup::ProjectDefaultBus(project), c.bus);
    }
}

TEST_F(InProgram, TheMacroTypeTellsTheSymbolEditorItsFolderOnlyWhenTheEditorMadeItsKey)
{
    const QString key = QString::fromLatin1(TMacroDocTemplate::kSymbolEditorKey);
    // The test begins without the key, so the failed open below proves that WriteSettings did not
    // create it.
    TRegistry().DeleteKey(key);
    auto *type = dynamic_cast<TMacroDocTemplate *>(TDocuments::Instance()->FindDocTemplateByFileExt(".mcr"));
    ASSERT_TRUE(type);
    type->SetDefaultPath(projectDir.path());
    type->WriteSettings();
    EXPECT_FALSE(TRegistry().OpenKey(key, false)) << "no key of its own for the symbol editor";

    // Creates the key as the symbol editor would; from here on WriteSettings has a place to write
    // the folder.
    ASSERT_TRUE(TRegistry().OpenKey(key, true));
    type->WriteSettings();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_EQ(reg.ReadString("DefMacroDir"), projectDir.path());
    // An empty path removes the value instead of storing an empty one, while the key itself stays.
    type->SetDefaultPath(QString());
    type->WriteSettings();
    TRegistry again;
    ASSERT_TRUE(again.OpenKey(key, false));
    EXPECT_FALSE(again.ValueExists("DefMacroDir"));
    TRegistry().DeleteKey(key);
}

#include "veltrix/stdmacros/StandardMacroProgram.h"
#include "veltrix/stdmacros/StdMacroLanguage.h"
#include "veltrix/stdmacros/StdMacroTexts.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QTextBlock>

namespace {

// The project and connections the compile command asks about.
class CompileSetting : public StdMacro::IStandardMacroProgram
{
public:
    bool project = true;
    int connections = 0;
    bool ProjectOpen() const override { return project; }
    int ConnectionCount() const override { return connections; }
    // Differs from the chosen bus 3 and from the unset 0, so the resulting default bus tells where
    // it came from.
    int FirstConnectionBus() const override { return 5; }
};

} // namespace

// A single-bus macro without a bus line: the compile command warns without a
// project or connection, takes the one connection's bus, or asks for one of
// several and writes the chosen bus into the document above the caret.
TEST_F(InProgram, CompilingASingleBusMacroWithoutBusFindsItsBusOrSaysWhy)
{
    CompileSetting setting;
    // The program's own answers and questions come back however the test ends.
    struct Restore {
        // A failed ASSERT leaves the test function early, so the resetting is done in a
        // destructor. Restore is declared after setting and is therefore destroyed before it: the
        // list gets its own program back while setting still exists.
        StdMacro::IStandardMacroProgram *own;
        ~Restore()
        {
            if (TStandardMacroFiles *files = TStandardMacroFiles::Instance())
                files->SetProgram(own);
            TMacro::SetWarn({});
            TMacro::SetSelectBus({});
        }
    } restore{&TStandardMacroFiles::Instance()->Program()};
    TStandardMacroFiles::Instance()->SetProgram(&setting);
    QStringList warnings;
    TMacro::SetWarn([&](const QString &title, const QString &) { warnings << title; });
    // The chooser returns chosen; -1 means that the question was cancelled.
    int chosen = -1, asked = 0;
    TMacro::SetSelectBus([&] { return ++asked, chosen; });
    struct Case {
        const char *name;
        bool project;
        int connections, chosen;
        const TResStringRec *warning;   // the warning's title, or none
        bool compiled;
        int bus;               // the macro's default bus afterwards
        const char *busLine;   // inserted into the document, or none
    };
    // NoProject has a connection, yet the missing project decides and nothing is asked. One
    // connection gives bus 5 without a question or a bus line. With three, the answer 3 is used
    // and written into the document, while -1 ends the compile without a warning.
    const Case cases[] = {
        {"NoProject.mcr", false, 1, -1, &Macro_NoProject, false, 0, nullptr},
        {"NoConnection.mcr", true, 0, -1, &Macro_NoConnection, false, 0, nullptr},
        {"OneConnection.mcr", true, 1, -1, nullptr, true, 5, nullptr},
        {"ThreeChosen.mcr", true, 3, 3, nullptr, true, 3, "Bus=3"},
        {"ThreeCancelled.mcr", true, 3, -1, nullptr, false, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setting.project = c.project;
        setting.connections = c.connections;
        chosen = c.chosen;
        warnings.clear();
        asked = 0;
        const QString path = outside.filePath(QString::fromLatin1(c.name));
        {
            // The inner block closes the file, so its text is on disk before the document is
            // opened.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("// an old single-bus macro\r\nformatversion 4.0\r\nend\r\n");
        }
        auto *doc = qobject_cast<TTextDocument *>(TDocuments::Instance()->DoFileOpen(path, true));
        ASSERT_TRUE(doc && doc->Language());
        if (!doc->Editor())
            doc->CreateNewWindow(); // no main window here to open the document's own
        TPlusMemo *memo = doc->Editor();
        ASSERT_TRUE(memo);
        // Blocks count from 0, so 2 is the third line. The caret is then moved two characters
        // right, to between "n" and "d", a spot that shows any shift after a line is inserted.
        QTextCursor caret(memo->document()->findBlockByNumber(2));   // on "end"
        caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
        memo->setTextCursor(caret);

        TParseErrorInfo info;
        EXPECT_EQ(doc->Language()->Parse(&info), c.compiled);
        EXPECT_EQ(warnings, c.warning ? QStringList{ZentGetResourceString(*c.warning)}
                                      : QStringList());
        // Only an open project with more than one connection leads to the question, and then to
        // exactly one.
        EXPECT_EQ(asked, c.connections > 1 && c.project ? 1 : 0);
        TStandardMacroFile *file = TStandardMacroFiles::Instance()->FindMacroFile(path);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->IsValid(), c.compiled);
        if (c.compiled)
            EXPECT_EQ(file->Header().nDefaultBus, c.bus);
        // Of the five cases only ThreeCancelled meets this condition: the cancelled question is
        // reported through the parse error info, whereas the missing project and the missing
        // connection are told by a warning.
        if (!c.compiled && c.project && c.connections)
            EXPECT_EQ(info.type, 253);
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QString onDisk = QString::fromUtf8(saved.readAll());
        if (c.busLine) {
            // The bus line goes below the leading comment and above the format version. That moves
            // "end" from block 2 to block 3, so the caret must move along and keep its column 2.
            EXPECT_TRUE(memo->toPlainText().startsWith("// an old single-bus macro\nBus=3\nformatversion 4.0\nend"))
                << memo->toPlainText().toStdString();
            EXPECT_TRUE(onDisk.contains("Bus=3")) << "a compiled document is saved";
            EXPECT_EQ(memo->textCursor().blockNumber(), 3) << "the caret stays on its line";
            EXPECT_EQ(memo->textCursor().positionInBlock(), 2);
        } else {
            // A bus taken from the only connection applies to the compiled macro alone; neither
            // the editor's text nor the file on disk gets a bus line.
            EXPECT_FALSE(memo->toPlainText().contains("Bus="));
            EXPECT_FALSE(onDisk.contains("Bus="));
        }
        doc->Close(scNo);
    }
}
