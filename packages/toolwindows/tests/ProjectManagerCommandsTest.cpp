// The project manager's commands: menus by node kind, renaming per kind,
// removing with its confirmations, the symbol editor's start and the
// deactivation of symbol files.
#include "packages/toolwindows/ProjectManagerCommands.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Creates or truncates the file and writes two bytes unless told otherwise. ASSERT_TRUE leaves
// just the function it stands in, so a failed open records a failure here while the calling test
// goes on.
void writeFile(const QString &path, const QByteArray &text = "x\n")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Members are destroyed in reverse order: the commands go before the model they are built on, and
// the model goes before the project it watches. Keep that order when adding members. The host's
// callbacks capture the fixture and read its fields when they are called, so a test can change a
// reply between two steps.
class ProjectManagerCommandsTest : public ::testing::Test
{
protected:
    // The language is fixed because the tests compare whole English texts. The project is named
    // but not bound to the model here: each test binds it at the moment that suits it, and some
    // first check what happens with no project.
    void SetUp() override
    {
        ToolWindowsTexts::ApplyLanguage(QStringLiteral("enu"));
        project.setName(QStringLiteral("Demo"));
        TProjectManagerCommandHost host;
        // Instruction and content are joined by a bar, so one comparison covers both parts of a
        // question and their order.
        host.confirm = [this](const QString &instruction, const QString &content) {
            questions << instruction + QLatin1Char('|') + content;
            return answer;
        };
        // False plays the user who cancels the save prompt while a document is being closed.
        host.closeDocument = [this](const QString &) { return saveAccepted; };
        host.showError = [this](const QString &m) { errors << m; };
        host.showWarning = [this](const QString &m) { warnings << m; };
        host.programFolder = [this] { return programFolder; };
        commands.SetHost(host);
    }
    // Writes the file, adds it to the project and returns the node the model made for it. The
    // model must already be bound to the project, since the node appears in answer to the
    // project's add event. The pointer is good until the tree is rebuilt.
    TProjectTreeNode *fileNode(const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeFile(path);
        TProjectItem *item = project.addItem(path, TProjectItemKind::File);
        return model.FindFileNode(item);
    }

    QTemporaryDir dir;
    TProject project;
    TProjectManagerModel model;
    TProjectManagerCommands commands{model};
    QStringList questions;
    QStringList errors;
    QStringList warnings;
    // Both replies start as yes, so a test sets just the refusal it is about.
    bool answer = true;
    bool saveAccepted = true;
    QString programFolder;
};

} // namespace

TEST_F(ProjectManagerCommandsTest, FileMenusOfferTheSymbolEntriesWhereTheyApply)
{
    model.SetProject(&project);
    // The extension decides, whatever its case: b.SYM is treated like a.sym. A .csym file can be
    // deactivated but gets no editor entry, and a .trc file gets neither.
    const struct {
        const char *file;
        bool editor, deactivate;
    } cases[] = {
        {"a.sym", true, true}, {"b.SYM", true, true}, {"c.csym", false, true}, {"d.dbc", true, true}, {"e.trc", false, false}};
    for (const auto &c : cases) {
        const QStringList actions = commands.MenuActions(fileNode(c.file));
        EXPECT_EQ(actions.contains("OpenInSymbolEditor"), c.editor) << c.file;
        EXPECT_EQ(actions.contains("SymbolsDeactivate"), c.deactivate) << c.file;
        EXPECT_EQ(actions.front(), QStringLiteral("FileOpen"));
    }
    // Root() is a holder without a row of its own; its first child is the project node the user
    // sees.
    EXPECT_TRUE(commands.MenuActions(model.Files()->Root()->children.front().get()).contains("OpenInExplorer"));
    EXPECT_TRUE(commands.MenuActions(nullptr).isEmpty());
}

TEST_F(ProjectManagerCommandsTest, RenamePerKind)
{
    // The connection is added before the model is bound and the file after it, so one node comes
    // from building the tree and the other from a project event. Renaming has to work on both.
    TProjectItem *conn = project.addItem(QStringLiteral("CAN1"), TProjectItemKind::Connection);
    model.SetProject(&project);
    TProjectTreeNode *file = fileNode("old.sym");
    TProjectTreeNode *root = model.Files()->Root()->children.front().get();
    // The text to edit is the bare name, Demo, although the node reads Project 'Demo'. Committing
    // Bench therefore gives the caption Project 'Bench' and not a doubled prefix.
    EXPECT_EQ(commands.RenameText(root), QStringLiteral("Demo"));
    EXPECT_TRUE(commands.CommitRename(model.Files(), root, QStringLiteral("Bench")));
    EXPECT_EQ(project.name(), QStringLiteral("Bench"));
    EXPECT_EQ(root->caption, QStringLiteral("Project 'Bench'"));
    // The flag must be down again once the commit returns, otherwise the model would still count
    // later changes as part of a rename.
    EXPECT_FALSE(model.m_fRenaming);

    // A file's rename reaches three places: the file on disk, the node's caption and the full name
    // in the node's data. The new name replaces the last part of the path, so the file stays in
    // its folder.
    EXPECT_TRUE(commands.CommitRename(model.Files(), file, QStringLiteral("new.sym")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("new.sym"))));
    EXPECT_EQ(file->caption, QStringLiteral("new.sym"));
    EXPECT_EQ(file->data->FullName(), dir.filePath(QStringLiteral("new.sym")));

    TProjectTreeNode *connNode = model.FindItemNode(conn);
    EXPECT_TRUE(commands.CommitRename(model.Items(), connNode, QStringLiteral("Chassis")));
    EXPECT_EQ(conn->name(), QStringLiteral("Chassis"));
    EXPECT_EQ(connNode->caption, QStringLiteral("Chassis"));

    // A missing file and a group node never get a new name.
    const QString gone = dir.filePath(QStringLiteral("gone.trc"));
    // The file exists while it is added and is deleted afterwards. This leaves an item in the
    // project whose file is gone, which is the state the checks below need.
    writeFile(gone);
    TProjectItem *goneItem = project.addItem(gone, TProjectItemKind::File);
    QFile::remove(gone);
    model.DoUpdate();
    // The update made the nodes anew: those found before it are gone.
    file = model.FindFileNode(project.findFileItem(dir.filePath(QStringLiteral("new.sym"))));
    // Project items outlive a rebuild and nodes do not, so the item pointer is the key for finding
    // the new node.
    connNode = model.FindItemNode(conn);
    ASSERT_TRUE(file && connNode);
    // Two different reasons lead to the same refusal: the file is no longer there, or the node is
    // a fixed group with no item behind it.
    EXPECT_FALSE(commands.CanRename(model.FindFileNode(goneItem)));
    EXPECT_FALSE(commands.CanRename(model.FindItemsMainNode(PrjMngrGroup::Signals)));
    // Renaming the missing file says why nothing happens; others warn of nothing.
    EXPECT_TRUE(commands.WarnIfFileMissing(model.FindFileNode(goneItem)));
    // A file that exists and a connection, which has no file at all, both answer false. Comparing
    // the whole list at the end shows that neither of them added a warning.
    EXPECT_FALSE(commands.WarnIfFileMissing(file));
    EXPECT_FALSE(commands.WarnIfFileMissing(connNode));
    EXPECT_EQ(warnings, QStringList{QStringLiteral("The file %1 does not exist.").arg(gone)});
}

TEST_F(ProjectManagerCommandsTest, RemovingAsksAndACancelledSaveKeepsTheFile)
{
    TProjectItem *conn = project.addItem(QStringLiteral("CAN1"), TProjectItemKind::Connection);
    model.SetProject(&project);
    TProjectTreeNode *file = fileNode("keep.sym");
    const QString path = file->data->FullName();

    // The user agrees to the removal but cancels the save. Closing the document comes after the
    // question and before the item is taken out, so the question is recorded and the project still
    // holds the file.
    saveAccepted = false;
    EXPECT_FALSE(commands.RemoveSelected(file));
    EXPECT_TRUE(project.containsFile(path));
    // The temporary folder's length differs from run to run, so the expected path is shortened
    // with the same font and the same width of 350 pixels instead of being written out.
    EXPECT_EQ(questions.last(), QStringLiteral("Remove this file from the project?|") +
                                    TProjectManagerCommands::ShortenedPath(path, QFontMetrics(QGuiApplication::font()), 350));

    // Here the question itself is answered with no, and the connection stays. The second try with
    // yes removes it, and its node disappears through the project's remove event without a call to
    // DoUpdate.
    answer = false;
    EXPECT_FALSE(commands.RemoveSelected(model.FindItemNode(conn)));
    EXPECT_TRUE(model.FindItemNode(conn));
    answer = true;
    EXPECT_TRUE(commands.RemoveSelected(model.FindItemNode(conn)));
    EXPECT_FALSE(model.FindItemNode(conn));

    saveAccepted = true;
    // The save is accepted this time, so the same file that survived the first try now leaves the
    // project.
    EXPECT_TRUE(commands.RemoveSelected(model.FindFileNode(project.findFileItem(path))));
    EXPECT_FALSE(project.containsFile(path));
    EXPECT_TRUE(QFile::exists(path)); // removing from the project leaves the file on disk
}

// The remove question names a long path by its file name whole and as
// much of its folders as fits, cut in the middle.
TEST(ProjectManagerPaths, ShortenedPathKeepsTheFileNameWhole)
{
    // The limit is a width in pixels measured with the application's font, not a number of
    // characters, so the checks measure the result instead of comparing it with a fixed text.
    const QFontMetrics metrics(QGuiApplication::font());
    const QString name = QStringLiteral("/Engine control.sym");
    // The 120 letters hold 30 groups of four, each replaced by "/dir". With 10 characters before
    // them and 19 for the file name the path has 149 characters, too wide for 350 pixels, so
    // something has to be cut.
    const QString deep = QStringLiteral("/home/user") + QString(120, QLatin1Char('x')).replace(QLatin1String("xxxx"), "/dir") + name;
    const QString shortened = TProjectManagerCommands::ShortenedPath(deep, metrics, 350);
    EXPECT_LE(metrics.horizontalAdvance(shortened), 350);
    // The name is compared with its leading slash, which shows that the cut falls before the last
    // separator and never inside the file name.
    EXPECT_TRUE(shortened.endsWith(name)) << shortened.toStdString();
    EXPECT_TRUE(shortened.startsWith(QStringLiteral("/home"))) << shortened.toStdString();
    // The cut is marked by the single ellipsis character U+2026, not by three dots.
    EXPECT_TRUE(shortened.contains(QChar(0x2026)));
    // A path that already fits comes back unchanged, without an ellipsis.
    EXPECT_EQ(TProjectManagerCommands::ShortenedPath(QStringLiteral("short/a.sym"), metrics, 350), QStringLiteral("short/a.sym"));
}

TEST_F(ProjectManagerCommandsTest, SymbolEditorGetsEachArgumentWholeOrAMessageWhenAbsent)
{
    // The name is split at its first dot: Car is dropped and Speed.Main stays whole with its own
    // dot. A name without a dot has no element part and gives an empty string.
    EXPECT_EQ(TProjectManagerCommands::ElementOfQualifiedName(QStringLiteral("Car.Speed.Main")),
              QStringLiteral("Speed.Main"));
    EXPECT_EQ(TProjectManagerCommands::ElementOfQualifiedName(QStringLiteral("Car")), QString());
    // Blanks and quotation marks are what break a command line put together as one string. Handing
    // over a list keeps each argument whole, so the name needs no escaping and the path appears
    // unchanged after /f:.
    const QString file = dir.filePath(QStringLiteral("with blank \"quoted\".sym"));
    writeFile(file);
    EXPECT_EQ(TProjectManagerCommands::SymEditArguments(file, QStringLiteral("Speed")),
              (QStringList{QStringLiteral("/f:") + file, QStringLiteral("/s:Speed")}));

    // The folder exists but holds no SymEdit yet, so the start must fail. The failure is told
    // twice: as the returned message, which names the full path that was tried, and once through
    // showError.
    programFolder = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    const QString message = commands.StartSymEdit(file, QString());
    EXPECT_TRUE(message.contains(programFolder + QStringLiteral("/SymEdit"))) << message.toStdString();
    EXPECT_EQ(errors.size(), 1);

    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QString stub = programFolder + QStringLiteral("/SymEdit");
    writeFile(stub, QStringLiteral("#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                        .arg(out)
                        .toUtf8());
    // A newly written file is not executable, and the start would fail without this. The shell
    // also has to be able to read the script.
    QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // An empty string means the program was started. The call does not wait for it to finish, so
    // the output has to be waited for.
    EXPECT_EQ(commands.StartSymEdit(file, QStringLiteral("Speed.Main")), QString());
    ASSERT_TRUE(TestWait::until([&] { return QFile::exists(out); }, 20000));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // It starts in the program's folder, not in the file's.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("%1\n/f:%2\n/s:Speed.Main\n").arg(programFolder, file));
}

TEST_F(ProjectManagerCommandsTest, EverySymbolsAndDbcFileCanBeDeactivated)
{
    QStringList released;
    TProjectManagerCommandHost host;
    host.confirm = [this](const QString &i, const QString &c) {
        questions << i + QLatin1Char('|') + c;
        return true;
    };
    // Two users are reported for any file, so the question has connections to list.
    host.symbolsUsers = [](const QString &) { return QStringList{QStringLiteral("CAN1"), QStringLiteral("CAN2")}; };
    host.releaseSymbols = [&](const QString &f) { released << f; };
    commands.SetHost(host);
    model.SetProject(&project);
    for (const char *name : {"a.sym", "b.csym", "c.dbc"})
        EXPECT_TRUE(commands.DeactivateSymbols(fileNode(name))) << name;
    // A trace file is refused, and the count of three below shows that its symbols were not
    // released either.
    EXPECT_FALSE(commands.DeactivateSymbols(fileNode("d.trc")));
    EXPECT_EQ(released.size(), 3);
    EXPECT_TRUE(released[1].endsWith(QLatin1String("b.csym")));
    // The question names the file without its folder, then gives one connection per line after a
    // blank line, with CR LF as line ends. The first question belongs to a.sym because the loop
    // starts with it.
    EXPECT_EQ(questions.front(), QStringLiteral("Deactivate these symbols?|The symbol file a.sym is used by these "
                                                "connections:\r\n\r\nCAN1\r\nCAN2"));
}

TEST_F(ProjectManagerCommandsTest, DefaultActionsByNodeKind)
{
    model.SetProject(&project);
    QStringList calls;
    TProjectManagerCommandHost host;
    // The callbacks write into one list, so the final comparison checks the order of the calls as
    // well as their arguments.
    host.openFile = [&](const QString &f) { calls << "open " + QFileInfo(f).fileName(); };
    host.itemCommand = [&](const QString &c, const QString &n) { calls << c + ' ' + n; };
    host.runMacro = [&](const QString &f, const QString &sub) { calls << "run " + QFileInfo(f).fileName() + ' ' + sub; };
    host.watchSignal = [&](const QString &s) { calls << "watch " + s; };
    commands.SetHost(host);
    TProjectTreeNode *file = fileNode("trace.trc");
    TProjectItem *conn = project.addItem(QStringLiteral("CAN1"), TProjectItemKind::Connection);
    TProjectItem *filter = project.addItem(QStringLiteral("Only"), TProjectItemKind::MessageFilter);
    // The macro, signal and symbol nodes are built by hand and belong to no tree. OpenNode and
    // WatchSignal need just the node's data and, for a Sub, its parent.
    TProjectTreeNode macroFile;
    macroFile.data = std::make_unique<TPrjMngrTreeNodeData>(ntVBSMacroFile, nullptr, QString(), dir.filePath("tools.vtm"));
    TProjectTreeNode sub;
    // A Sub's own data holds its name but no file. The path tools.vtm comes from the parent node,
    // so without this link there would be nothing to run.
    sub.parent = &macroFile;
    sub.data = std::make_unique<TPrjMngrTreeNodeData>(ntVBSMacro, nullptr, QStringLiteral("DoIt"));
    TProjectTreeNode standard;
    // A standard macro carries its own path and has no Sub name. It is run with an empty one,
    // which leaves the trailing blank in "run blink.mcr " below.
    standard.data = std::make_unique<TPrjMngrTreeNodeData>(ntStandardMacro, nullptr, QString(), dir.filePath("blink.mcr"));
    TProjectTreeNode signal;
    // The caption is the short name Speed, but watching hands over the qualified Engine.Speed.
    signal.data = std::make_unique<TPrjMngrTreeNodeData>(ntSignal, nullptr, QStringLiteral("Speed"), QStringLiteral("Engine.Speed"));
    EXPECT_TRUE(commands.OpenNode(file));
    EXPECT_TRUE(commands.OpenNode(model.FindItemNode(conn)));
    EXPECT_TRUE(commands.OpenNode(model.FindItemNode(filter)));
    EXPECT_TRUE(commands.OpenNode(&sub));
    EXPECT_TRUE(commands.OpenNode(&standard));
    EXPECT_FALSE(commands.OpenNode(&macroFile));   // a file of Subs has no default action
    EXPECT_TRUE(commands.WatchSignal(&signal));
    EXPECT_FALSE(commands.WatchSignal(&sub));
    EXPECT_EQ(calls, QStringList({"open trace.trc", "ChangeConnection CAN1", "EditMessageFilter Only", "run tools.vtm DoIt",
                                  "run blink.mcr ", "watch Engine.Speed"}));
    // Enter opens project items only: a macro runs by the double click or Run.
    calls.clear();
    EXPECT_TRUE(commands.OpenProjectItem(file));
    EXPECT_FALSE(commands.OpenProjectItem(&sub));
    EXPECT_FALSE(commands.OpenProjectItem(&standard));
    EXPECT_EQ(calls, QStringList{"open trace.trc"});

    // "Open" on an active symbol file opens its document; a file that is gone, or a file item, does nothing.
    calls.clear();
    const QString sym = dir.filePath("engine.sym");
    // Creates an empty file; the temporary object closes it again at the end of the statement.
    // EditSymbols wants the file to exist, whatever it holds.
    QFile(sym).open(QIODevice::WriteOnly);
    TProjectTreeNode active;
    active.data = std::make_unique<TPrjMngrTreeNodeData>(ntSymbols, nullptr, QStringLiteral("engine.sym"), sym);
    TProjectTreeNode gone;
    gone.data = std::make_unique<TPrjMngrTreeNodeData>(ntSymbols, nullptr, QStringLiteral("old.sym"), dir.filePath("old.sym"));
    EXPECT_TRUE(commands.EditSymbols(&active));
    EXPECT_FALSE(commands.EditSymbols(&gone));
    EXPECT_FALSE(commands.EditSymbols(file));
    EXPECT_EQ(calls, QStringList{"open engine.sym"});
}

TEST_F(ProjectManagerCommandsTest, AddingFilesSkipsDuplicatesAndFoldersTakeThem)
{
    model.SetProject(&project);
    const QString a = dir.filePath("a.sym"), b = dir.filePath("b.xmt");
    writeFile(a);
    writeFile(b);
    // Each AddFile call takes the next entry: a, then b, then a again as a duplicate, then a file
    // that does not exist. An empty path plays a dialog that was cancelled.
    QStringList chosen{a, b, a, dir.filePath("missing.trc")};
    TProjectManagerCommandHost host;
    QString title, startFolder;
    host.chooseFile = [&](const QString &t, const QString &folder) {
        title = t;
        startFolder = folder;
        return chosen.isEmpty() ? QString() : chosen.takeFirst();
    };
    host.openFolder = [&](const QString &f) { chosen = {f}; };
    commands.SetHost(host);
    TProjectItem *folder = commands.NewFolder(nullptr, QStringLiteral("Lib"));
    ASSERT_TRUE(folder);
    const TProjectTreeNode *lib = model.FindFileNode(folder);
    EXPECT_EQ(commands.AddFile(lib), 1);
    EXPECT_EQ(title, ZentGetResourceString(PrjMngr_AddExistingItem));
    EXPECT_EQ(startFolder, QDir::currentPath()) << "a project never saved has no folder yet";
    // A saved project's dialog opens beside its file.
    project.setFullName(dir.filePath(QStringLiteral("Demo.vtproj")));
    // Guards the next check: if the temporary folder were the current one, the two start folders
    // could not be told apart.
    ASSERT_NE(QDir(project.path()), QDir::current());
    // The cancelled dialog adds nothing and still records its start folder. Putting the empty path
    // in front leaves b, a and the missing file queued for the calls below.
    chosen.prepend(QString());
    EXPECT_EQ(commands.AddFile(lib), 0);
    EXPECT_EQ(startFolder, project.path()) << "the dialog opens in the project's folder";
    project.setFullName(QString());
    EXPECT_EQ(commands.AddFile(model.FindFileNode(folder)), 1);
    EXPECT_TRUE(project.containsFile(a));
    // The last call took b, so a and the missing file are left. An Add that asked again until
    // cancelled would have emptied the queue.
    EXPECT_EQ(chosen.size(), 2) << "one file per Add";
    // The file sits in Lib while this call aims at the top level. It is still refused, so the
    // check for duplicates covers the whole project and not just the target folder.
    EXPECT_EQ(commands.AddFile(nullptr), 0);   // in already
    EXPECT_EQ(commands.AddFile(nullptr), 0);   // missing
    EXPECT_FALSE(commands.NewFolder(nullptr, QStringLiteral("  ")));
    // With a file of the folder selected, an added file joins that folder;
    // a new folder needs a folder or the project node.
    const QString c = dir.filePath("c.trc");
    writeFile(c);
    chosen = {c};
    // Project collections count from 1, so this is the folder's first file.
    TProjectTreeNode *inFolder = model.FindFileNode(folder->projectItems()->item(1));
    ASSERT_TRUE(inFolder);
    EXPECT_EQ(commands.AddFile(inFolder), 1);
    // Lib held a and b; c joined them because a selected file stands for the folder it lies in.
    // NewFolder does not accept a file that way and refuses.
    EXPECT_EQ(folder->projectItems()->count(), 3);
    EXPECT_FALSE(commands.NewFolder(inFolder, QStringLiteral("Nested")));
    EXPECT_TRUE(commands.NewFolder(model.Files()->Root()->children.front().get(), QStringLiteral("Top")));
    EXPECT_FALSE(commands.OpenProjectFolder());   // never saved: no folder
}

TEST_F(ProjectManagerCommandsTest, NewAndTheProgramsCommandsNeedAProjectWhereTheyAddToIt)
{
    QStringList calls;
    TProjectManagerCommandHost host;
    host.executeCommand = [&](const QString &c) { calls << c; };
    host.newProject = [&] { calls << "new project"; };
    commands.SetHost(host);
    // With no project open, New makes a project; after one is set, the same call runs AddNewItem.
    commands.ItemNew();
    EXPECT_FALSE(commands.HostCommand("AddConnection"));
    // This command adds nothing to a project and so works without one. It reaches the program
    // under another name, ShowProperties.
    EXPECT_TRUE(commands.HostCommand("ItemProperties"));
    model.SetProject(&project);
    commands.ItemNew();
    EXPECT_TRUE(commands.ItemCommand("AddMessageFilter", nullptr));
    EXPECT_TRUE(commands.HostCommand("ProjectSettings"));
    EXPECT_FALSE(commands.HostCommand("Unknown"));
    // Five calls are recorded for seven attempts: the refused AddConnection and the unknown
    // command never reach the program.
    EXPECT_EQ(calls, QStringList({"new project", "ShowProperties", "AddNewItem", "AddMessageFilter", "ProjectSettings"}));
}

TEST_F(ProjectManagerCommandsTest, MenusFollowTheStateOfConnectionsFiltersAndNames)
{
    model.SetProject(&project);
    TProjectManagerCommandHost host;
    // The name carries the state. OnF is enabled and has a filter. Off is disabled and has none,
    // because the comparison is case-sensitive and its last letter is a small f. Unknown is not
    // found, and its menu then offers Enable, Disable and the filter entry together.
    host.itemState = [](bool filter, const QString &name) {
        TPrjMngrItemState s;
        s.found = name != QLatin1String("Unknown");
        s.enabled = name.startsWith(QLatin1String("On"));
        s.hasFilter = !filter && name.endsWith(QLatin1String("F"));
        return s;
    };
    host.nameWriteable = [](const TProjectItem *item) { return item->kind() != TProjectItemKind::VirtualFolder; };
    host.symbolsUsers = [](const QString &f) { return f.endsWith(QLatin1String("used.sym")) ? QStringList{"CAN1"} : QStringList(); };
    commands.SetHost(host);
    // Adds an item and returns its menu as one line, in which a single dash stands for a
    // separator, so order and grouping are compared too.
    const auto menu = [&](TProjectItemKind kind, const char *name) {
        return commands.MenuActions(model.FindItemNode(project.addItem(QString::fromLatin1(name), kind))).join(' ');
    };
    const struct {
        TProjectItemKind kind;
        const char *name, *menu;
    } cases[] = {
        {TProjectItemKind::Connection, "OnF", "ChangeConnection DisableConnection - AddConnection ItemRemove "
                                              "EditConnectionMessageFilter - ItemProperties"},
        {TProjectItemKind::Connection, "Off", "ChangeConnection EnableConnection - AddConnection ItemRemove - ItemProperties"},
        {TProjectItemKind::Connection, "Unknown", "ChangeConnection EnableConnection DisableConnection - AddConnection "
                                                  "ItemRemove EditConnectionMessageFilter - ItemProperties"},
        {TProjectItemKind::MessageFilter, "On", "EditMessageFilter DisableMessageFilter - AddMessageFilter "
                                                "DuplicateMessageFilter ItemRemove - ItemProperties"},
        {TProjectItemKind::MessageFilter, "Off", "EditMessageFilter EnableMessageFilter - AddMessageFilter "
                                                 "DuplicateMessageFilter ItemRemove - ItemProperties"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(menu(c.kind, c.name), c.menu) << c.name;
    // A folder whose object keeps its name offers no Rename.
    EXPECT_FALSE(menu(TProjectItemKind::VirtualFolder, "Lib").contains("FileRename"));
    TProjectTreeNode *used = fileNode("used.sym"), *idle = fileNode("idle.sym");
    EXPECT_TRUE(commands.MenuActions(used).contains("FileRename"));
    // Both files show the entry because of their extension, but it is enabled just for the one a
    // connection uses.
    EXPECT_TRUE(commands.IsActionEnabled("SymbolsDeactivate", used));
    EXPECT_FALSE(commands.IsActionEnabled("SymbolsDeactivate", idle));
    // A file of Subs is not run itself: its menu shows Run disabled.
    TProjectTreeNode macroFile;
    macroFile.data = std::make_unique<TPrjMngrTreeNodeData>(ntVBSMacroFile, nullptr, QString(), dir.filePath("m.vtm"));
    EXPECT_TRUE(commands.MenuActions(&macroFile).contains("MacroRun"));
    EXPECT_FALSE(commands.IsActionEnabled("MacroRun", &macroFile));
    TProjectTreeNode sub;
    sub.parent = &macroFile;
    sub.data = std::make_unique<TPrjMngrTreeNodeData>(ntVBSMacro, nullptr, QStringLiteral("DoIt"));
    EXPECT_TRUE(commands.IsActionEnabled("MacroRun", &sub));
    EXPECT_TRUE(commands.IsActionEnabled("ItemRemove", &macroFile));
    EXPECT_FALSE(commands.IsActionEnabled("ItemRemove", model.Files()->Root()->children.front().get()));
    // A null node is allowed here: the answer then depends on the project, which has no folder
    // until it is saved.
    EXPECT_FALSE(commands.IsActionEnabled("OpenInExplorer", nullptr));   // never saved
    model.SetProject(nullptr);
    EXPECT_FALSE(commands.IsActionEnabled("ItemAdd", nullptr));
    EXPECT_FALSE(commands.IsActionEnabled("MacroRun", nullptr));
}

TEST_F(ProjectManagerCommandsTest, ItemsAddedByTheUsersCommandsAreSelected)
{
    model.SetProject(&project);
    QList<const TProjectTreeNode *> shown;
    // showNode is the model's request to select a node, so this list holds the nodes a user would
    // see selected.
    QObject::connect(&model, &TProjectManagerModel::showNode, [&](TProjectTreeModel *, TProjectTreeNode *n) { shown << n; });
    TProjectManagerCommandHost host;
    // The program's command adds a connection while it runs.
    host.executeCommand = [&](const QString &c) {
        if (c == QLatin1String("AddConnection"))
            project.addItem(QStringLiteral("CAN9"), TProjectItemKind::Connection);
    };
    commands.SetHost(host);
    // The model's m_fUserAction is up while the command runs, so an item added within the call is
    // shown. It must be down again afterwards, or items added later by a script would move the
    // selection.
    EXPECT_TRUE(commands.HostCommand("AddConnection"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front()->caption, "CAN9");
    EXPECT_FALSE(model.m_fUserAction);
    TProjectItem *folder = commands.NewFolder(nullptr, QStringLiteral("Lib"));
    ASSERT_TRUE(folder);
    EXPECT_EQ(shown.size(), 2);
    // Items the project gains otherwise are not selected.
    project.addItem(QStringLiteral("CAN10"), TProjectItemKind::Connection);
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(ProjectManagerCommandsTest, WritableNameIsAPublishedNameWithASetter)
{
    // Goes the way a caller from outside would: from the item to its automation object, and from
    // there to the object behind it. When either is absent the pointer stays null, which counts as
    // not writable.
    const auto writable = [](TProjectItem *item) {
        ComPtr<IVTProjectItem> automation = itemAutomation(item);
        ComPtr<IDispatch> object = automation ? automation->Object() : ComPtr<IDispatch>();
        return IsObjectNameWriteable(object.get());
    };
    writeFile(dir.filePath("a.trc"));
    EXPECT_TRUE(writable(project.addItem(dir.filePath("a.trc"), TProjectItemKind::File)));
    EXPECT_TRUE(writable(project.addItem(QStringLiteral("Lib"), TProjectItemKind::VirtualFolder)));
    writeFile(dir.filePath("b.mcr"));
    project.addItem(dir.filePath("b.mcr"), TProjectItemKind::File);
    // The .mcr file was added as an ordinary file, yet the project lists it among its macros. The
    // object behind that entry is the one whose name cannot be set.
    TProjectItems *macros = project.macros().projectItems();
    ASSERT_TRUE(macros && macros->count() == 1);
    EXPECT_FALSE(writable(macros->item(1)));   // a macro is named by its file
    EXPECT_FALSE(IsObjectNameWriteable(nullptr));
}
