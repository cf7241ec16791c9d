#pragma once
// The frames of a cluster as a checkable table: name, CAN ID, type, comment.

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace canmatrix {
class TcanMatrix;
}

namespace arxml {

class TFrameListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { ColName, ColCanId, ColType, ColComment, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    // Every frame of the matrix, checked; null empties the list.
    void SetMatrix(const canmatrix::TcanMatrix *matrix);
    void SetAllChecked(bool checked);
    int CheckedCount() const;
    // The names of the checked frames, in list order.
    QStringList CheckedNames() const;
    void SetHeaders(const QStringList &headers);

    // "%0.8Xh" for extended identifiers, "%0.3Xh" for standard ones.
    static QString IdText(int id, bool extended);
    // Compares two rows' texts of a column: ordinal, the CAN ID by value
    // (texts that are no number compare equal).
    static int CompareTexts(int column, const QString &a, const QString &b);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

signals:
    void CheckedChanged();

private:
    struct Row
    {
        QString texts[ColumnCount];
        bool checked = true;
    };
    std::vector<Row> m_rows;
    QStringList m_headers;
};

} // namespace arxml
