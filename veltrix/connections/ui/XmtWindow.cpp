#include "veltrix/connections/ui/XmtWindow.h"

#include "veltrix/connections/ui/MsgGridView.h"

#include "veltrix/connections/XmtDrop.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtTexts.h"

#include "common/AfxMessageBox.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

// Shared with the transmit half of the receive/transmit window (same registry values).
std::unique_ptr<TMsgListColumns> columnSet(bool j1939)
{
    if (j1939)
        return std::make_unique<TMsgListColumns>(QStringLiteral("xbBhXIYLNSDPCTcnlrpgsode"), QStringLiteral("XmtColumnsJ1939"),
                                                 QStringLiteral("bXYNpSDsdPCTc"),
                                                 QStringLiteral("xbBhXIYqrpgLNSDsodetPiymCTlcn"));
    return std::make_unique<TMsgListColumns>(QStringLiteral("xbBhXIYLNSDPCTcnl"), QStringLiteral("XmtColumnsCAN"),
                                             QStringLiteral("bXYNSDPCTc"), QStringLiteral("xbBhXIYqLNSDtPiymCTlcn"));
}

} // namespace

TXmtWindow::TXmtWindow(TXmtMessages &list, QWidget *parent)
    : QWidget(parent), m_list(list), m_columnsCAN(columnSet(false)), m_columns(m_columnsCAN.get())
{
    setWindowTitle(ZentGetResourceString(XmtWindow_Caption));
    m_confirmCancelManualSort = [] {
        return AfxMessageBox(RcvXmt_ConfirmCancelManualSort, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes;
    };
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
    m_grid->viewport()->setAcceptDrops(true);
    m_grid->viewport()->installEventFilter(this);
    connectGrid();
    if (old) {
        layout()->replaceWidget(old, m_grid);
        delete old;
    }
    showSortMarks();
}

void TXmtWindow::showSortMarks()
{
    QHeaderView *header = m_grid->horizontalHeader();
    const int section = m_list.SortColumn() == ctNone ? -1 : m_columns->ColumnTypeToColumnIndex(m_list.SortColumn());
    header->setSortIndicator(section, m_list.SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TXmtWindow::HeaderSectionClicked(int section)
{
    const bool manual = m_list.SortColumn() == ctNone;
    if (manual && !(m_confirmCancelManualSort && m_confirmCancelManualSort())) {
        showSortMarks();
        return;
    }
    const TMsgListColumnType type = m_columns->ColumnIndexToColumnType(section);
    if (type == m_list.SortColumn()) {
        m_list.SetSortDescending(!m_list.SortDescending());
    } else {
        if (type == ctNone || !(m_list.GetAllowedSortColumns() & columnBit(type))) {
            showSortMarks();
            return;
        }
        if (manual)
            m_list.SetSortDescending(false);
        m_list.SetSortColumn(type);
    }
    showSortMarks();
    m_list.ListChanged();
}

void TXmtWindow::ApplyColumns()
{
    TMsgListColumns *wanted = m_columnsCAN.get();
    if (m_list.HasJ1939Messages()) {
        if (!m_columnsJ1939)
            m_columnsJ1939 = columnSet(true);
        wanted = m_columnsJ1939.get();
    }
    m_columns = wanted;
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

void TXmtWindow::ResetColumns()
{
    m_columns->Reset();
    ApplyColumns();
}

void TXmtWindow::OnLoadLayout(const QVariantMap &values)
{
    m_layoutOrder = values.value(QStringLiteral("ColumnOrder")).toString();
    m_layoutColumns = values.value(QStringLiteral("Columns")).toString();
}

QVariantMap TXmtWindow::OnSaveLayout() const
{
    return {{QStringLiteral("ColumnOrder"), m_columns->Order()}, {QStringLiteral("Columns"), m_columns->VisibleColumns()}};
}

void TXmtWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ApplyColumns();
    m_grid->setFocus();
}

bool TXmtWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_grid || watched != m_grid->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const XmtDrop::TEffect effect = XmtDrop::Effect(*drag->mimeData());
        if (effect == XmtDrop::deNone) {
            drag->ignore();
        } else {
            drag->setDropAction(effect == XmtDrop::deMove ? Qt::MoveAction : Qt::CopyAction);
            drag->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        TXmtMsg *row = nullptr;
        if (XmtDrop::Drop(m_list, *drop->mimeData(), &row)) {
            drop->acceptProposedAction();
            if (row && row->GridRow() >= 0)
                m_grid->SelectRows(row->GridRow(), row->GridRow());
            m_grid->setFocus();
        }
        return true;
    }
    default: return QWidget::eventFilter(watched, event);
    }
}
