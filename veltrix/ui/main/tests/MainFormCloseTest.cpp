// Closing a document window by every road a user has: Window > Close, File >
// Close, the frame's own close button, Ctrl+F4, the tab strip's close button
// and a middle click on the tab. Each takes the document, its window, its
// frame and its tab away, and none touches the window after it went (the
// program crashed on Window > Close and on the tab strip's button). These
// roads were crashes a user met: the sanitizer stage always runs this program.
#include "common/AfxMessageBox.h"
#include "packages/dialogs/DlgSaveModified.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/app/WindowSubsystem.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormRegistration.h"
#include "veltrix/ui/main/MDITabSet.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kTool = QStringLiteral("{33333333-0000-4000-8000-0000000000c1}");

struct TNoUpdates : IUpdaterRunner {
    bool Run(const QString &, const QStringList &, const QString &, quint32 *, QString *error) override
    {
        *error = "not installed";
        return false;
    }
    bool Start(const QString &, const QStringList &, const QString &, QString *) override { return false; }
};

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

class MainFormClose : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<TApplication> app;
    TMainForm *form = nullptr;
    int questions = 0;
    int answer = mrNo;

    void SetUp() override
    {
        TWindowKinds::Register({kTool, QStringLiteral("TCloseTestTool"),
                                [](TWindow *owner) -> QWidget * { return new QLabel(QStringLiteral("tool"), owner); },
                                QStringLiteral("CloseTestTool"), false});
        RegisterMainForm();
        TMainForm::SetUpdaterRunnerFactory([] { return std::make_shared<TNoUpdates>(); });
        TApplication::SetShowMessage([](TMsgKind, const QString &, const QString &) {});
        SetMessageBoxPresenter([this](const TMessageBoxRequest &) {
            ++questions;
            return answer;
        });
        TDocuments::Install();
        WindowSubsystem::Install();
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        form->resize(1000, 700);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override
    {
        if (TWindows::WindowsExist())
            TWindows::Instance()->DestroyAllWindows();
        app.reset();
        SetMessageBoxPresenter({});
        TApplication::SetMainWindowFactory({});
        TApplication::SetShowMessage({});
        TApplication::SetManager(mkDocumentTypes, {});
        TApplication::SetManager(mkWindows, {});
        TWindowKinds::Unregister(kTool);
    }

    // An empty text file, open in a tabbed window in front.
    TDocument *openText(const QString &name)
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
        f.close();
        TDocument *doc = TDocuments::Instance()->OpenFileByName(f.fileName());
        if (!doc)
            return nullptr;
        doc->CreateNewWindow();
        form->ActivateWindow(qobject_cast<TWindow *>(doc->ActiveWindow()));
        settle();
        return doc;
    }
    int frames() const { return int(form->MdiArea()->subWindowList().size()); }
    int tabs() const { return form->TabSet()->Model().Count(); }
};

} // namespace

// Every road closes the front document whole: no document, no empty frame
// with its title, no tab left, and nothing touched after it went.
TEST_F(MainFormClose, EveryRoadClosesTheDocumentWithItsFrameAndTab)
{
    const std::pair<const char *, std::function<void(TMainForm *, TWindow *)>> roads[] = {
        {"Window > Close", [](TMainForm *f, TWindow *) { f->Commands()->Execute("WindowClose"); }},
        {"File > Close", [](TMainForm *f, TWindow *) { f->Commands()->Execute("FileClose"); }},
        {"the frame's close button", [](TMainForm *f, TWindow *w) { f->SubWindowOf(w)->close(); }},
        {"Ctrl+F4", [](TMainForm *, TWindow *w) { QTest::keyClick(w, Qt::Key_F4, Qt::ControlModifier); }},
        {"the tab strip's close button", [](TMainForm *f, TWindow *) { f->TabSet()->CloseButton()->click(); }},
        {"a middle click on the tab",
         [](TMainForm *f, TWindow *) {
             TMDITabSet *strip = f->TabSet();
             QTest::mouseClick(strip, Qt::MiddleButton, {}, strip->Model().TabRect(0).center());
         }},
    };
    for (const auto &[road, close] : roads) {
        SCOPED_TRACE(road);
        TDocument *doc = openText(QStringLiteral("empty.txt"));
        ASSERT_NE(doc, nullptr);
        QPointer<TDocument> docGuard(doc);
        QPointer<TWindow> window(qobject_cast<TWindow *>(doc->ActiveWindow()));
        ASSERT_TRUE(window);
        ASSERT_EQ(frames(), 1);
        ASSERT_EQ(tabs(), 1);
        form->Commands()->UpdateAll();
        close(form, window);
        settle();
        EXPECT_FALSE(docGuard);
        EXPECT_FALSE(window);
        EXPECT_EQ(TDocuments::Instance()->GetCount(), 0);
        EXPECT_EQ(frames(), 0) << "an empty frame stayed";
        EXPECT_EQ(tabs(), 0);
        // The next command finds nothing to close and does nothing.
        form->Commands()->Execute("WindowClose");
        form->Commands()->Execute("FileClose");
        settle();
    }
}

// A modified document asks first; Cancel keeps document, window, frame and
// tab, whichever road asked.
TEST_F(MainFormClose, CancelAtTheQuestionKeepsEverything)
{
    TDocument *doc = openText(QStringLiteral("kept.txt"));
    ASSERT_NE(doc, nullptr);
    QPointer<TWindow> window(qobject_cast<TWindow *>(doc->ActiveWindow()));
    doc->SetIsSaved(false);
    answer = mrCancel;
    form->Commands()->Execute("WindowClose");
    form->SubWindowOf(window)->close();
    form->TabSet()->CloseButton()->click();
    settle();
    EXPECT_EQ(questions, 3);
    ASSERT_TRUE(window);
    EXPECT_EQ(TDocuments::Instance()->GetCount(), 1);
    EXPECT_EQ(frames(), 1);
    EXPECT_EQ(tabs(), 1);
    EXPECT_TRUE(form->SubWindowOf(window)->isVisible()) << "the frame was only hidden";
}

// With the keyboard focus in a docked tool window the document in front is
// still the one File > Save As and File > Close act on.
TEST_F(MainFormClose, FileCommandsActOnTheFrontDocumentWhileTheFocusIsInADock)
{
    TDocument *doc = openText(QStringLiteral("front.txt"));
    ASSERT_NE(doc, nullptr);
    TWindow *tool = form->FindOrCreateToolWindow(kTool, dpBottom);
    ASSERT_NE(tool, nullptr);
    form->ActivateWindow(tool);
    tool->Content()->setFocus();
    settle();
    ASSERT_EQ(form->ActiveWindow(), tool);
    form->Commands()->UpdateAll();
    EXPECT_TRUE(form->Commands()->Action("FileSaveAs")->isEnabled());
    EXPECT_TRUE(form->Commands()->Action("FileClose")->isEnabled());
    form->Commands()->Execute("FileClose");
    settle();
    EXPECT_EQ(TDocuments::Instance()->GetCount(), 0);
    EXPECT_EQ(frames(), 0);
    EXPECT_TRUE(TWindows::Find(kTool)) << "the tool window stays";
}

// A document window opened just before the program ends leaves no queued
// work that reaches the main window once it is gone (its frame outlives the
// main window for one turn of the event loop; a queued resize of that frame
// called into the freed main window).
TEST_F(MainFormClose, AWindowOpenedJustBeforeTheEndLeavesNoQueuedWorkOnTheMainWindow)
{
    QFile f(dir.filePath(QStringLiteral("late.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TDocument *doc = TDocuments::Instance()->OpenFileByName(f.fileName());
    ASSERT_NE(doc, nullptr);
    doc->CreateNewWindow();
    ASSERT_EQ(frames(), 1);
    TWindows::Instance()->DestroyAllWindows();
    app.reset();
    // The queued work in the order it was queued, as an event loop runs it.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}
