/*
 * Shows the elements of a symbol file, or the content of one symbol or multiplexer, as rows of a
 * view with sortable and editable columns. A Show call first sets up the columns from the stored
 * settings and then hands over the rows, since setting columns empties the model. Each row is a
 * kind and an object, and CellText builds the texts on demand. The delegate makes the editors,
 * whose results return through setData under a role that tells text, choice and colour apart and
 * go on to the commit handlers. A refused text reopens its editor.
 */
#include "symedit/ui/ElementList.h"

#include "symedit/model/AppSymbols.h"
#include "common/controls/CachedTextDelegate.h"
#include "symedit/ui/ElementCellTexts.h"
#include "symedit/ui/ListEditRules.h"
#include "symedit/ui/dialogs/ListSorting.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/NodeImages.h"

#include "common/ZentResourceStrings.h"
#include "common/controls/ZentColorBox.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Symbol.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/views/core/IdText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QSet>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QEvent>
#include <QStyle>
#include <QTreeView>

#include <cmath>

namespace symedit {

// Turns per-mille shares of the client width into pixels. Columns with a share of 0 divide what is
// left: at 1000 pixels, {250, 0, 250} gives 250, 500 and 250. Each column ends up at least 20
// wide, so the sum can differ from the client width; FitColumnWidths scales it afterwards.
QVector<int> ColumnPixelWidths(const QVector<int> &perMille, int columns, int clientWidth)
{
    QVector<int> px(columns, 0);
    int sum = 0;
    int zeros = 0;
    for (int i = 0; i < columns && i < perMille.size(); ++i) {
        px[i] = int(std::lround(double(clientWidth) * perMille[i] / 1000.0));
        sum += px[i];
        if (perMille[i] == 0)
            ++zeros;
    }
    // Columns past the end of the shares are counted with the zero ones: {250, 0, 250} for four
    // columns at 1000 pixels splits the remaining 500 into 250 and 250.
    const int missing = std::max(0, columns - int(perMille.size()));
    if (zeros > 0) {
        const int share = (clientWidth - sum) / (zeros + missing);
        // The share is 0 or negative when the fixed columns already fill the width. The open ones
        // then stay at 0 and get their 20 below.
        if (share > 0)
            for (int i = 0; i < columns; ++i)
                if (i >= perMille.size() || perMille[i] == 0)
                    px[i] = share;
    }
    for (int &w : px)
        w = w > 19 ? w : 20;
    return px;
}

namespace {

QVector<int> fitProportionally(const QVector<int> &pixels, int clientWidth)
{
    long long sum = 0;
    for (int w : pixels)
        sum += w;
    // Guards the division below and leaves the widths alone while there is no client width to fit.
    if (sum <= 0 || clientWidth <= 0)
        return pixels;
    QVector<int> out(pixels.size());
    int used = 0;
    for (int i = 0; i < pixels.size(); ++i) {
        // The product is taken in 64 bits so that it cannot overflow an int. The division rounds
        // down, so only the floor of 20 can lift the total above clientWidth. Three equal columns
        // in 100 pixels get 33 each, and the last one then gains the missing 1.
        out[i] = std::max(20, int(pixels[i] * (long long)clientWidth / sum));
        used += out[i];
    }
    if (!out.isEmpty() && used < clientWidth)
        out.last() += clientWidth - used;   // rounding goes to the last column
    return out;
}

// Moves width from columns with room to columns below their minimum and keeps the total unchanged.
// With widths {50, 150} and minimums {80, 60} in 200 pixels, the second column has 90 to spare and
// gives 30, which leaves {80, 120}.
void raiseToMinimums(QVector<int> &widths, const QVector<int> &minimums, int clientWidth)
{
    auto minimumOf = [&](int i) { return i < minimums.size() ? minimums[i] : 0; };
    long long needed = 0;
    for (int i = 0; i < widths.size(); ++i)
        needed += minimumOf(i);
    // When the minimums do not fit together, the proportional widths stay as they are, instead of
    // the first columns being filled at the cost of the last.
    if (needed > clientWidth)
        return;
    for (int i = 0; i < widths.size(); ++i) {
        int lacking = minimumOf(i) - widths[i];
        while (lacking > 0) {
            // The column with the most to spare gives.
            int donor = -1;
            for (int j = 0; j < widths.size(); ++j)
                if (widths[j] > minimumOf(j) && (donor < 0 || widths[j] - minimumOf(j) > widths[donor] - minimumOf(donor)))
                    donor = j;
            if (donor < 0)
                return;
            // Giving stops at the donor's own minimum, so a column raised earlier is not pushed
            // below it again. Each pass covers what is lacking or uses up one donor, so the loop
            // ends.
            const int given = std::min(lacking, widths[donor] - minimumOf(donor));
            widths[donor] -= given;
            widths[i] += given;
            lacking -= given;
        }
    }
}

} // namespace

QVector<int> FitColumnWidths(const QVector<int> &pixels, int clientWidth, const QVector<int> &minimums)
{
    QVector<int> out = fitProportionally(pixels, clientWidth);
    raiseToMinimums(out, minimums, clientWidth);
    return out;
}

// A stored position is checked against the present column count: position 12 in a list of 10
// columns gives -1, which means unsorted.
int SortColumnOf(int sortPosition, int columns) { return sortPosition >= 0 && sortPosition < columns ? sortPosition : -1; }

// The rows are dropped within the same reset, because the old elements would otherwise be read
// with the new column kinds. Rows must therefore be set after the columns.
void TElementListModel::SetColumns(const QStringList &captions, const QVector<TElementListColumnType> &kinds,
                                   const QVector<int> &tags)
{
    beginResetModel();
    m_captions = captions;
    m_kinds = kinds;
    m_tags = tags;
    m_rows.clear();
    endResetModel();
}

void TElementListModel::SetRows(std::vector<TTreeNodeData> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TElementListModel::Clear()
{
    SetColumns({}, {}, {});
    SetEditors({}, {});
}

void TElementListModel::SetEditors(const QVector<TListColumnType> &types, const QVector<QStringList> &items)
{
    m_editTypes = types;
    m_items = items;
}

int TElementListModel::CellColor(const QModelIndex &index) const
{
    const TTreeNodeData *row = Row(index.row());
    if (!row)
        return 0xFEFEFE;
    if (row->Kind() == nkMux)
        return row->_ObjectAsMultiplexer()->Color();
    const TMultiplexor *first = row->Kind() == nkSymbol ? row->_ObjectAsSymbol()->Multiplexors().GetMultiplexor(0) : nullptr;
    return first ? first->Color() : 0xFEFEFE;
}

// Rows are found by the address of their element. The scan goes on after a hit, so an element that
// stands in two rows is repainted in both.
void TElementListModel::RefreshObject(const void *object)
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]._Object() == object)
            emit dataChanged(index(int(i), 0), index(int(i), columnCount() - 1));
}

void TElementListModel::RefreshAll()
{
    // An empty model has no first or last cell to build the range from.
    if (!m_rows.empty() && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

namespace {

bool rowError(const TTreeNodeData &d)
{
    switch (d.Kind()) {
    case nkEnum: return d._ObjectAsEnum()->Error();
    case nkSymbol: return d._ObjectAsSymbol()->Error();
    case nkMux: return d._ObjectAsMultiplexer()->Error();
    case nkVariable:
    case nkVirtualVar: return d._ObjectAsVariable()->Error();
    case nkSignal: return d._ObjectAsSignal()->Error();
    case nkMsgSignal: return d._ObjectAsMessageSignal()->Error();
    default: return false;
    }
}

} // namespace

QVariant TElementListModel::data(const QModelIndex &index, int role) const
{
    const TTreeNodeData *row = Row(index.row());
    if (!row || index.column() >= columnCount())
        return {};
    // Editors start from the same text the cell shows, which lets the delegate compare it with
    // "True" or look it up in a pick list.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return CellText(*row, m_kinds.value(index.column(), ctNone));
    if (role == Qt::DecorationRole && index.column() == 0)
        return NodeImage(TNavigatorTree::IconOf(row->Kind(), rowError(*row)));
    if (role == TNavigatorTree::kIconRole && index.column() == 0)
        return TNavigatorTree::IconOf(row->Kind(), rowError(*row));
    return {};
}

namespace {

// Collects what the edit rules want to know about a cell. Fields not set for the row's kind keep
// their defaults.
TListCell cellOf(int list, const TTreeNodeData &row, int tag, const QString &text)
{
    TListCell c{list, row.Kind(), tag, text};
    switch (row.Kind()) {
    case nkSymbol: {
        const TSymbol *s = row._ObjectAsSymbol();
        c.Receive = s->Direction() == dirReceive;
        c.Fd = s->IsFD();
        // Bits 16 to 23 of a 29-bit J1939 identifier are the PDU format: 0x18FEEE00 gives 0xFE.
        c.PduFormat = (std::uint32_t(s->CANIdAsInt()) >> 16) & 0xFF;
        break;
    }
    case nkVariable:
    case nkVirtualVar: c.DataType = row._ObjectAsVariable()->DataType(); break;
    case nkSignal: c.DataType = row._ObjectAsSignal()->DataType(); break;
    default: break;
    }
    return c;
}

} // namespace

// The view asks for flags while it lays out, also while the model is being reloaded under
// the rows: the element behind a row is read only when an editor is wanted.
Qt::ItemFlags TElementListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // This is the coarse test. CellEditable makes the exact one when the delegate is asked for an
    // editor and again in setData, so a cell flagged here may still refuse.
    if (m_commit && Tag(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TElementListModel::CellEditable(const QModelIndex &index) const
{
    const TTreeNodeData *row = Row(index.row());
    return row && m_commit && index.column() < columnCount()
           && ListCellEditable(cellOf(m_listKind, *row, Tag(index.column()), CellText(*row, Kind(index.column()))));
}

// Hands out the refused text once and then forgets it, so that the next edit of the same cell
// starts from the stored value.
bool TElementListModel::TakeReopenText(const QModelIndex &index, QString &text)
{
    if (!m_reopenIndex.isValid() || m_reopenIndex != index)
        return false;
    text = m_reopenText;
    m_reopenIndex = QPersistentModelIndex();
    return true;
}

namespace {

// Opens an editor only on the cells the list's rules allow: a choice for pick-list columns
// (numbers may be typed for the start and length columns), a colour box for colours, a text
// editor otherwise.
class TCellDelegate : public TCachedTextDelegate
{
public:
    using TCachedTextDelegate::TCachedTextDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *rows = qobject_cast<const TElementListModel *>(index.model());
        // A null editor tells the view not to edit the cell.
        if (!rows || !rows->CellEditable(index))
            return nullptr;
        switch (rows->EditType(index.column())) {
        case lctCombo: {
            const QStringList items = rows->Items(index.column());
            // A pick-list column without entries falls back to typing, as an empty box would offer
            // nothing to choose.
            if (items.isEmpty())
                return QStyledItemDelegate::createEditor(parent, option, index);
            auto *box = new QComboBox(parent);
            box->addItems(items);
            box->setMaxVisibleItems(16);
            static const QSet<int> typed = {17, 18, 35, 36};
            box->setEditable(typed.contains(rows->Tag(index.column())));
            return box;
        }
        case lctCheck: {
            auto *box = new QCheckBox(parent);
            // Without a background of its own the box would let the cell's text show through.
            box->setAutoFillBackground(true);
            return box;
        }
        case lctColor: {
            auto *box = new TzentColorBox(parent);
            box->SetIncludeDefault(false);
            box->setMaxVisibleItems(16);
            // The model's "no colour of its own" leads the list as "Automatic".
            box->insertItem(0, ZentGetResourceString(Doc_Automatic), QVariant::fromValue(TColor(0xFEFEFE)));
            return box;
        }
        default: return QStyledItemDelegate::createEditor(parent, option, index);
        }
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The const is cast away because fetching the refused text also clears it in the model.
        auto *rows = const_cast<TElementListModel *>(qobject_cast<const TElementListModel *>(index.model()));
        // The colour box is tested before the plain combo box, here and in setModelData, so that a
        // colour travels as its value and not as a list position.
        if (auto *colors = qobject_cast<TzentColorBox *>(editor)) {
            colors->SetSelected(TColor(rows->CellColor(index)));
            return;
        }
        if (auto *check = qobject_cast<QCheckBox *>(editor)) {
            check->setChecked(index.data(Qt::EditRole).toString() == QLatin1String("True"));
            return;
        }
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            // A text that is no entry gives -1 and an empty selection. The edit field is filled
            // after this call, since changing the index rewrites it.
            box->setCurrentIndex(box->findText(text));
            if (box->isEditable())
                box->setEditText(text);
            return;
        }
        QString refused;
        auto *line = qobject_cast<QLineEdit *>(editor);
        // A refused text wins over the stored one, so the user goes on from what was typed.
        // TakeReopenText stands last in the condition because a successful call uses the text up.
        if (rows && line && rows->TakeReopenText(index, refused))
            line->setText(refused);
        else if (QString plain; rows && line && identifierEditText(*rows, index, plain))
            line->setText(plain);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    // An identifier cell of the symbols list is edited in its plain form ("100", not "100h").
    static bool identifierEditText(const TElementListModel &rows, const QModelIndex &index, QString &text)
    {
        static const QSet<int> identifiers = {5, 6, 103, 106, 107, 110};
        if (rows.ListKind() != lkSymbols || !identifiers.contains(rows.Tag(index.column())))
            return false;
        const TTreeNodeData *row = rows.Row(index.row());
        const bool extended = row && row->Kind() == nkSymbol && row->_ObjectAsSymbol()->IsExtended();
        text = index.data(Qt::EditRole).toString();
        ConvertIdText(text, 0, rows.Tag(index.column()), extended, false);
        return true;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *colors = qobject_cast<TzentColorBox *>(editor)) {
            model->setData(index, int(colors->Selected()), TElementListModel::kColorRole);
            return;
        }
        if (auto *check = qobject_cast<QCheckBox *>(editor)) {
            model->setData(index, check->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
            return;
        }
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // A typed number that is no entry commits as a number.
            const int at = box->isEditable() && box->findText(box->currentText()) < 0 ? -1 : box->currentIndex();
            // Position and text travel together: a typed "12" that is not in the list goes out as
            // -1 and "12", and the commit handler can tell it from a picked entry.
            model->setData(index, QVariantList{at, box->currentText()}, TElementListModel::kChoiceRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

bool TElementListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const TTreeNodeData *row = Row(index.row());
    // CellEditable also asks for the text commit handler, so choices and colours are refused while
    // only their own handlers are set.
    if (!row || !CellEditable(index))
        return false;
    if (role == kChoiceRole && m_choiceCommit) {
        const QVariantList chosen = value.toList();
        QString text = chosen.value(1).toString();
        m_choiceCommit(*row, Tag(index.column()), chosen.value(0).toInt(), text);
        RefreshObject(row->_Object());
        return true;
    }
    if (role == kColorRole && m_colorCommit) {
        m_colorCommit(*row, Tag(index.column()), value.toInt());
        RefreshObject(row->_Object());
        return true;
    }
    // A choice or colour without its handler ends here too and is refused, not taken as text.
    if (role != Qt::EditRole)
        return false;
    QString text = value.toString();
    // The handler gets the text by reference and may change it. The copy keeps what was typed for
    // the reopened editor.
    const QString typed = text;
    if (!m_commit(*row, Tag(index.column()), text)) {
        m_reopenIndex = index;
        m_reopenText = typed;
        emit ReopenEditor(index);
    }
    // Only the row: the commit names what else depends on the value.
    RefreshObject(row->_Object());
    return true;
}

void TElementListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || m_rows.empty())
        return;
    emit layoutAboutToBeChanged();
    const TElementListColumnType kind = Kind(column);
    const int tag = Tag(column);
    const TListSortOrder o = order == Qt::AscendingOrder ? lsoAscending : lsoDescending;
    // Each cell text is built once per row instead of in every comparison. The rows are copied
    // along with their texts, since m_rows is overwritten from this list afterwards.
    std::vector<std::pair<QString, TTreeNodeData>> keyed;
    keyed.reserve(m_rows.size());
    for (const TTreeNodeData &r : m_rows)
        keyed.emplace_back(CellText(r, kind), r);
    // A stable sort keeps the previous order among equal cells, so sorting by name and then by
    // type leaves the names in order within each type. The direction goes into the comparison, so
    // equal rows are not reversed when descending.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto &a, const auto &b) { return CompareListCells(a.first, b.first, tag, o) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i)
        m_rows[i] = keyed[i].second;
    emit layoutChanged();
}

QVariant TElementListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(section);
    return {};
}

TElementList::TElementList(QTreeView *view, TAppSymbols &model, QObject *parent)
    : QObject(parent), m_view(view), m_model(model), m_rows(this)
{
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setModel(&m_rows);
    m_view->viewport()->installEventFilter(this);
    // A double click goes to the row's node; a click on a selected cell or F2 edits it.
    m_view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_view->setItemDelegate(new TCellDelegate(m_view));
    m_view->header()->setSectionsClickable(true);
    // The view's own sorting stays off; HeaderClicked sorts the model and sets the mark in the
    // header itself.
    connect(m_view->header(), &QHeaderView::sectionClicked, this, &TElementList::HeaderClicked);
    // After the editor that committed has closed.
    connect(&m_rows, &TElementListModel::ReopenEditor, this, [this](const QModelIndex &index) { m_view->edit(index); },
            Qt::QueuedConnection);
}

bool TElementList::eventFilter(QObject *watched, QEvent *event)
{
    // The columns keep their shares of the list's width. The event's kind
    // first: a view on its way out still sends hide and child events here,
    // and may no longer be asked for its viewport then.
    if (event->type() == QEvent::Resize && watched == m_view->viewport())
        applyWidths();
    return QObject::eventFilter(watched, event);
}

void TElementList::applyWidths()
{
    const int columns = m_rows.columnCount();
    if (columns == 0)
        return;
    // The viewport can be very narrow before its first layout. The floor of 100 gives the shares
    // something to work with until a resize event calls this again.
    const int client = std::max(m_view->viewport()->width(), 100);
    QHeaderView *header = m_view->header();
    // Every caption whole, with room for the sort mark beside it.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header)
                        + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    QVector<int> minimums(columns);
    for (int i = 0; i < columns; ++i)
        minimums[i] = header->fontMetrics().horizontalAdvance(m_rows.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString()) + margins;
    // Shares first, then the fit, then the captions. With shares {300, 700} and 500 pixels the
    // columns get 150 and 350; if the captions need 180 and 60, the second gives 30 and the result
    // is 180 and 320.
    const QVector<int> widths = FitColumnWidths(ColumnPixelWidths(m_perMille, columns, client), client, minimums);
    for (int i = columns - 1; i >= 0; --i)
        header->resizeSection(i, widths[i]);
}

void TElementList::Clear()
{
    m_kind = lkNone;
    m_sortColumn = -1;
    // This leaves the model without columns, so applyWidths returns early on later resize events
    // and the shares still stored are not used.
    m_rows.Clear();
    m_view->header()->setVisible(false);
}

void TElementList::setupColumns(TColumnSetId set, int kind)
{
    const TColumnSettings &cs = m_model.Settings();
    m_kind = kind;
    m_set = set;
    m_rows.SetListKind(kind);
    const QStringList captions = cs.ColumnCaptions(set);
    m_rows.SetColumns(captions, cs.ColumnKinds(set), cs.ColumnTags(set));
    QVector<QStringList> items = cs.ColumnItems(set);
    const QVector<int> tags = cs.ColumnTags(set);
    // One slot per caption, so that the enum column below can be filled even if the settings hold
    // fewer item lists.
    items.resize(captions.size());
    // The enum column of a variable list offers "<None>" and the file's enums.
    for (int i = 0; i < tags.size() && i < items.size(); ++i)
        if (tags[i] == 44)
            items[i] = EnumChoiceItems(m_model);
    m_rows.SetEditors(cs.ColumnTypes(set), items);
    QHeaderView *header = m_view->header();
    header->setVisible(kind != lkNone);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(20);
    // Kept for the resize events, which work the widths out again from the shares and not from the
    // last pixels. It must be set before applyWidths, as must the captions in the model.
    m_perMille = cs.ColumnWidths(set);
    applyWidths();
    // A stored sort column that does not exist in this set leaves the list unsorted, and the order
    // is reset with it.
    m_sortColumn = SortColumnOf(cs.ColSetting(set).nSortIdx, int(captions.size()));
    m_sortOrder = m_sortColumn < 0 ? 0 : cs.ColSetting(set).nSortOrder;
}

// The rows in the list's stored sort order, as the last header click left it.
void TElementList::setRows(std::vector<TTreeNodeData> rows)
{
    m_rows.SetRows(std::move(rows));
    QHeaderView *header = m_view->header();
    header->setSortIndicatorShown(m_sortColumn >= 0 && m_sortOrder != lsoNone);
    if (m_sortColumn >= 0 && m_sortOrder != lsoNone) {
        const Qt::SortOrder order = m_sortOrder == lsoAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
        // The indicator is only a mark while the view's sorting is off; the rows are put in order
        // by the sort call that follows.
        header->setSortIndicator(m_sortColumn, order);
        m_rows.sort(m_sortColumn, order);
    }
    // The rows laid out now rather than on the view's zero timer: the list and its header then
    // paint with the page in one pass, not the header twice and the rows in a pass of their own.
    m_view->doItemsLayout();
}

void TElementList::HeaderClicked(int column)
{
    if (m_rows.rowCount() == 0 || column < 0 || column >= m_rows.columnCount())
        return;
    // A click on another column starts the cycle afresh from lsoNone, a click on the current one
    // moves on from its present order.
    const TListSortOrder current = column == m_sortColumn ? TListSortOrder(m_sortOrder) : lsoNone;
    const TListSortOrder next = NextSortOrder(current);
    m_sortColumn = column;
    m_sortOrder = next;
    // Lists 8 and 9 keep no sort state.
    if (m_kind != lkVirtualVars && m_kind != lkSignals) {
        // The order goes into the settings, where setupColumns finds it when this column set is
        // shown again.
        TColSetting &cs = m_model.Settings().ColSetting(m_set);
        cs.nSortIdx = column;
        cs.nSortOrder = next;
    }
    m_view->header()->setSortIndicatorShown(true);
    m_view->header()->setSortIndicator(column, next == lsoAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_rows.sort(column, next == lsoAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Puts edited rows back in their place: setData repaints a row but does not move it.
void TElementList::SortAgain()
{
    if (m_sortColumn >= 0 && m_sortOrder != lsoNone)
        m_rows.sort(m_sortColumn, m_sortOrder == lsoAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The rows hold plain pointers to elements that the model owns, so the list must be filled again
// once one of them is deleted. An empty collection still shows its columns, while a kind not
// handled here clears the list.
void TElementList::ShowRootList(TNodeKind rootKind)
{
    std::vector<TTreeNodeData> rows;
    switch (rootKind) {
    case nkEnums:
        setupColumns(csEnums, lkEnums);
        for (int i = 0; i < m_model.Enums().Count(); ++i)
            rows.emplace_back(nkEnum, m_model.Enums().GetEnum(i));
        break;
    case nkSymbols:
        setupColumns(csSymbols, lkSymbols);
        rows.reserve(size_t(m_model.Count()));
        for (const auto &s : m_model)
            rows.emplace_back(nkSymbol, s.get());
        break;
    case nkVirtualVars:
        setupColumns(csVirtualVars, lkVirtualVars);
        for (int i = 0; i < m_model.VirtualVariables().Count(); ++i)
            rows.emplace_back(nkVirtualVar, m_model.VirtualVariables().GetVariable(i));
        break;
    case nkSignals:
        setupColumns(csSignals, lkSignals);
        for (int i = 0; i < m_model.Signals().Count(); ++i)
            rows.emplace_back(nkSignal, m_model.Signals().GetSignal(i));
        break;
    case nkMsgKeys:
        setupColumns(csMsgKeys, lkMsgKeys);
        for (int i = 0; i < m_model.Keys().MessageCount(); ++i)
            rows.emplace_back(nkMsgKey, m_model.Keys().GetMessageKey(i));
        break;
    case nkMacroKeys:
        setupColumns(csMacroKeys, lkMacroKeys);
        for (int i = 0; i < m_model.Keys().MacroCount(); ++i)
            rows.emplace_back(nkMacroKey, m_model.Keys().GetMacroKey(i));
        break;
    default: Clear(); return;
    }
    setRows(std::move(rows));
}

namespace {

// Variables come first and signals after them, and this order stays unless the list is sorted.
void addMuxContent(std::vector<TTreeNodeData> &rows, TMultiplexor &mux, bool signalsToo)
{
    for (int i = 0; i < mux.Variables().Count(); ++i)
        rows.emplace_back(nkVariable, mux.Variables().GetVariable(i));
    for (int i = 0; signalsToo && i < mux.Signals().Count(); ++i)
        rows.emplace_back(nkMsgSignal, mux.Signals().GetMessageSignal(i));
}

} // namespace

// A multiplexed symbol lists its multiplexers. Any other symbol lists what its first multiplexor
// holds, without showing that multiplexor as a row.
void TElementList::ShowSymbolList(TSymbol &symbol)
{
    // Message signals are listed for kFormat60 files and left out for others.
    const bool signalsToo = m_model.FormatVersionAsInt() == kFormat60;
    std::vector<TTreeNodeData> rows;
    if (symbol.IsMuxSymbol()) {
        setupColumns(csMuxes, lkSymbol);
        for (const auto &m : symbol.Multiplexors())
            rows.emplace_back(nkMux, m.get());
    } else if (symbol.Multiplexors().Count() > 0) {
        TMultiplexor *hidden = symbol.Multiplexors().GetMultiplexor(0);
        addMuxContent(rows, *hidden, signalsToo);
        // With nothing to list the header disappears as well, unlike in ShowMultiplexerList, which
        // keeps its columns for an empty multiplexer.
        if (rows.empty()) {
            Clear();
            return;
        }
        setupColumns(csVariables, lkSymbol);
    } else {
        Clear();
        return;
    }
    setRows(std::move(rows));
}

void TElementList::ShowMultiplexerList(TMultiplexor &mux)
{
    // This is the column set ShowSymbolList uses for a plain symbol, so the two share widths and
    // sort order. Variables and message signals fit in one list because CellText looks the tag up
    // by row kind: the start column is 35 for the former and 320 for the latter.
    setupColumns(csVariables, lkMux);
    std::vector<TTreeNodeData> rows;
    addMuxContent(rows, mux, m_model.FormatVersionAsInt() == kFormat60);
    setRows(std::move(rows));
}

} // namespace symedit
