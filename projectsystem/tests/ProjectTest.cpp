/*
 * Drives a TProject through open, save, Save As, rename and close, and checks what is left in
 * memory, on disk and in the event list. The fixture connects the project to a recording sink and
 * a scripted dialog layer, so a test sets the answers before a call and reads events, messages and
 * asked names after it. Tests of failing saves put known bytes at the target and read them back,
 * because a failed save must leave existing content alone. A closed project stays usable: the same
 * object can be changed and closed again.
 */
#include "projectsystem/Project_Impl.h"
#include "typelibs/VT6ProjectSystem/Constants.h"

#include "ProjectTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace VT6ProjectSystem;

namespace {

class Project : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TProject project;
    TRecordingSink sink;
    TScriptedUi ui;
    QString path(const QString &name) const { return dir.filePath(name); }
    void SetUp() override
    {
        project.advise(&sink);
        project.setUi(&ui);
        // Without this, errors reach lastError() but not ui.messages, as the test with the missing
        // file shows.
        project.setMessagePromptsAllowed(true);
    }
};

TEST_F(Project, SaveAsRaisesItsEventsInOrder)
{
    project.setName(QStringLiteral("First"));
    sink.events.clear();
    ASSERT_TRUE(project.saveAs(path("Second.vtproj")));
    // Renamed comes twice, both times with the old name and both between BeforeSaving and
    // AfterSaving. The comparison covers the whole list, so dropping or moving one of them fails
    // here.
    EXPECT_EQ(sink.events,
              QStringList({"BeforeSaving", "Renamed(First)", "Renamed(First)", "AfterSaving"}));
    EXPECT_TRUE(project.isSaved());
    EXPECT_EQ(project.name(), QStringLiteral("Second"));
    sink.events.clear();
    // A project with a full name saves there without any dialog.
    project.setDescription(QStringLiteral("d"));
    ASSERT_TRUE(project.save());
    EXPECT_EQ(sink.events, QStringList({"PropertyChanged", "BeforeSaving", "AfterSaving"}));
    // The recorder fills askedFile when the save dialog is asked, so an empty text means that no
    // dialog came up.
    EXPECT_TRUE(ui.askedFile.isEmpty());
}

TEST_F(Project, OpenTakesTheFileNameAndRaisesRenamedThenOpened)
{
    // The Name inside the file differs from the file name on purpose: the file name wins, and
    // "Inner" appears only as the old name in the Renamed event. Taking over the file name does
    // not count as a change, so the project is still saved afterwards.
    writeFile(path("Real.vtproj"), "<VeltrixProject Version=\"6.0\" Name=\"Inner\"><Files/></VeltrixProject>");
    ASSERT_TRUE(project.open(path("Real.vtproj")));
    EXPECT_EQ(project.name(), QStringLiteral("Real"));
    EXPECT_EQ(sink.events, QStringList({"Renamed(Inner)", "Opened"}));
    EXPECT_TRUE(project.isSaved());
    EXPECT_EQ(project.path(), QFileInfo(dir.path()).absoluteFilePath());
}

TEST_F(Project, OpenOfAMissingFileChangesNothing)
{
    project.setName(QStringLiteral("Keep"));
    EXPECT_FALSE(project.open(path("none.vtproj")));
    EXPECT_EQ(project.name(), QStringLiteral("Keep"));
    EXPECT_TRUE(project.lastError().contains(QStringLiteral("File not found.")));
    EXPECT_EQ(ui.messages.size(), 1);
    project.setMessagePromptsAllowed(false);
    EXPECT_FALSE(project.open(path("none.vtproj")));
    // The second attempt fails as well but adds no message, so the count stays at the one from the
    // first.
    EXPECT_EQ(ui.messages.size(), 1);
}

// A file far larger than any real project is refused before it is read, with
// its name and the limit; the project stays as it was.
TEST_F(Project, AFileLargerThanTheLimitIsRefusedWithItsNameAndTheLimit)
{
    project.setName(QStringLiteral("Keep"));
    const QString huge = path("Huge.vtproj");
    writeFile(huge, "<VeltrixProject Version=\"6.0\"><Files/></VeltrixProject>");
    // 8 * 1024 * 1024 is 8388608 bytes, and the one byte more gives the smallest size over the
    // limit. The error text is checked below, so a failure to parse the padding would not pass for
    // the size check.
    ASSERT_TRUE(QFile::resize(huge, 8 * 1024 * 1024 + 1)); // sparse: no disk needed
    EXPECT_FALSE(project.open(huge));
    EXPECT_EQ(project.name(), QStringLiteral("Keep"));
    EXPECT_TRUE(project.lastError().contains(huge)) << project.lastError().toStdString();
    EXPECT_TRUE(project.lastError().contains(QLatin1String("larger than the 8 MiB a project file may have")))
        << project.lastError().toStdString();
}

TEST_F(Project, CloseKeepsTheProjectWhenTheSaveDidNotHappen)
{
    project.setName(QStringLiteral("Work"));
    project.addItem(QStringLiteral("CAN1"), QString::fromLatin1(vtProjectItemKindConnection));
    ui.saveFileName.clear(); // the save dialog is cancelled
    // Starts as true, so the check below proves that close() wrote false into it.
    bool closed = true;
    EXPECT_FALSE(project.close(vtSaveChangesYes, &closed));
    EXPECT_FALSE(closed);
    EXPECT_EQ(project.connections().projectItems()->count(), 1);
    // The save comes before the closing events, so a cancelled save leaves listeners without any
    // sign of a close.
    EXPECT_FALSE(sink.events.contains(QStringLiteral("BeforeClosing")));

    // A save that fails (no such folder) keeps it open as well.
    ui.saveFileName = path("missing/Work.vtproj");
    EXPECT_FALSE(project.close(vtSaveChangesYes, &closed));
    EXPECT_FALSE(closed);
    EXPECT_EQ(project.connections().projectItems()->count(), 1);

    // The file that could not be written did not become the project's.
    EXPECT_TRUE(project.fullName().isEmpty());
    EXPECT_EQ(project.name(), QStringLiteral("Work"));
    ui.saveFileName = path("Work.vtproj");
    // The project still has no file of its own after the two failures, so the name comes from the
    // dialog again, this time one that can be written.
    EXPECT_TRUE(project.close(vtSaveChangesYes, &closed));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(QFileInfo::exists(path("Work.vtproj")));
    EXPECT_TRUE(sink.events.endsWith(QStringLiteral("AfterClosing")));
}

TEST_F(Project, FailedSaveToAChosenNameNeverDeletesWhatWasThere)
{
    writeFile(path("Existing.vtproj"), "precious");
    // The names S0 to S1999 alone are 8890 characters, more than twice the 4096 bytes allowed
    // below, so the save cannot fit whatever else the file holds.
    for (int i = 0; i < 2000; ++i)
        project.signalItems().projectItems()->append(TProjectItemKind::Signal, QStringLiteral("S%1").arg(i));
    ui.saveFileName = path("Existing.vtproj");
    bool saved = true;
    {
        // The limit applies to the whole process, so it lives in its own block and ends before the
        // test writes files again.
        TFileSizeLimit limit(4096); // the write fails half-way, as on a full disk
        // A save that claims success counts only if more than 4096 bytes arrived.
        saved = project.save(nullptr, nullptr) && QFileInfo(path("Existing.vtproj")).size() > 4096;
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(path("Existing.vtproj")), QByteArray("precious"));

    // A chosen name that is a folder: the folder and its content stay.
    QDir(dir.path()).mkpath(QStringLiteral("Folder.vtproj"));
    writeFile(path("Folder.vtproj/inside.txt"), "inside");
    ui.saveFileName = path("Folder.vtproj");
    // With an empty name the target comes from the dialog script, here the folder.
    EXPECT_FALSE(project.saveAs(QString()));
    EXPECT_EQ(readFile(path("Folder.vtproj/inside.txt")), QByteArray("inside"));
}

// A Save As that cannot write its file (a full disk, a read-only file) leaves
// the project with its own name and file, the target and its neighbours as
// they were (no backup of a file that was not replaced), and automation's
// save answers the failure even for a project without changes.
TEST_F(Project, AFailedSaveAsKeepsTheProjectsNameAndFileAndLeavesNoBackup)
{
    for (int i = 0; i < 2000; ++i)
        project.signalItems().projectItems()->append(TProjectItemKind::Signal, QStringLiteral("S%1").arg(i));
    // Saved before the limit is set, so the project owns Q1.vtproj and has no changes when the
    // failing saves start.
    ASSERT_TRUE(project.saveAs(path("Q1.vtproj")));
    writeFile(path("Q2.vtproj"), "precious");
    sink.events.clear();
    const QString target = path("Q2.vtproj");
    const bool noPrompt = false;
    bool savedAs = true, saved = true;
    {
        TFileSizeLimit limit(4096); // the write fails half-way, as on a full disk
        // Two failures in one block: first the project's own file, then a Save As onto a file that
        // already exists.
        saved = project.save(nullptr, &noPrompt);
        savedAs = project.saveAs(target);
    }
    EXPECT_FALSE(saved) << "an unmodified project whose file could not be written";
    EXPECT_FALSE(savedAs);
    EXPECT_EQ(project.fullName(), path("Q1.vtproj"));
    EXPECT_EQ(project.name(), QStringLiteral("Q1"));
    EXPECT_TRUE(project.isSaved()) << "Q1.vtproj still holds it";
    ASSERT_FALSE(sink.events.isEmpty());
    // The project takes the name Q2 during the attempt and is then named back, so the last event
    // carries Q2 as the old name.
    EXPECT_EQ(sink.events.last(), QStringLiteral("Renamed(Q2)")) << sink.events.join(' ').toStdString();
    EXPECT_EQ(readFile(target), QByteArray("precious"));
    // Hidden files are listed too, so a leftover temporary file or backup would show up as an
    // extra entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Q1.vtproj", "Q2.vtproj"}));
    // The next save aims at the project's own file again.
    ui.askedFile.clear();
    EXPECT_TRUE(project.save());
    EXPECT_TRUE(ui.askedFile.isEmpty());
}

TEST_F(Project, CloseModes)
{
    project.setDescription(QStringLiteral("changed"));
    sink.cancelClose = true;
    TRecordingSink second;
    project.advise(&second);
    EXPECT_FALSE(project.close(vtSaveChangesPrompt));
    // The first sink's refusal ends the query; sinks advised after it are not asked at all.
    EXPECT_TRUE(second.events.filter(QStringLiteral("QueryCloseProject")).isEmpty());
    EXPECT_EQ(project.description(), QStringLiteral("changed"));

    sink.cancelClose = false;
    ui.answer = mrCancel;
    EXPECT_FALSE(project.close(vtSaveChangesPrompt));
    EXPECT_EQ(project.description(), QStringLiteral("changed"));

    // Answering No drops the changes and closes, which empties the description; Cancel above kept
    // both the project and its text.
    ui.answer = mrNo;
    bool closed = false;
    EXPECT_TRUE(project.close(vtSaveChangesPrompt, &closed));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(project.description().isEmpty());

    project.setDescription(QStringLiteral("again"));
    // The return value is false although the project did close. Callers that need to know whether
    // it closed must read the closed argument.
    EXPECT_FALSE(project.close(vtSaveChangesNo, &closed));
    EXPECT_TRUE(closed);
    EXPECT_EQ(TProject::saveChangesMode(QStringLiteral("VTSAVECHANGESNO")), vtSaveChangesNo);
    // A text that is not recognised falls back to saving, so a misspelt mode does not discard
    // changes. Case does not matter.
    EXPECT_EQ(TProject::saveChangesMode(QStringLiteral("other")), vtSaveChangesYes);
}

TEST_F(Project, SaveDialogProposals)
{
    struct Case {
        const char *name;
        const char *proposal;
    };
    // The proposal ends before the first character that does not suit a file name, here a slash,
    // semicolon or hash: "a#b" gives "a". An empty name becomes "Untitled".
    const Case cases[] = {{"My/Project", "My"}, {"Bench;", "Bench"}, {"", "Untitled"}, {"a#b", "a"}, {"Plain", "Plain"}};
    for (const Case &c : cases) {
        TProject p;
        p.setName(QString::fromLatin1(c.name));
        EXPECT_EQ(p.proposedFileName(), QString::fromLatin1(c.proposal)) << c.name;
    }
    TFakeHost host;
    project.setApplication(&host);
    project.setName(QStringLiteral("Bench"));
    ui.saveFileName.clear();
    // The empty saveFileName cancels the dialog, so save() fails, but the proposed name was
    // recorded before the answer.
    EXPECT_FALSE(project.save());
    EXPECT_EQ(ui.askedFile, QStringLiteral("Bench"));
}

TEST_F(Project, RenamingChangesTheFullNameOnlyInMemory)
{
    ASSERT_TRUE(project.saveAs(path("A.vtproj")));
    sink.events.clear();
    project.setName(QStringLiteral("B"));
    // setName replaces the file name within the full path, and nothing is written until the next
    // save. That save creates B.vtproj and leaves A.vtproj in place, so both exist in the end.
    EXPECT_EQ(project.fullName(), path("B.vtproj"));
    EXPECT_EQ(sink.events, QStringList({"Renamed(A)"}));
    EXPECT_FALSE(QFileInfo::exists(path("B.vtproj")));
    ASSERT_TRUE(project.save());
    EXPECT_TRUE(QFileInfo::exists(path("A.vtproj")));
    EXPECT_TRUE(QFileInfo::exists(path("B.vtproj")));
}

TEST_F(Project, PropertyUpdateBrackets)
{
    project.beginUpdateProperties();
    project.setDescription(QStringLiteral("a"));
    project.setPostLoadCommand(QStringLiteral("b"));
    EXPECT_TRUE(sink.events.isEmpty());
    project.endUpdateProperties();
    EXPECT_EQ(sink.events, QStringList({"PropertyChanged"}));
    sink.events.clear();
    // An end without a begin still raises one event, like endUpdate on an item.
    project.endUpdateProperties();
    EXPECT_EQ(sink.events, QStringList({"PropertyChanged"}));
}

TEST_F(Project, BeforeSavingFailureIsReportedAndTheSaveGoesOn)
{
    sink.onBeforeSaving = [] { throw std::runtime_error("sink failed"); };
    ASSERT_TRUE(project.saveAs(path("P.vtproj")));
    // The exception's text arrives alone: TScriptedUi would put a main text and a colon in front,
    // so the message box was given an empty main text.
    EXPECT_EQ(ui.messages, QStringList({"sink failed"}));
}

} // namespace
