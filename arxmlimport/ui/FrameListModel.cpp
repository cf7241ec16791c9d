/*
 * Holds one row of ready-made texts and a check mark for each frame and serves them to a table
 * view. SetMatrix copies the texts out of the matrix, so display, sorting and the list of checked
 * names work on the rows alone. Changes to the rows' contents or check marks end in
 * CheckedChanged, from which the dialog updates its buttons.
 */
#include "arxmlimport/ui/FrameListModel.h"

#include "arxmlimport/canmatrix_impl.h"

#include <algorithm>

namespace arxml {

QString TFrameListModel::IdText(int id, bool extended)
{
    // toUpper also turns the suffix into H, and the replacement restores it; hex digits never
    // contain that letter. 0x1A becomes "01Ah", or "0000001Ah" when extended.
    return QStringLiteral("%1h").arg(uint32_t(id), extended ? 8 : 3, 16, QLatin1Char('0')).toUpper().replace(u'H', u'h');
}

int TFrameListModel::CompareTexts(int column, const QString &a, const QString &b)
{
    if (column != ColCanId)
        return a.compare(b);
    bool okA = false, okB = false;
    // The last character, the h suffix, is cut off before parsing: "01Ah" gives 26 and "000001A0h"
    // gives 416, so the first sorts lower although its text is greater.
    const qulonglong x = a.left(a.size() - 1).toULongLong(&okA, 16);
    const qulonglong y = b.left(b.size() - 1).toULongLong(&okB, 16);
    if (!okA || !okB)
        return 0;
    return x < y ? -1 : x > y ? 1 : 0;
}

void TFrameListModel::SetMatrix(const canmatrix::TcanMatrix *matrix)
{
    beginResetModel();
    m_rows.clear();
    if (matrix)
        for (int i = 0; i < matrix->Frames().Count(); ++i) {
            const canmatrix::TcanFrame *f = matrix->Frames().Frame(i);
            Row r;
            r.texts[ColName] = f->Name();
            r.texts[ColCanId] = IdText(f->Id(), f->Extended());
            r.texts[ColType] = f->Extended() ? QStringLiteral("Extended") : QStringLiteral("Standard");
            r.texts[ColComment] = f->Comment();
            m_rows.push_back(r);
        }
    endResetModel();
    emit CheckedChanged();
}

void TFrameListModel::SetAllChecked(bool checked)
{
    for (Row &r : m_rows)
        r.checked = checked;
    // An empty list has no last row to name, so only CheckedChanged is emitted then.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::CheckStateRole});
    emit CheckedChanged();
}

int TFrameListModel::CheckedCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row &r) { return r.checked; }));
}

QStringList TFrameListModel::CheckedNames() const
{
    QStringList names;
    for (const Row &r : m_rows)
        if (r.checked)
            names << r.texts[ColName];
    return names;
}

void TFrameListModel::SetHeaders(const QStringList &headers)
{
    m_headers = headers;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int TFrameListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int TFrameListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TFrameListModel::data(const QModelIndex &index, int role) const
{
    // The cast turns a negative row into a huge number, so one comparison covers both ends.
    if (!index.isValid() || size_t(index.row()) >= m_rows.size())
        return QVariant();
    const Row &r = m_rows[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return r.texts[index.column()];
    if (role == Qt::CheckStateRole && index.column() == ColName)
        return r.checked ? Qt::Checked : Qt::Unchecked;
    return QVariant();
}

bool TFrameListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != ColName || size_t(index.row()) >= m_rows.size())
        return false;
    // Only the full check mark counts; a partial state is stored as unchecked.
    m_rows[size_t(index.row())].checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit CheckedChanged();
    return true;
}

Qt::ItemFlags TFrameListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the name column carries the box, matching the column tests in data and setData.
    if (index.column() == ColName)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TFrameListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections without a text of their own get the base class's default header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TFrameListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged();
    // Equal rows answer false in both directions, as a strict ordering requires, and the stable
    // sort keeps their previous order. Check marks move along, being part of the row.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row &a, const Row &b) {
        const int c = CompareTexts(column, a.texts[column], b.texts[column]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    emit layoutChanged();
}

} // namespace arxml
