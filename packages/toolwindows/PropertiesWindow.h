// The properties window: the property sets the program hands it (each under
// a cookie), an object chooser, a grid of rows with an editor per property
// kind, and a description area. The logic of rows and writes is in
// PropertyGridLogic; this is the widget over it.
#pragma once

#include "packages/toolwindows/PropertyColorLists.h"

#include "common/vtcore/ToolClient.h"
#include "packages/toolwindows/PropertiesList.h"
#include "packages/toolwindows/PropertyGridLogic.h"
#include "packages/toolwindows/DisabledEditCommands.h"
#include "common/WindowContentIntf.h"

#include <QStringList>

#include <QColor>

#include <functional>

class QAction;
class QFont;
class TPropertyButtonEdit;
class QComboBox;
class QLabel;
class QStandardItem;
class QStandardItemModel;
class QSplitter;
class QToolBar;
class QTreeView;

// What the window asks of the program: signals by name and the text
// translation of enumeration items. Empty members: no signals known, texts
// as they stand.
struct TPropertiesWindowSources
{
    // The full name of a signal given by any of its names; empty when unknown.
    std::function<QString(const QString &name)> signalFullName;
    // The text a known signal is shown by (the display mode); empty when unknown.
    std::function<QString(const QString &name)> signalDisplayText;
    std::function<QString(const QString &text)> translate;
    // The error box of a refused value.
    std::function<void(const QString &message)> showError;
    // The edit buttons' dialogs: a signal chosen starting from the current
    // one, a file by the dialog filter, and a font with its colour. Empty
    // results (or false) are cancelled choices. Without them the window
    // uses the file and font dialogs and offers no signal choice.
    std::function<QString(const QString &current)> selectSignal;
    std::function<QString(const QString &filter, const QString &current)> chooseFile;
    std::function<bool(QFont &font, int &color)> chooseFont;
    // Context help: the program's help file, and the opening of a help
    // file at a context. Without them the help button opens nothing.
    std::function<QString()> helpFile;
    std::function<void(const QString &file, int context)> openHelp;
    // The colour the dark style gives the panel above the grid; an invalid
    // colour in any other style (the panel then shows its parent's
    // background). Asked at every change of the style.
    std::function<QColor()> topPanelColor;
};

class QToolButton;

// The grid's editors handle their own keys, so the host's Edit menu finds
// every command disabled here.
class TPropertiesWindow : public TToolClient, public IPersistentWindow, public TDisabledEditCommands
{
    Q_OBJECT

public:
    explicit TPropertiesWindow(QWidget *parent = nullptr);
    ~TPropertiesWindow() override;

    QString GetIdent() const override { return QStringLiteral("PropertiesWindow"); }
    QString GetObjectKind() const override;
    bool AreMultipleInstancesAllowed() const override { return false; }

    void SetSources(TPropertiesWindowSources sources) { m_sources = std::move(sources); }
    // The custom and recent colours of the colour editors.
    TPropertyColorLists &ColorLists() { return m_colorLists; }

    // The program's property operations.
    void Clear();
    int32_t AddProperties(IVTProperties *props);
    void RemoveProperties(int32_t cookie);
    void ShowProperties(int32_t cookie);
    bool ContainsProperties(int32_t cookie) const { return m_list.IndexOf(cookie) >= 0; }
    void UpdateValues();

    // State for callers and tests.
    QComboBox *Chooser() const { return m_chooser; }
    QWidget *TopPanel() const { return m_topPanel; }
    QTreeView *Grid() const { return m_grid; }
    // Between the grid and the description area below it.
    QSplitter *Splitter() const { return m_splitter; }
    QStandardItemModel *GridModel() const { return m_model; }
    IVTProperties *ShownSet() const { return m_shown.get(); }
    const std::vector<TPropertyRow> &Rows() const { return m_rows; }
    // The value cell of the row whose caption is given (first match), or null.
    QStandardItem *ValueItem(const QString &caption) const;
    bool CategoryView() const { return m_categoryView; }
    void SetCategoryView(bool on);
    bool BoolAsCheckBox() const { return m_boolAsCheckBox; }
    void SetBoolAsCheckBox(bool on);
    int RowHeaderPermille() const { return m_rowHeaderPermille; }
    // Writes an editor's value for the row of that caption (as the editor
    // does when an edit ends); false when the value was refused.
    bool CommitEdit(const QString &caption, const QVariant &value);
    // The edit button of a row's editor (by caption): a file, signal or font
    // chosen, or the property's own button; true when something was written.
    bool ClickEditButton(const QString &caption, TPropertyButtonEdit *edit = nullptr);
    QString PropertyLabelText() const;
    QString HelpLabelText() const;

    // The focused row's help: its file and context; false without one
    // (context 0). The help button shows while it has one.
    bool GetContextHelp(QString &file, int &context) const;
    QToolButton *HelpButton() const { return m_helpButton; }
    void ShowContextHelp();


    // Settings below "<root>\PropertiesWnd"; the window writes them back
    // there itself when it goes.
    void ReadSettings(const QString &registryRoot);
    void WriteSettings(const QString &registryRoot) const;

    // IPersistentWindow: "RowHeaderWidth".
    void OnLoadLayout(IStorageFile *storage) override;
    void OnSaveLayout(IStorageFile *storage) override;

protected:
    bool OnTranslateAccelerator(QKeyCombination key) override;
    void OnReleaseReferences() override;
    void OnStyleChanged() override;
    void OnCreateWindow() override { OnStyleChanged(); }
    void resizeEvent(QResizeEvent *event) override;

private:
    // The toolbar's buttons carry texts: the window is never narrower than
    // its two view buttons, so neither hides behind the toolbar's extension.
    void keepToolbarWhole();
    void rebuildRows();
    void clearRowsSaveExpanded();
    void chooserChanged(int index);
    // The set the chooser's entry at index stands for; null for "all
    // selected objects" (or no entry).
    IVTProperties *chosenSet(int index) const;
    // The rows do not (yet) show what the chooser's entry names.
    bool chooserNeedsRows() const;
    // Builds the rows of the chooser's entry once the caller's adding is
    // done (or at the next UpdateValues, whichever comes first).
    void postRowsForChooser();
    void updateRow(int row);
    // Shows a row's value; same: every target holds the same value.
    void fillRow(int row, bool same);
    void focusChanged();
    bool commitRow(int row, const QVariant &value);
    bool writeTargets(IVTProperty *p, const TPropList &targets, const QVariant &value);
    bool editButtonClicked(int row, TPropertyButtonEdit *edit);
    void applyRowHeaderWidth();
    QString entryText(IVTProperties *set) const;
    TPropList targetsOf(int row) const;
    TSetList allSets() const;
    friend class TPropertyEditorDelegate;

    TPropertiesWindowSources m_sources;
    QWidget *m_topPanel = nullptr;
    TPropertyColorLists m_colorLists;
    TPropertiesList m_list;
    // Where ReadSettings read them; the destructor writes them back there.
    QString m_settingsRoot;
    ComPtr<IVTProperties> m_shown;
    ComPtr<IVTProperty> m_nameProp;
    bool m_categoryView = true;
    bool m_boolAsCheckBox = true;
    int m_rowHeaderPermille = 500;
    bool m_skipLayout = false;
    bool m_updatingCells = false;
    // Sets were added whose rows the chooser's entry wants; a build is posted.
    bool m_rowsPending = false;
    bool m_rowsPosted = false;
    QStringList m_collapsedCategories;
    QStringList m_expandedProperties;
    QString m_oldObjectType;
    int m_oldTopRow = 0;
    int m_oldFocusedRow = 0;
    std::vector<TPropertyRow> m_rows;
    std::vector<QStandardItem *> m_captionItems;
    std::vector<QStandardItem *> m_valueItems;

    QComboBox *m_chooser = nullptr;
    QAction *m_categorized = nullptr;
    QAction *m_alphabetical = nullptr;
    QAction *m_dialog = nullptr;
    QToolBar *m_toolbar = nullptr;
    QTreeView *m_grid = nullptr;
    QSplitter *m_splitter = nullptr;
    QStandardItemModel *m_model = nullptr;
    QLabel *m_propertyLabel = nullptr;
    QLabel *m_helpLabel = nullptr;
    QToolButton *m_helpButton = nullptr;
};
