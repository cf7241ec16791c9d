// TWatchWindow: the watch tool window. Four tabs over one table of watches
// (name, value with unit, time of the last change, type, a meter between
// the signal's minimum and maximum, comment; the user picks the columns),
// a menu to add, delete and move watches, and drops of signal names.
// Everything it shows comes from TWatchModel.
#pragma once

#include "veltrix/symbols/ui/WatchModel.h"

#include "common/vtcore/ToolClient.h"
#include "common/vtcore/WatchTool.h"
#include "typelibs/VTCommands.h"
#include "common/WindowContentIntf.h"

#include <QStyledItemDelegate>

class QKeyEvent;
class QMenu;
class QHBoxLayout;
class QTabBar;
class QTableView;

// Draws the meter column: a bar from the zero point (or the left edge) to
// the value, a middle line, the zero line, and chevrons past the limits.
class TWatchMeterDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QColor meterColor{156, 170, 193};
};

class TWatchWindow : public TToolClient, public IPersistentWindow, public IEditCommands
{
    Q_OBJECT

public:
    explicit TWatchWindow(QWidget *parent = nullptr);
    ~TWatchWindow() override;

    QString GetIdent() const override { return QStringLiteral("Watches"); }
    QString GetObjectKind() const override;

    // The tab: empty = current; a number counts from 1; a text is a tab caption.
    void AddSignal(const QString &name, const Variant &tab);
    static int TabOf(const Variant &tab, int current, const QStringList &captions);

    TWatchModel *Model() const { return m_model; }
    QTableView *View() const { return m_view; }
    QTabBar *Tabs() const { return m_tabs; }
    QMenu *Menu() const { return m_menu; }
    void SetCurrentTab(int tab);
    void ApplyTexts();
    void AdjustColumnWidths();
    // The watch window's fonts and colours of the options: the grid's font
    // and text colours, its row height and the meter's colour.
    void UIElementChanged();
    // The program's style: the tabs' look and start margin (OnStyleChanged passes the
    // dark-style flag of the program).
    void ApplyStyle(bool dark);
    // The program's time format changed: the Time column shows the new one.
    void TimeFormatChanged();
    QColor MeterColor() const { return m_meter->meterColor; }

    // The name editor on the Name cell of the first selected row (the entry
    // row when nothing is selected); a first key typed into the grid becomes
    // its first input. False when it is open already or there is no Name column.
    bool BeginEditName(const QKeyEvent *firstKey = nullptr);
    bool IsEditingName() const;
    // Closes an open name editor, leaving the name as it was.
    void CancelEditName();

    // IEditCommands (the main window's Edit menu): 1 Clear All (the tab's
    // watches), 5 Delete (the selected watches), 12 Select All (every watch row).
    HRESULT QueryInterface(const IID &, void **object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT QueryEditCommandEnabled(int32_t command, bool &enabled) override;
    HRESULT ClearAll() override;
    HRESULT Cut() override { return E_NOTIMPL; }
    HRESULT Copy() override { return E_NOTIMPL; }
    HRESULT Paste() override { return E_NOTIMPL; }
    HRESULT Delete() override;
    HRESULT Undo() override { return E_NOTIMPL; }
    HRESULT Redo() override { return E_NOTIMPL; }
    HRESULT Find() override { return E_NOTIMPL; }
    HRESULT FindNext() override { return E_NOTIMPL; }
    HRESULT FindPrevious() override { return E_NOTIMPL; }
    HRESULT SelectAll() override;
    HRESULT Properties() override { return E_NOTIMPL; }
    HRESULT Home(bool) override { return E_NOTIMPL; }

    // IPersistentWindow
    void OnLoadLayout(IStorageFile *storage) override;
    void OnSaveLayout(IStorageFile *storage) override;
    QString GetSettingsCategory() override { return QStringLiteral("WatchWindow"); }
    void OnLoadSettings(IStorageFile *storage) override;
    void OnSaveSettings(IStorageFile *storage) override;

protected:
    bool OnTranslateAccelerator(QKeyCombination key) override;
    void OnUpdateDisplay() override;
    void OnStyleChanged() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void updateMenu();
    QPair<int, int> selectedSpan() const;
    void selectSpan(int first, int last);
    void addSignalsFromDialog();
    void deleteSelected();
    void move(bool up);
    void sectionMoved(int oldVisual, int newVisual);
    void sectionResized();
    QModelIndex nameIndex(int row) const;
    QWidget *nameEditor() const;

    TWatchModel *m_model;
    QTableView *m_view;
    QTabBar *m_tabs;
    QHBoxLayout *m_tabsLayout = nullptr;
    QMenu *m_menu = nullptr;
    QMenu *m_columnsMenu = nullptr;
    TWatchMeterDelegate *m_meter;
    bool m_adjusting = false;      // the window sets the widths itself
    bool m_sizingByHand = false;   // a mouse button is down on the header
};
