/*
 * Fills a tree with checkable signal rows under group lines and turns the checks back into
 * selection text. Fill does the main work: it takes the current selection, has
 * J1939AutoValueList::Build order and caption the groups, and builds the rows anew. The first show
 * event runs it if nothing has yet, and so does a change of sort order or PGN display. Until then
 * the tree is empty and SelectionText answers with the text the page was given; m_filled marks
 * that switch. m_filling keeps the tree's change signal from refreshing the count label while
 * code, not the user, sets the checks.
 */
#include "veltrix/app/J1939AutoValuesPage.h"

#include "common/BusyCursor.h"
#include "common/ZentResourceStrings.h"
#include "veltrix/app/App.h"
#include "veltrix/app/WindowTexts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString text(const TResStringRec &rec) { return ZentGetResourceString(rec); }

// Column 0 of a signal row carries its SPN under this role, so SelectionText gets the number
// without parsing the text of the SPN column.
constexpr int SpnRole = Qt::UserRole + 1;

} // namespace

TJ1939AutoValuesPage::TJ1939AutoValuesPage(QWidget *parent) : QWidget(parent)
{
    // Without an application object the member defaults stand: sorted by acronym, PGNs in decimal.
    if (TApplication *app = TApplication::Instance()) {
        m_sortType = app->Settings().m_nAutoValuesSortType;
        m_hexPGNs = app->Settings().m_bAutoValuesHexPGNs;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(text(DlgProjectSettings_J1939AutoValuesLabel));
    caption->setWordWrap(true);
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("J1939AutoValuesList"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({text(DlgProjectSettings_J1939AutoValuesSignal), QStringLiteral("SPN"),
                             text(DlgProjectSettings_J1939AutoValuesDescription)});
    m_list->setRootIsDecorated(false);
    m_list->header()->setStretchLastSection(true);
    m_selected = new QLabel;
    m_selected->setObjectName(QStringLiteral("J1939AutoValuesSelected"));
    auto *selectAll = new QPushButton(text(DlgProjectSettings_J1939AutoValuesSelectAll));
    auto *unselectAll = new QPushButton(text(DlgProjectSettings_J1939AutoValuesUnselectAll));
    m_sort = new QToolButton;
    m_sort->setText(text(DlgProjectSettings_J1939AutoValuesSort));
    m_menu = new QMenu(this);
    const struct {
        const TResStringRec *caption;
        int sortType;
    } sorts[] = {{&DlgProjectSettings_J1939AutoValuesSortAcronym, J1939AutoValueList::stAcronym},
                 {&DlgProjectSettings_J1939AutoValuesSortLongName, J1939AutoValueList::stLongName},
                 {&DlgProjectSettings_J1939AutoValuesSortPGN, J1939AutoValueList::stPGN},
                 {&DlgProjectSettings_J1939AutoValuesSortSPN, J1939AutoValueList::stSPN}};
    for (const auto &s : sorts) {
        QAction *a = m_menu->addAction(text(*s.caption));
        a->setCheckable(true);
        // The sign of an action's data tells the menu's two parts apart: sort orders are positive,
        // the PGN displays below are -1 (decimal) and -2 (hex), and the separator has no data,
        // which reads as 0. updateMenuChecks depends on this, so a further sort order needs a
        // positive number.
        a->setData(s.sortType);
        const int sortType = s.sortType;
        connect(a, &QAction::triggered, this, [this, sortType] { SetSortType(sortType); });
    }
    m_menu->addSeparator();
    for (const bool hex : {false, true}) {
        QAction *a = m_menu->addAction(text(hex ? DlgProjectSettings_J1939AutoValuesShowHexPGNs : DlgProjectSettings_J1939AutoValuesShowDecPGNs));
        a->setCheckable(true);
        a->setData(hex ? -2 : -1);
        connect(a, &QAction::triggered, this, [this, hex] { SetHexPGNs(hex); });
    }
    connect(m_sort, &QToolButton::clicked, this, [this] {
        // Clicking a checkable action toggles its mark, even on the choice already in force, so
        // the marks are set again from the members before the menu opens.
        updateMenuChecks();
        m_menu->popup(m_sort->mapToGlobal(m_sort->rect().topRight()));
    });
    connect(selectAll, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(unselectAll, &QPushButton::clicked, this, [this] { SelectAll(false); });
    // The signal also fires for changes made by code, such as the check states Fill and SelectAll
    // set, hence the guard.
    connect(m_list, &QTreeWidget::itemChanged, this, [this] {
        if (!m_filling)
            updateSelectedLabel();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_selected, 1);
    buttons->addWidget(selectAll);
    buttons->addWidget(unselectAll);
    buttons->addWidget(m_sort);
    layout->addWidget(caption);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

void TJ1939AutoValuesPage::SetValues(const QString &text)
{
    m_values = text;
    if (m_filled)
        Fill();
}

void TJ1939AutoValuesPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_filled)
        Fill();
}

void TJ1939AutoValuesPage::Fill()
{
    // A refill keeps what the user checked so far.
    const TJ1939AutoValues values(m_filled ? SelectionText() : m_values);
    TBusyCursor busy;
    m_filling = true;
    m_list->setUpdatesEnabled(false);
    // Deletes the old rows, so the selection has to be read before this point.
    m_list->clear();
    for (const J1939AutoValueList::TGroup &group : J1939AutoValueList::Build(values, m_sortType, m_hexPGNs, m_lookup)) {
        auto *head = new QTreeWidgetItem(m_list, {group.header});
        head->setFirstColumnSpanned(true);
        // Enabled only: a group line can be neither selected nor checked.
        head->setFlags(Qt::ItemIsEnabled);
        QFont bold = head->font(0);
        bold.setBold(true);
        head->setFont(0, bold);
        for (const J1939AutoValueList::TItem &i : group.items) {
            auto *row = new QTreeWidgetItem(head, {i.caption, QString::number(i.spn), i.longName});
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            row->setCheckState(0, i.checked ? Qt::Checked : Qt::Unchecked);
            row->setData(0, SpnRole, i.spn);
            if (!i.longName.isEmpty() && i.longName != i.caption)
                row->setToolTip(0, i.longName);
        }
        // The tree shows no expand arrows on its top level, so the groups are opened here.
        head->setExpanded(true);
    }
    // The signal and SPN columns are as wide as their widest entry (the
    // group lines span the row and do not count), so no signal name is cut.
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    m_list->setUpdatesEnabled(true);
    m_filling = false;
    m_filled = true;
    updateSelectedLabel();
}

// The signal rows in display order, without the group lines. The tree owns them, and the pointers
// are valid only until the next Fill.
QList<QTreeWidgetItem *> TJ1939AutoValuesPage::items() const
{
    QList<QTreeWidgetItem *> rows;
    for (int g = 0; g < m_list->topLevelItemCount(); ++g)
        for (int i = 0; i < m_list->topLevelItem(g)->childCount(); ++i)
            rows << m_list->topLevelItem(g)->child(i);
    return rows;
}

QString TJ1939AutoValuesPage::SelectionText() const
{
    if (!m_filled)
        return m_values;
    // Unchecked rows are passed on too, because "All" can only be told from a partial selection by
    // seeing every row.
    QList<QPair<int, bool>> selection;
    for (QTreeWidgetItem *row : items())
        selection.append({row->data(0, SpnRole).toInt(), row->checkState(0) == Qt::Checked});
    return J1939AutoValueList::SelectionText(selection);
}

void TJ1939AutoValuesPage::SelectAll(bool checked)
{
    // Holds the label back so that it is recounted once at the end; each recount walks all rows.
    m_filling = true;
    for (QTreeWidgetItem *row : items())
        row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    updateSelectedLabel();
}

void TJ1939AutoValuesPage::SetSortType(int sortType)
{
    // The member must change before the other two calls, which both read it. Fill also runs on a
    // page not shown yet, which then counts as filled.
    m_sortType = sortType;
    storeSettings();
    Fill();
}

void TJ1939AutoValuesPage::SetHexPGNs(bool hex)
{
    m_hexPGNs = hex;
    storeSettings();
    Fill();
}

void TJ1939AutoValuesPage::storeSettings() const
{
    // Without an application object the choice lasts only as long as the page.
    if (TApplication *app = TApplication::Instance()) {
        app->Settings().m_nAutoValuesSortType = m_sortType;
        app->Settings().m_bAutoValuesHexPGNs = m_hexPGNs;
    }
}

int TJ1939AutoValuesPage::SelectedCount() const
{
    int n = 0;
    for (QTreeWidgetItem *row : items())
        n += row->checkState(0) == Qt::Checked;
    return n;
}

int TJ1939AutoValuesPage::ItemCount() const { return int(items().size()); }

void TJ1939AutoValuesPage::updateSelectedLabel()
{
    // Before the first fill there are no rows, and the label stays empty instead of showing a
    // count of zero.
    const int count = ItemCount();
    m_selected->setText(count == 0 ? QString()
                                   : ZentFormat(DlgProjectSettings_J1939AutoValuesSelectedFmt, {SelectedCount(), count}));
}

void TJ1939AutoValuesPage::updateMenuChecks()
{
    for (QAction *a : m_menu->actions()) {
        // With sort type 3 and hex display on, the actions with data 3 and -2 get the mark; for -1
        // the inner comparison is false, which differs from m_hexPGNs, so it is cleared.
        const int data = a->data().toInt();
        if (data > 0)
            a->setChecked(data == m_sortType);
        else if (data < 0)
            a->setChecked((data == -2) == m_hexPGNs);
    }
}
