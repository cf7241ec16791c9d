#pragma once

// The signal selection dialog: a searchable, sorted list of the host's
// signals, narrowed to a category, to the signals without one or to one
// connection's symbols file, with short, qualified or long names; one
// signal, or several with check marks in the order they were checked.

#include "packages/dialogs/DialogFrame.h"
#include "packages/dialogs/SignalList.h"
#include "typelibs/Veltrix6/Application.h"

#include <QAbstractListModel>

class QLabel;
class QLineEdit;
class QListView;
class TzentComboBox;
class TzentLabel;
class TzentMemo;

// The rows of the current view: the filtered items, asked for on demand.
class TSignalListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;
    void SetItems(std::vector<TListItemData *> items);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    TListItemData *Item(int row) const;
    int RowOf(const TListItemData *item) const;
    void Refresh();

private:
    std::vector<TListItemData *> m_items;
};

class TSignalSelectDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TSignalSelectDialog(QWidget *parent = nullptr);
    ~TSignalSelectDialog() override;

    static constexpr int HelpContextId = 11300;

    void SetApplication(IVTApplication *app) { m_pApp = app; }
    void SetMultiSelect(const QList<ComPtr<IVTSignal>> &checked);
    void SetSignal(IVTSignal *signal) { m_pSignal = signal; }
    ComPtr<IVTSignal> Signal() const { return m_pSignal; }
    const QList<ComPtr<IVTSignal>> &CheckedSignals() const { return m_signals; }

    void ToggleItemChecked(int row);
    // The current view's items that pass the search, in their order.
    int RowCount() const { return m_model->rowCount(); }
    TListItemData *RowItem(int row) const { return m_model->Item(row); }
    const QString &SearchText() const { return m_strSearch; }
    bool IsJ1939View() const { return m_bJ1939; }

    TzentComboBox *FilterComboBox = nullptr;
    TzentComboBox *DisplayComboBox = nullptr;
    QLineEdit *SearchEdit = nullptr;
    QListView *ListView = nullptr;
    QLabel *ColumnHeader = nullptr;
    TzentMemo *LongNameMemo = nullptr;
    TzentLabel *SelectionCountLabel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void FillFilterComboBox();
    void FilterComboBoxSelect();
    bool Admits(IVTSignal *signal, int kind, const QString &category, const QString &busFile) const;
    void SearchUpdate(const QString &text);
    void SelectionChanged();
    void UpdateSelectionCount();
    void UpdateOK();
    void ScrollToSelected();
    bool HandleFormKey(QKeyEvent *key);

    IVTApplication *m_pApp = nullptr;
    ComPtr<IVTSignal> m_pSignal;
    bool m_bMultiSelect = false;
    QList<ComPtr<IVTSignal>> m_signals;
    std::vector<std::unique_ptr<TListItemData>> m_ListItems;
    TSignalListModel *m_model = nullptr;
    TListItemData *m_SelectedItemData = nullptr;
    bool m_bJ1939 = false;
    int m_nFilterMode = 0;
    int m_SignalDisplayMode = dmDefault;
    TSignalNameKind m_EffectiveSignalDisplayMode = nkShort;
    QString m_strSearch;
    bool m_bShown = false;
    bool m_bPlaced = false;
};

// result: the chosen signal on OK, nothing on Cancel; untouched without application.
void SignalSelectDialog(IVTApplication *app, IVTSignal *preselected, ComPtr<IVTSignal> &result);
bool SignalsSelectDialog(IVTApplication *app, QList<ComPtr<IVTSignal>> &signalList);
