#pragma once
// The message key variable values dialog (format 3.1): one row per variable of a multiplexer
// with its name, value, data type and range; values are edited in place and encoded into a
// copy of the key, which OK hands back.

#include "symedit/ui/dialogs/KeyValues.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>

#include <memory>

#include <QTableView>

namespace symedit {

class TKeyValuesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum { colName, colValue, colDataType, colRange, colCount };
    explicit TKeyValuesModel(TKeyValues &values, QObject *parent = nullptr) : QAbstractTableModel(parent), m_values(values) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A refused value shows the message only when reportRefusal is set (Enter); otherwise the
    // cell silently shows the current value again.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    TKeyValues &Values() const { return m_values; }
    bool reportRefusal = false;

private:
    TKeyValues &m_values;
};

// The value cells' editor: a drop-down of the pick list where the variable has one.
class TKeyValueDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TKeyValueDelegate(TKeyValuesModel &model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    TKeyValuesModel &m_model;
};

// The grid, telling whether a cell is being edited.
class TValueGrid : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;
    bool Editing() const { return state() == EditingState; }
};

class TEditVariablesDlg : public QDialog
{
    Q_OBJECT
public:
    TEditVariablesDlg(const TMessageKey &key, const TMultiplexor *mux, QWidget *parent = nullptr);

    const TMessageKey &Key() const { return m_values.Key(); }
    TValueGrid *ValueEditor() const { return m_grid; }
    TKeyValuesModel *Model() const { return m_model; }
    bool Editing() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void selectRow(int row);

    TKeyValues m_values;
    TKeyValuesModel *m_model = nullptr;
    TValueGrid *m_grid = nullptr;
};

// Edits the key's values for the multiplexer; on OK copies the edited key back and returns true.
bool EditMessageKeyValues(QWidget *owner, TMessageKey &key, const TMultiplexor *mux);

} // namespace symedit
