/*
 * Backs the DBC window's message table by mapping display rows onto the messages held in a
 * TDBCFile. A row is looked up through m_sortMap, which holds indexes into GlSyms; sorting
 * permutes that map and leaves the file's own order alone. Ticks live in the messages themselves
 * as fSelected, so they survive sorting, while m_checked caches their count. SetFile or Reset must
 * fill the map before rows appear, and Detach empties it while the file is being replaced. SortBy
 * and the ticking methods check live() before they touch the file.
 */
#include "addins/dbc/ui/DbcMessageModel.h"

#include "addins/dbc/core/File_Impl.h"
#include "addins/dbc/ui/DbcAddInTexts.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>

using namespace dbc;

namespace {

bool isJ1939(const TSymbol &s) { return s.Type_ == ftJ1939PG; }
int pduFormat(qint64 id) { return int((id >> 16) & 0xFF); }
// PDU formats from 240 up keep the low byte as part of the PGN; below that the byte is a
// destination address and is masked out. 0x18FEF100 has format 0xFE and gives 0xFEF1, while
// 0x18EA21FE has format 0xEA and gives 0xEA00.
qint64 pgnOf(qint64 id) { return (id >> 8) & (pduFormat(id) >= 240 ? 0x3FFFF : 0x3FF00); }
int priorityOf(qint64 id) { return int((id >> 26) & 7); }
int sourceOf(qint64 id) { return int(id & 0xFF); }
int destinationOf(qint64 id) { return pduFormat(id) >= 240 ? 255 : int((id >> 8) & 0xFF); }

QString hex(qint64 value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0')) + QLatin1Char('h');
}

QString typeText(const TSymbol &s)
{
    switch (s.Type_) {
    case ftStandardCAN: return QStringLiteral("Standard");
    case ftExtendedCAN: return QStringLiteral("Extended");
    case ftJ1939PG: return QStringLiteral("J1939PG");
    case ftStandardCAN_FD: return QStringLiteral("FD Standard");
    case ftExtendedCAN_FD: return QStringLiteral("FD Extended");
    default: return s.fExtended ? QStringLiteral("Extended") : QStringLiteral("Standard");
    }
}

// The number a numeric column compares; -1 for non-J1939 rows in the J1939 columns.
qint64 numericKey(const TSymbol &s, int column)
{
    const qint64 id = s.nCanID;
    switch (column) {
    case TDbcMessageModel::colCanId: return id;
    case TDbcMessageModel::colPgn: return isJ1939(s) ? pgnOf(id) : -1;
    case TDbcMessageModel::colPriority: return isJ1939(s) ? priorityOf(id) : -1;
    case TDbcMessageModel::colSource: return isJ1939(s) ? sourceOf(id) : -1;
    case TDbcMessageModel::colDestination: return isJ1939(s) ? destinationOf(id) : -1;
    case TDbcMessageModel::colType: return s.Type_;
    default: return 0;
    }
}

// headerData indexes this table by section, so its order has to follow the Column enum.
const TResStringRec *const kHeaders[] = {
    &dbcaddin::DlgCANdbForm_ColumnMsg,      &dbcaddin::DlgCANdbForm_ColumnCanID,
    &dbcaddin::DlgCANdbForm_ColumnPGN,      &dbcaddin::DlgCANdbForm_ColumnPriority,
    &dbcaddin::DlgCANdbForm_ColumnSource,   &dbcaddin::DlgCANdbForm_ColumnDestination,
    &dbcaddin::DlgCANdbForm_ColumnType,     &dbcaddin::DlgCANdbForm_ColumnComment,
};

} // namespace

TDbcMessageModel::TDbcMessageModel(QObject *parent) : QAbstractTableModel(parent) {}

// The model keeps the bare pointer and does not delete it, so the file has to outlive its use
// here.
void TDbcMessageModel::SetFile(TDBCFile *file)
{
    m_file = file;
    Reset();
}

void TDbcMessageModel::Detach()
{
    beginResetModel();
    // m_file stays set, so a later Reset can list the same file again; until then live() is false.
    m_detached = true;
    m_sortMap.clear();
    m_checked = 0;
    endResetModel();
}

void TDbcMessageModel::Reset()
{
    beginResetModel();
    // Cleared before SortBy and countChecked, which would otherwise see live() as false and leave
    // the list unsorted with a count of zero.
    m_detached = false;
    m_sortMap.resize(m_file ? m_file->SymbolObjects().GlSyms.size() : 0);
    // Starting from file order means messages with equal keys stay in that order after the sort
    // below.
    std::iota(m_sortMap.begin(), m_sortMap.end(), 0);
    endResetModel();
    SortBy(m_sortColumn, m_sortOrder);
    countChecked();
}

// Neither the file pointer nor the row is checked here. data() tests the row against rowCount()
// first, and an empty map, as after Detach, lets no row through.
const TSymbol &TDbcMessageModel::symbolAt(int row) const
{
    return m_file->SymbolObjects().GlSyms[size_t(m_sortMap[size_t(row)])];
}

int TDbcMessageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sortMap.size());
}

int TDbcMessageModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kColumnCount; }

QString TDbcMessageModel::CellText(const TSymbol &s, int column)
{
    const qint64 id = s.nCanID;
    switch (column) {
    case colMessage: return s.sName;
    case colCanId: return hex(id, s.fExtended ? 8 : 3);
    case colPgn: return isJ1939(s) ? hex(pgnOf(id), 4) : QStringLiteral("-");
    case colPriority: return isJ1939(s) ? QString::number(priorityOf(id)) : QStringLiteral("-");
    case colSource: return isJ1939(s) ? SourceAddressText(sourceOf(id), true) : QStringLiteral("-");
    case colDestination: return isJ1939(s) ? DestinationAddressText(destinationOf(id), true) : QStringLiteral("-");
    case colType: return typeText(s);
    case colComment: return s.sComment;
    default: return QString();
    }
}

bool TDbcMessageModel::HasWarning(const TSymbol &s) const
{
    return (isJ1939(s) && !(m_file && m_file->J1939Supported())) || s.Mux.MuxType == mtExtMux;
}

QVariant TDbcMessageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TSymbol &s = symbolAt(index.row());
    switch (role) {
    case Qt::DisplayRole: return CellText(s, index.column());
    case Qt::CheckStateRole:
        return index.column() == colMessage ? QVariant(s.fSelected ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::DecorationRole:
        return index.column() == colMessage && HasWarning(s) ? QVariant(m_warning) : QVariant();
    default: return {};
    }
}

bool TDbcMessageModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != colMessage)
        return false;
    // Goes through SetChecked so that the count and both signals stay in step with the tick; a
    // value other than Qt::Checked, partial included, unticks.
    SetChecked({index.row()}, value.toInt() == Qt::Checked);
    return true;
}

QVariant TDbcMessageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return ZentGetResourceString(*kHeaders[section]);
}

Qt::ItemFlags TDbcMessageModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == colMessage)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void TDbcMessageModel::sort(int column, Qt::SortOrder order)
{
    SortBy(column, order == Qt::AscendingOrder ? psoUp : psoDown);
}

void TDbcMessageModel::ClickColumn(int column)
{
    const TzentSortOrder order = column == m_sortColumn && m_sortOrder == psoUp ? psoDown : psoUp;
    SortBy(column, order);
}

// Ordinal text order (UTF-16 code units, as QString::compare) without a
// pass through the records per comparison: the texts are gathered into one
// buffer, the prefix all of them share is skipped, and the next four code
// units make a 64-bit key; only equal keys compare the texts themselves.
void TDbcMessageModel::sortByText(bool byName, bool down)
{
    const std::vector<TSymbol> &syms = m_file->SymbolObjects().GlSyms;
    const auto textOf = [&](size_t i) -> const QString & { return byName ? syms[i].sName : syms[i].sComment; };
    // The extra last entry marks the end of the buffer, so text i spans begin[i] to begin[i + 1]
    // with no special case for the last message.
    std::vector<qsizetype> begin(syms.size() + 1);
    qsizetype total = 0;
    for (size_t i = 0; i < syms.size(); ++i) {
        begin[i] = total;
        total += textOf(i).size();
    }
    begin[syms.size()] = total;
    std::u16string buffer(size_t(total), u'\0');
    for (size_t i = 0; i < syms.size(); ++i)
        std::copy_n(reinterpret_cast<const char16_t *>(textOf(i).constData()), textOf(i).size(),
                    buffer.begin() + begin[i]);
    const auto view = [&](int i) {
        return std::u16string_view(buffer.data() + begin[size_t(i)], size_t(begin[size_t(i) + 1] - begin[size_t(i)]));
    };
    // The prefix length can only shrink and ends no longer than the shortest text, which keeps the
    // later substr(shared) in range. One empty text brings it to 0 and ends the loop.
    size_t shared = syms.empty() ? 0 : view(0).size();
    for (size_t i = 1; i < syms.size() && shared > 0; ++i) {
        const std::u16string_view a = view(0), b = view(int(i));
        size_t k = 0;
        while (k < shared && k < b.size() && a[k] == b[k])
            ++k;
        shared = k;
    }
    struct TItem
    {
        std::uint64_t key;
        int message;
    };
    std::vector<TItem> items(m_sortMap.size());
    for (size_t r = 0; r < m_sortMap.size(); ++r) {
        const std::u16string_view t = view(m_sortMap[r]);
        // Positions past the end count as 0, so a shorter text comes first: with just Msg_1 and
        // Msg_12 the shared prefix is five units, and the keys are 0 and the code of '2' shifted
        // left by 48.
        std::uint64_t key = 0;
        for (size_t k = 0; k < 4; ++k)
            key = (key << 16) | (shared + k < t.size() ? t[shared + k] : 0);
        items[r] = {key, m_sortMap[r]};
    }
    const auto less = [&](const TItem &a, const TItem &b) {
        if (a.key != b.key)
            return a.key < b.key;
        return view(a.message).substr(shared) < view(b.message).substr(shared);
    };
    // Descending swaps the arguments instead of negating the result: equal texts still compare as
    // equal, so the stable sort keeps their current order in both directions.
    if (down)
        std::stable_sort(items.begin(), items.end(), [&](const TItem &a, const TItem &b) { return less(b, a); });
    else
        std::stable_sort(items.begin(), items.end(), less);
    for (size_t r = 0; r < items.size(); ++r)
        m_sortMap[r] = items[r].message;
}

void TDbcMessageModel::SortBy(int column, TzentSortOrder order)
{
    if (column < 0 || column >= kColumnCount)
        return;
    // Stored before the live() check, so a column chosen while the model is detached takes effect
    // at the next Reset.
    m_sortColumn = column;
    m_sortOrder = order == psoNone ? psoUp : order;
    if (!live())
        return;
    emit layoutAboutToBeChanged();
    const std::vector<TSymbol> &syms = m_file->SymbolObjects().GlSyms;
    const bool down = m_sortOrder == psoDown;
    if (column == colMessage || column == colComment) {
        sortByText(column == colMessage, down);
    } else {
        // Keys first: a comparison then reads two integers, not two records.
        std::vector<qint64> keys(syms.size());
        // The keys are indexed by message, not by row, because that is what m_sortMap holds. The
        // sort starts from the present order, so the previous sort decides between equal keys.
        for (size_t i = 0; i < syms.size(); ++i)
            keys[i] = numericKey(syms[i], column);
        std::stable_sort(m_sortMap.begin(), m_sortMap.end(), [&](int a, int b) {
            return down ? keys[size_t(a)] > keys[size_t(b)] : keys[size_t(a)] < keys[size_t(b)];
        });
    }
    emit layoutChanged();
}

void TDbcMessageModel::SetChecked(const QList<int> &rows, bool checked)
{
    if (!live())
        return;
    for (int row : rows)
        if (row >= 0 && row < rowCount())
            m_file->SymbolObjects().GlSyms[size_t(m_sortMap[size_t(row)])].fSelected = checked;
    // Recounting all messages, rather than adjusting by the rows given, keeps repeated or already
    // ticked rows from being counted twice.
    countChecked();
    if (!rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit CheckedChanged();
}

// Each row flips on its own, so a mixed selection is inverted, not made uniform, and a row listed
// twice ends as it began.
void TDbcMessageModel::ToggleChecked(const QList<int> &rows)
{
    if (!live())
        return;
    for (int row : rows)
        if (row >= 0 && row < rowCount()) {
            TSymbol &s = m_file->SymbolObjects().GlSyms[size_t(m_sortMap[size_t(row)])];
            s.fSelected = !s.fSelected;
        }
    countChecked();
    if (!rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit CheckedChanged();
}

void TDbcMessageModel::SetAllChecked(bool checked)
{
    if (!live())
        return;
    for (TSymbol &s : m_file->SymbolObjects().GlSyms)
        s.fSelected = checked;
    countChecked();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit CheckedChanged();
}

void TDbcMessageModel::countChecked()
{
    m_checked = 0;
    // A detached model counts as zero ticks without reading the messages, which may be changing at
    // that moment.
    if (live())
        for (const TSymbol &s : m_file->SymbolObjects().GlSyms)
            m_checked += s.fSelected ? 1 : 0;
}

void TDbcMessageModel::RetranslateHeader() { emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1); }
