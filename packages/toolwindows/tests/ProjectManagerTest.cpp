// The project manager's trees over a real project: what they hold, their
// order and images, the reactions to project events, the lazy signal list
// and the expanded-state lists kept by the window.
#include "common/DragFormats.h"
#include "packages/toolwindows/ProjectManager.h"
#include "packages/toolwindows/ProjectManagerImages.h"
#include "packages/toolwindows/ProjectTreeView.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItemKinds.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTest>

#include <memory>
#include <QScrollBar>
#include <QTreeView>

#include "common/VTUtils.h"

#include <gtest/gtest.h>

namespace {

// The unnamed namespace gives this helper internal linkage, so a helper of the same name in
// another test source does not clash with it at link time. The default text is two bytes long, and
// the file size check relies on that.
void writeFile(const QString &path, const QByteArray &text = "x\n")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Lists the direct children in tree order, which lets one comparison check both content and
// sorting.
QStringList captions(TProjectTreeNode *node)
{
    QStringList out;
    for (auto &c : node->children)
        out << c->caption;
    return out;
}

// Returns the first direct child with exactly this caption, case included, or null. Several tests
// use the result without a check, so a wrong caption there ends in a crash and not in a failed
// expectation.
TProjectTreeNode *child(TProjectTreeNode *node, const QString &caption)
{
    for (auto &c : node->children)
        if (c->caption == caption)
            return c.get();
    return nullptr;
}

// The model is declared after the project and therefore destroyed before it. Windows made inside a
// test bring a model of their own, and being locals they go before the project as well.
class ProjectManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToolWindowsTexts::ApplyLanguage(QStringLiteral("enu"));
        project.setName(QStringLiteral("Demo"));
        // The names mix upper and lower case: sorted by character code, A.sym would come first for
        // the wrong reason, so b.sym and c.vtr are there to show the rest of the order.
        for (const char *name : {"b.sym", "A.sym", "c.vtr"})
            writeFile(dir.filePath(QString::fromLatin1(name)));
    }
    // Adds an item but writes no file, so the name should be one SetUp created unless the test has
    // written it itself.
    TProjectItem *addFile(const char *name)
    {
        return project.addItem(dir.filePath(QString::fromLatin1(name)), TProjectItemKind::File);
    }
    // The tree's Root() has no row; the project node, or the placeholder when no project is open,
    // is its first child.
    TProjectTreeNode *filesRoot() { return model.Files()->Root()->children.front().get(); }
    TProjectTreeNode *itemsRoot() { return model.Items()->Root()->children.front().get(); }

    QTemporaryDir dir;
    TProject project;
    TProjectManagerModel model;
};

} // namespace

TEST_F(ProjectManagerTest, WithoutProjectEachTreeShowsItsPlaceholder)
{
    for (TProjectTreeModel *tree : {model.Files(), model.Items()}) {
        ASSERT_EQ(tree->Root()->children.size(), 1u);
        const TProjectTreeNode &only = *tree->Root()->children.front();
        EXPECT_EQ(only.caption, QStringLiteral("(no project open)"));
        EXPECT_EQ(only.image, -1);
        // The placeholder has no data object, so code that walks the nodes has to test data before
        // using it.
        EXPECT_FALSE(only.data);
    }
}

TEST_F(ProjectManagerTest, TreesHoldFilesFoldersAndTheFiveGroupsInOrder)
{
    // The files are added out of order, so the order checked below has to come from the tree's own
    // sorting.
    addFile("b.sym");
    addFile("c.vtr");
    addFile("A.sym");
    // The file is there while the item is added and is deleted before the trees are built, so the
    // build meets an item without a file.
    writeFile(dir.filePath(QStringLiteral("gone.trc")));
    project.addItem(dir.filePath(QStringLiteral("gone.trc")), TProjectItemKind::File);
    QFile::remove(dir.filePath(QStringLiteral("gone.trc")));
    project.addItem(QStringLiteral("Docs"), TProjectItemKind::VirtualFolder);
    project.addItem(QStringLiteral("CAN1"), TProjectItemKind::Connection);
    project.addItem(QStringLiteral("CAN2"), TProjectItemKind::Connection);
    project.addItem(QStringLiteral("Only 100"), TProjectItemKind::MessageFilter);
    TProjectManagerSources sources;
    // The picture of a connection depends on a state the project does not hold, so the model asks
    // for it by name.
    sources.connectionImage = [](const QString &name) {
        return name == QLatin1String("CAN2") ? PrjMngrImage::ConnectionFiltered : PrjMngrImage::ConnectionUsable;
    };
    // The sources go in before the project, because binding the project builds the trees and that
    // build already asks them.
    model.SetSources(sources);
    model.SetProject(&project);

    EXPECT_EQ(filesRoot()->caption, QStringLiteral("Project 'Demo'"));
    EXPECT_EQ(filesRoot()->image, PrjMngrImage::Project);
    // A virtual folder first, then the files by caption ignoring case.
    EXPECT_EQ(captions(filesRoot()), (QStringList{"Docs", "A.sym", "b.sym", "c.vtr", "gone.trc"}));
    // The second .sym file reuses the image made for the first.
    EXPECT_EQ(child(filesRoot(), "A.sym")->image, child(filesRoot(), "b.sym")->image);
    EXPECT_NE(child(filesRoot(), "A.sym")->image, child(filesRoot(), "c.vtr")->image);
    // Images for file types are added as they are needed, after the fixed ones, so their numbers
    // start at FixedCount.
    EXPECT_GE(child(filesRoot(), "A.sym")->image, int(PrjMngrImage::FixedCount));
    EXPECT_EQ(child(filesRoot(), "Docs")->image, PrjMngrImage::FolderClosed);
    // A missing file keeps no size or date and is marked invalid.
    const TPrjMngrTreeNodeData *gone = child(filesRoot(), "gone.trc")->data.get();
    EXPECT_EQ(gone->State(), nsInvalid);
    EXPECT_TRUE(gone->FileSize().isEmpty());
    EXPECT_EQ(child(filesRoot(), "b.sym")->data->State(), nsDefault);
    // Sizes read as everywhere in the program: bytes, then kB with one decimal.
    EXPECT_EQ(child(filesRoot(), "b.sym")->data->FileSize(), TVTUtils::SizeToText(2));

    // The groups are there even when empty: nothing was added for macros, symbols or signals.
    EXPECT_EQ(captions(itemsRoot()),
              (QStringList{"Connections", "Message Filters", "Macros", "Active Symbol Files", "Signals"}));
    TProjectTreeNode *connections = model.FindItemsMainNode(PrjMngrGroup::Connections);
    ASSERT_TRUE(connections);
    EXPECT_EQ(captions(connections), (QStringList{"CAN1", "CAN2"}));
    EXPECT_EQ(child(connections, "CAN1")->image, PrjMngrImage::ConnectionUsable);
    EXPECT_EQ(child(connections, "CAN2")->image, PrjMngrImage::ConnectionFiltered);
    EXPECT_EQ(captions(model.FindItemsMainNode(PrjMngrGroup::MessageFilters)), QStringList{"Only 100"});
}

TEST_F(ProjectManagerTest, ProjectEventsChangeSingleNodes)
{
    model.SetProject(&project);
    model.SetProject(&project); // the same project keeps its one connection
    // Counts the requests to select a node, which separates items added by the user from those
    // added by a script.
    QSignalSpy shown(&model, &TProjectManagerModel::showNode);
    TProjectItem *script = addFile("b.sym");
    ASSERT_TRUE(child(filesRoot(), "b.sym"));
    EXPECT_EQ(shown.count(), 0); // added by a script: the selection stays
    // One node for one added file. Had the second SetProject connected the events again, the file
    // would have been added twice.
    EXPECT_EQ(filesRoot()->children.size(), 1u);

    // Set by hand here; it tells the model that what the project gains now is the user's doing, so
    // the new node is to be selected.
    model.m_fUserAction = true;
    addFile("c.vtr");
    model.m_fUserAction = false;
    EXPECT_EQ(shown.count(), 1);

    TProjectItem *conn = project.addItem(QStringLiteral("CAN1"), TProjectItemKind::Connection);
    // A connection has a node in the item tree and none in the file tree, so the two lookups must
    // not be exchanged.
    EXPECT_TRUE(model.FindItemNode(conn));
    EXPECT_FALSE(model.FindFileNode(conn));
    project.removeItem(conn);
    EXPECT_FALSE(model.FindItemNode(conn));

    project.removeItem(script);
    EXPECT_EQ(captions(filesRoot()), QStringList{"c.vtr"});

    project.setName(QStringLiteral("Renamed"));
    EXPECT_EQ(filesRoot()->caption, QStringLiteral("Project 'Renamed'"));
    EXPECT_EQ(itemsRoot()->caption, QStringLiteral("Project 'Renamed'"));

    // Unbinding also ends the reaction to events: the file added next goes into the project, and
    // the tree keeps its placeholder.
    model.SetProject(nullptr);
    project.addItem(dir.filePath(QStringLiteral("A.sym")), TProjectItemKind::File);
    EXPECT_EQ(model.Files()->Root()->children.front()->caption, QStringLiteral("(no project open)"));
}

TEST_F(ProjectManagerTest, MoreThan250SignalsWaitForTheFirstExpansion)
{
    // The limit belongs to the eager side: 250 signals are listed at once, and 251 are held back.
    for (int count : {250, 251}) {
        QList<TPrjMngrSignal> list;
        // The number is padded to three digits, so the first caption is s000. Even numbers are
        // marked as real signals and odd ones as virtual, which gives the first two children
        // different images.
        for (int i = 0; i < count; ++i)
            list << TPrjMngrSignal{QStringLiteral("s%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Bus.s%1").arg(i),
                                   QString(), i % 2 == 0, nullptr};
        TProjectManagerSources sources;
        // The list is captured by value: the model keeps the source beyond this pass of the loop,
        // when the local list is gone.
        sources.signalList = [list] { return list; };
        sources.signalNameDisplayMode = [] { return 2; }; // long name, else the short one
        model.SetSources(sources);
        model.SetProject(&project);
        TProjectTreeNode *group = model.FindItemsMainNode(PrjMngrGroup::Signals);
        const QModelIndex index = model.Items()->IndexOf(group);
        if (count == 250) {
            EXPECT_EQ(group->children.size(), 250u);
            EXPECT_FALSE(model.Items()->canFetchMore(index));
            EXPECT_EQ(group->children.front()->caption, QStringLiteral("s000"));
            EXPECT_EQ(group->children.front()->image, PrjMngrImage::Signal);
            EXPECT_EQ(group->children[1]->image, PrjMngrImage::VirtualSignal);
        } else {
            EXPECT_TRUE(group->children.empty());
            // The group has no children yet but must claim to have some, otherwise the view would
            // offer nothing to expand and the signals could not be reached.
            EXPECT_TRUE(model.Items()->hasChildren(index));
            ASSERT_TRUE(model.Items()->canFetchMore(index));
            // What a view does when the user expands the group. One call brings in all 251
            // signals, not a first portion.
            model.Items()->fetchMore(index);
            EXPECT_EQ(group->children.size(), 251u);
        }
        // The next pass then starts from an unbound model and builds its trees with the new list.
        model.SetProject(nullptr);
    }
}

TEST_F(ProjectManagerTest, MacroGroupListsExistingFilesWithTheirDescription)
{
    const QString described = dir.filePath(QStringLiteral("Tools.vtm"));
    // The blank before the line end is trimmed, so the comment is "Test" without it.
    writeFile(described, "'File description: Test \nSub Run()\nEnd Sub\n");
    const QString oneLine = dir.filePath(QStringLiteral("One.vtm"));
    // A file of this single line, with no line end, comes out with an empty description; it is
    // still listed in the group.
    writeFile(oneLine, "'FILE DESCRIPTION: Nothing");
    project.addMacro(described);
    project.addMacro(oneLine);
    // This file is never written. The project keeps the entry, but the group leaves it out, so two
    // of the three macros are shown.
    project.addMacro(dir.filePath(QStringLiteral("Deleted.vtm")));
    TProjectManagerSources sources;
    // Asked for the commands of one file at a time. Tools.vtm has one, and other files get an
    // empty list.
    sources.macroCommands = [described](const QString &file) {
        QList<TPrjMngrCommand> commands;
        if (file == described)
            commands << TPrjMngrCommand{QStringLiteral("Run"), QStringLiteral("Runs it")};
        return commands;
    };
    model.SetSources(sources);
    model.SetProject(&project);
    TProjectTreeNode *macros = model.FindItemsMainNode(PrjMngrGroup::Macros);
    ASSERT_TRUE(macros);
    // Macros stand in the order they were added, with Tools before One, and without their
    // extension; unlike the files they are not sorted.
    EXPECT_EQ(captions(macros), (QStringList{"Tools", "One"}));
    TProjectTreeNode *tools = child(macros, "Tools");
    EXPECT_EQ(tools->data->Comment(), QStringLiteral("Test"));
    EXPECT_EQ(child(macros, "One")->data->Comment(), QString());
    EXPECT_EQ(TProjectManagerModel::MacroFileDescription(described), QStringLiteral("Test"));
    // The Subs are listed when the file node is expanded.
    ASSERT_TRUE(model.Items()->canFetchMore(model.Items()->IndexOf(tools)));
    model.Items()->fetchMore(model.Items()->IndexOf(tools));
    ASSERT_EQ(tools->children.size(), 1u);
    EXPECT_EQ(tools->children.front()->data->DataString(), QStringLiteral("Run"));
    EXPECT_EQ(tools->children.front()->data->Comment(), QStringLiteral("Runs it"));
}

TEST_F(ProjectManagerTest, WindowKeepsExpandedStateAcrossRebuilds)
{
    TProjectManager window;
    window.resize(240, 360);
    window.show();
    // One name is the beginning of the other on purpose: removing Sub from the list of expanded
    // folders must take out the whole entry and leave Subsystem unharmed.
    TProjectItem *sub = project.addItem(QStringLiteral("Sub"), TProjectItemKind::VirtualFolder);
    TProjectItem *subsystem = project.addItem(QStringLiteral("Subsystem"), TProjectItemKind::VirtualFolder);
    ASSERT_TRUE(sub && subsystem);
    // Each folder gets a file so that there is something to expand; A.sym in Sub is also the file
    // shown from outside further down.
    sub->projectItemsRequired().addFile(dir.filePath(QStringLiteral("A.sym")));
    subsystem->projectItemsRequired().addFile(dir.filePath(QStringLiteral("b.sym")));
    window.SetProject(&project);
    TProjectManagerModel &m = window.Model();
    QTreeView *files = window.FilesTreeView();
    // The root opens by itself when the project is bound. It is not noted among the expanded
    // folders, whose list is still empty.
    EXPECT_TRUE(files->isExpanded(files->model()->index(0, 0))); // the root
    EXPECT_EQ(m.ExpandedFolders().Text(), QString());

    // Expanding in the view has two effects in the model: the folder's name joins the list, and
    // its image changes to the open folder. Collapsing undoes both.
    for (TProjectItem *folder : {sub, subsystem})
        files->expand(m.Files()->IndexOf(m.FindFileNode(folder)));
    EXPECT_EQ(m.ExpandedFolders().Text(), QStringLiteral("Sub,Subsystem"));
    EXPECT_EQ(m.FindFileNode(sub)->image, PrjMngrImage::FolderOpen);
    files->collapse(m.Files()->IndexOf(m.FindFileNode(sub)));
    EXPECT_EQ(m.ExpandedFolders().Text(), QStringLiteral("Subsystem"));
    EXPECT_EQ(m.FindFileNode(sub)->image, PrjMngrImage::FolderClosed);

    // The rebuild replaces the nodes, so the view cannot keep their state by itself. It comes back
    // from the names in the list: Subsystem opens again and Sub stays closed.
    window.DoUpdate();
    EXPECT_TRUE(files->isExpanded(m.Files()->IndexOf(m.FindFileNode(subsystem))));
    EXPECT_FALSE(files->isExpanded(m.Files()->IndexOf(m.FindFileNode(sub))));
    EXPECT_EQ(window.ExpandedCaptions(files), QStringLiteral("Subsystem"));

    // The tab bar shows the item tree; a file shown from outside switches back.
    window.SetTabIndex(1);
    EXPECT_EQ(window.TabIndex(), 1);
    // Sub is collapsed at this point and the other tab is in front. The call has to switch the tab
    // and then make the file inside the closed folder the current one.
    EXPECT_TRUE(window.ShowProjectFile(sub->projectItems()->item(1)));
    EXPECT_EQ(window.TabIndex(), 0);
    EXPECT_EQ(m.Files()->NodeOf(files->currentIndex())->caption, QStringLiteral("A.sym"));
    window.SetProject(nullptr);
}

// F5 and every re-bind rebuild the trees: the row at the top stays there
// while the tree still has that many rows, else the tree starts at the top.
TEST_F(ProjectManagerTest, RebuildKeepsTheTopRowWhileTheTreeIsLongEnough)
{
    TProjectManager window;
    // At a height of 200 pixels only part of the 41 rows fits, so the tree can be scrolled.
    window.resize(240, 200);
    window.show();
    for (int i = 0; i < 40; ++i) {
        // With two digits the captions sort in the order of their numbers, from file00 to file39,
        // so a position in the tree can be worked out from the number.
        const QString name = QStringLiteral("file%1.txt").arg(i, 2, 10, QLatin1Char('0'));
        writeFile(dir.filePath(name));
        project.addItem(dir.filePath(name), TProjectItemKind::File);
    }
    window.SetProject(&project);
    QTreeView *files = window.FilesTreeView();
    TProjectTreeModel *tree = window.Model().Files();
    // Children count from 0, so number 19 is the twentieth file, file19.txt. With the project node
    // above it, it stands in row 20 of the tree.
    const QModelIndex twentieth = tree->IndexOf(tree->Root()->children.front()->children[19].get());
    files->scrollTo(twentieth, QAbstractItemView::PositionAtTop);
    // If the view had not really scrolled, the checks below would say nothing, so the test stops
    // here.
    ASSERT_EQ(files->indexAt(QPoint(0, 0)), twentieth);

    window.DoUpdate();
    // The row is compared by caption because the rebuild makes new nodes, and the index taken
    // before it no longer counts.
    EXPECT_EQ(tree->NodeOf(files->indexAt(QPoint(0, 0)))->caption, QStringLiteral("file19.txt"));
    // Binding the same project again takes the same way as an update and must not lose the
    // position either.
    window.SetProject(&project);
    EXPECT_EQ(tree->NodeOf(files->indexAt(QPoint(0, 0)))->caption, QStringLiteral("file19.txt"));

    // Collections count from 1, so this takes the last item each time until file00 to file04
    // remain. Six rows are left with the project node, and row 20 no longer exists.
    while (project.items().count() > 5)
        project.removeItem(project.items().item(project.items().count()));
    window.DoUpdate();
    EXPECT_EQ(files->verticalScrollBar()->value(), 0);
    EXPECT_EQ(files->indexAt(QPoint(0, 0)), tree->index(0, 0));
    window.SetProject(nullptr);
}

// Another window may fill the properties window meanwhile: a click on the
// node already selected, or on the tab already shown, hands the node over
// again; a click that selects another node hands over that one once.
TEST_F(ProjectManagerTest, ClickOnTheSelectedNodeOrShownTabSelectsItsObjectAgain)
{
    QList<TProjectItem *> selected; // outlives the window, which selects as it goes
    TProjectManager window;
    TProjectManagerSources sources;
    sources.selectObject = [&](QObject *, TProjectItem *item) { selected << item; };
    window.Model().SetSources(sources);
    window.resize(240, 360);
    window.show();
    TProjectItem *file = addFile("A.sym");
    window.SetProject(&project);
    QTreeView *files = window.FilesTreeView();
    const QModelIndex fileIndex = window.Model().Files()->IndexOf(window.Model().FindFileNode(file));
    // visualRect is measured in the viewport, so the clicks are sent to the viewport and not to
    // the tree widget.
    const QPoint onFile = files->visualRect(fileIndex).center();

    // Binding the project may have handed over nodes already; from here on just the clicks count.
    selected.clear();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, onFile);
    // The click selects the node and also counts as a click on it, yet the object is handed over
    // once.
    EXPECT_EQ(selected, QList<TProjectItem *>{file});
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, onFile);
    // The second click changes no selection, so the hand-over cannot come from the selection
    // change alone.
    EXPECT_EQ(selected, (QList<TProjectItem *>{file, file}));
    // Five pixels above the lower edge lies far below the two rows of this tree. The selection
    // stays where it is, and its node is handed over again.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, QPoint(5, files->viewport()->height() - 5));
    EXPECT_EQ(selected.size(), 3); // empty space: the selected node

    auto *tabs = window.findChild<QTabBar *>();
    // Tab 0 is already in front, so the tab bar reports no change; the click by itself has to hand
    // over the selected node.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(selected.size(), 4);
    EXPECT_EQ(selected.back(), file);
    window.SetProject(nullptr);
}

// The properties window may be gone before the project manager: a window
// that goes with a project set hands nothing over on its way.
TEST_F(ProjectManagerTest, AWindowThatGoesWithItsProjectSelectsNothing)
{
    int calls = 0;
    {
        // Held by pointer so that the test decides when the window is destroyed. The counter
        // stands outside the block and is still there for callbacks made during destruction.
        auto window = std::make_unique<TProjectManager>();
        TProjectManagerSources sources;
        sources.selectObject = [&](QObject *, TProjectItem *) { ++calls; };
        window->Model().SetSources(sources);
        window->show();
        addFile("A.sym");
        window->SetProject(&project);
        // Clicks the project row, so the window goes with a node selected and has something it
        // could hand over.
        QTest::mouseClick(window->FilesTreeView()->viewport(), Qt::LeftButton, {},
                          window->FilesTreeView()->visualRect(window->Model().Files()->index(0, 0)).center());
        // Shows that the callback is connected and was used. Without this, a count of zero at the
        // end would prove nothing.
        ASSERT_GT(calls, 0);
        calls = 0;
        window.reset();
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(ProjectManagerTest, DragPayloadsByNodeKind)
{
    // The length is spread over a folder of 60 characters and a file name of 204, because usual
    // file systems limit a single name to 255. Together with the temporary folder the path comes
    // to more than 265 characters.
    QDir().mkpath(dir.filePath(QString(60, QLatin1Char('d'))));
    const QString deep = dir.filePath(QString(60, QLatin1Char('d')) + QLatin1Char('/') + QString(200, QLatin1Char('f')) + QStringLiteral(".sym"));
    writeFile(deep);
    ASSERT_GT(deep.size(), 259);
    TProjectItem *file = project.addItem(deep, TProjectItemKind::File);
    TProjectItem *folder = project.addItem(QStringLiteral("Docs"), TProjectItemKind::VirtualFolder);
    ASSERT_TRUE(file && folder);
    TProjectManagerSources sources;
    sources.activeSymbols = [] {
        return QList<TPrjMngrActiveSymbols>{{QStringLiteral("Car"), QStringLiteral("/x/Car.sym"), QString(), 3, nullptr}};
    };
    // Speed and Status differ in their second value, 1 against 2, and the cases below treat Status
    // as receive only. Muxed has 8 in the place of the selector bits where the others have 0, and
    // two multiplexers, which then get nodes of their own.
    sources.symbolsOf = [](QObject *) {
        TPrjMngrSymbolEntry speed{QStringLiteral("Speed"), 1, 0, QStringLiteral("Car"), 0x100, 0x100};
        speed.multiplexers << TPrjMngrSymbolEntry::TMux{QStringLiteral("Main"), 0, nullptr, {QStringLiteral("v")}, {}, {}};
        TPrjMngrSymbolEntry status{QStringLiteral("Status"), 2, 0, QStringLiteral("Car"), 0x200, 0x200};
        TPrjMngrSymbolEntry muxed{QStringLiteral("Muxed"), 3, 8, QStringLiteral("Car"), 0x300, 0x300};
        muxed.multiplexers << TPrjMngrSymbolEntry::TMux{QStringLiteral("M05"), 8, nullptr, {}, {}, {}}
                           << TPrjMngrSymbolEntry::TMux{QStringLiteral("M10"), 8, nullptr, {}, {}, {}};
        // Of two variables only the first has a signal of its qualified name.
        muxed.multiplexers.front().variables = {QStringLiteral("Gear"), QStringLiteral("Raw")};
        // The signals are matched to the variables by position. This list is one shorter than the
        // variables, so Gear has a signal and Raw has none.
        muxed.multiplexers.front().variableSignals = {QStringLiteral("Car.Muxed.M05.Gear")};
        return QList<TPrjMngrSymbolEntry>{speed, status, muxed};
    };
    sources.signalList = [] { return QList<TPrjMngrSignal>{{QStringLiteral("rpm"), QStringLiteral("Engine.rpm"), {}, true, nullptr}}; };
    model.SetSources(sources);
    model.SetProject(&project);
    TProjectTreeNode *car = model.FindItemsMainNode(PrjMngrGroup::ActiveSymbols)->children.front().get();
    // An active symbol file loads its symbols on the first expansion, so they have to be fetched
    // before any child can be looked up.
    model.Items()->fetchMore(model.Items()->IndexOf(car));
    // Sorted by caption, not in the order supplied. The identifier is appended in hexadecimal:
    // 0x100 reads (100h).
    ASSERT_EQ(captions(car), (QStringList{"Muxed (300h)", "Speed (100h)", "Status (200h)"}));
    // One multiplexer without selector: its variables stand below the symbol.
    EXPECT_EQ(captions(child(car, "Speed (100h)")), QStringList{"v"});

    // Format 0 with an empty text means that the node cannot be dragged.
    const struct {
        TProjectTreeNode *node;
        int format;
        QString text;
    } cases[] = {
        {model.FindFileNode(file), DragFormat::ProjectFile, deep}, // the long path whole
        {model.FindFileNode(folder), DragFormat::VirtualFolder, QStringLiteral("Docs")},
        {child(car, "Speed (100h)"), DragFormat::SymbolReference, QStringLiteral("Car.Speed")},
        {child(car, "Status (200h)"), 0, QString()}, // receive only
        {child(car, "Muxed (300h)"), 0, QString()},  // has selector bits
        {child(child(car, "Muxed (300h)"), "M05"), DragFormat::MultiplexerReference, QStringLiteral("Car.Muxed.M05")},
        {child(child(child(car, "Muxed (300h)"), "M05"), "Gear"), DragFormat::SignalName,
         QStringLiteral("Car.Muxed.M05.Gear")},
        {child(child(child(car, "Muxed (300h)"), "M05"), "Raw"), 0, QString()}, // no signal
        {model.FindItemsMainNode(PrjMngrGroup::Signals)->children.front().get(), DragFormat::SignalName,
         QStringLiteral("Engine.rpm")},
        {filesRoot(), 0, QString()},
    };
    for (const auto &c : cases) {
        // A caption that is not found gives a null node; the test stops here instead of using it.
        ASSERT_TRUE(c.node);
        const auto payload = model.DragPayload(c.node);
        EXPECT_EQ(payload.format, c.format) << c.node->caption.toStdString();
        EXPECT_EQ(payload.text, c.text) << c.node->caption.toStdString();
    }
    // The caller owns the object that Make returns. A project file travels both as the program's
    // own format and as a file URL, and the long path has to come through whole in each.
    std::unique_ptr<QMimeData> mime(DragFormat::Make(DragFormat::ProjectFile, deep));
    EXPECT_EQ(DragFormat::Text(mime.get(), DragFormat::ProjectFile), deep);
    ASSERT_EQ(mime->urls().size(), 1);
    EXPECT_EQ(mime->urls().front().toLocalFile(), deep);
}

TEST_F(ProjectManagerTest, MovesGoIntoTheTargetsContainer)
{
    // Docs holds c.vtr from the start, while A.sym and b.sym lie at the top level. Nodes are
    // looked up again for each move, since a move changes the trees.
    TProjectItem *docs = project.addItem(QStringLiteral("Docs"), TProjectItemKind::VirtualFolder);
    TProjectItem *a = addFile("A.sym");
    TProjectItem *inner = docs->projectItemsRequired().addFile(dir.filePath(QStringLiteral("c.vtr")));
    TProjectItem *b = addFile("b.sym");
    model.SetProject(&project);
    // Onto itself or the placeholder-like root of another kind: nothing.
    EXPECT_FALSE(model.MoveByDrop(model.FindFileNode(a), model.FindFileNode(a)));
    // Onto a folder: into it; onto a file inside a folder: into that folder.
    EXPECT_TRUE(model.MoveByDrop(model.FindFileNode(a), model.FindFileNode(docs)));
    // Comparing the collection itself shows that the project's own structure changed, and not just
    // the picture in the tree.
    EXPECT_EQ(a->collection(), docs->projectItems());
    EXPECT_TRUE(model.MoveByDrop(model.FindFileNode(b), model.FindFileNode(inner)));
    EXPECT_EQ(b->collection(), docs->projectItems());
    // A.sym and b.sym came in after c.vtr and still stand before it: a moved file is sorted into
    // place.
    EXPECT_EQ(captions(model.FindFileNode(docs)), (QStringList{"A.sym", "b.sym", "c.vtr"}));
    // Onto the project root: back to the top level, sorted after the folder.
    EXPECT_TRUE(model.MoveByDrop(model.FindFileNode(a), filesRoot()));
    // The project node stands for the top-level collection. b.sym stays in Docs, so just the
    // folder and A.sym remain at the top.
    EXPECT_EQ(a->collection(), &project.items());
    EXPECT_EQ(captions(filesRoot()), (QStringList{"Docs", "A.sym"}));
    // A folder does not go into its own content.
    EXPECT_FALSE(model.MoveByDrop(model.FindFileNode(docs), model.FindFileNode(inner)));
}

TEST_F(ProjectManagerTest, DroppedFilesSkipDuplicatesAndMakeAProjectWhenNoneIsOpen)
{
    TProjectManagerSources sources;
    int made = 0;
    // The model is still unbound when the files are dropped. The callback has to bind a project
    // before it returns, because the files are added to it right afterwards.
    sources.newProject = [&] {
        ++made;
        model.SetProject(&project);
    };
    model.SetSources(sources);
    // Traced in order: A.sym is added, missing.sym does not exist, the second A.sym is in the
    // project by then, and c.vtr is added. The two that were left out come back in the order they
    // were met.
    const QStringList skipped = model.AddDroppedFiles(
        {dir.filePath(QStringLiteral("A.sym")), dir.filePath(QStringLiteral("missing.sym")),
         dir.filePath(QStringLiteral("A.sym")), dir.filePath(QStringLiteral("c.vtr"))});
    // One project is made for the whole drop, not one per file.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(skipped, (QStringList{dir.filePath(QStringLiteral("missing.sym")), dir.filePath(QStringLiteral("A.sym"))}));
    EXPECT_EQ(captions(filesRoot()), (QStringList{"A.sym", "c.vtr"}));

    // Through the window: foreign data is refused, a file list is taken.
    TProjectManager window;
    window.SetProject(&project);
    QMimeData foreign;
    foreign.setData(QStringLiteral("application/x-other"), "x");
    EXPECT_FALSE(window.Drop(window.Model().Files(), &foreign, nullptr));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("b.sym")))});
    // The item tree is brought to the front first, so that the check below can see the drop switch
    // back to the files.
    window.SetTabIndex(1);
    // No target node is given, and the file is added to the project all the same.
    EXPECT_TRUE(window.Drop(window.Model().Files(), &files, nullptr));
    EXPECT_EQ(window.TabIndex(), 0);
    EXPECT_TRUE(project.containsFile(dir.filePath(QStringLiteral("b.sym"))));
    window.SetProject(nullptr);
}

// The host takes a tool window's edit commands from the window itself and
// falls back to the document window under it only when the tool has none:
// the project manager answers them, every one disabled, and its Delete
// leaves the selected file in the project.
TEST_F(ProjectManagerTest, HostsEditCommandsAreTheWindowsOwnAndAllDisabled)
{
    TProjectManager window;
    addFile("A.sym");
    window.SetProject(&project);
    // The cast starts from a plain QWidget, so the interface has to be found at run time on the
    // window object itself.
    QWidget *form = &window;
    auto *edit = dynamic_cast<IEditCommands *>(form);
    ASSERT_NE(edit, nullptr);
    TProjectTreeModel *files = window.Model().Files();
    // With a file selected, Delete would have something to remove; otherwise the last check would
    // hold for any window.
    window.FilesTreeView()->setCurrentIndex(files->IndexOf(files->Root()->children.front()->children.front().get()));
    for (int32_t command : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) {
        // Starts as true, so a query that leaves the value alone fails the test. The result S_OK
        // matters as much: it says the window has answered, and the host does not turn to the
        // document below.
        bool enabled = true;
        EXPECT_EQ(edit->QueryEditCommandEnabled(command, enabled), S_OK);
        EXPECT_FALSE(enabled) << command;
    }
    // Delete reports success although it does nothing, for the same reason: a failure could send
    // the command on to the document window.
    EXPECT_EQ(edit->Delete(), S_OK);
    EXPECT_NE(project.findFileItem(dir.filePath(QStringLiteral("A.sym"))), nullptr);
    window.SetProject(nullptr);
}

// The tab bar follows the program's style each time the host reports a
// change: flat under the dark style, raised under any other.
TEST_F(ProjectManagerTest, TabBarFollowsTheProgramsStyle)
{
    TProjectManager window;
    bool dark = true;
    TProjectManagerSources sources;
    // Read again at each call through the reference, so changing the variable is enough to change
    // the style.
    sources.darkStyle = [&dark] { return dark; };
    window.Model().SetSources(sources);
    auto *tabs = window.findChild<QTabBar *>();
    ASSERT_NE(tabs, nullptr);
    // Goes there and back again, so that a bar that can change in one direction only would be
    // noticed.
    for (bool style : {true, false, true}) {
        dark = style;
        window.styleChanged();
        EXPECT_EQ(tabs->documentMode(), style);
    }
}

namespace {
// Icons cannot be compared with each other, so they are drawn at one fixed size and compared by
// their pixels. An empty icon gives a null image.
QImage rendered(const QIcon &icon) { return icon.pixmap(24, 24).toImage(); }
} // namespace

// The window's own pictures: each of the 23 is there and drawn apart from
// the others, the toolbar shows New, Add and Remove with theirs, and every
// menu entry carries its action's picture (Duplicate has none).
TEST_F(ProjectManagerTest, ToolbarAndMenusShowTheCommandImages)
{
    QList<QImage> images;
    for (int i = 0; i < PrjMngrCommandImageCount; ++i) {
        const QImage image = rendered(PrjMngrCommandImage(i));
        ASSERT_FALSE(image.isNull()) << i;
        // The new picture is looked for among those before it, so after the loop no two are alike.
        EXPECT_FALSE(images.contains(image)) << i;
        images << image;
    }
    // The count itself is the first number out of range, and it gives an empty icon.
    EXPECT_TRUE(PrjMngrCommandImage(PrjMngrCommandImageCount).isNull());

    TProjectManager window;
    TProjectItem *filter = project.addItem(QStringLiteral("Only"), TProjectItemKind::MessageFilter);
    window.SetProject(&project);
    auto *toolbar = window.findChild<QToolBar *>();
    ASSERT_NE(toolbar, nullptr);
    const struct {
        const char *action;
        // These numbers are positions in the list of pictures collected above.
        int image;
    } toolbarImages[] = {{"ItemNew", 1}, {"ItemAdd", 2}, {"ItemRemove", 4}};
    for (const auto &t : toolbarImages) {
        // The actions are found by object name and have to be children of the toolbar, so both
        // belong to what the test holds fixed.
        auto *action = toolbar->findChild<QAction *>(QString::fromLatin1(t.action));
        ASSERT_NE(action, nullptr) << t.action;
        EXPECT_EQ(rendered(action->icon()), images[t.image]) << t.action;
    }

    TProjectManagerModel &model = window.Model();
    // Two nodes of different kinds are enough to see many entries; the filter's menu is the one
    // that contains Duplicate.
    for (TProjectTreeNode *node : {model.Files()->Root()->children.front().get(), model.FindItemNode(filter)}) {
        ASSERT_NE(node, nullptr);
        // Made without a parent, so the test owns the menu and deletes it.
        std::unique_ptr<QMenu> menu(window.CreateContextMenu(node, nullptr));
        ASSERT_NE(menu, nullptr);
        for (QAction *entry : menu->actions()) {
            if (entry->isSeparator())
                continue;
            const bool none = entry->objectName() == QLatin1String("DuplicateMessageFilter");
            // Checks both directions at once: an entry without its picture fails, and so does
            // Duplicate if it gets one.
            EXPECT_EQ(entry->icon().isNull(), none) << entry->objectName().toStdString();
        }
    }
    window.SetProject(nullptr);
}

namespace {
// Counts the drags the tree starts instead of running one.
class TCountingTree : public TProjectTreeView
{
public:
    int drags = 0;

protected:
    // A real drag would run its own event loop until the drop and hold up the test.
    void startDrag(Qt::DropActions) override { ++drags; }
};
} // namespace

TEST(ProjectTreeView, ADragStartsAfterThreePixels)
{
    // A standard model will do, as its items can be dragged by default and the distance is a
    // matter of the view. It is declared before the tree and so outlives it.
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("Engine.sym")));
    TCountingTree tree;
    tree.setModel(&model);
    // Item views do not start drags unless this is switched on.
    tree.setDragEnabled(true);
    tree.resize(200, 100);
    tree.show();
    const QPoint row = tree.visualRect(model.index(0, 0)).center();
    // Two pixels are still a click, and the third starts the drag, so the limit itself counts as a
    // drag. Qt's own default distance is larger.
    for (const auto &[dx, drags] : {std::pair{2, 0}, std::pair{3, 1}}) {
        tree.drags = 0;
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, row);
        // Built by hand so that the event says the left button is held down; the view does not
        // take a move without a button for a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(row + QPoint(dx, 0)), tree.viewport()->mapToGlobal(QPointF(row + QPoint(dx, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &move);
        // Ends the press, so that the next pass measures its distance from a new starting point.
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, row + QPoint(dx, 0));
        EXPECT_EQ(tree.drags, drags) << dx << " px";
    }
    TProjectManager manager;
    // Ties the behaviour to the window: its item tree is of the class tested above and not a plain
    // tree view.
    EXPECT_TRUE(dynamic_cast<TProjectTreeView *>(manager.ItemsTreeView()));
}
