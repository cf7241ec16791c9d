#pragma once

// The tree of the nets configuration as a Qt item model: one row per entry
// below the (hidden) computer, the columns Object, Info and, when shown,
// Handle and Binding. Nets can be dragged onto hardware by the rules of
// TNetConfiguration; the delegate draws captions with the entries' fonts,
// images and drop-target highlight.

#include <QAbstractItemModel>
#include <QStyledItemDelegate>

namespace NetConfig {

class TListEntr;
class TNetConfiguration;

class TNetTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { ObjectColumn, InfoColumn, HandleColumn, BindingColumn };

    explicit TNetTreeModel(TNetConfiguration &cfg, QObject *parent = nullptr);

    void SetColumns(bool handles, bool binding);
    int ColumnKind(int column) const;
    int HandleColumnIndex() const { return m_handles ? 2 : -1; }
    int BindingColumnIndex() const { return m_binding ? (m_handles ? 3 : 2) : -1; }
    // Builds the rows anew (the tree changed shape).
    void Reset();
    TListEntr *Entry(const QModelIndex &index) const;
    QModelIndex IndexOf(TListEntr *entry, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    // The net moved by the last drop, for the view to select.
    TListEntr *LastDropped() const { return m_lastDropped; }

private:
    TListEntr *Root() const;
    TListEntr *DraggedOf(const QMimeData *data) const;

    TNetConfiguration &m_cfg;
    bool m_handles = false, m_binding = false;
    TListEntr *m_lastDropped = nullptr;
};

class TNetTreeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace NetConfig
