// A document window opens at least as large as its content needs, even where
// the content lets the user make it smaller (the trace window's own minimum
// is 100 x 100): an ASC trace opened in German shows its status bar whole.
// A document enters Recent Files when the user opens or saves it under a
// name, not when the program writes it for its own work.
#include "veltrix/app/tests/ProgramWithAddIns.h"

#include "projectsystem/Project_Impl.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/RecentFileList.h"
#include "veltrix/app/Window.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/trace/TraceWndTexts.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace {

class DocumentOpening : public TProgramWithAddIns
{
};

} // namespace

TEST_F(DocumentOpening, ATraceOpensWideEnoughForItsStatusBarInGerman)
{
    TraceWndTexts::ApplyLanguage(7);
    newProject();
    TMainForm *form = TMainForm::Instance();
    ASSERT_TRUE(form);
    form->resize(880, 700);  // a client area whose usual opening size is narrower than the trace needs
    form->show();
    serve(50);
    QString error;
    ASSERT_TRUE(app->OpenDocumentFile(write("drive.asc", "date Tue Mar 5 12:30:00 pm 2024\r\nbase hex  timestamps absolute\r\n"
                                                         "   0.010000 1  100             Rx   d 2 01 02\r\n"),
                                      &error))
        << error.toStdString();
    QWidget *content = newestContent();
    ASSERT_TRUE(content);
    serve(100);
    // The window holds its content at the content's need, so nothing is
    // squeezed or cut off by the frame.
    auto *window = qobject_cast<TWindow *>(content->parentWidget());
    ASSERT_TRUE(window);
    EXPECT_GE(window->contentsRect().width(), content->minimumSizeHint().width());
    EXPECT_GE(window->contentsRect().height(), content->minimumSizeHint().height());
    auto *bar = content->findChild<QStatusBar *>();
    ASSERT_TRUE(bar);
    int whole = 0;
    for (QLabel *item : bar->findChildren<QLabel *>()) {
        if (item->text().isEmpty() || !item->isVisible())
            continue;
        EXPECT_GE(item->width(), item->sizeHint().width()) << item->text().toStdString();
        EXPECT_LE(item->geometry().right(), bar->contentsRect().right()) << item->text().toStdString();
        ++whole;
    }
    EXPECT_GE(whole, 3);
    TraceWndTexts::ApplyLanguage(0);
}

// Recent Files lists what the user opened or saved under a name: a new
// tracer's temporary file is the program's own (after one session the five
// newest entries were such files), and the trace the user then saves under
// a name of his is listed.
TEST_F(DocumentOpening, ANewTracersTemporaryFileIsNoRecentFileButTheTraceSavedUnderANameIs)
{
    newProject();
    ASSERT_TRUE(app->ActiveProject() && !app->ActiveProject()->path().isEmpty());
    TMainForm *form = TMainForm::Instance();
    form->show();
    serve(50);
    TDocTemplate *traces = TDocuments::Instance()->FindDocTemplateByFileExt(QStringLiteral(".trc"));
    ASSERT_TRUE(traces && traces->RecentFileList());
    const QStringList before = traces->RecentFileList()->Files();
    ASSERT_TRUE(form->Commands()->Execute(QStringLiteral("TraceStartNew")));
    serve(100);
    TDocument *trace = nullptr;
    ASSERT_TRUE(newestContent(&trace) && trace);
    ASSERT_FALSE(trace->FullName().isEmpty()) << "the tracer records into its temporary file";
    EXPECT_EQ(traces->RecentFileList()->Files(), before) << trace->FullName().toStdString();

    form->Commands()->Execute(QStringLiteral("TraceStopAll"));
    serve(50);
    const QString named = dir.filePath(QStringLiteral("drive.trc"));
    ASSERT_TRUE(trace->SaveDocumentAs(named));
    serve(200);
    EXPECT_TRUE(traces->RecentFileList()->ContainsFile(named));
}
