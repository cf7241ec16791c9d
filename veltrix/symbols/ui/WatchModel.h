// The rows of one watch tab over the watch list: one row per watch and a
// last, empty entry row where a new name is typed. A row whose signal
// exists listens to it (IVTSignalCallback); a value change only marks the
// row, and a 100 ms timer then repaints the marked rows' value, time and
// meter cells, so a signal that changes at 5 kHz costs at most ten paints a
// second.
#pragma once

#include "veltrix/symbols/ui/WatchColumns.h"

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <QAbstractTableModel>
#include <QTimer>

#include <memory>
#include <vector>

class TSignal;
class TWatchModel;
class TWatchWindowManager;

// One watch row's listener.
class TWatchRow final : public TNotCountedInterfacedObject<IVTSignalCallback>
{
public:
    TWatchRow(TWatchModel *model, int watchId, TSignal *signal);
    ~TWatchRow();
    void OnChangeValue(IVTSignal *) override;
    void OnRemove(IVTSignal *) override;
    void OnChange(IVTSignal *) override;

    TSignal *Signal() const { return m_signal; }
    int WatchId() const { return m_watchId; }
    // The value text with unit, rebuilt only after a change.
    QString ValueText();
    bool dirty = false;

private:
    void detach();
    TWatchModel *m_model;
    int m_watchId;
    TSignal *m_signal;
    bool m_changed = true;
    QString m_value;
};

class TWatchModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum { MeterRole = Qt::UserRole + 1 };   // QVariantList {permille, zero permille, below, above} or invalid

    explicit TWatchModel(TWatchWindowManager *watches, QObject *parent = nullptr);
    ~TWatchModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Typing a name into the entry row adds a watch; into a watch row renames it.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    TWatchColumns &Columns() { return m_columns; }
    void ColumnsChanged();
    // The program's time format changed: the Time column's texts are new.
    void TimeFormatChanged();
    int Tab() const { return m_tab; }
    // Refills the rows from the watch list (tab change, symbols (de)activated, display mode).
    void ShowWatches(int tab);
    void ShowWatches() { ShowWatches(m_tab); }
    int WatchRows() const { return int(m_rows.size()); }
    TWatchRow *Row(int row) const { return row >= 0 && row < WatchRows() ? m_rows[size_t(row)].get() : nullptr; }
    // Adds a watch of the signal to tab (a row when it is the current tab); false when no signal has the name.
    bool AddSignal(const QString &name, int tab);
    void DeleteRows(const QList<int> &rows);
    bool ExchangeRows(int a, int b);
    bool CanMoveUp(int first, int last) const;
    bool CanMoveDown(int first, int last) const;
    bool MoveUp(int first, int last);
    bool MoveDown(int first, int last);
    QString NameText(int row) const;
    // Sends the repaints the timer would send now (tests, and the timer itself).
    int FlushDirty();
    int Paints() const { return m_paints; }

    // For the rows.
    void markDirty(TWatchRow *row);
    void rowLostSignal(TWatchRow *row);
    void rowDefinitionChanged(TWatchRow *row);

private:
    int rowOf(const TWatchRow *row) const;
    QString displayName(const QString &stored, TSignal *signal) const;

    TWatchWindowManager *m_watches;
    TWatchColumns m_columns;
    int m_tab = 0;
    std::vector<std::unique_ptr<TWatchRow>> m_rows;
    std::vector<QString> m_names;   // the Name cells, parallel to m_rows
    bool m_anyDirty = false;
    int m_paints = 0;
    QTimer m_timer;
};
