// The macro files and their list: the compiled-file cache and its rules,
// symbol changes, project macros, and runs on a worker that send through the
// main thread, wait for frames from the receive hook and are stopped.
#include "veltrix/app/OutputTool.h"
#include "veltrix/stdmacros/MacroStatusTool.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/stdmacros/StandardMacroProgram.h"

#include "platform/registry/Registry.h"
#include "veltrix/stdmacros/MacroSource.h"
#include "platform/threads/MainThread.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

using namespace StdMacro;

namespace {

class FakeProgram : public IStandardMacroProgram
{
public:
    bool symbols = true;
    // Used as both ends of the range, so a test that changes it can look for the new number in the
    // compiled program.
    uint32_t engineId = 0x100;
    int connections = 1;
    // Filled in Send, which is expected on the main thread, and read by the test on that same
    // thread, so it needs no lock.
    std::vector<std::pair<int, uint32_t>> sent;
    // Runs inside Send, before the result goes back to the macro. Work that has to come after the
    // send must be posted, not done here.
    std::function<void()> afterSend;

    bool HasSymbols(int bus) const override { return symbols && bus == 1; }
    // Ignores both the bus and the symbols flag; that a bus has no symbols is told by HasSymbols
    // alone.
    bool FindReceiveSymbol(int, const QString &name, uint32_t &lo, uint32_t &hi, bool &ext) const override
    {
        if (name != "Engine")
            return false;
        lo = hi = engineId;
        ext = false;
        return true;
    }
    bool FindSignal(const QString &name, QString &canonical) const override
    {
        canonical = name;
        return name == "Speed";
    }
    bool ProjectOpen() const override { return true; }
    int ConnectionCount() const override { return connections; }
    int FirstConnectionBus() const override { return 5; }
    TDefaultConnection DefaultConnection(bool, int) const override { return {true, true, 1}; }
    // Macros run on a worker, so the thread check here proves that a send was handed over to the
    // main thread.
    TSendResult Send(int bus, const TMacroMessage &msg) override
    {
        EXPECT_TRUE(platform::MainThread::isMainThread());
        sent.push_back({bus, msg.id});
        if (afterSend)
            afterSend();
        return TSendResult::Sent;
    }
};

class FakeStatus : public IMacroStatusTool
{
public:
    // Lets AddEvent and Lines run on different threads. It is mutable because the const Lines has
    // to lock it too.
    mutable std::mutex lock;
    QStringList lines;
    void SetMacro(TStandardMacroFile *) override {}
    TStandardMacroFile *GetMacro() const override { return nullptr; }
    void Clear() override {}
    void AddEvent(const QString &text) override
    {
        std::lock_guard g(lock);
        lines << text;
    }
    void AppendToLastEvent(const QString &) override {}
    void UIElementChanged() override {}
    void MacroStarted() override {}
    void MacroStopped() override {}
    // Returns a copy made under the lock, so the caller can search it while further events arrive.
    QStringList Lines() const
    {
        std::lock_guard g(lock);
        return lines;
    }
};

// The output window's messages pane, recorded.
class TRecordingOutput final : public IOutputTool
{
public:
    QStringList messages;
    void ClearMessagesPane() override {}
    // The type goes in front as a number, so a test can check the kind and the text of a message
    // in one string.
    void PrintToMessagesPane(const QString &message, int type) override { messages << QString::number(type) + ' ' + message; }
    void ClearEditorPane() override {}
    void AddErrorToEditorPane(const QString &, const TParseErrorInfo *) override {}
    void ClearMacroPane() override {}
    void PrintToMacroPane(const QString &) override {}
    void ClearEventsPane() override {}
    void PrintToEventsPane(const QString &, int, quint64) override {}
    int GetActivePaneIndex() override { return 0; }
    void SetActivePaneIndex(int) override {}
    void ProcessEvents() override {}
    void ShowTool() override {}
};

class StandardMacroFilesTest : public ::testing::Test
{
protected:
    // Initialize must come first, since Instance is used right after it. The list gets plain
    // pointers to the program and status members of this fixture.
    void SetUp() override
    {
        TStandardMacroFiles::Initialize();
        files = TStandardMacroFiles::Instance();
        files->SetProgram(&program);
        files->SetStatusTool(&status);
        // Set here so that the tests do not depend on a stored setting or on what an earlier test
        // left behind.
        files->SetSaveCompiledMacros(true);
    }
    // Runs before the members of the fixture are destroyed, so the list is gone before the
    // program, the status and the folder it was given.
    void TearDown() override { TStandardMacroFiles::Cleanup(); }

    // Opens without text mode, so the line ends reach the disk exactly as the test spells them.
    // The file is closed when the function returns, before a macro is built from the path.
    QString write(const QString &name, const QByteArray &text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // Sets a file's time (the cache compares times, which a fast test would tie).
    static void touch(const QString &path, int secondsAgo)
    {
        QFile f(path);
        // Setting the time needs an open file, and ReadWrite keeps its content; WriteOnly alone
        // would empty it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
    }

    QTemporaryDir dir;
    FakeProgram program;
    FakeStatus status;
    TStandardMacroFiles *files = nullptr;
};

} // namespace

TEST_F(StandardMacroFilesTest, CompiledFilesAreWrittenReadBackAndRefusedWhenStaleOrDamaged)
{
    files->DetectRecompileRequired(dir.path());
    const QString src = write("ping.mcr", "FormatVersion=6.0\r\nL: send 1 100h 0\r\n");
    // Puts the source 100 seconds back, so the compiled file written next is clearly newer.
    touch(src, 100);
    // Kept to the end of the test, as its program is the measure for the ones loaded or compiled
    // later.
    auto first = std::make_unique<TStandardMacroFile>(src);
    ASSERT_TRUE(first->IsValid());
    const QString cm = first->CompiledFileName();
    EXPECT_EQ(QFileInfo(cm).fileName(), "ping.cm");
    ASSERT_TRUE(QFileInfo::exists(cm));

    // An unchanged source is loaded from its compiled file, which knows no labels.
    TStandardMacroFile cached(src);
    EXPECT_TRUE(cached.IsValid());
    EXPECT_TRUE(cached.LoadedFromCompiledFile());
    EXPECT_EQ(cached.Program(), first->Program());
    EXPECT_FALSE(cached.RunFromLabel("L"));

    // A source saved after its compiled file is compiled again.
    touch(cm, 200);
    // The compiled file is now 200 seconds old and the source 100, so the source is the newer one.
    TStandardMacroFile newer(src);
    EXPECT_FALSE(newer.LoadedFromCompiledFile());
    EXPECT_TRUE(newer.IsValid());

    // A damaged compiled file is refused and the source compiled; nothing is lost.
    for (const QByteArray &damage : {QByteArray("short"), QByteArray(36, '\xFF')}) {
        QFile f(cm);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writing also makes the compiled file newer than its source, so only its content can be
        // the cause of the refusal. "short" is less than the 36-byte header, while the second
        // damage has a full header with wrong values.
        f.write(damage);
        // Closing writes out what QFile still buffers. The macro built next reads this file and
        // may replace it.
        f.close();
        TStandardMacroFile repaired(src);
        EXPECT_TRUE(repaired.IsValid());
        EXPECT_FALSE(repaired.LoadedFromCompiledFile());
        EXPECT_EQ(repaired.Program(), first->Program());
    }

    // A macro that changes signals is always compiled from its source.
    const QString sig = write("sig.mcr", "FormatVersion=6.0\r\nincsignal Speed\r\n");
    touch(sig, 100);
    TStandardMacroFile s1(sig);
    ASSERT_TRUE(s1.IsValid());
    TStandardMacroFile s2(sig);
    // The time of the source would allow a compiled file to be used here, so it is the signal
    // command that rules it out.
    EXPECT_FALSE(s2.LoadedFromCompiledFile());
    EXPECT_EQ(s2.Signals(), QStringList{"Speed"});
}

TEST_F(StandardMacroFilesTest, TheSettingsAreWrittenAtTheEndButTheArgumentCheckIsOnlyRead)
{
    // The argument check is a switch for the few who set it by hand: the
    // program never stores its default.
    TStandardMacroFiles::Cleanup();
    // The values are looked up after Cleanup, because that is when the settings are written. The
    // key is opened for reading only, so the test adds nothing itself.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(QString::fromLatin1(TStandardMacroFiles::kMacrosKey)));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("SaveCompiledMacros")));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("CheckMaxArguments")));
    // TearDown calls Cleanup again and needs a list to clean up. The files pointer still holds the
    // earlier instance and must not be used from here on.
    TStandardMacroFiles::Initialize();
}

TEST_F(StandardMacroFilesTest, ACompiledFileThatCannotBeWrittenIsNamedAndTheMacroStillRuns)
{
    files->DetectRecompileRequired(dir.path());
    const QString src = write("blocked.mcr", "FormatVersion=6.0\r\nsend 1 100h 0\r\n");
    // Compiles once just to learn the path of the compiled file.
    TStandardMacroFile probe(src);
    const QString cm = probe.CompiledFileName();
    // The probe may have left a compiled file there, and mkpath cannot make a folder where a file
    // of that name exists.
    QFile::remove(cm);
    // A folder in the compiled file's place: nothing can be renamed over it.
    ASSERT_TRUE(QDir().mkpath(cm));
    TRecordingOutput pane;
    // Set only while the macro is built, so that just its messages are recorded, and reset before
    // the local pane goes out of scope.
    OutputTool::CurrentRef() = &pane;
    TStandardMacroFile blocked(src);
    OutputTool::CurrentRef() = nullptr;
    EXPECT_TRUE(blocked.IsValid());
    ASSERT_EQ(pane.messages.size(), 1);
    EXPECT_TRUE(pane.messages.first().contains(cm)) << qPrintable(pane.messages.first());
    EXPECT_TRUE(pane.messages.first().contains("could not be written")) << qPrintable(pane.messages.first());
}

// A project's macro far larger than any real one is not read: the messages
// pane names the file and the limit, and the macro stays without a program.
TEST_F(StandardMacroFilesTest, AMacroLargerThanTheLimitIsNotReadAndSaysWhy)
{
    const QString huge = write("huge.mcr", "FormatVersion=6.0\r\nsend 1 100h 0\r\n");
    // One byte over the limit, so the test fails if the limit is raised or if the comparison lets
    // a larger file through.
    ASSERT_TRUE(QFile::resize(huge, MaxSourceBytes + 1)); // sparse: no disk needed
    TRecordingOutput output;
    OutputTool::CurrentRef() = &output;
    TStandardMacroFile macro(huge);
    OutputTool::CurrentRef() = nullptr;
    EXPECT_FALSE(macro.IsValid());
    ASSERT_EQ(output.messages.size(), 1);
    // The leading 3 is the message type that TRecordingOutput puts in front of the text.
    EXPECT_TRUE(output.messages[0].startsWith(QLatin1String("3 "))) << "an error";
    EXPECT_TRUE(output.messages[0].contains(huge)) << output.messages[0].toStdString();
    EXPECT_TRUE(output.messages[0].contains(QLatin1String("larger than the 4 MiB a macro file may have")))
        << output.messages[0].toStdString();
}

TEST_F(StandardMacroFilesTest, ProjectOpeningKeepsTheCompiledFolderInStep)
{
    const QString a = write("a.mcr", "FormatVersion=6.0\r\nend\r\n");
    const QString b = write("b.mcr", "FormatVersion=6.0\r\nstop\r\n");
    // The third path does not exist. It adds no macro and does not stop the others, hence the
    // count of 2 below.
    files->ProjectOpened(dir.path(), {a, b, dir.filePath("missing.mcr")}, 0);
    const QString folder = files->CompiledFolder();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("a.cm")));
    EXPECT_EQ(files->Count(), 2);
    // The version of the program is kept beside the compiled files, so a later opening can tell
    // whether they are still usable.
    QSettings ini(QDir(folder).filePath("compiler.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("General/Version").toString(), program.ProgramVersion());

    // A removed macro's compiled file goes at the next opening.
    files->ProjectBeforeClosing();
    EXPECT_EQ(files->Count(), 0);
    // Only a.mcr is listed now. b.mcr itself is still on disk, so it is the list of the project,
    // not the presence of the source, that decides which compiled files stay.
    files->ProjectOpened(dir.path(), {a}, 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("b.cm")));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("a.cm")));

    // Another program version discards every compiled file.
    files->ProjectBeforeClosing();
    {
        // QSettings writes its changes at the latest when it is destroyed. The inner block makes
        // sure that the changed version is on disk before the check below reads it.
        QSettings old(QDir(folder).filePath("compiler.ini"), QSettings::IniFormat);
        old.setValue("General/Version", "5.0.0.0");
    }
    EXPECT_TRUE(files->DetectRecompileRequired(dir.path()));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("a.cm")));

    // With the cache off the folder goes.
    files->SetSaveCompiledMacros(false);
    // Opening the project is what removes the folder, so the switch has to be off before this
    // call.
    files->ProjectOpened(dir.path(), {a}, 0);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(StandardMacroFilesTest, TheCacheFolderIsHiddenAndAnOldProjectsFolderIsTakenOver)
{
    const QString a = write("a.mcr", "FormatVersion=6.0\r\nend\r\n");
    files->ProjectOpened(dir.path(), {a}, 0);
    // The folder name ends with a slash, for which fileName would give an empty string, so the
    // last character is cut off first.
    EXPECT_EQ(QFileInfo(files->CompiledFolder().chopped(1)).fileName(), ".Compiled Macros");
    EXPECT_TRUE(QFileInfo::exists(QDir(files->CompiledFolder()).filePath("a.cm")));
    files->ProjectBeforeClosing();

    // A project of an earlier version keeps its cache under the old name.
    QTemporaryDir older;
    const QString cache = QDir(older.path()).filePath("Compiled Macros");
    ASSERT_TRUE(QDir().mkpath(cache));
    // An empty marker file. Finding it under the new name shows that the old folder was moved with
    // its content and not just replaced by a new one.
    QFile kept(QDir(cache).filePath("kept.cm"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    // Asking for the folder is what moves it, so this line has to come before the two checks on
    // the disk.
    EXPECT_EQ(TStandardMacroFiles::CompiledFolderOf(older.path()), QDir(older.path()).filePath(".Compiled Macros") + u'/');
    EXPECT_TRUE(QFileInfo::exists(QDir(older.path()).filePath(".Compiled Macros/kept.cm")));
    EXPECT_FALSE(QFileInfo::exists(cache));
}

TEST_F(StandardMacroFilesTest, DuplicateDisplayNamesAndTheSingleConnectionBus)
{
    // A second folder is needed because dup.mcr and DUP.mcr would be one file on a disk that
    // ignores case.
    QDir(dir.path()).mkdir("other");
    const QString one = write("dup.mcr", "FormatVersion=6.0\r\nend\r\n");
    const QString two = write("other/DUP.mcr", "FormatVersion=6.0\r\nend\r\n");
    EXPECT_NE(files->AddProjectMacro(one), nullptr);
    // Names are compared without their folder and without regard to case, so the second file is
    // refused and the first stays in the list.
    EXPECT_EQ(files->AddProjectMacro(two), nullptr);
    EXPECT_EQ(files->Count(), 1);
    EXPECT_EQ(files->FindMacro("DUP"), files->Item(0));

    // A single-bus macro without a bus line takes the only connection's bus.
    const QString old = write("old.mcr", "send 1h 0\r\n");
    // The source has neither a version line nor a bus line, so the bus has to come from the
    // program: 5, from FirstConnectionBus.
    TStandardMacroFile single(old);
    EXPECT_TRUE(single.IsValid());
    EXPECT_EQ(single.DefaultBus(), 5);
    // With three connections there is no single bus to take, so the same source fails with 253.
    program.connections = 3;
    TStandardMacroFile several(old);
    EXPECT_FALSE(several.IsValid());
    EXPECT_EQ(several.ErrInfo().nType, 253);
    EXPECT_FALSE(several.ErrInfo().strText.isEmpty());
}

TEST_F(StandardMacroFilesTest, SymbolChangesCompileFromTheSourceEvenWithACompiledFile)
{
    files->DetectRecompileRequired(dir.path());
    const QString src = write("sym.mcr", "FormatVersion=6.0\r\nwaitid 0 1 Engine\r\n");
    touch(src, 100);
    TStandardMacroFile *macro = files->AddProjectMacro(src);
    ASSERT_TRUE(macro && macro->IsValid());
    // The program has a single instruction, so offset 6 lies within waitid, where the identifier
    // of Engine is stored as a number. That is why a changed symbol makes the compiled file wrong
    // although the source and its time are the same.
    EXPECT_EQ(Get32(macro->Program().data() + 6), 0x100u);
    program.engineId = 0x300;
    // Works on the macro already in the list, so the pointer from AddProjectMacro stays in use and
    // shows the new program.
    files->SymbolsChanged();
    EXPECT_FALSE(macro->LoadedFromCompiledFile());
    EXPECT_EQ(Get32(macro->Program().data() + 6), 0x300u);
    // Without symbols the name cannot be resolved any more, and the macro that was valid turns
    // invalid with 203 instead of keeping its old program.
    program.symbols = false;
    files->SymbolsChanged();
    EXPECT_FALSE(macro->IsValid());
    EXPECT_EQ(macro->ErrInfo().nType, 203);
}

TEST_F(StandardMacroFilesTest, RunSendsOnTheMainThreadWaitsForAFrameAndEnds)
{
    // The wait has no time limit, so the macro reaches its end only if the posted frame arrives.
    // "if true" then tests the result of that wait.
    const QString src = write("run.mcr", "FormatVersion=6.0\r\nsend 1 100h 0\r\nwaitid infinite 1 200h\r\n"
                                         "if true\r\nprint \"answered\"\r\n");
    TStandardMacroFile *macro = files->AddProjectMacro(src);
    ASSERT_TRUE(macro && macro->IsValid());
    // The responder: the answer arrives through the receive path after the send.
    program.afterSend = [&] {
        // Posted, not called directly, because this runs inside Send: the frame is to arrive after
        // Send has returned, as a real answer would.
        platform::MainThread::post([&] {
            TMacroMessage answer;
            answer.id = 0x200;
            files->ProcessMessage(1, answer);
        });
    };
    TStandardMacroFile *finished = nullptr;
    // Set before Run, so that even a macro that ends at once is reported.
    files->SetOnMacroFinished([&](TStandardMacroFile *f) { finished = f; });
    ASSERT_TRUE(macro->Run());
    EXPECT_EQ(files->RunningMacro(), macro);
    // The test itself runs on the main thread, where the send and the posted answer have to run
    // too. It must therefore wait in a way that keeps posted calls going; a plain blocking wait
    // would stop the macro at its first send.
    ASSERT_TRUE(TestWait::until([&] { return finished == macro; }, 20000));
    EXPECT_TRUE(macro->ResultFlag());
    ASSERT_EQ(program.sent.size(), 1u);
    const QStringList lines = status.Lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith("Ready")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.join('|').contains(">")) << lines.join('|').toStdString();
    EXPECT_EQ(files->RunningMacro(), nullptr);
}

TEST_F(StandardMacroFilesTest, StopEndsAnEndlessWaitAndMessageBoxesGoThroughTheHook)
{
    const QString src = write("stop.mcr", "FormatVersion=6.0\r\nmsgbox \"Go?\"\r\nwaitmsg infinite\r\n");
    TStandardMacroFile *macro = files->AddProjectMacro(src);
    ASSERT_TRUE(macro && macro->IsValid());
    QString asked;
    // Takes the place of the real box, which would wait for a user. It returns 1 as the answer,
    // and the expected caption "stop" is the file name of the macro without its suffix.
    IStandardMacroProgram::SetMessageBoxHook([&](const QString &text, const QString &caption, uint32_t) {
        EXPECT_TRUE(platform::MainThread::isMainThread());
        asked = text + "/" + caption;
        return 1;
    });
    ASSERT_TRUE(macro->Run());
    // Waits for the event of waitmsg, so Stop meets a macro that is past the message box and
    // inside its endless wait.
    ASSERT_TRUE(TestWait::until([&] { return status.Lines().join('|').contains("Waiting for a message"); }, 20000));
    EXPECT_EQ(asked, "Go?/stop");
    // Stop returns only when the run is over: the two checks after it look at once, without
    // waiting.
    macro->Stop();
    EXPECT_FALSE(macro->IsRunning());
    EXPECT_EQ(files->RunningMacro(), nullptr);
    // The hook is static and holds a reference to the local asked, so it is removed before the
    // test ends.
    IStandardMacroProgram::SetMessageBoxHook({});
}

#include "veltrix/stdmacros/StdMacroLanguage.h"

TEST(StdMacroLanguage, BusLineGoesBeforeTheFirstStatementAndMovesTheCaret)
{
    struct Case {
        QString text;
        // A line number counted from 0, not a character position.
        int caret;
        QString result;
        int movedCaret;
    };
    // The new line takes the line end the text already uses, and CR LF if there is none. The caret
    // moves down by one only if it was at or below the place of the new line: with the line
    // inserted at 2, caret 2 becomes 3, while with the line inserted at 1, caret 0 stays. A text
    // of comments only gets the line at its end.
    const Case cases[] = {
        {"// head\r\n; note\r\nsend 1h 0", 2, "// head\r\n; note\r\nBus=3\r\nsend 1h 0", 3},
        {"// head\r\nsend 1h 0", 0, "// head\r\nBus=3\r\nsend 1h 0", 0},
        {"send 1h 0", 0, "Bus=3\r\nsend 1h 0", 1},
        {"// only comments", 0, "// only comments\r\nBus=3", 0},
        // The document's own text has LF line ends, a file's may have lone CRs.
        {"// head\n; note\nsend 1h 0\nend", 3, "// head\n; note\nBus=3\nsend 1h 0\nend", 4},
        {"// head\rsend 1h 0", 1, "// head\rBus=3\rsend 1h 0", 2},
        {"send 1h 0\nend", 0, "Bus=3\nsend 1h 0\nend", 1},
        {"// a\n// b\n", 1, "// a\n// b\nBus=3", 1},
    };
    for (const Case &c : cases) {
        // InsertBusLine changes the caret it is given, so it gets a copy and the table stays as it
        // is.
        int caret = c.caret;
        EXPECT_EQ(TMacro::InsertBusLine(c.text, 3, caret), c.result);
        EXPECT_EQ(caret, c.movedCaret) << c.text.toStdString();
    }
    const QString head = TMacro::NewDocumentHead(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    const QStringList lines = head.split("\r\n");
    // Five parts mean four CR LF pairs: three lines of text, an empty line and the place where the
    // user goes on writing.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "// Veltrix Macro File");
    EXPECT_TRUE(lines[1].startsWith("// First edited: "));
    EXPECT_EQ(lines[2], "FormatVersion=6.0");
    EXPECT_TRUE(lines[3].isEmpty());
    TMacro language(nullptr);
    QString word;
    // Keywords are counted from 0, so 51 is the last and 52 must be refused. A new keyword in the
    // language changes both numbers.
    EXPECT_TRUE(language.GetKeyword(51, &word));
    EXPECT_EQ(word, "ext");
    EXPECT_FALSE(language.GetKeyword(52, &word));
}

#include "common/AfxMessageBox.h"
#include "veltrix/app/TextDocument.h"

// A macro file far larger than any real one is refused before it is read,
// opened as a document as well as compiled for the project, with its name
// and the limit.
TEST(StdMacroLanguage, AFileLargerThanTheLimitIsRefusedWithItsNameAndTheLimit)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath("Huge.mcr");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("printtooutputwindow \"hello\"\r\n");
        ASSERT_TRUE(f.resize(4 * 1024 * 1024 + 1));  // sparse: no disk needed
    }
    const QString limit = QStringLiteral("larger than the 4 MiB a macro file may have");
    QStringList boxes;
    // Catches the boxes as text and answers OK, so no dialog waits for a user during the test.
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r.Instruction + QLatin1Char('|') + r.Content;
        return int(mrOk);
    });
    TMacro::Register();
    TTextDocument doc(nullptr);
    // The language is found by its name, so Register has to come before this, and it must be set
    // before the file is opened for the limit of macro files to apply.
    doc.AssignLanguage(QString::fromLatin1(TMacro::kName));
    ASSERT_TRUE(doc.Language());
    EXPECT_FALSE(doc.OpenDocument(huge));
    // The presenter holds a reference to the local boxes, so the previous one is put back before
    // the results are checked.
    SetMessageBoxPresenter(previous);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(huge) && boxes[0].contains(limit)) << boxes[0].toStdString();
    // "hello" stands at the very start of the file, so even a partly read document would show it.
    EXPECT_TRUE(doc.GetIsEmpty() || !doc.GetText().contains("hello"));
}
