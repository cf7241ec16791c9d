// The properties window: the property sets the program hands it (each under
// a cookie), an object chooser, a grid of rows with an editor per property
// kind, and a description area. The logic of rows and writes is in
// PropertyGridLogic; this is the widget over it.
#pragma once

#include "common/vtcore/ToolClient.h"
#include "packages/toolwindows/PropertiesList.h"
#include "packages/toolwindows/PropertyGridLogic.h"
#include "veltrix/app/WindowContentIntf.h"

#include <QStringList>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QStandardItem;
class QStandardItemModel;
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
};

class TPropertiesWindow : public TToolClient, public IPersistentWindow
{
    Q_OBJECT

public:
    explicit TPropertiesWindow(QWidget *parent = nullptr);
    ~TPropertiesWindow() override;

    QString GetIdent() const override { return QStringLiteral("PropertiesWindow"); }
    QString GetObjectKind() const override;
    bool AreMultipleInstancesAllowed() const override { return false; }

    void SetSources(TPropertiesWindowSources sources) { m_sources = std::move(sources); }

    // The program's property operations.
    void Clear();
    int32_t AddProperties(IVTProperties *props);
    void RemoveProperties(int32_t cookie);
    void ShowProperties(int32_t cookie);
    bool ContainsProperties(int32_t cookie) const { return m_list.IndexOf(cookie) >= 0; }
    void UpdateValues();

    // State for callers and tests.
    QComboBox *Chooser() const { return m_chooser; }
    QTreeView *Grid() const { return m_grid; }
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
    QString PropertyLabelText() const;
    QString HelpLabelText() const;

    // Settings below "<root>\PropertiesWnd".
    void ReadSettings(const QString &registryRoot);
    void WriteSettings(const QString &registryRoot) const;

    // IPersistentWindow: "RowHeaderWidth".
    void OnLoadLayout(IStorageFile *storage) override;
    void OnSaveLayout(IStorageFile *storage) override;

protected:
    bool OnTranslateAccelerator(QKeyCombination key) override;
    void OnReleaseReferences() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildRows();
    void clearRowsSaveExpanded();
    void chooserChanged(int index);
    void updateRow(int row);
    void focusChanged();
    bool commitRow(int row, const QVariant &value);
    void applyRowHeaderWidth();
    QString entryText(IVTProperties *set) const;
    TPropList targetsOf(int row) const;
    TSetList allSets() const;
    friend class TPropertyEditorDelegate;

    TPropertiesWindowSources m_sources;
    TPropertiesList m_list;
    ComPtr<IVTProperties> m_shown;
    ComPtr<IVTProperty> m_nameProp;
    bool m_categoryView = true;
    bool m_boolAsCheckBox = true;
    int m_rowHeaderPermille = 500;
    bool m_skipLayout = false;
    bool m_updatingCells = false;
    QStringList m_collapsedCategories;
    QStringList m_expandedProperties;
    QString m_oldObjectType;
    int m_oldTopRow = 0;
    int m_oldFocusedRow = 0;
    std::vector<TPropertyRow> m_rows;
    std::vector<QStandardItem *> m_valueItems;

    QComboBox *m_chooser = nullptr;
    QAction *m_categorized = nullptr;
    QAction *m_alphabetical = nullptr;
    QAction *m_dialog = nullptr;
    QTreeView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
    QLabel *m_propertyLabel = nullptr;
    QLabel *m_helpLabel = nullptr;
};
