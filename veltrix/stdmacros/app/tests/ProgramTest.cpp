// Standard macros inside the running application: the macro step of
// start-up creates the list beside the VBS macro files, a ".mcr" file added
// to the project becomes a macro of the macro box, and the editor's apply
// step adds a macro document to the project (in place, copied, or not).
#include "common/AfxMessageBox.h"
#include "platform/registry/Registry.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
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

class InProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetMessageBoxPresenter([](const TMessageBoxRequest &) { return int(mrNo); });
        TRegistry().DeleteKey(QString::fromLatin1(TStandardMacroFiles::kMacrosKey));
        TDocuments::Install();
        RegisterMacros();
        RegisterStandardMacroFiles();
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        ASSERT_TRUE(projectDir.mkpath(QStringLiteral(".")));
        ASSERT_TRUE(outside.mkpath(QStringLiteral(".")));
    }
    void TearDown() override
    {
        StdMacroApply::SetChooseAction({});
        if (app)
            app->CleanUp();
        app.reset();
        SetMessageBoxPresenter({});
    }
    static QString write(const QDir &in, const char *name)
    {
        const QString path = in.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("FormatVersion=6.0\r\nprint \"hi\"\r\n");
        return path;
    }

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
        EXPECT_FALSE(doc->Language()->Apply());
        EXPECT_EQ(asked, 1);
        const QString copy = projectDir.filePath(QString::fromLatin1(c.name));
        EXPECT_EQ(project->containsFile(c.copied ? copy : path), c.inProject);
        EXPECT_EQ(QFileInfo::exists(copy), c.copied);
    }

    // A document in the project folder joins without a question.
    int asked = 0;
    StdMacroApply::SetChooseAction([&] { return ++asked, 0; });
    const QString local = write(projectDir, "Local.mcr");
    auto *doc = qobject_cast<TTextDocument *>(TDocuments::Instance()->DoFileOpen(local, false));
    ASSERT_TRUE(doc && doc->Language());
    EXPECT_TRUE(doc->Language()->Apply());
    EXPECT_TRUE(project->containsFile(local));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(TStandardMacroFiles::Instance()->FindMacro(QStringLiteral("Local")));
}

TEST_F(InProgram, TheMacroTypeTellsTheSymbolEditorItsFolderOnlyWhenTheEditorMadeItsKey)
{
    const QString key = QString::fromLatin1(TMacroDocTemplate::kSymbolEditorKey);
    TRegistry().DeleteKey(key);
    auto *type = dynamic_cast<TMacroDocTemplate *>(TDocuments::Instance()->FindDocTemplateByFileExt(".mcr"));
    ASSERT_TRUE(type);
    type->SetDefaultPath(projectDir.path());
    type->WriteSettings();
    EXPECT_FALSE(TRegistry().OpenKey(key, false)) << "no key of its own for the symbol editor";

    ASSERT_TRUE(TRegistry().OpenKey(key, true));
    type->WriteSettings();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_EQ(reg.ReadString("DefMacroDir"), projectDir.path());
    type->SetDefaultPath(QString());
    type->WriteSettings();
    TRegistry again;
    ASSERT_TRUE(again.OpenKey(key, false));
    EXPECT_FALSE(again.ValueExists("DefMacroDir"));
    TRegistry().DeleteKey(key);
}
