/*
 * Shows a transmit list in a grid and keeps that grid in step with the column set in use. Choosing
 * or changing a set ends in rebuildGrid, which makes a new grid, wires it and swaps it into the
 * layout, so a grid pointer must not be kept across such a call. Loaded layout strings wait in two
 * members until ApplyColumns gives them to the set chosen at that moment, which happens at the
 * latest when the window is shown.
 */
#include "veltrix/connections/ui/XmtWindow.h"

#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/XmtDropEvents.h"

#include "veltrix/connections/MsgListSort.h"
#include "veltrix/connections/RcvXmtColumnSets.h"
#include "veltrix/connections/XmtDrop.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtTexts.h"

#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ui/ListHeaderTexts.h"
#include "veltrix/connections/ui/SelectColumnsDialog.h"

#include "common/AfxMessageBox.h"
#include "common/StorageFileIntf.h"

#include <QMenu>

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

// One source serves all transmit windows. As a function-local static it is built on first use,
// whatever the order in which other statics are set up.
TXmtWindow::TColumnsSource &columnsSource()
{
    static TXmtWindow::TColumnsSource source;
    return source;
}

} // namespace

void TXmtWindow::SetColumnsSource(TColumnsSource source) { columnsSource() = std::move(source); }

// The transmit half of the receive/transmit window keeps the same sets: the
// window starts from that window's set or from their stored settings, and
// never writes them.
std::unique_ptr<TMsgListColumns> TXmtWindow::makeColumnSet(bool j1939) const
{
    auto set = TRcvXmtColumnSets::MakeTransmit(j1939);
    // The source may be unset or may answer null; both lead to the stored settings.
    if (const TMsgListColumns *open = columnsSource() ? columnsSource()(j1939) : nullptr)
        set->CopySettings(*open);
    else
        set->ReadSettingsFromRegistry(TRcvXmtColumnSets::RegistryPath());
    return set;
}

bool TXmtWindow::hasJ1939Connections() const
{
    // An installed callback replaces the question to the program's connections altogether. With no
    // callback and no connections object the answer is false, which selects the CAN set.
    if (m_hasJ1939Connections)
        return m_hasJ1939Connections();
    TConnections *connections = TConnections::Instance();
    return connections && connections->HasJ1939Connections();
}

// The base gets a callback instead of the pointer, because m_grid is not set yet at this point and
// changes with every rebuild.
TXmtWindow::TXmtWindow(TXmtMessages &list, QWidget *parent)
    : QWidget(parent), TXmtListCommands(list, [this] { return m_grid; }, this), m_list(list)
{
    // The CAN set must exist before rebuildGrid, which dereferences m_columns. The J1939 set is
    // left for ApplyColumns to make when it is needed.
    m_columnsCAN = makeColumnSet(false);
    m_columns = m_columnsCAN.get();
    setWindowTitle(ZentGetResourceString(XmtWindow_Caption));
    m_confirmCancelManualSort = [] {
        return AfxMessageBox(RcvXmt_ConfirmCancelManualSort, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes;
    };
    m_showError = [](const QString &text) { AfxMessageBox(text, mtError, MsgButtons({mbOK})); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuildGrid();
    layout->addWidget(m_grid);
}

TXmtWindow::~TXmtWindow() = default;

bool TXmtWindow::UsesJ1939Columns() const { return m_columns == m_columnsJ1939.get(); }

void TXmtWindow::rebuildGrid()
{
    auto *old = m_grid;
    m_grid = new TMsgGridView(m_list, *m_columns, this);
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    connect(header, &QHeaderView::sectionClicked, this, &TXmtWindow::HeaderSectionClicked);
    // A new grid knows nothing of an appearance set earlier, so the remembered one is applied
    // again.
    if (m_appearance)
        m_grid->ApplyAppearance(*m_appearance);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu *menu = BuildHeaderMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_grid->horizontalHeader()->mapToGlobal(p));
    });
    // Qt delivers the drag events of a scroll area to its viewport, so the drops are accepted and
    // filtered there and not on the grid itself.
    m_grid->viewport()->setAcceptDrops(true);
    m_grid->viewport()->installEventFilter(this);
    connectGrid();
    // On the first call, from the constructor, there is no old grid and the constructor adds the
    // new one to the layout itself.
    if (old) {
        // The layout hands back the old grid's item, no longer its own.
        delete layout()->replaceWidget(old, m_grid);
        delete old;
    }
    showSortMarks();
}

void TXmtWindow::showSortMarks()
{
    QHeaderView *header = m_grid->horizontalHeader();
    // A section of -1 makes the header show no sort mark, as for a list without a sort column.
    const int section = m_list.SortColumn() == ctNone ? -1 : m_columns->ColumnTypeToColumnIndex(m_list.SortColumn());
    header->setSortIndicator(section, m_list.SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TXmtWindow::HeaderSectionClicked(int section)
{
    // The marks are set again even when the user refuses, because the header has already moved its
    // indicator on the click.
    SortByHeaderClick(m_list, m_columns->ColumnIndexToColumnType(section), true, m_confirmCancelManualSort);
    showSortMarks();
}

void TXmtWindow::ApplyColumns()
{
    TMsgListColumns *wanted = m_columnsCAN.get();
    if (hasJ1939Connections()) {
        // The set is made at first need and then kept, so switching between CAN and J1939 does not
        // lose the column changes of either.
        if (!m_columnsJ1939)
            m_columnsJ1939 = makeColumnSet(true);
        wanted = m_columnsJ1939.get();
    }
    m_columns = wanted;
    // An empty string means that nothing is pending. Each string is cleared once used, or a later
    // connection change would undo what the user has since done to the columns.
    if (!m_layoutOrder.isEmpty()) {
        m_columns->SetOrder(m_layoutOrder);
        m_layoutOrder.clear();
    }
    if (!m_layoutColumns.isEmpty()) {
        m_columns->SetVisibleColumns(m_layoutColumns);
        m_layoutColumns.clear();
    }
    rebuildGrid();
}

QMenu *TXmtWindow::BuildHeaderMenu()
{
    auto *menu = new QMenu(this);
    connect(menu->addAction(ZentGetResourceString(RcvXmt_MenuConfigureColumns)), &QAction::triggered, this, [this] {
        if (TSelectColumnsDialog::SelectColumns(*m_columns, UsesJ1939Columns(), this))
            rebuildGrid();
    });
    connect(menu->addAction(ZentGetResourceString(RcvXmt_MenuResetColumns)), &QAction::triggered, this,
            &TXmtWindow::ResetColumns);
    return menu;
}

void TXmtWindow::UIElementChanged(const TListAppearance &appearance)
{
    m_appearance = appearance;
    m_grid->ApplyAppearance(appearance);
}

void TXmtWindow::OnTimeFormatChanged()
{
    m_list.ForEachStored([](TBaseMessage *row) { row->TimeFormatChanged(); });
    m_list.UpdateRows(false);
}

void TXmtWindow::OnConnectionChanged()
{
    if (hasJ1939Connections() != UsesJ1939Columns())
        ApplyColumns();
}

void TXmtWindow::ResetColumns()
{
    // Only the set in use goes back to its defaults; the other one keeps its columns.
    m_columns->Reset();
    ApplyColumns();
}

void TXmtWindow::OnLoadLayout(const QVariantMap &values)
{
    // A missing key gives an empty string, which ApplyColumns skips. Nothing changes on screen
    // until that method runs.
    m_layoutOrder = values.value(QStringLiteral("ColumnOrder")).toString();
    m_layoutColumns = values.value(QStringLiteral("Columns")).toString();
}

QVariantMap TXmtWindow::OnSaveLayout() const
{
    return {{QStringLiteral("ColumnOrder"), m_columns->Order()}, {QStringLiteral("Columns"), m_columns->VisibleColumns()}};
}

void TXmtWindow::OnLoadLayout(IStorageFile *storage)
{
    if (!storage)
        return;
    QString order, columns;
    storage->ReadString(QStringLiteral("ColumnOrder"), QString(), &order);
    storage->ReadString(QStringLiteral("Columns"), QString(), &columns);
    OnLoadLayout(QVariantMap{{QStringLiteral("ColumnOrder"), order}, {QStringLiteral("Columns"), columns}});
}

void TXmtWindow::OnSaveLayout(IStorageFile *storage)
{
    if (!storage)
        return;
    storage->WriteString(QStringLiteral("ColumnOrder"), m_columns->Order());
    storage->WriteString(QStringLiteral("Columns"), m_columns->VisibleColumns());
}

void TXmtWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // This replaces the grid, so the focus has to be set afterwards; set before, it would go to
    // the grid about to be deleted.
    ApplyColumns();
    m_grid->setFocus();
}

bool TXmtWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_grid || watched != m_grid->viewport())
        return QWidget::eventFilter(watched, event);
    TXmtMsg *row = nullptr;
    bool dropped = false;
    if (!XmtDropEvents::Handle(m_list, *event, &dropped, &row))
        return QWidget::eventFilter(watched, event);
    if (dropped) {
        // Without an added row, or with one whose grid row is negative, the selection stays as it
        // is, but the grid still takes the focus.
        if (row && row->GridRow() >= 0)
            m_grid->SelectRows(row->GridRow(), row->GridRow());
        m_grid->setFocus();
    }
    // True stops the event here, so the grid's own drag handling does not answer it a second time.
    return true;
}
