/*
 * Stacks the receive list over the transmit list, with a draggable bar between them and a hex view
 * of one message below. Focus decides which grid is active, and the edit commands, the export and
 * the reported selection work on that grid's list through activeList. The split state, the bar,
 * the hex view and resizing all end in LayoutPanels, which places every panel by hand and does
 * nothing until the first showEvent has cleared m_initializing. Loaded layout values therefore
 * wait in members until that moment. Dialogs, saving, importing and exporting are function members
 * or a shared function set from outside, and each is tested before it is called.
 */
#include "veltrix/connections/ui/RcvXmtWindow.h"
#include "veltrix/connections/ui/RcvXmtTexts.h"

#include "common/AfxMessageBox.h"
#include "common/SaveFile.h"
#include "veltrix/connections/ui/ListHeaderTexts.h"

#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ui/SelectColumnsDialog.h"
#include "veltrix/connections/GermanTexts.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/MsgListSort.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/RcvXmtColumnSets.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/RcvXmtWindowAuto.h"
#include "veltrix/connections/ui/XmtDropEvents.h"

#include "common/controls/HexEditor.h"
#include "common/controls/ZentCaptionStrip.h"
#include "common/StorageFileIntf.h"
#include "veltrix/app/WindowKinds.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMenu>

#include <array>
#include <tuple>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStyle>
#include <QToolBar>

namespace {

// The filter box's pictures: 0 no filter (an empty funnel), 1 an enabled
// filter (a filled one), 2 a disabled filter (a grey one).
QIcon filterImage(int image)
{
    // The image number indexes the pen and fill arrays directly, so it must be 0, 1 or 2.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF funnel({{1.5, 2.5}, {14.5, 2.5}, {9.5, 8.5}, {9.5, 14.5}, {6.5, 12.5}, {6.5, 8.5}});
    const QColor pen[] = {QColor(110, 110, 110), QColor(20, 80, 160), QColor(140, 140, 140)};
    const QColor fill[] = {Qt::transparent, QColor(80, 150, 230), QColor(205, 205, 205)};
    p.setPen(pen[image]);
    p.setBrush(fill[image]);
    p.drawPolygon(funnel);
    return QIcon(pixmap);
}

// One export function serves all windows of this kind. It is empty until SetExport is called, and
// the static inside the function exists from the first call on, whatever the start-up order.
TRcvXmtWindow::TExport &exporter()
{
    static TRcvXmtWindow::TExport e;
    return e;
}

ZENT_RESOURCESTRING(RcvXmt_Caption, "Receive / Transmit");
ZENT_RESOURCESTRING(RcvXmt_Receive, "Receive");
ZENT_RESOURCESTRING(RcvXmt_Transmit, "Transmit");
ZENT_RESOURCESTRING(RcvXmt_FilterLabel, "Filter:");
ZENT_RESOURCESTRING(RcvXmt_FilterComboBoxHint, "Filter");
ZENT_RESOURCESTRING(RcvXmt_FilterNone, "(none)");
ZENT_RESOURCESTRING(RcvXmt_HexViewLabel, "Hex View");
ZENT_RESOURCESTRING(RcvXmt_EditFilter, "Edit Filter");
ZENT_RESOURCESTRING(RcvXmt_AddFilter, "Add Filter");
ZENT_RESOURCESTRING(RcvXmt_EditFilterHint, "Edit the receive filter");
ZENT_RESOURCESTRING(RcvXmt_AddFilterHint, "Add a message filter and use it for the receive list");
ZENT_RESOURCESTRING(RcvXmt_MenuSaveToFile, "Save to File...");
ZENT_RESOURCESTRING(RcvXmt_MenuDataBytesPerRow, "Data Bytes per Row");
ZENT_RESOURCESTRING(RcvXmt_MenuDataBytesPerColumn, "Data Bytes per Column");
ZENT_RESOURCESTRING(RcvXmt_MenuHide, "Hide");
ZENT_RESOURCESTRING(RcvXmt_ConfirmCancelManualSort,
                    "The transmit list is in your own order. Sort it by this column and give that order up?");
// Takes the file name first and the system's error text second.
ZENT_RESOURCESTRING(RcvXmt_SaveHexFailedFmt, "The data could not be written to \"%s\": %s");

// The table serves twice: it pairs each record with its German text, and addRcvXmtWindowStrings
// walks it to register the records. A string left out here is neither translated nor registered by
// this file. A format text must keep the placeholders of the English one in the same order and of
// the same kind, because ZentFormat is called with the same arguments in both languages.
const TGermanText kGermanRcvXmtWindow[] = {
    {&RcvXmt_Caption, "Empfangen / Senden"}, {&RcvXmt_Receive, "Empfangen"},  {&RcvXmt_Transmit, "Senden"},
    {&RcvXmt_FilterLabel, "Filter:"},        {&RcvXmt_FilterComboBoxHint, "Filter"},
    {&RcvXmt_FilterNone, "(keiner)"},        {&RcvXmt_HexViewLabel, "Hex-Ansicht"},
    {&RcvXmt_EditFilter, "Filter bearbeiten"}, {&RcvXmt_AddFilter, "Filter hinzufügen"},
    {&RcvXmt_EditFilterHint, "Den Empfangsfilter bearbeiten"},
    {&RcvXmt_AddFilterHint, "Einen Nachrichtenfilter hinzufügen und für die Empfangsliste nutzen"},
    {&RcvXmt_MenuSaveToFile, "In Datei speichern..."},
    {&RcvXmt_MenuDataBytesPerRow, "Datenbytes pro Zeile"},
    {&RcvXmt_MenuDataBytesPerColumn, "Datenbytes pro Spalte"},
    {&RcvXmt_MenuHide, "Ausblenden"},
    {&RcvXmt_MenuConfigureColumns, "Spalten konfigurieren..."},
    {&RcvXmt_MenuResetColumns, "Spalten zurücksetzen"},
    {&RcvXmt_ConfirmCancelManualSort,
     "Die Sendeliste hat Ihre eigene Reihenfolge. Nach dieser Spalte sortieren und die Reihenfolge aufgeben?"},
    {&RcvXmt_SymbolRxFmt, "Empfangen %s (%s)  DLC %d  %d Bytes"},
    {&RcvXmt_NoSymbolRxFmt, "Empfangen %s  DLC %d  %d Bytes"},
    {&RcvXmt_SymbolTxFmt, "Senden %s (%s)  DLC %d  %d Bytes"},
    {&RcvXmt_NoSymbolTxFmt, "Senden %s  DLC %d  %d Bytes"},
    {&RcvXmt_SaveHexFailedFmt, "Die Daten konnten nicht nach \"%s\" geschrieben werden: %s"},
};

void addRcvXmtWindowStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanRcvXmtWindow)
        s.Add(*g.record);
}

// Counted twice while the hex view is open: once for the bar between the lists and once for the
// gap above the hex panel.
constexpr int kSplitBarHeight = 5;
constexpr int kCaptionWidth = 22;
constexpr int kHexHeaderHeight = 20;

// The vertical caption strip along a list's left edge.
class TCaptionStrip final : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Draws the text turned a quarter to the left, so that it reads from bottom to top. The origin
    // moves to the lower left corner first, and after the rotation the text rectangle has width
    // and height swapped: a strip 22 wide and 200 high is drawn as a rectangle of 200 by 22.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window().color().darker(108));
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

} // namespace

namespace RcvXmtTexts {
void ApplyLanguage(int language) { ApplyGermanTexts(kGermanRcvXmtWindow, addRcvXmtWindowStrings, language); }
} // namespace RcvXmtTexts

// Builds the window on the plain column sets first, then remembers the sets and changes to the
// J1939 ones if such a connection exists already. m_sets is set only after the delegated
// constructor has finished, so nothing in there may count on it.
TRcvXmtWindow::TRcvXmtWindow(TRcvMessages &rcv, TXmtMessages &xmt, TRcvXmtColumnSets &sets, QWidget *parent)
    : TRcvXmtWindow(rcv, xmt, sets.Receive(false), sets.Transmit(false), parent)
{
    m_sets = &sets;
    ChooseColumnSets(TConnections::Instance() && TConnections::Instance()->HasJ1939Connections());
}

TRcvXmtWindow::~TRcvXmtWindow()
{
    // The callback holds this window's address while the list belongs to someone else, so it has
    // to go before the window does.
    m_rcv.m_onFilterChanged = nullptr;
    // Only a window built from column sets writes them back; one built from two single column
    // lists has nothing to store here.
    if (m_sets)
        m_sets->WriteToRegistry();
}

TRcvXmtWindow::TRcvXmtWindow(TRcvMessages &rcv, TXmtMessages &xmt, TMsgListColumns &rcvColumns,
                             TMsgListColumns &xmtColumns, QWidget *parent)
    : TToolClient(parent, &Veltrix6TypeLib(), IID_IVTReceiveTransmitWindow),
      TXmtListCommands(xmt, [this] { return m_xmtGrid; }, this), m_rcv(rcv), m_xmt(xmt)
{
    auto *automation = new TAutoRcvXmtWindow(this);
    automation->setCountedObject(true);
    setDualObject(ComPtr<IUnknown>(static_cast<IVTReceiveTransmitWindow *>(automation)));
    setWindowTitle(ZentGetResourceString(RcvXmt_Caption));
    m_toolbar = new QToolBar(this);
    m_filterLabel = new QLabel(ZentGetResourceString(RcvXmt_FilterLabel), m_toolbar);
    m_filterLabel->setContentsMargins(4, 0, 4, 0);
    m_filter = new QComboBox(m_toolbar);
    m_filter->setToolTip(ZentGetResourceString(RcvXmt_FilterComboBoxHint));
    m_filter->setMinimumContentsLength(16);
    // The label's action is kept because SetTransmitActions inserts its buttons in front of it.
    m_filterLabelAction = m_toolbar->addWidget(m_filterLabel);
    m_toolbar->addWidget(m_filter);
    m_editFilter = m_toolbar->addAction(ZentGetResourceString(RcvXmt_EditFilter));
    m_editFilter->setToolTip(ZentGetResourceString(RcvXmt_EditFilterHint));
    m_addFilter = m_toolbar->addAction(ZentGetResourceString(RcvXmt_AddFilter));
    m_addFilter->setToolTip(ZentGetResourceString(RcvXmt_AddFilterHint));
    // Needs a current filter and a dialog function. The box is refilled only if the dialog reports
    // success, as the filter's name or its enabled state may then differ from what the box shows.
    connect(m_editFilter, &QAction::triggered, this, [this] {
        if (m_editFilterDialog && m_rcv.Filter() && m_editFilterDialog(m_rcv.FilterName()))
            UpdateFilterComboBox();
    });
    connect(m_addFilter, &QAction::triggered, this, [this] {
        // An empty name means that no filter was added, and the current one stays.
        const QString name = m_addFilterDialog ? m_addFilterDialog() : QString();
        if (name.isEmpty())
            return;
        m_rcv.SetFilterName(name);
        UpdateFilterComboBox();
    });
    // The activated signal comes only from a choice by the user. UpdateFilterComboBox can
    // therefore clear and refill the box without changing the list's filter. Entry 0 is the
    // "(none)" entry and sets an empty name.
    connect(m_filter, &QComboBox::activated, this, [this](int index) {
        m_rcv.SetFilterName(index <= 0 ? QString() : m_filter->itemText(index));
        updateFilterActions();
    });
    m_rcvGrid = new TMsgGridView(rcv, rcvColumns);
    m_xmtGrid = new TMsgGridView(xmt, xmtColumns);
    m_rcvPanel = makePanel(ZentGetResourceString(RcvXmt_Receive), m_rcvGrid, m_rcvCaption);
    m_xmtPanel = makePanel(ZentGetResourceString(RcvXmt_Transmit), m_xmtGrid, m_xmtCaption);
    m_splitBar = new QWidget(this);
    m_splitBar->setCursor(Qt::SplitVCursor);
    // The bar has no class of its own; its dragging is handled in eventFilter.
    m_splitBar->installEventFilter(this);
    m_hexPanel = new QWidget(this);
    m_hexLabel = new TzentCaptionStrip(m_hexPanel);
    m_hexLabel->setText(ZentGetResourceString(RcvXmt_HexViewLabel));
    connect(m_hexLabel, &TzentCaptionStrip::CloseClicked, this, [this] { ShowHexView(false); });
    m_hex = new THexEditor(m_hexPanel);
    // The view only shows the message: typed bytes would change nothing it came from.
    m_hex->installEventFilter(this);
    m_hex->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_hex, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { hexMenu()->popup(m_hex->mapToGlobal(pos)); });
    // Hidden explicitly, because HexViewVisible asks for this flag and not for what is on the
    // screen.
    m_hexPanel->hide();
    setUpGrid(m_rcvGrid, true);
    setUpGrid(m_xmtGrid, false);
    // Rows dragged from the receive list (or a trace) become transmit rows.
    m_xmtGrid->viewport()->setAcceptDrops(true);
    m_xmtGrid->viewport()->installEventFilter(this);
    m_activeGrid = m_rcvGrid;
    m_confirmManualSort = [this] {
        return AfxMessageBox(ZentGetResourceString(RcvXmt_ConfirmCancelManualSort), mtConfirmation,
                             MsgButtons({mbYes, mbNo})) == mrYes;
    };
    UpdateFilterComboBox();
    // A filter set by automation or the project shows in the box.
    m_rcv.m_onFilterChanged = [this] { UpdateFilterComboBox(); };
}

QString TRcvXmtWindow::GetObjectKind() const { return WindowKind::RcvXmtForm; }

// Wires a grid and its header to the window. Both grids go through here, and the receive flag
// captured by the handlers tells them apart later.
void TRcvXmtWindow::setUpGrid(TMsgGridView *grid, bool receive)
{
    grid->installEventFilter(this);
    QHeaderView *header = grid->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSortIndicatorShown(true);
    connect(header, &QHeaderView::sectionClicked, this,
            [this, receive](int section) { receive ? ReceiveHeaderClicked(section) : TransmitHeaderClicked(section); });
    connect(header, &QHeaderView::sectionMoved, this,
            [this, grid](int, int from, int to) { columnsMoved(grid, from, to); });
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, grid] {
        // A selection change in the grid without the focus is not reported; SetActiveGrid reports
        // that grid's selection when it becomes the active one.
        if (grid != m_activeGrid)
            return;
        SelectionChanged();
    });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid, receive](const QPoint &pos) {
        // The grid becomes the active one before the menu opens, so that the menu's commands work
        // on the list that was clicked.
        SetActiveGrid(grid);
        activateWindow();
        if (m_listPopup)
            m_listPopup(receive, grid->viewport()->mapToGlobal(pos), grid->VariableAt(pos));
    });
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, grid, header](const QPoint &pos) {
        activateWindow();
        // A new menu is built for every click and deletes itself on closing, unlike the hex menu,
        // which is kept.
        QMenu *menu = headerMenu(grid);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(header->mapToGlobal(pos));
    });
    showSortMark(grid);
}

// The column commands of a list's header: the columns dialog for its set,
// and the set's defaults.
QMenu *TRcvXmtWindow::headerMenu(TMsgGridView *grid)
{
    auto *menu = new QMenu(this);
    connect(menu->addAction(ZentGetResourceString(RcvXmt_MenuConfigureColumns)), &QAction::triggered, this,
            [this, grid] {
                // Only an accepted dialog changes the grid; otherwise the columns stay as they
                // are.
                if (TSelectColumnsDialog::SelectColumns(grid->gridModel().columns(), UsesJ1939Columns(), this))
                    columnsChanged(grid);
            });
    connect(menu->addAction(ZentGetResourceString(RcvXmt_MenuResetColumns)), &QAction::triggered, this,
            [this, grid] {
                grid->gridModel().columns().Reset();
                columnsChanged(grid);
            });
    return menu;
}

// Called after the grid's own column set has been edited in place. Handing the same set to the
// grid again makes it take over the change, and the sort mark must follow because the sorted
// column may now have another index.
void TRcvXmtWindow::columnsChanged(TMsgGridView *grid)
{
    grid->SetColumns(grid->gridModel().columns());
    showSortMark(grid);
    LayoutPanels(false);
}

void TRcvXmtWindow::UIElementChanged(const TListAppearance &appearance)
{
    m_rcvGrid->ApplyAppearance(appearance);
    m_xmtGrid->ApplyAppearance(appearance);
}

void TRcvXmtWindow::showSortMark(TMsgGridView *grid)
{
    TMsgList &list = grid->list();
    TMsgListColumns &columns = grid->gridModel().columns();
    // The mark appears only if the list is sorted by a column that it allows for sorting at
    // present. Otherwise the section is -1, for which Qt shows no indicator.
    const bool sorted = list.SortColumn() != ctNone && (list.GetAllowedSortColumns() & columnBit(list.SortColumn()));
    const int section = sorted ? columns.ColumnTypeToColumnIndex(list.SortColumn()) : -1;
    grid->horizontalHeader()->setSortIndicator(section, list.SortDescending() ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder);
}

void TRcvXmtWindow::ReceiveHeaderClicked(int section)
{
    // The receive list has no order of the user's own to lose, so no question is passed along.
    SortByHeaderClick(m_rcv, m_rcvGrid->gridModel().columns().ColumnIndexToColumnType(section), false, {});
    showSortMark(m_rcvGrid);
}

void TRcvXmtWindow::TransmitHeaderClicked(int section)
{
    // The transmit list may be in the user's own order, so the sort gets the question to ask
    // before that order is given up.
    SortByHeaderClick(m_xmt, m_xmtGrid->gridModel().columns().ColumnIndexToColumnType(section), true,
                      m_confirmManualSort);
    showSortMark(m_xmtGrid);
}

// A section dropped on another moves the kind in the set's order; the header
// goes back to the model's order, which follows the set.
void TRcvXmtWindow::columnsMoved(TMsgGridView *grid, int from, int to)
{
    // Undoes the header's own move: after a drag from 1 to 3, section 3 is moved back to 1.
    // Signals are blocked meanwhile, as the move back would report sectionMoved and enter this
    // method again. Since each move is undone, a section's position always equals its index in the
    // column set, which lets from and to be passed to MoveColumn unchanged.
    QHeaderView *header = grid->horizontalHeader();
    header->blockSignals(true);
    header->moveSection(to, from);
    header->blockSignals(false);
    if (grid->gridModel().columns().MoveColumn(from, to)) {
        columnsChanged(grid);
        return;
    }
    showSortMark(grid);
    LayoutPanels(false);
}

bool TRcvXmtWindow::UsesJ1939Columns() const
{
    // There is no separate flag for the mode: the address of the receive grid's set tells which
    // one is in use. HasJ1939Sets is asked first so that the J1939 set is requested only once it
    // exists.
    return m_sets && m_sets->HasJ1939Sets() && &m_rcvGrid->gridModel().columns() == &m_sets->Receive(true);
}

// Puts both grids on the plain or the J1939 sets. Does nothing in a window built without column
// sets.
void TRcvXmtWindow::ChooseColumnSets(bool j1939)
{
    if (!m_sets)
        return;
    // Must come before the loop, which asks for the J1939 sets by reference.
    if (j1939)
        m_sets->CreateJ1939Sets();
    for (auto [grid, set] : {std::pair{m_rcvGrid, &m_sets->Receive(j1939)}, std::pair{m_xmtGrid, &m_sets->Transmit(j1939)}}) {
        // A grid that already shows the wanted set is left alone.
        if (&grid->gridModel().columns() != set)
            grid->SetColumns(*set);
        showSortMark(grid);
    }
    LayoutPanels(false);
}

void TRcvXmtWindow::SetActiveGrid(TMsgGridView *grid)
{
    // Any other pointer, null included, is ignored, so m_activeGrid is one of the two grids from
    // the constructor on.
    if (grid != m_rcvGrid && grid != m_xmtGrid)
        return;
    const bool changed = grid != m_activeGrid;
    m_activeGrid = grid;
    m_rcvCaption->update();
    m_xmtCaption->update();
    // Focus returning to the same grid does not report the selection a second time.
    if (changed)
        SelectionChanged();
}

// Callers compare the address of the result with m_rcv or m_xmt to learn which list is active.
TMsgList &TRcvXmtWindow::activeList() const { return m_activeGrid == m_xmtGrid ? m_xmt : m_rcv; }

// One selected message is selected for the rest of the program (the
// properties window shows it); otherwise the list itself is.
void TRcvXmtWindow::SelectionChanged()
{
    TMsgList &list = activeList();
    // With no row or with several rows selected the message is null, which stands for the list
    // itself.
    if (m_selectItem)
        m_selectItem(list, list.SelectedMsgCount() == 1 ? list.GetSelectedMsg(0) : nullptr);
    if (HexViewVisible())
        ShowSelectedHexMessage();
}

void TRcvXmtWindow::ShowSelectedHexMessage()
{
    TMsgList &list = activeList();
    // With none or several selected, the hex view keeps the message it showed last.
    if (list.SelectedMsgCount() == 1)
        ShowHexMessage(&list == &m_rcv, list.GetSelectedMsg(0), true);
}

bool TRcvXmtWindow::OneMessageSelected() const { return activeList().SelectedMsgCount() == 1; }

// Fills the hex view with a message's data and builds its caption. With show false the view is
// only refreshed and stays hidden if it was.
void TRcvXmtWindow::ShowHexMessage(bool received, TBaseMessage *message, bool show)
{
    if (!message)
        return;
    const TMsgBuff &m = message->MsgBuff();
    // The byte array makes its own copy, so the view does not depend on the message staying alive
    // or unchanged.
    const QByteArray bytes(reinterpret_cast<const char *>(m.GetDataPointer()), m.DataLength());
    // Both the symbol and a text for it are required, otherwise the caption would have an empty
    // pair of brackets.
    const bool symbol = message->Symbol() != nullptr && !message->SymbolText().isEmpty();
    const TResStringRec &format = received ? (symbol ? RcvXmt_SymbolRxFmt : RcvXmt_NoSymbolRxFmt)
                                           : (symbol ? RcvXmt_SymbolTxFmt : RcvXmt_NoSymbolTxFmt);
    // DLC and length are given separately because they differ above 8 in CAN FD. An identifier
    // text of 1A0 without a symbol, DLC 9 and 12 data bytes give "Received 1A0  DLC 9  12 bytes".
    const QString label = symbol ? ZentFormat(format, {message->HexIDText(), message->SymbolText(), int(m.DLC()),
                                                       int(m.DataLength())})
                                 : ZentFormat(format, {message->HexIDText(), int(m.DLC()), int(m.DataLength())});
    ShowHexData(label, bytes);
    if (show && !HexViewVisible())
        ShowHexView(true);
}

// Builds the menu on the first call and keeps it; each call then sets the check marks anew, as the
// editor's layout may have changed in between.
QMenu *TRcvXmtWindow::hexMenu()
{
    if (!m_hexMenu) {
        m_hexMenu = new QMenu(this);
        connect(m_hexMenu->addAction(ZentGetResourceString(RcvXmt_MenuSaveToFile)), &QAction::triggered, this, [this] {
            // Without a function to ask for the name, or with an empty answer, nothing is saved
            // and nothing is reported.
            const QString name = m_askHexFileName ? m_askHexFileName() : QString();
            QString error;
            if (!name.isEmpty() && !SaveHexData(name, &error))
                AfxMessageBox(error, mtError, MsgButtons({mbOK}));
        });
        QMenu *rows = m_hexMenu->addMenu(ZentGetResourceString(RcvXmt_MenuDataBytesPerRow));
        QMenu *columns = m_hexMenu->addMenu(ZentGetResourceString(RcvXmt_MenuDataBytesPerColumn));
        for (auto [menu, values, perRow] : {std::tuple{rows, std::array{8, 10, 16}, true},
                                            std::tuple{columns, std::array{1, 2, 4}, false}}) {
            // The group makes the three entries of a submenu exclude one another.
            auto *group = new QActionGroup(menu);
            // The character after the ampersand is the access key. 16 uses its 6, because 10
            // already takes the 1 in the same menu.
            const char *texts[2][3] = {{"&8", "&10", "1&6"}, {"&1", "&2", "&4"}};
            for (int i = 0; i < 3; ++i) {
                QAction *a = menu->addAction(QString::fromLatin1(texts[perRow ? 0 : 1][i]));
                a->setCheckable(true);
                // The number travels with the action; both the handler and the check marks below
                // read it from there, not from the text.
                a->setData(values[size_t(i)]);
                group->addAction(a);
                // A plain copy, because a lambda cannot capture a structured binding before C++20.
                const bool row = perRow;
                connect(a, &QAction::triggered, this, [this, a, row] {
                    row ? m_hex->SetBytesPerRow(a->data().toInt()) : m_hex->SetBytesPerColumn(a->data().toInt());
                });
            }
        }
        m_hexMenu->addSeparator();
        connect(m_hexMenu->addAction(ZentGetResourceString(RcvXmt_MenuHide)), &QAction::triggered, this,
                [this] { ShowHexView(false); });
    }
    // The entries show the editor's current layout.
    for (QAction *sub : m_hexMenu->actions()) {
        if (!sub->menu())
            continue;
        // The rows submenu is recognised by its position, directly after the save entry. An entry
        // inserted before it would need this index changed.
        const bool perRow = sub->menu() == m_hexMenu->actions().at(1)->menu();
        const int current = perRow ? m_hex->BytesPerRow() : m_hex->BytesPerColumn();
        for (QAction *a : sub->menu()->actions())
            a->setChecked(a->data().toInt() == current);
    }
    return m_hexMenu;
}

// Writes the bytes now in the hex editor, which need not belong to the current selection. The
// error text is filled only on failure and only if the caller passed a string for it.
bool TRcvXmtWindow::SaveHexData(const QString &fileName, QString *error) const
{
    const QByteArray bytes = m_hex->Data();
    // A failed write leaves an older file as it was.
    TSaveFile file(fileName);
    // The order matters: commit runs only after the file was opened and all bytes were written, so
    // a short write never replaces the older file.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = ZentFormat(RcvXmt_SaveHexFailedFmt, {fileName, file.errorString()});
    return false;
}

void TRcvXmtWindow::updateFilterActions()
{
    const bool open = ConnectionsHost().ActiveProject() != nullptr;
    // Editing needs an open project, a filter in use and a dialog function; adding needs no
    // current filter.
    m_editFilter->setEnabled(open && m_rcv.Filter() && m_editFilterDialog);
    m_addFilter->setEnabled(open && m_addFilterDialog);
}

// ---- persistent window ----

void TRcvXmtWindow::OnLoadLayout(IStorageFile *storage)
{
    if (!storage)
        return;
    // The defaults appear here and in the read calls, so a missing entry gives a usable value. The
    // split state falls back to the present one.
    int32_t rcvSize = 500, hexSize = 60, state = int(m_layout.SplitState());
    bool hexVisible = false;
    storage->ReadInteger(QStringLiteral("RcvSize"), 500, &rcvSize);
    storage->ReadInteger(QStringLiteral("HexViewSize"), 60, &hexSize);
    storage->ReadBool(QStringLiteral("HexViewVisible"), false, &hexVisible);
    storage->ReadInteger(QStringLiteral("SplitState"), state, &state);
    // Hands over to the map version, so that both ways of loading share one path.
    OnLoadLayout(QVariantMap{{QStringLiteral("RcvSize"), rcvSize},
                             {QStringLiteral("HexViewSize"), hexSize},
                             {QStringLiteral("HexViewVisible"), hexVisible},
                             {QStringLiteral("SplitState"), state}});
}

void TRcvXmtWindow::OnSaveLayout(IStorageFile *storage)
{
    if (!storage)
        return;
    // Takes the values from the map version; the key names must match those in both OnLoadLayout
    // methods.
    const QVariantMap values = OnSaveLayout();
    storage->WriteInteger(QStringLiteral("RcvSize"), values.value(QStringLiteral("RcvSize")).toInt());
    storage->WriteInteger(QStringLiteral("SplitState"), values.value(QStringLiteral("SplitState")).toInt());
    storage->WriteInteger(QStringLiteral("HexViewSize"), values.value(QStringLiteral("HexViewSize")).toInt());
    storage->WriteBool(QStringLiteral("HexViewVisible"), values.value(QStringLiteral("HexViewVisible")).toBool());
}

// ---- commands ----

HRESULT TRcvXmtWindow::QueryInterface(const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The cast for each interface is needed because the window inherits from several bases, and
    // each base has its own address within the object.
    if (iid == iidOf<IFileCommands>())
        *object = static_cast<IFileCommands *>(this);
    else if (iid == iidOf<IEditCommands>())
        *object = static_cast<IEditCommands *>(this);
    else if (iid == iidOf<IRcvList>())
        *object = static_cast<IRcvList *>(this);
    else if (iid == iidOf<IXmtList>())
        *object = static_cast<IXmtList *>(this);
    return *object ? S_OK : E_NOINTERFACE;
}

// The toolbar holds stand-ins of the main window's actions: they follow
// its texts and states and trigger it, and carry an image of their own
// where the main window's has none, so the buttons stay narrow enough
// for the filter in every language.
void TRcvXmtWindow::SetTransmitActions(const QList<QAction *> &actions)
{
    qDeleteAll(m_transmitActions);
    m_transmitActions.clear();
    delete m_transmitSeparator;
    m_transmitSeparator = nullptr;
    const QStyle::StandardPixmap images[] = {QStyle::SP_FileIcon, QStyle::SP_FileDialogDetailedView,
                                             QStyle::SP_FileDialogContentsView, QStyle::SP_MediaPause};
    // The fallback image follows the position in the list, and null entries count too: if the
    // second of three actions is null, the third still gets the third image. From the fifth on
    // there is no fallback.
    for (int i = 0; i < actions.size(); ++i) {
        QAction *main = actions[i];
        if (!main)
            continue;
        auto *button = new QAction(this);
        const QIcon fallback = i < int(std::size(images)) ? style()->standardIcon(images[i]) : QIcon();
        auto follow = [button, main, fallback] {
            button->setText(main->text());
            button->setToolTip(main->toolTip());
            button->setIcon(main->icon().isNull() ? fallback : main->icon());
            button->setEnabled(main->isEnabled());
            button->setCheckable(main->isCheckable());
            button->setChecked(main->isChecked());
        };
        // The changed signal tells only of later changes, so the present state is taken over once
        // by hand.
        follow();
        // With the button as context object, the connection ends when the button is deleted on the
        // next call.
        connect(main, &QAction::changed, button, follow);
        // The main action does the work, and its changed signal then brings the button's text and
        // state up to date.
        connect(button, &QAction::triggered, main, [main] { main->trigger(); });
        m_transmitActions << button;
    }
    if (m_transmitActions.isEmpty())
        return;
    // Inserted before the filter label, so the buttons stand to the left of the filter. With no
    // actions there is no separator either.
    m_toolbar->insertActions(m_filterLabelAction, m_transmitActions);
    m_transmitSeparator = m_toolbar->insertSeparator(m_filterLabelAction);
}

// The receive list's own answer, whichever grid has the focus: the program's
// Inspect Variables command is about received messages only.
bool TRcvXmtWindow::CanInspectVariables() { return m_rcv.InspectableSelection() != nullptr; }

void TRcvXmtWindow::InspectVariables()
{
    if (TRcvMsg *row = m_rcv.InspectableSelection())
        m_rcvGrid->InspectVariables(row);
}

HRESULT TRcvXmtWindow::QueryFileCommandEnabled(int32_t command, bool &enabled)
{
    // The first three cases test the same conditions as Save, Import and Export do themselves. An
    // unknown command is answered as disabled, not as an error.
    switch (command) {
    case 2: enabled = !m_xmt.IsEmpty() && bool(m_saveTransmitList); break;
    case 3: enabled = bool(m_importTransmitList); break;
    case 4: enabled = bool(exporter()) && !activeList().IsEmpty(); break;
    default: enabled = false; break;
    }
    return S_OK;
}

HRESULT TRcvXmtWindow::Save()
{
    // Saves the transmit list whichever grid is active; an empty list is not written.
    if (!m_xmt.IsEmpty() && m_saveTransmitList)
        runGuarded(m_saveTransmitList);
    return S_OK;
}

HRESULT TRcvXmtWindow::Import()
{
    if (m_importTransmitList)
        m_importTransmitList();
    return S_OK;
}

void TRcvXmtWindow::SetExport(TExport e) { exporter() = std::move(e); }

// The list of the focused grid; a failed export is only logged, as the
// export itself has told the user.
HRESULT TRcvXmtWindow::Export()
{
    TMsgList &list = activeList();
    if (!exporter() || list.IsEmpty())
        return S_OK;
    try {
        // The second argument tells the export whether it gets the receive list.
        exporter()(list, &list == &m_rcv);
    } catch (const std::exception &e) {
        ConnectionsHost().DebugOut(QStringLiteral("RcvXmtForm.Export"), QString::fromUtf8(e.what()));
    }
    return S_OK;
}

HRESULT TRcvXmtWindow::QueryEditCommandEnabled(int32_t command, bool &enabled)
{
    TMsgList &list = activeList();
    // Commands 1 and 12 need a list with rows, and 2, 3 and 5 need a selection, both in the active
    // list.
    switch (command) {
    case 1:
    case 12: enabled = !list.IsEmpty(); break;
    case 2:
    case 3:
    case 5: enabled = list.SelectedMsgCount() > 0; break;
    case 4:
        // Pasting is possible only into the transmit list and only with text on the clipboard;
        // Paste tests for the transmit grid again.
        enabled = &list == &m_xmt && dynamic_cast<TXmtMessages *>(&m_xmt) &&
                  !QApplication::clipboard()->text().isEmpty();
        break;
    default: enabled = false; break;
    }
    return S_OK;
}

// Shows a standard exception as a message box, so that it does not travel on to the caller of the
// command. The commands can therefore return S_OK after a failure.
void TRcvXmtWindow::runGuarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &e) {
        AfxMessageBox(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}));
    }
}

HRESULT TRcvXmtWindow::ClearAll()
{
    runGuarded([this] {
        // The two lists are cleared in different ways: the transmit list goes through the shared
        // transmit commands, the receive list is emptied directly.
        if (&activeList() == &m_xmt)
            ClearAllAsked();
        else
            activeList().ClearAll();
    });
    return S_OK;
}

HRESULT TRcvXmtWindow::Copy()
{
    const QString text = activeList().SelectedMsgsText();
    // With nothing to copy, the clipboard keeps what it had.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
    return S_OK;
}

HRESULT TRcvXmtWindow::Cut()
{
    runGuarded([this] {
        // Copying comes first, as the text is made from the selected rows that the next step
        // removes. If copying throws, nothing is deleted.
        Copy();
        activeList().DeleteSelectedMsgs();
    });
    return S_OK;
}

HRESULT TRcvXmtWindow::Paste()
{
    if (auto *xmt = dynamic_cast<TXmtMessages *>(&m_xmt); xmt && m_activeGrid == m_xmtGrid)
        runGuarded([&] { xmt->PasteText(QApplication::clipboard()->text()); });
    return S_OK;
}

HRESULT TRcvXmtWindow::Delete()
{
    runGuarded([this] { activeList().DeleteSelectedMsgs(); });
    return S_OK;
}

HRESULT TRcvXmtWindow::SelectAll()
{
    runGuarded([this] {
        // An empty grid would give the range 0 to -1; five rows give 0 to 4.
        if (m_activeGrid->RowCount() > 0)
            m_activeGrid->SelectRows(0, m_activeGrid->RowCount() - 1);
    });
    return S_OK;
}

// Creates the panel with its caption strip and moves the grid into it, so the panel owns both. The
// label comes back through the reference, and its caption is cut to 20 characters.
QWidget *TRcvXmtWindow::makePanel(const QString &caption, TMsgGridView *grid, QLabel *&captionLabel)
{
    auto *panel = new QWidget(this);
    captionLabel = new TCaptionStrip(caption.left(20), panel);
    grid->setParent(panel);
    return panel;
}

// The height the two lists share, without toolbar, split bar and hex view. In a window 600 high
// with a toolbar of 30 this is 565; an open hex view of 60 takes 65 more and leaves 500.
int TRcvXmtWindow::SharedHeight() const
{
    int h = height() - m_toolbar->sizeHint().height() - kSplitBarHeight;
    if (HexViewVisible())
        h -= m_hexHeight + kSplitBarHeight;
    return h;
}

// Asks for the panel's own hidden flag. isVisible would also be false while the window itself is
// not shown, and the loaded or saved setting would then be lost.
bool TRcvXmtWindow::HexViewVisible() const { return !m_hexPanel->isHidden(); }

void TRcvXmtWindow::SetSplitState(int state)
{
    if (!m_layout.SetSplitState(state))
        return;
    // The layout comes before the focus, because a grid in a hidden panel cannot take it. The
    // focus event then makes that grid the active one.
    LayoutPanels(true);
    if (state == spsReceive)
        m_rcvGrid->setFocus();
    else if (state == spsTransmit)
        m_xmtGrid->setFocus();
}

// Places the toolbar, both lists, the bar and the hex view from the current split state and sizes.
// The adjust flag and the receive panel's present height go to m_layout, which decides the receive
// list's height.
void TRcvXmtWindow::LayoutPanels(bool adjust)
{
    // Before the first show the loaded split state is not applied yet, and a height of zero gives
    // nothing to divide.
    if (m_initializing || height() == 0)
        return;
    const int h = SharedHeight();
    const int rcv = m_layout.ReceiveHeight(h, adjust, m_rcvPanel->height());
    if (rcv < 0)
        return;  // too small to lay out; the share stays as it was
    const int top = m_toolbar->sizeHint().height();
    const int w = width();
    m_toolbar->setGeometry(0, 0, w, top);
    const TSplitState state = m_layout.SplitState();
    // With the receive list alone the bar is hidden, and the list takes its five pixels as well.
    const int rcvHeight = state == spsReceive ? h + kSplitBarHeight : rcv;
    m_rcvPanel->setGeometry(0, top, w, rcvHeight);
    m_rcvPanel->setVisible(state != spsTransmit);
    m_splitBar->setGeometry(0, top + rcvHeight, w, kSplitBarHeight);
    m_splitBar->setVisible(state == spsBoth);
    const int xmtTop = top + rcvHeight + (state == spsBoth ? kSplitBarHeight : 0);
    // With 565 shared, a toolbar of 30 and 300 for the receive list, the bar lies at 330, the
    // transmit list starts at 335 and is 565 + 5 - 300 - 5 = 265 high, which ends exactly at the
    // window's 600.
    const int xmtHeight = state == spsReceive ? 0 : h + kSplitBarHeight - rcvHeight - (state == spsBoth ? kSplitBarHeight : 0);
    m_xmtPanel->setGeometry(0, xmtTop, w, std::max(xmtHeight, 0));
    m_xmtPanel->setVisible(state != spsReceive);
    for (auto [panel, caption, grid] : {std::tuple{m_rcvPanel, m_rcvCaption, m_rcvGrid},
                                        std::tuple{m_xmtPanel, m_xmtCaption, m_xmtGrid}}) {
        caption->setGeometry(0, 0, kCaptionWidth, panel->height());
        grid->setGeometry(kCaptionWidth, 0, w - kCaptionWidth, panel->height());
        // Comes after the new geometry, so that the columns are fitted to the grid's present
        // width.
        grid->ApplyColumnWidths();
    }
    if (HexViewVisible()) {
        // Measured from the bottom edge. The lists end five pixels higher, as SharedHeight has
        // taken off a second bar height.
        const int hexTop = height() - m_hexHeight;
        m_hexPanel->setGeometry(0, hexTop, w, m_hexHeight);
        m_hexLabel->setGeometry(0, 0, w, kHexHeaderHeight);
        m_hex->setGeometry(0, kHexHeaderHeight, w, m_hexHeight - kHexHeaderHeight);
    }
}

void TRcvXmtWindow::MoveSplitBar(int rcvHeight)
{
    const int h = SharedHeight();
    // The move may also change the split state, so the state is read again afterwards.
    m_layout.SplitBarMoved(rcvHeight, h);
    // LayoutPanels reads the receive panel's height, so the dragged height has to be set on the
    // panel first. If a single list is left, the heights are worked out anew with adjust set.
    if (m_layout.SplitState() == spsBoth)
        m_rcvPanel->resize(m_rcvPanel->width(), rcvHeight);
    LayoutPanels(m_layout.SplitState() != spsBoth);
}

// Changes only the visibility and the layout. The content must be supplied separately, as
// ShowHexMessage does before it opens the view.
void TRcvXmtWindow::ShowHexView(bool visible)
{
    m_hexPanel->setVisible(visible);
    LayoutPanels(true);
}

void TRcvXmtWindow::ShowHexData(const QString &label, const QByteArray &bytes)
{
    m_hexLabel->setText(label);
    m_hex->SetData(bytes);
}

// Rebuilds the box from the project's filters and selects the one the receive list uses. It only
// displays: the list's filter is not touched.
void TRcvXmtWindow::UpdateFilterComboBox()
{
    TMessageFilters *filters = TMessageFilters::Instance();
    const bool open = ConnectionsHost().ActiveProject() != nullptr;
    m_filter->clear();
    m_filter->addItem(filterImage(0), ZentGetResourceString(RcvXmt_FilterNone));
    // Without a filter collection the loop does not run, and "(none)" is the only entry.
    for (int i = 0; filters && i < filters->Count(); ++i)
        m_filter->addItem(filterImage(filters->Item(i)->Enabled() ? 1 : 2), filters->Item(i)->Name());
    const int current = m_rcv.Filter() ? m_filter->findText(m_rcv.FilterName()) : 0;
    // A name that is not in the box gives -1 and is shown as entry 0.
    m_filter->setCurrentIndex(current < 0 ? 0 : current);
    m_filter->setEnabled(open);
    updateFilterActions();
}

void TRcvXmtWindow::OnLoadLayout(const QVariantMap &values)
{
    m_layout.SetRcvSize(values.value(QStringLiteral("RcvSize"), 500).toInt());
    m_hexHeight = values.value(QStringLiteral("HexViewSize"), 60).toInt();
    m_hexPanel->setVisible(values.value(QStringLiteral("HexViewVisible"), false).toBool());
    // Only remembered here; showEvent applies it when the window first appears.
    m_loadedState = values.value(QStringLiteral("SplitState"), int(m_layout.SplitState())).toInt();
}

QVariantMap TRcvXmtWindow::OnSaveLayout() const
{
    return {{QStringLiteral("RcvSize"), m_layout.RcvSize()},
            {QStringLiteral("SplitState"), int(m_layout.SplitState())},
            {QStringLiteral("HexViewSize"), m_hexHeight},
            {QStringLiteral("HexViewVisible"), HexViewVisible()}};
}

void TRcvXmtWindow::showEvent(QShowEvent *event)
{
    TToolClient::showEvent(event);
    // The rest belongs to the first show only; later ones keep the layout as it is.
    if (!m_initializing)
        return;
    m_layout.SetSplitState(m_loadedState);
    // A state without any list would leave the window empty, so both are shown instead.
    if (m_layout.SplitState() == spsNone)
        m_layout.SetSplitState(spsBoth);
    // Must be cleared before the call below, which would otherwise return at once.
    m_initializing = false;
    LayoutPanels(true);
}

void TRcvXmtWindow::resizeEvent(QResizeEvent *event)
{
    TToolClient::resizeEvent(event);
    LayoutPanels(true);
}

// Handles the events of the transmit grid's viewport, the split bar, the hex editor and the two
// grids. Returning true keeps an event from its widget, returning false lets it through.
bool TRcvXmtWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_xmtGrid && watched == m_xmtGrid->viewport()) {
        auto *list = dynamic_cast<TXmtMessages *>(&m_xmt);
        bool dropped = false;
        TXmtMsg *row = nullptr;
        if (list && XmtDropEvents::Handle(*list, *event, &dropped, &row)) {
            // The dropped row is selected so that the user sees where it went; a negative grid row
            // means there is no line to select.
            if (dropped && row && row->GridRow() >= 0)
                m_xmtGrid->SelectRows(row->GridRow(), row->GridRow());
            return true;
        }
        return TToolClient::eventFilter(watched, event);
    }
    if (watched == m_splitBar) {
        // Only a mouse event may be taken as one: the bar sees paint and
        // polish events too.
        const auto mouse = [event] { return static_cast<QMouseEvent *>(event); };
        if (event->type() == QEvent::MouseButtonPress) {
            // Screen coordinates are used because the bar moves along with the mouse, which would
            // shift positions measured within it. Pressed at 400 with a receive list 300 high, a
            // move to 430 asks for a height of 330.
            m_dragStart = int(mouse()->globalPosition().y());
            m_dragRcv = m_rcvPanel->height();
        } else if (event->type() == QEvent::MouseMove && m_dragStart >= 0) {
            MoveSplitBar(m_dragRcv + int(mouse()->globalPosition().y()) - m_dragStart);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // -1 marks that no drag is going on, so mouse moves are ignored until the next press.
            m_dragStart = -1;
        }
        return false;
    }
    // Keys that produce text are swallowed, while those without, such as the arrow keys, still
    // reach the editor. The return also keeps plus and minus pressed in the hex view from changing
    // the split.
    if (watched == m_hex && event->type() == QEvent::KeyPress)
        return !static_cast<QKeyEvent *>(event)->text().isEmpty();
    // There is no return here, as the grid still has to process its focus event.
    if (event->type() == QEvent::FocusIn && (watched == m_rcvGrid || watched == m_xmtGrid))
        SetActiveGrid(static_cast<TMsgGridView *>(watched));
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Plus gives the whole list area to the grid in which it was pressed, and minus brings
        // both lists back.
        if (key == Qt::Key_Plus) {
            SetSplitState(watched == m_rcvGrid ? spsReceive : spsTransmit);
            return true;
        }
        if (key == Qt::Key_Minus) {
            SetSplitState(spsBoth);
            return true;
        }
    }
    return TToolClient::eventFilter(watched, event);
}
