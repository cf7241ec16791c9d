/*
 * Shows the project's connections in a table with a toolbar and context menus. The model keeps a
 * copy of the connection list and of the last bus load read, the delegate paints from that copy,
 * and the window turns clicks and commands into calls on the selected connection. Added, removed
 * or changed connections go through UpdateConnections, which rebuilds the rows and restores the
 * selection; other notices look up the row by bus and repaint it. The column set is shared by
 * model and window, so a change to it must be followed by a model reset and then LayoutColumns.
 * updateActions brings the commands in line with the selection.
 */
#include "veltrix/connections/ui/ConnectionsWindow.h"

#include "common/AfxMessageBox.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/ConnectionBusLoad.h"
#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/GermanTexts.h"
#include "veltrix/connections/RcvMessages.h"

#include "common/StorageFileIntf.h"
#include "veltrix/app/WindowKinds.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

ZENT_RESOURCESTRING(ConnWnd_Caption, "Connections");
ZENT_RESOURCESTRING(ConnWnd_AddConnection, "Add");
ZENT_RESOURCESTRING(ConnWnd_Reset, "Reset");
ZENT_RESOURCESTRING(ConnWnd_ResetHint, "Reset the selected connection");
ZENT_RESOURCESTRING(ConnWnd_ClaimAddress, "Claim Address");
ZENT_RESOURCESTRING(ConnWnd_ReleaseAddress, "Release Address");
ZENT_RESOURCESTRING(ConnWnd_BusLoadPeakValueFmt, "%s at %s");
ZENT_RESOURCESTRING(ConnWnd_ClaimAddressHint, "Claim the J1939 address of the selected connection");
ZENT_RESOURCESTRING(ConnWnd_ReleaseAddressHint, "Release the J1939 address of the selected connection");
ZENT_RESOURCESTRING(ConnWnd_ChangeConnection, "Change");
ZENT_RESOURCESTRING(ConnWnd_ChangeConnectionHint, "Change the net of the selected connection");
ZENT_RESOURCESTRING(ConnWnd_EnableConnection, "Enable");
ZENT_RESOURCESTRING(ConnWnd_EnableConnectionHint, "Enable the selected connection");
ZENT_RESOURCESTRING(ConnWnd_DisableConnection, "Disable");
ZENT_RESOURCESTRING(ConnWnd_DisableConnectionHint, "Disable the selected connection");
ZENT_RESOURCESTRING(ConnWnd_RemoveConnection, "Remove");
ZENT_RESOURCESTRING(ConnWnd_RemoveConnectionHint, "Remove the selected connection from the project");
ZENT_RESOURCESTRING(ConnWnd_RemoveSelectedConnectionFmt, "Remove the connection \"%s\" from the project?");
ZENT_RESOURCESTRING(ConnWnd_ShowProperties, "Properties");
ZENT_RESOURCESTRING(ConnWnd_ColumnMenuReset, "Reset Columns");

// Pairs each text above with its German form. The table is also the list from which the texts are
// registered, so a new string needs an entry here. The %s placeholders are filled by position and
// have to keep their number and order.
const TGermanText kGermanConnectionsWindow[] = {
    {&ConnWnd_Caption, "Verbindungen"},          {&ConnWnd_AddConnection, "Hinzufügen"},
    {&ConnWnd_Reset, "Zurücksetzen"},            {&ConnWnd_ResetHint, "Die gewählte Verbindung zurücksetzen"},
    {&ConnWnd_ClaimAddress, "Adresse beanspruchen"}, {&ConnWnd_ReleaseAddress, "Adresse freigeben"},
    {&ConnWnd_BusLoadPeakValueFmt, "%s um %s"},
    {&ConnWnd_ClaimAddressHint, "Die J1939-Adresse der gewählten Verbindung beanspruchen"},
    {&ConnWnd_ReleaseAddressHint, "Die J1939-Adresse der gewählten Verbindung freigeben"},
    {&ConnWnd_ChangeConnection, "Ändern"},
    {&ConnWnd_ChangeConnectionHint, "Das Netz der gewählten Verbindung ändern"},
    {&ConnWnd_EnableConnection, "Einschalten"},
    {&ConnWnd_EnableConnectionHint, "Die gewählte Verbindung einschalten"},
    {&ConnWnd_DisableConnection, "Ausschalten"},
    {&ConnWnd_DisableConnectionHint, "Die gewählte Verbindung ausschalten"},
    {&ConnWnd_RemoveConnection, "Entfernen"},
    {&ConnWnd_RemoveConnectionHint, "Die gewählte Verbindung aus dem Projekt entfernen"},
    {&ConnWnd_RemoveSelectedConnectionFmt, "Die Verbindung \"%s\" aus dem Projekt entfernen?"},
    {&ConnWnd_ShowProperties, "Eigenschaften"},
    {&ConnWnd_ColumnMenuReset, "Spalten zurücksetzen"},
};

void addConnectionsWindowStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanConnectionsWindow)
        s.Add(*g.record);
}

// One decimal and a point in any language, as QString::number ignores the locale: 12.34 gives
// "12.3%".
QString percent(double v) { return QString::number(v, 'f', 1) + QLatin1Char('%'); }

// Gives nullptr for no connection, for another protocol and for a protocol object of another
// class, so callers need to test only the result.
TConnectionProtocolJ1939 *j1939Of(TConnection *c)
{
    return c && c->Protocol() == vtProtocolJ1939 ? dynamic_cast<TConnectionProtocolJ1939 *>(c->ConnectionProtocol())
                                                 : nullptr;
}

} // namespace

namespace ConnectionsWindowTexts {
// Changes the string records only. Texts already copied into the title and the actions stay until
// localize runs again.
void ApplyWindowLanguage(int language)
{
    ApplyGermanTexts(kGermanConnectionsWindow, addConnectionsWindowStrings, language);
    ApplyLanguage(language);
}
} // namespace ConnectionsWindowTexts

// ---- model ----

TConnectionsModel::TConnectionsModel(TConnections &connections, TConnectionsWindowColumns &columns, QObject *parent)
    : QAbstractTableModel(parent), m_connections(connections), m_columns(columns)
{
    // -1 marks a bus without a row.
    m_bus2Row.fill(-1);
}

// The extra row has no connection behind it: ConnectionAt gives nullptr for it and data returns
// nothing. Code that goes from a row to a connection therefore has to expect null even for a row
// the view shows.
int TConnectionsModel::rowCount(const QModelIndex &parent) const
{
    // Without connections one empty row shows the columns.
    return parent.isValid() ? 0 : std::max<int>(1, int(m_rows.size()));
}

int TConnectionsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_columns.Count(); }

// Accepts any number, including the -1 of an invalid index or an unknown bus, so results of
// indexAt and RowOfBus can be passed on unchecked.
TConnection *TConnectionsModel::ConnectionAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : nullptr;
}

// Rebuilds the rows in the order of the connection list. The view loses its selection through the
// reset, so the window has to read it before calling this.
void TConnectionsModel::UpdateConnections()
{
    beginResetModel();
    m_rows.clear();
    m_bus2Row.fill(-1);
    for (int i = 0; i < m_connections.Count(); ++i) {
        TConnection *c = m_connections.GetItem(i);
        const int row = int(m_rows.size());
        m_rows.push_back(c);
        // Buses count from 1 and the array from 0: bus 3 uses slot 2. A connection outside 1 to 16
        // still gets a row but is not found by bus.
        if (c->Bus() >= 1 && c->Bus() <= 16)
            m_bus2Row[size_t(c->Bus() - 1)] = row;
    }
    // The cells are kept by row, and a row may now belong to another connection. Old readings are
    // dropped, and the next ReadBusLoad for the bus fills them again.
    for (TBusLoadCell &cell : m_busLoad)
        cell = TBusLoadCell();
    endResetModel();
}

// Copies the meter's values into the row's cell. Painting uses this copy, so the display changes
// only when this is called. An unknown bus is ignored.
void TConnectionsModel::ReadBusLoad(int bus)
{
    const int row = RowOfBus(bus);
    TConnection *c = ConnectionAt(row);
    if (!c)
        return;
    TBusLoadCell &cell = m_busLoad[size_t(row)];
    TConnectionBusLoad *meter = c->BusLoad();
    // A disabled connection counts as not measured even if its meter still has values; the
    // delegate then leaves the cell empty.
    cell.measured = c->Enabled() && meter;
    if (meter) {
        cell.value = meter->Value();
        cell.peak = meter->PeakValue();
        cell.peakTime = meter->PeakTime();
    }
    // A hidden column has a negative index and needs no repaint.
    for (TConnectionsWindowColumnType t : {cwctBusLoad, cwctBusLoadPeak})
        if (const int col = m_columns.IndexOf(t); col >= 0)
            emit dataChanged(index(row, col), index(row, col));
}

// Row numbers outside the table are ignored, so the -1 for an unknown bus does no harm. Without
// columns there is no last index to build.
void TConnectionsModel::RepaintRow(int row)
{
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TConnectionsModel::RepaintCell(int bus, TConnectionsWindowColumnType type)
{
    const int row = RowOfBus(bus), column = m_columns.IndexOf(type);
    if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount())
        emit dataChanged(index(row, column), index(row, column));
}

// The enabled and bus load columns have no text and end in the default branch: the first is drawn
// from the check state, the second by the delegate.
QString TConnectionsModel::text(TConnection *c, TConnectionsWindowColumnType type) const
{
    switch (type) {
    case cwctBus: return QString::number(c->Bus());
    case cwctName: return c->Name();
    case cwctNetConnection: return c->NetConnection();
    case cwctNetName: return c->NetName();
    case cwctDevice: return c->Device();
    case cwctHardware: return c->HardwareName();
    case cwctBitrate: return c->BitRate();
    // The controller columns stay blank until there is a hardware handle, as there is no state to
    // report before that.
    case cwctStatus:
        return c->HardwareHandle() ? ConnectionStatusCell(c->ControllerErrors(), c->UseBusApi4()).joined() : QString();
    case cwctOverruns: return c->HardwareHandle() ? c->OverrunsText() : QString();
    case cwctQXmtFulls: return c->HardwareHandle() ? c->QXmtFullsText() : QString();
    case cwctOptions: return c->ControllerOptionsText();
    case cwctProtocol: return c->ProtocolName();
    case cwctType: return QStringLiteral("Mivo");
    case cwctSymbols: return c->GetSymbolsFileName();
    case cwctFilter: return c->GetFilterName();
    // Blank unless the protocol object is a J1939 one; the cast gives nullptr for others and for
    // none.
    case cwctJ1939Address: {
        auto *j1939 = dynamic_cast<TConnectionProtocolJ1939 *>(c->ConnectionProtocol());
        return j1939 ? j1939->ClaimedAddressString() : QString();
    }
    case cwctBusLoadPeak: {
        const TBusLoadCell &cell = m_busLoad[size_t(RowOfBus(c->Bus()) < 0 ? 0 : RowOfBus(c->Bus()))];
        // A peak time of 0 stands for "no peak yet", also after a double click has reset it.
        if (!cell.measured || cell.peakTime == 0)
            return QString();
        return ZentFormat(ConnWnd_BusLoadPeakValueFmt, {percent(cell.peak), ConnectionsHost().FormatMicros(cell.peakTime)});
    }
    default: return QString();
    }
}

// Goes by the column's type, not its number, so moved or hidden columns need no change here.
QVariant TConnectionsModel::data(const QModelIndex &idx, int role) const
{
    TConnection *c = ConnectionAt(idx.row());
    if (!c)
        return {};
    const TConnectionsWindowColumnType type = m_columns.TypeAt(idx.column());
    switch (role) {
    case Qt::DisplayRole:
        return text(c, type);
    // An invalid value in the other columns keeps the view from drawing a check box there.
    case Qt::CheckStateRole:
        return type == cwctEnabled ? QVariant(c->Enabled() ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return type == cwctBus ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (type == cwctStatus && c->HardwareHandle())
            return ConnectionStatusCell(c->ControllerErrors(), c->UseBusApi4()).ok() ? QColor(0, 128, 0) : QColor(Qt::red);
        return {};
    default:
        return {};
    }
}

// Row headers get nothing; they are hidden in the grid.
QVariant TConnectionsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return ConnectionsColumnCaption(m_columns.TypeAt(section));
}

// ---- meter delegate ----

TBusLoadDelegate::TBusLoadDelegate(TConnectionsModel &model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

// Treats three columns specially: the enabled box is centred, the status gets two colours and the
// bus load a bar. All else, and rows without a connection, falls through to the standard painting.
void TBusLoadDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TConnectionsWindowColumnType type = m_model.TypeOf(index);
    if (type == cwctEnabled) {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.displayAlignment = Qt::AlignCenter;
        QStyledItemDelegate::paint(painter, o, index);
        return;
    }
    TConnection *c = m_model.ConnectionAt(index.row());
    // In a focused selected row the status is left to the standard painting further down, which
    // uses the joined text of the model.
    if (type == cwctStatus && c && c->HardwareHandle() && !(option.state & QStyle::State_Selected && option.state & QStyle::State_HasFocus)) {
        // Outside the focused selection: the state green or red, the warning after it in maroon.
        const TConnectionStatusCell status = ConnectionStatusCell(c->ControllerErrors(), c->UseBusApi4());
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // With the text removed, the style draws only the background and selection; the coloured
        // text is then drawn on top without doubling.
        o.text.clear();
        const QWidget *w = option.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
        const QRect r = option.rect.adjusted(2, 0, -1, 0);
        painter->save();
        painter->setFont(option.font);
        painter->setPen(status.ok() ? QColor(0, 128, 0) : QColor(Qt::red));
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, status.text);
        if (!status.warning.isEmpty()) {
            // The warning starts where the state text and two spaces end, measured in the same
            // font as it is drawn with.
            const int x = QFontMetrics(option.font).horizontalAdvance(status.text + QStringLiteral("  "));
            painter->setPen(QColor(128, 0, 0));
            painter->drawText(r.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, status.warning);
        }
        painter->restore();
        return;
    }
    if (type != cwctBusLoad || !c) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const TBusLoadCell &cell = m_model.BusLoad(index.row());
    // An invalid index makes the standard painting draw the cell's background without any text
    // under the bar.
    QStyledItemDelegate::paint(painter, option, QModelIndex());
    if (!cell.measured)
        return;
    const QRect r = option.rect.adjusted(2, 1, -2, -1);
    painter->save();
    painter->fillRect(r, meterBack);
    painter->setPen(QColor(0xE0, 0xE0, 0xE0));
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    // A negative value draws the empty frame without a number; 0 shows the number but no bar.
    if (cell.value >= 0) {
        const QRect inner = r.adjusted(1, 1, -1, -1);
        const QString text = percent(cell.value);
        painter->setPen(Qt::black);
        painter->drawText(inner, Qt::AlignCenter, text);
        if (cell.value > 0) {
            // The number is drawn twice, so it stays readable across the edge of the bar: first in
            // black over everything, then in white clipped to the filled part. With 200 pixels
            // inside and 25 %, the bar takes 50 pixels. Values above 100 fill the bar but keep
            // their real number.
            QRect filled = inner;
            filled.setWidth(int(inner.width() * std::min(cell.value, 100.0) / 100.0 + 0.5));
            painter->fillRect(filled, meter);
            painter->setClipRect(filled);
            painter->setPen(Qt::white);
            painter->drawText(inner, Qt::AlignCenter, text);
            painter->setClipping(false);
        }
    }
    if (cell.peakTime != 0) {
        // Two pixels are taken off for the mark's own width: in a cell 102 pixels wide, a peak of
        // 100 % starts at 100 and still ends inside.
        const int x = option.rect.left() + int((option.rect.width() - 2) * std::min(cell.peak, 100.0) / 100.0 + 0.5);
        painter->fillRect(QRect(x, r.top(), 2, r.height()), peakMark);
    }
    painter->restore();
}

// ---- window ----

TConnectionsWindow::TConnectionsWindow(TConnections &connections, QWidget *parent)
    : TToolClient(parent), m_connections(connections), m_model(connections, m_columns, this)
{
    // The action pointers have to exist before localize sets their texts and UpdateConnections
    // sets their state, so those two calls come at the end.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_add = m_toolbar->addAction(QString());
    m_reset = m_toolbar->addAction(QString());
    // Kept in a member so it can be hidden together with the two address commands.
    m_j1939Separator = m_toolbar->addSeparator();
    m_claim = m_toolbar->addAction(QString());
    m_release = m_toolbar->addAction(QString());
    // These five are not on the toolbar; they appear in the grid's context menu.
    m_change = new QAction(this);
    m_enable = new QAction(this);
    m_disable = new QAction(this);
    m_remove = new QAction(this);
    m_properties = new QAction(this);
    layout->addWidget(m_toolbar);
    m_grid = new QTableView(this);
    m_grid->setModel(&m_model);
    m_delegate = new TBusLoadDelegate(m_model, m_grid);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setShowGrid(false);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setMinimumSectionSize(10);
    // Mouse presses arrive at the viewport, not at the table view, so the filter has to sit there.
    m_grid->viewport()->installEventFilter(this);
    layout->addWidget(m_grid);
    connect(m_grid, &QTableView::doubleClicked, this, &TConnectionsWindow::cellDoubleClicked);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { sectionResized(); });
    // A dragged header is put back first, and the move is then made in the column set. Thus header
    // section i stays column i of m_columns, which the layout code relies on. Example: dragging 0
    // to 2 is undone by moveSection(2, 0), then Move(0, 2) runs. Signals are blocked, as the move
    // back would call this handler again.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        m_grid->horizontalHeader()->blockSignals(true);
        m_grid->horizontalHeader()->moveSection(to, from);
        m_grid->horizontalHeader()->blockSignals(false);
        m_columns.Move(from, to);
        m_model.ResetColumns();
        LayoutColumns();
    });
    connect(m_add, &QAction::triggered, this, [this] { addConnection(); });
    connect(m_reset, &QAction::triggered, this, [this] { resetSelected(); });
    connect(m_claim, &QAction::triggered, this, [this] { claimOrRelease(true); });
    connect(m_release, &QAction::triggered, this, [this] { claimOrRelease(false); });
    connect(m_change, &QAction::triggered, this, [this] { changeSelected(); });
    // The rows are rebuilt afterwards, which also swaps the Enable and Disable entries.
    connect(m_enable, &QAction::triggered, this, [this] {
        if (TConnection *c = SelectedConnection())
            c->SetEnabled(true);
        UpdateConnections();
    });
    connect(m_disable, &QAction::triggered, this, [this] {
        if (TConnection *c = SelectedConnection())
            c->SetEnabled(false);
        UpdateConnections();
    });
    connect(m_remove, &QAction::triggered, this, [this] { removeSelected(); });
    connect(m_properties, &QAction::triggered, this, [this] {
        if (m_showProperties)
            m_showProperties();
    });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click selects first, so the menu acts on the row under the mouse. Beside the rows
    // the index is -1, the selection is cleared and the menu opens with the commands that need
    // none.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        SelectRow(m_grid->indexAt(pos).row());
        gridMenu()->popup(m_grid->viewport()->mapToGlobal(pos));
    });
    m_grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        columnMenu()->popup(m_grid->horizontalHeader()->mapToGlobal(pos));
    });
    // Held in a member so that the question can be replaced; removeSelected removes nothing unless
    // this returns true.
    m_confirmRemove = [this](const QString &text) {
        return AfxMessageBox(text, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes;
    };
    localize();
    ReceiveSeams().connectionsTool = this;
    UpdateConnections();
}

TConnectionsWindow::~TConnectionsWindow()
{
    // Another window may have registered itself in the meantime; its entry must not be cleared.
    if (ReceiveSeams().connectionsTool == this)
        ReceiveSeams().connectionsTool = nullptr;
}

// Only sets texts on existing objects, so it can be repeated after a change of language. Toolbar
// and grid menu share these actions; the column menu reads its texts each time it opens.
void TConnectionsWindow::localize()
{
    setWindowTitle(ZentGetResourceString(ConnWnd_Caption));
    m_add->setText(ZentGetResourceString(ConnWnd_AddConnection));
    m_reset->setText(ZentGetResourceString(ConnWnd_Reset));
    m_reset->setToolTip(ZentGetResourceString(ConnWnd_ResetHint));
    m_claim->setText(ZentGetResourceString(ConnWnd_ClaimAddress));
    m_claim->setToolTip(ZentGetResourceString(ConnWnd_ClaimAddressHint));
    m_release->setText(ZentGetResourceString(ConnWnd_ReleaseAddress));
    m_release->setToolTip(ZentGetResourceString(ConnWnd_ReleaseAddressHint));
    m_change->setText(ZentGetResourceString(ConnWnd_ChangeConnection));
    m_change->setToolTip(ZentGetResourceString(ConnWnd_ChangeConnectionHint));
    m_enable->setText(ZentGetResourceString(ConnWnd_EnableConnection));
    m_enable->setToolTip(ZentGetResourceString(ConnWnd_EnableConnectionHint));
    m_disable->setText(ZentGetResourceString(ConnWnd_DisableConnection));
    m_disable->setToolTip(ZentGetResourceString(ConnWnd_DisableConnectionHint));
    m_remove->setText(ZentGetResourceString(ConnWnd_RemoveConnection));
    m_remove->setToolTip(ZentGetResourceString(ConnWnd_RemoveConnectionHint));
    m_properties->setText(ZentGetResourceString(ConnWnd_ShowProperties));
}

QString TConnectionsWindow::GetObjectKind() const { return WindowKind::ConnectionsWindow; }

// Decides whether the address commands are shown and which default columns a reset gives.
bool TConnectionsWindow::hasJ1939Connections() const
{
    for (int i = 0; i < m_connections.Count(); ++i)
        if (m_connections.GetItem(i)->Protocol() == vtProtocolJ1939)
            return true;
    return false;
}

// Built once from the actions of the window and kept. Their state is refreshed at every opening,
// because an address claim may have moved on since the last update.
QMenu *TConnectionsWindow::gridMenu()
{
    if (!m_gridMenu) {
        m_gridMenu = new QMenu(this);
        m_gridMenu->addAction(m_reset);
        m_gridMenu->addSeparator();
        m_gridMenu->addActions({m_change, m_enable, m_disable});
        m_gridMenu->addSeparator();
        m_gridMenu->addActions({m_add, m_remove});
        m_gridMenu->addSeparator();
        m_gridMenu->addActions({m_claim, m_release});
        m_gridMenu->addSeparator();
        m_gridMenu->addAction(m_properties);
    }
    updateActions();
    return m_gridMenu;
}

// Filled anew at each opening, since visible columns, the language and the J1939 functions can
// change in between. clear() also deletes the entries the menu created itself.
QMenu *TConnectionsWindow::columnMenu()
{
    if (!m_columnMenu)
        m_columnMenu = new QMenu(this);
    m_columnMenu->clear();
    const bool j1939 = ConnectionsHost().J1939AddInLoaded();
    for (int t = cwctBus; t < cwctCount; ++t) {
        const auto type = TConnectionsWindowColumnType(t);
        // The J1939 kinds only while J1939 functions are there.
        if (!j1939 && (type == cwctProtocol || type == cwctJ1939Address))
            continue;
        QAction *a = m_columnMenu->addAction(ConnectionsColumnMenuText(type));
        a->setCheckable(true);
        // Checked before the signal is connected; the other way round, opening the menu would run
        // toggleColumn for each visible column.
        a->setChecked(m_columns.IsVisible(type));
        a->setData(t);
        connect(a, &QAction::toggled, this, [this, type](bool on) { toggleColumn(type, on); });
    }
    m_columnMenu->addSeparator();
    connect(m_columnMenu->addAction(ZentGetResourceString(ConnWnd_ColumnMenuReset)), &QAction::triggered, this,
            [this] { ResetColumns(); });
    return m_columnMenu;
}

// The order matters: widths are corrected for the new set, the model then reports the new column
// count, and only after that can the sections be laid out by index.
void TConnectionsWindow::toggleColumn(TConnectionsWindowColumnType type, bool visible)
{
    m_columns.Toggle(type, visible);
    m_columns.CorrectWidths();
    m_model.ResetColumns();
    LayoutColumns();
}

void TConnectionsWindow::addConnection()
{
    const auto &dialog = ReceiveSeams().addConnectionDialog;
    // The dialog's result serves only to get the name, and the connection is then looked up in
    // this window's own list. A missing dialog, a cancelled one or an unknown name ends in
    // nullptr.
    auto *created = dialog ? dynamic_cast<TAutoConnection *>(dialog()) : nullptr;
    TConnection *c = created ? m_connections.Find(created->connection() ? created->connection()->Name() : QString())
                             : nullptr;
    if (!c)
        return;
    // The new connection has no row until the model is rebuilt, so RowOfBus has to come after.
    UpdateConnections();
    SelectRow(m_model.RowOfBus(c->Bus()));
    m_grid->setFocus();
}

void TConnectionsWindow::changeSelected()
{
    TConnection *c = SelectedConnection();
    const auto &dialog = ReceiveSeams().changeConnectionDialog;
    // The rows are rebuilt only if the dialog reports a change.
    if (c && dialog && dialog(c->AutoObject()))
        UpdateConnections();
}

// Resets the connection first and then the counts kept elsewhere for its bus: the receive list,
// and the transmit lists if that hook is set.
void TConnectionsWindow::resetSelected()
{
    TConnection *c = SelectedConnection();
    if (!c)
        return;
    c->Reset(true);
    // The lists forget what they counted on this bus.
    m_connections.RcvMessages().OnReset(c->Bus());
    if (m_resetTransmitLists)
        m_resetTransmitLists(c->Bus());
}

void TConnectionsWindow::removeSelected()
{
    TConnection *c = SelectedConnection();
    if (!c)
        return;
    // The text is built while the connection still exists, as its name is not to be read after the
    // removal.
    const QString text = ZentFormat(ConnWnd_RemoveSelectedConnectionFmt, {c->Name()});
    // A missing hook counts as No.
    if (!m_confirmRemove || !m_confirmRemove(text))
        return;
    m_connections.RemoveConnection(c);
    UpdateConnections();
}

// Starts or gives up the claim, then refreshes the row and the commands at once. Later changes of
// the address arrive through UpdateJ1939Address.
void TConnectionsWindow::claimOrRelease(bool claim)
{
    TConnectionProtocolJ1939 *p = j1939Of(SelectedConnection());
    if (!p)
        return;
    if (claim)
        p->ClaimAddress();
    else
        p->ReleaseAddress();
    m_model.RepaintRow(m_model.RowOfBus(SelectedConnection()->Bus()));
    updateActions();
}

void TConnectionsWindow::OnLoadSettings(IStorageFile *storage)
{
    QString value;
    // A failed read or an empty value keeps the present columns.
    if (storage && SUCCEEDED(storage->ReadSectionString(GetSettingsCategory(), QStringLiteral("Columns"), &value)) &&
        !value.isEmpty())
        LoadSettings(value);
}

// Writes the same "Columns" key that OnLoadSettings reads.
void TConnectionsWindow::OnSaveSettings(IStorageFile *storage)
{
    if (storage)
        storage->WriteString(QStringLiteral("Columns"), SaveSettings());
}

HRESULT TConnectionsWindow::QueryInterface(const IID &, void **object)
{
    // The pointer is cleared on refusal, as COM asks, so a caller does not go on with an old
    // value.
    if (object)
        *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT TConnectionsWindow::QueryEditCommandEnabled(int32_t command, bool &enabled)
{
    // The one command offered here, and only with a connection selected. Others are reported as
    // disabled with S_OK, not as an error.
    enabled = command == 5 && SelectedConnection() != nullptr;
    return S_OK;
}

// Takes the same path as the menu, including the question. S_OK is returned also when nothing is
// selected or the user says No.
HRESULT TConnectionsWindow::Delete()
{
    removeSelected();
    return S_OK;
}

// An invalid text or background colour keeps the grid's present one, while the three meter colours
// fall back to fixed defaults.
void TConnectionsWindow::ApplyAppearance(const TListAppearance &a)
{
    m_grid->setFont(a.font);
    QPalette p = m_grid->palette();
    if (a.text.isValid())
        p.setColor(QPalette::Text, a.text);
    if (a.back.isValid())
        p.setColor(QPalette::Base, a.back);
    m_grid->setPalette(p);
    // The row height follows the font: a text 14 pixels high gives rows of 18.
    m_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(a.font).boundingRect(QStringLiteral("ABC")).height() + 4);
    m_delegate->meter = a.meter.isValid() ? a.meter : QColor(80, 80, 255);
    m_delegate->meterBack = a.meterBack.isValid() ? a.meterBack : QColor(Qt::white);
    m_delegate->peakMark = a.peak.isValid() ? a.peak : QColor(Qt::red);
    // The delegate's colours are plain fields that tell nobody of a change, so the repaint is
    // asked for here.
    m_grid->viewport()->update();
}

// Read from the view, so it is nullptr with no selection and also for the placeholder row of an
// empty list.
TConnection *TConnectionsWindow::SelectedConnection() const
{
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : m_model.ConnectionAt(rows.first().row());
}

// The one way to change the selection that also keeps m_selected and the commands up to date. A
// row without a connection clears the selection.
void TConnectionsWindow::SelectRow(int row)
{
    TConnection *c = m_model.ConnectionAt(row);
    if (c)
        m_grid->selectRow(row);
    else
        m_grid->clearSelection();
    // Told only for a different connection and while the grid has the focus, so restoring a
    // selection in the background does not take over what is shown elsewhere.
    if (c && c != m_selected && m_grid->hasFocus() && m_selectConnection)
        m_selectConnection(c);
    m_selected = c;
    updateActions();
}

void TConnectionsWindow::UpdateConnections()
{
    // Read before the model reset drops the selection. The connection may be gone by now, so the
    // pointer is only compared with the new rows and not dereferenced here.
    TConnection *selected = SelectedConnection();
    // Forgets the last selection, so with the focus in the grid SelectRow reports the restored
    // connection again.
    m_selected = nullptr;
    m_model.UpdateConnections();
    const bool j1939 = hasJ1939Connections();
    m_claim->setVisible(j1939);
    m_release->setVisible(j1939);
    m_j1939Separator->setVisible(j1939);
    // If the connection is no longer listed, nothing matches and the selection stays empty.
    for (int i = 0; selected && i < m_connections.Count(); ++i)
        if (m_model.ConnectionAt(i) == selected)
            SelectRow(i);
    LayoutColumns();
    updateActions();
}

void TConnectionsWindow::updateActions()
{
    // At most 16 connections, the same range as the bus numbers the model can look up.
    m_add->setEnabled(ConnectionsHost().ActiveProject() && m_connections.Count() < 16);
    TConnection *c = SelectedConnection();
    m_reset->setEnabled(c && c->Enabled());
    // Claiming needs an enabled J1939 node that is neither claiming nor claimed.
    TConnectionProtocolJ1939 *j1939 = c && c->Enabled() ? j1939Of(c) : nullptr;
    // -1 stands for no usable node. For a claimed address, Claim is off and Release on; while
    // claiming, both are off.
    const int status = j1939 ? int(j1939->AddressClaimStatus()) : -1;
    m_claim->setEnabled(j1939 && status != tcsClaiming && status != tcsClaimed);
    m_release->setEnabled(j1939 && status == tcsClaimed);
    // One of the two is visible for a selected connection, and neither without one.
    m_enable->setVisible(c && !c->Enabled());
    m_disable->setVisible(c && c->Enabled());
    m_properties->setEnabled(c != nullptr);
}

// The default set depends on whether a J1939 connection is in the list at this moment.
void TConnectionsWindow::ResetColumns()
{
    m_columns.Reset(hasJ1939Connections());
    m_columns.CorrectWidths();
    m_model.ResetColumns();
    LayoutColumns();
}

// Takes the text that SaveSettings produced. The model is reset before the layout because the
// number of columns may differ.
void TConnectionsWindow::LoadSettings(const QString &text)
{
    m_columns.LoadSettingsText(text);
    m_model.ResetColumns();
    LayoutColumns();
}

void TConnectionsWindow::LayoutColumns()
{
    QHeaderView *header = m_grid->horizontalHeader();
    // Each caption and each cell stays readable ("500 kBit/s" under "Bit
    // Rate"): the wider of the two texts and the margins; a window too narrow
    // for them all scrolls instead of cutting them.
    std::vector<int> minimums;
    // The header's margin on both sides and 4 pixels to spare.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    const QFontMetrics cells = m_grid->fontMetrics();
    QAbstractItemModel *model = m_grid->model();
    for (int i = 0; i < m_columns.Count(); ++i) {
        // Example: with margins of 12, a caption of 60 pixels and a widest cell of 85, the column
        // needs max(72, 97) = 97 pixels.
        int width = header->fontMetrics().horizontalAdvance(ConnectionsColumnCaption(m_columns.TypeAt(i))) + margins;
        for (int row = 0; model && i < model->columnCount() && row < model->rowCount(); ++row)
            width = std::max(width, cells.horizontalAdvance(model->index(row, i).data(Qt::DisplayRole).toString()) + margins);
        minimums.push_back(width);
    }
    const std::vector<int> widths = m_columns.LayoutWidths(m_grid->viewport()->width(), minimums);
    // resizeSection emits sectionResized at once. Without the flag, each width set here would be
    // taken for one dragged by the user, and the layout would start again from within itself.
    m_laying = true;
    for (int i = 0; i < int(widths.size()); ++i)
        header->resizeSection(i, widths[size_t(i)]);
    m_laying = false;
}

// Handles a width dragged by the user: the column set takes over all section widths in relation to
// the viewport, then everything is laid out again, so the minimum widths hold for the dragged
// column too.
void TConnectionsWindow::sectionResized()
{
    if (m_laying)
        return;
    QHeaderView *header = m_grid->horizontalHeader();
    std::vector<int> widths;
    for (int i = 0; i < header->count(); ++i)
        widths.push_back(header->sectionSize(i));
    m_columns.TakeSectionWidths(widths, m_grid->viewport()->width());
    LayoutColumns();
}

// The widths depend on the viewport, so each new size needs a new layout.
void TConnectionsWindow::resizeEvent(QResizeEvent *event)
{
    TToolClient::resizeEvent(event);
    LayoutColumns();
}

// Replaces the view's own handling of a press: returning true keeps the event from the table, and
// selecting goes through SelectRow instead. Any button selects, but only the left one can reach
// the check box.
bool TConnectionsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
        SelectRow(index.row());
        if (mouse->button() == Qt::LeftButton && index.isValid())
            cellClicked(index, mouse->position().toPoint());
        return true;
    }
    return TToolClient::eventFilter(watched, event);
}

void TConnectionsWindow::cellClicked(const QModelIndex &index, const QPoint &pos)
{
    TConnection *c = m_model.ConnectionAt(index.row());
    // Clicks in other columns have selected the row already and need nothing more.
    if (!c || !c->IsValid() || m_model.TypeOf(index) != cwctEnabled)
        return;
    // Only the check box itself toggles: its width, centred, over the cell's height.
    const QRect cell = m_grid->visualRect(index);
    const int box = m_grid->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    // In a cell from 0 to 59 the centre is 29, so a box of 16 pixels takes 21 to 36. A click
    // beside it only selects the row.
    const QRect hit(cell.center().x() - box / 2, cell.top(), box, cell.height());
    if (hit.contains(pos)) {
        c->SetEnabled(!c->Enabled());
        // One row is enough here, since the set and order of connections stay the same.
        m_model.RepaintRow(index.row());
        updateActions();
    }
}

// The column decides: a load column resets the peak, name and net open the change dialog, and the
// others call the receive/transmit hook if it is set.
void TConnectionsWindow::cellDoubleClicked(const QModelIndex &index)
{
    TConnection *c = m_model.ConnectionAt(index.row());
    if (!c)
        return;
    switch (m_model.TypeOf(index)) {
    case cwctBusLoad:
    case cwctBusLoadPeak:
        // Only the peak: the mean keeps counting.
        if (TConnectionBusLoad *meter = c->BusLoad()) {
            meter->ResetPeakValue();
            TBusLoadCell &cell = m_model.BusLoad(index.row());
            // The model's copy is cleared along with the meter, so mark and text vanish now and
            // not at the next reading. The time of 0 is what hides them.
            cell.peak = 0;
            cell.peakTime = 0;
            m_model.RepaintRow(index.row());
        }
        break;
    case cwctName:
    case cwctNetConnection:
        changeSelected();
        break;
    // The check box already reacts to the press; a double click must not do something else on top.
    case cwctEnabled:
        break;
    default:
        if (m_showReceiveTransmit)
            m_showReceiveTransmit();
        break;
    }
}

// Changes to the list or to a connection's settings rebuild the rows. Any other event repaints
// only the row concerned, which keeps the selection and costs less.
void TConnectionsWindow::OnConnectionEvent(int event, TConnection *connection)
{
    switch (event) {
    case ceConnectionAdd:
    case ceConnectionRemove:
    case ceConnectionChanged:
        UpdateConnections();
        break;
    default:
        if (connection)
            m_model.RepaintRow(m_model.RowOfBus(connection->Bus()));
        break;
    }
}

// The counters are read from the connection during painting, so a repaint is enough; an unknown
// bus is ignored.
void TConnectionsWindow::UpdateErrorCounters(int bus) { m_model.RepaintRow(m_model.RowOfBus(bus)); }

// Unlike the counters, the load is held as a copy and has to be read again before it is shown.
void TConnectionsWindow::UpdateBusLoad(int bus) { m_model.ReadBusLoad(bus); }

void TConnectionsWindow::UpdateJ1939Address(int bus) { m_model.RepaintCell(bus, cwctJ1939Address); }
