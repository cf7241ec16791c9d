// The program as host of the project system, with its own main window and
// the project server's dialogs: the save-changes question, the save dialog
// of a project that was never saved, the host the active project reaches.
// Presenters answer the message boxes and file dialogs in place of a user.
#include "common/AfxMessageBox.h"
#include "common/MyHintWindow.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "projectsystem/ProjectUi.h"
#include "tests/support/PackageWizardRecorder.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/FrmMinimalMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kConnectionKind = QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindConnection);

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ProjectHosting : public ::testing::Test
{
protected:
    std::unique_ptr<TApplication> app;
    QTemporaryDir dir;
    QStringList questions;   // the message boxes shown, by their main instruction
    QStringList dialogs;     // the file dialogs shown, with the name they proposed

    void SetUp() override
    {
        TApplication::SetMainWindowFactory({});
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        app->Loaded(true);
        // Shown, so that output lines reach its pane and it has a handle.
        app->GetMainWnd()->Widget()->show();
    }
    void TearDown() override
    {
        if (app->ActiveProject())
            app->CloseProject(2 /* vtSaveChangesNo */);
        app.reset();
        SetMessageBoxPresenter({});
        TOpenSaveFileDialog::SetPresenter({});
    }
    void answerQuestions(int answer)
    {
        SetMessageBoxPresenter([this, answer](const TMessageBoxRequest &r) {
            questions << r.Instruction;
            return answer;
        });
    }
    void answerSaveDialogs(const QString &fileName)
    {
        TOpenSaveFileDialog::SetPresenter([this, fileName](TOpenSaveFileDialog &d, bool save) {
            dialogs << (save ? QStringLiteral("save:") : QStringLiteral("open:")) + d.FileName;
            d.FileName = fileName;
            return true;
        });
    }
    ComPtr<IDispatch> activeProject()
    {
        return dispatchGet(app->AutomationObject(), QStringLiteral("ActiveProject")).toDispatch();
    }
    QString output() const
    {
        auto *window = dynamic_cast<TFrmMinimalMain *>(app->GetMainWnd());
        return (window ? window->OutputText() : QString()) + app->PendingOutputMessages().join(u'\n');
    }
};

// New project, an item added, Close: the program asks, the project's own
// save dialog takes a file name, the project is written there and closed.
TEST_F(ProjectHosting, TheProjectServerShowsHintsInTheSuitesHintWindow)
{
    app->NewProject(QStringLiteral("Hints"), dir.path());
    ASSERT_TRUE(app->ActiveProject()) << "the project server was loaded";
    QWidget widget;
    widget.setToolTip(QStringLiteral("Adds the files of the project"));
    widget.show();
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&widget, &event);
    TMyHintWindow *shown = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *hint = qobject_cast<TMyHintWindow *>(top); hint && hint->isVisible())
            shown = hint;
    ASSERT_NE(shown, nullptr) << "a plain tool tip was shown";
    EXPECT_EQ(shown->Hint(), QStringLiteral("Adds the files of the project"));
    shown->hide();
}

TEST_F(ProjectHosting, NewProjectIsSavedAsWhenClosed)
{
    const QString target = dir.filePath(QStringLiteral("Road.vtproj"));
    answerQuestions(mrYes);
    answerSaveDialogs(target);
    app->ExecuteCommand(QStringLiteral("FileNewProject"));
    ASSERT_NE(app->ActiveProject(), nullptr);
    EXPECT_TRUE(app->ActiveProject()->isSaved());
    dispatchCall(activeProject().get(), QStringLiteral("AddItem"), {Variant("CAN1"), Variant(kConnectionKind)});
    EXPECT_FALSE(app->ActiveProject()->isSaved());

    app->ExecuteCommand(QStringLiteral("FileCloseProject"));
    EXPECT_EQ(questions, QStringList{ZentGetResourceString(App_SaveModifiedCaption)});
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("save:") + ZentGetResourceString(App_NewProject)});
    EXPECT_EQ(app->ActiveProject(), nullptr);
    EXPECT_TRUE(fileText(target).contains(QLatin1String("CAN1"))) << fileText(target).toStdString();
    EXPECT_EQ(app->Settings().m_strLastProject, target);
}

// The answers of the question on a modified project with a file: Yes writes
// and closes, No closes without writing, Cancel keeps it open; with nobody
// to ask (no desktop, no presenter) it stays open, unwritten, and says so.
TEST_F(ProjectHosting, TheQuestionDecidesWhatIsWritten)
{
    const struct {
        const char *name;
        int answer;   // -1: nobody answers
        bool closed, written;
    } cases[] = {
        {"Yes", mrYes, true, true},
        {"No", mrNo, true, false},
        {"Cancel", mrCancel, false, false},
        {"Nobody", -1, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".vtproj"));
        app->NewProject(QString::fromLatin1(c.name), dir.path());
        ASSERT_TRUE(QFile::exists(file));
        dispatchCall(activeProject().get(), QStringLiteral("AddItem"), {Variant("Added"), Variant(kConnectionKind)});
        questions.clear();
        if (c.answer < 0)
            SetMessageBoxPresenter({});
        else
            answerQuestions(c.answer);

        EXPECT_EQ(app->CloseProject(3 /* vtSaveChangesPrompt */), c.closed);
        EXPECT_EQ(app->ActiveProject() == nullptr, c.closed);
        EXPECT_EQ(fileText(file).contains(QLatin1String("Added")), c.written);
        EXPECT_EQ(questions.size(), c.answer < 0 ? 0 : 1);
        EXPECT_EQ(output().contains(ZentGetResourceString(App_SaveModifiedNobodyAsked)), c.answer < 0);
        if (!c.closed) {
            EXPECT_FALSE(app->ActiveProject()->isSaved()) << "nothing was discarded";
            app->CloseProject(2 /* vtSaveChangesNo */);
        }
    }
}

namespace {

// Counts the close events a widget gets.
class TCloseCounter : public QObject
{
public:
    TCloseCounter(int *count, QObject *parent) : QObject(parent), m_count(count) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++*m_count;
        return false;
    }

private:
    int *m_count;
};

} // namespace

// Quitting asks too: cancelled, the window and the modified project stay.
TEST_F(ProjectHosting, QuitAsksAboutAModifiedProject)
{
    app->NewProject(QStringLiteral("Quit"), dir.path());
    dispatchCall(activeProject().get(), QStringLiteral("AddItem"), {Variant("Kept"), Variant(kConnectionKind)});
    answerQuestions(mrCancel);
    app->HandleAppMessage(TAppMessageEvent(amQuit));
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(app->GetMainWnd()->Widget()->isVisible());
    ASSERT_NE(app->ActiveProject(), nullptr);
    EXPECT_FALSE(app->ActiveProject()->isSaved());
}

// An automation client's Quit learns whether the program closes: kept
// changes (Cancel) fail the call, and a "No" is not asked again by the close.
TEST_F(ProjectHosting, QuitFailsWhenTheUserKeepsTheChanges)
{
    app->NewProject(QStringLiteral("Quit"), dir.path());
    dispatchCall(activeProject().get(), QStringLiteral("AddItem"), {Variant("Kept"), Variant(kConnectionKind)});
    answerQuestions(mrCancel);
    EXPECT_THROW(dispatchCall(app->AutomationObject(), QStringLiteral("Quit")), EOleException);
    EXPECT_EQ(questions.size(), 1);
    ASSERT_NE(app->ActiveProject(), nullptr);
    EXPECT_FALSE(app->ActiveProject()->isSaved());

    questions.clear();
    answerQuestions(mrNo);
    EXPECT_NO_THROW(dispatchCall(app->AutomationObject(), QStringLiteral("Quit")));
    QCoreApplication::processEvents();   // the posted close
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(app->GetMainWnd()->Widget()->isVisible());

    // Once the program is ending, another Quit returns at once: no question
    // about what changed meanwhile, no second close.
    if (app->ActiveProject())
        dispatchCall(activeProject().get(), QStringLiteral("AddItem"), {Variant("Late"), Variant(kConnectionKind)});
    int closes = 0;
    app->GetMainWnd()->Widget()->installEventFilter(new TCloseCounter(&closes, app->GetMainWnd()->Widget()));
    EXPECT_NO_THROW(dispatchCall(app->AutomationObject(), QStringLiteral("Quit")));
    QCoreApplication::processEvents();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(closes, 0);
}

// The active project has the program as its host, whichever road made it,
// and its message boxes are on.
TEST_F(ProjectHosting, ActiveProjectReachesTheProgram)
{
    app->NewProject(QStringLiteral("Hosted"), dir.path());
    const QString file = app->ActiveProject()->fullName();
    ASSERT_TRUE(app->CloseProject(2));
    for (const char *road : {"new", "open"}) {
        SCOPED_TRACE(road);
        if (QLatin1String(road) == QLatin1String("new"))
            app->NewProject(QStringLiteral("Fresh"), QString());
        else
            ASSERT_TRUE(app->OpenProject(file));
        const ComPtr<IDispatch> project = activeProject();
        ASSERT_TRUE(project);
        IDispatch *host = app->AutomationObject();
        EXPECT_TRUE(sameObject(dispatchGet(project.get(), QStringLiteral("Application")).toDispatch().get(), host));
        EXPECT_TRUE(sameObject(dispatchGet(project.get(), QStringLiteral("Parent")).toDispatch().get(), host));
        EXPECT_TRUE(dispatchGet(project.get(), QStringLiteral("MessageBoxesAllowed")).toBool());

        const ComPtr<IVTPropertiesProvider> provider = queryInterface<IVTPropertiesProvider>(project.get());
        ASSERT_TRUE(provider);
        const ComPtr<IVTProperties> set = provider->Properties();
        ASSERT_TRUE(set);
        EXPECT_TRUE(sameObject(set->Application().get(), host));
        const ComPtr<ISelectableItem> selectable = queryInterface<ISelectableItem>(project.get());
        ASSERT_TRUE(selectable);
        EXPECT_NO_THROW(selectable->Select());

        // The package wizard belongs to the program's main window.
        TPackageWizardRecorder wizard;
        IProjectUi *dialogsOfServer = app->ActiveProject()->ui();
        EXPECT_NE(dialogsOfServer, nullptr);
        app->ActiveProject()->setUi(&wizard);
        queryInterface<IProject>(project.get())->CreatePackage();
        app->ActiveProject()->setUi(dialogsOfServer);
        EXPECT_EQ(wizard.wizards, 1);

        // Published for the properties window beside the library's members.
        dispatchPut(project.get(), QStringLiteral("Instructions"), Variant("Unpack and open"));
        EXPECT_EQ(app->ActiveProject()->instructions(), QStringLiteral("Unpack and open"));
        EXPECT_EQ(dispatchGet(project.get(), QStringLiteral("Localizer")).toInt(), 1033);
        app->CloseProject(2);
    }
}

} // namespace
