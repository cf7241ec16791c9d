#pragma once

// The message filter dialog: name, description, enable state and the ordered
// filter items of one host filter. It edits working copies and writes the
// whole filter back in one update on OK.

#include "packages/dialogs/DialogFrame.h"
#include "packages/dialogs/FilterWorkItem.h"
#include "typelibs/Veltrix6/Application.h"

class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TzentCheckBox;
class TzentComboBox;
class TzentEdit;
class TzentLabel;
class TzentUpDown;

class TMessageFilterDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TMessageFilterDialog(QWidget *parent = nullptr);
    ~TMessageFilterDialog() override;

    static constexpr int HelpContextId = 12400;
    enum TPage { pgNone, pgIDRange, pgCodeMask, pgOptions, pgJ1939, pgSelectedSymbols, pgJ1939NotLoaded };

    // filter null: a new filter, made on OK.
    void SetFilter(IVTApplication *app, IVTMessageFilter *filter);
    ComPtr<IVTMessageFilter> Filter() const { return m_filter; }

    // The close query: commits the field being edited, then writes the filter.
    void accept() override;

    // The working item of the selected row, or null.
    DlgMessageFilter::TMessageFilterItem *SelectedItem() const { return m_SelectedFilterItem; }
    const DlgMessageFilter::TItemList &Items() const { return m_items; }
    bool ShowHex() const;

    void AddItem();
    void DeleteSelectedItem();
    void MoveSelectedItemUp();
    void MoveSelectedItemDown();

    TzentEdit *NameEdit = nullptr;
    TzentEdit *DescriptionEdit = nullptr;
    TzentCheckBox *EnabledCheckBox = nullptr;
    QTreeWidget *FilterItemsListView = nullptr;
    TzentButton *AddFilterItemButton = nullptr;
    TzentButton *DeleteFilterItemButton = nullptr;
    TzentButton *MoveUpButton = nullptr;
    TzentButton *MoveDownButton = nullptr;
    QTabWidget *TabControl = nullptr;
    TzentComboBox *BusComboBox = nullptr;
    TzentComboBox *FilterItemTypeComboBox = nullptr;
    QStackedWidget *Notebook = nullptr;
    TzentLabel *IDFromLabel = nullptr;
    QLineEdit *IDfromEdit = nullptr;
    QLineEdit *IDtoEdit = nullptr;
    QRadioButton *IDStandardRadio = nullptr;
    QRadioButton *IDExtendedRadio = nullptr;
    TzentCheckBox *IDRangeExcludeCheckBox = nullptr;
    TzentCheckBox *IDRangeRTRCheckBox = nullptr;
    QLineEdit *CodeEdit = nullptr;
    QLineEdit *MaskEdit = nullptr;
    QRadioButton *CodeMaskStandardRadio = nullptr;
    QRadioButton *CodeMaskExtendedRadio = nullptr;
    TzentCheckBox *CodeMaskExcludeCheckBox = nullptr;
    TzentCheckBox *RTRCheckBox = nullptr;
    TzentCheckBox *ErrorWarningsCheckBox = nullptr;
    TzentCheckBox *ErrorsCheckBox = nullptr;
    TzentCheckBox *EventsCheckBox = nullptr;
    TzentCheckBox *PGNCheckBox = nullptr;
    TzentEdit *PGNEdit = nullptr;
    TzentCheckBox *PriorityCheckBox = nullptr;
    TzentEdit *PriorityEdit = nullptr;
    TzentUpDown *PriorityUpDown = nullptr;
    TzentCheckBox *SourceCheckBox = nullptr;
    TzentComboBox *SourceComboBox = nullptr;
    TzentCheckBox *DestinationCheckBox = nullptr;
    TzentComboBox *DestinationComboBox = nullptr;
    TzentCheckBox *J1939HexCheckBox = nullptr;
    TzentCheckBox *J1939ExcludeCheckBox = nullptr;
    QListWidget *SelectedSymbolsListBox = nullptr;
    TzentCheckBox *SelectedSymbolsExcludeCheckBox = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    QWidget *BuildIDRangePage();
    QWidget *BuildCodeMaskPage();
    QWidget *BuildOptionsPage();
    QWidget *BuildJ1939Page();
    QWidget *BuildSelectedSymbolsPage();
    void SetTexts();
    void FormShow();
    void AddRow(DlgMessageFilter::TMessageFilterItem *item, int at = -1);
    void SetToListItem(QTreeWidgetItem *row, const DlgMessageFilter::TMessageFilterItem &item) const;
    DlgMessageFilter::TMessageFilterItem *ItemOfRow(QTreeWidgetItem *row) const;
    void SelectionChanged();
    void ShowItem(DlgMessageFilter::TMessageFilterItem *item);
    void TypeChanged(int entry);
    void UpdateSelectedListItem();
    void UpdateAllJ1939ListItems();
    void UpdateIDRange();
    void UpdateCodeMaskEdit();
    void UpdateJ1939();
    void UpdateOptions();
    void UpdateSelectedSymbols();
    void UpdateMoveButtons();
    void FillAddressComboBox(TzentComboBox *box, bool hex, bool withGlobal);
    // Commits an edit field; false (with a message naming the field) when its
    // text is refused, so that OK keeps the dialog open.
    bool ReadIDField(QLineEdit *edit, uint32_t &value);
    bool CommitIDEdit(QLineEdit *edit);
    bool CommitIDRange();
    bool CommitCodeMaskEdit(QLineEdit *edit);
    bool CommitPGN();
    bool CommitPriority();
    bool CommitAddress(TzentComboBox *box);
    bool CommitPage();
    void SwapRows(int a, int b);
    int FullIndex(const DlgMessageFilter::TMessageFilterItem *item) const;

    ComPtr<IVTApplication> m_app;
    ComPtr<IVTMessageFilter> m_filter;
    DlgMessageFilter::TItemList m_items; // every item, hidden ones in place
    DlgMessageFilter::TMessageFilterItem *m_SelectedFilterItem = nullptr;
    bool m_bJ1939Allowed = false;
    bool m_bShown = false;
    bool m_bUpdating = false;
};

ComPtr<IVTMessageFilter> AddMessageFilterDialog(IVTApplication *app);
bool EditMessageFilterDialog(IVTApplication *app, IVTMessageFilter *filter);
