#pragma once
// The signal selection dialog of the trace import: which signals of the
// trace go into the plot, whether each gets its own Y axis and whether the
// axes are zoomed to the imported data. The check boxes are kept in the
// plotter's settings; rows are sorted by caption on the first column.

#include "platform/com/ComPtr.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
class TzentListView;
struct IVTApplication;
struct IVTSignal;

class TSignalsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TSignalsDialog(QWidget *parent = nullptr);

    // On entry the signals to check in advance, on OK the checked ones.
    QList<ComPtr<IVTSignal>> m_signals;
    int m_SignalNameDisplayMode = 0;
    bool m_fSortDescending = false;
    static constexpr int HelpContext = 11100;
    static const QString SettingsKey;

    // Fills the list with the signals (the host tells how names are shown).
    void Initialize(IVTApplication *app, const QList<ComPtr<IVTSignal>> &list);
    // What OK does: the checked rows become m_signals; the check boxes are stored.
    void Apply();
    void ToggleSort();
    // The caption a signal gets in a display mode (0 short, 1 qualified, 2 long or short).
    static QString Caption(IVTSignal *signal, int mode);
    IVTSignal *RowSignal(int row) const;

    QLabel *SignalsLabel;
    TzentListView *ListView;
    QCheckBox *SeparateYAxesCheckBox, *ZoomXAxisCheckBox, *ZoomYAxesCheckBox;
    QPushButton *OkButton, *CancelButton, *HelpButton;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void sortRows();
    void itemChanged(QTreeWidgetItem *item, int column);
    void sizeColumns();

    QList<ComPtr<IVTSignal>> m_rows;
    bool m_filling = false;
};
