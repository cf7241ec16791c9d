// The main window with the real document list and window layer: new files
// of each type, the save dialogs of File > Save As and Project > Save As,
// and the save-changes dialog of the dialog package before a project closes
// or the program quits. Every dialog is answered by its presenter.
#include "common/AfxMessageBox.h"
#include "packages/dialogs/DlgSaveModified.h"
#include "packages/dialogs/DlgNewFile.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/TextDocTemplate.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/Windows.h"
#include "veltrix/app/WindowSubsystem.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormRegistration.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct TNoUpdates : IUpdaterRunner {
    bool Run(const QString &, const QStringList &, const QString &, quint32 *, QString *error) override
    {
        *error = "not installed";
        return false;
    }
    bool Start(const QString &, const QStringList &, const QString &, QString *) override { return false; }
};

class MainFormDocuments : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<TApplication> app;
    TMainForm *form = nullptr;
    QList<TFileDialogRequest> dialogs;   // every file dialog asked, as it was asked
    QStringList answers;                  // the names the user types, in turn; none left: Cancel
    QList<QStringList> listed;            // what each save-changes dialog listed
    int saveChangesAnswer = mrCancel;

    void SetUp() override
    {
        RegisterMainForm();
        TMainForm::SetUpdaterRunnerFactory([] { return std::make_shared<TNoUpdates>(); });
        TApplication::SetShowMessage([](TMsgKind, const QString &, const QString &) {});
        TDocuments::Install();
        WindowSubsystem::Install();
        FileDialogs::SetPresenter([this](TFileDialogRequest &r) {
            dialogs << r;
            if (answers.isEmpty())
                return false;
            r.fileName = answers.takeFirst();
            return true;
        });
        SetSaveModifiedPresenter([this](const QStringList &lines) {
            listed << lines;
            return saveChangesAnswer;
        });
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        form->resize(1000, 700);
        form->show();
    }
    void TearDown() override
    {
        if (TWindows::WindowsExist())
            TWindows::Instance()->DestroyAllWindows();
        app.reset();
        FileDialogs::SetPresenter({});
        SetSaveModifiedPresenter({});
        TApplication::SetMainWindowFactory({});
        TApplication::SetShowMessage({});
        TApplication::SetManager(mkDocumentTypes, {});
        TApplication::SetManager(mkWindows, {});
    }

    // File > New through the new-file dialog, choosing the type whose entry
    // reads `entry`.
    TDocument *newFile(const QString &entry)
    {
        QTimer pick;
        QObject::connect(&pick, &QTimer::timeout, [entry] {
            auto *dialog = qobject_cast<TNewFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const QList<QListWidgetItem *> found = dialog->FilesListView->findItems(entry, Qt::MatchExactly);
            if (found.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->FilesListView->setCurrentItem(found.first());
            dialog->accept();
        });
        pick.start(10);
        const int before = TDocuments::Instance()->GetCount();
        form->Commands()->Execute("FileNew");
        return TDocuments::Instance()->GetCount() > before ? TDocuments::Instance()->GetDocument(before) : nullptr;
    }
};

// Each document type keeps its own extension: a new Standard Macro is a
// macro document, and Save As asks in a save dialog with the macro filter
// and extension, so "walk" and "walk.mcr" both become walk.mcr.
TEST_F(MainFormDocuments, SaveAsAsksInASaveDialogWithTheTypesFilterAndExtension)
{
    TDocument *macro = newFile(QStringLiteral("Standard Macro"));
    ASSERT_NE(macro, nullptr);
    ASSERT_NE(macro->Template(), nullptr);
    EXPECT_EQ(macro->Template()->DefaultExt(), ".mcr");
    ASSERT_TRUE(macro->ActiveWindow());
    form->ActivateWindow(qobject_cast<TWindow *>(macro->ActiveWindow()));

    for (const QString &typed : {QStringLiteral("walk"), QStringLiteral("walk.mcr")}) {
        answers = {dir.filePath(typed)};
        dialogs.clear();
        form->Commands()->Execute("FileSaveAs");
        ASSERT_EQ(dialogs.size(), 1) << typed.toStdString();
        EXPECT_TRUE(dialogs[0].save);
        EXPECT_EQ(dialogs[0].defaultExt, ".mcr");
        EXPECT_TRUE(dialogs[0].filter.startsWith("Macro file (*.mcr)|*.mcr")) << dialogs[0].filter.toStdString();
        EXPECT_EQ(macro->FullName(), dir.filePath("walk.mcr")) << typed.toStdString();
        EXPECT_TRUE(macro->IsSaved());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("walk.mcr.txt")));
    EXPECT_FALSE(QFile::exists(dir.filePath("walk")));

    // A cancelled dialog changes nothing.
    dialogs.clear();
    form->Commands()->Execute("FileSaveAs");
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_EQ(macro->FullName(), dir.filePath("walk.mcr"));

    // A plain text file stays a text file.
    TDocument *text = newFile(QStringLiteral("Text file"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Template()->DefaultExt(), ".txt");
}

TEST_F(MainFormDocuments, ProjectSaveAsAsksInASaveDialogForAProjectFile)
{
    app->NewProject(QString(), QString());
    TProject *project = app->ActiveProject();
    ASSERT_NE(project, nullptr);
    answers = {dir.filePath("Car.vtproj")};
    form->Commands()->Execute("ProjectSaveAs");
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ(dialogs[0].defaultExt, ".vtproj");
    EXPECT_TRUE(dialogs[0].filter.contains("*.vtproj")) << dialogs[0].filter.toStdString();
    EXPECT_EQ(project->fullName(), dir.filePath("Car.vtproj"));
    EXPECT_TRUE(QFile::exists(dir.filePath("Car.vtproj")));

    // Cancel keeps the name.
    form->Commands()->Execute("ProjectSaveAs");
    EXPECT_EQ(dialogs.size(), 2);
    EXPECT_EQ(project->fullName(), dir.filePath("Car.vtproj"));
}

// Closing the project and quitting ask once, in the dialog that lists the
// project and what is unsaved; Cancel keeps all, No discards.
TEST_F(MainFormDocuments, ClosingAndQuittingAskInTheSaveChangesDialog)
{
    app->NewProject(QString(), QString());
    ASSERT_NE(app->ActiveProject(), nullptr);
    app->ActiveProject()->setIsSaved(false);
    TDocument *text = newFile(QStringLiteral("Text file"));
    ASSERT_NE(text, nullptr);
    text->SetIsSaved(false);

    saveChangesAnswer = mrCancel;
    form->Commands()->Execute("ProjectClose");
    ASSERT_EQ(listed.size(), 1);
    ASSERT_GE(listed[0].size(), 2);
    EXPECT_TRUE(listed[0].last().contains(text->Name())) << listed[0].join('|').toStdString();
    EXPECT_NE(app->ActiveProject(), nullptr);   // cancelled: still open
    EXPECT_FALSE(form->close());
    EXPECT_EQ(listed.size(), 2);
    EXPECT_TRUE(form->isVisible());

    saveChangesAnswer = mrNo;
    form->Commands()->Execute("ProjectClose");
    EXPECT_EQ(listed.size(), 3);
    EXPECT_EQ(app->ActiveProject(), nullptr);
}

} // namespace

// Options > OK reaches the open text windows: the type's line numbers and
// the editor's tab size are in their editors at once.
TEST_F(MainFormDocuments, AcceptedOptionsReachOpenTextWindows)
{
    auto *doc = qobject_cast<TTextDocument *>(TDocuments::Instance()->Add(kKindText, QString()));
    ASSERT_TRUE(doc);
    if (!doc->Editor())
        doc->CreateNewWindow();
    ASSERT_TRUE(doc->Editor());
    auto *type = dynamic_cast<TTextDocTemplate *>(doc->Template());
    ASSERT_TRUE(type);
    const bool numbers = type->EditorLineNumbers();
    type->SetEditorLineNumbers(!numbers);
    TTextDocument::SetDefaultTabSize(7);
    form->AfterOptions(form->OptionsPage(), app->Settings().m_strLocale);
    EXPECT_EQ(doc->Editor()->LineNumbers(), !numbers);
    EXPECT_EQ(doc->Editor()->TabStops(), 7);
    type->SetEditorLineNumbers(numbers);
    TTextDocument::SetDefaultTabSize(4);
    doc->Close(2);
}
