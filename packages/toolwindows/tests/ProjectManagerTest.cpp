// The project manager's trees over a real project: what they hold, their
// order and images, the reactions to project events, the lazy signal list
// and the expanded-state lists kept by the window.
#include "packages/toolwindows/ProjectManager.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItemKinds.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &text = "x\n")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QStringList captions(TProjectTreeNode *node)
{
    QStringList out;
    for (auto &c : node->children)
        out << c->caption;
    return out;
}

TProjectTreeNode *child(TProjectTreeNode *node, const QString &caption)
{
    for (auto &c : node->children)
        if (c->caption == caption)
            return c.get();
    return nullptr;
}

class ProjectManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToolWindowsTexts::ApplyLanguage(QStringLiteral("enu"));
        project.setName(QStringLiteral("Demo"));
        for (const char *name : {"b.sym", "A.sym", "c.vtr"})
            writeFile(dir.filePath(QString::fromLatin1(name)));
    }
    TProjectItem *addFile(const char *name)
    {
        return project.addItem(dir.filePath(QString::fromLatin1(name)), TProjectItemKind::File);
    }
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
        EXPECT_FALSE(only.data);
    }
}

TEST_F(ProjectManagerTest, TreesHoldFilesFoldersAndTheFiveGroupsInOrder)
{
    addFile("b.sym");
    addFile("c.vtr");
    addFile("A.sym");
    writeFile(dir.filePath(QStringLiteral("gone.trc")));
    project.addItem(dir.filePath(QStringLiteral("gone.trc")), TProjectItemKind::File);
    QFile::remove(dir.filePath(QStringLiteral("gone.trc")));
    project.addItem(QStringLiteral("Docs"), TProjectItemKind::VirtualFolder);
    project.addItem(QStringLiteral("CAN1"), TProjectItemKind::Connection);
    project.addItem(QStringLiteral("CAN2"), TProjectItemKind::Connection);
    project.addItem(QStringLiteral("Only 100"), TProjectItemKind::MessageFilter);
    TProjectManagerSources sources;
    sources.connectionImage = [](const QString &name) {
        return name == QLatin1String("CAN2") ? PrjMngrImage::ConnectionFiltered : PrjMngrImage::ConnectionUsable;
    };
    model.SetSources(sources);
    model.SetProject(&project);

    EXPECT_EQ(filesRoot()->caption, QStringLiteral("Project 'Demo'"));
    EXPECT_EQ(filesRoot()->image, PrjMngrImage::Project);
    // A virtual folder first, then the files by caption ignoring case.
    EXPECT_EQ(captions(filesRoot()), (QStringList{"Docs", "A.sym", "b.sym", "c.vtr", "gone.trc"}));
    // The second .sym file reuses the image made for the first.
    EXPECT_EQ(child(filesRoot(), "A.sym")->image, child(filesRoot(), "b.sym")->image);
    EXPECT_NE(child(filesRoot(), "A.sym")->image, child(filesRoot(), "c.vtr")->image);
    EXPECT_GE(child(filesRoot(), "A.sym")->image, int(PrjMngrImage::FixedCount));
    EXPECT_EQ(child(filesRoot(), "Docs")->image, PrjMngrImage::FolderClosed);
    // A missing file keeps no size or date and is marked invalid.
    const TPrjMngrTreeNodeData *gone = child(filesRoot(), "gone.trc")->data.get();
    EXPECT_EQ(gone->State(), nsInvalid);
    EXPECT_TRUE(gone->FileSize().isEmpty());
    EXPECT_EQ(child(filesRoot(), "b.sym")->data->State(), nsDefault);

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
    QSignalSpy shown(&model, &TProjectManagerModel::showNode);
    TProjectItem *script = addFile("b.sym");
    ASSERT_TRUE(child(filesRoot(), "b.sym"));
    EXPECT_EQ(shown.count(), 0); // added by a script: the selection stays
    EXPECT_EQ(filesRoot()->children.size(), 1u);

    model.m_fUserAction = true;
    addFile("c.vtr");
    model.m_fUserAction = false;
    EXPECT_EQ(shown.count(), 1);

    TProjectItem *conn = project.addItem(QStringLiteral("CAN1"), TProjectItemKind::Connection);
    EXPECT_TRUE(model.FindItemNode(conn));
    EXPECT_FALSE(model.FindFileNode(conn));
    project.removeItem(conn);
    EXPECT_FALSE(model.FindItemNode(conn));

    project.removeItem(script);
    EXPECT_EQ(captions(filesRoot()), QStringList{"c.vtr"});

    project.setName(QStringLiteral("Renamed"));
    EXPECT_EQ(filesRoot()->caption, QStringLiteral("Project 'Renamed'"));
    EXPECT_EQ(itemsRoot()->caption, QStringLiteral("Project 'Renamed'"));

    model.SetProject(nullptr);
    project.addItem(dir.filePath(QStringLiteral("A.sym")), TProjectItemKind::File);
    EXPECT_EQ(model.Files()->Root()->children.front()->caption, QStringLiteral("(no project open)"));
}

TEST_F(ProjectManagerTest, MoreThan250SignalsWaitForTheFirstExpansion)
{
    for (int count : {250, 251}) {
        QList<TPrjMngrSignal> list;
        for (int i = 0; i < count; ++i)
            list << TPrjMngrSignal{QStringLiteral("s%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Bus.s%1").arg(i),
                                   QString(), i % 2 == 0, nullptr};
        TProjectManagerSources sources;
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
            EXPECT_TRUE(model.Items()->hasChildren(index));
            ASSERT_TRUE(model.Items()->canFetchMore(index));
            model.Items()->fetchMore(index);
            EXPECT_EQ(group->children.size(), 251u);
        }
        model.SetProject(nullptr);
    }
}

TEST_F(ProjectManagerTest, MacroGroupListsExistingFilesWithTheirDescription)
{
    const QString described = dir.filePath(QStringLiteral("Tools.vtm"));
    writeFile(described, "'File description: Test \nSub Run()\nEnd Sub\n");
    const QString oneLine = dir.filePath(QStringLiteral("One.vtm"));
    writeFile(oneLine, "'FILE DESCRIPTION: Nothing");
    project.addMacro(described);
    project.addMacro(oneLine);
    project.addMacro(dir.filePath(QStringLiteral("Deleted.vtm")));
    TProjectManagerSources sources;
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
    TProjectItem *sub = project.addItem(QStringLiteral("Sub"), TProjectItemKind::VirtualFolder);
    TProjectItem *subsystem = project.addItem(QStringLiteral("Subsystem"), TProjectItemKind::VirtualFolder);
    ASSERT_TRUE(sub && subsystem);
    sub->projectItemsRequired().addFile(dir.filePath(QStringLiteral("A.sym")));
    subsystem->projectItemsRequired().addFile(dir.filePath(QStringLiteral("b.sym")));
    window.SetProject(&project);
    TProjectManagerModel &m = window.Model();
    QTreeView *files = window.FilesTreeView();
    EXPECT_TRUE(files->isExpanded(files->model()->index(0, 0))); // the root
    EXPECT_EQ(m.ExpandedFolders().Text(), QString());

    for (TProjectItem *folder : {sub, subsystem})
        files->expand(m.Files()->IndexOf(m.FindFileNode(folder)));
    EXPECT_EQ(m.ExpandedFolders().Text(), QStringLiteral("Sub,Subsystem"));
    EXPECT_EQ(m.FindFileNode(sub)->image, PrjMngrImage::FolderOpen);
    files->collapse(m.Files()->IndexOf(m.FindFileNode(sub)));
    EXPECT_EQ(m.ExpandedFolders().Text(), QStringLiteral("Subsystem"));
    EXPECT_EQ(m.FindFileNode(sub)->image, PrjMngrImage::FolderClosed);

    window.DoUpdate();
    EXPECT_TRUE(files->isExpanded(m.Files()->IndexOf(m.FindFileNode(subsystem))));
    EXPECT_FALSE(files->isExpanded(m.Files()->IndexOf(m.FindFileNode(sub))));
    EXPECT_EQ(window.ExpandedCaptions(files), QStringLiteral("Subsystem"));

    // The tab bar shows the item tree; a file shown from outside switches back.
    window.SetTabIndex(1);
    EXPECT_EQ(window.TabIndex(), 1);
    EXPECT_TRUE(window.ShowProjectFile(sub->projectItems()->item(1)));
    EXPECT_EQ(window.TabIndex(), 0);
    EXPECT_EQ(m.Files()->NodeOf(files->currentIndex())->caption, QStringLiteral("A.sym"));
    window.SetProject(nullptr);
}
