#pragma once
// The conversion wizard's conflict grid: a table over TConflictTable in which only Value
// cells take the selection, the other columns are shaded, a changed row shows a check mark,
// pick lists edit in a combo box, and Up/Down wrap around.

#include <QStyledItemDelegate>
#include <QTableView>

namespace symedit {

class TConflictTable;

class TConflictDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TConflictDelegate(TConflictTable *table, QObject *parent) : QStyledItemDelegate(parent), m_pTable(table) {}
    // With "Ignore existing conflicts": every cell in the light shade.
    void SetIgnored(bool on) { m_fIgnored = on; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    TConflictTable *m_pTable;
    bool m_fIgnored = false;
};

class TConflictGrid : public QTableView
{
    Q_OBJECT
public:
    TConflictGrid(TConflictTable *table, QWidget *parent);
    TConflictDelegate *Delegate() const { return m_pDelegate; }
    void SelectRow(int row);
    int CurrentRow() const { return currentIndex().row(); }

signals:
    // The row whose information the panel shows.
    void RowShown(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TConflictTable *m_pTable;
    TConflictDelegate *m_pDelegate;
};

} // namespace symedit
