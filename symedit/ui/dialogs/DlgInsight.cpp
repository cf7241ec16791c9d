/*
 * Shows a searchable list of categories and items and returns the item the user picks.
 * TInsightRows holds the rows, the filter and the expanded state; the model, the delegate and the
 * dialog all read that one object by visible row number. Whoever changes the rows must then reset
 * the model, which drops the current row, so the OK button is refreshed or a row selected again
 * afterwards. Keys typed in the search box or the list pass through the dialog's event filter
 * first, which moves the focus between the two. ExecuteInsightDialog wraps the whole run, and the
 * two functions after it call it with their own settings.
 */
#include "symedit/ui/dialogs/DlgInsight.h"

#include "symedit/ui/dialogs/DialogHelp.h"
#include "symedit/ui/dialogs/DialogTexts.h"
#include "symedit/views/core/EditorKeys.h"
#include "symedit/views/core/WindowSettings.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>

namespace symedit {

namespace {

constexpr QRgb kMatchColor = qRgb(255, 229, 153);

// One entry of an image table: the number to look up, the letter drawn on the picture and the
// colour of its shape.
struct TImageLook
{
    int number;
    const char *letter;
    QRgb color;
};

// A 16 x 16 picture: the shape in the look's colour with its letter in white; one per number.
QIcon lookImage(int number, std::initializer_list<TImageLook> looks, QHash<int, QIcon> &cache,
                const std::function<void(QPainter &, const QColor &)> &shape, const QRect &letterBox, int letterSize)
{
    // A hit skips the painting. The key is the number alone, so callers with different tables need
    // separate caches, or equal numbers would share a picture.
    if (const auto it = cache.constFind(number); it != cache.constEnd())
        return *it;
    // Stays a null icon when the table has no such number. That result is cached too, and the
    // delegate then leaves the icon's place blank.
    QIcon icon;
    for (const TImageLook &l : looks)
        if (l.number == number) {
            QPixmap pm(16, 16);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            shape(p, QColor(l.color));
            p.setPen(Qt::white);
            QFont f = p.font();
            f.setPixelSize(letterSize);
            f.setBold(true);
            p.setFont(f);
            p.drawText(letterBox, Qt::AlignCenter, QString::fromLatin1(l.letter));
            icon = QIcon(pm);
        }
    return cache.insert(number, icon).value();
}

// The item images by the table's image numbers: a tinted tile with the kind's letter.
QIcon itemImage(int kind)
{
    static QHash<int, QIcon> cache;
    return lookImage(kind,
                     {{nkEnum, "E", qRgb(0x8e, 0x5e, 0xa8)},      {nkSymbol, "S", qRgb(0x2f, 0x6f, 0xb5)},
                      {nkMux, "M", qRgb(0x3a, 0x96, 0x5a)},       {nkVariable, "V", qRgb(0xc2, 0x7c, 0x1d)},
                      {nkVirtualVar, "V", qRgb(0x8a, 0x8a, 0x8a)}, {nkMsgKey, "K", qRgb(0xb0, 0x3a, 0x3a)},
                      {nkMacroKey, "K", qRgb(0xb0, 0x3a, 0x3a)},  {nkSignal, "~", qRgb(0x1f, 0x8a, 0x9a)},
                      {nkMsgSignal, "~", qRgb(0x5a, 0x6f, 0x9a)}},
                     cache,
                     [](QPainter &p, const QColor &color) {
                         p.setBrush(color);
                         p.setPen(Qt::NoPen);
                         p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
                     },
                     QRect(0, 0, 16, 16), 11);
}

// The recent files' images 11 to 13: a sheet with a folded corner, tinted and lettered by
// the file's kind.
QIcon recentFileImage(const QString &path)
{
    static QHash<int, QIcon> cache;
    return lookImage(RecentFileImageIndex(path),
                     {{11, "S", qRgb(0x2f, 0x6f, 0xb5)}, {12, "D", qRgb(0xb0, 0x6a, 0x1d)}, {13, "A", qRgb(0x3a, 0x86, 0x5a)}},
                     cache,
                     [](QPainter &p, const QColor &color) {
                         QPainterPath sheet;
                         sheet.moveTo(2.5, 0.5);
                         sheet.lineTo(10.5, 0.5);
                         sheet.lineTo(14.5, 4.5);
                         sheet.lineTo(14.5, 15.5);
                         sheet.lineTo(2.5, 15.5);
                         sheet.closeSubpath();
                         p.fillPath(sheet, color);
                         // The 4 x 4 square over the cut corner, in a lighter tint, makes the
                         // fold.
                         p.fillRect(QRectF(10.5, 0.5, 4, 4), color.lighter(160));
                     },
                     QRect(2, 3, 13, 13), 10);
}

// The expand glyph: a triangle pointing right (collapsed) or down (expanded).
void drawGlyph(QPainter *p, const QRect &box, bool expanded, const QColor &color)
{
    QPainterPath path;
    // For a row starting at x = 0 the delegate passes a box from 2 to 14, so the centre is 8: the
    // right-pointing triangle spans 6 to 11 and the down-pointing one 4 to 12.
    const QPointF c = QRectF(box).center();
    if (expanded) {
        path.moveTo(c.x() - 4, c.y() - 2);
        path.lineTo(c.x() + 4, c.y() - 2);
        path.lineTo(c.x(), c.y() + 3);
    } else {
        path.moveTo(c.x() - 2, c.y() - 4);
        path.lineTo(c.x() + 3, c.y());
        path.lineTo(c.x() - 2, c.y() + 4);
    }
    path.closeSubpath();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillPath(path, color);
    p->restore();
}

// Draws text from x on, the first occurrence of match (lower-cased comparison) on the match
// colour; returns the x after the text.
int drawPart(QPainter *p, const QString &text, int x, const QRect &row, const QColor &color, const QString &match)
{
    // Measures with the painter's current font, so the caller has to set the font, bold included,
    // before calling.
    const QFontMetrics fm(p->font());
    const int right = row.right() - 2;
    // With no room left nothing is drawn and x comes back unchanged, so a following part is
    // skipped in the same way.
    if (x >= right || text.isEmpty())
        return x;
    const QString shown = fm.elidedText(text, Qt::ElideRight, right - x);
    if (!match.isEmpty()) {
        // The search runs on the elided text, so a match that was cut off gets no mark. For
        // "Motor" and the match "ot", at is 1: the mark starts after the width of "M" and is as
        // wide as "ot".
        const int at = shown.toLower().indexOf(match.toLower());
        if (at >= 0) {
            const int left = x + fm.horizontalAdvance(shown.left(at));
            const int width = fm.horizontalAdvance(shown.mid(at, match.size()));
            p->fillRect(QRect(left, row.top() + 1, width, row.height() - 2), QColor(kMatchColor));
        }
    }
    p->setPen(color);
    p->drawText(QRect(x, row.top(), right - x, row.height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                shown);
    return x + fm.horizontalAdvance(shown);
}

} // namespace

int TInsightListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, and a valid parent therefore reports 0.
    return parent.isValid() ? 0 : m_rows.VisibleCount();
}

QVariant TInsightListModel::data(const QModelIndex &index, int role) const
{
    // The rows are read afresh on each call, with no copy kept in the model. A row number without
    // a row yields an empty variant.
    const TListItemData *row = m_rows.VisibleRow(index.row());
    if (!row)
        return {};
    if (role == Qt::DisplayRole)
        return row->DisplayCaption();
    if (role == Qt::DecorationRole && !row->IsCategory()) {
        // The kind decides where the picture comes from: 31 asks the commandImage callback, which
        // may be unset, 33 goes by the row's path, and the rest use the lettered tiles. Categories
        // have no picture.
        if (row->GetKind() == 31)
            return commandImage ? commandImage(row->_Object()) : QIcon();
        if (row->GetKind() == 33)
            return recentFileImage(row->_ObjectAsString());
        return itemImage(row->GetKind());
    }
    return {};
}

// Called after m_rows has changed. The view then asks for the count and the data again, and its
// selection model clears the current row without emitting currentChanged, so callers must update
// whatever depends on the selection.
void TInsightListModel::Reset()
{
    beginResetModel();
    endResetModel();
}

QSize TInsightDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The height depends on the font alone, which suits the list's uniform item sizes. A font 13
    // pixels high gives 20, one 16 pixels high gives 22.
    s.setHeight(std::max(20, option.fontMetrics.height() + 6));
    return s;
}

void TInsightDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TListItemData *row = m_model.Rows().VisibleRow(index.row());
    if (!row)
        return;
    const QRect r = option.rect;
    // A selected row has two looks: the full highlight while the list has the keyboard focus, and
    // a paler one while the user types in the search box.
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = selected && (option.state & QStyle::State_HasFocus || option.state & QStyle::State_Active)
                         && option.widget && option.widget->hasFocus();
    const QPalette &pal = option.palette;
    QColor back = pal.color(QPalette::Base), text = pal.color(QPalette::Text);
    if (selected && focused) {
        back = pal.color(QPalette::Highlight);
        text = pal.color(QPalette::HighlightedText);
    } else if (selected) {
        back = pal.color(QPalette::Midlight);
        text = Qt::black;
    }
    painter->save();
    // The leftmost 16 pixels are left out, so the glyph stands on the view's own background and
    // can use the normal text colour even on a selected row.
    painter->fillRect(r.adjusted(16, 0, 0, 0), back);
    const QString caption = row->DisplayCaption();
    const int paren = caption.indexOf(u'(');
    // Splits the caption at its first parenthesis: "Speed (rpm)" becomes "Speed " in the text
    // colour and "(rpm)" in grey. On a selected row both parts take the row's text colour, as grey
    // would be hard to read there.
    const QString head = paren >= 0 ? caption.left(paren) : caption;
    const QString tail = paren >= 0 ? caption.mid(paren) : QString();
    const QColor grey = selected ? text : pal.color(QPalette::Disabled, QPalette::Text);
    const QString match = m_model.Rows().FilterText();
    QFont font = option.font;
    if (row->IsCategory()) {
        // Visible positions differ from row indexes once rows are hidden, and HasItems wants the
        // row index. A category without items gets no glyph.
        const int rowIndex = m_model.Rows().VisibleRowIndex(index.row());
        if (m_model.Rows().HasItems(rowIndex) && m_model.Rows().CanToggle())
            drawGlyph(painter, QRect(r.left() + 2, r.top(), 12, r.height()), row->IsExpanded(), pal.color(QPalette::Text));
        font.setBold(true);
        painter->setFont(font);
        const QRect textRow = r.adjusted(0, 2, 0, 0);
        const int x = drawPart(painter, head, r.left() + 18, textRow, text, QString());
        drawPart(painter, tail, x, textRow, grey, QString());
    } else {
        const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
        if (!icon.isNull())
            icon.paint(painter, QRect(r.left() + 41, r.top() + (r.height() - 16) / 2, 16, 16));
        painter->setFont(font);
        // The focused row gets no match mark, because its highlighted text colour is chosen for
        // the highlight background and not for the match colour.
        const QString highlight = selected && focused ? QString() : match;
        const int x = drawPart(painter, head, r.left() + 61, r, text, highlight);
        drawPart(painter, tail, x, r, grey, highlight);
    }
    painter->restore();
}

// Builds the controls and wires them up, but leaves the captions and rows empty:
// ReadLocalizationResStrings and Initialize have to follow before the dialog is shown.
TInsightDlg::TInsightDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InsightDlg"));
    auto *layout = new QVBoxLayout(this);
    m_search = new QLineEdit(this);
    m_search->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
    m_clear = m_search->addAction(style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    m_clear->setVisible(false);
    connect(m_clear, &QAction::triggered, this, &TInsightDlg::stopSearching);
    m_model = new TInsightListModel(m_rows, this);
    m_list = new QListView(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TInsightDelegate(*m_model, m_list));
    // Lets the view measure one row and use that size for the rest, so the delegate must keep all
    // rows equally high.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    // Checks the button again, so that an accept signal from the button box cannot close the
    // dialog while a category or nothing is selected.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (m_ok->isEnabled())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    InstallDialogHelp(*this, 20000);
    layout->addWidget(buttons);
    resize(420, 480);

    connect(m_search, &QLineEdit::textChanged, this, &TInsightDlg::searchChanged);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &TInsightDlg::selectionChanged);
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &i) { choose(i.row()); });
    // Key presses reach the search box and the list themselves, while mouse presses arrive at the
    // list's viewport, so all three are watched.
    m_search->installEventFilter(this);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
}

void TInsightDlg::ReadLocalizationResStrings(const QString &windowCaption)
{
    setWindowTitle(windowCaption);
    m_search->setPlaceholderText(ZentGetResourceString(DlgInsight_ButtonedEdit_SearchTextHint));
    m_clear->setToolTip(ZentGetResourceString(DlgInsight_ButtonedEdit_SearchTextRightHint));
    m_ok->setText(ZentGetResourceString(DlgDialogs_Button_Ok));
    m_cancel->setText(ZentGetResourceString(DlgDialogs_Button_Cancel));
}

// Prepares the dialog for one run. The rows are built before the model is reset, since the reset
// makes the view read them.
void TInsightDlg::Initialize(const TInsightSources &sources, int formatVersion, TItemKinds supported,
                             bool immediatelySearch, TErrorObject *reference)
{
    m_fImmediatelySearch = immediatelySearch;
    m_fSearching = false;
    m_model->commandImage = sources.commandImage;
    {
        // Without the blocker, clearing old text would call searchChanged and filter the previous
        // rows just before they are replaced.
        const QSignalBlocker block(m_search);
        m_search->clear();
    }
    m_rows.Build(sources, supported, formatVersion, reference);
    m_model->Reset();
    selectionChanged();
}

// Leaves choice untouched when it returns false.
bool TInsightDlg::GetSelectedItem(TInsightChoice &choice) const
{
    const TListItemData *row = m_rows.VisibleRow(SelectedRow());
    if (!row || row->IsCategory())
        return false;
    choice.object = row->_Object();
    choice.kind = row->GetKind();
    // The object of a recent file is a QString, which is copied here while the rows still exist.
    if (choice.kind == InsightItemKind(icRecentFiles) && choice.object)
        choice.fileName = *static_cast<const QString *>(choice.object);
    return true;
}

int TInsightDlg::SelectedRow() const
{
    const QModelIndex i = m_list->currentIndex();
    // -1 stands for no current row; callers pass it on to VisibleRow and test the result for null.
    return i.isValid() ? i.row() : -1;
}

void TInsightDlg::SelectRow(int n)
{
    // Ignores numbers out of range, so callers can pass 0 or VisibleCount() - 1 for an empty list
    // without a check of their own.
    if (n < 0 || n >= m_rows.VisibleCount())
        return;
    const QModelIndex i = m_model->index(n);
    m_list->setCurrentIndex(i);
    m_list->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void TInsightDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // When searching at once, no row is selected and OK stays disabled until the user moves into
    // the list. Otherwise the first row is selected.
    if (m_fImmediatelySearch) {
        m_search->setFocus();
    } else {
        m_list->setFocus();
        SelectRow(0);
    }
}

void TInsightDlg::searchChanged(const QString &text)
{
    // The first character typed begins a search; further characters find the flag already set.
    if (!text.isEmpty() && !m_fSearching)
        startSearching();
    m_rows.Filter(text);
    m_model->Reset();
    m_clear->setVisible(!text.isEmpty());
    // Needed because the reset cleared the current row silently; this call disables OK again.
    selectionChanged();
}

void TInsightDlg::startSearching()
{
    m_fSearching = true;
    m_search->setFocus();
    m_search->end(false);
}

void TInsightDlg::stopSearching()
{
    if (!m_fSearching)
        return;
    // If there was text, clearing it runs searchChanged before the next line, so the unfiltered
    // rows are back by the time the list gets the focus.
    m_search->clear();
    m_list->setFocus();
    m_fSearching = false;
}

void TInsightDlg::expand(int n, TInsightRows::TExpandRequest request)
{
    // Taken before the change, because the visible number n may mean another row afterwards, while
    // the row index still names the same category.
    const int rowIndex = m_rows.VisibleRowIndex(n);
    // A false result skips the reset, which keeps the current selection.
    if (!m_rows.Expand(n, request))
        return;
    m_model->Reset();
    // The category stays selected where it moved to.
    for (int i = 0; i < m_rows.VisibleCount(); ++i)
        if (m_rows.VisibleRowIndex(i) == rowIndex) {
            SelectRow(i);
            break;
        }
}

// Shared by double click and Enter: a category opens or closes, an item ends the dialog.
void TInsightDlg::choose(int n)
{
    const TListItemData *row = m_rows.VisibleRow(n);
    if (!row)
        return;
    if (row->IsCategory())
        expand(n, TInsightRows::erToggle);
    else
        accept();
}

// Keeps OK enabled exactly while an item row is current. It is connected to currentChanged and
// also called by hand after resets.
void TInsightDlg::selectionChanged()
{
    const TListItemData *row = m_rows.VisibleRow(SelectedRow());
    m_ok->setEnabled(row && !row->IsCategory());
}

// Handles keys common to the search box and the list. True means the key is used up; false lets
// the focused control act on it.
bool TInsightDlg::dialogKey(QKeyEvent *key)
{
    // Read before stopSearching can move the focus to the list. A later reading could make a key
    // from the search box look like one from the list, and the entry row below would not be
    // selected.
    const bool listFocused = m_list->hasFocus();
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool up = key->key() == Qt::Key_Up;
        if (m_search->hasFocus() && m_search->text().isEmpty())
            stopSearching();
        if (!listFocused) {
            m_list->setFocus();
            // Entering from the search box, Down starts at the top and Up at the bottom: with 5
            // visible rows, Up selects row 4.
            SelectRow(up ? m_rows.VisibleCount() - 1 : 0);
            return true;
        }
        const int n = SelectedRow();
        // Leaving past either end returns to the search box. With 5 rows that is Up on row 0 or
        // Down on row 4; between them the list moves the selection itself.
        if ((up && n <= 0) || (!up && n >= m_rows.VisibleCount() - 1)) {
            SelectRow(0);
            m_search->setFocus();
            return true;
        }
        return false;
    }
    case Qt::Key_F:
        if (key->modifiers() & Qt::ControlModifier) {
            m_search->setFocus();
            return true;
        }
        return false;
    case Qt::Key_Escape:
        // The first Escape clears the search and goes to the list; pressed there with no search
        // text, Escape closes the dialog.
        if (!m_search->text().isEmpty() || m_search->hasFocus()) {
            // Set by force, since stopSearching returns at once when no search is running, as when
            // the box has the focus but is still empty.
            m_fSearching = true;
            stopSearching();
            m_list->setFocus();
            SelectRow(0);
        } else {
            reject();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // From the search box the key is passed on, so Enter reaches the dialog's default button,
        // OK.
        if (listFocused) {
            choose(SelectedRow());
            return true;
        }
        return false;
    default: return false;
    }
}

bool TInsightDlg::listKey(QKeyEvent *key)
{
    const int n = SelectedRow();
    const TListItemData *row = m_rows.VisibleRow(n);
    // Where categories cannot be toggled, Left and Right keep their usual effect in the list.
    if (!row || !m_rows.CanToggle())
        return false;
    if (key->key() == Qt::Key_Left) {
        // Left closes a category; on an item it moves up to the item's category, so a second Left
        // closes that.
        if (row->IsCategory())
            expand(n, TInsightRows::erCollapse);
        else
            SelectRow(m_rows.CategoryOfVisible(n));
        return true;
    }
    if (key->key() == Qt::Key_Right) {
        expand(n, TInsightRows::erExpand);
        return true;
    }
    return false;
}

bool TInsightDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The common keys are tried first. Left and Right go to listKey for the list alone, so in the
    // search box they still move the cursor.
    if (event->type() == QEvent::KeyPress && (watched == m_search || watched == m_list)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (dialogKey(key))
            return true;
        if (watched == m_list && listKey(key))
            return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == m_list->viewport()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex i = m_list->indexAt(mouse->position().toPoint());
        const TListItemData *row = m_rows.VisibleRow(i.row());
        // The first 15 pixels of a category row hold the glyph, which ends at 14: one click there
        // toggles the category, while a click further right just selects it.
        if (row && row->IsCategory() && mouse->position().x() - m_list->visualRect(i).left() < 15) {
            m_list->setCurrentIndex(i);
            expand(i.row(), TInsightRows::erToggle);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ExecuteInsightDialog(QWidget *owner, const QString &windowCaption, const TInsightSources &sources,
                          TErrorObject *reference, TInsightChoice &choice, bool immediatelySearch,
                          TItemKinds supported, int formatVersion)
{
    static const QString regPath = kWindowsRegKey + QStringLiteral("SymbolsInsightDialog");
    TInsightDlg dialog(owner);
    // The constructor's size is the starting value and stays in force when no stored size can be
    // read.
    int width = dialog.width(), height = dialog.height();
    if (ReadWindowSettings(regPath, width, height))
        dialog.resize(width, height);
    dialog.ReadLocalizationResStrings(windowCaption);
    dialog.Initialize(sources, formatVersion, supported, immediatelySearch, reference);
    // The choice is read while the dialog still exists, as its rows go with it. The size is saved
    // afterwards on cancel as well.
    const bool ok = dialog.exec() == QDialog::Accepted && dialog.GetSelectedItem(choice);
    WriteWindowSettings(regPath, dialog.width(), dialog.height());
    return ok;
}

bool ShowSymbolsInsight(QWidget *owner, const TInsightSources &sources, int formatVersion, TInsightChoice &choice)
{
    // Starts in the search box, with no reference object to narrow the signals.
    return ExecuteInsightDialog(owner, ZentGetResourceString(DlgInsight_Caption), sources, nullptr, choice, true,
                                AllInsightKinds(), formatVersion);
}

bool SelectSignalToAssign(QWidget *owner, const TInsightSources &sources, const TTreeNodeData *node,
                          const TTreeNodeData *parent, int formatVersion, TSignal *&signal)
{
    // Cleared first, so the caller gets a null signal whenever the function returns false.
    signal = nullptr;
    TInsightChoice choice;
    if (!ExecuteInsightDialog(owner, ZentGetResourceString(DlgAssignSignal_Caption), sources,
                              InsightReferenceObject(node, parent), choice, false, kAssignSignalKinds, formatVersion)
        || choice.kind != nkSignal)
        return false;
    // The kind was compared with nkSignal above, which is what makes the cast from void * valid.
    signal = static_cast<TSignal *>(choice.object);
    return true;
}

} // namespace symedit
