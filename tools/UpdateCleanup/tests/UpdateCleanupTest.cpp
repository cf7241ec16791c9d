/*
 * Checks the cleanup on two levels: some tests call its functions directly, others start the built
 * program on a temporary data folder and compare what is left on disk, the exit code and the
 * output. UpdateFolderTest builds the update folder, and runProgram points the program at it
 * through an environment variable, so the machine's own updates stay out of reach. Expected folder
 * lists are written in sorted order because entriesOf sorts; where the file system's own order
 * decides, the test reads that order first. Raw names and very deep trees go through descriptors,
 * as Qt's path functions cannot handle them.
 */
#include "tools/UpdateCleanup/DescriptorTree.h"
#include "tools/UpdateCleanup/UpdateCleanup.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace UpdateCleanup;

namespace {

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out.append(QString::fromUtf8(n));
    return out;
}

// A failed ASSERT_TRUE leaves only this helper: the calling test is marked as failed but runs on
// without the file.
void makeFile(const QString &path, const QByteArray &content = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    f.write(content);
}

// A run of the program on a common data folder of its own.
struct TRun
{
    // -1 also stands for a run that did not end normally, so a crash matches neither 0 nor
    // kExitUnknownArgument.
    int ExitCode = -1;
    QString Errors;
    QString Output;
};

// Starts the program, waits for its end and gathers both output streams apart, so that a test can
// demand that one of them is empty.
TRun runProgram(const QString &commonData, const QStringList &arguments = {})
{
    QProcess p;
    // The rest of the environment is passed on unchanged; only the program data folder is
    // replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELTRIX_COMMON_DATA_DIR"), commonData);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(UPDATE_CLEANUP), arguments);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. The wait ends after 60 seconds.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError()),
            QString::fromLocal8Bit(p.readAllStandardOutput())};
}

// System and Hidden are needed to see broken links and dot files as well, so that nothing left
// behind goes unnoticed.
QStringList entriesOf(const QString &folder)
{
    QStringList list = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    // The sort compares character codes: "Temp" comes before "Update 6.0.1", "notes" after it, and
    // "Update 6.10.1" before "Update 6.2.0". Expected lists have to follow this order.
    list.sort();
    return list;
}

// The names of the folder in the order the file system lists them.
QStringList listingOrder(const QString &folder)
{
    QStringList out;
    // Lists with ListFolders itself and not with QDir, which would sort the names and hide the
    // order that decides between equal versions.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const QByteArray &n : ListFolders(fd))
        out.append(QFile::decodeName(n));
    if (fd >= 0)
        ::close(fd);
    // ListFolders gives "." and ".." too, and the tests look for update folders only.
    out.removeAll(QStringLiteral("."));
    out.removeAll(QStringLiteral(".."));
    return out;
}

// Every test gets a temporary folder of its own with an empty update folder in it; the whole tree
// goes with m_dir when the test ends.
class UpdateFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // "common" plays the program data folder. The rest repeats kUpdateSubPath as a literal, so
        // a change of that constant has to be made here too, or the runs find no update folder.
        m_update = m_dir.filePath(QStringLiteral("common/Zent/Veltrix/Updates/6.0"));
        ASSERT_TRUE(QDir().mkpath(m_update));
    }
    QString common() const { return m_dir.filePath(QStringLiteral("common")); }
    QString at(const QString &name) const { return m_update + u'/' + name; }

    QTemporaryDir m_dir;
    QString m_update;
};

} // namespace

// Pins down what counts as a version. 2147483647 is the largest number that fits and 2147483648
// the first that does not; a line break spoils the name even after a complete version.
TEST(UpdateCleanupChoice, VersionsOfFolderNames)
{
    struct Case {
        const char *name;
        bool ok;
        TUpdateVersion version;
    } cases[] = {
        {"Update 6.1.0", true, {6, 1, 0}},
        {"Update 6.10.1", true, {6, 10, 1}},
        {"Update 6.1.0 (beta)", true, {6, 1, 0}},  // text after the third number
        {"Update 6.1.0.7", true, {6, 1, 0}},
        {"Update  6. 2.3", true, {6, 2, 3}},       // blanks before numbers are skipped
        {"Update6.1.0", true, {6, 1, 0}},          // a format blank matches none too
        {"Update -1.0.0", true, {-1, 0, 0}},
        {"Update 2147483647.0.0", true, {2147483647, 0, 0}},
        {"Update 6.1", false, {}},
        {"update 6.1.0", false, {}},
        {"UPDATE 6.1.0", false, {}},
        {"Update 99999999999.0.0", false, {}},
        {"Update 2147483648.0.0", false, {}},
        {"Update 6..1.0", false, {}},
        {"Update 6.1.x", false, {}},
        {"Update \n6.1.0", false, {}},
        {"Update 6.1.0\n", false, {}},
        {"Temp", false, {}},
        {"", false, {}},
    };
    for (const Case &c : cases) {
        // Starts from a value that no case expects, so that a parser returning true without
        // filling in all three numbers is caught.
        TUpdateVersion v{-7, -7, -7};
        EXPECT_EQ(ParseUpdateVersion(QString::fromUtf8(c.name), v), c.ok) << c.name;
        // For a refused name the content of the version is left open, so only the result is
        // checked.
        if (c.ok) {
            EXPECT_EQ(v, c.version) << c.name;
        }
    }
}

// In the first case 6.10.1, 6.3.5 and 6.2.0 take the three slots, so "Update 6.1.0" and "Temp" go,
// in listing order. "Update 0.0.0" and "Update -1.0.0" go even with slots free: a version has to
// be above 0.0.0 to be kept.
TEST(UpdateCleanupChoice, ThreeNewestStayEverythingElseGoes)
{
    struct Case {
        QStringList listed;
        QStringList deleted;
    } cases[] = {
        {names({".", "..", "Update 6.1.0", "Update 6.2.0", "Update 6.10.1", "Update 6.3.5", "Temp"}),
         names({"Update 6.1.0", "Temp"})},
        // Numbers compare as integers, not as text.
        {names({"Update 6.9.0", "Update 6.10.0", "Update 6.9.9", "Update 6.9.10"}), names({"Update 6.9.0"})},
        // Fewer than three: a folder named "0" matches an empty slot.
        {names({"0", "Update 6.1.0", "Temp", "Update 6.2.0"}), names({"Temp"})},
        // With every slot filled, "0" goes too.
        {names({"0", "Update 1.0.0", "Update 2.0.0", "Update 3.0.0"}), names({"0"})},
        {names({"Update 0.0.0", "Update 0.0.1"}), names({"Update 0.0.0"})},
        {names({"Update -1.0.0"}), names({"Update -1.0.0"})},
        {names({"Update 6.1", "update 6.1.0", "Update 6.2.0"}), names({"Update 6.1", "update 6.1.0"})},
        // Equal versions: the one listed first keeps its slot, wherever it ranks.
        {names({"Update 8.0.0", "Update 6.1.0 b", "Update 7.0.0", "Update 6.1.0 a"}), names({"Update 6.1.0 a"})},
        {names({"Update 6.1.0 a", "Update 8.0.0", "Update 6.1.0 b", "Update 7.0.0"}), names({"Update 6.1.0 b"})},
        {names({"Update 5.0.0", "Update 6.0.0", "Update 7.0.0", "Update 8.0.0", "Update 4.0.0"}),
         names({"Update 5.0.0", "Update 4.0.0"})},
        {names({"Update 6.1.0\nUpdate 9.0.0"}), names({"Update 6.1.0\nUpdate 9.0.0"})},
        {{}, {}},
    };
    // The comparison includes the order, so a result with the right folders in another order
    // fails.
    for (const Case &c : cases)
        EXPECT_EQ(CollectFoldersToDelete(c.listed), c.deleted) << qPrintable(c.listed.join(u'|'));
}

// Repeats such choices with the real program and real folders. In the second set a single version
// leaves two slots empty, so the folder "0" stays while "Temp" goes.
TEST_F(UpdateFolderTest, ProgramRunsOverFolderSets)
{
    struct Case {
        QStringList folders;
        QStringList kept;
    } cases[] = {
        {names({"Update 6.1.0", "Update 6.2.0", "Update 6.10.1", "Update 6.3.5", "Temp"}),
         names({"Update 6.10.1", "Update 6.2.0", "Update 6.3.5"})},
        {names({"Update 6.1.0", "0", "Temp"}), names({"0", "Update 6.1.0"})},
        {names({"Update 0.0.0", "Update 1.2.3"}), names({"Update 1.2.3"})},
        {names({"Update 6.1", "update 6.1.0", "Update 99999999999.0.0", "Update 5.0.0"}), names({"Update 5.0.0"})},
        {names({"Update 9.0.0\n", "Update\n7.0.0", "Update 1.0.0"}), names({"Update 1.0.0"})},
    };
    for (const Case &c : cases) {
        for (const QString &name : c.folders) {
            // Each folder gets nested folders and files, since an empty one could be removed
            // without any walk through its content.
            ASSERT_TRUE(QDir().mkpath(at(name) + QStringLiteral("/sub/deeper")));
            makeFile(at(name) + QStringLiteral("/sub/deeper/file.bin"));
            makeFile(at(name) + QStringLiteral("/readme.txt"));
        }
        const TRun run = runProgram(common());
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_TRUE(run.Errors.isEmpty()) << qPrintable(run.Errors);
        EXPECT_EQ(entriesOf(m_update), c.kept) << qPrintable(c.folders.join(u'|'));
        // A kept folder must also keep its content; its name alone would not show that a deletion
        // had begun in it.
        for (const QString &name : c.kept)
            EXPECT_TRUE(QFile::exists(at(name) + QStringLiteral("/sub/deeper/file.bin"))) << qPrintable(name);
        // All sets share one update folder: what one set leaves has to go, or its versions would
        // compete for the slots of the next.
        for (const QString &name : entriesOf(m_update))
            QDir(at(name)).removeRecursively();
    }
}

// Only a run without arguments deletes: "--help" tells what the program does
// (in the suite's language), and an argument it does not know, a typo of
// "--help" as well, is an error. Either way every folder stays.
TEST_F(UpdateFolderTest, ArgumentsNeverDelete)
{
    // A cleanup would remove 6.0.1, 6.0.2 and "notes" from this set, so any deletion by mistake
    // shows in the comparison with the full list.
    const QStringList folders = names({"Update 6.0.1", "Update 6.0.2", "Update 6.0.3", "Update 6.0.4", "Update 6.0.5", "notes"});
    for (const QString &name : folders)
        ASSERT_TRUE(QDir().mkpath(at(name)));
    for (const char *help : {"--help", "-h", "/?"}) {
        const TRun run = runProgram(common(), {QString::fromUtf8(help)});
        EXPECT_EQ(run.ExitCode, 0) << help;
        EXPECT_TRUE(run.Errors.isEmpty()) << qPrintable(run.Errors);
        // These words come from the English text, so this loop has to run before the language is
        // set to German below.
        EXPECT_TRUE(run.Output.contains(QStringLiteral("three newest"))) << qPrintable(run.Output);
        EXPECT_TRUE(run.Output.contains(m_update)) << "names the folder it cleans\n" << qPrintable(run.Output);
    }
    // The last list shows that a known option does not excuse what follows it: "--help now" is an
    // error too.
    for (const QStringList &arguments : {QStringList{"--hlep"}, QStringList{"/quiet"}, QStringList{"--help", "now"}}) {
        const TRun run = runProgram(common(), arguments);
        EXPECT_EQ(run.ExitCode, kExitUnknownArgument) << qPrintable(arguments.join(u' '));
        EXPECT_TRUE(run.Output.isEmpty()) << qPrintable(run.Output);
        // In each list the last argument is the unknown one, so for "--help now" the message has
        // to name "now".
        EXPECT_TRUE(run.Errors.contains(u'"' + arguments.last() + u'"')) << qPrintable(run.Errors);
        EXPECT_TRUE(run.Errors.contains(QStringLiteral("nothing is deleted"))) << qPrintable(run.Errors);
    }
    EXPECT_EQ(entriesOf(m_update), folders);
    {
        // The block ends the registry object before the program is started with the new setting.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General"), true));
        reg.WriteString("Language", "deu");
    }
    const TRun german = runProgram(common(), {QStringLiteral("--help")});
    const TRun germanTypo = runProgram(common(), {QStringLiteral("--hlep")});
    {
        // The setting is taken back right after the two German runs, so that the cleanup run below
        // and later tests do not meet it.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General"), true));
        reg.DeleteValue("Language");
    }
    EXPECT_TRUE(german.Output.contains(QStringLiteral("Aufruf")) && german.Output.contains(QStringLiteral("drei neuesten")))
        << qPrintable(german.Output);
    // The quoted argument shows that the German text fills its %s like the English one.
    EXPECT_TRUE(germanTypo.Errors.contains(QStringLiteral("unbekanntes Argument \"--hlep\""))) << qPrintable(germanTypo.Errors);
    EXPECT_EQ(entriesOf(m_update), folders);
    // Without an argument the cleanup runs.
    EXPECT_EQ(runProgram(common()).ExitCode, 0);
    // The same folders that survived every run with arguments now shrink to the three newest,
    // which proves that the earlier runs had something to delete.
    EXPECT_EQ(entriesOf(m_update), names({"Update 6.0.3", "Update 6.0.4", "Update 6.0.5"}));
}

// 8.0.0 and 7.0.0 take two slots, so the two 6.1.0 folders compete for the third.
TEST_F(UpdateFolderTest, EqualVersionsKeepTheFolderListedFirstAndFilesStay)
{
    for (const char *name : {"Update 8.0.0", "Update 7.0.0", "Update 6.1.0 a", "Update 6.1.0 b"})
        ASSERT_TRUE(QDir().mkpath(at(QString::fromUtf8(name))));
    // A file named like an update: it is no folder, so it neither takes a slot nor gets deleted.
    makeFile(at(QStringLiteral("Update 1.0.0")));
    makeFile(at(QStringLiteral("Temp.txt")));
    QString first;
    // Creation order says nothing about listing order, so the winner of the tie is read from the
    // file system before the run.
    for (const QString &name : listingOrder(m_update)) {
        if (name.startsWith(QStringLiteral("Update 6.1.0"))) {
            first = name;
            break;
        }
    }
    const TRun run = runProgram(common());
    EXPECT_EQ(run.ExitCode, 0);
    // "Temp.txt" and "Update 1.0.0" are the two files; only the 6.1.0 folder listed second is
    // missing.
    EXPECT_EQ(entriesOf(m_update), QStringList({QStringLiteral("Temp.txt"), QStringLiteral("Update 1.0.0"), first,
                                                QStringLiteral("Update 7.0.0"), QStringLiteral("Update 8.0.0")}));
}

// A missing update folder is an ordinary state: no error line, exit code 0, and the run does not
// create the folder.
TEST_F(UpdateFolderTest, MissingUpdateFolderDoesNothing)
{
    QDir(m_update).removeRecursively();
    const TRun run = runProgram(common());
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Errors.isEmpty()) << qPrintable(run.Errors);
    EXPECT_FALSE(QFile::exists(m_update));
}

// The folder "outside" holds files at two depths, so a walk that followed any of the links would
// leave a visible gap there.
TEST_F(UpdateFolderTest, LinksAreNeverFollowed)
{
    const QString outside = m_dir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/nested")));
    makeFile(outside + QStringLiteral("/canary.txt"));
    makeFile(outside + QStringLiteral("/nested/canary.txt"));
    // A link directly in the update folder counts as a file.
    ASSERT_TRUE(QFile::link(outside, at(QStringLiteral("Linked"))));
    // Links inside a deleted folder go, their targets stay.
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("Temp/inner"))));
    // The three links in "Temp" cover a folder, a file and a target that does not exist. Each has
    // to be removed as a link, or "Temp" would not become empty and could not go.
    ASSERT_TRUE(QFile::link(outside, at(QStringLiteral("Temp/escape"))));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/canary.txt"), at(QStringLiteral("Temp/inner/file-link"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/target"), at(QStringLiteral("Temp/dangling"))));

    const TRun run = runProgram(common());
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Errors.isEmpty()) << qPrintable(run.Errors);
    EXPECT_EQ(entriesOf(m_update), QStringList{QStringLiteral("Linked")});
    // exists() would look at the target; isSymLink() shows that the link itself is still there.
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("Linked"))).isSymLink());
    EXPECT_EQ(entriesOf(outside), QStringList({QStringLiteral("canary.txt"), QStringLiteral("nested")}));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/nested/canary.txt")));
}

// Contrasts links below the program data folder, which stop the run with a message, with a link at
// that folder itself, which is followed.
TEST_F(UpdateFolderTest, ALinkOnTheWayToTheUpdateFolderStopsTheRun)
{
    // The update folder, or a folder on the way to it, swapped for a link to
    // a folder elsewhere: nothing there is touched.
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    // One victim for each position of the link: with "6.0" linked, the update folder would be
    // "elsewhere" and its "Temp" would go; with "Updates" linked, it would be "elsewhere/6.0" and
    // the "Temp" in there would go.
    ASSERT_TRUE(QDir().mkpath(elsewhere + QStringLiteral("/Temp")));
    ASSERT_TRUE(QDir().mkpath(elsewhere + QStringLiteral("/6.0/Temp")));
    for (const QString &linked : {m_update, common() + QStringLiteral("/Zent/Veltrix/Updates")}) {
        // Clears the folders and the link of the previous round, so that the next link gets a free
        // name.
        QDir(common() + QStringLiteral("/Zent")).removeRecursively();
        // Only the parent is created, since the link itself takes the last name of the path.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(linked).path()));
        ASSERT_TRUE(QFile::link(elsewhere, linked));
        const TRun run = runProgram(common());
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/Temp"))) << qPrintable(linked);
        EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/6.0/Temp"))) << qPrintable(linked);
        // Unlike a missing folder, a link on the way is reported, though the exit code stays 0.
        EXPECT_TRUE(run.Errors.contains(QStringLiteral("nothing is deleted"))) << qPrintable(run.Errors);
    }
    // The program data folder itself may be a link: it is the machine's.
    QDir(common()).removeRecursively();
    // Gives "elsewhere" the full path of an update folder, so that the cleanup finds "Temp" once
    // "common" leads there.
    ASSERT_TRUE(QDir().mkpath(elsewhere + QStringLiteral("/Zent/Veltrix/Updates/6.0/Temp")));
    ASSERT_TRUE(QFile::link(elsewhere, common()));
    const TRun run = runProgram(common());
    EXPECT_EQ(run.ExitCode, 0);
    // The folder is gone, so the run did pass through the link.
    EXPECT_FALSE(QFileInfo::exists(elsewhere + QStringLiteral("/Zent/Veltrix/Updates/6.0/Temp")));
}

// One folder that cannot be deleted must not keep the others from going: "Temp" stays and is
// reported, "Other" is removed whichever of the two is listed first.
TEST_F(UpdateFolderTest, FolderThatCannotBeDeletedStaysAndIsReported)
{
    // As an ordinary user a folder without permissions blocks the walk; root
    // passes through permissions, so an immutable file blocks it instead.
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("Temp/locked"))));
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("Other/sub"))));
    const QString blocker = at(QStringLiteral("Temp/locked/file"));
    makeFile(blocker);
    const QByteArray lockedPath = QFile::encodeName(at(QStringLiteral("Temp/locked")));
    const bool root = ::geteuid() == 0;
    // Sets or clears the immutable flag of the blocking file. False when the file cannot be opened
    // or its flags cannot be read or written.
    auto setImmutable = [&](bool on) {
        const int fd = ::open(QFile::encodeName(blocker).constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        // The current flags are read first because the write replaces the whole set; only the
        // immutable bit may change.
        bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // Without a successful read the flags are not written, as the value would not be the
        // file's own.
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    };
    if (root) {
        if (!setImmutable(true))
            GTEST_SKIP() << "running as root on a file system without immutable files";
    } else {
        // With mode 0 an ordinary user can neither list "locked" nor reach the file in it.
        ASSERT_EQ(::chmod(lockedPath.constData(), 0), 0);
    }
    const TRun run = runProgram(common());
    // The block is lifted before the checks: the file could not be seen through a locked folder,
    // and a fatal assertion would otherwise leave a tree that the temporary folder cannot remove.
    if (root)
        setImmutable(false);
    else
        ::chmod(lockedPath.constData(), 0700);

    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(entriesOf(m_update), QStringList{QStringLiteral("Temp")});
    EXPECT_TRUE(QFile::exists(blocker));
    const QStringList lines = run.Errors.split(u'\n', Qt::SkipEmptyParts);
    // Fatal, because lines[0] is read next and must exist.
    ASSERT_EQ(lines.size(), 1) << qPrintable(run.Errors);
    EXPECT_TRUE(lines[0].contains(at(QStringLiteral("Temp")))) << qPrintable(lines[0]);
    // The line has to name the place that blocked the deletion as well as the folder that stays.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("locked"))) << qPrintable(lines[0]);
}

// Tests RemoveFolder directly, on a tree too deep for path calls and on a link in place of a
// folder.
TEST(UpdateCleanupTree, RemovesTreesBeyondPathLimitsAndLeavesLinkedFoldersAlone)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    // Deeper than any path the system takes in one piece.
    QString deep = base + QStringLiteral("/tree");
    QDir().mkpath(deep);
    const int fdBase = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fdBase, 0);
    int fd = ::openat(fdBase, "tree", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // 100 levels of 60 characters and a slash make about 6100 bytes, beyond the 4096 that Linux
    // takes as one path, while each single name stays within the usual limit of 255.
    const QByteArray level(60, 'd');
    // Builds the tree from descriptor to descriptor, as no single path could name the lower
    // levels. A failed openat ends the loop, and the check below it reports that.
    for (int i = 0; i < 100 && fd >= 0; ++i) {
        ASSERT_EQ(::mkdirat(fd, level.constData(), 0700), 0);
        // A file beside the sub-folder on every level makes the removal deal with both kinds of
        // entry all the way down.
        const int file = ::openat(fd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ::close(file);
        const int next = ::openat(fd, level.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        // Moves one level down after closing the level above, so the depth of the tree does not
        // use up descriptors.
        fd = next;
    }
    ASSERT_GE(fd, 0);
    ::close(fd);

    DescriptorTree::TRemoveFailure failure;
    EXPECT_TRUE(DescriptorTree::RemoveFolder(fdBase, "tree", &failure)) << failure.Entry.constData();
    EXPECT_FALSE(QFileInfo::exists(deep));

    // A name that turned into a link to a folder is not the folder to delete.
    QDir().mkpath(base + QStringLiteral("/target"));
    makeFile(base + QStringLiteral("/target/keep"));
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/target"), base + QStringLiteral("/swapped")));
    // A link counts as nothing to delete: the call succeeds, and both the link and its target
    // stay.
    EXPECT_TRUE(DescriptorTree::RemoveFolder(fdBase, "swapped"));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/swapped")).isSymLink());
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("/target/keep")));
    ::close(fdBase);
}

// Checks that names are handled as raw bytes. Decoded to text, the two 7.0.0 names could become
// equal, and a deletion by text could then miss or hit the wrong folder.
TEST_F(UpdateFolderTest, NamesThatAreNotUtf8StayApart)
{
    // Two names that differ only in bytes UTF-8 cannot read are two folders
    // of the same version: the one listed first takes the third slot, the
    // other goes.
    const QByteArray base = QFile::encodeName(m_update) + '/';
    // QDir cannot remove what it cannot name: the folders go by descriptor.
    struct TRemoveRawNames
    {
        QByteArray Base;
        // Runs however the test ends, also after a failed ASSERT, and before the fixture's m_dir
        // is destroyed, so the temporary folder no longer holds names that Qt cannot remove.
        ~TRemoveRawNames()
        {
            const int fd = ::open(Base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            for (const QByteArray &name : ListFolders(fd))
                DescriptorTree::RemoveFolder(fd, name);
            if (fd >= 0)
                ::close(fd);
        }
    } cleanup{base};
    // The bytes fe and ff never occur in valid UTF-8. 9.0.0 and 8.0.0 fill two slots, which leaves
    // one for the two 7.0.0 folders.
    for (const QByteArray &name : {QByteArray("Update 7.0.0 \xfe"), QByteArray("Update 7.0.0 \xff"),
                                   QByteArray("Update 8.0.0"), QByteArray("Update 9.0.0")})
        ASSERT_EQ(::mkdir((base + name).constData(), 0700), 0) << name.constData();
    // Gives the raw names on disk without "." and ".."; entriesOf would pass them through QString
    // and lose the difference.
    auto listed = [&] {
        std::vector<QByteArray> names;
        const int fd = ::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const QByteArray &name : ListFolders(fd)) {
            if (name != "." && name != "..")
                names.push_back(name);
        }
        if (fd >= 0)
            ::close(fd);
        return names;
    };
    // Must be read before the run, while both 7.0.0 folders still exist.
    QByteArray first;
    for (const QByteArray &name : listed()) {
        if (name.startsWith("Update 7") && first.isEmpty())
            first = name;
    }

    const TRun run = runProgram(common());
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Errors.isEmpty()) << qPrintable(run.Errors);
    std::vector<QByteArray> left = listed();
    // Sorted because the listing order is the file system's; "Update 7" comes first either way.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<QByteArray>{first, "Update 8.0.0", "Update 9.0.0"}));
}

// DeleteFolders takes only plain entry names. Each other name is refused with a line of its own,
// and nothing is deleted for it.
TEST(UpdateCleanupTree, NamesThatReachPastTheFolderAreRefused)
{
    QTemporaryDir dir;
    const QString update = dir.filePath(QStringLiteral("update"));
    ASSERT_TRUE(QDir().mkpath(update + QStringLiteral("/Temp/inner")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("keep"))));
    makeFile(dir.filePath(QStringLiteral("keep/canary.txt")));
    makeFile(update + QStringLiteral("/Temp/inner/file"));
    const int fd = ::open(QFile::encodeName(update).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);

    // The names would reach the parent, the folder itself, nothing, a deeper folder and a
    // neighbour. The last one is six bytes with a zero in the middle: a system call would stop at
    // the zero and delete "Temp".
    std::vector<QByteArray> bad = {"..", ".", "", "Temp/inner", "../keep", QByteArray("Temp\0x", 6)};
    // Taken now, because DeleteFolders empties the list.
    const size_t count = bad.size();
    char *text = nullptr;
    size_t size = 0;
    std::FILE *errors = ::open_memstream(&text, &size);
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(DeleteFolders(fd, update + u'/', bad, errors), 0);
    // The stream has to be closed before its text and size are read; the buffer then belongs to
    // the caller and is released with free.
    std::fclose(errors);
    const QStringList lines = QString::fromLocal8Bit(text, qsizetype(size)).split(u'\n', Qt::SkipEmptyParts);
    std::free(text);
    EXPECT_TRUE(bad.empty());
    // One line for each name shows that a refusal does not stop the work on the rest of the list.
    EXPECT_EQ(size_t(lines.size()), count) << qPrintable(lines.join(u'\n'));
    for (const QString &line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral("not the name of an entry"))) << qPrintable(line);
    EXPECT_TRUE(QFile::exists(update + QStringLiteral("/Temp/inner/file")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("keep/canary.txt"))));

    // An entry name still goes.
    std::vector<QByteArray> good = {"Temp"};
    // The same "Temp", spelled plainly, is deleted and counted, so the refusals above came from
    // the names and not from the folder.
    EXPECT_EQ(DeleteFolders(fd, update + u'/', good, nullptr), 1);
    EXPECT_FALSE(QFileInfo::exists(update + QStringLiteral("/Temp")));
    ::close(fd);
}
