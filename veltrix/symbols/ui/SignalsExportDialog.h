// TSignalsExportDialog: before a trace is exported as signal values the user
// picks the signals. The dialog scans the trace's entries in chunks (with
// progress and a stop button, the window stays usable), lists the signals
// of every multiplexer found with check boxes, filters them as one types,
// and selects or clears the shown ones; it keeps its last size. The trace
// export calls Execute.
#pragma once

#include "veltrix/symbols/ui/SignalsExportModel.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;

class TSignalsExportDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kChunk = 1000;

    // preselected: the full names chosen last time ("|"-separated by the
    // tracer). Returns true on OK with the chosen rows in *chosen.
    static bool Execute(QWidget *parent, ISignalsExportSource &source, const QStringList &preselected,
                        std::vector<TSignalExportRow> *chosen);

    TSignalsExportDialog(ISignalsExportSource &source, const QStringList &preselected, QWidget *parent = nullptr);
    ~TSignalsExportDialog() override;

    // Scans the next chunk; false when the scan is over.
    bool ScanChunk();
    void ScanAll();
    void Abort();
    bool Scanning() const { return m_scanning; }
    // The checked rows shown now (hidden checked rows are not returned).
    std::vector<TSignalExportRow> Chosen() const;

    TSignalsExportModel *Model() const { return m_model; }
    TSignalsExportFilter *Filter() const { return m_filter; }
    QLineEdit *SearchEdit() const { return m_search; }
    QLabel *StatusLabel() const { return m_status; }
    QPushButton *SelectAllButton() const { return m_selectAll; }
    QPushButton *DeselectAllButton() const { return m_deselectAll; }
    QTableView *List() const { return m_list; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restoreSize();
    void finishScan();
    void updateCount();
    bool listKey(QKeyEvent *key);
    bool searchKey(QKeyEvent *key);
    // Every selected row of the list takes `checked`; with `invert` each turns its own instead.
    void checkSelectedRows(bool checked, bool invert);
    void clearSearchKeepingTheCurrentRow();

    ISignalsExportSource &m_source;
    QStringList m_preselected;
    TSignalsExportModel *m_model;
    TSignalsExportFilter *m_filter;
    QLineEdit *m_search;
    QLabel *m_caption;
    QLabel *m_count;
    QTableView *m_list;
    QLabel *m_status;
    QProgressBar *m_progress;
    QToolButton *m_abort;
    QPushButton *m_selectAll;
    QPushButton *m_deselectAll;
    QTimer *m_timer;
    int m_next = 0;
    bool m_scanning = true;
    bool m_checkingRows = false;   // the dialog sets check marks itself
};
