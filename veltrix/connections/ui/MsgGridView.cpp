/*
 * Shows a message list as a table and turns mouse, wheel and keyboard input into operations on
 * that list. The model keeps a row count and fetches each row from the list when a cell is asked
 * for; its extra roles tell the delegate which cells need their own painting. The view finds the
 * row and cell area under the mouse through the list's hit test and acts on the result. List and
 * view refer to each other, and the model and the list must use the same column set, so columns
 * are exchanged through SetColumns. The list and the columns are held by reference and have to
 * outlive their use here.
 */
#include "veltrix/connections/ui/MsgGridView.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/MsgList.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/RcvMsg.h"
#include "veltrix/connections/VariablesEditor.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/connections/XmtDrop.h"
#include "veltrix/connections/ui/RcvListCells.h"
#include "veltrix/connections/ui/XmtListCells.h"

#include <QApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QToolTip>

namespace {
constexpr int kMultiLineRole = Qt::UserRole + 1;  // the row's line count
constexpr int kExpandRole = Qt::UserRole + 2;     // 0 none, 1 collapsed, 2 expanded
constexpr int kVariablesRole = Qt::UserRole + 3; // a data cell of decoded lines
constexpr int kPauseBoxRole = Qt::UserRole + 4; // 0 none, 1 paused, 2 running
constexpr int kTimingButtonRole = Qt::UserRole + 5; // the timing-error button is shown
constexpr int kTypeFlagsRole = Qt::UserRole + 6;    // the type column's flags, for the icons
// Room kept free at the left of a cell for the expand box or the pause box; the text starts behind
// it.
constexpr int kExpandBoxWidth = 18;

// Null unless the row has both a symbol and a multiplexer. The variables role and paintVariables
// both ask here, so they agree on which rows are decoded.
IConnectionSymbols *symbolsOf(const TBaseMessage &row)
{
    return row.Symbol() && row.Multiplexer() ? row.RowSymbols() : nullptr;
}

// Two digits for each byte with blanks between: the bytes 1 and 171 give "01 AB". No data gives an
// empty text.
QString hexLine(const TMsgBuff &m)
{
    QString text;
    for (int i = 0; i < m.DataLength(); ++i)
        text += QStringLiteral("%1 ").arg(m.GetData8(i), 2, 16, QLatin1Char('0')).toUpper();
    return text.trimmed();
}

void drawBox(QPainter &p, const QRect &box, bool plus)
{
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so the box is
    // made smaller to stay inside.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    const int y = box.center().y(), x = box.center().x();
    p.drawLine(box.left() + 2, y, box.right() - 3, y);
    if (plus)
        p.drawLine(x, box.top() + 2, x, box.bottom() - 3);
}

// Draws a filled triangle, faint when there is nothing to scroll to. It leaves the painter's pen
// and brush changed, so the caller has to save and restore them.
void drawArrow(QPainter &p, const QRect &box, bool up, bool enabled, const QColor &colour)
{
    const int cx = box.center().x(), top = box.top() + 3, bottom = box.bottom() - 3;
    const QPolygon triangle = up ? QPolygon({QPoint(cx, top), QPoint(box.left() + 2, bottom), QPoint(box.right() - 2, bottom)})
                                 : QPolygon({QPoint(cx, bottom), QPoint(box.left() + 2, top), QPoint(box.right() - 2, top)});
    QColor c = colour;
    if (!enabled)
        c.setAlpha(80);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(triangle);
}

// The one hint of all message grids, and where the last one was shown: a
// mouse that rests within 2 pixels of that place after it went away does
// not bring it back.
struct THintState {
    QString text;
    QPoint point{-100, -100};
    bool remembered = false;
};
// One object for the whole program, so moving from one grid to another still counts as the same
// hint.
THintState &hintState()
{
    static THintState state;
    return state;
}
} // namespace

TMsgGridModel::TMsgGridModel(TMsgList &list, TMsgListColumns &columns, QObject *parent)
    : QAbstractTableModel(parent), m_list(list), m_columns(&columns)
{
}

// A table's cells have no children, so a valid parent gets 0 here and for the columns.
int TMsgGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }
int TMsgGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_columns->Count(); }

QVariant TMsgGridModel::data(const QModelIndex &index, int role) const
{
    TBaseMessage *row = m_list.Row(index.row());
    const TMsgListColumnType type = m_columns->ColumnIndexToColumnType(index.column());
    // There can be a table line without a message behind it: the placeholder line of an empty
    // list, or a line whose row is gone before setRows has run.
    if (!row) {
        // An empty list shows "-" in its first cell.
        if (role == Qt::DisplayRole && index.row() == 0 && index.column() == 0 && m_list.IsEmpty())
            return QStringLiteral("-");
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: {
        bool red = false;
        // The transmit texts are asked first; a cell they do not handle gets the receive text.
        if (QString text; XmtCellText(*row, type, text))
            return text;
        return RcvCellText(*row, type, index.row(), &red);
    }
    case Qt::ForegroundRole: {
        if (type == ctSymbol) {
            const QColor c = MultiplexerColour(*row);
            return c.isValid() ? QVariant(c) : QVariant();
        }
        // The text is worked out again just for its red flag, as Qt asks for text and colour
        // separately.
        bool red = false;
        RcvCellText(*row, type, index.row(), &red);
        return red ? QVariant(QColor(255, 0, 0)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return int((type == ctBus ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    case kMultiLineRole:
        return row->LineCount();
    case kExpandRole:
        return type == ctData && row->CanExpand() ? (row->IsExpanded() ? 2 : 1) : 0;
    case kPauseBoxRole:
        return XmtPauseBoxState(*row, type);
    case kTypeFlagsRole:
        return type == ctType ? QVariant(row->GetTypeFlags()) : QVariant();
    case kTimingButtonRole: {
        // Only a receive list has timing errors; for another list the cast gives null and no
        // button is shown.
        auto *rcv = type == ctTimingErrors ? dynamic_cast<TRcvMessages *>(&m_list) : nullptr;
        return rcv && rcv->ShowsTimingErrorButton(*row);
    }
    case kVariablesRole:
        // Remote requests carry no data to decode, so they keep the plain cell text.
        return type == ctData && symbolsOf(*row) != nullptr && !row->MsgBuff().IsRTR();
    default:
        return {};
    }
}

QVariant TMsgGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return ColumnTypeCaption(m_columns->ColumnIndexToColumnType(section));
}

void TMsgGridModel::setRows(int count)
{
    if (count == m_rows)
        return;
    if (count > m_rows) {
        beginInsertRows({}, m_rows, count - 1);
        m_rows = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, m_rows - 1);
        m_rows = count;
        endRemoveRows();
    }
}

// Repaints a row from firstCol to its last column; a negative firstCol means the whole row.
void TMsgGridModel::cellsChanged(int row, int firstCol)
{
    if (row < 0 || row >= m_rows || columnCount() == 0)
        return;
    emit dataChanged(index(row, std::max(firstCol, 0)), index(row, columnCount() - 1));
}

// The reset also makes the view lay out its column widths again, through the connection to
// modelReset.
void TMsgGridModel::resetColumns()
{
    beginResetModel();
    endResetModel();
}

// Picks the painter for a cell, the special ones first. Decoded variables come before the expand
// box, since paintVariables draws that box itself. The model is cast without a check, so the view
// must use TMsgGridModel directly, with no proxy model between.
void TMsgGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.data(kVariablesRole).toBool()) {
        auto *model = static_cast<const TMsgGridModel *>(index.model());
        if (TBaseMessage *row = model->list().Row(index.row())) {
            paintVariables(painter, option, model->list(), *row);
            return;
        }
    }
    if (const QVariant flags = index.data(kTypeFlagsRole); flags.isValid()) {
        // If the line is too low for the icons, the cell falls through to the normal text
        // painting.
        if (paintTypeIcons(painter, option, flags.toUInt()))
            return;
    }
    if (index.data(kTimingButtonRole).toBool()) {
        paintTimingButton(painter, option, index);
        return;
    }
    if (const int pause = index.data(kPauseBoxRole).toInt()) {
        paintPauseBox(painter, option, index, pause == 2);
        return;
    }
    const int expand = index.data(kExpandRole).toInt();
    if (expand == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // A data cell of a row that can expand: the box, then the lines beside it.
    QStyleOptionViewItem rest(option);
    rest.rect.setLeft(option.rect.left() + kExpandBoxWidth);
    QStyledItemDelegate::paint(painter, rest, index);
    const QRect box(option.rect.left() + 2, option.rect.top() + 2, 11, 11);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawRect(box);
    painter->drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
    if (expand == 1)
        painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    painter->restore();
}

// Draws one small frame for each type flag and returns false, with nothing drawn, if the caller
// should paint the text instead.
bool TMsgGridDelegate::paintTypeIcons(QPainter *painter, const QStyleOptionViewItem &option, uint32_t flags) const
{
    const std::vector<TTypeIcon> icons = TypeIcons(flags);
    QFont font = option.font;
    // Three quarters of the list's font, but no less than 5 points. A font set in pixels reports a
    // negative point size and ends up at 5 too.
    font.setPointSizeF(std::max(5.0, font.pointSizeF() * 0.75));
    const QFontMetrics fm(font);
    const int height = fm.height() + 2;
    const QRect area = option.rect.adjusted(2, 1, -1, -1);
    // Too low a line for the icons: the type text (drawn by the caller).
    if (height > area.height())
        return false;
    drawBackground(painter, option);
    // True although there are no icons: the empty background is the finished cell, and no text
    // must follow.
    if (icons.empty())
        return true;
    const bool selected = option.state & QStyle::State_Selected;
    const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const int dots = fm.horizontalAdvance(QStringLiteral("..."));
    painter->save();
    painter->setFont(font);
    painter->setClipRect(option.rect);
    int x = area.left();
    // Centred on the first text line and not on the whole cell, which may be several lines high.
    const int top = area.top() + (std::min(area.height(), QFontMetrics(option.font).height()) - height) / 2;
    for (size_t i = 0; i < icons.size(); ++i) {
        const int w = fm.horizontalAdvance(icons[i].text) + 6;
        const bool last = i + 1 == icons.size();
        // Each icon but the last must leave room for "...", so the dots always have their place.
        // With the right edge at 99 and dots 9 wide, a middle icon has to end by 89, the last one
        // by 100.
        if (x + w > area.right() + 1 - (last ? 0 : dots + 2)) {
            painter->setPen(text);
            painter->drawText(QRect(x, top, dots + 2, height), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("..."));
            break;
        }
        QColor c = text;
        if (!icons[i].enabled)
            c.setAlpha(90);
        painter->setPen(c);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRect(x, top, w - 1, height - 1), 3, 3);
        painter->drawText(QRect(x, top, w, height), Qt::AlignCenter, icons[i].text);
        x += w + 2;
    }
    painter->restore();
    return true;
}

// The cell's background and selection as the style draws them, no text.
void TMsgGridDelegate::drawBackground(QPainter *painter, const QStyleOptionViewItem &option) const
{
    QStyleOptionViewItem plain(option);
    plain.text.clear();
    plain.features &= ~QStyleOptionViewItem::HasDisplay;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
}

void TMsgGridDelegate::paintTimingButton(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    auto *model = static_cast<const TMsgGridModel *>(index.model());
    // The unchecked cast holds because the role is true for a TRcvMessages list only.
    auto &list = static_cast<TRcvMessages &>(model->list());
    const QRect box = list.TimingErrorButtonRect(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 0, 0));
    painter->drawEllipse(box.adjusted(0, 0, -1, -1));
    painter->setPen(Qt::white);
    QFont font = option.font;
    font.setBold(true);
    font.setPixelSize(std::max(6, box.height() - 2));
    painter->setFont(font);
    painter->drawText(box, Qt::AlignCenter, QStringLiteral("?"));
    painter->restore();
}

void TMsgGridDelegate::paintPauseBox(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                                     bool ticked) const
{
    auto *model = static_cast<const TMsgGridModel *>(index.model());
    auto *list = dynamic_cast<TXmtMessages *>(&model->list());
    if (!list) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell is painted moved to the right by the box width, then the check box goes into the
    // gap. A tick means that the message is running.
    QStyleOptionViewItem rest(option);
    rest.rect.setLeft(option.rect.left() + kExpandBoxWidth);
    QStyledItemDelegate::paint(painter, rest, index);
    QStyleOptionButton box;
    box.rect = list->PauseBoxRect(option.rect);
    box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    box.palette = option.palette;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

// Paints the raw bytes, if wanted, and below them the variables as names and values in two
// columns. It also writes to the row: the data is marked as up to date, and the name width and
// value offset are stored as they were drawn.
void TMsgGridDelegate::paintVariables(QPainter *painter, const QStyleOptionViewItem &option, TMsgList &list,
                                      TBaseMessage &row) const
{
    drawBackground(painter, option);

    IConnectionSymbols *symbols = symbolsOf(row);
    if (!symbols)
        return;
    const bool selected = option.state & QStyle::State_Selected;
    const QColor textColour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QFontMetrics fm(option.font);
    const int line = std::max(1, list.LineHeight());
    QRect area = option.rect.adjusted(2, 1, -1, -1);
    painter->save();
    painter->setFont(option.font);
    painter->setClipRect(option.rect);
    int top = area.top();
    int lineCount = row.LineCount();
    if (row.ShowSymbolsAndHex()) {
        const QRect hex(area.left() - 1, top, area.width() + 1, line);
        if (!selected && row.VisibleVariablesCount() > 0)
            painter->fillRect(hex, QColor::fromRgb(list.BkDimmedColor()));
        painter->setPen(textColour);
        const QString bytes = row.MsgBuff().DataLength() == 0 ? ZentGetResourceString(MsgList_NoData) : hexLine(row.MsgBuff());
        painter->drawText(hex.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          fm.elidedText(bytes, Qt::ElideRight, hex.width() - 2));
        // The raw bytes take one of the row's lines: a row of 4 lines leaves 3 for variables. At
        // least one is kept.
        top += line;
        lineCount = std::max(1, lineCount - 1);
    }
    QString names, values;
    DataCellLines(*symbols, row, lineCount, names, values);
    row.SetDataInvalid(false);
    painter->setPen(textColour);
    const int buttonTop = top + list.ButtonTop() - 1;
    if (row.CanExpand()) {
        drawBox(*painter, QRect(QPoint(option.rect.left() + list.ButtonLeft(), buttonTop), list.ButtonSize()),
                !row.IsExpanded());
        area.setLeft(area.left() + kExpandBoxWidth);
    }
    if (row.NeedsMoreLines()) {
        // Lines still hidden below: with 10 required, 4 shown and the first shown being number 2,
        // it is 4. The down arrow is faint when none are left, the up arrow when the first line is
        // 0.
        const int more = row.LinesRequired() - row.LineCount() - row.FirstDataLine();
        painter->save();
        drawArrow(*painter, QRect(QPoint(area.right() - 12, buttonTop - 1), list.ButtonSize()), true,
                  row.FirstDataLine() > 0, textColour);
        drawArrow(*painter, QRect(QPoint(area.right() - 12, area.bottom() - 12), list.ButtonSize()), false, more > 0,
                  textColour);
        painter->restore();
        // Keeps the text clear of the arrows at the right edge.
        area.setRight(area.right() - 18);
    }
    // Name and value lines belong together by position. If there are fewer values than names, the
    // remaining names are drawn alone.
    const QStringList nameLines = names.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    const QStringList valueLines = values.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    // The widest name sets the width for all of them, so the values line up. It is limited to the
    // cell, and longer names are shortened with dots.
    int width = 0;
    for (const QString &n : nameLines)
        width = std::max(width, fm.horizontalAdvance(n));
    width = std::min(width, std::max(0, area.width()));
    row.SetDataTextWidth(width);
    row.SetValueTextOffset(fm.horizontalAdvance(QStringLiteral(" = ")));
    for (int i = 0; i < int(nameLines.size()); ++i) {
        const int y = top + i * line;
        painter->drawText(QRect(area.left(), y, width, line), Qt::AlignLeft | Qt::AlignTop,
                          fm.elidedText(nameLines[i], Qt::ElideRight, width));
        if (i < int(valueLines.size())) {
            const QRect v(area.left() + width, y, std::max(0, area.right() - area.left() - width), line);
            painter->drawText(v, Qt::AlignLeft | Qt::AlignTop, fm.elidedText(valueLines[i], Qt::ElideRight, v.width()));
        }
    }
    painter->restore();
}

void TMsgGridModel::setColumns(TMsgListColumns &columns)
{
    // The new set may have a different number of columns, so the whole model is reset. The pointer
    // changes between begin and end, and the view then fits the widths to the new columns.
    beginResetModel();
    m_columns = &columns;
    endResetModel();
}

// Model and list get the same set, as the hit test combines the model's column types with the
// list's geometry. The rows are updated last, when both have it.
void TMsgGridView::SetColumns(TMsgListColumns &columns)
{
    m_model.setColumns(columns);
    m_list.SetColumns(&columns);
    m_list.UpdateRows(true);
}

TMsgGridView::TMsgGridView(TMsgList &list, TMsgListColumns &columns, QWidget *parent)
    : QTableView(parent), m_list(list), m_model(list, columns)
{
    setModel(&m_model);
    setItemDelegate(&m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Allows very low rows; the style's own minimum could otherwise be higher than a small font
    // needs.
    verticalHeader()->setMinimumSectionSize(4);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setShowGrid(true);
    // Without tracking, moves arrive only while a button is held, and the hints and the hand
    // cursor would not work.
    setMouseTracking(true);
    m_scrollTimer.setSingleShot(false);
    connect(&m_scrollTimer, &QTimer::timeout, this, &TMsgGridView::dataScrollTick);
    // The list learns its columns and its grid here; the destructor takes both back.
    m_list.SetColumns(&columns);
    m_list.SetGrid(this);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &TMsgGridView::ApplyColumnWidths);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TMsgGridView::sectionResized);
    // The sorted column's caption needs room for the arrow too.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &TMsgGridView::ApplyColumnWidths);
    ApplyColumnWidths();
}

// Shares the viewport's width among the columns. Runs after a resize, a model reset and a change
// of the sort arrow, as each of them can change the room or the floor of a column.
void TMsgGridView::ApplyColumnWidths()
{
    TMsgListColumns &columns = m_model.columns();
    columns.CorrectColumnPermille();
    QHeaderView *header = horizontalHeader();
    // Each caption's own width is the floor, so no heading is cut in a narrow window.
    std::vector<int> captions;
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    const int arrow = style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margins;
    for (int i = 0; i < header->count(); ++i) {
        const QString caption = m_model.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        const bool sorted = header->isSortIndicatorShown() && header->sortIndicatorSection() == i;
        // The sorted column's floor includes the arrow, so the arrow does not cover the caption.
        captions.push_back(header->fontMetrics().horizontalAdvance(caption) + margins + (sorted ? arrow : 0));
    }
    const std::vector<int> widths = columns.FitWidths(viewport()->width(), captions);
    // Tells sectionResized that these changes are not a drag by the user; they would otherwise be
    // stored as the user's widths.
    m_laying = true;
    for (int i = 0; i < int(widths.size()) && i < horizontalHeader()->count(); ++i)
        horizontalHeader()->resizeSection(i, widths[size_t(i)]);
    m_laying = false;
}

void TMsgGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    ApplyColumnWidths();
}

// Hands the widths of all sections to the columns together with the viewport width they were set
// at.
void TMsgGridView::sectionResized()
{
    // Only a drag of the user: the header also resizes its last section
    // whenever the view changes size.
    if (m_laying || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    QHeaderView *header = horizontalHeader();
    std::vector<int> widths;
    for (int i = 0; i < header->count(); ++i)
        widths.push_back(header->sectionSize(i));
    m_model.columns().TakeSectionWidths(widths, viewport()->width());
}

TMsgGridView::~TMsgGridView()
{
    // A window that rebuilds its grid makes the new one first: the list keeps that one.
    if (m_list.Grid() != this)
        return;
    // The list must not keep pointers to a view that is gone.
    m_list.SetGrid(nullptr);
    m_list.SetColumns(nullptr);
}

int TMsgGridView::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }
void TMsgGridView::ApplyAppearance(const TListAppearance &a)
{
    // The header is a control of its own and keeps the window's font.
    const QFont headerFont = horizontalHeader()->font();
    // A header without a font of its own takes over the view's, so its font is saved before and
    // set again after.
    setFont(a.font);
    horizontalHeader()->setFont(headerFont);
    QPalette p = palette();
    auto take = [&p](QPalette::ColorRole role, const QColor &c) {
        if (c.isValid())
            p.setColor(role, c);
    };
    take(QPalette::Text, a.text);
    take(QPalette::Base, a.back);
    take(QPalette::HighlightedText, a.selectedText);
    take(QPalette::Highlight, a.selectedBack);
    setPalette(p);
    // The raw-data line above the variables is the background, a little darker.
    const QColor back = p.color(QPalette::Base);
    // 93 percent of each colour part: white 255 becomes 237, while black stays black.
    m_list.SetBkDimmedColor(qRgb(back.red() * 93 / 100, back.green() * 93 / 100, back.blue() * 93 / 100));
    // One line is as high as the font's text, as the settings dialog shows it;
    // the row buttons sit centred in it.
    const int line = QFontMetrics(a.font).boundingRect(QStringLiteral("ABC")).height();
    const QSize button = m_list.ButtonSize();
    // A line of 16 pixels with a button of 9 puts the button at 4: half of the 7 spare pixels,
    // rounded down, plus 1.
    m_list.SetButtonGeometry(button, 2, (line - button.height()) / 2 + 1);
    m_list.SetLineHeight(line);
    viewport()->update();
}

// The 2 extra pixels are the one left free above and below the text when cells are painted: a
// height of 16 makes a section of 18.
void TMsgGridView::SetDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height + 2); }

// rowAt gives -1 for an empty grid, which is turned into 0 here.
int TMsgGridView::TopRow() const { return std::max(0, rowAt(0)); }

void TMsgGridView::SetTopRow(int row)
{
    if (row >= 0 && row < RowCount())
        scrollTo(m_model.index(row, 0), QAbstractItemView::PositionAtTop);
}

// Counts partly visible rows too: rows 10 to 24 give 15. If the rows end above the lower edge,
// rowAt finds nothing there and the last row is taken.
int TMsgGridView::VisibleRowCount() const
{
    const int top = rowAt(0);
    if (top < 0)
        return 0;
    int bottom = rowAt(viewport()->height() - 1);
    if (bottom < 0)
        bottom = RowCount() - 1;
    return bottom - top + 1;
}

// The lowest selected row number, or -1 without a selection; SelectionBottom gives the highest in
// the same way.
int TMsgGridView::SelectionTop() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    int top = -1;
    for (const QModelIndex &i : rows)
        top = top < 0 ? i.row() : std::min(top, i.row());
    return top;
}

int TMsgGridView::SelectionBottom() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    int bottom = -1;
    for (const QModelIndex &i : rows)
        bottom = std::max(bottom, i.row());
    return bottom;
}

// Replaces the selection by whole rows from top to bottom. A range that is reversed or reaches
// outside the grid is ignored, and the old selection stays.
void TMsgGridView::SelectRows(int top, int bottom)
{
    if (top < 0 || bottom < top || bottom >= RowCount())
        return;
    QItemSelection selection(m_model.index(top, 0), m_model.index(bottom, std::max(0, ColCount() - 1)));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TMsgGridView::EnsureVisible(int row)
{
    if (row >= 0 && row < RowCount())
        scrollTo(m_model.index(row, 0));
}

// Translates Qt's key into the list's own and offers it to the list first. What the list does not
// take goes on to the variables on Enter, and then to the table's normal handling.
void TMsgGridView::keyPressEvent(QKeyEvent *event)
{
    TMsgListKey key = mkOther;
    switch (event->key()) {
    case Qt::Key_PageUp: key = mkPageUp; break;
    case Qt::Key_PageDown: key = mkPageDown; break;
    case Qt::Key_End: key = mkEnd; break;
    case Qt::Key_Home: key = mkHome; break;
    case Qt::Key_Left: key = mkLeft; break;
    case Qt::Key_Right: key = mkRight; break;
    case Qt::Key_Up: key = mkUp; break;
    case Qt::Key_Down: key = mkDown; break;
    case Qt::Key_Return: case Qt::Key_Enter: key = mkEnter; break;
    default: break;
    }
    int shift = ssNone;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= ssShift;
    if (event->modifiers() & Qt::AltModifier)
        shift |= ssAlt;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= ssCtrl;
    if (key != mkOther && m_list.ProcessKeyDown(key, shift)) {
        event->accept();
        return;
    }
    // Enter on one decoded receive row shows its variables.
    if (key == mkEnter && m_list.SelectedMsgCount() == 1) {
        TBaseMessage *row = m_list.GetSelectedMsg(0);
        // IsReceiveRow is tested first, as the unchecked cast relies on it.
        if (row && row->IsReceiveRow() && static_cast<TRcvMsg *>(row)->RcvMux()) {
            InspectVariables(row);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// Finds the row, its cell and the area of the cell at a viewport position. rowOut is set in any
// case, to null where there is no row; cellOut is written only when a row was found.
THitTest TMsgGridView::HitAt(const QPoint &point, TBaseMessage **rowOut, QRect *cellOut) const
{
    const QModelIndex index = indexAt(point);
    TBaseMessage *row = index.isValid() ? m_list.Row(index.row()) : nullptr;
    if (rowOut)
        *rowOut = row;
    if (!row)
        return hitNothing;
    const QRect cell = visualRect(index);
    if (cellOut)
        *cellOut = cell;
    return m_list.HitTest(*row, m_model.columns().ColumnIndexToColumnType(index.column()), cell, point);
}

QString TMsgGridView::VariableAt(const QPoint &point) const
{
    TBaseMessage *row = nullptr;
    QRect cell;
    const THitTest area = HitAt(point, &row, &cell);
    return row ? m_list.VariableNameAt(*row, area, cell, point) : QString();
}

QString TMsgGridView::HintAt(const QPoint &point, QPoint *at) const
{
    TBaseMessage *row = nullptr;
    QRect cell;
    const THitTest area = HitAt(point, &row, &cell);
    QPoint where;
    const QString text = row ? m_list.GetHintText(*row, area, cell, point, where) : QString();
    if (at)
        *at = where;
    return text;
}

// Offers the message both as plain text, which other programs can take, and under its own MIME
// type. The caller takes over the new object.
QMimeData *TMsgGridView::DragData(const TBaseMessage &row)
{
    auto *data = new QMimeData;
    const QString text = TMsgList::DragText(row);
    data->setText(text);
    data->setData(QLatin1String(XmtDrop::MessageMimeType), text.toUtf8());
    return data;
}

void TMsgGridView::InspectVariables(TBaseMessage *row)
{
    if (!row || !row->Multiplexer() || !VariablesEditor::CanOpen(row->Connection(), row->MsgBuff()))
        return;
    QToolTip::hideText();
    // The editor gets a copy, so what it does with the data does not reach the row's own buffer.
    TMsgBuff data = row->MsgBuff();
    VariablesEditor::Open(row->Connection(), data, true, this);
}

void TMsgGridView::showHint(const QString &text, const QPoint &global)
{
    THintState &h = hintState();
    // The same text is already showing; leaving it alone stops it from jumping with each mouse
    // move.
    if (QToolTip::isVisible() && QToolTip::text() == text)
        return;
    // A hint last shown at 200,100 is held back at 201,102 but appears at 203,100. It is held back
    // once only, since the memory is cleared.
    if (!QToolTip::isVisible() && h.remembered && std::abs(global.x() - h.point.x()) <= 2 &&
        std::abs(global.y() - h.point.y()) <= 2) {
        h.remembered = false;
        return;
    }
    QToolTip::showText(global, text, this);
    h.text = text;
    h.point = global;
    h.remembered = true;
}

// Scrolls by one step at once and starts the repeat with a pause of 300 ms, so that a short click
// moves one step. If the lines cannot move, no repeat is started.
void TMsgGridView::startDataScroll(TBaseMessage *row, bool up)
{
    if (!m_list.ScrollDataLines(row, up))
        return;
    row->AllColumnsChanged();
    m_scrollRow = row;
    m_scrollUp = up;
    m_scrollTimer.start(300);
}

void TMsgGridView::dataScrollTick()
{
    // The row may have left the list while the button was held.
    const bool present = m_scrollRow && m_list.Row(m_scrollRow->GridRow()) == m_scrollRow;
    // Scrolling stops when the row is gone or its lines have reached their end.
    if (!present || !m_list.ScrollDataLines(m_scrollRow, m_scrollUp)) {
        m_scrollTimer.stop();
        m_scrollRow = nullptr;
        return;
    }
    // After the first pause the repeat runs at 60 ms. The test avoids starting the timer anew on
    // each tick.
    if (m_scrollTimer.interval() != 60)
        m_scrollTimer.start(60);
}

// The small buttons inside a cell act at once and return, so that the click does not reach the
// table and change the selection. Other areas go on to the normal selection.
void TMsgGridView::mousePressEvent(QMouseEvent *event)
{
    TBaseMessage *row = nullptr;
    const THitTest area = HitAt(event->pos(), &row);
    if (row && event->button() == Qt::LeftButton) {
        switch (area) {
        case hitExpandBox:
            row->ToggleExpanded();
            m_list.UpdateRows(true);
            // The row number is read after the update, and by then the row has its new height.
            EnsureVisible(row->GridRow());
            return;
        case hitPauseBox:
            if (auto *x = dynamic_cast<TXmtMsg *>(row))
                x->SetIsPaused(!x->IsPaused());
            return;
        case hitQuestionMark:
            if (auto *rcv = dynamic_cast<TRcvMessages *>(&m_list))
                rcv->ShowTimingErrors(*row);
            return;
        case hitArrowUp:
        case hitArrowDown:
            setFocus();
            startDataScroll(row, area == hitArrowUp);
            return;
        case hitMessage:
        case hitSymbol:
        case hitData:
        case hitDataNames:
            // A drag may follow, but it starts only after the mouse has moved far enough; until
            // then the press is an ordinary click.
            m_dragPending = true;
            m_dragOrigin = event->pos();
            m_dragText = TMsgList::DragText(*row);
            break;
        default:
            break;
        }
    }
    QTableView::mousePressEvent(event);
}

void TMsgGridView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragPending && (event->buttons() & Qt::LeftButton) &&
        TMsgList::DragThresholdPassed(m_dragOrigin, event->pos())) {
        m_dragPending = false;
        // Looked up at the place of the press, since the mouse may already be over another row. If
        // there is no row, the move is handled as a normal one.
        TBaseMessage *row = m_list.Row(rowAt(m_dragOrigin.y()));
        if (row) {
            QMimeData *data = DragData(*row);
            // A set m_dragRunner receives the data in place of a real drag, and the data is then
            // its to delete. Otherwise QDrag takes it over, and exec returns once the drag has
            // ended.
            if (m_dragRunner) {
                m_dragRunner(data);
            } else {
                auto *drag = new QDrag(this);
                drag->setMimeData(data);
                drag->exec(Qt::CopyAction);
            }
            return;
        }
    }
    const THitTest area = HitAt(event->pos());
    // Relies on the order of the hit areas: those from hitExpandBox to hitPauseBox must remain the
    // clickable ones.
    viewport()->setCursor(area >= hitExpandBox && area <= hitPauseBox ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hasFocus() && m_list.ShowSymbolComments()) {
        QPoint at;
        const QString text = HintAt(event->pos(), &at);
        if (!text.isEmpty())
            showHint(text, viewport()->mapToGlobal(at) + QPoint(1, 3));
        else if (QToolTip::isVisible())
            QToolTip::hideText();
    }
    // With a drag pending, the table must not see the move, or it would extend the selection
    // instead.
    if (!m_dragPending)
        QTableView::mouseMoveEvent(event);
}

// Ends whatever the press began: a held scroll button or a drag that did not start.
void TMsgGridView::mouseReleaseEvent(QMouseEvent *event)
{
    m_scrollTimer.stop();
    m_scrollRow = nullptr;
    m_dragPending = false;
    QTableView::mouseReleaseEvent(event);
}

// What a double click does depends on the column and the row kind: it opens the variable lines,
// shows or edits the variables, sends the message or edits it.
void TMsgGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    TBaseMessage *row = nullptr;
    QRect cell;
    const THitTest area = HitAt(event->pos(), &row, &cell);
    if (!row || area == hitExpandBox || area == hitArrowUp || area == hitArrowDown || area == hitPauseBox) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    const TMsgListColumnType type = m_model.columns().ColumnIndexToColumnType(indexAt(event->pos()).column());
    // On the symbol a double click opens or closes the variable lines of every row kind.
    if (type == ctSymbol && row->Symbol()) {
        // A row with a symbol that cannot expand does nothing here, and the click does not go on
        // to open an editor.
        if (row->CanExpand()) {
            row->ToggleExpanded();
            m_list.UpdateRows(true);
            EnsureVisible(row->GridRow());
        }
        return;
    }
    // The rightmost pixels of a data cell with hidden lines are its scroll buttons.
    const bool scrollButtons = type == ctData && row->NeedsMoreLines() && event->pos().x() > cell.right() - 12;
    if (row->IsReceiveRow()) {
        if (type == ctData && row->Symbol() && !scrollButtons) {
            InspectVariables(row);
            return;
        }
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    auto *x = dynamic_cast<TXmtMsg *>(row);
    auto *list = dynamic_cast<TXmtMessages *>(&m_list);
    if (!x || !list) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // For transmit rows the bus, identifier and length columns send the message once by hand, the
    // data column edits its contents, and the other columns edit the whole message.
    switch (type) {
    case ctBus:
    case ctConnection:
    case ctHexID:
    case ctDecID:
    case ctDLC:
    case ctLength:
    case ctNetConnection:
        if (!x->Send(srManual))
            list->ProcessLastError(x);
        list->UpdateRows(false);
        break;
    case ctData:
        if (scrollButtons)
            break;
        // Variables can be edited only if a symbol describes the data and the message is not a
        // remote request; otherwise the message itself is edited.
        if (!x->Symbol() || x->MsgBuff().IsRTR())
            list->EditMsg(x);
        else
            list->EditVariables(x, this);
        break;
    default:
        list->EditMsg(x);
        break;
    }
}

void TMsgGridView::wheelEvent(QWheelEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    TBaseMessage *row = index.isValid() ? m_list.Row(index.row()) : nullptr;
    // Over the data of a row with hidden lines the wheel moves those lines,
    // and the grid does not scroll even when they cannot move further.
    if (row && m_model.columns().ColumnIndexToColumnType(index.column()) == ctData && row->NeedsMoreLines()) {
        // A positive delta, the wheel turned away from the user, moves towards the first line. A
        // purely horizontal turn gives 0 and moves nothing, but is still used up here.
        const int steps = event->angleDelta().y();
        if (steps != 0 && m_list.ScrollDataLines(row, steps > 0))
            QToolTip::hideText();
        event->accept();
        return;
    }
    QTableView::wheelEvent(event);
}
