// The signals a trace holds, for choosing which to export: one row per
// signal of each multiplexer found in the trace (the first occurrence of a
// multiplexer brings its signals, with their value texts there), a check
// box per row, and the SPN of J1939 signals. TSignalsExportFilter shows the
// rows whose name (in the display mode) or SPN contains the search text.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

struct TSignalExportRow {
    const void *mux = nullptr;   // the multiplexer the signal belongs to
    QString fullName, shortName, longName, value;
    int spn = 0;
    bool selected = false;
    int variable = -1;           // the signal's variable within the multiplexer
};

// What the dialog scans: the trace's entries, asked one at a time.
class ISignalsExportSource
{
public:
    virtual ~ISignalsExportSource() = default;
    virtual int EntryCount() = 0;
    // The multiplexer a data frame entry decodes to; null for anything else.
    virtual const void *MuxOf(int entry) = 0;
    // The signals of that multiplexer with their value texts in the entry.
    virtual std::vector<TSignalExportRow> RowsOf(int entry) = 0;
};

class TSignalsExportModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TSignalsExportModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : (m_j1939 ? 2 : 1); }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    void SetDisplayMode(int mode) { m_mode = mode; }
    int DisplayMode() const { return m_mode; }
    QString NameOf(const TSignalExportRow &row) const;
    // Scans entries [from, to): a multiplexer seen before adds nothing.
    // Rows whose full name is in preselected start checked.
    void Scan(ISignalsExportSource &source, int from, int to, const QStringList &preselected);
    const std::vector<TSignalExportRow> &Rows() const { return m_rows; }
    int SelectedCount() const;
    bool J1939() const { return m_j1939; }

private:
    std::vector<TSignalExportRow> m_rows;
    std::vector<const void *> m_seen;
    int m_mode = 0;
    bool m_j1939 = false;
};

class TSignalsExportFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetSearchText(const QString &text);
    // Checks or clears the rows shown now; hidden rows keep their state.
    void SetShownChecked(bool checked);

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override;

private:
    QString m_text;
};
