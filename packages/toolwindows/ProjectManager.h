// The project manager tool window: the file tree and the item tree of the
// bound project on two tabs, over TProjectManagerModel.
#pragma once

#include <array>

#include "common/vtcore/ToolClient.h"
#include "packages/toolwindows/DisabledEditCommands.h"
#include "packages/toolwindows/ProjectManagerCommands.h"
#include "packages/toolwindows/ProjectManagerModel.h"
#include "common/WindowContentIntf.h"

class QMenu;
class QMimeData;
class QTabBar;
class QToolBar;
class QTreeView;
class QStackedWidget;

class TProjectManager : public TToolClient, public IPersistentWindow, public TDisabledEditCommands
{
    Q_OBJECT

public:
    explicit TProjectManager(QWidget *parent = nullptr);
    ~TProjectManager() override;

    QString GetIdent() const override { return QStringLiteral("PrjMngr"); }
    QString GetObjectKind() const override;
    bool AreMultipleInstancesAllowed() const override { return false; }

    TProjectManagerModel &Model() { return m_model; }
    TProjectManagerCommands &Commands() { return m_commands; }
    // The node selected in the shown tree, or null.
    TProjectTreeNode *SelectedNode() const;
    // The context menu of a node: the commands this window runs itself.
    QMenu *CreateContextMenu(TProjectTreeNode *node, QWidget *parent);
    void SetProject(TProject *project)
    {
        m_model.SetProject(project);
        UpdateActions();
    }
    // A virtual folder in the file tree's selected folder (or the project),
    // its caption opened for editing; false when none was made.
    bool NewFolder();
    // The toolbar's entries enabled by the selected node.
    void UpdateActions();
    void DoUpdate() { m_model.DoUpdate(); }
    // Selects the node of an item in its tree and shows that tree.
    bool ShowProjectFile(const TProjectItem *file);
    bool ShowProjectItem(const TProjectItem *item);

    QTreeView *FilesTreeView() const { return m_files; }
    QToolBar *ToolBar() const { return m_toolbar; }
    QTreeView *ItemsTreeView() const { return m_items; }
    int TabIndex() const;
    void SetTabIndex(int index);
    // "Dark" gives the flat tab bar.
    void SetDarkStyle(bool dark);

    // A drop on a tree: the window's own file or folder node moves into the
    // target's container; files from outside are added to the project.
    bool Drop(TProjectTreeModel *tree, const QMimeData *data, TProjectTreeNode *target);

    // IPersistentWindow: "TabIndex", "ExpandedFolders", "ExpandedItems".
    void OnLoadLayout(IStorageFile *storage) override;
    void OnSaveLayout(IStorageFile *storage) override;
    // The expanded captions of a tree in display order, without its root.
    QString ExpandedCaptions(QTreeView *view) const;


protected:
    bool OnTranslateAccelerator(QKeyCombination key) override;
    void OnUpdateDisplay() override { DoUpdate(); }
    // The tab bar follows the program's style.
    void OnStyleChanged() override;
    void OnReleaseReferences() override { m_model.SetProject(nullptr); }

private:
    void installDragAndDrop(TProjectTreeModel *tree);
    void applyExpanded(QTreeView *view, TProjectTreeModel *tree);
    void restoreTopRows();
    void selectNode(TProjectTreeModel *tree, TProjectTreeNode *node);
    void selectionChanged(QTreeView *view);
    TProjectTreeModel *treeOfView(QTreeView *view);

    void runAction(const QString &name, TProjectTreeNode *node);
    QTreeView *activeView() const;

    TProjectManagerModel m_model;
    TProjectManagerCommands m_commands{m_model};
    QTabBar *m_tabs = nullptr;
    QToolBar *m_toolbar = nullptr;
    QStackedWidget *m_stack = nullptr;
    QTreeView *m_files = nullptr;
    QTreeView *m_items = nullptr;
    TProjectTreeNode *m_dragNode = nullptr;
    // The top rows of the file and item trees noted before a rebuild.
    std::array<int, 2> m_topRows{-1, -1};
    // Set while the window goes: the properties window may be gone already.
    bool m_closing = false;
};
