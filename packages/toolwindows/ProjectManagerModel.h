// The project manager's two trees (files; items) over a bound project, with
// the expanded-state lists and the reactions to project and application
// events. Plain logic without widgets: the window shows the two models.
#pragma once

#include "packages/toolwindows/ExpandedList.h"
#include "packages/toolwindows/ProjectManagerSources.h"
#include "packages/toolwindows/ProjectTreeModel.h"
#include "projectsystem/ProjectEvents.h"

#include <QHash>
#include <QObject>

class TProject;
class TProjectItem;
class TProjectItems;

// Fixed images of the trees.
namespace PrjMngrImage {
enum : int {
    Project = 0, MessageFiltersGroup = 1, MessageFilterEnabled = 2, MessageFilterDisabled = 4,
    ConnectionsGroup = 5, ConnectionUsable = 6, ConnectionInvalid = 8, ConnectionDisabled = 9,
    ConnectionFiltered = 10, FolderClosed = 11, FolderOpen = 12, Shortcuts = 13, Shortcut = 14,
    ActiveSymbolsGroup = 15, Multiplexer = 16, Variable = 17, Symbol = 18, VBSMacro = 19, MacroSub = 20,
    StandardMacro = 21, Signal = 22, VirtualSignal = 23, FixedCount = 24
};
}

// Group ids of the item tree.
namespace PrjMngrGroup {
enum : std::uint8_t { Connections = 1, MessageFilters = 2, Macros = 3, ActiveSymbols = 5, Signals = 6 };
}

class TProjectManagerModel : public QObject, public IVTProjectEventSink
{
    Q_OBJECT

public:
    static constexpr int kLazySignalLimit = 250;

    explicit TProjectManagerModel(QObject *parent = nullptr);
    ~TProjectManagerModel() override;

    void SetSources(TProjectManagerSources sources) { m_sources = std::move(sources); }
    const TProjectManagerSources &Sources() const { return m_sources; }

    // Binds a project (or none) and rebuilds; the same project keeps its one
    // event connection.
    void SetProject(TProject *project);
    TProject *Project() const { return m_project; }
    void DoUpdate();

    TProjectTreeModel *Files() { return &m_files; }
    TProjectTreeModel *Items() { return &m_items; }
    bool IsUpdating() const { return m_fUpdating; }
    // The view sets it while it expands nodes from the stored state.
    void SetUpdating(bool on) { m_fUpdating = on; }

    TExpandedList &ExpandedFolders() { return m_expandedFolders; }
    TExpandedList &ExpandedItems() { return m_expandedItems; }

    // Called by the view when the user expands or collapses a node.
    void NodeExpanded(TProjectTreeModel *tree, TProjectTreeNode *node);
    void NodeCollapsed(TProjectTreeModel *tree, TProjectTreeNode *node);

    TProjectTreeNode *DoAddItem(TProjectItem *item);
    void DoRemoveItem(TProjectItem *item);
    void EnumConnections();
    void EnumMessageFilters();
    void UpdateConnections();
    void UpdateMessageFilters();
    void EnumMacros();
    void EnumActiveSymbols(QObject *excluded = nullptr);
    void EnumSignals();
    void DoEnumSignals();
    void UpdateSymbolsFilesActiveState();

    TProjectTreeNode *FindFileNode(const TProjectItem *item) const;
    TProjectTreeNode *FindItemNode(const TProjectItem *item) const;
    TProjectTreeNode *FindItemsMainNode(std::uint8_t id) const;
    int GetProjectItemImageIndex(const TProjectItem *item);
    int GetFileTypeImage(const QString &fileName);
    // Pictures of the fixed images and of the file types added at run time.
    QIcon Image(int index) const;
    // The comment of a VBS macro file: the text behind "'FILE DESCRIPTION:"
    // in its first line, when the file has at least two lines.
    static QString MacroFileDescription(const QString &fileName);
    void SortFiles();

    // What a node hands over when dragged: a format and its text; format 0
    // when the node cannot be dragged.
    struct TDragPayload
    {
        int format = 0;
        QString text;
    };
    TDragPayload DragPayload(const TProjectTreeNode *node) const;
    // Files dropped from outside: added one by one, those the project holds
    // or that do not exist skipped (returned); without a project one is made.
    QStringList AddDroppedFiles(const QStringList &paths);
    // Moves a dragged file or folder node into the container of the target
    // node; false when the target takes nothing.
    bool MoveByDrop(TProjectTreeNode *dragged, TProjectTreeNode *target);

    // True while the window's user command (or the host's) adds something:
    // the added node is selected.
    bool m_fUserAction = false;
    bool m_fRenaming = false;

    // Application events.
    void OnProjectOpen(TProject *project) { SetProject(project); }
    void OnProjectClose() { SetProject(nullptr); }
    void OnSymbolsActivate();
    void OnSymbolsDeactivated(QObject *symbols);

    // IVTProjectEventSink
    void Opened() override { DoUpdate(); }
    void Renamed(const QString &oldName) override;
    void ItemAdded(TProjectItem *item) override;
    void ItemRemoved(TProjectItem *item) override;
    void ItemRenamed(TProjectItem *item, const QString &oldName) override;
    void ItemChanged(TProjectItem *item) override;

signals:
    // A full rebuild begins: the views note their top rows.
    void aboutToRebuild();
    // A full rebuild ended: the views expand the flagged nodes.
    void rebuilt();
    // A node should be selected and its tree shown.
    void showNode(TProjectTreeModel *tree, TProjectTreeNode *node);

private:
    void outputItems(TProjectTreeModel *tree, TProjectTreeNode *node, TProjectItems *items);
    TProjectTreeNode *findParentNode(TProjectTreeModel *tree, const TProjectItems *collection) const;
    TProjectTreeNode *findItemNodeIn(const TProjectTreeModel &tree, const TProjectItem *item) const;
    void enumGroup(std::uint8_t id, TProjectItem &container);
    void fillPending(TProjectTreeNode *node);
    void enumSymbols(TProjectTreeNode *node);
    void enumVBSMacroFile(TProjectTreeNode *node);
    QString rootCaption() const;
    TProjectTreeModel *treeOf(TProjectTreeNode *node);

    TProject *m_project = nullptr;
    TProjectManagerSources m_sources;
    TProjectTreeModel m_files;
    TProjectTreeModel m_items;
    TExpandedList m_expandedFolders;
    TExpandedList m_expandedItems;
    bool m_fUpdating = false;
    QHash<QString, int> m_fileTypeImages; // lower-case extension -> image
    QList<QIcon> m_images;
};
