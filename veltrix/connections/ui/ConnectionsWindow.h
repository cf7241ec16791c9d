// The "Connections" tool window: one row per connection (at most 16) over
// the connections, with a delegate that paints the live bus-load meter and
// its peak mark. The connections drive the live cells through
// IConnectionsTool; bus-load cells change only when the connections say so
// (the 500 ms idle rule), never per frame.
#pragma once

#include "veltrix/connections/ui/ListAppearance.h"

#include "veltrix/connections/ConnectionsWindowColumns.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "common/vtcore/ToolClient.h"
#include "typelibs/VTCommands.h"
#include "common/WindowContentIntf.h"

#include <functional>

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>

class QAction;
class QMenu;
class QTableView;
class QToolBar;
class TConnection;
class TConnections;

namespace ConnectionsWindowTexts {
// The window's texts and the column texts in German (7) or English.
void ApplyWindowLanguage(int language);
}

// What a row shows of its connection's meter, read when the connections say
// the load changed.
struct TBusLoadCell {
    bool measured = false;
    double value = -1;
    double peak = 0;
    uint64_t peakTime = 0;
};

class TConnectionsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    TConnectionsModel(TConnections &connections, TConnectionsWindowColumns &columns, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rebuilds the rows (the bus slots follow).
    void UpdateConnections();
    void ResetColumns() { beginResetModel(); endResetModel(); }
    TConnection *ConnectionAt(int row) const;
    int RowOfBus(int bus) const { return bus >= 1 && bus <= 16 ? m_bus2Row[size_t(bus - 1)] : -1; }
    TBusLoadCell &BusLoad(int row) { return m_busLoad[size_t(row)]; }
    const TBusLoadCell &BusLoad(int row) const { return m_busLoad[size_t(row)]; }
    // Reads the meter of a bus and repaints its two cells.
    void ReadBusLoad(int bus);
    void RepaintRow(int row);
    // Repaints one cell of a bus's row when that column is shown.
    void RepaintCell(int bus, TConnectionsWindowColumnType type);
    TConnectionsWindowColumnType TypeOf(const QModelIndex &index) const { return m_columns.TypeAt(index.column()); }

private:
    QString text(TConnection *c, TConnectionsWindowColumnType type) const;

    TConnections &m_connections;
    TConnectionsWindowColumns &m_columns;
    std::vector<TConnection *> m_rows;
    std::array<int, 16> m_bus2Row{};
    std::array<TBusLoadCell, 16> m_busLoad{};
};

class TBusLoadDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TBusLoadDelegate(TConnectionsModel &model, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QColor meter = QColor(80, 80, 255), meterBack = Qt::white, peakMark = Qt::red;

private:
    TConnectionsModel &m_model;
};

class TConnectionsWindow final : public TToolClient,
                                 public IEditCommands,
                                 public IPersistentWindow,
                                 public IConnectionsTool
{
    Q_OBJECT

public:
    explicit TConnectionsWindow(TConnections &connections, QWidget *parent = nullptr);
    ~TConnectionsWindow() override;

    QString GetIdent() const override { return QStringLiteral("Connections"); }
    QString GetObjectKind() const override;

    TConnectionsModel &model() { return m_model; }
    QTableView *grid() const { return m_grid; }
    TConnectionsWindowColumns &columns() { return m_columns; }
    TConnection *SelectedConnection() const;
    void SelectRow(int row);
    void UpdateConnections();
    void ResetColumns();
    // Lays the column widths onto the header for its current width.
    void LayoutColumns();
    QString SaveSettings() { return m_columns.SettingsText(); }
    void LoadSettings(const QString &text);
    // Font, grid colours and meter colours of the settings; a row is as high
    // as the font's text plus 4.
    void ApplyAppearance(const TListAppearance &appearance);
    TBusLoadDelegate *busLoadDelegate() const { return m_delegate; }
    // The window's answer to a connection event (added, removed, changed...).
    void OnConnectionEvent(int event, TConnection *connection);

    // ---- IConnectionsTool ----
    void UpdateErrorCounters(int bus) override;
    void UpdateBusLoad(int bus) override;
    void UpdateJ1939Address(int bus) override;

    // ---- IPersistentWindow: the columns are shared by every layout ----
    void OnLoadLayout(IStorageFile *) override {}
    void OnSaveLayout(IStorageFile *) override {}
    QString GetSettingsCategory() override { return QStringLiteral("ConnectionsWindow"); }
    void OnLoadSettings(IStorageFile *storage) override;
    void OnSaveSettings(IStorageFile *storage) override;

    // ---- IEditCommands: only Delete (removes the selected connection) ----
    HRESULT QueryInterface(const IID &, void **object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT QueryEditCommandEnabled(int32_t command, bool &enabled) override;
    HRESULT ClearAll() override { return E_NOTIMPL; }
    HRESULT Cut() override { return E_NOTIMPL; }
    HRESULT Copy() override { return E_NOTIMPL; }
    HRESULT Paste() override { return E_NOTIMPL; }
    HRESULT Delete() override;
    HRESULT Undo() override { return E_NOTIMPL; }
    HRESULT Redo() override { return E_NOTIMPL; }
    HRESULT Find() override { return E_NOTIMPL; }
    HRESULT FindNext() override { return E_NOTIMPL; }
    HRESULT FindPrevious() override { return E_NOTIMPL; }
    HRESULT SelectAll() override { return E_NOTIMPL; }
    HRESULT Properties() override { return E_NOTIMPL; }
    HRESULT Home(bool) override { return E_NOTIMPL; }

    // The grid's popup menu and the header's column menu, refreshed for the
    // current selection; shown by the context-menu events.
    QMenu *gridMenu();
    QMenu *columnMenu();

    QAction *addAction() const { return m_add; }
    QAction *resetAction() const { return m_reset; }
    QAction *claimAction() const { return m_claim; }
    QAction *releaseAction() const { return m_release; }
    QAction *changeAction() const { return m_change; }
    QAction *enableAction() const { return m_enable; }
    QAction *disableAction() const { return m_disable; }
    QAction *removeAction() const { return m_remove; }
    QAction *propertiesAction() const { return m_properties; }

    // Asked before the selected connection is removed (the text names it);
    // the default shows a question box.
    std::function<bool(const QString &)> m_confirmRemove;
    // The main window's "Show Properties" command.
    std::function<void()> m_showProperties;
    // A newly selected connection (the grid has the focus) is selected for
    // the rest of the program: the properties window shows it.
    std::function<void(TConnection *)> m_selectConnection;
    // The open transmit lists are told that a bus was reset.
    std::function<void(int bus)> m_resetTransmitLists;
    // The main window's "Show Receive/Transmit" command.
    std::function<void()> m_showReceiveTransmit;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cellClicked(const QModelIndex &index, const QPoint &pos);
    void cellDoubleClicked(const QModelIndex &index);
    void sectionResized();
    void updateActions();
    void localize();
    void removeSelected();
    void resetSelected();
    void addConnection();
    void changeSelected();
    void claimOrRelease(bool claim);
    void toggleColumn(TConnectionsWindowColumnType type, bool visible);
    bool hasJ1939Connections() const;

    TConnections &m_connections;
    TConnectionsWindowColumns m_columns;
    TConnectionsModel m_model;
    QToolBar *m_toolbar;
    QTableView *m_grid;
    TBusLoadDelegate *m_delegate;
    QAction *m_add, *m_reset, *m_claim, *m_release;
    QAction *m_j1939Separator; // shown with the claim and release buttons
    QAction *m_change, *m_enable, *m_disable, *m_remove, *m_properties;
    QMenu *m_gridMenu = nullptr, *m_columnMenu = nullptr;
    bool m_laying = false;
    TConnection *m_selected = nullptr;
};
