/*
 * Saves projects to disk, opens them again and compares both the objects and the text of the file.
 * A project filled with every kind of item goes through the round trips; hand-written documents
 * cover unknown content, old versions and files that must be refused. The failure tests check what
 * is left behind as well as the returned false: an empty project after a bad open, and an
 * untouched file after a save that breaks off. Each test works in a temporary folder of its own,
 * with the project below proj and one file outside it.
 */
#include "projectsystem/ProjectFile.h"
#include "projectsystem/XmlTree.h"
#include "typelibs/VT6ProjectSystem/Constants.h"

#include "ProjectTestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace VT6ProjectSystem;

namespace {

// Fixture with the folders but no project: a test calls fill() or writes its document itself.
// Since fill() writes its files into folders made by SetUp(), a new subfolder has to be added
// there too.
class ProjectFile : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(QStringLiteral("proj/") + name); }
    // Lies beside the proj folder, so its relative path has to climb out with "..".
    QString outside() const { return dir.filePath(QStringLiteral("other/outside.txt")); }

    // A project that uses every kind of item and every place an attribute can be.
    void fill(TProject &p)
    {
        writeFile(path("Symbols/Engine.sym"), "sym");
        writeFile(path("Macros/Run.mcr"), "mcr");
        writeFile(path("Trace.trc"), "trc");
        writeFile(outside(), "x");
        // Holds the characters that XML must escape, so a round trip also tests the escaping.
        p.setDescription(QStringLiteral("Test bench <1> & \"2\""));
        p.setPostLoadCommand(QStringLiteral("Connect"));
        p.setInstructions(QStringLiteral("line1\nline2"));
        TProjectItem *c = p.addItem(QStringLiteral("CAN1"), QString::fromLatin1(vtProjectItemKindConnection));
        c->objectAs<TVTConnection>()->setConnection(QStringLiteral("Net=Net1"));
        c->object()->attributes().setStringAttribute(QStringLiteral("Bitrate"), QStringLiteral("500"));
        // An attribute with an empty value must be told apart from one that isn't there.
        c->object()->attributes().setStringAttribute(QStringLiteral("Empty"), QString());
        // Set on the container and not on an item; it ends up as an attribute of the Connections
        // element.
        p.connections().object()->attributes().setIntAttribute(QStringLiteral("Count"), 1);
        TProjectItem *f = p.addItem(QStringLiteral("Filter1"), QString::fromLatin1(vtProjectItemKindMessageFilter));
        f->projectItems()->append(TProjectItemKind::MessageFilterItem)->object()->attributes().setStringAttribute(
            QStringLiteral("Id"), QStringLiteral("0x100"));
        p.receiveList().object()->attributes().setBoolAttribute(QStringLiteral("ShowTime"), true);
        p.transmitList().object()->attributes().setStringAttribute(QStringLiteral("Cycle"), QStringLiteral("10"));
        p.transmitList().projectItems()->append(TProjectItemKind::TransmitListItem)->object()->attributes()
            .setStringAttribute(QStringLiteral("Msg"), QStringLiteral("1 2 3"));
        p.macros().object()->attributes().setStringAttribute(QStringLiteral("AutoRun"), QStringLiteral("0"));
        p.timings().object()->attributes().setStringAttribute(QStringLiteral("Timeout"), QStringLiteral("100"));
        p.shortcuts().projectItems()->append(TProjectItemKind::Shortcut, QStringLiteral("Ctrl+1"))
            ->object()->attributes().setStringAttribute(QStringLiteral("Command"), QStringLiteral("Send"));
        p.signalItems().projectItems()->append(TProjectItemKind::Signal, QStringLiteral("Speed"));
        // The folder and its filter are set up before Engine.sym is added. The file is added to
        // the project and not to this folder, yet the round trip finds it below Symbols.
        TProjectItem *folder = p.addItem(QStringLiteral("Symbols"), QString::fromLatin1(vtProjectItemKindVirtualFolder));
        folder->objectAs<TVTFolder>()->setFilter(QStringLiteral("sym;dbc"));
        TProjectItem *sym = p.addItem(path("Symbols/Engine.sym"), QString::fromLatin1(vtProjectItemKindFile));
        sym->projectItemsRequired().append(TProjectItemKind::FileConfiguration)->object()->attributes()
            .setStringAttribute(QStringLiteral("Buffer"), QStringLiteral("1000"));
        // Adding this file also gives the project a macro entry named Run, which the round trip
        // expects again after loading.
        p.addItem(path("Macros/Run.mcr"), QString::fromLatin1(vtProjectItemKindFile));
        p.addItem(path("Trace.trc"), QString::fromLatin1(vtProjectItemKindFile));
        p.addItem(outside(), QString::fromLatin1(vtProjectItemKindFile));
    }

    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("proj/Symbols"));
        QDir(dir.path()).mkpath(QStringLiteral("proj/Macros"));
        QDir(dir.path()).mkpath(QStringLiteral("other"));
    }
};

TEST_F(ProjectFile, RoundTripKeepsEveryKindAndAttribute)
{
    TProject a;
    fill(a);
    ASSERT_TRUE(a.saveAs(path("P.vtproj"))) << a.lastError().toStdString();
    // Kept for the comparison at the end of the test, which expects the loaded project to write
    // the same bytes again.
    const QByteArray first = readFile(path("P.vtproj"));

    TProject b;
    ASSERT_TRUE(b.open(path("P.vtproj"))) << b.lastError().toStdString();
    // Loading sets many values, but a project that was just opened must not count as changed.
    EXPECT_TRUE(b.isSaved());
    EXPECT_EQ(b.description(), a.description());
    EXPECT_EQ(b.instructions(), QStringLiteral("line1\nline2"));
    // The name was given as CAN1; lookup ignores case.
    TProjectItem *c = b.connections().projectItems()->find(QStringLiteral("can1"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->objectAs<TVTConnection>()->connection(), QStringLiteral("Net=Net1"));
    EXPECT_EQ(c->object()->attributes().line(1), QStringLiteral("Name=CAN1"));
    bool found = false;
    // The value is empty whether the attribute exists or not, so only the flag can tell.
    c->object()->attributes().value(QStringLiteral("Empty"), &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(b.transmitList().object()->attributes().value(QStringLiteral("Cycle")), QStringLiteral("10"));
    EXPECT_EQ(b.shortcuts().projectItems()->at(0)->name(), QStringLiteral("Ctrl+1"));
    EXPECT_EQ(b.signalItems().projectItems()->at(0)->name(), QStringLiteral("Speed"));
    // The macro entry is rebuilt from the file item, not stored.
    ASSERT_EQ(b.macros().projectItems()->count(), 1);
    EXPECT_EQ(b.macros().projectItems()->at(0)->name(), QStringLiteral("Run"));
    TProjectItem *sym = b.findFileItem(path("Symbols/Engine.sym"));
    ASSERT_TRUE(sym);
    EXPECT_EQ(sym->collection()->parent()->name(), QStringLiteral("Symbols"));
    EXPECT_EQ(sym->projectItems()->at(0)->object()->attributes().value(QStringLiteral("Buffer")),
              QStringLiteral("1000"));
    EXPECT_TRUE(b.containsFile(outside()));

    ASSERT_TRUE(b.saveAs(path("P.vtproj")));
    // Comparing bytes also catches what the checks above don't look at, such as a changed order of
    // elements. It works because the path is the same, which keeps the project name and the
    // relative paths equal.
    EXPECT_EQ(readFile(path("P.vtproj")), first);
}

TEST_F(ProjectFile, WritesTheDocumentLayout)
{
    TProject p;
    fill(p);
    ASSERT_TRUE(p.saveAs(path("P.vtproj")));
    const QString text = QString::fromUtf8(readFile(path("P.vtproj")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    // The name was never set by fill(); it is the base name of the file saved to.
    EXPECT_TRUE(text.contains(QStringLiteral("\n<VeltrixProject Version=\"6.0\" Name=\"P\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n    <Connections Count=\"1\">\n        <Connection Name=\"CAN1\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("RelativePath=\"Symbols/Engine.sym\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("RelativePath=\"../other/outside.txt\"")));
    // The opening bracket and the plural s keep a container from being mistaken for its items, as
    // with "<Connections" and "<Connection ".
    const QStringList order = {"<Connections", "<MessageFilters", "<ReceiveList", "<TransmitList",
                               "<Macros", "<Timings", "<Shortcuts", "<Signals", "<Files"};
    int at = 0;
    for (const QString &e : order) {
        const int next = text.indexOf(e, at);
        // A missing element gives -1 and fails here too. The first one can't be at 0, since the
        // XML declaration stands there.
        EXPECT_GT(next, at) << e.toStdString();
        at = next;
    }
}

TEST_F(ProjectFile, NewProjectWritesOnlyTheMandatoryElements)
{
    TProject p;
    ASSERT_TRUE(p.saveAs(path("New.vtproj")));
    const TXmlElement root = XmlTree::parse(readFile(path("New.vtproj")));
    QStringList names;
    for (const TXmlElement &c : root.children())
        names << c.name();
    // Reading asks for less than this: a document with Files as its only child opens, as the
    // version tests show.
    EXPECT_EQ(names, QStringList({"Connections", "MessageFilters", "Files"}));
}

TEST_F(ProjectFile, ContainerAttributesSurviveWithoutChildren)
{
    // A container that was never used is left out of the file, so these three must be written for
    // their attributes alone.
    TProject p;
    p.transmitList().object()->attributes().setStringAttribute(QStringLiteral("Cycle"), QStringLiteral("10"));
    p.shortcuts().object()->attributes().setStringAttribute(QStringLiteral("Mode"), QStringLiteral("1"));
    p.signalItems().object()->attributes().setStringAttribute(QStringLiteral("View"), QStringLiteral("2"));
    ASSERT_TRUE(p.saveAs(path("P.vtproj")));
    TProject q;
    ASSERT_TRUE(q.open(path("P.vtproj")));
    EXPECT_EQ(q.transmitList().object()->attributes().value(QStringLiteral("Cycle")), QStringLiteral("10"));
    EXPECT_EQ(q.shortcuts().object()->attributes().value(QStringLiteral("Mode")), QStringLiteral("1"));
    EXPECT_EQ(q.signalItems().object()->attributes().value(QStringLiteral("View")), QStringLiteral("2"));
}

TEST_F(ProjectFile, UnknownElementsAndAttributesAreWrittenBack)
{
    // Holds something unknown at each level: an attribute on the root, an attribute and a child
    // element on a connection, and a whole section.
    writeFile(path("P.vtproj"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<VeltrixProject Version=\"6.0\" Name=\"P\" Future=\"yes\">\n"
              "  <Connections><Connection Name=\"C\" Extra=\"1\"><Detail Level=\"3\">text</Detail></Connection>"
              "</Connections>\n"
              "  <MessageFilters/>\n"
              "  <Watches><Watch Signal=\"Speed\"/></Watches>\n"
              "  <Files/>\n"
              "</VeltrixProject>\n");
    TProject p;
    ASSERT_TRUE(p.open(path("P.vtproj"))) << p.lastError().toStdString();
    // Saved under a second name, so the text read back can only come from the project in memory.
    ASSERT_TRUE(p.saveAs(path("Q.vtproj")));
    const TXmlElement root = XmlTree::parse(readFile(path("Q.vtproj")));
    EXPECT_EQ(root.attribute(QStringLiteral("Future")), QStringLiteral("yes"));
    const TXmlElement *watches = root.firstChild(QStringLiteral("Watches"));
    ASSERT_TRUE(watches);
    EXPECT_EQ(watches->children().at(0).attribute(QStringLiteral("Signal")), QStringLiteral("Speed"));
    const TXmlElement &conn = root.firstChild(QStringLiteral("Connections"))->children().at(0);
    EXPECT_EQ(conn.attribute(QStringLiteral("Extra")), QStringLiteral("1"));
    // Stops the test if the child element was lost, because the next line indexes into the list.
    ASSERT_EQ(conn.children().size(), 1u);
    EXPECT_EQ(conn.children()[0].text(), QStringLiteral("text"));
}

TEST_F(ProjectFile, BadFilesAreRefusedWithFileAndLineAndLeaveNothingOpen)
{
    struct Case {
        const char *name;
        const char *content;
        const char *expected; // part of the message
        const char *line;     // ", line N" or null
    };
    // Deep enough to overflow the stack of a reader that recurses per level.
    std::string deep = "<VeltrixProject Version=\"6.0\">\n<Files>\n";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>\n";
    const Case cases[] = {
        {"nested too deep", deep.c_str(), "256 levels", "line 257"},
        {"not XML", "<VeltrixProject Version=\"6.0\">\n<Files>\n</VeltrixProject>\n", "", "line 3"},
        {"plain text", "hello", "", "line 1"},
        {"wrong top", "<?xml version=\"1.0\"?>\n<Project Version=\"6.0\"><Files/></Project>", "\"Project\"", "line 2"},
        {"newer minor", "<VeltrixProject Version=\"6.1\"><Files/></VeltrixProject>", "Incompatible", nullptr},
        {"newer major", "<VeltrixProject Version=\"7.0\"><Files/></VeltrixProject>", "Incompatible", nullptr},
        {"bad version", "<VeltrixProject Version=\"six\"><Files/></VeltrixProject>", "\"six\"", "line 1"},
        {"no Files", "<VeltrixProject Version=\"6.0\">\n<Connections/>\n</VeltrixProject>", "Files", "line 1"},
        {"unknown item", "<VeltrixProject Version=\"6.0\">\n<Connections><Connection Name=\"A\"/></Connections>\n"
                         "<Files>\n<File RelativePath=\"a\"/>\n<Gadget/>\n</Files></VeltrixProject>",
         "\"Gadget\"", "line 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("Bad.vtproj"), c.content);
        TProject p;
        TScriptedUi ui;
        p.setUi(&ui);
        EXPECT_FALSE(p.open(path("Bad.vtproj")));
        const std::string error = p.lastError().toStdString();
        EXPECT_NE(error.find(path("Bad.vtproj").toStdString()), std::string::npos) << error;
        // An empty expected text is found in any message, so those cases rest on the file name and
        // the line number.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A refused version number is reported without a line, so those cases leave it null.
        if (c.line) {
            EXPECT_NE(error.find(c.line), std::string::npos) << error;
        }
        // Items read before the error must be gone again, and the path and version must be those
        // of a new project.
        EXPECT_EQ(p.items().count(), 0);
        EXPECT_EQ(p.connections().projectItems()->count(), 0);
        EXPECT_TRUE(p.fullName().isEmpty());
        EXPECT_EQ(p.version(), 0x600);
        EXPECT_TRUE(ui.messages.isEmpty()); // message boxes are off by default
    }
}

TEST_F(ProjectFile, VersionTextWithoutMinorReadsAsSixZero)
{
    writeFile(path("P.vtproj"), "<VeltrixProject Version=\"6\" Name=\"x\"><Files/></VeltrixProject>");
    TProject p;
    ASSERT_TRUE(p.open(path("P.vtproj")));
    // The major version is in the high byte and the minor in the low one, so 6.0 is 0x600.
    EXPECT_EQ(p.version(), 0x600);
    EXPECT_FALSE(p.isProjectUpgraded());
}

TEST_F(ProjectFile, OldVersionIsUpgradedAfterBackups)
{
    // Uses the old element name Timeouts, which the upgrade turns into Timings with its attributes
    // kept.
    const QByteArray old = "<VeltrixProject Version=\"5.1\" Name=\"Old\">"
                           "<Connections><Connection Name=\"A\" Connection=\"x\"/></Connections>"
                           "<Timeouts Limit=\"5\"/><Files/></VeltrixProject>";
    writeFile(path("Old.vtproj"), old);
    writeFile(path("Old.dsk"), "[Root]\n");
    TProject p;
    ASSERT_TRUE(p.open(path("Old.vtproj"))) << p.lastError().toStdString();
    // The suffix is made from the version found in the file, so 5.1 gives .v51. The layout file is
    // backed up along with the project file.
    EXPECT_EQ(readFile(path("Old.vtproj.v51")), old);
    EXPECT_EQ(readFile(path("Old.dsk.v51")), QByteArray("[Root]\n"));
    EXPECT_TRUE(p.isProjectUpgraded());
    // The upgrade happens in memory only, so the project counts as changed until it is saved; the
    // save also clears the upgraded mark.
    EXPECT_FALSE(p.isSaved());
    EXPECT_EQ(p.timings().object()->attributes().value(QStringLiteral("Limit")), QStringLiteral("5"));
    EXPECT_EQ(p.connections().projectItems()->count(), 1);

    ASSERT_TRUE(p.save());
    EXPECT_FALSE(p.isProjectUpgraded());
    const TXmlElement root = XmlTree::parse(readFile(path("Old.vtproj")));
    EXPECT_EQ(root.attribute(QStringLiteral("Version")), QStringLiteral("6.0"));
    EXPECT_TRUE(root.firstChild(QStringLiteral("Timings")));
    // The save made its "~" copy of the old file.
    EXPECT_EQ(readFile(path("Old.vtproj~")), old);
}

TEST_F(ProjectFile, UpgradeWithoutLayoutFileStillUpgrades)
{
    writeFile(path("Old.vtproj"), "<VeltrixProject Version=\"5.0\"><Files/></VeltrixProject>");
    TProject p;
    ASSERT_TRUE(p.open(path("Old.vtproj")));
    EXPECT_TRUE(QFileInfo::exists(path("Old.vtproj.v50")));
    // A missing layout file is no error: the project is still backed up and opened, and no empty
    // backup appears in its place.
    EXPECT_FALSE(QFileInfo::exists(path("Old.dsk.v50")));
}

TEST_F(ProjectFile, SaveThatFailsHalfWayLeavesTheOldFileIntact)
{
    TProject p;
    fill(p);
    ASSERT_TRUE(p.saveAs(path("P.vtproj")));
    // This first save gives the test a good file to lose, and its size sets the limit further
    // down.
    const QByteArray before = readFile(path("P.vtproj"));
    // A project far larger than the file-size limit: the write fails part
    // way through, as on a full disk.
    for (int i = 0; i < 2000; ++i)
        p.signalItems().projectItems()->append(TProjectItemKind::Signal, QStringLiteral("Signal%1").arg(i));
    bool saved = true;
    {
        // The limit leaves 4096 bytes above the old size, while the names of the 2000 new signals
        // alone take 18,890, so the write starts and then runs into it. The inner block ends the
        // limit object's life before the results are checked.
        TFileSizeLimit limit(rlim_t(before.size() + 4096));
        saved = p.save();
    }
    EXPECT_FALSE(saved);
    // The changes exist only in memory now, so the project must go on counting as unsaved.
    EXPECT_FALSE(p.isSaved());
    EXPECT_NE(p.lastError().indexOf(path("P.vtproj")), -1) << p.lastError().toStdString();
    // Shows that the new text is not written straight over the old file, which would leave it cut
    // off or mixed.
    EXPECT_EQ(readFile(path("P.vtproj")), before);
    // No temporary file and no backup of a file that was not replaced is left behind.
    EXPECT_EQ(QDir(path(QString())).entryList({"*.vtproj*"}, QDir::Files | QDir::Hidden), QStringList{"P.vtproj"});
}

TEST_F(ProjectFile, SaveIntoAMissingFolderFailsAndReports)
{
    TProject p;
    // The folder is not created on the way; the save fails and leaves a message.
    EXPECT_FALSE(p.saveAs(path("missing/P.vtproj")));
    EXPECT_FALSE(p.lastError().isEmpty());
}

TEST_F(ProjectFile, SavingElsewhereRewritesRelativePathsAndReadingKeepsTheCurrentFolder)
{
    TProject p;
    fill(p);
    QDir(dir.path()).mkpath(QStringLiteral("proj/sub/deeper"));
    // The current folder belongs to the whole process. Relative paths have to be resolved from the
    // project file's own folder without switching to it.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(p.saveAs(path("sub/deeper/P.vtproj")));
    const QString text = QString::fromUtf8(readFile(path("sub/deeper/P.vtproj")));
    // From proj/sub/deeper it takes two steps up to reach proj, where the file was written as
    // "Symbols/Engine.sym" before.
    EXPECT_TRUE(text.contains(QStringLiteral("RelativePath=\"../../Symbols/Engine.sym\"")));
    TProject q;
    ASSERT_TRUE(q.open(path("sub/deeper/P.vtproj")));
    EXPECT_EQ(QDir::currentPath(), cwd);
    // Reading undoes the two steps, so the item has the same absolute path as before the move.
    EXPECT_TRUE(q.containsFile(QFileInfo(path("Symbols/Engine.sym")).absoluteFilePath()));
}

TEST_F(ProjectFile, WindowsSeparatorsInRelativePathsAreRead)
{
    writeFile(path("Symbols/Engine.sym"), "x");
    // In the file this is a single backslash between folder and name.
    writeFile(path("P.vtproj"),
              "<VeltrixProject Version=\"6.0\"><Files><File RelativePath=\"Symbols\\Engine.sym\"/><File/></Files>"
              "</VeltrixProject>");
    TProject p;
    ASSERT_TRUE(p.open(path("P.vtproj")));
    EXPECT_EQ(p.items().at(0)->objectAs<TVTFile>()->fullName(), QFileInfo(path("Symbols/Engine.sym")).absoluteFilePath());
    // A size is there only if the converted path leads to the real file, so this checks more than
    // the text of the path.
    EXPECT_FALSE(p.items().at(0)->objectAs<TVTFile>()->fileSize().isEmpty());
    // A file element without a path is a file item with an empty path.
    EXPECT_TRUE(p.items().at(1)->objectAs<TVTFile>()->fullName().isEmpty());
}

} // namespace
