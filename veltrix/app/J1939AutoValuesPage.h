// TJ1939AutoValuesPage: the project settings page that chooses which J1939
// message counters and checksums the program computes before sending. One
// group per parameter group with its two signals as check items; the sort
// order and the PGN display are the application's J1939 settings.
#pragma once

#include "veltrix/app/J1939AutoValueList.h"

#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class TJ1939AutoValuesPage : public QWidget
{
    Q_OBJECT

public:
    explicit TJ1939AutoValuesPage(QWidget *parent = nullptr);

    // The auto-value text to show ("All", "" or SPNs); the list is filled
    // when the page is first shown (or by Fill).
    void SetValues(const QString &text);
    void SetSignalLookup(J1939AutoValueList::TSignalLookup lookup) { m_lookup = std::move(lookup); }
    void Fill();
    bool Filled() const { return m_filled; }
    // The selection as auto-value text (the values given when never filled).
    QString SelectionText() const;

    void SelectAll(bool checked);
    // Sort orders 1 to 4 (J1939AutoValueList::TSortType) and the PGN display.
    void SetSortType(int sortType);
    void SetHexPGNs(bool hex);
    int SortType() const { return m_sortType; }
    bool HexPGNs() const { return m_hexPGNs; }
    int SelectedCount() const;
    int ItemCount() const;

    QTreeWidget *List() const { return m_list; }
    QLabel *SelectedLabel() const { return m_selected; }
    QToolButton *SortButton() const { return m_sort; }
    QMenu *SortMenu() const { return m_menu; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<QTreeWidgetItem *> items() const;
    void updateSelectedLabel();
    void updateMenuChecks();
    void storeSettings() const;

    QTreeWidget *m_list;
    QLabel *m_selected;
    QToolButton *m_sort;
    QMenu *m_menu;
    QString m_values;
    J1939AutoValueList::TSignalLookup m_lookup;
    int m_sortType = J1939AutoValueList::stAcronym;
    bool m_hexPGNs = false;
    bool m_filled = false;
    bool m_filling = false;
};
