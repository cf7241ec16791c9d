#include "veltrix/symbols/ui/WatchModel.h"

#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/ui/WatchList.h"
#include "veltrix/symbols/ui/WatchTexts.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/TimeBase.h"

#include <cmath>

namespace {

int displayMode()
{
    TApplication *app = TApplication::Instance();
    return app ? app->Settings().m_nSignalNameDisplayMode : 0;
}

QString columnCaption(TWatchColumn kind)
{
    switch (kind) {
    case TWatchColumn::Name: return ZentGetResourceString(Watch_ColumnName);
    case TWatchColumn::Value: return ZentGetResourceString(Watch_ColumnValue);
    case TWatchColumn::Time: return ZentGetResourceString(Watch_ColumnTime);
    case TWatchColumn::Type: return ZentGetResourceString(Watch_ColumnType);
    case TWatchColumn::Meter: return ZentGetResourceString(Watch_ColumnMeter);
    case TWatchColumn::Comment: return ZentGetResourceString(Watch_ColumnComment);
    default: return QString();
    }
}

} // namespace

// ---- a row ----

TWatchRow::TWatchRow(TWatchModel *model, int watchId, TSignal *signal)
    : m_model(model), m_watchId(watchId), m_signal(signal)
{
    if (m_signal)
        m_signal->RegisterCallback(this);
}

TWatchRow::~TWatchRow() { detach(); }

void TWatchRow::detach()
{
    if (TSignal *s = std::exchange(m_signal, nullptr))
        s->UnregisterCallback(this);
}

void TWatchRow::OnChangeValue(IVTSignal *)
{
    m_changed = true;
    m_model->markDirty(this);
}

void TWatchRow::OnRemove(IVTSignal *)
{
    const TWatchWindowManager *list = TWatchWindowManager::Instance();
    const int i = list ? list->FindWatchById(m_watchId) : -1;
    // Another signal of the watched name takes over at the next refill.
    if (i >= 0 && TSignals::Find(list->Watches()[size_t(i)].name) &&
        TSignals::Find(list->Watches()[size_t(i)].name) != m_signal)
        return;
    detach();
    m_model->rowLostSignal(this);
}

void TWatchRow::OnChange(IVTSignal *)
{
    m_changed = true;
    m_model->rowDefinitionChanged(this);
}

QString TWatchRow::ValueText()
{
    if (!m_signal)
        return ZentGetResourceString(Veltrix_NotAvailableAbbrev);
    if (m_changed) {
        m_value = m_signal->ValueTextWithUnit();
        m_changed = false;
    }
    return m_value;
}

// ---- the model ----

TWatchModel::TWatchModel(TWatchWindowManager *watches, QObject *parent) : QAbstractTableModel(parent), m_watches(watches)
{
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] { FlushDirty(); });
    m_timer.start();
}

TWatchModel::~TWatchModel() = default;

int TWatchModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : WatchRows() + 1; }
int TWatchModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_columns.Count(); }

QVariant TWatchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.Count())
        return {};
    return columnCaption(m_columns.KindAt(section));
}

Qt::ItemFlags TWatchModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_columns.KindAt(index.column()) == TWatchColumn::Name)
        f |= Qt::ItemIsEditable;
    return f;
}

QString TWatchModel::NameText(int row) const { return row >= 0 && row < WatchRows() ? m_names[size_t(row)] : QString(); }

QVariant TWatchModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= WatchRows())
        return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    TWatchRow *row = m_rows[size_t(index.row())].get();
    TSignal *s = row->Signal();
    const TWatchColumn kind = m_columns.KindAt(index.column());
    if (role == MeterRole) {
        if (kind != TWatchColumn::Meter || !s || s->DataType() == vtDataTypeString || s->Max() <= s->Min())
            return {};
        const double min = s->Min(), max = s->Max(), range = max - min;
        double v = s->Value();
        const bool nan = std::isnan(v);
        if (nan)
            v = 0;
        const int permille = int(std::clamp(std::trunc((v - min) * 1000 / range), 0.0, 1000.0));
        const int zero = min > 0 || max < 0 ? -1 : int(std::trunc(std::fabs(min) * 1000 / range));
        return QVariantList{permille, zero, !nan && v < min, !nan && v > max};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    switch (kind) {
    case TWatchColumn::Name: return NameText(index.row());
    case TWatchColumn::Value: return row->ValueText();
    case TWatchColumn::Time:
        if (s && s->ValueChangeTime() > 0) {
            TApplication *app = TApplication::Instance();
            return TTimeBase::FormatMicrosTimestamp(s->ValueChangeTime(),
                                                    app ? app->Settings().m_strTimeFormat : QString());
        }
        return QString();
    case TWatchColumn::Type: return s ? TSignal::DataTypeToKeyword(s->DataType()) : QString();
    case TWatchColumn::Comment: return s ? s->Comment() : QString();
    default: return QString();
    }
}

QString TWatchModel::displayName(const QString &stored, TSignal *signal) const
{
    switch (displayMode()) {
    case 1: return stored;
    case 2:
        if (signal)
            return signal->LongName().isEmpty() ? signal->Name() : signal->LongName();
        return TSignal::ShortNameOf(stored);
    default: return TSignal::ShortNameOf(stored);
    }
}

void TWatchModel::ShowWatches(int tab)
{
    beginResetModel();
    m_tab = std::clamp(tab, 0, TWatchWindowManager::kTabs - 1);
    m_rows.clear();
    m_names.clear();
    if (m_watches)
        for (const TWatch &w : m_watches->WatchesOfTab(m_tab)) {
            TSignal *s = TSignals::Find(w.name);
            m_rows.push_back(std::make_unique<TWatchRow>(this, w.id, s));
            m_names.push_back(displayName(w.name, s));
        }
    endResetModel();
}

void TWatchModel::TimeFormatChanged()
{
    const int column = m_columns.PositionOf(TWatchColumn::Time);
    if (column >= 0 && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

void TWatchModel::ColumnsChanged()
{
    beginResetModel();
    endResetModel();
}

bool TWatchModel::AddSignal(const QString &name, int tab)
{
    TSignal *s = TSignals::Find(name);
    if (!s || !m_watches || tab < 0 || tab >= TWatchWindowManager::kTabs)
        return false;
    const int id = m_watches->AddWatch(s->Name(), tab);
    if (tab == m_tab) {
        const int at = WatchRows();
        beginInsertRows({}, at, at);
        m_rows.push_back(std::make_unique<TWatchRow>(this, id, s));
        m_names.push_back(s->GetNameFromAppOptions());
        endInsertRows();
    }
    return true;
}

bool TWatchModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_watches)
        return false;
    QString name = value.toString().trimmed();
    if (name.isEmpty())
        return false;
    TSignal *s = TSignals::Find(name);
    if (s)
        name = s->Name();
    if (index.row() >= WatchRows()) {
        m_watches->AddWatch(name, m_tab);
        ShowWatches();
        return true;
    }
    const int r = index.row();
    const int id = m_rows[size_t(r)]->WatchId();
    m_watches->RenameWatch(id, name);
    m_rows[size_t(r)] = std::make_unique<TWatchRow>(this, id, s);
    if (s)
        m_names[size_t(r)] = s->GetNameFromAppOptions();
    emit dataChanged(this->index(r, 0), this->index(r, columnCount() - 1));
    return true;
}

void TWatchModel::DeleteRows(const QList<int> &rows)
{
    for (int r : rows)
        if (TWatchRow *row = Row(r))
            m_watches->DeleteWatch(row->WatchId());
    ShowWatches();
}

bool TWatchModel::ExchangeRows(int a, int b)
{
    if (a < 0 || b < 0 || a >= WatchRows() || b >= WatchRows() || a == b)
        return false;
    if (!m_watches->ExchangeWatches(m_rows[size_t(a)]->WatchId(), m_rows[size_t(b)]->WatchId()))
        return false;
    ShowWatches();
    return true;
}

bool TWatchModel::CanMoveUp(int first, int last) const
{
    if (last < first)
        return true;
    for (int r = first; r <= last; ++r)
        if (!(r > 0 && r < WatchRows()))
            return false;
    return true;
}

bool TWatchModel::CanMoveDown(int first, int last) const
{
    if (last < first)
        return true;
    for (int r = last; r >= first; --r)
        if (!(r >= 0 && r < WatchRows() - 1))
            return false;
    return true;
}

bool TWatchModel::MoveUp(int first, int last)
{
    if (last < first || !CanMoveUp(first, last))
        return false;
    bool moved = false;
    for (int r = first; r <= last; ++r)
        moved = ExchangeRows(r, r - 1) || moved;
    return moved;
}

bool TWatchModel::MoveDown(int first, int last)
{
    if (last < first || !CanMoveDown(first, last))
        return false;
    bool moved = false;
    for (int r = last; r >= first; --r)
        moved = ExchangeRows(r, r + 1) || moved;
    return moved;
}

int TWatchModel::rowOf(const TWatchRow *row) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == row)
            return int(i);
    return -1;
}

void TWatchModel::markDirty(TWatchRow *row)
{
    row->dirty = true;
    m_anyDirty = true;
}

// Only the value, time and meter cells of marked rows, once per tick.
int TWatchModel::FlushDirty()
{
    if (!m_anyDirty)
        return 0;
    m_anyDirty = false;
    int sent = 0;
    for (int r = 0; r < WatchRows(); ++r) {
        TWatchRow *row = m_rows[size_t(r)].get();
        if (!row->dirty)
            continue;
        row->dirty = false;
        for (TWatchColumn k : {TWatchColumn::Value, TWatchColumn::Time, TWatchColumn::Meter}) {
            const int c = m_columns.PositionOf(k);
            if (c >= 0) {
                emit dataChanged(index(r, c), index(r, c));
                ++sent;
            }
        }
    }
    if (sent)
        ++m_paints;
    return sent;
}

void TWatchModel::rowLostSignal(TWatchRow *row)
{
    const int r = rowOf(row);
    if (r >= 0)
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void TWatchModel::rowDefinitionChanged(TWatchRow *row)
{
    const int r = rowOf(row);
    if (r < 0 || !row->Signal())
        return;
    m_watches->RenameWatch(row->WatchId(), row->Signal()->Name());
    m_names[size_t(r)] = row->Signal()->GetNameFromAppOptions();
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}
