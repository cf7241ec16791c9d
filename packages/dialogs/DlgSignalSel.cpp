/*
 * Shows the signals of the application in a filterable, searchable list and returns one chosen
 * signal or a set of ticked ones. A filter choice rebuilds m_ListItems from the host, SearchUpdate
 * passes a sorted, searched view of them to the model as raw pointers, and the delegate paints the
 * rows. What the user chose lives in m_pSignal or m_signals, apart from the items, and so survives
 * each rebuild. Application, preselection and multi-select mode must be set before the form is
 * shown. Filter, display mode and window rectangle are kept in the registry between uses.
 */
#include "packages/dialogs/DlgSignalSel.h"

#include "common/BusyCursor.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentLabel.h"
#include "common/controls/ZentMemo.h"
#include "common/controls/ZentSizeGrip.h"
#include "common/vtcore/DrawTextWithSelection.h"
#include "packages/dialogs/DialogImages.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "platform/registry/Registry.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The constructor reads and the destructor writes under this one name; both have to use it for the
// settings to be found again.
const char *const SignalSelSettingsName = "SignalSelect";
// Admits compares a signal's source kind with this value before it treats the source as an
// IVTVariable.
const char *const SymbolVariableKind = "{D06316E7-0150-4C37-AB49-0ED2E3EB03C1}";
// Used by the painting and by the header text alike, so that the column and its title line up.
constexpr int SPNColumnWidth = 80;
enum TFilterKind { fkAll = 0, fkCategory = 1, fkOther = 2, fkBus = 3 };

// Packs the filter kind into the low bits and the bus into the bits from 16 up. Bus 2 gives 3 | (2
// << 16) = 131075; FilterComboBoxSelect takes it apart again, 131075 & 0x7F = 3 and 131075 >> 16 =
// 2.
int entryData(int kind, int bus = 0) { return kind | (bus << 16); }

// Paints a row from its TListItemData, not from model roles. The multi flag is copied at
// construction, which is why the delegate is created in FormShow, after SetMultiSelect.
class TSignalDelegate : public QStyledItemDelegate
{
public:
    TSignalDelegate(TSignalSelectDialog *dialog, bool multi) : QStyledItemDelegate(dialog), m_dialog(dialog), m_multi(multi) {}

    // The width of the tick area. paint shifts the row content by it and eventFilter tests clicks
    // against it, so drawing and hit area stay equal.
    static int CheckWidth() { return 20; }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cast requires the view to sit directly on a TSignalListModel; with a proxy model in
        // between, the pointer would be of the wrong type.
        const auto *item = static_cast<const TSignalListModel *>(index.model())->Item(index.row());
        if (!item)
            return;
        const QWidget *list = option.widget;
        const bool focused = list && list->hasFocus();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &pal = option.palette;
        QColor back = pal.color(QPalette::Base);
        QColor fore = pal.color(QPalette::Text);
        // A selected row in a list without focus gets a paler background and black text. This
        // matters here because the focus is often in the search box while the list shows the
        // selection.
        if (selected) {
            back = focused ? pal.color(QPalette::Highlight) : pal.color(QPalette::Midlight);
            fore = focused ? pal.color(QPalette::HighlightedText) : QColor(Qt::black);
        }
        p->save();
        p->fillRect(option.rect, back);
        QRect r = option.rect;
        if (m_multi) {
            QStyleOptionButton box;
            // The box is 13 pixels square and centred in the height: in a row of 18 it starts (18
            // - 13) / 2 = 2 pixels down. With 3 pixels to its left it ends at 16, inside the 20 of
            // CheckWidth.
            box.rect = QRect(r.left() + 3, r.top() + (r.height() - 13) / 2, 13, 13);
            box.state = QStyle::State_Enabled | (item->m_bChecked ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, list);
            r.setLeft(r.left() + CheckWidth());
        }
        // A signal without a source object gets the picture for virtual signals, and so does an
        // item without a signal.
        const bool sourced = item->m_pSignal && item->m_pSignal->Source();
        p->drawPixmap(r.left() + 2, r.top() + (r.height() - 16) / 2,
                      DialogImages::Picture(sourced ? DialogImages::piSignal : DialogImages::piVirtualSignal));
        r.setLeft(r.left() + 22);
        p->setPen(fore);
        const QColor mark = selected && focused ? QColor(255, 220, 120).darker(130) : QColor(255, 230, 120);
        // In a J1939 view the name ends where the SPN column begins, so long names do not run into
        // the numbers.
        QRect nameRect = r;
        if (m_dialog->IsJ1939View())
            nameRect.setRight(option.rect.right() - SPNColumnWidth);
        DrawTextWithSelection(p, nameRect.adjusted(2, 0, 0, 0), item->m_strDisplayName, m_dialog->SearchText(), mark, fore);
        // Rows without a positive SPN leave the column blank. The number is marked with the search
        // text in the same way as the name.
        if (m_dialog->IsJ1939View() && item->m_nSPN > 0)
            DrawTextWithSelection(p, QRect(option.rect.right() - SPNColumnWidth + 6, r.top(), SPNColumnWidth - 6, r.height()),
                                  QString::number(item->m_nSPN), m_dialog->SearchText(), mark, fore);
        if (focused && (option.state & QStyle::State_HasFocus)) {
            p->setPen(ScaleColor(back, 75));
            // With a one-pixel pen drawRect paints one pixel beyond the rectangle's width and
            // height, so the rectangle is made smaller to keep the frame inside the row.
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The height is the font's plus 4, but at least 18: a font of 12 gives 18, one of 20 gives
        // 24. The 16-pixel picture therefore fits in.
        return QSize(100, qMax(18, option.fontMetrics.height() + 4));
    }

private:
    TSignalSelectDialog *m_dialog;
    bool m_multi;
};

} // namespace

// ------------------------------------------------------------------- model

void TSignalListModel::SetItems(std::vector<TListItemData *> items)
{
    // The reset tells the view that its indexes no longer hold, so current row and selection are
    // lost; SearchUpdate sets the row again. The model does not own the items, so they must live
    // in m_ListItems for as long as they are set here.
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

// A valid parent has no children, which keeps the list flat as Qt expects.
int TSignalListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

// Only the display text is offered as a role; tick, picture and SPN reach the delegate through
// Item.
QVariant TSignalListModel::data(const QModelIndex &index, int role) const
{
    const TListItemData *item = Item(index.row());
    if (!item)
        return {};
    if (role == Qt::DisplayRole)
        return item->m_strDisplayName;
    return {};
}

// Returns null outside the range. Callers rely on that, since an invalid index has row -1.
TListItemData *TSignalListModel::Item(int row) const
{
    return row >= 0 && row < int(m_items.size()) ? m_items[size_t(row)] : nullptr;
}

// Compares addresses, not signals, so a pointer from before a rebuild is not found. An item that
// the search has left out gives -1.
int TSignalListModel::RowOf(const TListItemData *item) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == item)
            return int(i);
    return -1;
}

void TSignalListModel::Refresh()
{
    // An empty model has no first and last index to report.
    if (!m_items.empty())
        emit dataChanged(index(0), index(int(m_items.size()) - 1));
}

// ------------------------------------------------------------------ dialog

TSignalSelectDialog::TSignalSelectDialog(QWidget *parent) : TDialogFrame(parent, HelpContextId, true)
{
    setObjectName(QStringLiteral("SignalSelectDialog"));
    setMinimumSize(256, 150);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    auto *top = new QGridLayout;
    auto *filterLabel = new TzentLabel(ZentGetResourceString(DlgSelectSignal_FilterLabel), this);
    FilterComboBox = new TzentComboBox(this);
    FilterComboBox->setObjectName(QStringLiteral("FilterComboBox"));
    filterLabel->setBuddy(FilterComboBox);
    auto *displayLabel = new TzentLabel(ZentGetResourceString(DlgSelectSignal_DisplayLabel), this);
    DisplayComboBox = new TzentComboBox(this);
    DisplayComboBox->setObjectName(QStringLiteral("DisplayComboBox"));
    displayLabel->setBuddy(DisplayComboBox);
    top->addWidget(filterLabel, 0, 0);
    top->addWidget(displayLabel, 0, 1);
    top->addWidget(FilterComboBox, 1, 0);
    top->addWidget(DisplayComboBox, 1, 1);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);
    outer->addLayout(top);
    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    SearchEdit->addAction(QIcon(DialogImages::Picture(DialogImages::piSearch)), QLineEdit::LeadingPosition);
    QAction *clear = SearchEdit->addAction(QIcon(DialogImages::Picture(DialogImages::piClear)), QLineEdit::TrailingPosition);
    // The clear button is visible only while there is text; the textChanged handler below switches
    // it.
    clear->setVisible(false);
    outer->addWidget(SearchEdit);
    ColumnHeader = new QLabel(this);
    ColumnHeader->hide();
    outer->addWidget(ColumnHeader);
    ListView = new QListView(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    // All rows have the same height, so the view measures one of them instead of asking for each,
    // which counts with long signal lists.
    ListView->setUniformItemSizes(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setMouseTracking(true);
    m_model = new TSignalListModel(this);
    ListView->setModel(m_model);
    outer->addWidget(ListView, 1);
    LongNameMemo = new TzentMemo(this);
    LongNameMemo->setReadOnly(true);
    LongNameMemo->setFixedHeight(41);
    LongNameMemo->setFocusPolicy(Qt::NoFocus);
    QPalette memoPalette = LongNameMemo->palette();
    memoPalette.setColor(QPalette::Base, palette().color(QPalette::Button));
    LongNameMemo->setPalette(memoPalette);
    outer->addWidget(LongNameMemo);
    SelectionCountLabel = new TzentLabel(this);
    SelectionCountLabel->setObjectName(QStringLiteral("SelectionCountLabel"));
    SelectionCountLabel->hide();
    outer->addWidget(SelectionCountLabel);
    auto *buttons = CreateButtonRow();
    buttons->addSpacing(12);
    outer->addLayout(buttons);
    // Stays disabled until UpdateOK finds a choice.
    OKButton->setEnabled(false);
    new TzentSizeGrip(this);

    // Creation: the stored rectangle, then the texts.
    TRegistry reg(KEY_READ);
    // -1 stands for "nothing stored", so the test below falls back to the default size.
    int width = -1, height = -1, left = 0, top2 = 0;
    if (reg.OpenKeyReadOnly(DialogSettingsKey(SignalSelSettingsName))) {
        m_nFilterMode = reg.ReadIntegerDef(QStringLiteral("FilterMode"), 0);
        // The destructor writes the index of the box, which is -1 if none is selected. The cast
        // turns that into 255, which FormShow does not find among the four entries.
        m_SignalDisplayMode = uint8_t(reg.ReadIntegerDef(QStringLiteral("SignalDisplayMode"), 0));
        left = reg.ReadIntegerDef(QStringLiteral("Left"), 0);
        top2 = reg.ReadIntegerDef(QStringLiteral("Top"), 0);
        width = reg.ReadIntegerDef(QStringLiteral("Width"), -1);
        height = reg.ReadIntegerDef(QStringLiteral("Height"), -1);
    }
    if (width > 0 && height > 0) {
        const QRect desktop = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
        // A stored 200 x 400 becomes 256 x 400, as the minimum width is 256.
        const QSize size(qMax(width, minimumWidth()), qMax(height, minimumHeight()));
        const QRect placed = ClampToDesktop(QRect(QPoint(left, top2), size), desktop);
        resize(placed.size());
        move(placed.topLeft());
        // Tells showEvent to leave the restored position alone instead of centring the form.
        m_bPlaced = true;
    } else {
        resize(307, 383);
    }
    setWindowTitle(ZentGetResourceString(DlgSelectSignal_Caption));
    // The position in this list is the display mode itself: it is stored and passed to
    // ConvertDisplayMode, so the order must not change.
    for (const TResStringRec *r : {&DlgSelectSignal_SignalDisplayModeDefault, &DlgOptions_SignalShortNames,
                                   &DlgOptions_SignalQualifiedNames, &DlgOptions_SignalLongNames})
        DisplayComboBox->addItem(ZentGetResourceString(*r));
    SearchEdit->setPlaceholderText(ZentGetResourceString(Veltrix_SearchHint) + QStringLiteral(" (") +
                                   QKeySequence(Qt::CTRL | Qt::Key_F).toString(QKeySequence::NativeText) +
                                   QLatin1Char(')'));

    connect(SearchEdit, &QLineEdit::textChanged, this, [this, clear](const QString &text) {
        SearchUpdate(text);
        clear->setVisible(!text.isEmpty());
    });
    connect(clear, &QAction::triggered, SearchEdit, &QLineEdit::clear);
    // activated fires for a choice by the user, not for setCurrentIndex, so filling and presetting
    // the boxes in FormShow does not start extra rebuilds.
    connect(FilterComboBox, &QComboBox::activated, this, [this] { Guard([this] { FilterComboBoxSelect(); }); });
    connect(DisplayComboBox, &QComboBox::activated, this, [this](int position) {
        m_SignalDisplayMode = position;
        Guard([this] {
            auto host = ComPtr<IVTApplication>(m_pApp).as<IApplication>();
            // The list is rebuilt after this because the items receive the display mode when they
            // are constructed.
            m_EffectiveSignalDisplayMode = ConvertDisplayMode(m_SignalDisplayMode, host ? host->GetSignalNameDisplayMode() : 0);
            FilterComboBoxSelect();
        });
    });
    // Must come after setModel, which gives the view a new selection model; a connection to the
    // earlier one would report nothing.
    connect(ListView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SelectionChanged(); });
    connect(ListView, &QListView::doubleClicked, this, [this] {
        if (!m_bMultiSelect && m_pSignal)
            accept();
    });
    // Keys arrive at the list itself, mouse presses and tooltips at its viewport, so both are
    // watched. The boxes are included so that the form's own keys work from there too.
    ListView->installEventFilter(this);
    ListView->viewport()->installEventFilter(this);
    SearchEdit->installEventFilter(this);
    FilterComboBox->installEventFilter(this);
    DisplayComboBox->installEventFilter(this);
}

// Saves the settings however the dialog was closed, on Cancel too. A registry exception ends here,
// because one that leaves a destructor terminates the program.
TSignalSelectDialog::~TSignalSelectDialog()
{
    try {
        TRegistry reg;
        if (reg.OpenKey(DialogSettingsKey(SignalSelSettingsName), true)) {
            reg.WriteInteger(QStringLiteral("FilterMode"), FilterComboBox->currentIndex());
            reg.WriteInteger(QStringLiteral("SignalDisplayMode"), DisplayComboBox->currentIndex());
            // The position is taken with the window frame and the size without it, matching what
            // move() and resize() expect when the constructor restores them.
            const QRect r = frameGeometry();
            reg.WriteInteger(QStringLiteral("Left"), r.left());
            reg.WriteInteger(QStringLiteral("Top"), r.top());
            reg.WriteInteger(QStringLiteral("Width"), width());
            reg.WriteInteger(QStringLiteral("Height"), height());
        }
    } catch (const ERegistryException &) {
    }
}

// Call this before the dialog is shown: FormShow picks the delegate and the count label by this
// mode. The list passed in becomes the working copy that ToggleItemChecked changes.
void TSignalSelectDialog::SetMultiSelect(const QList<ComPtr<IVTSignal>> &checked)
{
    m_bMultiSelect = true;
    m_signals = checked;
}

void TSignalSelectDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    if (!m_bPlaced)
        CenterOnMainForm();
    Guard([this] { FormShow(); });
}

// The order matters: the effective display mode must be known before the items are built, and the
// filter box must be filled before a filter can be selected and applied.
void TSignalSelectDialog::FormShow()
{
    ListView->setItemDelegate(new TSignalDelegate(this, m_bMultiSelect));
    ColumnHeader->setText(ZentGetResourceString(DlgSelectSignal_ColumnName));
    auto host = ComPtr<IVTApplication>(m_pApp).as<IApplication>();
    m_EffectiveSignalDisplayMode = ConvertDisplayMode(m_SignalDisplayMode, host ? host->GetSignalNameDisplayMode() : 0);
    // A stored position that is no entry selects none; the host's setting decides.
    DisplayComboBox->setCurrentIndex(m_SignalDisplayMode < DisplayComboBox->count() ? m_SignalDisplayMode : -1);
    FillFilterComboBox();
    // The stored index can only be checked now, since the number of entries depends on the
    // project's categories and connections.
    m_nFilterMode = CheckFilterMode(m_nFilterMode, FilterComboBox->count());
    FilterComboBox->setCurrentIndex(m_nFilterMode);
    FilterComboBoxSelect();
    if (m_bMultiSelect) {
        UpdateSelectionCount();
        SelectionCountLabel->show();
    }
    UpdateOK();
    // Typing searches at once, whoever opened the dialog.
    SearchEdit->setFocus(Qt::OtherFocusReason);
}

// Enters all signals first, then the categories in the order they are met, then the signals
// without a category if there are some, then one entry per enabled connection. Categories that
// differ only in case, such as "Engine" and "engine", share one entry under the first spelling.
void TSignalSelectDialog::FillFilterComboBox()
{
    TBusyCursor busy;
    FilterComboBox->clear();
    FilterComboBox->addItem(ZentGetResourceString(DlgSelectSignal_AllSignals), entryData(fkAll));
    ComPtr<IVTSignals> signalList = m_pApp->Signals();
    bool other = false;
    QStringList categories;
    for (int i = 1, n = signalList ? signalList->Count() : 0; i <= n; ++i) {
        ComPtr<IVTSignal> s = signalList->Item(Variant(int32_t(i)));
        if (!s)
            continue;
        const QString category = s->Category();
        if (category.isEmpty())
            other = true;
        else if (!categories.contains(category, Qt::CaseInsensitive))
            categories << category;
    }
    for (const QString &c : categories)
        FilterComboBox->addItem(c, entryData(fkCategory));
    if (other)
        FilterComboBox->addItem(ZentGetResourceString(DlgSelectSignal_OtherSignals), entryData(fkOther));
    ComPtr<IVTConnections> connections = m_pApp->Connections();
    for (int i = 1, n = connections ? connections->Count() : 0; i <= n; ++i)
        if (ComPtr<IVTConnection> c = connections->Item(Variant(int32_t(i))); c && c->IsEnabled())
            FilterComboBox->addItem(ZentFormat(DlgSelectSignal_ConnectionFmt, {c->Bus(), c->Name()}),
                                    entryData(fkBus, c->Bus()));
}

// Decides whether a signal belongs to the chosen filter entry. category matters for fkCategory
// only and busFile for fkBus only; fkAll takes the default branch.
bool TSignalSelectDialog::Admits(IVTSignal *signal, int kind, const QString &category, const QString &busFile) const
{
    switch (kind) {
    case fkCategory: return signal->Category().compare(category, Qt::CaseInsensitive) == 0;
    case fkOther: return signal->Category().isEmpty();
    case fkBus: {
        // A connection without a symbols file admits no signal, nor does one admit signals from
        // another kind of source.
        if (busFile.isEmpty() || signal->SourceKind().compare(QLatin1String(SymbolVariableKind), Qt::CaseInsensitive) != 0)
            return false;
        // Climbs from the variable over its multiplexer and symbol to the document that holds
        // them. Each step passes a null on, so a break in the chain ends as "not admitted". The
        // document's name is compared with the file name without its folder.
        auto variable = signal->Source().as<IVTVariable>();
        auto mux = variable ? variable->Parent().as<IVTMultiplexer>() : ComPtr<IVTMultiplexer>();
        auto symbol = mux ? mux->Parent().as<IVTSymbol>() : ComPtr<IVTSymbol>();
        ComPtr<IVTSymbols> symbols = symbol ? symbol->Collection() : ComPtr<IVTSymbols>();
        ComPtr<IVTDocument> doc = symbols ? symbols->Document() : ComPtr<IVTDocument>();
        return doc && doc->Name().compare(busFile, Qt::CaseInsensitive) == 0;
    }
    default: return true;
    }
}

// Rebuilds the items for the chosen entry and then applies the search. It is also the way to
// refresh the list after a change of display mode.
void TSignalSelectDialog::FilterComboBoxSelect()
{
    const int entry = FilterComboBox->currentIndex();
    if (entry < 0)
        return;
    // The model is emptied before the items are destroyed, because it holds plain pointers to
    // them; m_SelectedItemData points into the same items and is reset as well.
    m_model->SetItems({});
    m_ListItems.clear();
    m_SelectedItemData = nullptr;
    m_bJ1939 = false;
    const int data = FilterComboBox->itemData(entry).toInt();
    const int kind = data & 0x7F, bus = data >> 16;
    QString busFile;
    // For a bus entry this turns true only if the connection is still there. If not, the loop over
    // the signals has zero rounds and the list stays empty.
    bool busFound = kind != fkBus;
    if (kind == fkBus) {
        ComPtr<IVTConnections> connections = m_pApp->Connections();
        for (int i = 1, n = connections->Count(); i <= n; ++i)
            if (ComPtr<IVTConnection> c = connections->Item(Variant(int32_t(i))); c && c->Bus() == bus) {
                busFile = QFileInfo(c->SymbolsFileName()).fileName();
                busFound = true;
                break;
            }
    }
    ComPtr<IVTSignals> signalList = m_pApp->Signals();
    for (int i = 1, n = busFound && signalList ? signalList->Count() : 0; i <= n; ++i) {
        ComPtr<IVTSignal> s = signalList->Item(Variant(int32_t(i)));
        if (!s || !Admits(s.get(), kind, FilterComboBox->itemText(entry), busFile))
            continue;
        auto item = std::make_unique<TListItemData>(s.get(), m_EffectiveSignalDisplayMode);
        // Finds the new item of the signal chosen earlier, as the old item went with the previous
        // list.
        if (m_pSignal && s.get() == m_pSignal.get())
            m_SelectedItemData = item.get();
        m_bJ1939 = m_bJ1939 || item->GetIsJ1939();
        // The ticks are restored from m_signals, so they outlast a change of filter, even for
        // signals that the filter hides for a while.
        item->m_bChecked = std::any_of(m_signals.begin(), m_signals.end(), [&](const auto &c) { return c.get() == s.get(); });
        m_ListItems.push_back(std::move(item));
    }
    // The SPN column with its header only in views that hold a J1939 signal.
    ColumnHeader->setVisible(m_bJ1939);
    if (m_bJ1939) {
        // The header is rich text, so the translated column name is escaped before it goes into
        // the markup.
        ColumnHeader->setText(QStringLiteral("<table width='100%'><tr><td>%1</td><td align='right' width='%2'>SPN</td></tr></table>")
                                  .arg(ZentGetResourceString(DlgSelectSignal_ColumnName).toHtmlEscaped())
                                  .arg(SPNColumnWidth));
    }
    // Puts the built items into the model, which has been empty since the start of this method;
    // the text already typed stays in force.
    SearchUpdate(SearchEdit->text());
    ScrollToSelected();
}

// Runs on each change of the text and after each rebuild. The selected item is kept even if the
// search hides it, so it becomes current again once the text matches it.
void TSignalSelectDialog::SearchUpdate(const QString &text)
{
    m_strSearch = text;
    TListItemData *keep = m_SelectedItemData;
    m_model->SetItems(SearchAndSort(m_ListItems, text));
    const int row = keep ? m_model->RowOf(keep) : -1;
    if (row >= 0) {
        // Setting the row again is no choice by the user, so SelectionChanged must not run. The
        // blocked signals do not reach the view either, hence the explicit repaint below.
        const QSignalBlocker block(ListView->selectionModel());
        ListView->setCurrentIndex(m_model->index(row));
    }
    ListView->viewport()->update();
}

// Does nothing if there is no selected item or the search has left it out.
void TSignalSelectDialog::ScrollToSelected()
{
    if (!m_SelectedItemData)
        return;
    const int row = m_model->RowOf(m_SelectedItemData);
    if (row >= 0)
        ListView->scrollTo(m_model->index(row), QAbstractItemView::PositionAtCenter);
}

void TSignalSelectDialog::SelectionChanged()
{
    TListItemData *item = m_model->Item(ListView->currentIndex().row());
    // If there is no current row, the last choice and its long name stay as they are.
    if (item) {
        m_pSignal = item->m_pSignal;
        m_SelectedItemData = item;
        LongNameMemo->setPlainText(m_pSignal ? m_pSignal->LongName() : QString());
    }
    UpdateOK();
}

void TSignalSelectDialog::UpdateOK()
{
    // With ticks, one signal in m_signals is enough, visible or not. In single mode there must be
    // a signal and also its item in the current list.
    OKButton->setEnabled(m_bMultiSelect ? !m_signals.isEmpty() : (m_pSignal && m_SelectedItemData));
}

// Keeps the item's flag and m_signals in step. The list is the lasting record and the flag serves
// the painting, so a change to one alone would be lost or stay unseen. New signals go to the end,
// in the order of ticking.
void TSignalSelectDialog::ToggleItemChecked(int row)
{
    TListItemData *item = m_model->Item(row);
    if (!m_bMultiSelect || !item)
        return;
    item->m_bChecked = !item->m_bChecked;
    const auto it = std::find_if(m_signals.begin(), m_signals.end(),
                                 [&](const auto &s) { return s.get() == item->m_pSignal.get(); });
    if (!item->m_bChecked) {
        if (it != m_signals.end())
            m_signals.erase(it);
    } else if (it == m_signals.end()) {
        m_signals.append(item->m_pSignal);
    }
    ListView->viewport()->update();
    UpdateSelectionCount();
    UpdateOK();
}

void TSignalSelectDialog::UpdateSelectionCount()
{
    ComPtr<IVTSignals> all = m_pApp->Signals();
    // Counts all ticked signals, including those that filter or search hide at the moment, against
    // the application's total.
    SelectionCountLabel->setText(ZentFormat(DlgSelectSignal_SelectionCountFmt, {int(m_signals.size()), all ? all->Count() : 0}));
}

// Handles the keys that work from each watched control; true means the key is used up. Escape
// first clears a search text, and only with an empty box does it go on to the dialog.
bool TSignalSelectDialog::HandleFormKey(QKeyEvent *key)
{
    // The keypad flag is dropped so that it does not spoil the exact comparison with Ctrl below.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Escape && !SearchEdit->text().isEmpty()) {
        TListItemData *keep = m_SelectedItemData;
        SearchEdit->clear();
        if (keep) {
            const int row = m_model->RowOf(keep);
            if (row >= 0)
                ListView->setCurrentIndex(m_model->index(row));
        }
        ListView->setFocus();
        return true;
    }
    if (key->key() == Qt::Key_F && mods == Qt::ControlModifier) {
        SearchEdit->setFocus();
        SearchEdit->selectAll();
        return true;
    }
    return false;
}

// Joins search box and list into one keyboard path and adds ticking by mouse and the tooltips.
// Returning true keeps the event from the watched control.
bool TSignalSelectDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (HandleFormKey(key))
            return true;
        if (watched == ListView) {
            const int row = ListView->currentIndex().row();
            if (key->key() == Qt::Key_Space && m_bMultiSelect && row >= 0) {
                ToggleItemChecked(row);
                return true;
            }
            // From the first row Up leads back to the search box; from other rows the list moves
            // as usual.
            if (key->key() == Qt::Key_Up && row == 0) {
                SearchEdit->setFocus();
                return true;
            }
            const QString text = key->text();
            // Only characters above code 32 count as typing: "a" (97) starts a search, while Enter
            // (13) and the space (32) stay with the list.
            if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !text.isEmpty() && text.at(0).unicode() > 32) {
                // Typing in the list searches.
                SearchEdit->setFocus();
                // The key was meant for the list, so moving the focus alone would lose the first
                // character. The copy passes this filter again as a key of SearchEdit and then
                // reaches the box.
                QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), text);
                QApplication::sendEvent(SearchEdit, &copy);
                return true;
            }
        } else if (watched == SearchEdit && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && m_model->rowCount()) {
            ListView->setFocus();
            if (!ListView->currentIndex().isValid())
                ListView->setCurrentIndex(m_model->index(0));
            else {
                // The list gets the arrow key as its own, through this filter again. With row 1
                // current, Down goes to row 2; with row 0 current, Up meets the test above and the
                // focus returns to the search box.
                QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
                QApplication::sendEvent(ListView, &copy);
            }
            return true;
        }
    } else if (watched == ListView->viewport() && event->type() == QEvent::MouseButtonPress && m_bMultiSelect) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = ListView->indexAt(mouse->position().toPoint());
        // A press at x = 12 ticks the row, one at x = 25 falls through and merely selects it. As
        // the view does not see the press on the box, the row is made current here.
        if (index.isValid() && mouse->position().x() < TSignalDelegate::CheckWidth()) {
            ListView->setCurrentIndex(index);
            ToggleItemChecked(index.row());
            return true;
        }
    } else if (watched == ListView->viewport() && event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // The position is relative to the viewport, as indexAt expects. Below the last row there
        // is no item, so the tip stays empty and is hidden.
        const TListItemData *item = m_model->Item(ListView->indexAt(help->pos()).row());
        QString tip;
        if (item && item->m_pSignal) {
            // With qualified names on display the tip leaves the name out and shows the comment
            // alone.
            const QString name = m_EffectiveSignalDisplayMode == nkQualified ? QString() : item->m_pSignal->Name();
            const QString comment = item->m_pSignal->Comment();
            // Name and comment go on two lines if both exist; otherwise whichever is there is
            // shown.
            tip = !name.isEmpty() && !comment.isEmpty() ? name + QStringLiteral("\r\n") + comment
                                                        : name.isEmpty() ? comment : name;
        }
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, ListView);
        return true;
    }
    return TDialogFrame::eventFilter(watched, event);
}

// Cancel leaves result null. Without an application the method returns first and result keeps its
// value.
void SignalSelectDialog(IVTApplication *app, IVTSignal *preselected, ComPtr<IVTSignal> &result)
{
    if (!app)
        return;
    result = nullptr;
    TSignalSelectDialog form(QApplication::activeWindow());
    form.SetApplication(app);
    form.SetSignal(preselected);
    if (ExecPackageDialog(form) == QDialog::Accepted)
        result = form.Signal();
}

// The caller's list is replaced only on OK and also serves as the initial ticks. The return value
// is true only if at least one signal is in it afterwards.
bool SignalsSelectDialog(IVTApplication *app, QList<ComPtr<IVTSignal>> &signalList)
{
    if (!app)
        return false;
    TSignalSelectDialog form(QApplication::activeWindow());
    form.SetApplication(app);
    form.SetMultiSelect(signalList);
    if (ExecPackageDialog(form) != QDialog::Accepted)
        return false;
    signalList = form.CheckedSignals();
    return !signalList.isEmpty();
}
