// TWatchWindow: the watch tool window. Four tabs over one table of watches
// (name, value with unit, time of the last change, type, a meter between
// the signal's minimum and maximum, comment; the user picks the columns),
// a menu to add, delete and move watches, and drops of signal names.
// Everything it shows comes from TWatchModel.
#pragma once

#include "veltrix/symbols/ui/WatchModel.h"

#include "common/vtcore/ToolClient.h"
#include "common/vtcore/WatchTool.h"
#include "veltrix/app/WindowContentIntf.h"

#include <QStyledItemDelegate>

class QMenu;
class QTabBar;
class QTableView;

// Draws the meter column: a bar from the zero point (or the left edge) to
// the value, a middle line, the zero line, and chevrons past the limits.
class TWatchMeterDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QColor meterColor{156, 171, 193};
};

class TWatchWindow : public TToolClient, public IPersistentWindow
{
    Q_OBJECT

public:
    static constexpr const char *SignalNameMimeType = "application/x-veltrix-signal-name";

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

    // IPersistentWindow
    void OnLoadLayout(IStorageFile *storage) override;
    void OnSaveLayout(IStorageFile *storage) override;
    QString GetSettingsCategory() override { return QStringLiteral("WatchWindow"); }
    void OnLoadSettings(IStorageFile *storage) override;
    void OnSaveSettings(IStorageFile *storage) override;

protected:
    bool OnTranslateAccelerator(QKeyCombination key) override;
    void OnUpdateDisplay() override;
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

    TWatchModel *m_model;
    QTableView *m_view;
    QTabBar *m_tabs;
    QMenu *m_menu = nullptr;
    QMenu *m_columnsMenu = nullptr;
    TWatchMeterDelegate *m_meter;
};
