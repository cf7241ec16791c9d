// The trace steps of standard macros over real tracers: the tracer a run
// opened is started, paused, continued, stopped, played and saved under a
// free name; a closed document is forgotten; the save target rules.
#include "veltrix/stdmacros/MacroProgram.h"
#include "veltrix/stdmacros/app/StandardMacroTraceSteps.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace StdMacro;

namespace {

// A document without a window or a real file behind it. SaveAs only takes over the new name and
// writes nothing, so fullName shows which target the save step chose.
class Document final : public ITraceDocument
{
public:
    QString fullName;
    bool IsSaved() const override { return true; }
    void SetModified() override {}
    QString FullName() const override { return fullName; }
    QString DisplayName() const override { return QFileInfo(fullName).fileName(); }
    bool SaveAs(const QString &fileName, QString &) override
    {
        fullName = fileName;
        return true;
    }
    bool CreateBackup(QString &) override { return true; }
};

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this function, not
// the calling test.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

struct TraceSteps : ::testing::Test {
    void SetUp() override { TTraceManager::Initialize(false)->SetDefaultBufferType(TCANLogBuffer::btDynamic); }
    void TearDown() override { TTraceManager::Cleanup(); }
};

} // namespace

TEST_F(TraceSteps, TheOpenedTracerIsDrivenUntilItsDocumentCloses)
{
    QTemporaryDir dir;
    Document doc;
    doc.fullName = dir.filePath("run.trc");
    // The steps object is never handed this tracer; it has to find it by the document's name.
    // Holding it in a pointer lets the test destroy it halfway, as a closing document would.
    auto tracer = std::make_unique<TTracer>(&doc);
    TStandardMacroTraceSteps steps;
    // Returns only the status line; an empty one means that the step had nothing to report. The
    // error flag is dropped here, so the failing open below calls Step directly.
    auto step = [&](uint8_t op, const QString &name = QString(), bool repeat = false, int count = 0) {
        return steps.Step(op, name, repeat, count, 0).line;
    };

    EXPECT_EQ(step(opOpenTrace, doc.fullName), "Trace run.trc opened");
    EXPECT_EQ(steps.StartedTraceFile(), doc.fullName);
    EXPECT_EQ(step(opStartTrace), "Tracer run.trc started");
    EXPECT_EQ(tracer->State(), vtTraceStarted);
    EXPECT_EQ(step(opStartTrace), "") << "a started tracer is left alone";
    EXPECT_EQ(step(opPauseTrace), "Tracer run.trc paused");
    EXPECT_EQ(step(opPauseTrace), "Tracer run.trc continued");
    EXPECT_EQ(step(opStopTrace), "Tracer run.trc stopped");
    EXPECT_EQ(step(opStopTrace), "") << "a stopped tracer is not stopped again";
    EXPECT_FALSE(steps.Busy());

    // Saved twice under the same name: the second takes the first free number.
    touch(dir.filePath("log.trc"));
    // The name "log" gets the extension ".trc"; as log.trc already exists, the number 1 is tried
    // next and is free.
    EXPECT_EQ(step(opSaveTrace, dir.filePath("log")), "Saving the trace as " + dir.filePath("log-1.trc"));
    EXPECT_EQ(doc.fullName, dir.filePath("log-1.trc"));
    EXPECT_EQ(steps.StartedTraceFile(), doc.fullName) << "the saved document stays the run's trace";

    const TTraceStepResult missing = steps.Step(opOpenTrace, "nowhere.trc", false, 0, 0);
    EXPECT_TRUE(missing.error);
    EXPECT_EQ(missing.line, "There is no trace nowhere.trc.");

    tracer.reset();   // the document closed
    EXPECT_EQ(step(opPauseTrace), "");
    EXPECT_TRUE(steps.StartedTraceFile().isEmpty());
    EXPECT_EQ(step(opStartTrace), "") << "no new trace document can be made here";
}

TEST(TraceSaveTarget, FolderNameExtensionAndNumbering)
{
    QTemporaryDir dir, project;
    touch(dir.filePath("taken.trc"));
    // Together with full.trc this occupies every name up to full-1000.trc. SaveTarget then gives
    // up with an empty result and does not go on to 1001.
    for (int n = 1; n <= 1000; ++n)
        touch(dir.filePath(QStringLiteral("full-%1.trc").arg(n)));
    touch(dir.filePath("full.trc"));
    struct Row {
        QString written, document, projectFolder, target, invalid;
    };
    const QString p = project.path();
    // A bare name lands in the project folder, and an empty one takes the document's name there. A
    // missing folder is replaced by the project folder and reported through invalid. A bare name
    // without a project folder has no target, and that alone does not fill invalid.
    const Row rows[] = {
        {dir.filePath("new"), "Doc.trc", p, dir.filePath("new.trc"), ""},
        {dir.filePath("new.asc"), "Doc.trc", p, dir.filePath("new.asc"), ""},
        {dir.filePath("taken.trc"), "Doc.trc", p, dir.filePath("taken-1.trc"), ""},
        {"plain", "Doc.trc", p, QDir(p).filePath("plain.trc"), ""},
        {"", "/old/place/Doc.trc", p, QDir(p).filePath("Doc.trc"), ""},
        {dir.filePath("gone/x.trc"), "Doc.trc", p, QDir(p).filePath("x.trc"), dir.filePath("gone")},
        {"plain", "Doc.trc", "", "", ""},
        {dir.filePath("full.trc"), "Doc.trc", p, "", ""},
    };
    for (const Row &r : rows) {
        // Fresh for each row, so a folder reported for one row cannot carry over to the next.
        QString invalid;
        EXPECT_EQ(TStandardMacroTraceSteps::SaveTarget(r.written, r.document, r.projectFolder, &invalid), r.target)
            << r.written.toStdString();
        EXPECT_EQ(invalid, r.invalid) << r.written.toStdString();
    }
}
