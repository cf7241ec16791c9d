/*
 * Shows the watched signals of one tab at a time in a grid, with the tab bar below it. The watches
 * belong to TWatchWindowManager; the model presents them, and edits by menu, key, drop or
 * automation go through the model or the manager. A model reset is the common path back to the
 * view: it puts the meter delegate on its column again and recomputes the widths. Outside callers
 * come in through a small tool object that forwards to the window. Column order and widths live in
 * the model's column set, which the header is made to follow.
 */
#include "veltrix/symbols/ui/WatchWindow.h"

#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/ui/WatchList.h"
#include "veltrix/symbols/ui/WatchTexts.h"

#include "common/DragFormats.h"
#include "platform/com/SafeArray.h"
#include "common/StorageFileIntf.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include "veltrix/app/AppWindows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// What the application and the variables dialog reach the window through.
class TWatchToolObject final : public TAutoIntfObjectEx<IWatchTool>
{
public:
    explicit TWatchToolObject(TWatchWindow *w) : TAutoIntfObjectEx(nullptr, IID_IWatchTool), m_window(w) {}
    ComPtr<IVTWindow> Window() override { return m_window ? m_window->hostWindow() : nullptr; }
    bool IsVisible() override { return m_window && m_window->isToolVisible(); }
    void setIsVisible(bool v) override
    {
        if (m_window)
            m_window->setToolVisible(v);
    }
    bool TranslateAccelerator(int key) override
    {
        // The key arrives as one integer that holds both key and modifiers, and is split again
        // here.
        return m_window && m_window->translateAccelerator(QKeyCombination::fromCombined(key));
    }
    void UpdateDisplay() override
    {
        if (m_window)
            m_window->updateDisplay();
    }
    void SetActive() override
    {
        if (m_window)
            m_window->setActive();
    }
    void ReleaseReferences() override
    {
        if (m_window)
            m_window->releaseReferences();
    }
    void StyleChanged() override
    {
        if (m_window)
            m_window->styleChanged();
    }
    void UserActivate() override {}
    void AddSignal(const QString &name, const Variant &tab) override
    {
        if (m_window)
            m_window->AddSignal(name, tab);
    }
    // A QPointer turns null when the window is destroyed. A caller may still hold the tool object
    // then, which is why each method that uses the window tests it first.
    QPointer<TWatchWindow> m_window;
};

// Indexed by tab number in ApplyTexts, so it needs at least kTabs entries, in tab order.
const TResStringRec *const kTabCaptions[] = {&Watch_Caption1, &Watch_Caption2, &Watch_Caption3, &Watch_Caption4};

struct TColumnItem {
    TWatchColumn kind;
    const TResStringRec *text;
};
// The columns the menu can switch on and off; Name is absent and so can't be hidden there.
// updateMenu matches menu actions to these entries by index, so the submenu must be built in this
// order with nothing between.
const TColumnItem kColumnItems[] = {{TWatchColumn::Value, &Watch_ColumnValue}, {TWatchColumn::Time, &Watch_ColumnTime},
                                    {TWatchColumn::Meter, &Watch_ColumnMeter}, {TWatchColumn::Type, &Watch_ColumnType},
                                    {TWatchColumn::Comment, &Watch_ColumnComment}};

} // namespace

// ---- the meter ----

void TWatchMeterDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(p, option, index);
    const QVariantList m = index.data(TWatchModel::MeterRole).toList();
    // The role delivers four values: the bar's end and the zero point, both in thousandths of the
    // cell's width, then the flags for a value below or above the range. Any other size means a
    // row without a meter, which keeps the ordinary cell painting.
    if (m.size() != 4)
        return;
    const QRect r = option.rect.adjusted(8, 3, -8, -3);
    if (r.width() <= 0)
        return;
    const int permille = m[0].toInt(), zero = m[1].toInt();
    const bool below = m[2].toBool(), above = m[3].toBool();
    // A negative zero point means there is none to show: the bar then starts at the left edge and
    // no zero line is drawn. With a width of 200, zero 250 and value 750, the bar runs from left +
    // 50 to left + 150.
    const int x0 = zero >= 0 ? r.left() + zero * r.width() / 1000 : r.left();
    const int xv = r.left() + permille * r.width() / 1000;
    p->save();
    const bool selected = option.state & QStyle::State_Selected;
    p->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    // The value may lie on either side of zero, so the smaller x has to come first. On a selected
    // row the bar takes the inverse of the highlight colour, to stand out from it.
    p->fillRect(QRect(QPoint(std::min(x0, xv), r.top()), QPoint(std::max(x0, xv), r.bottom())),
                selected ? QColor(~option.palette.highlight().color().rgb()) : meterColor);
    const int mid = r.top() + r.height() / 2;
    p->drawLine(r.left(), mid, r.right(), mid);
    if (zero >= 0)
        p->drawLine(x0, r.top(), x0, r.bottom());
    const int L = r.left(), R = r.right();
    // Each out-of-range arrow is drawn twice, one pixel apart, to make it thicker. It lies in the
    // 8 pixel margin that was left beside the bar.
    if (below)
        for (int d : {0, 1})
            p->drawPolyline(QPolygon({QPoint(L - 2 - d, mid - 2), QPoint(L - 4 - d, mid), QPoint(L - 1 - d, mid + 3)}));
    if (above)
        for (int d : {0, 1})
            p->drawPolyline(QPolygon({QPoint(R + 1 + d, mid - 2), QPoint(R + 3 + d, mid), QPoint(R + d, mid + 3)}));
    p->restore();
}

// ---- the window ----

TWatchWindow::TWatchWindow(QWidget *parent)
    : TToolClient(parent, nullptr, IID_IWatchTool),
      m_model(new TWatchModel(TWatchWindowManager::Initialize(), this)),
      m_view(new QTableView(this)),
      m_tabs(new QTabBar(this)),
      m_meter(new TWatchMeterDelegate(this))
{
    setObjectName(QStringLiteral("WatchWindow"));
    auto *tool = new TWatchToolObject(this);
    tool->setCountedObject(true);
    // Callers get this object instead of the window itself, whose own QueryInterface offers
    // nothing.
    setDualObject(ComPtr<IUnknown>(static_cast<IWatchTool *>(tool)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view->setModel(m_model);
    m_view->setObjectName(QStringLiteral("WatchGrid"));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The window opens the name editor itself (F2, double click, typing),
    // whichever cell of the row is current.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionsMovable(true);
    header->setStretchLastSection(true);
    header->setMinimumSectionSize(10);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::sectionMoved, this,
            [this](int, int oldVisual, int newVisual) { sectionMoved(oldVisual, newVisual); });
    connect(header, &QHeaderView::sectionResized, this, [this] { sectionResized(); });
    // Mouse presses on the header arrive at its viewport, so the filter that detects dragging by
    // hand has to sit there.
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint &at) {
        updateMenu();
        m_columnsMenu->popup(header->mapToGlobal(at));
    });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { BeginEditName(); });
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setWordWrap(false);
    // The filter sees the grid's keys before the view does, which lets the window give arrows,
    // digits and letters its own meaning.
    m_view->installEventFilter(this);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->installEventFilter(this);
    m_tabs->setExpanding(false);
    for (int i = 0; i < TWatchWindowManager::kTabs; ++i)
        m_tabs->addTab(QString());
    layout->addWidget(m_view, 1);
    // The tabs sit in a strip of their own, whose start margin follows the style.
    auto *strip = new QWidget(this);
    m_tabsLayout = new QHBoxLayout(strip);
    m_tabsLayout->setSpacing(0);
    m_tabsLayout->addWidget(m_tabs);
    m_tabsLayout->addStretch(1);
    layout->addWidget(strip);
    // Connected after the tabs were added, so the currentChanged that the first addTab emits
    // doesn't reach the model. The constructor's last line shows tab 0 explicitly instead.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { m_model->ShowWatches(tab); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The meter follows its column when columns move or come and go.
        for (int c = 0; c < TWatchColumns::kMax; ++c)
            m_view->setItemDelegateForColumn(c, nullptr);
        // With the meter column hidden the position is negative, and no visible column gets the
        // delegate. The loop above has already removed it from its former place.
        m_view->setItemDelegateForColumn(m_model->Columns().PositionOf(TWatchColumn::Meter), m_meter);
        AdjustColumnWidths();
    });
    // The manager has a single callback, and it captures this window; the destructor must clear
    // it.
    TWatchWindowManager::Instance()->onReset = [this] { m_model->ShowWatches(); };
    setAcceptDrops(true);
    buildMenu();
    ApplyTexts();
    UIElementChanged();
    OnStyleChanged();
    // Comes last, when the reset handler, the texts and the fonts are in place for the first fill.
    m_model->ShowWatches(0);
}

void TWatchWindow::OnStyleChanged()
{
    TAppWindows *windows = TAppWindows::Instance();
    // Without the windows object the style counts as not dark.
    ApplyStyle(windows && windows->DarkStyle());
}

void TWatchWindow::ApplyStyle(bool dark)
{
    // Flat tabs flush with the edge in the dark style, raised tabs a little in otherwise.
    m_tabs->setDocumentMode(dark);
    m_tabsLayout->setContentsMargins(dark ? 0 : 5, 0, 0, 0);
}

void TWatchWindow::TimeFormatChanged() { m_model->TimeFormatChanged(); }

TWatchWindow::~TWatchWindow()
{
    // QWidget's destructor closes the window after this class has gone, and
    // the closing resizes the header's sections: the view reports to it no more.
    m_view->horizontalHeader()->disconnect(this);
    m_view->disconnect(this);
    // The callback captures this window and would otherwise be left pointing at a destroyed
    // object. The manager may already be gone, hence the test.
    if (TWatchWindowManager *m = TWatchWindowManager::Instance())
        m->onReset = nullptr;
}

QString TWatchWindow::GetObjectKind() const { return WindowKind::WatchWindow; }

void TWatchWindow::ApplyTexts()
{
    setWindowTitle(ZentGetResourceString(Watch_Caption));
    for (int i = 0; i < TWatchWindowManager::kTabs; ++i)
        m_tabs->setTabText(i, ZentGetResourceString(*kTabCaptions[i]));
    // Action texts are fixed when the menu is built, so a change of language builds it anew.
    buildMenu();
    m_model->ColumnsChanged();
}

void TWatchWindow::UIElementChanged()
{
    TUIElement *element = TFontsAndColors::Find(QLatin1String(StandardElements::kWatch));
    if (!element)
        return;
    const QFont font = element->Font();
    m_view->setFont(font);
    // A default colour (-1, -2) is the style's: the window's own palette.
    QPalette palette = this->palette();
    // The palette starts as a fresh copy of the window's own on each call, so a colour that goes
    // back to default leaves no trace of the earlier choice.
    if (TDisplayItem *text = element->FindDisplayItem(QStringLiteral("text"))) {
        const auto isDefault = [](TColor c) { return c == clAutoColor || c == clNotApplicable; };
        if (!isDefault(text->RealBackColor()))
            palette.setColor(QPalette::Base, FontsColors::ToQColor(text->BackColor()));
        if (!isDefault(text->RealForeColor()))
            palette.setColor(QPalette::Text, FontsColors::ToQColor(text->ForeColor()));
    }
    m_view->setPalette(palette);
    // The row height depends on the font just set and must be recomputed with it.
    m_view->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    TDisplayItem *meter = element->FindDisplayItem(QStringLiteral("meter"));
    m_meter->meterColor = meter ? FontsColors::ToQColor(meter->ForeColor()) : QColor(Qt::blue);
    m_view->viewport()->update();
}

void TWatchWindow::buildMenu()
{
    // Deleting the menu also deletes its actions and the columns submenu, its child. Both member
    // pointers are assigned again below, and no other pointer to an action may be kept across a
    // rebuild.
    delete m_menu;
    m_menu = new QMenu(this);
    // updateMenu recognizes the entries by object name, because the visible text changes with the
    // language.
    m_menu->addAction(ZentGetResourceString(Watch_MenuAddSignal), this, [this] { addSignalsFromDialog(); })
        ->setObjectName("AddSignal");
    m_menu->addAction(ZentGetResourceString(Watch_MenuDelete), this, [this] { deleteSelected(); })
        ->setObjectName("Delete");
    m_menu->addSeparator();
    m_menu->addAction(ZentGetResourceString(Watch_MenuMoveUp), this, [this] { move(true); })->setObjectName("MoveUp");
    m_menu->addAction(ZentGetResourceString(Watch_MenuMoveDown), this, [this] { move(false); })
        ->setObjectName("MoveDown");
    m_menu->addSeparator();
    m_columnsMenu = m_menu->addMenu(ZentGetResourceString(Watch_MenuColumns));
    for (const TColumnItem &c : kColumnItems) {
        QAction *a = m_columnsMenu->addAction(ZentGetResourceString(*c.text));
        a->setCheckable(true);
        const TWatchColumn kind = c.kind;
        // toggled also fires when code changes the check mark, not just on a click; updateMenu has
        // to block it for that reason.
        connect(a, &QAction::toggled, this, [this, kind](bool on) {
            m_model->Columns().SetShown(kind, on);
            m_model->ColumnsChanged();
        });
    }
    m_menu->addSeparator();
    m_menu->addAction(ZentGetResourceString(Watch_MenuHide), this, [this] { setToolVisible(false); })
        ->setObjectName("Hide");
}

void TWatchWindow::updateMenu()
{
    // Must run before either menu pops up, as enabled states and check marks aren't kept current
    // in between. With no selection, first is -1 and Delete and both moves are disabled.
    const auto [first, last] = selectedSpan();
    for (QAction *a : m_menu->actions()) {
        // The row at WatchRows() is the one for entering a new name, not a watch, so there is
        // nothing to delete on it.
        if (a->objectName() == QLatin1String("Delete"))
            a->setEnabled(first >= 0 && first < m_model->WatchRows());
        else if (a->objectName() == QLatin1String("MoveUp"))
            a->setEnabled(first >= 0 && m_model->CanMoveUp(first, last));
        else if (a->objectName() == QLatin1String("MoveDown"))
            a->setEnabled(first >= 0 && m_model->CanMoveDown(first, last));
    }
    const QList<QAction *> items = m_columnsMenu->actions();
    for (int i = 0; i < items.size(); ++i) {
        // Without the blocker, setChecked would emit toggled, and merely opening the menu would
        // change the column set and refresh the model.
        const QSignalBlocker block(items[i]);
        items[i]->setChecked(m_model->Columns().PositionOf(kColumnItems[i].kind) >= 0);
    }
}

void TWatchWindow::AdjustColumnWidths()
{
    const int n = m_model->columnCount();
    const int width = m_view->viewport()->width();
    // Marks the resizing below as the window's own, so sectionResized doesn't turn rounded pixel
    // widths back into percents. The rollback restores the former value on leaving.
    const QScopedValueRollback<bool> own(m_adjusting, true);
    // The last column is left out because the header stretches it over the rest. A column of 25
    // percent in a viewport 600 wide gets 150 pixels.
    for (int i = 0; i + 1 < n && i < TWatchColumns::kMax; ++i)
        m_view->setColumnWidth(i, width * m_model->Columns().percents[size_t(i)] / 100);
}

// A section dropped at another place: the column string takes the new
// order and the model shows it, so the header's own order stays the
// model's and the layout file stores what the user sees.
void TWatchWindow::sectionMoved(int oldVisual, int newVisual)
{
    // First the header's move is undone, with its signals blocked so that this doesn't enter the
    // function again. Visual and logical positions thus stay equal, which is why the visual
    // indexes can be handed to the column set.
    QHeaderView *header = m_view->horizontalHeader();
    {
        const QSignalBlocker block(header);
        header->moveSection(newVisual, oldVisual);
    }
    m_model->Columns().MoveColumn(oldVisual, newVisual);
    m_model->ColumnsChanged();
    // The view didn't hear of the move back, as the header's signals were blocked, and so has to
    // be told to repaint.
    m_view->viewport()->update();
}

// The user sized a section: the percents follow, so that the next resize
// of the window keeps the proportions.
void TWatchWindow::sectionResized()
{
    // Only the user's dragging counts: the view sizes sections itself too
    // (resets, the stretched last section, the window's own widths).
    if (m_adjusting || !m_sizingByHand)
        return;
    QList<int> widths;
    for (int i = 0; i < m_model->columnCount(); ++i)
        widths << m_view->columnWidth(i);
    m_model->Columns().TakeWidths(widths, m_view->viewport()->width());
}

QModelIndex TWatchWindow::nameIndex(int row) const
{
    const int column = m_model->Columns().PositionOf(TWatchColumn::Name);
    return column < 0 ? QModelIndex() : m_model->index(row, column);
}

QWidget *TWatchWindow::nameEditor() const
{
    // The view keeps no other widgets on cells than an open editor.
    const QModelIndex current = m_view->currentIndex();
    // Only the current cell is looked at, so whoever opens an editor must make its cell current
    // first.
    return current.isValid() ? m_view->indexWidget(current) : nullptr;
}

bool TWatchWindow::IsEditingName() const { return nameEditor() != nullptr; }

bool TWatchWindow::BeginEditName(const QKeyEvent *firstKey)
{
    // One name editor at a time: a second request is refused and the open text stays untouched.
    if (IsEditingName())
        return false;
    int row = selectedSpan().first;
    // With nothing selected, editing starts on the row after the last watch: with three watches in
    // rows 0 to 2 that is row 3, where a new name goes.
    if (row < 0)
        row = m_model->WatchRows();
    const QModelIndex at = nameIndex(row);
    if (!at.isValid())
        return false;
    // This has to precede the search for the editor, since nameEditor looks at the current cell
    // alone.
    m_view->setCurrentIndex(at);
    m_view->edit(at);
    QWidget *editor = nameEditor();
    if (!editor)
        return false;
    // The key that started the edit was meant for the grid, so the editor gets a copy of it.
    // Selecting all beforehand makes the typed character replace the old name instead of being
    // added to it.
    if (firstKey) {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
        QKeyEvent copy(firstKey->type(), firstKey->key(), firstKey->modifiers(), firstKey->text());
        QCoreApplication::sendEvent(editor, &copy);
    }
    return true;
}

void TWatchWindow::CancelEditName()
{
    // Emitting the delegate's own signal lets the view close the editor in its usual way, without
    // committing the text.
    if (QWidget *editor = nameEditor())
        if (QAbstractItemDelegate *d = m_view->itemDelegateForIndex(m_view->currentIndex()))
            emit d->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    m_view->setFocus();
}

void TWatchWindow::resizeEvent(QResizeEvent *event)
{
    TToolClient::resizeEvent(event);
    // Widths are shares of the viewport's width, so they are worked out again on each resize, and
    // in showEvent too.
    AdjustColumnWidths();
}

void TWatchWindow::showEvent(QShowEvent *event)
{
    TToolClient::showEvent(event);
    AdjustColumnWidths();
}

// Turns an automation argument into a tab index. Numbers count from 1, so 2 gives index 1; a text
// is looked up among the captions as displayed, in the current language. An empty or omitted
// argument, 0 or an unknown caption all end below zero and mean the current tab. There is no upper
// limit here: 9 gives 8, and the caller has to test for it.
int TWatchWindow::TabOf(const Variant &tab, int current, const QStringList &captions)
{
    const Variant v = tab.isByRef() ? tab.dereferenced() : tab;
    const VARTYPE t = v.valueType();
    int result = -1;
    if (t == VT_EMPTY || t == VT_ERROR || t == VT_NULL)
        result = -1;
    else if (t == VT_I2 || t == VT_I4)
        result = v.toInt() - 1;
    else if (t == VT_BSTR)
        result = int(captions.indexOf(v.toString()));
    return result < 0 ? current : result;
}

void TWatchWindow::AddSignal(const QString &name, const Variant &tab)
{
    QStringList captions;
    for (int i = 0; i < m_tabs->count(); ++i)
        captions << m_tabs->tabText(i);
    const int t = TabOf(tab, m_tabs->currentIndex(), captions);
    // A number beyond the last tab is dropped without a message instead of landing on some other
    // tab.
    if (t >= TWatchWindowManager::kTabs)
        return;
    // A signal may be added to a tab that isn't shown; then the selection in the visible grid
    // stays as it is. On the shown tab the new watch is the last one, at WatchRows() - 1.
    if (m_model->AddSignal(name, t) && t == m_model->Tab()) {
        const int row = m_model->WatchRows() - 1;
        m_view->selectRow(row);
        m_view->scrollTo(m_model->index(row, 0));
    }
    AdjustColumnWidths();
}

void TWatchWindow::SetCurrentTab(int tab)
{
    // An index out of range is ignored. A real change travels on through currentChanged, which
    // makes the model show the new tab.
    if (tab >= 0 && tab < m_tabs->count())
        m_tabs->setCurrentIndex(tab);
}

QPair<int, int> TWatchWindow::selectedSpan() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    // The span for no selection has last below first, so a loop from first to last would run zero
    // times. Callers test first for being negative.
    if (rows.isEmpty())
        return {-1, -2};
    int first = rows.first().row(), last = first;
    // selectedRows promises no order, so the smallest and largest row are searched for.
    for (const QModelIndex &i : rows) {
        first = std::min(first, i.row());
        last = std::max(last, i.row());
    }
    return {first, last};
}

void TWatchWindow::selectSpan(int first, int last)
{
    m_view->clearSelection();
    m_view->selectionModel()->select(QItemSelection(m_model->index(first, 0),
                                                    m_model->index(last, m_model->columnCount() - 1)),
                                     QItemSelectionModel::Select);
    m_view->setCurrentIndex(m_model->index(first, 0));
}

void TWatchWindow::addSignalsFromDialog()
{
    IVTSignals *all = AutoObjectOf(TSignals::Instance());
    if (!all)
        return;
    const Variant chosen = all->SelectSignals();
    // Anything but an array means that no signals were chosen.
    if (!chosen.isArray())
        return;
    const SafeArray &list = chosen.array();
    // Both bounds are inclusive, and the lower one is asked for because such an array needn't
    // start at 0.
    for (int32_t i = list.lowerBound(); i <= list.upperBound(); ++i) {
        Variant v;
        if (list.get({i}, v) != S_OK)
            continue;
        if (v.isByRef())
            v = v.dereferenced();
        // Elements that aren't signal objects are skipped and the rest still added. The empty
        // Variant sends each signal to the current tab.
        if (v.valueType() == VT_DISPATCH)
            if (ComPtr<IVTSignal> s = v.toDispatch().as<IVTSignal>())
                AddSignal(s->Name(), Variant());
    }
}

void TWatchWindow::deleteSelected()
{
    const auto [first, last] = selectedSpan();
    if (first < 0)
        return;
    QList<int> rows;
    for (int r = first; r <= last; ++r)
        rows << r;
    m_model->DeleteRows(rows);
    // The selection stays at the same place, so Delete can be pressed repeatedly. After deleting
    // the end of the list, it is held to the last row that is left.
    m_view->selectRow(std::min(first, m_model->rowCount() - 1));
}

void TWatchWindow::move(bool up)
{
    const auto [first, last] = selectedSpan();
    if (first < 0)
        return;
    // After a move the span shifts with the rows: 2 to 4 moved up becomes 1 to 3. If the model
    // refuses, the old span is selected again.
    if (up ? m_model->MoveUp(first, last) : m_model->MoveDown(first, last))
        selectSpan(up ? first - 1 : first + 1, up ? last - 1 : last + 1);
    else
        selectSpan(first, last);
}

bool TWatchWindow::eventFilter(QObject *watched, QEvent *event)
{
    // These presses and releases are only noted, then passed on, so the header can still move and
    // size its sections.
    if (watched == m_view->horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_sizingByHand = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_sizingByHand = false;
        return TToolClient::eventFilter(watched, event);
    }
    // A click on the tabs gives the window the focus, as a click on the grid does.
    if (watched == m_tabs && event->type() == QEvent::MouseButtonPress)
        m_view->setFocus(Qt::MouseFocusReason);
    if (watched == m_view && event->type() == QEvent::ContextMenu) {
        updateMenu();
        m_menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            move(key->key() == Qt::Key_Up);
            return true;
        }
        if (key->key() == Qt::Key_Delete) {   // an open name editor takes its keys itself
            deleteSelected();
            return true;
        }
        if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
            BeginEditName();
            return true;
        }
        // Left and Right step through the tabs, not the columns.
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            const int step = key->key() == Qt::Key_Left ? -1 : 1;
            // The arrow keys stop at the first and last tab, whereas Ctrl+Tab goes round.
            SetCurrentTab(std::clamp(m_tabs->currentIndex() + step, 0, m_tabs->count() - 1));
            return true;
        }
        // A digit or letter starts a name with that character.
        const bool alnum = (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) ||
                           (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z);
        // Shift is let through so that a name can start with a capital; combinations with Ctrl,
        // Alt or Meta remain available as shortcuts.
        if (alnum && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            BeginEditName(key);
            return true;
        }
    }
    return TToolClient::eventFilter(watched, event);
}

HRESULT TWatchWindow::QueryInterface(const IID &, void **object)
{
    // COM expects the out pointer to be null when the interface is refused.
    if (object)
        *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT TWatchWindow::QueryEditCommandEnabled(int32_t command, bool &enabled)
{
    const int first = selectedSpan().first;
    switch (command) {
    case 1: enabled = m_model->rowCount() > 1; break;
    // The test for a selected row comes before NameText, so the model isn't asked for row -1.
    case 5: enabled = !IsEditingName() && first >= 0 && !m_model->NameText(first).isEmpty(); break;
    case 12: enabled = m_model->rowCount() > 2; break;
    // A command not listed here is reported as disabled, and the call itself still succeeds.
    default: enabled = false; break;
    }
    return S_OK;
}

HRESULT TWatchWindow::ClearAll()
{
    // Clears the shown tab only. The deletion goes to the manager directly, so the model has to be
    // refilled afterwards.
    if (TWatchWindowManager *watches = TWatchWindowManager::Instance())
        watches->DeleteWatches(m_model->Tab());
    m_model->ShowWatches();
    return S_OK;
}

HRESULT TWatchWindow::Delete()
{
    deleteSelected();
    return S_OK;
}

HRESULT TWatchWindow::SelectAll()
{
    // Selects the watches without the entry row after them. In an empty list the last row would be
    // -1, hence the test.
    if (m_model->WatchRows() > 0)
        selectSpan(0, m_model->WatchRows() - 1);
    return S_OK;
}

bool TWatchWindow::OnTranslateAccelerator(QKeyCombination key)
{
    // Escape is taken only while a name is being edited; otherwise false goes back and the key
    // remains free for others.
    if (key == QKeyCombination(Qt::Key_Escape) && IsEditingName()) {
        CancelEditName();
        return true;
    }
    if (key == QKeyCombination(Qt::Key_F2) && !IsEditingName()) {
        BeginEditName();
        return true;
    }
    if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Tab)) {
        SetCurrentTab((m_tabs->currentIndex() + 1) % m_tabs->count());
        return true;
    }
    // With Shift held, Tab may be reported as Backtab, so both forms are accepted.
    if (key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Tab) ||
        key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab)) {
        // Adding the count before subtracting keeps the remainder from going negative: with four
        // tabs, 0 becomes 3.
        SetCurrentTab((m_tabs->currentIndex() + m_tabs->count() - 1) % m_tabs->count());
        return true;
    }
    return false;
}

void TWatchWindow::OnUpdateDisplay() { m_model->ShowWatches(); }

void TWatchWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Signals come as the suite's signal-name format (the project manager,
    // the library browser).
    if (event->mimeData()->hasFormat(DragFormat::MimeType(DragFormat::SignalName)))
        event->acceptProposedAction();
}

void TWatchWindow::dropEvent(QDropEvent *event)
{
    const QString data = DragFormat::Text(event->mimeData(), DragFormat::SignalName);
    // The dragged text holds one name per line. Trimming also removes a carriage return left by
    // Windows line ends.
    for (const QString &name : data.split(u'\n', Qt::SkipEmptyParts))
        AddSignal(name.trimmed(), Variant());
    event->acceptProposedAction();
    m_view->setFocus();
}

// ---- layout ----

void TWatchWindow::OnLoadLayout(IStorageFile *storage)
{
    int tab = 0;
    storage->ReadInteger(QStringLiteral("TabIndex"), -1, &tab);
    // A damaged value selects the first tab.
    SetCurrentTab(tab >= 0 && tab < TWatchWindowManager::kTabs ? tab : 0);
}

void TWatchWindow::OnSaveLayout(IStorageFile *storage)
{
    // The chosen tab belongs to the layout, while the columns are kept with the settings.
    storage->WriteInteger(QStringLiteral("TabIndex"), m_tabs->currentIndex());
}

void TWatchWindow::OnLoadSettings(IStorageFile *storage)
{
    QString value;
    storage->ReadSectionString(GetSettingsCategory(), QStringLiteral("Columns"), &value);
    m_model->Columns().Load(value);
    // The stored text may be incomplete or edited, so the columns are normalized before the model
    // shows them.
    m_model->Columns().Normalize();
    m_model->ColumnsChanged();
}

void TWatchWindow::OnSaveSettings(IStorageFile *storage)
{
    storage->WriteString(QStringLiteral("Columns"), m_model->Columns().Save());
}
