#pragma once
// The DBC window's message list: a table over the model's messages with a
// check box in the first column, formatted only when a row is painted, and
// a sort map (message indexes in display order) kept by a stable sort.

#include "addins/dbc/core/GlobalDekl.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <vector>

namespace dbc {
class TDBCFile;
}

enum TzentSortOrder { psoNone, psoDown, psoUp };

class TDbcMessageModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { colMessage, colCanId, colPgn, colPriority, colSource, colDestination, colType, colComment };

    explicit TDbcMessageModel(QObject *parent = nullptr);

    // Null detaches. Reset re-reads the message count and the sort map.
    void SetFile(dbc::TDBCFile *file);
    dbc::TDBCFile *File() const { return m_file; }
    void Reset();
    // No rows until the next Reset: a worker is replacing the model.
    void Detach();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // By the header: the sorted column reverses, another starts ascending.
    void sort(int column, Qt::SortOrder order) override;

    // The text of a cell as the list shows it.
    static QString CellText(const dbc::TSymbol &symbol, int column);
    // Whether a row carries the warning image.
    bool HasWarning(const dbc::TSymbol &symbol) const;

    // Header click: the column's next order (psoUp first, then reversed).
    void ClickColumn(int column);
    void SortBy(int column, TzentSortOrder order);
    int SortColumn() const { return m_sortColumn; }
    TzentSortOrder SortOrder() const { return m_sortOrder; }

    // Toggles (or sets) the messages of display rows; every message.
    void SetChecked(const QList<int> &rows, bool checked);
    void ToggleChecked(const QList<int> &rows);
    void SetAllChecked(bool checked);
    int CheckedCount() const { return m_checked; }
    int MessageCount() const { return int(m_sortMap.size()); }
    // The message index shown in a display row.
    int MessageAt(int row) const { return m_sortMap.at(size_t(row)); }

    void SetWarningIcon(const QIcon &icon) { m_warning = icon; }
    // The column titles follow the language.
    void RetranslateHeader();

signals:
    // The ticked messages changed (by the user or select all/none).
    void CheckedChanged();

private:
    const dbc::TSymbol &symbolAt(int row) const;
    void countChecked();
    void sortByText(bool byName, bool down);

    // Whether the model may be read: a file that no worker is replacing.
    bool live() const { return m_file && !m_detached; }

    dbc::TDBCFile *m_file = nullptr;
    bool m_detached = false;
    std::vector<int> m_sortMap;
    int m_sortColumn = colMessage;
    TzentSortOrder m_sortOrder = psoUp;
    int m_checked = 0;
    QIcon m_warning;
};
