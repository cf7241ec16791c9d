// Applying a symbol document in a real project in a temporary folder: a
// file of the project folder joins without a question, one elsewhere is
// copied there or linked where it is as the user answers; and the symbol
// editor's folder setting that the document type writes.
#include "veltrix/symbols/app/SymbolsApply.h"
#include "veltrix/symbols/app/SymbolsDocTemplate.h"

#include "common/AfxMessageBox.h"
#include "platform/registry/Registry.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/TextDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The tests run SymbolsApply::Apply on a real project object and real files in two temporary
// folders, while lambdas take the place of the host callbacks and of both user prompts. The
// lambdas record into updated, boxes and questions, and read answer, boxAnswer and withProject at
// the moment they are called. A test therefore steers the next Apply by changing those fields or
// by putting another lambda into host.project. The last test needs none of this: it checks which
// registry value TSymbolsDocTemplate::WriteSettings leaves behind.
class Apply : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(projectDir.isValid() && elsewhere.isValid());
        project.setFullName(QDir(projectDir.path()).filePath(QStringLiteral("Work.vtproj")));
        host.project = [this]() -> TProject * { return withProject ? &project : nullptr; };
        host.mayAsk = [](TTextDocument *) { return true; };
        host.updateSymbols = [this](const QString &fullName, const QString &) { updated << fullName; };
        host.programDir = [this] { return elsewhere.path() + QStringLiteral("/program/"); };
        // The presenter set before is kept for TearDown. The new one captures this, so it must not
        // stay installed once the fixture is gone.
        previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r.Instruction + QLatin1Char('|') + r.Content;
            return boxAnswer;
        });
        SymbolsApply::SetAddToProjectPresenter([this] {
            ++questions;
            return answer;
        });
    }
    void TearDown() override
    {
        SetMessageBoxPresenter(previous);
        SymbolsApply::SetAddToProjectPresenter(nullptr);
    }
    // A saved symbol document in folder.
    std::unique_ptr<TTextDocument> document(const QString &folder)
    {
        auto doc = std::make_unique<TTextDocument>(nullptr);
        const QString path = QDir(folder).filePath(QStringLiteral("Engine.sym"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("FormatVersion=6.0\n");
        f.close();
        // File and document get the same text, so disk and memory agree before Apply runs.
        doc->SetText(QStringLiteral("FormatVersion=6.0\n"));
        doc->_SetFullName(path);
        return doc;
    }

    QTemporaryDir projectDir, elsewhere;
    TProject project;
    bool withProject = true;
    SymbolsApply::THost host;
    QStringList updated, boxes;
    int questions = 0, answer = mrCancel, boxAnswer = mrYes;
    TMessageBoxPresenter previous;
};

} // namespace

TEST_F(Apply, WithoutProjectOnlyAWarning)
{
    withProject = false;
    auto doc = document(elsewhere.path());
    EXPECT_FALSE(SymbolsApply::Apply(doc.get(), host));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(updated.isEmpty());
}

TEST_F(Apply, AFileOfTheProjectFolderJoinsWithoutAQuestion)
{
    auto doc = document(projectDir.path());
    EXPECT_TRUE(SymbolsApply::Apply(doc.get(), host));
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(project.containsFile(doc->FullName()));
    // Applied again it is already there.
    EXPECT_TRUE(SymbolsApply::Apply(doc.get(), host));
    // The second call finds the file in the project and still updates the symbols, hence the path
    // twice.
    EXPECT_EQ(updated, QStringList({doc->FullName(), doc->FullName()}));
}

TEST_F(Apply, AFileElsewhereIsCopiedLinkedOrLeftAsTheUserAnswers)
{
    auto doc = document(elsewhere.path());
    // Kept aside because the copy step below changes the document's own name.
    const QString original = doc->FullName();
    const QString copy = QDir(projectDir.path()).filePath(QStringLiteral("Engine.sym"));

    answer = mrCancel;
    EXPECT_FALSE(SymbolsApply::Apply(doc.get(), host));
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(project.containsFile(original));

    answer = mrNo; // link where it is
    // Linking also returns false, although the file joins the project and the symbols are updated;
    // the outcome shows in project and updated.
    EXPECT_FALSE(SymbolsApply::Apply(doc.get(), host));
    EXPECT_TRUE(project.containsFile(original));
    EXPECT_FALSE(QFile::exists(copy));
    // A single entry also proves that the cancelled call before updated nothing.
    EXPECT_EQ(updated, QStringList({original}));

    // Copy: the document is saved into the project folder and added there.
    TProject other;
    // The first project already holds the linked file, so the copy needs a project without it. It
    // lies in the same folder, which keeps the expected target path the same.
    other.setFullName(QDir(projectDir.path()).filePath(QStringLiteral("Other.vtproj")));
    host.project = [&other]() -> TProject * { return &other; };
    answer = mrYes;
    EXPECT_FALSE(SymbolsApply::Apply(doc.get(), host));
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(doc->FullName(), copy);
    EXPECT_TRUE(other.containsFile(copy));

    // A copy over an existing file is refused when the user says no.
    TProject third;
    third.setFullName(QDir(projectDir.path()).filePath(QStringLiteral("Third.vtproj")));
    host.project = [&third]() -> TProject * { return &third; };
    // The first document now lives in the project folder and would join without a question, so a
    // new one is made elsewhere. The answer is still mrYes, and the copy left by the step above is
    // what brings up the overwrite box.
    auto again = document(elsewhere.path());
    boxAnswer = mrNo;
    boxes.clear();
    EXPECT_FALSE(SymbolsApply::Apply(again.get(), host));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(copy));
    EXPECT_FALSE(third.containsFile(copy));
}

TEST(SymbolsDocTemplate, WritesTheEditorsFolderOnlyWhereTheEditorKeepsSettings)
{
    TSymbolsDocTemplate type(ZentGetResourceString(DocTemplate_Symbols));
    const QString key = QString::fromLatin1(TSymbolsDocTemplate::kSymbolEditorKey);
    type.SetDefaultPath(QStringLiteral("/data/symbols"));
    type.WriteSettings();
    TRegistry reg;
    EXPECT_FALSE(reg.KeyExists(key)); // not created

    // The second argument lets OpenKey create the key, as if the editor had stored settings
    // before.
    ASSERT_TRUE(reg.OpenKey(key, true));
    reg.CloseKey();
    type.WriteSettings();
    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("DefSymDir")), QStringLiteral("/data/symbols"));
    reg.CloseKey();
    // An empty folder removes the value instead of storing an empty text.
    type.SetDefaultPath(QString());
    type.WriteSettings();
    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("DefSymDir")));
}
