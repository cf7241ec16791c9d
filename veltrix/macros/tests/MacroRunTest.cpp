#include "MacroFixture.h"

#include "tests/support/WaitFor.h"
#include "veltrix/macros/VBSMacroThread.h"

#include <QElapsedTimer>

namespace {

class MacroRunTest : public MacroFixture
{
protected:
    // Starts proc of a file with text and waits for its end.
    void RunToEnd(const QByteArray &text, const QString &proc)
    {
        file = std::make_unique<TVBSMacroFile>(Write("Run.vtm", text));
        file->SetEnabled(true);
        ASSERT_TRUE(file->IsEnabled());
        file->SetOnThreadFinished([this](TMacroFile *) { ++finished; });
        ASSERT_TRUE(file->Run(proc, "", true));
        ASSERT_TRUE(TestWait::until([this] { return finished > 0; }));
    }
    std::unique_ptr<TVBSMacroFile> file;
    int finished = 0;
};

TEST_F(MacroRunTest, RunErrorIsOneMessageWithTheOneBasedLine)
{
    answer = true;
    RunToEnd("Sub Main()\n  Dim a\n  a = 1 / 0\nEnd Sub\n", "Main");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains("Line 3: Division by zero")) << questions[0].toStdString();
    ASSERT_EQ(edited.size(), 3);
    EXPECT_EQ(edited[1], "3");
    EXPECT_TRUE(file->IsEnabled());
}

TEST_F(MacroRunTest, FailuresWithoutScriptErrorAreReportedByName)
{
    struct Case { QByteArray text; QString proc; QString expected; };
    const Case cases[] = {
        {"Sub Main()\nEnd Sub\n", "Missing", "no Sub named \"Missing\""},
        {"Sub Main(p)\nEnd Sub\n", "Main", "\"Main\" takes arguments"},
    };
    for (const Case &c : cases) {
        questions.clear();
        finished = 0;
        answer = false;
        RunToEnd(c.text, c.proc);
        ASSERT_EQ(questions.size(), 1) << c.proc.toStdString();
        EXPECT_TRUE(questions[0].contains(c.expected)) << questions[0].toStdString();
        EXPECT_FALSE(file->IsEnabled());   // No disables it
        EXPECT_EQ(RegValue(file->FullName()), "0");
    }
}

TEST_F(MacroRunTest, TopLevelCodeRunsFirstAndAGoodRunReportsNothing)
{
    RunToEnd("Dim n\nn = 41\nSub Main()\n  n = n + 1\n  If n <> 42 Then Err.Raise 5\nEnd Sub\n", "Main");
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(file->IsRunning());
}

TEST_F(MacroRunTest, StopEndsAnEndlessLoopQuicklyWithoutAMessage)
{
    file = std::make_unique<TVBSMacroFile>(Write("Loop.vtm", "Sub Main()\n  Do: Loop\nEnd Sub\n"));
    file->SetEnabled(true);
    file->SetOnThreadFinished([this](TMacroFile *) { ++finished; });
    ASSERT_TRUE(file->Run("Main", "", true));
    EXPECT_FALSE(file->Run("Main", "", true));   // one run per file
    QThread::msleep(50);
    QElapsedTimer timer;
    timer.start();
    file->Stop();
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(file->IsRunning());
    TestWait::drainPostedEvents();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(finished, 0);
}

TEST(MacroThread, BreakOfARunWaitingForTheMainThreadDoesNotDeadlock)
{
    // The error report waits for the main thread; a Break meanwhile must
    // release it while the main thread waits for the worker.
    TVBSMacroThread thread({"Sub Main()", "Err.Raise 9", "End Sub"}, "Main");
    std::atomic<bool> reported = false;
    thread.SetOnError([&](TVBSMacroThread *) { reported = true; });
    thread.start();
    QThread::msleep(20);
    thread.Break();
    EXPECT_TRUE(thread.wait(10000));
    EXPECT_TRUE(thread.IsBreaking());
}

} // namespace
