/*
 * Gathers signal rows from a trace source piece by piece, serves them as a table with check boxes
 * and narrows that table by a search text. Scan appends rows and remembers by pointer the
 * multiplexers already handled, so successive calls can cover one trace. Check marks live in the
 * model's rows; the filter passes its changes through to them.
 */
#include "veltrix/symbols/ui/SignalsExportModel.h"

#include "veltrix/symbols/ui/SignalsExportTexts.h"

#include <algorithm>

QString TSignalsExportModel::NameOf(const TSignalExportRow &row) const
{
    if (m_mode == 1)
        return row.fullName;
    // A signal without a long name shows its short name in mode 2, as in mode 0.
    if (m_mode == 2 && !row.longName.isEmpty())
        return row.longName;
    return row.shortName;
}

QVariant TSignalsExportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TSignalExportRow &r = m_rows[size_t(index.row())];
    if (index.column() == 0) {
        if (role == Qt::DisplayRole)
            return NameOf(r);
        if (role == Qt::CheckStateRole)
            return r.selected ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ToolTipRole)
            return r.fullName;
    } else if (role == Qt::DisplayRole) {
        return r.spn > 0 ? QString::number(r.spn) : QString();
    }
    return {};
}

QVariant TSignalsExportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? ZentGetResourceString(DlgSignalsExport_NameColumn) : QStringLiteral("SPN");
}

Qt::ItemFlags TSignalsExportModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TSignalsExportModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0)
        return false;
    m_rows[size_t(index.row())].selected = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

void TSignalsExportModel::Scan(ISignalsExportSource &source, int from, int to, const QStringList &preselected)
{
    to = std::min(to, source.EntryCount());
    std::vector<TSignalExportRow> found;
    for (int i = from; i < to; ++i) {
        const void *mux = source.MuxOf(i);
        if (!mux || std::find(m_seen.begin(), m_seen.end(), mux) != m_seen.end())
            continue;
        // Noted before its rows are asked for, so a multiplexer without signals is not asked again
        // at its next entry.
        m_seen.push_back(mux);
        for (TSignalExportRow &r : source.RowsOf(i)) {
            r.mux = mux;
            r.selected = preselected.contains(r.fullName, Qt::CaseInsensitive);
            found.push_back(std::move(r));
        }
    }
    if (found.empty())
        return;
    // The first row with an SPN above 0 turns the second column on for good. Inserting rows cannot
    // announce a new column, so that one batch goes in under a model reset.
    const bool j1939 = m_j1939 || std::any_of(found.begin(), found.end(), [](const auto &r) { return r.spn > 0; });
    if (j1939 != m_j1939) {
        beginResetModel();
        m_j1939 = true;
        m_rows.insert(m_rows.end(), found.begin(), found.end());
        endResetModel();
        return;
    }
    // The last row is inclusive: 3 new rows after 10 are announced as 10 to 12. An empty batch has
    // returned above, as it would give 10 to 9.
    beginInsertRows({}, rowCount(), rowCount() + int(found.size()) - 1);
    m_rows.insert(m_rows.end(), found.begin(), found.end());
    endInsertRows();
}

int TSignalsExportModel::SelectedCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const auto &r) { return r.selected; }));
}

void TSignalsExportFilter::SetSearchText(const QString &text)
{
    m_text = text;
    invalidateFilter();
}

bool TSignalsExportFilter::filterAcceptsRow(int row, const QModelIndex &) const
{
    if (m_text.isEmpty())
        return true;
    auto *m = qobject_cast<TSignalsExportModel *>(sourceModel());
    if (!m || row >= int(m->Rows().size()))
        return false;
    const TSignalExportRow &r = m->Rows()[size_t(row)];
    // The SPN matches on any part of its digits: 12 finds 5123.
    return m->NameOf(r).contains(m_text, Qt::CaseInsensitive) ||
           (r.spn > 0 && QString::number(r.spn).contains(m_text));
}

void TSignalsExportFilter::SetShownChecked(bool checked)
{
    // The filter does not look at check marks, so the shown rows stay the same while the loop
    // runs.
    for (int i = 0; i < rowCount(); ++i)
        setData(index(i, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}
