// One tree of the project manager as a Qt item model: nodes with caption,
// image, node data and children. Nodes may announce children they do not
// hold yet (an expand button); the first fetch asks the owner to fill them.
#pragma once

#include "packages/toolwindows/TreeNodeData.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>
#include <memory>
#include <vector>

struct TProjectTreeNode
{
    QString caption;
    int image = -1;
    std::unique_ptr<TPrjMngrTreeNodeData> data;
    TProjectTreeNode *parent = nullptr;
    std::vector<std::unique_ptr<TProjectTreeNode>> children;
    bool childrenPending = false; // shows an expand button before it has children
    bool expanded = false;        // the view expands the node when it appears
    int depth() const;
    int row() const;
};

class TProjectTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // The node data's state (TTreeNodeState) for the state markers.
    static constexpr int StateRole = Qt::UserRole + 1;
    explicit TProjectTreeModel(QObject *parent = nullptr);
    ~TProjectTreeModel() override;

    // The invisible root; its children are the top-level nodes.
    TProjectTreeNode *Root() { return &m_root; }
    void Clear();
    TProjectTreeNode *AddNode(TProjectTreeNode *parent, const QString &caption, int image,
                              std::unique_ptr<TPrjMngrTreeNodeData> data);
    void DeleteNode(TProjectTreeNode *node);
    void DeleteChildren(TProjectTreeNode *node);
    void SetCaption(TProjectTreeNode *node, const QString &caption);
    void SetImage(TProjectTreeNode *node, int image);
    void SetChildrenPending(TProjectTreeNode *node, bool pending);
    // Sorts the children of node (recursively when asked) with a
    // less-than of two nodes.
    using TLess = std::function<bool(const TProjectTreeNode &, const TProjectTreeNode &)>;
    void SortChildren(TProjectTreeNode *node, const TLess &less, bool recursive);
    // All nodes in display order (depth first, in child order).
    std::vector<TProjectTreeNode *> AllNodes() const;
    int NodeCount() const;

    QModelIndex IndexOf(const TProjectTreeNode *node) const;
    TProjectTreeNode *NodeOf(const QModelIndex &index) const;

    // Image index to picture, and the lazy filling of pending nodes.
    std::function<QIcon(int image)> imageProvider;
    std::function<void(TProjectTreeNode *node)> fillPending;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // In-place editing of captions, filled by the window.
    std::function<bool(const TProjectTreeNode *)> canEdit;
    std::function<QString(const TProjectTreeNode *)> editText;
    std::function<bool(TProjectTreeNode *, const QString &)> commitEdit;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // Drag and drop hooks filled by the window.
    std::function<QMimeData *(const QModelIndexList &)> makeMimeData;
    std::function<bool(const QMimeData *, const QModelIndex &target)> dropMimeDataHook;
    std::function<QStringList()> mimeTypesHook;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    QStringList mimeTypes() const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }

private:
    void sortRec(TProjectTreeNode *node, const TLess &less, bool recursive);
    TProjectTreeNode m_root;
};
